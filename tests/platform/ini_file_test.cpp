/*
 * Checks reading and in-place editing of ini files by writing raw bytes into a temporary folder,
 * working on them through IniFile and comparing the bytes left on disk. An IniFile answers from
 * what it read when it was made or last reloaded, and a successful write reaches the file at once,
 * so a second object on the same path shows what was really stored. Names are matched without
 * regard to case, and the first section or key of a name is the one used. An edit keeps the text
 * of the other lines but gives them CR LF ends, while a write that changes nothing leaves the file
 * as it is. Further tests cover the integer syntax, ini text held in memory and the noticing of
 * files changed on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ini_file.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

using platform::IniFile;

namespace {
// An absent file reads as empty bytes, so a comparison with the expected text then fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

TEST(IniFile, NamesIgnoreCaseAndKeysComeInFileOrder) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[General]\r\nMessage2=b\r\nmessage1=a\r\nZeta=z\r\n[other]\nX=1\n");
    const IniFile ini(wd.file("a.ini"));
    // The keys keep the file's order and spelling: Message2 stays before message1, although
    // sorting would swap them.
    EXPECT_EQ(ini.sectionKeys("general"), QStringList({"Message2", "message1", "Zeta"}));
    EXPECT_EQ(ini.readString("GENERAL", "MESSAGE1", "-"), "a");
    EXPECT_EQ(ini.readString("Other", "x", "-"), "1");
    EXPECT_EQ(ini.sections(), QStringList({"General", "other"}));
}

TEST(IniFile, MissingThingsGiveTheCallersDefault) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\nText=hello\nNum=12\nBad=12abc\nEmpty=\nHex=$1F\nNeg=-7\n");
    const IniFile ini(wd.file("a.ini"));
    // An object on an absent file is usable and answers each question with the default or an empty
    // list.
    const IniFile none(wd.file("absent.ini"));
    EXPECT_EQ(ini.readString("S", "Nope", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Nope", "Text", "dflt"), "dflt");
    EXPECT_EQ(none.readString("S", "Text", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("S", "Empty", "dflt"), "");  // present but empty is not missing
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Num", 12}, {"Bad", 999}, {"Empty", 999}, {"Text", 999}, {"Hex", 31}, {"Neg", -7}, {"Nope", 999}};
    // 999 stands in none of the values, so it can only be the default. The whole text has to be a
    // number: 12abc is not read as 12, and an empty value is not 0. $1F is hexadecimal, 1 * 16 +
    // 15 = 31.
    for (const Case& c : cases) EXPECT_EQ(ini.readInteger("S", c.key, 999), c.expected) << c.key;
    EXPECT_TRUE(ini.readBool("S", "Num", false));
    // A bool is read as an integer and is true when that is not zero, so -7 counts as true.
    EXPECT_FALSE(ini.readBool("S", "Neg", false) == false);
    EXPECT_TRUE(ini.readBool("S", "Bad", true));  // not an integer: the default
    EXPECT_EQ(none.sectionKeys("S"), QStringList());
}

TEST(IniFile, WritingKeepsOtherLinesCommentsAndOrderWithCrLf) {
    testing_ui::TempWorkDir wd;
    wd.write("s.ini", "; settings\n[Comms]\nPrtocol=0\n; the port\nCommport=3\n[File]\nSavePath=/x\n");
    {
        IniFile ini(wd.file("s.ini"));
        // The key is found in spite of its case, and its line keeps the file's spelling: the key
        // list below still says Commport.
        ASSERT_TRUE(ini.writeInteger("comms", "commport", 5));
        ASSERT_TRUE(ini.writeString("Default", "LangNo", "0"));
        ASSERT_TRUE(ini.writeBool("Comms", "Douhou", true));
    }
    const QByteArray out = readAll(wd.file("s.ini"));
    EXPECT_FALSE(out.contains("\n\n\n"));
    // Each CR LF also counts as one LF, so equal counts mean that no line is left with a bare LF.
    EXPECT_EQ(out.count("\n"), out.count("\r\n")) << out.constData();
    EXPECT_TRUE(out.contains("; settings")) << out.constData();
    EXPECT_TRUE(out.contains("; the port")) << out.constData();
    EXPECT_TRUE(out.indexOf("Prtocol") < out.indexOf("Commport"));
    EXPECT_TRUE(out.indexOf("[Comms]") < out.indexOf("[File]"));
    const IniFile back(wd.file("s.ini"));
    EXPECT_EQ(back.readInteger("Comms", "Commport", 0), 5);
    EXPECT_EQ(back.readString("File", "SavePath", ""), "/x");
    EXPECT_EQ(back.readString("Default", "LangNo", ""), "0");
    // A true value is stored as the digit 1, which readBool and readInteger can both read.
    EXPECT_EQ(back.readString("Comms", "Douhou", ""), "1");
    EXPECT_EQ(back.sectionKeys("Comms"), QStringList({"Prtocol", "Commport", "Douhou"}));
}

TEST(IniFile, EraseSectionAndDeleteKey) {
    testing_ui::TempWorkDir wd;
    wd.write("s.ini", "[Pid]\nA=1\nB=2\n[Keep]\nC=3\n");
    IniFile ini(wd.file("s.ini"));
    ASSERT_TRUE(ini.deleteKey("Pid", "A"));
    // Asked of a new object, so the answer does not rest on the state of the one that did the
    // deleting.
    EXPECT_EQ(IniFile(wd.file("s.ini")).sectionKeys("Pid"), QStringList({"B"}));
    ASSERT_TRUE(ini.eraseSection("pid"));
    const IniFile back(wd.file("s.ini"));
    EXPECT_FALSE(back.sectionExists("Pid"));
    EXPECT_EQ(back.readInteger("Keep", "C", 0), 3);
}

// Quotes go only as a matching pair around the whole value, double or single. A value with just an
// opening quote keeps it.
TEST(IniFile, QuotedValuesLoseOnePairOfQuotes) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\nQ=\"a, b\"\nR='x'\nT=\"half\n");
    const IniFile ini(wd.file("a.ini"));
    EXPECT_EQ(ini.readString("S", "Q", ""), "a, b");
    EXPECT_EQ(ini.readString("S", "R", ""), "x");
    EXPECT_EQ(ini.readString("S", "T", ""), "\"half");
}

namespace {
QByteArray fileText(const QString& path) { return readAll(path); }

// The file's lines without their ends.
QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    // Text that ends in a line feed splits into one empty piece too many: "a\nb\n" gives a, b and
    // an empty one. Dropping it makes the line counts right whether or not the file has a final
    // line end.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Just one CR is taken off each line, the one belonging to its end. Any other CR is content
    // and must stay comparable.
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}
}  // namespace

// Each case is one write to a new file, compared byte for byte. A changed line is written anew as
// key=value, so "  Commport = 3 " becomes "Commport=5", while an unchanged value keeps even its
// odd spacing.
TEST(IniFile, WritingChangesOnlyTheLineOfTheKey) {
    struct Case {
        const char* what;
        QByteArray in;
        const char* section;
        const char* key;
        const char* value;
        QByteArray out;
        // Differs from value where the text can't be stored as given: the CR and the LF in
        // "two\r\nlines" each become a blank, so two blanks come back.
        const char* readBack;
    } cases[] = {
        {"changed key rewritten in place, odd spacing and comments kept",
         "; top\r\n[Comms]\r\nPrtocol = 0\r\n\r\n  Commport = 3 \r\n;  the port\r\n\r\n[File]\r\nSavePath=/x\r\n",
         "comms", "COMMPORT", "5",
         "; top\r\n[Comms]\r\nPrtocol = 0\r\n\r\nCommport=5\r\n;  the port\r\n\r\n[File]\r\nSavePath=/x\r\n", "5"},
        {"LF lines are written with CR LF, blank lines not doubled", "[A]\nKey = v\nKey2=w\n\n\n[B]\n", "A", "Key2",
         "z", "[A]\r\nKey = v\r\nKey2=z\r\n\r\n\r\n[B]\r\n", "z"},
        {"an unchanged value leaves its line alone", "[A]\r\n  Key =  v  \r\nK2=w\r\n", "a", "key", "v",
         "[A]\r\n  Key =  v  \r\nK2=w\r\n", "v"},
        {"new key after the section's last entry, before what leads into the next",
         "[A]\r\nx=1\r\n; about x\r\nJunk line\r\n\r\n; B next\r\n[B]\r\ny=2\r\n", "A", "New", "n",
         "[A]\r\nx=1\r\n; about x\r\nJunk line\r\nNew=n\r\n\r\n; B next\r\n[B]\r\ny=2\r\n", "n"},
        {"new key in the last section of a file without a final line end", "[A]\r\nx=1", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n", "2"},
        {"new key in a section with no entries", "[S]\r\n[T]\r\nz=1\r\n", "s", "k", "1", "[S]\r\nk=1\r\n[T]\r\nz=1\r\n",
         "1"},
        {"new section at the end of the file", "[A]\nx=1\n\n", "New Sec", "k", "v",
         "[A]\r\nx=1\r\n\r\n[New Sec]\r\nk=v\r\n", "v"},
        {"empty file", "", "S", "K", "V", "[S]\r\nK=V\r\n", "V"},
        {"mixed line ends and a lone CR inside a line", "[S]\r\nA=1\nB=x\ry\r\n", "S", "A", "2",
         "[S]\r\nA=2\r\nB=x\ry\r\n", "2"},
        {"line ends inside a value do not split the line", "[S]\r\n", "S", "K", "two\r\nlines",
         "[S]\r\nK=two  lines\r\n", "two  lines"},
        {"UTF-8 text written as it is", "[S]\r\nK=a\r\n", "S", "K", "Grüße", "[S]\r\nK=Grüße\r\n", "Grüße"},
    };
    for (const Case& c : cases) {
        testing_ui::TempWorkDir wd;
        wd.write("a.ini", c.in);
        IniFile ini(wd.file("a.ini"));
        ASSERT_TRUE(ini.writeString(c.section, c.key, QString::fromUtf8(c.value))) << c.what;
        EXPECT_EQ(fileText(wd.file("a.ini")), c.out) << c.what;
        // Read by a new object and then by the writing one: both must give the stored form, so the
        // writer may not go on answering with the text it was handed.
        EXPECT_EQ(IniFile(wd.file("a.ini")).readString(c.section, c.key, "-"), QString::fromUtf8(c.readBack)) << c.what;
        EXPECT_EQ(ini.readString(c.section, c.key, "-"), QString::fromUtf8(c.readBack)) << c.what;
    }
}

TEST(IniFile, SavingAgainAndAgainNeverGrowsTheFile) {
    testing_ui::TempWorkDir wd;
    wd.write("s.ini", "; settings\n\n[Comms]\nCommport = 3\n\n[Default]\nLangNo=0\n\n");
    // The four writes cover a key that exists, one that is new in the first round, a value that
    // stays the same and a section that has to be created.
    auto round = [&](IniFile& ini, int i) {
        ASSERT_TRUE(ini.writeInteger("Comms", "Commport", i % 2));
        ASSERT_TRUE(ini.writeInteger("Comms", "Baud", 9600));
        ASSERT_TRUE(ini.writeString("Default", "LangNo", "0"));
        ASSERT_TRUE(ini.writeBool("Other", "Flag", true));
    };
    {
        IniFile ini(wd.file("s.ini"));
        round(ini, 0);
    }
    const QByteArray once = fileText(wd.file("s.ini"));
    // The blank line that ended the file now stands before the new section, and no second one is
    // added.
    EXPECT_EQ(once,
              "; settings\r\n\r\n[Comms]\r\nCommport=0\r\nBaud=9600\r\n\r\n[Default]\r\nLangNo=0\r\n\r\n"
              "[Other]\r\nFlag=1\r\n");
    for (int i = 1; i <= 20; ++i) {
        IniFile ini(wd.file("s.ini"));  // a fresh reading each time, as the program opens it
        // i * 2 is even, so Commport is written as 0 again each time (i = 3 gives 6 % 2 = 0).
        // Every round repeats the first one's values, and any byte more would be growth.
        round(ini, i * 2);
    }
    EXPECT_EQ(fileText(wd.file("s.ini")), once);
}

TEST(IniFile, WritingWhatTheFileHoldsLeavesItUntouched) {
    testing_ui::TempWorkDir wd;
    // Line ends of its own: any rewrite would turn them into CR LF.
    wd.write("s.ini", "[S]\nA=1\n[T]\nB=x\n");
    IniFile ini(wd.file("s.ini"));
    EXPECT_TRUE(ini.writeString("S", "A", "1"));
    // The same value by another route: names in other case and a number instead of text still
    // match the line A=1.
    EXPECT_TRUE(ini.writeInteger("s", "a", 1));
    // Erasing a section that isn't there counts as success, since the wanted state already holds.
    EXPECT_TRUE(ini.eraseSection("None"));
    EXPECT_EQ(fileText(wd.file("s.ini")), "[S]\nA=1\n[T]\nB=x\n");
    EXPECT_TRUE(ini.writeString("T", "B", "y"));
    // The first real change gives the whole file CR LF ends, the lines of the untouched section
    // included.
    EXPECT_EQ(fileText(wd.file("s.ini")), "[S]\r\nA=1\r\n[T]\r\nB=y\r\n");
}

TEST(IniFile, AFailedWriteIsReportedAndForgotten) {
    testing_ui::TempWorkDir wd;
    wd.write("d/s.ini", "[S]\r\nA=1\r\n");
    // Made while the file still exists, so the object holds A=1 through the failures below.
    IniFile ini(wd.file("d/s.ini"));
    // The folder is replaced by a file, so nothing can be written into it.
    ASSERT_TRUE(QDir(wd.file("d")).removeRecursively());
    wd.write("d", "not a folder");
    EXPECT_FALSE(ini.writeString("S", "A", "2"));
    EXPECT_FALSE(ini.writeString("S", "B", "3"));
    // After a failed write the object is back at what it held before: neither the changed A nor
    // the new B may show, or the next successful write would bring them into the file.
    EXPECT_EQ(ini.readString("S", "A", "-"), "1");
    EXPECT_FALSE(ini.valueExists("S", "B"));

    ASSERT_TRUE(QFile::remove(wd.file("d")));
    ASSERT_TRUE(QDir().mkpath(wd.file("d")));
    ASSERT_TRUE(ini.writeString("S", "C", "4"));
    // The old file went with its folder, so this one is made from what the object holds: A=1 from
    // the first reading and the new C. A=2 and B=3 from the failed writes are absent.
    EXPECT_EQ(fileText(wd.file("d/s.ini")), "[S]\r\nA=1\r\nC=4\r\n");
}

// Deleting takes all entries or sections of that name, not just the first. If only A=1 went, the
// a=2 behind it would become the value in use. The blank line that closes an erased section goes
// with it, and a comment before its header stays.
TEST(IniFile, DeletingTouchesOnlyTheLinesOfWhatGoes) {
    struct Case {
        const char* what;
        QByteArray in;
        const char* section;
        const char* key;  // null: erase the section
        QByteArray out;
    } cases[] = {
        {"key", "[P]\r\nA = 1\r\n; keep\r\nB=2\r\n\r\n[K]\r\nC=3\r\n", "p", "a", "[P]\r\n; keep\r\nB=2\r\n\r\n[K]\r\nC=3\r\n"},
        {"key written twice", "[P]\r\nA=1\r\na=2\r\n[K]\r\nA=3\r\n", "P", "A", "[P]\r\n[K]\r\nA=3\r\n"},
        {"section, comment before it kept", "; head\n[P]\nA=1\n\n[K]\nC=3\n", "P", nullptr, "; head\r\n[K]\r\nC=3\r\n"},
        {"section written twice", "[P]\r\nA=1\r\n[K]\r\nC=3\r\n[p]\r\nB=2\r\n", "P", nullptr, "[K]\r\nC=3\r\n"},
    };
    for (const Case& c : cases) {
        testing_ui::TempWorkDir wd;
        wd.write("a.ini", c.in);
        IniFile ini(wd.file("a.ini"));
        // A null key selects the erasing of the whole section.
        ASSERT_TRUE(c.key ? ini.deleteKey(c.section, c.key) : ini.eraseSection(c.section)) << c.what;
        EXPECT_EQ(fileText(wd.file("a.ini")), c.out) << c.what;
        if (c.key)
            EXPECT_FALSE(ini.valueExists(c.section, c.key)) << c.what;
        else
            EXPECT_FALSE(ini.sectionExists(c.section)) << c.what;
    }
}

TEST(IniFile, FirstSectionAndKeyOfANameAreTheOnesUsed) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\r\nK=1\r\nk=2\r\n[T]\r\nX=0\r\n[s]\r\nK=9\r\nOnly=3\r\n");
    IniFile ini(wd.file("a.ini"));
    EXPECT_EQ(ini.readString("S", "K", "-"), "1");
    // A repeated name is listed once, where it first stands.
    EXPECT_EQ(ini.sections(), QStringList({"S", "T"}));
    EXPECT_EQ(ini.sectionKeys("S"), QStringList({"K"}));
    // The later [s] is not merged into the first: a key that stands only there can't be found.
    EXPECT_FALSE(ini.valueExists("S", "Only"));
    ASSERT_TRUE(ini.writeString("S", "K", "5"));
    ASSERT_TRUE(ini.writeString("S", "New", "n"));
    // Both writes go to the first [S]. K=1 changes while k=2 stays, and New follows the last entry
    // of that section, not that of the later [s].
    EXPECT_EQ(fileText(wd.file("a.ini")), "[S]\r\nK=5\r\nk=2\r\nNew=n\r\n[T]\r\nX=0\r\n[s]\r\nK=9\r\nOnly=3\r\n");
    EXPECT_EQ(ini.readString("s", "k", "-"), "5");
}

// A decimal number must fit a signed 32-bit integer, whereas a hexadecimal one may fill all 32
// bits and is taken as their pattern. So $FFFFFFFF is -1, and -0xFFFFFFFF negates that to 1.
// Negating $80000000 gives INT32_MIN again, as its positive twin does not fit. $100000000 needs a
// 33rd bit and is refused.
TEST(IniFile, IntegersReadAsWindowsReadsThem) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {" 42 ", true, 42},
        {"\t+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"$1f", true, 31},
        {"0X1F", true, 31},
        {"-$1", true, -1},
        {"$0000000000000001", true, 1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"$7FFFFFFF", true, INT32_MAX},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, INT32_MIN},
        {"-$80000000", true, INT32_MIN},
        {"-0xFFFFFFFF", true, 1},
        // Too large for 32 bits.
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"-9223372036854775808", false, 0},
        {"$100000000", false, 0},
        {"-$FFFFFFFFFFFFFFFF", false, 0},
        // Two signs, a sign apart from its digits, no digits, or something after them.
        {"--5", false, 0},
        {"+-5", false, 0},
        {"-$-1", false, 0},
        {"$-1", false, 0},
        {"0x+5", false, 0},
        {"- 5", false, 0},
        {"$ 5", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"$1G", false, 0},
        {"1.5", false, 0},
        {"١٢", false, 0},  // digits of another script
    };
    for (const Case& c : cases) {
        // A start value that no case expects: after a refused text it must still be there, because
        // parseProfileInt may set its result only on success.
        int v = 12345;
        EXPECT_EQ(platform::parseProfileInt(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text;
    }
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\nA=--5\nB=-$80000000\nC=99999999999999999999\n");
    const IniFile ini(wd.file("a.ini"));
    // The same rules through a file, where a refused text turns into the caller's default.
    EXPECT_EQ(ini.readInteger("S", "A", 7), 7);
    EXPECT_EQ(ini.readInteger("S", "B", 7), INT32_MIN);
    EXPECT_EQ(ini.readInteger("S", "C", 7), 7);
}

TEST(IniFile, NamesThatAreNotUtf8ComeBackAsTheSameBytes) {
    testing_ui::TempWorkDir wd;
    // The literal is split after \x9F because the e that follows is a hexadecimal digit and would
    // be read as part of the escape.
    const QByteArray in = "[Q\xE9]\r\nK\xE9y=1\r\nName=Caf\xE9\r\n[Gr\xC3\xBC\xC3\x9F"
                          "e]\r\nA=2\r\n";
    wd.write("a.ini", in);
    IniFile ini(wd.file("a.ini"));
    const QStringList sections = ini.sections();
    // One file holds both kinds of name: a lone E9 byte is not valid UTF-8 and is read as Latin-1,
    // while the other section's name is read as UTF-8. The choice can't be made once for the whole
    // file.
    ASSERT_EQ(sections, QStringList({QString::fromLatin1("Q\xE9"), QString::fromUtf8("Grüße")}));
    const QStringList keys = ini.sectionKeys(sections[0]);
    ASSERT_EQ(keys, QStringList({QString::fromLatin1("K\xE9y"), "Name"}));
    EXPECT_TRUE(ini.sectionExists(sections[0]));
    EXPECT_EQ(ini.readString(sections[0], keys[0], "-"), "1");
    EXPECT_EQ(ini.readString(sections[0], "name", "-"), QString::fromLatin1("Caf\xE9"));
    EXPECT_EQ(ini.readString(sections[1], "a", "-"), "2");
    EXPECT_EQ(ini.sectionValues(sections[0]), QStringList({QString::fromLatin1("K\xE9y=1"), QString::fromLatin1("Name=Caf\xE9")}));

    ASSERT_TRUE(ini.writeString(sections[0], keys[0], "3"));
    ASSERT_TRUE(ini.writeString(sections[1], "A", "4"));
    QByteArray expected = in;
    // Just the two digits may differ. Writing the first name back as UTF-8 would turn its one byte
    // E9 into two, and the section or key would no longer be the same bytes.
    expected.replace("K\xE9y=1", "K\xE9y=3").replace("A=2", "A=4");
    EXPECT_EQ(fileText(wd.file("a.ini")), expected);
    const IniFile back(wd.file("a.ini"));
    EXPECT_EQ(back.sections(), sections);
    EXPECT_EQ(back.sectionKeys(sections[0]), keys);
    EXPECT_EQ(back.readInteger(sections[0], keys[0], 0), 3);
}

TEST(IniFile, SectionLineWithoutItsBracketStillStartsThatSection) {
    testing_ui::TempWorkDir wd;
    const QByteArray in = "[General]\r\nA=1\r\n[Comms\r\nPort=3\r\n[ Spaced ] trailing\r\nB=2\r\n";
    wd.write("a.ini", in);
    IniFile ini(wd.file("a.ini"));
    // The name ends at the bracket or, without one, at the end of the line. Blanks around it are
    // dropped, and so is the text after the bracket.
    EXPECT_EQ(ini.sections(), QStringList({"General", "Comms", "Spaced"}));
    EXPECT_EQ(ini.readString("Comms", "Port", "-"), "3");
    // If the unclosed line were not taken as a header, Port would fall into the section before it.
    EXPECT_EQ(ini.readString("General", "Port", "-"), "-");
    EXPECT_EQ(ini.readString("spaced", "B", "-"), "2");

    ASSERT_TRUE(ini.writeString("Comms", "Port", "4"));
    QByteArray expected = in;
    expected.replace("Port=3", "Port=4");
    EXPECT_EQ(fileText(wd.file("a.ini")), expected);
    ASSERT_TRUE(ini.writeString("General", "A", "5"));
    // The new key goes before the next header, and both odd header lines keep their bytes.
    ASSERT_TRUE(ini.writeString("Comms", "Baud", "9600"));
    EXPECT_EQ(fileText(wd.file("a.ini")),
              "[General]\r\nA=5\r\n[Comms\r\nPort=4\r\nBaud=9600\r\n[ Spaced ] trailing\r\nB=2\r\n");
}

TEST(IniFile, NastyFilesSurviveAReadAndAWrite) {
    QByteArray junk;
    // A fixed start makes the same junk in every run, so a failure can be repeated. The unsigned
    // arithmetic may wrap without harm.
    unsigned seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The remainder is 0 to 254, and adding one gives 1 to 255.
        const char c = static_cast<char>((seed >> 16) % 255 + 1);  // never NUL
        junk += c;
    }
    const QByteArray longLine(200000, 'x');
    struct Case {
        const char* what;
        QByteArray in;
    } cases[] = {
        {"unclosed and odd brackets", "[Open\nK=1\n[\n[]\nE=1\n]\n[[x]]\nK==2\n[a]b]\nc=3\n"},
        {"lone equals and keys without one", "=\n=v\n  =  \nnoequals\n[S]\n=\nbare\nK=\n"},
        {"binary junk", junk},
        {"binary junk inside a section", "[S]\r\n" + junk + "\r\nK=1\r\n"},
        {"very long lines", "[S]\r\nK=" + longLine + "\r\n" + longLine + "\r\n[" + longLine + "\r\n"},
        {"duplicate keys", "[S]\nK=1\nk=2\nK = 3\n"},
        {"duplicate sections", "[S]\nA=1\n[T]\n[s]\nA=2\n[S]\n"},
        {"keys before any section", "K=1\nL=2\n[S]\nK=3\n"},
        {"byte order mark", "\xEF\xBB\xBF[S]\r\nK=1\r\n"},
        {"only blanks and line ends", " \r\n\t\r\n\r\r\n\n\n"},
        {"no final line end", "[S]\r\nK=1"},
        {"comments that look like entries", ";[S]\n#K=1\n[S]\n;K=2\n"},
        {"carriage returns inside names", "[S\rT]\r\nK\rL=1\r\n"},
    };
    // Holds the characters that mean something elsewhere in an ini file: the equals sign, both
    // comment marks and the brackets. Behind the first = of a line they are plain text and must
    // come back whole.
    const QString value = QStringLiteral("v=a;l#[ue]");
    for (const Case& c : cases) {
        testing_ui::TempWorkDir wd;
        wd.write("a.ini", c.in);
        IniFile ini(wd.file("a.ini"));
        // Whatever names the parser lists, it must also find again when asked for them. The
        // integer is read only to put every odd value through the number parser, and its result
        // doesn't matter.
        for (const QString& s : ini.sections())
            for (const QString& k : ini.sectionKeys(s)) {
                EXPECT_TRUE(ini.valueExists(s, k)) << c.what;
                ini.readInteger(s, k, 0);
            }
        const QStringList before = ini.sections();
        // A file without a section gets a new one, which costs a header line besides the key's
        // line. That is why two lines are expected in that case and one in the others.
        const QString section = before.isEmpty() ? QStringLiteral("Fuzz") : before.first();
        ASSERT_TRUE(ini.writeString(section, "FuzzKey", value)) << c.what;
        const QByteArray once = fileText(wd.file("a.ini"));

        // Every line that was there is still there, in order; one or two were added.
        const QList<QByteArray> oldLines = linesOf(c.in);
        const QList<QByteArray> newLines = linesOf(once);
        EXPECT_EQ(newLines.size(), oldLines.size() + (before.isEmpty() ? 2 : 1)) << c.what;
        // One pass over the new lines, moving on in the old ones at each match. With [S], K=1
        // before and [S], K=1, FuzzKey=... after, it ends at 2, the old count. A line lost,
        // altered or moved would stop it short.
        qsizetype at = 0;
        for (const QByteArray& l : newLines)
            if (at < oldLines.size() && l == oldLines[at]) ++at;
        EXPECT_EQ(at, oldLines.size()) << c.what;

        IniFile back(wd.file("a.ini"));
        EXPECT_EQ(back.readString(section, "FuzzKey", "-"), value) << c.what;
        EXPECT_EQ(back.sections().size(), before.size() + (before.isEmpty() ? 1 : 0)) << c.what;
        ASSERT_TRUE(back.writeString(section, "FuzzKey", value)) << c.what;
        // Writing the same value once more must find the line just added and leave the file alone,
        // however odd the text around it.
        EXPECT_EQ(fileText(wd.file("a.ini")), once) << c.what;
    }
}

TEST(IniFile, BytesInMemoryReadAsTheSameFileWouldAndAreNeverWritten) {
    // Holds what a reader has to cope with: a byte order mark, a repeated section, blanks around
    // the equals sign, a quoted value and no final line end.
    const QByteArray bytes = "\xEF\xBB\xBF[Info]\r\nType=QV7\nCount = 12\n[info]\nType=other\n[List]\nB=2\nA=\"1\"";
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", bytes);
    const IniFile file(wd.file("a.ini"));
    IniFile memory(platform::IniBytes{bytes});
    EXPECT_TRUE(memory.path().isEmpty());
    EXPECT_FALSE(memory.exists());
    // The same questions go to both objects, so the text in memory can't be parsed by other rules
    // than a file.
    for (const IniFile* ini : std::initializer_list<const IniFile*>{&file, &memory}) {
        EXPECT_EQ(ini->readString("INFO", "type", "-"), "QV7");
        EXPECT_EQ(ini->readInteger("Info", "Count", 0), 12);
        EXPECT_EQ(ini->sections(), QStringList({"Info", "List"}));
        // The entries are rebuilt as key=value from the parsed parts, so the quotes around the 1
        // are gone.
        EXPECT_EQ(ini->sectionValues("List"), QStringList({"B=2", "A=1"}));
    }
    // There is no path to write to, so the write fails, and the reload after it must still find
    // the original text.
    EXPECT_FALSE(memory.writeString("Info", "Type", "QM3"));
    memory.reload();
    EXPECT_EQ(memory.readString("Info", "Type", "-"), "QV7");
    EXPECT_TRUE(IniFile(platform::IniBytes{}).sections().isEmpty());
}

// Files are parsed once and then served from memory; a file changed on disk is
// read again, even when it changed at once and kept its size, and what the
// program writes is what every later reader sees.
TEST(IniFile, AFileChangedOnDiskIsReadAgain) {
    testing_ui::TempWorkDir wd;
    const QString path = wd.file("c.ini");
    // Truncates the existing file instead of replacing it, so it stays the same file to the
    // system. Leaving the lambda closes it, which puts the text on disk before the next read.
    const auto rewriteInPlace = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    };
    wd.write("c.ini", "[S]\r\nA=1\r\n");
    EXPECT_EQ(IniFile(path).readString("S", "A", "-"), "1");
    // The file hasn't changed since the line above, so this may come from memory. That is the
    // state the next rewrite has to break.
    EXPECT_EQ(IniFile(path).readString("S", "A", "-"), "1");
    rewriteInPlace("[S]\r\nA=2\r\n");  // same size, same file, within the clock's step
    EXPECT_EQ(IniFile(path).readString("S", "A", "-"), "2");
    rewriteInPlace("[S]\r\nA=22\r\n");
    IniFile reader(path);
    EXPECT_EQ(reader.readString("S", "A", "-"), "22");

    IniFile writer(path);
    ASSERT_TRUE(writer.writeString("S", "B", "x"));
    EXPECT_EQ(IniFile(path).readString("S", "B", "-"), "x");
    // An object keeps the state it was made with. Another object's write doesn't reach it until
    // reload().
    EXPECT_EQ(reader.readString("S", "B", "-"), "-");  // read before the write
    reader.reload();
    EXPECT_EQ(reader.readString("S", "B", "-"), "x");
    // Through another spelling of the same path.
    EXPECT_EQ(IniFile(wd.file("./c.ini")).readString("S", "A", "-"), "22");

    ASSERT_TRUE(QFile::remove(path));
    // A removed file must not live on in memory: the default is returned, as for a file that never
    // existed.
    EXPECT_EQ(IniFile(path).readString("S", "A", "-"), "-");
    wd.write("c.ini", "[S]\r\nA=3\r\n");
    // Nor may the removal be remembered: a new file at the old path is read afresh.
    EXPECT_EQ(IniFile(path).readString("S", "A", "-"), "3");
}
