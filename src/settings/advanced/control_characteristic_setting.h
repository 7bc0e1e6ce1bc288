#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Control characteristic setting.
class TAdvSESet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvSESet(QWidget* owner = nullptr);
};

extern TAdvSESet* AdvSESet;

}  // namespace settings
