/*
 * Lays out the step chart from left to right as plain geometry, without drawing anything.
 */
#include "settings/standard/preset_speed_chart.h"

namespace settings {

PresetSpeedChart CalcPresetSpeedChart(int width, int height, float ul, const std::array<float, 15>& hz) {
    PresetSpeedChart c;
    c.ChartWidth = width;
    c.ChartHeight = height;
    const float w = float(width), h = float(height);
    c.PlateauWidth = w * 0.04f;
    // Sixteen ramps enclose the fifteen plateaus: a width of 452 gives plateaus of 18.08 and ramps
    // of 180.8 / 16 = 11.3.
    c.RampWidth = (w - c.PlateauWidth * 15) * 0.0625f;
    c.ChartPoint[0] = QPointF(0, h);
    c.ChartPoint[16] = QPointF(w, h);
    float x = c.RampWidth;
    for (int i = 1; i <= 15; ++i) {
        // Without a positive limit there is no scale to draw against.
        const float y = ul > 0 ? h * (ul - hz[i - 1]) / ul : h;
        c.ChartPoint[i] = QPointF(x, y);
        x += c.PlateauWidth + c.RampWidth;
    }
    return c;
}

}  // namespace settings
