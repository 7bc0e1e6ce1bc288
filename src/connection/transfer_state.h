#pragma once

namespace connection {

// The transfers' run-wide state.

extern int TransferMode;
extern bool ResultAllowed;
extern bool DialogDone;

// Sets every value of this group back to its state before the first window.
void ResetTransferState();

}  // namespace connection
