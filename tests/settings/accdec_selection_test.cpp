// The acc./dec. set selection dialog on the demo types against the simulated
// inverter. QV7: ten inputs F, R, RES, S1..S5, VIA, VIB on 0110..0118 and 0108,
// paired codes (AD2+ 20, AD3+ 22, the combined forward-and-AD2+ 50), four sets
// counted from 1 in 0504, 0500 limited to 0.5..600 s (0009: 0.1..3600 s); VIA is
// the I-type analog terminal of 0109. QM3: sets 1 and 2, one switching
// frequency, 0504 counted from 0 with two sets, AD2+ (10) without AD3+.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "store/run_state.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;

namespace {

// Every time and pattern, in the order Set writes them after the mode's writes.
const QStringList TimesAndPatterns{"W 0009=100", "W 0010=100", "W 0502=0", "W 0500=100", "W 0501=100", "W 0503=0",
                                   "W 0510=100", "W 0511=100", "W 0512=0",  "W 0514=100", "W 0515=100", "W 0516=0"};

class AccDecSelection : public TerminalDialogTest<TAdvTf2Set> {
protected:
    explicit AccDecSelection(const char* type = "QV7", const char* cpu = "100") : TerminalDialogTest(type, cpu) {}
    // The simulator with every input "Not used" but those given, the switching
    // frequencies 0, all times 10 s, linear patterns, set 1 selected.
    void start(std::initializer_list<std::pair<Terminal, int>> functions = {}) {
        TerminalDialogTest::start(functions);
        for (const char* p : {"0505", "0513", "0517", "0502", "0503", "0512", "0516"}) inv.setValue(p, 0);
        for (const char* p : {"0009", "0010", "0500", "0501", "0510", "0511", "0514", "0515"}) inv.setValue(p, 100);
        inv.setValue("0504", 1);
        inv.setValue("0011", 8000);
        inv.setValue("0109", 0);
    }
    // Chooses a terminal in combo t (0, 1) as a person would.
    void choose(int t, const QString& name) { TerminalDialogTest::choose(dlg->TbCombo[t], name); }
    static QColor colour(const QWidget* w) { return terminals::fontColour(w); }
    static QColor mark(terminals::FontMark m) { return terminals::markColour(m); }
};

class AccDecSelectionReduced : public AccDecSelection {
protected:
    AccDecSelectionReduced() : AccDecSelection("QM3", "200") {}
};

}  // namespace

// ---- Loading and showing

TEST_F(AccDecSelection, ShowingPutsTheSetsOnTheirControls) {
    start();
    inv.setValue("0009", 100);
    inv.setValue("0010", 255);
    inv.setValue("0011", 6000);
    inv.setValue("0504", 3);
    inv.setValue("0503", 2);
    inv.setValue("0513", 1234);
    auto* d = open();
    EXPECT_EQ(d->windowTitle(), "Acc./dec. #1,2,3,4 selection setting");
    EXPECT_EQ(d->minimumSize(), QSize(639, 403));
    // 10.0 s: position 100 - 32767, hidden tenths "100".
    EXPECT_EQ(d->accud->position(), 100 - 32767);
    EXPECT_EQ(d->accDmy->text(), "100");
    EXPECT_EQ(d->accDisp->text(), "10.0");
    EXPECT_EQ(d->decDisp->text(), "25.5");
    // Each up-down steps within its own parameter's limits.
    EXPECT_EQ(d->accud->maximum(), 36000 - 32767);
    EXPECT_EQ(d->accud->minimum(), 1 - 32767);
    EXPECT_EQ(d->f500ud->maximum(), 6000 - 32767);
    EXPECT_EQ(d->f500ud->minimum(), 5 - 32767);
    EXPECT_EQ(d->fhDisp->text(), "60.0");
    EXPECT_EQ(d->f505ud->maximum(), 60);
    EXPECT_EQ(d->f517ud->maximum(), 60);
    EXPECT_EQ(d->f513Disp->text(), "12.3");
    EXPECT_EQ(d->f513ud->position(), 12);
    // Counted from 1: 0504 = 3 is the third item.
    EXPECT_EQ(d->f504cob->count(), 4);
    EXPECT_EQ(d->f504cob->currentIndex(), 2);
    EXPECT_EQ(d->f503cob->currentIndex(), 2);
    EXPECT_EQ(d->f502cob->count(), 3);
    EXPECT_TRUE(d->RadioButton1->isChecked());
}

