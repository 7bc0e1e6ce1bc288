/*
 * Repeats a callback at a fixed interval while a window is active. An event filter starts the
 * clock on activation, after the activation callback, and stops it on deactivation or hiding. The
 * clock comes from a replaceable factory, with a QTimer-based one as the fallback.
 */
#include "ui/activation_poll.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class TimerClock : public PollClock {
public:
    TimerClock() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (tick_) tick_();
        });
    }
    void start(int intervalMs, std::function<void()> tick) override {
        tick_ = std::move(tick);
        timer_.start(intervalMs);
    }
    void stop() override { timer_.stop(); }
    bool running() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> tick_;
};

PollClockFactory& factory() {
    static PollClockFactory f;
    return f;
}

}  // namespace

// Affects only polls constructed afterwards; the returned factory lets the caller restore the
// previous one.
PollClockFactory setPollClockFactory(PollClockFactory f) {
    PollClockFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

ActivationPoll::ActivationPoll(QWidget* window, int intervalMs)
    : QObject(window), window_(window), interval_(intervalMs),
      clock_(factory() ? factory()() : std::make_unique<TimerClock>()) {
    if (window) window->installEventFilter(this);
}

ActivationPoll::~ActivationPoll() = default;

void ActivationPoll::activate() {
    if (activate_) activate_();
    // Tested after the callback, which runs even when disarmed and may itself change the armed
    // state for this activation.
    if (!armed_) return;
    // A tick may stop the poll, which its own clock then survives.
    clock_->start(interval_, [this] {
        if (tick_) tick_();
    });
}

void ActivationPoll::stop() { clock_->stop(); }

void ActivationPoll::setArmed(bool armed) {
    armed_ = armed;
    // Arming does not start the clock; the next activation does.
    if (!armed_) clock_->stop();
}

bool ActivationPoll::running() const { return clock_->running(); }

bool ActivationPoll::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window_) {
        if (e->type() == QEvent::WindowActivate) activate();
        else if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) stop();
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace ui
