// The geometry of the acc./dec. set chart, without a window.
#include <gtest/gtest.h>

#include "settings/advanced/accdec_selection_chart.h"

using namespace settings::accdec_sets;

namespace {

// Gives the four sets the same times, so that the switching points alone decide the bands. The
// points stay in edit order, unsorted, and 0 stands for a point that is not used.
Inputs switching(std::array<float, 3> sw, float acc = 10, float dec = 10) {
    Inputs in;
    in.fmax = 80;
    in.switching = sw;
    in.acc = {acc, acc, acc, acc};
    in.dec = {dec, dec, dec, dec};
    in.mode = Mode::Switching;
    in.width = 400;
    in.height = 200;
    return in;
}

}  // namespace

TEST(AccDecSetChart, TheSortedSwitchingPointsChooseTheSetsAndTheirBands) {
    struct Case {
        std::array<float, 3> sw;  // in edit order
        std::array<bool, 4> inUse;
        std::array<float, 3> end;
    } cases[] = {
        {{0, 0, 0}, {true, false, false, false}, {80, 80, 80}},
        {{0, 30, 0}, {true, true, false, false}, {30, 80, 80}},
        {{40, 0, 20}, {true, true, true, false}, {20, 40, 80}},
        {{20, 20, 0}, {true, false, true, false}, {20, 20, 80}},
        {{15, 15, 15}, {true, true, false, false}, {15, 80, 80}},
        {{30, 10, 10}, {true, false, true, true}, {10, 10, 30}},
        {{10, 30, 30}, {true, true, false, true}, {10, 30, 30}},
        {{50, 10, 30}, {true, true, true, true}, {10, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw[0] << "/" << c.sw[1] << "/" << c.sw[2]);
        // Zeros drop out, the other points are sorted, and ends left over become fmax: 40/0/20
        // gives 20, 40, 80. Two equal points leave the set between them without a band, so 20/20/0
        // skips set 2 and uses set 3. Three equal points count as one: 15/15/15 uses sets 1 and 2.
        const Geometry g = Compute(switching(c.sw));
        EXPECT_EQ(g.bands.inUse, c.inUse);
        EXPECT_EQ(g.bands.end, c.end);
    }
}

TEST(AccDecSetChart, BandsTakeTheSlopeOfTheirSetAndTheLongerRampTakesNineTwentiethsOfTheWidth) {
    // 10, 10, 30 Hz: set 1 to 10 Hz, set 2 none, set 3 to 30 Hz, set 4 to 80 Hz.
    Inputs in = switching({10, 10, 30});
    // Set 2 gets 100 s on purpose: its band from 10 to 10 Hz is empty, so any share of that time
    // in the totals would show at once.
    in.acc = {8, 100, 16, 5};
    in.dec = {8, 100, 16, 5};
    Geometry g = Compute(in);
    // 10/80 x 8 + 20/80 x 16 + 50/80 x 5 = 1 + 4 + 3.125 s.
    EXPECT_FLOAT_EQ(g.ta, 8.125f);
    EXPECT_FLOAT_EQ(g.td, 8.125f);
    // Equal totals: acceleration ends at 0.45 W, deceleration starts at 0.55 W.
    EXPECT_FLOAT_EQ(g.pt[4].x(), 180);
    // Points 0 to 4 climb from the base line to the top and 5 to 9 come down again, so the stretch
    // from 4 to 5 is the run at fmax, 40 px wide here.
    EXPECT_FLOAT_EQ(g.pt[5].x(), 220);
    EXPECT_FLOAT_EQ(g.pt[4].y(), 20);
    EXPECT_EQ(g.pt[0], QPointF(0, 200));
    EXPECT_EQ(g.pt[9], QPointF(400, 200));
    // Set 2 has a segment of no length; each band ends at its frequency.
    EXPECT_EQ(g.pt[1], g.pt[2]);
    // Set 1's 1 s of 8.125 s takes 22.2 of the 180 px, and 10 of 80 Hz is 22.5 px up.
    EXPECT_FLOAT_EQ(g.pt[1].x(), 180 * 1 / 8.125f);
    EXPECT_FLOAT_EQ(g.pt[1].y(), 200 - 180 * 10 / 80.0f);
    EXPECT_FLOAT_EQ(g.pt[3].y(), 200 - 180 * 30 / 80.0f);
    // On the way down the sets come in reverse order: set 4 ends at point 6, set 3 at 7, the empty
    // set 2 at 8, and set 1 at 9.
    EXPECT_EQ(g.pt[8], g.pt[7]);
    EXPECT_FLOAT_EQ(g.pt[8].x(), 400 - 180 * 1 / 8.125f);
    EXPECT_FLOAT_EQ(g.pt[6].y(), g.pt[3].y());

    // 10 s up and 20 s down: the deceleration takes 0.45 W, the acceleration half of it.
    g = Compute(switching({0, 0, 0}, 10, 20));
    // Both sides share one scale, 180 px for 20 s, so 10 s takes 90 px.
    EXPECT_FLOAT_EQ(g.pt[4].x(), 90);
    EXPECT_FLOAT_EQ(g.pt[5].x(), 220);
    g = Compute(switching({0, 0, 0}, 20, 10));
    EXPECT_FLOAT_EQ(g.pt[4].x(), 180);
    EXPECT_FLOAT_EQ(g.pt[5].x(), 220 + 90);
}

TEST(AccDecSetChart, ParameterAndContactModesCutFixedBandsByTheSetCount) {
    struct Case {
        int count;
        std::array<float, 3> points;
        std::array<bool, 4> inUse;
    } cases[] = {
        {4, {20, 40, 60}, {true, true, true, true}},
        {3, {0, 0.33f * 80, 0.66f * 80}, {true, true, true, false}},
        {2, {0, 0, 40}, {true, true, false, false}},
        {999, {0, 0, 0}, {true, false, false, false}},
    };
    for (Mode mode : {Mode::Parameter, Mode::Contact}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.count);
            Inputs in = switching({5, 7, 9});  // the edits do not count here
            in.mode = mode;
            in.f504No = c.count;
            const Geometry g = Compute(in);
            // Unused points are zeros at the front, as sorting would place them. The comparison is
            // exact, so the expected values use the same float factors, 0.33f and 0.66f, and not
            // thirds.
            EXPECT_EQ(g.swPoint, c.points);
            EXPECT_EQ(g.bands.inUse, c.inUse);
        }
    }
    Inputs in = switching({5, 7, 9});
    in.mode = Mode::Parameter;
    in.f504No = 3;
    const Geometry g = Compute(in);
    // The leading zero of 0, 26.4, 52.8 is dropped and fmax fills the last place, as in switching
    // mode.
    EXPECT_FLOAT_EQ(g.bands.end[0], 0.33f * 80);
    EXPECT_FLOAT_EQ(g.bands.end[1], 0.66f * 80);
    EXPECT_FLOAT_EQ(g.bands.end[2], 80);
}

