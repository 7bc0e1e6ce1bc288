// The terminal dialog beside the dialog whose Terminal or Adjustment button
// opened it, in the whole program against the simulated inverter (QV7: inputs F,
// R, RES, S1..S5, VIA, VIB on 0110..0118 and 0108; Reset 10): the dialog runs
// modal, as its menu item's launcher shows it, and every click and key goes
// through the windows, where the window system's modal blocking sees it. Both
// take the input; a box blocks both; each window's unset choices are its own
// until its Set, and the terminal dialog stays open with them after the dialog
// closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "dialogs/setting_dialog.h"
#include "dialogs/wizard_state.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "terminals/font_marks.h"
#include "support/beside_check.h"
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

// The tripless dialog `d`, shown modal as its exec shows it, opens motor
// information beside it by a click on its button: motor information, if it came.
QWidget* openMotorBesideTripless(QDialog* d) {
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    QApplication::setActiveWindow(d);
    auto* trip = static_cast<TStdTriplessSet*>(d);
    bringUp(trip->Button2);
    clickThrough(trip->Button2);
    return settings::StdMotSet.created();
}

// A real box over `tb` and the window under it, shown modal as its exec shows
// it (the checks in place of its loop): the terminal dialog takes neither a key
// nor a click under it; `under` checks the other window the same way.
void expectBlockedUnderBox(const ui::MessageBoxRequest& r, QMessageBox::StandardButtons buttons,
                           terminals::TTbFuncSet* tb, const std::function<void()>& under) {
    QMessageBox box(r.owner);
    box.setText(r.text);
    if (buttons) box.setStandardButtons(buttons);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    const QString before = tb->InFunc[S3]->currentText();
    keyThrough(tb->InFunc[S3], Qt::Key_Down);
    EXPECT_EQ(tb->InFunc[S3]->currentText(), before) << "the terminal dialog took a key under the box";
    clickTab(tb->PageControl1, tb->TabSheet2);
    EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet1) << "the terminal dialog took a click under the box";
    under();
    box.hide();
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
// stands, nothing of the terminal dialog's choice); the terminal dialog stays
// open with the choice, and its own Set then writes it.
TEST_P(TerminalBeside, TheOpenerTakesItsOwnCloseAndTheTerminalDialogStaysWithItsChoice) {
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
        EXPECT_TRUE(tb->isVisible()) << "the terminal dialog went with its opener";
        // Nothing of the opener, freed next, stays with the terminal dialog.
        EXPECT_NE(tb->windowHandle()->transientParent(), d->windowHandle());
    });
    ui.verifyDone();
    ASSERT_NE(tb, nullptr);
    ASSERT_TRUE(tb->isVisible());
    EXPECT_EQ(tb->InFunc[S3]->currentText(), chosen) << "the terminal dialog lost the person's choice";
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
    // Its own Set, clicked, writes what it shows: the choice, and the opener's
    // function where the opener's Set left it.
    QApplication::setActiveWindow(tb);
    clickThrough(tb->BtnSet);
    EXPECT_FALSE(tb->isVisible());
    EXPECT_EQ(terminals::RunVocabulary().inputFunctionOfCode(int(inv.value(InputParams[S3]))), chosen);
    if (o.combo) {
        EXPECT_EQ(inv.value(InputParams[S1]), o.code);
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
        const ui::MessageBoxHandler scripted = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
            asked = true;
            expectBlockedUnderBox(r, QMessageBox::Ok | QMessageBox::Cancel, tb, [&] {
                clickThrough(dialog->SetButton());
                EXPECT_TRUE(d->isVisible()) << "the opener took a click under the box";
            });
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
        // The terminal dialog stays with its unset choice; its Cancel drops it.
        EXPECT_TRUE(tb->isVisible());
        clickThrough(tb->Button2);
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
// in it without its Set; then clicks the opener's Set. The opener shows S2
// throughout (the terminal dialog's choice is its own until its Set), and its
// Set writes what it showed: its function on S2. The terminal dialog stays open,
// unwritten, with its choice.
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
        EXPECT_TRUE(tb->isVisible());
        EXPECT_EQ(tb->InFunc[S2]->currentIndex(), 0);
    });
    ui.verifyDone();
    EXPECT_EQ(inv.value(InputParams[S2]), o.code) << writesOf(inv).join(", ").toStdString();
    EXPECT_EQ(inv.value(InputParams[S3]), Reset);
    if (auto* tb = terminals::TbFuncSet.created(); tb && tb->isVisible()) clickThrough(tb->Button2);
    EXPECT_EQ(inv.value(InputParams[S2]), o.code);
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


