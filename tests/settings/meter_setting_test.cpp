// The meter setting dialog on the demo types against the simulated inverter:
// QV7 has both meters (the AM gain in tenths), QM3 only the FM meter. The poll
// runs on a clock the test ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "link/link_state.h"
#include "settings/setting_pages.h"
#include "settings/standard/meter_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "support/manual_poll_clock.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;

namespace {

// Parameter 0005 holds the FM item and 0006 its gain; 0670 and 0671 do the same for AM, the gain
// in tenths. Tests put values in the inverter before open(), act on the dialog, then compare the
// write log, which open() has just emptied.
class MeterSetting : public LinkedForms {
protected:
    // TEST_F builds a fixture without arguments, so both parameters have defaults;
    // MeterSettingReduced passes its own type through them.
    explicit MeterSetting(const char* type = "QV7", const char* cpu = "100")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        // These globals outlive a test: the wizard test leaves WizardBackFlag true, and TearDown
        // resets only WizardActive.
        WizardActive = false;
        WizardBackFlag = false;
        MetSetPage = 1;
        // This is the value of 0005 that makes the dialog treat the FM terminal as grey. The
        // unlisted values 12 and 20 used below must differ from it, or their live and Set writes
        // of the item would be held back.
        terminals::FmslOutValue = 31;
    }
    void TearDown() override {
        WizardActive = false;
        LinkedForms::TearDown();
    }
    // The dialog shown and active, its reads out of the log.
    std::unique_ptr<TStdMetSet> open() {
        auto d = std::make_unique<TStdMetSet>();
        d->show();
        // The poll runs only while the dialog is active, so showing it is not enough for the tests
        // that tick the clock.
        activate(d.get());
        inv.clearLog();
        return d;
    }
    // Activation may arrive only after the event loop has run, hence the wait of up to 2000 ms.
    // The assertion leaves this helper alone on failure; the calling test goes on.
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 2000));
    }
    // Only the "W" writes (the poll opens the hidden monitors with "P").
    QStringList wWrites() const { return writes().filter(QRegularExpression("^W ")); }
    // This reads the program's own table as an unscaled number, while inv.value() asks the
    // simulated inverter. Live writes change only the latter, so tests compare the two.
    double stored(const char* comNo) const { return store::TheStore->rawValue(store::FindParaIndex(comNo)); }

    ManualPollClocks clock;
};

class MeterSettingReduced : public MeterSetting {
protected:
    MeterSettingReduced() : MeterSetting("QM3", "200") {}
};

