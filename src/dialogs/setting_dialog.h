#pragma once
// The life cycle every setting dialog shares, written once. A dialog creates its
// components, declares its parameter-bound controls, its write plan, its buttons
// and its caption table, and calls FormCreate; the base then places it below the
// main window, reads the captions, finds the parameters (an absent one disables
// its controls and is never written), reads and shows the values on showing,
// checks an edit when it is left or Enter is pressed, and on Set checks every
// enabled entry, writes with "W" through the plan, refreshes the table and
// closes. Inside the Easy Setting wizard it shows Next, Back and Cancel in place
// of Set. A dialog adds only its own rules through the hooks.
//
// A dialog declares, in its constructor:
//     auto& ul = Bind<EditBound>("0012", ulDisp, ulUd).decimals(1);   // see bound_controls.h
//     auto& ll = Bind<EditBound>("0013", llDisp, llUd).decimals(1);
//     auto& fn = Bind<terminals::TerminalFunctionCombo>(combo, "SS1+", holder);  // terminals/terminal_combo.h
//     Plan().value(ll)                                     // the order Set writes in
//           .run([this] { writeContactModes(); })          // a command between writes
//           .value(runMode).onlyIf([this] { return askYes(69); })  // a question
//           .groups()                                       // the terminals' pending codes
//           .value(fn)                                      // the terminal's function parameter
//           .companion([this] { return dbWindow(); })       // a companion window's Set
//           .rest();                                        // every other writing binding
//     UseButtons(BtnSet, BtnNext, BtnBack, BtnCancel);
//     UseHelpContext(14);
//     UseCaptions({{"", "Std10", "Form"}, {"Label1", "Std10", "Label1"}});
//     FormCreate();
// Without a plan Set writes every writing binding in declaration order (and the
// companion's Set, when one is declared, last). No dialog calls the I/O object's
// read or write by hand.
//
// Bindings of a kind that acts as a group (the terminal-function combos, see
// BoundGroup) get their protocol from the base: the activation after the
// showing (FormActivate), their check at Set, their step before the writes
// (where the plan names groups(), else before the first step), showing again
// what another window changed, and the close.
#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dialogs/bound_controls.h"
#include "dialogs/live_io.h"
#include "dialogs/wizard_state.h"

namespace dialogs {

enum class WizardRole { None, First, Middle, Last };

class TSettingDialog;

// One write that a plan step works out when it runs (a terminal's function
// parameter, chosen at Set).
struct ParaWrite {
    int index = -1;
    double raw = 0;
    QString command = QStringLiteral("W");
};

// The order in which Set writes. Each call adds one step; onlyIf makes the step
// just added conditional (asked when its turn comes, so a question box comes up
// between the writes before and after it). Bound values are taken before the
// first write; the other steps run in their turn.
class WritePlan {
public:
    // The binding's value, written when the binding writes.
    WritePlan& value(Bound& b);
    // Several bindings as one step (one onlyIf for all).
    WritePlan& values(QList<Bound*> group);
    // The binding's parameter with a value of the step's own (display units ×
    // the binding's scale), written whenever the parameter is present.
    WritePlan& value(Bound& b, std::function<std::optional<double>()> display);
    // A value whose parameter is chosen when the step runs; nothing writes nothing.
    WritePlan& write(std::function<std::optional<ParaWrite>()> chosen);
    // A command between writes (a contact-mode command, pending codes).
    WritePlan& run(std::function<void()> command);
    // The companion window's Set (its writes, its close), when it is open.
    WritePlan& companion(std::function<TSettingDialog*()> window);
    // Every writing binding no step names, in declaration order.
    WritePlan& rest();
    // The bound groups' step before their writes (the terminal combos' pending
    // codes); `own`, where given, runs in its place. Without it the step runs
    // before the plan's first step.
    WritePlan& groups(std::function<void()> own = {});
    // The step just added runs only when `when` says so at its turn.
    WritePlan& onlyIf(std::function<bool()> when);

