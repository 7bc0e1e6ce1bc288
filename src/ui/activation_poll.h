#pragma once
// A poll that runs only while its window is the active one: each activation runs
// the window's activation step and starts the ticks, each deactivation stops
// them, so a message box or another window pauses the poll and the activation
// that follows it starts it again. A tick that failed stops the poll until the
// next activation. The setting dialogs' live polls (dialogs/live_io.h) run on it.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

// What drives the ticks: a timer of the event loop, or a clock a test advances.
class PollClock {
public:
    virtual ~PollClock() = default;
    virtual void start(int intervalMs, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

using PollClockFactory = std::function<std::unique_ptr<PollClock>()>;
// Replaces the clock of every poll created from now on; returns the old factory
// (an empty one gives the event loop's timer).
PollClockFactory setPollClockFactory(PollClockFactory factory);

class ActivationPoll : public QObject {
    Q_OBJECT
public:
    ActivationPoll(QWidget* window, int intervalMs);
    ~ActivationPoll() override;

    // Runs at each activation before the ticks start.
    void onActivate(std::function<void()> step) { activate_ = std::move(step); }
    // Runs at each tick.
    void onTick(std::function<void()> step) { tick_ = std::move(step); }

    // The window became active: the activation step, then the ticks.
    void activate();
    // The ticks stop (deactivation, a failed read, the window closing) until the
    // next activation.
    void stop();
    bool running() const;
    int interval() const { return interval_; }
    // A poll that waits for a start of its own (a confirmed run, say): while
    // disarmed, activations run their step but start no ticks. Armed by default.
    void setArmed(bool armed);
    bool armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> window_;
    int interval_;
    std::unique_ptr<PollClock> clock_;
    std::function<void()> activate_, tick_;
    bool armed_ = true;
};

}  // namespace ui
