// The dynamic braking dialog on the demo types against the simulated inverter:
// QV7 keeps ohms (0308, scale 10) and kilowatts (0309, scale 100), QM3 the
// conversion's share (Flug(f308) = 2) and watts, QL2 has no key and no 0309.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "settings/standard/dynamic_braking_setting.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;

namespace {

// The tests drive the braking dialog as a person would, through its edits, arrows and Set, and
// compare the simulated inverter's write log with the writes expected. Parameters are seeded after
// connectSim() and before open(), because the dialog reads them when it is shown. The derived
// fixtures change the demo type alone, which decides whether ohms and kilowatts are stored by
// scale, converted to a share, or stored without a capacity.
class DynamicBraking : public LinkedForms {
protected:
    explicit DynamicBraking(const char* type = "QV7", const char* cpu = "100", const char* cap = "2-1A5")
        : LinkedForms(FixtureChoice{type, cpu, cap, true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        store::VoltageClass = 4;
        store::MotorKwText = "1.5";
    }
    // Showing the dialog reads the inverter, so the log is cleared last and writes() then holds
    // what the test itself caused. The caller owns the dialog.
    std::unique_ptr<TStdPBSet> open() {
        auto d = std::make_unique<TStdPBSet>();
        d->show();
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
};

class DynamicBrakingConverted : public DynamicBraking {
protected:
    DynamicBrakingConverted() : DynamicBraking("QM3", "200") {}
};

class DynamicBrakingWithoutKey : public DynamicBraking {
protected:
    DynamicBrakingWithoutKey() : DynamicBraking("QL2", "090", "2-A75") {}
};

TEST_F(DynamicBraking, TheCapacityTurnsBetweenWattsAndKilowatts) {
    connectSim();
    inv.setValue("0304", 1);
    // Entries settle on the 0.01 kW steps of 0309: 123 W is 0.123 kW, which becomes 0.12 and shows
    // as 120, while 1500 W becomes 1.50 and moves to the kilowatt edit.
    struct Case {
        int raw;             // 0309 read, kW × 100
        const char* typeIn;  // into the edit shown (nothing: as shown)
        bool watts;          // the display shown afterwards
        const char* shows;
    } cases[] = {{75, nullptr, true, "750"},   {120, nullptr, false, "1.20"}, {75, "1500", false, "1.50"},
                 {120, "0.5", true, "500"},    {75, "123", true, "120"},      {120, "1.234", false, "1.23"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        SCOPED_TRACE(c.typeIn ? c.typeIn : "-");
        inv.setValue("0309", c.raw);
        auto d = open();
        // The edit to type in follows from the value read, not from c.watts, which describes the
        // display after the entry.
        if (c.typeIn) enter(d->f309DispS->isHidden() ? d->f309DispL : d->f309DispS, c.typeIn);
        EXPECT_EQ(d->f309DispS->isVisible(), c.watts);
        EXPECT_EQ(d->f309DispL->isVisible(), !c.watts);
        EXPECT_EQ(d->Label2->isVisible(), c.watts);
        EXPECT_EQ(d->Label1->isVisible(), !c.watts);
        EXPECT_EQ((c.watts ? d->f309DispS : d->f309DispL)->text(), c.shows);
        EXPECT_TRUE((c.watts ? d->f309DispS : d->f309DispL)->isEnabled());
    }
    // The arrows turn at 1000 W and below 1 kW.
    inv.setValue("0309", 99);
    auto d = open();
    EXPECT_EQ(d->f309DispS->text(), "990");
    // One step is one raw unit, 0.01 kW or 10 W, so 99 + 1 = 100 shows as 1.00 kW and a step down
    // returns to 990 W.
    d->f309udS->step(+1);
    ASSERT_TRUE(d->f309DispL->isVisible());
    EXPECT_EQ(d->f309DispL->text(), "1.00");
    d->f309udL->step(-1);
    ASSERT_TRUE(d->f309DispS->isVisible());
    EXPECT_EQ(d->f309DispS->text(), "990");
}

TEST_F(DynamicBraking, SetWritesOhmsAndKilowattsByTheirScales) {
    connectSim();
    auto d = open();
    EXPECT_FALSE(d->f308Disp->isEnabled());
    d->f304cb->click();
    ASSERT_TRUE(d->f308Disp->isEnabled());
    enter(d->f308Disp, "40");
    enter(d->f309DispS, "800");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The list comparison also fixes the order, the box first. 40 ohm × 10 gives 400, and 800 W is
    // 0.80 kW × 100 = 80.
    EXPECT_EQ(writes(), (QStringList{"W 0304=1", "W 0308=400", "W 0309=80"}));
}

TEST_F(DynamicBraking, UntickedWritesOnlyTheBoxAndUntouchedWritesBackWhatWasRead) {
    connectSim();
    inv.setValue("0304", 1);
    inv.setValue("0308", 435);
    inv.setValue("0309", 75);
    {
        auto d = open();
        EXPECT_EQ(d->f308Disp->text(), "43.5");
        EXPECT_EQ(d->f308ud->position(), 435);
        d->BtnSet->click();
        EXPECT_EQ(writes(), (QStringList{"W 0304=1", "W 0308=435", "W 0309=75"}));
    }
    // The first Set wrote back the seeded values, so 0304 is still 1 and the click below unticks
    // the box.
    auto d = open();
    d->f304cb->click();
    EXPECT_FALSE(d->f308Disp->isEnabled());
    EXPECT_FALSE(d->f309DispS->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0304=0"});
}

TEST_F(DynamicBraking, ARejectedEntryWritesNothing) {
    connectSim();
    inv.setValue("0304", 1);
    struct Case {
        const char* resistance;
        const char* watts;
        int message;
    } cases[] = {{"abc", "500", 10}, {"0.5", "500", 4}, {"1000.1", "500", 4}, {"40", "x", 10}, {"40", "5", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resistance) + " / " + c.watts);
        auto d = open();
        // setText does not count as leaving the edit, so the refusal has to come from Set's own
        // check. Message 10 answers text that is no number, message 4 a number outside the limits.
        d->f308Disp->setText(c.resistance);
        d->f309DispS->setText(c.watts);
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), ui::MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_TRUE(table::InputErrorFlag);
    }
    // No capacity of 0 reaches the conversion: the kW edit has a lower bound too.
    inv.setValue("0309", 150);
    auto d = open();
    ScriptedUi ui;
    ui.expectBox(store::Msg(4), ui::MsgIcon::Error);
    // Raw 150 opens the kilowatt edit at 1.50. Here the box comes on leaving the edit, before any
    // Set, so it has to be expected first.
    enter(d->f309DispL, "0");
    ui.verifyDone();
    EXPECT_EQ(d->f309DispL->text(), "0");
}

TEST_F(DynamicBrakingConverted, OneResistorGivesOneRatioAndCapacityInEitherDisplay) {
    connectSim();
    inv.setValue("0304", 1);
    auto d0 = open();
    // 0308 holds no resistance here: resistance and capacity are entered afresh.
    for (QLineEdit* e : {d0->f308Disp, d0->f309DispS, d0->f309DispL}) EXPECT_EQ(e->text(), store::MsgNoMatch);
    d0.reset();
    // 40 ohm and 1 kW at 400 V, typed as 1000 W or as 1 kW: 745654 / (40 × 1000)
    // = 18.6, the share 100 / 18.6 → 5; 0309 holds watts either way.
    for (int shown : {500, 1500}) {
        SCOPED_TRACE(shown);
        // The seed selects the display the entry starts in: 500 W opens the watts edit, 1500 W the
        // kilowatt edit. Both runs must end in identical writes.
        inv.setValue("0309", shown);
        auto d = open();
        const bool watts = shown <= 1000;
        ASSERT_EQ(d->f309DispS->isVisible(), watts);
        enter(d->f308Disp, "40");
        enter(watts ? d->f309DispS : d->f309DispL, watts ? "1000" : "1");
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes(), (QStringList{"W 0304=1", "W 0308=5", "W 0309=1000"}));
    }
}

TEST_F(DynamicBrakingWithoutKey, TheEditsShowPlaceholdersThatSetRefuses) {
    connectSim();
    inv.setValue("0304", 1);
    auto d = open();
    for (QLineEdit* e : {d->f308Disp, d->f309DispS, d->f309DispL}) EXPECT_EQ(e->text(), store::MsgNoMatch);
    // Leaving a placeholder says nothing; Set asks for a number.
    ScriptedUi ui;
    // No box is expected yet, so one raised while the focus moves on would fail the test.
    enter(d->f308Disp, store::MsgNoMatch);
    d->f309DispS->setFocus();
    d->BtnSet->setFocus();
    ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(writes().isEmpty());
    // Entered afresh, the resistor is converted as with 2 and up; there is no 0309.
    enter(d->f308Disp, "40");
    enter(d->f309DispS, "1500");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The count is asserted first because the lines below index the list. Two writes also show
    // that no capacity was sent.
    ASSERT_EQ(writes().size(), 2);
    EXPECT_EQ(writes()[0], "W 0304=1");
    EXPECT_TRUE(writes()[1].startsWith("W 0308="));
}

}  // namespace
