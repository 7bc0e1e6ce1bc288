#include "store/motor_catalogue.h"

#include "store/motor_constants.h"

namespace store {

const QString MotorCatalogue::FallbackSeries = QStringLiteral("Quenmark");
const QString MotorCatalogue::Missing = QStringLiteral("Err.");

namespace {

QString typeSection(const QString& langPrefix) { return QStringLiteral("Type(%1)").arg(langPrefix); }

}  // namespace

MotorCatalogue::MotorCatalogue(const QString& path) : ini_(path) {}

QStringList MotorCatalogue::Capacities() const { return ini_.sectionKeys(QStringLiteral("Form")); }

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
    return QStringLiteral("%1(%2V-%3kW-%4p)").arg(series, voltage, capacity, poles);
}

QString MotorCatalogue::MotorValue(const QString& typeName, const QString& langPrefix, const QString& voltage,
                                   const QString& capacity, const QString& poles, const QString& key) const {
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
    const QString section =
        MotorSection(Series(typeName, langPrefix), QString::number(volts), CatalogueKw(capacity), poles);
    const auto value = [&](const char* key) { return ini_.readString(section, QLatin1String(key), Missing); };
    return {value("R1"), value("R2"), value("M"), value("L0")};
}

}  // namespace store
