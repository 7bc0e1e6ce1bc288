// The tripless dialog on the demo types against the simulated inverter. QV7
// 2-1A5 (200 V class, 1.5 kW) keeps the braking resistor as ohms and kilowatts
// (Flug(f308) = 0) and types the carrier frequency; QM3 2-A40 (200 V class,
// 0.4 kW) converts the resistor into a share (Flug(f308) = 2), lists the
// carrier frequencies and lacks 0302 and 0310.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "ui/message_box.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgIcon;

namespace {

// Fixture for a linked store and simulated inverter of one type, QV7 by default; a derived fixture
// only passes other arguments. The kilowatt text waits in kw_ because it goes into a global, which
// SetUp assigns.
class Tripless : public LinkedForms {
protected:
    explicit Tripless(const char* type = "QV7", const char* cpu = "100", const char* capacity = "2-1A5",
                      const char* kw = "1.5")
        : LinkedForms(FixtureChoice{type, cpu, capacity, true}), kw_(kw) {}
    // The base runs first, so these three globals hold whatever it sets up before them. The dialog
    // then opens on its first page, and the voltage class and motor capacity feed the resistor
    // conversion.
    void SetUp() override {
        LinkedForms::SetUp();
        TriplessSetPage = 1;
        store::VoltageClass = 2;
        store::MotorKwText = kw_;
    }
    // The caller owns the dialog, which closes and dies with the pointer. Making it the active
    // window lets focus checks such as BtnSet->hasFocus() work. The log is cleared last, so
    // writes() afterwards holds only what the test itself caused.
    std::unique_ptr<TStdTriplessSet> open() {
        auto d = std::make_unique<TStdTriplessSet>();
        d->show();
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
    // Every parameter of the dialog on the simulator, scaled as QV7 keeps them.
    void setAll() {
        // Raw integers as the inverter keeps them: 0009 = 123 is 12.3 s, 0606 = 500 is 5.0 Hz in
        // hundredths, and 0309 = 12 is 120 W in tens of watts. The pairs stand in the order in
        // which Set writes them.
        const std::pair<const char*, int> values[] = {
            {"0009", 123}, {"0010", 456}, {"0305", 0},   {"0626", 140}, {"0304", 1},  {"0308", 700},
            {"0309", 12},  {"0000", 1},   {"0016", 45},  {"0300", 100}, {"0251", 30}, {"0252", 15},
            {"0017", 3},   {"0606", 500}, {"0301", 3},   {"0302", 2},   {"0310", 25}, {"0303", 4}};
        for (const auto& [com, v] : values) inv.setValue(com, v);
    }

private:
    QString kw_;
};

// The values given by setAll are scaled for QV7, so the tests on this fixture set the few
// parameters they need themselves.
class TriplessConverting : public Tripless {
protected:
    TriplessConverting() : Tripless("QM3", "200", "2-A40", "0.4") {}
};

// A round trip without any edit: raw values are scaled for display, and Set has to turn them back
// into the same raw numbers.
TEST_F(Tripless, ShowsEveryPageAndSetWritesAllInTheirOrder) {
    connectSim();
    setAll();
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Tripless setting (Avoiding trip)");
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet1);
    for (QLineEdit* e : {d->accDisp, d->accDisp2, d->accDisp3, d->accCmnEdit}) EXPECT_EQ(e->text(), "12.3");
    EXPECT_EQ(d->decDisp->text(), "45.6");
    // The code is inverted here: 0305 = 0 ticks the box and 1 is its off code, unlike 0304, where
    // 1 ticks it.
    EXPECT_TRUE(d->f305cb->isChecked());
    EXPECT_EQ(d->f626Disp->text(), "140");
    EXPECT_EQ(d->f626ud->minimum(), 110);  // f626(Min)
    EXPECT_TRUE(d->f304cb->isChecked());
    EXPECT_EQ(d->f308Disp->text(), "70.0");
    EXPECT_EQ(d->f308ud->position(), 700);
    // Watts and kilowatts have separate edits, f309DispS and f309DispL, of which one is shown at a
    // time. Raw 12 is 120 W, so the watt edit is the visible one.
    EXPECT_FALSE(d->f309DispS->isHidden());
    EXPECT_EQ(d->f309DispS->text(), "120");
    EXPECT_TRUE(d->au1cb->isChecked() && d->au1cb2->isChecked());
    EXPECT_EQ(d->vbDisp->text(), "4.5");
    // Arrow positions count in the raw unit, so 300 is the limit of 30.0 %.
    EXPECT_EQ(d->vbud->maximum(), 300);
    EXPECT_TRUE(d->Label16->isEnabled());
    EXPECT_EQ(d->f300Disp->text(), "10.0");
    EXPECT_EQ(d->f300ud->minimum(), 20);
    EXPECT_EQ(d->f300ud->maximum(), 160);
    EXPECT_EQ(d->f251Disp->text(), "30.0");
    EXPECT_EQ(d->f252Disp->text(), "1.5");
    EXPECT_EQ(d->f252ud->maximum(), 200);
    // 0017 is split: bit 0 ticks olmcb and the rest is parked in olmDmy, to be added again at Set.
    // For 3 that is a tick and "2".
    EXPECT_TRUE(d->olmcb->isChecked());
    EXPECT_EQ(d->olmDmy->text(), "2");
    EXPECT_EQ(d->f606Disp->text(), "5.0");
    EXPECT_TRUE(d->f3011cb->isChecked() && d->f3012cb->isChecked());
    // 0302 = 2 selects the second radio button, which opens only the second 0310 edit. The first
    // one is closed but still shows the same value.
    EXPECT_TRUE(d->f302cb->isChecked() && d->f3022rb->isChecked());
    EXPECT_FALSE(d->f3101Disp->isEnabled());
    EXPECT_TRUE(d->f3102Disp->isEnabled());
    EXPECT_EQ(d->f3101Disp->text(), "2.5");
    EXPECT_EQ(d->f3102Disp->text(), "2.5");
    EXPECT_TRUE(d->f303cb->isChecked());
    EXPECT_EQ(d->f303Disp->text(), "4");
    EXPECT_TRUE(d->BtnSet->hasFocus());

    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    // The lists are compared whole, so an extra write, a missing one or a changed order fails even
    // when the values are right. Parameters shown by several edits, such as 0009 and 0310, appear
    // once.
    EXPECT_EQ(writes(), (QStringList{"W 0009=123", "W 0010=456", "W 0305=0", "W 0626=140", "W 0304=1", "W 0308=700",
                                     "W 0309=12", "W 0000=1", "W 0016=45", "W 0300=100", "W 0251=30", "W 0252=15",
                                     "W 0017=3", "W 0606=500", "W 0301=3", "W 0302=2", "W 0310=25", "W 0303=4"}));
}

TEST_F(Tripless, UncheckedBoxesWriteTheirOffCodesAndTheResistorIsLeftAlone) {
    connectSim();
    setAll();
    auto d = open();
    // Each click takes a ticked box to its off state. For 0000 only the copy on the other page,
    // au1cb2, is clicked, so the write below also depends on the two boxes being linked.
    for (QCheckBox* b : {d->f305cb, d->f304cb, d->au1cb2, d->olmcb, d->f3012cb, d->f302cb, d->f303cb}) b->click();
    EXPECT_FALSE(d->au1cb->isChecked());  // the mirror of au1cb2
    EXPECT_FALSE(d->f308Disp->isEnabled() || d->f309DispS->isEnabled() || d->f626Disp->isEnabled());
    EXPECT_FALSE(d->f3101Disp->isEnabled() || d->f3102Disp->isEnabled() || d->f303Disp->isEnabled());
    d->f308Disp->setText("nonsense");  // disabled: neither checked nor written
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    // Two of these codes are partial: 0017 goes from 3 to 2 because only bit 0 is dropped, and
    // 0301 goes from 3 to 1 because f3011cb stays ticked.
    for (const char* expected : {"W 0305=1", "W 0304=0", "W 0000=0", "W 0017=2", "W 0301=1", "W 0302=0", "W 0303=0"})
        EXPECT_TRUE(w.contains(expected)) << expected;
    // Switching 0304 off leaves the resistor's stored values untouched, which is why the
    // unreadable text in f308Disp does not stop Set either.
    for (const QString& r : w) EXPECT_FALSE(r.startsWith("W 0308") || r.startsWith("W 0309")) << r.toStdString();
    // 0310 is no longer editable on either edit, so it is not written.
    for (const QString& r : w) EXPECT_FALSE(r.startsWith("W 0310")) << r.toStdString();
}

// Four edits stand for 0009. A change through typing on one page and through the arrows on another
// must reach the others, and Set writes the last value once.
TEST_F(Tripless, TheAccelerationTimeIsOneValueOnThreePages) {
    connectSim();
    inv.setValue("0009", 100);
    auto d = open();
    d->PageControl1->setCurrentWidget(d->TabSheet3);
    enter(d->accDisp3, "20");
    for (QLineEdit* e : {d->accDisp, d->accDisp2, d->accDisp3, d->accCmnEdit}) EXPECT_EQ(e->text(), "20.0");
    d->PageControl1->setCurrentWidget(d->TabSheet2);
    // The page was brought up before this, so the click lands on visible arrows. One step is 0.1
    // s, which takes 20.0 to 20.1.
    QTest::mouseClick(d->accud2, Qt::LeftButton, {}, d->accud2->upRect().center());
    for (QLineEdit* e : {d->accDisp, d->accDisp3, d->accCmnEdit}) EXPECT_EQ(e->text(), "20.1");
    d->BtnSet->click();
    // 0009 is the first parameter Set writes, so the first log entry is enough: 20.1 s becomes
    // 201.
    EXPECT_EQ(writes().first(), "W 0009=201");
}

TEST_F(Tripless, TheTwo0310EditsShowOneValue) {
    auto d = open();  // offline: the store's values, 0302 off
    d->PageControl1->setCurrentWidget(d->TabSheet4);
    // The click that follows toggles the box, so it switches the control on only if the box starts
    // unticked.
    ASSERT_FALSE(d->f302cb->isChecked());
    d->f302cb->click();
    d->f3022rb->click();
    ASSERT_TRUE(d->f3102Disp->isEnabled());
    enter(d->f3102Disp, "7.5");
    EXPECT_EQ(d->f3101Disp->text(), "7.5");
    // The arrows of the closed edit must move too, to 75 for 7.5. Otherwise a later switch to the
    // other radio button would step from an old value.
    EXPECT_EQ(d->f3101ud->position(), 75);
    QTest::mouseClick(d->f3102ud, Qt::LeftButton, {}, d->f3102ud->upRect().center());
    EXPECT_EQ(d->f3102Disp->text(), "7.6");
    EXPECT_EQ(d->f3101Disp->text(), "7.6");
}

TEST_F(Tripless, BoxesFollowTheirCodes) {
    connectSim();
    setAll();
    // The boxes expected for three raw codes. olmRest is 0017 without bit 0, so 5 gives a tick and
    // "4". 0301 is no bit mask: 3 ticks both search boxes, 1 the first, 2 the second and 4
    // neither. An 0302 of 0 or 7 shows the control as off with the first radio button still
    // selected.
    struct Case {
        int f0017, f0301, f0302;
        bool olm;
        const char* olmRest;
        bool search1, search2, control, rideThrough;
    } cases[] = {
        {3, 3, 1, true, "2", true, true, true, true},
        {4, 4, 2, false, "4", false, false, true, false},
        {5, 1, 0, true, "4", true, false, false, true},
        {0, 2, 7, false, "0", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f0017 << " " << c.f0301 << " " << c.f0302);
        inv.setValue("0017", c.f0017);
        inv.setValue("0301", c.f0301);
        inv.setValue("0302", c.f0302);
        // The codes are set before the dialog is made, and each pass makes a new one, because the
        // boxes are filled from the inverter on opening.
        auto d = open();
        EXPECT_EQ(d->olmcb->isChecked(), c.olm);
        EXPECT_EQ(d->olmDmy->text(), c.olmRest);
        EXPECT_EQ(d->f3011cb->isChecked(), c.search1);
        EXPECT_EQ(d->f3012cb->isChecked(), c.search2);
        EXPECT_EQ(d->f302cb->isChecked(), c.control);
        EXPECT_EQ(d->f3021rb->isChecked(), c.rideThrough);
        // Without the control at power failure neither 0310 edit is open.
        if (!c.control) {
            EXPECT_FALSE(d->f3101Disp->isEnabled() || d->f3102Disp->isEnabled());
        }
        d->BtnSet->click();
        const QStringList w = writes();
        // Set puts the parked rest and the box together again, for example 4 + 1 = 5, so bits that
        // this dialog does not show survive.
        EXPECT_TRUE(w.contains(QString("W 0017=%1").arg(c.f0017))) << w.join(", ").toStdString();
        // Codes no box names (0301 = 4, 0302 = 2 or 7) are kept while the boxes are as shown.
        EXPECT_TRUE(w.contains(QString("W 0301=%1").arg(c.f0301)));
        EXPECT_TRUE(w.contains(QString("W 0302=%1").arg(c.f0302)));
    }
}

// A code a box does not name (0305 = 2 or 3, 0000 = 2, 0304 = 2) is written back
// while the box stays as shown; a click on the box writes the box's own code.
TEST_F(Tripless, ABoxLeftAsShownKeepsItsCodeAndAClickWritesTheBoxsOwn) {
    connectSim();
    setAll();
    // The clicked rows also tell how an unnamed code is shown: a click on 0305 = 3 writes 1, the
    // off code, so 3 had appeared as ticked. In the same way 0000 = 2 and 0304 = 2 appear ticked
    // and go to 0 when clicked.
    struct Case {
        const char* comNo;
        int read;
        // A pointer to member lets the table name a box before a dialog exists; it is applied to
        // the dialog of each pass further down.
        QCheckBox* TStdTriplessSet::*box;
        bool click;
        int written;
    } cases[] = {
        {"0305", 2, &TStdTriplessSet::f305cb, false, 2}, {"0305", 3, &TStdTriplessSet::f305cb, false, 3},
        {"0305", 3, &TStdTriplessSet::f305cb, true, 1},  {"0000", 2, &TStdTriplessSet::au1cb, false, 2},
        {"0000", 2, &TStdTriplessSet::au1cb, true, 0},   {"0000", 0, &TStdTriplessSet::au1cb, true, 1},
        {"0304", 2, &TStdTriplessSet::f304cb, false, 2}, {"0304", 2, &TStdTriplessSet::f304cb, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comNo << "=" << c.read << (c.click ? " clicked" : ""));
        // The Set of the previous pass wrote to the simulator, so the whole starting state is
        // restored before one code is changed.
        setAll();
        inv.setValue(c.comNo, c.read);
        auto d = open();
        QCheckBox* box = (*d).*c.box;
        if (c.click) {
            // The box may lie on a page that is not showing, and a mouse click needs it visible.
            ui::showPagesOf(box);
            // The click is aimed near the left edge, at the tick mark, because the middle of a
            // wide check box can lie beyond its text and would then not toggle it.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        ScriptedUi ui;
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(writes().contains(QString("W %1=%2").arg(c.comNo).arg(c.written))) << writes().join(", ").toStdString();
    }
}

TEST_F(Tripless, TheResistorFlagDecidesWhatTheResistorEditsShow) {
    connectSim();
    setAll();
    // Both numbers differ from the design texts 70.0 and 120. The row for -1 can therefore tell
    // that the resistance keeps its design text while the capacity, 240, is read from the
    // inverter.
    inv.setValue("0308", 555);
    inv.setValue("0309", 24);
    // A null text means that the edit must show the no-match placeholder instead of a number. Only
    // the flag 0 shows both stored values.
    struct Case {
        const char* flag;  // "" reads as absent (999)
        const char* ohms;
        const char* watts;
    } cases[] = {
        {"", nullptr, nullptr}, {"1", nullptr, nullptr}, {"3", nullptr, nullptr},
        {"0", "55.5", "240"},   {"-1", "70.0", "240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The flag has to be in place before the dialog opens, since it decides how the edits are
        // filled.
        setInfo("Flug(f308)", c.flag);
        auto d = open();
        EXPECT_EQ(d->f308Disp->text(), c.ohms ? QString(c.ohms) : store::MsgNoMatch);
        EXPECT_EQ(d->f309DispS->text(), c.watts ? QString(c.watts) : store::MsgNoMatch);
        if (!c.ohms) {
            EXPECT_EQ(d->f309DispL->text(), store::MsgNoMatch);
        }
        // The placeholder is not checked when left.
        enter(d->f308Disp, d->f308Disp->text());
        EXPECT_FALSE(table::InputErrorFlag);
    }
}

TEST_F(Tripless, TheCapacityChangesBetweenWattsAndKilowatts) {
    connectSim();
    setAll();
    // Raw values count tens of watts. 100 is 1000 W and still belongs to the watt edit, so the
    // limit itself is included; 120 is 1200 W and appears as 1.20 kW.
    struct Shown {
        int raw;
        bool watts;
        const char* text;
    } shown[] = {{100, true, "1000"}, {120, false, "1.20"}, {3, true, "30"}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.raw);
        inv.setValue("0309", s.raw);
        auto d = open();
        EXPECT_EQ(!d->f309DispS->isHidden(), s.watts);
        // The shown group is open while the resistor is in use.
        EXPECT_TRUE((s.watts ? d->f309DispS : d->f309DispL)->isEnabled());
        EXPECT_EQ((s.watts ? d->f309DispS : d->f309DispL)->text(), s.text);
    }

    inv.setValue("0309", 12);
    auto d = open();
    // Watts are cut down to whole tens, not rounded: 995 becomes 990, since the parameter cannot
    // hold a finer step.
    enter(d->f309DispS, "995");
    EXPECT_EQ(d->f309DispS->text(), "990");
    // Above 1000 W the entry is accepted and moved to the kilowatt edit, 1500 as 1.50. Half a
    // kilowatt typed there moves back as 500 W. Neither change counts as an input error.
    enter(d->f309DispS, "1500");
    EXPECT_TRUE(d->f309DispS->isHidden());
    EXPECT_FALSE(d->f309DispL->isHidden());
    EXPECT_TRUE(d->f309DispL->isEnabled());
    EXPECT_EQ(d->f309DispL->text(), "1.50");
    enter(d->f309DispL, "0.5");
    EXPECT_FALSE(d->f309DispS->isHidden());
    EXPECT_EQ(d->f309DispS->text(), "500");
    EXPECT_FALSE(table::InputErrorFlag);

    // Refused: fewer than 10 W, no number, and no or negative kilowatts.
    {
        // 5 W is less than one step of 10 W and would be cut to zero. The refused text stays in
        // the edit for the person to correct.
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Error);
        enter(d->f309DispS, "5");
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
        EXPECT_EQ(d->f309DispS->text(), "5");
    }
    // A valid entry over the limit brings the kilowatt edit up, which the refusals below need.
    enter(d->f309DispS, "1200");
    ASSERT_FALSE(d->f309DispL->isHidden());
    for (const char* typed : {"0", "-1", "31", "x"}) {
        SCOPED_TRACE(typed);
        ScriptedUi ui;
        // Message 10 answers text that is no number, message 4 a number outside the range, here 0,
        // -1 and 31.
        ui.expectBox(store::Msg(QString(typed) == "x" ? 10 : 4), MsgIcon::Error);
        enter(d->f309DispL, typed);
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
    }
    enter(d->f309DispL, "2.5");
    d->BtnSet->click();
    // 2.5 kW is 2500 W, written in tens of watts as 250. The valid entry also clears the way after
    // the refusals, so Set goes through.
    EXPECT_TRUE(writes().contains("W 0309=250"));
}

TEST_F(Tripless, TheCapacityArrowsChangeTheUnitAtTheEnds) {
    connectSim();
    // The resistor has to be in use, as its edits and arrows are closed while 0304 is off.
    inv.setValue("0304", 1);
    auto d = open();
    // The watt arrows are placed on 990 directly, one step below the change of unit, to spare the
    // clicks up to there.
    d->f309udS->setPosition(990);
    QTest::mouseClick(d->f309udS, Qt::LeftButton, {}, d->f309udS->upRect().center());
    EXPECT_TRUE(d->f309DispS->isHidden());
    EXPECT_FALSE(d->f309DispL->isHidden());
    EXPECT_TRUE(d->f309DispL->isEnabled());
    // Stepping up from 990 W enters the kilowatt arrows at their position 1, and stepping down
    // from 1 must lead back to 990, so the change works both ways without skipping a value.
    EXPECT_EQ(d->f309udL->position(), 1);
    QTest::mouseClick(d->f309udL, Qt::LeftButton, {}, d->f309udL->upRect().center());
    EXPECT_EQ(d->f309udL->position(), 2);
    EXPECT_FALSE(d->f309DispL->isHidden());
    QTest::mouseClick(d->f309udL, Qt::LeftButton, {}, d->f309udL->downRect().center());
    // The first click down goes from 2 to 1 and stays in kilowatts; only this second one, below 1,
    // returns to watts.
    QTest::mouseClick(d->f309udL, Qt::LeftButton, {}, d->f309udL->downRect().center());
    EXPECT_FALSE(d->f309DispS->isHidden());
    EXPECT_TRUE(d->f309DispL->isHidden());
    EXPECT_EQ(d->f309udS->position(), 990);
    EXPECT_EQ(d->f309DispS->text(), "990");
}

TEST_F(Tripless, ARejectedEntryBringsItsPageUpAndSetWritesNothing) {
    connectSim();
    setAll();
    // Message 10 is for text that is no number, the empty one included, and message 4 for a number
    // out of range. The icon depends on which validator the edit uses.
    struct Case {
        const char* edit;
        const char* text;
        const char* page;
        int message;
        MsgIcon icon;
    } cases[] = {
        {"vbDisp", "abc", "TabSheet2", 10, MsgIcon::Error},     // own validator
        {"f252Disp", "99", "TabSheet3", 4, MsgIcon::Error},
        {"f3102Disp", "", "TabSheet4", 10, MsgIcon::Error},
        {"accDisp3", "abc", "TabSheet3", 10, MsgIcon::Error},   // shared validators
        {"f303Disp", "11", "TabSheet4", 4, MsgIcon::Warning},
        {"f626Disp", "x", "TabSheet1", 10, MsgIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto d = open();
        // The dialog is put on a page other than the one expected, so the later page check can
        // pass only if Set changed the page.
        d->PageControl1->setCurrentWidget(QString(c.page) == "TabSheet1" ? d->TabSheet4 : d->TabSheet1);
        // setText does not count as leaving the edit, so no check has run yet and it is Set that
        // has to find the bad entry.
        d->findChild<QLineEdit*>(c.edit)->setText(c.text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), c.icon);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), c.page);
        EXPECT_TRUE(table::InputErrorFlag);
        EXPECT_FALSE(table::SetDoneFlag);
        // The other entries are valid, yet none is written: all checks must pass before the first
        // write, or the inverter would be left half changed.
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    }
}

