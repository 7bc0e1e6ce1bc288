#pragma once
// The parameter I/O object: what every setting dialog does with a parameter,
// done once. The link test and the type check, the read and the write with a
// command, the check of an entry (a result the caller shows, or lets this object
// show with the message and icon of its kind), and the refresh of the table view
// after a dialog showed or wrote values. It reaches the inverter through the link
// access that the program connects at start; without one it is offline.
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "store/cell_number.h"
#include "ui/message_box.h"

class QWidget;

namespace table {

// What the I/O object needs of the link; src/app connects it to the
// communication setup and the options.
struct LinkAccess {
    // Reopens the port and reads parameter 0000: true when the inverter answers.
    std::function<bool()> openAndCheck;
    // Compares the connected inverter's type and capacity with the loaded ones.
    std::function<void()> checkTypeForm;
    // The option "Check the Inverter Type-Form".
    std::function<bool()> typeCheckWanted;
    // The code that opens the inverter's hidden parameters (the settings file's).
    std::function<QString()> accessCode;
};

// How an entry fared against a parameter's limits or an up-down's range.
enum class Entry { Accepted, NotANumber, OutOfRange };

struct EntryResult {
    Entry status = Entry::Accepted;
    // Accepted: the held display value (raw held to the limits / scale); otherwise
    // the typed value (0 when it is not a number).
    double value = 0;
    bool ok() const { return status == Entry::Accepted; }
};

// The value an entry writes, in its display units: the typed number rounded to
// the decimals its edit shows (`decimals`; -1 where the edit keeps the text as
// typed), at the parameter's own step (1 / `perUnit`, the raw units of one
// display unit; 0 where there is none), so that it is the value Set writes. Where
// that falls outside `within` and the typed number at the parameter's step
// alone does not (a limit such as 50.55 typed in an edit of one decimal), the
// latter: a limit the inverter takes is never refused for the edit's decimals.
// Nothing where the number typed, as typed, lies outside `within` (80.04 where
// 80.00 is the limit is refused, never taken as the limit the edit rounds it
// to), or where neither is within. `within` judges a display value as it is,
// unrounded (see EntryRaw).
std::optional<double> TakenEntry(double typed, int decimals, double perUnit,
                                 const std::function<bool(double)>& within);
// The raw value of a display value entered: `v` × `perUnit`, a whole raw value
// where it lies within the floating-point error of one (45.44 × 100 is 4544),
// otherwise as it is, so that a number typed between two raw steps past a
// limit lies past it.
double EntryRaw(double v, double perUnit);
// The least decimals, from `atLeast` up to six, that show `v` as it is.
int DecimalsShowing(double v, int atLeast);

// Tests of the routines that reach parameters put an object of their own in
// (SetIo) and override what they need.
class ParaIO {
public:
    virtual ~ParaIO() = default;
    void setLink(LinkAccess link) { link_ = std::move(link); }

    // Index of the parameter with that communication number, or -1.
    virtual int Find(const QString& comNo) const;
    // A parameter the user may see and change (not a hidden one such as FB91).
    virtual bool IsUserParameter(int index) const;

    // The link test; false when nothing is connected.
    bool LinkOnline() const;
    // The type check, when the option asks for it.
    void CheckTypeForm() const;

    // The scale of a parameter (Mul; missing, not a number or 0 counts as 1).
    virtual double Mul(int index) const;
    // Its limits as raw values, references resolved; nothing when one is no number.
    virtual std::optional<double> HighLimit(int index) const;
    virtual std::optional<double> LowLimit(int index) const;

