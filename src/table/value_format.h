#pragma once
// Value conversions shared by the table and every setting dialog: reading numbers
// from text, the display text of a value, holding a value inside its limits and
// the hexadecimal form. Plain values in, plain values out; the table window's
// members read the store and call these.
//
// Raw values are the integers the inverter stores. A 32-bit parameter is signed
// when its low limit is negative; otherwise its raw values run from 0 to
// 4294967295, and the full unsigned range is kept both in decimal and in hex.
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "store/cell_number.h"

namespace table {

namespace value_format {

// The store's number parses, under the names the table uses (see
// store/cell_number.h): a number typed or stored as text, with "." or the given
// point (or the system's); the system's point; the leading integer of a text.
using store::LeadingInteger;
using store::ParseNumber;
using store::SystemDecimalPoint;
// A number a person typed, either decimal mark: store::TypedNumber itself.
inline constexpr auto& ParseTyped = store::TypedNumber;

// Decimals shown for a display format key ("#.#" 1, "#.##" 2, ...; any other key 0).
int Decimals(const QString& tmul);

// A value in fixed point with `decimals` decimals and "." as the point: the one
// rounding of every number the table and the dialogs show. It rounds half away
// from zero on the value's decimal digits (15 significant), so a raw value over
// its scale rounds as the decimal number it stands for (6055 / 100 with one
// decimal gives 60.6, though the double nearest 60.55 lies below it); a value
// that rounds to zero has no minus sign. Finite values only.
QString FixedText(double v, int decimals);

// The display text of a display value: fixed point with the format's decimals,
// right-aligned in at least eight characters, never cut. Rounding is half away from
// zero on the value's decimal digits (0.125 with two decimals gives 0.13), and a
// value that rounds to zero shows no minus sign. With `decimalComma` the first "."
// becomes ",".
QString FormatDisplay(double display, const QString& tmul, bool decimalComma);

// The decimal mark of every number the program shows, as the table shows it:
// "," where the chosen language shows a decimal comma (`DecimalComma`), else ".",
// whatever the system's regional settings. Typed numbers are read by ParseTyped,
// which takes this mark too.
QChar ShownDecimalPoint();
// A number's text written with "." (as QString::number writes it) in the shown
// decimal mark.
QString WithShownDecimalPoint(QString text);
// The reverse: a number's text as shown, with "." for the shown decimal mark, the
// form a number is stored in.
QString WithStoredDecimalPoint(QString text);
// A number rounded as FixedText, in the shown decimal mark.
QString ShownFixed(double v, int decimals);

// A number as an edit or label shows it: fixed notation with `decimals` decimals
// and at most seven significant digits, rounded as FixedText, the shown decimal
// mark, no group separators, no minus sign on a value that shows as zero.
QString EditText(double v, int decimals);

// Holds `value` inside [low, high]; the high limit is tested first, and a value
// equal to a limit is inside.
struct Clamped {
    double value;
    bool outOfRange;
};
Clamped Clamp(double value, double low, double high);

// The 32-bit pattern of a raw value: an integer (after rounding away floating-point
// residue to 15 significant digits) from -2147483648 to 4294967295; negative values
// in two's complement. Anything else has no pattern.
std::optional<quint32> RawToBits(double raw);
// The raw value of a 32-bit pattern, signed or unsigned by the parameter.
double RawFromBits(quint32 bits, bool isSigned);

// Upper-case hexadecimal digits of a raw value, no prefix, no leading zeros ("0"
// for 0); nothing for a value RawToBits refuses.
std::optional<QString> RawToHex(double raw);
// The raw value of hexadecimal digits (either case, leading zeros allowed, at most
// eight significant digits); nothing for an empty text or any other character.
std::optional<double> HexToRaw(const QString& digits, bool isSigned);

}  // namespace value_format

}  // namespace table
