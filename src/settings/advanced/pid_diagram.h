#pragma once
// The PID dialog's pure routines: the block diagram of the control loop (its
// rows and columns from the box's size, the three paths that light up, where
// the six labels sit), the analog inputs by their frequency-signal position,
// and the feedback line through the sensor's two points. Numbers in, numbers
// out; y grows downwards.
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <array>
#include <optional>

namespace ui {
class ChartPainter;
}

namespace settings::pid_diagram {

struct Layout {
    double W = 0, H = 0;
    double dx = 0, dy = 0;  // a tenth of the box, whole pixels
    double yA = 0, yM = 0, yB = 0, yP = 0, yE = 0;  // load, motor, box top, signal row, box bottom
    double xI = 0, xC = 0, xO = 0, xS = 0;          // box left, centre column, box right, sensor
};

Layout Calc(int width, int height);

// The paths that light up while their controls are worked on.
enum class Path { Frequency, Process, Feedback };

// A path: its arrow head (three points) and its line.
struct PathPoints {
    std::array<QPointF, 3> head{};
    std::array<QPointF, 3> line{};
    int lineCount = 2;
};
PathPoints PathOf(const Layout& g, Path path);

void Draw(ui::ChartPainter& p, const Layout& g);
void DrawPath(ui::ChartPainter& p, const Layout& g, Path path, bool red);

// The labels' top left corners in the box's own coordinates, for labels of the
// given sizes: inverter, motor, load, sensor, process, feedback.
enum Label { Inverter, Motor, Load, Sensor, Process, Feedback, LabelCount };
std::array<QPoint, LabelCount> LabelPlaces(const Layout& g, const std::array<QSize, LabelCount>& sizes);

// ---- The analog inputs, by their position in the frequency-signal list.

struct Input {
    bool milliamps = false;  // span unit mA (else V)
    int spanMax = 1000;      // the span up-downs' maximum
    int offset = 0;          // position of 0 V
    double perUnit = 10;     // percent per volt or milliampere
    double low = 0, high = 10;  // the span range in V or mA
    int firstPoint = 0;      // index of its four point parameters: 0 VI/II, 1 RR, 2 RX
};
// Nothing outside the four positions (VI, II, RR, RX).
std::optional<Input> InputAt(int position);

// The line through the sensor's points (s1, v1) and (s2, v2): the sensor
// signals at the process values p1 and p2. Nothing when the points coincide in
// either coordinate (no line).
struct Signals {
    double s1 = 0, s2 = 0;
};
std::optional<Signals> FeedbackSignals(double fbs1, double fb1, double fbs2, double fb2, double p1, double p2);

// The margin at the upper process value: whether the signal there, stretched
// by the 10 % over the upper limit, still lies within the sensor's span.
bool MarginHolds(double fbs1, double fb1, double fbs2, double fb2, double pr2, double ulRaw);

}  // namespace settings::pid_diagram
