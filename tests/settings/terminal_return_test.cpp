// Every dialog that opens the terminal dialog beside itself (a Terminal or an
// Adjustment button), against the simulated inverter (QV7: inputs F, R, RES,
// S1..S5, VIA, VIB on 0110..0118 and 0108; Reset 10, Free run 24). The terminal
// dialog is driven by keys as a person drives it. What a later opening shows and
// what the opener's Set writes follow what the terminal dialog's Set wrote; its
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/setting_pages.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/wizard_steps.h"
#include "dialogs/wizard_state.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_vocabulary.h"
#include "ui/form_style.h"

using namespace settings;
using namespace testing_ui;

namespace {

constexpr int Reset = 10, FreeRun = 24;

// A dialog that opens the terminal dialog, with one of its functions on S1.
struct Opener {
    const char* name;
    std::function<dialogs::TSettingDialog*()> make;
    // The button of the first and third opening, and of the second and fourth.
    std::function<QAbstractButton*(dialogs::TSettingDialog*)> first, again;
    // The combo of the function on S1 (none: the dialog assigns no terminal).
    std::function<QComboBox*(dialogs::TSettingDialog*)> combo;
    int code = -1;  // the function's code on S1
    std::vector<std::pair<const char*, int>> values;  // the inverter's besides
};

// Whether `done` came true within a deadline, the events flowing meanwhile.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

template <class D>
D* as(dialogs::TSettingDialog* d) {
    return static_cast<D*>(d);
}

std::vector<Opener> openers() {
    const auto terminalButtonOf = [](auto member) {
        return [member](dialogs::TSettingDialog* d) -> QAbstractButton* { return member(d); };
    };
    return {
        {"preset speed", [] { return new TStdTfPsSet; },
         terminalButtonOf([](auto* d) { return as<TStdTfPsSet>(d)->BtnTBSet; }),
         terminalButtonOf([](auto* d) { return as<TStdTfPsSet>(d)->BtnTBSet; }),
         [](auto* d) { return as<TStdTfPsSet>(d)->SsCombo[0]; }, 12,
         {{"0003", 0}, {"0012", 6000}, {"0013", 0}}},
        {"acc./dec. selection", [] { return new TAdvTf2Set; },
         terminalButtonOf([](auto* d) { return as<TAdvTf2Set>(d)->Button2; }),
         terminalButtonOf([](auto* d) { return as<TAdvTf2Set>(d)->Button2; }),
         [](auto* d) { return as<TAdvTf2Set>(d)->TbCombo[0]; }, 20,
         {{"0504", 1}, {"0011", 8000}, {"0109", 0}}},
        {"jogging", [] { return new TAdvJogSet; },
         terminalButtonOf([](auto* d) { return as<TAdvJogSet>(d)->Button3; }),
         terminalButtonOf([](auto* d) { return as<TAdvJogSet>(d)->Button3; }),
         [](auto* d) { return as<TAdvJogSet>(d)->Jogcob; }, 8, {}},
        {"pattern run", [] { return new TAdvPatSet; },
         terminalButtonOf([](auto* d) { return as<TAdvPatSet>(d)->Button7; }),
         terminalButtonOf([](auto* d) { return as<TAdvPatSet>(d)->Button7; }),
         [](auto* d) { return as<TAdvPatSet>(d)->GroupTerminal[0]->combo; }, 36, {{"0003", 0}, {"0520", 1}}},
        {"commercial switching", [] { return new TAdvCISet; },
         terminalButtonOf([](auto* d) { return as<TAdvCISet>(d)->Button2; }),
         terminalButtonOf([](auto* d) { return as<TAdvCISet>(d)->Button2; }),
         [](auto* d) { return as<TAdvCISet>(d)->ComboBox1; }, 34, {}},
        {"over-ride (Adjustment)", [] { return new TAdvORSet; },
         terminalButtonOf([](auto* d) { return as<TAdvORSet>(d)->Button2; }),
         terminalButtonOf([](auto* d) { return as<TAdvORSet>(d)->Button2; }), nullptr, -1,
         {{"0660", 1}, {"0661", 0}}},
        {"operation mode", []() -> dialogs::TSettingDialog* { return StdInvSet = new TStdInvSet; },
         terminalButtonOf([](auto* d) { return as<TStdInvSet>(d)->BtnTBSet; }),
         terminalButtonOf([](auto* d) { return as<TStdInvSet>(d)->BtnTBSet; }),
         [](auto* d) { return as<TStdInvSet>(d)->ComboBox6; }, 4, {{"0003", 0}}},
        {"operation mode (Adjustment, then Terminal)", []() -> dialogs::TSettingDialog* { return StdInvSet = new TStdInvSet; },
         terminalButtonOf([](auto* d) { return as<TStdInvSet>(d)->Button3; }),
         terminalButtonOf([](auto* d) { return as<TStdInvSet>(d)->BtnTBSet; }),
         [](auto* d) { return as<TStdInvSet>(d)->ComboBox6; }, 4, {{"0003", 0}, {"0004", 1}}},
    };
}

class TerminalReturn : public LinkedForms {
protected:
    TerminalReturn() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        ResetSettingPages();
        ResetWizardState();
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
    }
    void TearDown() override {
        close();
        if (tb) tb->hide();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        ResetWizardState();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    void close() {
        if (dlg) dlg->hide();
        StdInvSet = nullptr;
        dlg.reset();
    }
    // The simulator with every terminal "Not used" but those given (outputs by
    // row, left as they are unless given).
    void start(const std::vector<std::pair<Terminal, int>>& inputs,
               const std::vector<std::pair<int, int>>& outputs = {}) {
        connectSim();
        for (const char* p : InputParams) inv.setValue(p, 0);
        for (const auto& [t, code] : inputs) inv.setValue(InputParams[t], code);
        for (const auto& [row, code] : outputs) inv.setValue(OutputParams[row], code);
        makeTerminalDialog();
    }
    void makeTerminalDialog() {
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }
    void open(const Opener& o) {
        close();
        dlg.reset(o.make());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
    }
    // The opener's button, the terminal dialog then active on its input page.
    void openTerminals(QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(tb->isVisible());
        QApplication::setActiveWindow(tb.get());
        tb->PageControl1->setCurrentWidget(tb->TabSheet1);
    }
    // Back in the opener, as the window system activates it.
    void backToOpener() {
        ASSERT_FALSE(tb->isVisible());
        QApplication::setActiveWindow(dlg.get());
    }
    // Picks a function in a combo with the arrow keys, as a person does.
    static void pick(QComboBox* c, const QString& text) { pickByKeys(c, text); }
    // Every parameter the inverter has, as it holds it now.
    std::map<QString, qint64> held() const {
        std::map<QString, qint64> out;
        for (int n = 0; n < 1000; ++n)
            if (const QString no = QString("%1").arg(n, 4, 10, QChar('0')); inv.has(no)) out[no] = inv.value(no);
        return out;
    }
    // What changed on the inverter since `before`.
    std::string changes(const std::map<QString, qint64>& before) const {
        QStringList out;
        for (const auto& [no, v] : held())
            if (before.at(no) != v) out << QString("%1: %2 -> %3").arg(no).arg(before.at(no)).arg(v);
        return out.join(", ").toStdString();
    }
    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<dialogs::TSettingDialog> dlg;
};

TEST_F(TerminalReturn, EveryOpeningShowsWhatTheLastSetWroteAndTheOpenerKeepsIt) {
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.name);
        if (o.code >= 0) start({{S1, o.code}, {S3, Reset}});
        else start({{S3, Reset}});
        for (const auto& [no, v] : o.values) inv.setValue(no, v);
        ScriptedUi ui;
        open(o);
        QComboBox* combo = o.combo ? o.combo(dlg.get()) : nullptr;
        if (combo) {
            ASSERT_EQ(combo->currentText(), "S1");
        }
        const QString s1Function = terminals::RunVocabulary().inputFunctionOfCode(o.code);

