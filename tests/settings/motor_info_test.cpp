// The motor information dialog on the demo types against the simulated inverter.
// QV7 2-1A5 (1.5 kW, 200 V class) keeps its rated voltage in volts (0306) and
// limits the motor capacity to its own 1.5 kW; QM3 keeps the rated voltage per
// voltage class (0409). The demo catalogue gives a 1.5 kW 4-pole standard motor
// at 200 V 6.4 A; the inverter's rated current FE70 is 8.2 A.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QTest>

#include "app/program.h"
#include "settings/standard/motor_info_setting.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "ui/help_viewer.h"
#include "ui/main_placement.h"
#include "dialogs/beside_window.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgResult;

namespace {

class MotorInfo : public LinkedForms {
protected:
    explicit MotorInfo(const char* type = "QV7", const char* cpu = "100", const char* capacity = "2-1A5",
                       int voltageClass = 2, const char* kw = "1.5")
        : LinkedForms(FixtureChoice{type, cpu, capacity, true}), voltageClass_(voltageClass), kw_(kw) {}
    void SetUp() override {
        LinkedForms::SetUp();
        WizardActive = false;
        store::VoltageClass = voltageClass_;
        store::MotorKwText = kw_;
    }
    void TearDown() override {
        WizardActive = false;
        LinkedForms::TearDown();
    }
    // The dialog shown (on the simulator when connected); the log starts after it.
    std::unique_ptr<TStdMotSet> open() {
        auto d = std::make_unique<TStdMotSet>();
        show(*d);
        return d;
    }
    void show(TStdMotSet& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        inv.clearLog();
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    ExpectedBox levelQuestion(MsgResult answer) const {
        ExpectedBox b;
        b.text = store::Msg(61) + "\n" + store::Msg(62);
        b.caption = store::MsgCaption;
        b.icon = MsgIcon::Warning;
        b.buttons = MsgButtons::YesNoCancel;
        b.answer = answer;
        return b;
    }

private:
    int voltageClass_;
    QString kw_;
};

class MotorInfoOldType : public MotorInfo {
protected:
    MotorInfoOldType() : MotorInfo("QL2", "090", "2-A75", 2, "0.75") {}
};

TEST_F(MotorInfo, ShowingLooksUpTheMotorAndShowsTheLevelHeld) {
    connectSim();
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Motor information setting");
    EXPECT_EQ(d->ComboBox1->currentText(), "1.5");
    EXPECT_EQ(d->M_TypeForm->currentText(), "Standard motor");
    EXPECT_EQ(d->VLvDisp->text(), "200");
    EXPECT_EQ(d->f411Disp->text(), "4");
    EXPECT_EQ(d->vlDisp->text(), "60");
    EXPECT_EQ(d->Edit7->text(), "6.4");
    EXPECT_EQ(d->UpDown1->position(), 64);
    EXPECT_EQ(d->Label9->text(), "8.2");
    // The level the inverter holds (its shipment 100 %), and 100 % of 8.2 A.
    EXPECT_EQ(d->f600Disp->text(), "100");
    EXPECT_EQ(d->Label12->text(), "8.2");
    // Outside the wizard: Set only; the motor rows wait for CBUser1.
    EXPECT_TRUE(d->BtnSet->isVisible());
    EXPECT_FALSE(d->BtnNext->isVisible());
    EXPECT_FALSE(d->Button1->isVisible());
    EXPECT_FALSE(d->Edit7->isEnabled());
    EXPECT_FALSE(d->f600Disp->isEnabled());
    EXPECT_TRUE(d->ComboBox1->isEnabled());
    d->CBUser1->click();
    for (QWidget* w : std::initializer_list<QWidget*>{d->M_TypeForm, d->Edit2, d->VLvDisp, d->Edit7, d->UpDown1,
                                                       d->f411Disp, d->f600Disp, d->CheckBox1, d->vlDisp})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(MotorInfo, TheOnlineShowingOpensTheHiddenParametersOnlyForItsReads) {
    replyTimeoutMs = 300;  // the hidden reads of a refused code get no reply
    connectSim();
    auto d = std::make_unique<TStdMotSet>();
    inv.clearLog();
    d->show();
    // FB91 gets the settings file's code and is locked again.
    EXPECT_EQ(requests(), (QStringList{"R 0000", "R 0600", "R 0017", "R 0014", "R 0411", "R 0412", "P FB91=612", "R FE70",
                                       "R FB58", "R 0306", "P FB91=0"}));
    EXPECT_FALSE(inv.accessOpen());
    d->hide();

    // A code the inverter does not take: the hidden reads fail, the lock still follows.
    inv.setValue("FE70", 55);
    work.write("HQDT284.ini", "[Comms]\r\nAccessCode=777\r\nDelay=300\r\nPrtocol=0\r\nBaudrate=4\r\nDevice=" +
                                  inv.deviceName().toUtf8() + "\r\n");
    inv.clearLog();
    {
        // The person is told which values are the table's, not the inverter's.
        ScriptedUi ui;
        ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + "\nFE70\nFB58", MsgIcon::Error);
        d->show();
        ui.verifyDone();
    }
    const QStringList r = requests();
    ASSERT_GE(r.size(), 4);
    EXPECT_EQ(r.mid(r.size() - 5),
              (QStringList{"P FB91=777", "R FE70", "R FB58", "R 0306", "P FB91=0"}));
    // The failed read keeps the stored value.
    EXPECT_EQ(d->Label9->text(), "8.2");
}

TEST_F(MotorInfo, OverloadCharacteristicRoundTrips) {
    connectSim();
    struct Case {
        int value;
        bool stall;   // CheckBox1
        bool olStall; // CheckBox2
        int type;
    } cases[] = {{0, true, false, 0}, {1, true, true, 0}, {2, false, false, 0}, {3, false, true, 0},
                 {4, true, false, 2}, {5, true, true, 2},  {6, false, false, 2}, {7, false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        inv.setValue("0017", c.value);
        auto d = open();
        EXPECT_EQ(d->CheckBox1->isChecked(), c.stall);
        EXPECT_EQ(d->CheckBox2->isChecked(), c.olStall);
        EXPECT_EQ(d->M_TypeForm->currentIndex(), c.type);
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        // Nothing of the motor changed: the inverter's overload level stays.
        EXPECT_EQ(writes(), (QStringList{QString("W 0017=%1").arg(c.value), "W 0014=6000", "W 0411=4",
                                         "W 0412=150", "W 0306=200"}));
        EXPECT_TRUE(table::SetDoneFlag);
    }
    // 5 with the type at item 1: bit 2 goes.
    inv.setValue("0017", 5);
    auto d = open();
    d->CBUser1->click();
    QTest::keyClick(d->M_TypeForm, Qt::Key_Up);
    ASSERT_EQ(d->M_TypeForm->currentIndex(), 1);
    d->BtnSet->click();
    const QStringList w = writes();
    EXPECT_TRUE(w.contains("W 0017=1")) << w.join(", ").toStdString();
    // The type changed the looked-up current (1.5 kW high-efficiency: 6.1 A), so the level is written, first.
    EXPECT_EQ(d->Edit7->text(), "6.1");
    EXPECT_EQ(w.first(), "W 0600=74");
}

TEST_F(MotorInfo, ALanguageWithoutMotorTypesKeepsTheSpecialMotorBit) {
    connectSim();
    store::LangPrefix = "Fra";
    inv.setValue("0017", 5);
    auto d = open();
    EXPECT_EQ(d->M_TypeForm->count(), 0);
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_TRUE(d->CheckBox2->isChecked());
    EXPECT_EQ(d->Edit7->text(), "6.4");  // the fallback series
    d->BtnSet->click();
    EXPECT_EQ(writes().first(), "W 0017=5");
    store::LangPrefix = "Eng";
}

TEST_F(MotorInfo, MotorCurrentOverInverterCurrentGivesTheLevel) {
    connectSim();
    inv.setValue("FE70", 41);
    struct Case {
        const char* motor;
        const char* level;
        const char* base;
    } cases[] = {
        {"3.4", "82", "3.4"},   // 34 / 4.1 x 10 = 82.9; 82 % of 4.1 A = 3.362 A
        {"9.9", "100", "4.1"},  // above the inverter's current: capped at 100 %
        {"0.5", "12", "0.5"},
    };
    auto d = open();
    EXPECT_EQ(d->Label9->text(), "4.1");
    d->CBUser1->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motor);
        enter(d->Edit7, c.motor);
        EXPECT_EQ(d->Edit7->text(), c.motor);
        EXPECT_EQ(d->f600Disp->text(), c.level);
        EXPECT_EQ(d->Label12->text(), c.base);
    }
    enter(d->Edit7, "3.4");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes().first(), "W 0600=82");
}

