#pragma once
// The geometry of a two-point analog characteristic: the straight line through
// (input value, frequency) point 1 and point 2, mapped to the pixels of a plot
// and clipped to it. Unipolar signals (0..10 V, 0..20 mA) run from the left edge
// to 95 % of the width and 0..F from the bottom edge to 5 % below the top; the
// bipolar signal (-10..10 V, -F..F) has its zero in the middle and a 5 % margin
// on every side. Pure numbers: the dialogs paint from the result.
#include <QString>
#include <array>

namespace terminals {

// The frequency signals in their fixed list order.
enum class SignalKind { VI = 0, II = 1, RR = 2, RX = 3 };

struct ChartPointF {
    float x = 0;
    float y = 0;
    bool operator==(const ChartPointF&) const = default;
};

// Named chart points; a layout leaves the points it does not use as they were.
namespace chartpt {
constexpr int Origin = 0;       // unipolar (0, H)
constexpr int LineStart = 1;
constexpr int Point1 = 2;
constexpr int Point2 = 3;
constexpr int LineEnd = 4;
constexpr int Frame = 5;        // 5 to 8: the limit frame
constexpr int InputAxisLeft = 9;   // bipolar axes: 9 to 12
constexpr int FreqAxisTop = 10;
constexpr int InputAxisRight = 11;
constexpr int FreqAxisBottom = 12;
}  // namespace chartpt

struct TwoPointInput {
    SignalKind kind = SignalKind::VI;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // shown values: V or mA, Hz
    double fullScale = 0;                   // F, the maximum frequency in Hz
    int width = 0, height = 0;              // the paint box
};

struct TwoPointChart {
    std::array<ChartPointF, 13> point{};
    int plotWidth = 0, plotHeight = 0;
    bool bipolar = false;
    // False until a line was computed, and after inputs that give no line (both
    // points at one input value): the points 2 and 3 are set, the line is not.
    bool hasLine = false;
    float slope = 0, intercept = 0;
    // Plot limits in pixels.
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A straight line through two pixel points clipped to a plot's limits: the
// start at the left limit (or where the line crosses the bottom or top limit
// before it), the end at the right limit (or where it crosses the top limit;
// for a bipolar plot also the bottom limit). A unipolar end below the bottom
// stays there: the box cuts it.
struct ClippedLine {
    bool hasLine = false;  // false when both points share one column
    float slope = 0, intercept = 0;
    ChartPointF start, end;
};
ClippedLine ClipChartLine(ChartPointF p1, ChartPointF p2, float left, float right, float top, float bottom,
                          bool bipolar);

// Maps the input to the chart. The state keeps the points a layout does not set
// and, when both points share one input value, its line end points as well.
void CalcTwoPointChart(const TwoPointInput& in, TwoPointChart& state);

// One point mapped to pixels (x, y) for the kind on a plot of w × h.
ChartPointF MapChartPoint(SignalKind kind, double value, double frequency, double fullScale, int w, int h);

// The six axis captions: input minimum, middle and maximum, frequency minimum,
// middle and maximum. The middle ones are empty unless `middleShown`.
struct AxisCaptions {
    QString inputMin, inputMid, inputMax, freqMin, freqMid, freqMax;
    bool middleShown = false;
};
AxisCaptions TwoPointCaptions(SignalKind kind, double fullScale);

}  // namespace terminals
