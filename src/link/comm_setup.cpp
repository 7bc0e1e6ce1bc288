/*
 * Defines the global setup dialog pointer, null at start, and a dialog given only its name and
 * title.
 */
#include "link/comm_setup.h"

#include "store/run_state.h"

TRSset* RSset = nullptr;

TRSset::TRSset(QWidget* owner) : QDialog(owner) {
    setObjectName("RSset");
    setWindowTitle("RS-232C Setup");
    FormCreate();
}

void TRSset::FormCreate() {
    if (StartAborted) return;
}
