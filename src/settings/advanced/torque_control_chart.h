#pragma once
// The pictures of the torque control dialog and its torque characteristic
// window, as pure geometry (y grows downwards; the canvas truncates to pixels):
// - the torque characteristic: the two-point chart of an analog input with the
//   torque (0..250 %, -250..250 % for RX) on the vertical axis, both line ends
//   clipped against the top and the bottom of the plot;
// - the speed limit line with its band, the band's upper line cut at the limit;
// - the synchronized torque bias and the tension/load sharing block diagrams:
//   junctions, label boxes that fit their labels and stay inside the box, and
//   the arrows between them.
#include <QPointF>
#include <QSize>
#include <vector>

#include "terminals/two_point_chart.h"

namespace ui {
class ChartPainter;
}

namespace settings::torque_chart {

// ---- Torque characteristic

// Input values in the kind's unit (V, mA; RX -10..10 V), torques in %.
struct TorqueInput {
    terminals::SignalKind kind = terminals::SignalKind::VI;
    double v1 = 0, t1 = 0, v2 = 0, t2 = 0;
    int width = 0, height = 0;
};

// The full torque scale of the vertical axis (%).
constexpr double FullTorque = 250;

// Computes the chart into `state`. Two equal input values give no line and the
// result false: the state is left as it was, or, unless `keepWhenEqual`, holds
// the points without a line.
bool CalcTorqueChart(const TorqueInput& in, terminals::TwoPointChart& state, bool keepWhenEqual = true);

// An input given in % of its full scale (RX: -100..100 %) as the kind's unit.
double PercentToInput(terminals::SignalKind kind, double percent);

// Fill, guides, axes, the points' guides and the characteristic (none while the
// state has no line).
void DrawTorqueChart(ui::ChartPainter& p, const terminals::TwoPointChart& s);
// The red markers of the edited value of point 1 or 2: from the input axis up
// to the point, or from the torque axis across to it.
void MarkInputValue(ui::ChartPainter& p, const terminals::TwoPointChart& s, int point);
void MarkTorque(ui::ChartPainter& p, const terminals::TwoPointChart& s, int point);

// ---- Speed limit picture

struct SpeedLimit {
    int W = 0, H = 0, dx = 0, dy = 0;
    QPointF limitFrom, limitTo;  // the limit line
    QPointF upperFrom, upperTo;  // the band's upper line, cut at the limit level
    QPointF lowerFrom, lowerTo;  // the band's lower line
};
SpeedLimit CalcSpeedLimit(int width, int height);
void DrawSpeedLimit(ui::ChartPainter& p, const SpeedLimit& g);
void DrawLimitLine(ui::ChartPainter& p, const SpeedLimit& g, bool red);
void DrawBandLines(ui::ChartPainter& p, const SpeedLimit& g, bool red);

// ---- Block diagrams

// A label's box, 4 pixels around the label on every side.
struct LabelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
// Polylines drawn 2 pixels wide: an arrow's path and its head.
using Strokes = std::vector<std::vector<QPointF>>;

struct Junction {
    QPointF centre;
    double rx = 0, ry = 0;  // half its width and height
};

// The synchronized torque bias: reference (Label5) and bias (Label6) summed
// into the command (Label7).
struct SyncBias {
    int W = 0, H = 0, dx = 0, dy = 0;
    Junction junction;
    LabelBox reference, bias, command;  // Label5, Label6, Label7
    Strokes biasPath, referencePath, commandPath, plus;
    // Top-left corners of Label5 to Label9 inside the box.
    QPointF label5, label6, label7, label8, label9;
};
// The sizes of Label5, Label6 and Label7.
SyncBias CalcSyncBias(int width, int height, QSize reference, QSize bias, QSize command);
void DrawSyncBias(ui::ChartPainter& p, const SyncBias& g);
// The bias path (into the top of the junction) in red or black.
void DrawSyncBiasPath(ui::ChartPainter& p, const SyncBias& g, bool red);

// Tension torque bias and load sharing: the gain (Label10) multiplies the
// reference (Label11), the tension bias (Label12) is added, giving the command
// (Label13).
struct Tension {
    int W = 0, H = 0, dx = 0, dy = 0;
    Junction multiply, sum;
    LabelBox gain, reference, tension, command;  // Label10 to Label13
    Strokes gainPath, referencePath, tensionPath, linkPath, commandPath, times, plus;
    // Top-left corners of Label10 to Label15 inside the box.
    QPointF label10, label11, label12, label13, label14, label15;
};
// The sizes of Label10 to Label13.
Tension CalcTension(int width, int height, QSize gain, QSize reference, QSize tension, QSize command);
// The widest a label of the tension diagram may be so that its box stays clear of
// the junction its line runs into: the labels on the left (gain, reference,
// tension) and the command on the right. A wider label is wrapped to it.
struct TensionRoom {
    int left = 0, command = 0;
};
TensionRoom TensionLabelRoom(int width);
void DrawTension(ui::ChartPainter& p, const Tension& g);
void DrawGainPath(ui::ChartPainter& p, const Tension& g, bool red);
void DrawTensionPath(ui::ChartPainter& p, const Tension& g, bool red);

}  // namespace settings::torque_chart
