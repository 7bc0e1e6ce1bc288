/*
 * Relates a characteristic line, held as four raw point values, to what the dialog shows. Raw
 * points and scales go in, and a choice, points or spinner positions come out, with no state kept
 * between calls. Signal points sit at indexes 0 and 2 and frequency points at 1 and 3. An absent
 * or unread held point stays an empty optional and is not taken for 0.
 */
#include "settings/advanced/pid_lines.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <utility>

namespace settings::pid_lines {

namespace pd = settings::pid_diagram;

std::optional<bool> HeldReverse(const Points& held, bool signedFrequencies) {
    if (!held[1] || !held[3]) return std::nullopt;
    double f1 = *held[1], f2 = *held[3];
    // A negative raw value is read back as unsigned 32-bit, so -1 becomes 4294967295 and compares
    // as the larger frequency.
    if (!signedFrequencies) {
        f1 = double(quint32(qint64(f1)));
        f2 = double(quint32(qint64(f2)));
    }
    if (f1 == f2) return std::nullopt;
    return f1 > f2;
}

Points Kept(const Points& held, bool signalsAsShown, bool frequenciesAsShown) {
    Points kept{};
    if (!signalsAsShown || !held[0] || !held[2]) return kept;
    kept[0] = held[0];
    kept[2] = held[2];
    if (!frequenciesAsShown) return kept;
    kept[1] = held[1];
    kept[3] = held[3];
    return kept;
}

bool GivesLine(const Shown& s) {
    return s.pr1 && s.pr2 && s.fb1 && s.fb2 && *s.pr1 != *s.pr2 && *s.fb1 != *s.fb2;
}

bool SpanGivesHeld(const pd::Input& in, const Points& held, const Scales& scales, const Shown& s) {
    const auto n = [](std::optional<double> v) { return v.value_or(0); };
    const std::optional<pd::Signals> line =
        pd::FeedbackSignals(n(s.fbs1), n(s.fb1), n(s.fbs2), n(s.fb2), n(s.pr1), n(s.pr2));
    const auto holds = [&](int k, std::optional<double> signal) {
        // Both sides compare as whole raw counts, so differences lost in rounding do not matter.
        // When the entries give no line, a point that is held counts as contradicted.
        if (!held[k]) return true;
        return signal && std::llround(*signal * in.perUnit * scales[k]) == std::llround(*held[k]);
    };
    return holds(0, line ? std::optional(line->s1) : std::nullopt) &&
           holds(2, line ? std::optional(line->s2) : std::nullopt);
}

PercentView HeldInPercent(const std::optional<pd::Input>& in, const Points& held, const Scales& scales) {
    const double low = in ? in->low * in->perUnit : 0, high = in ? in->high * in->perUnit : 100;
    PercentView v{low, high, low, high};
    if (in && held[0] && held[2]) {
        v.pr1 = *held[0] / scales[0];
        v.pr2 = *held[2] / scales[2];
    }
    // Example over a span of 0 to 100: held 100 and 0 become feedback 100 to 0 over a process
    // range of 0 to 100. Mirroring about the middle of the span keeps pr1 at or below pr2.
    if (v.pr1 > v.pr2) {
        std::swap(v.fb1, v.fb2);
        v.pr1 = low + high - v.pr1;
        v.pr2 = low + high - v.pr2;
    }
    return v;
}

namespace {

// A percent of the signal in tenths of the span's hundredths: 100 % is 10 V
// (1000) or 20 mA (2000).
double hundredthsFactor(const pd::Input& in) { return in.milliamps ? 20 : 10; }

}  // namespace

int SpanEnd(const pd::Input& in, bool second, bool percentView, double raw, double scale) {
    if (percentView) return int(std::lround((second ? in.high : in.low) * 100));
    return int(std::trunc(raw / scale * hundredthsFactor(in)));
}

std::optional<Fitted> FitSpan(const pd::Input& in, const Points& held, const Scales& scales, const Shown& s) {
    if (!held[0] || !held[2] || !GivesLine(s)) return std::nullopt;
    const double pr1 = *s.pr1, pr2 = *s.pr2;
    // In hundredths of a volt or milliampere, as the span's up-downs count.
    const double f = hundredthsFactor(in);
    const double h1 = *held[0] / scales[0] * f, h2 = *held[2] / scales[2] * f;
    // Example with 0 to 10 V, held 20 % and 100 %, process range 0 to 100: h1 is 200 and h2 is
    // 1000, so a feedback value of -50 asks for a signal of -200. The edge 0 is met at -25.0,
    // which maps back to 0.
    const auto at = [&](double value) { return h1 + (value - pr1) * (h2 - h1) / (pr2 - pr1); };
    const double low = -in.offset, high = in.spanMax - in.offset;
    const auto inside = [&](double signal) { return signal >= low - 1e-6 && signal <= high + 1e-6; };
    const auto fit = [&](double value) -> std::optional<double> {
        const double signal = at(value);
        if (inside(signal)) return value;
        if (h1 == h2) return std::nullopt;
        const double edge = signal < low ? low : high;
        const double tenths = (pr1 + (edge - h1) * (pr2 - pr1) / (h2 - h1)) * 10;
        // Which neighbouring tenth lies inside depends on the line's slope, so both are tried; a
        // value beyond 1000.0 either way is not taken.
        for (const double t : {std::floor(tenths + 1e-6), std::ceil(tenths - 1e-6)})
            if (inside(at(t / 10)) && std::abs(t) <= 10000) return t / 10;
        return std::nullopt;
    };
    const std::optional<double> v1 = fit(*s.fb1), v2 = fit(*s.fb2);
    if (!v1 || !v2 || *v1 == *v2) return std::nullopt;
    return Fitted{*v1, *v2, int(std::lround(std::clamp(at(*v1), low, high))),
                  int(std::lround(std::clamp(at(*v2), low, high)))};
}

}  // namespace settings::pid_lines
