// The PID dialog's operating frequency range on its spinners' positions (0.1
// Hz), without a window: FH stays 10 % over UL, a lowered FH pulls UL down, LL
// stays at or below UL.
#include <gtest/gtest.h>

#include <optional>

#include "settings/advanced/pid_frequencies.h"

using namespace settings::pid_frequencies;

namespace {

TEST(PidFrequencies, FhAndUlKeepTheTenPercentOnWholeSteps) {
    EXPECT_EQ(MaximumOver(600), 660);
    EXPECT_EQ(MaximumOver(601), 661);  // 661.1
    EXPECT_EQ(MaximumOver(0), 0);
    EXPECT_EQ(UpperReach(4000), 3636);
    EXPECT_EQ(UpperReach(660), 600);
    // A moved FH: UL stays while FH is at least UL × 1.1, else FH × 10/11.
    const struct Case {
        int fh, ul;
        std::optional<int> pulled;
    } cases[] = {
        {660, 601, 599},  // 601 × 1.1 = 661.1 → 661 > 660
        {661, 601, std::nullopt},
        {660, 600, std::nullopt},
        {659, 600, 599},
        {300, 4000, 272},
        {0, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UpperUnder(c.fh, c.ul), c.pulled) << c.fh << " " << c.ul;
}

TEST(PidFrequencies, AnAcceptedUpperLimitMovesLowerLimitAndMaximum) {
    const struct Case {
        const char* name;
        int ul, ll, fhEnd;
        std::optional<double> ulShown, fhShown;
        AfterUpper expected;
        std::optional<double> fhLimit = std::nullopt;
    } cases[] = {
        {"room for both", 500, 100, 4000, 50.0, 80.0, {std::nullopt, 500, 4000, std::nullopt}},
        // Typing UL 60.0 while FH shows 60.0 raises FH's text to 66.0.
        {"FH's text follows", 600, 0, 4000, 60.0, 60.0, {std::nullopt, 600, 4000, 66.0}},
        {"LL follows UL down", 300, 450, 4000, 30.0, 80.0, {300, 300, 4000, std::nullopt}},
        {"LL at UL stays", 300, 300, 4000, 30.0, 80.0, {std::nullopt, 300, 4000, std::nullopt}},
        {"FH's end raised", 3900, 0, 4000, 390.0, 400.0, {std::nullopt, 3900, 4290, 429.0}},
        // A text that is no number is left to its own check.
        {"FH no number", 600, 0, 4000, 60.0, std::nullopt, {std::nullopt, 600, 4000, std::nullopt}},
        // FH stays within 0011's own limit, to its tenth: a UL held above it ÷
        // 1.1 leaves FH at the limit.
        {"FH at its limit", 3800, 0, 4000, 380.0, 400.0, {std::nullopt, 3800, 4000, std::nullopt}, 400.0},
        {"FH raised to its limit", 3800, 0, 4000, 380.0, 390.0, {std::nullopt, 3800, 4000, 400.0}, 400.0},
        {"FH raised to its limit's tenth", 3800, 0, 4000, 380.0, 390.0, {std::nullopt, 3800, 4000, 400.0}, 400.05},
        {"FH under its limit", 600, 0, 4000, 60.0, 60.0, {std::nullopt, 600, 4000, 66.0}, 400.0},
    };
    for (const Case& c : cases) {
        const AfterUpper a = UpperTaken(c.ul, c.ll, c.fhEnd, c.ulShown, c.fhShown, c.fhLimit);
        EXPECT_EQ(a.lowerPosition, c.expected.lowerPosition) << c.name;
        EXPECT_EQ(a.lowerEnd, c.expected.lowerEnd) << c.name;
        EXPECT_EQ(a.maximumEnd, c.expected.maximumEnd) << c.name;
        ASSERT_EQ(a.maximumShown.has_value(), c.expected.maximumShown.has_value()) << c.name;
        if (a.maximumShown) {
            EXPECT_NEAR(*a.maximumShown, *c.expected.maximumShown, 1e-9) << c.name;
        }
    }
}

TEST(PidFrequencies, TheUpperSpinnersEndWhereTheMaximumAdmitsTheirFh) {
    // FH's position caps UL, but never below where UL stands, and never past
    // the UL whose 1.1 × the FH spinner's end admits.
    EXPECT_EQ(UpperEnd(660, 4000, 500), 660);
    EXPECT_EQ(UpperEnd(4000, 4000, 500), 3636);
    EXPECT_EQ(UpperEnd(400, 4000, 500), 500);
    EXPECT_EQ(UpperEnd(4000, 4000, 3800), 3800);
}

TEST(PidFrequencies, ALimitsEntryRangeEndsAtTheLimitHeldOverItWhenSetWritesIt) {
    const struct Case {
        const char* name;
        int spinnerMin, spinnerMax;
        std::optional<double> ownLow, above;
        double low, high;
    } cases[] = {
        {"the spinner alone", 0, 4000, std::nullopt, std::nullopt, 0.0, 400.0},
        // UL's own low limit 0.50 Hz over the spinner's 0.
        {"the own low limit", 0, 3636, 0.5, std::nullopt, 0.5, 363.6},
        {"the spinner's start over a lower own limit", 300, 4000, 0.0, std::nullopt, 30.0, 400.0},
        // LL under a UL held with hundredths: not the spinner's rounded 45.5.
        {"LL under UL 45.45", 0, 455, 0.0, 45.45, 0.0, 45.45},
        {"LL under a UL typed", 0, 400, 0.0, 40.0, 0.0, 40.0},
    };
    for (const Case& c : cases) {
        const auto [low, high] = EntryRange(c.spinnerMin, c.spinnerMax, c.ownLow, c.above);
        EXPECT_DOUBLE_EQ(low, c.low) << c.name;
        EXPECT_DOUBLE_EQ(high, c.high) << c.name;
    }
}

}  // namespace
