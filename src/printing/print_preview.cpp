#include "printing/print_preview.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace printing {

TPrintWindow* PrintWindow = nullptr;

TPrintWindow::TPrintWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("PrintWindow");
    setWindowTitle("Preview");
    resize(640, 400);
    FormCreate();
}

void TPrintWindow::FormCreate() {
    if (StartAborted) return;
    ui::placeBelowMain(this, 480 - DialogTopOffset);
}

}  // namespace printing
