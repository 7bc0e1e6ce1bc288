#pragma once
// The geometry of the acc/dec chart: one run of the motor against time, from the
// lower limit up to the frequency command and back, under the reference ramp of
// the set times (0 Hz to the maximum frequency in the acceleration time). Plain
// (a trapezoid), S-pattern 1 (each corner a fillet arc) or S-pattern 2 (a circle
// above the base frequency). The same calculation gives the times the command
// frequency needs. Pure: numbers in, numbers out; y grows downwards.
#include <QPointF>

namespace settings::accdec_chart {

enum class Mode { Plain, SCurve1, SCurve2 };

struct Inputs {
    double fh = 80, ul = 80, ll = 0;  // maximum, upper and lower limit frequency (Hz)
    double acc = 10, dec = 10;        // acceleration and deceleration time (s)
    double fc = 60;                   // the frequency command (Hz)
    double vl = 60;                   // base frequency (Hz)
    double p6 = 0, p7 = 0;            // S-pattern lower and upper amount (%)
    int width = 0, height = 0;        // the paint box
    Mode wanted = Mode::Plain;        // by the check box and the S-1/S-2 choice
    // S-pattern 2 is calculated only once the dialog has been shown.
    bool shown = true;
};

// One arc of a circle: its bounding square and its end points, drawn
// counterclockwise on the screen from start to end.
struct Arc {
    QPointF topLeft, bottomRight, start, end;
};

struct Geometry {
    // False when nothing can be drawn (no maximum frequency, no time, an empty
    // box); then only the plain times (when defined) are meaningful.
    bool drawable = false;
    // What was calculated: an S-pattern whose calculation is undefined for the
    // inputs falls back to the plain run.
    Mode mode = Mode::Plain;
    double raccTime = 0, rdecTime = 0;  // the times the command needs (s)

    double W = 0, H = 0;
    double rampW = 0, xD = 0, yTop = 0;
    double yll = 0, yfc = 0, yul = 0;
    double xll = 0, xfc = 0, xul = 0;     // acceleration side
    double xdll = 0, xdfc = 0, xdul = 0;  // deceleration side

    // S-pattern 1: the acceleration lower and upper, deceleration upper and lower
    // arcs; their ramp points meet in the overlap case.
    Arc accLower, accUpper, decUpper, decLower;

    // S-pattern 2: the ends P and Q at the command, the base points B and Bd;
    // curved when fc > vl (otherwise the run is the straight ramp).
    bool curved = false;
    QPointF P, Q, B, Bd, C, Cd;
    double radius = 0, radiusD = 0;
    Arc accArc, decArc;

    // Where the acceleration ends and the deceleration starts (the guides at the
    // command frequency).
    double accEndX = 0, decStartX = 0;
};

Geometry Compute(const Inputs& in);

// The mapping of the layout, exposed for the tests.
double FreqToY(const Geometry& g, double fh, double f);

}  // namespace settings::accdec_chart
