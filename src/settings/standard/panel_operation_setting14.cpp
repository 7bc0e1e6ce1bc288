#include "settings/standard/panel_operation_setting14.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TStdKeySet14* StdKeySet14 = nullptr;

TStdKeySet14::TStdKeySet14(QWidget* owner) : QDialog(owner) {
    setObjectName("StdKeySet14");
    setWindowTitle("Panel operation setting");
    resize(640, 400);
    FormCreate();
}

void TStdKeySet14::FormCreate() {
    ui::placeBelowMain(this);
}

}  // namespace settings