const Opener& openerNamed(const char* name) {
    static const std::vector<Opener> all = openers();
    return *std::find_if(all.begin(), all.end(), [name](const Opener& o) { return std::string(o.name) == name; });
}

// Puts the combo on `terminal` as the person's choice does (an offscreen click
// on its arrow opens no list).
void chooseIn(QComboBox* combo, const QString& terminal) {
    bringUp(combo);
    const int item = combo->findText(terminal);
    ASSERT_GE(item, 0) << terminal.toStdString();
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

class TerminalBesideWrites : public BesideProgram {};

// Speed 1 on S1: the person moves it to S2 in the preset-speed dialog, before
// or after opening the terminal dialog, and there chooses another function for
// S2 without its Set; then clicks the preset-speed dialog's Set. It showed S2 all
// along and its Set writes speed 1 on S2; the terminal dialog stays open with
// its own choice, which its Cancel drops.
TEST_F(TerminalBesideWrites, PresetSpeedsSetWritesSpeedOneOnTheTerminalItShowed) {
    const Opener& o = openerNamed("preset speed");
    for (const bool movedFirst : {true, false}) {
        SCOPED_TRACE(movedFirst ? "moved before Terminal..." : "moved after Terminal...");
        prepare(o);
        ScriptedUi ui;
        ui.expectBox(takeTerminal());
        runModal(o, ui, [&](QDialog* d) {
            QComboBox* combo = o.combo(d);
            ASSERT_EQ(combo->currentText(), "S1");
            const QString speed1 = terminals::RunVocabulary().inputFunctionOfCode(o.code);
            if (movedFirst) chooseIn(combo, "S2");
            terminals::TTbFuncSet* tb = openTerminals(o, d);
            ASSERT_NE(tb, nullptr);
            if (!movedFirst) {
                QApplication::setActiveWindow(d);
                chooseIn(combo, "S2");
                // The terminal dialog shows the move at once, not activated.
                EXPECT_EQ(tb->InFunc[S2]->currentText(), speed1);
            }
            ASSERT_EQ(combo->currentText(), "S2");
            QApplication::setActiveWindow(tb);
            EXPECT_EQ(tb->InFunc[S2]->currentText(), speed1);
            keyThrough(tb->InFunc[S2], Qt::Key_Down);
            const QString tbChoice = tb->InFunc[S2]->currentText();
            ASSERT_NE(tbChoice, speed1);
            inv.clearLog();
            clickInto(static_cast<dialogs::TSettingDialog*>(d)->SetButton());
            EXPECT_FALSE(d->isVisible());
            EXPECT_TRUE(writesOf(inv).contains(QString("0114=%1").arg(o.code))) << writesOf(inv).join(", ").toStdString();
            EXPECT_FALSE(writesOf(inv).join(",").contains("0113=")) << writesOf(inv).join(", ").toStdString();
            ASSERT_TRUE(tb->isVisible());
            EXPECT_EQ(tb->InFunc[S2]->currentText(), tbChoice);
        });
        ui.verifyDone();
        EXPECT_EQ(inv.value(InputParams[S2]), o.code);
        terminals::TTbFuncSet* tb = terminals::TbFuncSet.created();
        ASSERT_TRUE(tb && tb->isVisible());
        QApplication::setActiveWindow(tb);
        clickThrough(tb->Button2);
        EXPECT_FALSE(tb->isVisible());
        EXPECT_EQ(inv.value(InputParams[S2]), o.code);
    }
}

// The operation dialog moves reverse run from R to S3 with the terminal dialog
// beside it, which shows the move; there S3 takes another function, unset; the
// operation dialog is clicked, then the terminal dialog's Cancel: both windows
// show reverse run on S3 again, and the operation dialog's Set writes it there.
TEST_F(TerminalBesideWrites, TheOperationDialogAndTheTerminalDialogAgreeAfterItsCancel) {
    const Opener& o = openerNamed("operation mode");
    prepare(o);
    inv.setValue(InputParams[R], 6);
    ScriptedUi ui;
    ui.expectBox(takeTerminal());
    runModal(o, ui, [&](QDialog* d) {
        auto* op = as<TStdInvSet>(d);
        const QString reverse = terminals::RunVocabulary().inputFunctionOfCode(6);
        ASSERT_EQ(op->ComboBox5->currentText(), "R");
        terminals::TTbFuncSet* tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr);
        QApplication::setActiveWindow(d);
        chooseIn(op->ComboBox5, "S3");
        ASSERT_EQ(op->ComboBox5->currentText(), "S3");
        QApplication::setActiveWindow(tb);
        EXPECT_EQ(tb->InFunc[S3]->currentText(), reverse);
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        ASSERT_NE(tb->InFunc[S3]->currentText(), reverse);
        QApplication::setActiveWindow(d);
        EXPECT_EQ(op->ComboBox5->currentText(), "S3");
        QApplication::setActiveWindow(tb);
        clickThrough(tb->Button2);
        ASSERT_FALSE(tb->isVisible());
        QApplication::setActiveWindow(d);
        EXPECT_EQ(op->ComboBox5->currentText(), "S3");
        tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr);
        EXPECT_EQ(tb->InFunc[S3]->currentText(), reverse);
        clickThrough(tb->Button2);
        QApplication::setActiveWindow(d);
        inv.clearLog();
        clickInto(op->SetButton());
        EXPECT_FALSE(d->isVisible());
    });
    ui.verifyDone();
    EXPECT_EQ(inv.value(InputParams[S3]), 6) << writesOf(inv).join(", ").toStdString();
}

