/*
 * Runs the common part of a torque up dialog: the control mode (0015), the motor's type, capacity
 * and poles, and four rows of motor constants. A form built on it calls BuildRow for each of the
 * four rows, then DeclareCommon, then DeclareRows, because the enabling rules declared last use
 * the bounds made before. Showing turns stored values into controls and keeps what it showed; Set
 * compares against that, so an untouched control gives back the raw value that was read. A change
 * of type, capacity or poles goes through M_TypeFormChange, which decides between the standard
 * motor and another one.
 */
#include "settings/advanced/torque_up_form.h"

#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/standard/motor_info_setting.h"
#include "store/motor_catalogue.h"
#include "store/motor_constants.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/components.h"

using table::Io;

namespace settings {

namespace {

const char* const S = "Adv1";
// Stands for a control mode whose key the type's ini file lacks; BoostOffered and VectorOffered
// test against it.
constexpr int NoMode = 999;
// What a row shows when its parameter is absent.
const char* const AbsentText[] = {"6312.00", "3648.00", "253.1", "23.61"};

// The clamp comes before the cast because converting a double beyond int's range is undefined: 3e9
// gives 2147483647. NaN and infinity give 0.
int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// A capacity as the list shows it: the shortest decimal text (0.75, 1.5, 11).
QString capacityText(double kw) { return store::MotorCatalogue::ShownCapacity(kw); }

// A row shows `v` with `decimals` (-1: the shortest form), its up-down at v x factor.
void showRow(QLineEdit* edit, ui::UpDown* upDown, double v, double factor, int decimals) {
    // A position just below a whole number is floating-point residue (2.3 x 10).
    upDown->setPosition(truncated(v * factor + 1e-9));
    // The text is set after the position, so it is what the edit ends up with. -1 decimals gives
    // the shortest form, 1.5 rather than 1.50.
    edit->setText(decimals < 0 ? table::value_format::WithShownDecimalPoint(
                                     QString::number(v, 'g', QLocale::FloatingPointShortest))
                               : EditText(v, decimals));
}

}  // namespace

// ---- ConstantBound

ConstantBound::ConstantBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden,
                             double factor, int decimals)
    : EditBound(comNo, edit, upDown, hidden), factor_(factor), decimals_(decimals) {
    // The rows' own check refuses with the error icon; a row checked as the
    // shared range check does says so (refusedWith).
    positionFactor(factor).decimals(std::max(decimals, 0)).checkAgainstRange().refusedWith(ui::MsgIcon::Error);
}

// Sets the conversion check() uses to test the value as it would be stored. Without one, a row is
// held only to its up-down's range.
ConstantBound& ConstantBound::toRaw(std::function<std::optional<double>(double)> raw) {
    toRaw_ = std::move(raw);
    return *this;
}

// decimals_ keeps -1 for the shortest form, while the base class is given 0 in that case, the same
// split as in the constructor.
ConstantBound& ConstantBound::shownDecimals(int n) {
    decimals_ = n;
    decimals(std::max(n, 0));
    return *this;
}

// A count below -1 means the caller chose none, so the row's own decimals_ applies; -1 itself
// still asks for the shortest form.
void ConstantBound::showValue(double v, int decimals) {
    showRow(edit, upDown, v, factor_, decimals < -1 ? decimals_ : decimals);
}

// Checks in two steps, first the typed number against the up-down's range, then its converted
// value against the parameter's limits. An accepted entry is shown again in the row's own format;
// a refused one keeps the text as typed.
bool ConstantBound::check(bool report) {
    // The value the store holds, as read, passes whatever its text rounds.
    if (untouched()) return true;
    // The up-down counts in steps of 1/factor, so its limits are divided back to the shown unit: a
    // maximum of 30000 with factor 10 allows up to 3000.0.
    table::EntryResult r = RangeEntry(edit->text(), upDown->minimum() / factor_, upDown->maximum() / factor_);
    // Inside the up-down's range, the value Set writes may still lie beyond the
    // parameter's limits (a converted value, or one the type holds finer).
    if (r.ok() && toRaw_ && present()) {
        const std::optional<double> raw = toRaw_(r.value);
        const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
        // The converted value is rounded before it is compared: with a high limit of 1000, 1000.4
        // passes as 1000 and 1000.6 is refused as 1001. If the conversion or either limit is
        // missing, the range check alone decides.
        if (raw && low && high && (std::round(*raw) < *low || std::round(*raw) > *high))
            r = {table::Entry::OutOfRange, r.value};
    }
    if (report) Io().Report(r, edit, ui::MsgIcon::Error, refusedIcon());
    if (r.ok()) showValue(r.value);
    return r.ok();
}

