#pragma once
// Motor constants as the inverter keeps them and as a person reads them. Types
// that store the primary and secondary resistance and the exciting inductance
// relative to their own rating get them shown in mOhm and mH; the conversion
// needs the inverter's rated current and its voltage. Also the step of the
// resistance up-downs, the test for the inverter's own (standard) motor and the
// capacity text the motor catalogue names its sections with. The torque-up and
// auto-tuning dialogs use it alike.
#include <QString>
#include <optional>

namespace store {

enum class MotorConstant {
    Resistance,  // 0402, 0403: mOhm, two decimals, up-down position a tenth of the value
    Inductance,  // 0404: mH, one decimal, up-down position the value
};

// The inverter's side of the conversion: its rated current in A (single
// precision, 0 when missing) and its voltage (100 x the voltage class).
struct InverterRating {
    float ratedCurrent = 0;
    int volts = 0;
    // Whether the conversion can be done: a rated current and a voltage class of 1 or more.
    bool usable() const;
};

// The shown value of a stored one (raw / scale) in mOhm or mH, rounded to single
// precision; nothing when the rating is not usable.
std::optional<float> ConstantToShown(MotorConstant kind, double raw, double scale, const InverterRating& rating);
// The raw value to write for a typed number, not rounded (the write routine
// rounds); nothing when the rating is not usable.
std::optional<double> ConstantToRaw(MotorConstant kind, double typed, double scale, const InverterRating& rating);

// How a dialog shows a motor constant: the value with its decimals (-1: the
// shortest form) and its up-down position, or "Err." when there is none.
struct ShownConstant {
    bool error = false;
    double value = 0;
    int decimals = 0;
    int position = 0;
    // The text with "." as the decimal point.
    QString text() const;
};
// The text a motor constant shows when it cannot be computed.
extern const QString ConstantError;  // "Err."
// The display of a stored value: as stored (raw / scale) when the type keeps the
// shown units (`storedInShownUnits`), else converted; an error at position 0 when
// the conversion cannot be done.
ShownConstant ShowConstant(MotorConstant kind, double raw, double scale, bool storedInShownUnits,
                           const InverterRating& rating);
// A value already in the shown units, with the kind's decimals and position.
ShownConstant ShowConstantValue(MotorConstant kind, double value);

// The step of a resistance up-down at position p (a tenth of the shown value):
// 1 up to 10, 10 from 100, 100 from 1000; between 10 and 100 the step stays.
int ResistanceStep(int position, int lastStep);

// Whether the capacity and poles texts name the inverter's own motor: the
// capacity text is the motor capacity text with one character more ("0.40" for
// "0.4"; "0,40" as a decimal comma shows it) and the poles text is "4".
bool IsStandardMotor(const QString& capacityText, const QString& polesText, const QString& motorKwText);

// The capacity as the motor catalogue's section names write it: trailing zeros
// of a fraction go, and a point left without digits ("7.50" 7.5, "11.00" 11,
// "0.75" and "30" stay); a decimal comma as shown becomes the point ("1,50" 1.5).
QString CatalogueKw(const QString& capacityText);

}  // namespace store
