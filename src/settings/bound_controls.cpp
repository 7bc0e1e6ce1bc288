/*
 * Carries a parameter between the inverter's raw number and the controls on a dialog. After find
 * has set index and scale, show fills the controls, validate checks what they hold, and rawToWrite
 * turns them back into a raw number. The subclasses supply showValue, showAbsent, value and, where
 * needed, check and enabled. find has to run before the rest, since the limits, the checks and the
 * conversion all use the index and scale it leaves. The setters return the bound itself so that a
 * declaration can be chained.
 */
#include "settings/bound_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

#include "store/cell_number.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "ui/up_down.h"

using table::Io;

namespace settings {

namespace {

int truncated(double v) {
    return store::Clamped(v);
}

}  // namespace

// ---- Bound

Bound::Bound(const QString& comNo) : comNo(comNo) {}

// An empty list counts as given: find then disables nothing when the parameter is absent, where
// without this call it would disable the bound's own controls.
Bound& Bound::disables(QList<QWidget*> controls) {
    disables_ = std::move(controls);
    return *this;
}

Bound& Bound::showWith(std::function<void(Bound&)> show) {
    show_ = std::move(show);
    return *this;
}

Bound& Bound::valueWith(std::function<std::optional<double>()> value) {
    value_ = std::move(value);
    return *this;
}

Bound& Bound::writeWhen(std::function<bool()> when) {
    when_ = std::move(when);
    return *this;
}

Bound& Bound::unscaled() {
    unscaled_ = true;
    return *this;
}

Bound& Bound::afterCheck(std::function<void(bool)> after) {
    after_ = std::move(after);
    return *this;
}

Bound& Bound::notRead() {
    read_ = false;
    return *this;
}

Bound& Bound::hiddenRead() {
    hidden_ = true;
    return *this;
}

// The callback hears failures as well as successes, and also runs for silent checks (report
// false).
bool Bound::validate(bool report) {
    const bool ok = check(report);
    if (after_) after_(ok);
    return ok;
}

void Bound::find() {
    index = store::FindParaIndex(comNo);
    scale = Io().Mul(index);
    raw = 0;
    if (present()) return;
    for (QWidget* w : disables_ ? *disables_ : controls_)
        if (w) w->setEnabled(false);
}

// A function given to showWith replaces both branches, so it has to cope with an absent parameter
// itself.
void Bound::show() {
    if (show_) show_(*this);
    else if (present()) showValue();
    else showAbsent();
}

// The first control that is not null speaks for the whole row; a bound without controls counts as
// enabled.
bool Bound::enabled() const {
    for (QWidget* w : controls_)
        if (w) return w->isEnabled();
    return true;
}

// A writeWhen condition replaces the test for enabled controls but not the one for presence.
bool Bound::writes() const { return present() && (when_ ? when_() : enabled()); }

// Gives nothing when the parameter is absent or the controls hold no number. With scale 10 a value
// of 12.5 becomes 125; an unscaled bound passes 12.5 on. No rounding happens here.
std::optional<double> Bound::rawToWrite() const {
    if (!present()) return std::nullopt;
    const std::optional<double> v = value_ ? value_() : value();
    if (!v) return std::nullopt;
    return unscaled_ ? *v : *v * scale;
}

// ---- EditBound

EditBound::EditBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
    : Bound(comNo), edit(edit), upDown(upDown), hidden(hidden) {
    controls_ = {edit};
    if (upDown) controls_ << upDown;
    // The up-down steps the hidden edit; the visible one shows its value scaled.
    if (hidden) {
        // The factor and decimals are read at each change, so setters chained after construction
        // still count: with factor 10 and one decimal, a hidden 125 shows as 12.5. The lambda uses
        // this bound, which must therefore live as long as the two edits.
        QObject::connect(hidden, &QLineEdit::textChanged, edit, [this](const QString& text) {
            bool ok = false;
            const double n = text.toDouble(&ok);
            if (ok) this->edit->setText(EditText(n / positionFactor_, decimals_));
        });
    }
}

EditBound& EditBound::decimals(int n) {
    decimals_ = n;
    return *this;
}

EditBound& EditBound::positionFactor(double f) {
    positionFactor_ = f;
    return *this;
}

EditBound& EditBound::entryFactor(double f) {
    entryFactor_ = f;
    return *this;
}

EditBound& EditBound::rangeFromLimits() {
    rangeFromLimits_ = true;
    return *this;
}

EditBound& EditBound::checkAgainstRange() {
    checkRange_ = true;
    return *this;
}

EditBound& EditBound::alsoLimits() {
    alsoLimits_ = true;
    return *this;
}

EditBound& EditBound::whenAbsent(double display) {
    absent_ = display;
    return *this;
}

QWidget* EditBound::focusControl() const { return edit; }

std::optional<double> EditBound::entry() const { return table::TypedNumber(edit->text()); }

void EditBound::setDisplay(double v) {
    if (upDown) {
        // The hidden edit's change shows the value too; the exact text follows.
        upDown->setPosition(truncated(v * positionFactor_));
    }
    edit->setText(EditText(v, decimals_));
}

// Limits are raw, positions are shown values times positionFactor_: a raw limit of 6000 with scale
// 100 and factor 10 gives position 600. A limit that is missing leaves that end of the up-down as
// it was.
void EditBound::showValue() {
    if (upDown && rangeFromLimits_) {
        const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
        if (low) upDown->setMinimum(truncated(*low / scale * positionFactor_));
        if (high) upDown->setMaximum(truncated(*high / scale * positionFactor_));
    }
    // entryFactor_ is the parameter's units per unit typed: with 1000, a value of 1500 shows as
    // 1.5, and value() multiplies it back.
    setDisplay(display() / entryFactor_);
}

void EditBound::showAbsent() {
    if (absent_) setDisplay(*absent_);
}

// With checkRange_ the up-down's ends decide, converted to the edit's unit; the parameter's limits
// follow only if that passed, alsoLimits_ is set and the parameter is present. Otherwise the
// parameter's limits alone decide. Either way one result is reported, once.
bool EditBound::check(bool report) {
    table::EntryResult r;
    if (checkRange_) {
        const double low = upDown ? upDown->minimum() / positionFactor_ : -2147483648.0;
        const double high = upDown ? upDown->maximum() / positionFactor_ : 2147483647.0;
        r = Io().CheckRange(edit->text(), low, high);
        if (r.ok() && alsoLimits_ && present()) {
            r = Io().CheckEntry(edit->text(), index, scale, entryFactor_);
            // Back to the edit's unit, which setDisplay below expects.
            if (r.ok()) r.value /= entryFactor_;
        }
    } else {
        r = Io().CheckEntry(edit->text(), index, scale, entryFactor_);
        if (r.ok()) r.value /= entryFactor_;
    }
    if (report) Io().Report(r, edit);
    // An accepted entry is rewritten in the row's form even when report is false; an edit without
    // an up-down keeps its text as typed.
    if (r.ok() && upDown) setDisplay(r.value);
    return r.ok();
}

std::optional<double> EditBound::value() const {
    const std::optional<double> e = entry();
    if (!e) return std::nullopt;
    return *e * entryFactor_;
}

// ---- TimeBound

TimeBound::TimeBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
    : Bound(comNo), edit(edit), upDown(upDown), hidden(hidden), spinner_(edit, upDown, hidden) {
    controls_ = {edit, upDown};
    spinner_.setFormatter([](double s) { return EditText(s, 1); });
}

void TimeBound::setSeconds(double seconds) { spinner_.setSeconds(seconds); }

void TimeBound::positionMoved(int position) { spinner_.setTenths(position + Offset); }

// The range is replaced only when both limits are known, and before the value is shown.
void TimeBound::showValue() {
    const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
    if (low && high) spinner_.setLimitsSeconds(*low / scale, *high / scale);
    setSeconds(display());
}

bool TimeBound::check(bool report) {
    const table::EntryResult r = Io().CheckEntry(edit->text(), index, scale);
    if (report) Io().Report(r, edit);
    if (r.ok()) setSeconds(r.value);
    return r.ok();
}

std::optional<double> TimeBound::value() const { return table::TypedNumber(edit->text()); }

// ---- ComboBound

ComboBound::ComboBound(const QString& comNo, QComboBox* combo, QList<int> codes)
    : Bound(comNo), combo(combo), codes_(std::move(codes)) {
    controls_ = {combo};
}

void ComboBound::showValue() {
    const QSignalBlocker block(combo);
    // The placeholder of an earlier showing goes first. Left in, it would count as an item: in a
    // list of three without codes, a value of 3 would select it as if it were listed.
    if (placeholder_) combo->removeItem(combo->count() - 1);
    placeholder_ = false;
    const int v = truncated(display());
    // With codes 0, 2, 5 a value of 5 selects item 2, while 3 gives -1 and ends at the
    // placeholder. Without codes the value is the item's index.
    const int item = codes_.isEmpty() ? v : static_cast<int>(codes_.indexOf(v));
    if (item >= 0 && item < combo->count()) {
        combo->setCurrentIndex(item);
        return;
    }
    // A value the list does not hold: shown as missing, kept unless changed.
    combo->addItem(store::MsgNoMatch);
    combo->setCurrentIndex(combo->count() - 1);
    placeholder_ = true;
}

void ComboBound::showAbsent() {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(store::MsgNoMatch);
    combo->setCurrentIndex(0);
}

// The placeholder stands for the value that was read, so leaving it selected writes that value
// back.
std::optional<double> ComboBound::value() const {
    const int item = combo->currentIndex();
    if (item < 0) return std::nullopt;
    if (placeholder_ && item == combo->count() - 1) return display();
    if (codes_.isEmpty()) return item;
    if (item >= codes_.size()) return std::nullopt;
    return codes_[item];
}

// ---- BitsBound

BitsBound::BitsBound(const QString& comNo, QList<Box> boxes, bool inverted)
    : Bound(comNo), boxes(std::move(boxes)), inverted(inverted) {
    for (const Box& b : this->boxes) controls_ << b.box;
}

// A box whose bit is 0 stands for the whole value being nonzero. The ticks are remembered in
// shown_ so that unchanged() can tell later whether one was altered.
void BitsBound::showValue() {
    const qint64 v = truncated(display());
    shown_.clear();
    for (const Box& b : boxes) {
        const bool set = b.bit == 0 ? v != 0 : (v & b.bit) != 0;
        const QSignalBlocker block(b.box);
        b.box->setChecked(set != inverted);
        shown_ << b.box->isChecked();
    }
}

void BitsBound::showAbsent() {
    shown_.clear();
    for (const Box& b : boxes) {
        const QSignalBlocker block(b.box);
        b.box->setChecked(false);
    }
}

bool BitsBound::enabled() const {
    for (const Box& b : boxes)
        if (b.box->isEnabled()) return true;
    return false;
}

// After showAbsent shown_ is empty, so a bound with boxes counts as changed.
bool BitsBound::unchanged() const {
    if (shown_.size() != boxes.size()) return false;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i].box->isChecked() != shown_[i]) return false;
    return true;
}

