#pragma once
// What the forms need of the main window: where it is. The main window registers
// itself at start; the forms place themselves below its strip.
#include <QPointer>
#include <QWidget>

namespace ui {

// Registers the main window and the height of its strip (the forms' top offset);
// nullptr unregisters.
void registerMainWindow(QWidget* main, int topOffset);
// The registered main window, or nullptr.
QWidget* mainWindow();
int mainTopOffset();

// Moves `w` below the main window's strip at its left edge; a height of -1 keeps
// the window's own. Does nothing while no main window is registered.
void placeBelowMain(QWidget* w, int height = -1);

}  // namespace ui
