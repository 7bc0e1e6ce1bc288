#include "settings/advanced/drooping_setting.h"

namespace settings {

TAdvDrpSet* AdvDrpSet = nullptr;

TAdvDrpSet::TAdvDrpSet(QWidget* owner) : TStandInDialog(owner, "AdvDrpSet", "Drooping control setting", WizardRole::None) {}

}  // namespace settings