    bool declared() const { return !steps_.empty(); }
    bool namesGroups() const;
    // Runs the steps in their order over `bindings` (the pool of the rest step),
    // with the link state `online`: what Set runs. A window that is no setting
    // dialog runs a plan of its own through it.
    void Execute(const QList<Bound*>& bindings, bool online) const;

private:
    friend class TSettingDialog;
    enum class Kind { Values, Own, Chosen, Command, Companion, Rest, Groups };
    struct Step {
        Kind kind;
        QList<Bound*> bounds;
        std::function<std::optional<double>()> display;
        std::function<std::optional<ParaWrite>()> chosen;
        std::function<void()> command;
        std::function<TSettingDialog*()> window;
        std::function<bool()> when;
    };
    std::vector<Step> steps_;
};

// One caption: the component's object name ("" for the form's own caption), the
// language section and the key. A missing key reads "?".
struct Caption {
    const char* component;
    const char* section;
    const char* key;
};

// The bindings of each group kind among these, in declared order.
std::vector<std::pair<BoundGroup*, QList<Bound*>>> GroupsOf(const QList<Bound*>& bounds);

// Reads the raw values of these bindings (the absent ones skipped), each
// truncated toward zero: what the showing and ReadBindings run. A binding whose
// read failed holds the table's value and is marked unread.
void ReadBounds(const QList<Bound*>& bounds, bool online);
// The box that names the parameters a showing could not read (the write
// routine's messages with one title a line); nothing when there are none.
void ReportUnread(const QList<int>& indexes);

class TSettingDialog : public QDialog {
    Q_OBJECT
public:
    TSettingDialog(QWidget* owner, const char* name, WizardRole role = WizardRole::None);
    ~TSettingDialog() override;

    WizardRole Role() const { return role_; }
    // Whether the dialog runs as a page of the wizard now.
    bool InWizard() const;
    // The link test's result on showing (and again on Set).
    bool Online = false;

    // ---- Declarations, made by the dialog's constructor before FormCreate.

    // A bound control; Set writes them in the order they were declared.
    template <class B, class... Args>
    B& Bind(Args&&... args) {
        auto b = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *b;
        bindings_.push_back(std::move(b));
        return ref;
    }
    // The dialog's own buttons: Set, and the wizard's Next, Back, Cancel and
    // finish (any may be missing). Set and Next (and finish) run the Set steps.
    void UseButtons(QPushButton* set, QPushButton* next = nullptr, QPushButton* back = nullptr,
                    QPushButton* cancel = nullptr, QPushButton* finish = nullptr);
    void UseCaptions(QList<Caption> captions) { captions_ = std::move(captions); }
    // The order Set writes in (see WritePlan); without it, every writing binding
    // in declaration order.
    WritePlan& Plan() { return plan_; }
    // A companion window (opened beside this dialog): while `window` gives one,
    // this dialog's Set checks its entries after its own, and the default plan
    // ends with its Set.
    void UseCompanion(std::function<TSettingDialog*()> window) { companions_.push_back(std::move(window)); }
    // F1 shows the program's help at this context.
    void UseHelpContext(int context) { helpContext_ = context; }

