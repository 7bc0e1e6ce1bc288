#pragma once
// Whole text files as lines of bytes: CR LF or LF on read, CR LF on write, written
// through a temporary file so that a failed write leaves the old file whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// False when the file cannot be opened. A last line without an ending is kept;
// the empty text after a final line ending is not a line.
bool readLines(const QString& path, QList<QByteArray>& lines);
bool writeLines(const QString& path, const QStringList& lines);

}  // namespace platform
