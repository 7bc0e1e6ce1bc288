// An entry typed with more decimals than its edit shows, the edit still in the
// focus, then Set (Next, finish) clicked at once, as a person does it: the
// dialog runs modally as its launcher shows it, the keys go to the edit and the
// mouse clicks the button through the window. Leaving the edit rounds the entry
// to the edit's decimals without taking the focus back, so that one click writes
// the value the edit shows and closes the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "dialogs/setting_dialog.h"
#include "dialogs/wizard_state.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/para_store.h"
#include "settings/wizard_steps.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/form_style.h"

using namespace testing_ui;

namespace {

struct FirstClick {
    const char* name;  // the case, as gtest names it
    const char* type;
    const char* cpu;
    const char* capacity;
    const char* language;
    std::function<dialogs::TSettingDialog*()> make;
    bool wizard;  // Next (or finish) of the Easy Setting wizard in place of Set
    // Values the inverter holds before the dialog reads them.
    std::vector<std::pair<const char*, qint64>> seeds;
    // The buttons a person clicks first to open the edit (a box, a radio).
    std::vector<const char*> opens;
    const char* edit;
    const char* typed;
    const char* shown;  // the edit after the click
    const char* comNo;
    qint64 written;
    // Clicked before Set: the control the person goes to from the edit.
    const char* then = nullptr;
    // A refused entry's box (shown nullptr): the message and its icon.
    int message = 4;
    ui::MsgIcon icon = ui::MsgIcon::Warning;
};

// Two commands switched at a frequency: the operation dialog's 0208 opens.
const std::vector<const char*> SwitchedAtAFrequency = {"RadioButton9", "RadioButton1"};

// PID on with the VI terminal as its feedback input, UL 60, LL 0, FH 80.
const std::vector<std::pair<const char*, qint64>> PidOnWithAnInput = {
    {"0360", 1}, {"0004", 0},   {"0003", 0},   {"0011", 8000}, {"0012", 6000}, {"0013", 0},
    {"0109", 0}, {"0201", 0},   {"0202", 0},   {"0203", 100},  {"0204", 6000}};

const FirstClick Cases[] = {
    {"AccDecUpperLimit", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTfSet1; }, false,
     {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "ulDisp", "45.44", "45.4", "0012", 4540},
    {"AccDecDecelerationTime", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTfSet1; }, false,
     {{"0010", 200}}, {}, "decDisp", "10.04", "10.0", "0010", 100},
    {"AccDecLowerLimitGerman", "QM3", "200", "2-1A5", "German", [] { return new settings::TStdTfSet1; }, false,
     {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "llDisp", "12,44", "12,4", "0013", 1240},
    {"EasySettingFinishAfterDecelerationTime", "QL2", "090", "2-A75", "English",
     [] { return new settings::TStdTfSet1; }, true, {{"0010", 200}}, {}, "decDisp", "10.04", "10.0", "0010", 100},
    {"OperationSwitchingFrequency", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdInvSet; }, false,
     {{"0011", 8000}, {"0208", 500}}, SwitchedAtAFrequency, "f208Disp", "10.04", "10.0", "0208", 1000},
    {"JoggingFrequency", "QV7", "100", "2-1A5", "English", [] { return new settings::TAdvJogSet; }, false,
     {{"0260", 500}}, {"f260cb"}, "f260Disp", "5.54", "5.5", "0260", 550},
    {"TriplessAccelerationTime", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTriplessSet; },
     false, {{"0009", 200}}, {}, "accDisp", "10.04", "10.0", "0009", 100},
    {"PidLowerLimitFirstTab", "QV7", "100", "2-1A5", "English", [] { return new settings::TAdvPIDSet; }, false,
     PidOnWithAnInput, {}, "llDisp", "12.44", "12.4", "0013", 1240},
    {"PidLowerLimitSecondTab", "QV7", "100", "2-1A5", "English", [] { return new settings::TAdvPIDSet; }, false,
     PidOnWithAnInput, {"CheckBox2"}, "llDisp2", "12.44", "12.4", "0013", 1240},
};

// An accepted entry whose rounding moves the edit's up-down (and the chart's
// mark with it) leaves the focus where the person clicked.
const FirstClick ClickElsewhere[] = {
    {"DcBrakingStartFrequencyThenCurrent", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdDBSet; },
     false, {{"0250", 500}, {"0251", 40}}, {}, "f250Disp", "7.04", "7.0", "0250", 700, "f251Disp"},
    {"AccDecUpperLimitThenLowerLimit", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTfSet1; },
     false, {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "ulDisp", "45.44", "45.4", "0012", 4540, "llDisp"},
};

void PrintTo(const FirstClick& c, std::ostream* os) { *os << c.name; }

