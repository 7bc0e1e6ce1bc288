/*
 * Computes the drooping curve in pixels, draws it, and converts a torque band from percent to N·m.
 * Draw and DrawHighlight read the same Geometry from Calc, so the highlighted part falls on the
 * guides already drawn. Draw clears the canvas, so a highlight has to come after it.
 */
#include "settings/advanced/drooping_chart.h"

#include <cmath>
#include <numbers>

#include "ui/chart_canvas.h"
#include "table/value_format.h"

namespace settings::drooping_chart {

// With width 320, height 200, gain 50, f1 80 and f2 160, the centre is (160, 100) and the reach is
// 90 * 0.5 = 45. The levels are then 145 and 55, the first frequency lies at 120 and 200, the
// second at 80 and 240. Nothing is clamped: a gain above 100 passes the guides.
Geometry Calc(double gain, double f1, double f2, int width, int height) {
    Geometry g;
    g.W = width;
    g.H = height;
    g.cx = g.W * 0.5;
    g.cy = g.H * 0.5;
    g.yTop = g.H * 0.05;
    g.yBottom = g.H * 0.95;
    const double reach = (g.yBottom - g.cy) * gain * 0.01;
    g.y1 = g.cy + reach;
    g.y2 = g.cy - reach;
    // 320 Hz is half the width.
    const auto left = [&g](double f) { return g.cx - g.cx * f / 320.0; };
    const auto right = [&g](double f) { return g.cx + g.cx * f / 320.0; };
    g.xL1 = left(f1);
    g.xR1 = right(f1);
    g.xL2 = left(f2);
    g.xR2 = right(f2);
    g.line = {QPointF(0, g.y1), QPointF(g.xL2, g.y1), QPointF(g.xL1, g.cy),
              QPointF(g.xR1, g.cy), QPointF(g.xR2, g.y2), QPointF(g.W, g.y2)};
    return g;
}

void Draw(ui::ChartPainter& p, const Geometry& g) {
    using ui::ChartPen;
    p.clear();
    p.setPen(ChartPen{ui::chart::Black, 1, ui::PenStyle::Solid, ui::PenMode::Black});
    p.line(g.cx, 0, g.cx, g.H);
    p.line(0, g.cy, g.W, g.cy);
    p.setPen(ChartPen::guide());
    p.line(0, g.yTop, g.W, g.yTop);
    p.line(0, g.yBottom, g.W, g.yBottom);
    p.line(g.xL1, 0, g.xL1, g.H);
    p.line(g.xR1, 0, g.xR1, g.H);
    p.polyline({QPointF(g.xL2, g.cy), QPointF(g.xL2, g.y1), QPointF(g.cx, g.y1)});
    p.polyline({QPointF(g.cx, g.y2), QPointF(g.xR2, g.y2), QPointF(g.xR2, g.cy)});
    p.setPen(ChartPen::curve());
    p.polyline({g.line.begin(), g.line.end()});
}

void DrawHighlight(ui::ChartPainter& p, const Geometry& g, Highlight which) {
    p.setPen(ui::ChartPen::guide(true));
    switch (which) {
    case Highlight::Gain:
        p.line(g.cx, g.y2, g.xR2, g.y2);
        p.line(g.cx, g.y1, g.xL2, g.y1);
        break;
    case Highlight::Frequency1:
        p.line(g.xL1, 0, g.xL1, g.H);
        p.line(g.xR1, 0, g.xR1, g.H);
        break;
    case Highlight::Frequency2:
        p.line(g.xL2, g.cy, g.xL2, g.y1);
        p.line(g.xR2, g.cy, g.xR2, g.y2);
        break;
    }
}

// For 400 W, 4 poles and 60 Hz, omega is about 188.5 rad/s and the torque about 2.12 N·m.
std::optional<double> RatedTorque(double watts, double poles, double baseHz) {
    // The angular speed of the shaft at the base frequency.
    const double omega = 2.0 / poles * 2.0 * std::numbers::pi * baseHz;
    // Zero poles make the quotient above infinite or undefined; the test stops such a result
    // before the division by omega.
    if (poles == 0 || baseHz == 0 || !std::isfinite(omega) || omega == 0) return std::nullopt;
    return watts / omega;
}

QString BandText(double watts, double poles, double baseHz, double bandPercent) {
    const std::optional<double> t = RatedTorque(watts, poles, baseHz);
    if (!t) return QStringLiteral("Err.");
    // A band of 10 percent of 2.12 N·m shows as 0.21.
    return table::value_format::ShownFixed(*t * bandPercent * 0.01, 2);
}

}  // namespace settings::drooping_chart
