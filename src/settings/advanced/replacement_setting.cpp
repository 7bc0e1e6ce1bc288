#include "settings/advanced/replacement_setting.h"

namespace settings {

TAdvRep1Set* AdvRep1Set = nullptr;

TAdvRep1Set::TAdvRep1Set(QWidget* owner) : TStandInDialog(owner, "AdvRep1Set", "KRM2 replacement setting", WizardRole::None) {}

}  // namespace settings
