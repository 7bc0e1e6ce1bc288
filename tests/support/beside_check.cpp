/*
 * Checks that a window opened beside a dialog is shown, tied to that dialog, kept above it and
 * placed where the placement rule puts it. The faults are gathered rather than returned at the
 * first one, so a failing test prints them all; only a null argument ends the check early. The
 * expected frame is worked out afresh from the present geometry.
 */
#include "support/beside_check.h"

#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "dialogs/beside_window.h"

namespace testing_ui {

namespace {
QString text(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

int covered(const QRect& frame, const QList<QRect>& controls) {
    return int(std::count_if(controls.begin(), controls.end(), [&frame](const QRect& c) { return c.intersects(frame); }));
}
}  // namespace

QString besideProblems(const QWidget* window, const QWidget* dialog) {
    QStringList out;
    if (!window || !dialog) return "no window";
    if (!window->isVisible()) out << "not shown";
    if (dialogs::OpenedBeside(window) != dialog) out << "not opened beside the dialog";
    const QWindow* handle = window->windowHandle();
    if (!handle || handle->transientParent() != dialog->window()->windowHandle())
        out << "not kept above the dialog (its transient parent is another window)";
    const QRect screen = dialog->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!screen.contains(frame)) out << "frame " + text(frame) + " off the screen " + text(screen);
    const QList<QRect> controls = dialogs::ControlFrames(dialog, window);
    const QList<QRect> others = dialogs::BesideWindowFrames(dialog, window);
    // The rule gets the window's actual size, so a mismatch means a wrong position, not a wrong
    // size.
    const QRect rule = dialogs::BesideFrame(dialog->frameGeometry(), frame.size(), screen, controls, others);
    if (frame != rule) out << "frame " + text(frame) + ", the rule's " + text(rule);
    // Stacked on the dialog's corner it would hide what a person works with.
    const QRect stacked(dialog->frameGeometry().topLeft(), frame.size());
    const int here = covered(frame, controls), there = covered(stacked, controls);
    // Covering no control always passes. Covering 2 where stacking would cover 5 passes too, but 3
    // against 3 is reported, since moving aside gained nothing.
    if (here > 0 && here >= there)
        out << QString("covers %1 controls of the dialog, stacked on it %2").arg(here).arg(there);
    return out.join("; ");
}

}  // namespace testing_ui
