#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Speed feedback control setting.
class TAdvFBSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvFBSet(QWidget* owner = nullptr);
};

extern TAdvFBSet* AdvFBSet;

}  // namespace settings