// Acc./dec. selection with both analog terminals in analog use (0109 = 0) and
// free run on VIA: the person puts terminal #2 on VIA, confirms VIB's change to
// a contact input, and refuses to take VIA from free run. The combo goes back
// and the terminal dialog beside it shows VIB as the inverter holds it, an
// analog input (grey, no logic), also once activated; its Set writes that mode.
TEST_F(TerminalBesideWrites, AnAnalogModeShownAfterARefusedMoveIsTheModeWritten) {
    const Opener& o = openerNamed("acc./dec. selection");
    constexpr int VIA = 8, VIB = 9;
    prepare(o);
    inv.setValue(InputParams[VIA], 24);
    ScriptedUi ui;
    testing_ui::ExpectedBox modeBox;
    modeBox.text = store::Msg(94);
    modeBox.textContains = true;
    modeBox.answer = ui::MsgResult::Ok;
    ui.expectBox(modeBox);
    testing_ui::ExpectedBox refuse = takeTerminal();
    refuse.answer = ui::MsgResult::Cancel;
    ui.expectBox(refuse);
    runModal(o, ui, [&](QDialog* d) {
        auto* acc = as<TAdvTf2Set>(d);
        terminals::TTbFuncSet* tb = openTerminals(o, d);
        ASSERT_NE(tb, nullptr);
        const auto analogShown = [tb] {
            EXPECT_EQ(terminals::fontColour(tb->InFunc[VIB]), terminals::markColour(terminals::FontMark::BtnShadow));
            EXPECT_FALSE(tb->InLogic[VIB]->isEnabled());
        };
        analogShown();
        QApplication::setActiveWindow(d);
        const QString before = acc->TbCombo[1]->currentText();
        chooseIn(acc->TbCombo[1], "VIA");
        EXPECT_EQ(acc->TbCombo[1]->currentText(), before);
        analogShown();
        QApplication::setActiveWindow(tb);
        analogShown();
        inv.clearLog();
        clickThrough(tb->BtnSet);
        EXPECT_FALSE(tb->isVisible());
        for (const QString& w : writesOf(inv))
            EXPECT_FALSE(w.startsWith("0109=") && w != "0109=0") << w.toStdString();
        EXPECT_EQ(inv.value("0109"), 0);
        QApplication::setActiveWindow(d);
        keyThrough(acc->TbCombo[0], Qt::Key_Escape);
    });
    ui.verifyDone();
    EXPECT_EQ(inv.value("0109"), 0);
}

