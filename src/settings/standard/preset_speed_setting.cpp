#include "settings/standard/preset_speed_setting.h"

namespace settings {

TStdTfPsSet* StdTfPsSet = nullptr;

TStdTfPsSet::TStdTfPsSet(QWidget* owner) : TStandInDialog(owner, "StdTfPsSet", "Preset-speed setting", WizardRole::Middle) {}

}  // namespace settings
