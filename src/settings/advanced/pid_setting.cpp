#include "settings/advanced/pid_setting.h"

namespace settings {

TAdvPIDSet* AdvPIDSet = nullptr;

TAdvPIDSet::TAdvPIDSet(QWidget* owner) : TStandInDialog(owner, "AdvPIDSet", "PID control setting", WizardRole::None) {}

}  // namespace settings
