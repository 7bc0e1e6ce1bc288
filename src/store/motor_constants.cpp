#include "store/motor_constants.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace store {

namespace {

constexpr double ResistanceFactor = 542.976;
// 542.976 / 62.5, one unit in the last place below the nearest double, as the
// inverter's own tools compute it.
constexpr double InductanceFactor = 8.687615999999998;

double factor(MotorConstant kind) {
    return kind == MotorConstant::Resistance ? ResistanceFactor : InductanceFactor;
}

// Resistances are shown in mOhm of an Ohm-based ratio.
double unitScale(MotorConstant kind) { return kind == MotorConstant::Resistance ? 1000.0 : 1.0; }

int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

const QString ConstantError = QStringLiteral("Err.");

bool InverterRating::usable() const { return ratedCurrent != 0 && std::isfinite(ratedCurrent) && volts >= 1; }

std::optional<float> ConstantToShown(MotorConstant kind, double raw, double scale, const InverterRating& rating) {
    if (!rating.usable()) return std::nullopt;
    const double perUnit = double(rating.ratedCurrent) * factor(kind) / rating.volts;
    return static_cast<float>((raw / scale) / perUnit * unitScale(kind));
}

std::optional<double> ConstantToRaw(MotorConstant kind, double typed, double scale, const InverterRating& rating) {
    if (!rating.usable()) return std::nullopt;
    const double perUnit = double(rating.ratedCurrent) * factor(kind) / rating.volts;
    return perUnit * (typed * scale) / unitScale(kind);
}

QString ShownConstant::text() const {
    if (error) return ConstantError;
    if (decimals < 0) return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return QString::number(value, 'f', decimals);
}

ShownConstant ShowConstantValue(MotorConstant kind, double value) {
    if (kind == MotorConstant::Resistance) return {false, value, 2, truncated(value / 10)};
    return {false, value, 1, truncated(value)};
}

ShownConstant ShowConstant(MotorConstant kind, double raw, double scale, bool storedInShownUnits,
                           const InverterRating& rating) {
    if (storedInShownUnits) {
        const double value = raw / scale;
        if (kind == MotorConstant::Resistance) return ShowConstantValue(kind, value);
        // The inductance as stored: its shortest form.
        return {false, value, -1, truncated(value)};
    }
    const std::optional<float> shown = ConstantToShown(kind, raw, scale, rating);
    if (!shown) return {true, 0, 0, 0};
    return ShowConstantValue(kind, *shown);
}

int ResistanceStep(int position, int lastStep) {
    if (position <= 10) return 1;
    if (position < 100) return lastStep;
    if (position < 1000) return 10;
    return 100;
}

bool IsStandardMotor(const QString& capacityText, const QString& polesText, const QString& motorKwText) {
    // The capacity written with one character more than the motor capacity
    // ("0.40" for 0.4), as the inverter's own capacity texts are.
    // A capacity as shown may carry a decimal comma.
    const QString kw = QString(capacityText).replace(QLatin1Char(','), QLatin1Char('.'));
    return polesText == QLatin1String("4") && !kw.isEmpty() && kw.chopped(1) == motorKwText;
}

QString CatalogueKw(const QString& capacityText) {
    // A capacity as shown may carry a decimal comma.
    QString kw = QString(capacityText).replace(QLatin1Char(','), QLatin1Char('.'));
    if (!kw.contains(QLatin1Char('.'))) return kw;
    while (kw.endsWith(QLatin1Char('0'))) kw.chop(1);
    if (kw.endsWith(QLatin1Char('.'))) kw.chop(1);
    return kw;
}

}  // namespace store
