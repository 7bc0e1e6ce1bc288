// The speed feedback control dialog on the demo type QV7 2-1A5 (Pt(PG) 11, every
// parameter, FE16 and FA01 in hundredths of a hertz) against the simulated
// inverter, whose FE16 follows FA01 while FA00 runs the motor and whose FE33
// counts up forward and down in reverse. The poll runs on a clock the test ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "link/link_state.h"
#include "settings/advanced/speed_feedback_setting.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "support/manual_poll_clock.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgIcon;

namespace {

// A direction is shown at the second move the same way, and the first reading already counts as a
// move from 0. In the first case 5 is one rise, the repeated 5 is one standstill that leaves the
// rise counted, and 6 is the second rise, so Forward appears. The next two sixes are standstills
// two and three, which gives Stopped.
TEST(DirectionTrend, TwoMovesShowADirectionAndEveryThirdStandstillTheStop) {
    struct Case {
        const char* name;
        std::vector<double> readings;
        std::vector<DirectionTrend::Shown> shown;
    };
    using S = DirectionTrend;
    const Case cases[] = {
        // The unchanged reading of the second poll still counts toward the stop.
        {"rise then stand", {5, 5, 6, 6, 6}, {S::Nothing, S::Nothing, S::Forward, S::Nothing, S::Stopped}},
        {"fall", {-1, -2, -2}, {S::Nothing, S::Reverse, S::Nothing}},
        {"a fall breaks the rises", {1, 0, 1, 2}, {S::Nothing, S::Nothing, S::Nothing, S::Forward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trend carries its counts and the last reading from call to call, so each case needs
        // a fresh one.
        DirectionTrend t;
        std::vector<DirectionTrend::Shown> shown;
        for (double v : c.readings) shown.push_back(t.next(v));
        EXPECT_EQ(shown, c.shown);
    }
}

// The digits are taken as hexadecimal and the last decimal digit of the result is returned: 12
// becomes 18 and gives 8. A value that is not whole has no digit and gives nullopt.
TEST(EncoderDigit, TheValueIsReadAsHexadecimal) {
    EXPECT_EQ(EncoderDigit(12, false), 8);  // 0x12 = 18
    EXPECT_EQ(EncoderDigit(1, false), 1);
    EXPECT_EQ(EncoderDigit(2, false), 2);
    EXPECT_EQ(EncoderDigit(10, false), 6);  // 0x10 = 16
    EXPECT_EQ(EncoderDigit(1.5, false), std::nullopt);
}

// The second argument is the step in use. At 10 the step becomes 1, at 101 it becomes 10, and in
// between the present step is kept, so the same 50 gives 10 on the way down and 1 on the way up.
TEST(DetectionTimeStep, StepsByOneUpToTenAndByTenAboveAHundred) {
    EXPECT_EQ(DetectionTimeStep(10, 10), 1);
    EXPECT_EQ(DetectionTimeStep(101, 1), 10);
    EXPECT_EQ(DetectionTimeStep(50, 10), 10);  // after 150 it stays
    EXPECT_EQ(DetectionTimeStep(50, 1), 1);
}

// The clock is a member, so it exists before a test opens a dialog, and polls come only when the
// test ticks. FBSetPage is a global and is set anew for each test, so no page choice carries over.
class SpeedFeedback : public LinkedForms {
protected:
    explicit SpeedFeedback(const char* type = "QV7", const char* cpu = "100")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        FBSetPage = 1;
    }
    std::unique_ptr<TAdvFBSet> open() {
        auto d = std::make_unique<TAdvFBSet>();
        d->show();
        QApplication::setActiveWindow(d.get());
        // Activation may arrive later through the event loop, so it is awaited for up to two
        // seconds. The log is cleared afterwards, which leaves out the reads made while showing.
        const bool active = QTest::qWaitFor([&d] { return d->isActiveWindow(); }, 2000);
        EXPECT_TRUE(active);
        inv.clearLog();
        return d;
    }
    // The writes without the access code around the hidden parameters.
    QStringList driveWrites() const { return writes().filter(QRegularExpression("^(?!P FB91)")); }
    // This box has only an OK button, so it announces the change of mode and cannot refuse it. In
    // these tests it comes up when Set is about to write 0015.
    static ExpectedBox modeQuestion() {
        return {store::Msg(68), false, store::MsgCaption, MsgIcon::Warning, ui::MsgButtons::Ok};
    }
    ManualPollClocks clock;
};

class SpeedFeedbackReduced : public SpeedFeedback {
protected:
    SpeedFeedbackReduced() : SpeedFeedback("QM3", "200") {}
};

TEST_F(SpeedFeedback, ShowsThePgDataAndWritesBackUntouchedValues) {
    connectSim();
    inv.setValue("0015", 12);  // above Pt(PG): a PG mode all the same
    inv.setValue("0623", 1250);
    // 1250 is 12.5 in the field, but the arrows hold only the whole 12. The 1250 written below
    // shows that an untouched value goes back as it was read, not as 1200 from the arrows.
    auto d = open();
    EXPECT_EQ(d->PtPG, 11);
    EXPECT_TRUE(d->Ptcb->isChecked());
    EXPECT_EQ(d->PtDmy->text(), "12");
    EXPECT_EQ(d->f367Disp->text(), "500");
    EXPECT_EQ(d->f368cob->currentText(), "Two phases");
    EXPECT_EQ(d->f411Disp->text(), "4");
    EXPECT_TRUE(d->f623cb->isChecked());
    EXPECT_EQ(d->f623Disp->text(), "12.5");
    EXPECT_EQ(d->f623ud->position(), 12);
    EXPECT_FALSE(d->f624cb->isChecked());
    EXPECT_EQ(d->f624Disp->text(), "0.0");
    EXPECT_FALSE(d->f624Disp->isEnabled());
    EXPECT_EQ(d->f622Disp->text(), "10.00");
    // Before the first poll the direction field shows the same word as the Stop button.
    EXPECT_EQ(d->DrctFB->text(), d->Button3->text());
    EXPECT_EQ(d->Memo1->lines(), QStringList{"The motor turns during the test. Make sure that it may run freely."});
    EXPECT_TRUE(d->Button2->isEnabled());
    ScriptedUi ui;
    ui.expectBox(modeQuestion());
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    // The mode goes back as 12, the value read, and is not replaced by the type's own PG mode 11.
    EXPECT_EQ(driveWrites(), (QStringList{"W 0367=500", "W 0368=2", "W 0411=4", "W 0623=1250", "W 0624=0",
                                          "W 0622=1000", "W 0015=12"}));
}

// With the box unticked only the encoder data and the poles are written, and the protection values
// and the mode stay out. Ticking it adds them, with 11 as the mode because the 3 that was read is
// no PG mode.
TEST_F(SpeedFeedback, TheModeIsWrittenOnlyWhenTheBoxIsTickedOrChanged) {
    connectSim();
    inv.setValue("0015", 3);  // sensorless vector: unticked
    {
        auto d = open();
        EXPECT_FALSE(d->Ptcb->isChecked());
        EXPECT_FALSE(d->Button2->isEnabled());
        EXPECT_FALSE(d->f623cb->isEnabled());
        d->BtnSet->click();
        EXPECT_EQ(driveWrites(), (QStringList{"W 0367=500", "W 0368=2", "W 0411=4"}));
        EXPECT_EQ(inv.value("0015"), 3);
    }
    auto d = open();
    d->Ptcb->click();
    EXPECT_TRUE(d->f623cb->isEnabled());
    EXPECT_TRUE(d->Button2->isEnabled());
    // Ticked and unticking the over-speed box writes 0 for it.
    d->f623cb->click();
    d->f623Disp->setText("3");
    // The second click unticks the box again. The 3 stays typed in the field, but the box decides
    // and 0 is written.
    d->f623cb->click();
    ScriptedUi ui;
    ui.expectBox(modeQuestion());
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_EQ(driveWrites(), (QStringList{"W 0367=500", "W 0368=2", "W 0411=4", "W 0623=0", "W 0624=0",
                                          "W 0622=1000", "W 0015=11"}));
}

TEST_F(SpeedFeedback, PhasesNoItemNamesAreLockedAndNeverWritten) {
    connectSim();
    inv.setValue("0368", 0);
    inv.setValue("0015", 11);
    auto d = open();
    // Index 0 is only what the list shows when no item fits. Writing it would replace the unknown
    // 0 in the inverter with that item's code, which is why the list is locked.
    EXPECT_EQ(d->f368cob->currentIndex(), 0);
    EXPECT_FALSE(d->f368cob->isEnabled());
    EXPECT_FALSE(d->Label2->isEnabled());
    // Nor by a test and the close after it.
    d->Button2->click();
    ASSERT_TRUE(d->TestRunning());
    // Stop unlocks the fields that the test had locked. This list has to stay locked, because its
    // value is still unknown.
    d->Button3->click();
    EXPECT_FALSE(d->f368cob->isEnabled());
    d->close();
    for (const QString& w : driveWrites()) EXPECT_FALSE(w.contains("0368")) << w.toStdString();
    EXPECT_EQ(inv.value("0368"), 0);
}

TEST_F(SpeedFeedback, TheEncoderDigitAllowsPgDisconnectionProtection) {
    connectSim();
    inv.setValue("0015", 11);
    inv.setValue("0369", 1);
    // 12 gives the digit 8 and allows the box, as 2 does, while the digit 1 locks it. The tick
    // follows 0369 alone and stays on even when the box is locked.
    for (const auto& [fe47, allowed] : {std::pair{12, true}, std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(fe47);
        inv.setValue("FE47", fe47);
        auto d = open();
        EXPECT_TRUE(d->f369cb->isChecked());
        EXPECT_EQ(d->f369cb->isEnabled(), allowed);
        EXPECT_EQ(d->Label5->isEnabled(), allowed);
    }
}

TEST_F(SpeedFeedback, TheDisconnectionBoxWritesItsCodeOnlyWhenClickedAndKeepsOthers) {
    connectSim();
    inv.setValue("0015", 11);
    inv.setValue("FE47", 12);
    struct Case {
        int stored;
        bool ticked, click;
        const char* written;
    };
    // 2 names no state: shown unticked and, untouched, written back as read.
    for (const Case& c : {Case{1, true, false, "W 0369=1"}, Case{1, true, true, "W 0369=0"},
                          Case{0, false, true, "W 0369=1"}, Case{2, false, false, "W 0369=2"}}) {
        // The number names the case in a failure message: stored 1 with a click gives 11, stored 2
        // without one gives 20.
        SCOPED_TRACE(c.stored * 10 + c.click);
        inv.setValue("0369", c.stored);
        auto d = open();
        EXPECT_EQ(d->f369cb->isChecked(), c.ticked);
        if (c.click) d->f369cb->click();
        ScriptedUi ui;
        ui.expectBox(modeQuestion());
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_EQ(driveWrites().filter("0369"), QStringList{c.written});
    }
}

// The position counts hundredths, so 150 reads 1.50. The order matters: 50 keeps the step of 10
// only because 150 came before it, and the step returns to 1 at 10.
TEST_F(SpeedFeedback, TheDetectionTimeStepStaysBetweenTenAndAHundred) {
    auto d = open();
    EXPECT_EQ(d->f622ud->position(), 1000);
    d->f622ud->setPosition(150);
    EXPECT_EQ(d->f622ud->increment(), 10);
    EXPECT_EQ(d->f622Disp->text(), "1.50");
    d->f622ud->setPosition(50);
    EXPECT_EQ(d->f622ud->increment(), 10);
    d->f622ud->setPosition(10);
    EXPECT_EQ(d->f622ud->increment(), 1);
}

// One dialog goes through a forward run, a stop and a reverse run. The simulator supplies the
// frequency and the counter, and each tick is one poll.
TEST_F(SpeedFeedback, TheTestRunsTheMotorAndThePollFollowsIt) {
    connectSim();
    inv.setValue("0015", 11);
    auto d = open();
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.interval(), TAdvFBSet::PollInterval);
    d->Edit4->setText("15");
    d->f367Disp->setText("1024");
    d->Button2->click();
    ASSERT_TRUE(d->TestRunning());
    // The mode is set to 0 first and the encoder data follow. The frequency, 15 Hz as 1500, comes
    // before the run command, so the motor does not start until everything else has been written.
    EXPECT_EQ(driveWrites(), (QStringList{"W 0015=0", "W 0367=1024", "W 0368=2", "W 0411=4", "P FA01=1500",
                                          "P FA00=50176"}));
    // The live writes leave the store alone.
    EXPECT_EQ(store::TheStore->rawValue(store::FindParaIndex("0367")), 500);
    EXPECT_FALSE(d->Button2->isEnabled());
    EXPECT_TRUE(d->Button3->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{d->f367Disp, d->f368cob, d->f411Disp, d->ComboBox2,
                                                      d->Edit4, d->BtnSet})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Stop stays usable whatever the box shows.
    d->Ptcb->click();
    EXPECT_TRUE(d->Button3->isEnabled());
    d->Ptcb->click();

    // The frequency is there after one poll, but the direction needs a second one, since it takes
    // two rises of the counter.
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->FreqFB->text(), "15");
    clock.tick();
    EXPECT_EQ(d->DrctFB->text(), d->ComboBox2->itemText(0));

    inv.clearLog();
    d->Button3->click();
    EXPECT_FALSE(d->TestRunning());
    EXPECT_EQ(driveWrites(), QStringList{"P FA00=0"});
    EXPECT_TRUE(d->BtnSet->isEnabled());
    EXPECT_TRUE(d->f367Disp->isEnabled());
    clock.tick();
    EXPECT_EQ(d->FreqFB->text(), "0");

    // Reverse: the counter falls.
    d->ComboBox2->setCurrentIndex(1);
    d->Button2->click();
    // Again two polls are needed, this time for two falls of the counter.
    clock.tick();
    clock.tick();
    EXPECT_EQ(d->DrctFB->text(), d->ComboBox2->itemText(1));
    d->Button3->click();
}

TEST_F(SpeedFeedback, TheDirectionFollowsTheCounterPollByPoll) {
    connectSim();
    auto d = open();
    const QString forward = d->ComboBox2->itemText(0), stop = d->Button3->text();
    // These are the readings of the first trend case, seen through the dialog. Where the trend
    // gives Nothing, the field keeps its last word: the second poll still shows stop and the
    // fourth still shows forward.
    const std::pair<int, QString> polls[] = {{5, stop}, {5, stop}, {6, forward}, {6, forward}, {6, stop}};
    for (const auto& [fe33, shown] : polls) {
        inv.setValue("FE33", fe33);
        ASSERT_TRUE(clock.tick());
        EXPECT_EQ(d->DrctFB->text(), shown) << fe33;
    }
}

// Only values that the test changed are put back. 0411 was 4 and the test wrote 6, and the mode
// was 11 and became 0, while 0367 and 0368 were written unchanged and need no second write.
TEST_F(SpeedFeedback, ClosingWithoutSetStopsTheMotorAndPutsBackWhatTheTestChanged) {
    connectSim();
    inv.setValue("0015", 11);
    for (const bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "after Stop" : "during the test");
        auto d = open();
        d->f411Disp->setText("6");
        d->Button2->click();
        ASSERT_TRUE(d->TestRunning());
        if (stopFirst) d->Button3->click();
        // The log starts anew here, so the stop command expected below comes from closing, even in
        // the round where Stop was already pressed.
        inv.clearLog();
        d->close();
        EXPECT_FALSE(d->isVisible());
        // The motor first, then the values as they were shown.
        EXPECT_EQ(driveWrites(), (QStringList{"P FA00=0", "W 0411=4", "W 0015=11"}));
        EXPECT_EQ(inv.value("FA00"), 0);
        EXPECT_EQ(inv.value("0411"), 4);
        EXPECT_EQ(inv.value("0015"), 11);
    }
    // Without a test, closing writes nothing at all.
    auto d = open();
    d->f411Disp->setText("6");
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(writes().isEmpty());
}

