/*
 * Serves the live side of an open dialog: link tests, polled reads into bindings, and writes that
 * can be undone. The poll's timer calls back into activated() and tick(); a tick tests the link,
 * stores what it reads in each binding's raw and unread, then hands the link state to the dialog's
 * step, where Polled() gives the values out. LiveWrites sends values without touching raw, so raw
 * remains the value to compare with and to restore. Bindings are held by pointer throughout and
 * must outlive both classes.
 */
#include "dialogs/live_io.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "dialogs/bound_controls.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/activation_poll.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using table::Io;

namespace dialogs {

bool TestLink() {
    table::LinkOnline = Io().LinkOnline();
    return table::LinkOnline;
}

std::optional<double> Polled(const Bound& b) {
    if (!b.present() || b.unread) return std::nullopt;
    return b.raw;
}

RawLimits LimitsOf(const Bound& b) {
    if (!b.present()) return {};
    return {Io().LowLimit(b.index), Io().HighLimit(b.index)};
}

std::pair<int, int> LimitPositions(const Bound& b, std::pair<int, int> fallback) {
    const RawLimits l = LimitsOf(b);
    // A limit of 25 at scale 10 gives 2.5 and so position 2. Each end falls back separately, so
    // one missing limit does not discard the other.
    return {l.low ? store::Clamped(*l.low / b.scale) : fallback.first,
            l.high ? store::Clamped(*l.high / b.scale) : fallback.second};
}

table::EntryResult RangeEntry(const QString& text, double low, double high) {
    return Io().CheckRange(text, low, high);
}

bool CheckUpDownEntry(QLineEdit* edit, ui::UpDown* upDown, bool report) {
    const table::EntryResult r = RangeEntry(edit->text(), upDown->minimum(), upDown->maximum());
    // Accepted results are passed on too, before the up-down moves; after a refusal the up-down's
    // position is not changed here.
    if (report) Io().Report(r, edit);
    if (r.ok()) {
        upDown->setPosition(store::Clamped(r.value));
        edit->setText(EditText(r.value, 0));
    }
    return r.ok();
}

// ---- LivePoll

LivePoll::LivePoll(QWidget* window, int intervalMs)
    : window_(window), timer_(new ui::ActivationPoll(window, intervalMs)) {
    // Both callbacks hold a bare this, so the timer must not outlive the poll; the destructor sees
    // to that.
    timer_->onActivate([this] { activated(); });
    timer_->onTick([this] { tick(); });
}

// If the window has already destroyed its child, the QPointer is null and the delete does nothing.
LivePoll::~LivePoll() { delete timer_; }

LivePoll& LivePoll::watch(QList<Bound*> bounds) {
    watched_ = std::move(bounds);
    return *this;
}

LivePoll& LivePoll::offlineFromStore() {
    fromStore_ = true;
    return *this;
}

LivePoll& LivePoll::stopOnFailure() {
    stopOnFailure_ = true;
    return *this;
}

LivePoll& LivePoll::markLinkLossOn(Bound& b) {
    lossMark_ = &b;
    return *this;
}

LivePoll& LivePoll::untilCloseRequested() {
    untilClose_ = true;
    timer_->setArmed(false);
    return *this;
}

LivePoll& LivePoll::onActivate(std::function<void(bool)> step) {
    activate_ = std::move(step);
    return *this;
}

LivePoll& LivePoll::onTick(std::function<void(bool)> step) {
    tick_ = std::move(step);
    return *this;
}

void LivePoll::start() {
    timer_->setArmed(true);
    timer_->activate();
}

bool LivePoll::running() const { return timer_->running(); }

void LivePoll::activated() {
    // Without an activation step the link is not tested here, and the run's link state stays as it
    // was until the first tick.
    if (!activate_) return;
    const bool online = TestLink();
    activate_(online);
}

void LivePoll::tick() {
    // The box of a lost link holds its tick; no further tick stacks another.
    if (ticking_) return;
    ticking_ = true;
    // Clears the flag on every way out, the early return after the box included; left set, it
    // would block all later ticks.
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{ticking_};

    const bool online = TestLink();
    if (lossMark_) {
        Io().MarkCommError(lossMark_->index, !online);
        if (!online) ui::messageBox(store::Msg(8), store::MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        // Closed under the box: nothing more to show.
        if (window_ && !window_->isVisible()) return;
    }
    // The tick step still runs after a failed read, with the timer already stopped; it finds the
    // failed binding through Polled() as nothing.
    if (!read(online) && stopOnFailure_) timer_->stop();
    if (tick_) tick_(online);
}

bool LivePoll::read(bool online) {
    QList<Bound*> present;
    for (Bound* b : watched_)
        if (b->present()) present << b;
    if (!online && !fromStore_) {
        for (Bound* b : present) b->unread = true;
        // Being offline is no failed read: stopOnFailure() does not end the ticks, so they go on
        // and can notice the link's return.
        return true;
    }
    bool ok = true;
    const auto reads = [&] {
        for (Bound* b : present) {
            const std::optional<double> raw = Io().PollLive(online, b->index);
            b->unread = !raw;
            if (!raw) {
                ok = false;
                // Leaves only the lambda; ok carries the failure out to read().
                if (stopOnFailure_) return;
                continue;
            }
            // Raw values are kept whole: 12.9 becomes 12, -12.9 becomes -12, and a non-finite
            // reading becomes 0.
            b->raw = std::isfinite(*raw) ? std::trunc(*raw) : 0;
        }
    };
    // Hidden parameters (and any beyond the user's) answer only while the access code is in.
    const bool hidden = online && std::any_of(present.begin(), present.end(), [](const Bound* b) {
        // One such parameter puts the whole tick's reads under the access code, which keeps them
        // in the watched order.
        return b->readHidden() || b->index > store::LastUserIndex;
    });
    if (hidden) Io().WithHiddenAccess(true, reads);
    else reads();
    return ok;
}

void LivePoll::shown() {
    if (untilClose_) timer_->setArmed(false);
}

void LivePoll::closeRequested() {
    if (untilClose_) timer_->setArmed(false);
}

void LivePoll::closed() {
    timer_->stop();
    if (untilClose_) timer_->setArmed(false);
}

// ---- LiveWrites

bool LiveWrites::write(Bound& b, double raw) {
    // Remembered before it goes out: a write that failed may still have arrived.
    const auto w = std::find_if(writes_.begin(), writes_.end(), [&b](const auto& e) { return e.first == &b; });
    // One entry per binding, holding the last value sent: with 50 read, then 60 and 55 written,
    // the entry says 55 and putBack() writes 50 once.
    if (w != writes_.end()) w->second = raw;
    else writes_.append({&b, raw});
    return Io().WriteLive(b.index, raw);
}

bool LiveWrites::send(Bound& b, double raw, const QString& command, bool report) {
    return Io().WriteLive(b.index, raw, command, report);
}

bool LiveWrites::sendHidden(const QList<std::pair<Bound*, double>>& writes, bool report) {
    bool sent = true;
    Io().WithHiddenAccess(true, [&] {
        for (const auto& [b, raw] : writes)
            if (!(sent = Io().WriteLive(b->index, raw, QStringLiteral("P"), report))) return;
    });
    return sent;
}

std::optional<double> LiveWrites::read(const Bound& b) {
    const std::optional<double> raw = Io().ReadLive(b.index);
    if (!raw) Io().ReportFailedTransfer(b.index);
    return raw;
}

bool LiveWrites::toPutBack() const {
    // Compares with the value read, so a binding written to 60 and then back to its 50 needs
    // nothing.
    return std::any_of(writes_.begin(), writes_.end(), [](const auto& w) { return w.second != w.first->raw; });
}

void LiveWrites::putBack(const QList<Bound*>& order) {
    // The caller's order decides, not the order of the live writes; a written binding missing from
    // it is forgotten without being restored.
    for (const Bound* b : order) {
        const auto w = std::find_if(writes_.begin(), writes_.end(), [b](const auto& e) { return e.first == b; });
        // An unread value has nothing to go back to.
        if (w != writes_.end() && w->second != b->raw && !b->unreadNow()) Io().WriteLive(b->index, b->raw);
    }
    writes_.clear();
}

}  // namespace dialogs