    // The raw value, from the inverter (online) or the store; see ReadParaValue.
    virtual double Read(bool online, int index) const;
    // The read of a dialog's showing: as Read, but nothing when online and the
    // transaction failed (the store keeps its value; no box).
    std::optional<double> ReadAnswered(bool online, int index) const;
    // ReadAnswered for several parameters as one run (see ReadRun): online, a
    // value is stored and given only once the line has proved it came in step;
    // one whose read failed, or whose value the line withdrew and could not read
    // again, gives nothing (noted as a failed read). By index.
    std::map<int, std::optional<double>> ReadAnsweredAll(bool online, const QList<int>& indexes) const;
    // Whether the last online read of the parameter failed and no transfer
    // reached the inverter since: the store holds the table's value, not the
    // inverter's.
    bool IsUnread(int index) const { return unread_.contains(index); }
    // The parameters whose online read failed since the last call, each once, in
    // the order they failed.
    QList<int> TakeFailedReads() const;
    // While `keep` is on, Write leaves an unread parameter alone where the value
    // is the table's (a value worked out from what could not be read): what a
    // dialog's Set runs its commands under. Returns the previous state.
    bool KeepUnread(bool keep) const { return std::exchange(keepUnread_, keep); }
    // Stores and, online, writes; see WriteParaValue.
    virtual void Write(bool online, int index, const QString& command, double raw) const;
    // A live write with "W" (or "P", the working memory only) that leaves the
    // store alone (a later Set or restore stores); a failed write shows the write
    // routine's box unless `report` is off. True when written.
    bool WriteLive(int index, double raw, const QString& command = QStringLiteral("W"), bool report = true) const;
    // A live read with "R" that leaves the store alone: the reply by the
    // parameter's width and sign, nothing when it failed (no box).
    std::optional<double> ReadLive(int index) const;
    // A poll's re-read that keeps the store in step: online the reply (stored),
    // nothing when the read failed (no box; the store keeps its value); offline
    // the store's value.
    std::optional<double> PollLive(bool online, int index) const;
    // Marks (or clears) a parameter's communication error in the table, as a
    // poll that lost the link does.
    void MarkCommError(int index, bool failed) const;
    // Runs `reads` with the hidden parameters open: online, the access code is
    // written to FB91 with "P" first and "0" after, whatever the reads did, so
    // the inverter is never left open. Offline it only runs `reads`.
    void WithHiddenAccess(bool online, const std::function<void()>& reads) const;

    // An entry against the parameter's own limits: raw = typed × scale × factor
    // (EntryRaw) must lie within them; accepted, the value is that raw value
    // rounded, over scale. Nothing is shown.
    EntryResult CheckEntry(const QString& text, int index, double scale, double factor = 1) const;
    // Whether a raw value lies inside the parameter's own limits (references
    // resolved); where a limit is no number, false, or true for a value held
    // (`held`: nothing shows it outside).
    bool WithinLimits(int index, double raw, bool held = false) const;
    // An entry against a range (an up-down's minimum and maximum).
    EntryResult CheckRange(const QString& text, double low, double high) const;
    // The box of a rejected entry (message 10 or 4 with the given icons), the focus
    // back on the edit when it can take it; InputErrorFlag set, SetDoneFlag
    // cleared. An accepted entry clears InputErrorFlag and shows nothing.
    void Report(const EntryResult& r, QWidget* focus, ui::MsgIcon notANumberIcon = ui::MsgIcon::Error,
                ui::MsgIcon outOfRangeIcon = ui::MsgIcon::Warning) const;

    // The refresh after a dialog showed or wrote values: the table window's, as it
    // registered it (SetTableRefresh); nothing without one.
    void RefreshTable() const;

    // The write routine's box for a failed transfer of the parameter (message 8,
    // message 40 and its title); for a value the last transfer refused to send,
    // the refusal's box instead.
    void ReportFailedTransfer(int index) const;

private:
    // The read of `index` failed (or succeeded): kept for IsUnread and TakeFailedReads.
    void noteRead(int index, bool failed) const;
    // A read's value into the store: the inverter's now, nothing waiting for an export.
    double storeRead(int index, double raw) const;

    LinkAccess link_;
    mutable QSet<int> unread_;
    mutable QList<int> failedReads_;
    mutable bool keepUnread_ = false;
};

// The one I/O object of the run.
ParaIO& Io();
// A test's own object in its place (nullptr gives the run's back).
void SetIo(ParaIO* io);

// The table window registers its refresh after a dialog showed or wrote values
// (the 'Changed' Only state saved, the table reset, the view restored when it was
// on), so that the I/O object needs no window.
void SetTableRefresh(std::function<void()> refresh);

// The setting dialogs register what follows each parameter write that took
// (stored, and online echoed by the inverter): the index and the raw value the
// store holds now. A failed write and a live write call nothing.
void SetWriteNotice(std::function<void(int index, double raw)> notice);

// How to get the link back, in the run's language (naming the line indicator and
// the communication setup's menu item): for the boxes that report a lost link.
QString LinkHint();
// A box text that reports a lost link, followed by LinkHint.
QString WithLinkHint(const QString& message);

// A typed number, either decimal mark: the store's one parse.
using store::TypedNumber;
// A number a person entered, in the decimal mark shown only: the rule of every
// edit and of the table.
using store::EnteredNumber;

}  // namespace table
