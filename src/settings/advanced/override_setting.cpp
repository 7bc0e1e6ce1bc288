#include "settings/advanced/override_setting.h"

namespace settings {

TAdvORSet* AdvORSet = nullptr;

TAdvORSet::TAdvORSet(QWidget* owner) : TStandInDialog(owner, "AdvORSet", "Over-ride control setting", WizardRole::None) {}

}  // namespace settings
