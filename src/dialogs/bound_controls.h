#pragma once
// Parameter-bound controls: what a setting dialog declares for each parameter it
// shows. The kinds, each with a declaration (in the dialog's constructor, before
// FormCreate); write the next dialog from this list:
//   ValueBound        no control; the dialog shows and computes it (its own rule only)
//       Bind<ValueBound>("0600").showWith(...).valueWith(...);   // name the rule in a comment
//   InputBound        read, shown or used in a computation, never written
//       Bind<InputBound>("0012");
//   RatedCurrent      the inverter rated current: FE70 where the type has it, FB58 stands in
//       rated_ = RatedCurrent::Bind(*this);  ... rated_.amps()
//   EditBound         an edit with its up-down (and a hidden edit for a scaled position)
//       Bind<EditBound>("0012", ulDisp, ulUd).decimals(1).maxFromLimit().whenAbsent(60);
//   TimeBound         seconds with one decimal on the acc/dec spinner
//       Bind<TimeBound>("0009", accDisp, accud, accDmy);
//   ComboBound        a combo whose items stand for codes
//       Bind<ComboBound>("0300", carrierCombo, {0, 1, 2});
//   NumberComboBound  a combo whose items are numbers (the item's text is the value)
//       Bind<NumberComboBound>("0412", capacityCombo);
//   BitsBound         check boxes on bits of one value, the other bits kept
//       Bind<BitsBound>("0017", QList<BitsBound::Box>{{olmcb, 1}});
//   RadioBound        radio buttons with codes
//       Bind<RadioBound>("0253", QList<QRadioButton*>{off, on}, QList<int>{0, 1});
//   CheckBound        a check box over a whole value: on and off codes, ticked unless off (or only at on)
//       Bind<CheckBound>("0304", f304cb).codes(1, 0);
//   SwitchedEdit      a check box that switches an edit off: the off code (or a sentinel) is off
//       Bind<SwitchedEdit>("0303", f303cb, f303Disp, f303ud).offCode(0);
//   ChoiceBound       check boxes and radios that together give one code
//       Bind<ChoiceBound>("0302", {f302cb, rb1, rb2}, {{0, {}}, {1, {f302cb, rb1}}, {2, {f302cb, rb2}}});
//   ResistorBound     the braking resistor 0308: ohms, or the conversion with the capacity
//       Bind<ResistorBound>("0308", f308Disp, f308ud, f308Dmy, FlugF308).convertsWith(capacity);
//   CheckedBound      a parameter with a check of the dialog's own over several controls
//       Bind<CheckedBound>("0660", [this](bool report) { return check(report); }, [this] { return combo; });
//   CheckedEdit       an edit that is no parameter, checked like a bound one
//       Bind<CheckedEdit>(countEdit, [this](bool report) { return countExit(report); });
//   CapacityPair      a capacity in W or kW on two edit groups
//       Bind<CapacityPair>("0309", wattEdit, wattUd, kwEdit, kwUd);
//   ShownControls     no parameter: the controls that values written together (a line of points) are worked out from
//       line_ = &Bind<ShownControls>(QList<QWidget*>{llDisp, llud, ulDisp, ulud});  ... line_->keptAsShown()
//   terminals::TerminalFunctionCombo (src/terminals/terminal_combo.h) a terminal's function
//       Bind<terminals::TerminalFunctionCombo>(combo, "SS1+", holder);
//   terminals::OutputFunctionCombo (the same unit) an output terminal's function
//       Bind<terminals::OutputFunctionCombo>(combo, "CI1+", holder);
// A group of several parameters is a piece of its own over these kinds: the
// braking resistor 0304/0308/0309 is settings::BrakingResistor (braking_entries.h).
// One value on several controls: declare the kind again and call sameAs(first)
// (EditBound, TimeBound, ComboBound, NumberComboBound, RadioBound, CheckBound);
// the base keeps them in step and writes the parameter once.
//     Bind<EditBound>("0310", timeB, udB).sameAs(timeA);
//
// Each binding knows its communication number, finds the parameter (an absent
// one disables its controls and is never read or written), shows the raw value
// read on showing, checks its entry and gives the value that Set writes. A
// dialog replaces a step with a rule of its own where it has one.
// Set without a change writes back what was read: a binding the person left
// alone (no key, paste, arrow, choice or tick of theirs on its controls, and the
// controls as the showing left them) writes its raw value read, whatever decimals
// or choices its controls have, so a stored code that no choice names (or that
// two codes show alike) is kept; a touched one writes what its controls show,
// also where that is the text shown (1.25 shown "1.3" and typed "1.3" writes
// 1.3). A rule of the dialog's own (valueWith) decides for itself; where it
// works a code out of choices, keptWhileAsShown names them.
//
// An entry is checked as Set writes it: the typed number at the edit's decimals
// and the parameter's step (table::TakenEntry; in full, and shown so, at a
// limit those decimals would round past), against the range and limits the
// binding names, so that what is accepted is what is written and what the
// inverter takes; a value held passes as held, exactly, while inside them.
// The entry path is the base's: leaving an edit, Enter and an up-down step check
// the entry (a refused one keeps its text and the focus, and changes nothing
// else); a change taken runs the binding's onChange, then the declared enabling
// (enabledWhen) is weighed again. A dialog computes labels, charts and
// neighbours in onChange, never from a text being typed.
//
// A whole dialog on the base (its constructor):
//     auto& ul = Bind<EditBound>("0012", ulDisp, ulUd, ulDmy).decimals(1).positionFactor(10).maxFromLimit();
//     auto& ll = Bind<EditBound>("0013", llDisp, llUd, llDmy).decimals(1).positionFactor(10);
//     auto& on = Bind<CheckBound>("0250", dcCheck);
//     Bind<EditBound>("0251", dcDisp, dcUd).decimals(1).enabledWhen([&on] { return on.box->isChecked(); });
//     ul.onChange([this] { DrawChart(); });
//     ll.onChange([this] { DrawChart(); });
//     UseButtons(BtnSet);
//     UseHelpContext(18);
//     UseCaptions({{"", "Std18", "Form"}, {"Label1", "Std18", "Label1"}});
//     FormCreate();
// Set writes 0012, 0013, 0250 and 0251 (while enabled) in that order; the
// dialog's code is DrawChart and nothing else.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "table/para_io.h"
#include "table/value_format.h"
#include "ui/accdec_spinner.h"
#include "ui/message_box.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {
class UpDown;
}