// However the motor data changed, Set writes the level shown: a current typed and
// left with Tab through the following edits counts like one typed and Set at once.
TEST_F(MotorInfo, SetWritesTheLevelShownHoweverTheMotorDataChanged) {
    connectSim();
    struct Case {
        const char* how;
        std::function<void(TStdMotSet&)> change;
        const char* level;
    } cases[] = {
        {"typed, then Set", [](TStdMotSet& d) { d.Edit7->setFocus(); d.Edit7->setText("5.0"); }, "60"},
        {"typed and left through the poles and the voltage",
         [](TStdMotSet& d) {
             d.Edit7->setFocus();
             d.Edit7->selectAll();
             QTest::keyClicks(d.Edit7, "5.0");
             QTest::keyClick(d.Edit7, Qt::Key_Tab);
             d.f411Disp->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d.f411Disp, Qt::Key_Return);
             d.VLvDisp->setFocus(Qt::TabFocusReason);
         },
         "60"},
        {"looked up by the poles", [](TStdMotSet& d) { enter(d.f411Disp, "2"); }, "71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        inv.setValue("0600", 100);
        auto d = open();
        ASSERT_EQ(d->Label9->text(), "8.2");
        d->CBUser1->click();
        c.change(*d);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes().value(0), QString("W 0600=") + c.level) << writes().join(", ").toStdString();
    }
    // Nothing changed: the inverter keeps its level.
    auto d = open();
    d->CBUser1->click();
    d->f411Disp->setFocus();
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_TRUE(writes().filter("0600").isEmpty()) << writes().join(", ").toStdString();
}