        // The first opening: S3 from Reset to Free run.
        openTerminals(o.first(dlg.get()));
        EXPECT_EQ(tb->InFunc[S3]->currentText(), "Reset");
        pick(tb->InFunc[S3], "Free run");
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        EXPECT_EQ(inv.value("0115"), FreeRun);
        backToOpener();

        // The second shows what the first wrote, and its Set without a change
        // writes nothing new.
        openTerminals(o.again(dlg.get()));
        EXPECT_EQ(tb->InFunc[S3]->currentText(), "Free run");
        auto before = held();
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        EXPECT_EQ(changes(before), "");
        backToOpener();

        // The third moves the opener's function away from S1: the opener follows.
        openTerminals(o.first(dlg.get()));
        if (combo) {
            EXPECT_EQ(tb->InFunc[S1]->currentText(), s1Function);
        }
        pick(tb->InFunc[S1], "Reset");
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        EXPECT_EQ(inv.value("0113"), Reset);
        backToOpener();
        if (combo) {
            EXPECT_NE(combo->currentText(), "S1");
        }

        // The person puts the function on S2 here (free: nothing is asked); the
        // fourth opening shows it and is cancelled: nothing of it stays, the
        // person's choice here stands.
        if (combo) {
            const int item = combo->findText("S2");
            ASSERT_GE(item, 0);
            combo->setCurrentIndex(item);
            emit combo->activated(item);
        }
        openTerminals(o.again(dlg.get()));
        EXPECT_EQ(tb->InFunc[S1]->currentText(), "Reset");
        if (combo) {
            EXPECT_EQ(tb->InFunc[S2]->currentText(), s1Function);
        }
        pick(tb->InFunc[S4], "Free run");
        QTest::mouseClick(tb->Button2, Qt::LeftButton);
        backToOpener();
        if (combo) {
            EXPECT_EQ(combo->currentText(), "S2");
        }