namespace dialogs {

using table::value_format::EditText;

// The whole steps of 1 / perUnit in v, down (an entry cut to an up-down's
// steps), a hair above the float error: 3.4 A in tenths is 34, not 33.
int WholeSteps(double v, double perUnit);

class Bound;

// A dialog's own check refusing an entry: the box (its text and icon) over
// `control`, the focus kept there. Returns false, for `return RefuseEntry(...)`;
// the base sets InputErrorFlag and SetDoneFlag from the check's outcome.
bool RefuseEntry(QWidget* control, const QString& text, ui::MsgIcon icon);

// What a kind whose bindings act together (the terminal-function combos) does
// over all of one dialog's bindings of the kind at once: the kind gives one such
// object for all its bindings, and the base runs it over the dialog's group in
// declared order (see TSettingDialog::FormActivate, WritePlan::groups).
class BoundGroup {
public:
    virtual ~BoundGroup() = default;
    // The activation: the controls on what they stand for now.
    virtual void activate(const QList<Bound*>& group, bool online) = 0;
    // Set, after the bound entries: false (its box shown) stops Set.
    virtual bool check(const QList<Bound*>& group) = 0;
    // Set: the step before the group's writes.
    virtual void beforeWrites(const QList<Bound*>& group, bool online) = 0;
    // The dialog closes: after its Set (`set`) or without.
    virtual void closed(const QList<Bound*>& group, bool set) {
        (void)group;
        (void)set;
    }
    // What the group shows is no longer what it stands for (another window changed it).
    virtual bool stale(const QList<Bound*>& group) const {
        (void)group;
        return false;
    }
    // Then: the controls show it again; the person's choices that stand stay.
    virtual void reshow(const QList<Bound*>& group, bool online) {
        (void)group;
        (void)online;
    }
    // A choice in one of the controls waits on its boxes: the value is as before
    // it, and the dialog works nothing out from the click until the last answer.
    virtual bool choosing(const QList<Bound*>& group) const {
        (void)group;
        return false;
    }
};

class Bound {
public:
    explicit Bound(const QString& comNo);
    virtual ~Bound() = default;
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    // A dialog whose number comes from the type-info file sets it before the
    // parameters are found.
    QString comNo;
    int index = -1;    // parameter index, -1 when the type lacks it
    double scale = 1;  // Mul
    double raw = 0;    // the value read on showing, truncated toward zero
    // The showing's read failed: `raw` is the table's value, not the inverter's,
    // and Set writes the parameter only where the person changed it.
    bool unread = false;
    bool present() const { return index >= 0; }
    // Unread, itself or the binding it mirrors.
    bool unreadNow() const { return unread || (primary_ && primary_->unread); }
    // The display value of the raw value read (raw / scale).
    double display() const { return raw / scale; }

