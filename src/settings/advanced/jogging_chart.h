#pragma once
// The timing diagram of the jogging dialog: one jog sequence on four rows, from
// the top the jog terminal, forward run, reverse run and the output frequency.
// It does not follow the entered values; only the combined run-and-jog case
// changes the picture (the output stays high from column 7). Pure geometry in
// single precision, y growing downwards, plus its drawing on a chart canvas.
#include <QPointF>
#include <array>
#include <vector>

namespace ui {
class ChartPainter;
}

namespace settings::jog_chart {

struct Geometry {
    int W = 0, H = 0;
    float a = 0;  // row spacing
    int h = 0;    // pulse height
    // Levels: y[0] = H (bottom line), y[1] output frequency, y[2] reverse run,
    // y[3] forward run, y[4] jog terminal.
    std::array<float, 5> y{};
    // Columns 0 to 9, W / 9 apart.
    std::array<float, 10> x{};
};

Geometry Compute(int width, int height);

// The traces (pen solid, width 2), each one polyline; `combined`: the jog
// terminal carries a run-and-jog function.
std::vector<QPointF> OutputTrace(const Geometry& g, bool combined);
std::vector<QPointF> ReverseTrace(const Geometry& g);
std::vector<QPointF> ForwardTrace(const Geometry& g);
std::vector<QPointF> JogTrace(const Geometry& g);

struct Segment {
    QPointF from, to;
};
// The dotted guides between the rows.
std::vector<Segment> Guides(const Geometry& g, bool combined);

// Tops of the row labels beside the box whose top is `boxTop`: jog, forward,
// reverse, output frequency.
std::array<int, 4> LabelTops(const Geometry& g, int boxTop);

// The whole diagram: white fill, frame, guides, traces.
void Draw(ui::ChartPainter& p, const Geometry& g, bool combined);

}  // namespace settings::jog_chart
