// The terminal dialog beside the dialog whose Terminal or Adjustment button
// opened it, in the whole program against the simulated inverter (QV7: inputs F,
// R, RES, S1..S5, VIA, VIB on 0110..0118 and 0108; Reset 10): the dialog runs
// modal, as its menu item's launcher shows it, and every click and key goes
// through the windows, where the window system's modal blocking sees it. Both
// take the input; a box blocks both; the dialog's close takes the terminal
// dialog with it, writing nothing of it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "dialogs/setting_dialog.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "ui/message_box.h"
#include "terminals/terminal_combo.h"
#include "terminals/terminal_setting.h"

using namespace app;
using namespace settings;
using testing_ui::ScriptedUi;

namespace {

const char* const InputParams[10] = {"0110", "0111", "0112", "0113", "0114", "0115", "0116", "0117", "0118", "0108"};
enum Terminal { F, R, RES, S1, S2, S3 };
constexpr int Reset = 10;

// A dialog with a button that opens the terminal dialog beside it.
struct Opener {
    const char* name;
    QAction* TMain::*item;
    const char* dialog;
    std::function<QAbstractButton*(QDialog*)> button;
    // The combo of its function on S1 (none: the button is an Adjustment).
    std::function<QComboBox*(QDialog*)> combo;
    int code;  // the function's code on S1
    std::vector<std::pair<const char*, int>> values;
};

template <class D>
D* as(QDialog* d) {
    return static_cast<D*>(d);
}

std::vector<Opener> openers() {
    return {
        {"operation mode", &TMain::StdInv, "StdInvSet", [](QDialog* d) { return as<TStdInvSet>(d)->BtnTBSet; },
         [](QDialog* d) { return as<TStdInvSet>(d)->ComboBox6; }, 4, {{"0003", 0}}},
        {"operation mode (Adjustment)", &TMain::StdInv, "StdInvSet",
         [](QDialog* d) { return as<TStdInvSet>(d)->Button3; }, nullptr, 4, {{"0003", 0}, {"0004", 1}}},
        {"preset speed", &TMain::StdTfPs, "StdTfPsSet", [](QDialog* d) { return as<TStdTfPsSet>(d)->BtnTBSet; },
         [](QDialog* d) { return as<TStdTfPsSet>(d)->SsCombo[0]; }, 12, {{"0003", 0}, {"0012", 6000}, {"0013", 0}}},
        {"jogging", &TMain::AdvJog, "AdvJogSet", [](QDialog* d) { return as<TAdvJogSet>(d)->Button3; },
         [](QDialog* d) { return as<TAdvJogSet>(d)->Jogcob; }, 8, {}},
        {"acc./dec. selection", &TMain::AdvTf2, "AdvTf2Set", [](QDialog* d) { return as<TAdvTf2Set>(d)->Button2; },
         [](QDialog* d) { return as<TAdvTf2Set>(d)->TbCombo[0]; }, 20, {{"0504", 1}, {"0011", 8000}, {"0109", 0}}},
        {"commercial switching", &TMain::AdvCI, "AdvCISet", [](QDialog* d) { return as<TAdvCISet>(d)->Button2; },
         [](QDialog* d) { return as<TAdvCISet>(d)->ComboBox1; }, 34, {}},
        {"pattern run", &TMain::AdvPat, "AdvPatSet", [](QDialog* d) { return as<TAdvPatSet>(d)->Button7; },
         [](QDialog* d) { return as<TAdvPatSet>(d)->GroupTerminal[0]->combo; }, 36, {{"0003", 0}, {"0520", 1}}},
        {"over-ride (Adjustment)", &TMain::AdvOR, "AdvORSet", [](QDialog* d) { return as<TAdvORSet>(d)->Button2; },
         nullptr, -1, {{"0660", 1}, {"0661", 0}}},
    };
}

// A click as the window system delivers it: to the window, at the control.
void clickThrough(QWidget* w, QPoint at = {}) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    if (at.isNull()) at = w->rect().center();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), at));
}

// A key as the window system delivers it: to `w`'s window, where `w` has the focus.
void keyThrough(QWidget* w, Qt::Key key) {
    w->setFocus();
    QTest::keyClick(w->window()->windowHandle(), key);
}

