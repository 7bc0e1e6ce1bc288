/*
 * Builds a timing diagram from a grid of ten column lines and five levels. Compute has to run
 * first; the traces, guides and label positions are all read from its Geometry, so edges that
 * belong together share a column and line up at any size. Draw puts the traces last, over the
 * frame and guides.
 */
#include "settings/advanced/jogging_chart.h"

#include "ui/chart_canvas.h"

namespace settings::jog_chart {

// A box of 172 by 132 gives a row spacing of 26.4, a pulse height of 18 (18.48 cut to a whole
// number) and levels at 132, 105.6, 79.2, 52.8 and 26.4. A pulse is shorter than the spacing, so
// it stays clear of the row above.
Geometry Compute(int width, int height) {
    Geometry g;
    g.W = width;
    g.H = height;
    g.a = 0.2f * float(height);
    g.h = int(0.7f * g.a);
    g.y[0] = float(height);
    for (int k = 1; k < 5; ++k) g.y[k] = g.y[k - 1] - g.a;
    const float step = float(width) / 9.0f;
    g.x[0] = 0;
    for (int k = 1; k < 10; ++k) g.x[k] = g.x[k - 1] + step;
    return g;
}

namespace {
QPointF pt(float x, float y) { return QPointF(double(x), double(y)); }
}  // namespace

// The output rises in columns 2 to 3 with the forward pulse and dips in 4 to 5 with the reverse
// pulse. Points that repeat a column make the vertical edges.
std::vector<QPointF> OutputTrace(const Geometry& g, bool combined) {
    const auto& x = g.x;
    const float y = g.y[1], hi = y - float(g.h), lo = y + float(g.h);
    std::vector<QPointF> v{pt(x[0], y),  pt(x[2], y),  pt(x[2], hi), pt(x[3], hi), pt(x[3], y),
                           pt(x[4], y),  pt(x[4], lo), pt(x[5], lo), pt(x[5], y)};
    if (combined) {
        v.insert(v.end(), {pt(x[7], y), pt(x[7], hi), pt(x[9], hi)});
    } else {
        v.push_back(pt(x[9], y));
    }
    return v;
}

std::vector<QPointF> ReverseTrace(const Geometry& g) {
    const auto& x = g.x;
    const float y = g.y[2], hi = y - float(g.h);
    return {pt(x[0], y), pt(x[4], y), pt(x[4], hi), pt(x[5], hi), pt(x[5], y), pt(x[9], y)};
}

std::vector<QPointF> ForwardTrace(const Geometry& g) {
    const auto& x = g.x;
    const float y = g.y[3], hi = y - float(g.h);
    return {pt(x[0], y), pt(x[2], y), pt(x[2], hi), pt(x[3], hi), pt(x[3], y),
            pt(x[7], y), pt(x[7], hi), pt(x[9], hi)};
}

std::vector<QPointF> JogTrace(const Geometry& g) {
    const auto& x = g.x;
    const float y = g.y[4], hi = y - float(g.h);
    return {pt(x[0], y), pt(x[1], y), pt(x[1], hi), pt(x[6], hi), pt(x[6], y), pt(x[9], y)};
}

// Each guide reaches from the output row up to the row whose edge it explains: columns 2, 3 and 7
// to forward run, 4 and 5 to reverse run.
std::vector<Segment> Guides(const Geometry& g, bool combined) {
    const auto& x = g.x;
    const auto& y = g.y;
    std::vector<Segment> v{{pt(x[2], y[1]), pt(x[2], y[3])},
                           {pt(x[3], y[1]), pt(x[3], y[3])},
                           {pt(x[4], y[1]), pt(x[4], y[2])},
                           {pt(x[5], y[1]), pt(x[5], y[2])}};
    if (combined) v.push_back({pt(x[7], y[1]), pt(x[7], y[3])});
    return v;
}

// The result runs from the top row down, the opposite of the index order of y. With a box top of
// 162 and the sizes above, the first is 162 + 26.4 - 9, cut to 179.
std::array<int, 4> LabelTops(const Geometry& g, int boxTop) {
    const float half = float(g.h / 2);
    const auto top = [&](float y) { return int(float(boxTop) + y - half); };
    return {top(g.y[4]), top(g.y[3]), top(g.y[2]), top(g.y[1])};
}

void Draw(ui::ChartPainter& p, const Geometry& g, bool combined) {
    using ui::ChartPen;
    p.fillRect(0, 0, g.W, g.H);
    p.setPen(ui::chart::Black, 1, ui::PenStyle::Solid, ui::PenMode::Black);
    p.line(0, 0, 0, g.H);
    for (float y : g.y) p.line(double(g.x[0]), double(y), double(g.x[9]), double(y));
    p.setPen(ChartPen::guide());
    for (const Segment& s : Guides(g, combined)) p.line(s.from, s.to);
    p.setPen(ChartPen::curve());
    p.polyline(OutputTrace(g, combined));
    p.polyline(ReverseTrace(g));
    p.polyline(ForwardTrace(g));
    p.polyline(JogTrace(g));
}

}  // namespace settings::jog_chart
