// The pattern run dialog against the simulated inverter, its working grid and its
// group charts. QV7: ten inputs F, R, RES, S1..S5, VIA, VIB on 0110..0118 and
// 0108, outputs OUT1, OUT2, FL on 0130..0132, paired codes: P1+ 36, P2+ 38,
// P3+ 56, P4+ 58, POUT+ 16. QM3: group 1 only (P1+ 12, unpaired), no output
// function, four preset speeds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/pattern_chart.h"
#include "settings/advanced/pattern_grid.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/advanced/pattern_tables.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/layout_check.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/chart_canvas.h"
#include "ui/form_style.h"

using namespace settings;
using namespace testing_ui;

namespace {


// ---- The working grid

TEST(PatternGrid, RunModeToBitsGivesAtLeastEightDigitsOfTheLowByte) {
    // Eight digits are needed because the grid takes its fields from fixed digit positions. 37 is
    // 32 + 4 + 1, giving 00100101; 300 keeps only its low byte, 300 - 256 = 44, giving 00101100.
    const struct {
        const char* text;
        const char* bits;
    } cases[] = {{"0", "00000000"}, {"5", "00000101"}, {"37", "00100101"}, {"127", "01111111"},
                 // A run mode is a byte: 300 cannot shift the fields.
                 {"300", "00101100"}};
    for (const auto& c : cases) EXPECT_EQ(RunModeToBits(c.text), c.bits) << c.text;
}

TEST(PatternGrid, ARunModeFillsCodesAndBitsInStepAndComposesBack) {
    PatternGrid g;
    // 37 splits from the lowest bit up: one bit for the direction (1), then two bits each for
    // acceleration (2), V/f (0) and torque limit (1). Composed again, 1 + 2*2 + 0*8 + 1*32 = 37.
    g.setRunMode(4, 37);
    const QStringList codes{g.cell(4, 0), g.cell(4, 1), g.cell(4, 2), g.cell(4, 3)};
    EXPECT_EQ(codes, (QStringList{"1", "2", "0", "1"}));
    QStringList bits;
    // Columns 6 to 12 hold the seven bits with the highest first, so column 6 weighs 64 and column
    // 12 weighs 1.
    for (int c = 6; c <= 12; ++c) bits << g.cell(4, c);
    EXPECT_EQ(bits, (QStringList{"0", "1", "0", "0", "1", "0", "1"}));
    EXPECT_EQ(g.runMode(4), 37);

    // The largest run mode, with every field at its highest code: 1 + 3*2 + 3*8 + 3*32 = 127.
    g.setRunMode(5, 127);
    EXPECT_EQ((QStringList{g.cell(5, 0), g.cell(5, 1), g.cell(5, 2), g.cell(5, 3)}), (QStringList{"1", "3", "3", "3"}));
    EXPECT_EQ(g.runMode(5), 127);

    // One selection changes its code and its two bits only.
    g.setSelection(4, PatternGrid::Selection::Vf, 2);
    EXPECT_EQ(g.cell(4, 2), "2");
    EXPECT_EQ(g.cell(4, 8), "1");
    EXPECT_EQ(g.cell(4, 9), "0");
    // V/f code 2 weighs 2*8 = 16, and columns 8 and 9 are its two bits. The other fields keep
    // their part of 37, so a selection cannot disturb its neighbours.
    EXPECT_EQ(g.runMode(4), 37 + 16);

    // Without a run-mode parameter the codes say so and the bits stay.
    g.setRunModeAbsent(4);
    // -1 is not a code of any field, so an absent run mode stays distinguishable from run mode 0,
    // whose codes are all 0.
    EXPECT_EQ(g.cell(4, 0), "-1");
    EXPECT_EQ(g.cell(4, 3), "-1");
    EXPECT_EQ(g.cell(4, 12), "1");
}

// ---- The group chart

pattern_chart::Step fwd(float hz) { return {hz, false}; }

TEST(PatternChart, SlotsAxisAndLevelsAtTheDesignSize) {
    std::array<pattern_chart::Step, 8> steps{fwd(30), pattern_chart::Step{30, true}, fwd(60), fwd(0),
                                             fwd(10), fwd(10),                       fwd(10), fwd(10)};
    // A slot starts every 48 pixels from 16 on, with a step 32 wide and a gap of 16: slot 3 runs
    // from 16 + 2*48 = 112 to 144. Slots count from 1, and point[9] gives the height of the axis.
    const pattern_chart::Geometry g = pattern_chart::Compute(401, 281, 60, steps);
    const int begins[8] = {16, 64, 112, 160, 208, 256, 304, 352};
    const int ends[8] = {48, 96, 144, 192, 240, 288, 336, 384};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(ui::chart::toPixel(g.point[k].x()), begins[k - 1]) << k;
        EXPECT_EQ(ui::chart::toPixel(g.point[k].x() + g.stepWidth), ends[k - 1]) << k;
    }
    EXPECT_EQ(ui::chart::toPixel(g.point[9].y()), 140);
    // The axis lies at half of 281, 140.5. 30 of 60 Hz takes half of the upper part, 70.25, drawn
    // at 70. The reverse step is its mirror image, 281 - 70.25 = 210.75, drawn at 210.
    EXPECT_EQ(ui::chart::toPixel(g.point[1].y()), 70);   // 30 Hz forward
    EXPECT_EQ(ui::chart::toPixel(g.point[2].y()), 210);  // 30 Hz reverse
    EXPECT_EQ(ui::chart::toPixel(g.point[3].y()), 0);    // the upper limit
    EXPECT_EQ(ui::chart::toPixel(g.point[4].y()), 140);  // 0 Hz on the axis
}

TEST(PatternChart, StepsWithoutASpeedTakeNoSlotAndTheHighlightFollows) {
    // A default Step carries no speed. That differs from fwd(0), which takes a slot and lies on
    // the axis.
    pattern_chart::Step none;
    const std::array<pattern_chart::Step, 8> steps{fwd(30), none, fwd(45), fwd(15), none, none, none, none};
    const pattern_chart::Geometry g = pattern_chart::Compute(401, 281, 60, steps);
    EXPECT_EQ(ui::chart::toPixel(g.point[1].y()), 70);
    // Step 3 moves up into slot 2, as step 2 takes none: 45 of 60 Hz leaves a quarter of 140.5,
    // which is 35. The slots left over at the end rest on the axis.
    EXPECT_EQ(ui::chart::toPixel(g.point[2].y()), 35);
    EXPECT_EQ(ui::chart::toPixel(g.point[3].y()), 105);
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(ui::chart::toPixel(g.point[k].y()), 140) << k;
    EXPECT_EQ(pattern_chart::SlotOfStep(g, 1), 1);
    EXPECT_EQ(pattern_chart::SlotOfStep(g, 3), 2);
    EXPECT_EQ(pattern_chart::SlotOfStep(g, 4), 3);
    // 0 means that there is no slot: step 2 has no speed, and step 9 lies outside the eight steps
    // of a group.
    EXPECT_EQ(pattern_chart::SlotOfStep(g, 2), 0);
    EXPECT_EQ(pattern_chart::SlotOfStep(g, 9), 0);

    // Step 3's highlight is red on slot 2 only; painting twice gives the same.
    QImage image(401, 281, QImage::Format_RGB32), again(401, 281, QImage::Format_RGB32);
    // Neither image is filled beforehand, so the comparison below also relies on Draw painting the
    // whole background, and on one geometry being usable for several paintings.
    for (QImage* im : {&image, &again}) {
        QPainter painter(im);
        ui::ChartPainter p(painter, im->size());
        pattern_chart::Draw(p, g, {pattern_chart::SlotOfStep(g, 3)});
    }
    EXPECT_EQ(image, again);
    // The three points lie on the level lines of slots 2, 1 and 3: x = 80 is the middle of slot 2,
    // which runs from 64 to 96.
    EXPECT_EQ(image.pixelColor(80, 35), ui::chart::Red);
    EXPECT_EQ(image.pixelColor(30, 70), ui::chart::Black);
    EXPECT_EQ(image.pixelColor(128, 105), ui::chart::Black);
}

