// The output-terminal combo: declared like the input one, it gets the same
// protocol from the base over the output terminals. QV7: outputs OUT1, OUT2, FL
// on 0130..0132, every one listed; CI1+ and CI2+ have the codes 18 and 20, SS1+
// the input code 12.
#include <gtest/gtest.h>

#include <QPushButton>
#include <array>

#include "dialogs/setting_dialog.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_combo.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/up_down.h"

using namespace testing_ui;
using terminals::Side;

namespace {

// One input combo and two output combos with their code holders; nothing of
// the combos' protocol by hand.
class Outputs : public dialogs::TSettingDialog {
public:
    Outputs() : TSettingDialog(nullptr, "Outputs") {
        resize(300, 200);
        input = ui::create<terminals::FunctionComboBox>(this, "InCombo", {8, 8, 132, 21});
        Bind<terminals::TerminalFunctionCombo>(input, QStringLiteral("SS1+"));
        for (int k = 0; k < 2; ++k) {
            out[k] = ui::create<terminals::FunctionComboBox>(this, k ? "Out2" : "Out1", {8, 38 + 30 * k, 132, 21});
            holder[k] = ui::create<ui::UpDown>(this, k ? "Out2ud" : "Out1ud");
            holder[k]->hide();
            bound[k] = &Bind<terminals::OutputFunctionCombo>(out[k], QStringLiteral("CI%1+").arg(k + 1), holder[k]);
        }
        SetBtn = ui::create<QPushButton>(this, "SetBtn", {8, 160, 75, 25}, "Set");
        UseButtons(SetBtn);
        FormCreate();
    }
    QComboBox* input;
    std::array<QComboBox*, 2> out{};
    std::array<ui::UpDown*, 2> holder{};
    std::array<terminals::OutputFunctionCombo*, 2> bound{};
    QPushButton* SetBtn;
};

class OutputCombo : public TerminalDialogTest<Outputs> {
protected:
    static QString pending(Side side, int row) {
        return shownCode(side, row);
    }
    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(OutputCombo, TheActivationFindsTheOutputHoldingTheCodeAndShowsNoneElsewhere) {
    start({{S1, 12}}, {{2, 18}});
    Outputs* d = open();
    // Every output is listed; none is pruned.
    EXPECT_EQ(items(d->out[0]), (QStringList{"OUT1", "OUT2", "FL"}));
    EXPECT_EQ(d->out[0]->currentText(), "FL");
    EXPECT_EQ(d->holder[0]->position(), 18);
    EXPECT_EQ(pending(Side::Output, 2), "18");
    // No output holds CI2: the placeholder, nothing held, nothing pending.
    EXPECT_EQ(d->out[1]->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->bound[1]->heldCode(), terminals::TerminalFunctionCombo::None);
    EXPECT_FALSE(terminals::Terminals().chosen(Side::Output, 0));
    // The input combo's activation, in the same group, is not undone by the outputs'.
    EXPECT_EQ(d->input->currentText(), "S1");
    EXPECT_EQ(pending(Side::Input, S1), "12");
}

TEST_F(OutputCombo, AChoiceAsksBeforeTheFunctionMovesAndSetWritesItToTheChosenOutput) {
    start({{S1, 12}}, {{0, 4}, {2, 18}});
    Outputs* d = open();
    {
        // Cancel: the output chosen before stays.
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("OUT1", ui::MsgResult::Cancel));
        choose(d->out[0], "OUT1");
        ui.verifyDone();
    }
    EXPECT_EQ(d->out[0]->currentText(), "FL");
    {
        // OK on a terminal whose function is another: the output takes CI2.
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("OUT2"));
        choose(d->out[1], "OUT2");
        ui.verifyDone();
    }
    EXPECT_EQ(d->out[1]->currentText(), "OUT2");
    EXPECT_EQ(d->holder[1]->position(), 20);
    d->SetBtn->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0113=12", "W 0132=18", "W 0131=20"}));
    // Both sides' codes are pending after Set.
    EXPECT_EQ(pending(Side::Input, S1), "12");
    EXPECT_EQ(pending(Side::Output, 2), "18");
    EXPECT_EQ(pending(Side::Output, 1), "20");
}

TEST_F(OutputCombo, LeavingWithoutAnOutputShowsThePlaceholderAndSetWritesNothingForIt) {
    start({}, {{2, 18}});
    Outputs* d = open();
    // Left without a choice: the placeholder stands as an item after the outputs.
    d->out[1]->setFocus();
    d->SetBtn->setFocus();
    EXPECT_EQ(items(d->out[1]), (QStringList{"OUT1", "OUT2", "FL", store::MsgNoMatch}));
    EXPECT_EQ(d->out[1]->currentText(), store::MsgNoMatch);
    // Dropping the list down offers outputs only.
    d->bound[1]->dropDown();
    EXPECT_EQ(items(d->out[1]), (QStringList{"OUT1", "OUT2", "FL"}));
    d->SetBtn->click();
    EXPECT_EQ(writes(), QStringList{"W 0132=18"});
}

TEST_F(OutputCombo, TwoOutputsOnOneTerminalStopSetWithTheWarning) {
    start({{S1, 12}}, {{2, 18}, {1, 20}});
    Outputs* d = open();
    ASSERT_EQ(d->out[1]->currentText(), "OUT2");
    // Both outputs on FL (a clash the assignment would not stop): Set warns and writes nothing.
    d->out[1]->setCurrentIndex(d->out[1]->findText("FL"));
    ScriptedUi ui;
    ui.expectBox(sameTerminalWarning("FL"));
    d->SetBtn->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(OutputCombo, TheTerminalsValueHoldsTheOutputCodesBesideTheInputs) {
    start({{S1, 12}}, {{1, 18}});
    open();
    // Held, as the inverter holds them; nothing chosen.
    EXPECT_EQ(terminals::Terminals().shown(Side::Input, S1), 12);
    EXPECT_EQ(terminals::Terminals().shown(Side::Output, 1), 18);
    EXPECT_FALSE(terminals::Terminals().chosen(Side::Input, S1));
    EXPECT_FALSE(terminals::Terminals().chosen(Side::Output, 1));
}

}  // namespace