TEST_F(MeterSetting, ShowsItemsAndGainsFromTheTypeAndWritesNothing) {
    connectSim();
    inv.setValue("0005", 2);
    inv.setValue("0006", 640);
    inv.setValue("0670", 6);
    inv.setValue("0671", 515);  // 51.5 at scale 10
    auto d = open();
    EXPECT_EQ(d->ComboBox1->currentText(), "Output current");
    EXPECT_EQ(d->Label3->text(), "Output current");
    EXPECT_EQ(d->ComboBox2->currentText(), "Rotation speed");
    EXPECT_EQ(d->ComboBox1->count(), 9);
    EXPECT_EQ(d->TrackBar1->maximum(), 1280);
    EXPECT_EQ(d->TrackBar1->value(), 640);
    EXPECT_EQ(d->UpDown1->position(), 640);
    EXPECT_EQ(d->TrackBar2->maximum(), 128);
    // The AM bar moves in whole units: 515 tenths is 51.5 and shows as 51. The bar alone therefore
    // can't give back the gain, and the Set below must still write 515, not 510.
    EXPECT_EQ(d->TrackBar2->value(), 51);
    // The AM bar steps as the FM bar does.
    EXPECT_EQ(d->TrackBar1->pageStep(), 1280 / 25);
    // Integer division gives 51 for both bars, so one page step covers about two fifths of the AM
    // bar's 128.
    EXPECT_EQ(d->TrackBar2->pageStep(), 1280 / 25);
    EXPECT_FALSE(d->FmGrey());
    EXPECT_TRUE(d->TrackBar1->isEnabled());
    EXPECT_TRUE(d->Label7->isEnabled());
    EXPECT_TRUE(wWrites().isEmpty());
    // Set untouched writes back what was read, the gain in tenths too.
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(wWrites(), (QStringList{"W 0005=2", "W 0006=640", "W 0670=6", "W 0671=515"}));
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(MeterSetting, TheGreyFmTerminalIsReleasedOnlyByOk) {
    connectSim();
    inv.setValue("0005", 31);  // the FM terminal serves a terminal function
    {
        auto d = open();
        EXPECT_TRUE(d->FmGrey());
        EXPECT_EQ(terminals::fontColour(d->ComboBox1), terminals::markColour(terminals::FontMark::BtnShadow));
        d->BtnSet->click();
        // No write of 0005 appears: while the terminal is grey, Set leaves the item at 31 and
        // writes just the other three parameters.
        EXPECT_EQ(wWrites(), (QStringList{"W 0006=512", "W 0670=2", "W 0671=512"}));
    }
    auto d = open();
    ScriptedUi ui;
    // The answer has to be queued before the index changes, because the question is asked inside
    // setCurrentIndex.
    ui.expectBox({store::Msg(94) + "\n" + store::Msg(96) + " -> Output voltage", false, store::MsgCaption,
                  ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::MsgResult::Cancel});
    d->ComboBox1->setCurrentIndex(3);
    // Cancel must leave both the inverter and the grey state as they were, so that the next choice
    // asks again.
    EXPECT_TRUE(wWrites().isEmpty());
    EXPECT_TRUE(d->FmGrey());
    ui.expectBox({store::Msg(94) + "\n" + store::Msg(96) + " -> Torque", false, std::nullopt, ui::MsgIcon::Warning,
                  std::nullopt, ui::MsgResult::Ok});
    d->ComboBox1->setCurrentIndex(5);
    EXPECT_EQ(wWrites(), QStringList{"W 0005=5"});
    EXPECT_FALSE(d->FmGrey());
    EXPECT_EQ(terminals::fontColour(d->ComboBox1), terminals::markColour(terminals::FontMark::WindowText));
    // Released: no more questions, and Set writes the item again.
    d->ComboBox1->setCurrentIndex(1);
    d->BtnSet->click();
    ui.verifyDone();
    // Item 1 appears twice: once as the live write of the choice, once from Set. The first entry
    // is the write that released the terminal.
    EXPECT_EQ(wWrites(), (QStringList{"W 0005=5", "W 0005=1", "W 0005=1", "W 0006=512", "W 0670=2", "W 0671=512"}));
}

TEST_F(MeterSetting, ClosingWithoutSetPutsBackWhatTheLiveWritesChanged) {
    connectSim();
    // 20 is no [Meter] value: the list stays unchosen and 20 is what goes back.
    for (int item : {0, 20}) {
        SCOPED_TRACE(item);
        inv.setValue("0005", item);
        inv.setValue("0006", 512);
        auto d = open();
        EXPECT_EQ(d->ComboBox1->currentIndex(), item == 0 ? 0 : -1);
        d->TrackBar1->setValue(300);
        d->ComboBox1->setCurrentIndex(2);
        // Live writes follow the order of the person's actions, here the gain before the item.
        EXPECT_EQ(wWrites(), (QStringList{"W 0006=300", "W 0005=2"}));
        EXPECT_EQ(d->UpDown1->position(), 300);
        EXPECT_EQ(d->TrackBar1->toolTip(), "300");
        EXPECT_EQ(stored("0006"), 512);  // live writes leave the store alone
        inv.clearLog();
        d->close();
        EXPECT_FALSE(d->isVisible());
        // Putting back goes item first, then gain, whatever order they were changed in, and leaves
        // out the AM parameters, which were not touched.
        EXPECT_EQ(wWrites(), (QStringList{QString("W 0005=%1").arg(item), "W 0006=512"}));
        EXPECT_EQ(inv.value("0005"), item);
        EXPECT_EQ(inv.value("0006"), 512);
    }
    // Untouched, Escape writes nothing at all.
    auto d = open();
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(wWrites().isEmpty());
}

TEST_F(MeterSetting, BackInTheWizardPutsTheValuesBackAndKeepsTheWizard) {
    connectSim();
    WizardActive = true;
    int choice = -1;
    // The receiver captures a local variable by reference, so it is taken out again below before
    // that variable goes out of scope.
    SetWizardChoiceReceiver([&choice](int item) { choice = item; });
    auto d = open();
    EXPECT_TRUE(d->BtnEnd->isVisible() && d->BtnBack->isVisible() && d->Button10->isVisible());
    EXPECT_FALSE(d->BtnSet->isVisible());
    // One step of the AM bar is ten in the inverter: 60 goes out as 600, and Back then restores
    // 512.
    d->TrackBar2->setValue(60);
    d->BtnBack->click();
    SetWizardChoiceReceiver({});
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(choice, 1);
    EXPECT_TRUE(WizardBackFlag);
    EXPECT_TRUE(WizardActive);
    EXPECT_EQ(wWrites(), (QStringList{"W 0671=600", "W 0671=512"}));
    // Finish sets and leaves the wizard to end; Cancel ends it.
    auto f = open();
    // WizardActive is still true after Back, so this dialog and the next one open with the
    // wizard's buttons too.
    f->BtnEnd->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    auto c = open();
    c->Button10->click();
    EXPECT_FALSE(WizardActive);
}

TEST_F(MeterSetting, OfflineSetStoresTheItemsOnly) {
    auto d = open();
    EXPECT_FALSE(d->TrackBar1->isEnabled());
    EXPECT_FALSE(d->Label3->isEnabled());
    d->ComboBox1->setCurrentIndex(4);
    d->ComboBox2->setCurrentIndex(7);
    // A disabled bar can still be moved from code. Doing so shows that an offline Set ignores the
    // gain, which stays 512 in the store, while both items are stored.
    d->TrackBar1->setValue(100);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(stored("0005"), 4);
    EXPECT_EQ(stored("0670"), 7);
    EXPECT_EQ(stored("0006"), 512);
}

TEST_F(MeterSetting, ThePollRunsOnlyWhileTheDialogIsActive) {
    connectSim();
    inv.setValue("0005", 6);   // rotation speed: signed 32 bits
    inv.setValue("0670", 5);   // torque: signed 16 bits in tenths
    inv.setValue("FE40", -1500);
    inv.setValue("FE18", -253);
    auto d = open();
    EXPECT_EQ(clock.interval(), TStdMetSet::PollInterval);
    EXPECT_TRUE(clock.running());
    ASSERT_TRUE(clock.tick());
    // The two monitors scale differently: the speed's raw -1500 gains a decimal without being
    // divided, the torque's raw -253 is divided by ten.
    EXPECT_EQ(d->Label7->text(), "-1500.0");
    EXPECT_EQ(d->Label10->text(), "-25.3");
    EXPECT_EQ(stored("FE40"), -1500);  // the table shows the last value polled
    EXPECT_TRUE(wWrites().isEmpty());

    // Another window active: no ticks until the dialog is active again.
    QWidget other;
    other.show();
    activate(&other);
    EXPECT_FALSE(clock.running());
    activate(d.get());
    EXPECT_TRUE(clock.running());

    // A failed monitor read disables that meter and stops the poll.
    const int fe40 = store::FindParaIndex("FE40");
    // The fixture keeps ownership through rsset; the lambdas borrow the plain pointer and must not
    // be called after it is gone.
    connection::TRSset* link = rsset.get();
    // Only FE40 fails here; every other transfer still goes through, so the stopped poll is due to
    // this one monitor.
    table::SetParameterTransfer([link, fe40](int index, const QString& value, bool& error, const QString& command) {
        if (index == fe40) {
            error = true;
            return quint32(0);
        }
        return link->TransferParameter(index, value, error, command);
    });
    clock.tick();
    EXPECT_FALSE(clock.running());
    EXPECT_FALSE(d->TrackBar1->isEnabled());
    EXPECT_FALSE(d->Label7->isEnabled());
    // The next activation starts it again.
    table::SetParameterTransfer([link](int index, const QString& value, bool& error, const QString& command) {
        return link->TransferParameter(index, value, error, command);
    });
    // The dialog has to lose the activation first, since activating a window that is already
    // active brings no new event.
    activate(&other);
    activate(d.get());
    // Activation itself enables the bar again, before any tick has read the monitor.
    EXPECT_TRUE(d->TrackBar1->isEnabled());
    inv.setValue("FE40", 900);
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->Label7->text(), "900.0");
}

