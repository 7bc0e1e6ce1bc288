#pragma once
#include "settings/setting_dialog.h"

namespace settings {

// Jogging operation setting.
class TAdvJogSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TAdvJogSet(QWidget* owner = nullptr);
};

extern TAdvJogSet* AdvJogSet;

}  // namespace settings