// The tab of `page` clicked in its window.
void clickTab(QTabWidget* tabs, QWidget* page) {
    auto* bar = tabs->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    clickThrough(bar, bar->tabRect(tabs->indexOf(page)).center());
}

// The tabs of the pages that hold `w` clicked, outermost first.
void bringUp(QWidget* w) {
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* tabs = p->parentWidget() ? qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()) : nullptr;
            tabs && tabs->indexOf(p) >= 0)
            pages.prepend({tabs, p});
    for (const auto& [tabs, page] : pages)
        if (tabs->currentWidget() != page) clickTab(tabs, page);
}

enum class Close { Set, CloseBox, Escape };

struct Case {
    Opener opener;
    Close close;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Opener& o : openers())
        for (Close c : {Close::Set, Close::CloseBox, Close::Escape}) out.push_back({o, c});
    return out;
}

class BesideProgram : public testing_ui::RunningProgram {
protected:
    void BeforeStart() override {
        ASSERT_TRUE(links.isValid());
        devicePath = links.filePath("sim-port");
        sim::SimConfig cfg{wd.path(), "QV7", "100", "S-A40"};
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
        ASSERT_TRUE(sim::MakeDeviceLink(devicePath, inv.deviceName(), &error)) << qPrintable(error);
        PointLineAt(devicePath);
        platform::IniFile(wd.file("HQDT284.ini")).writeInteger("Options", "Result", 0);
    }
    void TearDown() override {
        RunningProgram::TearDown();
        sim::RemoveDeviceLink(devicePath, inv.deviceName());
        inv.stop();
    }
    // Every input "Not used" but the opener's function on S1 and Reset on S2
    // and S3; the opener's own values besides.
    void prepare(const Opener& o) {
        for (const char* p : InputParams) inv.setValue(p, 0);
        if (o.code >= 0) inv.setValue(InputParams[S1], o.code);
        inv.setValue(InputParams[S2], Reset);
        inv.setValue(InputParams[S3], Reset);
        for (const auto& [no, v] : o.values) inv.setValue(no, v);
    }
    // The opener from its menu item, shown modal (what its launcher's showing
    // does, the test's steps in place of the loop); `steps` run while it is up.
    void runModal(const Opener& o, ScriptedUi& ui, const std::function<void(QDialog*)>& steps) {
        ui.expectModal(o.dialog, [&](QDialog* d) {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            EXPECT_EQ(QApplication::activeModalWidget(), d);
            steps(d);
            const int result = d->result();
            // Whatever a failed step left open goes, as its close box would.
            if (d->isVisible()) d->reject();
            return result;
        });
        QAction* item = Main->*o.item;
        item->setEnabled(true);
        item->trigger();
    }
    // The opener's Terminal (or Adjustment) button, the terminal dialog then up on
    // its input page, clicked there.
    terminals::TTbFuncSet* openTerminals(const Opener& o, QDialog* d) {
        QAbstractButton* button = o.button(d);
        bringUp(button);
        if (!button->isEnabled() || !button->isVisible()) return nullptr;
        clickThrough(button);
        terminals::TTbFuncSet* tb = terminals::TbFuncSet;
        if (!tb || !tb->isVisible()) return nullptr;
        if (tb->PageControl1->currentWidget() != tb->TabSheet1) clickTab(tb->PageControl1, tb->TabSheet1);
        return tb->PageControl1->currentWidget() == tb->TabSheet1 ? tb : nullptr;
    }

    QTemporaryDir links;
    QString devicePath;
    sim::InverterSim inv;
};

void PrintTo(const Opener& o, std::ostream* os) { *os << o.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.opener.name << ", close " << int(c.close); }

class TerminalBeside : public BesideProgram, public ::testing::WithParamInterface<Case> {};
class TerminalBesideBox : public BesideProgram, public ::testing::WithParamInterface<Opener> {};

