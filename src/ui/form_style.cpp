#include "ui/form_style.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace ui {

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect FormStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (cc != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(cc, opt, sc, widget);
    const int h = box->fontMetrics.height();
    const QRect r = box->rect;
    switch (sc) {
    case SC_GroupBoxFrame:
        return box->text.isEmpty() ? r : r.adjusted(0, h / 2, 0, 0);
    case SC_GroupBoxLabel: {
        const int w = box->fontMetrics.horizontalAdvance(box->text) + 4;
        return QRect(r.left() + 6, r.top(), std::min(w, std::max(r.width() - 12, 0)), h);
    }
    case SC_GroupBoxContents:
        return r.adjusted(2, box->text.isEmpty() ? 2 : h, -2, -2);
    default:
        return QProxyStyle::subControlRect(cc, opt, sc, widget);
    }
}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* widget, QStyleHintReturn* ret) const {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    // A combo drops its list below itself, as many rows high as the form says
    // (maxVisibleItems), not a menu over itself as high as it likes.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, opt, widget, ret);
}

void FormStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                   const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (cc != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(cc, opt, p, widget);
        return;
    }
    const QRect label = subControlRect(cc, opt, SC_GroupBoxLabel, widget);
    p->save();
    // The border is broken where the caption stands on it.
    if (!box->text.isEmpty()) p->setClipRegion(QRegion(box->rect).subtracted(QRegion(label)));
    // An etched border, as the forms' group boxes have.
    const QRect f = subControlRect(cc, opt, SC_GroupBoxFrame, widget);
    p->setPen(box->palette.color(QPalette::Mid));
    p->drawRect(f.adjusted(0, 0, -2, -2));
    p->setPen(box->palette.color(QPalette::Light));
    p->drawRect(f.adjusted(1, 1, -1, -1));
    p->restore();
    if (!box->text.isEmpty())
        proxy()->drawItemText(p, label, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
}

void ApplyFormLook() {
    // The forms were laid out for an 8-point sans-serif at 96 dpi.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
    QApplication::setStyle(new FormStyle);
}

}  // namespace ui

namespace ui {

int TitleBarWidth(const QString& title) {
    // Window managers draw the title bold and a little larger than the forms'
    // text (8 points at 100 dpi, 9 at 96), centred on the frame and clear of the
    // buttons on either side: the icon or menu on one, minimise, maximise and
    // close on the other (also where a window asks for fewer: openbox shows all
    // three), each some 18 px with its gap, beside the frame's edge.
    constexpr int kEdge = 8, kButton = 18, kButtons = 3;
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPixelSize(QFontInfo(QApplication::font()).pixelSize() + 1);
    return QFontMetrics(bold).horizontalAdvance(title) + 2 * (kEdge + kButton * kButtons);
}

}  // namespace ui