    // The controls an absent parameter disables (the kind's own by default).
    Bound& disables(QList<QWidget*> controls);
    // Rules of the dialog's own, replacing the kind's step.
    Bound& showWith(std::function<void(Bound&)> show);
    Bound& valueWith(std::function<std::optional<double>()> value);
    Bound& writeWhen(std::function<bool()> when);
    // Set writes the value as it is, not × scale.
    Bound& unscaled();
    // Runs after every check of the entry, with its outcome.
    Bound& afterCheck(std::function<void(bool accepted)> after);
    // Runs after each change of the person's that the base took: an entry
    // accepted on leaving its edit or on Enter, an up-down step, a choice, a tick;
    // and after the control showed again what another window changed (see reshown).
    // What the dialog computes from the value (labels, charts, neighbours)
    // follows here, never a text being typed, so a refused entry changes nothing.
    Bound& onChange(std::function<void()> changed);
    // The controls are enabled while the parameter is present and `rule` holds;
    // the base weighs every rule after the showing and after each change.
    Bound& enabledWhen(std::function<bool()> rule);
    // The change as the base reports it (see onChange); the dialog's rules weigh again.
    void changed();
    // The control showed again what another window changed (BoundGroup::reshow):
    // what the dialog works out from it (onChange) is worked out again; nothing
    // counts as the person's.
    void reshown();
    // The dialog's own notice of every change (set by the base).
    void notifyOwner(std::function<void()> notify) { notify_ = std::move(notify); }
    // The enabled state the declared rule gives; nothing without a rule.
    std::optional<bool> enabledByRule() const;
    // The showing does not read it (the dialog computes what it shows).
    Bound& notRead();
    // With notRead: the dialog's show rule sets `raw` (from a copy it keeps), and
    // Set without a change writes that back.
    Bound& rawFromShow();
    // A hidden parameter: online, the showing reads it after the others, while
    // the access code has opened the hidden parameters.
    Bound& hiddenRead();
    // The showing reads it only while `when` says so; otherwise the dialog's show
    // rule sets `raw` (a value handed over by another window), and Set without a
    // change writes that back.
    Bound& readWhen(std::function<bool()> when);
    // A value the dialog works out from choices (valueWith): while these controls
    // are as the showing left them, Set writes back the value read, so a stored
    // code that no choice names is kept.
    // A value the plan works out in a step of its own (WritePlan::value with a
    // rule) keeps the value read the same way.
    Bound& keptWhileAsShown(QList<QWidget*> controls);
    // Whether keptWhileAsShown named controls and they are as the showing left them.
    bool keptAsShown() const;
    // Another window wrote the parameter while the dialog is open: `written` is
    // held as if read; controls the person left alone show it, and Set without a
    // change writes it back.
    void takeWritten(double written);
    bool readOnShow() const { return read_ && (!readWhen_ || readWhen_()); }
    bool readHidden() const { return hidden_; }

    // Creation: finds the parameter and its scale; an absent one disables.
    void find();
    // Showing: `raw` is set; the controls follow it.
    void show();
    // The kind's own showing, for a show rule that adds to it.
    void showKind();
    // The entry, checked; `report` shows the box of a rejected one and puts the
    // focus on it. True when accepted (or when there is nothing to check).
    virtual bool check(bool report) { (void)report; return true; }
    // The check as the dialog runs it (leaving the edit, Enter, an up-down click,
    // Set), followed by the dialog's own rule.
    bool validate(bool report);
    // The kind's check after the one every entry passes first: a number typed
    // with the decimal mark the window does not show ("1.000" where a comma is
    // the mark, "45,4" where a point is) is not a number, never a guess.
    bool accepts(bool report);
    // Whether Set checks and writes this parameter: present and, unless the
    // dialog says otherwise, its control enabled.
    bool writes() const;
    // The kind's own rule: the first control enabled (true without controls).
    virtual bool enabled() const;
    // The raw value Set writes, or nothing.
    std::optional<double> rawToWrite() const;
    // The same in display units (raw ÷ scale): the value read while the controls
    // are untouched, whatever decimals they show, else the entry. What a value
    // computed from this parameter starts from, never the text shown.
    std::optional<double> held() const;
    // Whether checking the entry needs the parameter (a range check does not).
    virtual bool needsParameter() const { return true; }
    // The control that takes the focus after a rejected entry.
    virtual QWidget* focusControl() const { return controls_.isEmpty() ? nullptr : controls_.first(); }
    // The edit whose leaving and Enter the base checks (none by default), and the
    // up-down whose click checks what it stepped to.
    virtual QLineEdit* checkedEdit() const { return nullptr; }
    virtual ui::UpDown* checkedUpDown() const { return nullptr; }
    // Every edit the base watches (the checked one by default).
    virtual QList<QLineEdit*> checkedEdits() const;
    // Whether the binding stands for a parameter (a checked edit does not).
    bool isParameter() const { return parameter_; }
    // The group the kind's bindings form in a dialog (none by default), and
    // whether the group's activation takes this one now.
    virtual BoundGroup* group() const { return nullptr; }
    virtual bool activates() const { return true; }

