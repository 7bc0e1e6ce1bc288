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
// Values changed in the table (typed, undone, redone, set to their shipment
// value, or set by a dialog without reaching the inverter) that no Save, Save As
// or Export has taken since: the program asks before it ends without them.
extern bool UnsavedEdits;

// Sets every value of this group back to its state before the first window.
void ResetDialogState();

}  // namespace table
