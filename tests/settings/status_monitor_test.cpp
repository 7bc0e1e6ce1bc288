// The status monitor dialog on the demo types against the simulated inverter:
// QV7 sets Flug(f702) and has every parameter; QM3 lacks the flag, 0702, 0703,
// 0704 and the monitors 2 to 4.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "settings/setting_pages.h"
#include "settings/standard/status_monitor_setting.h"
#include "support/linked_forms.h"
#include "store/para_store.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "ui/help_viewer.h"

using namespace settings;
using namespace testing_ui;

namespace {

// Checks the status monitor dialog from the outside: each test seeds parameter values, shows the
// dialog, operates its widgets and compares either what they show or the write log that Set leaves
// on the simulated inverter. Values must be seeded before open(), because the dialog takes them up
// as it is shown. With connectSim() they come from the simulator, without it from the parameter
// store. The wizard flag, the last-step source and the display page are globals shared with the
// dialog, so the fixture sets them around each test.
class StatusMonitor : public LinkedForms {
protected:
    explicit StatusMonitor(const char* type = "QV7", const char* cpu = "100")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        WizardActive = false;
        DispSetPage = 1;
    }
    void TearDown() override {
        // A test may install a source that captures one of its own locals by reference, so it has
        // to be dropped before anything later can call it.
        SetWizardLastStepSource({});
        // The wizard page test ends with this flag still true.
        WizardActive = false;
        LinkedForms::TearDown();
    }
    // The dialog shown on the simulator, its reads out of the log.
    std::unique_ptr<TStdDispSet> open() {
        auto d = std::make_unique<TStdDispSet>();
        d->show();
        // Qt gives keyboard focus only within the active window, and the poles test relies on
        // setFocus().
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
};

class StatusMonitorReduced : public StatusMonitor {
protected:
    StatusMonitorReduced() : StatusMonitor("QM3", "200") {}
};

TEST_F(StatusMonitor, TheMultiplierFlagShowsTheDisplayUnitFromOneParameter) {
    connectSim();
    // Units 0 and 2 go with RadioButton1, 1 and 3 with RadioButton2; from 2 up the frequency side
    // is the multiplier, RadioButton4. Unit 3 is therefore RadioButton2 together with
    // RadioButton4.
    struct Case {
        int unit;
        const char* current;
        const char* frequency;
    } cases[] = {{0, "RadioButton1", "RadioButton6"},
                 {1, "RadioButton2", "RadioButton6"},
                 {2, "RadioButton1", "RadioButton4"},
                 {3, "RadioButton2", "RadioButton4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        inv.setValue("0701", c.unit);
        inv.setValue("0702", 1250);
        auto d = open();
        EXPECT_TRUE(d->findChild<QRadioButton*>(c.current)->isChecked());
        EXPECT_TRUE(d->findChild<QRadioButton*>(c.frequency)->isChecked());
        // The parameter and the up-down hold hundredths: 1250 shows as 12.50, and the minimum of 1
        // stands for 0.01.
        EXPECT_EQ(d->Edit2->text(), "12.50");
        EXPECT_EQ(d->UpDown1->position(), 1250);
        EXPECT_EQ(d->UpDown1->minimum(), 1);
        // Only the multiplier's row is open, and only while it is chosen.
        EXPECT_EQ(d->Edit2->isEnabled(), c.unit >= 2);
        // The poles' row stays closed for all four stored units; it takes a click on RadioButton3
        // to open it.
        EXPECT_FALSE(d->Edit5->isEnabled());
    }
}

TEST_F(StatusMonitor, SynchronousRevolutionsAtFourPolesWriteThreeAndThirty) {
    connectSim();
    inv.setValue("0701", 3);
    inv.setValue("0702", 1250);
    inv.setValue("0703", 1);
    inv.setValue("0704", 0);
    inv.setValue("0711", 5);
    auto d = open();
    EXPECT_TRUE(d->RadioButton9->isChecked());   // 0.1Hz
    EXPECT_TRUE(d->RadioButton11->isChecked());  // 1s
    EXPECT_EQ(d->ComboBox2->currentIndex(), 5);
    d->RadioButton3->click();
    EXPECT_TRUE(d->Edit5->isEnabled());
    EXPECT_EQ(d->Edit5->text(), "4");
    // 120 / 4 poles = 30.00, which replaces the 12.50 read from 0702 and is written below as 3000.
    EXPECT_EQ(d->Edit2->text(), "30.00");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The comparison covers order as well as content: unit and multiplier first, then the
    // monitors, then 0703 and 0704, the poles last. The unit stays 3, since RadioButton3 has no
    // unit code of its own and counts as a multiplier.
    EXPECT_EQ(writes(), (QStringList{"W 0701=3", "W 0702=3000", "W 0710=0", "W 0711=5", "W 0712=2", "W 0713=3",
                                     "W 0714=4", "W 0703=1", "W 0704=0", "W 0411=4"}));
    EXPECT_TRUE(table::SetDoneFlag);
}

TEST_F(StatusMonitor, PolesGiveTheMultiplierOf120PerPole) {
    inv.setValue("0701", 2);
    auto d = open();  // offline: the store's values
    d->RadioButton3->click();
    // The quotient is kept to two decimals: 120 / 14 = 8.571 gives 8.57 and position 857.
    struct Case {
        const char* poles;
        const char* multiplier;
        int position;
    } cases[] = {{"6", "20.00", 2000}, {"14", "8.57", 857}, {"2", "60.00", 6000}};
    for (const Case& c : cases) {
        d->Edit5->setFocus();
        d->Edit5->setText(c.poles);
        // setText() alone does not emit editingFinished or returnPressed; the Return key does.
        QTest::keyClick(d->Edit5, Qt::Key_Return);
        EXPECT_EQ(d->Edit2->text(), c.multiplier) << c.poles;
        EXPECT_EQ(d->UpDown1->position(), c.position) << c.poles;
    }
}

// A stored value or limit of any size shows as the nearest int, never as an
// undefined conversion: the unit reads as "neither 0 nor 2", the poles' up-down
// keeps its position inside its range.
TEST_F(StatusMonitor, HugeStoredNumbersShowClamped) {
    // The negative number clamps to -2147483648, which is even, so choosing the radio by the
    // unit's parity would fail here. The last entry is the largest int itself, the edge where
    // nothing needs clamping.
    for (const char* big : {"5000000000", "-5000000000", "1e30", "2147483647"}) {
        SCOPED_TRACE(big);
        store::ParaStore& s = *table::Parameters->Store;
        // The store's rows are numbered one above the index FindParaIndex returns.
        const int unit = store::FindParaIndex("0701") + 1, poles = store::FindParaIndex("0411") + 1;
        s.setValue(store::UP_Value, unit, big);
        s.setValue(store::UP_Value, poles, big);
        s.setDefinition(store::PD_High, poles, big);
        auto d = open();  // offline: the store's values
        EXPECT_TRUE(d->RadioButton2->isChecked());
        EXPECT_TRUE(d->RadioButton4->isChecked());
        EXPECT_LE(d->UpDown4->position(), d->UpDown4->maximum());
        EXPECT_GE(d->UpDown4->position(), d->UpDown4->minimum());
        // With the negative number the upper limit is negative too, so only the position's place
        // within the range is checked.
        if (big[0] != '-') {
            EXPECT_EQ(d->UpDown4->maximum(), std::numeric_limits<int>::max());
        }
    }
}

TEST_F(StatusMonitor, PolesOutsideTheirRangeAreRefusedAndSetWritesNothing) {
    connectSim();
    inv.setValue("0701", 2);
    auto d = open();
    d->RadioButton3->click();
    d->Edit5->setText("20");  // the up-down stops at 0411's upper limit, 16
    ScriptedUi ui;
    // The box comes up inside click(), so its answer has to be queued beforehand.
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    // The refused entry stays as typed instead of being pulled back to 16.
    EXPECT_EQ(d->Edit5->text(), "20");
}

TEST_F(StatusMonitor, HzWithTheFlagComputesTheMultiplierButDoesNotWriteIt) {
    connectSim();
    inv.setValue("0701", 1);
    auto d = open();
    d->BtnSet->click();
    const QStringList w = writes();
    // The unit is written even though the inverter already holds 1: Set does not limit itself to
    // changed values.
    EXPECT_EQ(w.first(), "W 0701=1");
    for (const QString& r : w) {
        EXPECT_FALSE(r.startsWith("W 0702")) << r.toStdString();
        EXPECT_FALSE(r.startsWith("W 0411")) << r.toStdString();
    }
}

TEST_F(StatusMonitor, AMonitorValueWithoutAnItemShowsTheNoMatchTextAndIsWrittenBack) {
    connectSim();
    inv.setValue("0712", 40);  // beyond the 27 items
    auto d = open();
    EXPECT_EQ(d->ComboBox3->currentText(), store::MsgNoMatch);
    // The no-match text is an extra entry, 27 + 1 = 28, added only to the combo whose value has no
    // item; ComboBox2 keeps its 27.
    EXPECT_EQ(d->ComboBox3->count(), 28);
    EXPECT_EQ(d->ComboBox2->count(), 27);
    d->BtnSet->click();
    // The original 40 is written, not the position of the no-match entry.
    EXPECT_TRUE(writes().contains("W 0712=40"));
}

TEST_F(StatusMonitor, NextReadsAsTheMetersFinishWhileTheWizardOffersNoStepAfterIt) {
    bool last = true;
    SetWizardLastStepSource([&last] { return last; });
    TStdDispSet page;
    EXPECT_EQ(page.BtnNext->text(), "Next >>");  // outside the wizard
    WizardActive = true;
    page.PrepareButtons();
    EXPECT_EQ(page.BtnNext->text(), "Finish");
    // The page is never shown, so isVisible() would be false; isVisibleTo() asks whether the
    // button would appear with its page.
    EXPECT_TRUE(page.BtnNext->isVisibleTo(&page));
    last = false;
    page.PrepareButtons();
    EXPECT_EQ(page.BtnNext->text(), "Next >>");
    EXPECT_EQ(page.windowTitle(), "Status monitor setting");
    // In another language it reads as that language's finish.
    store::LangFile = work.file("lng/German.ini");
    const platform::IniFile german(store::LangFile);
    last = true;
    TStdDispSet germanPage;
    germanPage.PrepareButtons();
    // The finish and next texts come from different sections of the language file, both under the
    // key Button3.
    EXPECT_EQ(germanPage.BtnNext->text(), german.readString("Std11", "Button3", "?"));
    EXPECT_NE(germanPage.BtnNext->text(), "Finish");
    last = false;
    germanPage.PrepareButtons();
    EXPECT_EQ(germanPage.BtnNext->text(), german.readString("Std4-1", "Button3", "?"));
}

TEST_F(StatusMonitor, F1ShowsTheProgramHelpAtTheDialogsContext) {
    store::AppHelp = work.file("HQDT284(Eng).hlp");  // the demo folder's program help
    ui::HelpRequest asked;
    const ui::HelpHandler old = ui::setHelpHandler([&asked](const ui::HelpRequest& r) { asked = r; });
    auto d = open();
    QTest::keyClick(d.get(), Qt::Key_F1);
    // The handler writes to a local of this test, so the former one is put back before that local
    // goes.
    ui::setHelpHandler(old);
    EXPECT_EQ(asked.helpFile, store::AppHelp);
    EXPECT_EQ(asked.topic, "15");
}

TEST_F(StatusMonitor, TheWizardPageShowsNextBackAndCancelAndNextSets) {
    connectSim();
    // Set before the dialog is shown, which is when the wizard's buttons replace Set.
    WizardActive = true;
    auto d = open();
    EXPECT_FALSE(d->BtnSet->isVisible());
    EXPECT_TRUE(d->BtnNext->isVisible() && d->BtnBack->isVisible() && d->Button4->isVisible());
    EXPECT_TRUE(d->BtnNext->isDefault());
    d->BtnNext->click();
    EXPECT_FALSE(d->isVisible());
    // Next closes this page but leaves the wizard running.
    EXPECT_TRUE(WizardActive);
    EXPECT_FALSE(writes().isEmpty());
}

TEST_F(StatusMonitorReduced, WithoutTheMultiplierTheFrequencyGroupStaysDisabledAndUnwritten) {
    connectSim();
    inv.setValue("0701", 1);
    auto d = open();
    // The element type is spelled out because the members are pointers to different widget
    // classes, from which no common type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{d->RadioButton6, d->RadioButton3, d->RadioButton4, d->Edit5,
                                                       d->UpDown4, d->Edit2, d->UpDown1, d->Label1, d->Label2})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Without 0702 the field shows zero, below the 0.01 that the up-down allows where the
    // parameter exists.
    EXPECT_EQ(d->Edit2->text(), "0.00");
    EXPECT_TRUE(d->RadioButton2->isChecked());
    EXPECT_TRUE(d->RadioButton4->isChecked());  // no 0702: the multiplier radio
    // The monitors the type lacks show the no-match text and stay disabled.
    EXPECT_EQ(d->ComboBox3->count(), 1);
    EXPECT_EQ(d->ComboBox3->currentText(), store::MsgNoMatch);
    EXPECT_FALSE(d->ComboBox3->isEnabled());
    EXPECT_FALSE(d->Label8->isEnabled());
    EXPECT_FALSE(d->RadioButton8->isEnabled());
    EXPECT_TRUE(d->RadioButton9->isChecked());
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // The exact list shows that parameters this type lacks are skipped: of the five monitors only
    // 0710 and 0711 are written.
    EXPECT_EQ(writes(), (QStringList{"W 0701=1", "W 0710=0", "W 0711=1"}));
}

}  // namespace