    // Whether the person left the value alone: no edit of theirs (a key, a paste,
    // an arrow, a choice) on any control that shows it, and the controls as the
    // showing left them (a rule of the dialog's that moved them counts as a change).
    bool untouched() const;
    // The person edited a control of this value (its own, a mirror's, or one
    // keptWhileAsShown names): Set writes what the controls show.
    void touch();
    bool touched() const;
    // Whether the controls are as the showing left them (markShown records it).
    virtual bool asShown() const { return false; }
    // Whether untouched() tells the person's changes (a kind with controls of its
    // own); otherwise an unread value counts as changed only when Set's value
    // differs from the one shown.
    virtual bool knowsTouch() const { return false; }
    // Whether Set may write the person's change of an unread value: not where the
    // value written keeps parts of the one read that no control shows.
    virtual bool writableUnread() const { return true; }
    // Whether Set leaves the parameter alone instead of writing `rawOut`: its value
    // was not read and the person did not change it (or cannot, see above).
    bool keepsUnread(double rawOut) const;
    // The controls that show the value (the kind's own, or those `disables` named).
    QList<QWidget*> controls() const { return disables_ ? *disables_ : controls_; }
    // Records the controls' state as shown: the base runs it after AfterShow; a
    // dialog that shows more later (at activation) runs it again.
    void markShown();
    // The kind's record of its controls' state.
    virtual void recordShown() {}
    // Shown on more controls: `mirror` (declared after this one with the same
    // number, see sameAs) follows this binding's value and writes only while
    // this one does not.
    Bound* primary() const { return primary_; }

protected:
    // Every person's edit on these controls touches the value (see touch).
    void touchedBy(const QList<QWidget*>& controls);
    // Runs when find found (or missed) the parameter: a kind's own loading.
    virtual void loaded() {}
    // The kind's own step when a change of the person's was taken (see changed).
    virtual void taken() {}
    virtual void showValue() {}
    virtual void showAbsent() {}
    // The display value to write; nothing when the control holds none.
    virtual std::optional<double> value() const { return display(); }
    QList<QWidget*> controls_;
    bool parameter_ = true;
    bool shown_ = false;  // markShown ran since the last showing
    bool touched_ = false;  // the person edited it since markShown (the primary's counts for its mirrors)
    Bound* primary_ = nullptr;

private:
    std::optional<QList<QWidget*>> disables_;
    std::function<void(Bound&)> show_;
    std::function<std::optional<double>()> value_;
    std::function<bool()> when_;
    std::function<void(bool)> after_;
    std::function<void()> changed_;
    std::function<void()> notify_;
    std::function<bool()> enabledWhen_;
    std::function<bool()> readWhen_;
    QList<QPointer<QWidget>> kept_;
    QStringList keptShown_;
    QStringList keptState() const;
    bool unscaled_ = false;
    bool read_ = true;
    bool rawFromShow_ = false;
    bool hidden_ = false;
};

// A parameter without a control of its own: the dialog shows and computes it.
class ValueBound : public Bound {
public:
    using Bound::Bound;
};

// A parameter the dialog shows or computes with and never writes.
class InputBound : public ValueBound {
public:
    explicit InputBound(const QString& comNo);
};

// The inverter rated current, read while the hidden parameters are open: FE70
// where the type has it, FB58 stands in.
struct RatedCurrent {
    Bound* fe70 = nullptr;
    Bound* fb58 = nullptr;

