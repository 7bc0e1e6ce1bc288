#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Auto tuning.
class TAdvTuneSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvTuneSet(QWidget* owner = nullptr);
};

extern TAdvTuneSet* AdvTuneSet;

}  // namespace settings
