#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Acc./dec. #1,2,3,4 selection setting.
class TAdvTf2Set : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvTf2Set(QWidget* owner = nullptr);
};

extern TAdvTf2Set* AdvTf2Set;

}  // namespace settings
