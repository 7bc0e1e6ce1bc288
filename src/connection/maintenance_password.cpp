#include "connection/maintenance_password.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

TQDTMtpass* QDTMtpass = nullptr;

TQDTMtpass::TQDTMtpass(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTMtpass");
    setWindowTitle("Maintenance Mode");
    resize(640, 400);
    Pass = new QLineEdit(this);
    Pass->setObjectName("Pass");
    Pass->setEchoMode(QLineEdit::Password);
    Pass->setGeometry(16, 16, 160, 22);
    FormCreate();
}

void TQDTMtpass::FormCreate() {
    if (StartAborted) return;
}
