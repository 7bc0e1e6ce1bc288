#include "ui/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "ui/beside_placement.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"

namespace ui {

namespace {

// The help a window shows on F1, kept with the window.
class HelpTopicSource : public QObject {
public:
    HelpTopicSource(QWidget* window, std::function<HelpRequest()> topic) : QObject(window), topic_(std::move(topic)) {
        setObjectName("HelpTopicSource");
    }
    HelpRequest request() const { return topic_ ? topic_() : HelpRequest{}; }

private:
    std::function<HelpRequest()> topic_;
};

HelpRequest topicOf(const QWidget* window) {
    const auto* source = window->findChild<HelpTopicSource*>("HelpTopicSource", Qt::FindDirectChildrenOnly);
    return source ? source->request() : HelpRequest{};
}

// The help window. It is asked for from a window (often a modal dialog) that
// stays open while the help is read: it stands beside that window and above it,
// and takes input while that window is modal (its transient parent is that window,
// so neither the window manager nor the modality hides or blocks it). The topic
// asked for stays at the top of the view until the person scrolls.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow() {
        setObjectName("HelpWindow");
        setAttribute(Qt::WA_DeleteOnClose);
        setOpenExternalLinks(false);
        resize(kWidth, kHeight);
        // Frames settle, and the text is laid out again, after the showing.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { holdTopic(); });
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { topic_.clear(); });
        connect(this, &QTextBrowser::anchorClicked, this, [this] { topic_.clear(); });
    }

    void open(const HelpRequest& r) {
        QWidget* from = askedFrom();
        showPage(r);
        tieTo(from);
        if (!isVisible() || from != placedBeside_ || coversWindowsOf(from)) placeBeside(from);
        show();
        raise();
        activateWindow();
        holdTopic();
    }

    // A modal dialog opened while the help is read (a wizard's next step among
    // them): the help stands beside it and above it, at its topic, and leaves it
    // the input.
    void follow(QWidget* dialog) {
        if (!isVisible() || !dialog) return;
        dialog = dialog->window();
        const HelpRequest r = topicOf(dialog);
        if (!r.helpFile.isEmpty() && QFileInfo(helpPageOf(r.helpFile)).isFile()) showPage(r);
        tieTo(dialog);
        placeBeside(dialog);
        raise();
        holdTopic();
    }

    // Closed by the person, its deletion pending: the next help opens a new one.
    bool closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* e) override {
        QTextBrowser::closeEvent(e);
        closed_ = e->isAccepted();
    }
    void resizeEvent(QResizeEvent* e) override {
        QTextBrowser::resizeEvent(e);
        roomBelow();
        holdTopic();
    }
    void keyPressEvent(QKeyEvent* e) override {
        topic_.clear();
        QTextBrowser::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        topic_.clear();
        QTextBrowser::wheelEvent(e);
    }
    bool event(QEvent* e) override {
        // A modal dialog opened while the help is read: the help stays readable
        // above it (tied once the dialog's showing is through).
        if (e->type() == QEvent::WindowBlocked)
            QTimer::singleShot(0, this, [this] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && isVisible()) tieTo(modal->window());
            });
        return QTextBrowser::event(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The window it stands beside closes: back to the main window's side.
        if (watched == tiedTo_ && e->type() == QEvent::Hide) {
            tiedTo_->removeEventFilter(this);
            tieTo(mainWindow());
        }
        return QTextBrowser::eventFilter(watched, e);
    }

