#pragma once
// Dynamic braking setting: whether the inverter brakes through a resistor, and
// the resistor's resistance and capacity. Types that keep them as they are store
// ohms and kilowatts; the others store the braking-resistor conversion's result.
// The capacity is entered in W up to 1000 W and in kW above; the dialog turns
// between the two by itself.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "settings/braking_entries.h"
#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TStdPBSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdPBSet(QWidget* owner = nullptr);

    QCheckBox* f304cb;
    QLabel *Label3, *Label2, *Label1;  // resistance (ohm), capacity (W), capacity (kW)
    QLineEdit *f308Disp, *f308Dmy, *f309DispS, *f309DispL;
    ui::UpDown *f308ud, *f309udS, *f309udL;
    QPushButton* BtnSet;

    // Type-info: 0 keeps resistance and capacity, 1 the conversion's ratio, 2 and
    // up its share (999, as 2, without the key).
    int FlugF308 = 999;

protected:
    void LoadParameterInfo() override;
    void AfterShow() override;

private:
    void BuildComponents();

    std::unique_ptr<BrakingResistor> braking_;  // 0304, 0308, 0309
};

extern TStdPBSet* StdPBSet;

}  // namespace settings
