// A text narrowed into a fixed width: whole and inside the width, the font left
// alone where the text fits, and a label that grows and shrinks its text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <cmath>

#include "ui/fitted_font.h"

namespace {

qreal advance(const QFont& f, const QString& text) { return QFontMetricsF(f).horizontalAdvance(text); }

TEST(FittedFont, NarrowsATextIntoItsWidthAndLeavesAFittingOneAlone) {
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(11);
    base.setBold(true);
    struct Case {
        QString text;
        int shareOfWidth;  // per cent of the text's own width offered
    };
    const Case cases[] = {{"hFFFFFFFF", 100}, {"hFFFFFFFF", 90}, {"-400.0(Hz)", 93}, {"-4294967295", 80},
                          {"Geändert", 70},   {"4294,967295", 50}};
    for (const Case& c : cases) {
        const int width = int(std::ceil(advance(base, c.text) * c.shareOfWidth / 100));
        const QFont f = ui::FittedFont(base, c.text, width);
        EXPECT_LE(advance(f, c.text), width) << c.text.toStdString() << " in " << width;
        EXPECT_TRUE(f.bold());
        if (c.shareOfWidth == 100) {
            EXPECT_EQ(f, base);
        }
        // Narrowed before it is made smaller: a text close to its width keeps its size.
        if (c.shareOfWidth >= 90) {
            EXPECT_EQ(QFontInfo(f).pixelSize(), 11) << c.text.toStdString();
        }
    }
    // No room at all: the font as it was, nothing shrunk to nothing.
    EXPECT_EQ(ui::FittedFont(base, "123", 0), base);
}

TEST(FittedFont, ALabelTakesItsOwnFontBackWhenItsTextFitsAgain) {
    QWidget page;
    QLabel* label = new QLabel(&page);
    label->setGeometry(0, 0, 54, 16);
    const QFont own = label->font();
    label->setText("-400.0(Hz)-400.0");
    ui::FitLabelText(label);
    EXPECT_LE(advance(label->font(), label->text()), label->contentsRect().width());
    EXPECT_NE(label->font(), own);
    label->setText("0(Hz)");
    ui::FitLabelText(label);
    EXPECT_EQ(label->font(), own);
}

}  // namespace
