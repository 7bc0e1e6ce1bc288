/*
 * Lets the user choose what a display shows: the unit and speed multiplier on the first tab, five
 * monitor items and the decimals on the second. The two radio groups of the first tab are stored
 * jointly in 0701 and 0702, in one of two layouts picked by flugF702_. LoadParameterInfo reads
 * that flag, AfterShow decodes the stored values into the radios, and DisplayUnitValue and
 * MultiplierValue encode them again for writing. A change to either direction needs the matching
 * change in the other. The pole count feeds the multiplier as 120 divided by the poles.
 */
#include "settings/standard/status_monitor_setting.h"

#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/page_control.h"

namespace settings {

TStdDispSet* StdDispSet = nullptr;

namespace {

// Caption sections: S1 serves the form, the first tab and the buttons, S2 the second tab.
const char* const S1 = "Std4-1";
const char* const S2 = "Std4-2";

}  // namespace

// The order matters: DeclareParameters hands the bounds the widget pointers that BuildComponents
// fills in, and the captions refer to those widgets by name.
TStdDispSet::TStdDispSet(QWidget* owner) : TSettingDialog(owner, "StdDispSet", WizardRole::Middle) {
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet, BtnNext, BtnBack, Button4);
    UseHelpContext(15);
    UseCaptions({{"", S1, "Form"},
                 {"BtnNext", S1, "Button3"},
                 {"TabSheet1", S1, "Tab"},
                 {"GroupBox2", S1, "Group1"},
                 {"RadioButton1", S1, "Radio11"},
                 {"RadioButton2", S1, "Radio12"},
                 {"GroupBox4", S1, "Group2"},
                 {"RadioButton6", S1, "Radio21"},
                 {"RadioButton3", S1, "Radio22"},
                 {"Label2", S1, "Label21"},
                 {"RadioButton4", S1, "Radio23"},
                 {"Label1", S1, "Label22"},
                 {"TabSheet2", S2, "Tab"},
                 {"Label3", S2, "Label1"},
                 {"Label4", S2, "Label2"},
                 {"Label8", S2, "Label3"},
                 {"Label9", S2, "Label4"},
                 {"Label10", S2, "Label5"},
                 {"GroupBox1", S2, "Group1"},
                 {"GroupBox5", S2, "Group11"},
                 {"GroupBox6", S2, "Group12"},
                 {"RadioButton11", S2, "Radio11"},
                 {"RadioButton12", S2, "Radio12"},
                 {"RadioButton5", S2, "Radio13"},
                 {"BtnSet", S1, "Button1"},
                 {"BtnBack", S1, "Button2"},
                 {"Button4", S1, "Button4"}});
    FormCreate();
}

