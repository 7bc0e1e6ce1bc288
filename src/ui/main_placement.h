#pragma once
// What the forms need of the main window: where it is. The main window registers
// itself at start; the forms place themselves below its strip.
//
// Positions are those of a window's outer frame, as a window manager draws it: a
// form's frame lies at the main window's left edge, just below the main window's
// frame, and a height given for a form is its frame's height. Until a form's own
// frame is known (it is decorated only once it is shown) the main window's frame
// margins stand in for it, and the form is placed again when its own are known.
#include <functional>

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace ui {

// Registers the main window and the height of its strip (the forms' top offset);
// nullptr unregisters.
void registerMainWindow(QWidget* main, int topOffset);
// The registered main window, or nullptr.
QWidget* mainWindow();
int mainTopOffset();

// The placement rule: the client geometry of a form whose frame has the margins
// `formFrame`, below the main window's frame `mainFrame`. `frameHeight` -1 keeps
// the client height of `clientSize`.
QRect PlacedBelowMain(const QRect& mainFrame, const QMargins& formFrame, const QSize& clientSize, int frameHeight);

// Every placement keeps the window's frame wholly on the screen that holds the
// window it is placed by: the client geometry `client`, whose frame has the
// margins `frame`, moved onto `screen`, and cut where its frame is larger.
QRect KeptOnScreen(const QRect& client, const QMargins& frame, const QRect& screen);

// The frame margins of a window: zero while it is not decorated.
QMargins FrameMargins(const QWidget* w);

// Places `w` by the rule; a height of -1 keeps the window's own, and a height given
// for the frame never makes the window lower than its minimum (nor higher than the
// screen leaves room for). Does nothing while no main window is registered.
void placeBelowMain(QWidget* w, int height = -1);

// Places `w`'s frame with its top-left corner at `frameTopLeft(margins)`, a position
// worked out from the frame of `reference` (a companion beside its dialog) and the
// frame margins `w` is placed with; asked again while the frames settle.
void placeFrameAt(QWidget* w, QWidget* reference, std::function<QPoint(const QMargins& frame)> frameTopLeft);
// The same for a window whose size is part of its place: its frame becomes
// `frameRect(margins)`.
void placeFrame(QWidget* w, QWidget* reference, std::function<QRect(const QMargins& frame)> frameRect);

}  // namespace ui
