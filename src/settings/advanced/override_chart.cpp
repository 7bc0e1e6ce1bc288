/*
 * Turns the over-ride inputs into pixel geometry and paints it. Calc scales the two base points to
 * the canvas, then moves the same pair upwards twice, storing a clipped line before the first move
 * and after each one, so the three set calls must keep their order. Draw paints frame, axes and
 * lines from that geometry, and DrawHighlight adds one red line over the picture. Neither paints a
 * line until Calc has marked the geometry as computed.
 */
#include "settings/advanced/override_chart.h"

#include "terminals/two_point_chart.h"
#include "ui/chart_canvas.h"

namespace settings::override_chart {

Geometry Calc(const Inputs& in) {
    Geometry g;
    g.computed = true;
    g.bipolar = in.bipolar;
    g.addOn = in.addOn;
    g.mulOn = in.mulOn;
    const float W = float(in.width), H = float(in.height);
    g.W = W;
    g.H = H;
    const float xL = in.bipolar ? W * 0.05f : 0.0f;
    const float xR = W - W * 0.05f;
    const float yT = H * 0.05f;
    const float yB = in.bipolar ? H - H * 0.05f : H;
    g.xL = xL, g.xR = xR, g.yT = yT, g.yB = yB;
    // Full scale in pixels: with a height of 100 it is 95 for a unipolar input and 45 for a
    // bipolar one, whose lower half holds the negative frequencies.
    const float span = in.bipolar ? H * 0.5f - yT : H - yT;
    // No maximum frequency puts every frequency on the zero line.
    const auto share = [&in](double f) { return in.fh > 0 ? f / in.fh : 0.0; };
    const auto X = [&](double s) {
        return in.bipolar ? float(W * 0.5f + (xR - W * 0.5f) * s * 0.01) : float(xR * s * 0.01);
    };
    const auto Y = [&](double f) {
        return in.bipolar ? float(H * 0.5f - span * share(f)) : float(H - span * share(f));
    };
    terminals::ChartPointF p1{X(in.s1), Y(in.f1)}, p2{X(in.s2), Y(in.f2)};
    const auto set = [&](LineKind k) {
        const terminals::ClippedLine c = terminals::ClipChartLine(p1, p2, xL, xR, yT, yB, in.bipolar);
        Line& l = g.lines[k];
        l.p1 = QPointF(p1.x, p1.y);
        l.p2 = QPointF(p2.x, p2.y);
        l.drawn = c.hasLine;
        l.s = QPointF(c.start.x, c.start.y);
        l.e = QPointF(c.end.x, c.end.y);
    };
    set(Base);
    const float up = float(in.addition * span);
    p1.y -= up;
    p2.y -= up;
    set(Addition);
    // The step is a share of the base frequency, not of the raised line: at half the maximum
    // frequency, with addition 0.2 and M 20, the heights are 0.5, 0.7 and 0.8 of the span.
    p1.y -= float(share(in.f1) * in.multiplication * 0.01 * span);
    p2.y -= float(share(in.f2) * in.multiplication * 0.01 * span);
    set(Multiplication);
    return g;
}

namespace {

// The line and, where it ends on the top limit, the output held at the maximum
// frequency from there to the right limit.
void lineHeld(ui::ChartPainter& p, const Geometry& g, const Line& l) {
    if (!l.drawn) return;
    p.line(l.s, l.e);
    // The end must equal the limit exactly, so a line that reaches the right edge lower down gets
    // no held part.
    if (float(l.e.y()) == float(g.yT)) p.line(l.e, QPointF(g.xR, g.yT));
}

}  // namespace

void Draw(ui::ChartPainter& p, const Geometry& g) {
    using ui::ChartPen;
    p.clear();
    if (!g.computed) return;
    p.setPen(ui::chart::Silver, 1);
    if (g.bipolar) {
        p.polyline({QPointF(g.xL, g.yT), QPointF(g.xR, g.yT), QPointF(g.xR, g.yB), QPointF(g.xL, g.yB),
                    QPointF(g.xL, g.yT)});
    } else {
        p.polyline({QPointF(0, g.yT), QPointF(g.xR, g.yT), QPointF(g.xR, g.H)});
    }
    p.setPen(ChartPen::axis(1));
    if (g.bipolar) {
        p.line(0, g.H * 0.5, g.W, g.H * 0.5);
        p.line(g.W * 0.5, 0, g.W * 0.5, g.H);
    } else {
        p.polyline({QPointF(0, 0), QPointF(0, g.H - 1), QPointF(g.W, g.H - 1)});
    }
    const Line& base = g.lines[Base];
    p.setPen(ChartPen::guide());
    if (base.drawn) p.line(base.s, base.e);
    const Line& add = g.lines[Addition];
    // With both on, the added line is an intermediate step in the axis pen, and only the
    // multiplied line is drawn as the output curve.
    if (g.addOn && g.mulOn) {
        p.setPen(ChartPen::axis(1));
        if (add.drawn) p.line(add.s, add.e);
    } else {
        p.setPen(ChartPen::curve());
        if (g.addOn) lineHeld(p, g, add);
        if (!g.mulOn) return;
    }
    p.setPen(ChartPen::curve());
    lineHeld(p, g, g.lines[Multiplication]);
}

void DrawHighlight(ui::ChartPainter& p, const Geometry& g, LineKind which) {
    const Line& l = g.lines[which];
    if (!g.computed || !l.drawn) return;
    p.setPen(ui::ChartPen::curve(true));
    p.line(l.s, l.e);
}

}  // namespace settings::override_chart