TEST_F(AccDecSelection, TheFirstModeFollowsTheInverter) {
    struct Case {
        const char* what;
        std::vector<std::pair<Terminal, int>> terminals;
        int f517;
        QRadioButton* TAdvTf2Set::*mode;
    } cases[] = {
        {"a terminal with AD3+", {{S4, 22}}, 2000, &TAdvTf2Set::RadioButton2},
        {"a frequency of 1 Hz", {}, 100, &TAdvTf2Set::RadioButton1},
        {"a frequency below 1 Hz", {}, 99, &TAdvTf2Set::f504rb},
        {"nothing", {}, 0, &TAdvTf2Set::f504rb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        for (const auto& [t, code] : c.terminals) inv.setValue(InputParams[t], code);
        inv.setValue("0517", c.f517);
        auto* d = open();
        EXPECT_TRUE((d->*c.mode)->isChecked());
    }
}

TEST_F(AccDecSelection, TheFirstActivationFindsTheTerminalOfEachFunction) {
    using terminals::FontMark;
    struct Case {
        const char* what;
        Terminal terminal;
        int code;
        QString shown;
        int position;
        QString pending;  // the pending code of the terminal's row
        FontMark mark;
    } cases[] = {
        {"plain", S2, 20, "S2", 20, "20", FontMark::WindowText},
        {"negative logic", S2, 21, "S2", 21, "21", FontMark::WindowText},
        {"combined with forward run", S3, 50, "S3", 50, "50", FontMark::Blue},
        {"on the first terminal", F, 20, store::MsgNoMatch, 20, "20", FontMark::WindowText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({{c.terminal, c.code}});
        auto* d = open();
        EXPECT_TRUE(d->RadioButton2->isChecked());
        EXPECT_EQ(d->ChgADTime1->currentText(), c.shown);
        EXPECT_EQ(d->AD2ud->position(), c.position);
        EXPECT_EQ(shownCode(terminals::Side::Input, c.terminal), c.pending);
        EXPECT_EQ(colour(d->ChgADTime1), mark(c.mark));
        EXPECT_EQ(d->ChgADTime2->currentText(), store::MsgNoMatch);
        EXPECT_EQ(d->AD3ud->position(), 999);
    }
    // Absent: no terminal, the code 999, selection by parameter.
    start();
    auto* d = open();
    EXPECT_TRUE(d->f504rb->isChecked());
    EXPECT_EQ(d->ChgADTime1->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->AD2ud->position(), 999);
    EXPECT_FALSE(d->ChgADTime1->isEnabled());
}

TEST_F(AccDecSelection, TheSetCountOfTheTypeShapesTheSelectionByParameter) {
    start();
    {
        SCOPED_TRACE("two sets");
        setInfo("Flug(f504No)", "2");
        auto* d = open();
        EXPECT_EQ(d->f504cob->count(), 2);
        EXPECT_TRUE(d->f504rb->isEnabled());
    }
    for (const char* count : {"999", "0"}) {
        SCOPED_TRACE(count);
        setInfo("Flug(f504No)", count);
        auto* d = open();
        // No selection by parameter to choose; while it stays the mode, 0504
        // keeps its combo and is written.
        EXPECT_FALSE(d->f504rb->isEnabled());
        EXPECT_TRUE(d->f504cob->isEnabled());
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes().value(0), "W 0504=1");
    }
    {
        SCOPED_TRACE("three sets, the third chosen");
        setInfo("Flug(f504No)", "3");
        auto* d = open();
        d->f504cob->setCurrentIndex(2);
        emit d->f504cob->activated(2);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d->AccEdit[k]->isEnabled(), k == 2) << k;
            EXPECT_EQ(d->DecEdit[k]->isEnabled(), k == 2) << k;
            EXPECT_EQ(d->PatCombo[k]->isEnabled(), k == 2) << k;
        }
        // Bands at 0.33 and 0.66 of fmax whatever the switching edits hold.
        EXPECT_FLOAT_EQ(d->Chart.bands.end[0], 0.33f * 80);
        EXPECT_FLOAT_EQ(d->Chart.bands.end[1], 0.66f * 80);
    }
}

