#include "settings/standard/dynamic_braking_setting.h"

namespace settings {

TStdPBSet* StdPBSet = nullptr;

TStdPBSet::TStdPBSet(QWidget* owner) : TStandInDialog(owner, "StdPBSet", "Dynamic braking setting", WizardRole::None) {}

}  // namespace settings
