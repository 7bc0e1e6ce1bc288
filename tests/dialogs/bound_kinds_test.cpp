// What the dialog base does for every dialog beyond reading and writing one
// value per binding: Set without a change writes back what was read, scaled
// up-downs round to the nearest step, the write plan's order with commands
// between the writes, a checked edit that is no parameter, one parameter on two
// edits, the capacity pair, a companion's Set inside the host's, and the kinds below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/setting_dialog.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/up_down.h"

using namespace dialogs;
using namespace testing_ui;

namespace {

// Over the link type: 0011 (30.00 to 400.00 Hz, Mul 100), 0001 (0.1 to 3600.0 s,
// Mul 10), 0000 (0 to 2), 0012 (-100 to 100).
class TKindsDialog : public TSettingDialog {
public:
    // `build` declares the bindings (and the plan) between the components and FormCreate.
    explicit TKindsDialog(const std::function<void(TKindsDialog&)>& build)
        : TSettingDialog(nullptr, "KindsDialog") {
        using ui::create;
        resize(320, 240);
        fhDisp = create<QLineEdit>(this, "fhDisp", {8, 8, 80, 21});
        // The up-down counts in whole numbers, so it drives this hidden edit rather than the
        // visible one. The binding turns its position into the decimals shown in fhDisp: with a
        // position factor of 100, 61.25 Hz is position 6125.
        fhDmy = create<QLineEdit>(this, "fhDmy");
        fhDmy->hide();
        fhud = create<ui::UpDown>(this, "fhud");
        fhud->setAssociate(fhDmy);
        fhud->setRange(0, 100000);
        fhud->setGeometry(88, 8, 15, 21);
        fh2Disp = create<QLineEdit>(this, "fh2Disp", {120, 8, 80, 21});
        accDisp = create<QLineEdit>(this, "accDisp", {8, 36, 80, 21});
        auCombo = create<QComboBox>(this, "auCombo", {8, 64, 120, 21});
        // The item index is the code written. 0000 also allows 2, which has no item here, so tests
        // can read a code that the choices cannot show.
        auCombo->addItems({"Off", "On"});
        auOff = create<QRadioButton>(this, "auOff", {140, 64, 60, 21});
        auOn = create<QRadioButton>(this, "auOn", {200, 64, 60, 21});
        sgDisp = create<QLineEdit>(this, "sgDisp", {8, 92, 80, 21});
        sgud = create<ui::UpDown>(this, "sgud");
        sgud->setAssociate(sgDisp);
        countDisp = create<QLineEdit>(this, "countDisp", {8, 120, 80, 21});
        wDisp = create<QLineEdit>(this, "wDisp", {8, 148, 80, 21});
        wud = create<ui::UpDown>(this, "wud");
        wud->setAssociate(wDisp);
        // The watt group ends at 1000 and moves in tens. Stepping up from 1000 is what turns the
        // capacity pair to kilowatts, shown as 1.00.
        wud->setRange(10, 1000);
        wud->setIncrement(10);
        // The same rectangle as wDisp: the capacity pair shows either the watt group or the
        // kilowatt group.
        kwDisp = create<QLineEdit>(this, "kwDisp", {8, 148, 80, 21});
        kwud = create<ui::UpDown>(this, "kwud");
        kwud->setAssociate(kwDisp);
        kwud->setRange(0, 600);
        BtnSet = create<QPushButton>(this, "BtnSet", {80, 200, 70, 25});
        UseButtons(BtnSet);
        // Runs inside the constructor, while the caller's own dialog variable is still being
        // initialised. A build function must therefore work through the reference it is given. The
        // component pointers it binds are all set by now.
        build(*this);
        FormCreate();
    }

