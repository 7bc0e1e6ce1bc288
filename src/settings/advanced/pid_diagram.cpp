/*
 * Lays out, paints and labels a block diagram in a box of given size, and relates sensor signals
 * to process values. Calc fixes the grid that PathOf, Draw, DrawPath and LabelPlaces work from, so
 * picture, highlight and labels agree only when given the same Layout. The input table and the two
 * sensor-line functions don't use the grid. Nothing is kept between calls.
 */
#include "settings/advanced/pid_diagram.h"

#include <cmath>

#include "ui/chart_canvas.h"

namespace settings::pid_diagram {

Layout Calc(int width, int height) {
    Layout g;
    g.W = width;
    g.H = height;
    g.dx = std::trunc(g.W * 0.1);
    g.dy = std::trunc(g.H * 0.1);
    // Rows count up from the bottom edge, so the pixels lost to truncation gather at the top: a
    // height of 207 gives dy = 20 and yA = 47, not 40.
    g.yA = g.H - 8 * g.dy;
    g.yM = g.H - 5 * g.dy;
    g.yB = g.H - 3 * g.dy;
    g.yP = g.H - 2 * g.dy;
    g.yE = g.H - 0.5 * g.dy;
    g.xI = 2 * g.dx;
    g.xC = 3 * g.dx;
    g.xO = 4 * g.dx;
    g.xS = 8 * g.dx;
    return g;
}

PathPoints PathOf(const Layout& g, Path path) {
    const double dx = g.dx, dy = g.dy;
    PathPoints p;
    switch (path) {
    case Path::Frequency:
        p.head = {QPointF(g.xC - 0.25 * dx, g.yA + 1.25 * dy), QPointF(g.xC, g.yA + dy),
                  QPointF(g.xC + 0.25 * dx, g.yA + 1.25 * dy)};
        p.line = {QPointF(g.xC, g.yA + dy), QPointF(g.xC, g.yM - dy)};
        break;
    case Path::Process:
        p.head = {QPointF(g.xI - 0.25 * dx, g.yP - 0.25 * dy), QPointF(g.xI, g.yP),
                  QPointF(g.xI - 0.25 * dx, g.yP + 0.25 * dy)};
        p.line = {QPointF(0.5 * dx, g.yP), QPointF(g.xI, g.yP)};
        break;
    case Path::Feedback:
        p.head = {QPointF(g.xO + 0.25 * dx, g.yP - 0.25 * dy), QPointF(g.xO, g.yP),
                  QPointF(g.xO + 0.25 * dx, g.yP + 0.25 * dy)};
        p.line = {QPointF(g.xO, g.yP), QPointF(g.xS, g.yP), QPointF(g.xS, g.yA + dy)};
        // The corner below the sensor takes a third point. The other paths leave theirs at the
        // origin, and strokePath stops at lineCount so that no stroke runs there.
        p.lineCount = 3;
        break;
    }
    return p;
}

namespace {

void strokePath(ui::ChartPainter& p, const Layout& g, Path path) {
    const PathPoints pts = PathOf(g, path);
    p.polyline({pts.head.begin(), pts.head.end()});
    p.polyline({pts.line.begin(), pts.line.begin() + pts.lineCount});
}

}  // namespace

void Draw(ui::ChartPainter& p, const Layout& g) {
    using ui::ChartPen;
    p.clear();
    ChartPen pen{ui::chart::Black, 1, ui::PenStyle::Solid, ui::PenMode::Black};
    p.setPen(pen);
    p.line(0.5 * g.dx, g.yA, g.W - 0.5 * g.dx, g.yA);
    for (double x : {g.xC, g.xC - 0.25 * g.dx, g.xC + 0.25 * g.dx}) p.line(x, g.yM, x, g.yB);
    pen.width = 2;
    p.setPen(pen);
    for (Path path : {Path::Frequency, Path::Process, Path::Feedback}) strokePath(p, g, path);
    p.setPen(ChartPen::axis(1));
    // The white shapes come after the lines to cover the stretches that run behind them.
    p.setBrush(ui::chart::White);
    p.ellipse(g.xC - g.dx, g.yA - g.dy, g.xC + g.dx, g.yA + g.dy);
    p.ellipse(g.xC - g.dx, g.yM - g.dy, g.xC + g.dx, g.yM + g.dy);
    p.ellipse(g.xS - g.dx, g.yA - g.dy, g.xS + g.dx, g.yA + g.dy);
    p.rectangle(g.xI, g.yB, g.xO, g.yE);
}

void DrawPath(ui::ChartPainter& p, const Layout& g, Path path, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    strokePath(p, g, path);
}

std::array<QPoint, LabelCount> LabelPlaces(const Layout& g, const std::array<QSize, LabelCount>& sizes) {
    std::array<QPoint, LabelCount> out{};
    const auto centred = [&sizes](int k, double x, double y) {
        return QPoint(int(std::trunc(x)) - sizes[k].width() / 2, int(std::trunc(y)) - sizes[k].height() / 2);
    };
    out[Inverter] = centred(Inverter, g.xC, g.yP);
    out[Motor] = centred(Motor, g.xC, g.yM);
    out[Load] = centred(Load, g.xC, g.yA);
    out[Sensor] = centred(Sensor, g.xS, g.yA);
    // The signal labels keep their distance in dy, across as well as down.
    out[Process] = QPoint(int(std::trunc(g.xI - (sizes[Process].width() + 0.1 * g.dy))),
                          int(std::trunc(g.yP - (sizes[Process].height() + 0.3 * g.dy))));
    out[Feedback] = QPoint(int(std::trunc(g.xO + 0.2 * g.dy)), int(std::trunc(g.yP + 0.4 * g.dy)));
    return out;
}

std::optional<Input> InputAt(int position) {
    switch (position) {
    // Each span has 100 positions per volt or milliampere: 2000 serve both 0 to 20 mA and -10 to
    // 10 V, where 0 V sits at 1000.
    case 0: return Input{false, 1000, 0, 10, 0, 10, 0};
    case 1: return Input{true, 2000, 0, 5, 0, 20, 0};
    case 2: return Input{false, 1000, 0, 10, 0, 10, 1};
    case 3: return Input{false, 2000, 1000, 10, -10, 10, 2};
    default: return std::nullopt;
    }
}

std::optional<Signals> FeedbackSignals(double fbs1, double fb1, double fbs2, double fb2, double p1, double p2) {
    // Equal signals would divide by zero in the slope, equal values in the inversion. Points (1,
    // 0) and (5, 100) give a = 25 and b = -25, so the value 50 lies at signal 3.
    if (fbs1 == fbs2 || fb1 == fb2) return std::nullopt;
    const double a = (fb2 - fb1) / (fbs2 - fbs1);
    const double b = fb2 - a * fbs2;
    return Signals{(p1 - b) / a, (p2 - b) / a};
}

bool MarginHolds(double fbs1, double fb1, double fbs2, double fb2, double pr2, double ulRaw) {
    if (fb1 == fb2 || ulRaw == 0) return true;
    // With signals 4 to 20 for values 0 to 100, a pr2 of 80 gives x = 16.8 and y = 18.08, which
    // holds; 95 gives 19.2 and 20.72, which doesn't.
    const double x = fbs1 + (fbs2 - fbs1) * (pr2 - fb1) / (fb2 - fb1);
    const double y = fbs1 + (x - fbs1) * ulRaw * 1.1 / ulRaw;
    return !(y > fbs2);
}

}  // namespace settings::pid_diagram
