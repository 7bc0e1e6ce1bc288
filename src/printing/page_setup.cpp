#include "printing/page_setup.h"

#include "app/main_window.h"
#include "store/run_state.h"

TPrintSetWindow* PrintSetWindow = nullptr;

TPrintSetWindow::TPrintSetWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("PrintSetWindow");
    setWindowTitle("Page Setup");
    resize(640, 400);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(90);
    Edit1->setGeometry(16, 16, 400, 22);
    FormCreate();
}

void TPrintSetWindow::FormCreate() {
    if (StartAborted) return;
    PlaceBelowMain(this, 480 - DialogTopOffset);
}
