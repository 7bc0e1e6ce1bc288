#include "settings/advanced/speed_feedback_setting.h"

namespace settings {

TAdvFBSet* AdvFBSet = nullptr;

TAdvFBSet::TAdvFBSet(QWidget* owner) : TStandInDialog(owner, "AdvFBSet", "Speed feedback control setting", WizardRole::None) {}

}  // namespace settings
