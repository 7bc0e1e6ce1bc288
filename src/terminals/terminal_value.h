#pragma once
// The terminals' assignment: one value that every window assigning terminals
// reads and changes (the setting dialogs' terminal combos, the terminal dialog's
// rows and analog page, the wizard's steps); no window keeps a copy of it.
//
// For every input and output terminal (rows as in the terminal-function
// buffers) the code held, as the inverter holds it (its logic included where
// codes come in pairs), and the code chosen on this visit; for every
// analog-mode parameter (the analog terminals' modes) the value held and the
// value chosen, with whether the person confirmed it; for each of the two
// frequency-signal groups the signal chosen (the inverter's is worked out from
// its frequency-mode parameters by whoever shows it).
//
// A visit lasts while a dialog that assigns terminals is open: its showing
// loads what the inverter holds and drops every choice; its Set writes what
// was chosen and its Cancel drops the choices. The terminal dialog's own
// choices (codes, modes and signals alike) are a layer of their own over the
// opener's (`beside`): each window's unset choices stay its own until its Set,
// so that what a window shows is what its Set writes. The terminal dialog shows
// its choices over the opener's; the opener sees the terminal dialog's only once
// its Set made them held. The data form's buffers are a view of it (what the
// openers see).
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>
#include <map>
#include <optional>
#include <utility>

#include "terminals/func_buffers.h"

namespace terminals {

// Whose view of the value: an opener's (held, or chosen there), or the terminal
// dialog's (its own choice over the opener's).
enum class Layer { Opener, Beside };

class TerminalsValue {
public:
    static constexpr int Rows = buffers::LastRow + 1;

    struct Code {
        std::optional<int> held, chosen;
        // The terminal dialog's choice, while it is open.
        std::optional<int> beside;
        std::optional<int> shown() const { return chosen ? chosen : held; }
        std::optional<int> besideShown() const { return beside ? beside : shown(); }
        bool operator==(const Code&) const = default;
    };
    struct Mode {
        std::optional<int> held, chosen;
        bool confirmed = false;
        // The terminal dialog's choice (always confirmed by its questions), while it is open.
        std::optional<int> beside;
        std::optional<int> shown() const { return chosen ? chosen : held; }
        std::optional<int> besideShown() const { return beside ? beside : shown(); }
        std::optional<int> shown(Layer layer) const { return layer == Layer::Beside ? besideShown() : shown(); }
        bool operator==(const Mode&) const = default;
    };
    struct State {
        std::array<Code, Rows> in{}, out{};
        // Analog-mode parameter index -> its mode; a parameter not yet read is absent.
        std::map<int, Mode> modes;
        // Frequency-signal group (0 or 1) -> the signal item chosen on this visit
        // in the opener, and in the terminal dialog.
        std::array<std::optional<int>, 2> freqSignals{}, besideSignals{};
        bool operator==(const State&) const = default;
    };

    std::optional<int> held(Side side, int row) const;
    std::optional<int> chosen(Side side, int row) const;
    // What an opener shows for the terminal: the code chosen, else the one held.
    std::optional<int> shown(Side side, int row) const;
    // What the terminal dialog shows: its own choice, else what an opener shows.
    std::optional<int> besideShown(Side side, int row) const;
    // Whether the terminal dialog has a choice of its own on the terminal.
    bool chosenBeside(Side side, int row) const;
    // The terminal dialog's choice (none: what the opener shows). A choice equal
    // to what is held or what the opener shows is a choice all the same.
    void chooseBeside(Side side, int row, std::optional<int> code);
    // The terminal dialog closed without Set: its choices (codes, modes, signals) go.
    void dropBeside();
    void setHeld(Side side, int row, std::optional<int> code);
    void choose(Side side, int row, int code);
    void unchoose(Side side, int row);
    // Whether the person chose anything on this visit (a code or a mode).
    bool anyChoice() const;

    // The mode of an analog-mode parameter; nothing while it was not read.
    std::optional<Mode> mode(int index) const;
    // The value the inverter holds (read, or written by the Set of the window
    // of `layer`): that window's choice goes; an opener's choice the terminal
    // dialog wrote over stays the opener's, for its own Set (the terminal dialog
    // shows what it wrote till its Set is done), and the terminal dialog's stays
    // its own while an opener writes.
    void holdMode(int index, int value, Layer layer = Layer::Opener);
    // The person's choice of a mode in an opener; `confirmed` when they answered
    // its question (or none was needed).
    void chooseMode(int index, int value, bool confirmed);
    // The person's choice of a mode in the terminal dialog (its own, also when
    // it equals the mode held or the one an opener shows).
    void chooseBesideMode(int index, int value);

    // The signal the person chose for a frequency-signal group (0 or 1) on this
    // visit in the opener (or in the terminal dialog, once its Set wrote it);
    // none while the inverter's stands.
    std::optional<int> chosenSignal(int group) const;
    void chooseSignal(int group, int item);
    // What the terminal dialog shows for a group: its own choice, else the opener's.
    std::optional<int> besideSignal(int group) const;
    void chooseBesideSignal(int group, int item);

    // A new visit: every code and mode as the inverter holds them (the modes read
    // again when next asked for), no choice.
    void beginVisit();
    // The window whose showing began the visit closed.
    void endVisit() { open_ = false; }
    // Whether a visit is open (a window that assigns terminals shows the value).
    bool visitOpen() const { return open_; }
    // The opener's close: the choices of this visit go (the terminal dialog's,
    // open beside, stay its own).
    void dropChoices();
    // The terminal dialog's Set wrote what it shows: held now. An opener's choice
    // of another function it wrote over stays the opener's, for the opener's Set;
    // one of the function written is met, with the logic written. Its signals become
    // the opener's choice: the opener writes them (the frequency modes) with its
    // own Set.
    void makeShownHeld();
    // `listener` runs after every change while `owner` lives (the windows that
    // follow the value as it changes, not only when activated).
    void follow(const QObject* owner, std::function<void()> listener);
    // The followers run as after a change (a window's question left views of the
    // value out of step with it).
    void showAgain() { changed(); }

    // The whole value, to change in one step (a person's choice with its
    // questions, taken after the last answer).
    const State& state() const { return s_; }
    void restore(const State& s);

    // Back to the state before the first window (no terminal known).
    void reset();

private:
    Code& at(Side side, int row);
    const Code* find(Side side, int row) const;
    // The views that follow the value show it again.
    void changed();
    State s_;
    bool open_ = false;
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> followers_;
    bool notifying_ = false;
};

// The run's value.
TerminalsValue& Terminals();

// A window that shows or changes the terminals without an opener's visit (the
// terminal dialog from the menu, PID): a visit of its own while it is shown,
// unless another window's is open. Its end drops what no Set made held.
class OwnVisit {
public:
    OwnVisit() = default;
    OwnVisit(const OwnVisit&) = delete;
    OwnVisit& operator=(const OwnVisit&) = delete;
    ~OwnVisit() { end(); }
    void begin();
    void end();
    // Whether the showing began the visit.
    bool own() const { return own_; }

private:
    bool own_ = false;
};

}  // namespace terminals
