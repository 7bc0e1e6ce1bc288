#pragma once
// The serial link's run-wide state.
#include <QString>

namespace qlink {

extern bool PortOpen;
extern bool CommError;
extern QString PortName;
extern int QuietTimeMs;

// Sets every value of this group back to its state before the first window.
void ResetLinkState();

}  // namespace qlink
