#pragma once
// Test doubles for the message boxes, file dialogs and modal showing: every box is
// recorded; expected ones are answered in order; an unexpected one fails the test.
#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

#include "ui/colour_dialog.h"
#include "ui/message_box.h"

namespace testing_ui {

struct ExpectedBox {
    QString text;                      // compared exactly unless textContains is set
    bool textContains = false;
    std::optional<QString> caption;
    std::optional<ui::MsgIcon> icon;
    std::optional<ui::MsgButtons> buttons;
    ui::MsgResult answer = ui::MsgResult::Ok;
    // Runs while the box is up, before it is answered (what the window system
    // does meanwhile: another window activated, a timer).
    std::function<void()> whileUp = nullptr;
};

class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();

    // Boxes.
    ScriptedUi& expectBox(ExpectedBox box);
    ScriptedUi& expectBox(const QString& text, ui::MsgIcon icon, ui::MsgResult answer = ui::MsgResult::Ok);
    const std::vector<ui::MessageBoxRequest>& boxes() const { return boxes_; }

    // File dialogs: an empty path cancels.
    ScriptedUi& expectFileDialog(const QString& path, int filterIndex = 1);
    const std::vector<ui::FileDialogRequest>& fileDialogs() const { return fileRequests_; }

    // Modal dialogs: the action runs with the dialog and returns its result code.
    // A modal dialog without an expectation fails the test (and is rejected).
    ScriptedUi& expectModal(const QString& objectName, std::function<int(QDialog*)> action);
    // Expects the dialog and closes it with Accept, as OK would.
    ScriptedUi& acceptModal(const QString& objectName);
    const std::vector<QString>& modals() const { return modals_; }

    // Colour dialogs: the answer is the chosen colour, nothing cancels. The
    // colours each dialog started at are recorded.
    ScriptedUi& expectColourDialog(std::optional<QColor> answer);
    const std::vector<QColor>& colourDialogs() const { return colourRequests_; }

    // Fails the test when an expectation was not used.
    void verifyDone();

private:
    std::deque<ExpectedBox> expectedBoxes_;
    std::vector<ui::MessageBoxRequest> boxes_;
    std::deque<ui::FileDialogResult> fileAnswers_;
    std::vector<ui::FileDialogRequest> fileRequests_;
    std::deque<std::pair<QString, std::function<int(QDialog*)>>> expectedModals_;
    std::vector<QString> modals_;
    std::deque<std::optional<QColor>> colourAnswers_;
    std::vector<QColor> colourRequests_;
    ui::MessageBoxHandler oldBox_;
    ui::FileDialogHandler oldFile_;
    ui::ModalHandler oldModal_;
    ui::ColourDialogHandler oldColour_;
};

// The question before a terminal takes a function in place of the one it holds
// ("'S1' already has the function ..."), answered with `answer`.
ExpectedBox reassignQuestion(const char* terminal, ui::MsgResult answer = ui::MsgResult::Ok);

// Finds a component by object name under `root`; fails the test when absent.
template <typename T>
T* byName(QObject* root, const QString& name) {
    T* w = root ? root->findChild<T*>(name) : nullptr;
    if (!w && root && root->objectName() == name) w = qobject_cast<T*>(root);
    EXPECT_NE(w, nullptr) << "no component named " << name.toStdString();
    return w;
}

}  // namespace testing_ui

// gtest printing of Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
