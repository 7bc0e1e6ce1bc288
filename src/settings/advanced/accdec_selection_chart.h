#pragma once
// The geometry of the acc./dec. set chart: one run from 0 Hz up to the maximum
// frequency and back, each ramp cut into the frequency bands of sets 1-4 and
// each band drawn with its own set's slope. The same calculation says which sets
// are in use and so which set rows the dialog enables. Pure: numbers in,
// numbers out, in single precision as the chart holds them; y grows downwards.
#include <QPointF>
#include <array>

namespace settings::accdec_sets {

// How the inverter chooses the set: by parameter 0504, by the output frequency
// passing the switching frequencies, or by two contact inputs.
enum class Mode { Parameter, Switching, Contact };

// Which sets the sorted switching points s0 <= s1 <= s2 put in use, and the band
// ends F1 <= F2 <= F3 (the band of set k runs from F(k-1) to F(k), F0 = 0 and
// F4 = fmax; a set not in use has a band of zero width).
struct Bands {
    std::array<bool, 4> inUse{};
    std::array<float, 3> end{};
};
Bands BandsOf(const std::array<float, 3>& sorted, float fmax);

// The fixed switching points of the parameter and contact modes: f504No equal
// bands of fmax (one band for a count outside 2..4).
std::array<float, 3> FixedPoints(int f504No, float fmax);

struct Inputs {
    float fmax = 80;
    std::array<float, 3> switching{};       // the three edits, in edit order
    std::array<float, 4> acc{}, dec{};      // the times of sets 1-4 (s)
    Mode mode = Mode::Parameter;
    int f504No = 999;
    int width = 0, height = 0;              // the paint box
};

struct Geometry {
    std::array<float, 3> swPoint{};         // the switching points used, sorted
    Bands bands;
    float ta = 0, td = 0;                   // total acceleration / deceleration time (s)
    // P0..P9: start, the acceleration band ends, fmax reached, deceleration
    // start, the deceleration band ends, end. A maximum of 0 Hz or a ramp of no
    // time gives a flat line along the time axis.
    std::array<QPointF, 10> pt{};
    bool flat = false;
    int W = 0, H = 0;
};

Geometry Compute(const Inputs& in);

// The profile point a switching-frequency edit marks: 8 for the lowest point, 7
// for the middle one, else 6, one more for each switching point that is 0; 9 for
// a value of 0. Exact comparisons of single-precision values.
int SwitchingPointIndex(float value, const std::array<float, 3>& swPoint);

// Rows of a set: acceleration, deceleration, pattern.
using SetRows = std::array<std::array<bool, 3>, 4>;

// The set rows to enable. By parameter or contacts only the set shown (0..3) has
// rows, and where one of its parameters is absent (sets 2-4) the same row of the
// set before stands in; switching by frequency enables every present row of the
// sets in use.
SetRows EnabledRows(Mode mode, const Bands& bands, int shownSet, const SetRows& present);

}  // namespace settings::accdec_sets
