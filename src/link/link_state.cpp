/*
 * Stores the link's shared state, zero or empty at program start and again after a reset.
 */
#include "link/link_state.h"

namespace qlink {

bool PortOpen;
bool CommError;
bool ValueRefused;
bool ReplyTimedOut;
bool TransferStopped;
bool LineLost;
quint64 ValueSpan;
QString PortName;
int QuietTimeMs;

void ResetLinkState() {
    // Clears the flag only; no port is closed here.
    PortOpen = false;
    CommError = false;
    ValueRefused = false;
    ReplyTimedOut = false;
    TransferStopped = false;
    LineLost = false;
    ValueSpan = 0;
    PortName = QString();
    QuietTimeMs = 0;
}

}  // namespace qlink