TEST_F(AccDecSelection, WithoutAMaximumFrequencyTheChartRunsTo80Hz) {
    dropParameter("0011");
    start();
    auto* d = open();
    EXPECT_EQ(d->fhDisp->text(), "80.0");
    EXPECT_FALSE(d->fhDisp->isEnabled());
    EXPECT_EQ(d->f505ud->maximum(), 400);
    EXPECT_FLOAT_EQ(d->ChartIn.fmax, 80);
    d->RadioButton1->click();
    enter(d->f505Disp, "120");
    EXPECT_FALSE(table::InputErrorFlag);
    EXPECT_EQ(d->f505Disp->text(), "120.0");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes().value(0), "W 0505=12000");
}

TEST_F(AccDecSelectionReduced, WithoutAD3PlusTheSecondTerminalIsClosed) {
    connectSim();
    for (const char* p : {"0110", "0111", "0112", "0113"}) inv.setValue(p, 0);
    inv.setValue("0112", 10);  // AD2+ on S1
    auto* d = open();
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_EQ(d->ChgADTime1->currentText(), "S1");
    EXPECT_TRUE(d->ChgADTime1->isEnabled() && d->CheckBox1->isEnabled() && d->Label13->isEnabled());
    EXPECT_FALSE(d->ChgADTime2->isEnabled() || d->CheckBox2->isEnabled() || d->Label14->isEnabled());
    // Sets 3 and 4 and two of the switching frequencies are absent.
    EXPECT_FALSE(d->f510Disp->isEnabled() || d->f514Disp->isEnabled() || d->f503cob->isEnabled());
    EXPECT_EQ(d->f510Disp->text(), "10.0");
    EXPECT_EQ(d->f503cob->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->f504cob->count(), 2);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0112=10", "W 0009=100", "W 0010=100", "W 0502=0", "W 0500=100", "W 0501=100"}));
}

// ---- Editing

// Entries at their limits, typed key by key, left by Tab, then Set: a switching
// frequency goes up to the maximum frequency itself (50.55 Hz, shown with one
// decimal), a time to its own limits (tenths). An entry past a limit as typed,
// however little, is refused at once with message 4; any other is written as
// shown and taken by the inverter.
TEST_F(AccDecSelection, AnEntryAtALimitIsRefusedAtOnceOrWrittenAsTheInverterTakesIt) {
    start();
    inv.setValue("0011", 5055);
    inv.setValue("0505", 1000);
    const struct {
        const char* edit;
        const char* typed;
        bool comma;
        const char* shown;  // nullptr: refused
        const char* written;
    } cases[] = {{"f505Disp", "50.55", false, "50.55", "W 0505=5055"}, {"f505Disp", "50.56", false, nullptr, nullptr},
                 {"f505Disp", "50.6", false, nullptr, nullptr},       {"f505Disp", "0", false, "0.0", "W 0505=0"},
                 {"f505Disp", "50,55", true, "50,55", "W 0505=5055"}, {"accDisp", "3600.04", false, nullptr, nullptr},
                 {"accDisp", "3600.05", false, nullptr, nullptr},      {"accDisp", "0.05", false, nullptr, nullptr},
                 {"accDisp", "0.04", false, nullptr, nullptr},         {"f500Disp", "600,0", true, "600,0", "W 0500=6000"},
                 {"f500Disp", "600,05", true, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.edit, c.typed).toStdString());
        store::DecimalComma = c.comma;
        auto* d = open();
        auto* edit = d->findChild<QLineEdit*>(c.edit);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        typeKeysAndLeave(edit, c.typed);
        ui.verifyDone();
        if (!c.shown) {
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            d->reject();
            continue;
        }
        EXPECT_EQ(edit->text(), c.shown);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(c.written)) << writes().join(", ").toStdString();
        inv.setValue("0505", 1000);
    }
    store::DecimalComma = false;
}

