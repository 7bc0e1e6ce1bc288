#pragma once
// The flags through which the setting dialogs, the table's value routines and the
// wizard coordinate, and the table's own run-wide state.
#include <QString>

namespace table {

extern bool InputErrorFlag;
extern bool SetDoneFlag;
extern bool ChgDispSaved;
extern bool LinkOnline;
extern bool BlindMode;
extern int BlindCount;
extern int UndoLimit;
extern QString ExportCommand;

// Sets every value of this group back to its state before the first window.
void ResetDialogState();

}  // namespace table