        // The opener's Set keeps everything the terminal dialog wrote and writes
        // the person's choice.
        before = held();
        inv.clearLog();
        ASSERT_TRUE(dlg->isVisible());
        QApplication::setActiveWindow(dlg.get());
        dlg->findChild<QPushButton*>("BtnSet")->click();
        EXPECT_EQ(changes(before), combo ? QString("0114: 0 -> %1").arg(o.code).toStdString() : "")
            << writes().join(", ").toStdString();
        ui.verifyDone();
        close();
    }
}

// Picked by the person on a terminal dialog opened from the menu and closed by
// Set: the function is where a dialog that assigns it finds it, and the next
// Terminal opening shows it; the signal picked there is nobody's to take: the
// operation dialog shows the mode the inverter holds and writes nothing new.
TEST_F(TerminalReturn, WhatThePersonPicksOnTheMenusOpeningIsWhatTheDialogsFind) {
    start({{S1, Reset}});
    inv.setValue("0003", 0);
    inv.setValue("0012", 6000);
    inv.setValue("0013", 0);
    inv.setValue("0004", 1);  // VI
    ScriptedUi ui;
    tb->ShowOnPage(1);
    tb->setModal(true);
    tb->show();
    QApplication::setActiveWindow(tb.get());
    pick(tb->InFunc[S1], "Preset speed 1");
    tb->PageControl1->setCurrentWidget(tb->TabSheet4);
    tb->FreqSig1->setFocus();
    QTest::keyClick(tb->FreqSig1, Qt::Key_End);  // RX: no terminal mode to confirm
    ASSERT_EQ(tb->FreqSig1->currentIndex(), 3);
    QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(tb->isVisible());
    tb->setModal(false);
    EXPECT_EQ(inv.value("0113"), 12);

    const std::vector<Opener> all = openers();
    const Opener& preset = all.front();
    open(preset);
    EXPECT_EQ(as<TStdTfPsSet>(dlg.get())->SsCombo[0]->currentText(), "S1");
    openTerminals(preset.again(dlg.get()));
    EXPECT_EQ(tb->InFunc[S1]->currentText(), "Preset speed 1");
    QTest::mouseClick(tb->Button2, Qt::LeftButton);
    backToOpener();
    auto before = held();
    dlg->findChild<QPushButton*>("BtnSet")->click();
    EXPECT_EQ(changes(before), "");

    open(all.back());
    auto* op = as<TStdInvSet>(dlg.get());
    EXPECT_TRUE(op->Signal1Radio[0]->isChecked());
    before = held();
    op->BtnSet->click();
    EXPECT_EQ(changes(before), "");
    ui.verifyDone();
}

// A terminal the person chose in the opener, the first of its list or an
// output: the terminal dialog opened by the opener's button shows it, its Set
// writes it and the opener keeps it; after its Cancel the opener's Set writes
// it. Picked by a key on the combo, as a person does.
struct Choice {
    const char* name;
    std::function<dialogs::TSettingDialog*()> make;
    std::function<QAbstractButton*(dialogs::TSettingDialog*)> button;
    std::function<QComboBox*(dialogs::TSettingDialog*)> combo;
    std::vector<std::pair<Terminal, int>> inputs;
    std::vector<std::pair<int, int>> outputs;  // output row, code
    std::vector<std::pair<const char*, int>> values;
    Qt::Key key;            // picks the terminal
    const char* terminal;   // the one picked; the question names it
    bool output;
    int row;                // its row in the terminal dialog
    int code;               // the function it takes
    // What the person does first to open the combo.
    std::function<void(dialogs::TSettingDialog*)> prepare = nullptr;
};

std::vector<Choice> choices() {
    const auto first = Qt::Key_Home, next = Qt::Key_Down;
    return {
        {"jogging: F for the jog", [] { return new TAdvJogSet; },
         [](auto* d) { return as<TAdvJogSet>(d)->Button3; }, [](auto* d) { return as<TAdvJogSet>(d)->Jogcob; },
         {{S1, 8}, {F, 4}}, {}, {}, first, "F", false, F, 8},
        {"acc./dec. selection: F for Acc./dec. 2", [] { return new TAdvTf2Set; },
         [](auto* d) { return as<TAdvTf2Set>(d)->Button2; }, [](auto* d) { return as<TAdvTf2Set>(d)->TbCombo[0]; },
         {{S1, 20}, {F, 4}}, {}, {{"0504", 1}, {"0011", 8000}, {"0109", 0}}, first, "F", false, F, 20},
        {"pattern run: F for group 1", [] { return new TAdvPatSet; },
         [](auto* d) { return as<TAdvPatSet>(d)->Button7; },
         [](auto* d) { return as<TAdvPatSet>(d)->GroupTerminal[0]->combo; }, {{S1, 36}, {F, 4}}, {},
         {{"0003", 0}, {"0520", 1}}, first, "F", false, F, 36},
        {"commercial switching: F for the switching input", [] { return new TAdvCISet; },
         [](auto* d) { return as<TAdvCISet>(d)->Button2; }, [](auto* d) { return as<TAdvCISet>(d)->ComboBox1; },
         {{S1, 34}, {F, 4}}, {}, {}, first, "F", false, F, 34},
        {"commercial switching: the inverter-side contactor on OUT2", [] { return new TAdvCISet; },
         [](auto* d) { return as<TAdvCISet>(d)->Button2; }, [](auto* d) { return as<TAdvCISet>(d)->ComboBox2; },
         {{S1, 34}}, {{0, 18}, {1, 4}}, {}, next, "OUT2", true, 1, 18},
        {"pattern run: the end output on OUT2", [] { return new TAdvPatSet; },
         [](auto* d) { return as<TAdvPatSet>(d)->Button7; }, [](auto* d) { return as<TAdvPatSet>(d)->POUTTBcob; },
         {{S1, 36}}, {{0, 16}, {1, 4}}, {{"0003", 0}, {"0520", 1}}, next, "OUT2", true, 1, 16,
         [](auto* d) { QTest::mouseClick(as<TAdvPatSet>(d)->CheckBox2, Qt::LeftButton); }},
    };
}