TEST_F(AccDecSelection, TimesStepWithinTheirOwnLimitsAndKeepTheirForm) {
    start();
    inv.setValue("0009", 36000);
    inv.setValue("0500", 5999);
    // Every set in use.
    inv.setValue("0505", 1000);
    inv.setValue("0513", 2000);
    inv.setValue("0517", 3000);
    auto* d = open();
    ASSERT_TRUE(d->f500ud->isEnabled());
    // An arrow at the upper limit changes nothing.
    d->accud->click(true);
    EXPECT_EQ(d->accDmy->text(), "36000");
    EXPECT_EQ(d->accDisp->text(), "3600.0");
    // Set 2 steps to its own upper limit of 600 s, no further.
    d->f500ud->click(true);
    d->f500ud->click(true);
    EXPECT_EQ(d->f500Dmy->text(), "6000");
    EXPECT_EQ(d->f500Disp->text(), "600.0");
    d->f500ud->click(false);
    EXPECT_EQ(d->f500Disp->text(), "599.9");
    // A typed value is checked against its own parameter's limits.
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        enter(d->f500Disp, "700");
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
    }
    // An entry that keeps the tenths: the deceleration edit keeps "10", the
    // acceleration edit shows "10.0".
    enter(d->f500Disp, "10");
    enter(d->decDisp, "10");
    EXPECT_EQ(d->decDisp->text(), "10");
    enter(d->accDisp, "10");
    EXPECT_EQ(d->accDisp->text(), "10.0");
    enter(d->decDisp, "12");
    EXPECT_EQ(d->decDisp->text(), "12.0");
    EXPECT_EQ(d->decud->position(), 120 - 32767);
    EXPECT_FLOAT_EQ(d->ChartIn.dec[0], 12);
}

TEST_F(AccDecSelection, ASwitchingFrequencyIsCheckedAgainstTheMaximumAndMovesTheChart) {
    start();
    inv.setValue("0011", 6000);
    auto* d = open();
    d->RadioButton1->click();
    EXPECT_TRUE(d->f505Disp->isEnabled() && d->f513Disp->isEnabled() && d->f517Disp->isEnabled());
    enter(d->f505Disp, "30.5");
    EXPECT_EQ(d->f505Disp->text(), "30.5");
    EXPECT_EQ(d->Chart.bands.inUse, (std::array<bool, 4>{true, true, false, false}));
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        enter(d->f513Disp, "61");
        ui.verifyDone();
    }
    // The rejected text leaves the chart as it was, also when a choice redraws it.
    EXPECT_FLOAT_EQ(d->ChartIn.switching[1], 0);
    d->RadioButton1->click();
    EXPECT_FLOAT_EQ(d->ChartIn.switching[1], 0);
    enter(d->f513Disp, "0");
    // The arrow steps whole hertz.
    d->f517ud->click(true);
    EXPECT_EQ(d->f517Disp->text(), "1.0");
}

TEST_F(AccDecSelection, TheContactBoxesChooseTheSetShown) {
    start({{S1, 20}, {S2, 22}});
    auto* d = open();
    ASSERT_TRUE(d->RadioButton2->isChecked());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d->AccEdit[k]->isEnabled(), k == 0) << k;
    d->CheckBox1->click();
    d->CheckBox2->click();
    EXPECT_EQ(d->ContactSet, 3);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d->DecEdit[k]->isEnabled(), k == 3) << k;
}

// ---- Set

TEST_F(AccDecSelection, SetInContactModeWritesTheTerminalsThenEveryTimeAndPattern) {
    start({{S1, 20}, {S2, 23}});
    auto* d = open();
    EXPECT_EQ(d->AD3ud->position(), 23);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0113=20", "W 0114=23"} + TimesAndPatterns));
}

TEST_F(AccDecSelection, AChosenTerminalTakesItsCodeWhereTheNewChoiceIs) {
    start({{S1, 20}, {S4, 8}});
    auto* d = open();
    {
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("S4"));
        choose(0, "S4");
        ui.verifyDone();
    }
    EXPECT_EQ(d->ChgADTime1->currentText(), "S4");
    EXPECT_EQ(d->Tb[0]->row(), S4);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes().value(0), "W 0116=20");
}

TEST_F(AccDecSelection, TwoFunctionsOnOneTerminalWriteNothing) {
    start({{S1, 20}, {S2, 22}});
    auto* d = open();
    {
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("S1"));
        choose(1, "S1");
        ui.verifyDone();
    }
    ScriptedUi ui;
    ui.expectBox(store::Msg(100) + "S1" + store::Msg(101), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(table::SetDoneFlag);
}