    // Declares both reads at this point of the dialog's declarations.
    template <class Dialog>
    static RatedCurrent Bind(Dialog& dialog) {
        RatedCurrent r;
        r.fe70 = &dialog.template Bind<InputBound>(QStringLiteral("FE70")).hiddenRead();
        r.fb58 = &dialog.template Bind<InputBound>(QStringLiteral("FB58")).hiddenRead();
        return r;
    }
    bool present() const { return fe70->present() || fb58->present(); }
    // In amperes; 0 where the type has neither.
    double amps() const;
    // The same where FB58 is taken first (the torque-up rows).
    double ampsFb58First() const;
};

// A visible edit, with its up-down; where the shown value is scaled, the up-down
// is bound to a hidden edit whose whole number is the display value × factor.
class EditBound : public Bound {
public:
    EditBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown = nullptr, QLineEdit* hidden = nullptr);

    QLineEdit* const edit;
    ui::UpDown* const upDown;
    QLineEdit* const hidden;

    EditBound& decimals(int n);
    // Up-down position = display value × factor (the hidden edit's number).
    EditBound& positionFactor(double f);
    // Up-down position = display value × factor + offset (a signed value on an
    // up-down that starts at 0: offset 250 spans -250..250 over 0..500).
    EditBound& positionOffset(double offset);
    // The entry is in another unit: raw = entry × scale × f (5: mA in % of 20 mA,
    // 10: V in % of 10 V).
    EditBound& entryFactor(double f);
    double entryFactor() const { return entryFactor_; }
    // The up-down's range follows the parameter's limits on showing; the check
    // uses the limits themselves (a value the store holds passes untouched).
    EditBound& rangeFromLimits();
    // The range in display units worked out on showing (another parameter's value,
    // say): the up-down's range follows it and the check uses it as it stands.
    EditBound& rangeFrom(std::function<std::pair<double, double>()> range);
    // The same parameter as `primary` shown on these controls too: both show the
    // value read, each follows the other's edits, and Set writes the parameter
    // once (through this one only while the primary does not write).
    EditBound& sameAs(EditBound& primary);
    // The entry is checked against the up-down's range, not the parameter's limits.
    EditBound& checkAgainstRange();
    // With checkAgainstRange: an entry inside the range is checked against the
    // parameter's own limits too.
    EditBound& alsoLimits();
    // With checkAgainstRange: the range worked out at each check, in display
    // units (up to another edit's value as it stands now).
    EditBound& rangeAtCheck(std::function<std::pair<double, double>()> range);
    // The value shown when the parameter is absent.
    EditBound& whenAbsent(double display);
    // A value outside its range or limits is refused with this icon (the
    // warning icon by default).
    EditBound& refusedWith(ui::MsgIcon outOfRange);
    ui::MsgIcon refusedIcon() const { return refusedIcon_; }
    // On showing, the up-down's maximum (minimum) follows the parameter's high
    // (low) limit × positionFactor, truncated; the check is the kind's own.
    EditBound& maxFromLimit();
    EditBound& minFromLimit();
    // The up-down's ends from the limits as above, for a show rule of the dialog's own.
    void limitUpDown();

    bool check(bool report) override;
    // The edit's number (the last accepted one after check).
    std::optional<double> entry() const;
    // Shows a display value in the edit and moves the up-down to it.
    void setDisplay(double v);
    QWidget* focusControl() const override;
    bool needsParameter() const override { return !checkRange_; }
    QLineEdit* checkedEdit() const override { return edit; }
    ui::UpDown* checkedUpDown() const override { return upDown; }
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;
    // The range the entry is checked against, in display units (checkAgainstRange).
    std::pair<double, double> checkRange() const;

protected:
    // The other edits of the value follow an entry once it is taken.
    void taken() override;
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QString shownText_;
    std::function<std::pair<double, double>()> range_;
    std::optional<std::pair<double, double>> shownRange_;
    bool syncing_ = false;
    int decimals_ = 0;
    double positionFactor_ = 1;
    double positionOffset_ = 0;
    double entryFactor_ = 1;
    bool rangeFromLimits_ = false;
    bool checkRange_ = false;
    bool alsoLimits_ = false;
    std::function<std::pair<double, double>()> rangeAtCheck_;
    std::optional<double> absent_;
    ui::MsgIcon refusedIcon_ = ui::MsgIcon::Warning;
    bool maxFromLimit_ = false;
    bool minFromLimit_ = false;
    // The edits showing this value (the primary's list; see sameAs).
    QList<EditBound*> mirrors_;
    void follow(EditBound* from, const QString& text);
};

