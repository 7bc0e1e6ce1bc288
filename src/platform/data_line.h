#pragma once
// The line splitters of the data files (type data, capacity data, parameter data).
// They work on bytes: UTF-8 never puts a comma or a quote inside a character.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

// Splits one data line: quotes group, blanks outside quotes are dropped, a comma
// outside quotes ends a field, and a doubled quote adds `pairChar` to the field.
QStringList SplitDataLine(const QByteArray& line, QChar pairChar);

// The parameter data file's splitter: a doubled quote gives a quote; every field,
// the last and empty ones too, is returned.
QStringList SplitCsvLine(const QString& line);

}  // namespace platform
