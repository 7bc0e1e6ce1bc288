// The life cycle every setting dialog shares, on a small dialog of the test's own
// over the link type: reading on showing, absent parameters, checking entries,
// the writes of Set and the table refresh, the offset time up-down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "dialogs/setting_dialog.h"
#include "table/data_form.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "ui/components.h"
#include "ui/up_down.h"

using namespace dialogs;
using namespace testing_ui;

namespace {

// Over the link type: 0011 (30.00 to 400.00 Hz, Mul 100), 0001 (0.1 to 3600.0 s,
// Mul 10), 0000 (0 to 2), 0012 (-100 to 100); the type lacks 0999.
class TGroundDialog : public TSettingDialog {
public:
    // The order of the Bind calls is a contract here: showing reads in it, Set writes in it,
    // checks stop at the first rejected entry in it, and live writes go back in it. Moving a Bind
    // call changes the request lists that the tests below compare. When the constructor ends, the
    // captions are in place and the controls of an absent parameter are already disabled, before
    // any showing.
    TGroundDialog() : TSettingDialog(nullptr, "GroundDialog", WizardRole::Middle) {
        using ui::create;
        resize(300, 200);
        fhDisp = create<QLineEdit>(this, "fhDisp", {8, 8, 80, 21});
        // The up-down works on a hidden edit that holds the whole number, while the visible edit
        // shows the same value with decimals. A time of 2.3 s is thus "2.3" in accDisp and "23" in
        // accDmy.
        fhDmy = create<QLineEdit>(this, "fhDmy");
        fhDmy->hide();
        fhud = create<ui::UpDown>(this, "fhud");
        fhud->setAssociate(fhDmy);
        // This wide range is provisional. Because of rangeFromLimits below, the up-down stands at
        // 3000 to 40000 once the dialog has been shown.
        fhud->setRange(0, 100000);
        fhud->setGeometry(88, 8, 15, 21);
        accDisp = create<QLineEdit>(this, "accDisp", {8, 36, 80, 21});
        accDmy = create<QLineEdit>(this, "accDmy");
        accDmy->hide();
        accud = create<ui::UpDown>(this, "accud", {88, 36, 15, 21});
        auCombo = create<QComboBox>(this, "auCombo", {8, 64, 120, 21});
        auCombo->addItems({"Off", "Automatic", "Acceleration only"});
        sgDisp = create<QLineEdit>(this, "sgDisp", {8, 92, 80, 21});
        nnDisp = create<QLineEdit>(this, "nnDisp", {8, 120, 80, 21});
        nnLabel = create<QLabel>(this, "nnLabel", {100, 120, 80, 21});
        BtnBack = create<QPushButton>(this, "BtnBack", {8, 160, 70, 25});
        BtnSet = create<QPushButton>(this, "BtnSet", {80, 160, 70, 25});
        // Next lies exactly on top of Set, so only one of the two may be visible at a time; in the
        // wizard Set is hidden.
        BtnNext = create<QPushButton>(this, "BtnNext", {80, 160, 70, 25});
        Button4 = create<QPushButton>(this, "Button4", {160, 160, 70, 25});

        // With the factor 100, a raw 5075 is shown as 50.75 and puts the up-down at 5075, and the
        // limits 30.00 and 400.00 become 3000 and 40000.
        fh = &Bind<EditBound>("0011", fhDisp, fhud, fhDmy).decimals(2).positionFactor(100).rangeFromLimits();
        // The position of a time is its tenths less TimeBound::Offset, which lets 65535 steps lie
        // evenly around zero: 23 tenths stand at 23 - 32767 = -32744.
        acc = &Bind<TimeBound>("0001", accDisp, accud, accDmy);
        au = &Bind<ComboBound>("0000", auCombo);
        sg = &Bind<EditBound>("0012", sgDisp);
        missing = &Bind<EditBound>("0999", nnDisp);
        // The label has to be listed beside the edit, or it would not be greyed along with it when
        // the type lacks the parameter.
        missing->disables({nnDisp, nnLabel});
        UseButtons(BtnSet, BtnNext, BtnBack, Button4);
        // The entry with the empty control name sets the title of the dialog itself, from the key
        // Form of the section Ground.
        UseCaptions({{"", "Ground", "Form"}, {"BtnSet", "Ground", "Set"}});
        FormCreate();
    }

