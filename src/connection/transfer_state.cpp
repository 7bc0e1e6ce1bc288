#include "connection/transfer_state.h"

int TransferMode;
bool ResultAllowed;
bool DialogDone;

void ResetTransferState() {
    TransferMode = 0;
    ResultAllowed = false;
    DialogDone = false;
}
