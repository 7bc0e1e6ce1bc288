#include "ui/fitted_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <algorithm>

namespace ui {

namespace {

constexpr int kNarrowest = 75;  // per cent of the letters' own width
constexpr int kSmallest = 6;    // pixels

// Unrounded: a text that is half a pixel too wide is elided or clipped.
qreal advance(const QFont& f, const QString& text) { return QFontMetricsF(f).horizontalAdvance(text); }

// The narrowing and size that fit `text` into `width`, where `base` does not.
struct Fit {
    int stretch = 0;  // 0: `base` fits as it is
    int pixels = 0;   // 0: the size of `base`
};

Fit fit(const QFont& base, const QString& text, int width) {
    const qreal needs = advance(base, text);
    if (needs <= width || width <= 0) return {};
    QFont f = base;
    // Start near the share that fits and narrow on while the rounding of the
    // letters' widths leaves it a pixel too wide.
    int stretch = std::clamp(int(width * 100 / needs), kNarrowest, 100);
    f.setStretch(stretch);
    while (advance(f, text) > width && stretch > kNarrowest) f.setStretch(--stretch);
    const int own = QFontInfo(base).pixelSize();
    int pixels = own;
    while (advance(f, text) > width && pixels > kSmallest) f.setPixelSize(--pixels);
    return {stretch, pixels == own ? 0 : pixels};
}

// A fitting's question; a font's hash and comparison take its description
// without building its text.
struct FitKey {
    QFont font;
    int width;
    QString text;
    bool operator==(const FitKey&) const = default;
};
size_t qHash(const FitKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.width, k.text); }

}  // namespace

QFont FittedFont(const QFont& base, const QString& text, int width) {
    // What the fitting chose, by font, width and text: a table repaints the same
    // few texts in every row, and shaping a text costs far more than looking it
    // up. Painting is the GUI thread's; another thread keeps a table of its own.
    constexpr qsizetype kMostKept = 4096;
    thread_local QHash<FitKey, Fit> fitted;
    const FitKey key{base, width, text};
    auto it = fitted.constFind(key);
    if (it == fitted.cend()) {
        if (fitted.size() >= kMostKept) fitted.clear();
        it = fitted.insert(key, fit(base, text, width));
    }
    QFont f = base;
    if (it->stretch) f.setStretch(it->stretch);
    if (it->pixels) f.setPixelSize(it->pixels);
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
