#pragma once
// The placeholder of an output terminal combo left without a terminal (input
// terminals have the base's terminal-function combo): after leaving, the
// no-match text stands as an item after the last terminal and is chosen;
// dropping the list down removes it again, so the list offers terminals only.
#include <QComboBox>
#include <QString>

namespace settings::terminal_choice {

// Leaving without a terminal: the placeholder after `last` is chosen. True when
// the combo was left on the placeholder.
bool ShowPlaceholder(QComboBox* combo, int last);
// Before the list drops down: the placeholder item goes.
void DropPlaceholder(QComboBox* combo, int last);
// Whether the combo shows a terminal (not the placeholder, not nothing).
bool ShowsTerminal(const QComboBox* combo, int last);

}  // namespace settings::terminal_choice
