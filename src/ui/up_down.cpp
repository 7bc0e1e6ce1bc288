#include "ui/up_down.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLocale>
#include <QToolButton>

namespace ui {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus, as with the forms' arrows
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    resize(DefaultWidth, 21);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

void UpDown::setAssociate(QLineEdit* edit) {
    if (edit_) edit_->removeEventFilter(this);
    edit_ = edit;
    if (!edit) return;
    edit->installEventFilter(this);
    if (edit->parentWidget() == parentWidget())
        setGeometry(edit->x() + edit->width(), edit->y(), DefaultWidth, edit->height());
    writeEdit();
}

void UpDown::setMinimum(int v) { setRange(v, max_); }
void UpDown::setMaximum(int v) { setRange(min_, v); }

void UpDown::setRange(int min, int max) {
    min_ = min;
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
    if (parseEdit(v) && v >= min_ && v <= max_) pos_ = v;
    return pos_;
}

void UpDown::setPosition(int v) {
    v = std::clamp(v, min_, max_);
    const bool changed = v != pos_;
    pos_ = v;
    writeEdit();
    if (changed) emit positionChanged(v);
}

QString UpDown::formatPosition(int v) const {
    if (!thousands_) return QString::number(v);
    QLocale l = QLocale::c();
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
    const qint64 span = qint64(max_) - min_ + 1;
    qint64 next = qint64(position()) + qint64(direction) * increment_;
    if (next > max_ || next < min_) {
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
