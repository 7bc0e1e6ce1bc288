#include "terminals/two_point_chart.h"

#include <algorithm>
#include <cmath>

#include "table/value_format.h"

namespace terminals {

namespace {

bool bipolarKind(SignalKind k) { return k == SignalKind::RX; }

// The frequency as a fraction of the full scale; a full scale of 0 (no maximum
// frequency) puts every point on the zero line instead of dividing by it.
double ratio(double f, double fullScale) { return fullScale > 0 ? f / fullScale : 0.0; }

}  // namespace

ChartPointF MapChartPoint(SignalKind kind, double v, double f, double fullScale, int w, int h) {
    const float W = float(w), H = float(h);
    switch (kind) {
    case SignalKind::RX:
        return {float(0.5f * W + (0.95f * W - 0.5f * W) * v * 0.1),
                float(0.5f * H - (0.5f * H - 0.05f * H) * ratio(f, fullScale))};
    case SignalKind::II:
        return {float(0.95f * W * v * 0.05), float(H - (H - 0.05f * H) * ratio(f, fullScale))};
    default:
        return {float(0.95f * W * v * 0.1), float(H - (H - 0.05f * H) * ratio(f, fullScale))};
    }
}

void CalcTwoPointChart(const TwoPointInput& in, TwoPointChart& s) {
    const float W = float(in.width), H = float(in.height);
    s.plotWidth = in.width;
    s.plotHeight = in.height;
    s.bipolar = bipolarKind(in.kind);
    auto& p = s.point;
    if (s.bipolar) {
        p[5] = {0.05f * W, 0.05f * H};
        p[6] = {0.95f * W, 0.05f * H};
        p[7] = {0.95f * W, 0.95f * H};
        p[8] = {0.05f * W, 0.95f * H};
        p[9] = {0, 0.5f * H};
        p[10] = {0.5f * W, 0};
        p[11] = {W, 0.5f * H};
        p[12] = {0.5f * W, H};
        s.left = 0.05f * W;
        s.bottom = 0.95f * H;
    } else {
        p[0] = {0, H};
        p[5] = {0, 0.05f * H};
        p[6] = {0, 0};
        p[7] = {0.95f * W, H};
        p[8] = {W, H};
        s.left = 0;
        s.bottom = H;
    }
    s.right = 0.95f * W;
    s.top = 0.05f * H;
    p[2] = MapChartPoint(in.kind, in.x1, in.y1, in.fullScale, in.width, in.height);
    p[3] = MapChartPoint(in.kind, in.x2, in.y2, in.fullScale, in.width, in.height);

    // Both points at one input value (or one pixel column) make no line: the
    // points show, the line end points stay as they were.
    const ClippedLine line = in.x1 == in.x2 ? ClippedLine{}
                                            : ClipChartLine(p[2], p[3], s.left, s.right, s.top, s.bottom, s.bipolar);
    s.hasLine = line.hasLine;
    if (!line.hasLine) return;
    s.slope = line.slope;
    s.intercept = line.intercept;
    p[1] = line.start;
    p[4] = line.end;
}

ClippedLine ClipChartLine(ChartPointF p1, ChartPointF p2, float left, float right, float top, float bottom,
                          bool bipolar) {
    ClippedLine out;
    const float dx = p2.x - p1.x;
    if (dx == 0) return out;
    const float a = (p2.y - p1.y) / dx;
    const float b = p2.y - a * p2.x;
    out.slope = a;
    out.intercept = b;
    out.hasLine = true;
    // A level line has no x at an edge it never meets; it is held to the edge.
    auto xAt = [&](float y) { return a != 0 ? (y - b) / a : left; };
    auto levelY = [&](float y) { return a != 0 ? y : std::min(std::max(y, top), bottom); };

    // Heights at the limits taken from the nearer defining point, so that a point
    // on a limit keeps its own height instead of the intercept's rounding.
    const auto yAt = [&](float x) {
        return std::abs(x - p1.x) <= std::abs(x - p2.x) ? p1.y + a * (x - p1.x) : p2.y + a * (x - p2.x);
    };
    const float yl = yAt(left);
    if (yl > bottom) {
        out.start = a != 0 ? ChartPointF{xAt(bottom), bottom} : ChartPointF{left, levelY(yl)};
    } else if (yl >= top) {
        out.start = {left, yl};
    } else {
        out.start = a != 0 ? ChartPointF{xAt(top), top} : ChartPointF{left, levelY(yl)};
    }
    const float yr = yAt(right);
    if (yr < top) {
        out.end = a != 0 ? ChartPointF{xAt(top), top} : ChartPointF{right, levelY(yr)};
    } else if (bipolar && yr > bottom) {
        out.end = a != 0 ? ChartPointF{xAt(bottom), bottom} : ChartPointF{right, levelY(yr)};
    } else {
        // Unipolar: a line below the bottom edge ends there; the box cuts it.
        out.end = {right, yr};
    }
    return out;
}

AxisCaptions TwoPointCaptions(SignalKind kind, double fullScale) {
    const QString f = table::value_format::ShownFixed(fullScale, 1);
    AxisCaptions c;
    c.freqMin = QStringLiteral("0(Hz)");
    c.freqMax = f + QStringLiteral("(Hz)");
    switch (kind) {
    case SignalKind::II:
        c.inputMin = QStringLiteral("0(mA)");
        c.inputMax = QStringLiteral("20(mA)");
        break;
    case SignalKind::RX:
        c.inputMin = QStringLiteral("-10(V)");
        c.inputMid = QStringLiteral("0(V)");
        c.inputMax = QStringLiteral("10(V)");
        c.freqMin = QStringLiteral("-") + f + QStringLiteral("(Hz)");
        c.freqMid = QStringLiteral("0(Hz)");
        c.middleShown = true;
        break;
    default:
        c.inputMin = QStringLiteral("0(V)");
        c.inputMax = QStringLiteral("10(V)");
        break;
    }
    return c;
}

}  // namespace terminals
