#include "settings/advanced/auto_tuning_setting.h"

namespace settings {

TAdvTuneSet* AdvTuneSet = nullptr;

TAdvTuneSet::TAdvTuneSet(QWidget* owner) : TStandInDialog(owner, "AdvTuneSet", "Auto tuning", WizardRole::None) {}

}  // namespace settings