// ---- TTorqueUpForm

TTorqueUpForm::TTorqueUpForm(QWidget* owner, const char* name, int clientHeight)
    : TSettingDialog(owner, name, WizardRole::None) {
    BuildComponents(clientHeight);
}

void TTorqueUpForm::BuildComponents(int clientHeight) {
    using ui::create;
    setWindowTitle("Torque up setting (vector control)");
    resize(317, clientHeight);

    Ptcb = create<QCheckBox>(this, "Ptcb", {8, 8, 301, 20}, "Use vector control");
    Pt2rb = create<QRadioButton>(this, "Pt2rb", {24, 30, 285, 20}, "Automatic torque boost");
    Pt3rb = create<QRadioButton>(this, "Pt3rb", {24, 52, 285, 20}, "Use vector control");
    Pt2rb->setChecked(true);

    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 76, 301, 98}, "Motor standard information");
    Label6 = create<QLabel>(GroupBox1, "Label6", {8, 22, 124, 17}, "Type");
    M_TypeForm = create<QComboBox>(GroupBox1, "M_TypeForm", {136, 19, 157, 21});
    Label11 = create<QLabel>(GroupBox1, "Label11", {8, 46, 124, 17}, "Rated capacity (kW)");
    f412cob = create<QComboBox>(GroupBox1, "f412cob", {136, 43, 81, 21});
    for (QComboBox* c : {M_TypeForm, f412cob}) {
        c->setEditable(true);
        // Typed text must not join the list: ShowCapacity and MotorTypeValue look entries up by
        // text and position.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    Label7 = create<QLabel>(GroupBox1, "Label7", {8, 70, 124, 17}, "Poles");
    f411Disp = create<QLineEdit>(GroupBox1, "f411Disp", {136, 67, 50, 21});
    f411ud = create<ui::UpDown>(GroupBox1, "f411ud");
    f411ud->setAssociate(f411Disp);
    f411ud->setRange(2, 16);
    // Poles come in pairs, so the arrows step 2, 4, 6 up to 16.
    f411ud->setIncrement(2);
    f411ud->setPosition(4);

    CBUser = create<QCheckBox>(this, "CBUser", {8, 180, 301, 20}, "Change motor constants");
    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 202, 301, 128}, "Motor constant parameters setting");
    // Placed from the bottom edge, as the forms differ in height: 33 up with a height of 25 leaves
    // 8 pixels below the button.
    BtnSet = create<QPushButton>(this, "BtnSet", {234, clientHeight - 33, 75, 25}, "Set");

    // The boxes stand for no value of their own: their clicks weigh the enabling.
    connect(Ptcb, &QCheckBox::clicked, this, [this] { PtcbClick(); });
    // clicked comes from the user and not from setChecked, so code that changes this box must call
    // CBUserClick itself, as M_TypeFormChange does.
    connect(CBUser, &QCheckBox::clicked, this, [this] { CBUserClick(); });
    // Unlike clicked, currentTextChanged also fires when code changes the combo. The showing
    // methods therefore block signals, and M_TypeFormChange ignores calls while the form is
    // hidden.
    connect(M_TypeForm, &QComboBox::currentTextChanged, this, [this] { M_TypeFormChange(); });
    connect(f412cob, &QComboBox::currentTextChanged, this, [this] {
        // A new type counts as another motor in every case, a new capacity only where
        // CapacityChangesMotor() says so.
        if (CapacityChangesMotor()) M_TypeFormChange();
    });
}

