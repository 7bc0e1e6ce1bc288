/*
 * Ties inverter parameters to the edits and up-downs that show them, and turns what is typed back
 * into values to write. showValue puts the value held into the controls and recordShown keeps the
 * text shown, so that an entry left alone can be told from a new one. check judges the entry
 * against limits or ranges and tidies the text of an accepted one; value then hands the number on
 * in the parameter's own display unit, without looking at any range. Bounds showing the same
 * parameter form a group whose list lives in the primary, and a syncing flag there stops their
 * updates from running in circles.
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

#include "store/braking_resistor.h"
#include "dialogs/bound_steps.h"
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

// ---- EditBound

EditBound::EditBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
    : Bound(comNo), edit(edit), upDown(upDown), hidden(hidden) {
    controls_ = {edit};
    if (upDown) controls_ << upDown;
    touchedBy(controls_);
    // The up-down steps the hidden edit; the visible one shows its value scaled.
    if (hidden) {
        // Undoes the position arithmetic of setDisplay: with a factor of 100 and an offset of 0, a
        // hidden 1234 shows as 12.34. Text that is no number leaves the visible edit alone.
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

// The entry factor lies between the number typed and the parameter's display value. With a factor
// of 10, a display value of 50 is shown as 5, and value() turns the 5 back into 50.
EditBound& EditBound::entryFactor(double f) {
    entryFactor_ = f;
    return *this;
}

EditBound& EditBound::rangeFromLimits() {
    rangeFromLimits_ = true;
    return *this;
}

// The function is asked at each showValue, and its answer is kept until the next one. It takes
// precedence over rangeFromLimits.
EditBound& EditBound::rangeFrom(std::function<std::pair<double, double>()> range) {
    range_ = std::move(range);
    return *this;
}

// Joins the group of the primary. Pass the primary itself and not another follower, since taken
// looks just one step up for the list. The connections hold bare pointers to the bounds, so both
// must live as long as their edits.
EditBound& EditBound::sameAs(EditBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    // Every edit of the group follows the others' text; the up-downs follow
    // through them. The primary keeps the group. Text being typed is followed
    // only once the entry is taken (see taken), so a refused one stays alone.
    if (primary.mirrors_.isEmpty()) {
        // The primary enters its own list first. The list being empty also tells that its edit is
        // not connected yet, so a second follower does not connect it twice.
        primary.mirrors_ << &primary;
        QObject::connect(primary.edit, &QLineEdit::textChanged, primary.edit, [p = &primary](const QString& text) {
            if (!p->edit->isModified()) p->follow(p, text);
        });
    }
    primary.mirrors_ << this;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, p = &primary](const QString& text) {
        // QLineEdit sets the modified flag on typing and clears it in setText. Text set by code
        // therefore passes on at once, while keystrokes wait for taken.
        if (!edit->isModified()) p->follow(this, text);
    });
    return *this;
}

// Passes an accepted entry on to the group, whichever member it was typed in. A bound outside a
// group has an empty list and does nothing here.
void EditBound::taken() {
    EditBound* p = primary_ ? static_cast<EditBound*>(primary_) : this;
    if (!p->mirrors_.isEmpty()) p->follow(this, edit->text());
}

// Runs on the primary, which holds the list and the flag. Setting a follower's text fires its own
// textChanged, which calls back in here; the flag ends that second call.
void EditBound::follow(EditBound* from, const QString& text) {
    if (syncing_) return;
    syncing_ = true;
    for (EditBound* to : mirrors_) {
        if (to == from || to->edit->text() == text) continue;
        if (to->upDown) {
            if (const std::optional<double> v = table::TypedNumber(text))
                to->upDown->setPosition(rounded(*v * to->positionFactor_));
        }
        // Comes after the up-down, whose move can rewrite this edit through the hidden one at its
        // own decimals. The group ends up with the same text, digit for digit.
        to->edit->setText(text);
    }
    syncing_ = false;
}

// Checks entries against the range shown, or the ends of the up-down, in place of the parameter's
// limits. A value left untouched is still checked against the limits.
EditBound& EditBound::checkAgainstRange() {
    checkRange_ = true;
    return *this;
}

// Asked anew at each check, so the range can depend on what other controls hold at that moment.
// The range of the up-down is not changed by it.
EditBound& EditBound::rangeAtCheck(std::function<std::pair<double, double>()> range) {
    checkRange_ = true;
    rangeAtCheck_ = std::move(range);
    return *this;
}

// Matters only together with a range check; without one the limits are checked anyway.
EditBound& EditBound::alsoLimits() {
    alsoLimits_ = true;
    return *this;
}

// Without this call an absent parameter leaves the text of the edit as it is.
EditBound& EditBound::whenAbsent(double display) {
    absent_ = display;
    return *this;
}

EditBound& EditBound::refusedWith(ui::MsgIcon outOfRange) {
    refusedIcon_ = outOfRange;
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

// Turns raw limits into positions: a raw limit of 6000 at a scale of 100 is 60 on display, and 600
// as a position with a factor of 10. A limit that is not known leaves its end of the up-down
// alone.
void EditBound::limitUpDown() {
    if (!upDown || !present()) return;
    if (minFromLimit_)
        if (const std::optional<double> low = Io().LowLimit(index)) upDown->setMinimum(truncated(*low / scale * positionFactor_));
    if (maxFromLimit_)
        if (const std::optional<double> high = Io().HighLimit(index)) upDown->setMaximum(truncated(*high / scale * positionFactor_));
}

QWidget* EditBound::focusControl() const { return edit; }

std::optional<double> EditBound::entry() const { return table::TypedNumber(edit->text()); }

// The position is rounded to whole steps and the text is not, so the text has to be set last. With
// a factor of 100 and three decimals, 12.344 moves the up-down to 1234, and the edit still ends at
// 12.344.
void EditBound::setDisplay(double v) {
    if (upDown) {
        // The hidden edit's change shows the value too; the exact text follows.
        upDown->setPosition(rounded(v * positionFactor_ + positionOffset_));
    }
    const QString text = EditText(v, decimals_);
    if (edit->text() != text) edit->setText(text);
}

void EditBound::showValue() {
    // A range from an earlier showing must not stay in force when the limits are no longer both
    // known, as checkRange prefers it to the ends of the up-down.
    shownRange_.reset();
    if (range_) {
        shownRange_ = range_();
    } else if (rangeFromLimits_) {
        // With one limit known, just that end of the up-down moves and no range is kept, so
        // checkRange falls back on the up-down.
        const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
        if (low && high) shownRange_ = std::pair{*low / scale, *high / scale};
        else if (upDown && low) upDown->setMinimum(truncated(*low / scale * positionFactor_));
        else if (upDown && high) upDown->setMaximum(truncated(*high / scale * positionFactor_));
    }
    // Before the full range below, which overrides these ends when there is one.
    limitUpDown();
    if (upDown && shownRange_) {
        // The up-down stays inside the range; the check uses the range itself.
        upDown->setMinimum(truncated(std::ceil(shownRange_->first * positionFactor_ - 1e-9)));
        // The 1e-9 absorbs binary rounding: 0.29 * 100 comes out just under 29, and a plain floor
        // would lose the last step. The minimum needs the same the other way, as 0.07 * 100 lies
        // just over 7 and would go up to 8.
        upDown->setMaximum(truncated(std::floor(shownRange_->second * positionFactor_ + 1e-9)));
    }
    setDisplay(display() / entryFactor_);
}

// The range in the unit of the edit. The ends of the up-down are positions and are converted back;
// with neither a range nor an up-down, the span of a 32-bit integer stands in.
std::pair<double, double> EditBound::checkRange() const {
    if (shownRange_) return *shownRange_;
    if (!upDown) return {-2147483648.0, 2147483647.0};
    return {(upDown->minimum() - positionOffset_) / positionFactor_,
            (upDown->maximum() - positionOffset_) / positionFactor_};
}

bool EditBound::asShown() const { return shown_ && edit->text() == shownText_; }

void EditBound::recordShown() { shownText_ = edit->text(); }

void EditBound::showAbsent() {
    if (absent_) setDisplay(*absent_);
}

// Returns whether the entry may be written, and reports to the user only if asked. A refused entry
// keeps its text, so it can be corrected. An accepted one is shown again at the edit's decimals if
// there is an up-down.
bool EditBound::check(bool report) {
    // Raw units of one unit entered: the check is on the raw value Set writes.
    const double perUnit = present() ? scale * entryFactor_ : 0;
    // A value held is checked as the inverter holds it, against its own limits
    // as they stand (those that are numbers; another window may have moved
    // them), never against a range that follows what was typed elsewhere in the
    // dialog; an entry against all the binding names.
    const auto within = [this, perUnit](double v, bool held = false) {
        // The rounding brings the held value back to a whole raw number: 0.29 at a scale of 100
        // gives 28.999999999999996, which must count as 29 at a limit of 29.
        if (held) return !present() || Io().WithinLimits(index, std::round(v * perUnit), true);
        if (checkRange_) {
            const auto [low, high] = rangeAtCheck_ ? rangeAtCheck_() : checkRange();
            // The tolerance grows with the value, because the error of a double does: 1e-9 up to
            // 1, and 5e-6 at 5000.
            const double hair = 1e-9 * std::max(1.0, std::abs(v));
            if (v < low - hair || v > high + hair) return false;
            // With alsoLimits an entry inside the range goes on to the limit check below, and has
            // to pass both.
            if (!alsoLimits_ || !present()) return true;
        }
        // An entry as it is: one between two raw steps past a limit lies past it.
        return Io().WithinLimits(index, table::EntryRaw(v, perUnit), held);
    };
    table::EntryResult r;
    const bool alone = untouched();
    if (alone) {
        // The value the store holds, as read, whatever the edit rounds: inside
        // the limits as they stand now (another window may have moved them).
        r.value = display() / entryFactor_;
        if (!within(r.value, true)) r.status = table::Entry::OutOfRange;
    } else if (const std::optional<double> typed = table::TypedNumber(edit->text())) {
        // An edit with an up-down shows the entry at its decimals; one without
        // keeps the text as typed, written at the parameter's step.
        const auto inside = [&within](double v) { return within(v); };
        const std::optional<double> taken = table::TakenEntry(*typed, upDown ? decimals_ : -1, perUnit, inside);
        // A refusal carries the number as typed, so the report is about what the user entered.
        r = taken ? table::EntryResult{table::Entry::Accepted, *taken}
                  : table::EntryResult{table::Entry::OutOfRange, *typed};
    } else {
        r.status = table::Entry::NotANumber;
    }
    if (report) Io().Report(r, edit, ui::MsgIcon::Error, refusedIcon_);
    // An untouched entry keeps its text (and so writes back what was read).
    if (r.ok() && upDown && !alone) {
        setDisplay(r.value);
        // A value at a limit that the edit's decimals would round past shows in full.
        const int needed = table::DecimalsShowing(r.value, decimals_);
        if (needed > decimals_) edit->setText(EditText(r.value, needed));
    }
    return r.ok();
}

// Empty or unreadable text gives no value rather than zero.
std::optional<double> EditBound::value() const {
    const std::optional<double> e = entry();
    if (!e) return std::nullopt;
    return *e * entryFactor_;
}

// ---- TimeBound

TimeBound::TimeBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
    : Bound(comNo), edit(edit), upDown(upDown), hidden(hidden), spinner_(edit, upDown, hidden) {
    controls_ = {edit, upDown};
    touchedBy(controls_);
    // One decimal, since the spinner counts in tenths of a second.
    spinner_.setFormatter([](double s) { return EditText(s, 1); });
}

void TimeBound::setSeconds(double seconds) { spinner_.setSeconds(seconds); }

// A position is the tenths less Offset; check applies the same shift the other way when it moves
// the up-down itself.
void TimeBound::positionMoved(int position) { spinner_.setTenths(position + Offset); }

void TimeBound::showValue() {
    // The spinner gets new limits only when both ends are known; otherwise it keeps those it had.
    const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
    if (low && high) spinner_.setLimitsSeconds(*low / scale, *high / scale);
    setSeconds(display());
}

// Lets a text such as 5 stay instead of becoming 5.0, provided the spinner already stands at the
// same tenths when check accepts it.
TimeBound& TimeBound::keepTypedForm() {
    keepTyped_ = true;
    return *this;
}

bool TimeBound::check(bool report) {
    table::EntryResult r;
    const bool alone = untouched();
    // The time as typed and as the spinner shows it, in tenths, checked as Set
    // writes it.
    const auto within = [this](double seconds, bool held = false) {
        return Io().WithinLimits(index, held ? std::round(seconds * scale) : table::EntryRaw(seconds, scale), held);
    };
    if (alone) {
        r.value = display();
        if (!within(r.value, true)) r.status = table::Entry::OutOfRange;
    } else if (const std::optional<double> typed = table::TypedNumber(edit->text())) {
        // The typed time and its form at one decimal must both lie within the limits. With a limit
        // of 3600, an entry of 3600.04 would pass as 3600.0, but is refused for what was typed.
        const double tenths = table::TypedNumber(table::value_format::FixedText(*typed, 1)).value_or(*typed);
        r = within(*typed) && within(tenths) ? table::EntryResult{table::Entry::Accepted, tenths}
                                             : table::EntryResult{table::Entry::OutOfRange, *typed};
    } else {
        r.status = table::Entry::NotANumber;
    }
    if (report) Io().Report(r, edit);
    if (!r.ok() || alone) return r.ok();
    // The push away from zero saves a tenth from the truncation: 49.9999999999 counts as 50, and
    // likewise below zero.
    const int tenths = truncated(r.value * 10 + (r.value >= 0 ? 1e-9 : -1e-9));
    if (keepTyped_ && tenths == spinner_.tenths()) {
        // Only the position follows; the text stays as typed.
        const QSignalBlocker block(upDown);
        // Positions are held to the signed 16-bit range, so a time beyond it leaves the up-down at
        // its end while the text keeps the full value.
        upDown->setPosition(std::clamp(tenths - Offset, -32768, 32767));
    } else {
        setSeconds(r.value);
    }
    return true;
}

std::optional<double> TimeBound::value() const { return table::TypedNumber(edit->text()); }

bool TimeBound::asShown() const { return shown_ && edit->text() == shownText_; }

void TimeBound::recordShown() { shownText_ = edit->text(); }

// Unlike the EditBound groups, these follow the hidden edits, which hold whole tenths, and not the
// visible text. As there, pass the primary and keep both bounds alive as long as their edits.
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

// The text is a count of tenths: 125 sets the others to 12.5 seconds. Anything but a whole number
// is ignored. The flag stops the followers' own changes from coming back in.
void TimeBound::follow(TimeBound* from, const QString& text) {
    bool ok = false;
    const int tenths = text.toInt(&ok);
    if (syncing_ || !ok) return;
    syncing_ = true;
    for (TimeBound* to : mirrors_)
        if (to != from && to->hidden->text() != text) to->setSeconds(tenths / 10.0);
    syncing_ = false;
}

// ---- CheckedEdit

CheckedEdit::CheckedEdit(QLineEdit* edit, std::function<bool(bool)> check, ui::UpDown* upDown)
    : Bound(QString()), edit(edit), upDown(upDown), check_(std::move(check)) {
    // There is no parameter behind this edit, which is why the number handed to Bound is empty;
    // the function passed in takes the place of a limit check.
    parameter_ = false;
    controls_ = {edit};
    if (upDown) controls_ << upDown;
}

QWidget* CheckedEdit::focusControl() const { return edit; }

// ---- ShownControls

ShownControls::ShownControls(QList<QWidget*> controls) : Bound(QString()) {
    parameter_ = false;
    keptWhileAsShown(std::move(controls));
}

// ---- CapacityPair

CapacityPair::CapacityPair(const QString& comNo, QLineEdit* wattEdit, ui::UpDown* wattUd, QLineEdit* kwEdit,
                           ui::UpDown* kwUd)
    : Bound(comNo), wattEdit(wattEdit), kwEdit(kwEdit), wattUd(wattUd), kwUd(kwUd) {
    controls_ = {wattEdit, wattUd, kwEdit, kwUd};
    touchedBy(controls_);
    // Values typed stay until they are checked; the arrows step the up-downs only.
    for (ui::UpDown* u : {wattUd, kwUd}) u->setArrowKeys(false);
    QObject::connect(wattUd, &ui::UpDown::clicked, wattEdit, [this](bool up) { stepped(true, up); });
    QObject::connect(kwUd, &ui::UpDown::clicked, kwEdit, [this](bool up) { stepped(false, up); });
}

// Asked at each use, in showValue, check and value alike, so the unit may change while the dialog
// is open. Inside the class the capacity is in watts: 2.5 held in kilowatts is shown from 2500 and
// goes back as 2.5.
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

// isHidden and not isVisible: before the dialog itself is on screen its children are all
// invisible, but only those hidden on purpose are hidden.
bool CapacityPair::wattsShown() const { return !wattEdit->isHidden(); }

void CapacityPair::showGroup(bool watts) {
    const bool turned = watts != wattsShown();
    for (QWidget* w : std::initializer_list<QWidget*>{wattEdit, wattUd}) w->setVisible(watts);
    for (QWidget* w : std::initializer_list<QWidget*>{kwEdit, kwUd}) w->setVisible(!watts);
    // Called after the controls have changed over, so the callback finds the new group in place,
    // and not called when the group stays the same.
    if (turned && turned_) turned_();
}

// The maximum of the watt up-down decides the group. With a maximum of 990, 500 stays in watts,
// while 1500 shows as 1.5 kilowatts with the up-down at the whole 1.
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

// Reads the edit of the group on show and answers in watts for either one; the text of the hidden
// group is not looked at.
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

bool CapacityPair::asShown() const { return shown_ && focusControl() == checkedEdit() && checkedEdit()->text() == shownText_; }

void CapacityPair::recordShown() { shownText_ = checkedEdit()->text(); }

bool CapacityPair::check(bool report) {
    const bool w = wattsShown();
    QLineEdit* e = w ? wattEdit : kwEdit;
    // The placeholder is no number, so it has to be let through before the text is judged as one.
    if (leaving_ && e->text() == store::MsgNoMatch && leaving_()) return true;
    const std::optional<double> typed = table::TypedNumber(e->text());
    table::EntryResult r{table::Entry::Accepted, typed.value_or(0)};
    if (!typed) r.status = table::Entry::NotANumber;
    else if (w && *typed < wattUd->minimum()) r.status = table::Entry::OutOfRange;
    // Watts beyond the watt group turn to kilowatts, and must fit there.
    else if (w && *typed > wattUd->maximum() && *typed / 1000.0 > kwUd->maximum()) r.status = table::Entry::OutOfRange;
    // Kilowatts below the least watt entry would convert to nothing.
    else if (!w && (*typed > kwUd->maximum() || *typed < wattUd->minimum() / 1000.0))
        r.status = table::Entry::OutOfRange;
    // Nor beyond the parameter's own limits (an entry the inverter would refuse).
    else if (present() && !untouched()) {
        // Brings the entry to raw units by way of watts: 1.5 kilowatts, held in kilowatts at a
        // scale of 100, is 1.5 * 1000 * 0.001 * 100 = 150.
        const double held = (w ? *typed : *typed * 1000) * (kw_ && kw_() ? 0.001 : 1) * scale;
        const std::optional<double> low = Io().LowLimit(index), high = Io().HighLimit(index);
        if ((low && held < *low - 1e-9) || (high && held > *high + 1e-9)) r.status = table::Entry::OutOfRange;
    }
    if (!r.ok()) {
        if (report) Io().Report(r, e, ui::MsgIcon::Error, ui::MsgIcon::Error);
        return false;
    }
    // An untouched value has passed the group's own range by now, though not the parameter's
    // limits. It returns before the cut to tens, which would alter it.
    if (untouched()) return true;
    if (w) {
        const int tens = WholeSteps(*typed, 0.1) * 10;  // down to whole tens of watts
        // Tested after the cut: with a maximum of 990, an entry of 995 becomes 990 and stays in
        // watts, while 1234 becomes 1230 and turns to 1.23 kilowatts.
        if (tens > wattUd->maximum()) {
            showWatts(tens);
            return true;
        }
        wattUd->setPosition(tens);
        wattEdit->setText(EditText(tens, 0));
    } else if (*typed < kwUd->minimum() + 1) {
        // Below one kilowatt: the watt group takes it, down to whole tens of watts.
        showGroup(true);
        // Hundredths of a kilowatt are tens of watts: 0.756 gives 75 steps, so 750 watts.
        const int c = WholeSteps(*typed, 100) * 10;
        wattUd->setPosition(c);
        wattEdit->setText(QString::number(c));
    } else {
        kwUd->setPosition(WholeSteps(*typed, 1));
        kwEdit->setText(EditText(*typed, 2));
    }
    return true;
}

// Changes the group when an arrow is clicked at the end of its range; other clicks do nothing
// here. With watts up to 1000 and kilowatts from 0, up at 1000 gives 1 kilowatt, and down at 0
// gives 990 watts.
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

// ---- SwitchedEdit

SwitchedEdit::SwitchedEdit(const QString& comNo, QCheckBox* box, QLineEdit* edit, ui::UpDown* upDown,
                           QLineEdit* hidden)
    : EditBound(comNo, edit, upDown, hidden), box(box) {
    controls_.prepend(box);
    touchedBy({box});
}

// Clears a threshold set before, so a call to offFrom has to come after this one.
SwitchedEdit& SwitchedEdit::offCode(double display) {
    off_ = display;
    offFrom_.reset();
    return *this;
}

// From this display value upwards the parameter reads as off, and the edit shows the second number
// instead of the code held. What value() returns for an unticked box is still the code from
// offCode.
SwitchedEdit& SwitchedEdit::offFrom(double display, double shown) {
    offFrom_ = display;
    offShown_ = shown;
    return *this;
}

SwitchedEdit& SwitchedEdit::keptWhenOff() {
    keptOff_ = true;
    return *this;
}

SwitchedEdit& SwitchedEdit::offCodeTyped() {
    offTyped_ = true;
    return *this;
}

bool SwitchedEdit::isOff(double display) const { return offFrom_ ? display >= *offFrom_ : display == off_; }

void SwitchedEdit::showValue() {
    const bool off = isOff(display());
    if (off && offFrom_) setDisplay(offShown_);
    else EditBound::showValue();
    // Showing a value is no click by the user, so whatever listens to the box must not run.
    const QSignalBlocker quiet(box);
    box->setChecked(!off);
}

void SwitchedEdit::showAbsent() {
    EditBound::showAbsent();
    const QSignalBlocker quiet(box);
    box->setChecked(false);
}

// With keptWhenOff an unticked box makes the whole bound count as disabled.
bool SwitchedEdit::enabled() const { return box->isEnabled() && (!keptOff_ || box->isChecked()); }

bool SwitchedEdit::check(bool report) {
    // Ticked, the off code would switch it off behind the box.
    const std::optional<double> v = entry();
    // Compared in raw steps, as that is what would be written: with an off code of 0 and a scale
    // of 100, an entry of 0.004 rounds to 0 and is refused too. A threshold or offCodeTyped lifts
    // this test.
    if (box->isChecked() && present() && v && !offFrom_ && !offTyped_ && std::round(*v * scale) == std::round(off_ * scale)) {
        if (report) Io().Report({table::Entry::OutOfRange, *v}, edit);
        return false;
    }
    return EditBound::check(report);
}

bool SwitchedEdit::asShown() const { return EditBound::asShown() && box->isChecked() == shownChecked_; }

void SwitchedEdit::recordShown() {
    EditBound::recordShown();
    shownChecked_ = box->isChecked();
}

std::optional<double> SwitchedEdit::value() const {
    // Unticked, the text does not matter, even if it is empty or no number.
    if (!box->isChecked()) return off_;
    return EditBound::value();
}

// ---- ResistorBound

std::optional<double> ResistorToWrite(const QString& ohmsText, const QString& shownOhms, const Bound& resistance,
                                      const CapacityPair* capacity, int flug) {
    const std::optional<double> ohms = table::TypedNumber(ohmsText);
    if (!ohms) return std::nullopt;
    // No conversion here. An entry left as shown gives back the raw value, because the edit has
    // one decimal: a raw 1234 at a scale of 100 shows as 12.3, and would come back as 1230.
    if (flug < 1) {
        if (ohmsText == shownOhms && !resistance.touched()) return resistance.raw;
        return *ohms * resistance.scale;
    }
    // The conversion needs the capacity as well; without a readable one there is nothing to write.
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
    touchedBy({edit, tenths});
    // The hidden edit holds tenths of an ohm: 705 shows as 70.5.
    QObject::connect(hidden, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok) edit->setText(EditText(n * 0.1, 1));
    });
}

// Keeps the address, so the capacity bound must outlive this one. It is read at each value(), and
// so counts as it stands on screen then.
ResistorBound& ResistorBound::convertsWith(const CapacityPair& capacity) {
    capacity_ = &capacity;
    return *this;
}

bool ResistorBound::enabled() const { return edit->isEnabled(); }

void ResistorBound::showValue() {
    const double ohms = present() && flug_ == 0 ? display() : 70.0;
    // The position is cut to whole tenths and rewrites the edit through the hidden one, so the
    // text is set after it: 12.36 puts the up-down at 123, while the edit is to show the value
    // rounded.
    tenths->setPosition(truncated(ohms * 10));
    edit->setText(EditText(ohms, 1));
}

std::optional<double> ResistorBound::value() const {
    return ResistorToWrite(edit->text(), shownText_, *this, capacity_, flug_);
}

}  // namespace dialogs
