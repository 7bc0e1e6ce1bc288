#pragma once
// The motor catalogue of the working folder ("Motor.ini" under "dat"): the motor
// capacities offered in the dialogs, the motor type names of each language with
// the series each stands for, and per series, voltage, capacity and poles the data
// of one motor (rated current, rated voltage, motor constants). Read only; the
// file is opened anew by each reader, so what the dialogs show is what the file
// holds now.
#include <QString>
#include <QStringList>

#include "platform/ini_file.h"

namespace store {

class MotorCatalogue {
public:
    // The series of a type name the catalogue does not list.
    static const QString FallbackSeries;
    // What a missing value reads as.
    static const QString Missing;

    explicit MotorCatalogue(const QString& path);

    // The key names of [Form], in file order: the capacity list, as shown (in the
    // language's decimal mark, "1,5" where it shows a decimal comma).
    QStringList Capacities() const;
    // A capacity as the list shows it: the catalogue's text in the language's
    // decimal mark.
    static QString ShownCapacity(const QString& catalogueText);
    // A capacity in kW as the list shows it: the shortest decimal text (0.75, 1.5,
    // 11) in the language's decimal mark.
    static QString ShownCapacity(double kw);
    // The type names of the language with this prefix ("Eng"), in file order;
    // empty when the language has no type section.
    QStringList TypeNames(const QString& langPrefix) const;
    // The series a type name stands for; `fallback` for a name not listed.
    QString Series(const QString& typeName, const QString& langPrefix,
                   const QString& fallback = FallbackSeries) const;
    // "Series(200V-0.75kW-4p)": the texts are taken as they stand, but for a
    // decimal comma (as shown) read as the catalogue's point, so a text in another
    // form than the catalogue's finds no section.
    static QString MotorSection(const QString& series, const QString& voltage, const QString& capacity,
                                const QString& poles);
    // A value of a motor's section ("Current", "Voltage", "R1", "R2", "M", "L0");
    // Missing when the section or the key is not there. A key with an empty
    // value gives the empty text.
    QString MotorValue(const QString& typeName, const QString& langPrefix, const QString& voltage,
                       const QString& capacity, const QString& poles, const QString& key) const;
    // The rated current in A as text (MotorValue of "Current").
    QString RatedCurrent(const QString& typeName, const QString& langPrefix, const QString& voltage,
                         const QString& capacity, const QString& poles) const;
    // A value of the section MotorSection names for a series already chosen.
    QString SeriesValue(const QString& series, const QString& voltage, const QString& capacity,
                        const QString& poles, const QString& key) const;

    // The motor constants of the motor a dialog names by its texts: the capacity
    // as a person typed or chose it (written as the catalogue writes it,
    // CatalogueKw), the voltage as a whole number. Missing for each key the
    // catalogue lacks.
    struct Constants {
        QString r1, r2, m, l0;  // mOhm, mOhm, mH, mH
    };
    Constants MotorConstants(const QString& typeName, const QString& langPrefix, int volts,
                             const QString& capacity, const QString& poles) const;

private:
    platform::IniFile ini_;
};

}  // namespace store