// Set writes the complete block, which also takes the mode from the test's 0 back to 11. Closing
// afterwards sends the stop command but puts no old values back over those just written.
TEST_F(SpeedFeedback, SetAfterATestKeepsWhatItWritesAndStopsTheMotor) {
    connectSim();
    inv.setValue("0015", 11);
    auto d = open();
    d->Button2->click();
    d->Button3->click();
    inv.clearLog();
    ScriptedUi ui;
    ui.expectBox(modeQuestion());
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_EQ(driveWrites(), (QStringList{"W 0367=500", "W 0368=2", "W 0411=4", "W 0623=0", "W 0624=0",
                                          "W 0622=1000", "W 0015=11", "P FA00=0"}));
}

// While the stop command cannot be delivered the motor may still be turning, so the dialog stays
// in its running state: Set remains locked and Stop remains usable for another attempt.
TEST_F(SpeedFeedback, AFailedStopIsReportedAndTheTestGoesOn) {
    connectSim();
    inv.setValue("0015", 11);
    auto d = open();
    d->Button2->click();
    ASSERT_TRUE(d->TestRunning());
    failTransfersOf("FA00");
    const QString title = store::TheStore->title(store::FindParaIndex("FA00"));
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + " " + title, MsgIcon::Error);
        d->Button3->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(d->TestRunning());
    EXPECT_TRUE(d->Button3->isEnabled());
    EXPECT_FALSE(d->BtnSet->isEnabled());
    healTransfers();
    d->Button3->click();
    EXPECT_FALSE(d->TestRunning());
    EXPECT_EQ(inv.value("FA00"), 0);
}

