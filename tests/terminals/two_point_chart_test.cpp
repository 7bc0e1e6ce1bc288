// The two-point characteristic's geometry, checked as numbers on the plot of
// 278 × 222 pixels the analog page shows.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "terminals/two_point_chart.h"

using namespace terminals;

namespace {

constexpr int W = 278, H = 222;

TwoPointChart calc(SignalKind kind, double x1, double y1, double x2, double y2, double f = 60) {
    TwoPointChart s;
    CalcTwoPointChart({kind, x1, y1, x2, y2, f, W, H}, s);
    return s;
}

void expectPoint(const ChartPointF& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 0.01);
    EXPECT_NEAR(p.y, y, 0.01);
}

}  // namespace

TEST(TwoPointChart, LinesAreClippedToThePlot) {
    struct Case {
        const char* what;
        SignalKind kind;
        double x1, y1, x2, y2;
        double p2x, p2y, p3x, p3y;     // the points
        double sx, sy, ex, ey;         // start and end of the line
    } cases[] = {
        {"rising VI", SignalKind::VI, 0, 0, 10, 60, 0, 222, 264.1, 11.1, 0, 222, 264.1, 11.1},
        // Meets the bottom edge right of the left limit: starts there.
        {"VI from 2 V", SignalKind::VI, 2, 0, 10, 60, 52.82, 222, 264.1, 11.1, 52.82, 222, 264.1, 11.1},
        // Falling: starts at the top limit, ends at the right limit on the bottom.
        {"falling VI", SignalKind::VI, 0, 60, 10, 0, 0, 11.1, 264.1, 222, 0, 11.1, 264.1, 222},
        // Steeper than the plot: the end moves to the top limit.
        {"steep VI", SignalKind::VI, 0, 0, 5, 60, 0, 222, 132.05, 11.1, 0, 222, 132.05, 11.1},
        {"II 4..20 mA", SignalKind::II, 4, 0, 20, 60, 52.82, 222, 264.1, 11.1, 52.82, 222, 264.1, 11.1},
        // Unipolar: a line that leaves through the bottom ends below it.
        {"RR below bottom", SignalKind::RR, 0, 30, 5, 0, 0, 116.55, 132.05, 222, 0, 116.55, 264.1, 327.45},
        {"RX through the centre", SignalKind::RX, -10, -60, 10, 60, 13.9, 210.9, 264.1, 11.1, 13.9, 210.9, 264.1,
         11.1},
        // Bipolar: beyond the bottom limit the end is moved onto it.
        {"RX falling steeply", SignalKind::RX, -5, 60, 0, -60, 76.45, 11.1, 139, 210.9, 76.45, 11.1, 139, 210.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TwoPointChart s = calc(c.kind, c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(s.hasLine);
        expectPoint(s.point[chartpt::Point1], c.p2x, c.p2y);
        expectPoint(s.point[chartpt::Point2], c.p3x, c.p3y);
        expectPoint(s.point[chartpt::LineStart], c.sx, c.sy);
        expectPoint(s.point[chartpt::LineEnd], c.ex, c.ey);
    }
}

TEST(TwoPointChart, LayoutsSetTheirFramesAndAxes) {
    const TwoPointChart uni = calc(SignalKind::VI, 0, 0, 10, 60);
    EXPECT_FALSE(uni.bipolar);
    expectPoint(uni.point[0], 0, 222);
    expectPoint(uni.point[5], 0, 11.1);
    expectPoint(uni.point[6], 0, 0);
    expectPoint(uni.point[7], 264.1, 222);
    expectPoint(uni.point[8], 278, 222);
    EXPECT_EQ(uni.plotWidth, W);
    EXPECT_EQ(uni.plotHeight, H);

    // The bipolar layout keeps the origin of the last unipolar one.
    TwoPointChart s = uni;
    CalcTwoPointChart({SignalKind::RX, -10, -60, 10, 60, 60, W, H}, s);
    EXPECT_TRUE(s.bipolar);
    expectPoint(s.point[0], 0, 222);
    expectPoint(s.point[5], 13.9, 11.1);
    expectPoint(s.point[6], 264.1, 11.1);
    expectPoint(s.point[7], 264.1, 210.9);
    expectPoint(s.point[8], 13.9, 210.9);
    expectPoint(s.point[9], 0, 111);
    expectPoint(s.point[10], 139, 0);
    expectPoint(s.point[11], 278, 111);
    expectPoint(s.point[12], 139, 222);
}

TEST(TwoPointChart, DegenerateInputsNeverDivideByZero) {
    // Equal inputs: no line; the old end points stay, the points show.
    TwoPointChart s = calc(SignalKind::VI, 0, 0, 10, 60);
    CalcTwoPointChart({SignalKind::VI, 5, 10, 5, 50, 60, W, H}, s);
    EXPECT_FALSE(s.hasLine);
    expectPoint(s.point[chartpt::LineStart], 0, 222);
    expectPoint(s.point[chartpt::LineEnd], 264.1, 11.1);
    expectPoint(s.point[chartpt::Point1], 132.05, 186.85);

    // A level line above the top limit is held at it, one below the bottom starts
    // on it; a full scale of 0 puts the line on the zero line.
    struct Case {
        double f, full, y;
    } level[] = {{90, 60, 11.1}, {-30, 60, 222}, {30, 0, 222}};
    for (const Case& c : level) {
        SCOPED_TRACE(c.f);
        const TwoPointChart l = calc(SignalKind::VI, 0, c.f, 10, c.f, c.full);
        ASSERT_TRUE(l.hasLine);
        for (int k : {chartpt::LineStart, chartpt::LineEnd}) {
            EXPECT_TRUE(std::isfinite(l.point[k].x));
            EXPECT_TRUE(std::isfinite(l.point[k].y));
        }
        EXPECT_NEAR(l.point[chartpt::LineStart].y, c.y, 0.01);
        EXPECT_NEAR(l.point[chartpt::LineStart].x, 0, 0.01);
        EXPECT_NEAR(l.point[chartpt::LineEnd].x, 264.1, 0.01);
    }
    // An empty box maps every input to one column: no line either.
    TwoPointChart empty;
    CalcTwoPointChart({SignalKind::VI, 0, 0, 10, 60, 60, 0, 0}, empty);
    EXPECT_FALSE(empty.hasLine);
}

TEST(TwoPointChart, CaptionsFollowTheKind) {
    const AxisCaptions rr = TwoPointCaptions(SignalKind::RR, 60);
    EXPECT_EQ(rr.inputMin, "0(V)");
    EXPECT_EQ(rr.inputMax, "10(V)");
    EXPECT_FALSE(rr.middleShown);
    EXPECT_EQ(rr.freqMax, "60.0(Hz)");
    const AxisCaptions ii = TwoPointCaptions(SignalKind::II, 80);
    EXPECT_EQ(ii.inputMin, "0(mA)");
    EXPECT_EQ(ii.inputMax, "20(mA)");
    const AxisCaptions rx = TwoPointCaptions(SignalKind::RX, 60);
    EXPECT_TRUE(rx.middleShown);
    EXPECT_EQ(QStringList({rx.inputMin, rx.inputMid, rx.inputMax, rx.freqMin, rx.freqMid, rx.freqMax}),
              QStringList({"-10(V)", "0(V)", "10(V)", "-60.0(Hz)", "0(Hz)", "60.0(Hz)"}));
}
