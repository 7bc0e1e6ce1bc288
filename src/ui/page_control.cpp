#include "ui/page_control.h"

#include <QTabBar>

namespace ui {

void compactTabs(QTabWidget* tabs) {
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    tabs->tabBar()->setExpanding(false);
    // The style's padding is wider than the forms' tabs were.
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
}

}  // namespace ui
