#pragma once
// The controls both panel operation dialogs share: five operation prohibitions
// and the prohibition of parameter setting. A box that is on means prohibited.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "settings/setting_dialog.h"

namespace settings {

class TPanelOperationForm : public TSettingDialog {
    Q_OBJECT
public:
    QGroupBox* GroupBox6;
    // From top to bottom: drive, frequency setting, parameter reading/writing,
    // monitor display, emergency stop.
    QCheckBox *CheckBox4, *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox5;
    QCheckBox* CheckBox6;  // parameter setting (0700)
    QPushButton* BtnSet;

protected:
    // `height` is the client height; `separate`: a parameter per prohibition.
    TPanelOperationForm(QWidget* owner, const char* name, int height, bool separate);
    // 0700: on when its value is not 0; Set writes 1 or 0.
    Bound& BindParameterLock();
};

}  // namespace settings