// The frequency comes just before the run command, so its failure means that the run command is
// not sent at all. The stop command is sent nevertheless, and the dialog returns to idle with its
// buttons usable.
TEST_F(SpeedFeedback, AFailedStartIsReportedStopsTheMotorAndStaysIdle) {
    connectSim();
    inv.setValue("0015", 11);
    auto d = open();
    failTransfersOf("FA01");
    const QString title = store::TheStore->title(store::FindParaIndex("FA01"));
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + " " + title, MsgIcon::Error);
        d->Button2->click();
        ui.verifyDone();
    }
    EXPECT_FALSE(d->TestRunning());
    EXPECT_TRUE(driveWrites().endsWith("P FA00=0"));
    EXPECT_FALSE(driveWrites().contains("P FA00=50176"));
    EXPECT_TRUE(d->BtnSet->isEnabled());
    EXPECT_TRUE(d->Button2->isEnabled());
}

TEST_F(SpeedFeedback, AFailedPollReadShowsAnErrorNotZero) {
    connectSim();
    auto d = open();
    // Only the frequency read fails. The direction comes from another parameter and keeps its
    // text, so the two fields report their errors separately.
    failTransfersOf("FE16");
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->FreqFB->text(), "Err.");
    EXPECT_NE(d->DrctFB->text(), "Err.");
    // Now the inverter answers nothing, so the direction fails too and a new test cannot be
    // started.
    inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
    clock.tick();
    EXPECT_EQ(d->DrctFB->text(), "Err.");
    EXPECT_FALSE(d->Button2->isEnabled());
}

