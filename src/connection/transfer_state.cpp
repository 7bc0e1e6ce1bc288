/*
 * Holds the mode and outcome flags the starter and window share.
 */
#include "connection/transfer_state.h"

namespace connection {

int TransferMode;
bool ResultAllowed;
bool DialogDone;

void ResetTransferState() {
    TransferMode = 0;
    ResultAllowed = false;
    DialogDone = false;
}

}  // namespace connection
