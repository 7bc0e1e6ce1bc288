#pragma once
// The flags through which the setting dialogs, the table's value routines and the
// wizard coordinate, and the table's own run-wide state.
#include <QSet>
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
// value, or set by a dialog without reaching the inverter) that neither a Save or
// Save As nor the inverter has taken since: the program asks before it ends
// without them. A value the inverter took (an export of the table, of the
// selection or of a typed value, a dialog's write) or gave (a read) is no longer
// at risk; a write that failed leaves it so.
class UnsavedEditList {
public:
    // The value of parameter `index` was changed in the table only.
    void edited(int index) { rows_.insert(index); }
    // The inverter holds the table's value of parameter `index` now.
    void taken(int index) { rows_.remove(index); }
    // Saved, or the table's values replaced.
    void clear() { rows_.clear(); }
    bool any() const { return !rows_.isEmpty(); }

private:
    QSet<int> rows_;
};
extern UnsavedEditList UnsavedEdits;

// Sets every value of this group back to its state before the first window.
void ResetDialogState();

}  // namespace table