// Each numeric entry at its limits, in an edit of one decimal (the stall
// level of none): the boost 0 to 30 %, the carrier 2 to 16 kHz, the braking
// current whole percent to 100, the braking time to 20 s, the overload start
// to 30 Hz, the ride-through time to 320 s, the times to 3600 s. Refused with
// the error icon where the arrows' range decides, else the warning icon.
TEST_F(Tripless, AnEntryAtALimitIsRefusedAtOnceOrWrittenAsTheInverterTakesIt) {
    // Each row gives the edit, the typed text, the text shown afterwards (null if refused), the
    // parameter and its raw value. Limits apply to the number as typed, before rounding: 30.04
    // would round to 30.0 but is refused, and so is 100.1 in f251Disp. Within the limits a
    // whole-number parameter is rounded, 99.6 to 100 and 42.4 to 42.
    const struct {
        LimitEntry entry;
        MsgIcon icon;
    } cases[] = {
        {{"vbDisp", "30", "30.0", "0016", 300}, MsgIcon::Error},
        {{"vbDisp", "30.04", nullptr, "0016", 0}, MsgIcon::Error},
        {{"vbDisp", "30.05", nullptr, "0016", 0}, MsgIcon::Error},
        {{"vbDisp", "0", "0.0", "0016", 0}, MsgIcon::Error},
        {{"vbDisp", "-0.1", nullptr, "0016", 0}, MsgIcon::Error},
        {{"f300Disp", "16", "16.0", "0300", 160}, MsgIcon::Error},
        {{"f300Disp", "16.1", nullptr, "0300", 0}, MsgIcon::Error},
        {{"f300Disp", "2", "2.0", "0300", 20}, MsgIcon::Error},
        {{"f300Disp", "1.9", nullptr, "0300", 0}, MsgIcon::Error},
        {{"f251Disp", "100", "100.0", "0251", 100}, MsgIcon::Error},
        {{"f251Disp", "99.6", "100.0", "0251", 100}, MsgIcon::Error},
        {{"f251Disp", "42.4", "42.0", "0251", 42}, MsgIcon::Error},
        {{"f251Disp", "100.1", nullptr, "0251", 0}, MsgIcon::Error},
        {{"f251Disp", "100.5", nullptr, "0251", 0}, MsgIcon::Error},
        {{"f252Disp", "20", "20.0", "0252", 200}, MsgIcon::Error},
        {{"f252Disp", "20.05", nullptr, "0252", 0}, MsgIcon::Error},
        {{"f606Disp", "30", "30.0", "0606", 3000}, MsgIcon::Warning},
        {{"f606Disp", "30.04", nullptr, "0606", 0}, MsgIcon::Warning},
        {{"f606Disp", "30.05", nullptr, "0606", 0}, MsgIcon::Warning},
        {{"f3102Disp", "320", "320.0", "0310", 3200}, MsgIcon::Error},
        {{"f3102Disp", "320.1", nullptr, "0310", 0}, MsgIcon::Error},
        {{"f626Disp", "150", "150", "0626", 150}, MsgIcon::Warning},
        {{"f626Disp", "151", nullptr, "0626", 0}, MsgIcon::Warning},
        // The stall level against 0626's own limits, 100 to 150 %, below the
        // arrows' least step (QV7's f626(Min) 110).
        {{"f626Disp", "100", "100", "0626", 100}, MsgIcon::Warning},
        {{"f626Disp", "105", "105", "0626", 105}, MsgIcon::Warning},
        {{"f626Disp", "109.4", "109", "0626", 109}, MsgIcon::Warning},
        {{"f626Disp", "99", nullptr, "0626", 0}, MsgIcon::Warning},
        // The retry count against 0303's own limits, 0 to 10; the arrows start at 1.
        {{"f303Disp", "0", "0", "0303", 0}, MsgIcon::Warning},
        {{"f303Disp", "10", "10", "0303", 10}, MsgIcon::Warning},
        {{"f303Disp", "-1", nullptr, "0303", 0}, MsgIcon::Warning},
        {{"accDisp2", "3600", "3600.0", "0009", 36000}, MsgIcon::Warning},
        {{"accDisp2", "3600.04", nullptr, "0009", 0}, MsgIcon::Warning},
        {{"accDisp2", "3600.05", nullptr, "0009", 0}, MsgIcon::Warning},
    };
    connectSim();
    for (const auto& c : cases) {
        // Accepted rows write to the simulator, so each pass begins again from the full set of
        // values.
        setAll();
        auto d = open();
        checkLimitEntry(d.get(), c.entry, c.icon);
    }
}

