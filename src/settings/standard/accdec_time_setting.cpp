#include "settings/standard/accdec_time_setting.h"

namespace settings {

TStdTfSet1* StdTfSet1 = nullptr;

TStdTfSet1::TStdTfSet1(QWidget* owner) : TStandInDialog(owner, "StdTfSet1", "Acc./dec. time and run frequency setting", WizardRole::Middle) {}

}  // namespace settings