// A level the person types is a change of its own: Set writes it, motor data
// unchanged or not.
TEST_F(MotorInfo, SetWritesALevelThePersonTyped) {
    connectSim();
    struct Case {
        const char* typed;
        const char* base;  // that % of 8.2 A
    } cases[] = {{"80", "6.6"}, {"70", "5.7"}, {"90", "7.4"}};
    for (const auto& [typed, base] : cases) {
        SCOPED_TRACE(typed);
        inv.setValue("0600", 100);
        auto d = open();
        ASSERT_EQ(d->f600Disp->text(), "100");  // the level held
        QTest::mouseClick(d->CBUser1, Qt::LeftButton);
        d->f600Disp->setFocus();
        d->f600Disp->selectAll();
        QTest::keyClicks(d->f600Disp, typed);
        QTest::keyClick(d->f600Disp, Qt::Key_Tab);
        EXPECT_EQ(d->Label12->text(), base);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes().value(0), QString("W 0600=") + typed) << writes().join(", ").toStdString();
    }
}

// Enter in the typed text of the capacity or the motor type is no Set: the
// dialog stays, nothing is written.
TEST_F(MotorInfo, EnterInACombosTypedTextDoesNotSet) {
    connectSim();
    auto d = open();
    QTest::mouseClick(d->CBUser1, Qt::LeftButton);
    int tried = 0;
    for (QComboBox* combo : {d->ComboBox1, d->M_TypeForm}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        if (!combo->isEnabled()) continue;
        ++tried;
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        // The keys go where a person's keys go: to the widget with the focus.
        QTest::keyClicks(QApplication::focusWidget(), combo->lineEdit()->text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    }
    EXPECT_GT(tried, 0);
}

// Motor data the catalogue has no current for: the level shows "Err." and Set
// asks before it writes one, also where Set is clicked straight from the edit.
TEST_F(MotorInfo, MotorDataWithoutACurrentAskBeforeTheLevel) {
    connectSim();
    struct Case {
        const char* what;
        QLineEdit* TStdMotSet::*edit;
        const char* typed;
        const char* written;
    } cases[] = {{"230 V", &TStdMotSet::VLvDisp, "230", "W 0306=230"},
                 {"8 poles", &TStdMotSet::f411Disp, "8", "W 0411=8"}};
    for (const Case& c : cases) {
        for (bool tab : {true, false}) {
            for (MsgResult answer : {MsgResult::Cancel, MsgResult::No, MsgResult::Yes}) {
                SCOPED_TRACE(QString("%1, %2, answer %3")
                                 .arg(c.what, tab ? "Tab" : "Set at once")
                                 .arg(int(answer))
                                 .toStdString());
                inv.setValue("0600", 90);
                inv.setValue("0306", 200);
                inv.setValue("0411", 4);
                auto d = open();
                QTest::mouseClick(d->CBUser1, Qt::LeftButton);
                QLineEdit* edit = (*d).*c.edit;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, c.typed);
                if (tab) {
                    QTest::keyClick(edit, Qt::Key_Tab);
                    EXPECT_EQ(d->f600Disp->text(), "Err.");
                }
                ScriptedUi ui;
                ui.expectBox(levelQuestion(answer));
                QTest::mouseClick(d->BtnSet, Qt::LeftButton);
                ui.verifyDone();
                EXPECT_EQ(d->f600Disp->text(), "Err.");
                const QStringList w = writes();
                EXPECT_EQ(d->isVisible(), answer == MsgResult::Cancel);
                if (answer == MsgResult::Cancel) {
                    EXPECT_TRUE(w.isEmpty()) << w.join(", ").toStdString();
                    d->hide();
                    continue;
                }
                EXPECT_EQ(w.contains("W 0600=100"), answer == MsgResult::Yes) << w.join(", ").toStdString();
                EXPECT_TRUE(w.contains(c.written)) << w.join(", ").toStdString();
                EXPECT_EQ(inv.value("0600"), answer == MsgResult::Yes ? 100 : 90);
            }
        }
    }
}

