/*
 * Exercises the parameter store from type and capacity data to the resolved value grid, with
 * message boxes and file dialogs scripted. Type lines fill ParaDat, capacity lines then overwrite
 * defaults in it, and BuildValueGrid() follows the references between parameters to fill UPara, so
 * the three steps run in that order. Both grids keep a header in row 0, which puts parameter index
 * i in row i + 1. The folders, the selected inverter and StartAborted are globals that outlive a
 * load, so a second attempt starts from what the first one left.
 */
#include <gtest/gtest.h>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace store;
using namespace table;

using testing_ui::FixtureType;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;
using ui::MsgIcon;

namespace {

// Seven parameters that cover the reference rules. DIndex and Default follow the number; HIndex,
// High, LIndex and Low are the ninth to twelfth fields. An index of 0 takes the field after it as
// a plain value, 1 takes the shipment value of the parameter named there, and -1 in a limit takes
// that value negated. FB05 alone does not begin with 0, so the user range ends before it.
FixtureType smallType() {
    FixtureType t;
    t.inv = {
        "0001,0,100,Acc,Acceleration time,s,2,0,0,6000,0,1,#.#,10,RW,",
        "0002,1,0001,Dec,Deceleration time,s,2,0,1,0001,0,1,#.#,10,RW,",
        "0003,0,5,Bias,Bias,%,2,1,0,100,-1,0004,,,,",
        "0004,0,300,Lim,Limit,,2,0,0,1000,1,0004,#,1,-,1",
        "0005,0,0,Cur,Motor current,A,2,0,0,9999,0,0,#.#,10,RW,",
        "0006,1,0005,Cur2,\"Motor current, 2nd\",A,4,0,0,9999,0,0,#.#,10,RW,",
        "FB05,0,3,Cap,Capacity code,,2,0,0,255,0,0,,,,1",
    };
    // The first and last fields count, so 0001 gets 150 whatever stands between. The empty line
    // ends the list, which leaves 0004 at its 300. 9999 and the line without a comma match no
    // parameter but are still recorded.
    t.cap = {"0005,Motor current,42", "0001,\"a,b\",x,150", "9999,unknown,1", "nocomma", "", "0004,after the gap,1"};
    return t;
}

class StoreTest : public ::testing::Test {
protected:
    // The build comes last because it reads the defaults that the capacity file has overridden. A
    // failed ASSERT returns from load() only; the calling test goes on.
    void load(const FixtureType& t) {
        testing_ui::writeFixtureType(wd, t);
        testing_ui::createDataForm();
        ASSERT_TRUE(LoadTypeData());
        ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
        ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
    }
    // gtest calls this before it destroys the fixture's members, so the form goes while the work
    // folder still exists.
    void TearDown() override { testing_ui::destroyDataForm(); }
    TempWorkDir wd;
    QStringList capPara, capParaR;
};

QString value(const char* comNo, int col = UP_Value) { return ValueCell(col, FindParaIndex(comNo)); }

}  // namespace

TEST_F(StoreTest, LoadsTypeCapacityAndValueGrid) {
    ScriptedUi script;
    load(smallType());
    EXPECT_EQ(LastIndex, 6);
    EXPECT_EQ(LastUserIndex, 5);
    EXPECT_EQ(Parameters->ParaDat->rowCount(), 8);
    EXPECT_EQ(Parameters->UPara->rowCount(), 8);
    EXPECT_EQ(Parameters->ParaDat->cell(PD_ComNo, 0), "ComNo");
    EXPECT_EQ(Parameters->UPara->cell(UP_CommErrIndex, 0), "CommErrIndex");
    // Defaults of empty display fields; Flag is the text after the last comma.
    const int bias = FindParaIndex("0003");
    EXPECT_EQ(ParaCell(PD_TMul, bias), "#");
    EXPECT_EQ(ParaCell(PD_Mul, bias), "1");
    EXPECT_EQ(ParaCell(PD_Memory, bias), "-");
    EXPECT_EQ(ParaCell(PD_Flag, bias), "");
    EXPECT_EQ(ParaCell(PD_Flag, FindParaIndex("FB05")), "1");
    EXPECT_EQ(ParaCell(PD_FTitle, FindParaIndex("0006")), "Motor current, 2nd");
    EXPECT_EQ(ParaCell(PD_No, 6), "6");
    // Capacity rows override the shipment values; middle fields and later lines are ignored.
    EXPECT_EQ(ParaCell(PD_Default, FindParaIndex("0005")), "42");
    EXPECT_EQ(ParaCell(PD_Default, FindParaIndex("0001")), "150");
    EXPECT_EQ(ParaCell(PD_Default, FindParaIndex("0004")), "300");
    // In file order, including the two entries that name no parameter.
    EXPECT_EQ(capPara, QStringList({"0005", "0001", "9999", "nocomma"}));
    // Parameters that take their shipment value from one in the capacity file: 0002 from 0001,
    // 0006 from 0005.
    EXPECT_EQ(capParaR, QStringList({"0002", "0006"}));
    // Values and resolved limits.
    EXPECT_EQ(value("0001"), "150");
    EXPECT_EQ(value("0002"), "150");               // DIndex 1 follows 0001
    EXPECT_EQ(value("0002", UP_HValue), "150");    // HIndex names 0001
    EXPECT_EQ(value("0003", UP_LValue), "-300");   // LIndex -1: minus 0004's shipment value
    EXPECT_EQ(value("0004", UP_LValue), "300");    // LIndex 1: 0004's shipment value
    EXPECT_EQ(value("0006"), "42");
    for (int c = UP_ChangeIndex; c <= UP_CommErrIndex; ++c) EXPECT_EQ(value("0006", c), "0");
    EXPECT_EQ(value("FB05", UP_No), "6");
    script.verifyDone();
}

