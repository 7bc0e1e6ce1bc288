#include "settings/standard/panel_operation_setting.h"

namespace settings {

TStdKeySet* StdKeySet = nullptr;

TStdKeySet::TStdKeySet(QWidget* owner) : TSettingDialog(owner, "StdKeySet", "Panel operation setting", WizardRole::None) {}

}  // namespace settings