void TTorqueUpForm::BuildRow(int i, const char* label, const char* edit, const char* upDown, const char* hidden,
                             int min, int max, const QString& text) {
    using ui::create;
    // Fills slot i of rows_, which DeclareRows later reads for its label, edit and up-down; all
    // four slots must be built before that.
    Row& r = rows_[i];
    const int y = 20 + 26 * i;
    r.label = create<QLabel>(GroupBox2, label, {8, y + 3, 200, 17});
    QLabel** const labels[] = {&Label1, &Label2, &Label3, &Label4};
    *labels[i] = r.label;
    r.edit = create<QLineEdit>(GroupBox2, edit, {212, y, 66, 21}, text);
    r.upDown = create<ui::UpDown>(GroupBox2, upDown);
    if (hidden) {
        r.hidden = create<QLineEdit>(GroupBox2, hidden, {0, 0, 0, 0});
        r.hidden->hide();
        // With a hidden edit the up-down is tied to that one, so the visible edit can show a text
        // that differs from the plain position.
        r.upDown->setAssociate(r.hidden);
        // The visible edit ends at 212 + 66 = 278, so the arrows sit right against it.
        r.upDown->setGeometry(278, y, ui::UpDown::DefaultWidth, 21);
    } else {
        r.upDown->setAssociate(r.edit);
    }
    r.upDown->setRange(min, max);
    // The design text stays until showing puts the value.
    const QSignalBlocker block(r.edit);
    r.edit->setText(text);
}

// Only the four row labels differ between forms; rowKeys gives their text keys in row order, and
// the other captions are shared.
QList<Caption> TTorqueUpForm::CommonCaptions(const std::array<const char*, 4>& rowKeys) const {
    QList<Caption> out = {{"", S, "Form"},       {"Ptcb", S, "Check1"},   {"Pt2rb", S, "Radio1"},
                          {"Pt3rb", S, "Radio2"},   {"GroupBox1", S, "Group1"}, {"Label6", S, "Label11"},
                          {"Label11", S, "Label12"}, {"Label7", S, "Label13"}, {"CBUser", S, "Check2"},
                          {"GroupBox2", S, "Group2"}, {"BtnSet", S, "Button1"}};
    static const char* const labels[] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) out.append({labels[i], S, rowKeys[i]});
    return out;
}

void TTorqueUpForm::DeclareCommon() {
    // The rated current first: the rows' showing needs it (FB58 taken first here).
    rated_ = dialogs::RatedCurrent::Bind(*this);
    rated_.fb58->showWith([this](Bound&) {
        RatedCurrentMissing = ErrorState(*rated_.fe70, *rated_.fb58);
        RatedCurrent = static_cast<float>(rated_.ampsFb58First());
    });
    mode_ = &Bind<ValueBound>("0015")
                 .disables({Ptcb, Pt2rb, Pt3rb})
                 .unscaled()
                 .showWith([this](Bound& b) { ShowMode(b); })
                 .valueWith([this] { return ModeValue(); })
                 .writeWhen([this] { return mode_->present() && Ptcb->isEnabled(); });
    type_ = &Bind<ValueBound>("0413")
                 .disables({Label6, M_TypeForm})
                 .unscaled()
                 .showWith([this](Bound& b) { ShowMotorType(b); })
                 .valueWith([this] { return MotorTypeValue(); })
                 .writeWhen([this] { return type_->present() && M_TypeForm->isEnabled(); });
    // The list ends after the motor's own capacity.
    capacity_ = &Bind<NumberComboBound>("0412", f412cob);
    capacity_->disables({Label11, f412cob}).showWith([this](Bound& b) { ShowCapacity(b); });
    poles_ = &Bind<EditBound>("0411", f411Disp, f411ud).checkAgainstRange().whenAbsent(4);
    // Poles taken (typed, or an arrow) that differ from those before are another
    // motor; the same poles typed again change nothing else.
    poles_->disables({Label7, f411Disp, f411ud}).onChange([this] {
        // An entry that is no valid number is ignored here, and polesTaken_ keeps the last good
        // count. From 4, typing 4 again does nothing, while 6 is taken and counts as another
        // motor.
        const std::optional<double> poles = poles_->entry();
        if (!poles || *poles == polesTaken_) return;
        polesTaken_ = *poles;
        M_TypeFormChange();
    });
}

