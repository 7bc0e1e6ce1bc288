#pragma once
// The PID dialog's process, feedback and span entries, which are no parameter
// of their own: what an entry accepts and where it puts its up-down, and the
// raw input point a span value stands for. Plain values in and out, no widgets.
#include <QString>
#include <optional>

namespace settings::pid_values {

// Process and feedback values: position = value × 10 + Zero, -1000.0 to 1000.0.
constexpr int Zero = 10000;

enum class Verdict {
    Accepted,
    NotNumber,
    OutOfRange,  // outside the values' or the span's range
    BelowLower,  // the upper process value below the lower one
};
struct Entry {
    Verdict verdict = Verdict::Accepted;
    int position = 0;  // the up-down's position for an accepted entry
};

// A process or feedback value. `lower`: for the upper process value, the lower
// one, which it may not go below.
Entry Value(std::optional<double> v, std::optional<double> lower = std::nullopt);
// The up-down position of a value worked out (not typed): to the nearest step.
int NearestPosition(double v);

// A span end in V or mA on an up-down from `minimum` to `maximum` whose
// position of 0 is `offset`: value × 100 + offset.
Entry Span(std::optional<double> v, int minimum, int maximum, int offset);
// The span value an up-down position shows.
double SpanAt(int position, int offset);
// The raw input point a span value gives: its percent of the input (`perUnit`
// per V or mA) × the point parameter's scale, as whole-number text.
QString KeepText(double span, double perUnit, double scale);

}  // namespace settings::pid_values