// A time in seconds with one decimal on the acc/dec spinner: position = tenths -
// 32767, the hidden edit holds tenths, the visible edit seconds; on showing the
// spinner's limits follow the parameter's.
class TimeBound : public Bound {
public:
    static constexpr int Offset = ui::AccDecSpinner::Offset;
    TimeBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden);

    QLineEdit* const edit;
    ui::UpDown* const upDown;
    QLineEdit* const hidden;

    bool check(bool report) override;
    // An accepted entry that leaves the tenths as they were keeps its typed form
    // ("10" stays "10"); other entries show seconds with one decimal.
    TimeBound& keepTypedForm();
    // Shows seconds: the edit, the hidden tenths and the position.
    void setSeconds(double seconds);
    // The up-down moved: the hidden edit and the edit follow.
    void positionMoved(int position);
    ui::AccDecSpinner& spinner() { return spinner_; }
    QLineEdit* checkedEdit() const override { return edit; }
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;
    // The same parameter as `primary` on these controls too (see EditBound::sameAs).
    TimeBound& sameAs(TimeBound& primary);

protected:
    void showValue() override;
    std::optional<double> value() const override;

private:
    ui::AccDecSpinner spinner_;
    QString shownText_;
    bool syncing_ = false;
    bool keepTyped_ = false;
    QList<TimeBound*> mirrors_;
    void follow(TimeBound* from, const QString& tenths);
};

// A combo whose items stand for codes (item i = codes[i]; without codes the item
// index is the code). A value without an item shows the no-match text, and Set
// writes back what was read while it stays chosen.
class ComboBound : public Bound {
public:
    ComboBound(const QString& comNo, QComboBox* combo, QList<int> codes = {});

    QComboBox* const combo;
    void setCodes(QList<int> codes) { codes_ = std::move(codes); }
    // The same parameter on another combo with the same items, kept in step.
    ComboBound& sameAs(ComboBound& primary);
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QList<int> codes_;
    bool placeholder_ = false;
    int shownItem_ = -2;
    bool syncing_ = false;
};

// Check boxes on bits of one value. A box is on when its bit is set (clear, when
// inverted); a bit of 0 stands for the whole value (not 0). Set writes the value
// read with the boxes' bits replaced, so bits no box shows are kept.
class BitsBound : public Bound {
public:
    struct Box {
        QCheckBox* box;
        int bit;
    };
    BitsBound(const QString& comNo, QList<Box> boxes, bool inverted = false);

    const QList<Box> boxes;
    const bool inverted;
    // The bits the boxes show now, combined with the bits they do not show.
    qint64 mask() const;
    // Whether every box is as showing left it.
    bool unchanged() const;
    bool asShown() const override { return unchanged(); }
    bool knowsTouch() const override { return true; }
    // Bits no box shows are kept from the value read: without it, nothing to write.
    bool writableUnread() const override;
    // While one of the boxes is enabled.
    bool enabled() const override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QList<bool> shown_;
};

// Radio buttons with codes; a value without a button checks `other` (or nothing),
// an absent parameter checks `absent`.
class RadioBound : public Bound {
public:
    RadioBound(const QString& comNo, QList<QRadioButton*> buttons, QList<int> codes = {});

    const QList<QRadioButton*> buttons;
    RadioBound& otherChoice(int button);
    RadioBound& absentChoice(int button);
    // The same parameter on other buttons (the same codes), kept in step.
    RadioBound& sameAs(RadioBound& primary);
    // The checked button, -1 for none.
    int chosen() const;
    // While one of the buttons is enabled.
    bool enabled() const override;
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    int shownChoice_ = -2;
    bool syncing_ = false;
    QList<int> codes_;
    int other_ = -1;
    int absent_ = -1;
};

// A parameter with a check of the dialog's own (the entry spread over controls
// that no other kind covers): `check(report)` checks it, `focus()` names the
// control a rejected entry takes the focus to. The dialog gives the value with
// valueWith.
class CheckedBound : public Bound {
public:
    CheckedBound(const QString& comNo, std::function<bool(bool report)> check, std::function<QWidget*()> focus);
    bool check(bool report) override { return check_(report); }
    QWidget* focusControl() const override { return focus_(); }
    bool needsParameter() const override { return false; }

private:
    std::function<bool(bool)> check_;
    std::function<QWidget*()> focus_;
};

// An edit that is no parameter (a count, a value the dialog works with): the
// base checks it on leaving, on Enter, on its up-down's click and at Set, like
// a bound edit, and never reads or writes it.
class CheckedEdit : public Bound {
public:
    CheckedEdit(QLineEdit* edit, std::function<bool(bool report)> check, ui::UpDown* upDown = nullptr);

