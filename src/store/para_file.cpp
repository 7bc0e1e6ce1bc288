#include "store/para_file.h"

#include "platform/data_line.h"
#include "store/para_store.h"

namespace store {

const char* const NoCommentsText = "No Comments.";

static_assert(MaxParaFileDataLines == MaxParameters, "a file holds at most what the store holds");

namespace {

// A position outside the file reads as empty text, so the header reader needs no bounds checks; in
// a file cut short the missing blind lines then fail as numbers.
QString lineText(const QList<QByteArray>& lines, int i) {
    return i >= 0 && i < lines.size() ? QString::fromUtf8(lines[i]) : QString();
}

bool wholeNumber(const QString& text, int& out) {
    bool ok = false;
    out = text.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

HeaderResult ReadParaFileHeader(const QList<QByteArray>& lines, ParaFileHeader& out) {
    out = ParaFileHeader();
    const QString first = lineText(lines, 0);
    int commentLine = 0, blindLine = -1;
    if (first == "###") {
        out.layout = ParaFileLayout::Current;
        out.cpuVersion = lineText(lines, 3);
        out.language = lineText(lines, 4);
        commentLine = 5;
        blindLine = 6;
        out.firstDataLine = 8;
    } else if (first == "##") {
        out.layout = ParaFileLayout::Older;
        commentLine = 3;
        blindLine = 4;
        out.firstDataLine = 6;
    } else if (first == "#") {
        out.layout = ParaFileLayout::Oldest;
        commentLine = 3;
        out.firstDataLine = 4;
    } else {
        return HeaderResult::UnknownLayout;
    }
    out.type = lineText(lines, 1);
    out.capacity = lineText(lines, 2);
    out.comment = lineText(lines, commentLine);
    // The placeholder is dropped here and put back by WriteParaFileLines, so an empty comment
    // survives saving and loading.
    if (out.comment == QLatin1String(NoCommentsText)) out.comment.clear();
    if (blindLine >= 0) {
        int flag = 0, count = 0;
        // On failure the type, capacity and comment are already filled in, while hasBlind is still
        // false.
        if (!wholeNumber(lineText(lines, blindLine), flag) || !wholeNumber(lineText(lines, blindLine + 1), count))
            return HeaderResult::BadBlindLine;
        out.hasBlind = true;
        out.blindMode = flag != 0;
        out.blindCount = count;
    }
    return HeaderResult::Ok;
}

QList<ParaFileLine> ReadParaFileData(const QList<QByteArray>& lines, const ParaFileHeader& header) {
    QList<ParaFileLine> out;
    for (int i = header.firstDataLine; i < lines.size() && out.size() < MaxParaFileDataLines; ++i) {
        // Only a line of zero bytes ends the data; a line holding just a blank still gives a
        // record.
        if (lines[i].isEmpty()) break;
        const QStringList f = platform::SplitCsvLine(QString::fromUtf8(lines[i]));
        ParaFileLine l;
        l.lineIndex = i;
        // value(n) gives an empty text past the end of the list, so a short line such as 0001,5
        // gets "0" for both marks.
        l.comNo = f.value(0);
        l.value = f.value(1);
        l.select = f.value(2).isEmpty() ? QStringLiteral("0") : f.value(2);
        l.blind = f.value(3).isEmpty() ? QStringLiteral("0") : f.value(3);
        out << l;
    }
    return out;
}

bool IsRawValueText(const QString& text) {
    // Every character is looked at: a converter that stops early (at a NUL, say)
    // would let the rest of the field into the store.
    const qsizetype digits = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Refuses the empty text and a lone "-".
    if (text.size() == digits) return false;
    for (qsizetype i = digits; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return false;
    bool ok = false;
    // Digits alone do not bound the size: 9223372036854775807 passes, 9223372036854775808
    // overflows and is refused here.
    text.toLongLong(&ok);
    return ok;
}

bool IsMarkText(const QString& text) { return text == QLatin1String("0") || text == QLatin1String("1"); }

namespace {

bool splitsField(QChar c) {
    return c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\v') || c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

}  // namespace

QString DataLineField(const QString& text) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            // The splitter reads n + 1 quotes as n quote characters and one switch.
            qsizetype run = 0;
            for (; i < text.size() && text.at(i) == QLatin1Char('"'); ++i) ++run;
            // A run of one quote is written as two. The run also switches the splitter's quoting,
            // so the flag has to turn with it.
            out += QString(run + 1, QLatin1Char('"'));
            quoted = !quoted;
            continue;
        }
        const bool split = splitsField(c);
        // For a,b the comma opens the quoting and the b closes it, giving a","b with only the
        // comma inside quotes.
        if (split != quoted) {
            // Quotes open before a comma or blank and close after it. (A comma or
            // blank right behind quote characters that closed the quoting cannot be
            // written; no reader puts a quote into the store.)
            if (split || (i > 0 && text.at(i - 1) != QLatin1Char('"'))) {
                out += QLatin1Char('"');
                quoted = split;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QStringList WriteParaFileLines(const ParaFileHeader& header, const QList<ParaFileLine>& data) {
    QStringList out;
    out << QStringLiteral("###") << header.type << header.capacity << header.cpuVersion << header.language
        << (header.comment.isEmpty() ? QString::fromLatin1(NoCommentsText) : header.comment)
        << QString(header.blindMode ? "1" : "0") << QString::number(header.blindCount);
    for (const ParaFileLine& l : data)
        out << DataLineField(l.comNo) + ',' + DataLineField(l.value) + ',' + DataLineField(l.select) + ',' +
                   DataLineField(l.blind);
    return out;
}

QString CsvRow(const QStringList& cells, QChar separator) {
    QStringList quoted;
    for (const QString& c : cells) {
        if (c.contains(separator) || c.contains('"') || c.contains('\r') || c.contains('\n')) {
            QString q = c;
            // Inner quotes are doubled before the outer pair goes on, otherwise that pair would be
            // doubled too: a"b becomes "a""b".
            q.replace('"', QStringLiteral("\"\""));
            quoted << '"' + q + '"';
        } else {
            quoted << c;
        }
    }
    return quoted.join(separator);
}

}  // namespace store
