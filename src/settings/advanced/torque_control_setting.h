#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Torque control setting.
class TAdvTrqSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvTrqSet(QWidget* owner = nullptr);
};

extern TAdvTrqSet* AdvTrqSet;

}  // namespace settings
