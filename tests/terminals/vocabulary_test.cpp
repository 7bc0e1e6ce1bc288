/*
 * Checks what a TerminalVocabulary holds after it combines a type-info file with the parameters of
 * a port. Most tests write a small INI file, fill a FakePort, load both into a fresh vocabulary
 * and compare its lists and rows. The port has to be filled before the load, and inputKeys does
 * that as a side effect of building the file's lines. The last test instead drives one TTbFuncSet
 * through three loads, where the form, the data form and namespace-level values carry over from
 * one load to the next.
 */
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "terminal_fixture.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_vocabulary.h"

using namespace terminals;
using namespace terminal_tests;
using testing_ui::TempWorkDir;

namespace {

QStringList numbered(const QString& stem, int n, int from = 0) {
    QStringList out;
    for (int i = from; i < from + n; ++i) out << stem + QString::number(i);
    return out;
}

// Input terminals F110.. with their parameters 0110.. in the port.
QStringList inputKeys(FakePort& port, int n, int low = 0, int high = 255) {
    QStringList lines;
    for (int k = 0; k < n; ++k) {
        const QString key = QString("F%1").arg(110 + k);
        // Key F110 becomes number "0110", the four-character form that FakePort::Find compares
        // with. On an empty port, parameter k also gets index k, which lets a test expect the row
        // number as the index.
        port.add({"0" + key.mid(1), low, high});
        lines << key + "=T" + QString::number(k);
    }
    return lines;
}

TerminalVocabulary load(const QString& path, const FakePort& port) {
    TerminalVocabulary v;
    v.load(platform::IniFile(path), port);
    return v;
}

}  // namespace

// The key list is padded with "None" up to ten entries but not cut when longer, while the names
// always fill exactly the rows.
TEST(TerminalVocabulary, FewerOrMoreTerminalKeysThanRows) {
    TempWorkDir wd;
    FakePort port;
    QStringList funcs = pairs(numbered("Fn", 5), {"0", "1", "2", "3", "4"});
    const QString three = writeTypeInfo(wd, {{"Input Terminal", inputKeys(port, 3)}, {"Input Terminal Function", funcs}});
    TerminalVocabulary v = load(three, port);
    EXPECT_EQ(v.InputTB, (QStringList{"F110", "F111", "F112", "None", "None", "None", "None", "None", "None", "None"}));
    EXPECT_EQ(v.InputTBName.size(), InputRows);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(v.in[k].live);
        EXPECT_EQ(v.in[k].name, "T" + QString::number(k));
        EXPECT_EQ(v.in[k].index, k);
    }
    for (int k = 3; k < InputRows; ++k) {
        EXPECT_EQ(v.InputTBName[k], "-");
        EXPECT_FALSE(v.in[k].live);
        EXPECT_EQ(v.in[k].functions.size(), 5);  // a dead row keeps every function
    }

    FakePort port12;
    const QString twelve = writeTypeInfo(wd, {{"Input Terminal", inputKeys(port12, 12)}}, "twelve.ini");
    // All twelve keys stay in InputTB, but only T0 to T9 become names, so the two lists can differ
    // in length.
    v = load(twelve, port12);
    EXPECT_EQ(v.InputTB.size(), 12);
    EXPECT_EQ(v.InputTBName, numbered("T", 10));
    EXPECT_EQ(v.in[9].name, "T9");
}

