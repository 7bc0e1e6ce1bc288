#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Meter setting.
class TStdMetSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdMetSet(QWidget* owner = nullptr);
};

extern TStdMetSet* StdMetSet;

}  // namespace settings
