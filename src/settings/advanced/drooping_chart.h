#pragma once
// The drooping characteristic: the speed drop against the torque, mirrored about
// the centre of the box. The gain sets how far the outer levels reach towards the
// guides at 5 % and 95 % of the height; the two frequencies (320 Hz is half the
// width) set where the drooping starts and where it reaches the full gain. Pure:
// numbers in, numbers out; y grows downwards.
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace ui {
class ChartPainter;
}

namespace settings::drooping_chart {

struct Geometry {
    double W = 0, H = 0;
    double cx = 0, cy = 0;           // the centre: the axes
    double yTop = 0, yBottom = 0;    // the guides at 5 % and 95 %
    double y1 = 0, y2 = 0;           // the levels left and right
    double xL1 = 0, xR1 = 0;         // the first frequency, left and right
    double xL2 = 0, xR2 = 0;         // the second frequency
    std::array<QPointF, 6> line{};   // the characteristic, left to right
};

// gain in %, f1 and f2 in Hz, the box's width and height.
Geometry Calc(double gain, double f1, double f2, int width, int height);

// Which edit's part is drawn red over the picture.
enum class Highlight { Gain, Frequency1, Frequency2 };

void Draw(ui::ChartPainter& p, const Geometry& g);
void DrawHighlight(ui::ChartPainter& p, const Geometry& g, Highlight which);

// The motor's rated torque in N·m from its capacity in watts, poles and base
// frequency; nothing when poles or frequency are 0 (undefined).
std::optional<double> RatedTorque(double watts, double poles, double baseHz);
// The insensitive band in N·m as the dialog shows it: two decimals, "Err." where
// the rated torque is undefined.
QString BandText(double watts, double poles, double baseHz, double bandPercent);

}  // namespace settings::drooping_chart
