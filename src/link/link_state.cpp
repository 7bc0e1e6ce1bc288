#include "link/link_state.h"

namespace qlink {

bool PortOpen;
bool CommError;
bool ValueRefused;
bool ReplyTimedOut;
bool TransferStopped;
bool LineLost;
QString PortName;
int QuietTimeMs;

void ResetLinkState() {
    PortOpen = false;
    CommError = false;
    ValueRefused = false;
    ReplyTimedOut = false;
    TransferStopped = false;
    LineLost = false;
    PortName = QString();
    QuietTimeMs = 0;
}

}  // namespace qlink
