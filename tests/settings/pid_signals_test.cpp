// What the PID dialog's Set works out from its entries, without a window. The
// base case is the worked example: PID on, the panel (code 0) as the source,
// the feedback on VI (code 1) with a 0..10 V sensor for 0.0..100.0, the process
// from 0 to 90, UL 60 Hz and LL 0 Hz in 0.01 Hz, the input points in %.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "settings/advanced/pid_signals.h"

using namespace settings::pid_signals;

namespace {

Entries workedExample() {
    // Fields not set below keep the defaults of Entries, and the cases count on them: the
    // process's terminal list is off and no point is kept.
    Entries e;
    e.pid = true;
    e.switchEnabled = true;
    e.pr1 = 0;
    e.pr2 = 90;
    e.fb1 = 0;
    e.fb2 = 100;
    e.fbs1 = 0;
    e.fbs2 = 10;
    e.ul = 60;
    e.ll = 0;
    // Hertz times 100 gives the raw word, so UL 60 becomes 6000.
    e.ulScale = e.llScale = 100;
    // These two are the codes written to 0004 for the panel and for the potentiometer.
    e.fmodP = 0;
    e.fmodV = 5;
    e.sourceEnabled = true;
    e.sourceItem = 0;
    e.processTerminalItem = 2;  // panel, potentiometer, terminal
    e.feedbackEnabled = true;
    // Whether an input is chosen is held apart from its position. Clearing this flag alone is
    // enough for a refusal, even with the position still at 0.
    e.feedbackChosen = true;
    e.feedbackPos = 0;
    // Four scales for each set of points, alternating signal and frequency: indices 0 to 3 for the
    // set VI and II share, 4 to 7 for RR and 8 to 11 for RX.
    e.pointScales = {1, 100, 1, 100, 1, 100, 1, 100, 1, 100, 1, 100};
    // Indexed by the input's position. The code is what 0004 and 0360 take, while 0109 takes the
    // position itself.
    e.inputCodes = {1, 2, 3, 4};
    e.writesInput = true;
    e.runMode = 0;
    return e;
}

struct RefusalCase {
    const char* name;
    // Applied to a fresh worked example, so a case states only what differs from entries that are
    // accepted.
    std::function<void(Entries&)> change;
    Refusal expected;
};

TEST(PidSignals, RefusesImplausibleEntriesInTheirOrderAndAcceptsTheEdges) {
    const RefusalCase cases[] = {
        {"worked example", [](Entries&) {}, Refusal::None},
        {"equal process values", [](Entries& e) { e.pr2 = e.pr1; }, Refusal::SameProcessValues},
        {"equal process values come before equal feedback values",
         [](Entries& e) {
             // Both faults are present at once, which fixes the order of the checks: only the
             // first one found is reported.
             e.pr2 = e.pr1;
             e.fb2 = e.fb1;
         },
         Refusal::SameProcessValues},
        // The process values shape only the feedback's line.
        {"equal process values with the feedback off",
         [](Entries& e) {
             e.feedbackEnabled = false;
             e.pr2 = e.pr1;
         },
         Refusal::None},
        {"no feedback input", [](Entries& e) { e.feedbackChosen = false; }, Refusal::NoFeedbackInput},
        {"equal feedback values", [](Entries& e) { e.fb2 = e.fb1; }, Refusal::SameFeedbackValues},
        {"equal span ends", [](Entries& e) { e.fbs2 = e.fbs1; }, Refusal::SameSpan},
        {"the feedback off checks none of its entries",
         [](Entries& e) {
             e.feedbackEnabled = false;
             e.feedbackChosen = false;
             e.fb2 = e.fb1;
             e.fbs2 = e.fbs1;
         },
         Refusal::None},
        // The signal at PR2, 10 % over, must stay within the 10 V span: 90.9 gives
        // 9.999 V, 91 gives 10.01 V.
        {"margin just holds", [](Entries& e) { e.pr2 = 90.9; }, Refusal::None},
        {"margin just fails", [](Entries& e) { e.pr2 = 91; }, Refusal::NoMargin},
        // Signal points the inverter holds, nothing they are worked out from
        // changed, are written back as they are: no entry of the feedback is
        // checked.
        {"no margin check for the signals held",
         [](Entries& e) {
             // By itself this value fails the margin, as the case above shows. The signals kept
             // below are what lift the check, even with both frequencies left to be worked out.
             e.pr2 = 91;
             e.feedbackKept = {0.0, std::nullopt, 90.0, std::nullopt};
         },
         Refusal::None},
        {"no range check for the signals held",
         [](Entries& e) {
             // By itself this puts the signal at PR1 outside the input, so the acceptance comes
             // from the kept signals alone.
             e.fb1 = 20;
             e.feedbackKept = {0.0, std::nullopt, 90.0, std::nullopt};
         },
         Refusal::None},
        {"no equal values refused for the signals held",
         [](Entries& e) {
             e.pr2 = e.pr1;
             e.fb2 = e.fb1;
             e.feedbackKept = {0.0, 0.0, 90.0, 6000.0};
         },
         Refusal::None},
        // With no input chosen and nothing changed (the input unknown where 0360
        // is a switch) there is nothing to write.
        {"no feedback input, as shown",
         [](Entries& e) {
             e.feedbackChosen = false;
             e.feedbackPos = -1;
             // Would be refused as equal process values if the feedback's entries were checked at
             // all.
             e.pr2 = e.pr1;
             e.feedbackAsShown = true;
         },
         Refusal::None},
        {"no margin check without an upper limit",
         [](Entries& e) {
             // The margin and the range are separate checks. 100.0 lies at exactly 10 V, which the
             // range allows, but 10 % over it would be 11 V. Only the missing upper limit lets the
             // case through.
             e.ul = 0;
             e.pr2 = 100;
         },
         Refusal::None},
        {"process and feedback on the same points (VI and II)",
         [](Entries& e) {
             // VI and II have one set of four points between them. The process line wants 0 % and
             // 100 % there, while the feedback at 4 and 18.4 mA wants 20 % and 92 %, and one set
             // cannot hold both.
             e.processEnabled = true;
             e.processPos = 0;
             e.feedbackPos = 1;
             e.fbs1 = 4;
             e.fbs2 = 20;
         },
         Refusal::SharedPoints},
        {"process on RR beside feedback on VI",
         [](Entries& e) {
             e.processEnabled = true;
             // RR has its own points, so the two lines can be written side by side.
             e.processPos = 2;
         },
         Refusal::None},
        {"process and feedback on the same points, both lines held",
         [](Entries& e) {
             e.processEnabled = true;
             e.processPos = 0;
             e.feedbackPos = 1;
             // Both lines are kept in full and are the same, so writing one does not disturb the
             // other.
             e.processKept = {0.0, 0.0, 100.0, 6000.0};
             e.feedbackKept = {0.0, 0.0, 100.0, 6000.0};
         },
         Refusal::None},
        // A point beyond the maximum written is worked out: the lines differ.
        {"process and feedback on the same points, both held, one beyond the maximum",
         [](Entries& e) {
             e.processEnabled = true;
             e.processPos = 0;
             e.feedbackPos = 1;
             // The held 6000 lies above this, so frequency 2 of both lines no longer counts as
             // held and the exception for kept lines is lost.
             e.maximum = 5000;
             e.processKept = {0.0, 0.0, 100.0, 6000.0};
             e.feedbackKept = {0.0, 0.0, 100.0, 6000.0};
         },
         Refusal::SharedPoints},
        {"process and feedback on the same points, the feedback's frequency worked out",
         [](Entries& e) {
             e.processEnabled = true;
             e.processPos = 0;
             e.feedbackPos = 1;
             e.processKept = {0.0, 0.0, 100.0, 6000.0};
             // UL would give 6000 here too, the same as the process's point. The refusal shows
             // that sharing is allowed for lines held in full, not for lines that merely come out
             // equal.
             e.feedbackKept = {0.0, 0.0, 100.0, std::nullopt};
         },
         Refusal::SharedPoints},
        {"a process list that is off shares nothing",
         [](Entries& e) {
             // Only the position is set. The list itself stays off by default, and a position in a
             // list that is off must not count as a use of the points.
             e.processPos = 0;
             e.feedbackPos = 1;
             e.fbs1 = 4;
             e.fbs2 = 20;
         },
         Refusal::None},
        // 0 V stands for 20.0: the process's 0.0 lies at -2.5 V.
        {"signal at PR1 below the input", [](Entries& e) { e.fb1 = 20; }, Refusal::LowSignalOutside},
        {"signal at PR1 a hair below 0 V", [](Entries& e) { e.pr1 = -0.001; }, Refusal::LowSignalOutside},
        // A falling span: 110.0 lies at -1 V while the margin, reckoned downwards, holds.
        {"signal at PR2 beyond the input",
         [](Entries& e) {
             e.fbs1 = 10;
             e.fbs2 = 0;
             // Low and high in the refusals mean the signal at PR1 and the one at PR2, not the
             // smaller and the larger voltage. Here it is the "high" one that drops below 0 V.
             e.pr2 = 110;
         },
         Refusal::HighSignalOutside},
        {"RX reaches below 0 V",
         [](Entries& e) {
             e.feedbackPos = 3;
             // PR1 then lies at -10 V, exactly RX's lower end. An end belongs to the range.
             e.fbs1 = -10;
         },
         Refusal::None},
        {"II ends at 20 mA",
         [](Entries& e) {
             e.feedbackPos = 1;
             e.fbs1 = 4;
             e.fbs2 = 20;
             // PR2 lies at 20 mA, exactly the upper end.
             e.pr2 = 100;
             // Turns the margin off, so that only the range is tested. With it on, 10 % over would
             // be 4 + 1.1 * 16 = 21.6 mA and the case would be refused.
             e.ul = 0;
         },
         Refusal::None},
    };
    for (const RefusalCase& c : cases) {
        Entries e = workedExample();
        c.change(e);
        EXPECT_EQ(Work(e).refusal, c.expected) << c.name;
    }
}

using Raw = std::array<std::optional<double>, 4>;

struct ValuesCase {
    const char* name;
    std::function<void(Entries&)> change;
    // An empty optional means the parameter is not written, which differs from writing 0.
    Values expected;
};

// Builds the expected result for PID on. The arguments are 0004, the process input with its
// points, the feedback input with its points, 0109 and 0360. A position of -1 goes with four empty
// points.
Values values(std::optional<double> f004, int processPos, Raw processRaw, int feedbackPos, Raw feedbackRaw,
              std::optional<double> f109, std::optional<double> f360, bool askRunMode = false) {
    Values v;
    v.pid = true;
    v.f004 = f004;
    v.askRunMode = askRunMode;
    v.processPos = processPos;
    v.processRaw = processRaw;
    v.feedbackPos = feedbackPos;
    v.feedbackRaw = feedbackRaw;
    v.f109 = f109;
    v.f360 = f360;
    return v;
}

::testing::AssertionResult same(const char* what, std::optional<double> a, std::optional<double> b) {
    // A value on one side only is a failure, so an absent parameter never passes for 0. Once both
    // sides agree on that, testing a alone is enough before reading both. The tolerance covers
    // rounding in the worked-out points, whose raw steps are far larger.
    if (a.has_value() != b.has_value() || (a && std::abs(*a - *b) > 1e-6))
        return ::testing::AssertionFailure() << what << ": " << (a ? std::to_string(*a) : "none") << " instead of "
                                             << (b ? std::to_string(*b) : "none");
    return ::testing::AssertionSuccess();
}

// Does not compare maximumFirst, which has a test of its own at the end.
void expectValues(const Values& got, const Values& want, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(got.pid, want.pid);
    EXPECT_TRUE(same("0004", got.f004, want.f004));
    EXPECT_EQ(got.askRunMode, want.askRunMode);
    EXPECT_EQ(got.processPos, want.processPos);
    EXPECT_EQ(got.feedbackPos, want.feedbackPos);
    // The index printed on a failure is the point: 0 and 2 are the signals, 1 and 3 the
    // frequencies.
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(same("process point", got.processRaw[k], want.processRaw[k])) << k;
        EXPECT_TRUE(same("feedback point", got.feedbackRaw[k], want.feedbackRaw[k])) << k;
    }
    EXPECT_TRUE(same("0109", got.f109, want.f109));
    EXPECT_TRUE(same("0360", got.f360, want.f360));
}

