#pragma once
// What the help window must be when it is asked for from a window that stays
// open (often a modal dialog): readable beside it.
#include <QString>

class QTextBrowser;
class QWidget;

namespace testing_ui {

// The program's help window, or nullptr.
QTextBrowser* helpWindow();

// Empty when the help window is shown for `from` as it should be: shown, above
// `from` (its transient parent), clear of `from`'s frame where the screen has
// room beside it, wholly on the screen, with the heading of `topic` (the anchor;
// empty: the page's first) at the top of its view, and taking keys while `from`
// is open (a key is sent to it through the window system, so the view may move).
// Else one line per fault.
QString helpProblems(const QWidget* from, const QString& topic);

}  // namespace testing_ui
