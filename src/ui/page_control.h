#pragma once
// A page control as the forms were laid out for: every tab shows its whole
// caption, side by side, without scroll arrows.
#include <QTabWidget>

namespace ui {

void compactTabs(QTabWidget* tabs);

}  // namespace ui
