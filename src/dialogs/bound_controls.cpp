/*
 * Carries one parameter value from the inverter to a dialog's controls and back to what Set
 * writes. The setters that return the binding store rules as callbacks, and these replace or
 * extend the steps below. find() comes first, because presence and scale decide everything later;
 * then raw is filled, show() puts it on the controls and markShown() records how they look. User
 * signals then set a touched flag, and rawToWrite() weighs that flag and the record to choose
 * between the value read and a new one.
 */
#include "dialogs/bound_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "dialogs/bound_steps.h"
#include "store/cell_number.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using table::Io;

namespace dialogs {

using detail::rounded;
using detail::truncated;

// The nudge follows the sign, so a product just short of a whole number is not cut down a step:
// 0.29 * 100 comes out as 28.999999999999996 and would give 28, but gives 29 here, and -0.29 gives
// -29.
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

Bound& Bound::onChange(std::function<void()> changed) {
    changed_ = std::move(changed);
    return *this;
}

Bound& Bound::enabledWhen(std::function<bool()> rule) {
    enabledWhen_ = std::move(rule);
    return *this;
}

// The kind's own step runs first, so mirrored controls already agree when the dialog's handler
// computes from them; the owner's notice comes last and sees the handler's results.
void Bound::changed() {
    taken();
    if (changed_) changed_();
    if (notify_) notify_();
}

void Bound::reshown() {
    if (changed_) changed_();
}

// Nothing means that no rule was declared, which differs from false. An absent parameter gives
// false without running the rule.
std::optional<bool> Bound::enabledByRule() const {
    if (!enabledWhen_) return std::nullopt;
    return present() && enabledWhen_();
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
    touchedBy(controls);
    return *this;
}

// All conditions must hold: a touch counts even if the control was put back to its old state, and
// a value that was not read is not kept.
bool Bound::keptAsShown() const {
    return !kept_.isEmpty() && shown_ && !touched() && !unreadNow() && keptState() == keptShown_;
}

void Bound::takeWritten(double written) {
    // Taken before anything changes, since clearing unread and showing again would both alter the
    // answer. Where the person has edited, only raw moves on and their entry stays in the
    // controls.
    const bool alone = untouched() && !unreadNow();
    raw = std::trunc(written);
    unread = false;
    if (!alone) return;
    show();
    markShown();
}

// One entry per control in list order. A combo gives index and text, so typing that leaves the
// index alone still differs. A destroyed control or another widget type gives an empty entry,
// which keeps the positions aligned.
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

bool Bound::accepts(bool report) {
    QLineEdit* e = checkedEdit();
    // Text left as shown skips the decimal mark test; only a changed entry is judged by it.
    if (e && !untouched()) {
        if (store::InOtherDecimalMark(e->text())) {
            if (report) Io().Report({table::Entry::NotANumber, 0}, focusControl() ? focusControl() : e);
            return false;
        }
    }
    return check(report);
}

bool Bound::validate(bool report) {
    const bool ok = accepts(report);
    // The entry flags are the base's: a reported check sets them by its outcome.
    if (report) {
        table::InputErrorFlag = !ok;
        if (!ok) table::SetDoneFlag = false;
    }
    // Runs for silent checks too, while the entry flags above move only on a reported one.
    if (after_) after_(ok);
    return ok;
}

QList<QLineEdit*> Bound::checkedEdits() const {
    if (QLineEdit* e = checkedEdit()) return {e};
    return {};
}

bool Bound::untouched() const { return !touched() && asShown(); }

// The flag lives in the primary, so an edit on one mirror counts for every control showing the
// value.
void Bound::touch() { (primary_ ? primary_ : this)->touched_ = true; }

bool Bound::touched() const { return (primary_ ? primary_ : this)->touched_; }

// The Qt signals used here come from user actions, not from setText, setCurrentIndex or
// setChecked, so showing a value does not mark it as touched.
void Bound::touchedBy(const QList<QWidget*>& controls) {
    // Typing touches the value; the base takes the entry when the edit is left
    // (or on Enter, or the up-down's step) and reports the change then. A choice
    // or a tick is taken at once.
    const auto touchIt = [this] { touch(); };
    const auto taken = [this] {
        touch();
        changed();
    };
    for (QWidget* w : controls) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) QObject::connect(e, &QLineEdit::textEdited, e, touchIt);
        else if (auto* u = qobject_cast<ui::UpDown*>(w)) QObject::connect(u, &ui::UpDown::clicked, u, touchIt);
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QObject::connect(c, &QComboBox::activated, c, taken);
            if (QLineEdit* typed = c->lineEdit()) QObject::connect(typed, &QLineEdit::textEdited, c, touchIt);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w))
            QObject::connect(b, &QAbstractButton::clicked, b, taken);
    }
}

void Bound::markShown() {
    shown_ = true;
    touched_ = false;
    keptShown_ = keptState();
    recordShown();
}

void Bound::find() {
    if (!parameter_) return;
    index = store::FindParaIndex(comNo);
    scale = Io().Mul(index);
    raw = 0;
    // This only disables, never enables. A list given to disables() replaces the kind's own, so an
    // empty one leaves all controls as they are.
    if (!present())
        for (QWidget* w : disables_ ? *disables_ : controls_)
            if (w) w->setEnabled(false);
    loaded();
}

void Bound::show() {
    shown_ = false;
    // A mirror takes its value from the primary, whose raw must therefore be set before the mirror
    // is shown.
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
    // A mirror gives way while its primary writes, so one parameter is not written twice.
    if (primary_ && primary_->writes()) return false;
    return when_ ? when_() : enabled();
}

std::optional<double> Bound::rawToWrite() const {
    if (!present()) return std::nullopt;
    // Set without a change writes back what was read.
    if (!value_ && shown_ && (read_ || primary_ || rawFromShow_) && untouched() && !unreadNow()) return raw;
    // Reached also with a valueWith rule, which the test above leaves out: the controls it works
    // from are unchanged, so the value read stands.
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
    // Without touch tracking only a different whole number counts as a change: with raw 50, an
    // output of 50.3 is left alone and 50.6 is written.
    return std::llround(rawOut) == std::llround(raw);
}

std::optional<double> Bound::held() const {
    // Nothing also comes back where Set would leave an unread value alone, so callers must handle
    // an empty result.
    const std::optional<double> raw = rawToWrite();
    if (!raw) return std::nullopt;
    return *raw / scale;
}

bool RefuseEntry(QWidget* control, const QString& text, ui::MsgIcon icon) {
    ui::fieldBox(control, text, store::MsgCaption, icon, ui::MsgButtons::Ok);
    return false;
}

// ---- InputBound, RatedCurrent

InputBound::InputBound(const QString& comNo) : ValueBound(comNo) {
    // Blocks writes() only; held() and display() still give the value for computations.
    writeWhen([] { return false; });
}

// find() leaves raw at 0, so 0 can also mean that no value has been read yet.
double RatedCurrent::amps() const {
    if (fe70->present()) return fe70->display();
    return fb58->present() ? fb58->display() : 0;
}

double RatedCurrent::ampsFb58First() const {
    if (fb58->present()) return fb58->display();
    return fe70->present() ? fe70->display() : 0;
}

}  // namespace dialogs
