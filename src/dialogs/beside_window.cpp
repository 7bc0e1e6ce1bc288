#include "dialogs/beside_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <tuple>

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
            qApp->removeEventFilter(this);
            dialog_ = nullptr;
            // Back to its own owner's side (a window that lives for the run).
            QWidget* owner = window_->parentWidget();
            if (QWindow* w = window_->windowHandle())
                w->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
        }
        return false;
    }

private:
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

int overlapArea(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : i.width() * i.height();
}

}  // namespace

QRect BesideFrame(const QRect& dialogFrame, const QSize& windowFrame, const QRect& screen,
                  const QList<QRect>& controls, const QList<QRect>& windows) {
    const int w = windowFrame.width(), h = windowFrame.height();
    // Kept on the screen; a window larger than the screen keeps its top left on it.
    const auto onScreenX = [&](int x) { return std::max(screen.left(), std::min(x, screen.right() + 1 - w)); };
    const auto onScreenY = [&](int y) { return std::max(screen.top(), std::min(y, screen.bottom() + 1 - h)); };
    const QPoint preferred(dialogFrame.right() + 1, onScreenY(dialogFrame.top()));

    // The places worth trying: beside, above and below the dialog, at the
    // screen's edges, and just clear of each control and each other window.
    QList<int> xs{dialogFrame.right() + 1, dialogFrame.left() - w, dialogFrame.left(), dialogFrame.right() + 1 - w,
                  screen.left(), screen.right() + 1 - w};
    QList<int> ys{dialogFrame.top(), dialogFrame.bottom() + 1, dialogFrame.top() - h, screen.top(),
                  screen.bottom() + 1 - h};
    for (const QList<QRect>* rects : {&controls, &windows}) {
        for (const QRect& c : *rects) {
            xs << c.right() + 1 << c.left() - w;
            ys << c.bottom() + 1 << c.top() - h;
        }
    }
    for (int& x : xs) x = onScreenX(x);
    for (int& y : ys) y = onScreenY(y);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    QRect best;
    std::tuple<int, int, int, int, int> bestScore{};
    bool first = true;
    for (int x : xs) {
        for (int y : ys) {
            const QRect r(QPoint(x, y), windowFrame);
            const int covered = int(std::count_if(controls.begin(), controls.end(),
                                                  [&r](const QRect& c) { return c.intersects(r); }));
            const bool beside = (x == dialogFrame.right() + 1 || x + w == dialogFrame.left()) &&
                                y <= dialogFrame.bottom() && y + h > dialogFrame.top();
            int hidden = 0;
            for (const QRect& other : windows) hidden += overlapArea(r, other);
            const int distance = std::abs(x - preferred.x()) + std::abs(y - preferred.y());
            const std::tuple<int, int, int, int, int> score{hidden, covered, beside ? 0 : 1,
                                                            overlapArea(r, dialogFrame), distance};
            if (first || score < bestScore) {
                best = r;
                bestScore = score;
                first = false;
            }
        }
    }
    return best;
}

namespace {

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
    for (const QWidget* top : windows) {
        QList<const QWidget*> controls;
        for (const QWidget* c : top->findChildren<QWidget*>()) {
            if (c->window() != top || !c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
            controls << c;
        }
        for (const QWidget* c : controls) {
            // A control that holds others (a tab control, an editable combo's edit) is
            // counted by what it holds.
            const bool holds = std::any_of(controls.begin(), controls.end(), [c](const QWidget* o) {
                for (const QWidget* p = o->parentWidget(); p; p = p->parentWidget())
                    if (p == c) return true;
                return false;
            });
            if (!holds) frames << QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
        }
    }
    return frames;
}

void OpenBeside(QWidget* window, QWidget* dialog) {
    if (!window || !dialog) return;
    if (!window->isVisible()) {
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
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* OpenedBeside(const QWidget* window) {
    const BesideLink* link = window ? linkOf(window) : nullptr;
    return link ? link->dialog() : nullptr;
}

}  // namespace dialogs
