#include "settings/advanced/torque_control_setting.h"

namespace settings {

TAdvTrqSet* AdvTrqSet = nullptr;

TAdvTrqSet::TAdvTrqSet(QWidget* owner) : TStandInDialog(owner, "AdvTrqSet", "Torque control setting", WizardRole::None) {}

}  // namespace settings