TEST(PatternChart, AnUpperLimitOfZeroDrawsEveryStepOnTheAxis) {
    // With an upper limit of 0 the share of the limit would be a division by zero. Both directions
    // have to fall back to the axis instead.
    const std::array<pattern_chart::Step, 8> steps{fwd(30), pattern_chart::Step{20, true}};
    const pattern_chart::Geometry g = pattern_chart::Compute(401, 281, 0, steps);
    EXPECT_EQ(ui::chart::toPixel(g.point[1].y()), 140);
    EXPECT_EQ(ui::chart::toPixel(g.point[2].y()), 140);  // mirrored: H - 140.5
}

// ---- The dialog

// Types over the edit's text with the keys a person uses, then leaves it (Tab)
// or presses `key` in it.
void typeInto(QLineEdit* edit, const QString& text, Qt::Key key = Qt::Key_Tab) {
    // Focus and key handling depend on the active window, and several windows may be open at once,
    // so the edit's own window is activated first.
    QApplication::setActiveWindow(edit->window());
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    // The old text is selected so that the keys replace it; without this the new digits would be
    // added to the old ones.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
    // Leaving the field can post further events, such as a returning focus, which have to be
    // delivered before the caller checks anything.
    QApplication::processEvents();
}

class PatternRunBase : public TerminalDialogTest<TAdvPatSet> {
protected:
    PatternRunBase(const char* type, const char* cpu) : TerminalDialogTest(type, cpu) {}
    void SetUp() override {
        TerminalDialogTest::SetUp();
        // The page is a global that outlives a test, and several tests below change it, so each
        // one starts from the main page.
        PatSetPage = 1;
    }
    // The log keeps what showing read.
    TAdvPatSet* open() { return showDialog(); }
};

class PatternRun : public PatternRunBase {
protected:
    PatternRun() : PatternRunBase("QV7", "100") {}
    // The complete type without some parameters and with some function keys
    // changed (999: the type lacks the function), reloaded.
    void trimType(QStringList gone, std::initializer_list<std::pair<const char*, int>> keys = {}) {
        const QString dir = work.file("dat/QV7(100)/");
        QFile f(dir + "QV7(Eng).inv");
        // The complete file is kept at the first call. Later calls in the same test trim this
        // copy, so parameters removed in one round are back in the next.
        if (original_.isEmpty()) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            original_ = f.readAll();
            f.close();
        }
        const QList<QByteArray> lines = original_.split('\n');
        QByteArray out;
        for (const QByteArray& line : lines) {
            // Splitting a text that ends with a line break leaves an empty last element, which
            // would otherwise be written as an extra blank line.
            if (line.isEmpty()) continue;
            // The first four characters of a line are its parameter number, so a removed number
            // takes its whole line with it.
            if (gone.contains(QString::fromLatin1(line.left(4)))) continue;
            out += line + '\n';
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(out);
        f.close();
        platform::IniFile info(dir + "QV7(Eng).ini");
        // Unlike the parameter list, the function keys are not restored from a copy: a key stays
        // as written until it is written again. A test with several rounds has to set each key it
        // relies on in every round.
        for (const auto& [key, v] : keys) info.writeInteger("Parameter Info", key, v);
        destroyDataForm();
        ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5"));
    }
    // Puts the end-of-pattern output on OUT1 (answering the reassignment question)
    // and chooses its OFF sense.
    void outputOffOnOut1(TAdvPatSet* d) {
        // The terminal list is enabled only once the output block is ticked. OUT1 has to hold
        // another function beforehand, since the reassignment question is expected.
        d->CheckBox2->click();
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_TRUE(d->POUTTBcob->isEnabled());
        ScriptedUi ui;
        ExpectedBox q;
        q.textContains = true;
        q.text = "OUT1";
        ui.expectBox(q);
        choose(d->POUTTBcob, "OUT1");
        ui.verifyDone();
        d->RadioButton7->click();
    }
    // Empty until trimType first runs, then the untrimmed parameter list of the type.
    QByteArray original_;
};

class PatternRunReduced : public PatternRunBase {
protected:
    PatternRunReduced() : PatternRunBase("QM3", "200") {}
};