TEST_F(Tripless, ATypeWithoutTheParametersShowsTheDesignTextsAndWritesNothing) {
    // QV7's type-info file, but a store that lacks 0016: no box about its
    // shipment value.
    destroyDataForm();
    // The replacement store has one single parameter, 0000. The form of the fixture had to go
    // first, because loading builds the store anew.
    FixtureType t;
    t.inv = {"0000,0,0,\"Automatic setting\",\"AU1\",,2,0,0,2,0,0,#,1,-,0"};
    ASSERT_TRUE(loadFixtureType(work, t));
    // Set after the load, so that the type information, such as Flug(f000), comes from the QV7
    // file while the parameters come from the small store.
    store::TypeIni = work.file("dat/QV7(100)/QV7(Eng).ini");
    auto d = open();  // a box would fail the test
    EXPECT_FALSE(d->Label16->isEnabled());
    EXPECT_FALSE(d->vbDisp->isEnabled());
    // With no parameter behind it, an edit keeps the text it was designed with and is closed.
    EXPECT_EQ(d->vbDisp->text(), "8.0");
    EXPECT_EQ(d->f308Disp->text(), "70.0");
    EXPECT_EQ(d->f309DispS->text(), "120");
    EXPECT_EQ(d->f300Disp->text(), "12.0");
    EXPECT_EQ(d->f3101Disp->text(), "2.0");
    EXPECT_EQ(d->f3102Disp->text(), "2.0");
    EXPECT_EQ(d->f626Disp->text(), "135");
    EXPECT_FALSE(d->f304cb->isEnabled() || d->f308Disp->isEnabled() || d->accDisp->isEnabled());
    EXPECT_TRUE(d->au1cb->isEnabled());  // 0000 and Flug(f000) are there
    d->au1cb->click();
    d->BtnSet->click();
    // The simulator is not connected in this test, and Set must still finish and close the dialog
    // after a box has changed.
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Tripless, OpensOnTheChosenPageAndShowsTheMotorDialogBesideItself) {
    // Pages outside 1 to 4, here 0 and 7, fall back to the first one.
    for (const auto& [page, shown] : {std::pair{3, "TabSheet3"}, {4, "TabSheet4"}, {0, "TabSheet1"}, {7, "TabSheet1"}}) {
        TriplessSetPage = page;
        auto d = open();
        EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), shown) << page;
    }
    // Button2 reaches the motor dialog through the global StdMotSet. The object is local, so the
    // global is cleared before the test ends; it is declared before d and therefore outlives the
    // dialog that opens it.
    TStdMotSet motor;
    StdMotSet = &motor;
    auto d = open();
    d->Button2->click();
    StdMotSet = nullptr;
    EXPECT_TRUE(motor.isVisible());
    EXPECT_EQ(besideProblems(&motor, &*d), "");
    // The motor window must not block: the person works in both windows side by side.
    EXPECT_FALSE(motor.isModal());
    EXPECT_TRUE(d->isVisible() && d->isEnabled());
}

