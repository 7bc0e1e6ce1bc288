#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Preset-speed setting.
class TStdTfPsSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdTfPsSet(QWidget* owner = nullptr);
};

extern TStdTfPsSet* StdTfPsSet;

}  // namespace settings