std::string caseName(std::string name) {
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The person chooses in the terminal dialog, then closes the opener by its Set,
// Escape or its close box: the opener acts (its Set writes its function where it
// stands), and the terminal dialog goes with it, its choice not written.
TEST_P(TerminalBeside, TheOpenerTakesItsOwnClicksAndKeysAndItsCloseTakesTheTerminalDialog) {
    const Opener& o = GetParam().opener;
    const Close close = GetParam().close;
    prepare(o);
    ScriptedUi ui;
    terminals::TTbFuncSet* tb = nullptr;
    QString chosen;
    inv.clearLog();
    runModal(o, ui, [&](QDialog* d) {
        tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr) << "the terminal dialog did not come up on its input page";
        // A key in the terminal dialog: S3 takes the next function.
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        chosen = tb->InFunc[S3]->currentText();
        ASSERT_NE(chosen, "Reset");
        inv.clearLog();
        auto* dialog = static_cast<dialogs::TSettingDialog*>(d);
        switch (close) {
        case Close::Set: clickThrough(dialog->SetButton()); break;
        case Close::CloseBox: d->windowHandle()->close(); break;
        case Close::Escape: keyThrough(o.button(d), Qt::Key_Escape); break;
        }
        EXPECT_FALSE(d->isVisible()) << "the opener did not take its own close";
        EXPECT_FALSE(tb->isVisible()) << "the terminal dialog outlived its opener";
        // Nothing of the opener, freed next, stays with the terminal dialog.
        EXPECT_NE(tb->windowHandle()->transientParent(), d->windowHandle());
    });
    ui.verifyDone();
    ASSERT_NE(tb, nullptr);
    EXPECT_FALSE(tb->isVisible());
    EXPECT_EQ(inv.value(InputParams[S3]), Reset) << "the terminal dialog's choice was written";
    const QStringList written = [this] {
        QStringList out;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.command == 'W') out << QString("%1=%2").arg(r.comNo).arg(r.value);
        return out;
    }();
    if (close == Close::Set) {
        EXPECT_FALSE(written.isEmpty()) << "the opener's Set wrote nothing";
        if (o.combo) {
            EXPECT_TRUE(written.contains(QString("%1=%2").arg(InputParams[S1]).arg(o.code)))
                << written.join(", ").toStdString();
        }
    } else {
        EXPECT_EQ(written.join(", ").toStdString(), "");
    }
}

// A box the opener raises (the question before its function takes a terminal
// that holds another) is modal to both windows: neither takes a key or a click
// while it is up; after it both do again.
TEST_P(TerminalBesideBox, ABoxBlocksBothWindows) {
    const Opener& o = GetParam();
    prepare(o);
    ScriptedUi ui;
    bool asked = false;
    runModal(o, ui, [&](QDialog* d) {
        auto* dialog = static_cast<dialogs::TSettingDialog*>(d);
        terminals::TTbFuncSet* tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr) << "the terminal dialog did not come up on its input page";
        QComboBox* combo = o.combo(d);
        ASSERT_EQ(combo->currentText(), "S1");
        // A real box, shown modal as its exec shows it, the checks in place of its loop.
        const ui::MessageBoxHandler scripted = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
            asked = true;
            QMessageBox box(r.owner);
            box.setText(r.text);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
            const QString before = tb->InFunc[S3]->currentText();
            keyThrough(tb->InFunc[S3], Qt::Key_Down);
            EXPECT_EQ(tb->InFunc[S3]->currentText(), before) << "the terminal dialog took a key under the box";
            clickTab(tb->PageControl1, tb->TabSheet2);
            EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet1) << "the terminal dialog took a click under the box";
            clickThrough(dialog->SetButton());
            EXPECT_TRUE(d->isVisible()) << "the opener took a click under the box";
            box.hide();
            return ui::MsgResult::Cancel;
        });
        keyThrough(combo, Qt::Key_Down);
        ui::setMessageBoxHandler(scripted);
        ASSERT_TRUE(asked) << "no question: the key did not reach the opener's combo";
        EXPECT_EQ(combo->currentText(), "S1");
        // Both take the input again.
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        EXPECT_NE(tb->InFunc[S3]->currentText(), "Reset");
        clickTab(tb->PageControl1, tb->TabSheet2);
        EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet2);
        keyThrough(combo, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(tb->isVisible());
    });
    ui.verifyDone();
    EXPECT_EQ(inv.value(InputParams[S3]), Reset);
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, TerminalBeside, ::testing::ValuesIn(cases()), [](const auto& info) {
    const Close c = info.param.close;
    return caseName(std::string(info.param.opener.name) +
                    (c == Close::Set ? "_Set" : c == Close::CloseBox ? "_CloseBox" : "_Escape"));
});

