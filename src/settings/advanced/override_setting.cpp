#include "settings/advanced/override_setting.h"

namespace settings {

TAdvORSet* AdvORSet = nullptr;

TAdvORSet::TAdvORSet(QWidget* owner) : TSettingDialog(owner, "AdvORSet", "Over-ride control setting", WizardRole::None) {}

}  // namespace settings
