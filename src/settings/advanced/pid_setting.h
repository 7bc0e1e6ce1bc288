#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// PID control setting.
class TAdvPIDSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvPIDSet(QWidget* owner = nullptr);
};

extern TAdvPIDSet* AdvPIDSet;

}  // namespace settings
