// The preset-speed dialog and its frequency list on the demo types against the
// simulated inverter. QV7: ten inputs F, R, RES, S1..S5, VIA, VIB on 0110..0118
// and 0108, paired codes (SS1..SS4 = 12, 14, 16, 18), speeds 1..15, limits 0012
// and 0013. QM3: SS1 and SS2 only, speeds 1..4.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "settings/standard/preset_speed_chart.h"
#include "settings/standard/preset_speed_list.h"
#include "settings/standard/preset_speed_setting.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/form_style.h"
#include "ui/help_viewer.h"

using namespace settings;
using namespace testing_ui;

namespace {


class PresetSpeed : public TerminalDialogTest<TStdTfPsSet> {
protected:
    explicit PresetSpeed(const char* type = "QV7", const char* cpu = "100") : TerminalDialogTest(type, cpu) {}
    void SetUp() override {
        TerminalDialogTest::SetUp();
        WizardActive = false;
    }
    void TearDown() override {
        TerminalDialogTest::TearDown();
        WizardActive = false;
    }
    // The simulator on the type, every terminal "Not used" but those given, the
    // run command from the terminals (no question on Set).
    void start(std::initializer_list<std::pair<Terminal, int>> functions = {}) {
        TerminalDialogTest::start(functions);
        inv.setValue("0003", 0);
        inv.setValue("0012", 6000);
        inv.setValue("0013", 0);
    }
    // The dialog shown; the log then holds only what follows.
    TStdTfPsSet* open(bool clearLog = true) { return clearLog ? TerminalDialogTest::open() : showDialog(); }
    void setCount(int n) {
        dlg->UsePsEdit->setText(QString::number(n));
        ASSERT_TRUE(dlg->UsePsEditExit());
    }
    // Chooses a terminal in combo k (0..3) as a person would.
    void choose(int k, const QString& name) { TerminalDialogTest::choose(dlg->SsCombo[k], name); }
    TStdFrqSet* list() const { return dlg->FrqList.data(); }
    // Types into a row of the open list and presses Enter.
    void typeRow(int speed, const QString& text) {
        QLineEdit* e = list()->RowEdits[speed - 1];
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static bool enabled(QWidget* w) { return w->isEnabled(); }
};

class PresetSpeedReduced : public PresetSpeed {
protected:
    PresetSpeedReduced() : PresetSpeed("QM3", "200") {}
};

}  // namespace

// ---- Loading and showing

TEST_F(PresetSpeedReduced, TwoFunctionsGiveAMaximumOfThreeAndKeepCombosThreeAndFourClosed) {
    connectSim();
    auto* d = open();
    EXPECT_EQ(d->UpDown1->maximum(), 3);
    EXPECT_EQ(d->SsFuncCode, (std::array<int, 4>{6, 7, 999, 999}));
    d->UsePsEdit->setText("3");
    EXPECT_TRUE(d->UsePsEditExit());
    EXPECT_TRUE(d->ComboBox1->isEnabled() && d->ComboBox2->isEnabled());
    EXPECT_FALSE(d->ComboBox3->isEnabled() || d->ComboBox4->isEnabled());
    // Speeds 5 and on have no parameter on this type.
    EXPECT_EQ(d->PsIndex[4], -1);
    EXPECT_GE(d->PsIndex[3], 0);
}

TEST_F(PresetSpeed, SpeedsSevenAndEightAreParameters0024And0287) {
    start();
    inv.setValue("0024", 4500);
    inv.setValue("0287", 1250);
    auto* d = open(false);
    EXPECT_EQ(d->FreqCBox->itemText(6), "45.0");
    EXPECT_EQ(d->FreqCBox->itemText(7), "12.5");
    const QStringList reads = requests();
    EXPECT_TRUE(reads.contains("R 0024") && reads.contains("R 0287"));
    for (int n = 25; n < 287; n += n == 99 ? 101 : 1) EXPECT_FALSE(reads.contains(QString("R %1").arg(n, 4, 10, QChar('0')))) << n;
    EXPECT_EQ(TStdTfPsSet::SpeedComNo(7), "0024");
    EXPECT_EQ(TStdTfPsSet::SpeedComNo(8), "0287");
    EXPECT_EQ(TStdTfPsSet::SpeedComNo(15), "0294");
}

TEST_F(PresetSpeed, AStoredSpeedOutsideTheLimitsIsShownAsStoredMarkedAndNotWrittenUntilReplaced) {
    start({{S1, 12}});
    inv.setValue("0013", 500);
    inv.setValue("0018", 7000);  // 70 Hz over an upper limit of 60
    inv.setValue("0019", 100);   // 1 Hz under a lower limit of 5
    inv.setValue("0020", 500);
    auto* d = open();
    EXPECT_EQ(d->ulDmy->text(), "60.0");
    EXPECT_EQ(d->llDmy->text(), "5.0");
    EXPECT_EQ(d->FreqCBox->itemText(0), "70.0");
    EXPECT_EQ(d->FreqCBox->itemText(1), "1.0");
    EXPECT_TRUE(d->PsOutside[0] && d->PsOutside[1]);
    EXPECT_FALSE(d->PsOutside[2]);
    EXPECT_TRUE(d->Btn1->font().italic());
    EXPECT_FALSE(d->Btn3->font().italic());
    d->UsePsEdit->setText("3");
    {
        // Set says which it leaves as they are.
        ScriptedUi ui;
        ui.expectBox(store::Msg(4) + "\nSR1\nSR2", ui::MsgIcon::Warning);
        d->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_FALSE(d->isVisible());
    QStringList w = writes();
    EXPECT_FALSE(w.filter("0018").size() + w.filter("0019").size()) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0020=500"));
    EXPECT_EQ(inv.value("0018"), 7000);

    // Replaced in the list, it is written.
    inv.clearLog();
    d = open();
    d->Btn1->click();
    EXPECT_TRUE(list()->RowEdits[0]->font().italic());
    typeRow(1, "50");
    EXPECT_FALSE(d->PsOutside[0]);
    d->UsePsEdit->setText("1");
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0018=5000"));
}

// The upper limit 45.45 Hz held, speed 1 too (both shown "45.5"): the row as
// read passes as held, left by Tab or Enter, and Set writes it back; a typed
// speed is checked as the row will hold it (one decimal), so 45.5 is refused at
// once and never sent to the inverter; 45.45 typed, which one decimal would
// round past the limit, is held as typed.
TEST_F(PresetSpeed, ARowIsCheckedAsSetWritesItAndOneAsReadPassesAsHeld) {
    start({{S1, 12}});
    inv.setValue("0012", 4545);
    inv.setValue("0018", 4545);
    const struct {
        const char* typed;  // nullptr: the row left as read
        Qt::Key leave;
        bool comma;
        int written;        // 0: refused with message 4
    } cases[] = {{nullptr, Qt::Key_Tab, false, 4545}, {nullptr, Qt::Key_Return, false, 4545},
                 {nullptr, Qt::Key_Tab, true, 4545},  {"45.45", Qt::Key_Tab, false, 4545},
                 {"45.5", Qt::Key_Return, false, 0},  {"45,45", Qt::Key_Tab, true, 4545},
                 {"45.4", Qt::Key_Tab, false, 4540},  {"45,44", Qt::Key_Return, true, 4540}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as read");
        store::DecimalComma = c.comma;
        auto* d = open();
        // Rows 1 to 3 open: Tab leaves row 1 for row 2.
        d->UsePsEdit->setText("3");
        d->Btn1->click();
        QLineEdit* row = list()->RowEdits[0];
        EXPECT_EQ(row->text(), c.comma ? "45,5" : "45.5");
        EXPECT_FALSE(d->PsOutside[0]);
        ScriptedUi ui;
        if (!c.written) ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        QApplication::setActiveWindow(list());
        row->setFocus();
        if (c.typed) {
            row->selectAll();
            QTest::keyClicks(row, c.typed);
        }
        QTest::keyClick(row, c.leave);
        ui.verifyDone();
        if (!c.written) {
            EXPECT_EQ(row->text(), c.typed);
            EXPECT_TRUE(terminals::RowInputError);
            d->reject();
            continue;
        }
        EXPECT_FALSE(terminals::RowInputError);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(QString("W 0018=%1").arg(c.written))) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0018"), c.written);
        inv.setValue("0018", 4545);
    }
    store::DecimalComma = false;
}

// A speed typed with more decimals than a row shows is held at one decimal,
// unless that rounds past a limit the typed speed lies on: then as typed, shown
// in full, and written so (the lower limit of 12.34 Hz typed as it stands). A
// number in the other decimal mark is no number.
TEST_F(PresetSpeed, ASpeedTypedAtTheLowerLimitIsHeldAsTyped) {
    start({{S1, 12}});
    inv.setValue("0012", 6000);
    inv.setValue("0013", 1234);
    for (const char* speed : {"0018", "0019", "0020"}) inv.setValue(speed, 3000);
    const struct {
        const char* typed;
        bool comma;
        const char* shown;  // nullptr: refused
        int message;        // of a refusal
        int written;
    } cases[] = {{"12.34", false, "12.34", 0, 1234}, {"12,34", true, "12,34", 0, 1234},
                 {"12.35", false, "12.4", 0, 1240},  {"12.341", false, "12.34", 0, 1234},
                 {"12.33", false, nullptr, 4, 0},    {"12.3", false, nullptr, 4, 0},
                 {"12.34", true, nullptr, 10, 0},    {"12,34", false, nullptr, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1%2").arg(c.typed, c.comma ? " (comma)" : "").toStdString());
        store::DecimalComma = c.comma;
        auto* d = open();
        // Rows 1 to 3 open: Tab leaves row 1 for row 2.
        d->UsePsEdit->setText("3");
        d->Btn1->click();
        QLineEdit* row = list()->RowEdits[0];
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(c.message), c.message == 10 ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
        QApplication::setActiveWindow(list());
        row->setFocus();
        row->selectAll();
        QTest::keyClicks(row, c.typed);
        QTest::keyClick(row, Qt::Key_Tab);
        ui.verifyDone();
        if (!c.shown) {
            EXPECT_EQ(row->text(), c.typed);
            EXPECT_TRUE(terminals::RowInputError);
            d->reject();
            continue;
        }
        EXPECT_EQ(row->text(), c.shown);
        EXPECT_EQ(d->FreqCBox->itemText(0), c.shown);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(QString("W 0018=%1").arg(c.written))) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0018"), c.written);
        inv.setValue("0018", 3000);
    }
    store::DecimalComma = false;
}

TEST_F(PresetSpeed, TheCountStartsAsThePatternOfTheFunctionsFound) {
    struct Case {
        std::vector<std::pair<Terminal, int>> found;
        int count;
    } cases[] = {{{}, 0}, {{{F, 12}}, 1}, {{{S1, 12}, {S3, 16}}, 5}, {{{S1, 13}, {S2, 14}}, 3},
                 {{{RES, 12}, {S1, 14}, {S2, 16}, {S5, 18}}, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        start();
        for (const auto& [t, code] : c.found) inv.setValue(InputParams[t], code);
        auto* d = open();
        EXPECT_EQ(d->UsePsEdit->text(), QString::number(c.count));
        EXPECT_EQ(d->SsPattern, c.count);
    }
    // SS1 on S1 and SS3 on S3: their combos and codes; SS2 and SS4 on none.
    start({{S1, 12}, {S3, 17}});
    auto* d = open();
    EXPECT_EQ(d->ComboBox1->currentText(), "S1");
    EXPECT_EQ(d->ComboBox3->currentText(), "S3");
    EXPECT_EQ(d->ComboBox2->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->S1ud->position(), 12);
    EXPECT_EQ(d->S2ud->position(), 999);
    EXPECT_EQ(d->S3ud->position(), 17);  // negative logic kept
    EXPECT_EQ(d->SsRow, (std::array<int, 4>{S1, -1, S3, -1}));
    EXPECT_EQ(shownCode(terminals::Side::Input, S3), "17");
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, S2));
    EXPECT_TRUE(d->BtnSet->hasFocus() || d->focusWidget() == d->BtnSet);
}

