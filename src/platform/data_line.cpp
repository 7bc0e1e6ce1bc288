#include "platform/data_line.h"

namespace platform {

QStringList SplitDataLine(const QByteArray& line, QChar pairChar) {
    QStringList fields;
    QByteArray cur;
    bool quoted = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '"') {
            if (i + 1 < n && line[i + 1] == '"') {
                cur += pairChar.toLatin1();
                // The second quote of the pair is then read as a quote of its own.
                continue;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == ',') {
            fields << QString::fromUtf8(cur);
            cur.clear();
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')) continue;
        cur += c;
    }
    fields << QString::fromUtf8(cur);
    return fields;
}

QStringList SplitCsvLine(const QString& line) { return SplitDataLine(line.toUtf8(), '"'); }

}  // namespace platform
