#pragma once
// The parameter data file and the CSV table as text: the header layouts, the data
// lines and the CSV rows. No windows and no questions here: the main window's file
// commands and the table's drop handler ask and report, these routines only read
// and write the format.
//
// Current layout ("###"), written by Save:
//   ###, type, capacity, CPU version, language, comment ("No Comments." for none),
//   blind flag "0"/"1", blind count, then one data line per parameter:
//   comNo,value,selectMark,blindMark
// Older layouts, read only: "##" (type, capacity, comment, blind flag, blind count,
// data from line 6) and "#" (type, capacity, comment, data from line 4).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

enum class ParaFileLayout { Current, Older, Oldest };

struct ParaFileHeader {
    ParaFileLayout layout = ParaFileLayout::Current;
    QString type;
    QString capacity;
    QString cpuVersion;      // "###" only
    QString language;        // "###" only
    QString comment;         // "No Comments." reads as the empty text
    bool hasBlind = false;   // "###" and "##"
    bool blindMode = false;
    int blindCount = 0;
    int firstDataLine = 8;
};

extern const char* const NoCommentsText;  // "No Comments."

enum class HeaderResult { Ok, UnknownLayout, BadBlindLine };

// Reads the header of a parameter data file. UnknownLayout when line 0 is none of
// "###", "##", "#"; BadBlindLine when the blind flag or count is not a whole number.
HeaderResult ReadParaFileHeader(const QList<QByteArray>& lines, ParaFileHeader& out);

struct ParaFileLine {
    int lineIndex = 0;  // in the file, from 0
    QString comNo;
    QString value;
    QString select;  // "0" when the field is empty or missing
    QString blind;   // the same
};

// The most data lines a file delivers: the store's limit, so that every line Save
// writes is read back. Open, a dropped file and the start with a file all stop here.
constexpr int MaxParaFileDataLines = 1500;

// The data lines from the header's first data line to the first empty line or the
// end, at most MaxParaFileDataLines of them.
QList<ParaFileLine> ReadParaFileData(const QList<QByteArray>& lines, const ParaFileHeader& header);

// True for a raw value a data line may carry: an optional "-" and decimal digits
// that fit 64 bits, and nothing else.
bool IsRawValueText(const QString& text);
// True for a selection or blind mark a data line may carry: "0" or "1".
bool IsMarkText(const QString& text);

// A field of a data line written so that the splitter reads it back as it
// stands: commas and blanks are quoted, quote characters doubled by its rule.
QString DataLineField(const QString& text);

// The text lines of a "###" file: the header from `header` (type, capacity, CPU
// version, language, comment, blind flag and count) and the given data lines.
QStringList WriteParaFileLines(const ParaFileHeader& header, const QList<ParaFileLine>& data);

// One CSV row: the cells joined by `separator`; a cell holding the separator, a
// quote, CR or LF is quoted, its quotes doubled, so the columns never shift.
QString CsvRow(const QStringList& cells, QChar separator);

}  // namespace store
