#pragma once
// Terminal and analog-input state shared by the terminal dialog and the setting
// dialogs that assign terminal functions.
#include <QString>
#include <functional>
#include <optional>

namespace terminals {

extern bool TBFuncPairs;
extern bool RowInputError;
extern int FmodTBVI;
extern int FmodTBII;
extern int FmodTBRR;
extern int FmodTBRX;
extern int FmslOutValue;
extern int FmodP;
extern int FmodV;

// The analog-input state (I kind, I logic, V kind, V logic) as the terminals'
// value shows it now, over the run's vocabulary (see AnalogModes::state): the
// terminal dialog's choice over an opener's, worked out when asked, never kept.
// An opener's Set works from its own (RunAnalogModes().state()).
QString AnalogInputState();
// The main window mirrors the state in a hidden label; it registers where.
void SetAnalogStateDisplay(std::function<void(const QString&)> display);
// Shows the state there (the value shows it again after each change); the second
// shows another text in its place.
void ShowAnalogInputState();
void ShowAnalogInputStateText(const QString& text);

class TerminalVocabulary;

// What the setting dialogs and the terminal combos know of the terminals, owned
// here rather than by a form: the terminal dialog loads the vocabulary into it
// and tells what the person chooses there; empty until a vocabulary is loaded.
TerminalVocabulary& RunVocabulary();
// The name of the analog terminal of the I (or else V) kind when it names a
// terminal, else "".
QString AnalogTerminalName(bool iType);
// Whether the relations are on (the contact logic "0", else "-"): the type's,
// or what the person chose on the terminal dialog since.
bool RelationsOn();
void SetRelationsOn(bool on);
// Makes a vocabulary the run's: the pair flag, the frequency-mode and meter codes,
// and the data form's lists of parameter info and input functions (the terminal
// dialog's loading does so with its own).
void PublishVocabulary(const TerminalVocabulary& v);
// Loads the type's vocabulary into the run's and publishes it, while no terminal
// dialog exists (no signal chosen, the type's relations).
void PublishTypeVocabulary();

// Sets every value of this group back to its state before the first window (the
// terminals' value too).
void ResetTerminalState();

}  // namespace terminals
