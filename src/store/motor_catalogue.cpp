/*
 * Looks up motor data in an ini file in two steps: a type name gives a series through the
 * language's type section, and the series with voltage, capacity and poles forms the name of the
 * motor's section. Capacities go out in the language's decimal mark and are turned back to a point
 * when the section name is built. Lookups that fail yield a fallback text, not an error.
 */
#include "store/motor_catalogue.h"

#include "store/motor_constants.h"
#include "store/run_state.h"

#include <QLocale>

namespace store {

const QString MotorCatalogue::FallbackSeries = QStringLiteral("Quenmark");
// Returned as an ordinary text, so a caller must compare with it before using a value as a number.
const QString MotorCatalogue::Missing = QStringLiteral("Err.");

namespace {

QString typeSection(const QString& langPrefix) { return QStringLiteral("Type(%1)").arg(langPrefix); }

// A number's text as shown, in the catalogue's form: "." for the decimal point.
QString withPoint(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

MotorCatalogue::MotorCatalogue(const QString& path) : ini_(path) {}

QStringList MotorCatalogue::Capacities() const {
    QStringList shown = ini_.sectionKeys(QStringLiteral("Form"));
    for (QString& kw : shown) kw = ShownCapacity(kw);
    return shown;
}

QString MotorCatalogue::ShownCapacity(const QString& catalogueText) {
    QString shown = catalogueText;
    if (DecimalComma) shown.replace(QLatin1Char('.'), QLatin1Char(','));
    return shown;
}

QString MotorCatalogue::ShownCapacity(double kw) {
    // The 'f' format avoids exponents, and QString::number writes "." whatever the locale, which
    // is what the overload above replaces.
    return ShownCapacity(QString::number(kw, 'f', QLocale::FloatingPointShortest));
}

QStringList MotorCatalogue::TypeNames(const QString& langPrefix) const {
    return ini_.sectionKeys(typeSection(langPrefix));
}

QString MotorCatalogue::Series(const QString& typeName, const QString& langPrefix, const QString& fallback) const {
    // An empty name is no key of the section either.
    if (typeName.isEmpty()) return fallback;
    return ini_.readString(typeSection(langPrefix), typeName, fallback);
}

QString MotorCatalogue::MotorSection(const QString& series, const QString& voltage, const QString& capacity,
                                     const QString& poles) {
    // All four texts go into one arg call, so a "%2" inside a series name is not substituted.
    // Voltage "200", capacity "0,75" and poles "4" give "(200V-0.75kW-4p)" after the series.
    return QStringLiteral("%1(%2V-%3kW-%4p)").arg(series, withPoint(voltage), withPoint(capacity), withPoint(poles));
}

QString MotorCatalogue::MotorValue(const QString& typeName, const QString& langPrefix, const QString& voltage,
                                   const QString& capacity, const QString& poles, const QString& key) const {
    // A type name that is not listed is looked up under FallbackSeries, so it can still give a
    // value, that of the fallback motor.
    return SeriesValue(Series(typeName, langPrefix), voltage, capacity, poles, key);
}

QString MotorCatalogue::SeriesValue(const QString& series, const QString& voltage, const QString& capacity,
                                    const QString& poles, const QString& key) const {
    return ini_.readString(MotorSection(series, voltage, capacity, poles), key, Missing);
}

QString MotorCatalogue::RatedCurrent(const QString& typeName, const QString& langPrefix, const QString& voltage,
                                     const QString& capacity, const QString& poles) const {
    return MotorValue(typeName, langPrefix, voltage, capacity, poles, QStringLiteral("Current"));
}

MotorCatalogue::Constants MotorCatalogue::MotorConstants(const QString& typeName, const QString& langPrefix, int volts,
                                                         const QString& capacity, const QString& poles) const {
    // CatalogueKw also drops trailing zeros, so a typed "1,50" finds the 1.5 section. MotorValue
    // changes only the decimal mark and would look for 1.50.
    const QString section =
        MotorSection(Series(typeName, langPrefix), QString::number(volts), CatalogueKw(capacity), poles);
    // Each key is read on its own, so one absent constant reads as Missing while the others keep
    // their values.
    const auto value = [&](const char* key) { return ini_.readString(section, QLatin1String(key), Missing); };
    return {value("R1"), value("R2"), value("M"), value("L0")};
}

}  // namespace store
