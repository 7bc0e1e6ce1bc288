#include "dialogs/bound_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "store/braking_resistor.h"
#include "store/cell_number.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "store/run_state.h"
#include "ui/up_down.h"

using table::Io;

namespace dialogs {

namespace {

int truncated(double v) {
    return store::Clamped(v);
}

// An up-down position of a scaled value: the nearest step (1.13 × 100 is 112.99...).
int rounded(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}


}  // namespace

int WholeSteps(double v, double perUnit) { return truncated(v * perUnit + (v >= 0 ? 1e-9 : -1e-9)); }

// ---- Bound

Bound::Bound(const QString& comNo) : comNo(comNo) {}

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

Bound& Bound::rawFromShow() {
    rawFromShow_ = true;
    return *this;
}

Bound& Bound::hiddenRead() {
    hidden_ = true;
    return *this;
}

Bound& Bound::readWhen(std::function<bool()> when) {
    readWhen_ = std::move(when);
    return *this;
}

Bound& Bound::keptWhileAsShown(QList<QWidget*> controls) {
    kept_.clear();
    for (QWidget* w : controls) kept_ << w;
    return *this;
}

bool Bound::keptAsShown() const {
    return !kept_.isEmpty() && shown_ && !unreadNow() && keptState() == keptShown_;
}

QStringList Bound::keptState() const {
    QStringList state;
    for (const QPointer<QWidget>& w : kept_) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w.data())) state << QString::number(b->isChecked());
        else if (const auto* c = qobject_cast<const QComboBox*>(w.data()))
            state << QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText();
        else if (const auto* e = qobject_cast<const QLineEdit*>(w.data())) state << e->text();
        else state << QString();
    }
    return state;
}

bool Bound::validate(bool report) {
    const bool ok = check(report);
    if (after_) after_(ok);
    return ok;
}

QList<QLineEdit*> Bound::checkedEdits() const {
    if (QLineEdit* e = checkedEdit()) return {e};
    return {};
}

void Bound::markShown() {
    shown_ = true;
    keptShown_ = keptState();
    recordShown();
}

void Bound::find() {
    if (!parameter_) return;
    index = store::FindParaIndex(comNo);
    scale = Io().Mul(index);
    raw = 0;
    if (!present())
        for (QWidget* w : disables_ ? *disables_ : controls_)
            if (w) w->setEnabled(false);
    loaded();
}

void Bound::show() {
    shown_ = false;
    if (primary_) raw = primary_->raw;
    if (show_) show_(*this);
    else showKind();
}

void Bound::showKind() {
    if (present()) showValue();
    else showAbsent();
}

bool Bound::enabled() const {
    for (QWidget* w : controls_)
        if (w) return w->isEnabled();
    return true;
}

bool Bound::writes() const {
    if (!present()) return false;
    if (primary_ && primary_->writes()) return false;
    return when_ ? when_() : enabled();
}

std::optional<double> Bound::rawToWrite() const {
    if (!present()) return std::nullopt;
    // Set without a change writes back what was read.
    if (!value_ && shown_ && (read_ || primary_ || rawFromShow_) && untouched() && !unreadNow()) return raw;
    if (keptAsShown()) return raw;
    const std::optional<double> v = value_ ? value_() : value();
    if (!v) return std::nullopt;
    const double out = unscaled_ ? *v : *v * scale;
    if (keepsUnread(out)) return std::nullopt;
    return out;
}

bool Bound::keepsUnread(double rawOut) const {
    if (!unreadNow()) return false;
    // The inverter's own value is not known: only the person's change is written.
    if (!writableUnread()) return true;
    if (knowsTouch()) return !shown_ || untouched();
    return std::llround(rawOut) == std::llround(raw);
}

std::optional<double> Bound::held() const {
    const std::optional<double> raw = rawToWrite();
    if (!raw) return std::nullopt;
    return *raw / scale;
}

// ---- InputBound, RatedCurrent

