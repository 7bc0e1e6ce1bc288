/*
 * Divides a constant of the voltage class by resistance times capacity and holds the quotient to 1
 * to 255; mode 2 and up return its reciprocal in percent.
 */
#include "store/braking_resistor.h"

#include <cmath>

namespace store {

std::optional<double> ConvertBrakingResistor(double ohms, double capacity, int voltageClass,
                                             const QString& motorKwText, int mode) {
    const double product = ohms * capacity;
    // The comparisons are negated so that NaN is refused too.
    if (!std::isfinite(product) || !(ohms > 0) || !(capacity > 0)) return std::nullopt;
    double x;
    if (voltageClass == 2) {
        bool ok = false;
        const double motorKw = motorKwText.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(motorKw)) return std::nullopt;
        x = 186413.0 / product;
        // Small motors on the 200 V class brake with at least this ratio.
        if (x < 20 && motorKw <= 1.5) x = 20;
    } else {
        x = 745654.0 / product;
    }
    if (x > 255) x = 255;
    if (x < 1) x = 1;
    if (mode >= 2) {
        // x is at least 1 here: 20 gives 5, while 255 gives 0, raised to 1 below.
        x = std::trunc(100.0 / x);
        if (x > 100) x = 100;
        if (x < 1) x = 1;
    }
    return x;
}

}  // namespace store