TEST(TerminalVocabulary, RowCombosKeepTheFunctionsOfTheParametersRange) {
    TempWorkDir wd;
    const QStringList funcs = pairs(numbered("Fn", 40), numbered("", 40));
    // Both limits are inclusive and the list's end caps them. With functions 0 to 39, the range 2
    // to 5 keeps 4 items, 2 to 60 keeps 2 to 39, which is 38 items, and 45 to 60 keeps none.
    struct Case {
        int low, high, items;
        QString first, last;
    } cases[] = {{2, 5, 4, "Fn2", "Fn5"}, {2, 60, 38, "Fn2", "Fn39"}, {0, 39, 40, "Fn0", "Fn39"}, {45, 60, 0, "", ""}};
    for (const Case& c : cases) {
        // A new port for each case: Find returns the first match, so in a shared port 0110 would
        // keep the limits of the first case.
        FakePort port;
        const QString path =
            writeTypeInfo(wd, {{"Input Terminal", inputKeys(port, 1, c.low, c.high)}, {"Input Terminal Function", funcs}});
        const TerminalVocabulary v = load(path, port);
        SCOPED_TRACE(c.high);
        EXPECT_EQ(v.in[0].low, c.low);
        EXPECT_EQ(v.in[0].functions.size(), c.items);
        EXPECT_EQ(itemAt(v.in[0].functions, 0), c.first);
        // For the empty range this asks for item -1, and itemAt has to answer with an empty
        // string.
        EXPECT_EQ(itemAt(v.in[0].functions, c.items - 1), c.last);
    }
}

// The mode strings are split into one character per entry, and a string that is too short leaves
// the remaining entries empty: "00011" fills five values, "-" only the first logic entry.
TEST(TerminalVocabulary, AnalogModeTablesAndRelationGrids) {
    TempWorkDir wd;
    FakePort port;
    const QString path = writeTypeInfo(
        wd, {{"Parameter Info",
              {"f109(ITB)=VIA", "f109(IIn)=00011", "f109(Iss)=-", "f109(VTB)=VIB", "f109(VIn)=01111",
               "f109(Vss)=-0101", "f109(Rel)=1"}},
             {"Input Terminal Plus Rel", {"VIA=-1-2-----", "VIB=-4"}}});
    const TerminalVocabulary v = load(path, port);
    EXPECT_EQ(v.f109IVal, (QStringList{"0", "0", "0", "1", "1"}));
    EXPECT_EQ(v.f109ILog, (QStringList{"-", "", "", "", ""}));
    // Entry 1 joins the second characters: 0 from "00011", nothing from "-", 1 from "01111" and 0
    // from "-0101".
    EXPECT_EQ(v.f109TotalVal[1], "010");  // three characters: the I logic is empty
    EXPECT_TRUE(v.Relations);
    EXPECT_EQ(v.IValTB, "VIA");
    // Column 1 from characters 1-3, column 2 from 4-6, column 3 from 7-9.
    EXPECT_EQ((QStringList{v.VIARel[1][1], v.VIARel[1][2], v.VIARel[1][3]}), (QStringList{"-", "1", "-"}));
    // The first index is the column and the second the row, both counted from 1. "-1-2-----"
    // splits into "-1-", "2--" and "---", so the 2 lands at the top of column 2.
    EXPECT_EQ((QStringList{v.VIARel[2][1], v.VIARel[2][2], v.VIARel[2][3]}), (QStringList{"2", "-", "-"}));
    EXPECT_EQ((QStringList{v.VIARel[3][1], v.VIARel[3][2], v.VIARel[3][3]}), (QStringList{"-", "-", "-"}));
    // A short value leaves empty cells.
    EXPECT_EQ(v.VIBRel[1][2], "4");
    EXPECT_EQ(v.VIBRel[1][3], "");
}