std::vector<Opener> withCombo() {
    std::vector<Opener> out;
    for (const Opener& o : openers())
        if (o.combo) out.push_back(o);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTerminalButton, TerminalBesideBox, ::testing::ValuesIn(withCombo()),
                         [](const auto& info) { return caseName(info.param.name); });

// The question before the opener's function takes a terminal that holds
// another, answered OK.
testing_ui::ExpectedBox takeTerminal() {
    testing_ui::ExpectedBox b;
    b.text = "already has the function";
    b.textContains = true;
    b.answer = ui::MsgResult::Ok;
    return b;
}

// The writes the simulated inverter took since its log was cleared, "0114=12".
QStringList writesOf(const sim::InverterSim& inv) {
    QStringList out;
    for (const sim::LoggedRequest& r : inv.log())
        if (r.command == 'W') out << QString("%1=%2").arg(r.comNo).arg(r.value);
    return out;
}

class TerminalBesideFromNone : public BesideProgram, public ::testing::WithParamInterface<Opener> {};

// A click as a person gives it: the window system activates the window it lands
// in (which shows again what another window changed), then delivers it.
void clickInto(QWidget* w) {
    QApplication::setActiveWindow(w->window());
    clickThrough(w);
}

// The opener's function on no terminal: the person puts it on S2 there, opens
// the terminal dialog, which shows it on S2, and chooses another function for S2
// in it without its Set; then clicks the opener's Set. The click's activation
// shows the opener's function where the terminal dialog's choice left it (on no
// terminal); the terminal dialog goes unwritten, so the opener's Set writes what
// the person chose in the opener: its function on S2.
TEST_P(TerminalBesideFromNone, TheOpenersSetWritesWhatItChoseNotWhatTheTerminalDialogHoldsUnset) {
    const Opener& o = GetParam();
    prepare(o);
    inv.setValue(InputParams[S1], 0);
    ScriptedUi ui;
    ui.expectBox(takeTerminal());
    inv.clearLog();
    runModal(o, ui, [&](QDialog* d) {
        QComboBox* combo = o.combo(d);
        bringUp(combo);
        if (auto* preset = qobject_cast<TStdTfPsSet*>(d)) {
            // No speed on a terminal, no speed counted: the person counts fifteen.
            preset->UsePsEdit->setFocus();
            preset->UsePsEdit->selectAll();
            for (const char c : {'1', '5'}) QTest::keyClick(d->windowHandle(), c);
            QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
        }
        ASSERT_TRUE(combo->isEnabled());
        ASSERT_LT(combo->currentIndex(), 0) << combo->currentText().toStdString();
        // The placeholder's list as the person's choice leaves it (an offscreen
        // click on its arrow opens no list).
        const int item = combo->findText("S2");
        ASSERT_GE(item, 0);
        combo->setCurrentIndex(item);
        emit combo->activated(item);
        ASSERT_EQ(combo->currentText(), "S2");
        terminals::TTbFuncSet* tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr) << "the terminal dialog did not come up on its input page";
        QApplication::setActiveWindow(tb);
        ASSERT_NE(tb->InFunc[S2]->currentText(), "Reset") << "the opener's choice was not handed over";
        keyThrough(tb->InFunc[S2], Qt::Key_Home);
        ASSERT_EQ(tb->InFunc[S2]->currentIndex(), 0);
        inv.clearLog();
        clickInto(static_cast<dialogs::TSettingDialog*>(d)->SetButton());
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(tb->isVisible());
    });
    ui.verifyDone();
    EXPECT_EQ(inv.value(InputParams[S2]), o.code) << writesOf(inv).join(", ").toStdString();
    EXPECT_EQ(inv.value(InputParams[S3]), Reset);
}

