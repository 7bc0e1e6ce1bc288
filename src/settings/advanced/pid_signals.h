#pragma once
// What the PID dialog's Set works out before its first write: from the entries
// of the first tab, the limits as held and the type's codes, the values of 0004,
// 0109 and 0360 and the characteristic points of the process and feedback
// inputs, or the reason Set is refused. Plain values in and out, no widgets.
#include <array>
#include <optional>

namespace settings::pid_signals {

// The dialog's state when Set is pressed.
struct Entries {
    bool pid = false;            // PID control ticked
    bool switchEnabled = false;  // 0360's box can be worked on
    double pr1 = 0, pr2 = 0;     // the process values
    double fb1 = 0, fb2 = 0;     // the feedback values
    double fbs1 = 0, fbs2 = 0;   // the sensor's span in V or mA
    double ul = 0, ll = 0;       // the limits as held (what Set writes), in Hz
    double ulScale = 1, llScale = 1;
    int fmodP = 999, fmodV = 999;  // the panel's and the potentiometer's codes, 999 none
    bool sourceEnabled = false;    // the process source list can be worked on
    int sourceItem = -1;
    int processTerminalItem = -1;  // the source list's terminal item
    bool processEnabled = false;   // the process terminal list can be worked on
    int processPos = -1;           // its choice's frequency-signal position
    bool feedbackEnabled = false;
    bool feedbackChosen = false;  // an item of the feedback list is chosen
    int feedbackPos = -1;
    bool reverse = false;                  // speed rises with the feedback
    // The raw points of each input's line (input 1, frequency 1, input 2,
    // frequency 2) that stay as the inverter holds them, nothing where a point is
    // worked out from the entries: an edit writes the held line changed by that
    // edit alone. Where the feedback's signal points stay, nothing is worked out
    // from the process and feedback values, so nothing in them refuses Set.
    std::array<std::optional<double>, 4> processKept{}, feedbackKept{};
    // The controls the feedback's signal points are worked out from are as shown:
    // with no input chosen there is then nothing to write and nothing is missing.
    bool feedbackAsShown = false;
    // The process source is as shown: the run command is asked about only when
    // the person chose the source.
    bool sourceAsShown = false;
    std::array<double, 12> pointScales{};  // Mul of 0201..0204, 0210..0213, 0216..0219
    std::array<int, 4> inputCodes{};       // the source codes of VI, II, RR, RX
    bool writesInput = false;              // 0109 names the feedback input
    int flugF360 = 999;                    // 1: 0360 is a switch, not an input code
    std::optional<double> runMode;         // 0003 as read; nothing when absent
    std::optional<double> heldMaximum;     // 0011's raw value as read; nothing when unknown
    // 0011's raw value Set writes; nothing where it writes none. A frequency
    // point held beyond it is worked out: the inverter would refuse it from then on.
    std::optional<double> maximum;
};

enum class Refusal {
    None,
    SameProcessValues,   // PR1 = PR2
    NoFeedbackInput,     // feedback on, no input chosen
    SameFeedbackValues,  // FB1 = FB2
    SameSpan,            // FBS1 = FBS2
    NoMargin,            // the signal at PR2, 10 % over UL, leaves the sensor's span
    SharedPoints,        // process and feedback on one set of point parameters
    LowSignalOutside,    // the signal at PR1 outside the input's range
    HighSignalOutside,   // the signal at PR2 outside it
};

// What Set writes; nothing (or -1) where it leaves a parameter alone.
struct Values {
    bool pid = false;
    std::optional<double> f004;  // display value of 0004
    bool askRunMode = false;     // ask before 0003 goes to the terminals
    int processPos = -1, feedbackPos = -1;
    std::array<std::optional<double>, 4> processRaw{}, feedbackRaw{};  // input 1, freq 1, input 2, freq 2
    std::optional<double> f109, f360;
    // The frequency points' limits are the maximum frequency (0011; minus it for
    // RX): where the one held would refuse a point Set writes, the new maximum
    // goes before the points. Elsewhere it stays after 0360, so that a lowered
    // maximum follows points that the one held admits.
    bool maximumFirst = false;
};

struct Outcome {
    Refusal refusal = Refusal::None;
    Values values;  // as far as worked out before a refusal
};

Outcome Work(const Entries& e);

}  // namespace settings::pid_signals
