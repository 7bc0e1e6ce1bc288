/*
 * Adds or removes one extra combo item at index last + 1, with the combo's signals blocked so that
 * its listeners react to neither step.
 */
#include "settings/advanced/terminal_choice.h"

#include <QSignalBlocker>

#include "store/para_store.h"
#include "store/run_state.h"

namespace settings::terminal_choice {

bool ShowPlaceholder(QComboBox* combo, int last) {
    if (combo->currentIndex() >= 0 && combo->currentIndex() <= last) return false;
    const QSignalBlocker block(combo);
    if (combo->count() <= last + 1) combo->addItem(store::MsgNoMatch);
    combo->setCurrentIndex(last + 1);
    return true;
}

void DropPlaceholder(QComboBox* combo, int last) {
    if (combo->count() <= last + 1) return;
    const QSignalBlocker block(combo);
    // Deselected first, because a combo whose chosen item is removed moves on to a neighbour, here
    // a terminal.
    if (combo->currentIndex() > last) combo->setCurrentIndex(-1);
    combo->removeItem(last + 1);
}

bool ShowsTerminal(const QComboBox* combo, int last) {
    return combo->currentIndex() >= 0 && combo->currentIndex() <= last;
}

}  // namespace settings::terminal_choice
