// The timing diagrams of the jogging and the commercial/inverter switching
// dialogs: their geometry in numbers, and what the drawing puts where.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>

#include "settings/advanced/commercial_switching_chart.h"
#include "settings/advanced/jogging_chart.h"
#include "ui/chart_canvas.h"

using namespace settings;

namespace {

QImage paint(QSize size, const ui::ChartCanvas::Handler& draw) {
    ui::ChartCanvas canvas;
    canvas.resize(size);
    canvas.setPaintHandler(draw);
    return canvas.renderToImage();
}

bool near(const QImage& image, QPointF p, const QColor& colour, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q(int(p.x()) + dx, int(p.y()) + dy);
            if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
        }
    return false;
}

}  // namespace

// ---- Switching

TEST(SwitchingChart, StepsAndLevelsAtTheLaidOutSizeAndLarger) {
    const struct {
        int w, h, X, Y, P, A;
        float y[6];
    } cases[] = {
        {293, 285, 29, 40, 16, 28, {265, 225, 185, 105, 65, 45}},
        // Enlarged with the dialog: the steps grow, the levels keep their order.
        {400, 360, 40, 51, 20, 35, {334.5f, 283.5f, 232.5f, 130.5f, 79.5f, 54}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const auto g = switching_chart::Compute(c.w, c.h);
        EXPECT_EQ(g.X, c.X);
        EXPECT_EQ(g.Y, c.Y);
        EXPECT_EQ(g.P, c.P);
        EXPECT_EQ(g.A, c.A);
        for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(g.y[k], c.y[k - 1]) << "y" << k;
    }
}

TEST(SwitchingChart, TracesArrowsAndLabelsAtTheLaidOutSize) {
    using switching_chart::Trace;
    using switching_chart::Wait;
    const auto g = switching_chart::Compute(293, 285);
    // Output #1 is on until 4 X, off until 8 X, on to the right edge.
    const std::vector<QPointF> out1{{0, 169}, {116, 169}, {116, 185}, {232, 185}, {232, 169}, {293, 169}};
    EXPECT_EQ(switching_chart::TracePoints(g, Trace::Output1), out1);
    const std::vector<QPointF> signal{{0, 265}, {58, 265}, {58, 249}, {203, 249}, {203, 265}, {293, 265}};
    EXPECT_EQ(switching_chart::TracePoints(g, Trace::CommercialSignal), signal);
    const auto freq = switching_chart::TracePoints(g, Trace::Frequency);
    ASSERT_EQ(freq.size(), 11u);
    EXPECT_EQ(freq[4], QPointF(72.5, 45));
    EXPECT_EQ(freq[8], QPointF(246.5, 45));

    const auto t2 = switching_chart::WaitArrow(g, Wait::T2);
    EXPECT_EQ(t2.shaft.from, QPointF(203, 157));
    EXPECT_EQ(t2.shaft.to, QPointF(232, 157));
    EXPECT_NEAR(t2.head1[0].x(), 211.7, 1e-4);
    EXPECT_NEAR(t2.head1[0].y(), 153, 1e-4);
    const auto t1 = switching_chart::WaitArrow(g, Wait::T1);
    EXPECT_EQ(t1.shaft.from, QPointF(116, 197));
    EXPECT_EQ(t1.shaft.to, QPointF(145, 197));

    EXPECT_EQ(switching_chart::LabelTops(g, 12), (std::array<int, 4>{37, 161, 201, 241}));
    EXPECT_EQ(switching_chart::WaitLabelPos(g, Wait::T2, 12, 12), QPoint(223, 181));
    EXPECT_EQ(switching_chart::WaitLabelPos(g, Wait::T1, 12, 12), QPoint(136, 221));
}

// Each label stands beside what it names, at the laid-out size and enlarged: a
// trace's label in the trace's own row (between the frame line above and the
// trace), just above the trace; a wait label just below its arrow, between the
// arrow's ends and above the trace beneath.
TEST(SwitchingChart, EachLabelStandsBesideTheTraceOrArrowItNames) {
    using switching_chart::Trace;
    using switching_chart::Wait;
    const int T = 12, L = 12;            // the paint box's place on its page
    const QSize label(284, 15), wait(20, 15);  // the labels as laid out
    for (const QSize box : {QSize(293, 285), QSize(400, 360), QSize(640, 560)}) {
        SCOPED_TRACE(box.width());
        const auto g = switching_chart::Compute(box.width(), box.height());
        const std::array<int, 4> tops = switching_chart::LabelTops(g, T);
        const struct {
            const char* name;
            Trace trace;
            float rowTop;  // the frame line above the trace (the box's top for the frequency)
        } rows[4] = {{"frequency", Trace::Frequency, 0},
                     {"output #1", Trace::Output1, g.y[4]},
                     {"output #2", Trace::Output2, g.y[3]},
                     {"commercial signal", Trace::CommercialSignal, g.y[2]}};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(rows[k].name);
            const auto points = switching_chart::TracePoints(g, rows[k].trace);
            double traceTop = points.front().y();
            for (const QPointF& p : points) traceTop = std::min(traceTop, p.y());
            const double top = tops[k] - T, bottom = top + label.height();
            EXPECT_GE(top, rows[k].rowTop);
            EXPECT_LE(bottom, traceTop);
            EXPECT_LE(traceTop - bottom, 0.5 * g.Y);
        }
        for (const auto& [w, beneath] : {std::pair{Wait::T2, g.y[3]}, std::pair{Wait::T1, g.y[2]}}) {
            SCOPED_TRACE(w == Wait::T2 ? "T2" : "T1");
            const auto arrow = switching_chart::WaitArrow(g, w);
            const QRect r(switching_chart::WaitLabelPos(g, w, L, T) - QPoint(L, T), wait);
            EXPECT_GE(r.left(), arrow.shaft.from.x());
            EXPECT_LE(r.left() + r.width(), arrow.shaft.to.x());
            EXPECT_GE(r.top(), arrow.shaft.from.y());
            EXPECT_LE(r.top() - arrow.shaft.from.y(), 0.5 * g.Y);
            EXPECT_LE(r.top() + r.height(), beneath);
        }
    }
}

