/*
 * Converts between a parameter's number and the state of the controls that stand for it: list
 * items, typed text, ticks and radio groups. showValue takes the number from display() and sets
 * the controls; value() or number() goes the other way and can give nothing when the controls name
 * no number. The state recorded at a showing tells later whether the controls still stand as
 * shown, which matters for numbers that the controls can only show roughly. sameAs gives two
 * bounds of one kind the same comNo and mirrors a person's changes both ways, guarded against
 * echoing back.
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

// ---- ComboBound

ComboBound::ComboBound(const QString& comNo, QComboBox* combo, QList<int> codes)
    : Bound(comNo), combo(combo), codes_(std::move(codes)) {
    controls_ = {combo};
    touchedBy(controls_);
}

void ComboBound::showValue() {
    const QSignalBlocker block(combo);
    // The placeholder is the last item and has to go before count() is used below: with three real
    // items and no codes, a value of 3 would otherwise pick the old placeholder at index 3 as a
    // match.
    if (placeholder_) combo->removeItem(combo->count() - 1);
    placeholder_ = false;
    const int v = truncated(display());
    // Without codes the value is itself the index; with codes 0, 2, 5 a value of 5 gives index 2
    // and a value of 4 gives -1.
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
    // Has to come before the code lookup: the placeholder has no code, and without codes its index
    // would pass for a value. Left selected, it gives back the number that was shown.
    if (placeholder_ && item == combo->count() - 1) return display();
    if (codes_.isEmpty()) return item;
    if (item >= codes_.size()) return std::nullopt;
    return codes_[item];
}

// Mirrors by index, so both lists need the same items in the same order. The connections hold both
// bounds by plain pointer: neither may move or go while its combo can still signal.
ComboBound& ComboBound::sameAs(ComboBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    const auto follow = [](ComboBound* from, ComboBound* to) {
        QObject::connect(from->combo, &QComboBox::currentIndexChanged, to->combo, [from, to](int item) {
            // The target is marked while it is being set, so its own signal, which runs the
            // opposite connection, stops at this test instead of coming back.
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

// Compares the item alone: going to another item and back counts as shown again.
bool ComboBound::asShown() const { return shown_ && combo->currentIndex() == shownItem_; }

void ComboBound::recordShown() { shownItem_ = combo->currentIndex(); }

// ---- NumberComboBound

NumberComboBound::NumberComboBound(const QString& comNo, QComboBox* combo) : Bound(comNo), combo(combo) {
    controls_ = {combo};
    touchedBy(controls_);
}

NumberComboBound& NumberComboBound::itemText(std::function<QString(double)> text) {
    text_ = std::move(text);
    return *this;
}

// Goes by the text and not the index, so a typed number counts like a chosen item.
std::optional<double> NumberComboBound::number() const { return table::TypedNumber(combo->currentText()); }

void NumberComboBound::showValue() {
    const QSignalBlocker quiet(combo);
    // The text must equal an item's text exactly to be found: 2.5 becomes "2.5" here and misses an
    // item "2.50" unless itemText supplies that form.
    const QString text = text_ ? text_(display()) : QString::number(display());
    const int item = combo->findText(text);
    // With no match this clears the selection (-1); an editable combo then takes the text itself,
    // a fixed one stays without a choice.
    combo->setCurrentIndex(item);
    if (item < 0 && combo->isEditable()) combo->setEditText(text);
}

// Mirrors by text, unlike ComboBound, so typed numbers are carried over and the two lists may
// differ in order.
NumberComboBound& NumberComboBound::sameAs(NumberComboBound& primary) {
    primary_ = &primary;
    comNo = primary.comNo;
    notRead();
    const auto follow = [](NumberComboBound* from, NumberComboBound* to) {
        QObject::connect(from->combo, &QComboBox::currentTextChanged, to->combo, [from, to](const QString& text) {
            if (from->syncing_ || to->combo->currentText() == text) return;
            // Needed for more than the echo: clearing the index of an editable target empties its
            // text for a moment, and that signal would otherwise wipe what is being typed in the
            // source.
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

bool NumberComboBound::asShown() const {
    // Index and text are both compared because typing in an editable combo can change the text
    // while the index stays. Bound::shown_ is named in full since the pair kept here hides it.
    return shown_ && Bound::shown_ && *shown_ == std::pair(combo->currentIndex(), combo->currentText());
}

void NumberComboBound::recordShown() { shown_ = std::pair(combo->currentIndex(), combo->currentText()); }

// ---- BitsBound

BitsBound::BitsBound(const QString& comNo, QList<Box> boxes, bool inverted)
    : Bound(comNo), boxes(std::move(boxes)), inverted(inverted) {
    // The parameter of the same name has been moved from by now, hence the member through this.
    for (const Box& b : this->boxes) controls_ << b.box;
    touchedBy(controls_);
}

void BitsBound::showValue() {
    const qint64 v = truncated(display());
    shown_.clear();
    for (const Box& b : boxes) {
        // A bit is a mask, not a position: value 6 ticks the boxes of 2 and 4 but not that of 8,
        // and inverted turns this round. Bit 0 stands for the whole value, ticked when it is not
        // zero.
        const bool set = b.bit == 0 ? v != 0 : (v & b.bit) != 0;
        const QSignalBlocker block(b.box);
        b.box->setChecked(set != inverted);
        shown_ << b.box->isChecked();
    }
}

void BitsBound::showAbsent() {
    // Left empty here, so that unchanged() does not take the cleared boxes for a shown value.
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

// A box with a mask needs the number read before, since mask() keeps the other bits from it; a box
// for the whole value yields 0 or 1 without it.
bool BitsBound::writableUnread() const {
    return std::all_of(boxes.begin(), boxes.end(), [](const Box& b) { return b.bit == 0; });
}

qint64 BitsBound::mask() const {
    // Starts from the shown number so that bits without a box survive: 13 with boxes for 1 and 4,
    // the second unticked, gives 9, the 8 being kept.
    qint64 m = truncated(display());
    for (const Box& b : boxes) {
        const bool set = b.box->isChecked() != inverted;
        if (b.bit == 0) m = set ? 1 : 0;
        else m = set ? (m | b.bit) : (m & ~qint64(b.bit));
    }
    return m;
}

std::optional<double> BitsBound::value() const {
    // Untouched boxes return the number as it was, not rebuilt: a whole-value box shown ticked for
    // 5 would come out of mask() as 1.
    if (unchanged()) return display();
    return static_cast<double>(mask());
}

// ---- RadioBound

RadioBound::RadioBound(const QString& comNo, QList<QRadioButton*> buttons, QList<int> codes)
    : Bound(comNo), buttons(std::move(buttons)), codes_(std::move(codes)) {
    for (QRadioButton* b : this->buttons) controls_ << b;
    touchedBy(controls_);
    // Without codes a button's position is its code.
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
                // Only the button being ticked is passed on, to the one at the same position; the
                // untick of the button before it is left to the other group's own exclusivity.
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
    // A value without a code falls to the button set by otherChoice; if that index is out of range
    // too, the buttons stay as they are. Signals are not blocked here, so handlers of toggled run.
    if (i < 0) i = other_;
    if (i >= 0 && i < buttons.size()) buttons[i]->setChecked(true);
}

void RadioBound::showAbsent() {
    if (absent_ >= 0 && absent_ < buttons.size()) buttons[absent_]->setChecked(true);
}

bool RadioBound::asShown() const { return shown_ && chosen() == shownChoice_; }

void RadioBound::recordShown() { shownChoice_ = chosen(); }

std::optional<double> RadioBound::value() const {
    const int i = chosen();
    if (i < 0 || i >= codes_.size()) return std::nullopt;
    return codes_[i];
}

// ---- CheckBound

CheckBound::CheckBound(const QString& comNo, QCheckBox* box, int on, int off)
    : Bound(comNo), box(box), on_(on), off_(off) {
    controls_ = {box};
    touchedBy(controls_);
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
            // Blocking the target ends the echo without a syncing_ flag, but it also keeps other
            // handlers of that box's toggled from running.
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
    // With on 1 and off 0, a value of 3 shows ticked by default and unticked after onlyAtOn.
    box->setChecked(onlyAtOn_ ? v == on_ : v != off_);
}

void CheckBound::showAbsent() {
    const QSignalBlocker quiet(box);
    box->setChecked(absentTicked_);
}

std::optional<double> CheckBound::value() const { return box->isChecked() ? on_ : off_; }

// value() knows only the two codes, so a 3 shown as ticked reads back as on_; this comparison is
// what tells that the box was not changed.
bool CheckBound::asShown() const { return shown_ && box->isChecked() == shownChecked_; }

void CheckBound::recordShown() { shownChecked_ = box->isChecked(); }

// ---- ChoiceBound

ChoiceBound::ChoiceBound(const QString& comNo, QList<QAbstractButton*> buttons, QList<Choice> choices)
    : Bound(comNo), buttons(std::move(buttons)), choices_(std::move(choices)) {
    for (QAbstractButton* b : this->buttons) controls_ << b;
    touchedBy(controls_);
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
        // With choices naming A and A with B, both fit when A and B are checked and the larger
        // wins; on a tie the earlier stays. A choice that names no button always fits and so
        // serves as the fallback.
        if (fits && (best < 0 || c.on.size() > choices_[best].on.size())) best = i;
    }
    return best;
}

void ChoiceBound::showChoice(int choice) {
    if (choice < 0 || choice >= choices_.size()) return;
    const Choice& c = choices_[choice];
    for (QAbstractButton* b : buttons) {
        // Boxes are independent and are set both ways, quietly. Other buttons are only switched
        // on, leaving it to their exclusive group to release the previous one, and their signals
        // go out.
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
    // Shown this way, a value without a choice reads back from value() as the code of the fallback
    // choice, not as itself.
    showChoice(other_);
}

void ChoiceBound::showAbsent() { showChoice(other_); }

std::optional<double> ChoiceBound::value() const {
    const int i = chosen();
    if (i < 0) return std::nullopt;
    return choices_[i].code;
}

bool ChoiceBound::asShown() const {
    // The size test covers a state not recorded yet, and keeps the loop within shown_.
    if (!Bound::shown_ || shown_.size() != buttons.size()) return false;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked() != shown_[i]) return false;
    return true;
}

void ChoiceBound::recordShown() {
    shown_.clear();
    for (QAbstractButton* b : buttons) shown_ << b->isChecked();
}

// ---- CheckedBound

CheckedBound::CheckedBound(const QString& comNo, std::function<bool(bool)> check, std::function<QWidget*()> focus)
    : Bound(comNo), check_(std::move(check)), focus_(std::move(focus)) {}

}  // namespace dialogs
