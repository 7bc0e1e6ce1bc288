/*
 * Wraps the byte-level field splitter in list-returning functions, decoding each field from UTF-8
 * after the splitter has removed quotes and blanks.
 */
#include "platform/data_line.h"

namespace platform {

QStringList SplitDataLine(const QByteArray& line, QChar pairChar) {
    QStringList fields;
    forEachDataField(line, pairChar.toLatin1(), [&](int, QByteArrayView bytes, bool) {
        fields << QString::fromUtf8(bytes);
    });
    return fields;
}

QStringList SplitCsvLine(const QString& line) { return SplitDataLine(line.toUtf8(), '"'); }

}  // namespace platform