TEST(TerminalVocabulary, PairedCodesEnableLogicGroupsEvenWithADeadFirstRow) {
    TempWorkDir wd;
    FakePort port;
    // These take the indices 0, 1 and 2. Numbers 0110, 0113 and 0131 are left out on purpose, so
    // that some named terminals have no parameter.
    port.add({"0111"});
    port.add({"0112"});
    port.add({"0130"});
    const QString path = writeTypeInfo(wd, {{"Parameter Info", {"TBFuncSet=1"}},
                                            {"Input Terminal", {"F110=F", "F111=R", "F112=-", "F113=S1"}},
                                            {"Output Terminal", {"F130=OUT1", "F131=OUT2"}}});
    const TerminalVocabulary v = load(path, port);
    EXPECT_TRUE(v.TBFuncPairs);
    EXPECT_FALSE(v.in[0].live);  // 0110 is missing
    // Rows 0 and 3 both lack a parameter, yet only row 0 is enabled, so being live is not what
    // decides it for the first row.
    EXPECT_TRUE(v.in[0].logicEnabled);
    EXPECT_TRUE(v.in[1].logicEnabled);
    EXPECT_FALSE(v.in[2].logicEnabled);  // named "-"
    EXPECT_FALSE(v.in[3].logicEnabled);  // no parameter
    EXPECT_TRUE(v.out[0].logicEnabled);
    EXPECT_FALSE(v.out[1].logicEnabled);
    // Output rows take 0130 + row whatever their keys say.
    EXPECT_EQ(v.OutIndex[0], 2);
    // Row 4 would need 0134, which the port does not hold.
    EXPECT_EQ(v.OutIndex[4], -1);

    // F111 is now the first row and its parameter exists, but without the TBFuncSet entry the
    // logic group stays disabled.
    const QString unpaired = writeTypeInfo(wd, {{"Input Terminal", {"F111=R"}}}, "u.ini");
    EXPECT_FALSE(load(unpaired, port).in[0].logicEnabled);
}

// The signals are appended after the analog terminals, names and values in the same order, so one
// position serves both lists. An empty terminal section keeps both the names and the signals out,
// although FreqSig1 is still filled.
TEST(TerminalVocabulary, SignalsJoinTheAnalogNamesOnlyWithAnalogTerminals) {
    TempWorkDir wd;
    FakePort port;
    const QStringList signalLines = {"VI=F109", "II=F109", "RR=999", "RX=999"};
    const QString without = writeTypeInfo(wd, {{"Input Terminal Plus", {}}, {"Freq Signal", signalLines}});
    TerminalVocabulary v = load(without, port);
    EXPECT_EQ(v.FreqSig1, (QStringList{"VI", "II", "RR", "RX"}));
    EXPECT_TRUE(v.InputTBPlusName.isEmpty());

    const QString with = writeTypeInfo(wd, {{"Input Terminal Plus", {"VIA=F109"}}, {"Freq Signal", signalLines}}, "w.ini");
    v = load(with, port);
    EXPECT_EQ(v.InputTBPlusName, (QStringList{"VIA", "VI", "II", "RR", "RX"}));
    EXPECT_EQ(v.InputTBPlusValue, (QStringList{"F109", "F109", "F109", "999", "999"}));
}

TEST(TerminalVocabulary, TerminalKeysNameOnlyUserParameters) {
    FakePort port;
    const int user = port.add({"0110"});
    port.add({"0B91", 0, 255, 1, false});  // a hidden parameter
    // Needed for the "999" check below: with its first character replaced, "999" would become
    // "099", which Find pads to 0099 and would match here.
    const int low = port.add({"0099"});
    EXPECT_EQ(TerminalParameter(port, "F110"), user);
    EXPECT_EQ(TerminalParameter(port, "X110"), user);  // the first character is replaced, whatever it is
    EXPECT_EQ(TerminalParameter(port, "110"), -1);    // 010 is 0010
    // 0B91 is in the port, so this one is rejected for not being a user parameter, not for being
    // unknown.
    EXPECT_EQ(TerminalParameter(port, "FB91"), -1);
    EXPECT_EQ(TerminalParameter(port, "999"), -1);  // the placeholder, not 0099
    EXPECT_EQ(TerminalParameter(port, "F099"), low);
    EXPECT_EQ(TerminalParameter(port, ""), -1);
    EXPECT_EQ(TerminalParameter(port, "None"), -1);
}