TEST(PidSignals, WorksOutTheCodesAndThePointsSetWrites) {
    const Raw none{};
    const Raw example{0.0, 0.0, 90.0, 6000.0};  // 0 % at LL, 9 V = 90 % at UL
    const ValuesCase cases[] = {
        {"worked example", [](Entries&) {}, values(0, -1, none, 0, example, 0, 1)},
        {"the reverse choice swaps the frequencies", [](Entries& e) { e.reverse = true; },
         values(0, -1, none, 0, {0.0, 6000.0, 90.0, 0.0}, 0, 1)},
        {"the limits as held, not as shown",
         [](Entries& e) {
             // 59.99 Hz and 0.05 Hz must arrive as 5999 and 5. Limits rounded to a coarser step
             // would move both frequency points.
             e.ul = 59.99;
             e.ll = 0.05;
         },
         values(0, -1, none, 0, {0.0, 5.0, 90.0, 5999.0}, 0, 1)},
        // II: 5 % per mA, 4..20 mA for 0.0..100.0: 4 mA and 18.4 mA.
        {"II in milliamperes",
         [](Entries& e) {
             e.feedbackPos = 1;
             e.fbs1 = 4;
             // The case also shows how the margin is reckoned: 10 % is added to the distance from
             // the 4 mA end, 4 + 1.1 * 14.4 = 19.84 mA, which fits. Added to the whole 18.4 mA it
             // would be 20.24 mA and Set would refuse.
             e.fbs2 = 20;
         },
         values(0, -1, none, 1, {20.0, 0.0, 92.0, 6000.0}, 1, 2)},
        // RX on its own points (0216..0219, given other scales here): -10 V and 8 V.
        {"RX on its own points",
         [](Entries& e) {
             e.feedbackPos = 3;
             e.fbs1 = -10;
             // Index 8 starts RX's set: -100 % times 2 is -200, 80 % times 2 is 160, and 60 Hz
             // times 10 is 600. Scales taken from another set would give different numbers.
             e.pointScales[8] = 2;
             e.pointScales[9] = 10;
             e.pointScales[10] = 2;
             e.pointScales[11] = 10;
         },
         values(0, -1, none, 3, {-200.0, 0.0, 160.0, 600.0}, 3, 4)},
        {"a 0360 that is a switch gets 1, not the input's code",
         [](Entries& e) {
             e.feedbackPos = 1;
             e.fbs1 = 4;
             e.fbs2 = 20;
             // Only 0360 changes its meaning. The input is still written to 0109 as its position,
             // 1.
             e.flugF360 = 1;
         },
         values(0, -1, none, 1, {20.0, 0.0, 92.0, 6000.0}, 1, 1)},
        {"a feedback input beyond the four writes no points", [](Entries& e) { e.feedbackPos = 4; },
         values(0, -1, none, -1, none, std::nullopt, 0)},
        {"0109 only where the type writes it", [](Entries& e) { e.writesInput = false; },
         values(0, -1, none, 0, example, std::nullopt, 1)},
        {"0360 only while its box can be worked on", [](Entries& e) { e.switchEnabled = false; },
         values(0, -1, none, 0, example, 0, std::nullopt)},
        {"feedback off: 0360 switched off", [](Entries& e) { e.feedbackEnabled = false; },
         values(0, -1, none, -1, none, std::nullopt, 0)},
        {"feedback off, a switch 0360: on",
         [](Entries& e) {
             e.feedbackEnabled = false;
             // As a switch, 0360 follows PID, which is still on. Where it names an input instead,
             // the feedback being off leaves none to name and it becomes 0.
             e.flugF360 = 1;
         },
         values(0, -1, none, -1, none, std::nullopt, 1)},
        // The process on RR (0210..0213): 0 % at LL and 100 % at UL, 0004 its code.
        {"the process from a terminal",
         [](Entries& e) {
             e.sourceItem = 2;
             e.processEnabled = true;
             e.processPos = 2;
             // The scale of RR's signal 2, so 100 % is written as 1000 while the feedback's points
             // on VI keep theirs.
             e.pointScales[6] = 10;
         },
         values(3, 2, {0.0, 0.0, 1000.0, 6000.0}, 0, example, 0, 1)},
        {"a terminal list that is off writes no process points",
         [](Entries& e) {
             e.sourceItem = 2;
             // The terminal is chosen as the source, but its list is off, so there is no input
             // whose code could go to 0004. It is left unwritten rather than set to 0.
             e.processPos = 2;
         },
         values(std::nullopt, -1, none, 0, example, 0, 1)},
        {"a terminal outside the four inputs",
         [](Entries& e) {
             e.sourceItem = 2;
             e.processEnabled = true;
             // One past the last position. There is no code and no set of points for it, so 0004
             // and the points are both left out.
             e.processPos = 4;
         },
         values(std::nullopt, -1, none, 0, example, 0, 1)},
        // The potentiometer's code is written; the run command is asked for.
        {"the potentiometer asks while 0003 is not 0", [](Entries& e) {
             e.sourceItem = 1;
             e.runMode = 1;
         },
         values(5, -1, none, 0, example, 0, 1, true)},
        {"the potentiometer as shown asks nothing",
         [](Entries& e) {
             e.sourceItem = 1;
             e.runMode = 1;
             // Stops only the question. The potentiometer's code 5 is written to 0004 all the
             // same.
             e.sourceAsShown = true;
         },
         values(5, -1, none, 0, example, 0, 1)},
        {"the potentiometer with 0003 at 0", [](Entries& e) { e.sourceItem = 1; },
         values(5, -1, none, 0, example, 0, 1)},
        // 0003 is a 16-bit word: 65536 reads as 0.
        {"0003 wraps at 16 bits",
         [](Entries& e) {
             e.sourceItem = 1;
             e.runMode = 65536;
         },
         values(5, -1, none, 0, example, 0, 1)},
        {"no 0003, no question",
         [](Entries& e) {
             e.sourceItem = 1;
             // A type without 0003 is not taken as one whose 0003 differs from 0.
             e.runMode.reset();
         },
         values(5, -1, none, 0, example, 0, 1)},
        // Points held stay; the others are worked out: the signals held with
        // frequency 2 at UL (an edit of UL), the process's likewise.
        {"the feedback's signals held",
         [](Entries& e) {
             // Would be refused if the feedback line had to be worked out from the entries.
             e.pr2 = e.pr1;
             // Each point is settled by itself: 1234 stays although LL would give 0, and only the
             // empty one is filled in from UL.
             e.feedbackKept = {10.0, 1234.0, 85.0, std::nullopt};
         },
         values(0, -1, none, 0, {10.0, 1234.0, 85.0, 6000.0}, 0, 1)},
        {"the process input's signals held",
         [](Entries& e) {
             e.sourceItem = 2;
             e.processEnabled = true;
             e.processPos = 2;
             // The same rule on the process side, where the line worked out would otherwise run
             // from 0 % to 100 %.
             e.processKept = {20.0, 500.0, 80.0, std::nullopt};
         },
         values(3, 2, {20.0, 500.0, 80.0, 6000.0}, 0, example, 0, 1)},
        {"a switch 0360 is on with no input known",
         [](Entries& e) {
             e.flugF360 = 1;
             e.feedbackChosen = false;
             e.feedbackPos = -1;
             // Needed for the case to be accepted: without it, no input chosen is a refusal. 0360
             // is then still written as 1, while the points and 0109 are not.
             e.feedbackAsShown = true;
         },
         values(0, -1, none, -1, none, std::nullopt, 1)},
        // A frequency point held beyond the maximum written is worked out;
        // one within it stays.
        {"a point held beyond the maximum written",
         [](Entries& e) {
             e.maximum = 7000;
             // 8000 is above 7000 and gives way to UL's 6000, while 500 is within it and stays,
             // although LL would give 0.
             e.feedbackKept = {0.0, 500.0, 90.0, 8000.0};
         },
         values(0, -1, none, 0, {0.0, 500.0, 90.0, 6000.0}, 0, 1)},
        {"a point held at the maximum written",
         [](Entries& e) {
             e.maximum = 7000;
             // The limit itself is still allowed, so the point is kept and not replaced by UL's
             // 6000.
             e.feedbackKept = {0.0, 500.0, 90.0, 7000.0};
         },
         values(0, -1, none, 0, {0.0, 500.0, 90.0, 7000.0}, 0, 1)},
        {"RX's point held below minus the maximum written",
         [](Entries& e) {
             e.maximum = 7000;
             e.feedbackPos = 3;
             e.fbs1 = -10;
             // RX's frequencies may be negative, so its limit applies on both sides: -7500 lies
             // below -7000 and is replaced by LL's 0, while the other three points stay.
             e.feedbackKept = {-100.0, -7500.0, 80.0, 6000.0};
         },
         values(0, -1, none, 3, {-100.0, 0.0, 80.0, 6000.0}, 3, 4)},
        {"the process line's point beyond the maximum written",
         [](Entries& e) {
             e.maximum = 5000;
             // The worked-out points have to fit under the maximum of 5000 as well, and 45 Hz
             // gives 4500. The process's held 6000 is replaced by it, and the feedback's line,
             // with nothing kept, ends there too.
             e.ul = 45;
             e.sourceItem = 2;
             e.processEnabled = true;
             e.processPos = 2;
             e.processKept = {0.0, 0.0, 100.0, 6000.0};
         },
         values(3, 2, {0.0, 0.0, 100.0, 4500.0}, 0, {0.0, 0.0, 90.0, 4500.0}, 0, 1)},
        {"the source list off leaves 0004 alone", [](Entries& e) { e.sourceEnabled = false; },
         values(std::nullopt, -1, none, 0, example, 0, 1)},
        {"nothing chosen as the source", [](Entries& e) { e.sourceItem = -1; },
         values(std::nullopt, -1, none, 0, example, 0, 1)},
    };
    for (const ValuesCase& c : cases) {
        Entries e = workedExample();
        c.change(e);
        const Outcome out = Work(e);
        // Checked beside the values, so a case cannot pass on the values of a Set that was
        // refused.
        EXPECT_EQ(out.refusal, Refusal::None) << c.name;
        expectValues(out.values, c.expected, c.name);
    }
}

