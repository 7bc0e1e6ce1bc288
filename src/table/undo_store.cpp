/*
 * Keeps undo and redo as two stacks in the data form's memos, with the number and the value of a
 * step at the same line index, so both memos of a pair must gain and lose lines together. A push
 * ends any redo; undo and redo move a step across and swap its value for the one now held. Without
 * the form they do nothing, and only reset still zeroes the counts.
 */
#include "table/undo_store.h"

#include <QLineEdit>

#include "table/data_form.h"

using namespace store;

namespace table {

namespace {
bool formReady() { return Parameters != nullptr; }
}  // namespace

void UndoStore::showCounts() {
    if (!formReady()) return;
    Parameters->UndoEdit->setText(QString::number(undoCount_));
    Parameters->RedoEdit->setText(QString::number(redoCount_));
}

void UndoStore::reset() {
    undoCount_ = redoCount_ = 0;
    if (formReady()) {
        for (ui::Memo* m : {Parameters->UndoComNo, Parameters->UndoVal, Parameters->RedoComNo, Parameters->RedoVal})
            m->clearLines();
    }
    showCounts();
}

void UndoStore::push(const UndoStep& step, int limit) {
    if (!formReady()) return;
    Parameters->UndoComNo->addLine(step.comNo);
    Parameters->UndoVal->addLine(step.value);
    Parameters->RedoComNo->clearLines();
    Parameters->RedoVal->clearLines();
    redoCount_ = 0;
    ++undoCount_;
    // Drops from the front, where the oldest step is. A negative limit counts as 0, which removes
    // even the step just added.
    while (undoCount_ > std::max(limit, 0)) {
        Parameters->UndoComNo->deleteLine(0);
        Parameters->UndoVal->deleteLine(0);
        --undoCount_;
    }
    showCounts();
}

bool UndoStore::undo(const QString& current, UndoStep& step) {
    if (!formReady() || undoCount_ < 1) return false;
    const int last = undoCount_ - 1;
    // The step is copied out before its lines are deleted below.
    step = {Parameters->UndoComNo->line(last), Parameters->UndoVal->line(last)};
    Parameters->RedoComNo->addLine(step.comNo);
    Parameters->RedoVal->addLine(current);
    Parameters->UndoComNo->deleteLine(last);
    Parameters->UndoVal->deleteLine(last);
    --undoCount_;
    ++redoCount_;
    showCounts();
    return true;
}

bool UndoStore::redo(const QString& current, UndoStep& step) {
    if (!formReady() || redoCount_ < 1) return false;
    const int last = redoCount_ - 1;
    step = {Parameters->RedoComNo->line(last), Parameters->RedoVal->line(last)};
    Parameters->UndoComNo->addLine(step.comNo);
    Parameters->UndoVal->addLine(current);
    Parameters->RedoComNo->deleteLine(last);
    Parameters->RedoVal->deleteLine(last);
    --redoCount_;
    ++undoCount_;
    showCounts();
    return true;
}

}  // namespace table