private:
    static constexpr int kWidth = 640, kHeight = 480, kMinWidth = 320, kMinHeight = 240;

    // The window the help is asked from: the modal dialog in front, else the
    // active window, else the main window.
    QWidget* askedFrom() const {
        if (QWidget* modal = QApplication::activeModalWidget()) return modal->window();
        QWidget* active = QApplication::activeWindow();
        if (active && active != this) return active;
        return mainWindow() ? mainWindow()->window() : nullptr;
    }

    void tieTo(QWidget* from) {
        if (from == this) from = nullptr;
        if (tiedTo_ && tiedTo_ != from) tiedTo_->removeEventFilter(this);
        tiedTo_ = from;
        if (from) from->installEventFilter(this);
        if (!windowHandle()) winId();
        if (from && !from->windowHandle()) from->winId();
        windowHandle()->setTransientParent(from ? from->windowHandle() : nullptr);
    }

    void showPage(const HelpRequest& r) {
        setWindowTitle(QFileInfo(r.helpFile).completeBaseName());
        const QUrl page = QUrl::fromLocalFile(helpPageOf(r.helpFile));
        if (source() != page) setSource(page);
        topic_ = r.topic;
        roomBelow();
    }

    // Beside the window it is asked from, covering neither that window nor the
    // windows it stands beside or that stand beside it: as large as the room
    // there allows, down to a size still worth reading in. Where the screen has
    // no such room, where it covers the least of them. A size the person gave it
    // is kept.
    void placeBeside(QWidget* from) {
        placedBeside_ = from;
        if (!from) return;
        const QSize wanted = placedSize_.isEmpty() || size() == placedSize_ ? QSize(kWidth, kHeight) : size();
        placeFrame(this, from, [this, from = QPointer<QWidget>(from), wanted](const QMargins& frame) {
            if (!from) return frameGeometry();
            const QScreen* s = from->screen();
            const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
            const QRect dialog = from->frameGeometry();
            QList<QRect> keepClear = windowsBeside(from);
            keepClear.prepend(dialog);
            const QSize want = wanted.grownBy(frame).boundedTo(screen.size());
            QRect r = FreeFrameBeside(dialog, want, QSize(kMinWidth, kMinHeight).grownBy(frame), screen, keepClear);
            if (r.isEmpty()) r = BesideFrame(dialog, want, screen, ControlFramesOf(from), keepClear);
            placedSize_ = r.size().shrunkBy(frame);
            return r;
        });
    }

    // A window opened beside `from` after the help (a companion) may stand under it.
    bool coversWindowsOf(QWidget* from) const {
        if (!from) return false;
        QList<QRect> keepClear = windowsBeside(from);
        keepClear.prepend(from->frameGeometry());
        const QRect help = frameGeometry();
        return std::any_of(keepClear.begin(), keepClear.end(), [&help](const QRect& r) { return r.intersects(help); });
    }

    // The frames of the windows `from` stands above in turn, and of the windows
    // that stand above it (the window manager's transient ones), but the help's.
    QList<QRect> windowsBeside(const QWidget* from) const {
        QList<const QWindow*> chain;
        for (const QWindow* w = from->windowHandle(); w && chain.size() < 4 && !chain.contains(w);
             w = w->transientParent())
            chain << w;
        QList<QRect> frames;
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            const QWindow* w = top->windowHandle();
            if (top == this || top == from || !top->isVisible() || !w) continue;
            if (chain.contains(w) || w->transientParent() == from->windowHandle()) frames << top->frameGeometry();
        }
        return frames;
    }

    // Room below the end of the page, so that a topic near its end can stand at the
    // top of the view too.
    void roomBelow() {
        QTextFrame* root = document()->rootFrame();
        QTextFrameFormat f = root->frameFormat();
        const int room = topic_.isEmpty() ? 0 : viewport()->height();
        if (int(f.bottomMargin()) == room) return;
        f.setBottomMargin(room);
        root->setFrameFormat(f);
    }

    void holdTopic() {
        if (topic_.isEmpty() || !isVisible() || holding_) return;
        holding_ = true;
        scrollToAnchor(topic_);
        holding_ = false;
    }

    QString topic_;  // the topic held at the top; empty once the person scrolls
    QPointer<QWidget> tiedTo_;
    QPointer<QWidget> placedBeside_;
    QSize placedSize_;  // the size the last placement gave it
    bool holding_ = false;
    bool closed_ = false;
};

HelpHandler g_handler;
HelpFailureTextSource g_failureTexts;
QPointer<HelpWindow> g_window;

// Waits for a modal dialog's showing, then has the open help follow it.
class ShowingWatch : public QObject {
public:
    explicit ShowingWatch(QWidget* dialog) : QObject(dialog) {
        setObjectName("HelpShowingWatch");
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched == parent()) {
            if (g_window && !g_window->closed()) g_window->follow(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            setObjectName(QString());  // the next showing is watched anew
            deleteLater();
        }
        return false;
    }
};

void showInWindow(const HelpRequest& r) {
    if (!g_window || g_window->closed()) g_window = new HelpWindow;
    g_window->open(r);
}

void sayNotShown(const QString& page) {
    const HelpFailureTexts builtIn = DefaultHelpFailureTexts();
    HelpFailureTexts t = g_failureTexts ? g_failureTexts() : builtIn;
    if (t.text.isEmpty()) t.text = builtIn.text;
    if (t.caption.isEmpty()) t.caption = builtIn.caption;
    messageBox(t.text.arg(QDir::toNativeSeparators(page)), t.caption, MsgIcon::Warning);
}

}  // namespace

QString helpPageOf(const QString& helpFile) {
    const QFileInfo fi(helpFile);
    return fi.dir().filePath(fi.completeBaseName() + ".html");
}

bool showHelp(const QString& helpFile, const QString& topic) {
    const QString page = helpFile.isEmpty() ? QString() : helpPageOf(helpFile);
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        sayNotShown(page.isEmpty() ? helpFile : page);
        return false;
    }
    const HelpRequest r{helpFile, topic};
    if (g_handler) g_handler(r);
    else showInWindow(r);
    return true;
}

void setHelpTopicOf(QWidget* window, std::function<HelpRequest()> topic) {
    if (!window) return;
    delete window->findChild<HelpTopicSource*>("HelpTopicSource", Qt::FindDirectChildrenOnly);
    new HelpTopicSource(window, std::move(topic));
}

void helpFollows(QWidget* dialog) {
    if (!dialog || !g_window || g_window->closed() || !g_window->isVisible()) return;
    if (dialog->isVisible()) {
        g_window->follow(dialog);
        return;
    }
    if (!dialog->findChild<ShowingWatch*>("HelpShowingWatch", Qt::FindDirectChildrenOnly)) new ShowingWatch(dialog);
}

HelpHandler setHelpHandler(HelpHandler handler) {
    HelpHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

void setHelpFailureTexts(HelpFailureTextSource source) { g_failureTexts = std::move(source); }

HelpFailureTexts DefaultHelpFailureTexts() {
    return {QStringLiteral("The help cannot be shown: its file %1 was not found."), QStringLiteral("Help")};
}

}  // namespace ui
