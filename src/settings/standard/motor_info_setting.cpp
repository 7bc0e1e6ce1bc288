#include "settings/standard/motor_info_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <cmath>

#include "dialogs/beside_window.h"
#include "platform/ini_file.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/motor_catalogue.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/message_box.h"

using table::Io;

namespace settings {

ui::LazyForm<TStdMotSet> StdMotSet;

namespace {

const char* const S = "Std2";
const QString Err = QStringLiteral("Err.");

int truncated(double v) {
    return store::Clamped(v);
}

// A capacity as the list shows it: the shortest decimal text (0.75, 1.5, 11).
QString capacityText(double kw) { return store::MotorCatalogue::ShownCapacity(kw); }

// The voltage class the rated-voltage parameter counts in (none chosen yet: 1).
int voltageClass() { return store::VoltageClass > 0 ? store::VoltageClass : 1; }

}  // namespace

TStdMotSet::TStdMotSet(QWidget* owner) : TSettingDialog(owner, "StdMotSet", WizardRole::First) {
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet, BtnNext, nullptr, Button1);
    UseHelpContext(11);
    // The showing leaves the wizard's back flag as the page before left it.
    ShowClearsFlags = false;
    UseCaptions({{"", S, "Form"},          {"Label11", S, "Label1"},  {"CBUser1", S, "Check1"},
                 {"GroupBox1", S, "Group1"}, {"Label6", S, "Label2"},   {"Label4", S, "Label3"},
                 {"Label5", S, "Label4"},   {"Label3", S, "Label5"},   {"Label7", S, "Label6"},
                 {"Label8", S, "Label7"},   {"Label1", S, "Label8"},   {"Label2", S, "Label9"},
                 {"CheckBox1", S, "Check2"}, {"Label10", S, "Label11"}, {"Label13", S, "Label10"},
                 {"BtnSet", S, "Button1"},  {"BtnNext", S, "Button2"}, {"Button1", S, "Button3"}});
    FormCreate();
}

TStdMotSet::~TStdMotSet() = default;

void TStdMotSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Motor information setting");
    resize(317, 376);
    setMinimumSize(317, 376);

    Label11 = create<QLabel>(this, "Label11", {8, 12, 192, 17}, "Motor capacity (kW)");
    ComboBox1 = create<QComboBox>(this, "ComboBox1", {208, 8, 101, 21});
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    CapFixed = create<QRadioButton>(this, "CapFixed", {0, 0, 0, 0});
    CapFixed->hide();
    CBUser1 = create<QCheckBox>(this, "CBUser1", {4, 34, 309, 20},
                                "Change \"Motor info. and basic parameters setting\"");

    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 56, 301, 280}, "Motor info. and basic parameters setting");
    QGroupBox* g = GroupBox1;
    const int lx = 8, lw = 184, ex = 196, ew = 64;
    // One row: a label, an edit and its up-down.
    const auto row = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                         const char* editName, ui::UpDown*& upDown, const char* upDownName, int y) {
        label = create<QLabel>(g, labelName, {lx, y + 3, lw, 17}, caption);
        edit = create<QLineEdit>(g, editName, {ex, y, ew, 21});
        upDown = create<ui::UpDown>(g, upDownName);
        upDown->setAssociate(edit);
    };
    Label6 = create<QLabel>(g, "Label6", {lx, 21, 100, 17}, "Type");
    M_TypeForm = create<QComboBox>(g, "M_TypeForm", {112, 18, 181, 21});
    M_TypeForm->setEditable(true);
    M_TypeForm->setInsertPolicy(QComboBox::NoInsert);
    Label13 = create<QLabel>(g, "Label13", {112, 43, 150, 17}, "About special motor ->");
    Image1 = create<QToolButton>(g, "Image1", {266, 42, 18, 18});
    Image1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    Image1->setIconSize({16, 16});
    Image1->setAutoRaise(true);
    Image1->setCursor(Qt::WhatsThisCursor);

    row(Label4, "Label4", "Rated frequency (Hz)", Edit2, "Edit2", UpDown2, "UpDown2", 64);
    UpDown2->setRange(25, 400);
    UpDown2->setPosition(60);
    row(Label5, "Label5", "Rated voltage (V)", VLvDisp, "VLvDisp", VLvud, "VLvud", 88);
    VLvud->setRange(0, 600);
    VLvud->setIncrement(5);
    VLvud->setPosition(200);
    Label3 = create<QLabel>(g, "Label3", {lx, 115, lw, 17}, "Rated current (A)");
    Edit7 = create<QLineEdit>(g, "Edit7", {ex, 112, ew, 21});
    Edit1 = create<QLineEdit>(g, "Edit1", {0, 0, 0, 0});
    Edit1->hide();
    UpDown1 = create<ui::UpDown>(g, "UpDown1");
    UpDown1->setAssociate(Edit1);
    UpDown1->setGeometry(ex + ew, 112, ui::UpDown::DefaultWidth, 21);
    UpDown1->setRange(1, 10000);
    UpDown1->setPosition(1);
    row(Label7, "Label7", "Poles", f411Disp, "f411Disp", f411ud, "f411ud", 136);
    f411ud->setRange(2, 16);
    f411ud->setIncrement(2);
    f411ud->setPosition(4);
    row(Label8, "Label8", "Overload protection level (%)", f600Disp, "f600Disp", f600ud, "f600ud", 160);
    f600ud->setRange(10, 100);
    f600ud->setPosition(100);
    Label1 = create<QLabel>(g, "Label1", {lx, 187, lw, 17}, "Inverter current (A)");
    Label9 = create<QLabel>(g, "Label9", {ex, 187, 97, 17});
    Label2 = create<QLabel>(g, "Label2", {lx, 207, lw, 17}, "Protection base current (A)");
    Label12 = create<QLabel>(g, "Label12", {ex, 207, 97, 17});
    for (QLabel* l : {Label9, Label12}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    CheckBox1 = create<QCheckBox>(g, "CheckBox1", {lx, 228, 285, 20}, "Use overload trip");
    CheckBox2 = create<QCheckBox>(g, "CheckBox2", {lx, 228, 285, 20}, "Use OL Stall");
    CheckBox2->hide();
    row(Label10, "Label10", "Base frequency (Hz)", vlDisp, "vlDisp", vlud, "vlud", 250);
    vlud->setRange(25, 400);
    vlud->setPosition(60);

    BtnSet = create<QPushButton>(this, "BtnSet", {152, 344, 75, 25}, "Set");
    BtnNext = create<QPushButton>(this, "BtnNext", {152, 344, 75, 25}, "Next >>");
    Button1 = create<QPushButton>(this, "Button1", {232, 344, 75, 25}, "Cancel");

    connect(CBUser1, &QCheckBox::clicked, this, &TStdMotSet::CBUser1Click);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TStdMotSet::ComboBox1Change);
    // Picking the placeholder's own capacity from the list, or typing it, is a choice too.
    connect(ComboBox1, &QComboBox::activated, this, [this] { capacityChosen_ = true; });
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { capacityChosen_ = true; });
    connect(M_TypeForm, &QComboBox::currentTextChanged, this, &TStdMotSet::ComboBox1Change);
    // The bits of 0017 the person changes here (the type's, the stall box's):
    // only a pick, a key or a click counts, never a value set in code.
    connect(M_TypeForm, &QComboBox::activated, this, [this] { typeChosen_ = true; });
    if (QLineEdit* typed = M_TypeForm->lineEdit())
        connect(typed, &QLineEdit::textEdited, this, [this] { typeChosen_ = true; });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { stallTicked_ = true; });
    connect(Edit1, &QLineEdit::textChanged, this, &TStdMotSet::Edit1Change);
    connect(UpDown2, &ui::UpDown::clicked, this,
            [this](bool) { vlDisp->setText(QString::number(UpDown2->position())); });
    // A level the person sets is a change of its own, whatever it equals.
    connect(f600ud, &ui::UpDown::clicked, this, [this](bool) { levelTyped_ = true; });
    connect(f600Disp, &QLineEdit::textEdited, this, [this] { levelTyped_ = true; });
    connect(Image1, &QToolButton::clicked, this, &TStdMotSet::Image1Click);
}

