#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Status monitor setting.
class TStdDispSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdDispSet(QWidget* owner = nullptr);
};

extern TStdDispSet* StdDispSet;

}  // namespace settings
