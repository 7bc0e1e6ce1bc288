#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Commercial/inverter switching setting.
class TAdvCISet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvCISet(QWidget* owner = nullptr);
};

extern TAdvCISet* AdvCISet;

}  // namespace settings