    QLineEdit *fhDisp, *fhDmy, *accDisp, *accDmy, *sgDisp, *nnDisp;
    QLabel* nnLabel;
    ui::UpDown *fhud, *accud;
    QComboBox* auCombo;
    QPushButton *BtnSet, *BtnNext, *BtnBack, *Button4;
    EditBound *fh, *sg, *missing;
    TimeBound* acc;
    ComboBound* au;

    using TSettingDialog::LiveWritesToPutBack;
    using TSettingDialog::MarkWhileFocused;
    using TSettingDialog::PutBackLiveWrites;
    using TSettingDialog::WriteLive;
};

// Gives each test a parameter table whose menuStateReset signals are counted in `refreshes`, and
// puts the global flags into a known state. Those flags and the table pointer are globals that
// outlive a test, so both SetUp and TearDown have to see to them.
class SettingGround : public LinkedForms {
protected:
    void SetUp() override {
        LinkedForms::SetUp();
        table::Parameter = new table::TParameter;
        // The lambda holds the fixture's address. TearDown deletes the sender while the fixture
        // still exists, which ends the connection before the pointer could dangle.
        QObject::connect(table::Parameter, &table::TParameter::menuStateReset, [this] { ++refreshes; });
        WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
    }
    void TearDown() override {
        delete table::Parameter;
        // Set to null so that the next test does not meet a dangling pointer. A test may also
        // delete the table and null the pointer itself; the delete above then does nothing.
        table::Parameter = nullptr;
        WizardActive = false;
        LinkedForms::TearDown();
    }
    // Shows the dialog (which reads its values) with the table's refreshes counted.
    void showDialog(TGroundDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        // Cleared only after the show, so that the link test, the reads and the refresh belonging
        // to the showing do not count. What a test finds afterwards comes from its own steps.
        refreshes = 0;
        inv.clearLog();
    }