class FirstClickOnSet : public LinkedForms, public ::testing::WithParamInterface<FirstClick> {
protected:
    FirstClickOnSet()
        : LinkedForms(FixtureChoice{GetParam().type, GetParam().cpu, GetParam().capacity, true,
                                    GetParam().language}) {}
    void SetUp() override {
        oldFont_ = QApplication::font();
        ui::ApplyFormLook();
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        settings::ResetWizardState();
        table::InputErrorFlag = table::SetDoneFlag = false;
        store::DecimalComma = GetParam().language == std::string("German");
        connectSim();
        for (const auto& [comNo, v] : GetParam().seeds) inv.setValue(comNo, v);
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        // Nothing remembered from an earlier PID visit.
        table::Parameters->PIDDataLoad->setChecked(false);
    }
    void TearDown() override {
        dlg.reset();
        dialogs::SetWizardLastStepSource({});
        terminals::TbFuncSet = nullptr;
        tb.reset();
        settings::ResetWizardState();
        terminals::ResetTerminalState();
        store::DecimalComma = false;
        LinkedForms::TearDown();
        QApplication::setFont(oldFont_);
    }
    // Modal, as its launcher shows it (without a nested loop, so that the test
    // drives it), and active.
    dialogs::TSettingDialog* open() {
        const FirstClick& c = GetParam();
        dialogs::WizardActive = c.wizard;
        // The type offers no later step: the page finishes the run.
        if (c.wizard) dialogs::SetWizardLastStepSource([] { return true; });
        dlg.reset(c.make());
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        for (const char* name : c.opens) {
            auto* b = byName<QAbstractButton>(dlg.get(), name);
            ui::showPagesOf(b);
            if (!b->isChecked()) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        }
        inv.clearLog();
        return dlg.get();
    }
    // The entry typed as a person types it: a click into the edit (its page
    // shown), all its text selected, the keys.
    QLineEdit* typeEntry(dialogs::TSettingDialog* d) {
        const FirstClick& c = GetParam();
        auto* edit = byName<QLineEdit>(d, c.edit);
        EXPECT_TRUE(edit->isEnabled());
        ui::showPagesOf(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, c.typed);
        return edit;
    }
    // The button the person gives Set with.
    QPushButton* setButton(dialogs::TSettingDialog* d) const {
        if (!GetParam().wizard) return d->SetButton();
        if (d->NextButton() && d->NextButton()->isVisible()) return d->NextButton();
        return d->FinishButton();
    }

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<dialogs::TSettingDialog> dlg;
    QFont oldFont_;
};

// One click on Set straight from the edit writes the value it shows once left.
TEST_P(FirstClickOnSet, WritesTheEntryRoundedToTheDecimalsShown) {
    const FirstClick& c = GetParam();
    dialogs::TSettingDialog* d = open();
    QLineEdit* edit = typeEntry(d);
    ASSERT_FALSE(HasFailure());
    QPushButton* set = setButton(d);
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->isVisible());
    ScriptedUi ui;  // no box
    QTest::mouseClick(set, Qt::LeftButton);
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible()) << "the click was spent";
    EXPECT_EQ(edit->text(), c.shown);
    const QString write = QString("W %1=%2").arg(c.comNo).arg(c.written);
    EXPECT_EQ(writes().filter(QString(" %1=").arg(c.comNo)), QStringList{write}) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value(c.comNo), c.written);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FirstClickOnSet, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FirstClick>& info) { return info.param.name; });

// A number typed in the decimal mark the window does not show is no number:
// "1.000" in German (one thousand to a German reader, 1.0 where a point is the
// mark) and "45,4" in English are refused with message 10, kept as typed with
// the focus on them, and Set writes nothing; in the mark shown they are taken.
const FirstClick OtherMark[] = {
    {"GermanPointInADecelerationTime", "QM3", "200", "2-1A5", "German", [] { return new settings::TStdTfSet1; },
     false, {{"0010", 200}}, {}, "decDisp", "1.000", nullptr, "0010", 0},
    {"GermanCommaInADecelerationTime", "QM3", "200", "2-1A5", "German", [] { return new settings::TStdTfSet1; },
     false, {{"0010", 200}}, {}, "decDisp", "1,000", "1,0", "0010", 10},
    {"GermanPointInAnUpperLimit", "QM3", "200", "2-1A5", "German", [] { return new settings::TStdTfSet1; },
     false, {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "ulDisp", "45.4", nullptr, "0012", 0},
    {"EnglishCommaInAnUpperLimit", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTfSet1; }, false,
     {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "ulDisp", "45,4", nullptr, "0012", 0},
    {"EnglishPointInAnUpperLimit", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTfSet1; }, false,
     {{"0011", 8000}, {"0012", 6000}, {"0013", 0}}, {}, "ulDisp", "45.4", "45.4", "0012", 4540},
    {"EnglishCommaInATriplessTime", "QV7", "100", "2-1A5", "English", [] { return new settings::TStdTriplessSet; },
     false, {{"0009", 200}}, {}, "accDisp", "1,000", nullptr, "0009", 0},
    {"GermanPointInAJoggingFrequency", "QM3", "200", "2-1A5", "German", [] { return new settings::TAdvJogSet; },
     false, {{"0260", 500}}, {"f260cb"}, "f260Disp", "5.5", nullptr, "0260", 0},
};

