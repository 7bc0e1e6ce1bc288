/*
 * Cuts a whole file into lines at LF, and writes texts back as UTF-8.
 */
#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

bool readLines(const QString& path, QList<QByteArray>& lines, bool* lastLineEnded) {
    lines.clear();
    if (lastLineEnded) *lastLineEnded = true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = f.readAll();
    // A file cut between CR and LF has lost nothing of its last line.
    if (lastLineEnded) *lastLineEnded = all.isEmpty() || all.endsWith('\n') || all.endsWith('\r');
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0) end = all.size();
        QByteArray line = all.mid(start, end - start);
        // One CR at most is dropped, and a CR inside a line does not split it.
        if (line.endsWith('\r')) line.chop(1);
        lines.append(line);
        // Stepping past the LF makes "a\n" one line and "a\n\n" two.
        start = end + 1;
    }
    return true;
}

bool writeLines(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& l : lines) {
        f.write(l.toUtf8());
        f.write("\r\n", 2);
    }
    // QSaveFile remembers a failed write and makes commit fail, so the writes above need no
    // checks.
    return f.commit();
}

}  // namespace platform