void TStdDispSet::BuildComponents() {
    using ui::create;
    resize(350, 376);
    setMinimumSize(350, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {8, 8, 334, 324});
    ui::compactTabs(PageControl1);
    // The pages are created without a parent because addTab takes them over.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    GroupBox2 = create<QGroupBox>(TabSheet1, "GroupBox2", {8, 8, 312, 56});
    RadioButton1 = create<QRadioButton>(GroupBox2, "RadioButton1", {16, 24, 120, 20});
    RadioButton2 = create<QRadioButton>(GroupBox2, "RadioButton2", {160, 24, 120, 20});
    RadioButton1->setChecked(true);

    GroupBox4 = create<QGroupBox>(TabSheet1, "GroupBox4", {8, 72, 312, 208});
    RadioButton6 = create<QRadioButton>(GroupBox4, "RadioButton6", {16, 24, 288, 20});
    RadioButton3 = create<QRadioButton>(GroupBox4, "RadioButton3", {16, 52, 288, 20});
    Label2 = create<QLabel>(GroupBox4, "Label2", {40, 82, 168, 17});
    Edit5 = create<QLineEdit>(GroupBox4, "Edit5", {212, 80, 48, 21});
    UpDown4 = create<ui::UpDown>(GroupBox4, "UpDown4");
    UpDown4->setAssociate(Edit5);
    // Poles come in pairs, so the up-down moves through even numbers from 2 to 18.
    UpDown4->setRange(2, 18);
    UpDown4->setIncrement(2);
    UpDown4->setPosition(4);
    RadioButton4 = create<QRadioButton>(GroupBox4, "RadioButton4", {16, 116, 288, 20});
    Label1 = create<QLabel>(GroupBox4, "Label1", {40, 146, 168, 17});
    Edit2 = create<QLineEdit>(GroupBox4, "Edit2", {212, 144, 48, 21});
    Edit1 = create<QLineEdit>(GroupBox4, "Edit1", {0, 0, 0, 0});
    Edit1->hide();
    UpDown1 = create<ui::UpDown>(GroupBox4, "UpDown1");
    UpDown1->setAssociate(Edit1);
    // The position counts hundredths of the multiplier (see positionFactor(100) on 0702), so 0 to
    // 20000 covers 0.00 to 200.00. Edit1 holds that whole number out of sight, while Edit2 shows
    // the decimal value.
    UpDown1->setRange(0, 20000);
    UpDown1->setGeometry(260, 144, ui::UpDown::DefaultWidth, 21);
    UpDown1->setPosition(0);
    RadioButton6->setChecked(true);
    for (QRadioButton* r : {RadioButton6, RadioButton3, RadioButton4})
        connect(r, &QRadioButton::clicked, this, &TStdDispSet::RadioButton6Click);

    // The table holds references to the member pointers, so the loop below fills the members
    // themselves. Rows start at 12 and step by 30; the fifth sits at 132 and ends above the group
    // box at 164.
    const struct {
        QLabel*& label;
        const char* labelName;
        QComboBox*& combo;
        const char* comboName;
    } rows[] = {{Label3, "Label3", ComboBox1, "ComboBox1"},
                {Label4, "Label4", ComboBox2, "ComboBox2"},
                {Label8, "Label8", ComboBox3, "ComboBox3"},
                {Label9, "Label9", ComboBox4, "ComboBox4"},
                {Label10, "Label10", ComboBox5, "ComboBox5"}};
    int y = 12;
    for (const auto& r : rows) {
        r.label = create<QLabel>(TabSheet2, r.labelName, {8, y + 2, 140, 17});
        r.combo = create<QComboBox>(TabSheet2, r.comboName, {150, y, 170, 21});
        y += 30;
    }
    GroupBox1 = create<QGroupBox>(TabSheet2, "GroupBox1", {8, 164, 312, 124});
    GroupBox5 = create<QGroupBox>(GroupBox1, "GroupBox5", {8, 20, 144, 96});
    RadioButton8 = create<QRadioButton>(GroupBox5, "RadioButton8", {12, 20, 124, 20}, "1Hz");
    RadioButton9 = create<QRadioButton>(GroupBox5, "RadioButton9", {12, 44, 124, 20}, "0.1Hz");
    RadioButton10 = create<QRadioButton>(GroupBox5, "RadioButton10", {12, 68, 124, 20}, "0.01Hz");
    RadioButton9->setChecked(true);
    GroupBox6 = create<QGroupBox>(GroupBox1, "GroupBox6", {160, 20, 144, 96});
    RadioButton11 = create<QRadioButton>(GroupBox6, "RadioButton11", {12, 20, 124, 20});
    RadioButton12 = create<QRadioButton>(GroupBox6, "RadioButton12", {12, 44, 124, 20});
    RadioButton5 = create<QRadioButton>(GroupBox6, "RadioButton5", {12, 68, 124, 20});
    RadioButton12->setChecked(true);

    BtnBack = create<QPushButton>(this, "BtnBack", {104, 342, 75, 25});
    BtnSet = create<QPushButton>(this, "BtnSet", {184, 342, 75, 25});
    // BtnNext lies exactly over BtnSet, so the two are meant to take turns in being visible.
    BtnNext = create<QPushButton>(this, "BtnNext", {184, 342, 75, 25});
    Button4 = create<QPushButton>(this, "Button4", {264, 342, 75, 25});
}

