#pragma once
// The time chart of one pattern group: its eight steps as flat segments at the
// frequency of each step's preset speed, forward above the axis and reverse
// mirrored below it, joined across the gaps. Steps without a speed take no slot.
// Pure geometry in single precision, y growing downwards, plus its drawing.
#include <QPointF>
#include <array>
#include <vector>

namespace ui {
class ChartPainter;
}

namespace settings::pattern_chart {

// One step: its frequency in hertz (negative: the step names no preset speed)
// and its direction.
struct Step {
    float hz = -1;
    bool reverse = false;
};

struct Geometry {
    int W = 0, H = 0;
    float upperHz = 0;
    std::array<Step, 8> steps{};
    // 0 the origin corner (0, H); 1 to 8 left end and level of the slots; 9 the
    // axis end (W, H / 2).
    std::array<QPointF, 10> point{};
    float stepWidth = 0, stepGap = 0;
};

Geometry Compute(int width, int height, float upperHz, const std::array<Step, 8>& steps);

// The slot (1 to 8) step `step` (1 to 8) is drawn in, 0 when it names no speed.
int SlotOfStep(const Geometry& g, int step);

// The whole chart: white fill, axes, dotted step lines, the pattern, and the flat
// segments of the slots given in red.
void Draw(ui::ChartPainter& p, const Geometry& g, const std::vector<int>& redSlots);

}  // namespace settings::pattern_chart
