#include "dialogs/beside_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/main_placement.h"

namespace dialogs {

namespace {

// Ties a window to the dialog it was opened beside, until it is hidden.
class BesideLink : public QObject {
public:
    explicit BesideLink(QWidget* window) : QObject(window), window_(window) {
        setObjectName("BesideLink");
        window->installEventFilter(this);
    }
    void link(QWidget* dialog) {
        dialog_ = dialog;
        // Clicks anywhere in the dialog, seen before its controls take them.
        qApp->installEventFilter(this);
        keepAbove();
    }
    QWidget* dialog() const { return dialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!dialog_) return false;
        const QEvent::Type t = e->type();
        if (watched != window_) {
            // The dialog went (a window left open beside it is its own owner's again).
            if (t == QEvent::Hide && watched == dialog_->window() && !e->spontaneous()) {
                handBack();
                return false;
            }
            // A window manager may raise a modal dialog over the windows beside it
            // when it is clicked: they come up again, the dialog keeping the input.
            if ((t == QEvent::MouseButtonPress || t == QEvent::WindowActivate) && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == dialog_->window() && window_->isVisible())
                QTimer::singleShot(0, window_, [w = window_] { w->raise(); });
            return false;
        }
        if (e->type() == QEvent::Show) {
            keepAbove();
        } else if (e->type() == QEvent::Hide) {
            handBack();
        }
        return false;
    }

private:
    // Back to its own owner's side (a window that lives for the run).
    void handBack() {
        qApp->removeEventFilter(this);
        dialog_ = nullptr;
        QWidget* owner = window_->parentWidget();
        if (QWindow* w = window_->windowHandle())
            w->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
    }

    // The window manager keeps a window above its transient parent.
    void keepAbove() {
        if (!dialog_) return;
        QWidget* top = dialog_->window();
        if (!top->windowHandle()) top->winId();
        if (!window_->windowHandle()) window_->winId();
        window_->windowHandle()->setTransientParent(top->windowHandle());
    }

    QWidget* window_;
    QPointer<QWidget> dialog_;
};

BesideLink* linkOf(const QWidget* window) {
    return window->findChild<BesideLink*>("BesideLink", Qt::FindDirectChildrenOnly);
}

// The dialog and the windows it stands beside in turn (`chain`), and the other
// windows open beside any of them but `except` (`others`).
struct BesideWindows {
    QList<const QWidget*> chain, others;
};

BesideWindows besideWindows(const QWidget* dialog, const QWidget* except) {
    BesideWindows found;
    for (const QWidget* d = dialog; d && found.chain.size() < 4 && !found.chain.contains(d->window());
         d = OpenedBeside(d))
        found.chain << d->window();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && !found.chain.contains(w) && found.chain.contains(OpenedBeside(w)))
            found.others << w;
    return found;
}

}  // namespace

QList<QRect> BesideWindowFrames(const QWidget* dialog, const QWidget* except) {
    QList<QRect> frames;
    for (const QWidget* w : besideWindows(dialog, except).others) frames << w->frameGeometry();
    return frames;
}

QList<QRect> ControlFrames(const QWidget* dialog, const QWidget* except) {
    const BesideWindows found = besideWindows(dialog, except);
    const QList<const QWidget*> windows = found.chain + found.others;
    QList<QRect> frames;
    for (const QWidget* top : windows) frames << ui::ControlFramesOf(top);
    return frames;
}

namespace {

// Ties `window` to `dialog` and places it by the rule (again while the frames settle).
void linkAndPlace(QWidget* window, QWidget* dialog) {
    BesideLink* link = linkOf(window);
    if (!link) link = new BesideLink(window);
    link->link(dialog);
    ui::placeFrameAt(window, dialog, [window, dialog = QPointer<QWidget>(dialog)](const QMargins& frame) {
        if (!dialog) return window->frameGeometry().topLeft();
        const QScreen* s = dialog->screen();
        const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
        return BesideFrame(dialog->frameGeometry(), window->size().grownBy(frame), screen,
                           ControlFrames(dialog, window), BesideWindowFrames(dialog, window))
            .topLeft();
    });
}

}  // namespace

void OpenBeside(QWidget* window, QWidget* dialog) {
    if (!window || !dialog) return;
    if (!window->isVisible()) linkAndPlace(window, dialog);
    window->show();
    window->raise();
    window->activateWindow();
}

QList<QWidget*> TakeOverBeside(QWidget* dialog) {
    QList<QWidget*> taken;
    if (!dialog) return taken;
    QWidget* const top = dialog->window();
    // Only windows left open by a dialog that went: one still beside an open
    // dialog stays that dialog's, blocked with it by the modal one over both.
    QList<QWidget*> left;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const BesideLink* link = linkOf(w);
        if (link && !link->dialog() && w != top && w->isVisible()) left << w;
    }
    // One after the other, each clear of those placed before it.
    for (QWidget* w : left) {
        linkAndPlace(w, top);
        w->raise();
        taken << w;
    }
    return taken;
}

QWidget* OpenedBeside(const QWidget* window) {
    const BesideLink* link = window ? linkOf(window) : nullptr;
    return link ? link->dialog() : nullptr;
}

}  // namespace dialogs
