#include "settings/standard/motor_info_setting.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TStdMotSet* StdMotSet = nullptr;

TStdMotSet::TStdMotSet(QWidget* owner)
    : TStandInDialog(owner, "StdMotSet", "Motor information setting", WizardRole::First) {
    FormCreate();
}

void TStdMotSet::FormCreate() {
}

}  // namespace settings
