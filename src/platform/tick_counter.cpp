/*
 * Counts milliseconds from the first call; the 32-bit result wraps after about 49.7 days.
 */
#include "platform/tick_counter.h"

#include <QElapsedTimer>

namespace platform {
std::uint32_t tickCount() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint32_t>(timer.elapsed());
}
}  // namespace platform