// Starts from the value read, so bits without a box survive: with 13 read and boxes for bits 1 and
// 4, unticking the 4 gives 9.
qint64 BitsBound::mask() const {
    qint64 m = truncated(display());
    for (const Box& b : boxes) {
        const bool set = b.box->isChecked() != inverted;
        if (b.bit == 0) m = set ? 1 : 0;
        else m = set ? (m | b.bit) : (m & ~qint64(b.bit));
    }
    return m;
}

std::optional<double> BitsBound::value() const {
    // The value goes back as read, not rebuilt: a 3 shown by a box with bit 0 stays 3, where
    // mask() would make it 1.
    if (unchanged()) return display();
    return static_cast<double>(mask());
}

// ---- RadioBound

RadioBound::RadioBound(const QString& comNo, QList<QRadioButton*> buttons, QList<int> codes)
    : Bound(comNo), buttons(std::move(buttons)), codes_(std::move(codes)) {
    for (QRadioButton* b : this->buttons) controls_ << b;
    // Without codes the buttons stand for 0, 1, 2 and so on, in list order.
    if (codes_.isEmpty())
        for (int i = 0; i < this->buttons.size(); ++i) codes_ << i;
}

RadioBound& RadioBound::otherChoice(int button) {
    other_ = button;
    return *this;
}

RadioBound& RadioBound::absentChoice(int button) {
    absent_ = button;
    return *this;
}

int RadioBound::chosen() const {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

bool RadioBound::enabled() const {
    for (QRadioButton* b : buttons)
        if (b->isEnabled()) return true;
    return false;
}

// A value without a button falls back to otherChoice; if that names no button either, the earlier
// selection stays. Signals are not blocked here, so slots on the buttons run when the showing
// changes one.
void RadioBound::showValue() {
    const int v = truncated(display());
    int i = static_cast<int>(codes_.indexOf(v));
    if (i < 0) i = other_;
    if (i >= 0 && i < buttons.size()) buttons[i]->setChecked(true);
}

void RadioBound::showAbsent() {
    if (absent_ >= 0 && absent_ < buttons.size()) buttons[absent_]->setChecked(true);
}

std::optional<double> RadioBound::value() const {
    const int i = chosen();
    if (i < 0 || i >= codes_.size()) return std::nullopt;
    return codes_[i];
}

}  // namespace settings