    int refreshes = 0;
};

TEST_F(SettingGround, ShowingReadsEveryPresentParameterAndShowsItByTheNumberRules) {
    connectSim();
    inv.setValue("0011", 5075);
    inv.setValue("0001", 23);
    inv.setValue("0000", 2);
    inv.setValue("0012", -50);
    TGroundDialog d;
    d.show();
    EXPECT_TRUE(d.Online);
    // 0000 appears twice: first as the link test, then in its place in the declared order as the
    // parameter behind the combo. 0999 is absent from the type and from the list.
    EXPECT_EQ(requests(), (QStringList{"R 0000", "R 0011", "R 0001", "R 0000", "R 0012"}));
    EXPECT_EQ(d.fhDisp->text(), "50.75");
    EXPECT_EQ(d.fhud->position(), 5075);
    EXPECT_EQ(d.fhud->minimum(), 3000);  // the range from the limits, × 100
    EXPECT_EQ(d.fhud->maximum(), 40000);
    EXPECT_EQ(d.accDisp->text(), "2.3");
    EXPECT_EQ(d.accDmy->text(), "23");
    // The expected position is 23 - 32767 = -32744, while the hidden edit keeps the plain 23.
    EXPECT_EQ(d.accud->position(), 23 - TimeBound::Offset);
    EXPECT_EQ(d.auCombo->currentIndex(), 2);
    EXPECT_EQ(d.sgDisp->text(), "-50");
    // The store follows the inverter.
    EXPECT_EQ(store::ValueCell(store::UP_Value, d.fh->index), "5075");
    // Showing clears the flags and refreshes the table once.
    EXPECT_FALSE(table::InputErrorFlag);
    EXPECT_FALSE(table::SetDoneFlag);
}

// The log is not cleared between the showing and Set, so the loop covers the reads and the writes
// alike. The absent parameter must not hold up Set either: the dialog still closes.
TEST_F(SettingGround, AnAbsentParameterDisablesItsControlsAndIsNeverReadOrWritten) {
    connectSim();
    TGroundDialog d;
    EXPECT_FALSE(d.missing->present());
    EXPECT_FALSE(d.nnDisp->isEnabled());
    EXPECT_FALSE(d.nnLabel->isEnabled());
    d.show();
    d.BtnSet->click();
    for (const QString& r : requests()) EXPECT_FALSE(r.contains("0999")) << r.toStdString();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SettingGround, SetChecksFirstThenWritesTheEnabledControlsInTheDeclaredOrderAndRefreshesOnce) {
    connectSim();
    TGroundDialog d;
    showDialog(d);
    d.fhDisp->setText("60.5");
    d.accDisp->setText("12.3");
    d.auCombo->setCurrentIndex(1);
    d.sgDisp->setEnabled(false);  // a disabled control is not written
    d.BtnSet->click();
    // Each value goes out as the whole number of its parameter: 60.5 × 100 = 6050, 12.3 × 10 =
    // 123, and the combo sends its index 1. 0012 is left out because its edit is disabled.
    EXPECT_EQ(writes(), (QStringList{"W 0011=6050", "W 0001=123", "W 0000=1"}));
    EXPECT_EQ(inv.value("0011"), 6050);
    // One refresh for the whole Set, although three parameters were written.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(table::SetDoneFlag);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The live writes are made in another order than the declared one, time before frequency, to show
// that the way back follows the Bind calls. What goes back is the value read on showing: after
// 6000 and 6100 on 0011 there is a single write of 5075, not a return through 6000.
TEST_F(SettingGround, LiveWritesLeaveTheStoreAloneAndWhatTheyChangedGoesBackInDeclaredOrder) {
    connectSim();
    inv.setValue("0011", 5075);
    inv.setValue("0001", 23);
    inv.setValue("0000", 2);
    TGroundDialog d;
    showDialog(d);
    EXPECT_FALSE(d.LiveWritesToPutBack());
    EXPECT_TRUE(d.WriteLive(*d.acc, 50));
    EXPECT_TRUE(d.WriteLive(*d.fh, 6000));
    EXPECT_TRUE(d.WriteLive(*d.fh, 6100));
    // The write is sent all the same, as the log shows, but it leaves the inverter at the 2 that
    // was read, so 0000 is missing from the put-back.
    EXPECT_TRUE(d.WriteLive(*d.au, 2));  // the value read: nothing to put back
    EXPECT_EQ(writes(), (QStringList{"W 0001=50", "W 0011=6000", "W 0011=6100", "W 0000=2"}));
    EXPECT_EQ(store::ValueCell(store::UP_Value, d.fh->index), "5075");
    EXPECT_TRUE(d.LiveWritesToPutBack());
    inv.clearLog();
    d.PutBackLiveWrites();
    EXPECT_EQ(writes(), (QStringList{"W 0011=5075", "W 0001=23"}));
    EXPECT_EQ(inv.value("0011"), 5075);
    EXPECT_FALSE(d.LiveWritesToPutBack());
    // A new showing forgets the live writes of the last one.
    EXPECT_TRUE(d.WriteLive(*d.acc, 60));
    d.hide();
    // The live write left 60 in the inverter; setting 23 by hand gives the second showing its
    // starting value without relying on the hide.
    inv.setValue("0001", 23);
    showDialog(d);
    EXPECT_FALSE(d.LiveWritesToPutBack());
}

// Set checks the entries in the declared order and stops at the first one rejected, before any
// write. In the third case 50 passes on 0011, so the check gets as far as -101 on 0012, below its
// limit of -100. In the fourth both are wrong and only the box for 0011 may come.
TEST_F(SettingGround, ARejectedEntryShowsOneBoxKeepsTheFocusThereAndWritesNothing) {
    connectSim();
    struct Case {
        const char* fh;
        const char* sg;
        const char* message;
        ui::MsgIcon icon;
        // The object name of the edit that must hold the focus afterwards; the last check also
        // finds that edit by it.
        const char* focus;
    } cases[] = {
        {"abc", "0", "M10", ui::MsgIcon::Error, "fhDisp"},      // not a number
        {"400.01", "0", "M4", ui::MsgIcon::Warning, "fhDisp"},  // above the limit
        {"50", "-101", "M4", ui::MsgIcon::Warning, "sgDisp"},   // the first rejected one only
        {"x", "-101", "M10", ui::MsgIcon::Error, "fhDisp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fh) + " / " + c.sg);
        TGroundDialog d;
        showDialog(d);
        d.fhDisp->setText(c.fh);
        d.sgDisp->setText(c.sg);
        ScriptedUi ui;
        ui.expectBox(c.message, c.icon);
        d.BtnSet->click();
        ui.verifyDone();
        EXPECT_EQ(ui.boxes().size(), 1u);
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(table::InputErrorFlag);
        EXPECT_FALSE(table::SetDoneFlag);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus);
        // The rejected entry stays as typed.
        EXPECT_EQ(d.findChild<QLineEdit*>(c.focus)->text(), QString(c.focus) == "fhDisp" ? c.fh : c.sg);
        d.reject();
    }
}

// Enter in an edit must only check that edit, not press a default button. 500 is above the limit
// of 400.00 and brings the box; 75.5 is accepted, rewritten as 75.50, and moves the up-down to
// 7550. Neither closes the dialog or writes.
TEST_F(SettingGround, EnterChecksTheEntryAndNeverSets) {
    connectSim();
    TGroundDialog d;
    showDialog(d);
    d.fhDisp->setFocus();
    d.fhDisp->setText("500");
    {
        // The script lives in a block of its own, so the expectation of the M4 box is over before
        // the second Enter, which should bring no box.
        ScriptedUi ui;
        ui.expectBox("M4", ui::MsgIcon::Warning);
        QTest::keyClick(d.fhDisp, Qt::Key_Return);
        ui.verifyDone();
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(table::InputErrorFlag);
    // An accepted entry is shown in the dialog's format and moves the up-down.
    d.fhDisp->setText("75.5");
    QTest::keyClick(d.fhDisp, Qt::Key_Return);
    EXPECT_FALSE(table::InputErrorFlag);
    EXPECT_EQ(d.fhDisp->text(), "75.50");
    EXPECT_EQ(d.fhud->position(), 7550);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

// 500 is above the limit of 100, so moving to another edit brings the box and the focus returns.
// Cancel takes the focus away from the same rejected entry, yet no check may run. No inverter is
// connected, as checking an entry needs none.
TEST_F(SettingGround, LeavingAnEditChecksItButLeavingForCancelDoesNot) {
    TGroundDialog d;
    showDialog(d);
    d.sgDisp->setFocus();
    d.sgDisp->setText("500");
    {
        ScriptedUi ui;
        ui.expectBox("M4", ui::MsgIcon::Warning);
        d.fhDisp->setFocus();
        ui.verifyDone();
    }
    EXPECT_EQ(QApplication::focusWidget(), d.sgDisp);
    WizardActive = true;
    // The dialog was shown outside the wizard, so after the flag changes its buttons have to be
    // prepared again before Button4 can serve as the wizard's Cancel.
    d.PrepareButtons();
    ScriptedUi none;  // no box: Cancel discards the entry
    d.Button4->setFocus();
    d.Button4->click();
    none.verifyDone();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(WizardActive);
}

TEST_F(SettingGround, AFocusMarkFollowsThePersonAndEndsBeforeTheDialogGoes) {
    // Held by a pointer so that the test can destroy the dialog midway, while it is shown and the
    // combo has the focus.
    auto d = std::make_unique<TGroundDialog>();
    QStringList marks;
    d->MarkWhileFocused(d->auCombo, [&marks](bool in) { marks << (in ? "in" : "out"); });
    showDialog(*d);
    // Tabbed onto the combo and clicked away to an edit.
    d->accDisp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->accDisp, Qt::Key_Tab);
    // The marks below mean something only if Tab really landed on the combo, so the test stops
    // here if the tab order has changed.
    ASSERT_EQ(QApplication::focusWidget(), d->auCombo);
    QTest::mouseClick(d->sgDisp, Qt::LeftButton);
    EXPECT_EQ(marks, (QStringList{"in", "out"}));
    // Another window taking the focus is no leaving; coming back enters again.
    marks.clear();
    d->auCombo->setFocus(Qt::TabFocusReason);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(d.get());
    // The first "in" is the Tab focus, the second the return of the window. No "out" lies between
    // them, so code that acts on the mark must bear two entries in a row.
    EXPECT_EQ(marks, (QStringList{"in", "in"}));
    // Gone while shown with the focus on it: no mark runs while it goes.
    d->auCombo->setFocus(Qt::TabFocusReason);
    marks.clear();
    d.reset();
    EXPECT_EQ(marks, QStringList{});
}

TEST_F(SettingGround, TheValidatorsRefuseWithTheTableWindowClosed) {
    // Stands for the closed table window: the validators must manage with a null table pointer.
    delete table::Parameter;
    table::Parameter = nullptr;
    const int fh = store::FindParaIndex("0011");
    QLineEdit edit;
    struct Case {
        const char* text;
        const char* message;
        ui::MsgIcon icon;
    } cases[] = {{"400.01", "M4", ui::MsgIcon::Warning}, {"4x", "M10", ui::MsgIcon::Error}};
    for (const Case& c : cases) {
        table::InputErrorFlag = false;
        // Both flags start at the opposite of what a refusal leaves, so the checks show that
        // CheckEdit changed them.
        table::SetDoneFlag = true;
        edit.setText(c.text);
        ScriptedUi ui;
        ui.expectBox(c.message, c.icon);
        table::CheckEdit(&edit, fh, 100);
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag) << c.text;
        EXPECT_FALSE(table::SetDoneFlag) << c.text;
    }
    edit.setText("400");
    // The upper limit itself is accepted, and the result is in the unit of the entry, 400 and not
    // 40000.
    EXPECT_DOUBLE_EQ(table::CheckEdit(&edit, fh, 100), 400);
    EXPECT_FALSE(table::InputErrorFlag);
}

// The range is 0 to 65534 tenths, which the offset moves to -32767 to 32767. A step past either
// end must leave both the position and the shown time alone, without wrapping round.
TEST_F(SettingGround, TheOffsetTimeUpDownSpansZeroTo6553Point4Seconds) {
    TGroundDialog d;
    TimeBound& t = *d.acc;
    t.setSeconds(0);
    EXPECT_EQ(d.accud->position(), -32767);
    EXPECT_EQ(d.accDisp->text(), "0.0");
    d.accud->step(-1);  // stays at the bottom
    EXPECT_EQ(d.accud->position(), -32767);
    EXPECT_EQ(d.accDisp->text(), "0.0");
    t.setSeconds(6553.4);
    EXPECT_EQ(d.accud->position(), 32767);
    EXPECT_EQ(d.accDmy->text(), "65534");
    d.accud->step(1);
    EXPECT_EQ(d.accud->position(), 32767);
    EXPECT_EQ(d.accDisp->text(), "6553.4");
    // A tenth is inexact in binary: 2.3 s stays 23 tenths.
    t.setSeconds(2.3);
    EXPECT_EQ(d.accDmy->text(), "23");
    d.accud->step(1);
    EXPECT_EQ(d.accDisp->text(), "2.4");
    EXPECT_EQ(d.accDmy->text(), "24");
}

TEST_F(SettingGround, TheWizardShowsNextBackAndCancelWithNextTheDefault) {
    // Set before the dialog is constructed and shown, so no further call to PrepareButtons is
    // needed here.
    WizardActive = true;
    TGroundDialog d;
    d.show();
    EXPECT_FALSE(d.BtnSet->isVisible());
    EXPECT_TRUE(d.BtnNext->isVisible());
    EXPECT_TRUE(d.BtnBack->isVisible());
    EXPECT_TRUE(d.Button4->isVisible());
    EXPECT_TRUE(d.BtnNext->isDefault());
    EXPECT_FALSE(d.BtnBack->isDefault());
    // Back closes without writing and leaves the wizard running.
    d.BtnBack->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(WizardActive);
    // Back leaves WizardActive set and raises WizardBackFlag, whereas Cancel ends the wizard by
    // clearing WizardActive.
    EXPECT_TRUE(WizardBackFlag);
}

TEST_F(SettingGround, BesideAnotherDialogItTakesAHandedOverValueUnreadAndGivesTheFlagsBack) {
    connectSim();
    inv.setValue("0012", 10);
    TGroundDialog d;
    std::optional<int> handed = 30;
    // While a value is handed over, the read condition is false, and showing puts that value into
    // `raw` in place of a read one. Both lambdas refer to `handed`, so emptying it later switches
    // the same dialog back to reading.
    d.sg->readWhen([&handed] { return !handed; }).showWith([&](Bound& b) {
        if (handed) b.raw = *handed;
        d.sgDisp->setText(QString::number(b.raw));
    });
    // The other dialog's state.
    table::InputErrorFlag = table::SetDoneFlag = true;
    d.ShowBeside();
    EXPECT_FALSE(d.isModal());
    EXPECT_FALSE(requests().contains("R 0012"));
    EXPECT_EQ(d.sgDisp->text(), "30");
    EXPECT_FALSE(table::SetDoneFlag);
    // Set without a change writes what was handed over; closing gives the flags back.
    inv.clearLog();
    d.BtnSet->click();
    // The inverter holds 10 and nobody touched the edit; 30 goes out because Set writes what the
    // handover left in the binding.
    EXPECT_TRUE(writes().contains("W 0012=30"));
    EXPECT_TRUE(table::InputErrorFlag);
    EXPECT_TRUE(table::SetDoneFlag);

    // Shown as usual, it reads, and its Set's flag stays.
    handed.reset();
    inv.setValue("0012", 10);
    table::InputErrorFlag = table::SetDoneFlag = false;
    inv.clearLog();
    d.show();
    EXPECT_TRUE(requests().contains("R 0012"));
    EXPECT_EQ(d.sgDisp->text(), "10");
    d.BtnSet->click();
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(SettingGround, CaptionsComeFromTheLanguageFileWithAQuestionMarkForAMissingKey) {
    // The file is written before the dialog is made, because the captions are taken during
    // construction. The section has Form but no Set, which leaves the button with the question
    // mark.
    work.write("lng/English.ini", numberedLanguageFile() + "[Ground]\r\nForm=Ground test\r\n");
    TGroundDialog d;
    EXPECT_EQ(d.windowTitle(), "Ground test");
    EXPECT_EQ(d.BtnSet->text(), "?");
}

// Both rounds use the same dialog, so the second also shows that the unread marks are set afresh.
// An unread value is held back from Set unless the person changed it: 0011 is written as 6050 only
// in the second round, and 0012 in neither.
TEST_F(SettingGround, AValueItCouldNotReadIsMarkedToldOnceAndWrittenOnlyWhenChanged) {
    replyTimeoutMs = 400;  // two reads a showing get no reply
    connectSim();
    inv.setValue("0011", 5075);
    inv.setValue("0012", -50);
    const QString title11 = store::TheStore->title(store::FindParaIndex("0011"));
    const QString title12 = store::TheStore->title(store::FindParaIndex("0012"));
    TGroundDialog d;
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "one changed" : "none changed");
        // Nothing comes back to the reads of 0011 and 0012 (a time-out).
        for (int number : {0x0011, 0x0012}) inv.injectFault(sim::Fault::LostRead, sim::UntilCleared, number);
        {
            ScriptedUi ui;
            // One box names both parameters by title, in the declared order, instead of one box
            // for each failed read.
            ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + "\n" + title11 + "\n" + title12, ui::MsgIcon::Error);
            showDialog(d);
            ui.verifyDone();
        }
        EXPECT_TRUE(d.fh->unread);
        EXPECT_FALSE(d.acc->unread);
        // Shown, but not as the inverter's.
        EXPECT_EQ(d.fhDisp->palette().color(QPalette::Text), QColor(Qt::gray));
        EXPECT_NE(d.accDisp->palette().color(QPalette::Text), QColor(Qt::gray));
        if (change) d.fhDisp->setText("60.5");
        d.BtnSet->click();
        EXPECT_FALSE(d.isVisible());
        // 0001 and 0000 were read properly, so they are written in both rounds although nobody
        // changed them.
        const QStringList expected = change ? QStringList{"W 0011=6050", "W 0001=100", "W 0000=0"}
                                            : QStringList{"W 0001=100", "W 0000=0"};
        EXPECT_EQ(writes(), expected);
        EXPECT_EQ(inv.value("0011"), change ? 6050 : 5075);
        EXPECT_EQ(inv.value("0012"), -50);
        // The faults last until cleared and the second round may have written 6050, so both are
        // undone before the next showing.
        inv.clearFaults();
        inv.setValue("0011", 5075);
    }
    // Read again: no box, no mark, written back as read.
    showDialog(d);
    EXPECT_FALSE(d.fh->unread);
    EXPECT_NE(d.fhDisp->palette().color(QPalette::Text), QColor(Qt::gray));
    d.BtnSet->click();
    // With the read answered, 0012 is written again even though unchanged. Its -50 goes out as 16
    // bits in two's complement: 65536 - 50 = 65486.
    EXPECT_EQ(writes(), (QStringList{"W 0011=5075", "W 0001=100", "W 0000=0", "W 0012=65486"}));
}

}  // namespace