// Motor information beside the tripless dialog: both take clicks through their
// windows, and motor information stays open after the tripless dialog closes.
TEST_F(TerminalBesideWrites, TheTriplessDialogTakesClicksWhileMotorInformationIsUp) {
    ScriptedUi ui;
    QWidget* motor = nullptr;
    ui.expectModal("StdTriplessSet", [&](QDialog* d) {
        motor = openMotorBesideTripless(d);
        EXPECT_TRUE(motor && motor->isVisible()) << "motor information did not come up";
        if (!motor || !motor->isVisible()) return int(QDialog::Rejected);
        EXPECT_EQ(motor->windowModality(), Qt::NonModal);
        // A check box of the tripless dialog takes a click through its window.
        QCheckBox* box = nullptr;
        for (QCheckBox* c : d->findChildren<QCheckBox*>())
            if (!box && c->isEnabled() && c->isVisible()) box = c;
        EXPECT_NE(box, nullptr);
        if (box) {
            const bool was = box->isChecked();
            QApplication::setActiveWindow(d);
            clickThrough(box, QPoint(6, box->height() / 2));
            EXPECT_NE(box->isChecked(), was) << box->objectName().toStdString() << " took no click";
        }
        // And motor information takes one too.
        auto* mot = static_cast<TStdMotSet*>(motor);
        const bool was = mot->CBUser1->isChecked();
        QApplication::setActiveWindow(motor);
        clickThrough(mot->CBUser1, QPoint(6, mot->CBUser1->height() / 2));
        EXPECT_NE(mot->CBUser1->isChecked(), was) << "motor information took no click";
        QApplication::setActiveWindow(d);
        d->reject();
        return int(QDialog::Rejected);
    });
    Main->StdTriples->setEnabled(true);
    Main->StdTriples->trigger();
    ui.verifyDone();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->isVisible()) << "motor information went with the tripless dialog";
    motor->close();
}