TEST_F(TriplessConverting, TheResistorIsConvertedAndTheCarrierComesFromTheList) {
    connectSim();
    inv.setValue("0304", 1);
    // 0300 holds a position in the list on this type, counted from 0, so 2 selects the third
    // entry, 6.0 kHz.
    inv.setValue("0300", 2);
    auto d = open();
    // 0308 holds a share here, which does not give back the ohms, so the person has to type both
    // resistor values.
    EXPECT_EQ(d->f308Disp->text(), store::MsgNoMatch);
    EXPECT_EQ(d->f309DispS->text(), store::MsgNoMatch);
    EXPECT_FALSE(d->f309DispS->isHidden());  // 0309 holds watts here: 120 W
    EXPECT_TRUE(d->f300Disp->isHidden());
    EXPECT_FALSE(d->f300cob->isHidden());
    EXPECT_EQ(d->f300cob->count(), 6);
    EXPECT_EQ(d->f300cob->currentText(), "6.0 kHz");
    EXPECT_FALSE(d->f302cb->isEnabled() || d->f3022rb->isEnabled() || d->f3101Disp->isEnabled());

    // Nothing typed: the placeholder is no number, and nothing is written.
    d->PageControl1->setCurrentWidget(d->TabSheet3);
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
    }
    // Set was pressed on TabSheet3 and brought up the page with the resistor, where the entry is
    // needed.
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet1);
    EXPECT_TRUE(writes().isEmpty());

    // 100 ohms and 120 W on a 0.4 kW motor: the ratio's floor 20, a share of 5.
    enter(d->f308Disp, "100");
    enter(d->f309DispS, "120");
    // The list position is what gets written, so index 3 leads to 0300 = 3.
    d->f300cob->setCurrentIndex(3);
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    // The unlifted ratio is about 15.5. Motors up to 1.5 kW in class 2 are lifted to 20, and 100 /
    // 20 gives the share 5. The capacity goes out as plain 120, not as 12 tens of watts.
    for (const char* expected : {"W 0304=1", "W 0308=5", "W 0309=120", "W 0300=3"})
        EXPECT_TRUE(w.contains(expected)) << expected << " in " << w.join(", ").toStdString();
}

