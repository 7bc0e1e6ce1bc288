#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Torque up setting (vector control).
class TAdvMotSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvMotSet(QWidget* owner = nullptr);
};

extern TAdvMotSet* AdvMotSet;

}  // namespace settings
