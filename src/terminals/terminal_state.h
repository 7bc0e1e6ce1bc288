#pragma once
// Terminal and analog-input state shared by the terminal dialog and the setting
// dialogs that assign terminal functions.
#include <QString>
#include <functional>

namespace terminals {

extern int TbFuncSetPage;
extern bool TBFuncPairs;
extern bool TbInitPending;
extern bool InvSetAnalogReload;
extern bool TbInputsFromBuffer;
extern bool TbOutputsFromBuffer;
extern bool TbAnalogAdjust;
extern bool RowInputError;
extern QString AnalogInputState;
extern int FmodTBVI;
extern int FmodTBII;
extern int FmodTBRR;
extern int FmodTBRX;
extern int FmslOutValue;
extern int FmodP;
extern int FmodV;
extern int AnalogSignalChoice;

// The main window mirrors AnalogInputState in a hidden label; it registers where.
void SetAnalogStateDisplay(std::function<void(const QString&)> display);
// Shows AnalogInputState there; the second shows another text in its place.
void ShowAnalogInputState();
void ShowAnalogInputStateText(const QString& text);

class TerminalVocabulary;

// Makes a vocabulary the run's: the pair flag, the frequency-mode and meter codes,
// and the data form's lists of parameter info and input functions (the terminal
// dialog's loading does so with its own).
void PublishVocabulary(const TerminalVocabulary& v);
// The same for the loaded type's vocabulary, while no terminal dialog exists.
void PublishTypeVocabulary();

// Sets every value of this group back to its state before the first window.
void ResetTerminalState();

}  // namespace terminals
