#include "settings/advanced/jogging_setting.h"

namespace settings {

TAdvJogSet* AdvJogSet = nullptr;

TAdvJogSet::TAdvJogSet(QWidget* owner) : TSettingDialog(owner, "AdvJogSet", "Jogging operation setting", WizardRole::None) {}

}  // namespace settings
