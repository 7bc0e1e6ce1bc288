#pragma once
// Steps shared by the bound kinds' units (not for dialogs).
#include <algorithm>
#include <cmath>

#include "store/cell_number.h"

namespace dialogs::detail {

inline int truncated(double v) { return store::Clamped(v); }

// An up-down position of a scaled value: the nearest step (1.13 × 100 is 112.99...).
inline int rounded(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

}  // namespace dialogs::detail
