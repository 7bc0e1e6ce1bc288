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
    return QApplication::palette().color(QPalette::WindowText);
}

void setFontMark(QWidget* w, FontMark mark) {
    if (!w) return;
    const QColor c = markColour(mark);
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, c);
    w->setPalette(p);
}

QColor fontColour(const QWidget* w) { return w ? w->palette().color(QPalette::Text) : QColor(); }

}  // namespace terminals
