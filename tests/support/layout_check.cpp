#include "support/layout_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "ui/form_style.h"

namespace testing_ui {

namespace {

// A control a person can reach: not hidden, nor on a page whose tab the form hides
// (pages other than the current one are hidden by their tab widget only).
bool shown(QWidget* w, QWidget* form) {
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs) {
            if (!tabs->isTabVisible(tabs->indexOf(p))) return false;
        } else if (p->isHidden()) {
            return false;
        }
    }
    return true;
}

}  // namespace

QStringList layoutProblems(QWidget* form) {
    QStringList out;
    const auto where = [form](QWidget* w) { return form->objectName() + "." + w->objectName(); };
    // The title bar shows the whole title beside the window manager's buttons.
    if (form->isWindow() && !form->windowTitle().isEmpty() && ui::TitleBarWidth(form->windowTitle()) > form->width())
        out << QString("%1 title \"%2\" needs %3 px, the window has %4")
                   .arg(form->objectName(), form->windowTitle())
                   .arg(ui::TitleBarWidth(form->windowTitle()))
                   .arg(form->width());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isHidden() || w->objectName().isEmpty()) continue;
        const bool reachable = shown(w, form);
        QString text;
        bool wraps = false;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
            text = l->text();
            wraps = l->wordWrap();
        }
        // A push button's size hint has a minimum width of the style's; its text
        // needs its own width and the margins.
        const int needs = qobject_cast<QPushButton*>(w)
                              ? w->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 12
                              : w->sizeHint().width();
        if (!text.isEmpty() && !wraps && needs > w->width() + 1)
            out << QString("%1 \"%2\" needs %3 px, has %4").arg(where(w), text).arg(needs).arg(w->width());
        // A drop-down list shows its choice in the box beside the arrow, where the
        // style puts its text (a typing box inside it keeps its own margins): the
        // longest item fits there.
        if (auto* c = qobject_cast<QComboBox*>(w); c && reachable && c->count() > 0) {
            int widest = 0, at = 0;
            for (int i = 0; i < c->count(); ++i) {
                const int advance = c->fontMetrics().horizontalAdvance(c->itemText(i));
                if (advance > widest) widest = advance, at = i;
            }
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            opt.frame = c->hasFrame();
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            const int room = field.width() - (c->isEditable() ? 4 : 2);
            if (widest > room)
                out << QString("%1 item \"%2\" needs %3 px, has %4")
                           .arg(where(w), c->itemText(at))
                           .arg(widest + c->width() - room)
                           .arg(c->width());
        }
        // A group's caption is drawn across its top line, between the corners.
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            const int needs = g->fontMetrics().horizontalAdvance(QString(g->title()).remove('&')) + 16;
            if (needs > g->width())
                out << QString("%1 caption \"%2\" needs %3 px, has %4").arg(where(w), g->title()).arg(needs).arg(g->width());
        }
        // Nothing is cut by the form's edge (a control moved wholly outside is one the
        // form hides on purpose).
        const QRect inside = form->rect().adjusted(-1, -1, 1, 1);
        if (w->parentWidget() == form && !inside.contains(w->geometry()) && inside.intersects(w->geometry()))
            out << QString("%1 (%2,%3 %4 x %5) reaches outside the form (%6 x %7)")
                       .arg(where(w))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(form->width())
                       .arg(form->height());
        auto* box = qobject_cast<QGroupBox*>(w->parentWidget());
        if (!box || box->title().isEmpty()) continue;
        const QFontMetrics fm(box->font());
        const int frameTop = fm.height() / 2;
        const QRect caption(6, 0, fm.horizontalAdvance(box->title()) + 4, fm.height());
        const QRect g = w->geometry();
        if (g.top() <= frameTop + 1 || g.left() < 2 || g.right() > box->width() - 3 || g.bottom() > box->height() - 3)
            out << QString("%1 lies outside the frame of %2").arg(where(w), box->objectName());
        else if (g.intersects(caption))
            out << QString("%1 covers the caption of %2").arg(where(w), box->objectName());
    }
    return out;
}

}  // namespace testing_ui
