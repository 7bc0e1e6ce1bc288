#pragma once
// What a person would see cut or overlapping on a form.
#include <QStringList>

class QWidget;

namespace testing_ui {

// One line per caption that does not fit its control (a window's title beside a
// window manager's buttons, a drop-down list's longest item) and per control of
// a group box that lies outside its frame or over its caption.
QStringList layoutProblems(QWidget* form);

}  // namespace testing_ui