    const std::vector<std::unique_ptr<Bound>>& Bindings() const { return bindings_; }
    // The buttons the dialog named for each role (nullptr where it has none).
    QPushButton* SetButton() const { return set_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* FinishButton() const { return finish_; }

    // ---- The steps.

    // Creation: placement below the main window, captions, parameters.
    void FormCreate();
    // Showing (runs when the dialog is shown).
    void FormShow();
    // Set, Next and finish.
    void BtnSetClick(QPushButton* sender);
    void BtnBackClick();
    void BtnCancelClick();
    // Whether the dialog may close now.
    bool FormCloseQuery();
    // Shows the buttons of the current mode: Set, or the wizard's.
    void PrepareButtons();
    // Every entry Set would check, each rejected one reported: what another
    // dialog's Set runs before it calls this one's.
    bool CheckEntries();
    // Records every binding's controls as shown (Set without a change then
    // writes back what was read). The base runs it after AfterShow; a dialog
    // that shows more at activation runs it again.
    void MarkShown();
    // Set run from the host window: this companion's writes and close, the
    // host's flags kept.
    void SetAsCompanion();
    // The activation: every bound group takes what it stands for now (the
    // terminal combos their terminals, read once for all), then the dialog's own
    // steps (AfterActivate). The base runs it after the whole showing
    // (`showing`) and, as ActivationMode says, at a window activation; never
    // inside itself, so a box it shows does not start it again. At any other
    // activation a group whose controls no longer show what they stand for
    // (another window changed it) shows it again (BoundGroup::reshow).
    void FormActivate(bool showing = false);
    // Opens the dialog beside `dialog` (nullptr: the active modal one), without
    // modality: both take the input while `dialog` runs modally, a box blocks both.
    // It stays open, with the person's choices, when `dialog` is Set or closed,
    // until its own Set or Cancel, and stands so beside the next setting dialog
    // shown modally meanwhile (a wizard's next page); the InputErrorFlag and
    // SetDoneFlag of the dialog it stands beside are given back when this one
    // closes while that one is open.
    void ShowBeside(QWidget* dialog = nullptr);
    // Another window changed what a group stands for: its controls show it again
    // now (not at a later activation), unless the dialog's own activation or Set
    // runs; the person's choices that stand stay.
    void FollowGroups();

    void done(int result) override;

    // A window wrote a parameter (see table::SetWriteNotice): every open dialog
    // not writing itself holds the value written as if it had read it.
    static void TakeWritten(int index, double raw);

protected:
    // Captions of the table; a dialog adds the captions that depend on its state.
    virtual void ApplyLanguage();
    // Finds every bound parameter; a dialog adds its type-info keys and lists.
    virtual void LoadParameterInfo();

    // Hooks around the steps.
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    // Set: the dialog's own checks after the bound entries passed; false stops.
    virtual bool CheckOwnEntries() { return true; }
    virtual void BeforeWrites() {}
    virtual void AfterWrites() {}
    // A page with tabs of its own walks them first: true when Next or Back moved
    // to another tab and the page stays open.
    virtual bool StepForward() { return false; }
    virtual bool StepBack() { return false; }
    // The dialog closes, whichever way (after the close check passed).
    virtual void FormClose() {}
    // While it closes: whether by its own Set (the shared SetDoneFlag may be
    // another window's, one open beside it).
    bool ClosedBySet() const { return closedBySet_; }

    // After each change the base took (see Bound::onChange), once every binding's
    // own onChange ran and the declared enabling was weighed again.
    virtual void AfterChange() {}
    // Weighs every declared enabling rule (Bound::enabledWhen) now.
    void UpdateEnabled();
    // A mark of the dialog's own while `control` holds the focus (a chart drawing
    // red the part the control sets): `focused(true)` when it takes the focus,
    // `focused(false)` when the person leaves it (a box, a popup or another window
    // taking the focus is no leaving). An edit's mark runs after its entry's check.
    // The one way a dialog follows the focus: no dialog watches the application's
    // focus itself.
    // The marks end in the base's destructor, before the bindings go and before
    // the window's hiding moves the focus.
    void MarkWhileFocused(QWidget* control, std::function<void(bool focused)> focused);
    // Declared enabling of controls that stand for no parameter of their own (a
    // label, a box that opens others): enabled while `rule` holds, weighed with
    // the bindings' rules (see Bound::enabledWhen).
    void EnableWhen(QList<QWidget*> controls, std::function<bool()> rule);

    // Reads these bindings' raw values again (a dialog that re-reads at its
    // activation what another window may have changed); nothing is shown.
    void ReadBindings(const QList<Bound*>& bounds, bool online);

    // ---- Live I/O (live_io.h): reads and writes while the dialog is open.

    // The dialog's poll, made on first use (see LivePoll): it runs while the
    // dialog is active and stops when it closes.
    LivePoll& UsePoll(int intervalMs);
    LivePoll* Poll() const { return poll_.get(); }
    // A write straight to the inverter outside Set (a calibration step, a test
    // run's data), the store left alone; remembered for PutBackLiveWrites. True
    // when written (a failure shows the write routine's box).
    bool WriteLive(Bound& b, double raw);
    // A live write that is a command (a start), never put back.
    static bool SendLive(Bound& b, double raw) { return LiveWrites::send(b, raw); }
    // Commands with "P" to hidden parameters (a test run's), the access code in
    // around them; stops at the first that fails. True when all went out.
    static bool SendHidden(const QList<std::pair<Bound*, double>>& writes, bool report = true) {
        return LiveWrites::sendHidden(writes, report);
    }
    // A live read that leaves the store alone; a failure shows the write routine's box.
    static std::optional<double> ReadLive(const Bound& b) { return LiveWrites::read(b); }
    // A live write since the showing left a value other than the one read.
    bool LiveWritesToPutBack() const;
    // Writes back, in declared order, the value read of each binding a live write
    // changed, then forgets the live writes (a close without Set undoing them).
    void PutBackLiveWrites();
    // A close without Set puts back what the live writes changed, the link
    // tested first. While `wanted` says so, `step` runs at every close, online,
    // before that (a test's motor stopped first).
    void UseLiveClose(std::function<bool()> wanted, std::function<void()> step) {
        liveCloseWanted_ = std::move(wanted);
        liveCloseStep_ = std::move(step);
    }

    // How the activation follows the window's activations.
    enum class Activation {
        // The showing runs it; a later window activation only shows again what
        // another window changed.
        AtShowing,
        // Every window activation runs it, the groups' steps included.
        EveryTime,
    };
    Activation ActivationMode = Activation::AtShowing;
    // The dialog's own steps of the activation, after the groups'.
    virtual void AfterActivate() {}
    // The dialog's own steps at a later window activation (in place of
    // AfterActivate), after its groups showed again what another window changed
    // (each such binding's onChange ran and the enabling was weighed again): what
    // it works out from the terminals' value it works out again. By default
    // none: what the person chose here besides stays.
    virtual void AfterReshow() {}
    // Whether this window activation runs the activation again (a dialog that
    // does so only on coming back from a given window). By default only a dialog
    // whose activation runs every time: a later activation changes nothing of
    // what the person sees, so a click never changes the window under it.
    virtual bool ReactivatesNow() { return ActivationMode == Activation::EveryTime; }
    // The link state the running activation works with (tested once per activation).
    bool ActivationOnline();
    // While the activation runs.
    bool Activating() const { return activating_; }
    // Set: the dialog's checks that come before the groups' (rows typed in a
    // window beside it and not yet taken); false stops.
    virtual bool CheckBeforeGroups() { return true; }

    // While Set (or the close after it) checks the entries: a rule that follows an
    // edit the person left need not run again then.
    bool InSet() const { return inSet_; }

    // What a dialog's Part leaves out of the life cycle.
    bool ShowClearsFlags = true;  // showing clears WizardBackFlag, InputErrorFlag, SetDoneFlag
    bool SetMarksDone = true;     // Set sets SetDoneFlag
    bool CancelOutsideWizard = false;  // the Cancel button shows outside the wizard too
    // Next writes the page shown before it turns to the next tab (SetDoneFlag is
    // cleared again while the dialog stays open); otherwise it only turns.
    bool NextWritesEachPage = false;
    // Set (and the close after it) checks every entry even after a rejected one,
    // each rejection showing its own box; otherwise it stops at the first.
    bool CheckAllEntries = false;

    void showEvent(QShowEvent* e) override;
    // After the whole showing (a dialog's own showing reads on after the base's):
    // the box naming the parameters it could not read.
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The entry path's events: Enter and leaving a bound edit.
    bool entryEvent(QObject* watched, QEvent* e);
    // The bound control whose edit is `w`, or nullptr.
    Bound* boundOfEdit(QObject* w) const;
    // A binding's change: the rules weighed again, then AfterChange.
    void ValuesChanged();
    // Runs the write plan (or the default one).
    void runPlan();
    // The bindings as one list, and their groups.
    QList<Bound*> boundList() const;
    // The groups' checks at Set.
    bool checkGroups();
    // Every check Set runs before it writes, in order (the companions' aside).
    bool checkAll();
    bool activating_ = false;
    std::optional<bool> activationOnline_;
    // The open companions' entries.
    bool checkCompanions();
    // Whether Set checks this binding's entry: a writing one, an enabled checked
    // edit, or an enabled mirror whose entry the binding it mirrors does not hold.
    bool checkedAtSet(const Bound& b) const;
    // Every enabled entry, in declared order; false at the first rejected one
    // (its box shown, the focus on it).
    bool checkEntries();
    bool leavingForCancel() const;

    WizardRole role_;
    std::vector<std::unique_ptr<Bound>> bindings_;
    WritePlan plan_;
    std::vector<std::function<TSettingDialog*()>> companions_;
    QList<Caption> captions_;
    int helpContext_ = 0;
    QPushButton *set_ = nullptr, *next_ = nullptr, *back_ = nullptr, *cancel_ = nullptr, *finish_ = nullptr;
    bool wizardClose_ = false;  // closing by Next, Back or finish
    // Next reads as the finish while the page is the last step the type offers;
    // its own caption is kept meanwhile.
    void captionNext(bool finishes);
    bool nextFinishes_ = false;
    QString nextText_;
    bool setClose_ = false;     // closing by Set
    bool closedBySet_ = false;
    bool inSet_ = false;
    bool checkingLeave_ = false;  // a left edit's check runs (its box may move the focus)
    // ---- Live I/O
    // The live writes since the showing.
    LiveWrites liveWrites_;
    std::unique_ptr<LivePoll> poll_;
    std::function<bool()> liveCloseWanted_;
    std::function<void()> liveCloseStep_;
    // The close's live steps: the poll stopped, then (online) the dialog's close
    // step and the put-back of a close without Set.
    void closeLive(bool bySet);
    // The groups whose controls no longer show what they stand for (another
    // window changed it) show it again.
    void reshowStale();
    // Marks the controls of the unread bindings (and clears the marks of the
    // others): they show the table's value, not the inverter's.
    void markUnread();
    // The controls marked unread, with their own palettes.
    std::map<QPointer<QWidget>, QPalette> unreadMarks_;
    // The rules of EnableWhen.
    std::vector<std::pair<QList<QPointer<QWidget>>, std::function<bool()>>> enableRules_;
    // The marks of MarkWhileFocused, by control.
    std::vector<std::pair<QPointer<QWidget>, std::function<void(bool)>>> focusMarks_;
    // The controls disabled because their value cannot be written unread.
    QList<QPointer<QWidget>> unreadDisabled_;
    // The flags of the dialog this one was opened beside, given back on closing.
    std::optional<std::pair<bool, bool>> besideFlags_;
    // That dialog, where one was named (the flags go back only while it is open).
    std::optional<QPointer<QWidget>> besideOf_;
};

}  // namespace dialogs