TEST(PidSignals, WithPidOffOnlyTheSwitchIsWorkedOut) {
    Entries e = workedExample();
    e.pid = false;
    e.pr2 = e.pr1;  // not checked
    // Everything not set stays at the defaults of Values, so any code, input or point worked out
    // with PID off shows up as a difference.
    Values want;
    // Written as 0, not left out: this is what switches PID off in the inverter.
    want.f360 = 0;
    expectValues(Work(e).values, want, "switch enabled");
    EXPECT_EQ(Work(e).refusal, Refusal::None);
    // Goes on with the same entries, PID still off. With the box disabled even 0360 is left out
    // and nothing remains to be written.
    e.switchEnabled = false;
    expectValues(Work(e).values, Values{}, "switch disabled");
}

// The frequency points' limits are the maximum frequency held: the worked
// example writes UL (60 Hz) to 0204 and, on RR, to 0213.
TEST(PidSignals, TheMaximumGoesFirstOnlyWhereTheOneHeldWouldRefuseAPoint) {
    const struct Case {
        const char* name;
        std::function<void(Entries&)> change;
        // Whether the new maximum has to be written before the points. The inverter measures a
        // point against the maximum it holds at that moment, so 6000 passes at a held 6000 and is
        // refused at 5999.
        bool first;
    } cases[] = {
        {"UL below the maximum held", [](Entries& e) { e.heldMaximum = 8000; }, false},
        {"UL at the maximum held", [](Entries& e) { e.heldMaximum = 6000; }, false},
        {"UL a step above it", [](Entries& e) { e.heldMaximum = 5999; }, true},
        {"the maximum unknown", [](Entries& e) { e.heldMaximum.reset(); }, false},
        // A lowered maximum comes after points the one held admits.
        {"a point held above a lowered maximum",
         [](Entries& e) {
             e.heldMaximum = 8000;
             // The point equals the maximum still held. Lowering that first would make the
             // inverter refuse it.
             e.feedbackKept = {0.0, 0.0, 90.0, 8000.0};
         },
         false},
        {"a point held above the maximum held",
         [](Entries& e) {
             e.heldMaximum = 7000;
             // Frequency 1 alone decides here, 7050 against 7000. Each frequency point has to be
             // compared, not just the one at UL.
             e.feedbackKept = {0.0, 7050.0, 90.0, 0.0};
         },
         true},
        {"the reverse choice: UL at frequency 1",
         [](Entries& e) {
             e.heldMaximum = 5000;
             // Moves UL's 6000 to frequency 1 and leaves LL's 0 at frequency 2.
             e.reverse = true;
         },
         true},
        // RX's limits are minus and plus the maximum.
        {"RX below minus the maximum",
         [](Entries& e) {
             e.heldMaximum = 7000;
             e.feedbackPos = 3;
             e.fbs1 = -10;
             // No point exceeds plus 7000. It is -7500, below minus 7000, that calls for the
             // maximum first.
             e.feedbackKept = {-100.0, -7500.0, 100.0, 0.0};
         },
         true},
        {"the process line on RR",
         [](Entries& e) {
             e.heldMaximum = 5000;
             // Takes the feedback's points out of play, so the answer can only come from the
             // process line's 6000 on RR.
             e.feedbackEnabled = false;
             e.sourceItem = 2;
             e.processEnabled = true;
             e.processPos = 2;
         },
         true},
        {"PID off writes no points",
         [](Entries& e) {
             e.heldMaximum = 5000;
             // The held 5000 would call for the maximum first if the line up to UL were written.
             e.pid = false;
         },
         false},
        // A refused Set writes nothing.
        {"refused", [](Entries& e) {
             e.heldMaximum = 5000;
             // Any refusal would do. The held maximum above would otherwise call for the new one
             // first.
             e.pr2 = e.pr1;
         },
         false},
    };
    for (const Case& c : cases) {
        Entries e = workedExample();
        c.change(e);
        EXPECT_EQ(Work(e).values.maximumFirst, c.first) << c.name;
    }
}

}  // namespace
