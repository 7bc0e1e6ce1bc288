/*
 * Turns mouse presses, a held button's timer and the edit's Up and Down keys into steps of one
 * integer. Each route ends in step(), which reads the current value through position(), works out
 * the next one and passes it to setPosition() to be stored, written to the edit and signalled. The
 * stored value is only a fallback, since position() refreshes it from the edit's text whenever
 * that is valid. The mouse handlers share the held, hovered and pressed state, and release() ends
 * a hold for both a mouse release and disabling.
 */
#include "ui/up_down.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace ui {

namespace {
// A held button repeats as a push button with auto-repeat does.
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 100;
}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus, as with the forms' arrows
    setMouseTracking(true);  // the button under the mouse is lit
    resize(DefaultWidth, 21);
}

QRect UpDown::upRect() const { return QRect(0, 0, width(), height() / 2); }
// The lower half takes the odd pixel: a height of 21 gives 10 and 11 rows, with no gap between
// them.
QRect UpDown::downRect() const { return QRect(0, height() / 2, width(), height() - height() / 2); }

UpDown::Part UpDown::partAt(const QPoint& p) const {
    if (upRect().contains(p)) return Part::Up;
    if (downRect().contains(p)) return Part::Down;
    return Part::None;
}

void UpDown::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    for (const Part part : {Part::Up, Part::Down}) {
        QStyleOptionToolButton opt;
        opt.initFrom(this);
        opt.rect = part == Part::Up ? upRect() : downRect();
        opt.subControls = QStyle::SC_ToolButton;
        opt.features = QStyleOptionToolButton::Arrow;
        opt.arrowType = part == Part::Up ? Qt::UpArrow : Qt::DownArrow;
        opt.toolButtonStyle = Qt::ToolButtonIconOnly;
        opt.iconSize = opt.rect.size();
        const bool pressed = held_ == part && down_;
        // initFrom() reports the mouse and focus state of the whole widget, which would light both
        // arrows, so it is cleared and set again per button.
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (isEnabled() && hover_ == part) opt.state |= QStyle::State_MouseOver;
        if (pressed) {
            opt.state |= QStyle::State_Sunken;
            opt.activeSubControls = QStyle::SC_ToolButton;
        } else {
            opt.state |= QStyle::State_Raised;
        }
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
    }
}

void UpDown::click(bool up) {
    if (isEnabled()) step(up ? +1 : -1);
}

void UpDown::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        e->ignore();
        return;
    }
    held_ = partAt(e->position().toPoint());
    down_ = held_ != Part::None;
    // The press itself does not step. A short click steps once on release; a button held for 450
    // ms steps at about 300 and 400 ms and again on release.
    if (down_) repeat_.start(kRepeatDelayMs, this);
    update();
}

void UpDown::mouseMoveEvent(QMouseEvent* e) {
    const Part at = partAt(e->position().toPoint());
    if (at != hover_) {
        hover_ = at;
        update();
    }
    if (held_ == Part::None) return;
    const bool on = at == held_;
    if (on != down_) {
        down_ = on;
        update();
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || held_ == Part::None) return;
    const Part part = held_;
    const bool on = partAt(e->position().toPoint()) == part;
    // Ends the hold before stepping, so handlers of the step's signals find the button up;
    // release() clears held_, hence the copies above.
    release();
    if (on) step(part == Part::Up ? +1 : -1);
}

void UpDown::timerEvent(QTimerEvent* e) {
    if (e->timerId() != repeat_.timerId()) return QWidget::timerEvent(e);
    // Restarted before the step, so that a signal handler which disables the widget can still stop
    // the timer through release(). The timer also runs on while the mouse is off the button, and
    // stepping resumes when it returns.
    repeat_.start(kRepeatIntervalMs, this);
    if (down_ && held_ != Part::None) step(held_ == Part::Up ? +1 : -1);
}

void UpDown::leaveEvent(QEvent* e) {
    hover_ = Part::None;
    update();
    QWidget::leaveEvent(e);
}

void UpDown::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled()) release();
    QWidget::changeEvent(e);
}

void UpDown::release() {
    repeat_.stop();
    held_ = Part::None;
    down_ = false;
    update();
}

void UpDown::setAssociate(QLineEdit* edit) {
    if (edit_) edit_->removeEventFilter(this);
    edit_ = edit;
    if (!edit) return;
    edit->installEventFilter(this);
    // The edit's coordinates only apply here when both widgets have the same parent.
    if (edit->parentWidget() == parentWidget())
        setGeometry(edit->x() + edit->width(), edit->y(), DefaultWidth, edit->height());
    writeEdit();
}

void UpDown::setMinimum(int v) { setRange(v, max_); }
void UpDown::setMaximum(int v) { setRange(min_, v); }

void UpDown::setRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum collapses the range, so (10, 5) becomes 10 to 10; std::clamp
    // needs ordered limits.
    max_ = max < min ? min : max;
    // The position is held inside the range; the edit keeps what it shows until
    // the next step or setPosition.
    pos_ = std::clamp(pos_, min_, max_);
}

bool UpDown::parseEdit(int& v) const {
    if (!edit_) return false;
    QString t = edit_->text().trimmed();
    if (thousands_) t.remove(QLatin1Char(','));
    bool ok = false;
    v = t.toInt(&ok, 10);
    return ok;
}

int UpDown::position() const {
    int v;
    // With a range of 0 to 100, "42" becomes the stored position, while "150" or "abc" leaves the
    // last one.
    if (parseEdit(v) && v >= min_ && v <= max_) pos_ = v;
    return pos_;
}

void UpDown::setPosition(int v) {
    v = std::clamp(v, min_, max_);
    const bool changed = v != pos_;
    pos_ = v;
    // Written even when the position is unchanged, which replaces invalid text in the edit.
    writeEdit();
    if (changed) emit positionChanged(v);
}

QString UpDown::formatPosition(int v) const {
    if (!thousands_) return QString::number(v);
    QLocale l = QLocale::c();
    // The C locale omits group separators by default; this brings back the comma that parseEdit()
    // removes.
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(v);
}

void UpDown::setThousands(bool on) {
    thousands_ = on;
    writeEdit();
}

void UpDown::writeEdit() {
    // The same text again would only lay the edit out anew.
    if (!edit_) return;
    const QString text = formatPosition(pos_);
    if (edit_->text() != text) edit_->setText(text);
}

void UpDown::step(int direction) {
    // 64-bit arithmetic keeps a step near the int limits from overflowing.
    const qint64 span = qint64(max_) - min_ + 1;
    qint64 next = qint64(position()) + qint64(direction) * increment_;
    if (next > max_ || next < min_) {
        // For 0 to 100 the span is 101, so 98 plus 5 wraps to 2 and 0 minus 1 to 100; adding the
        // span corrects C++'s negative remainder.
        if (wrap_)
            next = min_ + (((next - min_) % span) + span) % span;
        else
            next = next > max_ ? max_ : min_;
    }
    setPosition(static_cast<int>(next));
    emit clicked(direction > 0);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: while the edit is being destroyed it still sends
    // events here, and reading the guarded pointer then casts a half-gone object.
    if (event->type() == QEvent::KeyPress && watched == edit_ && arrowKeys_ && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