void TStdDispSet::DeclareParameters() {
    // In the order Set writes them.
    unit_ = &Bind<ValueBound>("0701")
                 .disables({RadioButton1, RadioButton2})
                 .showWith([](Bound&) {})  // the radios follow 0701 and 0702 together
                 .valueWith([this] { return DisplayUnitValue(); })
                 .writeWhen([this] { return RadioButton1->isEnabled() || RadioButton2->isEnabled(); });
    // Shares its fields with the pole entry: while the speed is derived from the poles, the
    // display set here comes from the afterCheck of 0411 below.
    multiplier_ = &Bind<EditBound>("0702", Edit2, UpDown1, Edit1).decimals(2).positionFactor(100).whenAbsent(0);
    multiplier_->disables({RadioButton6, RadioButton3, RadioButton4, Label2, Edit5, UpDown4, Label1, Edit2, UpDown1})
        .valueWith([this] { return MultiplierValue(); })
        .writeWhen([this] {
            // With the flag, the plain choice (RadioButton6) is expressed by 0701 alone, so 0702
            // is written only while the poles or the multiplier can be edited. Without it,
            // RadioButton6 must write as well, because a multiplier of 0 is what records that
            // choice.
            if (flugF702_) return Edit5->isEnabled() || Edit2->isEnabled();
            return RadioButton6->isEnabled() || Edit5->isEnabled() || Edit2->isEnabled();
        });
    const std::pair<const char*, std::pair<QComboBox*, QLabel*>> monitors[] = {
        {"0710", {ComboBox1, Label3}}, {"0711", {ComboBox2, Label4}}, {"0712", {ComboBox3, Label8}},
        {"0713", {ComboBox4, Label9}}, {"0714", {ComboBox5, Label10}}};
    // Label and combo are listed together so that a type lacking the parameter greys out the whole
    // row.
    for (const auto& [com, row] : monitors) Bind<ComboBound>(com, row.first).disables({row.second, row.first});
    // The stored value equals the number of decimals: 0 for 1Hz, 1 for 0.1Hz, 2 for 0.01Hz.
    Bind<RadioBound>("0703", QList<QRadioButton*>{RadioButton8, RadioButton9, RadioButton10}, QList<int>{0, 1, 2})
        .otherChoice(2)
        .absentChoice(1);
    Bind<RadioBound>("0704", QList<QRadioButton*>{RadioButton11, RadioButton12, RadioButton5}, QList<int>{0, 1, 2})
        .otherChoice(2)
        .absentChoice(1);
    // The poles are checked against their up-down; an absent 0411 disables nothing.
    poles_ = &Bind<EditBound>("0411", Edit5, UpDown4).checkAgainstRange().maxFromLimit().whenAbsent(4);
    poles_->disables({})
        .afterCheck([this](bool ok) {
            // Runs after a check of the poles and fills in the multiplier only if they passed and
            // are the chosen source. For example, 4 poles give 30 and 6 poles give 20.
            if (!ok || !RadioButton3->isChecked()) return;
            const double poles = UpDown4->position();
            if (poles > 0) multiplier_->setDisplay(120.0 / poles);
        });
}

void TStdDispSet::ApplyLanguage() {
    // The base goes first because it sets the captions; the texts of the last three radios are
    // read back and converted below.
    TSettingDialog::ApplyLanguage();
    // The decimals' captions are numbers: shown in the language's decimal mark,
    // the frequency's (the same in every language) and the times' alike.
    using table::value_format::WithShownDecimalPoint;
    RadioButton8->setText(WithShownDecimalPoint(QStringLiteral("1Hz")));
    RadioButton9->setText(WithShownDecimalPoint(QStringLiteral("0.1Hz")));
    RadioButton10->setText(WithShownDecimalPoint(QStringLiteral("0.01Hz")));
    for (QRadioButton* r : {RadioButton11, RadioButton12, RadioButton5}) r->setText(WithShownDecimalPoint(r->text()));
}

void TStdDispSet::LoadParameterInfo() {
    flugF702_ = platform::IniFile(store::TypeIni).readBool("Parameter Info", "Flug(f702)", false);
    const QStringList items = platform::IniFile(store::TypeIni).sectionKeys("Monitor");
    // The lists are emptied before filling, so loading again does not double the items. They are
    // filled before the base's loading, in the order of the section's keys.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) {
        c->clear();
        c->addItems(items);
    }
    TSettingDialog::LoadParameterInfo();
    // With the flag the smallest multiplier is position 1, that is 0.01, as 0 has no meaning
    // there. Without it 0 stays allowed, since it stands for no multiplier.
    if (flugF702_ && unit_->present()) UpDown1->setMinimum(1);
    else if (!flugF702_ && multiplier_->present()) UpDown1->setMinimum(0);
}