TEST_F(PresetSpeed, LeavingForTheTerminalDialogAndComingBackKeepsTheChoices) {
    start({{S1, 12}});
    auto* d = open();
    ScriptedUi ui;
    choose(1, "S4");  // free: no question
    ui.verifyDone();
    setCount(3);
    d->BtnTBSetClick();
    EXPECT_TRUE(tb->isVisible());
    // The codes handed over, the first terminal of the list too.
    EXPECT_EQ(shownCode(terminals::Side::Input, S1), "12");
    EXPECT_EQ(shownCode(terminals::Side::Input, S4), "14");
    tb->hide();
    QApplication::setActiveWindow(d);
    d->FormActivate();
    EXPECT_EQ(d->ComboBox2->currentText(), "S4");
    EXPECT_EQ(d->UsePsEdit->text(), "3");

    choose(0, "F");
    ui.verifyDone();
    d->BtnTBSetClick();
    EXPECT_EQ(shownCode(terminals::Side::Input, F), "12");
    tb->hide();
}

// ---- The count, the boxes and the buttons

TEST_F(PresetSpeed, TheCountEnablesTerminalsAndButtonsByTheTable) {
    start();
    auto* d = open();
    struct Case {
        int count, terminals, buttons;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 2, 3}, {5, 3, 7}, {8, 4, 15}, {15, 4, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        setCount(c.count);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(enabled(d->SsCombo[k]), k < c.terminals) << k;
            EXPECT_EQ(enabled(d->SsLabel[k]), k < c.terminals) << k;
            EXPECT_EQ(enabled(d->SsOnBox[k]), k < c.terminals) << k;
        }
        for (int i = 0; i < 15; ++i) EXPECT_EQ(enabled(d->Btn[i]), i < c.buttons) << i;
    }
}