// `convert` turns a row's typed number into the raw value to store and serves both the check and
// Set. It may return nothing when no value can be worked out.
void TTorqueUpForm::DeclareRows(const std::array<const char*, 4>& numbers, double factor,
                                const std::array<int, 4>& decimals,
                                std::function<std::optional<double>(int row, double typed)> convert) {
    // The first two rows use the form's factor, the third uses 1. The fourth is a plain EditBound:
    // it has no converted-limit check and is not marked lockable.
    for (int i = 0; i < 4; ++i) {
        Row& r = rows_[i];
        EditBound* b;
        if (i < 3) {
            b = &Bind<ConstantBound>(numbers[i], r.edit, r.upDown, r.hidden, i < 2 ? factor : 1, decimals[i])
                     .toRaw([convert, i](double typed) { return convert(i, typed); });
            // The third row (exciting inductance, no-load current) is checked
            // against its up-down's range as the shared range check does.
            if (i == 2) b->refusedWith(ui::MsgIcon::Warning);
        } else {
            b = &Bind<EditBound>(numbers[i], r.edit, r.upDown).decimals(decimals[i]);
        }
        r.bound = b;
        r.lockable = i < 3;
        b->disables({r.label, r.edit, r.upDown})
            .unscaled()
            .showWith([this, i](Bound& bound) {
                // Three cases in this order: a locked row shows the error text even if its
                // parameter is present, an absent one shows its placeholder, and the rest show
                // their value.
                if (Locked(i)) rows_[i].edit->setText(store::ConstantError);
                else if (!bound.present()) rows_[i].edit->setText(table::value_format::WithShownDecimalPoint(QString::fromLatin1(AbsentText[i])));
                else ShowRow(i, bound);
            })
            .valueWith([this, i, convert]() -> std::optional<double> {
                const Row& row = rows_[i];
                // Returning the raw value avoids storing the rounding of the shown text: a
                // constant shown with fewer decimals than it holds would otherwise change on every
                // Set.
                if (row.bound->untouched()) return row.bound->raw;
                const std::optional<double> typed = table::TypedNumber(row.edit->text());
                if (!typed) return std::nullopt;
                return convert(i, *typed);
            })
            .writeWhen([this, i] {
                // Unticking CBUser is enough to keep all four constants from being written, which
                // M_TypeFormChange relies on for a standard motor.
                return CBUser->isChecked() && CBUser->isEnabled() && rows_[i].bound->present() && !Locked(i);
            });
    }
    // Must follow the loop, since the rules read every row's bound, and DeclareCommon, which sets
    // the mode, type, capacity and poles bounds.
    DeclareEnabling();
}

// Reads the mode codes of the drive type and refills both lists. The refill matters because
// ShowCapacity removes entries from the end of the capacity list.
void TTorqueUpForm::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    VecValFlag = info.readBool("Parameter Info", "Flug(VecVal)", false);
    const auto key = [&info](const char* name) { return info.readInteger("Parameter Info", name, NoMode); };
    PtTrq = key("Pt(Trq)");
    PtTrqS = key("Pt(TrqS)");
    PtVec = key("Pt(Vec)");
    PtVecS = key("Pt(VecS)");
    {
        // The motor-information dialog's lists, copied; showing cuts this copy.
        const QSignalBlocker b1(f412cob), b2(M_TypeForm);
        f412cob->clear();
        M_TypeForm->clear();
        if (StdMotSet) {
            for (int i = 0; i < StdMotSet->ComboBox1->count(); ++i) f412cob->addItem(StdMotSet->ComboBox1->itemText(i));
            for (int i = 0; i < StdMotSet->M_TypeForm->count(); ++i)
                M_TypeForm->addItem(StdMotSet->M_TypeForm->itemText(i));
        } else {
            // Without the run's motor-information form: the same lists, from the catalogue.
            const store::MotorCatalogue catalogue(store::MotorIni);
            f412cob->addItems(catalogue.Capacities());
            M_TypeForm->addItems(catalogue.TypeNames(store::LangPrefix));
        }
    }
    TSettingDialog::LoadParameterInfo();
}

