#include <gtest/gtest.h>

#include <QFile>

#include "platform/ini_file.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"

using platform::IniFile;

namespace {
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
    EXPECT_EQ(ini.sectionKeys("general"), QStringList({"Message2", "message1", "Zeta"}));
    EXPECT_EQ(ini.readString("GENERAL", "MESSAGE1", "-"), "a");
    EXPECT_EQ(ini.readString("Other", "x", "-"), "1");
    EXPECT_EQ(ini.sections(), QStringList({"General", "other"}));
}

TEST(IniFile, MissingThingsGiveTheCallersDefault) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\nText=hello\nNum=12\nBad=12abc\nEmpty=\nHex=$1F\nNeg=-7\n");
    const IniFile ini(wd.file("a.ini"));
    const IniFile none(wd.file("absent.ini"));
    EXPECT_EQ(ini.readString("S", "Nope", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Nope", "Text", "dflt"), "dflt");
    EXPECT_EQ(none.readString("S", "Text", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("S", "Empty", "dflt"), "");  // present but empty is not missing
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Num", 12}, {"Bad", 999}, {"Empty", 999}, {"Text", 999}, {"Hex", 31}, {"Neg", -7}, {"Nope", 999}};
    for (const Case& c : cases) EXPECT_EQ(ini.readInteger("S", c.key, 999), c.expected) << c.key;
    EXPECT_TRUE(ini.readBool("S", "Num", false));
    EXPECT_FALSE(ini.readBool("S", "Neg", false) == false);
    EXPECT_TRUE(ini.readBool("S", "Bad", true));  // not an integer: the default
    EXPECT_EQ(none.sectionKeys("S"), QStringList());
}

TEST(IniFile, WritingKeepsOtherLinesCommentsAndOrderWithCrLf) {
    testing_ui::TempWorkDir wd;
    wd.write("s.ini", "; settings\n[Comms]\nPrtocol=0\n; the port\nCommport=3\n[File]\nSavePath=/x\n");
    {
        IniFile ini(wd.file("s.ini"));
        ASSERT_TRUE(ini.writeInteger("comms", "commport", 5));
        ASSERT_TRUE(ini.writeString("Default", "LangNo", "0"));
        ASSERT_TRUE(ini.writeBool("Comms", "Douhou", true));
    }
    const QByteArray out = readAll(wd.file("s.ini"));
    EXPECT_FALSE(out.contains("\n\n\n"));
    EXPECT_EQ(out.count("\n"), out.count("\r\n")) << out.constData();
    EXPECT_TRUE(out.contains("; settings")) << out.constData();
    EXPECT_TRUE(out.contains("; the port")) << out.constData();
    EXPECT_TRUE(out.indexOf("Prtocol") < out.indexOf("Commport"));
    EXPECT_TRUE(out.indexOf("[Comms]") < out.indexOf("[File]"));
    const IniFile back(wd.file("s.ini"));
    EXPECT_EQ(back.readInteger("Comms", "Commport", 0), 5);
    EXPECT_EQ(back.readString("File", "SavePath", ""), "/x");
    EXPECT_EQ(back.readString("Default", "LangNo", ""), "0");
    EXPECT_EQ(back.readString("Comms", "Douhou", ""), "1");
    EXPECT_EQ(back.sectionKeys("Comms"), QStringList({"Prtocol", "Commport", "Douhou"}));
}

TEST(IniFile, EraseSectionAndDeleteKey) {
    testing_ui::TempWorkDir wd;
    wd.write("s.ini", "[Pid]\nA=1\nB=2\n[Keep]\nC=3\n");
    IniFile ini(wd.file("s.ini"));
    ASSERT_TRUE(ini.deleteKey("Pid", "A"));
    EXPECT_EQ(IniFile(wd.file("s.ini")).sectionKeys("Pid"), QStringList({"B"}));
    ASSERT_TRUE(ini.eraseSection("pid"));
    const IniFile back(wd.file("s.ini"));
    EXPECT_FALSE(back.sectionExists("Pid"));
    EXPECT_EQ(back.readInteger("Keep", "C", 0), 3);
}

TEST(IniFile, QuotedValuesLoseOnePairOfQuotes) {
    testing_ui::TempWorkDir wd;
    wd.write("a.ini", "[S]\nQ=\"a, b\"\nR='x'\nT=\"half\n");
    const IniFile ini(wd.file("a.ini"));
    EXPECT_EQ(ini.readString("S", "Q", ""), "a, b");
    EXPECT_EQ(ini.readString("S", "R", ""), "x");
    EXPECT_EQ(ini.readString("S", "T", ""), "\"half");
}