TEST_F(MotorInfo, TheUpDownStepsTheMotorCurrentInTenths) {
    connectSim();
    inv.setValue("FE70", 41);
    auto d = open();
    d->CBUser1->click();
    enter(d->Edit7, "3.4");
    d->UpDown1->step(-1);
    EXPECT_EQ(d->Edit7->text(), "3.3");
    EXPECT_EQ(d->MotorCurrentText, "3.3");
    EXPECT_EQ(d->f600Disp->text(), "80");  // 33 / 4.1 x 10 = 80.5
    EXPECT_EQ(d->Label12->text(), "3.3");  // 80 % of 4.1 A = 3.28 A
}

TEST_F(MotorInfo, TheRatedFrequencyBecomesTheBaseFrequencyWhichSetKeepsApart) {
    connectSim();
    auto d = open();
    d->CBUser1->click();
    enter(d->Edit2, "50");
    EXPECT_EQ(d->vlDisp->text(), "50");
    d->UpDown2->step(1);
    EXPECT_EQ(d->vlDisp->text(), "51");
    // A base frequency set apart from it stays so on Set.
    enter(d->vlDisp, "55.5");
    EXPECT_EQ(d->vlDisp->text(), "55.5");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0014=5550")) << writes().join(", ").toStdString();
}

TEST_F(MotorInfo, WrongMotorCurrentEntriesAreRefusedWithTheErrorIcon) {
    auto d = open();
    d->CBUser1->click();
    struct Case {
        const char* text;
        int message;
    } cases[] = {{"abc", 10}, {"0.05", 4}, {"1000.1", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), MsgIcon::Error);
        enter(d->Edit7, c.text);
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
        EXPECT_EQ(d->Edit7->text(), c.text);
        // Set shows the same box and writes nothing.
        ScriptedUi set;
        set.expectBox(store::Msg(c.message), MsgIcon::Error);
        d->BtnSet->click();
        set.verifyDone();
        EXPECT_TRUE(d->isVisible());
    }
}

