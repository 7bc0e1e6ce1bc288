#pragma once
// A pair of arrow buttons that steps an integer and shows it in an associated edit,
// the way the forms' up-downs work: the edit's text is the position whenever it
// holds a valid number inside the range, a click steps from there by the increment
// and either stops at the limits or wraps round to the other end. One widget that
// draws both buttons itself: a form holds dozens of up-downs, and two child
// buttons each would make a dialog slower to open than the rest of it together.
#include <QBasicTimer>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 15;

    explicit UpDown(QWidget* parent = nullptr);

    // Binds the up-down to an edit (or none) and places it against the edit's right
    // edge, as high as the edit; a later setGeometry moves it elsewhere (an up-down
    // bound to a hidden edit has a place of its own). The edit shows the position.
    void setAssociate(QLineEdit* edit);
    QLineEdit* associate() const { return edit_; }

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setMinimum(int v);
    void setMaximum(int v);
    void setRange(int min, int max);

    // The position follows the edit: a number in the edit inside the range is the
    // position; any other text leaves the last position.
    int position() const;
    // Clamps to the range and writes the edit's text (its change signal fires, as
    // the edit's text really changes).
    void setPosition(int v);

    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    int increment() const { return increment_; }
    void setIncrement(int step) { increment_ = step; }
    // Thousands separators in the edit's text ("1,200"); off by default, since the
    // validators read the edits as plain numbers.
    bool thousands() const { return thousands_; }
    void setThousands(bool on);
    // Up and Down keys in the edit step as the buttons do (on by default).
    bool arrowKeys() const { return arrowKeys_; }
    void setArrowKeys(bool on) { arrowKeys_ = on; }

    // One step up (+1) or down (-1) as a click does.
    void step(int direction);

    // A click on a button as the mouse gives it; nothing while disabled.
    void click(bool up);
    // Where the buttons lie (the upper and the lower half).
    QRect upRect() const;
    QRect downRect() const;

    // Text of a position as the edit shows it.
    QString formatPosition(int v) const;

signals:
    // After a click or key step, with the new position (also when it stayed at a limit).
    void clicked(bool up);
    // Whenever the position changes, by a step or by setPosition.
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void changeEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    enum class Part { None, Up, Down };
    void writeEdit();
    bool parseEdit(int& v) const;
    Part partAt(const QPoint& p) const;
    void release();

    // The button held by the mouse, and whether the mouse is on it (it shows
    // pressed and repeats only then).
    Part held_ = Part::None;
    Part hover_ = Part::None;
    bool down_ = false;
    QBasicTimer repeat_;
    QPointer<QLineEdit> edit_;
    int min_ = 0;
    int max_ = 100;
    mutable int pos_ = 0;
    int increment_ = 1;
    bool wrap_ = false;
    bool thousands_ = false;
    bool arrowKeys_ = true;
};

}  // namespace ui
