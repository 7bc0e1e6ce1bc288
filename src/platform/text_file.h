#pragma once
// Whole text files as lines of bytes: CR LF or LF on read, CR LF on write, written
// through a temporary file so that a failed write leaves the old file whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// False when the file cannot be opened. A last line without an ending is kept;
// the empty text after a final line ending is not a line. `lastLineEnded` (when
// given) tells whether the file ends with a line end (CR or LF), or is empty: every file the
// program writes does, so one that does not may have been cut short.
bool readLines(const QString& path, QList<QByteArray>& lines, bool* lastLineEnded = nullptr);
bool writeLines(const QString& path, const QStringList& lines);

}  // namespace platform
