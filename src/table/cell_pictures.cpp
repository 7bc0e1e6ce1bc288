#include "table/cell_pictures.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace table {

namespace {

bool enabled = true;

// A few screens of cells; the least recently used pictures go first.
QCache<CellLook, QImage>& pictures() {
    static QCache<CellLook, QImage> cache(8 * 1024 * 1024);
    return cache;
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
    if (const QImage* kept = pictures().object(look)) {
        painter->drawImage(at_, *kept);
        drawn_ = true;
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
    const qsizetype bytes = picture_->image.sizeInBytes();
    pictures().insert(look_, new QImage(std::move(picture_->image)), bytes);
    delete picture_;
}

void SetCellPicturesEnabled(bool on) {
    enabled = on;
    if (!on) pictures().clear();
}

}  // namespace table
