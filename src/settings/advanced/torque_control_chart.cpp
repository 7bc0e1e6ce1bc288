/*
 * Computes and draws the torque pictures: the two-point characteristic, the speed limit with its
 * band, and two signal diagrams. Each works in two steps: a Calc function turns the canvas size,
 * plus label sizes for the diagrams, into a geometry struct, and Draw functions paint that struct
 * without changing it. Coordinates are pixels with y growing downwards. The functions for a single
 * path, line or mark do not clear the canvas, so they can go over a finished picture; those for a
 * whole picture clear it first.
 */
#include "settings/advanced/torque_control_chart.h"

#include <algorithm>
#include <cmath>

#include "terminals/terminal_setting.h"
#include "ui/chart_canvas.h"

using terminals::ChartPointF;
using terminals::SignalKind;
using terminals::TwoPointChart;
namespace pt = terminals::chartpt;

namespace settings::torque_chart {

namespace {

void strokes(ui::ChartPainter& p, const Strokes& s) {
    for (const auto& line : s) p.polyline(line);
}

// Arrowheads, the tip at the junction's edge (or a box's left edge E).
std::vector<QPointF> headDown(double x, double y, double dx, double dy, double tip) {
    // (x, y) is the junction's centre and tip the distance from it. With centre (100, 100), dx and
    // dy 40 and tip 20, the wings are at (95, 70) and (105, 70) and the point at (100, 80).
    return {{x - dx / 8, y - 3 * dy / 4}, {x, y - tip}, {x + dx / 8, y - 3 * dy / 4}};
}
std::vector<QPointF> headUp(double x, double y, double dx, double dy, double tip, double rightWing) {
    // The right wing has its own width because CalcTension derives it from a half step cut to
    // whole pixels: for dx 27 it is 13 / 4 = 3.25, against 27 / 8 on the left.
    return {{x - dx / 8, y + 3 * dy / 4}, {x, y + tip}, {x + rightWing, y + 3 * dy / 4}};
}
std::vector<QPointF> headRight(double x, double y, double dx, double dy) {
    // The tip lies dx / 2 left of the centre, which is the edge of a junction with radius dx / 2.
    return {{x - 3 * dx / 4, y - dy / 8}, {x - dx / 2, y}, {x - 3 * dx / 4, y + dy / 8}};
}
std::vector<QPointF> headIntoBox(double e, double y, double dx, double dy) {
    return {{e - dx / 4, y - dy / 8}, {e, y}, {e - dx / 4, y + dy / 8}};
}

// A box around a label of size s centred at (cx, cy): one at the left edge starts
// at x = 1 at the least, one at the right edge ends at W - 1 at the most.
LabelBox leftBox(double cx, double cy, QSize s) {
    LabelBox b;
    b.left = cx - s.width() / 2.0 - 4;
    // Moving the left edge keeps the full width, since right is derived from it: a label 60 wide
    // centred at 30 would start at -4, so the box runs from 1 to 69.
    if (b.left < 0) b.left = 1;
    b.right = b.left + s.width() + 8;
    b.top = cy - (s.height() / 2.0 + 4);
    b.bottom = cy + (s.height() / 2.0 + 4);
    return b;
}
LabelBox rightBox(double cx, double cy, QSize s, int W) {
    LabelBox b;
    b.left = cx - s.width() / 2.0 - 4;
    b.right = cx + s.width() / 2.0 + 4;
    // For W 300, a label 60 wide centred at 280 would end at 314, so the box becomes 232 to 299.
    // The label, set 4 pixels in, still has 3 to its right.
    if (b.right > W) {
        b.right = W - 1;
        b.left = W - (s.width() + 8);
    }
    b.top = cy - (s.height() / 2.0 + 4);
    b.bottom = cy + (s.height() / 2.0 + 4);
    return b;
}

void drawJunction(ui::ChartPainter& p, const Junction& j) {
    p.ellipse(j.centre.x() - j.rx, j.centre.y() - j.ry, j.centre.x() + j.rx, j.centre.y() + j.ry);
}
void drawBox(ui::ChartPainter& p, const LabelBox& b) { p.rectangle(b.left, b.top, b.right, b.bottom); }

Strokes plusSign(const Junction& j, double dx, double dy) {
    const QPointF c = j.centre;
    // The arms reach 0.2 of a step from the centre, well inside the junction's radius of half a
    // step.
    return {{{c.x() - 0.2 * dx, c.y()}, {c.x() + 0.2 * dx, c.y()}}, {{c.x(), c.y() - 0.2 * dy}, {c.x(), c.y() + 0.2 * dy}}};
}

}  // namespace

// ---- Torque characteristic

double PercentToInput(SignalKind kind, double percent) { return percent * (kind == SignalKind::II ? 0.2 : 0.1); }

bool CalcTorqueChart(const TorqueInput& in, TwoPointChart& s, bool keepWhenEqual) {
    const bool equal = in.v1 == in.v2;
    // Equal inputs have no finite slope, so the result is false either way. With keepWhenEqual the
    // chart stays exactly as it was; otherwise it takes the new axes and points and only the
    // clipping is left out.
    if (equal && keepWhenEqual) return false;
    terminals::TwoPointInput chart;
    chart.kind = in.kind;
    chart.x1 = in.v1;
    chart.y1 = in.t1;
    chart.x2 = in.v2;
    chart.y2 = in.t2;
    chart.fullScale = FullTorque;
    chart.width = in.width;
    chart.height = in.height;
    terminals::CalcTwoPointChart(chart, s);
    if (equal) return false;
    // Both ends stop at the top and at the bottom of the plot: a falling line
    // ends on the input axis, never below it.
    const terminals::ClippedLine line =
        terminals::ClipChartLine(s.point[pt::Point1], s.point[pt::Point2], s.left, s.right, s.top, s.bottom, true);
    s.hasLine = line.hasLine;
    // Without a visible line the slope, intercept and ends are left as CalcTwoPointChart set them,
    // so hasLine must be looked at before they are used.
    if (line.hasLine) {
        s.slope = line.slope;
        s.intercept = line.intercept;
        s.point[pt::LineStart] = line.start;
        s.point[pt::LineEnd] = line.end;
    }
    return true;
}

void DrawTorqueChart(ui::ChartPainter& p, const TwoPointChart& s) {
    p.clear();
    terminals::PaintTwoPointChart(p, s, false);
}

void MarkInputValue(ui::ChartPainter& p, const TwoPointChart& s, int point) {
    const ChartPointF k = s.point[point == 1 ? pt::Point1 : pt::Point2];
    // The guide runs from the input axis to the point; a bipolar chart takes the axis height from
    // the axis itself, the others from the origin.
    const float axis = s.bipolar ? s.point[pt::InputAxisLeft].y : s.point[pt::Origin].y;
    p.setPen(ui::ChartPen::guide(true));
    p.line(k.x, axis, k.x, k.y);
}

void MarkTorque(ui::ChartPainter& p, const TwoPointChart& s, int point) {
    const ChartPointF k = s.point[point == 1 ? pt::Point1 : pt::Point2];
    // The guide starts at the torque axis, which on a chart that is not bipolar is the canvas's
    // left edge.
    const float axis = s.bipolar ? s.point[pt::FreqAxisTop].x : 0;
    p.setPen(ui::ChartPen::guide(true));
    p.line(axis, k.y, k.x, k.y);
}

// ---- Speed limit

SpeedLimit CalcSpeedLimit(int width, int height) {
    SpeedLimit g;
    g.W = width;
    g.H = height;
    // Steps are cut to whole pixels, so a canvas under 10 pixels high or wide gets a step of 0.
    g.dy = int(0.1 * height);
    g.dx = int(0.1 * width);
    const double W = width, H = height, dx = g.dx, dy = g.dy;
    g.limitFrom = {0, H};
    g.limitTo = {W - dx, dy};
    // The upper band line heads for (W - dx, -dy) but stops at the limit level.
    g.upperFrom = {0, H - 2 * dy};
    const QPointF aim(W - dx, -dy);
    const double rise = aim.y() - g.upperFrom.y();
    // t is the share of the way to aim at which the line meets the limit level. For 200 x 200, dx
    // and dy are 20: the line goes from (0, 160) towards (180, -20), t is 140 / 180, and it ends
    // at (140, 20). The rise equals dy - H, which is 0 only for a canvas without height.
    double t = rise != 0 ? (dy - g.upperFrom.y()) / rise : 1;
    t = std::clamp(t, 0.0, 1.0);
    g.upperTo = {g.upperFrom.x() + (aim.x() - g.upperFrom.x()) * t, g.upperFrom.y() + rise * t};
    // Starts below the canvas, 2 dy under the limit line's start, and ends 2 dy under its end,
    // which keeps the two parallel.
    g.lowerFrom = {0, H + 2 * dy};
    g.lowerTo = {W - dx, 3 * dy};
    return g;
}

void DrawSpeedLimit(ui::ChartPainter& p, const SpeedLimit& g) {
    p.clear();
    p.setPen(ui::chart::Silver, 1);
    // The grey frame goes first, so that the axes and curves lie over it where they meet.
    p.polyline({{0, double(g.dy)}, {double(g.W - g.dx), double(g.dy)}, {double(g.W - g.dx), double(g.H)}});
    p.setPen(ui::ChartPen::axis(1));
    p.line(g.dx, 0, g.dx, g.H);
    p.line(0, g.H - g.dy, g.W, g.H - g.dy);
    DrawLimitLine(p, g, false);
    DrawBandLines(p, g, false);
}

void DrawLimitLine(ui::ChartPainter& p, const SpeedLimit& g, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    p.line(g.limitFrom, g.limitTo);
}

void DrawBandLines(ui::ChartPainter& p, const SpeedLimit& g, bool red) {
    p.setPen(ui::ChartPen::guide(red));
    p.line(g.upperFrom, g.upperTo);
    p.line(g.lowerFrom, g.lowerTo);
}

// ---- Synchronized torque bias

SyncBias CalcSyncBias(int width, int height, QSize reference, QSize bias, QSize command) {
    SyncBias g;
    g.W = width;
    g.H = height;
    g.dy = int(0.25 * height);
    g.dx = int(0.125 * width);
    const double W = width, H = height, dx = g.dx, dy = g.dy;
    // The grid has eight columns and four rows. At 320 x 160 both steps are 40: bias is centred at
    // (160, 40), the junction at (160, 120), reference at (40, 120) and command at (280, 120).
    const QPointF T(4 * dx, dy), L(dx, H - dy), J(4 * dx, H - dy), R(W - dx, H - dy);
    g.junction = {J, dx / 2, dy / 2};
    g.bias = {T.x() - bias.width() / 2.0 - 4, dy - bias.height() / 2.0 - 4, T.x() + bias.width() / 2.0 + 4,
              dy + bias.height() / 2.0 + 4};
    g.reference = leftBox(dx, J.y(), reference);
    g.command = rightBox(R.x(), J.y(), command, width);

    const double tip = std::trunc(dy / 2);
    // Each path holds its arrowhead first, then its shaft. Shafts start at the edge of the
    // finished box, so the boxes must be computed before the paths.
    g.biasPath = {headDown(J.x(), J.y(), dx, dy, tip), {{T.x(), g.bias.bottom}, {J.x(), J.y() - dy / 2}}};
    g.referencePath = {headRight(J.x(), J.y(), dx, dy), {{g.reference.right, J.y()}, {J.x() - dx / 2, J.y()}}};
    g.commandPath = {headIntoBox(g.command.left, J.y(), dx, dy), {{J.x() + dx / 2, J.y()}, {g.command.left, J.y()}}};
    g.plus = plusSign(g.junction, dx, dy);

    // Label positions are top left corners; the 4 pixels equal the margin the box functions put
    // around a label, also when a box was shifted.
    g.label5 = {g.reference.left + 4, L.y() - reference.height() / 2.0};
    g.label6 = {T.x() - bias.width() / 2.0, T.y() - bias.height() / 2.0};
    g.label7 = {g.command.left + 4, R.y() - command.height() / 2.0};
    g.label8 = {J.x() + dx / 4, J.y() - 3 * dy / 4};
    g.label9 = {J.x() - 3 * dx / 4, J.y() + dy / 4};
    return g;
}

void DrawSyncBias(ui::ChartPainter& p, const SyncBias& g) {
    p.clear();
    p.setPen(ui::ChartPen::axis(1));
    p.setBrush(ui::chart::White);
    // The filled shapes come before the strokes, since the plus sign lies inside the junction and
    // would otherwise be covered.
    drawJunction(p, g.junction);
    for (const LabelBox& b : {g.bias, g.reference, g.command}) drawBox(p, b);
    p.setPen(ui::ChartPen::curve());
    strokes(p, g.biasPath);
    strokes(p, g.referencePath);
    strokes(p, g.commandPath);
    strokes(p, g.plus);
}

void DrawSyncBiasPath(ui::ChartPainter& p, const SyncBias& g, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    strokes(p, g.biasPath);
}

// ---- Tension torque bias and load sharing

Tension CalcTension(int width, int height, QSize gain, QSize reference, QSize tension, QSize command) {
    Tension g;
    g.W = width;
    g.H = height;
    g.dy = int(0.125 * height);
    g.dx = int(width / 12.0);
    const double dx = g.dx, dy = g.dy;
    // Twelve columns by eight rows: at 240 x 160 both steps are 20, with the multiplying junction
    // at (100, 80), the adding one at (140, 80) and the command box centred at (200, 80).
    const QPointF O(10 * dx, 4 * dy), J1(5 * dx, 4 * dy), J2(7 * dx, 4 * dy);
    g.multiply = {J1, dx / 2, dy / 2};
    g.sum = {J2, dx / 2, dy / 2};
    g.gain = leftBox(2 * dx, 2 * dy, gain);
    g.reference = leftBox(2 * dx, 4 * dy, reference);
    g.tension = leftBox(2 * dx, 6 * dy, tension);
    g.command = rightBox(O.x(), 4 * dy, command, width);

    // Leaves the gain box to the right, turns above the multiplying junction and enters it from
    // the top; the tension path mirrors this into the adding junction from below.
    g.gainPath = {headDown(J1.x(), J1.y(), dx, dy, dy / 2),
                  {{g.gain.right, 2 * dy}, {J1.x(), 2 * dy}, {J1.x(), J1.y() - dy / 2}}};
    g.referencePath = {headRight(J1.x(), J1.y(), dx, dy), {{g.reference.right, 4 * dy}, {J1.x() - dx / 2, 4 * dy}}};
    g.tensionPath = {headUp(J2.x(), J2.y(), dx, dy, std::trunc(dy / 2), std::trunc(dx / 2) / 4),
                     {{g.tension.right, 6 * dy}, {J2.x(), 6 * dy}, {J2.x(), J2.y() + dy / 2}}};
    g.linkPath = {headRight(J2.x(), J2.y(), dx, dy), {{J1.x() + dx / 2, 4 * dy}, {J2.x() - dx / 2, 4 * dy}}};
    g.commandPath = {headIntoBox(g.command.left, 4 * dy, dx, dy), {{J2.x() + dx / 2, 4 * dy}, {g.command.left, 4 * dy}}};
    g.times = {{{J1.x() - 0.2 * dx, J1.y() + 0.2 * dy}, {J1.x() + 0.2 * dx, J1.y() - 0.2 * dy}},
               {{J1.x() - 0.2 * dx, J1.y() - 0.2 * dy}, {J1.x() + 0.2 * dx, J1.y() + 0.2 * dy}}};
    g.plus = plusSign(g.sum, dx, dy);

    g.label10 = {g.gain.left + 4, 2 * dy - gain.height() / 2.0};
    g.label11 = {g.reference.left + 4, 4 * dy - reference.height() / 2.0};
    g.label12 = {g.tension.left + 4, 6 * dy - tension.height() / 2.0};
    g.label13 = {g.command.left + 4, 4 * dy - command.height() / 2.0};
    g.label14 = {J2.x() + dx / 4, J2.y() + 3 * dy / 4};
    g.label15 = {J2.x() - 3 * dx / 4, J2.y() + dy / 4};
    return g;
}

TensionRoom TensionLabelRoom(int width) {
    // Must be the same step as in CalcTension, or the room given here would not fit the boxes
    // drawn there.
    const int dx = int(width / 12.0);
    TensionRoom r;
    // A left box starts at the frame (x 1) and ends 4 pixels before the multiplying
    // junction's left edge (5 dx - dx / 2): its 8 pixels of margin and the frame.
    r.left = std::max(0, int(std::floor(5 * dx - dx / 2.0 - 4 - 1 - 8)));
    // The command box is centred on 10 dx, starts no nearer than dx / 2 after the
    // adding junction's right edge (7 dx + dx / 2), so its arrow has room, and ends
    // inside the frame.
    r.command = std::max(0, 2 * std::min(10 * dx - 8 * dx - 4, width - 1 - 10 * dx - 4));
    return r;
}

void DrawTension(ui::ChartPainter& p, const Tension& g) {
    p.clear();
    p.setPen(ui::ChartPen::axis(1));
    p.setBrush(ui::chart::White);
    drawJunction(p, g.multiply);
    drawJunction(p, g.sum);
    for (const LabelBox& b : {g.gain, g.reference, g.tension, g.command}) drawBox(p, b);
    p.setPen(ui::ChartPen::curve());
    // The times and plus signs are strokes like the paths and need the filled junctions already
    // beneath them.
    for (const Strokes* s : {&g.gainPath, &g.referencePath, &g.tensionPath, &g.linkPath, &g.commandPath, &g.times,
                             &g.plus})
        strokes(p, *s);
}

void DrawGainPath(ui::ChartPainter& p, const Tension& g, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    // The strokes come unchanged from g, so they fall exactly on those DrawTension made, provided
    // g is the geometry it was drawn from.
    strokes(p, g.gainPath);
}

void DrawTensionPath(ui::ChartPainter& p, const Tension& g, bool red) {
    p.setPen(ui::ChartPen::curve(red));
    strokes(p, g.tensionPath);
}

}  // namespace settings::torque_chart