void TStdMotSet::DeclareParameters() {
    const auto always = [] { return true; };
    // In the order Set writes them; the rows of absent parameters stay usable,
    // since the type, voltage, capacity and poles feed the rated-current lookup.
    level_ = &Bind<ValueBound>("0600")
                  .disables({})
                  .showWith([this](Bound& b) {
                      if (!b.present()) return;
                      if (const std::optional<double> low = LimitsOf(b).low)
                          f600ud->setMinimum(truncated(*low / b.scale));
                  })
                  .valueWith([this]() -> std::optional<double> {
                      if (IsErr(f600Disp->text())) return 100;
                      return table::TypedNumber(f600Disp->text());
                  })
                  .writeWhen([this] { return writeLevel_; });
    motorType_ = &Bind<ValueBound>("0017")
                      .disables({})
                      .showWith([this](Bound& b) { ShowMotorType(b); })
                      .valueWith([this]() -> std::optional<double> { return MotorTypeValue(); })
                      .writeWhen(always);
    baseFreq_ = &Bind<EditBound>("0014", vlDisp, vlud).checkAgainstRange().decimals(1).maxFromLimit();
    // Shown whole as the up-down gives it, a tenth where the value has one (60
    // where absent); an entry keeps that form, so "60" typed stays "60".
    const auto showBase = [this](double hz) {
        vlDisp->setText(hz == std::trunc(hz) ? QString::number(truncated(hz)) : EditText(hz, 1));
    };
    baseFreq_->disables({})
        .showWith([this, showBase](Bound& b) {
            baseFreq_->limitUpDown();
            vlud->setPosition(b.present() ? truncated(b.display()) : 60);
            if (b.present()) showBase(std::round(b.display() * 10) / 10);
        })
        .afterCheck([this, showBase](bool ok) {
            if (const std::optional<double> hz = baseFreq_->entry(); ok && hz && !baseFreq_->untouched())
                showBase(*hz);
        })
        .writeWhen(always);
    poles_ = &Bind<EditBound>("0411", f411Disp, f411ud).checkAgainstRange().whenAbsent(4);
    poles_->disables({})
        .afterCheck([this](bool ok) {
            // Set's checks keep a motor current the person typed.
            if (ok && !InSet()) LookUpIfChanged();
        })
        .writeWhen(always);
    capacity_ = &Bind<ValueBound>("0412")
                     .disables({})
                     .showWith([this](Bound& b) { ShowCapacity(b); })
                     .valueWith([this]() -> std::optional<double> {
                         // A capacity the list does not name is shown as the list's
                         // placeholder; the inverter keeps it unless the person picks
                         // or types one.
                         if (CapacityUntouched()) return capacity_->display();
                         return table::TypedNumber(ComboBox1->currentText());
                     })
                     .writeWhen(always);
    rated_ = RatedCurrent::Bind(*this);
    // The rated voltage's number comes from the type-info file.
    voltage_ = &Bind<EditBound>(vlvSet_, VLvDisp, VLvud).checkAgainstRange();
    voltage_->hiddenRead()
        .disables({})
        .showWith([this](Bound& b) { ShowRatedVoltage(b); })
        .valueWith([this]() -> std::optional<double> {
            const std::optional<double> v = voltage_->entry();
            if (!v) return std::nullopt;
            return flugVlv_ ? *v : *v / voltageClass();
        })
        .afterCheck([this](bool ok) {
            // Set's checks keep a motor current the person typed.
            if (ok && !InSet()) LookUpIfChanged();
        })
        .writeWhen(always);
    // The motor's own data, never written: checked on the base's path, followed
    // by what they feed once taken.
    Bind<CheckedEdit>(Edit2, [this](bool report) { return Edit2Exit(report); })
        .onChange([this] { vlDisp->setText(QString::number(UpDown2->position())); });
    Bind<CheckedEdit>(Edit7, [this](bool report) { return Edit7Exit(report); }).onChange([this] { Edit7Taken(); });
    Bind<CheckedEdit>(f600Disp, [this](bool report) { return f600DispExit(report); }, f600ud)
        .onChange([this] { ShowProtectionCurrent(); });
}

void TStdMotSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    Label13->adjustSize();
}

void TStdMotSet::LoadParameterInfo() {
    {
        const store::MotorCatalogue catalogue(store::MotorIni);
        const QSignalBlocker b1(ComboBox1), b2(M_TypeForm);
        ComboBox1->clear();
        ComboBox1->addItems(catalogue.Capacities());
        M_TypeForm->clear();
        M_TypeForm->addItems(catalogue.TypeNames(store::LangPrefix));
    }
    const platform::IniFile info(store::TypeIni);
    vlvSet_ = info.readString("Parameter Info", "VlvSet", "999");
    flugVlv_ = info.readBool("Parameter Info", "Flug(Vlv)", true);
    // The type-info file may give the number without its leading zero.
    voltage_->comNo = vlvSet_.rightJustified(4, QLatin1Char('0'));
    TSettingDialog::LoadParameterInfo();
    Label13->adjustSize();
    Image1->move(Label13->x() + Label13->width() + 5, Image1->y());
    CapFixed->setChecked(false);
    armed_ = false;
}

