#pragma once
// The dialog base lives in its own layer (dialogs/, below the terminal dialog);
// the dialogs here use its names as their own: settings::TSettingDialog is
// dialogs::TSettingDialog.
#include "dialogs/setting_dialog.h"
#include "settings/wizard_steps.h"

namespace settings {
using namespace dialogs;
}
