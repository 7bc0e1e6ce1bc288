/*
 * Asks for a colour through one replaceable handler, or through a modal QColorDialog while none is
 * set.
 */
#include "ui/colour_dialog.h"

#include <QColorDialog>
#include <utility>

namespace ui {

namespace {
// Built on first use and empty until set.
ColourDialogHandler& handler() {
    static ColourDialogHandler h;
    return h;
}
}  // namespace

std::optional<QColor> chooseColour(const QColor& initial) {
    if (handler()) return handler()(initial);
    QColorDialog dialog(initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

ColourDialogHandler setColourDialogHandler(ColourDialogHandler h) { return std::exchange(handler(), std::move(h)); }

}  // namespace ui
