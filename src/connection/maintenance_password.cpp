#include "connection/maintenance_password.h"

#include "ui/main_placement.h"
#include "store/run_state.h"
#include "ui/components.h"

using namespace store;

namespace connection {

TQDTMtpass* QDTMtpass = nullptr;

TQDTMtpass::TQDTMtpass(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTMtpass");
    setWindowTitle("Maintenance Mode");
    resize(640, 400);
    Pass = ui::create<QLineEdit>(this, "Pass", {16, 16, 160, 22});
    Pass->setEchoMode(QLineEdit::Password);
    FormCreate();
}

void TQDTMtpass::FormCreate() {
    if (StartAborted) return;
}

}  // namespace connection