TEST_F(StoreTest, LinesInMemoryLoadAsTheirFilesDo) {
    ScriptedUi script;
    const FixtureType t = smallType();
    load(t);
    // Every cell of both grids in one list, headers included, so a different row count shows too.
    auto grids = [] {
        QStringList cells;
        for (int r = 0; r < Parameters->ParaDat->rowCount(); ++r)
            for (int c = 0; c < PD_ColCount; ++c) cells << Parameters->ParaDat->cell(c, r);
        for (int r = 0; r < Parameters->UPara->rowCount(); ++r)
            for (int c = 0; c < UP_ColCount; ++c) cells << Parameters->UPara->cell(c, r);
        return cells;
    };
    // Copies, because the second load replaces the grids and refills both capacity lists.
    const QStringList fromFiles = grids();
    const QStringList filesCapPara = capPara, filesCapParaR = capParaR;

    // No type folder at all: nothing is opened and nothing asked.
    TypeDir = CapDir = wd.file("nowhere");
    auto lines = [](const QStringList& l) {
        QList<QByteArray> out;
        for (const QString& s : l) out << s.toUtf8();
        return out;
    };
    testing_ui::createDataForm();
    LoadTypeDataLines(lines(t.inv));
    LoadCapacityLines(lines(t.cap), capPara, capParaR);
    ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
    EXPECT_EQ(grids(), fromFiles);
    EXPECT_EQ(capPara, filesCapPara);
    EXPECT_EQ(capParaR, filesCapParaR);
    script.verifyDone();
}

TEST_F(StoreTest, FindParaIndexPadsButNeverShortensOrIgnoresCase) {
    ScriptedUi script;
    load(smallType());
    // Padding runs to four characters: "06" becomes 0006 at index 5, but the five characters of
    // "00001" are not cut back to 0001.
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"", -1}, {"1", 0}, {"0001", 0}, {"06", 5}, {"FB05", 6}, {"fb05", -1}, {"00001", -1}, {"0007", -1}};
    for (const Case& c : cases) EXPECT_EQ(FindParaIndex(c.text), c.index) << c.text;
}

TEST_F(StoreTest, UnresolvableReferencesShowMessage8OnceAndGiveErr) {
    FixtureType t = smallType();
    t.inv << "0007,1,0008,Loop,Loop A,,2,0,0,10,0,0,#,1,-,"   // a cycle of two
          << "0008,1,0007,Loop,Loop B,,2,0,0,10,0,0,#,1,-,"
          << "0009,2,5,Bad,Bad rule,,2,0,,,0,0,#,1,-,";        // rule 2 and an empty HIndex with empty High
    // The new rows were appended after FB05; rotating by one from index 6 gives 0007, 0008, 0009,
    // FB05.
    std::rotate(t.inv.begin() + 6, t.inv.begin() + 7, t.inv.end());  // keep FB05 last
    ScriptedUi script;
    // Once for the cycle, once for the empty HIndex reference, once for index -1 below.
    for (int i = 0; i < 3; ++i) script.expectBox("M8", MsgIcon::Warning);
    testing_ui::writeFixtureType(wd, t);
    testing_ui::createDataForm();
    ASSERT_TRUE(LoadTypeData());
    ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
    // Unresolved references do not fail the build; it ends with Done and the cells carry "Err.".
    ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
    EXPECT_EQ(value("0007"), "Err.");
    EXPECT_EQ(value("0008"), "Err.");
    // Default "5" is padded to 0005, which the capacity file set to 42.
    EXPECT_EQ(value("0009"), "42");  // any rule but 0 resolves the parameter Default names
    EXPECT_EQ(value("0009", UP_HValue), "Err.");
    QString out;
    EXPECT_EQ(ResolveParaDefault("", -1, out), "Err.");  // index -1 reads the header row
    EXPECT_EQ(out, "Err.");
    script.verifyDone();
}

