#pragma once
#include <QApplication>

namespace ui {
// Shows the wait cursor for the guard's lifetime; the previous cursor comes back
// however the scope is left.
class HourglassCursor {
public:
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};
}  // namespace ui
