// What the dialog base does for every dialog beyond reading and writing one
// value per binding: Set without a change writes back what was read, scaled
// up-downs round to the nearest step, the write plan's order with commands
// between the writes, a checked edit that is no parameter, one parameter on two
// edits, the capacity pair, and a companion's Set inside the host's.
#include <gtest/gtest.h>

#include <QApplication>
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
        fhDmy = create<QLineEdit>(this, "fhDmy");
        fhDmy->hide();
        fhud = create<ui::UpDown>(this, "fhud");
        fhud->setAssociate(fhDmy);
        fhud->setRange(0, 100000);
        fhud->setGeometry(88, 8, 15, 21);
        fh2Disp = create<QLineEdit>(this, "fh2Disp", {120, 8, 80, 21});
        accDisp = create<QLineEdit>(this, "accDisp", {8, 36, 80, 21});
        auCombo = create<QComboBox>(this, "auCombo", {8, 64, 120, 21});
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
        wud->setRange(10, 1000);
        wud->setIncrement(10);
        kwDisp = create<QLineEdit>(this, "kwDisp", {8, 148, 80, 21});
        kwud = create<ui::UpDown>(this, "kwud");
        kwud->setAssociate(kwDisp);
        kwud->setRange(0, 600);
        BtnSet = create<QPushButton>(this, "BtnSet", {80, 200, 70, 25});
        UseButtons(BtnSet);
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
        WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
    }
    void showDialog(TKindsDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        inv.clearLog();
    }
};

TEST_F(DialogBase, SetWithoutAChangeWritesBackWhatWasReadWhateverTheControlsShow) {
    inv.setValue("0011", 6055);  // 60.55 Hz shown with one decimal
    inv.setValue("0000", 2);     // no item of the combo, no radio names it
    inv.setValue("0012", -37);
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(1).positionFactor(10);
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
    EXPECT_EQ(writes(), (QStringList{"W 0011=6055", "W 0000=2", "W 0012=65499"}));  // -37 as a word

    // What the person changed is written as entered.
    showDialog(d);
    d.fhDisp->setText("60.4");
    d.auOff->click();
    d.sgDisp->setText("12");
    d.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0011=6040", "W 0000=0", "W 0012=12"}));
}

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
        if (!c.accepted) ui.expectBox("M4", ui::MsgIcon::Warning);
        EXPECT_EQ(d.Bindings()[0]->validate(true), c.accepted);
        ui.verifyDone();
    }
}

TEST_F(DialogBase, AScaledUpDownTakesTheNearestStep) {
    TKindsDialog d([](TKindsDialog& d) {
        d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
    });
    auto& fh = static_cast<EditBound&>(*d.Bindings()[0]);
    // Each of these lies a hair below its step in binary.
    for (double v : {1.13, 0.29, 4.35, 199.99, 57.01}) {
        fh.setDisplay(v);
        EXPECT_EQ(d.fhud->position(), qRound(v * 100)) << v;
    }
}

TEST_F(DialogBase, ThePlanWritesInItsOrderWithCommandsQuestionsAndChosenParametersBetween) {
    inv.setValue("0011", 5000);
    inv.setValue("0012", 5);
    QStringList log;
    bool answer = false;
    TKindsDialog d([&](TKindsDialog& d) {
        auto& fh = d.Bind<EditBound>("0011", d.fhDisp, d.fhud, d.fhDmy).decimals(2).positionFactor(100);
        auto& sg = d.Bind<EditBound>("0012", d.sgDisp);
        auto& au = d.Bind<ComboBound>("0000", d.auCombo);
        auto& acc = d.Bind<ValueBound>("0001").writeWhen([] { return false; });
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
        d.sgDisp->setText("7");
        d.BtnSet->click();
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
        d.Bind<CheckedEdit>(d.countDisp, [&d, &checks](bool report) {
            ++checks;
            const table::EntryResult r = table::Io().CheckRange(d.countDisp->text(), 0, 15);
            if (report) table::Io().Report(r, d.countDisp);
            return r.ok();
        });
        d.Bind<EditBound>("0012", d.sgDisp);
    });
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
        d.Bind<EditBound>("0011", d.fh2Disp).decimals(2).sameAs(a);
    });
    showDialog(d);
    EXPECT_EQ(d.fh2Disp->text(), "50.00");
    d.fh2Disp->setText("61.25");
    EXPECT_EQ(d.fhDisp->text(), "61.25");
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
        d.UseCompanion([&] { return companion && companion->isVisible() ? companion : nullptr; });
    });
    companion = new TKindsDialog([](TKindsDialog& d) { d.Bind<EditBound>("0001", d.accDisp).decimals(1); });
    showDialog(host);
    companion->show();
    inv.clearLog();
    host.sgDisp->setText("9");
    companion->accDisp->setText("abc");
    {
        ScriptedUi ui;
        ui.expectBox("M10", ui::MsgIcon::Error);
        host.BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    companion->accDisp->setText("4.5");
    host.BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0012=9", "W 0001=45"}));
    EXPECT_FALSE(companion->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    delete companion;
}

}  // namespace