TEST_F(AccDecSelection, SelectionByParameterWritesTheSetCountedFromItsFirstValue) {
    start();
    auto* d = open();
    ASSERT_TRUE(d->f504rb->isChecked());
    d->f504cob->setCurrentIndex(0);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0504=1"} + TimesAndPatterns));

    d = open();
    d->f504cob->setCurrentIndex(3);
    emit d->f504cob->activated(3);
    d->BtnSet->click();
    EXPECT_EQ(writes().value(0), "W 0504=4");
}

TEST_F(AccDecSelection, SwitchingModeWritesOnlyTheFrequenciesTheTypeHas) {
    dropParameter("0517");
    start();
    // 12.34 Hz, shown with one decimal, goes back as it was read.
    inv.setValue("0505", 1234);
    inv.setValue("0513", 2000);
    auto* d = open();
    ASSERT_TRUE(d->RadioButton1->isChecked());
    EXPECT_EQ(d->SwParamCount, 2);
    EXPECT_FALSE(d->f517Disp->isEnabled());
    EXPECT_EQ(d->f517Disp->text(), "0.0");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), QStringList({"W 0505=1234", "W 0513=2000"}) + TimesAndPatterns);
}

TEST_F(AccDecSelection, ADimmedAnalogTerminalGetsItsCodeButNoContactMode) {
    // VIA in analog use (0109 = 0) holds AD2+.
    start({{VIA, 20}});
    auto* d = open();
    ASSERT_EQ(d->ChgADTime1->currentText(), "VIA");
    EXPECT_EQ(colour(d->ChgADTime1), mark(terminals::FontMark::BtnShadow));
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_EQ(w.value(0), "W 0118=20");
    EXPECT_TRUE(w.filter("0109").isEmpty()) << w.join(", ").toStdString();
}

TEST_F(AccDecSelection, SetChecksEveryEnabledEditBeforeItWrites) {
    start();
    auto* d = open();
    d->RadioButton1->click();
    d->f513Disp->setText("x");
    ScriptedUi ui;
    ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(AccDecSelection, TheTerminalButtonHandsTheCodesOverAndKeepsTheDialogOpen) {
    start({{S1, 20}, {F, 4}, {S5, 22}});
    auto* d = open();
    {
        // The first terminal of the list, chosen, is a terminal like any other.
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("F"));
        choose(1, "F");
        ui.verifyDone();
    }
    d->Button2->click();
    using namespace terminals;
    EXPECT_EQ(shownCode(Side::Input, S1), "20");
    EXPECT_EQ(shownCode(Side::Input, F), "22");
    EXPECT_EQ(tb->InFunc[F]->currentText(), "Acc./dec. 3");
    EXPECT_TRUE(tb->isVisible());
    EXPECT_TRUE(d->isVisible());
    tb->hide();
}

TEST_F(AccDecSelection, EscapeAndTheCloseBoxWriteNothing) {
    start({{S1, 20}});
    auto* d = open();
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    d = open();
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(AccDecSelection, TheChartDrawsTheRunAndTheEditedSetInRed) {
    start();
    inv.setValue("0505", 2000);
    auto* d = open();
    ASSERT_TRUE(d->RadioButton1->isChecked());
    const auto red = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)) == ui::chart::Red;
        return n;
    };
    QImage img = d->PaintBox1->renderToImage();
    EXPECT_EQ(red(img), 0);
    // The top of the run is black, white above it.
    const QPointF top = d->Chart.pt[4];
    EXPECT_EQ(QColor(img.pixel(int(top.x()) + 5, int(top.y()))), ui::chart::Black);
    EXPECT_EQ(QColor(img.pixel(int(top.x()) + 5, int(top.y()) - 6)), ui::chart::White);
    // Set 2's deceleration edit: its segment from P7 to P8 in red.
    d->f501Disp->setFocus();
    img = d->PaintBox1->renderToImage();
    EXPECT_GT(red(img), 0);
    const QPointF mid = (d->Chart.pt[7] + d->Chart.pt[8]) / 2;
    EXPECT_EQ(QColor(img.pixel(int(mid.x()), int(mid.y()))), ui::chart::Red);
    // Any full drawing removes it.
    d->DrawChart();
    EXPECT_EQ(red(d->PaintBox1->renderToImage()), 0);
}
