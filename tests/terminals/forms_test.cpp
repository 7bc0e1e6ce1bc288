#include <gtest/gtest.h>

#include <QPushButton>

#include "settings/standard/operation_mode_setting.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "terminal_fixture.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/up_down.h"

using namespace terminals;
using namespace terminal_tests;
using settings::TStdInvSet;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

// The operation-mode form's routines and the terminal form's confirmation work on
// the run's terminal form, over the complete demo type.
// A marked widget that is disabled shows the style's greyed text, not its mark,
// and still reports its mark.
TEST(TerminalForms, AMarkedWidgetLooksDisabledWhenDisabled) {
    QPushButton button("5");
    const QColor greyed = button.palette().color(QPalette::Disabled, QPalette::ButtonText);
    setFontMark(&button, FontMark::Blue);
    button.setEnabled(false);
    EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText), greyed);
    EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::ButtonText), markColour(FontMark::Blue));
    EXPECT_EQ(fontColour(&button), markColour(FontMark::Blue));
}

TEST(TerminalForms, RoutinesOnTheRunsForms) {
    TempWorkDir wd;
    wd.copyDemoData();
    testing_ui::createDataForm();
    FakePort port;
    const int mode = port.add({"0109", 0, 4, 1, true, 3});
    for (int n = 110; n <= 118; ++n) port.add({"0" + QString::number(n)});
    table::SetIo(&port);
    QString mainLabel;
    SetAnalogStateDisplay([&](const QString& s) { mainLabel = s; });
    store::TypeIni = wd.file("dat/QV7(100)/QV7(Eng).ini");
    TTbFuncSet tb;
    TbFuncSet = &tb;
    TStdInvSet inv;

    // TB(F+) is 4 and the combined TB(F+JOG) 42 on this type; plain jog (8, 9) is no
    // forward run.
    for (int r = 0; r < 10; ++r) buffers::setCell(Side::Input, 0, r, QString::number(20 + r));
    buffers::setCell(Side::Input, 0, 1, "9");
    buffers::setCell(Side::Input, 0, 3, "43");
    ui::UpDown upDown;
    QComboBox combo;
    EXPECT_EQ(inv.FindTerminalOfFunction("F+", &upDown, &combo), 3);
    EXPECT_EQ(upDown.position(), 43);
    EXPECT_EQ(fontColour(&combo), markColour(FontMark::Blue));
    buffers::setCell(Side::Input, 0, 3, "30");
    EXPECT_EQ(inv.FindTerminalOfFunction("F+", &upDown, &combo), -1);
    EXPECT_EQ(upDown.position(), 999);
    EXPECT_EQ(fontColour(&combo), markColour(FontMark::WindowText));

    // Value 3 of 0109: both analog terminals are contact inputs with sink logic.
    EXPECT_EQ(inv.ReadAnalogContactMode(false, "VIB", "CVI"), "10");
    EXPECT_EQ(tb.VIBRadioGroup->itemIndex(), 1);
    // The state is the value's: the mode read, both pairs.
    EXPECT_EQ(AnalogInputState(), "1010");
    EXPECT_EQ(mainLabel, "1010");
    tb.FreqSig1->setCurrentIndex(2);  // "VIB (0-10 V)"
    EXPECT_EQ(inv.GetAnalogTerminalState("VIB"), "111");

    // VIB made analog while VIA is a sink contact: VIA must become analog too.
    ScriptedUi ui;
    tb.SetModeNames({"Sink", "Source", "Analog"});
    EXPECT_EQ(tb.VIARelGrid->cell(0, 3), "Analog");
    tb.LastMdfRadioGroup->setItemIndex(1);
    tb.VIARadioGroup->setItemIndex(1);
    tb.VIBRadioGroup->setItemIndex(3);
    tb.FreqSig1->setCurrentIndex(0);  // "VIA (0-10 V)"
    ui.expectBox({"M94\nVIA->Analog", false, "M0", ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::MsgResult::Ok});
    std::optional<int> forced;
    EXPECT_TRUE(tb.Modes().confirmAnalogTerminalMode(&forced));
    EXPECT_EQ(tb.VIARadioGroup->itemIndex(), 3);
    EXPECT_EQ(tb.Label4->text(), "0");
    // The confirmation names the value; the caller's choice puts it in the value.
    EXPECT_EQ(AnalogInputState(), "1010");
    ASSERT_EQ(forced, 0);
    Terminals().chooseMode(mode, *forced, true);
    EXPECT_EQ(AnalogInputState(), "0-0-");
    EXPECT_EQ(mainLabel, "0-0-");
    EXPECT_EQ(fontColour(tb.FreqSig1), markColour(FontMark::WindowText));

    // Writing the mode back: VIA analog with VIB's pair kept (the type relates them).
    inv.WriteAnalogContactMode(false, "W", "VIA", "II", "");
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0], (Write{false, mode, "W", 0}));
    ui.verifyDone();

    // Without the terminal form the routines see an empty vocabulary.
    TbFuncSet = nullptr;
    EXPECT_EQ(inv.ReadAnalogContactMode(false, "VIB", "CVI"), "1-");
    EXPECT_EQ(inv.FindTerminalOfFunction("F+", &upDown, nullptr), -1);
    SetAnalogStateDisplay(nullptr);
    table::SetIo(nullptr);
    testing_ui::destroyDataForm();
}
