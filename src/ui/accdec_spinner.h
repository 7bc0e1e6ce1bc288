#pragma once
// The acc/dec spinner: a time in seconds with one decimal, edited in a visible
// edit, held as whole tenths in a hidden edit, and stepped by an up-down bound to
// neither edit. The up-down's 16-bit position carries the tenths shifted by
// 32767, so times up to 6553.4 s fit; a click only tells the direction, and the
// tenths step inside the limits given in tenths. Several dialogs use it (the
// acc/dec times, tripless, the acc/dec sets, PID).
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/up_down.h"

namespace ui {

class AccDecSpinner : public QObject {
    Q_OBJECT
public:
    static constexpr int Offset = 32767;

    // The up-down is unbound from any edit and spans the whole 16-bit range of
    // positions until limits are set.
    AccDecSpinner(QLineEdit* edit, UpDown* upDown, QLineEdit* hidden, QObject* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    UpDown* upDown() const { return upDown_; }
    QLineEdit* hidden() const { return hidden_; }

    // The limits in tenths; the up-down's range follows them (shifted by Offset).
    void setLimits(int lowerTenths, int upperTenths);
    // From a parameter's limits as display values (seconds): trunc(limit × 10).
    void setLimitsSeconds(double lower, double upper);
    int lowerTenths() const { return lower_; }
    int upperTenths() const { return upper_; }

    // Shows a time: the hidden tenths, the position and the one-decimal text.
    void setSeconds(double seconds);
    void setTenths(int tenths);
    // The tenths the hidden edit holds (0 when it holds no whole number).
    int tenths() const;

    // The text of seconds in the visible edit (one decimal; by default fixed
    // notation with ".").
    void setFormatter(std::function<QString(double)> format) { format_ = std::move(format); }

    // One arrow click: a step of a tenth inside the limits, otherwise nothing.
    void click(bool up);

signals:
    // After an arrow click, with the tenths it left (also when they stayed).
    void stepped(int tenths);

private:
    QPointer<QLineEdit> edit_;
    QPointer<UpDown> upDown_;
    QPointer<QLineEdit> hidden_;
    std::function<QString(double)> format_;
    int lower_ = 0;
    int upper_ = 2 * Offset;
};

}  // namespace ui
