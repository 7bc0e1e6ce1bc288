#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Dynamic braking setting.
class TStdPBSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdPBSet(QWidget* owner = nullptr);
};

extern TStdPBSet* StdPBSet;

}  // namespace settings
