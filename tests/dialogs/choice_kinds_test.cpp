// The kinds that stand for what dialogs used to write by hand: a check box over a
// whole value, a box switching an edit off, boxes and radios giving one code,
// an up-down bounded by the parameter's limits, a combo of numbers, one value on
// three edits, the braking resistor and a read-only input. Each shows the value
// read, writes it back untouched (a code no choice names included), writes the
// right code after a change, and leaves an absent parameter disabled and unwritten.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/setting_dialog.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/up_down.h"

using namespace dialogs;
using namespace testing_ui;

namespace {

// Over the link type: 0011 (30.00 to 400.00 Hz, Mul 100), 0001 (0.1 to 3600.0 s,
// Mul 10), 0000 (0 to 2), 0012 (-100 to 100); 0777 is absent.
class TChoiceDialog : public TSettingDialog {
public:
    // build runs after the controls exist and before FormCreate, so a test can bind any control
    // through the pointers below, and its bindings are in place when FormCreate runs.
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
        // Matches the limits of 0012, the parameter the switched edit is bound to in two tests, so
        // negative positions have to be allowed.
        ud->setRange(-100, 100);
        tenthsEdit = create<QLineEdit>(this, "tenthsEdit", {8, 88, 80, 21});
        tenthsDmy = create<QLineEdit>(this, "tenthsDmy");
        tenthsDmy->hide();
        tenthsUd = create<ui::UpDown>(this, "tenthsUd");
        // The up-down is tied to the hidden edit and not to tenthsEdit, because its whole-number
        // position differs from the text shown: position 123 stands beside "12.3". The binding is
        // given all three controls and keeps them in step.
        tenthsUd->setAssociate(tenthsDmy);
        // Wide enough for raw hundredths such as 6300. Where a test takes the limits from the
        // parameter, this range is replaced.
        tenthsUd->setRange(0, 100000);
        edit2 = create<QLineEdit>(this, "edit2", {100, 88, 80, 21});
        edit3 = create<QLineEdit>(this, "edit3", {200, 88, 80, 21});
        combo = create<QComboBox>(this, "combo", {8, 116, 100, 21});
        // Editable so that a number missing from the items can still stand in the text, as 71.25
        // does in the number combo test.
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

// Fixture that runs each dialog against the simulated link. Tests set a value in inv, show the
// dialog, click BtnSet and compare the logged writes.
class ChoiceKinds : public LinkedForms {
protected:
    void SetUp() override {
        LinkedForms::SetUp();
        WizardActive = false;
        // These flags live outside the fixture, so they are cleared to keep one test's input error
        // or finished Set from leaking into the next.
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
    }
    // Called again on the same dialog after a Set click or a changed value: showing reads the
    // parameters afresh. The log is cleared last, so a later writes() covers just what happened
    // since this showing.
    void showDialog(TChoiceDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        inv.clearLog();
    }
};

TEST_F(ChoiceKinds, ACheckBoxOverAWholeValueKeepsACodeNoStateNamesAndWritesItsCodes) {
    struct Case {
        int read;
        // The codes for ticked and unticked. They can be either way round, and a value matching
        // neither shows as ticked: 2 does so both with on 1, off 0 and with on 0, off 1.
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
        TChoiceDialog d([&c](TChoiceDialog& d) { d.Bind<CheckBound>("0000", d.box).codes(c.on, c.off); });
        showDialog(d);
        EXPECT_EQ(d.box->isChecked(), c.checked);
        // The binding's own idea of the state must agree with the widget. The cast holds because
        // the dialog's one binding was made as a CheckBound.
        EXPECT_EQ(static_cast<CheckBound&>(*d.Bindings()[0]).shownChecked(), c.checked);
        d.BtnSet->click();
        // The whole list is compared, so an extra or repeated write fails too. An untouched value
        // is still sent, as the code that was read: 2 goes back as 2, not as the on code 1.
        EXPECT_EQ(writes(), QStringList{QStringLiteral("W 0000=%1").arg(c.read)});
        showDialog(d);
        d.box->click();
        d.BtnSet->click();
        EXPECT_EQ(writes(), QStringList{c.clicked});
    }
}

TEST_F(ChoiceKinds, ACheckBoxMirroredOnAnotherPageFollowsAndIsWrittenOnce) {
    inv.setValue("0000", 0);
    TChoiceDialog d([](TChoiceDialog& d) {
        auto& first = d.Bind<CheckBound>("0000", d.box).codes(2, 0);
        // The mirror is given no codes of its own, yet a click on box2 must write 2, the ticked
        // code set on the first binding.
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
    // Disabling the first box stops neither the mirroring nor the write: box still follows box2,
    // and one write of 0 goes out.
    d.box->setEnabled(false);
    d.box2->click();
    EXPECT_FALSE(d.box->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=0"});
}

TEST_F(ChoiceKinds, ACodeComboAndRadiosMirroredElsewhereFollowAndAreWrittenOnce) {
    inv.setValue("0000", 1);
    // The mirrors stand on a page of their own.
    QWidget page;
    // page is declared before the dialog, so it is destroyed after it and the bound widgets
    // outlive their bindings. The separate parent also matters for the radios: Qt makes radio
    // buttons under one parent exclusive, so two pairs on the dialog would untick each other.
    auto* second = new QComboBox(&page);
    auto* off2 = new QRadioButton(&page);
    auto* on2 = new QRadioButton(&page);
    TChoiceDialog d([&](TChoiceDialog& d) {
        d.combo->clear();
        d.combo->setEditable(false);
        // The item's index is the code, so Off, On and Auto are 0, 1 and 2; for the radios the
        // place in the list plays the same part.
        for (QComboBox* c : {d.combo, second}) c->addItems({"Off", "On", "Auto"});
        auto& first = d.Bind<ComboBound>("0000", d.combo);
        d.Bind<ComboBound>("0000", second).sameAs(first);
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
    // Combo and radios are two independent groups on the same parameter. Each group writes once,
    // in the order of binding: the combo's 2, then the radios' 0.
    EXPECT_EQ(writes(), (QStringList{"W 0000=2", "W 0000=0"}));
}

TEST_F(ChoiceKinds, AbsentParametersDisableTheirControlsAndAreNeverWritten) {
    TChoiceDialog d([](TChoiceDialog& d) {
        d.Bind<CheckBound>("0777", d.box);
        // whenAbsent gives the number to show when there is no value to read; it fills the edit
        // but must not reach the link.
        d.Bind<SwitchedEdit>("0777", d.box2, d.edit, d.ud).whenAbsent(5);
        d.Bind<ChoiceBound>("0777", QList<QAbstractButton*>{d.rb1, d.rb2},
                            QList<ChoiceBound::Choice>{{0, {d.rb1}}, {1, {d.rb2}}});
        d.Bind<NumberComboBound>("0777", d.combo);
        d.Bind<EditBound>("0777", d.tenthsEdit, d.tenthsUd, d.tenthsDmy).maxFromLimit().whenAbsent(3);
    });
    // Checked before the first showing, so the controls must already be disabled once the
    // constructor has finished.
    for (QWidget* w : std::initializer_list<QWidget*>{d.box, d.box2, d.edit, d.rb1, d.rb2, d.combo, d.tenthsEdit})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    showDialog(d);
    EXPECT_FALSE(d.box2->isChecked());
    EXPECT_EQ(d.edit->text(), "5");
    EXPECT_EQ(d.tenthsEdit->text(), "3");
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(ChoiceKinds, ABoxSwitchingAnEditOffWritesTheOffCodeAndRefusesItTicked) {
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
    // No off code was set here, so unticking writes 0, the default.
    EXPECT_EQ(writes(), QStringList{"W 0012=0"});

    inv.setValue("0012", 0);
    showDialog(d);
    EXPECT_FALSE(d.box->isChecked());
    d.box->click();
    // Ticked with 0 would be the same code as switched off, so Set has to warn and write nothing.
    d.edit->setText("0");
    {
        ScriptedUi ui;
        // The expected box is scripted before the click that raises it, and the block ends the
        // script before the next Set.
        ui.expectBox("M4", ui::MsgIcon::Warning);
        d.BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    // The refused Set leaves the dialog usable, so a corrected number goes through without showing
    // it again. The register is 16 bits wide: 65536 - 12 = 65524.
    d.edit->setText("-12");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=65524"});  // -12 as a word
}

TEST_F(ChoiceKinds, ASentinelSwitchesOffAndAnUntickedBoxCanLeaveTheValue) {
    inv.setValue("0012", 90);  // from 80 up: off
    TChoiceDialog d([](TChoiceDialog& d) {
        // A value of 80 or more reads as off, and the edit then offers 50 in its place: 90 shows
        // unticked with "50". With keptWhenOff an unticked box writes nothing, where the plain
        // kind writes the off code.
        d.Bind<SwitchedEdit>("0012", d.box, d.edit, d.ud).offFrom(80, 50).keptWhenOff();
    });
    showDialog(d);
    EXPECT_FALSE(d.box->isChecked());
    EXPECT_EQ(d.edit->text(), "50");
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());  // unticked, the value read stays
    showDialog(d);
    d.box->click();
    d.BtnSet->click();
    // Ticking alone is enough to write the offered 50, which lies below 80 and so reads back as
    // on.
    EXPECT_EQ(writes(), QStringList{"W 0012=50"});
    inv.setValue("0012", 20);
    showDialog(d);
    EXPECT_TRUE(d.box->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0012=20"});
    showDialog(d);
    // Unticking a value that was on also leaves it alone: 20 stays and no off code is sent.
    d.box->click();
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(ChoiceKinds, BoxesAndRadiosGiveOneCode) {
    // Unticked: 0; ticked with the first radio: 1; with the second: the type's code.
    const auto build = [](TChoiceDialog& d) {
        // Each choice pairs a code with the buttons that must be ticked for it. The third starts
        // with 999 as its code, which code(2, 2) replaces, so reading 2 ticks box and rb2 and the
        // same state writes 2.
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
    d.rb2->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=2"});
    showDialog(d);
    d.rb1->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=1"});
}

TEST_F(ChoiceKinds, ACodeNoChoiceNamesShowsTheOtherChoiceAndIsKeptUntouched) {
    inv.setValue("0000", 2);
    TChoiceDialog d([](TChoiceDialog& d) {
        // Codes 0, 1 and 3 are named, so the 2 read matches none. It shows like the choice with
        // nothing ticked, yet an untouched Set must send 2 and not 0.
        d.Bind<ChoiceBound>("0000", QList<QAbstractButton*>{d.box, d.box2},
                            QList<ChoiceBound::Choice>{{0, {}}, {1, {d.box}}, {3, {d.box, d.box2}}});
    });
    showDialog(d);
    EXPECT_FALSE(d.box->isChecked());
    EXPECT_FALSE(d.box2->isChecked());
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=2"});
    // The second box alone counts for nothing under the unticked first.
    showDialog(d);
    d.box2->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=0"});
    showDialog(d);
    // Showing again has cleared box2 from the value 0; had it stayed ticked, this click would give
    // 3 instead of 1.
    d.box->click();
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0000=1"});
}

TEST_F(ChoiceKinds, TheUpDownFollowsTheParametersLimitsScaled) {
    inv.setValue("0011", 6055);
    TChoiceDialog d([](TChoiceDialog& d) {
        d.Bind<EditBound>("0011", d.tenthsEdit, d.tenthsUd, d.tenthsDmy)
            .decimals(1)
            .positionFactor(10)
            .maxFromLimit()
            .minFromLimit();
    });
    showDialog(d);
    // The limits are scaled by the position factor: 30.00 Hz times 10 is 300, and 400.00 Hz times
    // 10 is 4000.
    EXPECT_EQ(d.tenthsUd->minimum(), 300);
    EXPECT_EQ(d.tenthsUd->maximum(), 4000);
    EXPECT_EQ(d.tenthsEdit->text(), "60.6");
    d.BtnSet->click();
    // The text is rounded to one decimal, so reading it back would give 6060. An untouched edit
    // must return the raw 6055.
    EXPECT_EQ(writes(), QStringList{"W 0011=6055"});
}

TEST_F(ChoiceKinds, ACombosNumberIsTheValue) {
    inv.setValue("0011", 6055);
    TChoiceDialog d([](TChoiceDialog& d) { d.Bind<NumberComboBound>("0011", d.combo); });
    showDialog(d);
    EXPECT_EQ(d.combo->currentText(), "60.55");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6055"});
    showDialog(d);
    d.combo->setCurrentIndex(0);
    d.BtnSet->click();
    // The text is a number in the parameter's unit, not an index: "50" times the multiplier 100
    // gives 5000.
    EXPECT_EQ(writes(), QStringList{"W 0011=5000"});
    // A value no item shows stays in the text and goes back untouched.
    inv.setValue("0011", 7125);
    showDialog(d);
    EXPECT_EQ(d.combo->currentIndex(), -1);
    EXPECT_EQ(d.combo->currentText(), "71.25");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=7125"});
}

TEST_F(ChoiceKinds, OneValueOnThreeEditsFollowsAnyOfThemAndIsWrittenOnce) {
    inv.setValue("0011", 5000);
    TChoiceDialog d([](TChoiceDialog& d) {
        // With factor 100 the position equals the raw value, so 61.25 stands at 6125. The other
        // two edits have no up-down and are tied to this binding.
        auto& a = d.Bind<EditBound>("0011", d.tenthsEdit, d.tenthsUd, d.tenthsDmy).decimals(2).positionFactor(100);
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
    // Typed text is passed on as it stands, without being padded to "62.00"; a move of the
    // up-down, by contrast, is formatted with two decimals.
    EXPECT_EQ(d.edit3->text(), "62");
    d.tenthsUd->setPosition(6300);
    EXPECT_EQ(d.edit2->text(), "63.00");
    EXPECT_EQ(d.edit3->text(), "63.00");
    d.BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0011=6300"});
}

TEST_F(ChoiceKinds, TheResistorShowsOhmsAndWritesBackWhatWasRead) {
    // 0001 stands in for 0308 (tenths of an ohm); no conversion.
    inv.setValue("0001", 123);
    const int flug = 0;
    TChoiceDialog d([&flug](TChoiceDialog& d) {
        // Bound to the absent parameter, so the pair gives convertsWith something to refer to
        // without adding a write of its own.
        auto& capacity = d.Bind<CapacityPair>("0777", d.wDisp, d.wud, d.kwDisp, d.kwud);
        d.Bind<ResistorBound>("0001", d.tenthsEdit, d.tenthsUd, d.tenthsDmy, flug).convertsWith(capacity);
        // A read-only input with no control. The exact write lists below also prove that 0011 is
        // not sent.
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
    // The typed 20 is in ohms and the parameter in tenths, so 200 is written.
    EXPECT_EQ(writes(), QStringList{"W 0001=200"});
    // Disabled with the braking box: not written.
    showDialog(d);
    d.tenthsEdit->setEnabled(false);
    d.BtnSet->click();
    EXPECT_TRUE(writes().isEmpty());
}

}  // namespace
