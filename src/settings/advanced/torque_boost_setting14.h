#pragma once
// Torque up setting of the model variant: the same control mode and motor
// information, with the motor data rows primary resistance 0402 (%), motor
// rated current 0415 (A), no-load current 0416 (%) and rated speed 0417 (min-1)
// shown and written as stored. The rated current only tells whether the first
// three rows are usable: they lock when FE70 and FB58 both read 0.
#include "settings/advanced/torque_up_form.h"
#include "ui/lazy_form.h"

namespace settings {

class TAdvMotSet14 : public TTorqueUpForm {
    Q_OBJECT
public:
    explicit TAdvMotSet14(QWidget* owner = nullptr);

    QLineEdit *f402Disp, *f402Dmy, *f415Disp, *f415Dmy, *f416Disp, *f417Disp;
    ui::UpDown *f402ud, *f415ud, *f416ud, *f417ud;

protected:
    bool ErrorState(const Bound& fe70, const Bound& fb58) override;
    void ShowStandardMotor() override;
    // The catalogue holds motor constants in mOhm and mH, none of the variant's
    // quantities: another motor leaves the rows as they are.
    bool CapacityChangesMotor() const override { return false; }
    void ShowRow(int i, Bound& b) override;
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TAdvMotSet14> AdvMotSet14;

}  // namespace settings
