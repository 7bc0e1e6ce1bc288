#include "settings/advanced/pattern_run_setting.h"

namespace settings {

TAdvPatSet* AdvPatSet = nullptr;

TAdvPatSet::TAdvPatSet(QWidget* owner) : TSettingDialog(owner, "AdvPatSet", "Pattern run setting", WizardRole::None) {}

}  // namespace settings