bool TTorqueUpForm::BoostOffered() const { return PtTrq != NoMode || PtTrqS != NoMode; }

bool TTorqueUpForm::VectorOffered() const { return PtVec != NoMode || PtVecS != NoMode; }

void TTorqueUpForm::DeclareEnabling() {
    // The enabling rule: everything below Ptcb while it is ticked; the motor
    // constants while CBUser is ticked too, the converted rows not while locked.
    const auto on = [this] { return mode_->present() && Ptcb->isChecked(); };
    // One present row is enough to offer CBUser. It looks at all four bounds, so none may be null
    // when the rule runs.
    const auto anyRow = [this] {
        return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.bound->present(); });
    };
    EnableWhen({Ptcb}, [this] { return mode_->present() && (BoostOffered() || VectorOffered()); });
    EnableWhen({Pt2rb}, [this, on] { return on() && BoostOffered(); });
    EnableWhen({Pt3rb}, [this, on] { return on() && VectorOffered(); });
    for (Bound* b : {type_, static_cast<Bound*>(capacity_), static_cast<Bound*>(poles_)}) b->enabledWhen(on);
    EnableWhen({CBUser}, [on, anyRow] { return on() && anyRow(); });
    for (int i = 0; i < 4; ++i)
        rows_[i].bound->enabledWhen([this, i, on, anyRow] { return on() && anyRow() && CBUser->isChecked() && !Locked(i); });
}

// ---- Showing

void TTorqueUpForm::ShowMode(Bound& b) {
    const QSignalBlocker b1(Ptcb);
    const int v = static_cast<int>(b.raw);
    // Either code of a pair counts as the same choice. Boost is tested first, so a code listed
    // under both shows as boost; a mode in neither pair leaves Ptcb unticked with the boost button
    // chosen.
    const bool boost = b.present() && (v == PtTrq || v == PtTrqS);
    const bool vector = b.present() && !boost && (v == PtVec || v == PtVecS);
    Ptcb->setChecked(boost || vector);
    (vector ? Pt3rb : Pt2rb)->setChecked(true);
    // The state ModeValue compares with to tell whether the user changed the mode.
    shownTicked_ = Ptcb->isChecked();
    shownBoost_ = Pt2rb->isChecked();
}

void TTorqueUpForm::ShowMotorType(Bound& b) {
    const QSignalBlocker block(M_TypeForm);
    const int v = b.present() ? static_cast<int>(b.display()) : 0;
    // The list order differs from the parameter's: values 1, 2 and 3 are items 2, 3 and 1, and
    // anything else is item 0. MotorTypeValue holds the reverse mapping, so the two must be
    // changed together.
    const int item = v == 1 ? 2 : v == 2 ? 3 : v == 3 ? 1 : 0;
    // A list too short for the item falls back to its first entry, an empty one to no selection.
    M_TypeForm->setCurrentIndex(item < M_TypeForm->count() ? item : (M_TypeForm->count() > 0 ? 0 : -1));
    shownType_ = M_TypeForm->currentText();
}