TEST_F(MotorInfo, AMotorTheCatalogueLacksAsksBeforeTheLevelIsWritten) {
    connectSim();
    struct Case {
        MsgResult answer;
        QStringList writes;
        bool closes;
    } cases[] = {
        {MsgResult::Cancel, {}, false},
        {MsgResult::No, {"W 0017=0", "W 0014=6000", "W 0411=8", "W 0412=150", "W 0306=200"}, true},
        {MsgResult::Yes, {"W 0600=100", "W 0017=0", "W 0014=6000", "W 0411=8", "W 0412=150", "W 0306=200"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        inv.setValue("0017", 0);
        inv.setValue("0411", 4);
        auto d = open();
        d->CBUser1->click();
        enter(d->f411Disp, "8");  // no 8-pole motors in the catalogue
        EXPECT_EQ(d->Edit7->text(), "Err.");
        EXPECT_EQ(d->UpDown1->position(), 100);
        EXPECT_EQ(d->f600Disp->text(), "Err.");
        EXPECT_EQ(d->Label12->text(), "Err.");
        ScriptedUi ui;
        ui.expectBox(levelQuestion(c.answer));
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(d->isVisible(), !c.closes);
        EXPECT_EQ(table::SetDoneFlag, c.closes);
    }
}

TEST_F(MotorInfo, ACapacityThatIsNoNumberIsRefusedAndNothingIsWritten) {
    connectSim();
    auto d = open();
    d->ComboBox1->setEditText("1,5 kW");
    ScriptedUi ui;
    ui.expectBox(store::Msg(10), MsgIcon::Error);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(table::SetDoneFlag);
}

// A stored capacity the list does not name (0.55 kW) shows as the list's
// placeholder, the inverter's own 1.5 kW; Set keeps the stored one unless the
// person picks or types a capacity, the placeholder's own included.
TEST_F(MotorInfo, ACapacityTheListLacksIsKeptUnlessThePersonChoosesOne) {
    connectSim();
    struct Case {
        const char* what;
        std::function<void(TStdMotSet&)> act;
        const char* written;
    };
    const auto type = [](const char* text) {
        return [text](TStdMotSet& d) {
            d.ComboBox1->lineEdit()->selectAll();
            QTest::keyClicks(d.ComboBox1->lineEdit(), text);
        };
    };
    const Case cases[] = {
        {"untouched", [](TStdMotSet&) {}, "W 0412=55"},
        {"the placeholder's capacity picked", [](TStdMotSet& d) { d.ComboBox1->setCurrentIndex(3); }, "W 0412=150"},
        {"the placeholder's capacity typed", type("1.5"), "W 0412=150"},
        {"another capacity typed", type("0.75"), "W 0412=75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inv.setValue("0412", 55);
        auto d = open();
        EXPECT_EQ(d->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(d->ComboBox1->currentText(), "1.5");
        c.act(*d);
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes().filter("0412"), QStringList{c.written});
    }
}

// With a decimal comma the list, the looked-up current and the inverter's show it;
// the catalogue still finds the motor and Set reads the capacity back.
TEST_F(MotorInfo, ADecimalCommaLanguageShowsAndReadsBackTheCapacity) {
    connectSim();
    store::DecimalComma = true;
    struct CommaOff {
        ~CommaOff() { store::DecimalComma = false; }
    } off;
    struct Case {
        const char* what;
        std::function<void(TStdMotSet&)> act;
        const char* current;  // looked up for the capacity chosen
        const char* written;
    };
    const auto type = [](const char* text) {
        return [text](TStdMotSet& d) {
            d.ComboBox1->lineEdit()->selectAll();
            QTest::keyClicks(d.ComboBox1->lineEdit(), text);
            d.ComboBox1Change();
        };
    };
    const Case cases[] = {
        {"untouched", [](TStdMotSet&) {}, "6,4", "W 0412=150"},
        {"picked", [](TStdMotSet& d) { d.ComboBox1->setCurrentIndex(2); }, nullptr, "W 0412=75"},
        {"typed with a comma", type("0,4"), nullptr, "W 0412=40"},
        {"typed with a point", type("0.75"), nullptr, "W 0412=75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inv.setValue("0600", 100);
        auto d = open();
        EXPECT_EQ(items(d->ComboBox1), (QStringList{"0,2", "0,4", "0,75", "1,5"}));
        EXPECT_EQ(d->ComboBox1->currentText(), "1,5");
        EXPECT_EQ(d->Edit7->text(), "6,4");
        EXPECT_EQ(d->Label9->text(), "8,2");
        EXPECT_EQ(d->Label12->text(), "8,2");  // the level held, 100 % of 8,2 A
        c.act(*d);
        if (c.current) {
            EXPECT_EQ(d->Edit7->text(), c.current);
        }
        // The catalogue knows every listed 4-pole 200 V motor.
        EXPECT_NE(d->Edit7->text(), "Err.");
        EXPECT_FALSE(d->Edit7->text().contains('.')) << d->Edit7->text().toStdString();
        ScriptedUi ui;
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(writes().filter("0412"), QStringList{c.written});
        inv.setValue("0412", 150);
    }
}

TEST_F(MotorInfo, TheCapacityListStopsAtTheInvertersCapacityUntilNew) {
    const QStringList full{"0.2", "0.4", "0.75", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15"};
    auto d = std::make_unique<TStdMotSet>();
    EXPECT_EQ(items(d->ComboBox1), full);
    show(*d);
    EXPECT_TRUE(d->CapFixed->isChecked());
    EXPECT_EQ(items(d->ComboBox1), (QStringList{"0.2", "0.4", "0.75", "1.5"}));
    EXPECT_EQ(d->ComboBox1->currentText(), "1.5");
    d->hide();
    d->LoadParameterInfo();  // New
    EXPECT_FALSE(d->CapFixed->isChecked());
    EXPECT_EQ(items(d->ComboBox1), full);

    // A largest capacity the list lacks leaves the list whole.
    table::Io().Write(false, store::FindParaIndex("8412"), "W", 120);
    table::Io().Write(false, store::FindParaIndex("0412"), "W", 75);
    show(*d);
    EXPECT_EQ(items(d->ComboBox1), full);
    EXPECT_EQ(d->ComboBox1->currentText(), "0.75");
}

TEST_F(MotorInfo, OpenedBesideAnotherDialogSetHidesItAndWrites) {
    connectSim();
    auto d = std::make_unique<TStdMotSet>();
    inv.clearLog();
    d->ShowModeless();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->BtnSet->isVisible());
    EXPECT_FALSE(d->Button1->isVisible());
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(writes().isEmpty());
    // The form stays for the next opening.
    d->ShowModeless();
    EXPECT_TRUE(d->isVisible());
    d->close();
    EXPECT_FALSE(d->isVisible());
}

// Opened beside another dialog and closed by its close box, then shown as the
// wizard's first step (or from the menu), the dialog stands below the main window
// again, wherever that window is now.
TEST_F(MotorInfo, ShownAgainAfterStandingBesideADialogItStandsBelowTheMainWindow) {
    QWidget main;
    main.resize(639, 77);
    main.move(40, 30);
    main.show();
    ui::registerMainWindow(&main, 77);
    auto d = std::make_unique<TStdMotSet>();
    for (bool wizard : {true, false}) {
        SCOPED_TRACE(wizard ? "the wizard's first step" : "the menu");
        {
            QDialog caller;
            caller.resize(370, 376);
            caller.setWindowModality(Qt::ApplicationModal);
            caller.show();
            ui::placeBelowMain(&caller);
            d->ShowModeless(&caller);
            ASSERT_EQ(dialogs::OpenedBeside(d.get()), &caller);
            ASSERT_NE(d->geometry().topLeft(), caller.geometry().topLeft());
            d->close();
            ASSERT_FALSE(d->isVisible());
        }
        main.move(main.pos() + QPoint(60, 40));
        WizardActive = wizard;
        show(*d);
        const QRect placed = ui::PlacedBelowMain(main.frameGeometry(), ui::FrameMargins(d.get()), d->size(), -1);
        EXPECT_EQ(d->geometry().topLeft(), placed.topLeft());
        d->close();
    }
    ui::registerMainWindow(nullptr, 0);
}

// Opened from a modal dialog's button, the window stands beside it without
// modality: the dialog stays the modal one, and neither blocks the other.
TEST_F(MotorInfo, OpenedFromAModalDialogItIsNotBlockedByIt) {
    auto d = std::make_unique<TStdMotSet>();
    {
        QDialog caller;
        caller.setWindowModality(Qt::ApplicationModal);
        caller.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &caller);
        d->ShowModeless();
        EXPECT_FALSE(d->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &caller);
        EXPECT_EQ(dialogs::OpenedBeside(d.get()), &caller);
        // A click through its window reaches it.
        const bool was = d->CBUser1->isChecked();
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {},
                          d->CBUser1->mapTo(d.get(), QPoint(6, d->CBUser1->height() / 2)));
        EXPECT_NE(d->CBUser1->isChecked(), was);
        d->close();
    }
    d->ShowModeless();
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    d->close();
}

TEST_F(MotorInfo, TheWizardStepOffersNextAndCancelAndNextGoesOn) {
    connectSim();
    WizardActive = true;
    int choice = -1;
    SetWizardChoiceReceiver([&choice](int item) { choice = item; });
    auto d = open();
    EXPECT_FALSE(d->BtnSet->isVisible());
    EXPECT_TRUE(d->BtnNext->isVisible());
    EXPECT_TRUE(d->Button1->isVisible());
    EXPECT_EQ(d->BackButton(), nullptr);
    EXPECT_TRUE(d->BtnNext->isDefault());
    d->BtnNext->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(WizardActive);
    EXPECT_FALSE(writes().isEmpty());
    // Cancel ends the wizard and writes nothing.
    show(*d);
    d->Button1->click();
    EXPECT_FALSE(WizardActive);
    EXPECT_TRUE(writes().isEmpty());
    SetWizardChoiceReceiver({});
}

TEST_F(MotorInfo, ThePictureOpensTheSpecialMotorHelpTopic) {
    store::AppHelp = work.file("HQDT284(Eng).hlp");
    std::vector<ui::HelpRequest> asked;
    const ui::HelpHandler old = ui::setHelpHandler([&asked](const ui::HelpRequest& r) { asked.push_back(r); });
    auto d = open();
    d->CBUser1->click();
    d->Image1->click();
    ui::setHelpHandler(old);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].helpFile, store::AppHelp);
    EXPECT_EQ(asked[0].topic, "basic1");
    // The picture sits right of its label.
    EXPECT_EQ(d->Image1->x(), d->Label13->x() + d->Label13->width() + 5);
}