TEST(AccDecSetChart, NoMaximumOrNoRampTimeGivesAFlatLine) {
    for (Inputs in : {switching({0, 0, 0}, 0, 10), switching({0, 0, 0}, 10, 0), switching({10, 20, 30})}) {
        // The first two inputs lack the time of one side only, which is enough for a flat line.
        // The third has both times and loses its maximum here instead.
        if (in.acc[0] != 0 && in.dec[0] != 0) in.fmax = 0;
        const Geometry g = Compute(in);
        EXPECT_TRUE(g.flat);
        for (const QPointF& p : g.pt) {
            EXPECT_TRUE(std::isfinite(p.x()));
            EXPECT_FLOAT_EQ(p.y(), 200);
        }
    }
}

TEST(AccDecSetChart, ASwitchingEditMarksItsPoint) {
    struct Case {
        float value;
        std::array<float, 3> sorted;
        int index;
    } cases[] = {
        {0, {0, 0, 30}, 9},   {10, {10, 20, 30}, 8}, {20, {10, 20, 30}, 7}, {30, {10, 20, 30}, 6},
        {20, {0, 20, 30}, 8}, {30, {0, 0, 30}, 8},   {10, {10, 10, 30}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The index is that of the point on the deceleration side: 8 for the lowest frequency in
        // use, then 7 and 6 going up, and 9 for 0 Hz. Zeros are not counted, so 20 in 0/20/30 is
        // the lowest and gives 8; of two equal points the first one counts.
        EXPECT_EQ(SwitchingPointIndex(c.value, c.sorted), c.index);
    }
}

TEST(AccDecSetChart, OnlyTheRowsOfTheSetShownOrTheSetsInUseAreEnabled) {
    SetRows all{};
    for (auto& set : all) set = {true, true, true};
    // BandsOf takes the points already sorted, unlike the edits in the tests above.
    const Bands bands = BandsOf({10, 10, 30}, 80);  // sets 1, 3, 4
    SetRows on = EnabledRows(Mode::Switching, bands, 0, all);
    EXPECT_EQ(on[0], (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(on[1], (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(on[2], (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(on[3], (std::array<bool, 3>{true, true, true}));

    // The third set shown: only its rows.
    on = EnabledRows(Mode::Parameter, bands, 2, all);
    // Sets 1 and 4 have bands too, yet their rows are off: in this mode the set shown decides, not
    // the bands.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(on[k][0], k == 2) << k;
    // A type without the third set's deceleration and pattern: the second set's
    // rows stand in; an absent row of the first set has no stand-in.
    SetRows some = all;
    some[2][1] = some[2][2] = false;
    some[0][0] = false;
    on = EnabledRows(Mode::Contact, bands, 2, some);
    // The columns are acceleration, deceleration and pattern. Set 3 keeps its own acceleration
    // row, and only the two it lacks are enabled in set 2.
    EXPECT_EQ(on[2], (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(on[1], (std::array<bool, 3>{false, true, true}));
    on = EnabledRows(Mode::Contact, bands, 0, some);
    EXPECT_EQ(on[0], (std::array<bool, 3>{false, true, true}));
}
