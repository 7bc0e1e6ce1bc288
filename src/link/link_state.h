#pragma once
// The serial link's run-wide state.
#include <QString>

namespace qlink {

extern bool PortOpen;
extern bool CommError;
// The last transaction failed before anything was sent: its value does not fit
// what the protocol carries for the parameter (CommError is set as well).
extern bool ValueRefused;
// The last transaction failed because no whole reply came within the reply
// time-out (CommError is set as well); a reply that came but did not fit is no
// time-out.
extern bool ReplyTimedOut;
// The last transaction was given up because the person stopped the run waiting on
// it: it carries no value (CommError is set as well), yet it is no failure of the
// line.
extern bool TransferStopped;
// The last transaction failed because its request could not be handed to the line,
// or the line failed while the reply was awaited: the port is not open or the
// device is gone (CommError is set as well). Nothing reaches the inverter until the
// line is opened anew.
extern bool LineLost;
// The span the last transaction's value was read in (TransferOutcome::span):
// the value counts once its span does.
extern quint64 ValueSpan;
extern QString PortName;
extern int QuietTimeMs;

// Sets every value of this group back to its state before the first window.
void ResetLinkState();

}  // namespace qlink
