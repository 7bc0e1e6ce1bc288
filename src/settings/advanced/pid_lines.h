#pragma once
// Which of an input's characteristic lines the PID dialog keeps as the inverter
// holds it and which it works out, and how a held line shows: the reverse choice
// the held frequency points give, the points that stay as held, whether the
// remembered entries still give the held line, the held line in percent and the
// sensor's span moved onto the held line. Plain values in and out, no widgets.
#include <array>
#include <optional>

#include "settings/advanced/pid_diagram.h"

namespace settings::pid_lines {

// An input's four point parameters (input 1, frequency 1, input 2, frequency
// 2): the raw values held, nothing where a point is absent or could not be read.
using Points = std::array<std::optional<double>, 4>;
// Their scales.
using Scales = std::array<double, 4>;

// The reverse choice the held frequency points give: Set puts the lower
// process value's point at frequency 1, so a falling line is the reverse
// choice. Nothing where the points are equal or missing. `signedFrequencies`:
// the input's frequencies may be negative (RX); elsewhere they read unsigned.
std::optional<bool> HeldReverse(const Points& held, bool signedFrequencies);

// The points that stay as held where what they are worked out from is as
// shown: the signal points while their controls are, and with them the
// frequency points while the limits (and the feedback's direction) are.
// Nothing where a signal point could not be read: the whole line is worked out.
Points Kept(const Points& held, bool signalsAsShown, bool frequenciesAsShown);

// The numbers of the first tab, nothing where an edit holds no number.
struct Shown {
    std::optional<double> pr1, pr2;    // the process values
    std::optional<double> fb1, fb2;    // the feedback values
    std::optional<double> fbs1, fbs2;  // the sensor's span, V or mA
};

// The remembered process and feedback values give a line.
bool GivesLine(const Shown& s);

// The span shown leads to the held signal points (a text that is no number
// counts as 0); a point that could not be read contradicts nothing.
bool SpanGivesHeld(const pid_diagram::Input& in, const Points& held, const Scales& scales, const Shown& s);

// The held line in the input's own span in percent: the sensor spans the input,
// its values are that span in percent and the process range is the held signal
// points in percent, from which Set works the held points out again. A falling
// line shows as a falling sensor, so the lower process value stays the lower.
// Without an input the span is 0 to 100.
struct PercentView {
    double pr1 = 0, pr2 = 0, fb1 = 0, fb2 = 0;
};
PercentView HeldInPercent(const std::optional<pid_diagram::Input>& in, const Points& held, const Scales& scales);

// A span end's up-down position (offset not added): the input's own range end
// in the percent view, else the raw signal point in its unit's hundredths.
int SpanEnd(const pid_diagram::Input& in, bool second, bool percentView, double raw, double scale);

// The sensor's span laid on the held line: the held signal points are what Set
// writes at the ends of the process range, so the span lies on that line at
// the feedback values shown. A feedback value whose signal would leave the
// input's range moves along the line to where it meets the range (to a tenth,
// inside), so that what is shown is still the held line. Nothing where the
// entries give no line or the line is too flat to reach the range.
struct Fitted {
    double fb1 = 0, fb2 = 0;  // the feedback values
    int fbs1 = 0, fbs2 = 0;   // the span ends' up-down positions, offset not added
};
std::optional<Fitted> FitSpan(const pid_diagram::Input& in, const Points& held, const Scales& scales, const Shown& s);

}  // namespace settings::pid_lines