TEST_F(TerminalReturn, AChoiceOfTheFirstTerminalOrAnOutputGoesToTheTerminalDialogWhole) {
    for (const Choice& c : choices()) {
        for (const bool set : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (set ? ", Set" : ", Cancel"));
            start(c.inputs, c.outputs);
            for (const auto& [no, v] : c.values) inv.setValue(no, v);
            ScriptedUi ui;
            close();
            dlg.reset(c.make());
            dlg->show();
            QApplication::setActiveWindow(dlg.get());
            QComboBox* combo = c.combo(dlg.get());
            if (c.prepare) c.prepare(dlg.get());
            ASSERT_TRUE(combo->isEnabled());
            ui.expectBox(reassignQuestion(c.terminal));
            combo->setFocus();
            QTest::keyClick(combo, c.key);
            ASSERT_EQ(combo->currentText(), c.terminal);
            const char* param = c.output ? OutputParams[c.row] : InputParams[c.row];
            const auto before = held();

            openTerminals(c.button(dlg.get()));
            const terminals::TerminalVocabulary& v = terminals::RunVocabulary();
            EXPECT_EQ((c.output ? tb->OutFunc[c.row] : tb->InFunc[c.row])->currentText(),
                      c.output ? v.outputFunctionOfCode(c.code) : v.inputFunctionOfCode(c.code));
            QTest::mouseClick(set ? tb->BtnSet : tb->Button2, Qt::LeftButton);
            backToOpener();
            EXPECT_EQ(combo->currentText(), c.terminal);
            EXPECT_EQ(changes(before), set ? QString("%1: %2 -> %3").arg(param).arg(before.at(param)).arg(c.code).toStdString()
                                           : "");

            const auto back = held();
            dlg->findChild<QPushButton*>("BtnSet")->click();
            EXPECT_EQ(changes(back), set ? "" : QString("%1: %2 -> %3").arg(param).arg(back.at(param)).arg(c.code).toStdString())
                << writes().join(", ").toStdString();
            ui.verifyDone();
            close();
            tb->hide();
        }
    }
}