TEST_F(PatternRun, ShowingReadsInOrderFillsTheGridAndFindsTheTerminals) {
    // 39 is the code of P2+ plus one, its negative-logic form. P3+ and P4+ are on no terminal.
    start({{F, 36}, {S2, 39}});
    inv.setValue("0012", 6000);
    inv.setValue("0013", 50);
    inv.setValue("0003", 0);
    inv.setValue("0520", 1);
    inv.setValue("0521", 0);
    inv.setValue("0530", 5);
    inv.setValue("0018", 3000);
    inv.setValue("0019", 6500);  // above the upper limit: shown as stored, marked
    inv.setValue("0020", 20);    // below the lower limit
    inv.setValue("0381", 37);
    inv.setValue("0570", 4);
    inv.setValue("0585", 120);
    // Storing the values leaves the log to be cleared, so that the requests examined below are
    // those of the showing.
    inv.clearLog();
    auto* d = open();

    // Every parameter in the specified order, then the terminals.
    QStringList reads = requests().filter(QRegularExpression("^R 0(0[0-9][0-9]|5|38|39|28|29)"));
    reads.removeAll("R 0000");  // the link test
    QStringList expected{"R 0012", "R 0013", "R 0003", "R 0520", "R 0521"};
    // The step is the outer loop: first the repeat counts of all groups (0530, 0540, 0550, 0560),
    // then step 1 of all groups (0531, 0541 and so on), up to step 8.
    for (int s = 0; s <= 8; ++s)
        for (int g = 1; g <= 4; ++g) expected << QString("R 0%1").arg(520 + 10 * g + s);
    expected << "R 0380";
    // Each speed is read with its run mode, control mode and time: for speed 1 that is 0018, 0381,
    // 0570 and 0585. The speeds come from SpeedComNo because their numbers are not consecutive.
    for (int n = 1; n <= 15; ++n)
        expected << "R " + TAdvPatSet::SpeedComNo(n) << QString("R 0%1").arg(380 + n) << QString("R 0%1").arg(569 + n)
                 << QString("R 0%1").arg(584 + n);
    // Only the beginning is compared, so further reads may follow the specified ones.
    EXPECT_EQ(reads.mid(0, expected.size()), expected);

    EXPECT_EQ(d->ulDmy->text(), "60.0");
    EXPECT_EQ(d->llDmy->text(), "0.5");
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::Frequency), "30.0");
    EXPECT_EQ(d->PtnSetBuff.cell(1, PatternGrid::Frequency), "65.0");
    // A speed outside the limits is shown as stored, 0.2 for 20, and not pulled to the limit.
    // SpeedOutside marks it, so that a mere Set does not replace the stored value.
    EXPECT_EQ(d->PtnSetBuff.cell(2, PatternGrid::Frequency), "0.2");
    EXPECT_FALSE(d->SpeedOutside[0]);
    EXPECT_TRUE(d->SpeedOutside[1]);
    EXPECT_TRUE(d->SpeedOutside[2]);
    QStringList row0;
    for (int c = 0; c <= 12; ++c) row0 << d->PtnSetBuff.cell(0, c);
    // The row shows the whole layout: the four codes of run mode 37, control mode 4, time 120,
    // then the seven bits of 37.
    EXPECT_EQ(row0, (QStringList{"1", "2", "0", "1", "4", "120", "0", "1", "0", "0", "1", "0", "1"}));

    EXPECT_TRUE(d->f520cb->isChecked());
    // The switch 0521 works the other way round from 0520: its box is ticked at 0.
    EXPECT_TRUE(d->f521cb->isChecked());
    EXPECT_TRUE(d->RadioButton2->isChecked());  // 0003 = 0: terminal operation
    EXPECT_EQ(d->f530Disp->text(), "5");
    EXPECT_EQ(d->f530Disp2->text(), "5");
    for (int g = 0; g < 4; ++g) EXPECT_TRUE(d->StepCombo[g][0]->isEnabled()) << g;

    // P1+ on the first terminal; P2+ in negative logic on S2; no terminal for P3+.
    EXPECT_EQ(d->P1TBcob->currentText(), "F");
    EXPECT_EQ(d->P1ud->position(), 36);
    EXPECT_EQ(d->P2TBcob->currentText(), "S2");
    // The position keeps the code actually found, 39, so the negative logic survives a Set. 999
    // stands for a function that no terminal holds.
    EXPECT_EQ(d->P2ud->position(), 39);
    EXPECT_EQ(d->P3TBcob->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->P3ud->position(), 999);
    EXPECT_EQ(shownCode(terminals::Side::Input, F), "36");
    // No output holds the end-of-pattern function.
    EXPECT_EQ(d->POUTud->position(), 999);
    EXPECT_EQ(d->POUTTBcob->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->PoutTermRow, -1);

    // A second activation reads nothing.
    inv.clearLog();
    // The event is sent by hand, as if the person came back from another window. Reading again at
    // that point would overwrite entries not yet set.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(d, &activate);
    EXPECT_TRUE(requests().isEmpty()) << requests().join(", ").toStdString();

    // Set without a change writes back what was read, in the specified order;
    // the frequency table was never opened: no speed, no mode.
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The terminals come first, then 0520 and the run command. P3+ and P4+ have no terminal and
    // write none. After that follow the repeat counts, 0521 and the steps, again group by group
    // within each step.
    QStringList w{"W 0110=36", "W 0114=39", "W 0520=1", "W 0003=0"};
    for (int g = 1; g <= 4; ++g) w << QString("W 0%1=%2").arg(520 + 10 * g).arg(g == 1 ? 5 : 1);
    w << "W 0521=0";
    for (int s = 1; s <= 8; ++s)
        for (int g = 1; g <= 4; ++g) w << QString("W 0%1=0").arg(520 + 10 * g + s);
    EXPECT_EQ(writes(), w);
}

TEST_F(PatternRun, TheStartValuesSetTheBoxesAndRadios) {
    const struct {
        int f520, f521, f003;
        bool ticked520, ticked521, terminal;
    } cases[] = {{1, 0, 0, true, true, true}, {2, 1, 1, false, false, false}, {0, 3, 2, false, false, false}};
    // The values 2 and 3 show that the boxes compare with one value: 0520 ticks only at 1 and 0521
    // only at 0. Terminal operation likewise needs 0003 = 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f520);
        start();
        inv.setValue("0520", c.f520);
        inv.setValue("0521", c.f521);
        inv.setValue("0003", c.f003);
        auto* d = open();
        EXPECT_EQ(d->f520cb->isChecked(), c.ticked520);
        EXPECT_EQ(d->f521cb->isChecked(), c.ticked521);
        EXPECT_EQ(d->RadioButton2->isChecked(), c.terminal);
        EXPECT_EQ(d->RadioButton1->isChecked(), !c.terminal);
        // Unticked, nothing of the pattern run can be edited.
        EXPECT_EQ(d->P1TBcob->isEnabled(), c.ticked520);
        EXPECT_EQ(d->f521cb->isEnabled(), c.ticked520);
        // Groups 2 to 4 need terminal operation on top of the pattern run, whereas group 1 only
        // needs the pattern run.
        EXPECT_EQ(d->P2TBcob->isEnabled(), c.ticked520 && c.terminal);
        EXPECT_EQ(d->StepCombo[1][0]->isEnabled(), c.ticked520 && c.terminal);
    }
}

TEST_F(PatternRun, TheChosenPageOpens) {
    start();
    // Pages 1 to 5 name the tab sheets. The values 0 and 6 lie just outside and have to open the
    // main page.
    for (const auto& [page, shown] : {std::pair{1, "TabSheet1"}, {3, "TabSheet3"}, {5, "TabSheet5"}, {0, "TabSheet1"},
                                      {6, "TabSheet1"}}) {
        PatSetPage = page;
        auto* d = open();
        EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), shown) << page;
    }
    // The group buttons turn to their page and record it.
    inv.setValue("0003", 0);
    auto* d = open();
    // The group buttons work only while the pattern run is on and, for group 3, with the terminal
    // operation set above.
    d->f520cb->setChecked(true);
    d->BtnPat3->click();
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet4);
    // The main page is page 1, so group 3 is page 4.
    EXPECT_EQ(d->UpDown1->position(), 4);
}

