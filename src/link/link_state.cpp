#include "link/link_state.h"

namespace qlink {

bool PortOpen;
bool CommError;
bool ValueRefused;
QString PortName;
int QuietTimeMs;

void ResetLinkState() {
    PortOpen = false;
    CommError = false;
    ValueRefused = false;
    PortName = QString();
    QuietTimeMs = 0;
}

}  // namespace qlink