// Both ways of writing to the inverter check the entries first. Each case spoils one entry, tries
// the test and Set, and mends the entry, so the next case meets only its own wrong value.
TEST_F(SpeedFeedback, RejectedEntriesStopSetAndTheTest) {
    connectSim();
    inv.setValue("0015", 11);
    auto d = open();
    struct Case {
        QWidget* control;
        std::function<void()> spoil, mend;
        int message;
    } cases[] = {
        {d->f367Disp, [&] { d->f367Disp->setText("0"); }, [&] { d->f367Disp->setText("500"); }, 4},
        {d->f368cob, [&] { d->f368cob->setEditText("Three"); }, [&] { d->f368cob->setCurrentIndex(1); }, 10},
        {d->Edit4, [&] { d->Edit4->setText("401"); }, [&] { d->Edit4->setText("2"); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        c.spoil();
        // The other page is put in front, so that page 0 afterwards shows the dialog went to the
        // rejected entry.
        d->PageControl1->setCurrentIndex(1);
        {
            ScriptedUi ui;
            ExpectedBox box;
            box.text = store::Msg(c.message);
            ui.expectBox(box);
            d->Button2->click();
            ui.verifyDone();
        }
        EXPECT_FALSE(d->TestRunning());
        EXPECT_TRUE(table::InputErrorFlag);
        // The test frequency in Edit4 belongs to the test alone. Set has no reason to refuse it,
        // so Set is tried only for the other two cases.
        if (c.control != d->Edit4) {
            ScriptedUi ui;
            ExpectedBox box;
            box.text = store::Msg(c.message);
            ui.expectBox(box);
            d->BtnSet->click();
            ui.verifyDone();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        }
        EXPECT_TRUE(driveWrites().isEmpty());
        c.mend();
    }
}

// A type without the PG mode gets 999 as its code, which locks the box and everything that depends
// on it. Set brings up no question because it writes no mode.
TEST_F(SpeedFeedbackReduced, WithoutAPgModeTheBoxIsOffAndTheModeNeverWritten) {
    connectSim();
    auto d = open();
    EXPECT_EQ(d->PtPG, 999);
    EXPECT_FALSE(d->Ptcb->isEnabled());
    EXPECT_FALSE(d->Ptcb->isChecked());
    EXPECT_FALSE(d->f367Disp->isEnabled());
    EXPECT_FALSE(d->Button2->isEnabled());
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The unfiltered log is compared here, so not even an access code may have been sent.
    EXPECT_EQ(writes(), QStringList{"W 0411=4"});  // the poles, which the type has
}

}  // namespace
