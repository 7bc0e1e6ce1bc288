#pragma once
// Windows beside a dialog: helpers, companions, lists and the terminal dialog
// opened from another dialog's button. Each opens through OpenBeside, so that
// they all follow one rule: the window's frame keeps clear of the other windows
// beside the same dialog and stands beside the dialog's where the screen has room
// (right, else left), else where it covers the fewest of the dialog's controls;
// and it stays above the dialog (the dialog is its transient parent) while both
// are open: for the window system it is the dialog's own window then, usable
// while the dialog runs modally and blocked with it by a box. A window left open
// when its dialog goes stands so beside the next dialog shown modally (a
// wizard's next page).
#include <QList>
#include <QRect>

#include "ui/beside_placement.h"

class QWidget;

namespace dialogs {

// The placement rule itself (a pure function of frames) is the ui's.
using ui::BesideFrame;

// The screen rectangles of what a person works with in `dialog`'s own window
// (visible controls that take the focus, the innermost of nested ones), in the
// windows it stands beside in turn, and in the other windows open beside any of
// these but `except` (the window being placed).
QList<QRect> ControlFrames(const QWidget* dialog, const QWidget* except = nullptr);

// The frames of the other windows open beside `dialog` or the windows it stands
// beside in turn, but `except`.
QList<QRect> BesideWindowFrames(const QWidget* dialog, const QWidget* except = nullptr);

// Opens `window` beside `dialog`: when it is not yet shown it is placed by the
// rule (again while the frames settle) and kept above `dialog` until it is
// hidden; then it is shown, raised and activated.
void OpenBeside(QWidget* window, QWidget* dialog);

// The dialog `window` was opened beside, while it is shown there; else nullptr.
QWidget* OpenedBeside(const QWidget* window);

// `dialog` comes up modal while windows opened beside an earlier dialog are still
// open (left open when that one closed, as the terminal dialog after its opener's
// Next): each now stands beside `dialog` as beside its own, placed by the rule,
// kept above it and taking input while it runs modally, until it or `dialog`
// is hidden. Returns those windows; `dialog` keeps the activation.
QList<QWidget*> TakeOverBeside(QWidget* dialog);

}  // namespace dialogs
