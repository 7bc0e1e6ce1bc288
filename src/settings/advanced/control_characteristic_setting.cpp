#include "settings/advanced/control_characteristic_setting.h"

namespace settings {

TAdvSESet* AdvSESet = nullptr;

TAdvSESet::TAdvSESet(QWidget* owner) : TStandInDialog(owner, "AdvSESet", "Control characteristic setting", WizardRole::None) {}

}  // namespace settings
