#include "settings/advanced/pid_signals.h"

#include <cmath>
#include <cstdint>

#include "settings/advanced/pid_diagram.h"

namespace settings::pid_signals {

namespace pd = settings::pid_diagram;

Outcome Work(const Entries& e) {
    Outcome out;
    Values& v = out.values;
    const auto refuse = [&out](Refusal r) {
        out.refusal = r;
        return out;
    };
    v.pid = e.pid;
    if (e.switchEnabled) v.f360 = 0;
    if (!v.pid) return out;

    const double ulRaw = e.ul * e.ulScale;

    // The process source: the panel's and the potentiometer's codes, or an input.
    std::optional<double> sourceCode;
    const int item = e.sourceItem;
    if (e.fmodP != 999 && e.fmodV != 999) {
        if (item == 0) sourceCode = e.fmodP;
        else if (item == 1) sourceCode = e.fmodV;
    } else if (e.fmodP != 999 && item == 0) {
        sourceCode = e.fmodP;
    } else if (e.fmodV != 999 && item == 0) {
        sourceCode = e.fmodV;
    }
    double processScale = 1;
    std::optional<double> processCode;
    if (e.processEnabled && e.processPos >= 0 && e.processPos < 4) {
        v.processPos = e.processPos;
        processCode = e.inputCodes[v.processPos];
        processScale = e.pointScales[pd::InputAt(v.processPos)->firstPoint * 4 + 2];
    }

    const bool feedbackOn = e.feedbackEnabled;
    const bool signalsKept = e.feedbackKept[0] && e.feedbackKept[2];
    // The entries are worked into the feedback's signal points: they must give a line.
    if (feedbackOn && !signalsKept && !(e.feedbackAsShown && !e.feedbackChosen)) {
        if (e.pr1 == e.pr2) return refuse(Refusal::SameProcessValues);
        if (!e.feedbackChosen) return refuse(Refusal::NoFeedbackInput);
        if (e.fb1 == e.fb2) return refuse(Refusal::SameFeedbackValues);
        if (e.fbs1 == e.fbs2) return refuse(Refusal::SameSpan);
        if (!pd::MarginHolds(e.fbs1, e.fb1, e.fbs2, e.fb2, e.pr2, ulRaw)) return refuse(Refusal::NoMargin);
    }

    // A point held stands unless it is a frequency the maximum written would not
    // admit (RX's reach down to minus it): the inverter would refuse it from
    // then on, so it is worked out like one not held.
    const auto stands = [&e](const std::array<std::optional<double>, 4>& kept, int j) -> std::optional<double> {
        const bool frequency = j == 1 || j == 3;
        if (kept[j] && frequency && e.maximum && std::llround(std::abs(*kept[j])) > std::llround(*e.maximum))
            return std::nullopt;
        return kept[j];
    };
    const auto wholeLine = [&stands](const std::array<std::optional<double>, 4>& kept) {
        return stands(kept, 0) && stands(kept, 1) && stands(kept, 2) && stands(kept, 3);
    };
    if (feedbackOn) {
        const std::optional<pd::Input> in = pd::InputAt(e.feedbackPos);
        if (in) {
            v.feedbackPos = e.feedbackPos;
            // Two inputs on one set of point parameters would overwrite each other,
            // unless both lines stay as held.
            if (v.processPos >= 0 && pd::InputAt(v.processPos)->firstPoint == in->firstPoint &&
                !(wholeLine(e.processKept) && wholeLine(e.feedbackKept)))
                return refuse(Refusal::SharedPoints);
            const auto scale = [&e, first = in->firstPoint * 4](int j) { return e.pointScales[first + j]; };
            double s1 = 0, s2 = 0;
            if (!signalsKept) {
                const std::optional<pd::Signals> s =
                    pd::FeedbackSignals(e.fbs1, e.fb1, e.fbs2, e.fb2, e.pr1, e.pr2);
                const auto inside = [&in](double x) { return x >= in->low - 1e-9 && x <= in->high + 1e-9; };
                if (!s || !inside(s->s1)) return refuse(Refusal::LowSignalOutside);
                if (!inside(s->s2)) return refuse(Refusal::HighSignalOutside);
                const double k = in->perUnit / 100;
                s1 = s->s1 * 100 * k * scale(0);
                s2 = s->s2 * 100 * k * scale(2);
            }
            double f1 = e.ll * scale(1), f2 = e.ul * scale(3);
            if (e.reverse) {
                f1 = e.ul * scale(3);
                f2 = e.ll * scale(1);
            }
            const std::array<double, 4> worked{s1, f1, s2, f2};
            for (int j = 0; j < 4; ++j) v.feedbackRaw[j] = stands(e.feedbackKept, j).value_or(worked[j]);
            if (e.writesInput) v.f109 = v.feedbackPos;
            if (e.switchEnabled && e.flugF360 != 1) v.f360 = e.inputCodes[v.feedbackPos];
        }
    }
    // A plain switch is on, whatever the input.
    if (e.switchEnabled && e.flugF360 == 1) v.f360 = 1;

    // The process input spans the operating range: 0 % at LL, 100 % at UL.
    if (v.processPos >= 0) {
        const std::array<double, 4> worked{0.0, e.ll * e.llScale, 100 * processScale, e.ul * e.ulScale};
        for (int j = 0; j < 4; ++j) v.processRaw[j] = stands(e.processKept, j).value_or(worked[j]);
    }
    if (e.sourceEnabled && item >= 0) {
        // The panel's and the potentiometer's codes are written as chosen; the
        // item before the terminal (the potentiometer, or the panel without one)
        // takes the run command from the terminals, asked about when chosen.
        if (item < e.processTerminalItem) {
            v.f004 = sourceCode;
            if (item == e.processTerminalItem - 1 && !e.sourceAsShown)
                v.askRunMode = e.runMode && std::int16_t(std::int64_t(*e.runMode)) != 0;
        } else if (processCode) {
            v.f004 = processCode;
        }
    }
    if (e.heldMaximum)
        for (const auto* line : {&v.processRaw, &v.feedbackRaw})
            for (const int k : {1, 3})
                if ((*line)[k] && std::llround(std::abs(*(*line)[k])) > std::llround(*e.heldMaximum))
                    v.maximumFirst = true;
    return out;
}

}  // namespace settings::pid_signals
