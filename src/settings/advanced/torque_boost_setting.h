#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Torque up setting (vector control).
class TAdvMotSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvMotSet(QWidget* owner = nullptr);
};

extern TAdvMotSet* AdvMotSet;

}  // namespace settings
