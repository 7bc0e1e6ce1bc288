#include "table/cell_pictures.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace table {

namespace {

bool enabled = true;

// A kept cell: mostly one colour (`back`) with the text in a small part. A cell
// whose pixels are not one colour around a part is kept whole (`whole`).
struct Kept {
    bool whole = true;
    QRgb back = 0;
    QPoint at;
    QImage part;
};

// A few screens of cells; the least recently used pictures go first.
QCache<CellLook, Kept>& pictures() {
    static QCache<CellLook, Kept> cache(4 * 1024 * 1024);
    return cache;
}

// The picture cut to what differs from its first pixel, when that pixel is opaque
// and everything around the cut is that colour, in a format where the colour's
// fill gives that very pixel.
Kept keep(QImage image) {
    Kept k;
    const QImage::Format f = image.format();
    if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32) &&
        !image.isNull()) {
        const QRgb back = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
        if (qAlpha(back) == 255) {
            int left = image.width(), right = -1, top = image.height(), bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] == back) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            k.whole = false;
            k.back = back;
            if (right >= 0) {
                k.at = QPoint(left, top);
                k.part = image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
            }
            return k;
        }
    }
    k.part = std::move(image);
    return k;
}

// The looks drawn once (by hash): a picture is kept when a look is drawn again,
// so that cells drawn once (the first showing at the start) cost no memory.
QSet<size_t>& drawnOnce() {
    static QSet<size_t> seen;
    return seen;
}

// The image the painter draws on, when it draws on one plainly enough that a
// copied picture gives the same pixels: whole-pixel moves only, full opacity,
// source-over.
const QImage* plainTarget(const QPainter* p) {
    if (!enabled || !p->isActive() || p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform& t = p->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    const QPaintEngine* engine = p->paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->devicePixelRatio() == 1.0 ? image : nullptr;
}

}  // namespace

size_t qHash(const CellLook& look, size_t seed) {
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.font, look.a, look.b, look.c, look.d);
}

struct CellPicture::Picture {
    QImage image;
    QPainter painter;
};

CellPicture::CellPicture(QPainter* painter, const QRect& rect, CellLook look, bool opaque)
    : painter_(painter), target_(painter), at_(rect.topLeft()) {
    const QImage* target = opaque && !rect.isEmpty() ? plainTarget(painter) : nullptr;
    if (!target) return;
    look.size = rect.size();
    if (const Kept* kept = pictures().object(look)) {
        if (!kept->whole) painter->fillRect(rect, QColor::fromRgb(kept->back));
        if (!kept->part.isNull()) painter->drawImage(at_ + kept->at, kept->part);
        drawn_ = true;
        return;
    }
    const size_t hash = qHash(look);
    if (!drawnOnce().contains(hash)) {
        if (drawnOnce().size() >= 16384) drawnOnce().clear();
        drawnOnce().insert(hash);
        return;
    }
    picture_ = new Picture;
    picture_->image = QImage(rect.size(), target->format());
    picture_->image.fill(Qt::transparent);
    picture_->painter.begin(&picture_->image);
    QPainter& p = picture_->painter;
    // The cell's drawing sees the painter it would have seen.
    p.setFont(painter->font());
    p.setPen(painter->pen());
    p.setBrush(painter->brush());
    p.setBackground(painter->background());
    p.setBackgroundMode(painter->backgroundMode());
    p.setRenderHints(painter->renderHints());
    p.setLayoutDirection(painter->layoutDirection());
    p.translate(-at_);
    target_ = &p;
    look_ = std::move(look);
}

CellPicture::~CellPicture() {
    if (!picture_) return;
    picture_->painter.end();
    painter_->drawImage(at_, picture_->image);
    auto* kept = new Kept(keep(std::move(picture_->image)));
    pictures().insert(look_, kept, std::max<qsizetype>(kept->part.sizeInBytes(), 1));
    delete picture_;
}

void SetCellPicturesEnabled(bool on) {
    enabled = on;
    if (!on) {
        pictures().clear();
        drawnOnce().clear();
    }
}

}  // namespace table