class DecimalMark : public FirstClickOnSet {};

TEST_P(DecimalMark, AnEntryInTheMarkNotShownIsNoNumber) {
    const FirstClick& c = GetParam();
    dialogs::TSettingDialog* d = open();
    QLineEdit* edit = typeEntry(d);
    ASSERT_FALSE(HasFailure());
    ScriptedUi ui;
    if (!c.shown) ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    ui.verifyDone();
    if (c.shown) {
        EXPECT_EQ(edit->text(), c.shown);
        QTest::mouseClick(setButton(d), Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(writes().contains(QString("W %1=%2").arg(c.comNo).arg(c.written)))
            << writes().join(", ").toStdString();
        return;
    }
    EXPECT_EQ(edit->text(), c.typed);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(table::InputErrorFlag);
    // Set refuses it again and writes nothing.
    ui.expectBox(store::Msg(10), ui::MsgIcon::Error);
    setButton(d)->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_EQ(edit->text(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DecimalMark, ::testing::ValuesIn(OtherMark),
                         [](const ::testing::TestParamInfo<FirstClick>& info) { return info.param.name; });

// Entries at a limit, just inside it and past it (by less than the step the
// edit shows, and by that step): the number typed is checked against the
// limits as typed. One past them gets message 4 as the person leaves the edit
// and again on Set, stays as typed with the focus, and nothing is written; one
// at or inside them is written by the first click on Set. (Jogging, tripless
// and DC braking have tables of their own.)
using Limits = std::vector<std::pair<const char*, qint64>>;
const Limits FhUlLl = {{"0011", 8000}, {"0012", 6000}, {"0013", 0}};
constexpr auto Refused = nullptr;
#define ACC_DEC(type, cpu, cap, lang) type, cpu, cap, lang, [] { return new settings::TStdTfSet1; }, false
#define QV7_EN(make) "QV7", "100", "2-1A5", "English", [] { return new make; }, false
#define QM3_DE(make) "QM3", "200", "2-1A5", "German", [] { return new make; }, false
const FirstClick AtLimits[] = {
    // Acc./dec.: UL 0..FH (80.00), LL 0..UL (60.00), FH 30.00..400.00, one decimal shown.
    {"UpperLimitPastByLessThanAStep", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "ulDisp", "80.04", Refused, "0012", 0},
    {"UpperLimitPastByAStep", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "ulDisp", "80.1", Refused, "0012", 0},
    {"UpperLimitAtTheLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "ulDisp", "80.00", "80.0", "0012", 8000},
    {"UpperLimitJustInside", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "ulDisp", "79.9", "79.9", "0012", 7990},
    {"UpperLimitRoundedInside", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "ulDisp", "45.44", "45.4", "0012", 4540},
    {"LowerLimitBelowZero", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "llDisp", "-0.04", Refused, "0013", 0},
    {"LowerLimitAtZero", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "llDisp", "0", "0.0", "0013", 0},
    {"LowerLimitPastTheUpperLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "llDisp", "60.04", Refused, "0013", 0},
    {"LowerLimitAtTheUpperLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "llDisp", "60.0", "60.0", "0013", 6000},
    {"MaximumBelowItsLowLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "fhDisp", "29.99", Refused, "0011", 0},
    {"MaximumPastItsHighLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "fhDisp", "400.04", Refused, "0011", 0},
    {"MaximumAtItsHighLimit", QV7_EN(settings::TStdTfSet1), FhUlLl, {}, "fhDisp", "400.0", "400.0", "0011", 40000},
    {"GermanUpperLimitPast", ACC_DEC("QL2", "090", "2-A75", "German"), FhUlLl, {}, "ulDisp", "80,04", Refused, "0012",
     0},
    {"GermanUpperLimitAt", ACC_DEC("QL2", "090", "2-A75", "German"), FhUlLl, {}, "ulDisp", "80,00", "80,0", "0012",
     8000},
    {"GermanMaximumBelow", ACC_DEC("QL2", "090", "2-A75", "German"), FhUlLl, {}, "fhDisp", "29,99", Refused, "0011",
     0},
    // The operation dialog's switching frequency: 0..FH.
    {"SwitchingFrequencyPast", QV7_EN(settings::TStdInvSet), {{"0011", 8000}, {"0208", 500}}, SwitchedAtAFrequency,
     "f208Disp", "80.01", Refused, "0208", 0},
    {"SwitchingFrequencyAt", QV7_EN(settings::TStdInvSet), {{"0011", 8000}, {"0208", 500}}, SwitchedAtAFrequency,
     "f208Disp", "80.0", "80.0", "0208", 8000},
    // The status monitor's poles: 2..16, whole numbers.
    {"StatusMonitorPolesPast", QV7_EN(settings::TStdDispSet), {{"0411", 4}}, {"RadioButton3"}, "Edit5", "16.4", Refused,
     "0411", 0},
    {"StatusMonitorPolesAt", QV7_EN(settings::TStdDispSet), {{"0411", 4}}, {"RadioButton3"}, "Edit5", "16", "16",
     "0411", 16},
    {"StatusMonitorPolesBelow", QV7_EN(settings::TStdDispSet), {{"0411", 4}}, {"RadioButton3"}, "Edit5", "1.6",
     Refused, "0411", 0},
    // PID's lower limit: 0..UL (60.00).
    {"GermanPidLowerLimitPast", QM3_DE(settings::TAdvPIDSet), PidOnWithAnInput, {}, "llDisp", "60,04", Refused, "0013",
     0},
    {"GermanPidLowerLimitAt", QM3_DE(settings::TAdvPIDSet), PidOnWithAnInput, {}, "llDisp", "60,0", "60,0", "0013",
     6000},
    // Motor information's base frequency: 25.00..200.00.
    {"GermanBaseFrequencyBelow", QM3_DE(settings::TStdMotSet), {{"0014", 6000}}, {"CBUser1"}, "vlDisp", "24,99",
     Refused, "0014", 0},
    {"GermanBaseFrequencyAt", QM3_DE(settings::TStdMotSet), {{"0014", 6000}}, {"CBUser1"}, "vlDisp", "25,0", "25",
     "0014", 2500},
};
#undef ACC_DEC
#undef QV7_EN
#undef QM3_DE

class EntryAtALimit : public FirstClickOnSet {};

TEST_P(EntryAtALimit, IsRefusedAsTypedWhenPastItAndWrittenAtOnceOtherwise) {
    const FirstClick& c = GetParam();
    dialogs::TSettingDialog* d = open();
    QLineEdit* edit = typeEntry(d);
    ASSERT_FALSE(HasFailure());
    ScriptedUi ui;
    if (c.shown) {
        QTest::mouseClick(setButton(d), Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d->isVisible()) << "the click was spent";
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(writes().filter(QString(" %1=").arg(c.comNo)), QStringList{QString("W %1=%2").arg(c.comNo).arg(c.written)})
            << writes().join(", ").toStdString();
        return;
    }
    const qint64 held = inv.value(c.comNo);
    // Leaving the edit: the box, the entry as typed, the focus back on it.
    ui.expectBox(store::Msg(c.message), c.icon);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    ui.verifyDone();
    EXPECT_EQ(edit->text(), c.typed);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(table::InputErrorFlag);
    // Set (the focus still in the edit): the box once more, nothing written,
    // the dialog open.
    ui.expectBox(store::Msg(c.message), c.icon);
    setButton(d)->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(edit->text(), c.typed);
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value(c.comNo), held);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EntryAtALimit, ::testing::ValuesIn(AtLimits),
                         [](const ::testing::TestParamInfo<FirstClick>& info) { return info.param.name; });

class ClickFromAnEntry : public FirstClickOnSet {};

// A click on another control straight from the edit: the entry rounded, the
// focus on the control clicked; Set then writes the entry as shown.
TEST_P(ClickFromAnEntry, LeavesTheFocusOnTheControlClicked) {
    const FirstClick& c = GetParam();
    dialogs::TSettingDialog* d = open();
    auto* then = byName<QWidget>(d, c.then);
    QLineEdit* edit = typeEntry(d);
    ASSERT_FALSE(HasFailure());
    ScriptedUi ui;  // no box
    QTest::mouseClick(then, Qt::LeftButton);
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(QApplication::focusWidget(), then);
    QTest::mouseClick(setButton(d), Qt::LeftButton);
    ui.verifyDone();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains(QString("W %1=%2").arg(c.comNo).arg(c.written))) << writes().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ClickFromAnEntry, ::testing::ValuesIn(ClickElsewhere),
                         [](const ::testing::TestParamInfo<FirstClick>& info) { return info.param.name; });

}  // namespace
