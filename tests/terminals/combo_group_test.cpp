// A dialog that declares terminal-function combos gets their protocol from the
// base without calling any of it: the activation after the showing (and again
// while it is waited for), the clash check at Set, the pending codes before the
// writes and the hand-over. QV7: SS1 and SS2 have the codes 12 and 14.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <array>

#include "dialogs/setting_dialog.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_combo.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"

using namespace testing_ui;

namespace {

// Two combos and Set; nothing of the combos' protocol by hand.
class TwoCombos : public dialogs::TSettingDialog {
public:
    TwoCombos() : TSettingDialog(nullptr, "TwoCombos") {
        resize(300, 200);
        for (int k = 0; k < 2; ++k) {
            combo[k] = ui::create<terminals::FunctionComboBox>(this, k ? "Combo2" : "Combo1", {8, 8 + 30 * k, 132, 21});
            Bind<terminals::TerminalFunctionCombo>(combo[k], QStringLiteral("SS%1+").arg(k + 1));
        }
        SetBtn = ui::create<QPushButton>(this, "SetBtn", {8, 160, 75, 25}, "Set");
        UseButtons(SetBtn);
        FormCreate();
    }
    std::array<QComboBox*, 2> combo{};
    QPushButton* SetBtn;
    // How often the dialog's own step of the activation ran.
    int activations = 0;

protected:
    void AfterActivate() override { ++activations; }
};

class ComboGroup : public TerminalDialogTest<TwoCombos> {
protected:
    static void activateWindow(QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }
    static QString pending(Terminal t) {
        return shownCode(terminals::Side::Input, t);
    }
};

TEST_F(ComboGroup, TheShowingActivatesTheCombosAndAWindowActivationKeepsTheChoices) {
    start({{S1, 12}, {S3, 14}});
    TwoCombos* d = open();
    EXPECT_EQ(d->combo[0]->currentText(), "S1");
    EXPECT_EQ(d->combo[1]->currentText(), "S3");
    EXPECT_EQ(d->activations, 1);

    // A choice not set: a window activation keeps it, a new showing drops it.
    {
        // S4 carries no function: no question.
        ScriptedUi ui;
        choose(d->combo[1], "S4");
        ui.verifyDone();
    }
    activateWindow(d);
    activateWindow(d);
    EXPECT_EQ(d->activations, 1);
    EXPECT_EQ(d->combo[1]->currentText(), "S4");
    d->reject();
    d->show();
    activateWindow(d);
    EXPECT_EQ(d->activations, 2);
    EXPECT_EQ(d->combo[1]->currentText(), "S3");
    activateWindow(d);
    EXPECT_EQ(d->activations, 2);
}

TEST_F(ComboGroup, SetMakesTheCodesPendingBeforeItWritesThem) {
    start({{S1, 12}, {S3, 14}});
    TwoCombos* d = open();
    terminals::buffers::setCell(terminals::Side::Input, terminals::buffers::PendingCol, S5, "99");
    d->SetBtn->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0113=12", "W 0115=14"}));
    // Only the chosen terminals' codes are pending.
    EXPECT_EQ(pending(S1), "12");
    EXPECT_EQ(pending(S3), "14");
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, S5));
}

TEST_F(ComboGroup, TwoCombosOnOneTerminalStopSetWithTheWarning) {
    start({{S1, 12}, {S3, 14}});
    TwoCombos* d = open();
    d->combo[1]->setCurrentIndex(d->combo[1]->findText("S1"));  // a clash the assignment would not stop
    table::SetDoneFlag = true;
    ScriptedUi ui;
    ui.expectBox(sameTerminalWarning("S1"));
    d->SetBtn->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(table::SetDoneFlag);
}

TEST_F(ComboGroup, AChoiceIsTheTerminalsValues) {
    start({{S1, 12}, {S3, 14}});
    TwoCombos* d = open();
    {
        ScriptedUi ui;
        choose(d->combo[1], "S4");
        ui.verifyDone();
    }
    // Chosen: S4; held: S1 and S3 as the inverter holds them.
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, S1));
    EXPECT_EQ(pending(S4), "14");
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, S3));
    EXPECT_EQ(terminals::Terminals().shown(terminals::Side::Input, S1), 12);
}

}  // namespace
