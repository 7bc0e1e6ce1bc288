#pragma once
// The text colours the terminal routines give combos and edits: window text, blue
// for a function found through a combined key, button shadow for a terminal that
// serves as an analog input.
#include <QColor>

class QWidget;

namespace terminals {

enum class FontMark { WindowText, Blue, BtnShadow };

QColor markColour(FontMark mark);
void setFontMark(QWidget* w, FontMark mark);
// Any other text colour, given the same way (a disabled widget stays greyed).
void setMarkColour(QWidget* w, const QColor& c);
// The text colour of a widget's own palette, whether or not it is enabled.
QColor fontColour(const QWidget* w);

}  // namespace terminals