void TStdMotSet::ShowModeless(QWidget* opener) {
    // Beside the dialog that opened it (the active modal one when none is named)
    // it is that dialog's own window for the window system: both take the input,
    // and it stays when that dialog closes.
    QWidget* const modal = QApplication::activeModalWidget();
    if (!isVisible()) setWindowModality(Qt::NonModal);
    if (!opener && modal != this) opener = modal;
    if (opener && opener != this) {
        dialogs::OpenBeside(this, opener);
        return;
    }
    show();
    raise();
    activateWindow();
}

bool TStdMotSet::IsErr(const QString& text) { return text == Err; }

bool TStdMotSet::CapacityUntouched() const {
    return capacity_->present() && shownCapacity_ && !capacityChosen_ &&
           *shownCapacity_ == std::pair(ComboBox1->currentIndex(), ComboBox1->currentText());
}

// ---- Showing

void TStdMotSet::ShowMotorType(Bound& b) {
    const QSignalBlocker b1(CheckBox1), b2(CheckBox2), b3(M_TypeForm);
    if (!b.present()) {
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(false);
        M_TypeForm->setCurrentIndex(M_TypeForm->count() > 0 ? 0 : -1);
        return;
    }
    const int v = truncated(b.display()) & 0xFFFF;
    CheckBox1->setChecked(v == 0 || v == 1 || v == 4 || v == 5);
    CheckBox2->setChecked(v == 1 || v == 3 || v == 5 || v == 7);
    // A special motor is item 2; a list without it (a language without types)
    // shows its first item.
    const int item = v >= 4 && M_TypeForm->count() > 2 ? 2 : 0;
    M_TypeForm->setCurrentIndex(M_TypeForm->count() > 0 ? item : -1);
}

void TStdMotSet::ShowCapacity(Bound& b) {
    const QSignalBlocker block(ComboBox1);
    const auto seek = [this](const QString& text) {
        const int i = ComboBox1->findText(text);
        if (i >= 0) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(store::MotorCatalogue::ShownCapacity(store::MotorKwText));
    };
    if (!b.present()) {
        seek(store::MotorCatalogue::ShownCapacity(store::MotorKwText));
        return;
    }
    if (!CapFixed->isChecked()) {
        // Once per load: no capacity above the inverter's largest. Where the list
        // lacks that capacity, it stays whole.
        CapFixed->setChecked(true);
        if (const std::optional<double> high = LimitsOf(b).high) {
            const int p = ComboBox1->findText(capacityText(*high / b.scale));
            if (p >= 0)
                while (ComboBox1->count() > p + 1) ComboBox1->removeItem(p + 1);
        }
    }
    seek(capacityText(b.display()));
}

void TStdMotSet::ShowRatedVoltage(Bound& b) {
    if (!b.present()) {
        VLvud->setPosition(200);
        return;
    }
    const double f = flugVlv_ ? 1 : voltageClass();
    const RawLimits limits = LimitsOf(b);
    if (limits.low) VLvud->setMinimum(truncated(*limits.low / b.scale * f));
    if (limits.high) VLvud->setMaximum(truncated(*limits.high / b.scale * f));
    VLvud->setPosition(truncated(b.display() * f));
}

void TStdMotSet::AfterShow() {
    InverterCurrent = rated_.present() ? static_cast<float>(rated_.amps()) : -1;
    Label9->setText(InverterCurrent > 0 ? EditText(InverterCurrent, 1) : Err);
    armed_ = true;
    CBUser1Click();
    // The level the inverter holds shows until the person changes what it is
    // computed from.
    heldInputs_.clear();
    ComboBox1Change();
    heldInputs_ = LevelInputs();
    UpdateOverloadLevel();
    // What Set compares with to tell whether the person changed the motor data.
    shownMotorData_ = MotorData();
    shownCapacity_ = {ComboBox1->currentIndex(), ComboBox1->currentText()};
    capacityChosen_ = false;
    levelTyped_ = false;
    writeLevel_ = false;
    typeChosen_ = false;
    stallTicked_ = false;
}