// A window left open never stops a command: with motor information left open
// beside the tripless dialog, or the terminal dialog beside preset speed, Easy
// Setting and the motor information item show motor information modal, on its
// first page as the wizard's step (Next, no Set) or as a plain dialog.
TEST_F(TerminalBesideWrites, MotorInformationOpensFromTheMenuWhileAWindowIsLeftOpen) {
    const Opener& preset = openerNamed("preset speed");
    for (const bool motorLeft : {true, false})
        for (const bool wizard : {true, false}) {
            SCOPED_TRACE(std::string(motorLeft ? "motor information" : "the terminal dialog") + " left open, " +
                         (wizard ? "Easy Setting" : "Motor information setting"));
            QWidget* left = nullptr;
            {
                ScriptedUi ui;
                if (motorLeft) {
                    ui.expectModal("StdTriplessSet", [&](QDialog* d) {
                        left = openMotorBesideTripless(d);
                        d->reject();
                        return int(QDialog::Rejected);
                    });
                    Main->StdTriples->setEnabled(true);
                    Main->StdTriples->trigger();
                } else {
                    prepare(preset);
                    runModal(preset, ui, [&](QDialog* d) {
                        left = openTerminals(preset, d);
                        d->reject();
                    });
                }
                ui.verifyDone();
            }
            ASSERT_TRUE(left && left->isVisible()) << "no window left open";
            ScriptedUi ui;
            ui.expectModal("StdMotSet", [&](QDialog* d) {
                auto* page = static_cast<dialogs::TSettingDialog*>(d);
                EXPECT_FALSE(d->isVisible()) << "shown modal while it is shown";
                d->setWindowModality(Qt::ApplicationModal);
                d->show();
                QApplication::setActiveWindow(d);
                EXPECT_EQ(QApplication::activeModalWidget(), d);
                EXPECT_EQ(page->NextButton()->isVisibleTo(d), wizard);
                EXPECT_EQ(page->SetButton()->isVisibleTo(d), !wizard);
                // Its Cancel, where it shows one; Escape otherwise.
                if (page->CancelButton()->isVisibleTo(d)) clickThrough(page->CancelButton());
                else keyThrough(page->SetButton(), Qt::Key_Escape);
                EXPECT_FALSE(d->isVisible());
                return d->result();
            });
            (wizard ? Main->StdWiz : Main->StdMot)->setEnabled(true);
            (wizard ? Main->StdWiz : Main->StdMot)->trigger();
            ui.verifyDone();
            EXPECT_FALSE(dialogs::WizardActive);
            if (left->isVisible()) left->close();
        }
}


// ---- Left open while the Easy Setting wizard goes on

// A wizard page with a button that opens the terminal dialog, and the page the
// terminal dialog is then used beside, reached from it by Next (or Back) on it
// and on the pages between.
struct WizardCase {
    const char* opener;  // the opener, by its name in openers()
    int step;            // its step in the wizard (1 motor information ... 6 meter)
    int usedOn;          // the later page the terminal dialog is used beside
};
void PrintTo(const WizardCase& c, std::ostream* os) { *os << c.opener << ", used on step " << c.usedOn; }

const char* const WizardPages[] = {"StdMotSet", "StdInvSet", "StdTfSet1", "StdTfPsSet", "StdDispSet", "StdMetSet"};

