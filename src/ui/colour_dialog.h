#pragma once
// The colour dialog passes through one replaceable handler, like the message
// boxes, so that tests can answer it and see the colour it started at.
#include <QColor>
#include <functional>
#include <optional>

namespace ui {

// The chosen colour, or nothing when the dialog was cancelled.
using ColourDialogHandler = std::function<std::optional<QColor>(const QColor& initial)>;

std::optional<QColor> chooseColour(const QColor& initial);
// Installs a handler and returns the previous one; an empty handler restores Qt's dialog.
ColourDialogHandler setColourDialogHandler(ColourDialogHandler handler);

}  // namespace ui
