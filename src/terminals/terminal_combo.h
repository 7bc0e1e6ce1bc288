#pragma once
// The terminal-function combo: the input terminal that carries one function
// (forward run, preset speed 1, ...), chosen in a combo of the terminals that can
// take it. One bound control kind for every dialog that assigns a terminal; its
// output twin (OutputFunctionCombo, below) does the same on the output terminals.
//
// A dialog declares it like any binding and lets the base do the rest:
//     auto& ss1 = Bind<terminals::TerminalFunctionCombo>(combo1, "SS1+", holder1);
//     ...
//     Plan().groups()                      // the confirmed modes (before the first step if not named)
//           .values({&ss1, &ss2});         // the terminals' function parameters
//     void BtnTBSetClick() { ShowTerminalsBeside(this); }
// The combos are views of the terminals' value (Terminals()): a choice changes
// it, and the terminal dialog beside the dialog shows it. The dialog's combos
// form one group (dialogs::BoundGroup): the base activates them together after
// the showing (activate: a new visit, what the inverter holds), checks them at
// Set (checkClash), writes the confirmed modes before their writes
// (makePending), shows the value again when another window changed it
// (reshow), and at the close keeps what Set wrote or drops the visit's
// choices. What a combo shows is worked out from the value whenever it is
// shown; a person's choice, with its questions, changes the value in one step
// after the last answer.
// Loading (with the parameters) reads the function's code from the type info
// ("TB(SS1+)") and lists the terminals that can take it; a type without the code
// disables the combo. The combo then keeps the protocol: entering remembers the
// terminal, the drop-down offers terminals only (the placeholder goes), choosing
// an analog terminal asks to make it a contact input, choosing a terminal asks
// before the function moves (Cancel keeps the previous one), leaving warns of a
// function on two terminals and shows the placeholder when no terminal is
// chosen. Set writes the code the value shows for the chosen terminal to its
// function parameter.
#include <QComboBox>
#include <QObject>

#include "dialogs/bound_controls.h"
#include "dialogs/setting_dialog.h"
#include "terminals/terminal_assignment.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"

namespace ui {
class UpDown;
}

namespace terminals {

// A combo that tells before its list drops down.
class FunctionComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void dropDown();
};

class TerminalFunctionCombo : public QObject, public dialogs::Bound {
    Q_OBJECT
public:
    static constexpr int None = 999;  // no code, no terminal

    // `function`: the function part of the type-info key ("SS1+"). `holder`, where
    // the dialog shows the code (a hidden up-down), follows the code held.
    TerminalFunctionCombo(QComboBox* combo, const QString& function, ui::UpDown* holder = nullptr);
    ~TerminalFunctionCombo() override;

    QComboBox* const combo;
    ui::UpDown* const holder;
    const QString function;
    // The terminals it chooses among.
    const Side side;

    // Choosing an analog terminal asks first to make it a contact input (on by default).
    TerminalFunctionCombo& confirmsAnalog(bool on);
    // At activation, a function found on no terminal is looked for in the first
    // terminal's code too.
    TerminalFunctionCombo& searchesFirstTerminal(bool on);
    // The dialog's own search at activation, in place of the search by name (a
    // dialog whose functions share a name, or that looks for exact codes).
    TerminalFunctionCombo& findsWith(std::function<FoundFunction()> find);
    // The first item of the list counts as no terminal at activation: the
    // placeholder shows, nothing is pending. Chosen by the person, it is a
    // terminal like any other.
    TerminalFunctionCombo& firstItemIsNone();
    // The first terminal of the list counts as none, its code kept: at activation the function
    // found there shows the placeholder (its code kept, the row in foundRow).
    // Chosen by the person, it is a terminal like any other.
    TerminalFunctionCombo& firstTerminalIsNone(bool on);
    // Runs after the person chose a terminal (with the terminal's name), before
    // the binding's onChange; what the dialog works out from the terminal shown
    // belongs in onChange, which runs after following too.
    TerminalFunctionCombo& afterChoice(std::function<void(const QString&)> chosen);
    // A change of the current item counts as a choice (not the person's activation
    // alone): a choice made by keys or by the program is handled too.
    TerminalFunctionCombo& changesOnIndex();
    // The dialog runs enter and exit from its focus marks, in place of the
    // combo's own filter (entering and leaving on its own terms).
    TerminalFunctionCombo& enteredByDialog();
    // An analog terminal is neither marked at activation as in analog use nor shown
    // as a contact input when chosen (on by default).
    TerminalFunctionCombo& marksAnalogUse(bool on);
    // makePending writes an analog terminal's confirmed contact mode only while `when` holds.
    TerminalFunctionCombo& contactModeWhen(std::function<bool()> when);
    // The activation leaves the combo alone (and tests no link for it) while the
    // type lacks its function.
    TerminalFunctionCombo& activatesOnlyAvailable();