    QLineEdit* const edit;
    ui::UpDown* const upDown;
    bool check(bool report) override { return check_(report); }
    bool needsParameter() const override { return false; }
    QWidget* focusControl() const override;
    QLineEdit* checkedEdit() const override { return edit; }
    ui::UpDown* checkedUpDown() const override { return upDown; }

private:
    std::function<bool(bool)> check_;
};

// The controls that values written together are worked out from (a
// characteristic's points): while they are as the showing left them and the
// person edited none of them, keptAsShown() holds, and the values keep what is
// held, all of them; otherwise each is written as the controls show it. One
// watch per line, since one input's points may be worked out from other
// controls than another's.
class ShownControls : public Bound {
public:
    explicit ShownControls(QList<QWidget*> controls);
    bool needsParameter() const override { return false; }
};

// A capacity in watts shown in one of two groups: watts (up to the watt
// up-down's maximum, in steps of ten) or kilowatts with two decimals. The value
// is held in watts; stepping past an end or an entry beyond it turns to the
// other group. Set writes watts × scale, or kilowatts × scale where the
// parameter holds kilowatts (heldInKw). The resistor conversion
// (store::ConvertBrakingResistor) takes watts().
class CapacityPair : public Bound {
public:
    CapacityPair(const QString& comNo, QLineEdit* wattEdit, ui::UpDown* wattUd, QLineEdit* kwEdit, ui::UpDown* kwUd);

    QLineEdit *const wattEdit, *const kwEdit;
    ui::UpDown *const wattUd, *const kwUd;

    // Whether the parameter holds kilowatts (the showing and Set convert).
    CapacityPair& heldInKw(std::function<bool()> kw);
    // Runs after the groups turned (the dialog enables what it must).
    CapacityPair& onGroupTurned(std::function<void()> turned);
    // The watts shown when the parameter is absent.
    CapacityPair& whenAbsent(double watts);
    // An edit showing the placeholder (MsgNoMatch) is left alone while `leaving`
    // says so (leaving the edit, not Set, where it counts as no number).
    CapacityPair& leavesPlaceholder(std::function<bool()> leaving);

    // Whether the watt group shows.
    bool wattsShown() const;
    // The entry in watts; nothing when the shown edit holds no number.
    std::optional<double> watts() const;
    // Shows watts in the group that fits.
    void showWatts(double watts);

    bool check(bool report) override;
    QWidget* focusControl() const override;
    QLineEdit* checkedEdit() const override { return wattsShown() ? wattEdit : kwEdit; }
    QList<QLineEdit*> checkedEdits() const override { return {wattEdit, kwEdit}; }
    bool needsParameter() const override { return false; }
    bool enabled() const override;
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    void showGroup(bool watts);
    void stepped(bool wattGroup, bool up);
    std::function<bool()> kw_;
    std::function<void()> turned_;
    std::function<bool()> leaving_;
    double absent_ = 0;
    QString shownText_;
};

// A combo whose items are numbers (capacities, say): the value is the number its
// text shows; the showing picks the item that shows the value (none: the text
// alone). Set writes back the value read while the combo is as shown.
class NumberComboBound : public Bound {
public:
    NumberComboBound(const QString& comNo, QComboBox* combo);

    QComboBox* const combo;
    // The text of a value (the form the items are written in).
    NumberComboBound& itemText(std::function<QString(double)> text);
    // The number the combo's text shows, or nothing.
    std::optional<double> number() const;
    // The same parameter on another combo, kept in step.
    NumberComboBound& sameAs(NumberComboBound& primary);
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    std::optional<double> value() const override { return number(); }

private:
    std::function<QString(double)> text_;
    std::optional<std::pair<int, QString>> shown_;
    bool syncing_ = false;
};

// A check box over a whole value: ticked unless the value is the off code (or
// only at the on code); Set
// writes the on or off code (display units), or back the value read while the
// box is as shown, so a code no state names is kept.
class CheckBound : public Bound {
public:
    CheckBound(const QString& comNo, QCheckBox* box, int on = 1, int off = 0);

    QCheckBox* const box;
    // The codes (a dialog may set them from the type-info file after declaring).
    CheckBound& codes(int on, int off);
    // Ticked only at the on code (any other value unticks it).
    CheckBound& onlyAtOn();
    // An absent parameter shows the box ticked.
    CheckBound& absentTicked();
    // The box's state as the showing left it.
    bool shownChecked() const { return shownChecked_; }
    // The same parameter on another box, kept in step (a mirror on another page).
    CheckBound& sameAs(CheckBound& primary);
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    int on_, off_;
    bool onlyAtOn_ = false;
    bool absentTicked_ = false;
    bool shownChecked_ = false;
    QList<CheckBound*> mirrors_;
};

