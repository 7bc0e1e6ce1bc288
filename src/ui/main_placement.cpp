#include "ui/main_placement.h"

#include <QEvent>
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
        w->installEventFilter(this);
    }
    void setFrameHeight(int h) { frameHeight_ = h; }
    void place() {
        if (!g_main) return;
        settled_ = false;
        placeNow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == form_ && !settled_ &&
            (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            follow();
            if (!settleQueued_) {
                settleQueued_ = true;
                QMetaObject::invokeMethod(this, &FramePlacer::settle, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void placeNow() {
        used_ = placementMargins(form_);
        usedMain_ = g_main->frameGeometry();
        form_->setGeometry(PlacedBelowMain(usedMain_, used_, form_->size(), frameHeight_));
    }
    void follow() {
        if (g_main && (placementMargins(form_) != used_ || g_main->frameGeometry() != usedMain_)) placeNow();
    }
    void settle() {
        settleQueued_ = false;
        if (settled_) return;
        follow();
        if (form_->isVisible() && !FrameMargins(form_).isNull()) settled_ = true;
    }

    QWidget* form_;
    int frameHeight_;
    QMargins used_;
    QRect usedMain_;
    bool settled_ = false;
    bool settleQueued_ = false;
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
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void placeBelowMain(QWidget* w, int height) {
    if (!g_main || !w) return;
    auto* placer = w->findChild<FramePlacer*>("FramePlacer", Qt::FindDirectChildrenOnly);
    if (placer) placer->setFrameHeight(height);
    else placer = new FramePlacer(w, height);
    placer->place();
}

}  // namespace ui
