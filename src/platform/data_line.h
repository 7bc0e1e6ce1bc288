#pragma once
// The line splitters of the data files (type data, capacity data, parameter data).
// They work on bytes: UTF-8 never puts a comma or a quote inside a character.
#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

// The splitting rule of the data files, without building a list: each field is
// handed over as bytes as soon as it ends, so that a loader converts only the
// fields it uses.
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


// Splits one data line: quotes group, blanks outside quotes are dropped, a comma
// outside quotes ends a field, and a doubled quote adds `pairChar` to the field.
QStringList SplitDataLine(const QByteArray& line, QChar pairChar);

// The parameter data file's splitter: a doubled quote gives a quote; every field,
// the last and empty ones too, is returned.
QStringList SplitCsvLine(const QString& line);

}  // namespace platform
