#include "ui/chart_canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace chart {

int toPixel(double v) {
    if (std::isnan(v)) return 0;
    // Far beyond any box, and small enough for the rasterizer's fixed-point numbers.
    constexpr double Limit = 1e6;
    return static_cast<int>(std::clamp(v, -Limit, Limit));
}

}  // namespace chart

namespace {

using chart::toPixel;

QPoint pixel(double x, double y) { return {toPixel(x), toPixel(y)}; }

// The pixels x1 <= x < x2, y1 <= y < y2 as a rectangle whose outline and fill stay
// inside them (Qt's outline of a rectangle of width w covers w + 1 columns).
QRect innerRect(double x1, double y1, double x2, double y2) {
    const QPoint a = pixel(x1, y1), b = pixel(x2, y2);
    const QRect r = QRect(a, b).normalized();
    return r.adjusted(0, 0, -2, -2);
}

// The angle in degrees, counterclockwise on the screen from the centre's right, at
// which the ellipse with radii rx, ry meets the ray from its centre along (dx, dy)
// (screen coordinates), as Qt's arc angles measure it.
double rayAngle(double rx, double ry, double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(-dy * rx, dx * ry) * 180.0 / std::numbers::pi;
}

}  // namespace

ChartPainter::ChartPainter(QPainter& painter, QSize size) : p_(painter), size_(size) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, false);
    p_.setClipRect(QRect(QPoint(0, 0), size_));
    applyPen();
}

void ChartPainter::setPen(const ChartPen& pen) {
    pen_ = pen;
    applyPen();
}

void ChartPainter::applyPen() {
    const QColor colour = pen_.mode == PenMode::Black ? chart::Black : pen_.colour;
    QPen qp(colour);
    qp.setWidth(std::max(pen_.width, 1));
    qp.setCosmetic(pen_.width <= 1);
    if (pen_.style == PenStyle::Dotted) {
        // Every other pixel, as the classic dotted pen draws.
        qp.setDashPattern({1.0, 1.0});
        qp.setCapStyle(Qt::FlatCap);
    } else {
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    p_.setPen(qp);
}

void ChartPainter::clear() { p_.fillRect(QRect(QPoint(0, 0), size_), chart::White); }

void ChartPainter::fillRect(double x1, double y1, double x2, double y2, const QColor& colour) {
    const QPoint a = pixel(x1, y1), b = pixel(x2, y2);
    p_.fillRect(QRect(a, b).normalized().adjusted(0, 0, -1, -1), colour);
}

void ChartPainter::moveTo(double x, double y) { pos_ = QPointF(x, y); }

void ChartPainter::lineTo(double x, double y) {
    line(pos_.x(), pos_.y(), x, y);
    pos_ = QPointF(x, y);
}

void ChartPainter::line(double x1, double y1, double x2, double y2) {
    p_.drawLine(pixel(x1, y1), pixel(x2, y2));
}

void ChartPainter::polyline(const std::vector<QPointF>& points) {
    if (points.empty()) return;
    QPolygon poly;
    poly.reserve(static_cast<int>(points.size()));
    for (const QPointF& q : points) poly << pixel(q.x(), q.y());
    if (poly.size() == 1)
        p_.drawPoint(poly.first());
    else
        p_.drawPolyline(poly);
    pos_ = points.back();
}

void ChartPainter::rectangle(double x1, double y1, double x2, double y2) {
    p_.setBrush(brush_.isValid() ? QBrush(brush_) : QBrush(Qt::NoBrush));
    p_.drawRect(innerRect(x1, y1, x2, y2));
    p_.setBrush(Qt::NoBrush);
}

void ChartPainter::ellipse(double x1, double y1, double x2, double y2) {
    p_.setBrush(brush_.isValid() ? QBrush(brush_) : QBrush(Qt::NoBrush));
    p_.drawEllipse(innerRect(x1, y1, x2, y2));
    p_.setBrush(Qt::NoBrush);
}

void ChartPainter::arc(double x1, double y1, double x2, double y2, double startX, double startY, double endX,
                       double endY) {
    // The ellipse passes through the box's edges, so an arc meets the lines drawn to
    // its tangent points.
    const QPoint a = pixel(x1, y1), b = pixel(x2, y2);
    const QRectF box = QRectF(QPointF(a), QPointF(b)).normalized();
    if (box.width() <= 0 || box.height() <= 0) return;
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPoint s = pixel(startX, startY), e = pixel(endX, endY);
    const double from = rayAngle(rx, ry, s.x() - c.x(), s.y() - c.y());
    const double to = rayAngle(rx, ry, e.x() - c.x(), e.y() - c.y());
    double span = std::fmod(to - from, 360.0);
    if (span <= 0) span += 360.0;
    QPainterPath path;
    path.arcMoveTo(box, from);
    path.arcTo(box, from, span);
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path);
}

void ChartPainter::text(double x, double y, const QString& s) {
    const QPoint at = pixel(x, y);
    p_.drawText(QRect(at, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {}

void ChartCanvas::setPaintHandler(Handler handler) {
    handler_ = std::move(handler);
    redraw();
}

void ChartCanvas::redraw() {
    overlays_.clear();
    update();
}

void ChartCanvas::drawOver(Handler stroke) {
    if (!stroke) return;
    if (overlaySize_ != size()) overlays_.clear();
    overlaySize_ = size();
    overlays_.push_back(std::move(stroke));
    update();
}

void ChartCanvas::paintWith(QPainter& painter, QSize size) const {
    // An image is painted in the box's font too, so that it shows what the screen shows.
    painter.setFont(font());
    if (handler_) {
        ChartPainter cp(painter, size);
        handler_(cp);
    }
    if (overlaySize_ != this->size()) return;
    for (const Handler& stroke : overlays_) {
        ChartPainter cp(painter, size);
        stroke(cp);
    }
}

void ChartCanvas::paintOn(QPaintDevice& device) const {
    if (device.width() <= 0 || device.height() <= 0) return;
    QPainter painter(&device);
    paintWith(painter, QSize(device.width(), device.height()));
}

QImage ChartCanvas::renderToImage() const {
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(palette().color(backgroundRole()));
    paintOn(image);
    return image;
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintWith(painter, size());
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    // A resized box is drawn afresh, without the strokes drawn over the old one.
    overlays_.clear();
    QWidget::resizeEvent(event);
}

}  // namespace ui
