#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// KRM2 replacement setting.
class TAdvRep1Set : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvRep1Set(QWidget* owner = nullptr);
};

extern TAdvRep1Set* AdvRep1Set;

}  // namespace settings
