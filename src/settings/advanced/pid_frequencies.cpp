/*
 * Works out how three linked frequency limits follow one another. UpperTaken answers for a new UL,
 * UpperUnder and UpperEnd for a moved FH. They only return the changes, which the caller has to
 * apply.
 */
#include "settings/advanced/pid_frequencies.h"

#include <algorithm>
#include <cmath>

namespace settings::pid_frequencies {

int MaximumOver(int ulPosition) { return int(std::trunc(ulPosition * 1.1)); }

int UpperReach(int fhEnd) { return int(std::trunc(fhEnd / 1.1)); }

AfterUpper UpperTaken(int ulPosition, int llPosition, int fhEnd, std::optional<double> ulShown,
                      std::optional<double> fhShown, std::optional<double> fhLimit) {
    AfterUpper a;
    // The inverter takes no LL above UL.
    if (llPosition > ulPosition) a.lowerPosition = ulPosition;
    a.lowerEnd = ulPosition;
    // FH's spinner may reach the FH UL needs; its text follows UL at once.
    const std::optional<int> limitEnd =
        fhLimit ? std::optional(int(std::floor(*fhLimit * 10 + 1e-9))) : std::nullopt;
    // The end never shrinks. A UL of 3800 asks for 4180, but a 400 Hz limit stops that at 4000.
    a.maximumEnd = std::max(fhEnd, limitEnd ? std::min(*limitEnd, MaximumOver(ulPosition)) : MaximumOver(ulPosition));
    if (fhShown && ulShown) {
        const double needed = limitEnd ? std::min(*ulShown * 1.1, *limitEnd * 0.1) : *ulShown * 1.1;
        if (*fhShown < needed) a.maximumShown = needed;
    }
    return a;
}

std::optional<int> UpperUnder(int fhPosition, int ulPosition) {
    if (fhPosition >= MaximumOver(ulPosition)) return std::nullopt;
    // FH at 500 under a UL of 480, which needs 528, pulls UL down to 454.
    return int(std::trunc(fhPosition * 0.9090909090909090));
}

int UpperEnd(int fhPosition, int fhEnd, int ulPosition) {
    // UL may climb past FH ÷ 1.1, since UpperTaken then raises FH; its present position always
    // stays in range.
    return std::max(std::min(fhPosition, UpperReach(fhEnd)), ulPosition);
}

std::pair<double, double> EntryRange(int spinnerMin, int spinnerMax, std::optional<double> ownLow,
                                     std::optional<double> above) {
    const double low = spinnerMin * 0.1;
    return {ownLow ? std::max(low, *ownLow) : low, above ? *above : spinnerMax * 0.1};
}

}  // namespace settings::pid_frequencies
