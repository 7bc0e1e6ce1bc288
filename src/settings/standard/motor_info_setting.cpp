#include "settings/standard/motor_info_setting.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TStdMotSet* StdMotSet = nullptr;

TStdMotSet::TStdMotSet(QWidget* owner) : QDialog(owner) {
    setObjectName("StdMotSet");
    setWindowTitle("Motor information setting");
    resize(640, 400);
    FormCreate();
}

void TStdMotSet::FormCreate() {
}

}  // namespace settings
