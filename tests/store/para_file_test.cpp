/*
 * Checks how parameter files are written and read back, and how single fields and table rows are
 * quoted. Reading takes two steps: ReadParaFileHeader recognises the layout and notes where the
 * data begins, then ReadParaFileData uses that header to collect the parameter lines. The tests
 * work on lists of lines in memory, so no file is touched. The text checks and the quoting
 * functions are tested separately, as they need no header.
 */
#include <gtest/gtest.h>

#include "store/para_file.h"
#include "store/para_store.h"

using namespace store;

namespace {

// The readers take undecoded bytes while the writer returns strings, so this encodes each line as
// UTF-8, without line ends.
QList<QByteArray> bytes(const QStringList& lines) {
    QList<QByteArray> out;
    for (const QString& l : lines) out << l.toUtf8();
    return out;
}

}  // namespace

TEST(ParaFile, AFullSetOf1500ParametersSurvivesWriteAndRead) {
    ParaFileHeader h;
    h.type = "QV7";
    h.capacity = "2-1A5";
    h.cpuVersion = "100";
    h.language = "English";
    h.comment = "";
    h.blindMode = true;
    h.blindCount = 3;
    QList<ParaFileLine> data;
    // Numbers run in hex from 0000 to 05DB and values from -300 to 10193. The two marks repeat
    // with periods of two and three, so swapped or shifted columns would show up in the comparison
    // below.
    for (int i = 0; i < 1500; ++i)
        data << ParaFileLine{0, QString("%1").arg(i, 4, 16, QChar('0')).toUpper(), QString::number(i * 7 - 300),
                             i % 2 ? "1" : "0", i % 3 ? "0" : "1"};
    const QStringList written = WriteParaFileLines(h, data);
    // Eight header lines and 1500 data lines.
    ASSERT_EQ(written.size(), 1508);
    EXPECT_EQ(written.mid(0, 8), QStringList({"###", "QV7", "2-1A5", "100", "English", "No Comments.", "1", "3"}));
    EXPECT_EQ(written[8], "0000,-300,0,1");

    ParaFileHeader r;
    // The header has to be read first, because the data reader depends on the first data line
    // found here.
    ASSERT_EQ(ReadParaFileHeader(bytes(written), r), HeaderResult::Ok);
    EXPECT_EQ(r.layout, ParaFileLayout::Current);
    EXPECT_EQ(r.type, "QV7");
    EXPECT_EQ(r.cpuVersion, "100");
    EXPECT_EQ(r.comment, "");  // "No Comments." is the empty comment
    EXPECT_TRUE(r.blindMode);
    EXPECT_EQ(r.blindCount, 3);
    const QList<ParaFileLine> back = ReadParaFileData(bytes(written), r);
    ASSERT_EQ(back.size(), 1500);  // every line Save wrote, not 1492
    for (int i = 0; i < 1500; ++i) {
        EXPECT_EQ(back[i].comNo, data[i].comNo);
        EXPECT_EQ(back[i].value, data[i].value);
        EXPECT_EQ(back[i].select, data[i].select);
        EXPECT_EQ(back[i].blind, data[i].blind);
    }
}

// The first line alone selects the layout: three marks mean 8 header lines, two mean 6, and one
// means 4 with no blind lines. It must match exactly, so a leading blank makes the layout unknown.
TEST(ParaFile, HeaderLayouts) {
    struct Case {
        const char* what;
        QStringList lines;
        HeaderResult result;
        ParaFileLayout layout;
        QString comment;
        bool hasBlind;
        int blindCount;
        int firstData;
    } cases[] = {
        {"current", {"###", "T", "C", "V", "L", "hello", "0", "2", "0011,5,0,0"}, HeaderResult::Ok,
         ParaFileLayout::Current, "hello", true, 2, 8},
        {"older", {"##", "T", "C", "note", "1", "4", "0011,5"}, HeaderResult::Ok, ParaFileLayout::Older, "note", true,
         4, 6},
        {"oldest", {"#", "T", "C", "No Comments.", "0011,5"}, HeaderResult::Ok, ParaFileLayout::Oldest, "", false, 0,
         4},
        {"blanks count", {" ###", "T"}, HeaderResult::UnknownLayout, ParaFileLayout::Current, "", false, 0, 8},
        {"empty file", {}, HeaderResult::UnknownLayout, ParaFileLayout::Current, "", false, 0, 8},
        {"blind flag not a number", {"##", "T", "C", "c", "x", "4"}, HeaderResult::BadBlindLine,
         ParaFileLayout::Older, "c", false, 0, 6},
        {"blind count missing", {"###", "T", "C", "V", "L", "c", "1"}, HeaderResult::BadBlindLine,
         ParaFileLayout::Current, "c", false, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParaFileHeader h;
        ASSERT_EQ(ReadParaFileHeader(bytes(c.lines), h), c.result);
        // After an unknown layout the remaining header fields are not part of the contract checked
        // here.
        if (c.result == HeaderResult::UnknownLayout) continue;
        EXPECT_EQ(h.layout, c.layout);
        EXPECT_EQ(h.type, "T");
        EXPECT_EQ(h.capacity, "C");
        EXPECT_EQ(h.comment, c.comment);
        EXPECT_EQ(h.hasBlind, c.hasBlind);
        if (c.result == HeaderResult::Ok) {
            EXPECT_EQ(h.blindCount, c.blindCount);
        }
        // The data start is set even when the blind lines are bad: 6 for the older layout and 8
        // for the current one.
        EXPECT_EQ(h.firstDataLine, c.firstData);
    }
}

// Data starts at index 4 in this layout. The empty line at index 7 ends it, so 0014 is not read
// although it is well formed. A mark that is left out and one that is empty, as in "0013,8,,1",
// both become "0".
TEST(ParaFile, DataLinesEndAtAnEmptyLineAndMissingMarksReadAsZero) {
    const QStringList lines = {"#", "T", "C", "c", "11,5", "0012,7,1", "0013,8,,1", "", "0014,9,0,0"};
    ParaFileHeader h;
    ASSERT_EQ(ReadParaFileHeader(bytes(lines), h), HeaderResult::Ok);
    const QList<ParaFileLine> d = ReadParaFileData(bytes(lines), h);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].comNo, "11");  // padded by the look-up, not here
    EXPECT_EQ(d[0].value, "5");
    EXPECT_EQ(d[0].select, "0");
    EXPECT_EQ(d[0].blind, "0");
    EXPECT_EQ(d[1].select, "1");
    EXPECT_EQ(d[2].select, "0");
    EXPECT_EQ(d[2].blind, "1");
    // The index counts from zero over the whole file, header included.
    EXPECT_EQ(d[2].lineIndex, 6);
}