// Preset speed on the shipment values (SS3 on S3, Free run on VIA, both analog
// terminals analog): Terminal #3 put on VIA, the other terminal's mode and the
// reassignment confirmed. The contact mode goes with the function to the
// terminal dialog, whose Set writes both; the opener's Set then agrees.
TEST_F(TerminalReturn, AnAnalogTerminalsContactModeConfirmedInTheOpenerGoesWithItsFunction) {
    for (const bool set : {true, false}) {
        SCOPED_TRACE(set ? "Set" : "Cancel");
        connectSim();
        inv.setValue("0003", 0);
        ASSERT_EQ(inv.value("0109"), 0);
        ASSERT_EQ(inv.value("0115"), 16);
        makeTerminalDialog();
        ScriptedUi ui;
        open(openers().front());
        auto* d = as<TStdTfPsSet>(dlg.get());
        QComboBox* combo = d->SsCombo[2];
        ASSERT_TRUE(combo->isEnabled());
        ASSERT_EQ(combo->currentText(), "S3");
        ExpectedBox relation;
        relation.text = "VIB";
        relation.textContains = true;
        ui.expectBox(relation);
        ui.expectBox(reassignQuestion("VIA"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_V);  // the first terminal named so
        ASSERT_EQ(combo->currentText(), "VIA");
        const auto before = held();

        openTerminals(d->BtnTBSet);
        EXPECT_EQ(tb->InFunc[VIA]->currentText(), "Preset speed 3");
        EXPECT_EQ(terminals::fontColour(tb->InFunc[VIA]), terminals::markColour(terminals::FontMark::WindowText));
        EXPECT_TRUE(tb->InLogic[VIA]->isEnabled());
        QTest::mouseClick(set ? tb->BtnSet : tb->Button2, Qt::LeftButton);
        backToOpener();
        EXPECT_EQ(combo->currentText(), "VIA");
        EXPECT_EQ(changes(before), set ? "0109: 0 -> 3, 0118: 24 -> 16" : "");

        const auto back = held();
        d->BtnSet->click();
        EXPECT_EQ(changes(back), set ? "" : "0109: 0 -> 3, 0118: 24 -> 16") << writes().join(", ").toStdString();
        ui.verifyDone();
        close();
        tb->hide();
    }
}

// Operation dialog (forward run on F), from the menu and as the Easy Setting
// wizard's step: S2 picked for forward run, then the analog page's tab and its
// Adjustment button. The terminal dialog shows the choice; its Set writes it and
// the opener keeps it; after its Cancel the opener's Set (the wizard's last
// Next) writes it.
TEST_F(TerminalReturn, ATerminalChosenBeforeAnAdjustmentButtonStands) {
    for (const bool wizard : {false, true}) {
        for (const bool set : {true, false}) {
            SCOPED_TRACE(std::string(wizard ? "wizard, " : "menu, ") + (set ? "Set" : "Cancel"));
            start({{F, 4}});
            inv.setValue("0003", 0);
            inv.setValue("0004", 1);
            dialogs::WizardActive = wizard;
            ScriptedUi ui;
            open(openers().back());
            auto* d = as<TStdInvSet>(dlg.get());
            pick(d->ComboBox6, "S2");  // the terminals passed on the way are free
            const auto before = held();

            QTabBar* tabs = d->PageControl1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            ASSERT_EQ(d->PageControl1->currentIndex(), 1);
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            ASSERT_TRUE(tb->isVisible());
            QApplication::setActiveWindow(tb.get());
            EXPECT_EQ(tb->InFunc[S2]->currentText(), "Forward run");
            QTest::mouseClick(set ? tb->BtnSet : tb->Button2, Qt::LeftButton);
            backToOpener();
            EXPECT_EQ(d->ComboBox6->currentText(), "S2");
            EXPECT_EQ(changes(before), set ? "0114: 0 -> 4" : "");

            const auto back = held();
            if (wizard) {
                for (int page = 0; page < 8 && d->isVisible(); ++page) QTest::mouseClick(d->BtnNext, Qt::LeftButton);
                EXPECT_FALSE(d->isVisible());
                EXPECT_EQ(inv.value("0114"), 4);
                EXPECT_EQ(inv.value("0110"), 4);
            } else {
                d->BtnSet->click();
                EXPECT_EQ(changes(back), set ? "" : "0114: 0 -> 4") << writes().join(", ").toStdString();
            }
            ui.verifyDone();
            close();
            tb->hide();
            dialogs::WizardActive = false;
        }
    }
}

// A terminal combo without a terminal shows the placeholder; clicked open, its
// list holds the terminals only, nine rows of them, the placeholder not among
// them; left without a choice, the placeholder is back.
TEST_F(TerminalReturn, ATerminalCombosListOpensWithTheTerminalsOnlyNineRowsHigh) {
    struct Case {
        const char* name;
        std::function<dialogs::TSettingDialog*()> make;
        std::function<QComboBox*(dialogs::TSettingDialog*)> combo;
        std::function<void(dialogs::TSettingDialog*)> prepare;
    } cases[] = {
        {"preset speed", [] { return new TStdTfPsSet; }, [](auto* d) { return as<TStdTfPsSet>(d)->SsCombo[2]; },
         [](auto*) {}},
        {"jogging", [] { return new TAdvJogSet; }, [](auto* d) { return as<TAdvJogSet>(d)->Jogcob; },
         [](auto* d) { QTest::mouseClick(as<TAdvJogSet>(d)->f260cb, Qt::LeftButton); }},
    };
    // The program's look (the tests run on the platform's otherwise).
    const QString oldStyle = QApplication::style()->name();
    QApplication::setStyle(new ui::FormStyle);
    const auto restore = qScopeGuard([&oldStyle] { QApplication::setStyle(oldStyle); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{S1, 12}, {S2, 14}, {S4, 18}});
        inv.setValue("0003", 0);
        ScriptedUi ui;
        close();
        dlg.reset(c.make());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        c.prepare(dlg.get());
        QComboBox* combo = c.combo(dlg.get());
        ASSERT_TRUE(combo->isEnabled());
        ASSERT_EQ(combo->currentText(), store::MsgNoMatch);
        combo->setFocus();
        const int terminals = combo->count();
        ASSERT_GT(terminals, 9);

        // The arrow, as a person clicks it.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(waitFor([list] { return list->isVisible(); }));
        EXPECT_EQ(combo->count(), terminals);
        EXPECT_EQ(combo->findText(store::MsgNoMatch), -1);
        EXPECT_EQ(list->model()->rowCount(), terminals);
        const int row = list->sizeHintForRow(0);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list->viewport()->height() / row, 9) << list->viewport()->height() << " / " << row;
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([list] { return !list->isVisible(); }));

        dlg->findChild<QPushButton*>("BtnSet")->setFocus();
        EXPECT_EQ(combo->currentText(), store::MsgNoMatch);
        ui.verifyDone();
        close();
    }
}

