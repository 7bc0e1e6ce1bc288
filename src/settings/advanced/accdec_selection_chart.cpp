/*
 * Computes the chart's ten profile points and the set rows to enable from plain numbers. Compute
 * sorts the switching points or takes fixed ones, lets BandsOf turn them into bands, and weights
 * each band with its set's time to place the points. EnabledRows uses the same bands, so chart and
 * dialog agree on the sets in use.
 */
#include "settings/advanced/accdec_selection_chart.h"

#include <algorithm>

namespace settings::accdec_sets {

// Zero points drop bands from the top and equal points drop one in the middle: {0, 20, 40} with
// fmax 60 gives ends 20, 40, 60 and sets 1 to 3. The points must be sorted, since only neighbours
// are compared.
Bands BandsOf(const std::array<float, 3>& s, float fmax) {
    Bands b;
    const auto set = [&](std::array<bool, 4> use, float f1, float f2, float f3) {
        b.inUse = use;
        b.end = {f1, f2, f3};
    };
    const float s0 = s[0], s1 = s[1], s2 = s[2];
    if (s0 == 0 && s1 == 0 && s2 == 0) set({true, false, false, false}, fmax, fmax, fmax);
    else if (s0 == 0 && s1 == 0) set({true, true, false, false}, s2, fmax, fmax);
    else if (s0 == 0 && s1 < s2) set({true, true, true, false}, s1, s2, fmax);
    else if (s0 == 0) set({true, false, true, false}, s1, s1, fmax);
    else if (s0 == s1 && s1 == s2) set({true, true, false, false}, s0, fmax, fmax);
    else if (s0 == s1) set({true, false, true, true}, s0, s0, s2);
    else if (s1 == s2) set({true, true, false, true}, s0, s1, s1);
    else set({true, true, true, true}, s0, s1, s2);
    return b;
}

std::array<float, 3> FixedPoints(int f504No, float fmax) {
    switch (f504No) {
    case 4: return {0.25f * fmax, 0.5f * fmax, 0.75f * fmax};
    case 3: return {0, 0.33f * fmax, 0.66f * fmax};
    case 2: return {0, 0, 0.5f * fmax};
    default: return {0, 0, 0};
    }
}

Geometry Compute(const Inputs& in) {
    Geometry g;
    const float fmax = in.fmax;
    if (in.mode == Mode::Switching) {
        g.swPoint = in.switching;
        std::sort(g.swPoint.begin(), g.swPoint.end());
    } else {
        g.swPoint = FixedPoints(in.f504No, fmax);
    }
    g.bands = BandsOf(g.swPoint, fmax);

    // Band k runs from F(k-1) to F(k).
    std::array<float, 5> F{0, g.bands.end[0], g.bands.end[1], g.bands.end[2], fmax};
    std::array<float, 4> accBand{}, decBand{};
    if (fmax > 0) {
        for (int k = 0; k < 4; ++k) {
            // A set's time covers the whole way from 0 to fmax, so a band takes its share of it:
            // 20 Hz of 80 at 10 s is 2.5 s.
            accBand[k] = (F[k + 1] - F[k]) * in.acc[k] / fmax;
            decBand[k] = (F[k + 1] - F[k]) * in.dec[k] / fmax;
            g.ta += accBand[k];
            g.td += decBand[k];
        }
    }

    const float W = static_cast<float>(in.width), H = static_cast<float>(in.height);
    g.W = in.width;
    g.H = in.height;
    g.pt[0] = {0, H};
    g.pt[9] = {W, H};
    const float top = 0.1f * H;
    // Nothing to divide by: the run stays on the time axis.
    g.flat = !(fmax > 0) || !(g.ta > 0) || !(g.td > 0);
    if (g.flat) {
        for (int k = 1; k <= 4; ++k) g.pt[k] = {0.45f * W, H};
        for (int k = 5; k <= 8; ++k) g.pt[k] = {0.55f * W, H};
        return g;
    }
    float x4 = 0, x5 = 0;
    // The longer ramp gets 0.45 W and the other a part in proportion, so both share one time
    // scale. With W = 200, ta = 5 and td = 10, x4 is 45 and x5 is 110, leaving 90 for the
    // deceleration.
    if (g.ta < g.td) {
        x5 = 0.55f * W;
        x4 = 0.45f * W * g.ta / g.td;
    } else {
        x4 = 0.45f * W;
        x5 = 0.55f * W + (1 - g.td / g.ta) * x4;
    }
    const auto y = [&](float f) { return H - (H - top) * f / fmax; };
    float accSum = 0, decSum = 0;
    for (int k = 1; k <= 3; ++k) {
        accSum += accBand[k - 1];
        decSum += decBand[k - 1];
        g.pt[k] = {x4 * accSum / g.ta, y(F[k])};
        // The deceleration is measured back from the right end, so P8 to P6 lie at the same
        // heights as P1 to P3.
        g.pt[9 - k] = {W - (W - x5) * decSum / g.td, y(F[k])};
    }
    g.pt[4] = {x4, top};
    g.pt[5] = {x5, top};
    return g;
}

int SwitchingPointIndex(float value, const std::array<float, 3>& s) {
    if (value == 0) return 9;
    int k = value == s[0] ? 8 : value == s[1] ? 7 : 6;
    // Each zero point shifts the used bands down by one: with {0, 20, 40}, the value 20 gives 7 +
    // 1 = 8, and P8 lies at 20 Hz.
    for (float p : s)
        if (p == 0) ++k;
    return k;
}

SetRows EnabledRows(Mode mode, const Bands& bands, int shownSet, const SetRows& present) {
    SetRows on{};
    for (int k = 0; k < 4; ++k) {
        for (int r = 0; r < 3; ++r) {
            if (mode == Mode::Switching) {
                on[k][r] = bands.inUse[k] && present[k][r];
            } else if (k == shownSet) {
                // A shownSet of -1 matches no k and leaves every row off.
                if (present[k][r]) on[k][r] = true;
                else if (k > 0 && present[k - 1][r]) on[k - 1][r] = true;
            }
        }
    }
    return on;
}

}  // namespace settings::accdec_sets
