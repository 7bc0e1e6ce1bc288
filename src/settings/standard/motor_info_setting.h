#pragma once
#include "settings/setting_dialog.h"

namespace settings {

class TStdMotSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdMotSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

private:
    void FormCreate();
};

extern TStdMotSet* StdMotSet;

}  // namespace settings
