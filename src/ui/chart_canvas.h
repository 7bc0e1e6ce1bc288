#pragma once
// The paint box the setting dialogs draw their charts on, and the pen-and-brush
// canvas they draw with.
//
// Chart style: the box is filled white, axes are black, guides black, dotted and
// 1 pixel wide, the curve black, solid and 2 pixels wide, and the part that belongs
// to the value being edited is drawn red over it. A dialog computes its geometry in
// reals (y growing downwards) and hands it to the canvas, which truncates every
// coordinate toward zero to a whole pixel. Nothing is antialiased, so a picture is
// exact to the pixel and tests can check it.
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;

namespace ui {

namespace chart {
// The colours the charts use.
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};

// A real coordinate as a pixel: truncated toward zero (10.9 gives 10, -0.5 gives 0).
// A value that is not a number gives 0, and one beyond a million pixels stops
// there, so a degenerate geometry (a division by a zero slope) draws nothing
// sensible but never harms the painter.
int toPixel(double v);
}  // namespace chart

enum class PenStyle { Solid, Dotted };
// Copy draws the pen's colour; Black always draws black, whatever the colour.
enum class PenMode { Copy, Black };

struct ChartPen {
    QColor colour = chart::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;

    // The pens of the chart style.
    static ChartPen axis(int width) { return {chart::Black, width, PenStyle::Solid, PenMode::Copy}; }
    static ChartPen guide(bool red = false) {
        return {red ? chart::Red : chart::Black, 1, PenStyle::Dotted, PenMode::Copy};
    }
    static ChartPen curve(bool red = false) {
        return {red ? chart::Red : chart::Black, 2, PenStyle::Solid, PenMode::Copy};
    }
};

// The canvas of one painting. It starts with a black, solid, 1-pixel pen in copy
// mode, a white brush and the pen position at (0, 0). Lines are drawn with both
// end points; a pen wider than 1 pixel is centred on the line (for an even width
// the extra pixel lies before it: a 2-pixel vertical line at x = 10 covers the
// columns 9 and 10).
class ChartPainter {
public:
    ChartPainter(QPainter& painter, QSize size);
    ChartPainter(const ChartPainter&) = delete;
    ChartPainter& operator=(const ChartPainter&) = delete;

    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    void setPen(const ChartPen& pen);
    void setPen(const QColor& colour, int width, PenStyle style = PenStyle::Solid, PenMode mode = PenMode::Copy) {
        setPen(ChartPen{colour, width, style, mode});
    }
    const ChartPen& pen() const { return pen_; }
    // The fill of rectangles and ellipses; an invalid colour leaves them hollow.
    void setBrush(const QColor& colour) { brush_ = colour; }
    QColor brush() const { return brush_; }

    // Fills the whole box white.
    void clear();
    // Fills the pixels x1 <= x < x2, y1 <= y < y2, without an outline.
    void fillRect(double x1, double y1, double x2, double y2, const QColor& colour = chart::White);

    void moveTo(double x, double y);
    void moveTo(QPointF p) { moveTo(p.x(), p.y()); }
    // A line from the pen position to (x, y), which becomes the pen position.
    void lineTo(double x, double y);
    void lineTo(QPointF p) { lineTo(p.x(), p.y()); }
    void line(double x1, double y1, double x2, double y2);
    void line(QPointF a, QPointF b) { line(a.x(), a.y(), b.x(), b.y()); }
    // Lines through the points in turn; the pen position ends at the last one.
    void polyline(const std::vector<QPointF>& points);

    // Outline with the pen and fill with the brush, both inside the pixels
    // x1 <= x < x2, y1 <= y < y2 (a 1-pixel pen draws on the first and last of them).
    void rectangle(double x1, double y1, double x2, double y2);
    void ellipse(double x1, double y1, double x2, double y2);

    // The part of the ellipse inside the bounding box (x1, y1)-(x2, y2) that runs
    // counterclockwise, as seen on the screen, from the ray through the start point
    // to the ray through the end point (both rays from the box's centre). Equal rays
    // draw the whole ellipse.
    void arc(double x1, double y1, double x2, double y2, double startX, double startY, double endX, double endY);
    void arc(QPointF topLeft, QPointF bottomRight, QPointF start, QPointF end) {
        arc(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y(), start.x(), start.y(), end.x(), end.y());
    }

    // Text in the pen's colour with its top left corner at (x, y), in the box's font,
    // on a transparent background.
    void text(double x, double y, const QString& s);

private:
    void applyPen();

    QPainter& p_;
    QSize size_;
    ChartPen pen_;
    QColor brush_ = chart::White;
    QPointF pos_;
};

// The paint box. Its paint handler draws the whole chart from the geometry the
// dialog computed beforehand; strokes drawn over it (highlights of the edited
// value) last until the next full drawing or a resize, as on a canvas drawn
// directly.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(ChartPainter&)>;

    explicit ChartCanvas(QWidget* parent = nullptr);

    void setPaintHandler(Handler handler);
    // A full drawing: drops the strokes drawn over the chart and repaints.
    void redraw();
    // Draws over the current chart, keeping what is there, until the next redraw().
    void drawOver(Handler stroke);
    // The strokes drawn over the chart at the box's present size.
    int overlayCount() const { return overlays_.empty() || overlaySize_ != size() ? 0 : static_cast<int>(overlays_.size()); }

    // The chart as it would be painted now (the handler, then the strokes over it)
    // into any paint device, at the device's size.
    void paintOn(QPaintDevice& device) const;
    // The same into an image of the box's size, on the background of the form.
    QImage renderToImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintWith(QPainter& painter, QSize size) const;

    Handler handler_;
    std::vector<Handler> overlays_;
    // The size the strokes were drawn at: a hidden box learns of a resize only when
    // shown, and a resized box shows none of them.
    QSize overlaySize_;
};

}  // namespace ui