// Each opener, opened again and again, its terminal dialog left by Set, Cancel,
// Escape and the close box and the opener by Set, Escape and the close box,
// with nothing touched: the inverter holds what it held.
TEST_F(TerminalReturn, OpeningsLeftEveryWayWithNothingTouchedChangeNothing) {
    enum Way { Set, Cancel, Escape, CloseBox };
    const auto leave = [](QDialog* w, QAbstractButton* set, QAbstractButton* cancel, Way way) {
        switch (way) {
        case Set: QTest::mouseClick(set, Qt::LeftButton); break;
        case Cancel: QTest::mouseClick(cancel, Qt::LeftButton); break;
        case Escape: QTest::keyClick(w, Qt::Key_Escape); break;
        case CloseBox: w->close(); break;
        }
    };
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.name);
        if (o.code >= 0) start({{S1, o.code}, {S3, Reset}});
        else start({{S3, Reset}});
        for (const auto& [no, v] : o.values) inv.setValue(no, v);
        const auto before = held();
        ScriptedUi ui;
        const std::pair<Way, Way> ways[] = {{Set, Set}, {Cancel, Escape}, {Escape, CloseBox}, {CloseBox, Set}};
        for (const auto& [terminal, opener] : ways) {
            SCOPED_TRACE(int(terminal) * 10 + int(opener));
            open(o);
            openTerminals(o.first(dlg.get()));
            leave(tb.get(), tb->BtnSet, tb->Button2, terminal);
            backToOpener();
            leave(dlg.get(), dlg->findChild<QPushButton*>("BtnSet"), nullptr, opener);
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(changes(before), "") << writes().join(", ").toStdString();
        }
        ui.verifyDone();
        close();
    }
}

}  // namespace

// ---- What the opener works out from a combo follows it

namespace {

constexpr int ForwardRun = 4, JogRun = 8, CommercialSwitch = 34;

}  // namespace

// The terminal dialog's Set moves the switching input to S4; unticked here, the
// contact input that loses it is S4, the one the combo now shows: S2 keeps the
// Reset given there (and F, the first terminal, which the combo shows as none,
// keeps its forward run).
TEST_F(TerminalReturn, UntickingTheSwitchingInputAfterTheTerminalDialogClearsTheTerminalShown) {
    const std::vector<Opener> all = openers();
    const Opener& switching = *std::find_if(all.begin(), all.end(),
                                            [](const Opener& o) { return QString(o.name) == "commercial switching"; });
    struct Case {
        Terminal from;
        const char* given;  // the function the terminal dialog gives it back
        int givenCode;
    } cases[] = {{S2, "Reset", Reset}, {F, "Forward run", ForwardRun}};
    for (const Case& c : cases) {
        SCOPED_TRACE(InputParams[c.from]);
        start({{c.from, CommercialSwitch}});
        ScriptedUi ui;
        open(switching);
        auto* d = as<TAdvCISet>(dlg.get());
        ASSERT_TRUE(d->CheckBox3->isChecked());
        openTerminals(d->Button2);
        pick(tb->InFunc[c.from], c.given);
        pick(tb->InFunc[S4], "Commercial switch");
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        ASSERT_EQ(inv.value(InputParams[S4]), CommercialSwitch);
        backToOpener();
        EXPECT_EQ(d->ComboBox1->currentText(), "S4");
        QTest::mouseClick(d->CheckBox3, Qt::LeftButton, {}, QPoint(5, d->CheckBox3->height() / 2));
        ASSERT_FALSE(d->CheckBox3->isChecked());
        const auto before = held();
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(changes(before), "0116: 34 -> 0");
        EXPECT_EQ(inv.value(InputParams[c.from]), c.givenCode);
        ui.verifyDone();
        close();
    }
}

