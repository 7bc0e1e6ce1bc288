#pragma once
// The PID dialog's operating frequency range on its spinners' positions (0.1
// Hz): the maximum frequency FH stays at least 1.1 × the upper limit UL, a
// lowered FH pulls UL down to FH ÷ 1.1, the lower limit LL stays at or below UL.
// Products are truncated, as the spinners count whole steps. Plain values in
// and out, no widgets.
#include <optional>
#include <utility>

namespace settings::pid_frequencies {

// The lowest FH position over a UL position.
int MaximumOver(int ulPosition);
// The highest UL position whose FH an FH spinner ending at `fhEnd` admits.
int UpperReach(int fhEnd);

// What an accepted UL (a step or an entry) moves.
struct AfterUpper {
    std::optional<int> lowerPosition;   // LL follows UL down
    int lowerEnd = 0;                   // the LL spinners' end: UL
    int maximumEnd = 0;                 // the FH spinner's end, raised where it must
    std::optional<double> maximumShown;  // FH's text, raised to UL × 1.1 in Hz
};
// `ulShown`, `fhShown`: the numbers of UL's and FH's edits (nothing: no number).
// `fhLimit`: 0011's own high limit in Hz, which FH never passes: a UL held
// above it ÷ 1.1 leaves FH at that limit's tenth (the inverter holds such a UL
// under its FH), rather than raising FH to what the inverter refuses.
AfterUpper UpperTaken(int ulPosition, int llPosition, int fhEnd, std::optional<double> ulShown,
                      std::optional<double> fhShown, std::optional<double> fhLimit = std::nullopt);

// What a moved FH does to UL: the UL position it pulls down (nothing where UL
// may stay) and the end of a UL spinner standing at `ulPosition`.
std::optional<int> UpperUnder(int fhPosition, int ulPosition);
int UpperEnd(int fhPosition, int fhEnd, int ulPosition);

// The range a limit's entry is checked against, in Hz, the entry taken to its
// edit's tenth as Set writes it: from the spinner's start (`spinnerMin`, a
// position) but never below the parameter's own low limit `ownLow`, up to
// `above` where given (the limit the inverter holds over this one when Set
// writes it), else the spinner's end.
std::pair<double, double> EntryRange(int spinnerMin, int spinnerMax, std::optional<double> ownLow,
                                     std::optional<double> above);

}  // namespace settings::pid_frequencies
