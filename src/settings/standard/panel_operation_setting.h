#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Panel operation setting.
class TStdKeySet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdKeySet(QWidget* owner = nullptr);
};

extern TStdKeySet* StdKeySet;

}  // namespace settings
