#include "settings/advanced/pattern_run_setting.h"

namespace settings {

TAdvPatSet* AdvPatSet = nullptr;

TAdvPatSet::TAdvPatSet(QWidget* owner) : TStandInDialog(owner, "AdvPatSet", "Pattern run setting", WizardRole::None) {}

}  // namespace settings
