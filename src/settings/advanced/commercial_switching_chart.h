#pragma once
// The timing diagram of commercial/inverter switching: one changeover from
// inverter operation to commercial power and back on four traces, from the top
// the output frequency, switching output #1 (inverter contactor), switching
// output #2 (commercial contactor) and the commercial power switching signal.
// The first page draws the diagram, the second the same with the waiting-time
// arrows T2 and T1. One geometry serves both pages; it does not follow the
// entered values. Pure geometry (integer steps, single-precision lines, y
// downwards) plus its drawing on a chart canvas.
#include <QPoint>
#include <QPointF>
#include <array>
#include <vector>

namespace ui {
class ChartPainter;
}

namespace settings::switching_chart {

struct Geometry {
    int W = 0, H = 0;
    int X = 0;  // column step: a tenth of the width
    int Y = 0;  // row step: a seventh of the height
    int P = 0;  // pulse height
    int A = 0;  // arrow height above its trace
    // y1 commercial signal, y2 output #2, y3 output #1, y4 frequency zero, y5 first
    // frequency level, y6 switching frequency level; index 0 unused.
    std::array<float, 7> y{};
};

Geometry Compute(int width, int height);

enum class Trace { CommercialSignal, Output1, Output2, Frequency };
std::vector<QPointF> TracePoints(const Geometry& g, Trace t);

struct Segment {
    QPointF from, to;
};
// The dotted guides, the switching frequency level among them.
std::vector<Segment> Guides(const Geometry& g);
// The switching frequency level alone (the part the frequency edit sets).
Segment LevelGuide(const Geometry& g);

enum class Wait { T2, T1 };
struct Arrow {
    std::array<QPointF, 3> head1, head2;  // each drawn as one polyline
    Segment shaft;
};
Arrow WaitArrow(const Geometry& g, Wait w);

// Tops of the four chart labels of a page whose box top is `boxTop`: frequency,
// output #1, output #2, commercial signal; each stands in its trace's row, just
// above the trace.
std::array<int, 4> LabelTops(const Geometry& g, int boxTop);
// Top left of the T2 or T1 label for a box at (boxLeft, boxTop).
QPoint WaitLabelPos(const Geometry& g, Wait w, int boxLeft, int boxTop);

// The diagram: white fill, frame, guides, traces; the arrows with `arrows`.
void Draw(ui::ChartPainter& p, const Geometry& g, bool arrows);
// One highlight stroke, red or restored black.
void DrawTrace(ui::ChartPainter& p, const Geometry& g, Trace t, bool red);
void DrawLevel(ui::ChartPainter& p, const Geometry& g, bool red);
void DrawArrow(ui::ChartPainter& p, const Geometry& g, Wait w, bool red);

}  // namespace settings::switching_chart
