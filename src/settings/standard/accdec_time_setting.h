#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Acc./dec. time and run frequency setting.
class TStdTfSet1 : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdTfSet1(QWidget* owner = nullptr);
};

extern TStdTfSet1* StdTfSet1;

}  // namespace settings
