#include "settings/standard/operation_mode_setting.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TStdInvSet* StdInvSet = nullptr;

TStdInvSet::TStdInvSet(QWidget* owner)
    : TSettingDialog(owner, "StdInvSet", "Operation and frequency command mode setting", WizardRole::Middle) {
    FormCreate();
}

void TStdInvSet::FormCreate() {
}

}  // namespace settings
