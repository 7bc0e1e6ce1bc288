#include "settings/advanced/commercial_switching_setting.h"

namespace settings {

TAdvCISet* AdvCISet = nullptr;

TAdvCISet::TAdvCISet(QWidget* owner) : TStandInDialog(owner, "AdvCISet", "Commercial/inverter switching setting", WizardRole::None) {}

}  // namespace settings
