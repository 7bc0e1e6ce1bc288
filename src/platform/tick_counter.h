#pragma once
#include <cstdint>

namespace platform {
// Milliseconds on a monotonic clock, for time-outs and intervals.
std::uint32_t tickCount();
}
