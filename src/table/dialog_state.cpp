/*
 * Defines the run-wide flags, the undo and export settings and the unsaved-edit list;
 * ResetDialogState puts each back to false, zero or empty.
 */
#include "table/dialog_state.h"

namespace table {

bool InputErrorFlag;
bool SetDoneFlag;
bool ChgDispSaved;
bool LinkOnline;
bool BlindMode;
int BlindCount;
int UndoLimit;
QString ExportCommand;
UnsavedEditList UnsavedEdits;

void ResetDialogState() {
    InputErrorFlag = false;
    SetDoneFlag = false;
    ChgDispSaved = false;
    LinkOnline = false;
    BlindMode = false;
    BlindCount = 0;
    UndoLimit = 0;
    ExportCommand = QString();
    UnsavedEdits.clear();
}

}  // namespace table
