#include "connection/transfer_window.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace connection {

TWorkBar* WorkBar = nullptr;

TWorkBar::TWorkBar(QWidget* owner) : QDialog(owner) {
    setObjectName("WorkBar");
    setWindowTitle("Transfer");
    resize(640, 400);
    FormCreate();
}

void TWorkBar::FormCreate() {
}

}  // namespace connection