TEST_F(MeterSetting, AnItemWithoutItsMonitorDisablesItsGainFromTheNextTick) {
    connectSim();
    auto d = open();
    d->ComboBox1->setCurrentIndex(8);  // its monitor is not in the type
    EXPECT_EQ(d->Label3->text(), store::MsgNoMatch);
    // Choosing the item changes the label at once, but the bar is disabled only by the poll, hence
    // the check on each side of the tick.
    EXPECT_TRUE(d->TrackBar1->isEnabled());
    clock.tick();
    EXPECT_FALSE(d->TrackBar1->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    // Set passes over the gain of a disabled bar, though it may write the other parameters.
    for (const QString& w : wWrites()) EXPECT_FALSE(w.startsWith("W 0006")) << w.toStdString();
}

TEST_F(MeterSetting, AnUnlistedItemIsKeptAndItsGainCanStillBeCalibrated) {
    connectSim();
    inv.setValue("0005", 12);  // no [Meter] item has it
    inv.setValue("0006", 640);
    auto d = open();
    EXPECT_EQ(d->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(d->Label3->text(), store::MsgNoMatch);
    ASSERT_TRUE(clock.tick());
    // No monitor is known: nothing is read for it, and there is nothing to adjust by.
    EXPECT_EQ(d->Label7->text(), store::MsgNoMatch);
    EXPECT_FALSE(d->Label7->isEnabled());
    EXPECT_FALSE(d->Button2->isEnabled());
    ASSERT_TRUE(d->TrackBar1->isEnabled());
    ASSERT_TRUE(d->UpDown1->isEnabled());
    // Calibrated by hand with the arrow, as a person clicks it.
    QTest::mouseClick(d->UpDown1, Qt::LeftButton, {}, d->UpDown1->upRect().center());
    EXPECT_EQ(wWrites(), QStringList{"W 0006=641"});
    // Unlike an item that is listed but lacks its monitor, an unlisted one must leave the bar
    // enabled after a further tick; otherwise Set would drop the 641.
    clock.tick();
    EXPECT_TRUE(d->TrackBar1->isEnabled());
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(wWrites().contains("W 0006=641")) << wWrites().join(", ").toStdString();
    // Whether Set writes the item is left open; if it does, it has to be the 12 that was read, not
    // a value derived from the list's index of -1.
    for (const QString& w : wWrites().filter("0005")) EXPECT_EQ(w, "W 0005=12");
    EXPECT_EQ(inv.value("0005"), 12);
    EXPECT_EQ(inv.value("0006"), 641);
}

TEST_F(MeterSetting, PositionZeroWritesNothingLiveAndTheArrowsStepTheBar) {
    connectSim();
    auto d = open();
    // Zero moves the bar without a live write, so the log starts only with the step to 1.
    d->TrackBar1->setValue(0);
    EXPECT_TRUE(wWrites().isEmpty());
    d->UpDown1->step(+1);
    EXPECT_EQ(d->TrackBar1->value(), 1);
    EXPECT_EQ(d->UpDown1->position(), 1);
    d->UpDown1->step(+1);
    EXPECT_EQ(wWrites(), (QStringList{"W 0006=1", "W 0006=2"}));
}

TEST_F(MeterSetting, TheArrowsStepFromTheGainHeldAndTheCloseBoxPutsItBack) {
    connectSim();
    inv.setValue("0671", 517);  // 51.7: the bar shows 51
    auto d = open();
    d->PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(d->TrackBar2->isEnabled());
    EXPECT_EQ(d->TrackBar2->value(), 51);
    d->UpDown2->step(+1);
    // The arrow adds one whole unit to the gain held, not to the bar: 517 + 10 = 527. Starting
    // from the bar's 51 would give 520 and lose the fraction.
    EXPECT_EQ(wWrites(), QStringList{"W 0671=527"});
    EXPECT_EQ(d->TrackBar2->value(), 52);
    EXPECT_EQ(d->UpDown2->position(), 52);
    d->UpDown2->step(-1);
    d->UpDown2->step(-1);
    // Two steps down from 527 pass through the original 517 to 507, the last digit kept
    // throughout.
    EXPECT_EQ(wWrites(), (QStringList{"W 0671=527", "W 0671=517", "W 0671=507"}));
    EXPECT_EQ(d->TrackBar2->value(), 50);
    inv.clearLog();
    d->close();
    // Closing restores the 517 read at opening with a single write, not one for each step.
    EXPECT_EQ(wWrites(), QStringList{"W 0671=517"});
    EXPECT_EQ(inv.value("0671"), 517);

    // Set writes the gain the arrows left.
    d = open();
    // The new dialog has read the restored 517, so one step gives 527 again.
    d->UpDown2->step(+1);
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(wWrites().contains("W 0671=527")) << wWrites().join(", ").toStdString();
}

TEST_F(MeterSetting, ARefusedReadingIsReportedAndSetWritesNothing) {
    connectSim();
    auto d = open();
    // The check runs when the edit loses the focus, so it must really have it first.
    d->Edit1->setFocus();
    ASSERT_TRUE(d->Edit1->hasFocus());
    d->Edit1->setText("abc");
    {
        // Leaving it reports it and brings the focus back.
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
        d->BtnSet->setFocus();
        ui.verifyDone();
    }
    EXPECT_EQ(QApplication::focusWidget(), d->Edit1);
    EXPECT_TRUE(table::InputErrorFlag);
    {
        // Set reports it again and writes nothing while it stands.
        inv.clearLog();
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(d->isVisible());
    // This looks at all writes rather than just the "W" ones, so a refused Set may not send
    // anything else either.
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_FALSE(table::SetDoneFlag);
    EXPECT_EQ(d->Edit1->text(), "abc");
    // Another refused text is reported again.
    d = open();
    d->Edit1->setFocus();
    for (const char* text : {"abc", "500"}) {
        d->Edit1->setText(text);
        ScriptedUi ui;
        // Text that is no number gives message 10; a number outside 0 to 400, such as 500, gives
        // message 4.
        ui.expectBox(store::Msg(QString(text) == "abc" ? 10 : 4), ui::MsgIcon::Error);
        d->BtnSet->setFocus();
        ui.verifyDone();
        EXPECT_EQ(QApplication::focusWidget(), d->Edit1);
    }
}

TEST_F(MeterSetting, AdjustmentScalesTheGainByTheMetersReading) {
    connectSim();
    inv.setValue("0670", 2);   // output current, in tenths of an ampere
    inv.setValue("0671", 512);  // 51.2
    inv.setValue("FE03", 200);  // 20.0 A
    auto d = open();
    d->PageControl1->setCurrentIndex(1);
    // Nothing to scale by before a poll read the monitor.
    EXPECT_FALSE(d->Button3->isEnabled());
    // The adjustment needs the monitor's value as its numerator, and only a tick supplies it: raw
    // 200 becomes 20.0.
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->Label10->text(), "20.0");
    ASSERT_TRUE(d->Button3->isEnabled());

    ScriptedUi ui;
    d->Edit2->setText("abc");
    ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
    d->Button3->click();
    EXPECT_TRUE(wWrites().isEmpty());

    // The meter shows 25 where 20 is meant: 20 / 25 × 51.2 = 40.96.
    d->Edit2->setText("25");
    d->Button3->click();
    ui.verifyDone();
    // The first write is 40.96 rounded to tenths, 410. The second is the bar's whole position,
    // 40.96 cut to 40, which goes out as 400, so 400 is what the inverter ends up with.
    EXPECT_EQ(wWrites(), (QStringList{"W 0671=410", "W 0671=400"}));
    EXPECT_EQ(d->TrackBar2->value(), 40);
    EXPECT_EQ(d->UpDown2->position(), 40);
}

TEST_F(MeterSetting, FailedLiveWritesAreReportedAsTheWriteRoutineDoes) {
    connectSim();
    auto d = open();
    connection::TRSset* link = rsset.get();
    table::SetParameterTransfer([link](int index, const QString& value, bool& error, const QString& command) {
        // Only "W" commands fail, so the dialog's reads still work and the one error box comes
        // from the write.
        if (command == "W") {
            error = true;
            return quint32(0);
        }
        return link->TransferParameter(index, value, error, command);
    });
    const QString title = store::TheStore->title(store::FindParaIndex("0006"));
    ScriptedUi ui;
    ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + " " + title, ui::MsgIcon::Error);
    d->TrackBar1->setValue(700);
    ui.verifyDone();
    // The up-down and the hint keep what went through last.
    EXPECT_EQ(d->UpDown1->position(), 512);
    // The hint is filled by a live write that succeeds, as the closing test shows with 300, so
    // here it is still empty.
    EXPECT_TRUE(d->TrackBar1->toolTip().isEmpty());
}

TEST_F(MeterSetting, TheReadingEditTakesZeroTo400) {
    auto d = open();
    struct Case {
        const char* text;
        int message;  // 0: accepted
    } cases[] = {{"400", 0}, {"0", 0}, {"12.5", 0}, {"401", 4}, {"-1", 4}, {"x", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts on the AM tab, so finding the FM tab in front after a refusal shows
        // that EditExit brought it there.
        d->PageControl1->setCurrentIndex(1);
        d->Edit1->setText(c.text);
        ScriptedUi ui;
        if (c.message) ui.expectBox(store::Msg(c.message), ui::MsgIcon::Error);
        // The argument 0 selects Edit1, and the result tells whether its text was accepted.
        EXPECT_EQ(d->EditExit(0), c.message == 0);
        ui.verifyDone();
        EXPECT_EQ(table::InputErrorFlag, c.message != 0);
        if (c.message) {
            EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        }
        EXPECT_EQ(d->Edit1->text(), c.text);
    }
}

TEST_F(MeterSettingReduced, WithoutTheAmMeterOnlyTheFmTabShowsAndIsWritten) {
    connectSim();
    auto d = open();
    EXPECT_FALSE(d->PageControl1->isTabVisible(1));
    EXPECT_EQ(d->ComboBox1->count(), 3);
    EXPECT_FALSE(d->ComboBox2->isEnabled());
    EXPECT_FALSE(d->TrackBar2->isEnabled());
    // A tick may enable or disable a gain, so the AM bar is checked again to see that the poll
    // does not bring it to life.
    clock.tick();
    EXPECT_FALSE(d->TrackBar2->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(wWrites(), (QStringList{"W 0005=0", "W 0006=512"}));
}

}  // namespace
