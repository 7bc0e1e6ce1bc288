#pragma once
// The data files' splitting rule without building a list: each field is handed
// over as bytes as soon as it ends, so that a loader converts only the fields it
// uses. Gives the fields SplitDataLine gives.
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

namespace store {

// Calls sink(k, bytes, endedByComma) for field k = 0, 1, ... of `line`; the last
// field (endedByComma false) always follows, empty or not. Returns the number of
// fields.
template <typename Sink>
int forEachDataField(QByteArrayView line, char pairChar, Sink&& sink) {
    // A field is never longer than the line.
    QVarLengthArray<char, 256> buffer(line.size() + 1);
    char* const field = buffer.data();
    char* end = field;
    bool quoted = false;
    int k = 0;
    const char* p = line.data();
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '"') {
            // A doubled quote adds pairChar; the second quote of the pair is then
            // read as a quote of its own.
            if (i + 1 < n && p[i + 1] == '"') *end++ = pairChar;
            else quoted = !quoted;
            continue;
        }
        if (!quoted) {
            if (c == ',') {
                sink(k++, QByteArrayView(field, end - field), true);
                end = field;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') continue;
        }
        *end++ = c;
    }
    sink(k, QByteArrayView(field, end - field), false);
    return k + 1;
}

// The text of a field. Texts of one ASCII character, most of a data file's
// fields, are shared instead of allocated each time.
inline QString fieldText(QByteArrayView bytes) {
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
        static const auto table = [] {
            QVarLengthArray<QString, 128> t;
            for (int c = 0; c < 128; ++c) t.append(QString(QChar(c)));
            return t;
        }();
        return table[static_cast<unsigned char>(bytes[0])];
    }
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

}  // namespace store