TEST_F(PresetSpeed, ACountAboveTheMaximumIsRefusedAndChangesNoEnabling) {
    // The type without SS4: the maximum is 7.
    QFile f(store::TypeIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray info = f.readAll();
    f.close();
    info.replace("TB(SS4+)=18\r\n", "");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(info);
    f.close();
    start();
    auto* d = open();
    EXPECT_EQ(d->UpDown1->maximum(), 7);
    setCount(5);
    ScriptedUi ui;
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->UsePsEdit->setText("9");
    EXPECT_FALSE(d->UsePsEditExit());
    ui.verifyDone();
    EXPECT_TRUE(table::InputErrorFlag);
    EXPECT_TRUE(d->Btn7->isEnabled());
    EXPECT_FALSE(d->Btn8->isEnabled());
    EXPECT_TRUE(d->ComboBox3->isEnabled());
    // Even a count of 8 leaves the fourth combo closed: the type has no SS4.
    EXPECT_FALSE(d->ComboBox4->isEnabled());
    // Set refuses too, and writes nothing.
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(PresetSpeed, TheOnBoxesSelectASpeedAndTheChartMarksIt) {
    start();
    inv.setValue("0021", 1000);  // speed 4 at 10 Hz
    inv.setValue("0022", 3000);  // speed 5 at 30 Hz
    auto* d = open();
    setCount(15);
    d->CheckBox1->click();
    d->CheckBox3->click();
    EXPECT_EQ(d->SlctPs->position(), 5);
    EXPECT_TRUE(d->Btn5->font().bold());
    EXPECT_EQ(d->Btn5->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_FALSE(d->Btn1->font().bold());
    // Plateau 5 is red, halfway up.
    const QImage img = d->PaintBox1->renderToImage();
    const QPointF p5 = d->Chart.ChartPoint[5];
    EXPECT_EQ(QColor(img.pixel(int(p5.x() + d->Chart.PlateauWidth / 2), int(p5.y()))), QColor(255, 0, 0));
    const QPointF p4 = d->Chart.ChartPoint[4];
    EXPECT_EQ(QColor(img.pixel(int(p4.x() + d->Chart.PlateauWidth / 2), int(p4.y()))), QColor(0, 0, 0));

    d->CheckBox1->click();
    d->CheckBox3->click();
    EXPECT_EQ(d->SlctPs->position(), 0);
    EXPECT_FALSE(d->Btn5->font().bold());
    const QImage none = d->PaintBox1->renderToImage();
    EXPECT_EQ(QColor(none.pixel(int(p5.x() + d->Chart.PlateauWidth / 2), int(p5.y()))), QColor(0, 0, 0));
    // A button selects its speed: the boxes show its pattern.
    d->Btn11->click();
    EXPECT_EQ(d->SlctPs->position(), 11);
    EXPECT_TRUE(d->CheckBox1->isChecked() && d->CheckBox2->isChecked() && d->CheckBox4->isChecked());
    EXPECT_FALSE(d->CheckBox3->isChecked());
}

TEST(PresetSpeedRoutines, NumToBinStrGivesEightDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "00000000"}, {"5", "00000101"}, {"15", "00001111"}, {"255", "11111111"}, {"256", "100000000"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(TStdTfPsSet::NumToBinStr(in), out) << in;
}

TEST(PresetSpeedRoutines, TheChartGeometryOfTheDesignedBox) {
    std::array<float, 15> hz{};
    hz[0] = 60;
    hz[1] = 0;
    hz[2] = 30;
    const PresetSpeedChart c = CalcPresetSpeedChart(452, 253, 60, hz);
    EXPECT_NEAR(c.PlateauWidth, 18.08, 1e-4);
    EXPECT_NEAR(c.RampWidth, 11.3, 1e-4);
    EXPECT_NEAR(c.ChartPoint[1].x(), 11.3, 1e-4);
    EXPECT_NEAR(c.ChartPoint[2].x(), 40.68, 1e-4);
    EXPECT_NEAR(c.ChartPoint[15].x(), 422.62, 1e-3);
    EXPECT_NEAR(c.ChartPoint[15].x() + c.PlateauWidth + c.RampWidth, 452, 1e-3);
    EXPECT_EQ(c.ChartPoint[0], QPointF(0, 253));
    EXPECT_EQ(c.ChartPoint[16], QPointF(452, 253));
    EXPECT_DOUBLE_EQ(c.ChartPoint[1].y(), 0);      // at the upper limit: the top edge
    EXPECT_DOUBLE_EQ(c.ChartPoint[2].y(), 253);    // 0 Hz: the time axis
    EXPECT_NEAR(c.ChartPoint[3].y(), 126.5, 1e-4);
    // No positive limit: everything on the time axis, nothing undefined.
    const PresetSpeedChart zero = CalcPresetSpeedChart(452, 253, 0, hz);
    for (int i = 1; i <= 15; ++i) EXPECT_DOUBLE_EQ(zero.ChartPoint[i].y(), 253);
}

TEST_F(PresetSpeed, ButtonsStandAtThePlateausAndCarryTheirFrequencies) {
    start();
    inv.setValue("0018", 6000);
    inv.setValue("0019", 1250);
    auto* d = open();
    EXPECT_EQ(d->Btn1->x(), d->PaintBox1->x() + 11);
    EXPECT_EQ(d->Btn1->toolTip(), "60Hz");
    EXPECT_EQ(d->Btn2->toolTip(), "12.5Hz");
    d->resize(831, 476);
    EXPECT_EQ(d->PaintBox1->width(), 652);
    EXPECT_EQ(d->Btn2->x(), d->PaintBox1->x() + int(d->Chart.ChartPoint[2].x()));
}

// ---- Set

TEST_F(PresetSpeed, CountThreeWritesTheTwoTerminalsAndSpeedsOneToThreeOnly) {
    start({{S1, 12}, {S2, 14}});
    for (int i = 0; i < 7; ++i) inv.setValue(TStdTfPsSet::SpeedComNo(i + 1), 1000 * (i + 1));
    auto* d = open();
    EXPECT_EQ(d->UsePsEdit->text(), "3");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0113=12", "W 0114=14", "W 0018=1000", "W 0019=2000", "W 0020=3000"}));
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(PresetSpeed, TwoEnabledCombosOnOneTerminalWriteNothing) {
    start({{S1, 12}, {S2, 14}, {S3, 16}});
    auto* d = open();
    setCount(7);
    d->ComboBox3->setCurrentIndex(d->ComboBox3->findText("S2"));  // a clash the assignment would not stop
    ScriptedUi ui;
    ui.expectBox(store::Msg(100) + "S2" + store::Msg(101), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(table::SetDoneFlag);
    // With combo 3 closed by the count there is no clash.
    setCount(3);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0114=14"));
}

TEST_F(PresetSpeed, TheCommandModeQuestionComesFirstAndOnlyForSpeedsInUse) {
    struct Case {
        int count;
        ui::MsgResult answer;
        bool asked;
        bool written;
    } cases[] = {{2, ui::MsgResult::Yes, true, true}, {2, ui::MsgResult::No, true, false},
                 {0, ui::MsgResult::Yes, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        start({{S1, 12}});
        inv.setValue("0003", 1);
        auto* d = open();
        setCount(c.count);
        ScriptedUi ui;
        if (c.asked) {
            ExpectedBox box;
            box.text = store::Msg(69) + "\n" + store::Msg(70);
            box.icon = ui::MsgIcon::Warning;
            box.buttons = ui::MsgButtons::YesNo;
            box.answer = c.answer;
            ui.expectBox(box);
        }
        d->BtnSet->click();
        ui.verifyDone();
        const QStringList w = writes();
        EXPECT_EQ(!w.isEmpty() && w.first() == "W 0003=0", c.written) << w.join(", ").toStdString();
        EXPECT_EQ(w.filter("0003").size(), c.written ? 1 : 0);
    }
}

TEST_F(PresetSpeed, NextWritesAsSetAndBackWritesNothing) {
    start({{S1, 12}});
    WizardActive = true;
    int choice = -1;
    SetWizardChoiceReceiver([&choice](int item) { choice = item; });
    auto* d = open();
    EXPECT_TRUE(d->BtnNext->isVisible() && d->BtnBack->isVisible() && d->Button19->isVisible());
    EXPECT_FALSE(d->BtnSet->isVisible());
    d->BtnNext->click();
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(writes().contains("W 0113=12"));
    EXPECT_TRUE(WizardActive);
    inv.clearLog();
    d = open();
    d->BtnBack->click();
    EXPECT_EQ(choice, 1);
    EXPECT_TRUE(WizardBackFlag);
    EXPECT_TRUE(writes().isEmpty());
    SetWizardChoiceReceiver({});
}

// ---- The frequency list

TEST_F(PresetSpeed, SpeedTwelveTypedInTheListIsWrittenScaledTo0291) {
    start({{S1, 12}, {S2, 14}, {S3, 16}, {S4, 18}});
    auto* d = open();
    d->Btn12->click();
    ASSERT_NE(list(), nullptr);
    typeRow(12, "37.5");
    EXPECT_EQ(d->FreqCBox->itemText(11), "37.5");
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0291=3750"));
}

// Speeds read with more decimals than a row shows: a row the person typed the
// shown text into is written as shown; a row only passed through, as read.
TEST_F(PresetSpeed, ARowTypedAsShownIsWrittenAsShownAndARowLeftAloneAsRead) {
    start({{S1, 12}, {S2, 14}});
    inv.setValue("0018", 125);
    inv.setValue("0019", 3055);
    inv.setValue("0020", 1225);
    auto* d = open();
    d->Btn1->click();
    TStdFrqSet* l = list();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->RowEdits[0]->text(), "1.3");
    ASSERT_EQ(l->RowEdits[1]->text(), "30.6");
    // Row 1: its own text typed over it and Enter; row 2: Enter only; row 3: an
    // arrow up and down again.
    QLineEdit* one = l->RowEdits[0];
    one->selectAll();
    QTest::keyClicks(one, "1.3");
    QTest::keyClick(one, Qt::Key_Return);
    QTest::keyClick(l->RowEdits[1], Qt::Key_Return);
    l->RowUpDowns[2]->step(1);
    l->RowUpDowns[2]->step(-1);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_TRUE(w.contains("W 0018=130")) << w.join(' ').toStdString();
    EXPECT_TRUE(w.contains("W 0019=3055")) << w.join(' ').toStdString();
    EXPECT_TRUE(w.contains("W 0020=1200")) << w.join(' ').toStdString();
}

TEST_F(PresetSpeed, TheListStepsByWholeHertzAndChecksTheExactLimits) {
    start({{S1, 12}, {S2, 14}});
    inv.setValue("0013", 50);  // 0.5 Hz
    inv.setValue("0020", 3750);
    auto* d = open();
    d->Btn1->click();
    TStdFrqSet* l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->RowEdits[2]->text(), "37.5");
    EXPECT_EQ(l->RowUpDowns[2]->minimum(), 1);
    EXPECT_EQ(l->RowUpDowns[2]->maximum(), 60);
    l->RowUpDowns[2]->step(1);
    EXPECT_EQ(l->RowEdits[2]->text(), "38.0");
    EXPECT_EQ(d->FreqCBox->itemText(2), "38.0");
    EXPECT_EQ(d->SlctPs->position(), 3);
    typeRow(3, "37.5");
    EXPECT_EQ(d->FreqCBox->itemText(2), "37.5");

    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"0.3", false},  {"0.46", false}, {"0.5", true},    {"59.9", true},
                 {"60.0", true},  {"60.04", false}, {"60.06", false}, {"abc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedUi ui;
        if (!c.accepted) ui.expectBox(store::Msg(QString(c.typed) == "abc" ? 10 : 4),
                                      QString(c.typed) == "abc" ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
        typeRow(2, c.typed);
        ui.verifyDone();
        EXPECT_EQ(terminals::RowInputError, !c.accepted);
        if (c.accepted) EXPECT_EQ(d->FreqCBox->itemText(1), QString::number(QString(c.typed).toDouble(), 'f', 1));
        else EXPECT_EQ(l->RowEdits[1]->text(), c.typed);
    }
    // A rejected row stops Set: nothing is written.
    ScriptedUi ui;
    typeRow(2, "20");
    l->RowEdits[1]->setText("61");
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    // A valid row not yet confirmed is taken by Set, also after the count refreshed the rows.
    l->RowEdits[1]->setText("21.5");
    setCount(3);
    EXPECT_EQ(l->RowEdits[1]->text(), "21.5");
    // Speed 1, 0 Hz below the lower limit, stays as it is, and Set says so.
    ui.expectBox(store::Msg(4) + "\nSR1", ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0019=2150"));
    EXPECT_TRUE(writes().filter("0018").isEmpty());
}

TEST_F(PresetSpeed, OneListFollowsTheCountFocusesTheSpeedsRowAndClosesWithTheDialog) {
    start({{S1, 12}, {S2, 14}, {S3, 16}, {S4, 18}});
    auto* d = open();
    d->Btn9->click();
    TStdFrqSet* l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(d->FrqVsbl->isChecked());
    EXPECT_EQ(l->focusWidget(), l->RowEdits[8]);
    EXPECT_EQ(d->SlctPs->position(), 9);
    EXPECT_TRUE(d->Btn9->font().bold());
    EXPECT_EQ(l->windowTitle(), "Frequency");
    d->Btn2->click();
    EXPECT_EQ(list(), l);
    EXPECT_EQ(d->findChildren<TStdFrqSet*>().size(), 1);
    // The count closes and opens rows at once.
    setCount(5);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(l->RowEdits[i]->isEnabled(), i < 7) << i;
    setCount(0);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(l->RowEdits[i]->isEnabled()) << i;
    // No row can take the focus: none is addressed.
    l->FormActivate();
    setCount(3);
    for (QCheckBox* b : d->SsOnBox)
        if (b->isChecked()) b->click();
    ASSERT_EQ(d->SlctPs->position(), 0);
    l->FormActivate();  // no speed selected: the first open row
    EXPECT_EQ(l->focusWidget(), l->RowEdits[0]);
    d->reject();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(d->FrqVsbl->isChecked());
}


TEST_F(PresetSpeed, AnAnalogTerminalChosenForASpeedFunctionBecomesAContactInput) {
    start({{S1, 12}});
    inv.setValue("0109", 0);  // VIA and VIB analog
    auto* d = open();
    setCount(3);
    ExpectedBox relation;
    relation.text = "VIB";
    relation.textContains = true;
    // Refused: the combo keeps its previous choice (none) and nothing is pending.
    {
        ScriptedUi ui;
        relation.answer = ui::MsgResult::Cancel;
        ui.expectBox(relation);
        choose(1, "VIA");
        ui.verifyDone();
        EXPECT_EQ(d->ComboBox2->currentText(), store::MsgNoMatch);
        EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, VIA));
    }
    ScriptedUi ui;
    relation.answer = ui::MsgResult::Ok;
    ui.expectBox(relation);
    choose(1, "VIA");  // free: no question
    ui.verifyDone();
    EXPECT_EQ(d->ComboBox2->currentText(), "VIA");
    EXPECT_EQ(d->S2ud->position(), 14);
    EXPECT_EQ(terminals::AnalogInputState().left(2), "10");
    d->BtnSet->click();
    const QStringList w = writes();
    EXPECT_EQ(w.filter("0109").size(), 1) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0118=14"));
    EXPECT_LT(w.indexOf(w.filter("0109").value(0)), w.indexOf("W 0118=14"));
    EXPECT_NE(inv.value("0109"), 0);
}

TEST_F(PresetSpeed, AnAnalogTerminalFoundInAnalogUseIsGreyAndKeepsItsMode) {
    start({{VIA, 14}});
    inv.setValue("0109", 0);  // VIA analog
    auto* d = open();
    EXPECT_EQ(d->UsePsEdit->text(), "2");
    EXPECT_EQ(d->ComboBox2->currentText(), "VIA");
    EXPECT_EQ(terminals::fontColour(d->ComboBox2), terminals::markColour(terminals::FontMark::BtnShadow));
    d->BtnSet->click();
    EXPECT_TRUE(writes().filter("0109").isEmpty()) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0118=14"));
}

TEST_F(PresetSpeed, ARefusedReassignmentKeepsTheCombosChoice) {
    start({{S1, 12}, {S2, 14}, {S3, 24}, {S4, 24}});  // S3, S4: free run
    auto* d = open();
    ScriptedUi ui;
    ui.expectBox(reassignQuestion("S3", ui::MsgResult::Cancel));
    choose(1, "S3");
    ui.verifyDone();
    EXPECT_EQ(d->ComboBox2->currentText(), "S2");
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, S3));
    // The placeholder leaves the list while it is dropped down and comes back on leaving.
    setCount(7);
    EXPECT_EQ(d->ComboBox3->currentText(), store::MsgNoMatch);
    d->ComboBox3->showPopup();
    d->ComboBox3->hidePopup();
    EXPECT_EQ(d->ComboBox3->count(), d->SsLastItem[2] + 1);
    EXPECT_EQ(d->ComboBox3->currentIndex(), -1);
    d->ComboBoxExit(2);
    EXPECT_EQ(d->ComboBox3->currentText(), store::MsgNoMatch);
    // A terminal chosen, the combo shows it: the placeholder is no item to choose.
    ui.expectBox(reassignQuestion("S4"));
    choose(2, "S4");
    ui.verifyDone();
    EXPECT_EQ(d->ComboBox3->findText(store::MsgNoMatch), -1);
    EXPECT_EQ(d->ComboBox3->count(), d->SsLastItem[2] + 1);
    EXPECT_EQ(d->ComboBox3->currentText(), "S4");
    EXPECT_EQ(shownCode(terminals::Side::Input, S4), "16");
}

TEST_F(PresetSpeed, F1ShowsTheProgramHelpAtTheDialogsContext) {
    store::AppHelp = work.file("HQDT284(Eng).hlp");
    ui::HelpRequest asked;
    const ui::HelpHandler old = ui::setHelpHandler([&asked](const ui::HelpRequest& r) { asked = r; });
    auto* d = open();
    QTest::keyClick(d, Qt::Key_F1);
    ui::setHelpHandler(old);
    EXPECT_EQ(asked.topic, "14");
    EXPECT_EQ(d->windowTitle(), "Preset-speed setting");
    EXPECT_EQ(d->Label2->text(), "Number of Preset-speed");
}

// The frequency list stands beside its dialog and above it, shows its title in
// full, comes up again after a refused entry, and Escape closes it like its close
// box (a row not taken is discarded).
TEST_F(PresetSpeed, TheListStaysAboveItsDialogAndEscapeClosesIt) {
    start({{S1, 12}, {S2, 14}});
    auto* d = open();
    d->move(0, 0);
    d->Btn2->click();
    TStdFrqSet* l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(besideProblems(l, d), "");
    // Beside the dialog where the screen has room for both (the list is as wide as
    // its title needs).
    EXPECT_LE(ui::TitleBarWidth(l->windowTitle()), l->width());
    if (d->frameGeometry().width() + l->frameGeometry().width() <= d->screen()->availableGeometry().width()) {
        EXPECT_FALSE(l->frameGeometry().intersects(d->frameGeometry()));
    }
    // A refused entry: the box, then the list comes up again.
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
        typeRow(2, "abc");
        ui.verifyDone();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].owner, l);
    }
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->focusWidget(), l->RowEdits[1]);
    EXPECT_TRUE(QTest::qWaitFor([l] { return QApplication::activeWindow() == l; }, 5000));
    // Escape discards the row typed and not taken.
    l->RowEdits[1]->setText("12.5");
    QTest::keyClick(l->RowEdits[1], Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list(), nullptr);
    EXPECT_FALSE(d->FrqVsbl->isChecked());
    EXPECT_NE(d->FreqCBox->itemText(1), "12.5");
}

// A speed combo without a terminal shows the terminal combos' editable
// placeholder, not a fixed list item.
TEST_F(PresetSpeed, AComboWithoutATerminalShowsTheEditablePlaceholder) {
    start({{S1, 12}});
    auto* d = open();
    setCount(3);
    QComboBox* c = d->SsCombo[1];
    EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(c->currentText(), store::MsgNoMatch);
    for (int i = 0; i < c->count(); ++i) EXPECT_NE(c->itemText(i), store::MsgNoMatch) << i;
}
