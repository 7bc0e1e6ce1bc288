#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// DC injection braking setting.
class TStdDBSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdDBSet(QWidget* owner = nullptr);
};

extern TStdDBSet* StdDBSet;

}  // namespace settings
