/*
 * Replaces the program's handlers for message boxes, file dialogs, modal dialogs and colour
 * dialogs while a ScriptedUi exists, so a test runs without a person answering. The expect
 * functions fill one queue per kind; the handlers installed by the constructor record each request
 * and take the answer from the front of the matching queue. Order therefore counts within a kind
 * but is not checked between kinds. Expectations must be queued before the code under test runs,
 * and verifyDone called afterwards to catch unused ones.
 */
#include "support/scripted_ui.h"


namespace testing_ui {

namespace {
const char* iconName(ui::MsgIcon i) {
    switch (i) {
        case ui::MsgIcon::None: return "none";
        case ui::MsgIcon::Error: return "error";
        case ui::MsgIcon::Warning: return "warning";
        case ui::MsgIcon::Information: return "information";
        case ui::MsgIcon::Question: return "question";
    }
    return "?";
}
}  // namespace

ScriptedUi::ScriptedUi() {
    oldBox_ = ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& r) {
        boxes_.push_back(r);
        // The failure does not throw or stop the test, so the caller still needs an answer and
        // gets Cancel.
        if (expectedBoxes_.empty()) {
            ADD_FAILURE() << "unexpected message box: \"" << r.text.toStdString() << "\" caption \""
                          << r.caption.toStdString() << "\" icon " << iconName(r.icon);
            return ui::MsgResult::Cancel;
        }
        // Copied and removed before whileUp runs: a second box raised from there meets the next
        // expectation, and this one stays valid though its queue entry is gone.
        const ExpectedBox e = expectedBoxes_.front();
        expectedBoxes_.pop_front();
        if (e.textContains) {
            EXPECT_TRUE(r.text.contains(e.text)) << r.text.toStdString() << " lacks " << e.text.toStdString();
        } else {
            EXPECT_EQ(r.text, e.text);
        }
        if (e.caption) {
            EXPECT_EQ(r.caption, *e.caption);
        }
        if (e.icon) {
            // Compared as names, so a mismatch prints words; std::string on one side makes it
            // compare contents, not pointers.
            EXPECT_EQ(iconName(r.icon), std::string(iconName(*e.icon))) << r.text.toStdString();
        }
        if (e.buttons) {
            EXPECT_EQ(static_cast<int>(r.buttons), static_cast<int>(*e.buttons));
        }
        if (e.whileUp) e.whileUp();
        return e.answer;
    });
    oldFile_ = ui::setFileDialogHandler([this](const ui::FileDialogRequest& r, bool) {
        fileRequests_.push_back(r);
        if (fileAnswers_.empty()) {
            ADD_FAILURE() << "unexpected file dialog in " << r.directory.toStdString();
            return ui::FileDialogResult{};
        }
        const ui::FileDialogResult a = fileAnswers_.front();
        fileAnswers_.pop_front();
        return a;
    });
    oldModal_ = ui::setModalHandler([this](QDialog* d) {
        modals_.push_back(d->objectName());
        // Only the front entry can match. With "WorkBar" then "ResultForm1" queued, a
        // "ResultForm1" shown first fails and is rejected, and both entries stay for verifyDone to
        // report.
        if (!expectedModals_.empty() && expectedModals_.front().first == d->objectName()) {
            auto action = expectedModals_.front().second;
            expectedModals_.pop_front();
            return action(d);
        }
        ADD_FAILURE() << "unexpected modal dialog " << d->objectName().toStdString();
        d->reject();
        return static_cast<int>(QDialog::Rejected);
    });
    oldColour_ = ui::setColourDialogHandler([this](const QColor& initial) -> std::optional<QColor> {
        colourRequests_.push_back(initial);
        if (colourAnswers_.empty()) {
            ADD_FAILURE() << "unexpected colour dialog";
            return std::nullopt;
        }
        const std::optional<QColor> a = colourAnswers_.front();
        colourAnswers_.pop_front();
        return a;
    });
}

// Puts back the handlers found at construction, so nested objects must end in reverse order.
// Unused expectations are not reported here.
ScriptedUi::~ScriptedUi() {
    ui::setMessageBoxHandler(oldBox_);
    ui::setFileDialogHandler(oldFile_);
    ui::setModalHandler(oldModal_);
    ui::setColourDialogHandler(oldColour_);
}

ScriptedUi& ScriptedUi::expectColourDialog(std::optional<QColor> answer) {
    colourAnswers_.push_back(answer);
    return *this;
}

ScriptedUi& ScriptedUi::expectBox(ExpectedBox box) {
    expectedBoxes_.push_back(std::move(box));
    return *this;
}

ScriptedUi& ScriptedUi::expectBox(const QString& text, ui::MsgIcon icon, ui::MsgResult answer) {
    ExpectedBox b;
    b.text = text;
    b.icon = icon;
    b.answer = answer;
    return expectBox(b);
}

// An empty path gives accepted = false, which the handler hands out as a cancelled dialog without
// failing the test.
ScriptedUi& ScriptedUi::expectFileDialog(const QString& path, int filterIndex) {
    ui::FileDialogResult r;
    r.accepted = !path.isEmpty();
    r.path = path;
    r.filterIndex = filterIndex;
    fileAnswers_.push_back(r);
    return *this;
}

ScriptedUi& ScriptedUi::acceptModal(const QString& objectName) {
    return expectModal(objectName, [](QDialog* d) {
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    });
}

ScriptedUi& ScriptedUi::expectModal(const QString& objectName, std::function<int(QDialog*)> action) {
    expectedModals_.emplace_back(objectName, std::move(action));
    return *this;
}

// Queues are checked but not emptied, so a leftover expectation is reported again by a later call.
void ScriptedUi::verifyDone() {
    EXPECT_TRUE(expectedBoxes_.empty()) << expectedBoxes_.size() << " expected box(es) not shown, first: "
                                        << (expectedBoxes_.empty() ? "" : expectedBoxes_.front().text.toStdString());
    EXPECT_TRUE(fileAnswers_.empty()) << fileAnswers_.size() << " expected file dialog(s) not shown";
    EXPECT_TRUE(colourAnswers_.empty()) << colourAnswers_.size() << " expected colour dialog(s) not shown";
    EXPECT_TRUE(expectedModals_.empty()) << expectedModals_.size() << " expected modal dialog(s) not shown";
}

// The quotes and trailing space keep terminals apart: "S1" looks for "'S1' ", which a text about
// 'S10' lacks. Caption and icon stay unset and so unchecked.
ExpectedBox reassignQuestion(const char* terminal, ui::MsgResult answer) {
    ExpectedBox b;
    b.text = QStringLiteral("'%1' ").arg(QLatin1String(terminal));
    b.textContains = true;
    b.buttons = ui::MsgButtons::OkCancel;
    b.answer = answer;
    return b;
}

}  // namespace testing_ui