// Every caption fits its component, and every component its parent, in English
// and German; QDT_SCREENSHOT_MOTOR names a file for a picture of the dialog.
TEST_F(MotorInfo, NothingIsClipped) {
    const QFont oldFont = QApplication::font();
    app::ApplyApplicationFont();
    for (const char* lang : {"English", "German"}) {
        SCOPED_TRACE(lang);
        store::LangFile = work.file(QString("lng/%1.ini").arg(lang));
        TStdMotSet d;
        d.CBUser1->setChecked(true);
        show(d);
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&d) || !w->parentWidget() || w->objectName().isEmpty()) continue;
            const QString name = w->objectName();
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name.toStdString();
            QString text;
            int room = w->width();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                text = b->text();
                room -= qobject_cast<QPushButton*>(w) ? 8 : 20;  // a push button's frame, a box's mark
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
            }
            if (!text.isEmpty()) {
                EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << name.toStdString();
            }
        }
        EXPECT_LE(d.GroupBox1->fontMetrics().horizontalAdvance(d.GroupBox1->title()) + 16, d.GroupBox1->width());
        const QString target = qEnvironmentVariable("QDT_SCREENSHOT_MOTOR");
        if (!target.isEmpty()) d.grab().save(QString(target).replace(".png", QString("-%1.png").arg(lang)));
        d.hide();
    }
    QApplication::setFont(oldFont);
}

