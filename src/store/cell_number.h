#pragma once
// Numbers held as text in the store's cells and typed into edits: one parser for
// the whole program.
#include <QChar>
#include <QString>
#include <optional>

class QLocale;

namespace store {

// A number typed or stored as text: optional blanks around it, an optional sign,
// digits with at most one decimal point and an optional exponent. The point may be
// "." or `decimalPoint`; group separators, "inf" and "nan" are refused.
std::optional<double> ParseNumber(const QString& text, QChar decimalPoint);
// The same with the decimal point of the system's regional settings.
std::optional<double> ParseNumber(const QString& text);
// The system's regional settings, read once and kept until SystemSettingsChanged.
QChar SystemDecimalPoint();
const QLocale& SystemLocale();
// The system's regional settings changed: read them again when next asked.
void SystemSettingsChanged();
// Counts SystemSettingsChanged calls, so that numbers parsed before can be parsed again.
int SystemSettingsEpoch();

// The leading integer of a text (blanks, an optional sign, decimal digits); "12.7"
// gives 12, an empty or non-numeric text 0.
double LeadingInteger(const QString& text);

}  // namespace store
