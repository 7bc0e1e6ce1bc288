#pragma once
// The look the forms were laid out for: a group box's caption sits on its top
// border and the frame starts half a line below the box's top, so the controls
// placed near the top of a group lie inside its frame.
#include <QProxyStyle>

namespace ui {

class FormStyle : public QProxyStyle {
public:
    FormStyle();

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget) const override;
    // A password edit hides its characters behind "*", as the forms' edits did.
    int styleHint(StyleHint hint, const QStyleOption* opt = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* ret = nullptr) const override;
};

// The application's font and this style, once at start.
void ApplyFormLook();

// The width a window needs for its title bar to show `title` whole: the title
// bold, a pixel larger than the application font, centred between the room a
// window manager takes for the window's icon and its three buttons.
int TitleBarWidth(const QString& title);

}  // namespace ui
