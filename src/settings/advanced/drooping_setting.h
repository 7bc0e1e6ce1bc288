#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Drooping control setting.
class TAdvDrpSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvDrpSet(QWidget* owner = nullptr);
};

extern TAdvDrpSet* AdvDrpSet;

}  // namespace settings
