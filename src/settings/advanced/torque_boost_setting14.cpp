#include "settings/advanced/torque_boost_setting14.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TAdvMotSet14* AdvMotSet14 = nullptr;

TAdvMotSet14::TAdvMotSet14(QWidget* owner) : QDialog(owner) {
    setObjectName("AdvMotSet14");
    setWindowTitle("Torque up setting (vector control)");
    resize(640, 400);
    FormCreate();
}

void TAdvMotSet14::FormCreate() {
    ui::placeBelowMain(this);
}

}  // namespace settings
