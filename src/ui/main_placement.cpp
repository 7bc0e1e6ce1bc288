#include "ui/main_placement.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {
QPointer<QWidget> g_main;
int g_topOffset = 0;

// The margins a form is placed with: its own once it has a frame, the main
// window's before (the same window manager decorates both alike).
QMargins placementMargins(const QWidget* w) {
    const QMargins own = FrameMargins(w);
    if (!own.isNull() || !g_main) return own;
    return FrameMargins(g_main);
}

// Places a form again while its frame, or the main window's, settles: a window is
// decorated, and a frame position applied, only some time after it is shown. Once
// the form has its own frame and the messages of its showing are through, it is
// left alone, so that a person who moves it later keeps it where it was put.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* w, int frameHeight) : QObject(w), form_(w), frameHeight_(frameHeight) {
        setObjectName("FramePlacer");
        quiet_.setSingleShot(true);
        quiet_.setInterval(kQuietMs);
        connect(&quiet_, &QTimer::timeout, this, &FramePlacer::settle);
        w->installEventFilter(this);
    }
    void setFrameHeight(int h) { frameHeight_ = h; }
    void place() {
        if (!g_main) return;
        settled_ = false;
        // The main window's frame may settle later than the form's.
        if (main_ != g_main) {
            if (main_) main_->removeEventFilter(this);
            main_ = g_main;
            main_->installEventFilter(this);
        }
        placeNow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (settled_ || (watched != form_ && watched != main_)) return false;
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
        used_ = placementMargins(form_);
        usedMain_ = g_main->frameGeometry();
        form_->setGeometry(PlacedBelowMain(usedMain_, used_, form_->size(), frameHeight_));
    }
    void follow() {
        if (g_main && (placementMargins(form_) != used_ || g_main->frameGeometry() != usedMain_)) placeNow();
    }
    void settle() {
        if (settled_ || !g_main) return;
        follow();
        if (form_->isVisible() && !FrameMargins(form_).isNull() && !FrameMargins(g_main).isNull()) {
            settled_ = true;
            if (main_) main_->removeEventFilter(this);
        }
    }

    QWidget* form_;
    QPointer<QWidget> main_;
    int frameHeight_;
    QMargins used_;
    QRect usedMain_;
    QTimer quiet_;
    bool settled_ = false;
};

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

QMargins FrameMargins(const QWidget* w) {
    // The platform's own word (a window manager's frame extents), not the widget's
    // cached frame, which may lag behind a move.
    const QWindow* window = w && w->isVisible() ? w->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

void placeBelowMain(QWidget* w, int height) {
    if (!g_main || !w) return;
    auto* placer = w->findChild<FramePlacer*>("FramePlacer", Qt::FindDirectChildrenOnly);
    if (placer) placer->setFrameHeight(height);
    else placer = new FramePlacer(w, height);
    placer->place();
}

}  // namespace ui
