#include "settings/standard/dc_braking_setting.h"

namespace settings {

TStdDBSet* StdDBSet = nullptr;

TStdDBSet::TStdDBSet(QWidget* owner) : TStandInDialog(owner, "StdDBSet", "DC injection braking setting", WizardRole::None) {}

}  // namespace settings