    QLineEdit *fhDisp, *fhDmy, *fh2Disp, *accDisp, *sgDisp, *countDisp, *wDisp, *kwDisp;
    ui::UpDown *fhud, *sgud, *wud, *kwud;
    QComboBox* auCombo;
    QRadioButton *auOff, *auOn;
    QPushButton* BtnSet;
};

class DialogBase : public LinkedForms {
protected:
    void SetUp() override {
        LinkedForms::SetUp();
        // These flags are globals and would carry over from an earlier test. SetDoneFlag in
        // particular must start false, or the companion test's final check of it would prove
        // nothing.
        WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
    }
    // Showing the dialog makes it read its parameters from the simulator. A Set that succeeds
    // closes the dialog, so a test can change a simulator value and show the same dialog again for
    // a fresh read. After a refused Set the dialog is still open and needs no second showing.
    void showDialog(TSettingDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        // Cleared after the dialog has been shown, so that writes() reports only what the test
        // does from here on.
        inv.clearLog();
    }
};

// Each control here shows something other than the value it read, or reaches it by a conversion,
// so a Set that took its values from the controls would be caught. 6055 is shown as 60.6 and would
// go back as 6060; code 2 is shown by the radio for 1 and would go back as 1.
TEST_F(DialogBase, SetWithoutAChangeWritesBackWhatWasReadWhateverTheControlsShow) {
    inv.setValue("0011", 6055);  // 60.55 Hz shown with one decimal
    inv.setValue("0000", 2);     // no item of the combo, no radio names it
    inv.setValue("0012", -37);
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(1).positionFactor(10);
        // A radio's place in the list is its code: auOff gives 0 and auOn gives 1. otherChoice(1)
        // ticks auOn for a code that has no radio.
        d.Bind<RadioBound>("0000", QList<QRadioButton*>{d.auOff, d.auOn}).otherChoice(1);
        d.Bind<EditBound>("0012", d.sgDisp, d.sgud).checkAgainstRange().rangeFrom([] {
            return std::pair{-50.0, 50.0};
        });
    });
    showDialog(d);
    EXPECT_EQ(d.fhDisp->text(), "60.6");
    EXPECT_TRUE(d.auOn->isChecked());
    EXPECT_EQ(d.sgDisp->text(), "-37");
    d.BtnSet->click();
    // Negative values travel as 16-bit words: 65536 - 37 = 65499.
    EXPECT_EQ(writes(), (QStringList{"W 0011=6055", "W 0000=2", "W 0012=65499"}));  // -37 as a word

    // What the person changed is written as entered.
    showDialog(d);
    // Editing ends the keeping of the value read: 60.4 times the multiplier 100 gives 6040, with
    // no trace of the 6055 read before.
    d.fhDisp->setText("60.4");
    d.auOff->click();
    d.sgDisp->setText("12");
    d.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0011=6040", "W 0000=0", "W 0012=12"}));
}

// The up-down holds whole numbers only, so the range 0.5 to 60.55 becomes 1 to 60 on it. Checking
// an entry against those limits would refuse both true ends, 0.5 and 60.55. The cases take each
// end, which is accepted, and the nearest value of two decimals outside it, which is not.
TEST_F(DialogBase, ARangeWorkedOutOnShowingChecksAgainstItselfNotTheTruncatedUpDown) {
    inv.setValue("0011", 6055);
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).checkAgainstRange().rangeFrom([] {
            return std::pair{0.5, 60.55};
        });
    });
    showDialog(d);
    EXPECT_EQ(d.fhud->minimum(), 1);  // the up-down stays inside the range
    EXPECT_EQ(d.fhud->maximum(), 60);
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"60.55", true}, {"0.5", true}, {"60.56", false}, {"0.49", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.fhDisp->setText(c.typed);
        ScriptedUi ui;
        // validate(true) asks for a refusal to be reported, so a rejected entry must bring exactly
        // this box. For an accepted one no box is scripted.
        if (!c.accepted) ui.expectBox("M4", ui::MsgIcon::Warning);
        EXPECT_EQ(d.Bindings()[0]->validate(true), c.accepted);
        ui.verifyDone();
    }
}

TEST_F(DialogBase, AScaledUpDownTakesTheNearestStep) {
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
    });
    // Bindings() keeps the order of declaration, so index 0 is the first Bind call. The cast is
    // valid only as long as that call binds an EditBound.
    auto& fh = static_cast<EditBound&>(*d.Bindings()[0]);
    // Each of these lies a hair below its step in binary.
    for (double v : {1.13, 0.29, 4.35, 199.99, 57.01}) {
        fh.setDisplay(v);
        // A plain cut to a whole number would land one step low: 0.29 * 100 is 28.999999999999996
        // in binary, which cuts to 28 but rounds to 29.
        EXPECT_EQ(d.fhud->position(), qRound(v * 100)) << v;
    }
}

TEST_F(DialogBase, ThePlanWritesInItsOrderWithCommandsQuestionsAndChosenParametersBetween) {
    inv.setValue("0011", 5000);
    inv.setValue("0012", 5);
    // The log and the answer are captured by reference and used when Set runs. They are declared
    // before the dialog so that they outlive it.
    QStringList log;
    bool answer = false;
    TKindsDialog d([&](TKindsDialog& d) {
        auto& fh = d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
        auto& sg = d.Bind<EditBound>("0012", d.sgDisp);
        auto& au = d.Bind<ComboBound>("0000", d.auCombo);
        // writeWhen returning false keeps this binding from writing on its own account. The plan
        // step that hands it a value still writes it, as the 2.5 sent as 25 shows.
        auto& acc = d.Bind<ValueBound>("0001").writeWhen([] { return false; });
        // The steps run in the order they are chained, and their functions are called during Set,
        // not here. onlyIf governs just the step before it: a refused question drops the write of
        // 0001, while the writes of 0000 and 0011 after it still go out. write() picks its
        // parameter by index and gives the number that is sent.
        d.Plan()
            .value(sg)
            .run([&] { log << "command"; })
            .value(acc, [] { return 2.5; })
            .onlyIf([&] {
                log << "question";
                return answer;
            })
            .write([&]() -> std::optional<ParaWrite> { return ParaWrite{store::FindParaIndex("0000"), 1}; })
            .value(fh);
        (void)au;  // named by no step and no rest: not written
    });
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        answer = yes;
        log.clear();
        showDialog(d);
        // In the second round the simulator already holds 7 from the first. It is written again
        // all the same: Set does not skip a value because the inverter has it.
        d.sgDisp->setText("7");
        d.BtnSet->click();
        // Both entries appear in both rounds: the question is asked on each Set, after the
        // command, and only its answer decides about 0001.
        EXPECT_EQ(log, (QStringList{"command", "question"}));
        const QStringList expected = yes ? QStringList{"W 0012=7", "W 0001=25", "W 0000=1", "W 0011=5000"}
                                         : QStringList{"W 0012=7", "W 0000=1", "W 0011=5000"};
        EXPECT_EQ(writes(), expected);
    }
}