    // The function's code (None when the type lacks it), the terminal row chosen
    // (-1 none), the code Set writes (None none) and the last terminal item.
    int code() const { return code_; }
    int row() const;
    int heldCode() const;
    int lastItem() const { return last_; }
    // The row the last activation found the function on (-1 none).
    int foundRow() const { return found_; }
    // Whether the type has the function (its combo may be enabled).
    bool available() const { return code_ != None && f110_ >= 0; }

    // The dialog's activation: the terminals' codes as they are now (read once
    // for all combos), each combo on the terminal that carries its function, its
    // code pending there, an analog terminal in analog use marked.
    static void activate(const QList<TerminalFunctionCombo*>& combos, bool online);
    // The value changed in another window: a combo whose terminal still carries
    // its function stays, any other goes where the function is now, as at the
    // activation.
    static void reshow(const QList<TerminalFunctionCombo*>& combos, bool online);
    // Set: each chosen terminal's parameter, and the mode the person confirmed
    // for an analog terminal a combo stands on written.
    static void makePending(const QList<TerminalFunctionCombo*>& combos, bool online);
    // After Set: what the combos wrote is held.
    static void keepWritten(const QList<TerminalFunctionCombo*>& combos);
    // Whether the combo shows what the value shows for its function: the terminal
    // it names carries it (with the code shown), or a sibling of `combos` in a
    // clash of the person's names it too, or it names none and the function is
    // on no terminal it would show.
    bool showsValue(const QList<TerminalFunctionCombo*>& combos) const;
    // The terminal two enabled combos of one side name, or "" (Set shows the warning).
    static QString clash(const QList<TerminalFunctionCombo*>& combos);
    // The warning box of a clash; false when there is one.
    static bool checkClash(const QList<TerminalFunctionCombo*>& combos);

    bool enabled() const override;
    QWidget* focusControl() const override { return combo; }
    dialogs::BoundGroup* group() const override;
    bool activates() const override { return !onlyAvailable_ || available(); }
    // The dialog's rules (grey analog terminals) may set the text colour.
    bool chosenByPerson() const;

    // The handlers, run by the combo's own events.
    void enter();
    void dropDown();
    void change();
    void exit();

protected:
    TerminalFunctionCombo(Side side, QComboBox* combo, const QString& function, ui::UpDown* holder);
    void loaded() override;
    std::optional<double> value() const override;
    // The combo's own entering and leaving (no entry check): entering remembers
    // the terminal that a refused reassignment goes back to; leaving, unless to
    // a popup or another window, warns of a function on two terminals or shows
    // the placeholder. A kind, not a dialog, so it needs its own filter.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The terminal names of the side, in row order.
    const QStringList& names() const;
    int rowOfName(const QString& name) const;
    // The function parameter of a terminal row (-1 none).
    int parameterOf(int row) const;
    // Where the function is now (the activation's search).
    FoundFunction find() const;
    // A new visit: the codes of the combos' sides and the analog modes as the
    // inverter holds them.
    static void loadCodes(const QList<TerminalFunctionCombo*>& combos, bool online);
    // Whether a code is the function's (either logic where codes come in pairs).
    bool carries(int code) const;
    // Where the function is now, the first terminal searched too where asked.
    FoundFunction found() const;
    // Where the activation puts the combo now (row -1: the placeholder).
    FoundFunction placement() const;
    // The combo names a terminal whose function a sibling of `combos` names there.
    bool standsByClash(const QList<TerminalFunctionCombo*>& combos) const;
    // The activation of one combo: on the terminal that carries its function.
    void place(bool online);
    void select(int row);
    void showNone();
    void leaveNone();
    void hold(int code);
    int previous_ = -1;  // the item when the combo was entered
    int code_ = None;
    int held_ = None;
    int last_ = -1;
    int f110_ = -1;
    bool confirmsAnalog_ = true;
    bool searchesFirst_ = false;
    bool firstIsNone_ = false;
    int found_ = -1;
    std::function<void(const QString&)> chosen_;
    std::function<FoundFunction()> find_;
    bool firstNoneAtActivation_ = false;
    bool marksAnalog_ = true;
    std::function<bool()> contactWhen_;
    bool onlyAvailable_ = false;
};

// Whether a dialog with terminal combos is showing.
bool OpenerShowing();

// The output twin: the output terminal (OUT1, FL, ...) that carries one function,
// chosen among every output terminal (none pruned). The activation finds the
// terminal whose code is the function's own (not by name), the logic of the pair
// kept as the input's; Set writes the code to the chosen output's function
// parameter (0130 + row). The analog and contact-mode options are the input's
// alone. Its bindings join the input combos' group, so one Terminal button and
// one Set make both sides' codes pending.
//     auto& out = Bind<terminals::OutputFunctionCombo>(combo, "CI1+", holder);
class OutputFunctionCombo : public TerminalFunctionCombo {
    Q_OBJECT
public:
    OutputFunctionCombo(QComboBox* combo, const QString& function, ui::UpDown* holder = nullptr);
};

}  // namespace terminals