TEST_F(TriplessConverting, ACarrierTextOutsideTheListAndAMotorWithoutCapacityStopWhatTheyNeed) {
    connectSim();
    inv.setValue("0304", 1);
    auto d = open();
    // The list can be edited, so a text may match none of its entries. Such a text has no position
    // to write.
    d->f300cob->setEditText("7 kHz");
    d->f308Disp->setText("100");
    d->f309DispS->setText("120");
    // In class 2 the conversion needs the motor capacity. A text that is no number yields no
    // ratio, so Set reports a data error and writes nothing.
    store::MotorKwText = "?";
    {
        ScriptedUi ui;
        ui.expectBox(store::MsgDataError, MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    // The capacity is read at each Set, so correcting the global is enough for the dialog that is
    // still open. Set then succeeds and leaves only the carrier frequency out.
    store::MotorKwText = "0.4";
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    for (const QString& r : writes()) EXPECT_FALSE(r.startsWith("W 0300")) << r.toStdString();
}

}  // namespace

// What the motor window beside the dialog writes is what the dialog holds from
// then on: the overload stall the person ticked there stays after the dialog's
// own Set without a change.
TEST_F(TriplessConverting, TheMotorWindowsWriteIsKeptByTheDialogsSet) {
    connectSim();
    inv.setValue("0017", 7);
    TStdMotSet motor;
    StdMotSet = &motor;
    auto d = open();
    QTest::mouseClick(d->Button2, Qt::LeftButton, {}, QPoint(5, d->Button2->height() / 2));
    ASSERT_TRUE(motor.isVisible());
    QTest::mouseClick(motor.CBUser1, Qt::LeftButton, {}, QPoint(5, motor.CBUser1->height() / 2));
    // This box stands for bit 1 of 0017, so its click takes 7 to 5 and leaves bits 0 and 2 alone.
    QTest::mouseClick(motor.CheckBox1, Qt::LeftButton, {}, QPoint(5, motor.CheckBox1->height() / 2));
    inv.clearLog();
    QTest::mouseClick(motor.BtnSet, Qt::LeftButton);
    EXPECT_FALSE(motor.isVisible());
    EXPECT_TRUE(writes().contains("W 0017=5")) << writes().join(", ").toStdString();
    ASSERT_EQ(inv.value("0017"), 5);
    // Cleared again, so that the check for 7 sees only what the dialog's own Set writes.
    inv.clearLog();
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    StdMotSet = nullptr;
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(writes().contains("W 0017=7")) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0017"), 5);
}

namespace {

// Two live windows write 0017 each with only the bits they show changed by the
// person: motor information, left open beside the tripless dialog, keeps the
// overload stall bit (bit 0) the tripless dialog's Set wrote meanwhile, and a
// stall box clicked there changes bit 1 alone.
TEST_F(TriplessConverting, TheMotorWindowKeepsTheBitTheDialogWrote) {
    connectSim();
    // Start value, whether the stall box is clicked, then 0017 after each Set. From 7 the dialog
    // clears bit 0 and writes 6, and the motor window clears bit 1 and writes 4. Without a click
    // it must write what the dialog left, as in 3, 2, 2.
    const struct {
        int start;
        bool stallClicked;
        int tripless, motor;
    } cases[] = {{0, false, 1, 1}, {3, false, 2, 2}, {0, true, 1, 3}, {7, true, 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "0017 = " << c.start << (c.stallClicked ? ", stall box clicked" : ""));
        inv.setValue("0017", c.start);
        TStdMotSet motor;
        StdMotSet = &motor;
        auto d = open();
        QTest::mouseClick(d->Button2, Qt::LeftButton, {}, QPoint(5, d->Button2->height() / 2));
        ASSERT_TRUE(motor.isVisible());
        // The motor window was opened last, so the dialog's page and focus are restored before its
        // box is clicked.
        d->PageControl1->setCurrentWidget(d->TabSheet3);
        QApplication::setActiveWindow(d.get());
        QTest::mouseClick(d->olmcb, Qt::LeftButton, {}, QPoint(5, d->olmcb->height() / 2));
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value("0017"), c.tripless);
        // The motor window stays, its hidden box showing what the inverter holds.
        ASSERT_TRUE(motor.isVisible());
        // The open motor window has to take over bit 0 from the dialog's write; otherwise its own
        // Set would bring the old bit back.
        EXPECT_EQ(motor.CheckBox2->isChecked(), (c.tripless & 1) != 0);
        QApplication::setActiveWindow(&motor);
        if (c.stallClicked) {
            if (!motor.CBUser1->isChecked())
                QTest::mouseClick(motor.CBUser1, Qt::LeftButton, {}, QPoint(5, motor.CBUser1->height() / 2));
            QTest::mouseClick(motor.CheckBox1, Qt::LeftButton, {}, QPoint(5, motor.CheckBox1->height() / 2));
        }
        inv.clearLog();
        QTest::mouseClick(motor.BtnSet, Qt::LeftButton);
        EXPECT_FALSE(motor.isVisible());
        EXPECT_TRUE(writes().contains(QString("W 0017=%1").arg(c.motor))) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0017"), c.motor);
        // The motor window is local to the pass, so the global must not keep pointing at it.
        StdMotSet = nullptr;
    }
}

}  // namespace
