#include "ui/accdec_spinner.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "ui/up_down.h"

namespace ui {

namespace {

int truncatedInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// A position of the 16-bit up-down.
int position16(qint64 tenths) { return static_cast<int>(std::clamp<qint64>(tenths - AccDecSpinner::Offset, -32768, 32767)); }

}  // namespace

AccDecSpinner::AccDecSpinner(QLineEdit* edit, UpDown* upDown, QLineEdit* hidden, QObject* parent)
    : QObject(parent), edit_(edit), upDown_(upDown), hidden_(hidden) {
    upDown->setAssociate(nullptr);
    upDown->setRange(lower_ - Offset, upper_ - Offset);
    connect(upDown, &UpDown::clicked, this, &AccDecSpinner::click);
}

void AccDecSpinner::setLimits(int lowerTenths, int upperTenths) {
    lower_ = lowerTenths;
    upper_ = std::max(lowerTenths, upperTenths);
    if (upDown_) upDown_->setRange(position16(lower_), position16(upper_));
}

void AccDecSpinner::setLimitsSeconds(double lower, double upper) {
    setLimits(truncatedInt(lower * 10), truncatedInt(upper * 10));
}

void AccDecSpinner::setSeconds(double seconds) {
    // A tenth is inexact in binary: 2.3 s must not become 22 tenths.
    const int tenths = truncatedInt(seconds * 10 + (seconds >= 0 ? 1e-9 : -1e-9));
    // The hidden edit last: whoever follows its change finds the rest in step.
    if (edit_) edit_->setText(format_ ? format_(seconds) : QString::number(seconds, 'f', 1));
    if (upDown_) {
        const QSignalBlocker block(upDown_);
        upDown_->setPosition(position16(tenths));
    }
    if (hidden_) hidden_->setText(QString::number(tenths));
}

void AccDecSpinner::setTenths(int tenths) { setSeconds(tenths / 10.0); }

int AccDecSpinner::tenths() const {
    bool ok = false;
    const int n = hidden_ ? hidden_->text().trimmed().toInt(&ok) : 0;
    return ok ? n : 0;
}

void AccDecSpinner::click(bool up) {
    int n = tenths();
    if (up && n < upper_) ++n;
    else if (!up && n > lower_) --n;
    // The up-down stepped on its own: it is put back where the tenths say, so it
    // never sticks at an end of its range.
    setTenths(n);
    emit stepped(n);
}

}  // namespace ui