TEST(ParaFile, RawValueTextsAndMarks) {
    // Accepted is an optional minus followed by digits, within the signed 64-bit range.
    // 9223372036854775807 is the largest such number, and one more is refused.
    for (const char* good : {"0", "-1", "65535", "4294967295", "-2147483648", "9223372036854775807"})
        EXPECT_TRUE(IsRawValueText(good)) << good;
    for (const char* bad : {"", "-", "1.5", "abc", "12x", " 5", "5 ", "+5", "--5", "0x10", "1e3",
                            "9223372036854775808"})
        EXPECT_FALSE(IsRawValueText(bad)) << bad;
    // All of the field counts, also what follows a NUL.
    EXPECT_FALSE(IsRawValueText(QString("7") + QChar(0) + "\"12"));
    // A check that went through a C string would stop at the NUL and see just "7".
    EXPECT_FALSE(IsRawValueText(QString("7") + QChar(0)));

    EXPECT_TRUE(IsMarkText("0"));
    EXPECT_TRUE(IsMarkText("1"));
    for (const char* bad : {"", "2", "01", "a,b", "-0", "1 "}) EXPECT_FALSE(IsMarkText(bad)) << bad;
}

TEST(ParaFile, EveryFieldIsWrittenSoThatTheSplitterReadsItBack) {
    for (const char* text : {"plain", "-5", "", "a,b", "0 1", "\t", "a, b ,c", "x\"y", "\"", "\"\"", "a\"b c",
                             "\"a,b", ",\"", "a b\"c,d", "7\"x,0"}) {
        const QString t = QString::fromUtf8(text);
        // A field must come back as exactly one entry. An unquoted "a,b" would split in two, and
        // the empty text has to give one empty field, not an empty list.
        EXPECT_EQ(SplitCsvLine(DataLineField(t)), QStringList{t}) << text << " written as "
                                                                   << DataLineField(t).toStdString();
    }
    // A whole data line keeps its four fields.
    ParaFileHeader h;
    // The writer does not judge marks. "a,b" is no valid mark by IsMarkText, yet it is written and
    // stays in its own column.
    const QStringList written = WriteParaFileLines(h, {ParaFileLine{0, "0011", "7", "a,b", "0 1"}});
    EXPECT_EQ(SplitCsvLine(written.last()), QStringList({"0011", "7", "a,b", "0 1"}));
}

TEST(ParaFile, CsvRowsQuoteWhatWouldShiftTheColumns) {
    struct Case {
        QStringList cells;
        QChar sep;
        const char* row;
    } cases[] = {
        {{"Acc", "0001", "ACC", "    1.50", "", ""}, ',', "Acc,0001,ACC,    1.50,,"},
        {{"Acc", "    1,50"}, ';', "Acc;    1,50"},
        {{"a,b", "c"}, ',', "\"a,b\",c"},
        {{"a;b", "c"}, ';', "\"a;b\";c"},
        {{"a;b", "c"}, ',', "a;b,c"},
        {{"say \"hi\"", "x"}, ',', "\"say \"\"hi\"\"\",x"},
        {{"two\nlines", "x"}, ',', "\"two\nlines\",x"},
    };
    // Quoting depends on the separator in use: "a;b" is quoted in a semicolon row and left bare in
    // a comma row, and "1,50" the other way round. Quotes inside a cell are doubled, a line break
    // stays inside the quoted cell, and leading blanks alone need no quotes.
    for (const Case& c : cases) EXPECT_EQ(CsvRow(c.cells, c.sep), QString::fromUtf8(c.row)) << c.row;
}
