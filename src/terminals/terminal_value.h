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
// choices are a layer of their own over the opener's (`beside`): each window's
// unset choices stay its own until its Set, so that what a window shows is what
// its Set writes. The terminal dialog shows its choices over the opener's; the
// opener sees the terminal dialog's only once its Set made them held. The data
// form's buffers are a view of it (what the openers see).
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
        std::optional<int> shown() const { return chosen ? chosen : held; }
        bool operator==(const Mode&) const = default;
    };
    struct State {
        std::array<Code, Rows> in{}, out{};
        // Analog-mode parameter index -> its mode; a parameter not yet read is absent.
        std::map<int, Mode> modes;
        // Frequency-signal group (0 or 1) -> the signal item chosen on this visit.
        std::array<std::optional<int>, 2> freqSignals{};
        bool operator==(const State&) const = default;
    };

    std::optional<int> held(Side side, int row) const;
    std::optional<int> chosen(Side side, int row) const;
    // What an opener shows for the terminal: the code chosen, else the one held.
    std::optional<int> shown(Side side, int row) const;
    // What the terminal dialog shows: its own choice, else what an opener shows.
    std::optional<int> besideShown(Side side, int row) const;
    // The terminal dialog's choice (none: what the opener shows).
    void chooseBeside(Side side, int row, std::optional<int> code);
    // The terminal dialog closed without Set: its choices go.
    void dropBeside();
    void setHeld(Side side, int row, std::optional<int> code);
    void choose(Side side, int row, int code);
    void unchoose(Side side, int row);
    // Whether the person chose anything on this visit (a code or a mode).
    bool anyChoice() const;

    // The mode of an analog-mode parameter; nothing while it was not read.
    std::optional<Mode> mode(int index) const;
    // The value the inverter holds (read, or written by a Set): the choice goes.
    void holdMode(int index, int value);
    // The person's choice of a mode; `confirmed` when they answered its question
    // (or none was needed).
    void chooseMode(int index, int value, bool confirmed);

    // The signal the person chose for a frequency-signal group (0 or 1) on this
    // visit, in the opener or on the terminal dialog's analog page; none while
    // the inverter's stands.
    std::optional<int> chosenSignal(int group) const;
    void chooseSignal(int group, int item);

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
    // it wrote over stays the opener's, for the opener's Set. The signals stay
    // chosen: the opener writes them (the frequency modes) with its own Set.
    void makeShownHeld();
    // `listener` runs after every change while `owner` lives (the windows that
    // follow the value as it changes, not only when activated).
    void follow(const QObject* owner, std::function<void()> listener);
    // The followers run as after a change (a window's question left views of the
    // value out of step with it).
    void showAgain() { changed(); }

    // The whole value, to put back (the terminal dialog's Cancel), or to change
    // in one step (a person's choice with its questions, taken after the last
    // answer).
    const State& state() const { return s_; }
    void restore(const State& s);

    // What one window changed in the value's modes and signals: for each entry it changed, what it
    // found there (as another window or the inverter left it) and what it left.
    struct Changes {
        template <class T>
        struct Entry {
            T found;
            T left;
        };
        std::map<int, Entry<std::optional<Mode>>> modes;
        std::map<int, Entry<std::optional<int>>> freqSignals;
        // Notes the entries `after` differs from `before` in. An entry changed
        // again keeps what was found first, unless another window changed it
        // meanwhile: then what that window left is what was found.
        void record(const State& before, const State& after);
        void clear() { *this = {}; }
    };
    // That window's choices of modes and signals go: each entry it changed that
    // still stands as it left it is what it found there again; one another window
    // changed since stays. (Its codes are a layer of their own: dropBeside.)
    void takeBack(const Changes& changes);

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
