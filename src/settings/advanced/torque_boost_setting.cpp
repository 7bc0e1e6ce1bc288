#include "settings/advanced/torque_boost_setting.h"

namespace settings {

TAdvMotSet* AdvMotSet = nullptr;

TAdvMotSet::TAdvMotSet(QWidget* owner) : TStandInDialog(owner, "AdvMotSet", "Torque up setting (vector control)", WizardRole::None) {}

}  // namespace settings
