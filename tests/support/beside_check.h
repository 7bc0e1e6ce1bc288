#pragma once
// What a window opened beside a dialog must be: tied to the dialog, kept above it,
// and placed by the one rule for windows beside a dialog.
#include <QString>

class QWidget;

namespace testing_ui {

// Empty when `window` stands beside `dialog` as it should; else one line per fault.
QString besideProblems(const QWidget* window, const QWidget* dialog);

}  // namespace testing_ui
