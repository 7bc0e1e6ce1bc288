#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Pattern run setting.
class TAdvPatSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvPatSet(QWidget* owner = nullptr);
};

extern TAdvPatSet* AdvPatSet;

}  // namespace settings