// No switching input (no jog terminal) when opened: the terminal dialog's Set
// puts it on S4 (S3). Back here the function shows in use there, and Set keeps it.
TEST_F(TerminalReturn, AFunctionTheTerminalDialogSetIsShownInUseAndKept) {
    const std::vector<Opener> all = openers();
    struct Case {
        const char* opener;
        Terminal on;
        const char* function;
        int code;
        QCheckBox* (*used)(dialogs::TSettingDialog*);
        QComboBox* (*combo)(dialogs::TSettingDialog*);
    } cases[] = {
        {"commercial switching", S4, "Commercial switch", CommercialSwitch,
         [](dialogs::TSettingDialog* d) { return as<TAdvCISet>(d)->CheckBox3; },
         [](dialogs::TSettingDialog* d) -> QComboBox* { return as<TAdvCISet>(d)->ComboBox1; }},
        {"jogging", S3, "Jog run", JogRun, [](dialogs::TSettingDialog* d) { return as<TAdvJogSet>(d)->f260cb; },
         [](dialogs::TSettingDialog* d) -> QComboBox* { return as<TAdvJogSet>(d)->Jogcob; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        const Opener& o =
            *std::find_if(all.begin(), all.end(), [&c](const Opener& x) { return QString(x.name) == c.opener; });
        start({{F, ForwardRun}, {R, 6}});
        ScriptedUi ui;
        open(o);
        ASSERT_FALSE(c.used(dlg.get())->isChecked());
        openTerminals(o.first(dlg.get()));
        pick(tb->InFunc[c.on], c.function);
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        ASSERT_EQ(inv.value(InputParams[c.on]), c.code);
        backToOpener();
        EXPECT_TRUE(c.used(dlg.get())->isChecked());
        EXPECT_TRUE(c.combo(dlg.get())->isEnabled());
        EXPECT_EQ(c.combo(dlg.get())->currentText(), c.on == S4 ? "S4" : "S3");
        const auto before = held();
        QTest::mouseClick(dlg->findChild<QPushButton*>("BtnSet"), Qt::LeftButton);
        ASSERT_FALSE(dlg->isVisible());
        EXPECT_EQ(changes(before), "");
        ui.verifyDone();
        close();
    }
}

// Two combos of one opener on one terminal, or one placed there by the
// terminal dialog: after the terminal dialog's Set each combo shows where its
// function is (a clash the person made stands only while it is the person's
// choice of this visit), and the opener's untouched Set writes nothing new.
// Operation: reverse run to S1, then forward run to S1 (asked, OK); the
// terminal dialog's Set writes forward run on S1, so reverse is R's again.
// Preset speed: speed 2 on S1, the terminal dialog puts speed 1 there; speed 2
// is on no terminal once that is set. While the terminal dialog is still open
// beside, its change is its own: the opener, activated, shows what it did.
TEST_F(TerminalReturn, AfterTheTerminalDialogsSetEachComboShowsWhereItsFunctionIs) {
    const std::vector<Opener> all = openers();
    using Combo = QComboBox* (*)(dialogs::TSettingDialog*);
    const Combo forward = [](dialogs::TSettingDialog* d) -> QComboBox* { return as<TStdInvSet>(d)->ComboBox6; };
    const Combo reverse = [](dialogs::TSettingDialog* d) -> QComboBox* { return as<TStdInvSet>(d)->ComboBox5; };
    const Combo speed1 = [](dialogs::TSettingDialog* d) { return as<TStdTfPsSet>(d)->SsCombo[0]; };
    const Combo speed2 = [](dialogs::TSettingDialog* d) { return as<TStdTfPsSet>(d)->SsCombo[1]; };
    struct Case {
        const char* opener;
        std::vector<std::pair<Terminal, int>> inputs;
        // The person's choices in the opener (the second asked, OK), and the
        // function the terminal dialog puts on S1 (-1: none, an untouched Set).
        std::vector<std::pair<Combo, const char*>> choices;
        int s1;
        std::vector<std::pair<Combo, QString>> shown;
        // The opener activated while the terminal dialog is still open (its
        // change its own until its Set): what the opener shows then.
        std::vector<std::pair<Combo, QString>> whileOpen = {};
    } cases[] = {
        {"operation mode", {{F, ForwardRun}, {R, 6}}, {{reverse, "S1"}, {forward, "S1"}}, -1,
         {{forward, "S1"}, {reverse, "R"}}},
        {"preset speed", {{F, ForwardRun}, {S1, 14}}, {}, 12, {{speed1, "S1"}, {speed2, store::MsgNoMatch}}},
        {"preset speed", {{F, ForwardRun}, {S1, 14}}, {}, 12, {{speed1, "S1"}, {speed2, store::MsgNoMatch}},
         {{speed1, store::MsgNoMatch}, {speed2, "S1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (!c.whileOpen.empty() ? ", activated beside the terminal dialog" : ""));
        const Opener& o =
            *std::find_if(all.begin(), all.end(), [&c](const Opener& x) { return QString(x.name) == c.opener; });
        start(c.inputs);
        for (const auto& [no, v] : o.values) inv.setValue(no, v);
        ScriptedUi ui;
        open(o);
        for (size_t k = 0; k < c.choices.size(); ++k) {
            QComboBox* combo = c.choices[k].first(dlg.get());
            if (k > 0) ui.expectBox(reassignQuestion(c.choices[k].second));
            const int item = combo->findText(c.choices[k].second);
            ASSERT_GE(item, 0);
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            ASSERT_EQ(combo->currentText(), c.choices[k].second);
        }
        openTerminals(o.first(dlg.get()));
        if (c.s1 >= 0) pick(tb->InFunc[S1], terminals::RunVocabulary().inputFunctionOfCode(c.s1));
        if (!c.whileOpen.empty()) {
            QApplication::setActiveWindow(dlg.get());
            ASSERT_TRUE(tb->isVisible());
            for (const auto& [combo, name] : c.whileOpen) EXPECT_EQ(combo(dlg.get())->currentText(), name);
            QApplication::setActiveWindow(tb.get());
        }
        QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        backToOpener();
        for (const auto& [combo, name] : c.shown) EXPECT_EQ(combo(dlg.get())->currentText(), name);
        const auto before = held();
        QTest::mouseClick(dlg->findChild<QPushButton*>("BtnSet"), Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(changes(before), "") << writes().join(", ").toStdString();
        ui.verifyDone();
        close();
    }
}

// The jogging diagram names the terminals the terminal dialog's Set left: the jog
// on S3, forward run on S2; an untouched Set then changes nothing.
TEST_F(TerminalReturn, TheJoggingDiagramNamesTheTerminalsTheTerminalDialogLeft) {
    const std::vector<Opener> all = openers();
    const Opener& jogging =
        *std::find_if(all.begin(), all.end(), [](const Opener& o) { return QString(o.name) == "jogging"; });
    start({{F, ForwardRun}, {R, 6}, {S2, JogRun}});
    ScriptedUi ui;
    open(jogging);
    auto* d = as<TAdvJogSet>(dlg.get());
    ASSERT_EQ(d->Label3->text(), "S2 (Jog)");
    ASSERT_EQ(d->Label4->text(), "F (Forward)");
    openTerminals(d->Button3);
    pick(tb->InFunc[F], "Not used");
    pick(tb->InFunc[S2], "Forward run");
    pick(tb->InFunc[S3], "Jog run");
    QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
    ASSERT_EQ(inv.value(InputParams[S3]), JogRun);
    ASSERT_EQ(inv.value(InputParams[S2]), ForwardRun);
    backToOpener();
    EXPECT_EQ(d->Jogcob->currentText(), "S3");
    EXPECT_EQ(d->Label3->text(), "S3 (Jog)");
    EXPECT_EQ(d->Label4->text(), "S2 (Forward)");
    EXPECT_EQ(d->Label6->text(), "R (Reverse)");
    const auto before = held();
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(changes(before), "");
    ui.verifyDone();
}

// The switching input with negative logic (S2, 35), VIA and VIB contact inputs
// with source logic (0109 = 4) and no jog terminal, two commands switched by S1
// with negative logic: each dialog opened twice and left each way (untouched
// Set, Escape, the close box, the terminal dialog's Cancel or untouched Set, then
// Set) changes nothing on the inverter.
TEST_F(TerminalReturn, EachWayOutOfAnUntouchedDialogChangesNothing) {
    enum Way { Set, Escape, CloseBox, TerminalCancel, TerminalSet };
    const std::vector<Opener> all = openers();
    const auto named = [&all](const char* name) {
        return *std::find_if(all.begin(), all.end(), [name](const Opener& o) { return QString(o.name) == name; });
    };
    struct Case {
        Opener opener;
        std::vector<std::pair<Terminal, int>> inputs;
        std::vector<std::pair<const char*, int>> values;
    } cases[] = {
        {named("commercial switching"), {{F, ForwardRun}, {S2, CommercialSwitch + 1}}, {{"0354", 1}, {"0130", 18}, {"0131", 20}}},
        {named("jogging"), {{F, ForwardRun}, {R, 6}}, {{"0109", 4}, {"0260", 550}}},
        {named("operation mode"), {{F, ForwardRun}, {S1, 33}}, {{"0003", 0}, {"0004", 1}, {"0200", 1}, {"0207", 2}}},
    };
    for (const Case& c : cases) {
        for (Way way : {Set, Escape, CloseBox, TerminalCancel, TerminalSet}) {
            SCOPED_TRACE(QString("%1, way %2").arg(c.opener.name).arg(int(way)).toStdString());
            start(c.inputs);
            for (const auto& [no, v] : c.values) inv.setValue(no, v);
            ScriptedUi ui;
            const auto before = held();
            for (int opening = 0; opening < 2; ++opening) {
                open(c.opener);
                if (way == TerminalCancel || way == TerminalSet) {
                    openTerminals(c.opener.first(dlg.get()));
                    QTest::mouseClick(way == TerminalSet ? tb->BtnSet : tb->Button2, Qt::LeftButton);
                    backToOpener();
                }
                if (way == Escape) QTest::keyClick(dlg.get(), Qt::Key_Escape);
                else if (way == CloseBox) dlg->close();
                else QTest::mouseClick(dlg->findChild<QPushButton*>("BtnSet"), Qt::LeftButton);
                EXPECT_FALSE(dlg->isVisible());
                EXPECT_EQ(changes(before), "") << writes().join(", ").toStdString();
            }
            ui.verifyDone();
            close();
        }
    }
}
