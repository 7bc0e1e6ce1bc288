#pragma once
// Numbers held as text in the store's cells and typed into edits: one parser for
// the whole program.
#include <QChar>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

class QLocale;

namespace store {

// A number typed or stored as text: optional blanks around it, an optional sign,
// digits with at most one decimal point and an optional exponent. The point may be
// "." or `decimalPoint`; group separators, "inf" and "nan" are refused.
std::optional<double> ParseNumber(const QString& text, QChar decimalPoint);
// The same with the decimal point of the system's regional settings.
std::optional<double> ParseNumber(const QString& text);
// A number a person typed: the system's decimal point or ".", and where the language
// shows a decimal comma (DecimalComma) also ",", so that a shown value typed back
// as it stands is taken. The one parse of every edit's text.
std::optional<double> TypedNumber(const QString& text);
// Whether a text is a number in the decimal mark the language does not show:
// "." where it shows a decimal comma (DecimalComma), "," where it shows a point.
bool InOtherDecimalMark(const QString& text);
// A number a person entered (into an edit or the table): TypedNumber, but a
// number in the decimal mark not shown is none ("1.000" in German is refused, not
// taken as 1.0; "45,4" in English likewise), never a guess.
std::optional<double> EnteredNumber(const QString& text);
// The system's regional settings, read once and kept until SystemSettingsChanged.
QChar SystemDecimalPoint();
const QLocale& SystemLocale();
// The system's regional settings changed: read them again when next asked.
void SystemSettingsChanged();
// Counts SystemSettingsChanged calls, so that numbers parsed before can be parsed again.
namespace detail {
extern int systemSettingsEpoch;
}
inline int SystemSettingsEpoch() { return detail::systemSettingsEpoch; }

// The leading integer of a text (blanks, an optional sign, decimal digits); "12.7"
// gives 12, an empty or non-numeric text 0.
double LeadingInteger(const QString& text);

// A stored or file number as an integer of type Int: truncated toward zero and
// held to Int's range (a NaN gives 0). A file may hold any 64-bit value and a
// type's limits may be huge; converting such a number straight to a narrower
// type is undefined, so every such conversion goes through here.
template <typename Int = int>
Int Clamped(double v) {
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v);
    // Int's bounds as doubles; the upper one of a 64-bit type rounds up to 2^63,
    // so ">=" catches everything that does not fit.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (t <= low) return std::numeric_limits<Int>::min();
    if (t >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

}  // namespace store
