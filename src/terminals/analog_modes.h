#pragma once
// The modes of the two analog inputs that can also work as contact inputs: read a
// terminal's mode from its analog-mode parameter, write a mode, tell what a
// terminal or signal name can do, and confirm a mode change against the relation
// grids, which may force the other terminal into another mode.
//
// Kind codes: "II" / "VI" analog use of the I-type / V-type terminal, "CII" /
// "CVI" their contact use. A state is four characters: I kind, I logic, V kind,
// V logic (kind "0" analog, "1" contact, "-" none; logic "0" sink, "1" source).
#include <QString>
#include <optional>

#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"

namespace terminals {



// Where the modes show on the forms: the terminal dialog's mode groups (items 0
// unknown, 1 contact sink, 2 contact source, 3 analog), its input rows and
// frequency-signal groups, and its hidden value label.
class AnalogModeView {
public:
    virtual ~AnalogModeView() = default;
    virtual int modeGroup(AnalogTerminal t) const = 0;
    virtual void setModeGroup(AnalogTerminal t, int item) = 0;
    // The terminal the user changed last.
    virtual AnalogTerminal lastChanged() const = 0;
    // Selected text of frequency signal group 1 or 2.
    virtual QString selectedSignal(int group) const = 0;
    // The input rows whose name contains `terminal`: analog use greys the function
    // combo and disables the logic group; contact use gives window text and the
    // logic group enabled with item `logic`, or disabled when logic is "-".
    virtual void markInputRows(const QString& terminal, bool analogUse, const QString& logic) = 0;
    // The signal groups whose selected signal contains `terminal`.
    virtual void markSignalGroups(const QString& terminal, bool analogUse) = 0;
    // The position of the state among the analog-mode values, as text.
    virtual void showStateValue(const QString& text) = 0;
};

class AnalogModes {
public:
    // The modes are the terminals' value's (Terminals()) as the window of `layer`
    // sees them: a parameter it has not read yet is read from the inverter and
    // held there; a write holds what it wrote.
    AnalogModes(const TerminalVocabulary& vocabulary, const table::ParaIO& port, AnalogModeView& view,
                Layer layer = Layer::Opener)
        : v_(vocabulary), port_(port), view_(view), layer_(layer) {}

    // The state the value shows: each analog terminal's pair from the mode (chosen,
    // else held) of its analog-mode parameter; "--" where that mode is not known
    // or the tables do not list it.
    QString state() const { return stateOf(v_, port_, layer_); }
    static QString stateOf(const TerminalVocabulary& v, const table::ParaIO& port, Layer layer);
    // What the hidden state labels show: the state, or the no-match text while a
    // mode known lies outside the tables.
    static QString displayOf(const TerminalVocabulary& v, const table::ParaIO& port, Layer layer);

    // Two characters: for "II"/"VI" "1" when the terminal is in analog use (or has
    // no analog mode), for "CII"/"CVI" "1" when it is a contact input, then its
    // logic. Sets the terminal's mode group.
    QString readAnalogContactMode(bool online, const QString& name, const QString& kind);
    // Writes the value whose state gives the terminal that mode; nothing when the
    // name has no analog-mode parameter or no value has the state.
    void writeAnalogContactMode(bool online, const QString& command, const QString& name, const QString& kind,
                                const QString& logic, const QString& base = QString());
    // Writes a mode's value (a position among the type's states); held then.
    void writeMode(bool online, int index, int value);
    // The value (a position among the type's states) that write would store: the
    // terminal of `name` given the mode of `kind`, the other terminal's pair (where
    // the relations keep it) from `base`, or from the state the value shows when
    // `base` is empty.
    std::optional<int> contactModeValue(const QString& name, const QString& kind, const QString& logic,
                                        const QString& base = QString()) const;
    // Three characters: "1" when the name is an analog terminal that can work as a
    // contact input, "1" when its logic can be chosen, and which signal groups use
    // it now ("1", "2", "3" both, "-" none).
    QString getAnalogTerminalState(const QString& name) const;
    // Checks the pair of modes of the mode groups against the relation grid of the
    // terminal changed last; asks when the other terminal must change and shows
    // it. False when the user refused. Accepted, `forced` gets the value the
    // relations name (none when the pair stands as it is); the caller puts the
    // choice into the value, once the person answered every question of it.
    bool confirmAnalogTerminalMode(std::optional<int>* forced = nullptr);

private:
    const TerminalVocabulary& v_;
    const table::ParaIO& port_;
    AnalogModeView& view_;
    const Layer layer_;
};

}  // namespace terminals
