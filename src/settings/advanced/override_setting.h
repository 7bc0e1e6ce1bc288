#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Over-ride control setting.
class TAdvORSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvORSet(QWidget* owner = nullptr);
};

extern TAdvORSet* AdvORSet;

}  // namespace settings