class TerminalBesideWizard : public BesideProgram, public ::testing::WithParamInterface<WizardCase> {
protected:
    // Each page shown modal, as the wizard's launcher shows it; `steps` run while
    // it is up.
    void expectPage(ScriptedUi& ui, int step, const std::function<void(dialogs::TSettingDialog*)>& steps) {
        ui.expectModal(WizardPages[step - 1], [steps](QDialog* d) {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            QApplication::setActiveWindow(d);
            EXPECT_EQ(QApplication::activeModalWidget(), d);
            steps(static_cast<dialogs::TSettingDialog*>(d));
            const int result = d->result();
            if (d->isVisible()) d->reject();
            return result;
        });
    }
    // Next (or Back) clicked until the page closes (the operation dialog walks
    // its tabs first).
    static void leave(dialogs::TSettingDialog* d, bool back) {
        for (int i = 0; i < 3 && d->isVisible(); ++i) {
            QApplication::setActiveWindow(d);
            clickThrough(back ? d->BackButton() : d->NextButton());
        }
        EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString() << " did not close by " << (back ? "Back" : "Next");
    }
    // The wizard up to the opener's page, where the terminal dialog is opened and
    // S3 given another function without its Set; the person moves the terminal
    // dialog over the page, then leaves the page towards `usedOn`, whose page
    // runs `onPage` with the terminal dialog.
    void runWizard(const WizardCase& c, ScriptedUi& ui,
                   const std::function<void(dialogs::TSettingDialog*, terminals::TTbFuncSet*)>& onPage) {
        const Opener& o = openerNamed(c.opener);
        const bool back = c.usedOn < c.step;
        const auto leaveForward = [](dialogs::TSettingDialog* d) { leave(d, false); };
        for (int step = 1; step < c.step; ++step) expectPage(ui, step, leaveForward);
        expectPage(ui, c.step, [&](dialogs::TSettingDialog* d) {
            tb_ = openTerminals(o, d);
            ASSERT_NE(tb_, nullptr) << "the terminal dialog did not come up on its input page";
            keyThrough(tb_->InFunc[S3], Qt::Key_Down);
            chosen_ = tb_->InFunc[S3]->currentText();
            ASSERT_NE(chosen_, "Reset");
            tb_->move(d->geometry().topLeft());
            leave(d, back);
            EXPECT_TRUE(tb_->isVisible()) << "the terminal dialog went with its opener";
            EXPECT_TRUE(tb_->windowModality() == Qt::NonModal);
        });
        for (int step = c.step + (back ? -1 : 1); step != c.usedOn; step += back ? -1 : 1)
            expectPage(ui, step, [this, back](dialogs::TSettingDialog* d) {
                ASSERT_TRUE(tb_ && tb_->isVisible()) << "the terminal dialog went with a page";
                leave(d, back);
            });
        expectPage(ui, c.usedOn, [&](dialogs::TSettingDialog* d) {
            ASSERT_TRUE(tb_ && tb_->isVisible()) << "the terminal dialog went with a page";
            onPage(d, tb_);
        });
        Main->StdWiz->trigger();
        ui.verifyDone();
        EXPECT_FALSE(dialogs::WizardActive);
        // Every window that showed the terminals is closed: nothing of this visit
        // stands for the next window.
        EXPECT_FALSE(terminals::Terminals().visitOpen());
    }
    terminals::TTbFuncSet* tb_ = nullptr;
    QString chosen_;  // what the terminal dialog shows for S3
};

class TerminalBesideWizardBox : public TerminalBesideWizard {};

// The person opens the terminal dialog on a wizard page, chooses there without
// its Set and leaves the page by Next or Back: the next page comes up modal, and
// the terminal dialog, still open with the choice, stands beside it and above
// it and takes keys and clicks as beside its opener; its Set writes what it
// shows; the page goes on taking clicks.
TEST_P(TerminalBesideWizard, TheTerminalDialogLeftOpenStaysUsableBesideTheNextPages) {
    const Opener& o = openerNamed(GetParam().opener);
    prepare(o);
    ScriptedUi ui;
    runWizard(GetParam(), ui, [this](dialogs::TSettingDialog* d, terminals::TTbFuncSet* tb) {
        EXPECT_EQ(tb->InFunc[S3]->currentText(), chosen_) << "the terminal dialog lost the person's choice";
        // Beside the page by the rule, kept above it; the page keeps the activation.
        EXPECT_EQ(testing_ui::besideProblems(tb, d).toStdString(), "");
        EXPECT_EQ(QApplication::activeWindow(), d);
        // A key and a click through its window are taken.
        QApplication::setActiveWindow(tb);
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        EXPECT_NE(tb->InFunc[S3]->currentText(), chosen_) << "the terminal dialog took no key beside the page";
        chosen_ = tb->InFunc[S3]->currentText();
        clickTab(tb->PageControl1, tb->TabSheet2);
        EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet2) << "the terminal dialog took no click";
        clickTab(tb->PageControl1, tb->TabSheet1);
        EXPECT_EQ(tb->InFunc[S3]->currentText(), chosen_);
        inv.clearLog();
        clickThrough(tb->BtnSet);
        EXPECT_FALSE(tb->isVisible()) << "its Set took no click";
        EXPECT_EQ(terminals::RunVocabulary().inputFunctionOfCode(int(inv.value(InputParams[S3]))), chosen_)
            << writesOf(inv).join(", ").toStdString();
        // The page is the modal one still, and takes its own clicks.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        QApplication::setActiveWindow(d);
        clickThrough(d->CancelButton());
        EXPECT_FALSE(d->isVisible()) << "the page took no click";
    });
    EXPECT_EQ(terminals::RunVocabulary().inputFunctionOfCode(int(inv.value(InputParams[S3]))), chosen_);
    if (o.combo) {
        EXPECT_EQ(inv.value(InputParams[S1]), o.code);
    }
}

