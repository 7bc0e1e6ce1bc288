#pragma once
// The table's undo and redo steps, kept in the data form's memos (UndoComNo and
// UndoVal, RedoComNo and RedoVal, one line per step, newest last) with the counts
// shown in UndoEdit and RedoEdit. Only values committed by typing in the table are
// recorded; a table rebuild empties both stores.
#include <QString>

namespace table {

struct UndoStep {
    QString comNo;  // as shown in the table
    QString value;  // the Value text before the step
};

class UndoStore {
public:
    int undoCount() const { return undoCount_; }
    int redoCount() const { return redoCount_; }
    bool canUndo() const { return undoCount_ > 0; }
    bool canRedo() const { return redoCount_ > 0; }

    // Empties both stores (memos, counts and count edits).
    void reset();
    // Records a commit: the step is added, the redo store emptied, and the oldest
    // steps dropped while more than `limit` are kept (0 keeps none).
    void push(const UndoStep& step, int limit);
    // Takes the newest undo step and records `current` (the value now held) as the
    // redo step of the same parameter. False when there is none.
    bool undo(const QString& current, UndoStep& step);
    // The mirror image: takes the newest redo step, records `current` for undo.
    // Redo never trims to the limit; the next push does.
    bool redo(const QString& current, UndoStep& step);

private:
    void showCounts();
    int undoCount_ = 0;
    int redoCount_ = 0;
};

}  // namespace table
