#pragma once
// The preset-speed step chart's geometry: fifteen plateaus, each at a height
// proportional to its speed's frequency, joined by ramps, between the start
// (0, H) and the end (W, H). y grows downwards; the time axis is y = H.
#include <QPointF>
#include <array>

namespace settings {

struct PresetSpeedChart {
    float PlateauWidth = 0;  // Wp = 0.04 W
    float RampWidth = 0;     // Wr = (W - 15 Wp) / 16
    int ChartWidth = 0, ChartHeight = 0;
    // P0 the start, P1..P15 the start of each plateau, P16 the end.
    std::array<QPointF, 17> ChartPoint{};
};

// ul: the upper limit frequency (the top edge); a limit that is not positive
// puts every plateau on the time axis.
PresetSpeedChart CalcPresetSpeedChart(int width, int height, float ul, const std::array<float, 15>& hz);

}  // namespace settings
