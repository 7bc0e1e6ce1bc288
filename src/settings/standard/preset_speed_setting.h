#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Preset-speed setting.
class TStdTfPsSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdTfPsSet(QWidget* owner = nullptr);
};

extern TStdTfPsSet* StdTfPsSet;

}  // namespace settings
