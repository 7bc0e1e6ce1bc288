#include "printing/page_setup.h"

#include "ui/main_placement.h"
#include "store/run_state.h"
#include "ui/components.h"

using namespace store;

namespace printing {

TPrintSetWindow* PrintSetWindow = nullptr;

TPrintSetWindow::TPrintSetWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("PrintSetWindow");
    setWindowTitle("Page Setup");
    resize(640, 400);
    Edit1 = ui::create<QLineEdit>(this, "Edit1", {16, 16, 400, 22});
    Edit1->setMaxLength(90);
    FormCreate();
}

void TPrintSetWindow::FormCreate() {
    if (StartAborted) return;
    ui::placeBelowMain(this, 480 - DialogTopOffset);
}

}  // namespace printing
