#include "settings/advanced/jogging_setting.h"

namespace settings {

TAdvJogSet* AdvJogSet = nullptr;

TAdvJogSet::TAdvJogSet(QWidget* owner) : TStandInDialog(owner, "AdvJogSet", "Jogging operation setting", WizardRole::None) {}

}  // namespace settings