// A check box that switches an edit off: unticked stands for the off code (0,
// or a sentinel such as every value from 8001 up); ticked, the edit holds the
// value. The edit shows the value read (the off display where it is off). Set
// writes the off code while unticked (nothing, with keptWhenOff), otherwise the
// entry; while ticked an entry that would write the off code is refused as out
// of range. Writes while the box is enabled (and, with keptWhenOff, ticked).
class SwitchedEdit : public EditBound {
public:
    SwitchedEdit(const QString& comNo, QCheckBox* box, QLineEdit* edit, ui::UpDown* upDown = nullptr,
                 QLineEdit* hidden = nullptr);

    QCheckBox* const box;
    SwitchedEdit& offCode(double display);
    // Every value from `display` up is off; the edit then shows `shown`.
    SwitchedEdit& offFrom(double display, double shown);
    // Unticked, Set leaves the parameter as it is.
    SwitchedEdit& keptWhenOff();
    // Ticked, the off code typed is an entry like any other inside the
    // parameter's limits (a count of 0): Set writes it as shown.
    SwitchedEdit& offCodeTyped();
    bool isOff(double display) const;
    bool check(bool report) override;
    bool enabled() const override;
    bool asShown() const override;
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    double off_ = 0;
    std::optional<double> offFrom_;
    double offShown_ = 0;
    bool keptOff_ = false;
    bool offTyped_ = false;
    bool shownChecked_ = false;
};

// Check boxes and radio buttons that together give one code. Each choice names
// its code and the buttons it checks: on showing, the boxes it names are ticked
// and the others not, the radios it names are checked; a code no choice names
// shows `otherChoice` (the first by default), and so does an absent parameter.
// Set writes the code of the choice that names the most buttons, all checked
// (the first of equals; the buttons it does not name are free, so a box under an
// unticked one counts for nothing), nothing where none fits, or back the value
// read while every button is as shown.
class ChoiceBound : public Bound {
public:
    struct Choice {
        int code;
        QList<QAbstractButton*> on;
    };
    ChoiceBound(const QString& comNo, QList<QAbstractButton*> buttons, QList<Choice> choices);

    const QList<QAbstractButton*> buttons;
    // A choice's code from the type-info file, set after declaring.
    ChoiceBound& code(int choice, int code);
    ChoiceBound& otherChoice(int choice);
    // The choice the buttons make now, -1 for none.
    int chosen() const;
    bool asShown() const override;
    bool knowsTouch() const override { return true; }
    void recordShown() override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    void showChoice(int choice);
    QList<Choice> choices_;
    int other_ = 0;
    QList<bool> shown_;
};

// The braking resistor 0308 in ohms on an up-down of tenths. Shown: the value
// read, or 70 ohms where the type lacks it or converts (flug >= 1). Set writes
// (unscaled) the ohms × scale (the value read while the text is as shown), or,
// where the type converts, store::ConvertBrakingResistor of the ohms and the
// capacity's watts × its scale; nothing where an entry is no number. The entry
// is checked by the dialog (its own messages); `flug` is read when used.
class ResistorBound : public Bound {
public:
    // The up-down steps `hidden` (tenths); the edit shows them as ohms.
    ResistorBound(const QString& comNo, QLineEdit* edit, ui::UpDown* tenths, QLineEdit* hidden, const int& flug);
    // The capacity the conversion takes (declared after, as Set writes 0309 after 0308).
    ResistorBound& convertsWith(const CapacityPair& capacity);

    QLineEdit* const edit;
    ui::UpDown* const tenths;
    // The text as the showing left it (the no-match text on a converting type).
    const QString& shownText() const { return shownText_; }
    // What Set writes for the entries now (no untouched or unread rule).
    std::optional<double> toWrite() const { return value(); }
    bool enabled() const override;
    void recordShown() override { shownText_ = edit->text(); }

protected:
    void showValue() override;
    void showAbsent() override { showValue(); }
    std::optional<double> value() const override;

private:
    const CapacityPair* capacity_ = nullptr;
    const int& flug_;
    QString shownText_;
};

// What Set writes to 0308 for these entries (see ResistorBound).
std::optional<double> ResistorToWrite(const QString& ohmsText, const QString& shownOhms, const Bound& resistance,
                                      const CapacityPair* capacity, int flug);

}  // namespace dialogs
