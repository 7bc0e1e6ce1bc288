#include "settings/standard/tripless_setting.h"

namespace settings {

TStdTriplessSet* StdTriplessSet = nullptr;

TStdTriplessSet::TStdTriplessSet(QWidget* owner) : TStandInDialog(owner, "StdTriplessSet", "Tripless setting", WizardRole::None) {}

}  // namespace settings
