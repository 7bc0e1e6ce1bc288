// The geometry of the acc/dec chart and of the DC braking chart, with numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "settings/standard/accdec_chart.h"
#include "settings/standard/dc_braking_setting.h"

using namespace settings;
using accdec_chart::Compute;
using accdec_chart::Inputs;
using accdec_chart::Mode;

namespace {

// Sets the upper limit equal to fh, so it cuts nothing off; a test that wants a lower limit, a
// pattern or S-curve amounts changes the result afterwards. The 400 x 200 box is what the pixel
// numbers below rest on.
Inputs box(double fh, double ll, double fc, double acc, double dec) {
    Inputs in;
    in.fh = in.ul = fh;
    in.ll = ll;
    in.fc = fc;
    in.acc = acc;
    in.dec = dec;
    in.width = 400;
    in.height = 200;
    return in;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
// An arc is held as the box around its whole circle, so the centre is the box's midpoint and half
// its width is the radius; this holds only for a square box.
QPointF centre(const accdec_chart::Arc& a) { return (a.topLeft + a.bottomRight) / 2; }
double radius(const accdec_chart::Arc& a) { return (a.bottomRight.x() - a.topLeft.x()) / 2; }

TEST(AccDecChart, TheLongerTimeTakesAQuarterAndBothSidesShareTheScale) {
    const struct {
        double acc, dec, rampW, xD;
    } cases[] = {{10, 10, 100, 300}, {20, 10, 100, 350}, {10, 20, 50, 300}};
    // The longer time gets 400 / 4 = 100 px and the other side uses the same pixels per second.
    // With 20 s up and 10 s down that is 5 px/s: the rise is 100 px wide and the fall 50 px,
    // starting at 400 - 50 = 350.
    for (const auto& c : cases) {
        const auto g = Compute(box(60, 0, 60, c.acc, c.dec));
        EXPECT_DOUBLE_EQ(g.rampW, c.rampW) << c.acc << "/" << c.dec;
        EXPECT_DOUBLE_EQ(g.xD, c.xD) << c.acc << "/" << c.dec;
        EXPECT_DOUBLE_EQ(g.yTop, 20);
    }
}

TEST(AccDecChart, PlainTimesAndPoints) {
    // At fc = fh the times needed are the set times.
    auto g = Compute(box(60, 0, 60, 12, 8));
    EXPECT_EQ(g.mode, Mode::Plain);
    EXPECT_DOUBLE_EQ(g.raccTime, 12);
    EXPECT_DOUBLE_EQ(g.rdecTime, 8);
    Inputs in = box(80, 10, 40, 10, 10);
    in.ul = 60;
    g = Compute(in);
    // The time runs from 0 Hz, not from ll: 10 s x 40 / 80 = 5 s, although ll is 10.
    EXPECT_DOUBLE_EQ(g.raccTime, 5);
    // fh stands at nine tenths of the height, 180 px above the base line, so 40 of 80 Hz lies 90
    // px up, at y = 110.
    EXPECT_DOUBLE_EQ(g.yfc, 200 - 200 * 40 * 0.9 / 80);
    EXPECT_DOUBLE_EQ(g.xfc, 100 * 40 / 80.0);
    EXPECT_DOUBLE_EQ(g.xdfc, 400 - 100 * 40 / 80.0);
    EXPECT_DOUBLE_EQ(g.xdll, 400 - 100 * 10 / 80.0);
    EXPECT_DOUBLE_EQ(g.accEndX, g.xfc);
}

TEST(AccDecChart, SPattern1FilletsTheCornersAndLengthensTheTimes) {
    Inputs in = box(60, 0, 60, 10, 10);
    in.wanted = Mode::SCurve1;
    in.p6 = in.p7 = 25;
    const auto g = Compute(in);
    ASSERT_EQ(g.mode, Mode::SCurve1);
    // The two amounts of 25 stretch the set 10 s by a quarter. At 10 px/s the acceleration then
    // ends at x = 125 instead of 100, and the deceleration starts at 275.
    EXPECT_NEAR(g.raccTime, 12.5, 1e-9);
    EXPECT_NEAR(g.rdecTime, 12.5, 1e-9);
    // The acceleration ends at the time's x; each arc touches the level at its
    // tangent point, and its ramp point lies on the circle.
    EXPECT_NEAR(g.accEndX, 12.5 * g.rampW / 10, 1e-9);
    for (const auto* a : {&g.accLower, &g.accUpper}) {
        EXPECT_NEAR(distance(centre(*a), a->start), radius(*a), 1e-6);
        EXPECT_NEAR(distance(centre(*a), a->end), radius(*a), 1e-6);
    }
    for (const auto* a : {&g.decLower, &g.decUpper}) {
        EXPECT_NEAR(distance(centre(*a), a->start), radius(*a), 1e-6);
        EXPECT_NEAR(distance(centre(*a), a->end), radius(*a), 1e-6);
    }
    EXPECT_NEAR(g.decStartX, 400 - 12.5 * (400 - g.xD) / 10, 1e-9);
    // Mirrored sides with equal times.
    EXPECT_NEAR(g.accLower.start.x() + g.decLower.end.x(), 400, 1e-9);
}

TEST(AccDecChart, SPattern1OverlapMeetsWithoutAStraightPart) {
    Inputs in = box(60, 0, 6, 10, 10);
    in.wanted = Mode::SCurve1;
    in.p6 = 50;
    in.p7 = 25;
    // The rise is only 6 of 60 Hz, 1 s of plain ramp, too short for amounts of 50 and 25. The
    // square-root formula then applies: 10 x sqrt(2 x 0.75 x 0.1) = 3.87 s.
    const auto g = Compute(in);
    ASSERT_EQ(g.mode, Mode::SCurve1);
    // T = acc x ll / fh + acc x sqrt(2 (a + b)(fc - ll) / fh)
    EXPECT_NEAR(g.raccTime, 10 * std::sqrt(2 * 0.75 * 6 / 60), 1e-9);
    // With no straight part left the two arcs share one point exactly. The acceleration arcs meet
    // at their ends, the deceleration arcs at their starts, so the two sides store their points in
    // opposite senses.
    EXPECT_EQ(g.accLower.end, g.accUpper.end);
    EXPECT_EQ(g.decLower.start, g.decUpper.start);
    EXPECT_NEAR(distance(centre(g.accUpper), g.accUpper.start), radius(g.accUpper), 1e-6);
}

TEST(AccDecChart, SPattern1WithoutAmountsOrRiseIsPlain) {
    // The first pair has no p6, the second has ll = fc and so nothing to round. The time stays 10
    // s in both, since even with ll at 60 it is counted from 0 Hz.
    for (const auto& [p6, ll] : {std::pair{0.0, 0.0}, std::pair{25.0, 60.0}}) {
        Inputs in = box(60, ll, 60, 10, 10);
        in.wanted = Mode::SCurve1;
        in.p6 = p6;
        const auto g = Compute(in);
        EXPECT_EQ(g.mode, Mode::Plain);
        EXPECT_DOUBLE_EQ(g.raccTime, 10);
    }
}

TEST(AccDecChart, SPattern2TimesAndCircle) {
    Inputs in = box(120, 0, 120, 10, 10);
    in.vl = 60;
    in.wanted = Mode::SCurve2;
    auto g = Compute(in);
    ASSERT_EQ(g.mode, Mode::SCurve2);
    EXPECT_NEAR(g.raccTime, 12.96, 0.01);  // shown as 13.0
    ASSERT_TRUE(g.curved);
    // The circle passes through P and is tangent to the ramp at B.
    EXPECT_NEAR(distance(g.C, g.P), g.radius, 1e-6);
    EXPECT_NEAR(distance(g.C, g.B), g.radius, 1e-6);
    const QPointF ramp(g.rampW, g.yTop - g.H);
    // A zero dot product means the radius to B is at right angles to the ramp, so the line runs
    // into the arc without a kink. Screen y grows downwards, hence the ramp's negative y part.
    EXPECT_NEAR((g.C - g.B).x() * ramp.x() + (g.C - g.B).y() * ramp.y(), 0, 1e-6);
    EXPECT_NEAR(distance(g.Cd, g.Q), g.radiusD, 1e-6);
    EXPECT_DOUBLE_EQ(g.accEndX, g.P.x());

    // At or below the base frequency the run is the straight ramp with the time
    // of the pattern's formula.
    in = box(60, 0, 30, 10, 10);
    in.vl = 60;
    in.wanted = Mode::SCurve2;
    // fc = 30 lies below vl = 60, so there is no arc, yet the mode stays SCurve2 and the time is
    // 6.34 s, not the plain 5 s.
    g = Compute(in);
    ASSERT_EQ(g.mode, Mode::SCurve2);
    EXPECT_FALSE(g.curved);
    EXPECT_NEAR(g.raccTime, 6.34, 0.01);  // shown as 6.3
    EXPECT_DOUBLE_EQ(g.accEndX, g.xfc);
    // Not before the dialog is shown.
    in.shown = false;
    // The same input gave SCurve2 just above, so the flag alone brings the plain chart back.
    EXPECT_EQ(Compute(in).mode, Mode::Plain);
}

TEST(AccDecChart, SPattern2BeyondNearlyHalfTheWidthIsRescaled) {
    Inputs in = box(400, 0, 400, 10, 10);
    in.vl = 60;
    in.wanted = Mode::SCurve2;
    const auto g = Compute(in);
    ASSERT_EQ(g.mode, Mode::SCurve2);
    // The acceleration is held to 180 px and the deceleration starts at 220, which keeps the two
    // sides apart. The ramp widths must follow the new scale, 180 px over the whole run time, or
    // ramp and arc would no longer meet.
    EXPECT_DOUBLE_EQ(g.P.x(), 0.45 * 400);
    EXPECT_DOUBLE_EQ(g.rampW, 10 * g.P.x() / g.raccTime);
    EXPECT_DOUBLE_EQ(g.Q.x(), 0.55 * 400);
    EXPECT_DOUBLE_EQ(400 - g.xD, 10 * (0.45 * 400) / g.rdecTime);
    EXPECT_DOUBLE_EQ(g.xfc, g.rampW);  // fc = fh: the ramp's top
    EXPECT_NEAR(distance(g.C, g.P), g.radius, 1e-6);
}

TEST(AccDecChart, WhatHasNoScaleIsNotDrawnAndNothingIsUndefined) {
    struct Case {
        const char* what;
        Inputs in;
        bool drawable;
    };
    std::vector<Case> cases;
    const auto add = [&](const char* what, auto change, bool drawable, Mode wanted = Mode::Plain) {
        Inputs in = box(60, 0, 60, 10, 10);
        in.wanted = wanted;
        in.p6 = in.p7 = 20;
        // Applied last, so that a case can override the amounts and the box set above.
        change(in);
        cases.push_back({what, in, drawable});
    };
    add("fh = 0", [](Inputs& i) { i.fh = 0; }, false);
    add("no times", [](Inputs& i) { i.acc = i.dec = 0; }, false);
    add("empty box", [](Inputs& i) { i.width = 0; }, false);
    // One time is enough to give the chart a scale, so it is still drawn, but the wanted S-curve
    // falls back to the plain ramp.
    add("no dec, S-1", [](Inputs& i) { i.dec = 0; }, true, Mode::SCurve1);
    add("no acc, S-2", [](Inputs& i) { i.acc = 0; }, true, Mode::SCurve2);
    add("vl = 0", [](Inputs& i) { i.vl = 0; }, true, Mode::SCurve2);
    add("vl = 640", [](Inputs& i) { i.vl = 640; }, true, Mode::SCurve2);
    add("fc = 640", [](Inputs& i) { i.fh = i.ul = i.fc = 640; }, true, Mode::SCurve2);
    for (const Case& c : cases) {
        const auto g = Compute(c.in);
        EXPECT_EQ(g.drawable, c.drawable) << c.what;
        if (!g.drawable) continue;
        EXPECT_EQ(g.mode, Mode::Plain) << c.what;
        // A division by a zero time or frequency would show up here as infinity or NaN.
        for (double v : {g.rampW, g.xD, g.yTop, g.xll, g.xfc, g.xdfc, g.xdll, g.raccTime, g.rdecTime})
            EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

TEST(DcBrakingChart, BlockWidthFollowsTheTimeAndColourTheCurrent) {
    // 400 x 200: x2 = 200, x3 = 260; start frequency 30 of 60.
    auto g = dc_chart::Compute(400, 200, 30, 0, 60, 0);
    ASSERT_TRUE(g.drawable);
    // Half the start frequency's scale is half way along the ramp from 200 to 260, so the block
    // starts at 230.
    EXPECT_DOUBLE_EQ(g.xs, 230);
    EXPECT_DOUBLE_EQ(g.ys, 200 - 180 * 0.5);
    EXPECT_DOUBLE_EQ(g.xe, g.xs);  // t = 0: a line down, no block
    g = dc_chart::Compute(400, 200, 30, 10, 60, 0);
    EXPECT_DOUBLE_EQ(g.xe - g.xs, 60);  // as wide as the deceleration ramp
    g = dc_chart::Compute(400, 200, 30, 100, 60, 0);
    // Ten times the time that gave 60 px would reach far past the box, so the end is held at its
    // width.
    EXPECT_DOUBLE_EQ(g.xe, 400);  // cut at the right edge
    const struct {
        int current;
        QColor fill;
    } colours[] = {{0, {255, 255, 255}}, {50, {255, 127, 127}}, {100, {255, 0, 0}}};
    // Red stays at 255 while green and blue fall with the current: half of 255 is 127.5, cut to
    // 127 and not rounded up.
    for (const auto& c : colours) EXPECT_EQ(dc_chart::Compute(400, 200, 30, 1, 60, c.current).fill, c.fill) << c.current;
    // Without a frequency scale or a width there is nothing to divide by, so the chart reports
    // itself not drawable.
    EXPECT_FALSE(dc_chart::Compute(400, 200, 30, 1, 0, 50).drawable);
    EXPECT_FALSE(dc_chart::Compute(0, 200, 30, 1, 60, 50).drawable);
}

}  // namespace
