#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Tripless setting.
class TStdTriplessSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdTriplessSet(QWidget* owner = nullptr);
};

extern TStdTriplessSet* StdTriplessSet;

}  // namespace settings