TEST_F(DialogBase, RestWritesEveryBindingNoStepNamesInDeclarationOrder) {
    TKindsDialog d([](TKindsDialog& d) {
        auto& fh = d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
        d.Bind<EditBound>("0012", d.sgDisp);
        d.Bind<ComboBound>("0000", d.auCombo);
        // rest() leaves out bindings named by any step, even a later one. 0011 is declared first
        // but named after rest(), so it goes out last, behind 0012 and 0000.
        d.Plan().rest().value(fh);
    });
    showDialog(d);
    d.sgDisp->setText("3");
    d.auCombo->setCurrentIndex(1);
    d.fhDisp->setText("70");
    d.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0012=3", "W 0000=1", "W 0011=7000"}));
}

TEST_F(DialogBase, ACheckedEditThatIsNoParameterIsCheckedLikeABoundOneAndNeverRead) {
    int checks = 0;
    TKindsDialog d([&](TKindsDialog& d) {
        // This binding has no parameter behind it, so its check is all it brings to the dialog.
        // The function reports only when asked to, which lets the dialog test an entry silently as
        // well.
        d.Bind<CheckedEdit>(d.countDisp, [&d, &checks](bool report) {
            ++checks;
            const table::EntryResult r = table::Io().CheckRange(d.countDisp->text(), 0, 15);
            if (report) table::Io().Report(r, d.countDisp);
            return r.ok();
        });
        d.Bind<EditBound>("0012", d.sgDisp);
    });
    // An edit bound to an absent parameter is disabled. This one has no parameter at all and must
    // stay usable.
    EXPECT_TRUE(d.countDisp->isEnabled());
    showDialog(d);
    d.countDisp->setText("16");
    d.countDisp->setFocus();
    {
        ScriptedUi ui;
        ui.expectBox("M4", ui::MsgIcon::Warning);
        QTest::keyClick(d.countDisp, Qt::Key_Return);
        ui.verifyDone();
    }
    // Pressing Return must check once. A second check from the same key would show the person the
    // same message twice.
    EXPECT_EQ(checks, 1);
    {
        // Set stops on it and writes nothing.
        ScriptedUi ui;
        ui.expectBox("M4", ui::MsgIcon::Warning);
        d.BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(d.isVisible());
    d.countDisp->setText("15");
    d.sgDisp->setText("4");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=4"});
}

TEST_F(DialogBase, OneParameterOnTwoEditsFollowsEitherAndIsWrittenOnce) {
    inv.setValue("0011", 5000);
    TKindsDialog d([](TKindsDialog& d) {
        auto& a = d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
        // sameAs ties the two edits in both directions. The first binding does the writing as long
        // as its edit is enabled, and this one takes over when it is not, so 0011 goes out once in
        // either case.
        d.Bind<EditBound>("0011", d.fh2Disp).decimals(2).sameAs(a);
    });
    showDialog(d);
    EXPECT_EQ(d.fh2Disp->text(), "50.00");
    d.fh2Disp->setText("61.25");
    EXPECT_EQ(d.fhDisp->text(), "61.25");
    // The text typed in the second edit reaches the first edit's up-down too, so the next step
    // starts from 61.25 and not from the old 50.00.
    EXPECT_EQ(d.fhud->position(), 6125);
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6125"});
    // With the first edit disabled the second writes.
    showDialog(d);
    d.fhDisp->setEnabled(false);
    d.fh2Disp->setText("70");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=7000"});
}

TEST_F(DialogBase, TheCapacityPairShowsWattsOrKilowattsAndTurnsAtTheEnds) {
    // 0001 stands in for a capacity held in tenths of watts.
    inv.setValue("0001", 8000);
    TKindsDialog d([](TKindsDialog& d) {
        // The parameter has the multiplier 10, so a value of 8000 is 800 W. Both edits stand for
        // this one parameter, and only one of them is shown at a time.
        d.Bind<CapacityPair>("0001", d.wDisp, d.wud, d.kwDisp, d.kwud);
    });
    auto& pair = static_cast<CapacityPair&>(*d.Bindings()[0]);
    showDialog(d);
    EXPECT_TRUE(pair.wattsShown());
    EXPECT_EQ(d.wDisp->text(), "800");
    // Stepping past the watt maximum turns to kilowatts.
    d.wud->setPosition(1000);
    d.wud->step(1);
    EXPECT_FALSE(pair.wattsShown());
    EXPECT_EQ(d.kwDisp->text(), "1.00");
    // An entry above the watt maximum goes to the kilowatt group.
    pair.showWatts(990);
    d.wDisp->setText("1500");
    EXPECT_TRUE(pair.validate(true));
    EXPECT_FALSE(pair.wattsShown());
    EXPECT_EQ(d.kwDisp->text(), "1.50");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0001=15000"});
    // Untouched, Set writes back what was read.
    inv.setValue("0001", 12345);
    showDialog(d);
    // 12345 is 1234.5 W, which the kilowatt edit can show only as 1.23. Writing back what is shown
    // would send 12300.
    EXPECT_EQ(d.kwDisp->text(), "1.23");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0001=12345"});
}

TEST_F(DialogBase, ACapacityEntryTurnsToTheGroupThatFitsInWholeTensOfWatts) {
    // Below 1 kW the watt group takes trunc(kW × 100) × 10 W; above 1000 W the
    // kilowatt group takes the entry cut to tens of watts first.
    struct Case {
        bool typedInWatts;
        const char* typed;
        bool showsWatts;
        const char* shows;
        const char* written;  // 0001 holds tenths of watts here
    };
    // 0.999 kW is 99.9 tens of watts, cut to 99, so 990 W. 0.29 kW must give 290 although 0.29 *
    // 100 lies just under 29 in binary, where a bare cut would give 280. Exactly 1000 W stays in
    // the watt group, and 1505 W is cut to 1500 before it is shown as 1.50 kW.
    const Case cases[] = {
        {false, "0.55", true, "550", "W 0001=5500"},  {false, "0.5", true, "500", "W 0001=5000"},
        {false, "0.29", true, "290", "W 0001=2900"},  {false, "0.999", true, "990", "W 0001=9900"},
        {false, "0.01", true, "10", "W 0001=100"},    {false, "2.5", false, "2.50", "W 0001=25000"},
        {true, "995", true, "990", "W 0001=9900"},    {true, "1000", true, "1000", "W 0001=10000"},
        {true, "1505", false, "1.50", "W 0001=15000"}, {true, "1010", false, "1.01", "W 0001=10100"},
    };
    inv.setValue("0001", 8000);
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<CapacityPair>("0001", d.wDisp, d.wud, d.kwDisp, d.kwud);
    });
    auto& pair = static_cast<CapacityPair&>(*d.Bindings()[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        showDialog(d);
        // The simulator still holds what the case before wrote, so the group shown after reading
        // depends on that case. Asking for 500 W or 2000 W brings up the group in which this case
        // types.
        pair.showWatts(c.typedInWatts ? 500 : 2000);
        (c.typedInWatts ? d.wDisp : d.kwDisp)->setText(c.typed);
        EXPECT_TRUE(pair.validate(true));
        EXPECT_EQ(pair.wattsShown(), c.showsWatts);
        EXPECT_EQ((c.showsWatts ? d.wDisp : d.kwDisp)->text(), c.shows);
        d.BtnSet->click();
        EXPECT_EQ(writes(), QStringList{c.written});
    }
}

