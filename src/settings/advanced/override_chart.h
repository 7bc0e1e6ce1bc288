#pragma once
// The over-ride characteristic: the base line of the analog input the frequency
// command mode selects (a straight 0 to 100 % line for the panel and the volume),
// the same line raised by the addition (a fifth of the span) and the line further
// raised by the multiplication (M % of each point's own frequency). Unipolar
// inputs plot from the bottom left corner, the bipolar RX input around the
// centre. Pure: numbers in, numbers out; y grows downwards.
#include <QPointF>
#include <array>

namespace ui {
class ChartPainter;
}

namespace settings::override_chart {

struct Inputs {
    // The base characteristic: input per cent and frequency of its two points.
    double s1 = 0, f1 = 0, s2 = 100, f2 = 0;
    bool bipolar = false;
    double fh = 0;            // the maximum frequency (full scale)
    double addition = 0;      // A: 0.2 while the addition is on, else 0
    double multiplication = 0;  // M in per cent
    bool addOn = false, mulOn = false;  // the two check boxes
    int width = 0, height = 0;
};

struct Line {
    QPointF p1, p2;   // the defining points
    QPointF s, e;     // the drawn ends after clipping
    bool drawn = false;  // false for a vertical line, which has no clipping
};

enum LineKind { Base = 0, Addition = 1, Multiplication = 2 };

struct Geometry {
    bool computed = false;
    bool bipolar = false;
    bool addOn = false, mulOn = false;
    double W = 0, H = 0;
    double xL = 0, xR = 0, yT = 0, yB = 0;
    std::array<Line, 3> lines{};
};

Geometry Calc(const Inputs& in);

void Draw(ui::ChartPainter& p, const Geometry& g);
// The red overdraw of the addition or the multiplication line.
void DrawHighlight(ui::ChartPainter& p, const Geometry& g, LineKind which);

}  // namespace settings::override_chart