void TStdMotSet::AfterChange() {
    // Another window (the tripless dialog beside) wrote 0017: the boxes the
    // person left alone show what the inverter holds now.
    if (!motorType_->present()) return;
    const int v = truncated(motorType_->display());
    const QSignalBlocker b1(CheckBox1), b2(CheckBox2);
    CheckBox2->setChecked(v & 1);
    if (!stallTicked_) CheckBox1->setChecked(!(v & 2));
}

void TStdMotSet::CBUser1Click() {
    const bool on = CBUser1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label6, M_TypeForm, Label13, Image1, Label4, Edit2, UpDown2, Label5, VLvDisp, VLvud, Label3, Edit7,
             UpDown1, Label7, f411Disp, f411ud, Label1, Label9, Label2, Label12, CheckBox1, Label10, vlDisp, vlud})
        w->setEnabled(on);
    const bool level = on && level_->present();
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, f600Disp, f600ud}) w->setEnabled(level);
}

// ---- The lookup and the level

QStringList TStdMotSet::LookupInputs() const {
    return {M_TypeForm->currentText(), VLvDisp->text(), ComboBox1->currentText(), f411Disp->text()};
}

void TStdMotSet::LookUpIfChanged() {
    if (LookupInputs() != lookedUp_) ComboBox1Change();
}

void TStdMotSet::ComboBox1Change() {
    lookedUp_ = LookupInputs();
    const store::MotorCatalogue catalogue(store::MotorIni);
    MotorCurrentText = catalogue.RatedCurrent(M_TypeForm->currentText(), store::LangPrefix, VLvDisp->text(),
                                              ComboBox1->currentText(), f411Disp->text());
    // A value that is no number is as good as none.
    const std::optional<double> amps =
        IsErr(MotorCurrentText) || MotorCurrentText.isEmpty() ? std::nullopt : table::TypedNumber(MotorCurrentText);
    {
        const QSignalBlocker block(Edit1);
        if (!amps) {
            UpDown1->setPosition(100);
            Edit7->setText(Err);
        } else {
            UpDown1->setPosition(WholeSteps(*amps, 10));
            // The catalogue's number, in the shown decimal mark.
            MotorCurrentText = table::value_format::WithShownDecimalPoint(MotorCurrentText);
            Edit7->setText(MotorCurrentText);
        }
    }
    UpdateOverloadLevel();
}

QStringList TStdMotSet::LevelInputs() const {
    return {ComboBox1->currentText(), M_TypeForm->currentText(), VLvDisp->text(), f411Disp->text(), Edit7->text()};
}

bool TStdMotSet::ShowsHeldLevel() const {
    return level_->present() && !level_->unreadNow() && !heldInputs_.isEmpty() && LevelInputs() == heldInputs_;
}

void TStdMotSet::UpdateOverloadLevel() {
    if (!armed_) return;
    if (ShowsHeldLevel()) {
        const int level = truncated(level_->display());
        f600ud->setPosition(level);
        f600Disp->setText(QString::number(level));
        const float inverter = static_cast<float>(table::TypedNumber(Label9->text()).value_or(0));
        Label12->setText(inverter > 0 ? EditText(static_cast<float>(level) * inverter * 0.01f, 1) : Err);
        return;
    }
    if (IsErr(Edit7->text()) || IsErr(Label9->text()) || MotorCurrentText.isEmpty() || IsErr(MotorCurrentText) ||
        InverterCurrent <= 0) {
        f600Disp->setText(Err);
        Label12->setText(Err);
        return;
    }
    const float level = static_cast<float>(UpDown1->position()) / InverterCurrent * 10.0f;
    f600ud->setPosition(truncated(level));
    f600Disp->setText(QString::number(f600ud->position()));
    const float inverter = static_cast<float>(table::TypedNumber(Label9->text()).value_or(InverterCurrent));
    Label12->setText(EditText(static_cast<float>(f600ud->position()) * inverter * 0.01f, 1));
}

void TStdMotSet::Edit1Change() {
    bool ok = false;
    const double tenths = Edit1->text().toDouble(&ok);
    if (!ok) return;
    Edit7->setText(EditText(tenths * 0.1, 1));
    MotorCurrentText = Edit7->text();
    UpdateOverloadLevel();
}

// ---- Own edits

bool TStdMotSet::Edit2Exit(bool report) { return CheckUpDownEntry(Edit2, UpDown2, report); }

