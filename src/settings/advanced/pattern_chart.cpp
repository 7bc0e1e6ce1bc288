/*
 * Turns eight pattern steps into pixel points and paints them as one stepped line. Compute fixes
 * the slot positions and levels, SlotOfStep finds a step's slot by the same skipping rule, and
 * Draw reads nothing but the finished geometry, so both need a Compute result for the current
 * steps and canvas size.
 */
#include "settings/advanced/pattern_chart.h"

#include "ui/chart_canvas.h"

namespace settings::pattern_chart {

Geometry Compute(int width, int height, float upperHz, const std::array<Step, 8>& steps) {
    Geometry g;
    g.W = width;
    g.H = height;
    g.upperHz = upperHz;
    g.steps = steps;
    const float W = float(width), H = float(height), axis = H * 0.5f;
    g.point[0] = QPointF(0, H);
    g.point[9] = QPointF(W, axis);
    // Eight slots of 8% of the width leave 36% for nine gaps of 4%: at W = 400 a slot is 32 wide,
    // a gap 16, and the first slot starts at x = 16.
    g.stepWidth = (W * 0.04f) * 2;
    g.stepGap = (W - 8 * g.stepWidth) * (1.0f / 9);
    float x = g.stepGap;
    for (int k = 1; k <= 8; ++k) {
        g.point[k] = QPointF(x, axis);
        x = x + g.stepWidth + g.stepGap;
    }
    // The steps with a speed fill the slots from the left. Without an upper
    // limit there is no scale: every step lies on the axis.
    int s = 1;
    for (const Step& step : steps) {
        if (step.hz < 0) continue;
        // The upper limit lands on y = 0 and zero hertz on the axis: with H = 200 and a limit of
        // 60, 30 Hz gives 100 * 30 / 60 = 50, or 150 in reverse.
        float y = upperHz > 0 ? axis * (upperHz - step.hz) / upperHz : axis;
        if (step.reverse) y = H - y;
        g.point[s].setY(y);
        ++s;
    }
    return g;
}

int SlotOfStep(const Geometry& g, int step) {
    if (step < 1 || step > 8 || g.steps[step - 1].hz < 0) return 0;
    int slot = 0;
    for (int i = 0; i < step; ++i)
        if (g.steps[i].hz >= 0) ++slot;
    return slot;
}

void Draw(ui::ChartPainter& p, const Geometry& g, const std::vector<int>& redSlots) {
    using ui::ChartPen;
    p.clear();
    const QPointF origin = g.point[0], axisEnd = g.point[9];
    p.setPen(ui::chart::Black, 2, ui::PenStyle::Solid, ui::PenMode::Black);
    p.line(origin.x(), 0, origin.x(), origin.y());
    p.line(origin.x(), axisEnd.y(), axisEnd.x(), axisEnd.y());
    p.setPen(ChartPen::guide());
    for (int k = 1; k <= 8; ++k) p.line(g.point[k].x(), origin.y() * 0.5, g.point[k].x(), g.point[k].y());
    p.setPen(ChartPen::curve());
    std::vector<QPointF> line{QPointF(origin.x(), origin.y() * 0.5)};
    for (int k = 1; k <= 8; ++k) {
        line.push_back(g.point[k]);
        line.push_back(QPointF(g.point[k].x() + g.stepWidth, g.point[k].y()));
    }
    line.push_back(axisEnd);
    p.polyline(line);
    p.setPen(ChartPen::curve(true));
    for (int s : redSlots) {
        if (s < 1 || s > 8) continue;
        p.line(g.point[s], QPointF(g.point[s].x() + g.stepWidth, g.point[s].y()));
    }
}

}  // namespace settings::pattern_chart
