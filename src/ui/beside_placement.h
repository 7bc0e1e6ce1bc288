#pragma once
// Where a window goes beside another one (a helper beside its dialog, the help
// beside the window it was asked from): kept on the screen, clear of the other
// windows that belong there, beside the window where the screen has room (right,
// else left), else where it covers the fewest of its controls.
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Where the frame of a window of `windowFrame` size goes beside the frame
// `dialogFrame`, on `screen` (all in screen coordinates): kept on the screen, it
// covers the least of `windows` (the frames of the other windows beside the same
// dialog: none where the screen has room), then the fewest of `controls`; among
// those it stands beside the dialog (touching its right or left edge) where it
// can, covers the least of the dialog, and lies nearest the place right of the
// dialog, level with its top.
QRect BesideFrame(const QRect& dialogFrame, const QSize& windowFrame, const QRect& screen,
                  const QList<QRect>& controls = {}, const QList<QRect>& windows = {});

// Where a window that may be made smaller to keep clear (the help) goes beside
// the frame `dialogFrame`: a frame of at most `wanted` and at least `least`, on
// `screen`, that covers none of `keepClear` (the dialog's frame and those of the
// windows beside it); beside the dialog (touching its right or left edge) where
// it can, the largest such, then the nearest the place right of the dialog,
// level with its top. Empty when the screen has no such room.
QRect FreeFrameBeside(const QRect& dialogFrame, const QSize& wanted, const QSize& least, const QRect& screen,
                      const QList<QRect>& keepClear);

// The screen rectangles of what a person works with in the window `top`: its
// visible controls that take the focus, the innermost of nested ones.
QList<QRect> ControlFramesOf(const QWidget* top);

}  // namespace ui