TEST_F(DialogBase, ACapacityEditShowingThePlaceholderIsLeftAloneButNotSet) {
    inv.setValue("0001", 8000);
    bool leaving = true;
    TKindsDialog d([&leaving](TKindsDialog& d) {
        // The condition is asked at each validation, not once when binding, so changing the
        // variable below changes the outcome for the same text. While it holds, the no-match
        // message in the edit passes as an entry; otherwise it is refused like any text that is no
        // number.
        d.Bind<CapacityPair>("0001", d.wDisp, d.wud, d.kwDisp, d.kwud).leavesPlaceholder([&leaving] { return leaving; });
    });
    auto& pair = static_cast<CapacityPair&>(*d.Bindings()[0]);
    showDialog(d);
    d.wDisp->setText(store::MsgNoMatch);
    EXPECT_TRUE(pair.validate(false));
    leaving = false;
    EXPECT_FALSE(pair.validate(false));
}

TEST_F(DialogBase, TheHostsSetChecksAndSetsItsOpenCompanion) {
    TKindsDialog* companion = nullptr;
    TKindsDialog host([&](TKindsDialog& d) {
        d.Bind<EditBound>("0012", d.sgDisp);
        // Asked during Set, because the companion does not exist yet when the host is built. A
        // companion that is closed or not yet made yields null, and the host then sets only its
        // own values.
        d.UseCompanion([&] { return companion && companion->isVisible() ? companion : nullptr; });
    });
    companion = new TKindsDialog([](TKindsDialog& d) { d.Bind<EditBound>("0001", d.accDisp).decimals(1); });
    showDialog(host);
    companion->show();
    // Cleared a second time, as the companion was shown after showDialog had cleared the log.
    inv.clearLog();
    host.sgDisp->setText("9");
    companion->accDisp->setText("abc");
    {
        ScriptedUi ui;
        ui.expectBox("M10", ui::MsgIcon::Error);
        host.BtnSet->click();
        ui.verifyDone();
    }
    // The host's own 9 is valid, yet nothing has gone out: host and companion are both checked
    // before the first write, so a bad entry in either leaves the inverter unchanged.
    EXPECT_TRUE(writes().isEmpty());
    companion->accDisp->setText("4.5");
    host.BtnSet->click();
    // The host's values go first, then the companion's: 4.5 with the multiplier 10 is 45.
    EXPECT_EQ(writes(), (QStringList{"W 0012=9", "W 0001=45"}));
    EXPECT_FALSE(companion->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    delete companion;
}

// The kinds that stand for what dialogs used to write by hand: a check box over a
// whole value, a box switching an edit off, boxes and radios giving one code,
// an up-down bounded by the parameter's limits, a combo of numbers, one value on
// three edits, the braking resistor and a read-only input. Each shows the value
// read, writes it back untouched (a code no choice names included), writes the
// right code after a change, and leaves an absent parameter disabled and unwritten.
// A dialog for the kinds below; 0777 is absent from the link type.
class TChoiceDialog : public TSettingDialog {
public:
    explicit TChoiceDialog(const std::function<void(TChoiceDialog&)>& build) : TSettingDialog(nullptr, "ChoiceDialog") {
        using ui::create;
        resize(320, 260);
        box = create<QCheckBox>(this, "box", {8, 8, 100, 20});
        box2 = create<QCheckBox>(this, "box2", {120, 8, 100, 20});
        rb1 = create<QRadioButton>(this, "rb1", {8, 32, 60, 20});
        rb2 = create<QRadioButton>(this, "rb2", {80, 32, 60, 20});
        edit = create<QLineEdit>(this, "edit", {8, 60, 80, 21});
        ud = create<ui::UpDown>(this, "ud");
        ud->setAssociate(edit);
        // This up-down sits on the visible edit itself, since 0012 has whole numbers. The tenths
        // group below needs a hidden edit, as in the dialog above.
        ud->setRange(-100, 100);
        tenthsEdit = create<QLineEdit>(this, "tenthsEdit", {8, 88, 80, 21});
        tenthsDmy = create<QLineEdit>(this, "tenthsDmy");
        tenthsDmy->hide();
        tenthsUd = create<ui::UpDown>(this, "tenthsUd");
        tenthsUd->setAssociate(tenthsDmy);
        tenthsUd->setRange(0, 100000);
        edit2 = create<QLineEdit>(this, "edit2", {100, 88, 80, 21});
        edit3 = create<QLineEdit>(this, "edit3", {200, 88, 80, 21});
        combo = create<QComboBox>(this, "combo", {8, 116, 100, 21});
        // Editable, so that a value with no matching item, such as 71.25, can still be shown as
        // text.
        combo->setEditable(true);
        combo->addItems({"50", "60", "60.55"});
        wDisp = create<QLineEdit>(this, "wDisp", {8, 144, 80, 21});
        wud = create<ui::UpDown>(this, "wud");
        wud->setAssociate(wDisp);
        wud->setRange(10, 1000);
        kwDisp = create<QLineEdit>(this, "kwDisp", {100, 144, 80, 21});
        kwud = create<ui::UpDown>(this, "kwud");
        kwud->setAssociate(kwDisp);
        kwud->setRange(0, 600);
        BtnSet = create<QPushButton>(this, "BtnSet", {80, 220, 70, 25});
        UseButtons(BtnSet);
        build(*this);
        FormCreate();
    }

    QCheckBox *box, *box2;
    QRadioButton *rb1, *rb2;
    QLineEdit *edit, *tenthsEdit, *tenthsDmy, *edit2, *edit3, *wDisp, *kwDisp;
    ui::UpDown *ud, *tenthsUd, *wud, *kwud;
    QComboBox* combo;
    QPushButton* BtnSet;
};

// The box is shown ticked for every code here other than the off code, so 2 is ticked whether off
// is 0 or 1. One click on it then unticks it and writes the off code, not the on code.
TEST_F(DialogBase, ACheckBoxOverAWholeValueKeepsACodeNoStateNamesAndWritesItsCodes) {
    struct Case {
        int read;
        int on, off;
        bool checked;
        const char* clicked;  // written after one click
    } cases[] = {
        {0, 1, 0, false, "W 0000=1"},
        {1, 1, 0, true, "W 0000=0"},
        {2, 1, 0, true, "W 0000=0"},   // shown ticked, written back as 2 untouched
        {1, 0, 1, false, "W 0000=0"},  // the box ticked means 0
        {2, 0, 1, true, "W 0000=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        inv.setValue("0000", c.read);
        // A new dialog for each case, because the codes are fixed when the binding is declared.
        TChoiceDialog d([&c](TChoiceDialog& d) { d.Bind<CheckBound>("0000", d.box).codes(c.on, c.off); });
        showDialog(d);
        EXPECT_EQ(d.box->isChecked(), c.checked);
        EXPECT_EQ(static_cast<CheckBound&>(*d.Bindings()[0]).shownChecked(), c.checked);
        d.BtnSet->click();
        // The untouched Set must return the code read, even the 2 that neither state stands for.
        EXPECT_EQ(writes(), QStringList{QStringLiteral("W 0000=%1").arg(c.read)});
        showDialog(d);
        d.box->click();
        d.BtnSet->click();
        EXPECT_EQ(writes(), QStringList{c.clicked});
    }
}

TEST_F(DialogBase, ACheckBoxMirroredOnAnotherPageFollowsAndIsWrittenOnce) {
    inv.setValue("0000", 0);
    TChoiceDialog d([](TChoiceDialog& d) {
        auto& first = d.Bind<CheckBound>("0000", d.box).codes(2, 0);
        // No codes are given for the mirror: it uses those of the first box, so ticking it writes
        // 2.
        d.Bind<CheckBound>("0000", d.box2).sameAs(first);
    });
    showDialog(d);
    EXPECT_FALSE(d.box2->isChecked());
    d.box2->click();
    EXPECT_TRUE(d.box->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=2"});
    // The first box disabled, the mirror writes.
    showDialog(d);
    EXPECT_TRUE(d.box2->isChecked());
    d.box->setEnabled(false);
    d.box2->click();
    EXPECT_FALSE(d.box->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=0"});
}

TEST_F(DialogBase, ACodeComboAndRadiosMirroredElsewhereFollowAndAreWrittenOnce) {
    inv.setValue("0000", 1);
    // The mirrors stand on a page of their own.
    QWidget page;
    auto* second = new QComboBox(&page);
    auto* off2 = new QRadioButton(&page);
    auto* on2 = new QRadioButton(&page);
    TChoiceDialog d([&](TChoiceDialog& d) {
        // The numbers have to go and editing has to be off, so that the item index can serve as
        // the code.
        d.combo->clear();
        d.combo->setEditable(false);
        for (QComboBox* c : {d.combo, second}) c->addItems({"Off", "On", "Auto"});
        auto& first = d.Bind<ComboBound>("0000", d.combo);
        d.Bind<ComboBound>("0000", second).sameAs(first);
        // The radios are bound to 0000 separately from the combo and are not tied to it. Each pair
        // therefore writes once, in order of declaration, which is why two different codes are
        // expected below.
        auto& radios = d.Bind<RadioBound>("0000", QList<QRadioButton*>{d.rb1, d.rb2});
        d.Bind<RadioBound>("0000", QList<QRadioButton*>{off2, on2}).sameAs(radios);
    });
    showDialog(d);
    EXPECT_EQ(second->currentIndex(), 1);
    EXPECT_TRUE(on2->isChecked());
    second->setCurrentIndex(2);
    EXPECT_EQ(d.combo->currentIndex(), 2);
    off2->setChecked(true);
    EXPECT_TRUE(d.rb1->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0000=2", "W 0000=0"}));
}

TEST_F(DialogBase, AbsentParametersDisableTheirControlsAndAreNeverWritten) {
    TChoiceDialog d([](TChoiceDialog& d) {
        d.Bind<CheckBound>("0777", d.box);
        // whenAbsent gives what the edit shows when there is no parameter to read. The box stays
        // unticked beside it.
        d.Bind<SwitchedEdit>("0777", d.box2, d.edit, d.ud).whenAbsent(5);
        d.Bind<ChoiceBound>("0777", QList<QAbstractButton*>{d.rb1, d.rb2},
                            QList<ChoiceBound::Choice>{{0, {d.rb1}}, {1, {d.rb2}}});
        d.Bind<NumberComboBound>("0777", d.combo);
        d.Bind<EditBound>("0777", d.tenthsEdit, d.tenthsUd, d.tenthsDmy).maxFromLimit().whenAbsent(3);
    });
    // Checked before the first showing: absent controls are already disabled once the dialog is
    // built, not only after a read.
    for (QWidget* w : std::initializer_list<QWidget*>{d.box, d.box2, d.edit, d.rb1, d.rb2, d.combo, d.tenthsEdit})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    showDialog(d);
    EXPECT_FALSE(d.box2->isChecked());
    EXPECT_EQ(d.edit->text(), "5");
    EXPECT_EQ(d.tenthsEdit->text(), "3");
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(DialogBase, ABoxSwitchingAnEditOffWritesTheOffCodeAndRefusesItTicked) {
    inv.setValue("0012", 37);
    TChoiceDialog d([](TChoiceDialog& d) { d.Bind<SwitchedEdit>("0012", d.box, d.edit, d.ud).checkAgainstRange(); });
    showDialog(d);
    EXPECT_TRUE(d.box->isChecked());
    EXPECT_EQ(d.edit->text(), "37");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=37"});

    showDialog(d);
    d.box->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=0"});

    inv.setValue("0012", 0);
    showDialog(d);
    EXPECT_FALSE(d.box->isChecked());
    d.box->click();
    // 0 lies inside the range of 0012, but it is also the code for off. With the box ticked it
    // would contradict the tick, so it is refused with the range message.
    d.edit->setText("0");
    {
        ScriptedUi ui;
        ui.expectBox("M4", ui::MsgIcon::Warning);
        d.BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    d.edit->setText("-12");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=65524"});  // -12 as a word
}

TEST_F(DialogBase, ASentinelSwitchesOffAndAnUntickedBoxCanLeaveTheValue) {
    inv.setValue("0012", 90);  // from 80 up: off
    TChoiceDialog d([](TChoiceDialog& d) {
        // From 80 up a value means off, and the edit then offers 50 to start from. keptWhenOff
        // makes an unticked box write nothing at all, instead of an off code.
        d.Bind<SwitchedEdit>("0012", d.box, d.edit, d.ud).offFrom(80, 50).keptWhenOff();
    });
    showDialog(d);
    EXPECT_FALSE(d.box->isChecked());
    EXPECT_EQ(d.edit->text(), "50");
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());  // unticked, the value read stays
    showDialog(d);
    // Ticking the box turns the offered 50 into a real entry, and it replaces the 90 in the
    // inverter.
    d.box->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=50"});
    inv.setValue("0012", 20);
    showDialog(d);
    EXPECT_TRUE(d.box->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=20"});
    showDialog(d);
    // Unticking leaves 20 in the inverter: no off value is written in its place.
    d.box->click();
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(DialogBase, BoxesAndRadiosGiveOneCode) {
    // Unticked: 0; ticked with the first radio: 1; with the second: the type's code.
    const auto build = [](TChoiceDialog& d) {
        // Each choice lists the buttons that must be checked for its code. The 999 is replaced by
        // code(2, 2), which gives the choice at index 2 the code 2, so 999 is never sent.
        d.Bind<ChoiceBound>("0000", QList<QAbstractButton*>{d.box, d.rb1, d.rb2},
                            QList<ChoiceBound::Choice>{{0, {}}, {1, {d.box, d.rb1}}, {999, {d.box, d.rb2}}})
            .code(2, 2);
    };
    struct Case {
        int read;
        bool box, rb2;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        inv.setValue("0000", c.read);
        TChoiceDialog d(build);
        showDialog(d);
        EXPECT_EQ(d.box->isChecked(), c.box);
        EXPECT_EQ(d.rb2->isChecked(), c.rb2);
        d.BtnSet->click();
        EXPECT_EQ(writes(), QStringList{QStringLiteral("W 0000=%1").arg(c.read)});
    }
    inv.setValue("0000", 0);
    TChoiceDialog d(build);
    showDialog(d);
    d.box->click();
    // The two radios share a parent, so Qt unchecks the first when the second is clicked. Box and
    // second radio together select the last choice.
    d.rb2->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=2"});
    showDialog(d);
    d.rb1->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=1"});
}

TEST_F(DialogBase, ACodeNoChoiceNamesShowsTheOtherChoiceAndIsKeptUntouched) {
    inv.setValue("0000", 2);
    TChoiceDialog d([](TChoiceDialog& d) {
        d.Bind<ChoiceBound>("0000", QList<QAbstractButton*>{d.box, d.box2},
                            QList<ChoiceBound::Choice>{{0, {}}, {1, {d.box}}, {3, {d.box, d.box2}}});
    });
    showDialog(d);
    // Code 2 matches no choice, so the boxes show the one with nothing ticked. A Set that read the
    // boxes would send 0 and change the inverter without any action by the person.
    EXPECT_FALSE(d.box->isChecked());
    EXPECT_FALSE(d.box2->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=2"});
    // The second box alone counts for nothing under the unticked first.
    showDialog(d);
    // Touching any of the buttons ends the keeping of the 2 that was read, so the code now comes
    // from the boxes.
    d.box2->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=0"});
    showDialog(d);
    d.box->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=1"});
}

TEST_F(DialogBase, TheUpDownFollowsTheParametersLimitsScaled) {
    inv.setValue("0011", 6055);
    TChoiceDialog d([](TChoiceDialog& d) {
        d.Bind<EditBound>("0011", d.tenthsEdit, d.tenthsUd, d.tenthsDmy)
            .decimals(1)
            .positionFactor(10)
            .maxFromLimit()
            .minFromLimit();
    });
    showDialog(d);
    // The limits are 30.00 and 400.00 Hz, and the position factor is 10, so the up-down runs from
    // 300 to 4000 instead of the 0 to 100000 it was created with.
    EXPECT_EQ(d.tenthsUd->minimum(), 300);
    EXPECT_EQ(d.tenthsUd->maximum(), 4000);
    EXPECT_EQ(d.tenthsEdit->text(), "60.6");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6055"});
}

TEST_F(DialogBase, ACombosNumberIsTheValue) {
    inv.setValue("0011", 6055);
    TChoiceDialog d([](TChoiceDialog& d) { d.Bind<NumberComboBound>("0011", d.combo); });
    showDialog(d);
    EXPECT_EQ(d.combo->currentText(), "60.55");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6055"});
    showDialog(d);
    // Item 0 reads "50", so 50.00 Hz is written as 5000. The item's text is the value; its index
    // plays no part.
    d.combo->setCurrentIndex(0);
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=5000"});
    // A value no item shows stays in the text and goes back untouched.
    inv.setValue("0011", 7125);
    showDialog(d);
    EXPECT_EQ(d.combo->currentIndex(), -1);
    EXPECT_EQ(d.combo->currentText(), "71.25");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=7125"});
}

TEST_F(DialogBase, OneValueOnThreeEditsFollowsAnyOfThemAndIsWrittenOnce) {
    inv.setValue("0011", 5000);
    TChoiceDialog d([](TChoiceDialog& d) {
        auto& a = d.Bind<EditBound>("0011", d.tenthsEdit, d.tenthsUd, d.tenthsDmy).decimals(2).positionFactor(100);
        // Both mirrors are tied to the first edit, not to each other. An entry in edit3 reaches
        // edit2 by way of the first.
        d.Bind<EditBound>("0011", d.edit2).decimals(2).sameAs(a);
        d.Bind<EditBound>("0011", d.edit3).decimals(2).sameAs(a);
    });
    showDialog(d);
    EXPECT_EQ(d.edit3->text(), "50.00");
    d.edit3->setText("61.25");
    EXPECT_EQ(d.tenthsEdit->text(), "61.25");
    EXPECT_EQ(d.edit2->text(), "61.25");
    EXPECT_EQ(d.tenthsUd->position(), 6125);
    d.edit2->setText("62");
    // Typed text is passed on as it stands, so "62" gets no decimals. A step of the up-down goes
    // through the binding's format instead and shows 63.00 everywhere.
    EXPECT_EQ(d.edit3->text(), "62");
    d.tenthsUd->setPosition(6300);
    EXPECT_EQ(d.edit2->text(), "63.00");
    EXPECT_EQ(d.edit3->text(), "63.00");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6300"});
}

TEST_F(DialogBase, TheResistorShowsOhmsAndWritesBackWhatWasRead) {
    // 0001 stands in for 0308 (tenths of an ohm); no conversion.
    inv.setValue("0001", 123);
    // Declared before the dialog, so it outlives the binding that is given it.
    const int flug = 0;
    TChoiceDialog d([&flug](TChoiceDialog& d) {
        auto& capacity = d.Bind<CapacityPair>("0777", d.wDisp, d.wud, d.kwDisp, d.kwud);
        // The capacity is bound to the absent 0777, so it neither converts the resistance nor
        // writes anything. The value is in tenths: 123 is 12.3 ohms at position 123.
        d.Bind<ResistorBound>("0001", d.tenthsEdit, d.tenthsUd, d.tenthsDmy, flug).convertsWith(capacity);
        // An input is only read. 0011 exists in this type, yet it must not turn up among the
        // writes below.
        d.Bind<InputBound>("0011");
    });
    showDialog(d);
    EXPECT_EQ(d.tenthsEdit->text(), "12.3");
    EXPECT_EQ(d.tenthsUd->position(), 123);
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0001=123"});
    showDialog(d);
    d.tenthsUd->setPosition(150);  // an up-down step shows tenths as ohms
    EXPECT_EQ(d.tenthsEdit->text(), "15.0");
    d.tenthsEdit->setText("20");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0001=200"});
    // Disabled with the braking box: not written.
    showDialog(d);
    d.tenthsEdit->setEnabled(false);
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

}  // namespace
