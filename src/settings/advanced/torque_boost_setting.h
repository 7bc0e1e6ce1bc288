#pragma once
// Torque up setting (vector control): the control mode, the motor's standard
// information and, on request, the motor constants 0402, 0403, 0404 and 0410.
// Types that keep the resistances and the exciting inductance relative to their
// rating get them in mOhm and mH, computed from the inverter's rated current;
// without it those rows show "Err." and stay locked. Another motor than the
// inverter's own fills the constants from the motor catalogue.
#include "settings/advanced/torque_up_form.h"

namespace settings {

class TAdvMotSet : public TTorqueUpForm {
    Q_OBJECT
public:
    explicit TAdvMotSet(QWidget* owner = nullptr);

    QLineEdit *f402Disp, *f402Dmy, *f403Disp, *f403Dmy, *f404Disp, *f410Disp;
    ui::UpDown *f402ud, *f403ud, *f404ud, *f410ud;
    // 100 x the voltage class, taken at showing.
    int RatedVolts = 0;
    // The constants last read from the catalogue (R1, R2, M, L0).
    QString CatalogueR1, CatalogueR2, CatalogueM, CatalogueL0;

protected:
    bool ErrorState(const Bound& fe70, const Bound& fb58) override;
    void ShowStandardMotor() override;
    void ShowOtherMotor() override;
    void ShowRow(int i, Bound& b) override;
};

extern TAdvMotSet* AdvMotSet;

}  // namespace settings