class MotorInfoByClass : public MotorInfo, public ::testing::WithParamInterface<int> {
protected:
    MotorInfoByClass() : MotorInfo("QM3", "200", GetParam() == 2 ? "2-1A5" : "4-1A5", GetParam(), "1.5") {}
};

// QM3 keeps the rated voltage per voltage class: 100 is 200 V on the 200 V class
// and 400 V on the 400 V class; limits and the written value follow.
TEST_P(MotorInfoByClass, TheRatedVoltageCountsInTheVoltageClass) {
    const int vc = GetParam();
    connectSim();
    auto d = open();
    EXPECT_EQ(d->VLvDisp->text(), QString::number(100 * vc));
    EXPECT_EQ(d->VLvud->minimum(), 25 * vc);
    EXPECT_EQ(d->VLvud->maximum(), 250 * vc);
    // The catalogue is looked up at the shown voltage.
    EXPECT_EQ(d->Edit7->text(), vc == 2 ? "6.4" : "3.2");
    d->CBUser1->click();
    enter(d->VLvDisp, QString::number(110 * vc));
    EXPECT_EQ(d->Edit7->text(), "Err.");  // the catalogue has no motors of that voltage
    ScriptedUi ui;
    ui.expectBox(levelQuestion(MsgResult::No));
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(writes().contains("W 0409=110")) << writes().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Classes, MotorInfoByClass, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Class" + std::to_string(i.param); });

// The small link type lacks 0412, 0017, 0411, 0600 and the rated voltage.
class MotorInfoSmallType : public LinkedForms {
protected:
    void SetUp() override {
        LinkedForms::SetUp();
        WizardActive = false;
        work.write("dat/Motor.ini", "[Form]\r\n0.4=1\r\n0.75=1\r\n[Type(Eng)]\r\nStandard motor=Quenmark\r\n");
        store::VoltageClass = 2;
    }
};

TEST_F(MotorInfoSmallType, TheCapacityFollowsTheInverterAndSetWritesOnlyWhatExists) {
    connectSim();
    struct Case {
        const char* kw;
        int item;
    } cases[] = {{"0.75", 1}, {"2.2", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kw);
        store::MotorKwText = c.kw;
        TStdMotSet d;
        d.show();
        inv.clearLog();
        EXPECT_EQ(d.ComboBox1->currentIndex(), c.item);
        EXPECT_EQ(d.ComboBox1->currentText(), c.kw);
        EXPECT_EQ(d.VLvDisp->text(), "200");
        EXPECT_TRUE(d.CheckBox1->isChecked());
        // No catalogue entry and no inverter current: "Err.", but no question
        // for a level the type does not have.
        EXPECT_EQ(d.f600Disp->text(), "Err.");
        d.CBUser1->click();
        EXPECT_FALSE(d.f600Disp->isEnabled());
        EXPECT_TRUE(d.f411Disp->isEnabled());
        d.BtnSet->click();  // any box would fail the test
        EXPECT_FALSE(d.isVisible());
        const QStringList w = writes();
        ASSERT_EQ(w.size(), 1);
        EXPECT_TRUE(w[0].startsWith("W 0014=")) << w[0].toStdString();
    }
}

}  // namespace