bool TStdMotSet::Edit7Exit(bool report) {
    if (IsErr(Edit7->text())) return true;
    table::EntryResult r;
    if (const std::optional<double> v = table::TypedNumber(Edit7->text())) {
        const bool inside = *v * 10 >= UpDown1->minimum() && *v * 10 <= UpDown1->maximum();
        r = {inside ? table::Entry::Accepted : table::Entry::OutOfRange, *v};
    } else {
        r = {table::Entry::NotANumber, 0};
    }
    if (report) Io().Report(r, Edit7, ui::MsgIcon::Error, ui::MsgIcon::Error);
    return r.ok();
}

void TStdMotSet::Edit7Taken() {
    // Left (or checked by Set) as it was: the level stays, a level the person
    // typed included.
    const std::optional<double> amps = table::TypedNumber(Edit7->text());
    if (!amps || Edit7->text() == MotorCurrentText) return;
    UpDown1->setPosition(WholeSteps(*amps, 10));
    MotorCurrentText = Edit7->text();
    UpdateOverloadLevel();
}

bool TStdMotSet::f600DispExit(bool report) {
    // "Err." is no entry of the person's; any number typed over it is checked.
    if (IsErr(f600Disp->text())) return true;
    return CheckUpDownEntry(f600Disp, f600ud, report);
}

void TStdMotSet::ShowProtectionCurrent() {
    if (IsErr(Edit7->text()) || IsErr(f600Disp->text()) || IsErr(Label9->text())) return;
    const double inverter = table::TypedNumber(Label9->text()).value_or(0);
    Label12->setText(EditText(static_cast<float>(f600ud->position()) * static_cast<float>(inverter) * 0.01f, 1));
}

void TStdMotSet::Image1Click() { ui::showHelp(store::AppHelp, QStringLiteral("basic1")); }

// ---- Set

double TStdMotSet::MotorTypeValue() const {
    // 0017 as the inverter holds it now (read, or written since by another
    // window open beside, such as the tripless dialog's bit 0), with the bits
    // the person changed here: the stall box's (bit 1) and the type's (bit 2).
    // The hidden box's bit and any bit above them are never this window's.
    const bool held = motorType_->present();
    int v = held ? truncated(motorType_->display())
                 : (CheckBox1->isChecked() ? 0 : 2) + (CheckBox2->isChecked() ? 1 : 0);
    if (stallTicked_ || !held) v = (v & ~2) | (CheckBox1->isChecked() ? 0 : 2);
    // A type list too short to offer a special motor cannot change that bit: the
    // inverter's stays.
    if ((typeChosen_ || !held) && M_TypeForm->count() > 2)
        v = (v & ~4) | (M_TypeForm->findText(M_TypeForm->currentText()) > 1 ? 4 : 0);
    return v;
}

QStringList TStdMotSet::MotorData() const {
    return {ComboBox1->currentText(), M_TypeForm->currentText(), VLvDisp->text(), f411Disp->text(),
            Edit7->text(), f600Disp->text()};
}

bool TStdMotSet::CheckOwnEntries() {
    // The base checked the rated frequency, the current and the level; Set does
    // not copy the rated frequency over a base frequency the person may have set
    // apart from it, but a current typed and not yet left feeds the level.
    if (Edit7->isEnabled()) Edit7Taken();
    // A type without the rated voltage or the poles still looks the current up
    // by what is typed there: Set checks it though it writes none.
    for (EditBound* lookup : {voltage_, poles_})
        if (!lookup->present() && lookup->edit->isEnabled() && !lookup->validate(true)) return false;
    // The capacity combo is editable: its text must be a number before anything
    // is written.
    if (capacity_->present() && !CapacityUntouched() && !table::TypedNumber(ComboBox1->currentText())) {
        Io().Report({table::Entry::NotANumber, 0}, ComboBox1);
        return false;
    }
    // The level is written only when the person set it or what it is computed
    // from changed; the level the inverter holds (shown) stays otherwise.
    writeLevel_ = false;
    if (!level_->present() || (MotorData() == shownMotorData_ && !levelTyped_)) return true;
    if (!IsErr(f600Disp->text())) {
        writeLevel_ = true;
        return true;
    }
    switch (ui::messageBox(store::Msg(61) + "\n" + store::Msg(62), store::MsgCaption, ui::MsgIcon::Warning,
                           ui::MsgButtons::YesNoCancel)) {
    case ui::MsgResult::Yes: writeLevel_ = true; return true;
    case ui::MsgResult::No: return true;
    default: return false;  // Cancel: nothing is written, the dialog stays
    }
}

}  // namespace settings
