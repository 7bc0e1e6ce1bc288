#pragma once
// The dynamic braking resistor as the inverter keeps it in 0308 on the types that
// ask for a conversion: the resistance and the capacity turned into a load ratio
// (mode 1) or into the share of it that the inverter may brake (mode 2 and up).
// The tripless, dynamic braking and replacement set-up dialogs use it alike.
#include <QString>
#include <optional>

namespace store {

// `ohms` the resistance, `capacity` the capacity in watts times the scale of
// 0309, `voltageClass` 2 for the 200 V class (any other value the 400 V
// constant), `motorKwText` the motor capacity in kW (read only in class 2),
// `mode` the type's conversion (1 or more). Mode 1 gives a real number from 1
// to 255, mode 2 and up a whole number from 1 to 100. Nothing when the inputs
// give no ratio: a resistance or capacity that is not above zero, or a class-2
// motor capacity that is no number.
std::optional<double> ConvertBrakingResistor(double ohms, double capacity, int voltageClass,
                                             const QString& motorKwText, int mode);

}  // namespace store
