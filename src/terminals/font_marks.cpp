/*
 * Marks widgets by changing the text colour in their own palette, and reads that colour back.
 * setFontMark turns a mark into a colour through markColour and applies it with setMarkColour,
 * which leaves the disabled colours alone.
 */
#include "terminals/font_marks.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace terminals {

QColor markColour(FontMark mark) {
    switch (mark) {
    case FontMark::Blue:
        return QColor(Qt::blue);
    case FontMark::BtnShadow:
        return QColor(160, 160, 160);
    case FontMark::WindowText:
        break;
    }
    // Taken from the application and not from the widget, whose own palette may still hold an
    // earlier mark.
    return QApplication::palette().color(QPalette::WindowText);
}

void setMarkColour(QWidget* w, const QColor& c) {
    if (!w) return;
    // A disabled widget keeps the style's greyed text, or it would look enabled.
    QPalette p = w->palette();
    // Widgets draw their text with different roles, so all three are set; fontColour reads back
    // just Active with Text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(group, role, c);
    w->setPalette(p);
}

void setFontMark(QWidget* w, FontMark mark) { setMarkColour(w, markColour(mark)); }

// A null widget gives an invalid colour.
QColor fontColour(const QWidget* w) { return w ? w->palette().color(QPalette::Active, QPalette::Text) : QColor(); }

}  // namespace terminals
