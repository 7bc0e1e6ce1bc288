#include "settings/standard/meter_setting.h"

namespace settings {

TStdMetSet* StdMetSet = nullptr;

TStdMetSet::TStdMetSet(QWidget* owner) : TStandInDialog(owner, "StdMetSet", "Meter setting", WizardRole::Last) {}

}  // namespace settings
