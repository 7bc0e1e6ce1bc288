/*
 * Draws small scenes through ChartCanvas into a QImage and reads the pixels back, so that pens,
 * lines, arcs, boxes and overlays are pinned to exact columns and rows. Most tests go through
 * paint(), which clears the box and then runs the test's own drawing. The helpers after it scan
 * the returned picture for an exact colour, so a blended edge pixel would count as neither black
 * nor red. The last two tests build the canvas themselves, because they count handler calls, draw
 * over a finished picture, resize, or grab the widget.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/chart_canvas.h"
#include "ui/components.h"

using ui::ChartCanvas;
using ui::ChartPainter;
using ui::ChartPen;
using ui::PenMode;
using ui::PenStyle;
namespace chart = ui::chart;

namespace {

// Paints a handler on a white box of the given size and returns the picture.
QImage paint(const ChartCanvas::Handler& draw, QSize size = {100, 100}) {
    ChartCanvas canvas;
    canvas.resize(size);
    // Capturing draw by reference is enough: the canvas that keeps this handler dies when the
    // function returns.
    canvas.setPaintHandler([&](ChartPainter& p) {
        p.clear();
        draw(p);
    });
    return canvas.renderToImage();
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The columns of row y (or rows of column x) that hold the colour.
std::vector<int> columnsOf(const QImage& image, int y, const QColor& colour) {
    // The columns come out in ascending order, so front() and back() are the outermost pixels and
    // neighbouring differences give the spacing of dots.
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (at(image, x, y) == colour) xs.push_back(x);
    return xs;
}
// The second argument here is a column, where columnsOf takes a row.
std::vector<int> rowsOf(const QImage& image, int x, const QColor& colour) {
    std::vector<int> ys;
    for (int y = 0; y < image.height(); ++y)
        if (at(image, x, y) == colour) ys.push_back(y);
    return ys;
}

// Whether any pixel of the colour lies within `radius` of (x, y).
bool near(const QImage& image, int x, int y, const QColor& colour, int radius = 2) {
    // Searches a square, not a disc: radius 2 covers 5 by 5 pixels. The bounds test comes first so
    // that a point by the edge does not read outside the image.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(x + dx, y + dy) && at(image, x + dx, y + dy) == colour) return true;
    return false;
}

int count(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == colour) ++n;
    return n;
}

}  // namespace

TEST(ChartCanvas, ClearFillsTheWholeBoxWhiteAndFillRectStopsBeforeItsFarEdges) {
    const QImage blank = paint([](ChartPainter&) {}, {37, 23});
    ASSERT_EQ(blank.size(), QSize(37, 23));
    EXPECT_EQ(count(blank, chart::White), 37 * 23);

    // The last two numbers are the far corner, not a size: columns 10 to 19 and rows 10 to 14 are
    // filled, 50 pixels in all.
    const QImage filled = paint([](ChartPainter& p) { p.fillRect(10, 10, 20, 15, chart::Red); });
    EXPECT_EQ(count(filled, chart::Red), 10 * 5);
    EXPECT_EQ(at(filled, 10, 10), chart::Red);
    EXPECT_EQ(at(filled, 19, 14), chart::Red);
    EXPECT_EQ(at(filled, 20, 14), chart::White);
    EXPECT_EQ(at(filled, 19, 15), chart::White);
}

TEST(ChartCanvas, AxesCoverTheirWidthInPixels) {
    struct Case {
        int width;
        std::vector<int> columns;  // row 50 crosses the vertical axis at x = 10
        std::vector<int> rows;     // column 50 crosses the lines at y = 10 and 60
    };
    // A two-pixel pen puts its extra pixel on the lower side of the coordinate: x = 10 covers 9
    // and 10, y = 60 covers 59 and 60.
    for (const Case& c : {Case{1, {10}, {10, 60}}, Case{2, {9, 10}, {9, 10, 59, 60}}}) {
        SCOPED_TRACE(c.width);
        const QImage image = paint([&](ChartPainter& p) {
            p.setPen(ChartPen::axis(c.width));
            p.line(10, 0, 10, 99);   // vertical axis
            p.line(20, 60, 99, 60);  // horizontal axis
            p.moveTo(30, 10);        // the same by pen position
            p.lineTo(90, 10);
        });
        // Both scans cross the lines well away from their ends, so the shape of the pen's caps
        // does not matter.
        EXPECT_EQ(columnsOf(image, 50, chart::Black), c.columns);
        EXPECT_EQ(rowsOf(image, 50, chart::Black), c.rows);
    }
}

TEST(ChartCanvas, BlackModeDrawsBlackWhateverTheColour) {
    const QImage image = paint([](ChartPainter& p) {
        p.setPen(chart::Red, 1, PenStyle::Solid, PenMode::Black);
        p.line(10, 50, 90, 50);
        // The same red pen in Copy mode shows that Black mode ends with the pen that asked for it.
        p.setPen(chart::Red, 1, PenStyle::Solid, PenMode::Copy);
        p.line(10, 70, 90, 70);
    });
    EXPECT_EQ(at(image, 50, 50), chart::Black);
    EXPECT_EQ(at(image, 50, 70), chart::Red);
}

TEST(ChartCanvas, GuidesAreDottedEveryOtherPixel) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red);
        const QColor colour = red ? chart::Red : chart::Black;
        const QImage image = paint([&](ChartPainter& p) {
            p.setPen(ChartPen::guide(red));
            p.line(0, 20, 99, 20);  // horizontal guide
            p.line(40, 99, 40, 30); // vertical guide, drawn upwards
        });
        // The vertical guide stops at row 30, so row 20 holds only the horizontal one. Its 100
        // pixels give 50 dots; 49 leaves room for one lost at an end.
        const std::vector<int> xs = columnsOf(image, 20, colour);
        ASSERT_GE(xs.size(), 49u);
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 2) << "at column " << xs[i];
        // Column 40 also crosses the horizontal guide at row 20, whose dot would break the
        // spacing, so only rows 30 to 99 are kept: 70 pixels, about 35 dots.
        std::vector<int> ys;
        for (int y : rowsOf(image, 40, colour))
            if (y >= 30) ys.push_back(y);
        ASSERT_GE(ys.size(), 34u);
        for (size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i] - ys[i - 1], 2) << "at row " << ys[i];
        // One pixel wide: nothing beside either guide.
        EXPECT_TRUE(columnsOf(image, 19, colour).empty());
        EXPECT_TRUE(columnsOf(image, 21, colour).empty());
        // Columns 39 and 41 also cross the horizontal guide, so finding them empty means that its
        // dots fall on even columns.
        EXPECT_TRUE(rowsOf(image, 39, colour).empty());
        EXPECT_TRUE(rowsOf(image, 41, colour).empty());
    }
}

TEST(ChartCanvas, TheCurveIsTwoPixelsWideAndTheEditedPartRedOverIt) {
    const QImage image = paint([](ChartPainter& p) {
        p.setPen(ChartPen::curve());
        p.polyline({{10, 50}, {90, 50}, {90, 90}});
        // Drawn second, the red must replace both rows of the black curve; a narrower or shifted
        // pen would leave black showing at column 45.
        p.setPen(ChartPen::curve(true));
        p.line(30, 50, 60, 50);
    });
    // Black on both sides of the red part, two rows high, nothing above or below.
    for (int x : {20, 75}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(rowsOf(image, x, chart::Black), (std::vector<int>{49, 50}));
    }
    EXPECT_EQ(rowsOf(image, 45, chart::Red), (std::vector<int>{49, 50}));
    EXPECT_TRUE(rowsOf(image, 45, chart::Black).empty());
    // The polyline turns down at 90 with the same width.
    EXPECT_EQ(columnsOf(image, 70, chart::Black), (std::vector<int>{89, 90}));
    // Red covers exactly the stretch drawn red, within the round ends of its pen.
    const std::vector<int> red = columnsOf(image, 50, chart::Red);
    ASSERT_FALSE(red.empty());
    EXPECT_NEAR(red.front(), 30, 1);
    EXPECT_NEAR(red.back(), 60, 1);
}

TEST(ChartCanvas, RealCoordinatesAreTruncatedTowardZero) {
    struct Case {
        double in;
        int out;
    };
    // Flooring would turn -0.5 into -1 and push the line out of the box. Converting NaN or a value
    // beyond int's range straight to int is undefined in C++, so NaN must become 0 and huge values
    // stop at a million either way.
    for (const Case& c : {Case{10.9, 10}, Case{10.0, 10}, Case{-0.5, 0}, Case{-10.9, -10}, Case{0.999, 0},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{1e300, 1000000},
                          Case{-std::numeric_limits<double>::infinity(), -1000000}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(chart::toPixel(c.in), c.out);
    }
    const QImage image = paint([](ChartPainter& p) {
        // No pen is set, so this also relies on the painter starting with a black pen one pixel
        // wide. Rounding instead of truncating would put this line in column 11.
        p.line(10.9, 5.2, 10.9, 30.7);  // column 10, rows 5 to 30
        p.line(-0.5, 40, -0.5, 60);      // column 0
        p.line(20.99, 70.5, 80.2, 70.99);  // row 70
    });
    const std::vector<int> rows = rowsOf(image, 10, chart::Black);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 5);
    EXPECT_EQ(rows.back(), 30);
    EXPECT_TRUE(rowsOf(image, 11, chart::Black).empty());
    EXPECT_EQ(at(image, 0, 50), chart::Black);
    EXPECT_EQ(at(image, 1, 50), chart::White);
    const std::vector<int> xs = columnsOf(image, 70, chart::Black);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front(), 20);
    EXPECT_EQ(xs.back(), 80);
    EXPECT_TRUE(columnsOf(image, 71, chart::Black).empty());
}

TEST(ChartCanvas, ArcsRunCounterclockwiseFromStartToEnd) {
    // A circle of radius 40 round (50, 50): right (90, 50), top (50, 10), left (10, 50),
    // bottom (50, 90); the quadrants' middles lie 28 pixels off the centre each way.
    struct Case {
        const char* name;
        QPointF start, end;
        bool upperRight, upperLeft, lowerLeft, lowerRight;
    };
    const QPointF right(90, 50), top(50, 10), left(10, 50), bottom(50, 90);
    // Y grows downwards, yet counterclockwise is meant as seen on the screen: from top to right
    // the arc goes by way of left and bottom, three quarters of the circle, and leaves only the
    // upper right empty.
    for (const Case& c : {
             Case{"right to top", right, top, true, false, false, false},
             Case{"top to right", top, right, false, true, true, true},
             Case{"bottom to right", bottom, right, false, false, false, true},
             Case{"left to bottom", left, bottom, false, false, true, false},
             // Points off the circle count by their direction from the centre.
             Case{"far right to far top", {200, 50}, {50, -300}, true, false, false, false},
             Case{"same ray: whole circle", right, right, true, true, true, true},
         }) {
        SCOPED_TRACE(c.name);
        const QImage image = paint([&](ChartPainter& p) {
            p.setPen(ChartPen::curve());
            p.arc({10, 10}, {90, 90}, c.start, c.end);
        });
        // The exact offset is 40 times the cosine of 45 degrees, about 28.3; the default radius of
        // near() takes up the rounding and the pen's width.
        EXPECT_EQ(near(image, 78, 22, chart::Black), c.upperRight);
        EXPECT_EQ(near(image, 22, 22, chart::Black), c.upperLeft);
        EXPECT_EQ(near(image, 22, 78, chart::Black), c.lowerLeft);
        EXPECT_EQ(near(image, 78, 78, chart::Black), c.lowerRight);
        // The 41 pixel square round the centre would catch radii drawn as for a pie slice.
        EXPECT_FALSE(near(image, 50, 50, chart::Black, 20));  // nothing inside
    }
    // The arc reaches the box's edges, where the lines to its tangent points end.
    const QImage quarter = paint([&](ChartPainter& p) {
        p.setPen(ChartPen::curve());
        p.arc({10, 10}, {90, 90}, right, top);
    });
    EXPECT_TRUE(near(quarter, 90, 50, chart::Black, 1));
    EXPECT_TRUE(near(quarter, 50, 10, chart::Black, 1));
    // An empty box draws nothing.
    EXPECT_EQ(count(paint([](ChartPainter& p) { p.arc(10, 10, 10, 90, 10, 50, 10, 10); }), chart::Black), 0);
}

TEST(ChartCanvas, RectanglesAndEllipsesStayInsideTheirBoxWithTheBrushInside) {
    const QImage image = paint([](ChartPainter& p) {
        p.setBrush(chart::Red);
        p.rectangle(10, 10, 20, 20);
        // The brush stays set from shape to shape, so without this the second rectangle would be
        // red as well.
        p.setBrush(QColor());  // hollow
        p.rectangle(30, 10, 40, 20);
        p.setBrush(chart::White);
        p.ellipse(50, 50, 90, 90);
    });
    // As with fillRect, the far corner is left out: a box from 10 to 20 has its outline at 10 and
    // 19, and the brush fills 11 to 18.
    EXPECT_EQ(columnsOf(image, 15, chart::Black), (std::vector<int>{10, 19, 30, 39}));
    EXPECT_EQ(rowsOf(image, 15, chart::Black), (std::vector<int>{10, 19}));
    EXPECT_EQ(at(image, 15, 15), chart::Red);
    EXPECT_EQ(at(image, 35, 15), chart::White);
    EXPECT_EQ(columnsOf(image, 70, chart::Black).front(), 50);
    EXPECT_EQ(columnsOf(image, 70, chart::Black).back(), 89);
}

TEST(ChartCanvas, StrokesDrawnOverLastUntilTheNextFullDrawingOrAResize) {
    ChartCanvas canvas;
    canvas.resize(100, 100);
    int paints = 0;
    canvas.setPaintHandler([&](ChartPainter& p) {
        ++paints;
        p.clear();
        p.setPen(ChartPen::curve());
        p.line(0, 50, 99, 50);
    });
    const auto highlight = [](ChartPainter& p) {
        p.setPen(ChartPen::guide(true));
        p.line(40, 99, 40, 0);
    };
    canvas.drawOver(highlight);
    QImage image = canvas.renderToImage();
    EXPECT_FALSE(rowsOf(image, 40, chart::Red).empty());
    EXPECT_EQ(at(image, 60, 50), chart::Black);
    // The stroke was laid over the picture without running the handler a second time.
    EXPECT_EQ(paints, 1);

    canvas.redraw();
    // The strokes are gone as soon as redraw() returns, before anything is rendered again.
    EXPECT_EQ(canvas.overlayCount(), 0);
    EXPECT_EQ(count(canvas.renderToImage(), chart::Red), 0);

    canvas.drawOver(highlight);
    canvas.resize(120, 100);
    // Qt holds back the resize event of a hidden widget until it is shown, and this canvas never
    // is, so the count must be right without that event.
    EXPECT_EQ(canvas.overlayCount(), 0);
    image = canvas.renderToImage();
    EXPECT_EQ(image.size(), QSize(120, 100));
    EXPECT_EQ(count(image, chart::Red), 0);
}

TEST(ChartCanvas, ThePaintBoxPaintsItsHandlerOnTheScreen) {
    QWidget form;
    form.resize(300, 200);
    auto* box = ui::create<ChartCanvas>(&form, "PaintBox1", QRect(20, 30, 120, 80));
    int sizeSeen = 0;
    box->setPaintHandler([&](ChartPainter& p) {
        // Packs both sizes into one number, 120080 for 120 by 80, which stays unambiguous while
        // the height is below 1000.
        sizeSeen = p.width() * 1000 + p.height();
        p.clear();
        p.setPen(ChartPen::axis(2));
        p.moveTo(0, 0);
        p.lineTo(0, p.height());
        // At y = 80 the two-pixel pen covers rows 79 and 80, and only 79 lies inside the box.
        p.lineTo(p.width(), p.height());
        p.setPen(ChartPen::curve(true));
        p.line(10, 40, 110, 40);
    });
    ASSERT_EQ(form.findChild<ChartCanvas*>("PaintBox1"), box);
    // QImage's comparison also needs equal formats, and the last check compares this shot with
    // renderToImage().
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(120, 80));
    EXPECT_EQ(sizeSeen, 120 * 1000 + 80);
    EXPECT_EQ(at(shot, 60, 40), chart::Red);
    EXPECT_EQ(at(shot, 60, 20), chart::White);
    EXPECT_EQ(at(shot, 0, 20), chart::Black);   // the left axis, half of it inside the box
    EXPECT_EQ(at(shot, 60, 79), chart::Black);  // the bottom axis
    EXPECT_EQ(shot, box->renderToImage());      // the screen and the image agree
}
