#include "ui/fitted_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>

namespace ui {

namespace {

constexpr int kNarrowest = 75;  // per cent of the letters' own width
constexpr int kSmallest = 6;    // pixels

// Unrounded: a text that is half a pixel too wide is elided or clipped.
qreal advance(const QFont& f, const QString& text) { return QFontMetricsF(f).horizontalAdvance(text); }

}  // namespace

QFont FittedFont(const QFont& base, const QString& text, int width) {
    const qreal needs = advance(base, text);
    if (needs <= width || width <= 0) return base;
    QFont f = base;
    // Start near the share that fits and narrow on while the rounding of the
    // letters' widths leaves it a pixel too wide.
    int stretch = std::clamp(int(width * 100 / needs), kNarrowest, 100);
    f.setStretch(stretch);
    while (advance(f, text) > width && stretch > kNarrowest) f.setStretch(--stretch);
    int pixels = QFontInfo(base).pixelSize();
    while (advance(f, text) > width && pixels > kSmallest) f.setPixelSize(--pixels);
    return f;
}

void FitLabelText(QLabel* label) {
    // The font the label had before any fitting is where each fitting starts.
    QVariant own = label->property("fittedFrom");
    if (!own.isValid()) {
        own = label->font();
        label->setProperty("fittedFrom", own);
    }
    const QFont base = own.value<QFont>();
    // The room the label lays its text out in (its size hint's measure, which
    // may round a pixel up).
    const int room = label->contentsRect().width() - 2 * label->margin() - 1;
    label->setFont(FittedFont(base, label->text(), room));
}

}  // namespace ui