class TerminalBesideChoices : public BesideProgram, public ::testing::WithParamInterface<Opener> {
protected:
    // For each way of closing the terminal dialog without its Set: the opener
    // with the terminal dialog beside it; `choose` makes the person's choices in
    // both (the opener's combo ending on S2) and names where Escape goes; the
    // terminal dialog is closed, then the opener's Set clicked. Its Set writes
    // the opener's function on S2.
    void chooseThenSet(const Opener& o,
                       const std::function<QWidget*(QDialog*, terminals::TTbFuncSet*, QComboBox*)>& choose) {
        for (const Close close : {Close::Set /* its Cancel button */, Close::CloseBox, Close::Escape}) {
            SCOPED_TRACE(close == Close::Set ? "Cancel" : close == Close::CloseBox ? "close box" : "Escape");
            prepare(o);
            ScriptedUi ui;
            ui.expectBox(takeTerminal());
            inv.clearLog();
            runModal(o, ui, [&](QDialog* d) {
                QComboBox* combo = o.combo(d);
                terminals::TTbFuncSet* tb = openTerminals(o, d);
                ASSERT_NE(tb, nullptr) << "the terminal dialog did not come up on its input page";
                QWidget* focus = choose(d, tb, combo);
                ASSERT_EQ(combo->currentText(), "S2");
                // Each a person's input in the terminal dialog, which it activates first.
                QApplication::setActiveWindow(tb);
                switch (close) {
                case Close::Set: clickThrough(tb->Button2); break;
                case Close::CloseBox: tb->windowHandle()->close(); break;
                case Close::Escape: keyThrough(focus, Qt::Key_Escape); break;
                }
                ASSERT_FALSE(tb->isVisible());
                // The window system gives the activation back to the opener.
                QApplication::setActiveWindow(d);
                EXPECT_EQ(combo->currentText(), "S2") << "the opener's choice went with the terminal dialog's";
                inv.clearLog();
                clickInto(static_cast<dialogs::TSettingDialog*>(d)->SetButton());
                EXPECT_FALSE(d->isVisible());
            });
            ui.verifyDone();
            EXPECT_EQ(inv.value(InputParams[S2]), o.code) << writesOf(inv).join(", ").toStdString();
            EXPECT_EQ(inv.value(InputParams[S3]), Reset) << "the terminal dialog's choice was written";
        }
    }
};

// The terminal dialog closed without its Set takes back the choices made in it,
// and only those: a choice the person made in the opener meanwhile stands, and
// the opener's Set writes it.
TEST_P(TerminalBesideChoices, TheTerminalDialogsCancelLeavesWhatThePersonChoseInTheOpenerMeanwhile) {
    chooseThenSet(GetParam(), [](QDialog* d, terminals::TTbFuncSet* tb, QComboBox* combo) -> QWidget* {
        QApplication::setActiveWindow(tb);
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        EXPECT_NE(tb->InFunc[S3]->currentText(), "Reset");
        bringUp(combo);
        QApplication::setActiveWindow(d);
        keyThrough(combo, Qt::Key_Down);
        return tb->InFunc[S3];
    });
}

// The person moves the opener's function from S1 to S2, which the terminal
// dialog shows once activated; then, in the terminal dialog, takes it off S2
// again without its Set: closing the terminal dialog puts back what it found on
// S2, the opener's function, and the opener's Set writes the move.
TEST_P(TerminalBesideChoices, TheTerminalDialogsChoiceOnTheOpenersTerminalGoesBackToTheOpenersChoice) {
    chooseThenSet(GetParam(), [](QDialog* d, terminals::TTbFuncSet* tb, QComboBox* combo) -> QWidget* {
        const QString function = tb->InFunc[S1]->currentText();
        bringUp(combo);
        QApplication::setActiveWindow(d);
        keyThrough(combo, Qt::Key_Down);
        // Activated, the terminal dialog shows the move.
        QApplication::setActiveWindow(tb);
        EXPECT_EQ(tb->InFunc[S2]->currentText(), function);
        keyThrough(tb->InFunc[S2], Qt::Key_Home);
        EXPECT_EQ(tb->InFunc[S2]->currentIndex(), 0);
        return tb->InFunc[S2];
    });
}

// The dialogs whose terminal combo is offered with the function on no terminal
// (the others offer it once their use is ticked, which places the function).
std::vector<Opener> withComboFromNone() {
    std::vector<Opener> out;
    for (const Opener& o : withCombo())
        for (const char* name : {"operation mode", "preset speed", "pattern run"})
            if (std::string(o.name) == name) out.push_back(o);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTerminalButton, TerminalBesideChoices, ::testing::ValuesIn(withCombo()),
                         [](const auto& info) { return caseName(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryTerminalButton, TerminalBesideFromNone, ::testing::ValuesIn(withComboFromNone()),
                         [](const auto& info) { return caseName(info.param.name); });

}  // namespace
