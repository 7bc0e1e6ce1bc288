// Reading a parameter data file into the store and the lines Save writes.
#include <gtest/gtest.h>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/parameter_file.h"
#include "table/parameter_table.h"

using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

// Checks how a parameter data file is accepted and stored, and which rows are picked for saving.
// SetUp loads a four-row type into the global store, so tests start from shipment values and share
// state through globals rather than arguments. Header tests compare a file's type, capacity and
// CPU with the loaded ones; data tests pass lines to TakeParaFileData and read the cells back; the
// save test marks cells and looks at the lines produced. Questions to the user are answered by a
// ScriptedUi, which has to exist before the call that asks.
class ParameterFile : public ::testing::Test {
protected:
    void SetUp() override {
        testing_ui::FixtureType t;
        // Row 0003 has 1 and 8003 in its second and third fields, so its shipment value comes from
        // row 8003. The capacity line below gives 8003 the value 42 in place of its own 55, and
        // both rows then read 42.
        t.inv = {"0001,0,100,Acc,Acc,s,2,0,0,6000,0,0,#.#,10,RW,",
                 "0002,0,0,Bias,Bias,%,2,1,0,100,0,-100,#,1,RW,",
                 "0003,1,8003,Cur,Current,A,2,0,0,9999,0,0,#.#,10,RW,",
                 "8003,0,55,Rated,Rated,A,2,0,0,9999,0,0,#.#,10,RW,"};
        t.cap = {"8003,x,42"};
        testing_ui::writeFixtureType(work, t);
        // The header test relies on this: a file with V1 raises no CPU question, one with V2 does.
        SelInverter.CpuVersion = "V1";
        testing_ui::createDataForm();
        ASSERT_TRUE(LoadTypeData());
        // The two lists go on to TakeParaFileData, which needs them to tell capacity rows from the
        // others.
        ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
        ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
        Parameter = new TParameter;
    }
    // Runs even when an ASSERT stopped SetUp early. Clearing the pointer keeps a later early stop
    // from deleting the same object twice.
    void TearDown() override {
        delete Parameter;
        Parameter = nullptr;
        testing_ui::destroyDataForm();
    }
    QString value(const char* com, int col = UP_Value) { return ValueCell(col, FindParaIndex(com)); }
    // Both marks default to "0", so a test names them only when it wants them set.
    static ParaFileLine line(const char* com, const char* v, const char* sel = "0", const char* blind = "0") {
        return ParaFileLine{0, com, v, sel, blind};
    }

    testing_ui::TempWorkDir work;
    QStringList capPara, capParaR;
};

