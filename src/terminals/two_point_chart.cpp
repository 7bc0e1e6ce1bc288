#include "terminals/two_point_chart.h"

#include <algorithm>
#include <cmath>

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
    const float dx = p[3].x - p[2].x;
    if (in.x1 == in.x2 || dx == 0) {
        s.hasLine = false;
        return;
    }
    const float a = (p[3].y - p[2].y) / dx;
    const float b = p[3].y - a * p[3].x;
    s.slope = a;
    s.intercept = b;
    s.hasLine = true;
    // A level line has no x at an edge it never meets; it is held to the edge.
    auto xAt = [&](float y) { return a != 0 ? (y - b) / a : s.left; };
    auto levelY = [&](float y) { return a != 0 ? y : std::min(std::max(y, s.top), s.bottom); };

    const float yl = a * s.left + b;
    if (yl > s.bottom) {
        p[1] = a != 0 ? ChartPointF{xAt(s.bottom), s.bottom} : ChartPointF{s.left, levelY(yl)};
    } else if (yl >= s.top) {
        p[1] = {s.left, yl};
    } else {
        p[1] = a != 0 ? ChartPointF{xAt(s.top), s.top} : ChartPointF{s.left, levelY(yl)};
    }
    const float yr = a * s.right + b;
    if (yr < s.top) {
        p[4] = a != 0 ? ChartPointF{xAt(s.top), s.top} : ChartPointF{s.right, levelY(yr)};
    } else if (s.bipolar && yr > s.bottom) {
        p[4] = a != 0 ? ChartPointF{xAt(s.bottom), s.bottom} : ChartPointF{s.right, levelY(yr)};
    } else {
        // Unipolar: a line below the bottom edge ends there; the box cuts it.
        p[4] = {s.right, yr};
    }
}

AxisCaptions TwoPointCaptions(SignalKind kind, double fullScale) {
    const QString f = QString::number(fullScale, 'f', 1);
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
