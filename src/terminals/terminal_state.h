#pragma once
// Terminal and analog-input state shared by the terminal dialog and the setting
// dialogs that assign terminal functions.
#include <QString>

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

// Sets every value of this group back to its state before the first window.
void ResetTerminalState();

}  // namespace terminals