InputBound::InputBound(const QString& comNo) : ValueBound(comNo) {
    writeWhen([] { return false; });
}

double RatedCurrent::amps() const {
    if (fe70->present()) return fe70->display();
    return fb58->present() ? fb58->display() : 0;
}

double RatedCurrent::ampsFb58First() const {
    if (fb58->present()) return fb58->display();
    return fe70->present() ? fe70->display() : 0;
}

// ---- EditBound

EditBound::EditBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
    : Bound(comNo), edit(edit), upDown(upDown), hidden(hidden) {
    controls_ = {edit};
    if (upDown) controls_ << upDown;
    // The up-down steps the hidden edit; the visible one shows its value scaled.
    if (hidden) {
        QObject::connect(hidden, &QLineEdit::textChanged, edit, [this](const QString& text) {
            bool ok = false;
            const double n = text.toDouble(&ok);
            if (ok) this->edit->setText(EditText((n - positionOffset_) / positionFactor_, decimals_));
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

EditBound& EditBound::positionOffset(double offset) {
    positionOffset_ = offset;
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

EditBound& EditBound::rangeFrom(std::function<std::pair<double, double>()> range) {
    range_ = std::move(range);
    return *this;
}

EditBound& EditBound::sameAs(EditBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    // Every edit of the group follows the others' text; the up-downs follow
    // through them. The primary keeps the group.
    if (primary.mirrors_.isEmpty()) {
        primary.mirrors_ << &primary;
        QObject::connect(primary.edit, &QLineEdit::textChanged, primary.edit,
                         [p = &primary](const QString& text) { p->follow(p, text); });
    }
    primary.mirrors_ << this;
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this, p = &primary](const QString& text) { p->follow(this, text); });
    return *this;
}

void EditBound::follow(EditBound* from, const QString& text) {
    if (syncing_) return;
    syncing_ = true;
    for (EditBound* to : mirrors_) {
        if (to == from || to->edit->text() == text) continue;
        if (to->upDown) {
            if (const std::optional<double> v = table::TypedNumber(text))
                to->upDown->setPosition(rounded(*v * to->positionFactor_));
        }
        to->edit->setText(text);
    }
    syncing_ = false;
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

EditBound& EditBound::maxFromLimit() {
    maxFromLimit_ = true;
    return *this;
}

EditBound& EditBound::minFromLimit() {
    minFromLimit_ = true;
    return *this;
}

void EditBound::limitUpDown() {
    if (!upDown || !present()) return;
    if (minFromLimit_)
        if (const std::optional<double> low = Io().LowLimit(index)) upDown->setMinimum(truncated(*low / scale * positionFactor_));
    if (maxFromLimit_)
        if (const std::optional<double> high = Io().HighLimit(index)) upDown->setMaximum(truncated(*high / scale * positionFactor_));
}

QWidget* EditBound::focusControl() const { return edit; }

std::optional<double> EditBound::entry() const { return table::TypedNumber(edit->text()); }

void EditBound::setDisplay(double v) {
    if (upDown) {
        // The hidden edit's change shows the value too; the exact text follows.
        upDown->setPosition(rounded(v * positionFactor_ + positionOffset_));
    }
    const QString text = EditText(v, decimals_);
    if (edit->text() != text) edit->setText(text);
}

void EditBound::showValue() {
    shownRange_.reset();
    if (range_) {
        shownRange_ = range_();
    } else if (rangeFromLimits_) {
        const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
        if (low && high) shownRange_ = std::pair{*low / scale, *high / scale};
        else if (upDown && low) upDown->setMinimum(truncated(*low / scale * positionFactor_));
        else if (upDown && high) upDown->setMaximum(truncated(*high / scale * positionFactor_));
    }
    limitUpDown();
    if (upDown && shownRange_) {
        // The up-down stays inside the range; the check uses the range itself.
        upDown->setMinimum(truncated(std::ceil(shownRange_->first * positionFactor_ - 1e-9)));
        upDown->setMaximum(truncated(std::floor(shownRange_->second * positionFactor_ + 1e-9)));
    }
    setDisplay(display() / entryFactor_);
}

std::pair<double, double> EditBound::checkRange() const {
    if (shownRange_) return *shownRange_;
    if (!upDown) return {-2147483648.0, 2147483647.0};
    return {(upDown->minimum() - positionOffset_) / positionFactor_,
            (upDown->maximum() - positionOffset_) / positionFactor_};
}

bool EditBound::untouched() const { return shown_ && edit->text() == shownText_; }

void EditBound::recordShown() { shownText_ = edit->text(); }

void EditBound::showAbsent() {
    if (absent_) setDisplay(*absent_);
}

bool EditBound::check(bool report) {
    table::EntryResult r;
    if (untouched()) {
        // The value the store holds, as read: it passes whatever the edit rounds.
        r.value = display() / entryFactor_;
    } else if (checkRange_) {
        const auto [low, high] = checkRange();
        r = Io().CheckRange(edit->text(), low, high);
        if (r.ok() && alsoLimits_ && present()) {
            r = Io().CheckEntry(edit->text(), index, scale, entryFactor_);
            if (r.ok()) r.value /= entryFactor_;
        }
    } else {
        r = Io().CheckEntry(edit->text(), index, scale, entryFactor_);
        if (r.ok()) r.value /= entryFactor_;
    }
    if (report) Io().Report(r, edit);
    // An untouched entry keeps its text (and so writes back what was read).
    if (r.ok() && upDown && !untouched()) setDisplay(r.value);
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

void TimeBound::showValue() {
    const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
    if (low && high) spinner_.setLimitsSeconds(*low / scale, *high / scale);
    setSeconds(display());
}

TimeBound& TimeBound::keepTypedForm() {
    keepTyped_ = true;
    return *this;
}

bool TimeBound::check(bool report) {
    const table::EntryResult r =
        untouched() ? table::EntryResult{table::Entry::Accepted, display()} : Io().CheckEntry(edit->text(), index, scale);
    if (report) Io().Report(r, edit);
    if (!r.ok() || untouched()) return r.ok();
    const int tenths = truncated(r.value * 10 + (r.value >= 0 ? 1e-9 : -1e-9));
    if (keepTyped_ && tenths == spinner_.tenths()) {
        // Only the position follows; the text stays as typed.
        const QSignalBlocker block(upDown);
        upDown->setPosition(std::clamp(tenths - Offset, -32768, 32767));
    } else {
        setSeconds(r.value);
    }
    return true;
}

std::optional<double> TimeBound::value() const { return table::TypedNumber(edit->text()); }

bool TimeBound::untouched() const { return shown_ && edit->text() == shownText_; }

void TimeBound::recordShown() { shownText_ = edit->text(); }

TimeBound& TimeBound::sameAs(TimeBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    // The spinners follow each other's tenths; the primary keeps the group.
    if (primary.mirrors_.isEmpty()) {
        primary.mirrors_ << &primary;
        QObject::connect(primary.hidden, &QLineEdit::textChanged, primary.hidden,
                         [p = &primary](const QString& text) { p->follow(p, text); });
    }
    primary.mirrors_ << this;
    QObject::connect(hidden, &QLineEdit::textChanged, hidden,
                     [this, p = &primary](const QString& text) { p->follow(this, text); });
    return *this;
}

void TimeBound::follow(TimeBound* from, const QString& text) {
    bool ok = false;
    const int tenths = text.toInt(&ok);
    if (syncing_ || !ok) return;
    syncing_ = true;
    for (TimeBound* to : mirrors_)
        if (to != from && to->hidden->text() != text) to->setSeconds(tenths / 10.0);
    syncing_ = false;
}

// ---- ComboBound

ComboBound::ComboBound(const QString& comNo, QComboBox* combo, QList<int> codes)
    : Bound(comNo), combo(combo), codes_(std::move(codes)) {
    controls_ = {combo};
}

void ComboBound::showValue() {
    const QSignalBlocker block(combo);
    if (placeholder_) combo->removeItem(combo->count() - 1);
    placeholder_ = false;
    const int v = truncated(display());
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

std::optional<double> ComboBound::value() const {
    const int item = combo->currentIndex();
    if (item < 0) return std::nullopt;
    if (placeholder_ && item == combo->count() - 1) return display();
    if (codes_.isEmpty()) return item;
    if (item >= codes_.size()) return std::nullopt;
    return codes_[item];
}

ComboBound& ComboBound::sameAs(ComboBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    const auto follow = [](ComboBound* from, ComboBound* to) {
        QObject::connect(from->combo, &QComboBox::currentIndexChanged, to->combo, [from, to](int item) {
            if (from->syncing_ || to->combo->currentIndex() == item) return;
            to->syncing_ = true;
            to->combo->setCurrentIndex(item);
            to->syncing_ = false;
        });
    };
    follow(&primary, this);
    follow(this, &primary);
    return *this;
}

bool ComboBound::untouched() const { return shown_ && combo->currentIndex() == shownItem_; }

void ComboBound::recordShown() { shownItem_ = combo->currentIndex(); }

// ---- BitsBound

BitsBound::BitsBound(const QString& comNo, QList<Box> boxes, bool inverted)
    : Bound(comNo), boxes(std::move(boxes)), inverted(inverted) {
    for (const Box& b : this->boxes) controls_ << b.box;
}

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

bool BitsBound::unchanged() const {
    if (shown_.size() != boxes.size()) return false;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i].box->isChecked() != shown_[i]) return false;
    return true;
}

bool BitsBound::writableUnread() const {
    return std::all_of(boxes.begin(), boxes.end(), [](const Box& b) { return b.bit == 0; });
}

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
    if (unchanged()) return display();
    return static_cast<double>(mask());
}

// ---- RadioBound

RadioBound::RadioBound(const QString& comNo, QList<QRadioButton*> buttons, QList<int> codes)
    : Bound(comNo), buttons(std::move(buttons)), codes_(std::move(codes)) {
    for (QRadioButton* b : this->buttons) controls_ << b;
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

RadioBound& RadioBound::sameAs(RadioBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    const auto follow = [](RadioBound* from, RadioBound* to) {
        for (int i = 0; i < from->buttons.size() && i < to->buttons.size(); ++i)
            QObject::connect(from->buttons[i], &QRadioButton::toggled, to->buttons[i], [from, to, i](bool on) {
                if (!on || from->syncing_ || to->buttons[i]->isChecked()) return;
                to->syncing_ = true;
                to->buttons[i]->setChecked(true);
                to->syncing_ = false;
            });
    };
    follow(&primary, this);
    follow(this, &primary);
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

void RadioBound::showValue() {
    const int v = truncated(display());
    int i = static_cast<int>(codes_.indexOf(v));
    if (i < 0) i = other_;
    if (i >= 0 && i < buttons.size()) buttons[i]->setChecked(true);
}

void RadioBound::showAbsent() {
    if (absent_ >= 0 && absent_ < buttons.size()) buttons[absent_]->setChecked(true);
}

bool RadioBound::untouched() const { return shown_ && chosen() == shownChoice_; }

void RadioBound::recordShown() { shownChoice_ = chosen(); }

std::optional<double> RadioBound::value() const {
    const int i = chosen();
    if (i < 0 || i >= codes_.size()) return std::nullopt;
    return codes_[i];
}

// ---- CheckedBound

CheckedBound::CheckedBound(const QString& comNo, std::function<bool(bool)> check, std::function<QWidget*()> focus)
    : Bound(comNo), check_(std::move(check)), focus_(std::move(focus)) {}

// ---- CheckedEdit

CheckedEdit::CheckedEdit(QLineEdit* edit, std::function<bool(bool)> check, ui::UpDown* upDown)
    : Bound(QString()), edit(edit), upDown(upDown), check_(std::move(check)) {
    parameter_ = false;
    controls_ = {edit};
    if (upDown) controls_ << upDown;
}

QWidget* CheckedEdit::focusControl() const { return edit; }

// ---- CapacityPair

CapacityPair::CapacityPair(const QString& comNo, QLineEdit* wattEdit, ui::UpDown* wattUd, QLineEdit* kwEdit,
                           ui::UpDown* kwUd)
    : Bound(comNo), wattEdit(wattEdit), kwEdit(kwEdit), wattUd(wattUd), kwUd(kwUd) {
    controls_ = {wattEdit, wattUd, kwEdit, kwUd};
    // Values typed stay until they are checked; the arrows step the up-downs only.
    for (ui::UpDown* u : {wattUd, kwUd}) u->setArrowKeys(false);
    QObject::connect(wattUd, &ui::UpDown::clicked, wattEdit, [this](bool up) { stepped(true, up); });
    QObject::connect(kwUd, &ui::UpDown::clicked, kwEdit, [this](bool up) { stepped(false, up); });
}

CapacityPair& CapacityPair::heldInKw(std::function<bool()> kw) {
    kw_ = std::move(kw);
    return *this;
}

CapacityPair& CapacityPair::onGroupTurned(std::function<void()> turned) {
    turned_ = std::move(turned);
    return *this;
}

CapacityPair& CapacityPair::whenAbsent(double watts) {
    absent_ = watts;
    return *this;
}

CapacityPair& CapacityPair::leavesPlaceholder(std::function<bool()> leaving) {
    leaving_ = std::move(leaving);
    return *this;
}

bool CapacityPair::wattsShown() const { return !wattEdit->isHidden(); }

void CapacityPair::showGroup(bool watts) {
    const bool turned = watts != wattsShown();
    for (QWidget* w : std::initializer_list<QWidget*>{wattEdit, wattUd}) w->setVisible(watts);
    for (QWidget* w : std::initializer_list<QWidget*>{kwEdit, kwUd}) w->setVisible(!watts);
    if (turned && turned_) turned_();
}

void CapacityPair::showWatts(double w) {
    if (w <= wattUd->maximum()) {
        showGroup(true);
        wattUd->setPosition(WholeSteps(w, 1));
        wattEdit->setText(EditText(w, 0));
    } else {
        showGroup(false);
        kwUd->setPosition(WholeSteps(w / 1000, 1));
        kwEdit->setText(EditText(w / 1000, 2));
    }
}

std::optional<double> CapacityPair::watts() const {
    if (wattsShown()) return table::TypedNumber(wattEdit->text());
    const std::optional<double> kw = table::TypedNumber(kwEdit->text());
    return kw ? std::optional<double>(*kw * 1000) : std::nullopt;
}

void CapacityPair::showValue() { showWatts(kw_ && kw_() ? display() * 1000 : display()); }

void CapacityPair::showAbsent() { showWatts(absent_); }

std::optional<double> CapacityPair::value() const {
    const std::optional<double> w = watts();
    if (!w) return std::nullopt;
    return kw_ && kw_() ? *w * 0.001 : *w;
}

bool CapacityPair::enabled() const { return (wattsShown() ? wattEdit : kwEdit)->isEnabled(); }

QWidget* CapacityPair::focusControl() const { return wattsShown() ? wattEdit : kwEdit; }

bool CapacityPair::untouched() const { return shown_ && focusControl() == checkedEdit() && checkedEdit()->text() == shownText_; }

void CapacityPair::recordShown() { shownText_ = checkedEdit()->text(); }

bool CapacityPair::check(bool report) {
    const bool w = wattsShown();
    QLineEdit* e = w ? wattEdit : kwEdit;
    if (leaving_ && e->text() == store::MsgNoMatch && leaving_()) return true;
    const std::optional<double> typed = table::TypedNumber(e->text());
    table::EntryResult r{table::Entry::Accepted, typed.value_or(0)};
    if (!typed) r.status = table::Entry::NotANumber;
    else if (w && *typed < wattUd->minimum()) r.status = table::Entry::OutOfRange;
    // Kilowatts below the least watt entry would convert to nothing.
    else if (!w && (*typed > kwUd->maximum() || *typed < wattUd->minimum() / 1000.0))
        r.status = table::Entry::OutOfRange;
    if (!r.ok()) {
        if (report) Io().Report(r, e, ui::MsgIcon::Error, ui::MsgIcon::Error);
        return false;
    }
    if (report) table::InputErrorFlag = false;
    if (untouched()) return true;
    if (w) {
        const int tens = WholeSteps(*typed, 0.1) * 10;  // down to whole tens of watts
        if (tens > wattUd->maximum()) {
            showWatts(tens);
            return true;
        }
        wattUd->setPosition(tens);
        wattEdit->setText(EditText(tens, 0));
    } else if (*typed < kwUd->minimum() + 1) {
        // Below one kilowatt: the watt group takes it, down to whole tens of watts.
        showGroup(true);
        const int c = WholeSteps(*typed, 100) * 10;
        wattUd->setPosition(c);
        wattEdit->setText(QString::number(c));
    } else {
        kwUd->setPosition(WholeSteps(*typed, 1));
        kwEdit->setText(EditText(*typed, 2));
    }
    return true;
}

void CapacityPair::stepped(bool wattGroup, bool up) {
    if (wattGroup && up && wattUd->position() >= wattUd->maximum()) {
        showGroup(false);
        kwUd->setPosition(kwUd->minimum() + 1);
        kwEdit->setText(EditText(kwUd->position(), 2));
    } else if (!wattGroup && !up && kwUd->position() <= kwUd->minimum()) {
        showGroup(true);
        wattUd->setPosition(wattUd->maximum() - 10);
        wattEdit->setText(EditText(wattUd->position(), 0));
    }
}

// ---- NumberComboBound

NumberComboBound::NumberComboBound(const QString& comNo, QComboBox* combo) : Bound(comNo), combo(combo) {
    controls_ = {combo};
}

NumberComboBound& NumberComboBound::itemText(std::function<QString(double)> text) {
    text_ = std::move(text);
    return *this;
}

std::optional<double> NumberComboBound::number() const { return table::TypedNumber(combo->currentText()); }

void NumberComboBound::showValue() {
    const QSignalBlocker quiet(combo);
    const QString text = text_ ? text_(display()) : QString::number(display());
    const int item = combo->findText(text);
    combo->setCurrentIndex(item);
    if (item < 0 && combo->isEditable()) combo->setEditText(text);
}

NumberComboBound& NumberComboBound::sameAs(NumberComboBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    const auto follow = [](NumberComboBound* from, NumberComboBound* to) {
        QObject::connect(from->combo, &QComboBox::currentTextChanged, to->combo, [from, to](const QString& text) {
            if (from->syncing_ || to->combo->currentText() == text) return;
            to->syncing_ = true;
            const int item = to->combo->findText(text);
            to->combo->setCurrentIndex(item);
            if (item < 0 && to->combo->isEditable()) to->combo->setEditText(text);
            to->syncing_ = false;
        });
    };
    follow(&primary, this);
    follow(this, &primary);
    return *this;
}

bool NumberComboBound::untouched() const {
    return shown_ && Bound::shown_ && *shown_ == std::pair(combo->currentIndex(), combo->currentText());
}

void NumberComboBound::recordShown() { shown_ = std::pair(combo->currentIndex(), combo->currentText()); }

// ---- CheckBound

CheckBound::CheckBound(const QString& comNo, QCheckBox* box, int on, int off)
    : Bound(comNo), box(box), on_(on), off_(off) {
    controls_ = {box};
}

CheckBound& CheckBound::codes(int on, int off) {
    on_ = on;
    off_ = off;
    return *this;
}

CheckBound& CheckBound::onlyAtOn() {
    onlyAtOn_ = true;
    return *this;
}

CheckBound& CheckBound::absentTicked() {
    absentTicked_ = true;
    return *this;
}

CheckBound& CheckBound::sameAs(CheckBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    // A click on either box ticks the other, quietly (as a click there would not).
    const auto follow = [](CheckBound* from, CheckBound* to) {
        QObject::connect(from->box, &QCheckBox::toggled, to->box, [to](bool on) {
            const QSignalBlocker quiet(to->box);
            to->box->setChecked(on);
        });
    };
    follow(&primary, this);
    follow(this, &primary);
    return *this;
}

void CheckBound::showValue() {
    const QSignalBlocker quiet(box);
    const int v = truncated(display());
    box->setChecked(onlyAtOn_ ? v == on_ : v != off_);
}

void CheckBound::showAbsent() {
    const QSignalBlocker quiet(box);
    box->setChecked(absentTicked_);
}

std::optional<double> CheckBound::value() const { return box->isChecked() ? on_ : off_; }

bool CheckBound::untouched() const { return shown_ && box->isChecked() == shownChecked_; }

void CheckBound::recordShown() { shownChecked_ = box->isChecked(); }

// ---- SwitchedEdit

SwitchedEdit::SwitchedEdit(const QString& comNo, QCheckBox* box, QLineEdit* edit, ui::UpDown* upDown,
                           QLineEdit* hidden)
    : EditBound(comNo, edit, upDown, hidden), box(box) {
    controls_.prepend(box);
}

SwitchedEdit& SwitchedEdit::offCode(double display) {
    off_ = display;
    offFrom_.reset();
    return *this;
}

SwitchedEdit& SwitchedEdit::offFrom(double display, double shown) {
    offFrom_ = display;
    offShown_ = shown;
    return *this;
}

SwitchedEdit& SwitchedEdit::keptWhenOff() {
    keptOff_ = true;
    return *this;
}

bool SwitchedEdit::isOff(double display) const { return offFrom_ ? display >= *offFrom_ : display == off_; }

void SwitchedEdit::showValue() {
    const bool off = isOff(display());
    if (off && offFrom_) setDisplay(offShown_);
    else EditBound::showValue();
    const QSignalBlocker quiet(box);
    box->setChecked(!off);
}

void SwitchedEdit::showAbsent() {
    EditBound::showAbsent();
    const QSignalBlocker quiet(box);
    box->setChecked(false);
}

bool SwitchedEdit::enabled() const { return box->isEnabled() && (!keptOff_ || box->isChecked()); }

bool SwitchedEdit::check(bool report) {
    // Ticked, the off code would switch it off behind the box.
    const std::optional<double> v = entry();
    if (box->isChecked() && present() && v && !offFrom_ && std::round(*v * scale) == std::round(off_ * scale)) {
        if (report) Io().Report({table::Entry::OutOfRange, *v}, edit);
        return false;
    }
    return EditBound::check(report);
}

bool SwitchedEdit::untouched() const { return EditBound::untouched() && box->isChecked() == shownChecked_; }

void SwitchedEdit::recordShown() {
    EditBound::recordShown();
    shownChecked_ = box->isChecked();
}

std::optional<double> SwitchedEdit::value() const {
    if (!box->isChecked()) return off_;
    return EditBound::value();
}

// ---- ChoiceBound

ChoiceBound::ChoiceBound(const QString& comNo, QList<QAbstractButton*> buttons, QList<Choice> choices)
    : Bound(comNo), buttons(std::move(buttons)), choices_(std::move(choices)) {
    for (QAbstractButton* b : this->buttons) controls_ << b;
}

ChoiceBound& ChoiceBound::code(int choice, int code) {
    if (choice >= 0 && choice < choices_.size()) choices_[choice].code = code;
    return *this;
}

ChoiceBound& ChoiceBound::otherChoice(int choice) {
    other_ = choice;
    return *this;
}

namespace {

bool isBox(const QAbstractButton* b) { return qobject_cast<const QCheckBox*>(b) != nullptr; }

}  // namespace

int ChoiceBound::chosen() const {
    // The choice that names the most buttons, all checked: the others are free
    // (a box under an unticked one counts for nothing).
    int best = -1;
    for (int i = 0; i < choices_.size(); ++i) {
        const Choice& c = choices_[i];
        const bool fits = std::all_of(c.on.begin(), c.on.end(), [](const QAbstractButton* b) { return b->isChecked(); });
        if (fits && (best < 0 || c.on.size() > choices_[best].on.size())) best = i;
    }
    return best;
}

void ChoiceBound::showChoice(int choice) {
    if (choice < 0 || choice >= choices_.size()) return;
    const Choice& c = choices_[choice];
    for (QAbstractButton* b : buttons) {
        if (isBox(b)) {
            const QSignalBlocker quiet(b);
            b->setChecked(c.on.contains(b));
        } else if (c.on.contains(b)) {
            b->setChecked(true);
        }
    }
}

void ChoiceBound::showValue() {
    const int v = truncated(display());
    for (int i = 0; i < choices_.size(); ++i)
        if (choices_[i].code == v) return showChoice(i);
    showChoice(other_);
}

void ChoiceBound::showAbsent() { showChoice(other_); }

std::optional<double> ChoiceBound::value() const {
    const int i = chosen();
    if (i < 0) return std::nullopt;
    return choices_[i].code;
}

bool ChoiceBound::untouched() const {
    if (!Bound::shown_ || shown_.size() != buttons.size()) return false;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked() != shown_[i]) return false;
    return true;
}

void ChoiceBound::recordShown() {
    shown_.clear();
    for (QAbstractButton* b : buttons) shown_ << b->isChecked();
}

// ---- ResistorBound

std::optional<double> ResistorToWrite(const QString& ohmsText, const QString& shownOhms, const Bound& resistance,
                                      const CapacityPair* capacity, int flug) {
    const std::optional<double> ohms = table::TypedNumber(ohmsText);
    if (!ohms) return std::nullopt;
    if (flug < 1) {
        if (ohmsText == shownOhms) return resistance.raw;
        return *ohms * resistance.scale;
    }
    const std::optional<double> watts = capacity ? capacity->watts() : std::nullopt;
    if (!watts) return std::nullopt;
    // The conversion takes watts in either display.
    return store::ConvertBrakingResistor(*ohms, *watts * capacity->scale, store::VoltageClass, store::MotorKwText,
                                         flug);
}

ResistorBound::ResistorBound(const QString& comNo, QLineEdit* edit, ui::UpDown* tenths, QLineEdit* hidden,
                             const int& flug)
    : Bound(comNo), edit(edit), tenths(tenths), flug_(flug) {
    // The edits follow the braking box, whether the type has 0308 or not: an
    // absent parameter disables nothing.
    unscaled();
    QObject::connect(hidden, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok) edit->setText(EditText(n * 0.1, 1));
    });
}

ResistorBound& ResistorBound::convertsWith(const CapacityPair& capacity) {
    capacity_ = &capacity;
    return *this;
}

bool ResistorBound::enabled() const { return edit->isEnabled(); }

void ResistorBound::showValue() {
    const double ohms = present() && flug_ == 0 ? display() : 70.0;
    tenths->setPosition(truncated(ohms * 10));
    edit->setText(EditText(ohms, 1));
}

std::optional<double> ResistorBound::value() const {
    return ResistorToWrite(edit->text(), shownText_, *this, capacity_, flug_);
}

}  // namespace dialogs
