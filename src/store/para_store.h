#pragma once
// Lookups every part of the program uses to find a parameter and its shipment
// value, and the line splitter of the data files.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Index of the parameter with that communication number (padded with leading "0"
// to four characters), or -1 when the type lacks it.
int FindParaIndex(const QString& comNo);

// The shipment value of the parameter at `index`, following DIndex references.
// An invalid rule, a broken reference or a reference cycle shows message 8 once
// and gives "Err.". The result is also stored in `out`.
QString ResolveParaDefault(const QString& comNo, int index, QString& out);
QString ResolveParaDefault(int index);

// Splits one data line: quotes group, blanks outside quotes are dropped, a comma
// outside quotes ends a field, and a doubled quote adds `pairChar` to the field.
QStringList SplitDataLine(const QByteArray& line, QChar pairChar);

// The parameter data file's splitter: a doubled quote gives a quote; every field,
// the last and empty ones too, is returned.
QStringList SplitCsvLine(const QString& line);