namespace {

// A type data line with the given rules; the limits default to 10 and 0.
QString line(const QString& no, const char* dIndex, const QString& def, const char* hIndex = "0",
             const QString& high = "10", const char* lIndex = "0", const QString& low = "0") {
    // This arg() overload fills all seven places in one pass, so a percent sign in a value is not
    // taken for a place marker. The last comma leaves Flag empty.
    return QString("%1,%2,%3,F,Title,,2,0,%4,%5,%6,%7,#,1,-,").arg(no, dIndex, def, hIndex, high, lIndex, low);
}

// Upper case, because the lookup pads a number but does not fold its case. 1499 gives 05DB.
QString hexNo(int i) { return QString("%1").arg(i, 4, 16, QChar('0')).toUpper(); }

// Value, HValue and LValue of a parameter, joined by "|".
QString resolved(const QString& comNo) {
    const int i = FindParaIndex(comNo);
    return ValueCell(UP_Value, i) + "|" + ValueCell(UP_HValue, i) + "|" + ValueCell(UP_LValue, i);
}

}  // namespace

TEST_F(StoreTest, ReferenceChainsCyclesAndBreaks) {
    // A cycle costs one box however many rows lead into it, a break one for each reference that
    // reaches it. In "broken references" 0001, 0002, 0004 and 0005 fail on their value and 0003 on
    // its low limit, which makes five. 0004 names itself, but with rule 2 it counts as a break, so
    // 0005 gets a box of its own.
    struct Case {
        const char* name;
        QStringList inv;
        int boxes;  // message 8, per build
        // In the chain case the limits of 0004 use rules 1 and -1 on 0003, which reaches 7 by way
        // of 0002 and 0001, hence 1|7|-7.
        std::vector<std::pair<const char*, const char*>> resolved;
    } cases[] = {
        {"chain",
         {line("0001", "0", "7"), line("0002", "1", "0001"), line("0003", "1", "0002"),
          line("0004", "0", "1", "1", "0003", "-1", "0003")},
         0,
         {{"0001", "7|10|0"}, {"0002", "7|10|0"}, {"0003", "7|10|0"}, {"0004", "1|7|-7"}}},
        // Every row on the cycle or leading into it is "Err."; the box comes once.
        {"cycle with a tail",
         {line("0001", "1", "0002"), line("0002", "1", "0003"), line("0003", "1", "0001"), line("0004", "1", "0002"),
          line("0005", "0", "5", "1", "0001", "-1", "0004")},
         1,
         {{"0001", "Err.|10|0"}, {"0002", "Err.|10|0"}, {"0003", "Err.|10|0"}, {"0004", "Err.|10|0"},
          {"0005", "5|Err.|Err."}}},
        {"two cycles, one of them a parameter naming itself",
         {line("0001", "1", "0001"), line("0002", "1", "0003"), line("0003", "1", "0002"), line("0004", "1", "0003")},
         2,
         {{"0001", "Err.|10|0"}, {"0002", "Err.|10|0"}, {"0004", "Err.|10|0"}}},
        // A break shows the box for every reference that meets it.
        {"broken references",
         {line("0001", "1", "0009"), line("0002", "1", "0001"), line("0003", "0", "3", "0", "10", "-1", "0001"),
          line("0004", "2", "4"), line("0005", "1", "0004")},
         5,
         {{"0001", "Err.|10|0"}, {"0002", "Err.|10|0"}, {"0003", "3|10|Err."}, {"0004", "Err.|10|0"},
          {"0005", "Err.|10|0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureType t;
        t.inv = c.inv;
        testing_ui::writeFixtureType(wd, t);
        testing_ui::createDataForm();
        ASSERT_TRUE(LoadTypeData());
        ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
        // Nothing is reloaded in between, so "Err." cells left by the first build must neither
        // silence a box in the second nor add one.
        for (int build = 0; build < 2; ++build) {  // the same boxes for every build
            ScriptedUi script;
            for (int i = 0; i < c.boxes; ++i)
                script.expectBox({"M8", false, QString("M0"), MsgIcon::Warning, ui::MsgButtons::Ok});
            ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
            script.verifyDone();
        }
        for (const auto& [no, text] : c.resolved) EXPECT_EQ(resolved(no), text) << no;
    }
}

TEST_F(StoreTest, LongChainResolvesAndLongCycleShowsOneBoxPerBuild) {
    // Parameter i takes its shipment value from parameter i + 1, over 1500 parameters;
    // the first one's limits refer to the start of the chain too.
    FixtureType t;
    t.inv << line(hexNo(0), "1", hexNo(1), "1", hexNo(1), "-1", hexNo(1));
    // Rows 1 to 1498; with the first and last row that makes 1500, the most the type loader takes.
    for (int i = 1; i < 1499; ++i) t.inv << line(hexNo(i), "1", hexNo(i + 1));
    t.inv << line(hexNo(1499), "0", "9");
    {
        ScriptedUi script;
        load(t);
        script.verifyDone();
    }
    EXPECT_EQ(resolved(hexNo(0)), "9|9|-9");
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(ValueCell(UP_Value, i), "9") << i;
    QString out;
    // A single lookup has to follow 1499 references from index 0 to reach the 9.
    EXPECT_EQ(ResolveParaDefault("", 0, out), "9");

    // The last one refers back to the first: a cycle through every parameter.
    t.inv.last() = line(hexNo(1499), "1", hexNo(0));
    testing_ui::writeFixtureType(wd, t);
    testing_ui::createDataForm();
    ASSERT_TRUE(LoadTypeData());
    ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
    for (int build = 0; build < 2; ++build) {
        ScriptedUi script;
        // One box stands for the whole cycle, although 1500 values and the first row's two limits
        // all meet it.
        script.expectBox("M8", MsgIcon::Warning);
        ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
        script.verifyDone();
    }
    EXPECT_EQ(resolved(hexNo(0)), "Err.|Err.|Err.");
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(ValueCell(UP_Value, i), "Err.") << i;
    ScriptedUi script;
    script.expectBox("M8", MsgIcon::Warning);  // one lookup, one box
    EXPECT_EQ(ResolveParaDefault("", 700, out), "Err.");
    script.verifyDone();
}

TEST_F(StoreTest, NonIntegerDIndexShowsTheDataErrorAndStopsTheBuild) {
    FixtureType t = smallType();
    t.inv[2] = "0003,x1,5,Bias,Bias,%,2,1,0,100,0,0,,,,";
    testing_ui::writeFixtureType(wd, t);
    testing_ui::createDataForm();
    ScriptedUi script;
    script.expectBox({"M9", false, QString("M0"), MsgIcon::Error, ui::MsgButtons::Ok});
    ASSERT_TRUE(LoadTypeData());
    ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
    // Both loads accept "x1" as a DIndex; it is the build that fails on it.
    EXPECT_EQ(BuildValueGrid(), BuildResult::DataError);
    script.verifyDone();
}

TEST_F(StoreTest, TypeDataBoundsAndUserRange) {
    ScriptedUi script;
    FixtureType t = smallType();
    t.inv = {"0001"};  // shorter than 7 characters: no parameter
    // The capacity file still names 0005 and 0001, yet loading and building succeed with no
    // parameters at all.
    load(t);
    EXPECT_EQ(LastIndex, -1);
    EXPECT_EQ(Parameters->ParaDat->rowCount(), 1);
    EXPECT_EQ(Parameters->UPara->rowCount(), 1);

    t.inv.clear();
    // Each number is 0x8000 + i and each default is i, so a value tells its line: 85DB is 0x8000 +
    // 1499. Lines from 85DC on exceed the limit of 1500 and are dropped.
    for (int i = 0; i < 1600; ++i)
        t.inv << QString("%1,0,%2,F,Title,,2,0,0,9999,0,0,#,1,-,").arg(0x8000 + i, 4, 16).toUpper().arg(i);
    load(t);
    EXPECT_EQ(LastIndex, 1499);
    EXPECT_EQ(LastUserIndex, -1);  // no number begins with "0"
    EXPECT_EQ(Parameters->UPara->rowCount(), 1501);
    EXPECT_EQ(value("85DB"), "1499");
    EXPECT_EQ(FindParaIndex("85DC"), -1);
}

TEST_F(StoreTest, MissingTypeDataFileOffersAnotherOrAbortsTheStart) {
    FixtureType t = smallType();
    testing_ui::writeFixtureType(wd, t);
    testing_ui::createDataForm();
    SelInverter.Type = "NOPE";
    {
        ScriptedUi script;
        script.expectBox({"M6", false, QString("M0"), MsgIcon::Warning, ui::MsgButtons::Ok});
        // The empty path stands for a cancelled dialog, which leads to M93 and the aborted start.
        script.expectFileDialog("");
        script.expectBox("M93", MsgIcon::Warning);
        EXPECT_FALSE(LoadTypeData());
        EXPECT_TRUE(StartAborted);
        ASSERT_EQ(script.fileDialogs().size(), 1u);
        EXPECT_EQ(script.fileDialogs()[0].directory, TypeDir);
        EXPECT_EQ(script.fileDialogs()[0].filterIndex, 1);
        script.verifyDone();
    }
    // Picking a file: the type and CPU come from the type-info file named after
    // the type selected before, in the picked folder.
    StartAborted = false;
    // The info file is found under the old selection, NOPE, but its TST and V9 replace that
    // selection. The name of the picked .inv plays no part.
    wd.write("other/NOPE(Eng).ini", "[Info]\r\nType=TST\r\nCpu=V9\r\n");
    wd.copyIn(TypeDir + "/TST(Eng).inv", "other/picked.inv");
    ScriptedUi script;
    script.expectBox("M6", MsgIcon::Warning);
    script.expectFileDialog(wd.file("other/picked.inv"));
    EXPECT_TRUE(LoadTypeData());
    EXPECT_FALSE(StartAborted);
    EXPECT_EQ(TypeDir, wd.file("other"));
    EXPECT_EQ(SelInverter.Type, "TST");
    EXPECT_EQ(SelInverter.CpuVersion, "V9");
    EXPECT_EQ(LastIndex, 6);
    EXPECT_EQ(CapDir, wd.file("dat/TST(V1)"));  // not changed by a picked type file
    script.verifyDone();
}

TEST_F(StoreTest, MissingCapacityFileAcceptsOnlyAFileOfTheType) {
    FixtureType t = smallType();
    testing_ui::writeFixtureType(wd, t);
    testing_ui::createDataForm();
    ASSERT_TRUE(LoadTypeData());
    SelInverter.Capacity = "4-999";
    // The two files give 0005 different defaults, so the 77 below shows which one was read.
    wd.write("caps/OTHER2-A75.cap", "0005,x,7\r\n");
    wd.write("caps/TST4-015.cap", "0005,x,77\r\n");
    {
        ScriptedUi script;
        script.expectBox("M7", MsgIcon::Warning);
        script.expectFileDialog(wd.file("caps/OTHER2-A75.cap"));
        script.expectBox("M93", MsgIcon::Warning);
        EXPECT_FALSE(LoadCapacityData(capPara, capParaR));
        EXPECT_TRUE(StartAborted);
        // CapDir moves to the picked folder even though the file in it was refused.
        EXPECT_EQ(CapDir, wd.file("caps"));
        EXPECT_EQ(script.fileDialogs()[0].filterIndex, 2);
        script.verifyDone();
    }
    StartAborted = false;
    ScriptedUi script;
    // The caps folder has no file for 4-999 either, so the second call asks again.
    script.expectBox("M7", MsgIcon::Warning);
    script.expectFileDialog(wd.file("caps/TST4-015.cap"));
    EXPECT_TRUE(LoadCapacityData(capPara, capParaR));
    EXPECT_EQ(SelInverter.Capacity, "4-015");
    EXPECT_EQ(ParaCell(PD_Default, FindParaIndex("0005")), "77");
    // Folder, type and capacity must together give the picked path again.
    EXPECT_EQ(JoinPath(CapDir, SelInverter.Type + SelInverter.Capacity + ".cap"), wd.file("caps/TST4-015.cap"));
    script.verifyDone();
}

TEST(CapacityFileName, NameMustBeginWithTheType) {
    // The capacity is the name less the type and the extension, whose case does not matter.
    // QV7.cap leaves nothing for the capacity and is refused, as are another type's name and
    // another extension.
    struct Case {
        const char* name;
        const char* type;
        bool ok;
        const char* capacity;
    } cases[] = {{"QV72-A75.cap", "QV7", true, "2-A75"}, {"QV7S-1A5.CAP", "QV7", true, "S-1A5"},
                 {"QV8-2-A75.cap", "QV7", false, ""},   {"QV7.cap", "QV7", false, ""},
                 {"QV72-A75.txt", "QV7", false, ""}};
    for (const Case& c : cases) {
        QString cap;
        EXPECT_EQ(CapacityFromFileName(c.name, c.type, cap), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(cap, c.capacity);
        }
    }
}