// The form: New with a smaller type leaves nothing of the larger one, in the
// vocabulary, the form's lists, the data form's lists and the shared values.
TEST(TerminalVocabulary, NewWithASmallerTypeLeavesNothingBehind) {
    TempWorkDir wd;
    testing_ui::createDataForm();
    FakePort port;
    for (const char* c : {"0110", "0111", "0112", "0113", "0130", "0131", "0132", "0140", "0150", "0201", "0202",
                          "0203", "0204", "0200", "0137"})
        port.add({c, 0, 255, 10});
    // The I/O object is shared and points at a local variable, so it has to be reset before this
    // test returns.
    table::SetIo(&port);
    TTbFuncSet form;
    // Only a path at this point; the file has to exist by the time LoadParameterInfo runs, hence
    // the copy in between.
    store::TypeIni = wd.file("dat/QV7(100)/QV7(Eng).ini");
    wd.copyDemoData();
    form.LoadParameterInfo();
    EXPECT_EQ(form.InputTBName->itemText(0), "F");
    EXPECT_GT(form.InputTBPlusName->count(), 0);
    EXPECT_EQ(form.f109TotalVal->count(), 5);
    EXPECT_TRUE(form.Relations->isChecked());
    EXPECT_EQ(form.VIARelGrid->cell(3, 1), "3");
    EXPECT_EQ(form.FreqSig2->count(), 4);
    EXPECT_EQ(form.FreqSig2->currentIndex(), -1);
    EXPECT_TRUE(TBFuncPairs);
    EXPECT_EQ(FmodTBRX, 4);
    EXPECT_GT(table::Parameters->InTBFuncName->count(), 0);
    EXPECT_TRUE(form.Vocabulary().secondarySignal());
    // Every parameter above was added with a multiplier of 10, which is where this value comes
    // from.
    EXPECT_EQ(form.Vocabulary().RespMul, 10);
    EXPECT_TRUE(form.Vocabulary().time[2].enabled());
    EXPECT_FALSE(form.Vocabulary().time[3].enabled());

    // The same form is loaded again without being rebuilt, so whatever the smaller type does not
    // define has to be reset by the load itself.
    store::TypeIni = wd.file("dat/QM3(200)/QM3(Eng).ini");
    form.LoadParameterInfo();
    const TerminalVocabulary& v = form.Vocabulary();
    EXPECT_EQ(v.InputTBName.mid(0, 5), (QStringList{"F", "R", "S1", "S2", "-"}));
    EXPECT_EQ(v.OutputTBName, (QStringList{"OUT", "FL", "-"}));
    EXPECT_TRUE(v.InputTBPlusName.isEmpty());
    EXPECT_EQ(form.InputTBPlusName->count(), 0);
    EXPECT_EQ(v.f109TotalVal, QStringList{"----"});
    EXPECT_EQ(form.IValTB_Label->text(), "-");
    EXPECT_FALSE(form.Relations->isChecked());
    // This cell held "3" after the first load.
    EXPECT_EQ(form.VIARelGrid->cell(3, 1), "-");
    EXPECT_FALSE(TBFuncPairs);
    // Was 4 with the larger type; 999 is the value when the type names no parameter.
    EXPECT_EQ(FmodTBRX, 999);
    EXPECT_EQ(FmslOutValue, 999);
    EXPECT_EQ(v.OutIndex[4], -1);
    // The data form's combo has to match the new vocabulary's list item for item in number;
    // entries added on top of the old ones would make it longer.
    EXPECT_EQ(table::Parameters->InTBFuncName->count(), v.InTBFuncName.size());
    EXPECT_FALSE(table::Parameters->InTBFuncName->findText("TB(FCHG)") >= 0);
    EXPECT_EQ(form.FreqSig1->count(), 1);

    // Without a type-info file every value is its default.
    store::TypeIni = wd.file("missing.ini");
    // A third load over the same form, so the defaults have to replace the values of the second
    // type.
    form.LoadParameterInfo();
    EXPECT_EQ(form.Vocabulary().InputTBName, QStringList(10, "-"));
    EXPECT_TRUE(form.Vocabulary().InputTBFunc.isEmpty());
    // The checks above are EXPECTs, which do not leave the test on failure, so this cleanup is
    // still reached.
    table::SetIo(nullptr);
    testing_ui::destroyDataForm();
}
