#include "ui/main_placement.h"

namespace ui {

namespace {
QPointer<QWidget> g_main;
int g_topOffset = 0;
}  // namespace

void registerMainWindow(QWidget* main, int topOffset) {
    g_main = main;
    g_topOffset = topOffset;
}

QWidget* mainWindow() { return g_main.data(); }
int mainTopOffset() { return g_topOffset; }

void placeBelowMain(QWidget* w, int height) {
    if (!g_main) return;
    w->move(g_main->x(), g_main->y() + g_topOffset);
    if (height >= 0) w->resize(w->width(), height);
}

}  // namespace ui