TEST_F(PatternRun, StepsShowTheirSpeedsAndDrawTheGroupChart) {
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    inv.setValue("0018", 3000);
    inv.setValue("0020", 4500);
    inv.setValue("0021", 1500);
    inv.setValue("0383", 1);  // speed 3 reverse
    // The runs here leave step 2 (0532) without a speed, so steps 3 and 4 move up to slots 2 and 3
    // of the chart.
    inv.setValue("0531", 1);
    inv.setValue("0533", 3);
    inv.setValue("0534", 4);
    PatSetPage = 2;
    auto* d = open();
    // Entry 0 is no speed, followed by speeds 1 to 15, so an index equals the speed number.
    EXPECT_EQ(d->StepCombo[0][0]->count(), 16);
    EXPECT_EQ(d->StepCombo[0][2]->currentIndex(), 3);
    EXPECT_EQ(d->StepSpeed(0, 2), 3);
    const pattern_chart::Geometry& g = d->Charts[0];
    EXPECT_EQ(g.W, 401);
    EXPECT_EQ(g.H, 281);
    EXPECT_EQ(ui::chart::toPixel(g.point[1].y()), 70);
    // 45 Hz forward would lie at 35.125. Bit 0 of 0383 makes speed 3 run in reverse, so the step
    // lies at 281 - 35.125 = 245.875, drawn at 245.
    EXPECT_EQ(ui::chart::toPixel(g.point[2].y()), 245);  // speed 3 reverse, mirrored
    EXPECT_EQ(ui::chart::toPixel(g.point[3].y()), 105);
    EXPECT_EQ(ui::chart::toPixel(g.point[4].y()), 140);

    // Choosing a step highlights it; its first item takes the highlight away.
    d->StepCombo[0][3]->setCurrentIndex(2);
    EXPECT_EQ(d->SlctPt1->position(), 4);
    // SlctPt1 holds the step while the highlight needs the slot: step 4 is drawn in slot 3 because
    // step 2 takes none.
    EXPECT_EQ(d->HighlightSlots(0), std::vector<int>{3});
    d->SlctPt1->setPosition(3);
    EXPECT_EQ(d->HighlightSlots(0), std::vector<int>{2});
    const QImage image = d->PaintBox1->renderToImage();
    EXPECT_EQ(image.pixelColor(80, 245), ui::chart::Red);
    d->StepCombo[0][3]->setCurrentIndex(0);
    EXPECT_EQ(d->SlctPt1->position(), 0);
    EXPECT_TRUE(d->HighlightSlots(0).empty());

    // The step chosen is written as its speed.
    d->StepCombo[0][1]->setCurrentIndex(5);
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0532=5")) << writes().join(", ").toStdString();
}

