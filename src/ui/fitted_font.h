#pragma once
// A text shown whole in a fixed width: where the form's font is too wide for it,
// the letters are narrowed, then made smaller, rather than the text cut.
#include <QFont>
#include <QString>

class QLabel;

namespace ui {

// `base` when `text` fits `width` pixels; otherwise `base` with narrower letters
// (down to three quarters of their width) and, where that is not enough, a
// smaller size (down to 6 pixels).
QFont FittedFont(const QFont& base, const QString& text, int width);

// The label shows its whole text in its width: the font it had before its first
// fitting, fitted to its current text.
void FitLabelText(QLabel* label);

}  // namespace ui
