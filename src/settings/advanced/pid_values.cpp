/*
 * Turns typed PID process, feedback and span numbers into integer up-down positions and back; a
 * refused entry carries only its verdict, with the position left at 0.
 */
#include "settings/advanced/pid_values.h"

#include <cmath>

namespace settings::pid_values {

Entry Value(std::optional<double> v, std::optional<double> lower) {
    if (!v) return {Verdict::NotNumber};
    if (*v < -1000 || *v > 1000) return {Verdict::OutOfRange};
    if (lower && *v < *lower) return {Verdict::BelowLower};
    return {Verdict::Accepted, int(std::trunc(*v * 10)) + Zero};
}

int NearestPosition(double v) { return int(std::lround(v * 10)) + Zero; }

Entry Span(std::optional<double> v, int minimum, int maximum, int offset) {
    if (!v) return {Verdict::NotNumber};
    const double hundredths = *v * 100;
    if (hundredths < minimum - offset - 1e-9 || hundredths > maximum - offset + 1e-9) return {Verdict::OutOfRange};
    // The 1e-9 away from zero offsets binary rounding: 0.29 × 100 comes out just under 29, and
    // plain truncation would give 28.
    return {Verdict::Accepted, int(std::trunc(hundredths + (hundredths >= 0 ? 1e-9 : -1e-9))) + offset};
}

double SpanAt(int position, int offset) { return (position - offset) * 0.01; }

QString KeepText(double span, double perUnit, double scale) {
    return QString::number(span * 100 * (perUnit / 100) * scale, 'f', 0);
}

}  // namespace settings::pid_values
