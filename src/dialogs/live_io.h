#pragma once
// Live I/O: what a setting dialog reads and writes while it is open, beside the
// write plan of its Set. The base owns the link's state for it (every live step
// runs the link test and keeps the outcome as the run's), the poll that runs
// only while the dialog is the active window, the hidden parameters' access
// code around the reads and commands that need it, and the put-back of live
// writes when the dialog closes without Set (see TSettingDialog's live block).
//
// A dialog declares, in its constructor:
//     Timer1 = UsePoll(1000)
//                  .watch({monitor})                       // read at each tick
//                  .onActivate([this](bool online) { ... })
//                  .onTick([this](bool online) { ... })    // after the reads
//                  .timer();
// and then writes with WriteLive (put back on a close without Set), SendLive
// (a command, never put back) or SendHidden (commands to hidden parameters).
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

#include "table/para_io.h"
#include "ui/activation_poll.h"

class QLineEdit;
class QWidget;

namespace ui {
class UpDown;
}  // namespace ui

namespace dialogs {

class Bound;

// The link test; its outcome is the run's link state (table::LinkOnline) from now on.
bool TestLink();

// The value a poll read of `b`: nothing when it is absent or its last poll
// read nothing (offline, or the read failed), so a failure never shows as a value.
std::optional<double> Polled(const Bound& b);

// The parameter's limits as raw values (nothing where one is no number).
struct RawLimits {
    std::optional<double> low, high;
};
RawLimits LimitsOf(const Bound& b);
// The whole display positions the limits give (limit ÷ scale, toward zero); an
// end whose limit is no number (or an absent parameter) keeps `fallback`'s.
std::pair<int, int> LimitPositions(const Bound& b, std::pair<int, int> fallback);

// An entry a live step takes that is no parameter (a meter's reading, a test's
// frequency), against a range; nothing is shown.
table::EntryResult RangeEntry(const QString& text, double low, double high);
// An edit with its up-down, checked against the up-down's range: a rejected
// entry reported when `report`; an accepted one moves the up-down and shows
// the whole number.
bool CheckUpDownEntry(QLineEdit* edit, ui::UpDown* upDown, bool report);

// The poll of a dialog's live values, running only while the dialog is the
// active window: each activation runs the link test and the activation step and
// starts the ticks; each tick runs the link test, reads the watched parameters
// and then runs the tick step. A tick still running (under a box) takes no
// further tick.
class LivePoll {
public:
    LivePoll(QWidget* window, int intervalMs);
    ~LivePoll();
    LivePoll(const LivePoll&) = delete;
    LivePoll& operator=(const LivePoll&) = delete;

    // The parameters each tick reads, in this order (absent ones skipped). A
    // read keeps the store in step; one that failed, or none made offline,
    // marks the binding unread and keeps its raw value. Hidden parameters
    // (hiddenRead, or beyond the user's) are read with the access code in.
    LivePoll& watch(QList<Bound*> bounds);
    // Offline the ticks take the store's values, as read.
    LivePoll& offlineFromStore();
    // A failed read ends the tick's reads (those after it keep their state) and
    // the ticks until the next activation.
    LivePoll& stopOnFailure();
    // Each tick marks `b`'s communication error in the table by the link's
    // state, and a lost link is told with message 8 (the tick held meanwhile).
    LivePoll& markLinkLossOn(Bound& b);
    // The ticks wait for start(); the first request to close the dialog ends
    // them, also when the close is refused.
    LivePoll& untilCloseRequested();
    LivePoll& onActivate(std::function<void(bool online)> step);
    LivePoll& onTick(std::function<void(bool online)> step);

    ui::ActivationPoll* timer() const { return timer_; }
    // Arms the poll and starts the ticks now.
    void start();
    bool running() const;
    // One tick, as the timer runs it.
    void tick();

    // The base's steps: the showing, a request to close, and the close itself.
    void shown();
    void closeRequested();
    void closed();

private:
    void activated();
    // Reads the watched parameters; false when one failed.
    bool read(bool online);

    QPointer<QWidget> window_;
    // The window's child, which calls back into this poll: it goes with it.
    QPointer<ui::ActivationPoll> timer_;
    QList<Bound*> watched_;
    std::function<void(bool)> activate_, tick_;
    Bound* lossMark_ = nullptr;
    bool fromStore_ = false;
    bool stopOnFailure_ = false;
    bool untilClose_ = false;
    bool ticking_ = false;
};

// The live writes of a dialog: what went out since the showing, put back on a
// close without Set. TSettingDialog holds one; see its live block.
class LiveWrites {
public:
    // A write with "W" that leaves the store alone, remembered for putBack.
    bool write(Bound& b, double raw);
    // A live write that is a command (a start), never put back.
    static bool send(Bound& b, double raw, const QString& command = QStringLiteral("W"), bool report = true);
    // Commands with "P" to hidden parameters, in order, with the access code in
    // around them; stops at the first that fails. True when all went out.
    static bool sendHidden(const QList<std::pair<Bound*, double>>& writes, bool report = true);
    // A live read that leaves the store alone; a failure shows the write
    // routine's box.
    static std::optional<double> read(const Bound& b);

    // Whether a live write left a value other than the one read.
    bool toPutBack() const;
    // Writes back, in `order`, the value read of each binding a live write
    // changed (an unread one has nothing to go back to), then forgets them.
    void putBack(const QList<Bound*>& order);
    void clear() { writes_.clear(); }

private:
    QList<std::pair<const Bound*, double>> writes_;
};

}  // namespace dialogs