TEST_F(ParameterFile, HeaderChecksAskAsSpecified) {
    ParaFileHeader h;
    h.type = "TST";
    h.capacity = "2-A75";
    h.cpuVersion = "V1";
    {
        ScriptedUi ui;  // the loaded inverter itself: no question
        EXPECT_EQ(CheckParaFileHeader(h), HeaderVerdict::Take);
    }
    struct Case {
        const char* what;
        const char* type;
        const char* capacity;
        const char* cpu;
        ParaFileLayout layout;
        // Boxes in the order they are expected; an empty list means the header must pass without a
        // question. With true as second field the text is only a fragment of the message, and the
        // caption, icon and buttons are left open.
        std::vector<testing_ui::ExpectedBox> boxes;
        HeaderVerdict verdict;
    } cases[] = {
        {"another type", "XYZ", "2-A75", "V1", ParaFileLayout::Current,
         {{"M12\nXYZ2-A75 (V1) M102", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok}},
         HeaderVerdict::Refused},
        {"another type, older layout", "XYZ", "2-A75", "", ParaFileLayout::Older,
         {{"M12\nXYZ2-A75 M102", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok}},
         HeaderVerdict::Refused},
        {"another capacity, Yes", "TST", "4-015", "V1", ParaFileLayout::Current,
         {{"M13\n* TST4-015 (V1) M103\n\nM72\nM73\nM74", false, QString("M0"), ui::MsgIcon::Warning,
           ui::MsgButtons::YesNoCancel, ui::MsgResult::Yes}},
         HeaderVerdict::Take},
        {"another capacity, No", "TST", "4-015", "V1", ParaFileLayout::Current,
         {{"M13", true, {}, {}, {}, ui::MsgResult::No}},
         HeaderVerdict::TakeWithoutCapacityRows},
        {"another capacity, Cancel", "TST", "4-015", "V1", ParaFileLayout::Current,
         {{"M13", true, {}, {}, {}, ui::MsgResult::Cancel}},
         HeaderVerdict::Refused},
        {"oldest layout: no capacity check", "TST", "4-015", "", ParaFileLayout::Oldest, {}, HeaderVerdict::Take},
        {"another CPU, OK", "TST", "2-A75", "V2", ParaFileLayout::Current,
         {{"M75\n* TST2-A75 (V2) M103", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::OkCancel,
           ui::MsgResult::Ok}},
         HeaderVerdict::Take},
        {"another CPU, Cancel", "TST", "2-A75", "V2", ParaFileLayout::Current,
         {{"M75", true, {}, {}, {}, ui::MsgResult::Cancel}},
         HeaderVerdict::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParaFileHeader f;
        f.type = c.type;
        f.capacity = c.capacity;
        f.cpuVersion = c.cpu;
        f.layout = c.layout;
        // A new script for each case, so boxes and answers can't carry over to the next.
        ScriptedUi ui;
        for (const auto& b : c.boxes) ui.expectBox(b);
        EXPECT_EQ(CheckParaFileHeader(f), c.verdict);
        ui.verifyDone();
    }
}

TEST_F(ParameterFile, DataLinesTakeValuesMarksAndTheChangedMark) {
    // Store rows lie one below the index FindParaIndex gives, hence the + 1; ValueCell takes the
    // index as it is. The write mark is set here so that the "0" expected further down proves it
    // was cleared.
    Parameters->Store->setValue(UP_WriteIndex, FindParaIndex("0001") + 1, "1");
    ScriptedUi ui;
    ResetValuesToShipment();
    EXPECT_EQ(value("0003"), "42");  // its shipment value through the capacity row
    // A short number is padded by the look-up ("2" is 0002).
    ASSERT_TRUE(TakeParaFileData({line("0001", "100", "1", "1"), line("2", "-7")}, false, capPara, capParaR));
    EXPECT_EQ(value("0001"), "100");
    EXPECT_EQ(value("0001", UP_SelectIndex), "1");
    EXPECT_EQ(value("0001", UP_BlindIndex), "1");
    EXPECT_EQ(value("0001", UP_ChangeIndex), "0");  // the shipment value
    EXPECT_EQ(value("0001", UP_WriteIndex), "0");
    EXPECT_EQ(value("0002"), "-7");
    // -7 differs from the shipment value 0, so the row counts as changed, while 100 in 0001 equals
    // its own.
    EXPECT_EQ(value("0002", UP_ChangeIndex), "1");

    // "No" to another capacity: the capacity rows and those that refer to them keep
    // the loaded capacity's values.
    ASSERT_TRUE(TakeParaFileData({line("8003", "99"), line("0003", "98")}, true, capPara, capParaR));
    // 99 is dropped because 8003 is a capacity row, and 98 because 0003 refers to it. The call
    // still succeeds and asks nothing.
    EXPECT_EQ(value("8003"), "42");
    EXPECT_EQ(value("0003"), "42");
    ui.verifyDone();
}

TEST_F(ParameterFile, UnknownNumbersAndNonNumericValuesAskToSkipOrStop) {
    {
        ScriptedUi ui;
        ui.expectBox({"M9\nM88 0999\n\nM89\nM90", false, QString("M0"), ui::MsgIcon::Warning,
                      ui::MsgButtons::OkCancel, ui::MsgResult::Ok});
        ui.expectBox({"M9\n0002,1.5", true, {}, {}, {}, ui::MsgResult::Ok});
        // OK skips just the line in question: 0999 and 0002 are passed over and 0001 still takes
        // 250.
        ASSERT_TRUE(TakeParaFileData({line("0999", "1"), line("0002", "1.5"), line("0001", "250")}, false, capPara,
                                     capParaR));
        EXPECT_EQ(value("0001"), "250");
        EXPECT_EQ(value("0002"), "0");  // never a text that is not a number
        ui.verifyDone();
    }
    ScriptedUi ui;
    ui.expectBox({"M88 0999", true, {}, {}, {}, ui::MsgResult::Cancel});
    EXPECT_FALSE(TakeParaFileData({line("0001", "300"), line("0999", "1"), line("0002", "5")}, false, capPara,
                                  capParaR));
    // 250 is left from the block above; the 300 came before the Cancel and still wasn't stored.
    EXPECT_EQ(value("0001"), "250");  // all or nothing: not even the lines before the stop
    EXPECT_EQ(value("0002"), "0");
    ui.verifyDone();
}

TEST_F(ParameterFile, SaveWritesEveryParameterOrTheChangedAndBlindedOnes) {
    EXPECT_EQ(StoreDataLines(false).size(), 4);
    // Holding 42 where the type row says 55 is no change, since the capacity value is the shipment
    // value.
    EXPECT_TRUE(StoreDataLines(true).isEmpty());
    Parameters->Store->setValue(UP_ChangeIndex, FindParaIndex("0002") + 1, "1");
    // 8003 keeps its shipment value, so the blind mark alone must get it saved.
    Parameters->Store->setValue(UP_BlindIndex, FindParaIndex("8003") + 1, "1");
    const QList<ParaFileLine> lines = StoreDataLines(true);
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].comNo, "0002");
    EXPECT_EQ(lines[1].comNo, "8003");
    EXPECT_EQ(lines[1].value, "42");
    EXPECT_EQ(lines[1].blind, "1");
}

}  // namespace
