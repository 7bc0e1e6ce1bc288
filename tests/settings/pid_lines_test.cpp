// Which of an input's lines the PID dialog keeps as held and how a held line
// shows, without a window. Raw points in % and 0.01 Hz unless a case scales
// them; the span's up-down positions in hundredths of a volt or milliampere.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "settings/advanced/pid_lines.h"

using namespace settings::pid_lines;
namespace pd = settings::pid_diagram;

namespace {

// Stands for a point that was not read from the inverter. It is not the same as a point held at 0,
// and the cases below depend on that difference.
const std::optional<double> none;
// The scales run in the same order as the points: signal 1, frequency 1, signal 2, frequency 2. A
// raw value divided by its scale gives the percentage or the hertz, so 6000 here is 60 Hz.
const Scales percentAndHz{1, 100, 1, 100};
// The position decides the span: VI runs 0 to 10 V, II 0 to 20 mA and RX -10 to 10 V. The upper
// end is 100 %, and RX's lower end is -100 % where the others start at 0 %.
const pd::Input VI = *pd::InputAt(0), II = *pd::InputAt(1), RR = *pd::InputAt(2), RX = *pd::InputAt(3);

// Puts the three possible answers into words, so a failing case prints which one came out. An
// empty optional is an answer of its own, no choice, and must not pass for "forward".
std::string text(std::optional<bool> v) { return v ? (*v ? "reverse" : "forward") : "none"; }

TEST(PidLines, TheHeldFrequencyPointsGiveTheReverseChoice) {
    const struct Case {
        const char* name;
        // In the order signal 1, frequency 1, signal 2, frequency 2. Only the second and the
        // fourth decide the answer.
        Points held;
        // True for RX. Read as an unsigned 16-bit word, -100 is 65436, which is above 6000, so the
        // line counts as falling. Read as signed it is below 6000 and the line rises.
        bool signedFrequencies;
        // Empty where the frequencies are equal or one is unread, because neither direction can
        // then be told from the line.
        std::optional<bool> reverse;
    } cases[] = {
        {"rising", {0.0, 0.0, 90.0, 6000.0}, false, false},
        {"falling", {0.0, 6000.0, 90.0, 0.0}, false, true},
        {"flat", {0.0, 3000.0, 90.0, 3000.0}, false, std::nullopt},
        {"frequency 1 unread", {0.0, none, 90.0, 0.0}, false, std::nullopt},
        {"frequency 2 unread", {0.0, 6000.0, 90.0, none}, false, std::nullopt},
        // The signal points do not count.
        {"signals unread", {none, 0.0, none, 6000.0}, false, false},
        // A negative raw value reads as the unsigned word it is, except on RX.
        {"negative, unsigned", {0.0, -100.0, 90.0, 6000.0}, false, true},
        {"negative, RX", {0.0, -100.0, 90.0, 6000.0}, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(HeldReverse(c.held, c.signedFrequencies)), text(c.reverse)) << c.name;
}

TEST(PidLines, PointsStayAsHeldWhileWhatTheyAreWorkedOutFromIsAsShown) {
    const Points all{10.0, 500.0, 85.0, 5500.0};
    const struct Case {
        const char* name;
        Points held;
        // The two flags do not weigh the same. A change to the signals' side drops all four
        // points, while a change to the frequencies' side drops only the two frequency points.
        bool signalsAsShown, frequenciesAsShown;
        // A point left empty here is one that has to be worked out anew instead of being written
        // back.
        Points kept;
    } cases[] = {
        {"all as shown", all, true, true, all},
        {"the limits or the direction changed", all, true, false, {10.0, none, 85.0, none}},
        {"the signals' controls changed", all, false, true, {}},
        {"nothing as shown", all, false, false, {}},
        // An unread signal point: the whole line is worked out.
        {"signal 1 unread", {none, 500.0, 85.0, 5500.0}, true, true, {}},
        {"signal 2 unread", {10.0, 500.0, none, 5500.0}, true, true, {}},
        {"a frequency unread is worked out", {10.0, none, 85.0, 5500.0}, true, true, {10.0, none, 85.0, 5500.0}},
    };
    // Compares the points whole, so a point that should be empty fails if it comes back as 0.
    for (const Case& c : cases) EXPECT_EQ(Kept(c.held, c.signalsAsShown, c.frequenciesAsShown), c.kept) << c.name;
}

// The sensor 0..10 V for 0.0..100.0 and the process 0.0..90.0 lead to 0 % and
// 90 % on VI.
Shown example() { return {0.0, 90.0, 0.0, 100.0, 0.0, 10.0}; }

// The example changed.
Shown with(const std::function<void(Shown&)>& change) {
    // Each call starts from a fresh example, so the change made for one case cannot reach another.
    Shown s = example();
    change(s);
    return s;
}

TEST(PidLines, TheEntriesGiveALineAndTheHeldSignalPoints) {
    const struct Case {
        const char* name;
        Shown shown;
        // A line needs four numbers, with two different process values and two different feedback
        // values.
        bool line;
    } lines[] = {
        {"example", example(), true},
        {"equal process values", with([](Shown& s) { s.pr2 = s.pr1; }), false},
        {"equal feedback values", with([](Shown& s) { s.fb2 = s.fb1; }), false},
        {"a process value no number", with([](Shown& s) { s.pr1.reset(); }), false},
        {"a feedback value no number", with([](Shown& s) { s.fb2.reset(); }), false},
        // The span is no part of the remembered line.
        {"equal span ends", with([](Shown& s) { s.fbs2 = s.fbs1; }), true},
    };
    for (const Case& c : lines) EXPECT_EQ(GivesLine(c.shown), c.line) << c.name;

    const struct SpanCase {
        const char* name;
        pd::Input in;
        // Only the points that were read are compared, and of those only the signals, the first
        // and the third.
        Points held;
        Scales scales;
        Shown shown;
        // For RX, the feedback 0..100 over -10..10 V puts the process value 0 at -10 V and 90 at 8
        // V. That is -100 % and 80 %, the signals held, so the span gives them.
        bool gives;
    } spans[] = {
        {"the points of the example", VI, {0.0, 0.0, 90.0, 6000.0}, percentAndHz, example(), true},
        {"the frequencies do not count", VI, {0.0, 1.0, 90.0, 2.0}, percentAndHz, example(), true},
        {"signal 2 moved", VI, {0.0, 0.0, 85.0, 6000.0}, percentAndHz, example(), false},
        {"signal 1 moved", VI, {5.0, 0.0, 90.0, 6000.0}, percentAndHz, example(), false},
        {"signal 1 unread contradicts nothing", VI, {none, 0.0, 90.0, 6000.0}, percentAndHz, example(), true},
        {"nothing read", VI, {}, percentAndHz, example(), true},
        {"in tenths of a percent", VI, {0.0, 0.0, 900.0, 6000.0}, {10, 100, 10, 100}, example(), true},
        // II: 5 % per mA, 0 mA and 18 mA.
        {"II", II, {0.0, 0.0, 90.0, 6000.0}, percentAndHz, {0.0, 90.0, 0.0, 100.0, 0.0, 20.0}, true},
        {"RX", RX, {-100.0, 0.0, 80.0, 6000.0}, percentAndHz, {0.0, 90.0, 0.0, 100.0, -10.0, 10.0}, true},
        // A text that is no number counts as 0: here the lower feedback value.
        {"no number as 0", VI, {0.0, 0.0, 90.0, 6000.0}, percentAndHz,
         with([](Shown& s) { s.fb1.reset(); }), true},
        {"no line contradicts a point read", VI, {0.0, 0.0, 90.0, 6000.0}, percentAndHz,
         with([](Shown& s) { s.fb2 = s.fb1; }), false},
        {"no line, nothing read", VI, {}, percentAndHz, with([](Shown& s) { s.fb2 = s.fb1; }), true},
    };
    for (const SpanCase& c : spans) EXPECT_EQ(SpanGivesHeld(c.in, c.held, c.scales, c.shown), c.gives) << c.name;
}

TEST(PidLines, TheHeldLineShowsInTheInputsSpanInPercent) {
    const struct Case {
        const char* name;
        // Without an input there is no span to show the points in, and the view falls back to 0 to
        // 100 % on both pairs.
        std::optional<pd::Input> in;
        Points held;
        Scales scales;
        // A falling line keeps PR1 below PR2 by mirroring each signal within the span, low end
        // plus high end minus signal. For VI holding 85 and 10 that gives 15 and 90. For RX
        // holding 50 and -20 it gives -50 and 20, with the feedback values running from 100 down
        // to -100.
        double pr1, pr2, fb1, fb2;
    } cases[] = {
        {"rising", VI, {10.0, 0.0, 85.0, 6000.0}, percentAndHz, 10, 85, 0, 100},
        // Falling: the process values mirrored, the sensor falling.
        {"falling", VI, {85.0, 0.0, 10.0, 6000.0}, percentAndHz, 15, 90, 100, 0},
        {"scaled points", VI, {20.0, 0.0, 170.0, 6000.0}, {2, 100, 2, 100}, 10, 85, 0, 100},
        {"II spans 0 to 100 % too", II, {10.0, 0.0, 85.0, 6000.0}, percentAndHz, 10, 85, 0, 100},
        {"RX spans -100 % to 100 %", RX, {-50.0, 0.0, 50.0, 6000.0}, percentAndHz, -50, 50, -100, 100},
        {"RX falling", RX, {50.0, 0.0, -20.0, 6000.0}, percentAndHz, -50, 20, 100, -100},
        {"a signal point unread: the span", VI, {10.0, 0.0, none, 6000.0}, percentAndHz, 0, 100, 0, 100},
        {"RR", RR, {0.0, 0.0, 100.0, 6000.0}, percentAndHz, 0, 100, 0, 100},
        {"no input", std::nullopt, {10.0, 0.0, 85.0, 6000.0}, percentAndHz, 0, 100, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PercentView v = HeldInPercent(c.in, c.held, c.scales);
        // The values come from divisions by the scales, so they are compared with a few units of
        // rounding allowed.
        EXPECT_DOUBLE_EQ(v.pr1, c.pr1);
        EXPECT_DOUBLE_EQ(v.pr2, c.pr2);
        EXPECT_DOUBLE_EQ(v.fb1, c.fb1);
        EXPECT_DOUBLE_EQ(v.fb2, c.fb2);
    }
}

TEST(PidLines, ASpanEndIsTheInputsEndInPercentElseTheHeldSignal) {
    const struct Case {
        const char* name;
        pd::Input in;
        // With percentView set, the end is the input's own and the raw value is ignored, which is
        // why those cases all pass the same 55.
        bool second, percentView;
        double raw, scale;
        // The percentage is taken of the input's upper end and then counted in hundredths: 855 at
        // scale 10 is 85.5 %, 8.55 V, position 855. For RX, -50.05 % is -5.005 V or -500.5 steps,
        // which is cut to -500 and not rounded down to -501.
        int position;
    } cases[] = {
        {"VI low end", VI, false, true, 55, 1, 0},
        {"VI high end", VI, true, true, 55, 1, 1000},
        {"II high end", II, true, true, 55, 1, 2000},
        {"RX low end", RX, false, true, 55, 1, -1000},
        {"VI 90 %", VI, true, false, 90, 1, 900},
        {"II 92 %: 18.4 mA", II, true, false, 92, 1, 1840},
        {"RX -50 %", RX, false, false, -50, 1, -500},
        {"tenths of a percent", VI, true, false, 855, 10, 855},
        {"cut towards zero", RX, false, false, -50.05, 1, -500},
    };
    for (const Case& c : cases) EXPECT_EQ(SpanEnd(c.in, c.second, c.percentView, c.raw, c.scale), c.position) << c.name;
}

TEST(PidLines, TheSpanLiesOnTheHeldLineWithinTheInputsRange) {
    const struct Case {
        const char* name;
        pd::Input in;
        Points held;
        Shown shown;
        // The fields are the two feedback values, then their positions in hundredths. The
        // positions follow the held line and not the span entered: in "below the range" 80.0 lies
        // at 90 %, so the result is 900 although 10 V was entered. Empty means that no usable span
        // lies on the line.
        std::optional<Fitted> fitted;
    } cases[] = {
        {"on the line", VI, {0.0, 0.0, 90.0, 6000.0}, example(), Fitted{0, 100, 0, 1000}},
        // 0 % at 0.0 and 90 % at 90.0: 120.0 would lie at 12 V, moved to 100.0 at 10 V.
        {"moved to the range's end", VI, {0.0, 0.0, 90.0, 6000.0}, {0.0, 90.0, 0.0, 120.0, 0.0, 10.0},
         Fitted{0, 100, 0, 1000}},
        // 70 % at 90.0: 10 V lies at 128.57; a tenth inside is 128.5 at 9.99 V.
        {"moved to a tenth inside", VI, {0.0, 0.0, 70.0, 6000.0}, {0.0, 90.0, 0.0, 150.0, 0.0, 10.0},
         Fitted{0, 128.5, 0, 999}},
        {"below the range", VI, {10.0, 0.0, 90.0, 6000.0}, {0.0, 80.0, -20.0, 80.0, 0.0, 10.0},
         Fitted{-10, 80, 0, 900}},
        {"RX", RX, {-50.0, 0.0, 50.0, 6000.0}, {0.0, 100.0, 0.0, 100.0, -10.0, 10.0}, Fitted{0, 100, -500, 500}},
        {"II", II, {20.0, 0.0, 100.0, 6000.0}, {0.0, 100.0, 0.0, 100.0, 4.0, 20.0}, Fitted{0, 100, 400, 2000}},
        {"both moved to one value", VI, {0.0, 0.0, 90.0, 6000.0}, {0.0, 90.0, 120.0, 130.0, 0.0, 10.0},
         std::nullopt},
        {"too flat to reach the range", VI, {120.0, 0.0, 120.0, 6000.0}, example(), std::nullopt},
        {"no line", VI, {0.0, 0.0, 90.0, 6000.0}, {45.0, 45.0, 0.0, 100.0, 0.0, 10.0}, std::nullopt},
        {"a signal point unread", VI, {0.0, 0.0, none, 6000.0}, example(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Fitted> f = FitSpan(c.in, c.held, percentAndHz, c.shown);
        // A mismatch ends the whole test here, because the lines below dereference both optionals.
        ASSERT_EQ(f.has_value(), c.fitted.has_value());
        // Both are known to be empty at this point, so there is nothing further to compare.
        if (!f) continue;
        EXPECT_DOUBLE_EQ(f->fb1, c.fitted->fb1);
        EXPECT_DOUBLE_EQ(f->fb2, c.fitted->fb2);
        // The positions are whole up-down steps and must match exactly, unlike the feedback values
        // above.
        EXPECT_EQ(f->fbs1, c.fitted->fbs1);
        EXPECT_EQ(f->fbs2, c.fitted->fbs2);
    }
}

}  // namespace
