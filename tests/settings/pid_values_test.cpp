// The PID dialog's process, feedback and span entries, without a window.
#include <gtest/gtest.h>

#include <optional>

#include "settings/advanced/pid_values.h"

using namespace settings::pid_values;

namespace {

// Runs tables of typed entries through Value and Span and compares the verdict and, for accepted
// entries, the resulting position. Value counts tenths up from -1000, Span counts hundredths up
// from an offset, and an empty optional stands for text that is no number. NearestPosition, SpanAt
// and KeepText are checked against the same scales: rounding, the way back from a position, and
// the text kept for a span end.
const char* name(Verdict v) {
    switch (v) {
    case Verdict::Accepted: return "accepted";
    case Verdict::NotNumber: return "not a number";
    case Verdict::OutOfRange: return "out of range";
    case Verdict::BelowLower: return "below the lower";
    }
    // Both sides of a comparison pass through here, so two verdicts without a case would both read
    // "?" and match; a new enumerator needs its own case.
    return "?";
}

TEST(PidValues, ProcessAndFeedbackValuesSpanPlusMinusAThousandInTenths) {
    const struct Case {
        std::optional<double> v, lower;
        Verdict verdict;
        // Compared for accepted rows only, so the 0 in refused rows is filler. 12.3 gives 123 +
        // 10000 = 10123.
        int position;
    } cases[] = {
        {0.0, std::nullopt, Verdict::Accepted, 10000},
        {12.3, std::nullopt, Verdict::Accepted, 10123},
        {1000.0, std::nullopt, Verdict::Accepted, 20000},
        {-1000.0, std::nullopt, Verdict::Accepted, 0},
        {1000.05, std::nullopt, Verdict::OutOfRange, 0},
        {1000.1, std::nullopt, Verdict::OutOfRange, 0},
        {-1000.1, std::nullopt, Verdict::OutOfRange, 0},
        {std::nullopt, std::nullopt, Verdict::NotNumber, 0},
        // Hundredths are dropped toward zero.
        {12.39, std::nullopt, Verdict::Accepted, 10123},
        {-0.15, std::nullopt, Verdict::Accepted, 9999},
        // The upper process value: not below the lower one, equal is fine.
        {20.0, 50.0, Verdict::BelowLower, 0},
        {50.0, 50.0, Verdict::Accepted, 10500},
        {1000.1, 50.0, Verdict::OutOfRange, 0},
        {20.0, std::nullopt, Verdict::Accepted, 10200},
    };
    for (const Case& c : cases) {
        const Entry e = Value(c.v, c.lower);
        EXPECT_STREQ(name(e.verdict), name(c.verdict)) << c.v.value_or(-1) << " " << c.lower.value_or(-1);
        if (e.verdict == Verdict::Accepted) {
            EXPECT_EQ(e.position, c.position) << c.v.value_or(-1);
        }
    }
    // Rounds where Value truncates: -0.15 is -1.5 tenths, which becomes -2 and 9998 here but -1
    // and 9999 there.
    EXPECT_EQ(NearestPosition(12.35), 10124);
    EXPECT_EQ(NearestPosition(-0.15), 9998);
}

TEST(PidValues, SpanEndsFollowTheirInputsRange) {
    const struct Case {
        const char* name;
        std::optional<double> v;
        // Both count in hundredths, and the maximum applies after the offset is added: -0.29 gives
        // -29 + 1000 = 971.
        int maximum, offset;
        Verdict verdict;
        int position;
    } cases[] = {
        {"RX bottom", -10.0, 2000, 1000, Verdict::Accepted, 0},
        {"RX zero", 0.0, 2000, 1000, Verdict::Accepted, 1000},
        {"RX top", 10.0, 2000, 1000, Verdict::Accepted, 2000},
        {"RX below", -10.5, 2000, 1000, Verdict::OutOfRange, 0},
        {"II top", 20.0, 2000, 0, Verdict::Accepted, 2000},
        {"II above", 20.01, 2000, 0, Verdict::OutOfRange, 0},
        {"VI negative", -0.01, 1000, 0, Verdict::OutOfRange, 0},
        // Binary fractions land on their hundredth, not one below.
        {"VI 0.29", 0.29, 1000, 0, Verdict::Accepted, 29},
        {"RX -0.29", -0.29, 2000, 1000, Verdict::Accepted, 971},
        {"no number", std::nullopt, 1000, 0, Verdict::NotNumber, 0},
    };
    for (const Case& c : cases) {
        const Entry e = Span(c.v, 0, c.maximum, c.offset);
        EXPECT_STREQ(name(e.verdict), name(c.verdict)) << c.name;
        if (e.verdict == Verdict::Accepted) {
            EXPECT_EQ(e.position, c.position) << c.name;
            // The way back from the position must return the typed value; dereferencing c.v relies
            // on Span refusing an empty entry.
            EXPECT_NEAR(SpanAt(e.position, c.offset), *c.v, 1e-9) << c.name;
        }
    }
}

TEST(PidValues, ASpanValueKeepsTheRawInputPointItStandsFor) {
    // 10 % per volt, 5 % per milliampere, times the point's scale.
    EXPECT_EQ(KeepText(5.0, 10, 10), "500");
    EXPECT_EQ(KeepText(20.0, 5, 1), "100");
    // 4.0 times 5 is 20 %, and the scale of 100 makes it 2000.
    EXPECT_EQ(KeepText(4.0, 5, 100), "2000");
    EXPECT_EQ(KeepText(-5.0, 10, 1), "-50");
    EXPECT_EQ(KeepText(0.0, 10, 1), "0");
}

}  // namespace
