#include "settings/standard/tripless_setting.h"

namespace settings {

TStdTriplessSet* StdTriplessSet = nullptr;

TStdTriplessSet::TStdTriplessSet(QWidget* owner) : TSettingDialog(owner, "StdTriplessSet", "Tripless setting", WizardRole::None) {}

}  // namespace settings
