/*
 * Turns a canvas size into the lines of a changeover timing diagram and draws them. Compute
 * settles the steps and row heights, and the other functions derive their points from that
 * Geometry without keeping state of their own. Draw paints the whole picture; DrawTrace, DrawLevel
 * and DrawArrow repaint one part over it from the same points. A black stroke therefore covers a
 * red one only while the Geometry is that of the last full paint.
 */
#include "settings/advanced/commercial_switching_chart.h"

#include "ui/chart_canvas.h"

namespace settings::switching_chart {

namespace {
QPointF pt(float x, float y) { return QPointF(double(x), double(y)); }
}  // namespace

Geometry Compute(int width, int height) {
    Geometry g;
    g.W = width;
    g.H = height;
    // The steps are cut to whole pixels before they are multiplied, so columns stay equally wide:
    // 293 by 285 gives X = 29, Y = 40, P = 16. Ten columns then end at 290, which is why the
    // traces run on to W.
    g.X = int(double(width) * 0.1);
    g.Y = int(double(height) * 0.142857142857142857);
    g.P = int(double(g.Y) * 0.4);
    g.A = int(double(g.Y) * 0.7);
    const float Y = float(g.Y);
    // Rows are stacked from the bottom, each resting on the one below: a height of 285 gives 265,
    // 225, 185, 105, 65 and 45 for y[1] to y[6].
    g.y[1] = float(height) - 0.5f * Y;
    g.y[2] = g.y[1] - Y;
    g.y[3] = g.y[2] - Y;
    g.y[4] = g.y[3] - 2 * Y;
    g.y[5] = g.y[4] - Y;
    g.y[6] = g.y[5] - 0.5f * Y;
    return g;
}

std::vector<QPointF> TracePoints(const Geometry& g, Trace t) {
    const float X = float(g.X), P = float(g.P), W = float(g.W);
    const auto& y = g.y;
    switch (t) {
    case Trace::CommercialSignal:
        return {pt(0, y[1]), pt(2 * X, y[1]), pt(2 * X, y[1] - P), pt(7 * X, y[1] - P), pt(7 * X, y[1]), pt(W, y[1])};
    case Trace::Output1:
        // Output #1 falls at 4X, one column before output #2 rises at 5X, and rises again at 8X,
        // one column after #2 falls at 7X. These gaps are T1 and T2; the two pulses must not
        // overlap.
        return {pt(0, y[3] - P), pt(4 * X, y[3] - P), pt(4 * X, y[3]), pt(8 * X, y[3]), pt(8 * X, y[3] - P),
                pt(W, y[3] - P)};
    case Trace::Output2:
        return {pt(0, y[2]), pt(5 * X, y[2]), pt(5 * X, y[2] - P), pt(7 * X, y[2] - P), pt(7 * X, y[2]), pt(W, y[2])};
    case Trace::Frequency:
        return {pt(0, y[4]),        pt(0.5f * X, y[4]), pt(X, y[5]),        pt(2 * X, y[5]),
                pt(2.5f * X, y[6]), pt(4 * X, y[6]),    pt(4 * X, y[4]),    pt(8.5f * X, y[4]),
                pt(8.5f * X, y[6]), pt(9 * X, y[5]),    pt(W, y[5])};
    }
    // Reached only by a value outside the enumeration; the switch covers its four traces.
    return {};
}

// Guides and DrawLevel share this segment, so the highlight lies exactly on the guide.
Segment LevelGuide(const Geometry& g) { return {pt(0, g.y[6]), pt(2.5f * float(g.X), g.y[6])}; }

std::vector<Segment> Guides(const Geometry& g) {
    const float X = float(g.X), Y = float(g.Y);
    const auto& y = g.y;
    return {{pt(2 * X, y[5]), pt(2 * X, y[1])},
            {pt(2.5f * X, y[6]), pt(2.5f * X, y[4])},
            {pt(4 * X, y[4]), pt(4 * X, y[2])},
            {pt(5 * X, y[3]), pt(5 * X, y[2])},
            {pt(7 * X, y[3] - Y), pt(7 * X, y[2])},
            {pt(8 * X, y[6]), pt(8 * X, y[3])},
            LevelGuide(g),
            {pt(0, y[5]), pt(9 * X, y[5])}};
}

Arrow WaitArrow(const Geometry& g, Wait w) {
    const float X = float(g.X), Y = float(g.Y);
    // In a 293 by 285 box T2 runs from x = 203 to 232, at A above the zero line of output #1; T1
    // runs from 116 to 145 above that of output #2.
    const float h = (w == Wait::T2 ? g.y[3] : g.y[2]) - float(g.A);
    const float a = (w == Wait::T2 ? 7 : 4) * X, b = (w == Wait::T2 ? 8 : 5) * X;
    Arrow r;
    r.head1 = {pt(a + 0.3f * X, h - 0.1f * Y), pt(a, h), pt(a + 0.3f * X, h + 0.1f * Y)};
    r.shaft = {pt(a, h), pt(b, h)};
    r.head2 = {pt(b - 0.3f * X, h - 0.1f * Y), pt(b, h), pt(b - 0.3f * X, h + 0.1f * Y)};
    return r;
}

std::array<int, 4> LabelTops(const Geometry& g, int boxTop) {
    // Tops are in page coordinates, hence the box top: with 12 and a height of 285 they are 37,
    // 161, 201 and 241.
    const float T = float(boxTop), Y = float(g.Y), P = float(g.P);
    // Each label in its trace's row, just above the trace's pulse: below a trace
    // it would stand over the next row's trace.
    return {int(T + g.y[6] - 0.5f * Y), int(T + g.y[3] - P - 0.5f * Y), int(T + g.y[2] - P - 0.5f * Y),
            int(T + g.y[1] - P - 0.5f * Y)};
}

QPoint WaitLabelPos(const Geometry& g, Wait w, int boxLeft, int boxTop) {
    const float X = float(g.X), Y = float(g.Y);
    const float base = w == Wait::T2 ? g.y[3] : g.y[2];
    const float col = w == Wait::T2 ? 7 : 4;
    // For a box at (12, 12) sized 293 by 285 the T2 label lands at (223, 181), just under its
    // arrow.
    return QPoint(int(float(boxLeft) + col * X + 0.2f * Y), int(float(boxTop) + base - float(g.A) + 0.3f * Y));
}

void DrawTrace(ui::ChartPainter& p, const Geometry& g, Trace t, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    p.polyline(TracePoints(g, t));
}

void DrawLevel(ui::ChartPainter& p, const Geometry& g, bool red) {
    p.setPen(ui::ChartPen::guide(red));
    const Segment s = LevelGuide(g);
    p.line(s.from, s.to);
}

void DrawArrow(ui::ChartPainter& p, const Geometry& g, Wait w, bool red) {
    p.setPen(red ? ui::chart::Red : ui::chart::Black, 1);
    const Arrow a = WaitArrow(g, w);
    p.polyline({a.head1.begin(), a.head1.end()});
    p.line(a.shaft.from, a.shaft.to);
    p.polyline({a.head2.begin(), a.head2.end()});
}

void Draw(ui::ChartPainter& p, const Geometry& g, bool arrows) {
    p.fillRect(0, 0, g.W, g.H);
    p.setPen(ui::chart::Black, 1, ui::PenStyle::Solid, ui::PenMode::Black);
    p.line(0, 0, 0, g.H);
    // The bottom edge and the four zero lines are solid; y[5] and y[6] are levels and appear among
    // the guides.
    for (float y : {float(g.H), g.y[1], g.y[2], g.y[3], g.y[4]}) p.line(0, double(y), g.W, double(y));
    p.setPen(ui::ChartPen::guide());
    for (const Segment& s : Guides(g)) p.line(s.from, s.to);
    for (Trace t : {Trace::CommercialSignal, Trace::Output1, Trace::Output2, Trace::Frequency})
        DrawTrace(p, g, t, false);
    if (!arrows) return;
    DrawArrow(p, g, Wait::T2, false);
    DrawArrow(p, g, Wait::T1, false);
}

}  // namespace settings::switching_chart
