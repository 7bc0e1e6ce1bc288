#pragma once
// Control characteristic setting: the control mode 0015 chosen by application
// (constant or square reduction torque for the load, automatic torque boost or
// vector control, each optionally with energy saving); the type-info file gives
// the value of each choice. A value no choice names shows as "Other setup" and
// is kept.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TAdvSESet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvSESet(QWidget* owner = nullptr);

    QRadioButton *Pt01rb, *Pt0rb, *Pt1rb, *Pt2rb, *Pt3rb, *PtEtc;
    QGroupBox* GroupBox1;
    QCheckBox* Pt45cb;
    QLineEdit* Edit1;
    ui::UpDown* UpDown1;
    QPushButton* BtnSet;

    // The 0015 value of each mode (999: the type has no such mode).
    int PtCst = 999, PtSql = 999, PtTrq = 999, PtTrqS = 999, PtVec = 999, PtVecS = 999;

protected:
    void LoadParameterInfo() override;

private:
    void BuildComponents();
    void ShowMode(Bound& b);
    // The value Set writes: a raw value (the one read for "Other setup").
    std::optional<double> ModeValue() const;

    Bound* mode_ = nullptr;  // 0015
};

extern TAdvSESet* AdvSESet;

}  // namespace settings
