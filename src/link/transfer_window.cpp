/*
 * Sets up a 640 by 400 transfer dialog and defines its global pointer, initially null.
 */
#include "link/transfer_window.h"

#include "app/main_window.h"
#include "store/run_state.h"

TWorkBar* WorkBar = nullptr;

TWorkBar::TWorkBar(QWidget* owner) : QDialog(owner) {
    setObjectName("WorkBar");
    setWindowTitle("Transfer");
    resize(640, 400);
    FormCreate();
}

void TWorkBar::FormCreate() {
}
