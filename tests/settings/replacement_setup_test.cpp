// The replacement set-up dialog on the demo types against the simulated inverter.
// QV7 has the PG modes (Pt(PG) = 11), keeps ohms (0308, scale 10) and kilowatts
// (0309, scale 100), and limits the motor capacity 0412 to its own capacity.
// The demo catalogue's older-model series gives at 160 V and 4 poles 3.3 A for
// 0.4 kW and 21.0 A for 3.7 kW; it has no 6-pole motors. QM3 converts the
// braking resistor (Flug(f308) = 2), keeps watts in 0309 and has no PG modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/replacement_setting.h"
#include "store/motor_catalogue.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgResult;

namespace {

// Each test runs a dialog against the simulated inverter with known globals. SetUp sets the
// voltage class, the 1.5 kW text and the unticked N8MotFixed after LinkedForms::SetUp, so the
// fixture's values win over whatever the base leaves. A test sets inverter values first, then
// calls open(), edits and presses Set, and finally compares the logged writes.
class Replacement : public LinkedForms {
protected:
    explicit Replacement(const char* type = "QV7", const char* cpu = "100", const char* cap = "2-1A5")
        : LinkedForms(FixtureChoice{type, cpu, cap, true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        store::VoltageClass = 2;
        store::MotorKwText = "1.5";
        // A completed Set ticks this box, and the box decides how 0412 is shown on the next
        // opening. It therefore has to start unticked in every test.
        table::Parameters->N8MotFixed->setChecked(false);
        // The analog inputs' codes, as the terminal vocabulary loads them.
        const platform::IniFile info(store::TypeIni);
        // A key that the type's ini file does not have leaves 999 in its code.
        for (auto [code, key] : {std::pair<int*, const char*>{&terminals::FmodTBVI, "fmod(TBVI)"},
                                 {&terminals::FmodTBII, "fmod(TBII)"},
                                 {&terminals::FmodTBRR, "fmod(TBRR)"},
                                 {&terminals::FmodTBRX, "fmod(TBRX)"}})
            *code = info.readInteger("Parameter Info", key, 999);
    }
    // The terminal codes are globals that outlive the fixture, so they are reset before the base
    // is torn down.
    void TearDown() override {
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The log is cleared only after show(), so the reads made while the dialog fills itself do not
    // count and writes() holds just what the test causes later. The caller owns the dialog, and
    // leaving its scope destroys it before the next one opens.
    std::unique_ptr<TAdvRep1Set> open() {
        auto d = std::make_unique<TAdvRep1Set>();
        d->show();
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The rated-current question, answered.
    static ExpectedBox question(MsgResult answer) {
        ExpectedBox b;
        b.text = store::Msg(61) + "\n" + store::Msg(62);
        b.icon = MsgIcon::Warning;
        b.buttons = MsgButtons::YesNoCancel;
        b.answer = answer;
        return b;
    }
    // Writes only those of these parameters.
    QStringList writesOf(const QStringList& comNos) const {
        QStringList out;
        // An entry reads like "W 0412=40", so the four characters from position 2 are the
        // parameter number. The result keeps the order of the log, not that of the argument.
        for (const QString& w : writes())
            if (comNos.contains(w.mid(2, 4))) out << w;
        return out;
    }
};

// The larger inverter gives a capacity list of six entries, long enough to tell a preselection two
// steps down from one that shows 0412 itself.
class ReplacementLarger : public Replacement {
protected:
    ReplacementLarger() : Replacement("QV7", "100", "2-3A7") {}
};

class ReplacementConverted : public Replacement {
protected:
    ReplacementConverted() : Replacement("QM3", "200", "2-1A5") {}
};

// While N8MotFixed is unticked, 0412 is taken as the present motor and the list goes two steps
// down: 3.7 is the sixth entry, so the fourth, 1.5, is shown. Once it is ticked, 0412 already
// holds the chosen motor and is shown unchanged.
TEST_F(ReplacementLarger, TheCapacityListPreselectsTwoStepsBelowUntilApplied) {
    connectSim();
    struct Case {
        // 20 and 40 are the first and second entries, so nothing lies two steps below them. 300
        // lies between 2.2 and 3.7: unticked it still leads to 1.5, the same as 370, but ticked it
        // needs an exact entry and finds none.
        int raw;  // 0412, kW × 100
        bool fixed;
        QString shows;
    } cases[] = {{370, false, "1.5"},          {370, true, "3.7"},           {150, true, "1.5"},
                 {20, false, store::MsgNoMatch}, {40, false, store::MsgNoMatch}, {300, false, "1.5"},
                 {300, true, store::MsgNoMatch}};
    store::MotorKwText = "1.5";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        SCOPED_TRACE(c.fixed);
        inv.setValue("0412", c.raw);
        table::Parameters->N8MotFixed->setChecked(c.fixed);
        auto d = open();
        EXPECT_EQ(d->f412cob->currentText(), c.shows);
        // Cut at the inverter's own 3.7 kW.
        EXPECT_EQ(items(d->f412cob), (QStringList{"0.2", "0.4", "0.75", "1.5", "2.2", "3.7"}));
        // The type is the older model's motor, fixed.
        EXPECT_EQ(d->f413cob->currentIndex(), 3);
        EXPECT_FALSE(d->f413cob->isEnabled());
    }
}

// The section name is put together from the voltage, capacity and pole texts, and the current
// shown is the one the catalogue gives for that motor, here 21.0 A.
TEST_F(ReplacementLarger, AnUpperLimitNotListedEmptiesTheListAndTheSectionFollowsTheTexts) {
    connectSim();
    inv.setValue("0412", 370);
    table::Parameters->N8MotFixed->setChecked(true);
    {
        auto d = open();
        EXPECT_EQ(d->MotorSection(), "N8 Motor(160V-3.7kW-4p)");
        EXPECT_EQ(d->f600Disp->text(), "21.0");
        EXPECT_EQ(d->f306Disp->text(), "160");
        EXPECT_FALSE(d->f600Disp->isEnabled());
    }
    // 8412 bounds the capacity list. 300 stands for 3.00 kW, which is no entry of the list, so the
    // list ends up empty instead of being cut at the nearest entry. The value goes straight into
    // the store and takes effect with the next dialog.
    store::TheStore->setRawValue(store::FindParaIndex("8412"), 300);
    auto d = open();
    EXPECT_EQ(d->f412cob->count(), 0);
    EXPECT_EQ(d->f412cob->currentText(), store::MsgNoMatch);
}

// Two sets of values are read by two dialogs, one after the other, so that ticked and unticked
// states of the same boxes are both covered.
TEST_F(Replacement, ShowingFollowsTheValuesRead) {
    connectSim();
    // 8001 shows as an unticked box with 800 in a locked field, whereas the 500 of the second
    // round is ticked and shown as it is.
    inv.setValue("0373", 8001);
    inv.setValue("0425", 5);
    // 0426 counts hundredths, so 4550 appears as 45.5.
    inv.setValue("0426", 4550);
    inv.setValue("0427", 3);
    {
        auto d = open();
        EXPECT_FALSE(d->f373cb->isChecked());
        EXPECT_EQ(d->f373Disp->text(), "800");
        EXPECT_FALSE(d->f373Disp->isEnabled());
        EXPECT_TRUE(d->f425cb->isChecked());
        EXPECT_TRUE(d->RadioButton13->isChecked());
        EXPECT_TRUE(d->f426Disp->isEnabled());
        EXPECT_EQ(d->f426Disp->text(), "45.5");
        // The upper limit frequency bounds the fixed speed.
        EXPECT_EQ(d->f426ud->maximum(), 60);
        EXPECT_TRUE(d->f427cb->isChecked());
        EXPECT_TRUE(d->RadioButton20->isChecked());
        EXPECT_FALSE(d->f428Disp->isEnabled());
        EXPECT_EQ(d->f371Disp->text(), "4.0");
        EXPECT_EQ(d->f368cob->currentText(), "Two phases");
        EXPECT_TRUE(d->Pt8rb->isChecked());
    }
    inv.setValue("0373", 500);
    inv.setValue("0425", 7);
    inv.setValue("0015", 9);
    auto d = open();
    EXPECT_TRUE(d->f373cb->isChecked());
    EXPECT_EQ(d->f373Disp->text(), "500");
    // 7 selects no fixed-speed choice: the box is unticked and the radio button it falls back to
    // is locked.
    EXPECT_FALSE(d->f425cb->isChecked());
    EXPECT_TRUE(d->RadioButton9->isChecked());
    EXPECT_FALSE(d->RadioButton9->isEnabled());
    EXPECT_TRUE(d->Pt9rb->isChecked());
}

TEST_F(Replacement, TheBrakingValuesAreReadOnceMoreBeforeTheyAreShown) {
    connectSim();
    // open() would clear the log after showing. Here the dialog is built by hand and the log
    // cleared between construction and show(), so exactly the reads made by showing are counted.
    auto d = std::make_unique<TAdvRep1Set>();
    inv.clearLog();
    d->show();
    QStringList braking;
    for (const QString& r : requests())
        if (r == "R 0304" || r == "R 0308" || r == "R 0309") braking << r;
    // The three parameters come round twice in the same order, first with the general read and
    // then once more for the braking values.
    EXPECT_EQ(braking, (QStringList{"R 0304", "R 0308", "R 0309", "R 0304", "R 0308", "R 0309"}));
}

// Two fields share one value, and only one of them is shown at a time. A raw 50 is 0.50 kW and
// appears as 500 W, 100 is still 1000 W, and 120 appears as 1.20 kW.
TEST_F(Replacement, TheCapacityShowsInWattsUpToOneKilowatt) {
    connectSim();
    inv.setValue("0304", 1);
    struct Case {
        int raw;  // 0309, kW × 100
        bool watts;
        const char* shows;
    } cases[] = {{120, false, "1.20"}, {50, true, "500"}, {100, true, "1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        inv.setValue("0309", c.raw);
        auto d = open();
        // isHidden() tells only whether the widget itself was hidden. isVisible() would be false
        // here for both fields, because their tab is not in front.
        EXPECT_EQ(!d->f309DispS->isHidden(), c.watts);
        EXPECT_EQ(!d->Label15->isHidden(), c.watts);
        EXPECT_EQ(!d->Label2->isHidden(), !c.watts);
        EXPECT_EQ((c.watts ? d->f309DispS : d->f309DispL)->text(), c.shows);
    }
    // Typed past an end, the other unit takes it; the arrows turn at the ends.
    inv.setValue("0309", 50);
    auto d = open();
    // With the braking tab in front, isVisible() can be used for the checks that follow.
    d->PageControl1->setCurrentWidget(d->TabSheet3);
    enter(d->f309DispS, "1010");
    ASSERT_TRUE(d->f309DispL->isVisible());
    EXPECT_EQ(d->f309DispL->text(), "1.01");
    EXPECT_TRUE(d->f309DispL->isEnabled());
    enter(d->f309DispL, "0.5");
    ASSERT_TRUE(d->f309DispS->isVisible());
    EXPECT_EQ(d->f309DispS->text(), "500");
    // One raw step is 10 W, so 1005 comes out as 1000, which still belongs to the watt field. 1010
    // above was a full step past the end and moved to kilowatts.
    enter(d->f309DispS, "1005");
    ASSERT_TRUE(d->f309DispS->isVisible());
    EXPECT_EQ(d->f309DispS->text(), "1000");
    // At the top of the watt range the up arrow changes only the unit: 1000 W becomes 1.00 kW. The
    // down arrow from there goes one real step lower, to 990 W.
    d->f309udS->step(+1);
    ASSERT_TRUE(d->f309DispL->isVisible());
    EXPECT_EQ(d->f309DispL->text(), "1.00");
    d->f309udL->step(-1);
    ASSERT_TRUE(d->f309DispS->isVisible());
    EXPECT_EQ(d->f309DispS->text(), "990");
}

// The motor block comes first, then the PG data, the optional values whose boxes were ticked, and
// the braking values last. The comparison covers the whole log, so an extra write or a changed
// order fails as well.
TEST_F(Replacement, SetWritesEverythingInItsOrder) {
    connectSim();
    auto d = open();
    d->f373cb->click();
    enter(d->f373Disp, "1200");
    d->f425cb->click();
    d->RadioButton13->click();
    enter(d->f426Disp, "50");
    d->f427cb->click();
    d->RadioButton19->click();
    d->Pt9rb->click();
    d->f304cb->click();
    // The entries reach the inverter in raw units: 75 ohms as 750 in tenths, and 200 W, which is
    // 0.20 kW, as 20 in hundredths.
    enter(d->f308Disp, "75");
    enter(d->f309DispS, "200");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // 3.3 A of the inverter's 8.2 A: 40 %. Mode 0 keeps ohms and kilowatts.
    EXPECT_EQ(writes(), (QStringList{"W 0412=40",  "W 0014=5200", "W 0306=160", "W 0600=40",  "W 0017=4",
                                     "W 0411=4",   "W 0015=9",    "W 0367=500", "W 0368=2",   "W 0370=1000",
                                     "W 0371=4000", "W 0372=100", "W 0373=1200", "W 0425=5",  "W 0426=5000",
                                     "W 0427=2",   "W 0304=1",    "W 0308=750", "W 0309=20"}));
    // A completed Set marks the motor as chosen, so the next dialog shows 0412 as it stands
    // instead of going two steps down again.
    EXPECT_TRUE(table::Parameters->N8MotFixed->isChecked());
    EXPECT_TRUE(table::SetDoneFlag);
}

// The level is the motor current in percent of FE70 and stops at 100: 12 A of 10.0 A would be 120
// and is written as 100, while 7.5 A gives 75.
TEST_F(Replacement, TheOverloadLevelIsTheMotorsShareOfTheInverterCurrent) {
    connectSim();
    inv.setValue("FE70", 100);  // 10.0 A
    struct Case {
        const char* amps;
        const char* level;
    } cases[] = {{"12", "W 0600=100"}, {"8", "W 0600=80"}, {"7.5", "W 0600=75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amps);
        auto d = open();
        // The motor fields are locked until this box is ticked.
        d->CBUser1->click();
        ASSERT_TRUE(d->f600Disp->isEnabled());
        enter(d->f600Disp, c.amps);
        d->BtnSet->click();
        EXPECT_EQ(writesOf({"0600"}), QStringList{c.level});
    }
    // A typed current stays until capacity, voltage or poles change.
    auto d = open();
    d->CBUser1->click();
    enter(d->f600Disp, "7.5");
    d->f412cob->setCurrentIndex(0);  // 0.2 kW: 2.0 A
    EXPECT_EQ(d->f600Disp->text(), "2.0");
    enter(d->f600Disp, "7.5");
    // A change of voltage looks the motor up again and discards the typed 7.5. Back at 160 V the
    // field shows the catalogue's 2.0, not the typed value.
    d->f306ud->step(+1);  // 165 V: the series has no such motor
    EXPECT_EQ(d->f306Disp->text(), "165");
    EXPECT_EQ(d->f600Disp->text(), "Err.");
    enter(d->f306Disp, "160");
    EXPECT_EQ(d->f600Disp->text(), "2.0");
}

TEST_F(Replacement, AnUnknownCurrentAsksBeforeAnyWrite) {
    connectSim();
    struct Case {
        MsgResult answer;
        QStringList level;  // the writes of 0600
        bool closed;
    } cases[] = {{MsgResult::Yes, {"W 0600=100"}, true}, {MsgResult::No, {}, true}, {MsgResult::Cancel, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Yes and No complete the Set, which ticks this box and writes 0412 as 40. Both are put
        // back so that each round starts from 1.5 kW and preselects 0.4 kW.
        table::Parameters->N8MotFixed->setChecked(false);
        inv.setValue("0412", 150);
        auto d = open();
        // No 6-pole motor in the series: "Err.".
        d->CBUser1->click();
        enter(d->f411Disp, "6");
        EXPECT_EQ(d->MotorSection(), "N8 Motor(160V-0.4kW-6p)");
        ASSERT_EQ(d->f600Disp->text(), "Err.");
        ScriptedUi ui;
        // The answer is scripted before the click, because the box opens and has to be answered
        // while the click is still being handled.
        ui.expectBox(question(c.answer));
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_EQ(d->isVisible(), !c.closed);
        if (c.closed) {
            EXPECT_EQ(writesOf({"0600"}), c.level);
            EXPECT_EQ(writesOf({"0411"}), QStringList{"W 0411=6"});
        } else {
            // Cancel leaves the inverter untouched.
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
            EXPECT_FALSE(table::Parameters->N8MotFixed->isChecked());
        }
    }
    // An inverter current of 0 is unknown too.
    inv.setValue("FE70", 0);
    inv.setValue("0411", 4);
    auto d = open();
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::No));
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(writesOf({"0600"}).isEmpty());
}

// The motor fields are locked, yet their values are written: 0014 held 6000 and becomes 5200. The
// optional values with unticked boxes are left out, and an unticked braking box writes 0304 as 0
// without 0308 and 0309.
TEST_F(Replacement, UntouchedSetStillWritesTheMotorBlock) {
    connectSim();
    inv.setValue("0014", 6000);
    auto d = open();
    EXPECT_FALSE(d->CBUser1->isChecked());
    EXPECT_FALSE(d->vlDisp->isEnabled());
    EXPECT_FALSE(d->f411Disp->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0412=40", "W 0014=5200", "W 0306=160", "W 0600=40", "W 0017=4", "W 0411=4",
                                     "W 0015=8", "W 0367=500", "W 0368=2", "W 0370=1000", "W 0371=4000",
                                     "W 0372=100", "W 0304=0"}));
}

// Without "Flug(f308)" the dialog keeps ohms and kilowatts as with the key at 0.
TEST_F(Replacement, WithoutTheConversionKeyTheResistorIsShownAndWrittenAsItIs) {
    // The key has to be gone before the dialog reads the type's ini file. The assertion matters
    // because with the key still there the test would pass without showing anything about its
    // absence.
    ASSERT_TRUE(platform::IniFile(store::TypeIni).deleteKey("Parameter Info", "Flug(f308)"));
    connectSim();
    inv.setValue("0304", 1);
    inv.setValue("0308", 755);
    inv.setValue("0309", 80);
    {
        auto d = open();
        EXPECT_EQ(d->f308Disp->text(), "75.5");
        EXPECT_EQ(d->f309DispS->text(), "800");
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        // Untouched values return exactly as read: 755 was shown as 75.5 ohms and 80 as 800 W, and
        // both come back without loss.
        EXPECT_EQ(writesOf({"0304", "0308", "0309"}), (QStringList{"W 0304=1", "W 0308=755", "W 0309=80"}));
    }
    auto d = open();
    enter(d->f308Disp, "40");
    enter(d->f309DispS, "500");
    d->BtnSet->click();
    EXPECT_EQ(writesOf({"0304", "0308", "0309"}), (QStringList{"W 0304=1", "W 0308=400", "W 0309=50"}));
}

// Message 10 answers text that is no number, message 4 a number outside the range. In either case
// the check comes before the first write, so one wrong field holds back all the others.
TEST_F(Replacement, ARejectedEntryWritesNothing) {
    connectSim();
    // Braking is switched on so that its two fields take part in the check.
    inv.setValue("0304", 1);
    struct Case {
        const char* edit;
        const char* text;
        int message;
        int tab;
    } cases[] = {{"f308Disp", "abc", 10, 2}, {"f308Disp", "0", 4, 2},   {"f309DispS", "5", 4, 2},
                 {"f306Disp", "90", 4, 0},   {"f600Disp", "x", 10, 0},   {"f600Disp", "1000.5", 4, 0},
                 {"f371Disp", "x", 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        auto d = open();
        d->CBUser1->click();
        // Another tab than the expected one is put in front, so the index checked below shows that
        // the dialog itself moved to the rejected field.
        d->PageControl1->setCurrentIndex(c.tab == 0 ? 1 : 0);
        // setText() does not emit editingFinished, so the wrong text is still in the field when
        // Set checks it.
        byName<QLineEdit>(d.get(), c.edit)->setText(c.text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->PageControl1->currentIndex(), c.tab);
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        EXPECT_TRUE(table::InputErrorFlag);
    }
}

TEST_F(ReplacementConverted, TheConversionTakesWattsInEitherUnit) {
    connectSim();
    store::MotorKwText = "2.2";  // above 1.5 kW: no floor at 20
    inv.setValue("0304", 1);
    for (bool startInKw : {false, true}) {
        SCOPED_TRACE(startInKw);
        // In this type 0309 holds watts: 120 opens the watt field and 2000 the kilowatt field.
        inv.setValue("0309", startInKw ? 2000 : 120);
        auto d = open();
        // A converted 0308 is no resistance: both are entered afresh.
        EXPECT_EQ(d->f308Disp->text(), store::MsgNoMatch);
        EXPECT_EQ((startInKw ? d->f309DispL : d->f309DispS)->text(), store::MsgNoMatch);
        EXPECT_FALSE(d->Pt8rb->isEnabled());
        {
            // Set with the placeholders: nothing is written.
            ScriptedUi ui;
            ui.expectBox(store::Msg(10), MsgIcon::Error);
            d->BtnSet->click();
            ui.verifyDone();
            EXPECT_TRUE(writes().isEmpty());
        }
        enter(d->f308Disp, "75");
        // 1500 W lies past the 1000 W end of the watt field and moves over to kilowatts, so both
        // rounds end with 1.50 there and must write the same values.
        enter(startInKw ? d->f309DispL : d->f309DispS, startInKw ? "1.5" : "1500");
        EXPECT_EQ(d->f309DispL->text(), "1.50");
        d->BtnSet->click();
        ASSERT_FALSE(d->isVisible());
        // 186413 / (75 × 1500) = 1.66; its share 100 / 1.66 = 60. No PG mode: no 0015.
        EXPECT_EQ(writesOf({"0304", "0308", "0309", "0015"}), (QStringList{"W 0304=1", "W 0308=60", "W 0309=1500"}));
    }
}

// The series is passed in, so the name depends on the arguments alone, and neither a dialog nor
// the fixture is needed.
TEST(MotorCatalogueSeries, ADialogChoosesTheSeriesOfATypeNotListed) {
    EXPECT_EQ(store::MotorCatalogue::MotorSection(TAdvRep1Set::DefaultSeries, "160", "3.7", "4"),
              "N8 Motor(160V-3.7kW-4p)");
}

}  // namespace
