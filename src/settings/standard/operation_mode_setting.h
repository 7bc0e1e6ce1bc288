#pragma once
#include "settings/setting_dialog.h"

namespace settings {

class TStdInvSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdInvSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TStdInvSet* StdInvSet;

}  // namespace settings