void TTorqueUpForm::ShowCapacity(Bound& b) {
    const QSignalBlocker block(f412cob);
    const QString ownKw = store::MotorCatalogue::ShownCapacity(store::MotorKwText);
    const QString text = b.present() ? capacityText(b.display()) : ownKw;
    // The lookup goes by exact text, so it needs the same formatting as the list's entries. With i
    // = 3 the loop keeps five entries, 0 to 4; with no match it keeps just the first.
    const int i = f412cob->findText(text);
    // No capacity beyond the one after the motor's own.
    while (f412cob->count() > std::max(i + 2, 1)) f412cob->removeItem(f412cob->count() - 1);
    if (i >= 0) {
        f412cob->setCurrentIndex(i);
    } else {
        f412cob->setCurrentIndex(-1);
        // A capacity that is not in the list is replaced by the motor's own as free text, with no
        // item selected.
        f412cob->setEditText(ownKw);
    }
    shownCapacity_ = f412cob->currentText();
}

// Gives the poles' change handler its starting point; without it, retyping the shown count would
// pass for another motor. An unreadable entry starts from 0.
void TTorqueUpForm::AfterShow() { polesTaken_ = poles_->entry().value_or(0); }

// Rows with an absent parameter are skipped, as they hold placeholder text and not a value that
// was read.
void TTorqueUpForm::RowsAsRead() {
    for (Row& r : rows_)
        if (r.bound->present()) r.bound->markShown();
}

void TTorqueUpForm::ShowRowValue(int i, double v, int decimals, double factor) {
    showRow(rows_[i].edit, rows_[i].upDown, v, factor, decimals);
}

// ---- Rules

void TTorqueUpForm::PtcbClick() { UpdateEnabled(); }

void TTorqueUpForm::CBUserClick() { UpdateEnabled(); }

void TTorqueUpForm::M_TypeFormChange() {
    // Filling the lists and the first showing are not changes of motor; only edits on the visible
    // form go further.
    if (!isVisible()) return;
    // Capacity and poles decide whether this is the standard motor. The type's text is not passed
    // on, though changing it does bring the code here.
    if (store::IsStandardMotor(f412cob->currentText(), f411Disp->text(), store::MotorKwText)) {
        {
            const QSignalBlocker block(CBUser);
            CBUser->setChecked(false);
        }
        // Called by hand because setChecked raises no click; the rows would otherwise stay enabled
        // after the untick.
        CBUserClick();
        ShowStandardMotor();
        return;
    }
    ShowOtherMotor();
}

// ---- Set

std::optional<double> TTorqueUpForm::ModeValue() const {
    // Untouched, the mode read stays (the energy-saving form too).
    if (Ptcb->isChecked() == shownTicked_ && (!shownTicked_ || Pt2rb->isChecked() == shownBoost_)) return mode_->raw;
    // Unticking a mode that was shown as ticked stores 0.
    if (!Ptcb->isChecked()) return 0;
    // The first code of each pair is preferred, and the second is used when the type lacks the
    // first. A drive read with the second code keeps it as long as the choice ends up as it was
    // shown.
    const int v = Pt2rb->isChecked() ? (PtTrq != NoMode ? PtTrq : PtTrqS) : (PtVec != NoMode ? PtVec : PtVecS);
    return v * mode_->scale;
}

std::optional<double> TTorqueUpForm::MotorTypeValue() const {
    // Keeps a stored value the list cannot express: a 7 shows as item 0 and would otherwise be
    // written back as 0.
    if (M_TypeForm->currentText() == shownType_) return type_->raw;
    // The combo takes typing, so the item is found by text. Text that matches no entry gives -1
    // and is stored as 0.
    const int item = M_TypeForm->findText(M_TypeForm->currentText());
    const int v = item == 2 ? 1 : item == 3 ? 2 : item == 1 ? 3 : 0;
    return v * type_->scale;
}

bool TTorqueUpForm::CheckOwnEntries() {
    // Own rule: the capacity may be typed, so it is checked against 0412's limits
    // like an edit (the only number combo that takes typing).
    if (capacity_->writes() && f412cob->currentText() != shownCapacity_) {
        const table::EntryResult r = Io().CheckEntry(f412cob->currentText(), capacity_->index, capacity_->scale);
        Io().Report(r, f412cob);
        if (!r.ok()) return false;
    }
    return true;
}

}  // namespace settings