// A box the page raises (an entry it refuses) blocks both the page and the
// terminal dialog beside it; after it both take the input again, and the
// terminal dialog's Cancel drops its choice.
TEST_P(TerminalBesideWizardBox, ABoxOnALaterPageBlocksItAndTheTerminalDialog) {
    prepare(openerNamed(GetParam().opener));
    ScriptedUi ui;
    runWizard(GetParam(), ui, [this](dialogs::TSettingDialog* d, terminals::TTbFuncSet* tb) {
        // An edit of the page that takes a number, given a letter.
        QLineEdit* edit = nullptr;
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (edit || !e->isEnabled() || e->isReadOnly() || e->window() != d) continue;
            bringUp(e);
            if (e->isVisible()) edit = e;
        }
        ASSERT_NE(edit, nullptr);
        bool asked = false;
        const ui::MessageBoxHandler scripted = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
            asked = true;
            expectBlockedUnderBox(r, {}, tb, [&] {
                clickThrough(tb->BtnSet);
                EXPECT_TRUE(tb->isVisible()) << "the terminal dialog's Set took a click under the box";
                clickThrough(d->CancelButton());
                EXPECT_TRUE(d->isVisible()) << "the page took a click under the box";
            });
            return ui::MsgResult::Ok;
        });
        QApplication::setActiveWindow(d);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(d->windowHandle(), Qt::Key_X);
        QTest::keyClick(d->windowHandle(), Qt::Key_Tab);
        ui::setMessageBoxHandler(scripted);
        ASSERT_TRUE(asked) << "no box: " << edit->objectName().toStdString() << " took the letter";
        // Both take the input again.
        QApplication::setActiveWindow(tb);
        keyThrough(tb->InFunc[S3], Qt::Key_Down);
        clickTab(tb->PageControl1, tb->TabSheet2);
        EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet2);
        inv.clearLog();
        clickThrough(tb->Button2);
        EXPECT_FALSE(tb->isVisible()) << "its Cancel took no click";
        EXPECT_TRUE(writesOf(inv).isEmpty()) << writesOf(inv).join(", ").toStdString();
        QApplication::setActiveWindow(d);
        clickThrough(d->CancelButton());
        EXPECT_FALSE(d->isVisible()) << "the page took no click";
    });
    EXPECT_EQ(inv.value(InputParams[S3]), Reset);
}

std::string wizardCaseName(const ::testing::TestParamInfo<WizardCase>& info) {
    return caseName(std::string(info.param.opener) + "_step_" + std::to_string(info.param.step) + "_to_" +
                    std::to_string(info.param.usedOn));
}

INSTANTIATE_TEST_SUITE_P(WizardPages, TerminalBesideWizard,
                         ::testing::Values(WizardCase{"operation mode", 2, 3},
                                           WizardCase{"operation mode (Adjustment)", 2, 3},
                                           // On past a page, to one that assigns terminals itself.
                                           WizardCase{"operation mode", 2, 4},
                                           WizardCase{"preset speed", 4, 5},
                                           WizardCase{"preset speed", 4, 3},
                                           WizardCase{"preset speed", 4, 1}),
                         wizardCaseName);
// The pages with an edit.
INSTANTIATE_TEST_SUITE_P(WizardPages, TerminalBesideWizardBox,
                         ::testing::Values(WizardCase{"operation mode", 2, 3}, WizardCase{"operation mode", 2, 4},
                                           WizardCase{"preset speed", 4, 3}),
                         wizardCaseName);

}  // namespace