TEST(SwitchingChart, ArrowsOnlyOnTheTimingPageAndHighlightsRed) {
    using switching_chart::Wait;
    const auto g = switching_chart::Compute(293, 285);
    const QPointF t2Mid(217, 157);
    const QImage plain = paint({293, 285}, [&](ui::ChartPainter& p) { switching_chart::Draw(p, g, false); });
    EXPECT_FALSE(near(plain, t2Mid, ui::chart::Black, 0));
    const QImage timing = paint({293, 285}, [&](ui::ChartPainter& p) {
        switching_chart::Draw(p, g, true);
        switching_chart::DrawArrow(p, g, Wait::T2, true);
        switching_chart::DrawLevel(p, g, true);
    });
    EXPECT_TRUE(near(timing, t2Mid, ui::chart::Red, 0));
    // T1 stays black; the level guide is red where it is dotted.
    EXPECT_TRUE(near(timing, QPointF(130, 197), ui::chart::Black, 0));
    EXPECT_TRUE(near(timing, QPointF(30, 45), ui::chart::Red, 1));
}

// ---- Jogging

TEST(JogChart, ColumnsLevelsAndLabelTops) {
    const auto g = jog_chart::Compute(225, 150);
    EXPECT_FLOAT_EQ(g.a, 30);
    EXPECT_EQ(g.h, 21);
    EXPECT_EQ(g.y, (std::array<float, 5>{150, 120, 90, 60, 30}));
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(g.x[k], 25.0 * k, 1e-3) << k;
    // The pulse height is truncated: 0.7 × 28.4 = 19.88 gives 19.
    EXPECT_EQ(jog_chart::Compute(100, 142).h, 19);
    // Jog, forward, reverse, output frequency; h div 2 = 10 above each level.
    EXPECT_EQ(jog_chart::LabelTops(g, 100), (std::array<int, 4>{120, 150, 180, 210}));
}

// The row labels beside the box stand level with their traces: each label's
// middle lies within its own trace's height and clear of every other trace.
TEST(JogChart, EachLabelStandsLevelWithTheTraceItNames) {
    const int T = 162, labelHeight = 17;  // the paint box's top and the labels as laid out
    for (const QSize box : {QSize(172, 132), QSize(300, 260)}) {
        SCOPED_TRACE(box.width());
        const auto g = jog_chart::Compute(box.width(), box.height());
        const std::array<int, 4> tops = jog_chart::LabelTops(g, T);
        const std::vector<QPointF> traces[4] = {jog_chart::JogTrace(g), jog_chart::ForwardTrace(g),
                                                jog_chart::ReverseTrace(g), jog_chart::OutputTrace(g, true)};
        const auto range = [](const std::vector<QPointF>& t) {
            double lo = t.front().y(), hi = lo;
            for (const QPointF& p : t) {
                lo = std::min(lo, p.y());
                hi = std::max(hi, p.y());
            }
            return std::pair{lo, hi};
        };
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const double top = tops[k] - T, bottom = top + labelHeight, middle = (top + bottom) / 2;
            const auto [lo, hi] = range(traces[k]);
            EXPECT_GE(middle, lo);
            EXPECT_LE(middle, hi);
            for (int o = 0; o < 4; ++o) {
                if (o == k) continue;
                const auto [olo, ohi] = range(traces[o]);
                EXPECT_TRUE(bottom <= olo || top >= ohi) << "reaches trace " << o;
            }
        }
    }
}

TEST(JogChart, ACombinedRunAndJogKeepsTheOutputHighFromColumnSeven) {
    const auto g = jog_chart::Compute(225, 150);
    const auto plain = jog_chart::OutputTrace(g, false);
    const auto combined = jog_chart::OutputTrace(g, true);
    EXPECT_EQ(plain.back(), QPointF(225, 120));
    EXPECT_EQ(combined.back(), QPointF(225, 99));
    EXPECT_EQ(jog_chart::Guides(g, false).size(), 4u);
    ASSERT_EQ(jog_chart::Guides(g, true).size(), 5u);
    EXPECT_NEAR(jog_chart::Guides(g, true).back().from.x(), 175, 1e-3);

    // Painted: the output's high stretch after x7 and the guide at x7 appear only
    // with the combined function.
    const QPointF high(200, 99), guide(175, 105);
    for (bool c : {false, true}) {
        SCOPED_TRACE(c);
        const QImage image = paint({225, 150}, [&](ui::ChartPainter& p) { jog_chart::Draw(p, g, c); });
        EXPECT_EQ(near(image, high, ui::chart::Black, 0), c);
        EXPECT_EQ(near(image, guide, ui::chart::Black, 1), c);
        // The jog pulse from x1 to x6 always.
        EXPECT_TRUE(near(image, QPointF(100, 9), ui::chart::Black, 0));
    }
}