// The level the inverter holds shows while the motor data are as shown, and Set
// leaves it alone; once the person changes the motor data the computed level
// shows and Set writes it (QV7: 2 poles, 71 %).
TEST_F(MotorInfo, ShowsTheLevelTheInverterHoldsUntilTheMotorDataChange) {
    connectSim();
    inv.setValue("0600", 95);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto d = open();
        EXPECT_EQ(d->f600Disp->text(), "95");
        EXPECT_EQ(d->Label12->text(), "7.8");  // 95 % of 8.2 A
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().filter("0600").isEmpty()) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0600"), 95);
    }
    auto d = open();
    QTest::mouseClick(d->CBUser1, Qt::LeftButton, {}, QPoint(5, d->CBUser1->height() / 2));
    enter(d->f411Disp, "2");
    EXPECT_EQ(d->f600Disp->text(), "71");
    // Back to the motor data shown: the level held again.
    enter(d->f411Disp, "4");
    EXPECT_EQ(d->f600Disp->text(), "95");
    enter(d->f411Disp, "2");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes().value(0), "W 0600=71") << writes().join(", ").toStdString();
}

// The old type's catalogue gives no motor current: the level held shows and
// Set asks nothing while the motor data stay; changed, the level is "Err." and
// Set asks before it writes 100.
TEST_F(MotorInfoOldType, ShowsTheLevelTheInverterHoldsAndAsksOnlyOnceTheMotorDataChange) {
    connectSim();
    inv.setValue("0600", 95);
    {
        ScriptedUi ui;
        auto d = open();
        EXPECT_EQ(d->f600Disp->text(), "95");
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_TRUE(writes().filter("0600").isEmpty()) << writes().join(", ").toStdString();
        EXPECT_TRUE(writes().contains("W 0014=6000")) << writes().join(", ").toStdString();
    }
    auto d = open();
    EXPECT_EQ(d->f600Disp->text(), "95");
    QTest::mouseClick(d->CBUser1, Qt::LeftButton, {}, QPoint(5, d->CBUser1->height() / 2));
    enter(d->VLvDisp, "230");  // no such motor in the catalogue
    EXPECT_EQ(d->f600Disp->text(), "Err.");
    ScriptedUi ui;
    ui.expectBox(levelQuestion(MsgResult::Yes));
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_EQ(writes().value(0), "W 0600=100") << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0600"), 100);
}