TEST_F(PatternRun, ATypeWithoutSpeedsEightToFifteenOffersSpeedsOneToSeven) {
    QStringList gone;
    // 0287 to 0294 are speeds 8 to 15.
    for (int n = 287; n <= 294; ++n) gone << QString("0%1").arg(n);
    trimType(gone);
    start();
    auto* d = open();
    // Seven speeds and the entry for no speed. The assertion stops at the first wrong list instead
    // of reporting up to 32 of them.
    for (int g = 0; g < 4; ++g)
        for (int s = 0; s < 8; ++s) ASSERT_EQ(d->StepCombo[g][s]->count(), 8) << g << s;
    EXPECT_EQ(d->StepSpeeds, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(d->StepCombo[0][0]->itemText(7), "Speed 7");
}

TEST_F(PatternRun, AMissingStepDisablesOnlyItsOwnRow) {
    // 0533 is step 3 of group 1, which is index [0][2] here.
    trimType({"0533"});
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    EXPECT_FALSE(d->StepLabel[0][2]->isEnabled());
    EXPECT_FALSE(d->StepCombo[0][2]->isEnabled());
    EXPECT_EQ(d->StepCombo[0][2]->currentText(), store::MsgNoMatch);
    EXPECT_TRUE(d->StepCombo[0][1]->isEnabled() && d->StepCombo[0][3]->isEnabled() && d->StepCombo[1][2]->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    // The placeholder shown in the list must not turn into a written step for a parameter the type
    // does not have.
    EXPECT_TRUE(writes().filter("0533").isEmpty());
}

TEST_F(PatternRun, GroupAvailabilityFollowsTheCommandModeAndTheFunctionKeys) {
    // Two conditions are kept apart: whether the page of a group can be opened, and whether its
    // fields can be edited. Without 0003 all four pages open but none can be edited.
    struct Case {
        const char* name;
        QStringList gone;
        std::vector<std::pair<const char*, int>> keys;
        bool radios;                    // the run-command radios enabled
        std::array<bool, 4> available;  // the group's page
        std::array<bool, 4> editable;   // with the pattern run on and terminal operation
    };
    // The function key matters differently for the groups: group 1 stays editable without P1+,
    // while group 2 without P2+ loses its page as well. The last case writes P1+ = 36 again
    // because the 999 of the case before is still in the ini file.
    const Case cases[] = {
        {"0003 absent with TB(P1+)", {"0003"}, {{"TB(P1+)", 36}, {"TB(P2+)", 38}}, false, {true, true, true, true}, {false, false, false, false}},
        {"TB(P1+) 999 with 0003", {}, {{"TB(P1+)", 999}, {"TB(P2+)", 38}}, true, {true, true, true, true}, {true, true, true, true}},
        {"TB(P2+) 999", {}, {{"TB(P1+)", 36}, {"TB(P2+)", 999}}, true, {true, false, true, true}, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trimType(c.gone);
        {
            // The keys are written here because trimType takes an initializer list, which cannot
            // be made from the vector of the case. The type is then loaded once more so that they
            // take effect.
            platform::IniFile info(work.file("dat/QV7(100)/QV7(Eng).ini"));
            for (const auto& [key, v] : c.keys) info.writeInteger("Parameter Info", key, v);
        }
        destroyDataForm();
        ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5"));
        // The terminal dialog belongs to the type loaded before, so it is dropped before start()
        // sets up the new one.
        tb.reset();
        start();
        inv.setValue("0520", 1);
        if (inv.has("0003")) inv.setValue("0003", 0);
        inv.setValue("0540", 7);
        auto* d = open();
        EXPECT_EQ(d->RadioButton1->isEnabled(), c.radios);
        EXPECT_EQ(d->RadioButton2->isEnabled(), c.radios);
        QPushButton* const buttons[4] = {d->BtnPat1, d->BtnPat2, d->BtnPat3, d->BtnPat4};
        QLineEdit* const repeats[4] = {d->f530Disp, d->f540Disp, d->f550Disp, d->f560Disp};
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(d->PageControl1->isTabEnabled(g + 1), c.available[g]) << g;
            EXPECT_EQ(buttons[g]->isEnabled(), c.editable[g]) << g;
            EXPECT_EQ(repeats[g]->isEnabled(), c.editable[g]) << g;
            EXPECT_EQ(d->StepCombo[g][0]->isEnabled(), c.editable[g]) << g;
        }
        // A group without its function has no terminal to choose.
        EXPECT_EQ(d->P1TBcob->isEnabled(), c.editable[0] && d->PatFuncCode[0] != 999);
        inv.clearLog();
        d->BtnSet->click();
        const QStringList w = writes();
        EXPECT_EQ(w.filter("W 0003").size(), c.radios ? 1 : 0) << w.join(", ").toStdString();
        EXPECT_EQ(w.filter("W 0540").size(), c.editable[1] ? 1 : 0) << w.join(", ").toStdString();
        // The dialog has to be gone before the next round takes down the data form and loads
        // another type.
        dlg.reset();
    }
}

TEST_F(PatternRun, TheEndOfPatternOutputIsFoundOnItsTerminal) {
    // The second list gives output codes by row: row 1 is OUT2, and 16 is the end-of-pattern
    // function.
    start({}, {{1, 16}});
    inv.setValue("0520", 1);
    auto* d = open();
    EXPECT_EQ(d->POUTTBcob->currentText(), "OUT2");
    EXPECT_EQ(d->POUTud->position(), 16);
    EXPECT_EQ(d->PoutTermRow, 1);
    EXPECT_EQ(shownCode(terminals::Side::Output, 1), "16");
    // Not configured in this showing: the block stays off and nothing is written.
    EXPECT_FALSE(d->CheckBox2->isChecked());
    EXPECT_TRUE(d->CheckBox2->isEnabled());
    EXPECT_FALSE(d->POUTTBcob->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(writes().filter("W 013").isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(PatternRunReduced, WithoutPOutAndGroupsTwoToFourOnlyGroupOneIsOffered) {
    start({{RES, 12}});  // QM3's third input is S1 (0112)
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    // 999 again marks a function the type lacks, and with it the whole output block is disabled,
    // its check box included.
    EXPECT_EQ(d->PoutFuncCode, 999);
    for (QWidget* w : std::initializer_list<QWidget*>{d->CheckBox2, d->Label18, d->POUTTBcob, d->RadioButton6,
                                                      d->RadioButton7})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->PageControl1->isTabEnabled(1));
    for (int g = 2; g <= 4; ++g) EXPECT_FALSE(d->PageControl1->isTabEnabled(g)) << g;
    EXPECT_EQ(d->P1TBcob->currentText(), "S1");
    EXPECT_EQ(d->StepCombo[0][0]->count(), 5);  // no speed, speeds 1 to 4
    inv.clearLog();
    d->BtnSet->click();
    const QStringList w = writes();
    // The terminal code still comes first although P1+ is 12 here and the input is 0112: number
    // and code come from the type.
    EXPECT_EQ(w.mid(0, 3), (QStringList{"W 0112=12", "W 0520=1", "W 0003=0"}));
    EXPECT_TRUE(w.filter("W 0540").isEmpty()) << w.join(", ").toStdString();
}

// ---- Editing and Set

TEST_F(PatternRun, PanelOperationWritesGroupOneOnly) {
    // P2+ does have a terminal, S2, so the missing write of 0114 below comes from the operation
    // mode and not from a missing terminal.
    start({{S1, 36}, {S2, 38}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 1);
    auto* d = open();
    EXPECT_TRUE(d->RadioButton1->isChecked());
    EXPECT_TRUE(d->P1TBcob->isEnabled());
    EXPECT_FALSE(d->P2TBcob->isEnabled() || d->f540Disp->isEnabled() || d->StepCombo[1][0]->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    const QStringList w = writes();
    EXPECT_EQ(w.mid(0, 3), (QStringList{"W 0113=36", "W 0520=1", "W 0003=1"}));
    for (const char* p : {"0114", "0540", "0550", "0560", "0541", "0561"})
        EXPECT_TRUE(w.filter(p).isEmpty()) << p << ": " << w.join(", ").toStdString();
    // The repeat count 0530 and the eight steps 0531 to 0538.
    EXPECT_EQ(w.filter("W 053").size(), 9);
}

TEST_F(PatternRun, UntickedPatternRunWritesOnlyItsSwitchAndTheTableOnceOpened) {
    start({{S1, 36}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    // The lower limit of 10 Hz separates the speeds: 25 Hz for speed 1 lies inside, and the others
    // below it.
    inv.setValue("0013", 1000);
    inv.setValue("0018", 2500);
    auto* d = open();
    d->f520cb->click();
    EXPECT_FALSE(d->Button1->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    // Everything but the switch is left out, even the terminal of P1+ that was found on S1.
    EXPECT_EQ(writes(), QStringList{"W 0520=0"});

    // Opened while a group was enabled, the table's speeds are written anyway.
    inv.setValue("0520", 1);
    d = open();
    d->Button1->click();
    ASSERT_NE(d->FreqTable(), nullptr);
    // Having been opened is what counts: the table is closed again before Set and its speeds are
    // written all the same.
    d->FreqTable()->close();
    d->f520cb->click();
    inv.clearLog();
    d->BtnSet->click();
    QStringList expected{"W 0520=0", "W 0018=2500"};
    // The other speeds lie below the lower limit: kept as they are.
    EXPECT_EQ(writes(), expected);
}

TEST_F(PatternRun, TwoEnabledGroupsOnOneTerminalAreRefused) {
    // P1+ is on S1 and P3+ on S3. Moving P3+ to S1 makes two enabled groups claim one terminal,
    // which can hold a single code.
    start({{S1, 36}, {S3, 56}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    ScriptedUi ui;
    // The question comes while choosing, the warning at Set. Accepting the first does not settle
    // the conflict; it is found when the groups are compared before writing.
    ui.expectBox(reassignQuestion("S1"));
    choose(d->P3TBcob, "S1");
    ui.expectBox(sameTerminalWarning("S1"));
    inv.clearLog();
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();

    // A disabled group does not count: panel operation leaves group 1 alone.
    d->RadioButton1->click();
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    // S1 keeps the code of group 1. Group 3's pending 56 for the same terminal is not written, nor
    // is anything for S3.
    EXPECT_EQ(writes().filter("W 01"), QStringList{"W 0113=36"});
}

TEST_F(PatternRun, ThePlaceholderIsNeverOfferedAndCancelBringsItBack) {
    // S1 holds some other function, 10, so choosing it for P4+ has to ask first. P4+ itself is on
    // no terminal, which brings up the placeholder.
    start({{S1, 10}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    ASSERT_EQ(d->P4TBcob->currentText(), store::MsgNoMatch);
    // The signal stands in for opening the list by hand. That is the moment when the placeholder
    // is taken out, so it cannot be picked.
    emit static_cast<terminals::FunctionComboBox*>(d->P4TBcob)->dropDown();
    EXPECT_EQ(d->P4TBcob->findText(store::MsgNoMatch), -1);
    ScriptedUi ui;
    ui.expectBox(reassignQuestion("S1", ui::MsgResult::Cancel));
    choose(d->P4TBcob, "S1");
    ui.verifyDone();
    // After Cancel the list has to show the state before the choice, although the placeholder had
    // already left its entries.
    EXPECT_EQ(d->P4TBcob->currentText(), store::MsgNoMatch);
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(writes().filter("W 01").isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(PatternRun, OutputOffWritesTheNegativeCodeAtEverySet) {
    start({}, {{0, 4}});
    inv.setValue("0520", 1);
    // The second round starts with 17 already stored. The negative code is the function's code
    // plus one, 16 + 1; if PoutFuncCode itself were raised, the second Set would write 18.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* d = open();
        outputOffOnOut1(d);
        inv.clearLog();
        d->BtnSet->click();
        EXPECT_EQ(writes().mid(0, 1), QStringList{"W 0130=17"});
        EXPECT_EQ(d->PoutFuncCode, 16);
    }
}

TEST_F(PatternRun, TheRunCommandAndTheOutputSenseAreChoicesOfTheirOwn) {
    start({}, {{0, 4}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    // Terminal operation as read, and the output's sense at its default ON.
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_TRUE(d->RadioButton6->isChecked());
    // Radio buttons of one group exclude each other. Were all four in one group, choosing the OFF
    // sense would undo the terminal operation and Set would write another run command.
    outputOffOnOut1(d);
    EXPECT_TRUE(d->RadioButton7->isChecked());
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_FALSE(d->RadioButton1->isChecked());
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0003=0")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0130=17")) << writes().join(", ").toStdString();
}

TEST_F(PatternRun, TheRepeatCountsAreTwinsAndTheMainOneIsWritten) {
    start({{S1, 36}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    // The step is made on the twin on the group page, and the main field, whose value is written,
    // has to follow: 1 becomes 2.
    d->f530ud2->step(+1);
    EXPECT_EQ(d->f530Disp->text(), "2");
    d->f540Disp2->setText("200");
    QTest::keyClick(d->f540Disp2, Qt::Key_Return);
    EXPECT_EQ(d->f540Disp->text(), "200");
    // Outside the limits: refused, and Set writes nothing while it stands.
    ScriptedUi ui;
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->f550Disp->setText("256");
    QTest::keyClick(d->f550Disp, Qt::Key_Return);
    ui.verifyDone();
    // The same message is expected a second time, because Set checks the standing entry again.
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    inv.clearLog();
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(d->isVisible());
    // Set without the Return key: the dialog takes over the text that stands in the field. 255 is
    // the highest count allowed.
    d->f550Disp->setText("255");
    inv.clearLog();
    d->BtnSet->click();
    const QStringList w = writes();
    // One value per group: 2 from the arrow, 200 from the twin, 255 from the main field, and the 1
    // that group 4 was read with.
    EXPECT_EQ(w.filter(QRegularExpression("W 05[3-6]0=")).join(","), "W 0530=2,W 0540=200,W 0550=255,W 0560=1");
}

// ---- The frequency table

TEST_F(PatternRun, TheTableChecksTheExactLimitsAndSetWritesInOrder) {
    start({{S1, 36}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    inv.setValue("0012", 6000);
    inv.setValue("0013", 50);
    // All speeds start inside the limits of 0.5 and 60 Hz, so Set writes every one of them and the
    // order can be checked in full.
    for (int n = 1; n <= 15; ++n) inv.setValue(TAdvPatSet::SpeedComNo(n), 2000);
    inv.setValue("0018", 1000);
    inv.setValue("0381", 5);
    auto* d = open();
    d->Button1->click();
    QPointer<TAdvPatSet2> t = d->FreqTable();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(d->ModVsbl->isChecked());
    EXPECT_EQ(t->FreqEdit[0]->text(), "10.0");
    // The arrows work in whole hertz, so their range starts at 1 although the limit is 0.5. Typed
    // entries are checked against the exact limits instead.
    EXPECT_EQ(t->FreqUd[0]->minimum(), 1);
    EXPECT_EQ(t->FreqUd[0]->maximum(), 60);
    for (const char* refused : {"0.2", "60.5"}) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        t->FreqEdit[1]->setText(refused);
        QTest::keyClick(t->FreqEdit[1], Qt::Key_Return);
        ui.verifyDone();
        // The flag is shared between the windows. It is how the dialog's own Set learns of a
        // refused row in the table.
        EXPECT_TRUE(terminals::RowInputError);
    }
    // A rejected row also stops Set before anything is written.
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        inv.clearLog();
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(writes().isEmpty());
    }
    // The limit itself is accepted, and the accepted text is shown in the form of the table, with
    // one decimal.
    t->FreqEdit[1]->setText("60");
    QTest::keyClick(t->FreqEdit[1], Qt::Key_Return);
    EXPECT_FALSE(terminals::RowInputError);
    EXPECT_EQ(t->FreqEdit[1]->text(), "60.0");
    EXPECT_EQ(d->PtnSetBuff.cell(1, PatternGrid::Frequency), "60.0");
    // The arrows step whole hertz.
    t->FreqUd[2]->step(+1);
    EXPECT_EQ(t->FreqEdit[2]->text(), "21.0");

    t->f380cb->click();
    // The dialog keeps its own copy of the table's box, so the choice is still known once the
    // table is gone.
    EXPECT_TRUE(d->f380Dmy->isChecked());
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // Closed with the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull());
    EXPECT_FALSE(d->ModVsbl->isChecked());
    const QStringList w = writes();
    // Speeds are written in hundredths of a hertz: the 60.0 typed is 6000 and the 21.0 from the
    // arrow is 2100.
    QStringList tail{"W 0018=1000", "W 0019=6000", "W 0020=2100"};
    for (int n = 4; n <= 15; ++n) tail << "W " + TAdvPatSet::SpeedComNo(n) + "=2000";
    // The run modes, control modes and times follow the speeds because the box f380cb was ticked.
    // A test above that leaves it unticked sees no write of them.
    tail << "W 0380=1";
    for (int n = 1; n <= 15; ++n)
        tail << QString("W 0%1=%2").arg(380 + n).arg(n == 1 ? 5 : 0) << QString("W 0%1=0").arg(569 + n)
             << QString("W 0%1=10").arg(584 + n);
    EXPECT_EQ(w.mid(w.size() - tail.size()), tail);
}

TEST_F(PatternRun, TheTableShowsModesHidesTimesKeepsItsBoxAndHighlightsOnGroupPages) {
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    // Control modes 4 and 5 have no operation time, so rows 0 and 1 hide it. Row 2 has mode 1 and
    // shows its 90 in minutes.
    inv.setValue("0570", 4);
    inv.setValue("0571", 5);
    inv.setValue("0572", 1);
    inv.setValue("0587", 90);
    inv.setValue("0383", 37);
    inv.setValue("0531", 3);
    inv.setValue("0535", 3);
    auto* d = open();
    d->Button1->click();
    TAdvPatSet2* t = d->FreqTable();
    ASSERT_NE(t, nullptr);
    // isVisibleTo asks whether the label would show within the table, regardless of whether the
    // table itself is on the screen.
    EXPECT_FALSE(t->TimeLabel[0]->isVisibleTo(t));
    EXPECT_FALSE(t->TimeLabel[1]->isVisibleTo(t));
    EXPECT_TRUE(t->TimeLabel[2]->isVisibleTo(t));
    EXPECT_EQ(t->TimeLabel[2]->text(), "90");
    EXPECT_EQ(t->UnitLabel[2]->text(), "min");
    // The texts count from 1 and the codes from 0: run mode 37 has acceleration code 2, V/f code 0
    // and torque code 1, shown as 3, 1 and 2.
    EXPECT_EQ(t->ModeLabel[2]->text(), "Reverse - Acc./dec. 3 - V/f 1 - Torque limit 2");
    EXPECT_FALSE(t->RowButton[0]->isEnabled());

    // On the main page a row changes no chart.
    d->Actv111->setChecked(true);
    t->RowEditEnter(2);
    EXPECT_EQ(d->SlctPt1->position(), 0);
    // On group 1's page every step of the speed lights up.
    d->BtnPat1->click();
    t->RowEditEnter(2);
    // Entered from the table, the position is the speed number 3 and not a step. Steps 1 and 5 use
    // that speed, and as the steps between them have none, they lie in slots 1 and 2.
    EXPECT_EQ(d->SlctPt1->position(), 3);
    EXPECT_EQ(d->HighlightSlots(0), (std::vector<int>{1, 2}));

    // Reopened, the box is as it was left.
    t->f380cb->click();
    t->close();
    EXPECT_FALSE(d->ModVsbl->isChecked());
    d->Button1->click();
    ASSERT_NE(d->FreqTable(), nullptr);
    // The new table takes its box from the state the dialog kept, and the row buttons are enabled
    // along with it.
    EXPECT_TRUE(d->FreqTable()->f380cb->isChecked());
    EXPECT_TRUE(d->FreqTable()->RowButton[0]->isEnabled());
}

// Typed with the keys: a speed typed as the table shows it (12.34 Hz shown 12.3)
// is the person's entry and Set writes 12.3; a refused row stays as typed with
// the focus, changes no other row nor the grid, and Set writes nothing while it
// stands; the twin repeat count follows an accepted entry only.
TEST_F(PatternRun, TypedRowsAndRepeatCountsGoTheEntryPath) {
    start({{S1, 36}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    inv.setValue("0012", 6000);
    inv.setValue("0013", 50);
    inv.setValue("0018", 1234);
    inv.setValue("0019", 1234);
    inv.setValue("0020", 1234);
    auto* d = open();

    // A repeat count refused on the main page leaves its twin alone.
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        // Tab would normally move on. The refused text stays, and the twin keeps 1 until an entry
        // is accepted.
        typeInto(d->f530Disp, "256");
        ui.verifyDone();
    }
    EXPECT_EQ(d->f530Disp->text(), "256");
    EXPECT_EQ(d->f530Disp2->text(), "1");
    typeInto(d->f530Disp, "7");
    EXPECT_EQ(d->f530Disp2->text(), "7");

    d->Button1->click();
    TAdvPatSet2* t = d->FreqTable();
    ASSERT_NE(t, nullptr);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(t->FreqEdit[row]->text(), "12.3") << row;
    // The same text as before, but typed: the row now counts as entered, so Set writes 12.3 Hz. An
    // untouched row keeps the second decimal that was read.
    typeInto(t->FreqEdit[0], "12.3");
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::Frequency), "12.3");
    for (const char* refused : {"70", "x"}) {
        SCOPED_TRACE(refused);
        ScriptedUi ui;
        // The kinds of refusal differ: 70 is a number above the limit, a warning, while x is no
        // number at all, an error. The comparison goes through QString because two character
        // pointers would be compared by address.
        ui.expectBox(store::Msg(refused == QString("x") ? 10 : 4),
                     refused == QString("x") ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
        typeInto(t->FreqEdit[1], refused);
        ui.verifyDone();
        EXPECT_EQ(t->FreqEdit[1]->text(), refused);
        EXPECT_EQ(QApplication::focusWidget(), t->FreqEdit[1]);
        // Row 2 is where Tab leads. It must not take over anything from the refused row.
        EXPECT_EQ(t->FreqEdit[2]->text(), "12.3");
        EXPECT_EQ(d->PtnSetBuff.cell(1, PatternGrid::Frequency), "12.3");
    }
    {
        ScriptedUi ui;
        // The entry still standing is the x, so Set repeats the error and not the limit warning.
        ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
        inv.clearLog();
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        EXPECT_TRUE(t->isVisible());
    }
    // Typed and not left: the dialog's Set takes it.
    QApplication::setActiveWindow(t);
    t->FreqEdit[1]->setFocus();
    QTest::keyClick(t->FreqEdit[1], Qt::Key_A, Qt::ControlModifier);
    // Neither Return nor Tab follows, so no entry has been accepted when Set is clicked; the
    // dialog has to take the text over itself.
    QTest::keyClicks(t->FreqEdit[1], "20");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    // 1230 for the row typed as 12.3, 2000 for the one typed last, and the full 1234 for the row
    // that was not touched.
    EXPECT_EQ(w.filter(QRegularExpression("W 00(18|19|20)=")).join(","), "W 0018=1230,W 0019=2000,W 0020=1234");
    EXPECT_TRUE(w.contains("W 0530=7")) << w.join(", ").toStdString();
}

// ---- The run-mode window

TEST_F(PatternRun, TheRunModeWindowEditsCodesAndBitsAndSetWritesThem) {
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    // 0385 belongs to speed 5, which is row 4. 1 + 64 means reverse with torque limit code 2, so a
    // change of V/f has to leave bits on both sides of it alone.
    inv.setValue("0385", 1 + 64);
    inv.setValue("0018", 3000);
    inv.setValue("0531", 1);
    auto* d = open();
    d->BtnPat1->click();
    d->Button1->click();
    TAdvPatSet2* t = d->FreqTable();
    t->f380cb->click();
    t->RowButton[4]->click();
    // The run-mode window is reached through a global pointer, so it is fetched again after each
    // opening.
    TAdvDMSet* m = AdvDMSet;
    ASSERT_NE(m, nullptr);
    // The table beside the dialog, the run-mode window beside the table, neither
    // stacked on the other.
    EXPECT_EQ(besideProblems(t, d), "");
    EXPECT_EQ(besideProblems(m, t), "");
    EXPECT_TRUE(d->ModDVsbl->isChecked());
    EXPECT_EQ(m->Row(), 4);
    EXPECT_TRUE(m->RadioButton(2)->isChecked());
    m->RadioButton(9)->click();  // V/f 3
    EXPECT_EQ(d->PtnSetBuff.cell(4, PatternGrid::Vf), "2");
    EXPECT_EQ(d->PtnSetBuff.cell(4, 8), "1");
    EXPECT_EQ(d->PtnSetBuff.cell(4, 9), "0");
    EXPECT_TRUE(t->ModeLabel[4]->text().contains("V/f 3"));

    // Reverse for speed 1: the chart of group 1 mirrors its step and lights it.
    m->ComboBox1->setCurrentIndex(0);
    m->RadioButton(2)->click();
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::Direction), "1");
    EXPECT_EQ(d->PtnSetBuff.cell(0, 12), "1");
    // The chart follows the grid at once, before Set: 30 Hz of 60 moves from 70 above the axis to
    // 210 below it.
    EXPECT_EQ(ui::chart::toPixel(d->Charts[0].point[1].y()), 210);
    EXPECT_EQ(d->SlctPt1->position(), 1);

    // The operation time: 0 and 8001 refused, 8000 taken.
    for (const char* refused : {"0", "8001"}) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        m->f58Disp->setText(refused);
        QTest::keyClick(m->f58Disp, Qt::Key_Return);
        ui.verifyDone();
        // 0 and 8001 lie just outside the range of 1 to 8000. The grid keeps the 10 that was read.
        EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::ContTime), "10");
    }
    // A fraction is taken in whole units, rounded and shown.
    m->f58Disp->setText("12.5");
    QTest::keyClick(m->f58Disp, Qt::Key_Return);
    EXPECT_EQ(m->f58Disp->text(), "13");
    EXPECT_EQ(m->f58ud->position(), 13);
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::ContTime), "13");
    m->f58Disp->setText("8000");
    QTest::keyClick(m->f58Disp, Qt::Key_Return);
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::ContTime), "8000");
    // Modes 4 and 5 have no time; the time stays.
    m->RadioButton(19)->click();
    EXPECT_FALSE(m->f58Disp->isEnabled());
    EXPECT_EQ(m->f58Unit->text(), "-");
    EXPECT_FALSE(t->TimeLabel[0]->isVisibleTo(t));

    // Closed in turn by its close box, then the table by Escape, and opened again.
    m->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d->ModDVsbl->isChecked());
    // The table can be closed with the keyboard too, and FreqTable() has to be null afterwards so
    // that the button opens a new one.
    QTest::keyClick(t, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(d->FreqTable(), nullptr);
    d->Button1->click();
    t = d->FreqTable();
    ASSERT_NE(t, nullptr);
    t->RowButton[0]->click();
    m = AdvDMSet;
    ASSERT_NE(m, nullptr);
    // The global pointer alone would not prove that the window is gone. A QPointer turns null when
    // its object is destroyed.
    QPointer<TAdvDMSet> window = m;
    inv.clearLog();
    d->BtnSet->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(d->ModDVsbl->isChecked());
    const QStringList w = writes();
    // V/f code 2 adds 2*8 = 16 to the 1 + 64 that was read. This value was changed before the
    // windows were closed and opened again, so the grid carried it across.
    EXPECT_TRUE(w.contains("W 0385=" + QString::number(1 + 64 + 16))) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0381=1")) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0570=4")) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0585=8000")) << w.join(", ").toStdString();
}

// The operation time typed with the keys: a refused one stays with the focus,
// changes neither the grid nor the table's row, and stops the dialog's Set; one
// typed and not left is taken by that Set.
TEST_F(PatternRun, TheRunModeWindowsTimeGoesTheEntryPath) {
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    inv.setValue("0585", 10);
    auto* d = open();
    d->Button1->click();
    TAdvPatSet2* t = d->FreqTable();
    ASSERT_NE(t, nullptr);
    t->f380cb->click();
    t->RowButton[0]->click();
    TAdvDMSet* m = AdvDMSet;
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->f58Disp->isEnabled());
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        typeInto(m->f58Disp, "8001");
        // The message comes once for one refused entry. A second box, for instance on the way back
        // to the field, would not be expected.
        ui.verifyDone();
    }
    EXPECT_EQ(m->f58Disp->text(), "8001");
    EXPECT_EQ(QApplication::focusWidget(), m->f58Disp);
    // The table's label is filled from accepted values, so both the grid and the row still show
    // 10.
    EXPECT_EQ(d->PtnSetBuff.cell(0, PatternGrid::ContTime), "10");
    EXPECT_EQ(t->TimeLabel[0]->text(), "10");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
        inv.clearLog();
        // The dialog's Set has to reach an entry two windows away: the run-mode window belongs to
        // the table, which belongs to the dialog.
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    }
    QApplication::setActiveWindow(m);
    m->f58Disp->setFocus();
    // The selected text is still the refused 8001; it is replaced, and the new time is then left
    // without Return or Tab.
    QTest::keyClick(m->f58Disp, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m->f58Disp, "25");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0585=25")) << writes().join(", ").toStdString();
}

TEST_F(PatternRun, ARowWithoutRunModeDisablesItsRadiosAndTheNextRowEnablesThemAgain) {
    // These are the run mode, control mode and time of speed 2, which is row 1.
    trimType({"0382", "0571", "0586"});
    start();
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    d->Button1->click();
    TAdvPatSet2* t = d->FreqTable();
    t->f380cb->click();
    EXPECT_FALSE(t->ModeLabel[1]->isEnabled());
    t->RowButton[1]->click();
    TAdvDMSet* m = AdvDMSet;
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->RadioButton(3)->isEnabled());
    EXPECT_FALSE(m->RadioButton(15)->isEnabled());
    EXPECT_FALSE(m->f58Disp->isEnabled());
    // Not everything is disabled: the first radio button stays available even in a row without a
    // run mode.
    EXPECT_TRUE(m->RadioButton(1)->isEnabled());
    // Row 2 has all its parameters. The disabled state belongs to the row, so it must not stick to
    // the window when the row changes.
    m->ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(m->RadioButton(3)->isEnabled());
    EXPECT_TRUE(m->RadioButton(15)->isEnabled());
    EXPECT_TRUE(m->f58Disp->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    const QStringList w = writes();
    // The row's codes are -1 at this point, and nothing made from them may reach the inverter.
    EXPECT_TRUE(w.filter(QRegularExpression("W 0(382|571|586)=")).isEmpty()) << w.join(", ").toStdString();
}

// Nothing cut or overlapping on the main page, a group page, the table and the
// run-mode window, in both languages.
TEST_F(PatternRun, EveryFormFitsInBothLanguages) {
    const auto check = [](QWidget* w) {
        // Polishing applies style and font, on which the text sizes depend. The children are
        // polished one by one, as those on hidden pages may not have been shown yet.
        w->ensurePolished();
        for (QWidget* c : w->findChildren<QWidget*>()) c->ensurePolished();
        for (const QString& p : layoutProblems(w)) ADD_FAILURE() << p.toStdString();
    };
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        // The form look changes the application's font, so the old one is kept and put back at the
        // end of each round.
        const QFont old = QApplication::font();
        ui::ApplyFormLook();
        destroyDataForm();
        ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5", language));
        tb.reset();
        start();
        inv.setValue("0520", 1);
        inv.setValue("0003", 0);
        for (int n = 0; n < 15; ++n) {
            // The values are chosen for width: every selection at its highest code, and the
            // longest time, 8000. The control modes are mixed so that different units appear.
            inv.setValue(QString("0%1").arg(381 + n), 127);
            inv.setValue(QString("0%1").arg(570 + n), n % 4 == 3 ? 3 : 1);
            inv.setValue(QString("0%1").arg(585 + n), 8000);
        }
        auto* d = open();
        for (QWidget* page : {d->TabSheet1, d->TabSheet2}) {
            d->PageControl1->setCurrentWidget(page);
            check(d);
        }
        // The chart, its frame and the frequency button lie inside the page.
        for (QWidget* w : std::initializer_list<QWidget*>{d->Bevel1, d->PaintBox1, d->Button1, d->GroupBox4})
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
        d->Button1->click();
        TAdvPatSet2* t = d->FreqTable();
        t->f380cb->click();
        check(t);
        // The mode texts end before the row buttons.
        for (int i = 0; i < 15; ++i) {
            // The text's own wanted width is compared with the room up to the next column, since a
            // label that is too narrow cuts its text without growing.
            EXPECT_LE(t->ModeLabel[i]->sizeHint().width(), t->ContLabel[i]->x() - t->ModeLabel[i]->x()) << i;
            EXPECT_LE(t->UnitLabel[i]->x() + t->UnitLabel[i]->width(), t->RowButton[i]->x()) << i;
        }
        t->RowButton[0]->click();
        ASSERT_NE(AdvDMSet, nullptr);
        check(AdvDMSet);
        // The dialog and its windows go before the other language is loaded, since their texts
        // belong to the type loaded now.
        dlg.reset();
        QApplication::setFont(old);
    }
}

TEST_F(PatternRun, TheTerminalButtonHandsThePendingCodesOverAndTheDialogKeepsItsCombos) {
    start({{F, 36}, {S2, 39}}, {{1, 16}});
    inv.setValue("0520", 1);
    inv.setValue("0003", 0);
    auto* d = open();
    // The output block is ticked so that the end-of-pattern output belongs to what is handed over.
    d->CheckBox2->click();
    d->Button7->click();
    EXPECT_TRUE(tb->isVisible());
    // The terminal dialog shows 39 and not 38, so the negative logic is handed over with the
    // function.
    EXPECT_EQ(shownCode(terminals::Side::Input, S2), "39");
    EXPECT_EQ(shownCode(terminals::Side::Output, 1), "16");
    tb->hide();
    inv.clearLog();
    QApplication::setActiveWindow(d);
    // Called directly, as on returning from the terminal dialog. The dialog must neither read the
    // inverter again nor fill its lists anew, or pending choices would be lost.
    d->FormActivate();
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(d->P2TBcob->currentText(), "S2");
}

}  // namespace
