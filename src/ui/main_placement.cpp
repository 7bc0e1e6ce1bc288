#include "ui/main_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace ui {

namespace {
QPointer<QWidget> g_main;
int g_topOffset = 0;

// The margins a form is placed with: its own once it has a frame, else those of
// the window it is placed by, else the main window's (the same window manager
// decorates them alike).
QMargins placementMargins(const QWidget* w, const QWidget* reference) {
    const QMargins own = FrameMargins(w);
    if (!own.isNull()) return own;
    if (reference && !FrameMargins(reference).isNull()) return FrameMargins(reference);
    return g_main ? FrameMargins(g_main) : own;
}

// Places a form again while its frame, or that of the window it is placed by,
// settles: a window is decorated, and a frame position applied, only some time
// after it is shown. Once both frames are known and the messages of the showing
// are through, the form is left alone, so that a person who moves it later keeps
// it where it was put.
class FramePlacer : public QObject {
public:
    // The client geometry of the form, given its frame margins.
    using Target = std::function<QRect(const QMargins& formFrame)>;

    explicit FramePlacer(QWidget* w) : QObject(w), form_(w) {
        setObjectName("FramePlacer");
        quiet_.setSingleShot(true);
        quiet_.setInterval(kQuietMs);
        connect(&quiet_, &QTimer::timeout, this, &FramePlacer::settle);
        w->installEventFilter(this);
    }
    void place(QWidget* reference, Target target) {
        if (!reference) return;
        target_ = std::move(target);
        settled_ = false;
        // The reference's frame may settle later than the form's.
        if (reference_ != reference) {
            if (reference_) reference_->removeEventFilter(this);
            reference_ = reference;
            reference_->installEventFilter(this);
        }
        placeNow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (settled_ || (watched != form_ && watched != reference_)) return false;
        const QEvent::Type t = e->type();
        const bool moved = t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show;
        if (moved) follow();
        // A window manager may decorate a window without moving its client area:
        // its paintings are a sign too that it is on the screen.
        if (moved || t == QEvent::Paint) quiet_.start();
        return false;
    }

private:
    // Both frames known and nothing moved for this long: the form is where it
    // belongs and is left alone from then on.
    static constexpr int kQuietMs = 300;

    void placeNow() {
        used_ = placementMargins(form_, reference_);
        usedReference_ = reference_->frameGeometry();
        const QScreen* screen = reference_->screen();
        const QRect target = target_(used_);
        form_->setGeometry(screen ? KeptOnScreen(target, used_, screen->availableGeometry()) : target);
    }
    void follow() {
        if (reference_ &&
            (placementMargins(form_, reference_) != used_ || reference_->frameGeometry() != usedReference_))
            placeNow();
    }
    void settle() {
        if (settled_ || !reference_) return;
        follow();
        if (form_->isVisible() && !FrameMargins(form_).isNull() && !FrameMargins(reference_).isNull()) {
            settled_ = true;
            reference_->removeEventFilter(this);
        }
    }

    QWidget* form_;
    QPointer<QWidget> reference_;
    Target target_;
    QMargins used_;
    QRect usedReference_;
    QTimer quiet_;
    bool settled_ = false;
};

FramePlacer* placerOf(QWidget* w) {
    auto* placer = w->findChild<FramePlacer*>("FramePlacer", Qt::FindDirectChildrenOnly);
    return placer ? placer : new FramePlacer(w);
}

}  // namespace

void registerMainWindow(QWidget* main, int topOffset) {
    g_main = main;
    g_topOffset = topOffset;
}

QWidget* mainWindow() { return g_main.data(); }
int mainTopOffset() { return g_topOffset; }

QRect PlacedBelowMain(const QRect& mainFrame, const QMargins& formFrame, const QSize& clientSize, int frameHeight) {
    const int height =
        frameHeight >= 0 ? std::max(frameHeight - formFrame.top() - formFrame.bottom(), 0) : clientSize.height();
    return QRect(mainFrame.left() + formFrame.left(), mainFrame.bottom() + 1 + formFrame.top(), clientSize.width(),
                 height);
}

QRect KeptOnScreen(const QRect& client, const QMargins& frame, const QRect& screen) {
    QRect r = client.marginsAdded(frame);
    r.setWidth(std::min(r.width(), screen.width()));
    r.setHeight(std::min(r.height(), screen.height()));
    r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() + 1 - r.height()));
    return r.marginsRemoved(frame);
}

QMargins FrameMargins(const QWidget* w) {
    // The platform's own word (a window manager's frame extents), not the widget's
    // cached frame, which may lag behind a move.
    const QWindow* window = w && w->isVisible() ? w->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

void placeBelowMain(QWidget* w, int height) {
    if (!g_main || !w) return;
    placerOf(w)->place(g_main, [w, height](const QMargins& m) {
        QRect r = PlacedBelowMain(g_main ? g_main->frameGeometry() : QRect(), m, w->size(), height);
        // A frame height given for the whole window never cuts into the form's content.
        if (r.height() < w->minimumHeight()) r.setHeight(w->minimumHeight());
        return r;
    });
}

void placeFrameAt(QWidget* w, QWidget* reference, std::function<QPoint(const QMargins& frame)> frameTopLeft) {
    if (!w || !reference) return;
    placerOf(w)->place(reference, [w, where = std::move(frameTopLeft)](const QMargins& m) {
        return QRect(where(m) + QPoint(m.left(), m.top()), w->size());
    });
}

void placeFrame(QWidget* w, QWidget* reference, std::function<QRect(const QMargins& frame)> frameRect) {
    if (!w || !reference) return;
    placerOf(w)->place(reference, [where = std::move(frameRect)](const QMargins& m) { return where(m).marginsRemoved(m); });
}

}  // namespace ui
