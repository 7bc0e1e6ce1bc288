#include "settings/advanced/accdec_selection_setting.h"

namespace settings {

TAdvTf2Set* AdvTf2Set = nullptr;

TAdvTf2Set::TAdvTf2Set(QWidget* owner) : TStandInDialog(owner, "AdvTf2Set", "Acc./dec. #1,2,3,4 selection setting", WizardRole::None) {}

}  // namespace settings
