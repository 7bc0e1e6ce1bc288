#include "settings/advanced/pid_signals.h"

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
    if (e.pr1 == e.pr2) return refuse(Refusal::SameProcessValues);
    if (feedbackOn && !e.feedbackChosen) return refuse(Refusal::NoFeedbackInput);
    if (feedbackOn && e.fb1 == e.fb2) return refuse(Refusal::SameFeedbackValues);
    if (feedbackOn && e.fbs1 == e.fbs2) return refuse(Refusal::SameSpan);
    if (feedbackOn && !e.feedbackAsHeld && !pd::MarginHolds(e.fbs1, e.fb1, e.fbs2, e.fb2, e.pr2, ulRaw))
        return refuse(Refusal::NoMargin);

    if (feedbackOn) {
        const std::optional<pd::Input> in = pd::InputAt(e.feedbackPos);
        if (in) {
            v.feedbackPos = e.feedbackPos;
            // Two inputs on one set of point parameters would overwrite each other.
            if (v.processPos >= 0 && pd::InputAt(v.processPos)->firstPoint == in->firstPoint)
                return refuse(Refusal::SharedPoints);
            const std::optional<pd::Signals> s = pd::FeedbackSignals(e.fbs1, e.fb1, e.fbs2, e.fb2, e.pr1, e.pr2);
            const auto inside = [&in](double x) { return x >= in->low - 1e-9 && x <= in->high + 1e-9; };
            if (!s) return refuse(Refusal::LowSignalOutside);
            if (!e.feedbackAsHeld && !inside(s->s1)) return refuse(Refusal::LowSignalOutside);
            if (!e.feedbackAsHeld && !inside(s->s2)) return refuse(Refusal::HighSignalOutside);
            const double k = in->perUnit / 100;
            const auto scale = [&e, first = in->firstPoint * 4](int j) { return e.pointScales[first + j]; };
            double f1 = e.ll * scale(1), f2 = e.ul * scale(3);
            if (e.reverse) {
                f1 = e.ul * scale(3);
                f2 = e.ll * scale(1);
            }
            v.feedbackRaw = {s->s1 * 100 * k * scale(0), f1, s->s2 * 100 * k * scale(2), f2};
            if (e.writesInput) v.f109 = v.feedbackPos;
            if (e.switchEnabled) v.f360 = e.flugF360 == 1 ? 1 : e.inputCodes[v.feedbackPos];
        }
    } else if (e.switchEnabled && e.flugF360 == 1) {
        v.f360 = 1;
    }

    // The process input spans the operating range: 0 % at LL, 100 % at UL.
    if (v.processPos >= 0) v.processRaw = {0.0, e.ll * e.llScale, 100 * processScale, e.ul * e.ulScale};
    if (e.sourceEnabled && item >= 0) {
        // The potentiometer (or the panel, without one) takes the run command from
        // the terminals and leaves 0004 alone; the panel beside it writes its code.
        if (item == e.processTerminalItem - 1)
            v.askRunMode = e.runMode && std::int16_t(std::int64_t(*e.runMode)) != 0;
        else if (item < e.processTerminalItem) v.f004 = sourceCode;
        else if (processCode) v.f004 = processCode;
    }
    return out;
}

}  // namespace settings::pid_signals
