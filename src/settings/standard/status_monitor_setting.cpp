#include "settings/standard/status_monitor_setting.h"

namespace settings {

TStdDispSet* StdDispSet = nullptr;

TStdDispSet::TStdDispSet(QWidget* owner) : TSettingDialog(owner, "StdDispSet", "Status monitor setting", WizardRole::Middle) {}

}  // namespace settings