void TStdDispSet::BeforeShow() {
    // DispSetPage counts from 1 and the tabs from 0; other values leave the current tab as it is.
    if (DispSetPage == 1 || DispSetPage == 2) PageControl1->setCurrentIndex(DispSetPage - 1);
}

void TStdDispSet::AfterShow() {
    const int v = unit_->present() ? store::Clamped(unit_->raw) : 0;
    if (flugF702_) {
        // Undoes DisplayUnitValue: 0 selects RadioButton1 and RadioButton6, 1 selects 2 and 6, 2
        // selects 1 and 4, 3 selects 2 and 4. A value outside 0 to 3 is shown like 3. A multiplier
        // that was derived from poles comes back as a free one, under RadioButton4.
        const bool av = v == 1 || (v != 0 && v != 2);
        const bool hz = v == 0 || v == 1;
        (av ? RadioButton2 : RadioButton1)->setChecked(true);
        (hz ? RadioButton6 : RadioButton4)->setChecked(true);
    } else {
        (v != 0 ? RadioButton2 : RadioButton1)->setChecked(true);
        const bool multiplied = !multiplier_->present() || multiplier_->raw > 0;
        (multiplied ? RadioButton4 : RadioButton6)->setChecked(true);
    }
    // setChecked emits no clicked signal, so the enabling is brought up to date by hand.
    RadioButton6Click();
}

// Opens the pole row or the multiplier row to match the chosen radio, and neither for RadioButton6
// or when the type lacks 0702.
void TStdDispSet::RadioButton6Click() {
    const bool present = multiplier_->present();
    const bool sync = present && RadioButton3->isChecked();
    const bool multiplier = present && RadioButton4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Edit5, UpDown4}) w->setEnabled(sync);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Edit2, UpDown1}) w->setEnabled(multiplier);
    // Checking the poles at once puts 120 / poles into the multiplier field without waiting for
    // the user to leave Edit5.
    if (sync) Edit5Exit();
}

bool TStdDispSet::Edit5Exit() { return poles_->validate(true); }

// A type without 0702 has nothing to check, which counts as passed.
bool TStdDispSet::Edit2Exit() { return !multiplier_->present() || multiplier_->validate(true); }

// Covers just the case of an absent 0411; a present one is passed over here.
bool TStdDispSet::CheckOwnEntries() {
    // The poles are checked even where the type lacks 0411: the multiplier
    // follows them.
    if (Edit5->isEnabled() && !poles_->present() && !Edit5Exit()) return false;
    return true;
}

// Gives no value for an unreadable entry or 0, which keeps the division in MultiplierValue from
// dividing by zero.
std::optional<double> TStdDispSet::Poles() const {
    const std::optional<double> p = poles_->entry();
    if (!p || *p == 0) return std::nullopt;
    return p;
}

// Without the flag 0701 carries the unit alone. With it, 2 is added when the speed is multiplied,
// so RadioButton2 with RadioButton4 gives 3.
std::optional<double> TStdDispSet::DisplayUnitValue() const {
    const bool av = RadioButton2->isChecked();
    if (!flugF702_) return av ? 1 : 0;
    if (RadioButton6->isChecked()) return av ? 1 : 0;
    return av ? 3 : 2;
}

std::optional<double> TStdDispSet::MultiplierValue() const {
    // Divides the current poles rather than reading the multiplier field; without usable poles
    // there is no value.
    const auto synchronous = [this]() -> std::optional<double> {
        const std::optional<double> p = Poles();
        return p ? std::optional<double>(120.0 / *p) : std::nullopt;
    };
    if (flugF702_) {
        if (RadioButton2->isChecked() && RadioButton3->isChecked()) return synchronous();
        return multiplier_->entry();
    }
    // Zero records the plain choice, and AfterShow turns it back into RadioButton6.
    if (RadioButton6->isChecked()) return 0;
    if (RadioButton3->isChecked()) return synchronous();
    return multiplier_->entry();
}

}  // namespace settings
