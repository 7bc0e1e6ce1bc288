// The report without a window: which rows it prints, what each field says, the
// column geometry, and that a run always reaches its end.
#include <gtest/gtest.h>

#include <algorithm>

#include <QTest>

#include "printing/report_form.h"
#include "printing/report_layout.h"
#include "printing/report_rows.h"
#include "printing/report_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace printing;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

class ReportRows : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        ResetReportState();
        testing_ui::FixtureType t;
        t.inv = {"0001,0,100,\"Acceleration time\",\"ACC\",s,2,0,0,6000,0,1,#.#,10,RW,",
                 "0002,1,0001,\"Deceleration time\",\"DEC\",s,2,0,0,6000,0,0,#.##,100,RW,",
                 "0003,0,0,\"Bias\",\"Bias\",%,2,1,0,100,0,-100,#,1,RW,",
                 "0004,0,5,\"Brake level\",\"BRK\",%,2,0,0,10,0,0,#,1,RW,"};
        t.cap = {"0001,x,100"};
        ASSERT_TRUE(testing_ui::loadFixtureType(work, t));
        DisplayRange = LastIndex;
    }
    void TearDown() override {
        testing_ui::destroyDataForm();
        DecimalComma = false;
    }
    int index(const char* comNo) { return FindParaIndex(comNo); }
    void setValue(const char* comNo, int col, const QString& v) { Parameters->Store->setValue(col, index(comNo) + 1, v); }
    void setDefinition(const char* comNo, int col, const QString& v) {
        Parameters->Store->setDefinition(col, index(comNo) + 1, v);
    }

    testing_ui::TempWorkDir work;
};

TEST_F(ReportRows, FilterFollowsTheTablesChangedOnlyAndBlindViews) {
    struct Case {
        bool changedOnly, blind;
        const char* change;
        const char* blindMark;
        bool printed;
    } cases[] = {
        {false, false, "0", "1", true},  {true, false, "0", "0", false}, {true, false, "1", "1", true},
        {false, true, "0", "1", false},  {false, true, "1", "0", true},  {true, true, "1", "1", false},
        {true, true, "1", "0", true},    {true, true, "0", "0", false},
    };
    for (const Case& c : cases) {
        setValue("0003", UP_ChangeIndex, c.change);
        setValue("0003", UP_BlindIndex, c.blindMark);
        EXPECT_EQ(RowPrinted(index("0003"), RowFilter{c.changedOnly, c.blind}), c.printed)
            << c.changedOnly << c.blind << c.change << c.blindMark;
    }
}

TEST_F(ReportRows, FieldTextsOfARow) {
    DecimalComma = true;
    setValue("0001", UP_Value, "150");
    setValue("0001", UP_ChangeIndex, "1");
    const std::array<QString, ColCount> acc = RowFields(index("0001"));
    const std::array<QString, ColCount> expected{"acc",      "0001",     "Acceleration time", "    10,0", "    15,0",
                                                 "     0,1", "   600,0", "s",                 "M27"};
    for (int c = 0; c < ColCount; ++c) EXPECT_EQ(acc[c], expected[c]) << c;

    // The shipment value follows 0001 and is scaled by this row's own Mul and TMul;
    // an unchanged row has six blanks for notes.
    const std::array<QString, ColCount> dec = RowFields(index("0002"));
    EXPECT_EQ(dec[ColShipment], "    1,00");
    EXPECT_EQ(dec[ColNotes], "      ");
    EXPECT_EQ(RowFields(index("0003"))[ColLow], "    -100");
}

TEST_F(ReportRows, AShipmentValueThatCannotBeResolvedPrintsErrWithoutABox) {
    ScriptedUi ui;  // any box fails the test
    struct Case {
        const char* rule;
        const char* def;
    } cases[] = {{"1", "0099"}, {"1", "0004"}, {"1", "0003"}};  // unknown name, a circle, an unknown rule on the way
    setDefinition("0003", PD_DIndex, "7");
    for (const Case& c : cases) {
        setDefinition("0004", PD_DIndex, c.rule);
        setDefinition("0004", PD_Default, c.def);
        const std::array<QString, ColCount> f = RowFields(index("0004"));
        EXPECT_EQ(f[ColShipment], "Err.") << c.rule << " " << c.def;
        EXPECT_EQ(f[ColComNo], "0004");
    }
    // A rule of its own other than "0" names another parameter, as "1" does.
    setDefinition("0003", PD_DIndex, "0");
    setDefinition("0004", PD_DIndex, "2");
    setDefinition("0004", PD_Default, "0001");
    EXPECT_EQ(RowFields(index("0004"))[ColShipment], "     100");
    EXPECT_TRUE(ui.boxes().empty());
    ui.verifyDone();
}

// A run with 'Changed' Only on and nothing changed prints no row, still passes
// every index and ends, so that the preview can close.
TEST_F(ReportRows, RunEndsWhenNoRowIsPrinted) {
    ScriptedUi ui;
    TRepForm rep;
    rep.CurrentFilter = [] { return RowFilter{true, false}; };
    for (int i = 0; i <= LastIndex; ++i) Parameters->Store->setValue(UP_ChangeIndex, i + 1, "0");
    setDefinition("0004", PD_DIndex, "1");
    setDefinition("0004", PD_Default, "0099");
    int ended = 0;
    rep.OnRunEnded = [&] { ++ended; };
    ReportPages* pages = nullptr;
    rep.OnBindPreview = [&](ReportPages* run) { pages = run; };
    rep.QuickRep1->Preview();
    EXPECT_TRUE(ReportBusy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReportBusy && !rep.QuickRep1->Generating(); }, 10000));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReportRow, DisplayRange + 1);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 1);
    for (const PageStep& s : pages->pages()[0].steps) EXPECT_NE(s.source, "QRLabel13");

    // With the filter off every row is printed, the broken one with "Err.".
    rep.CurrentFilter = [] { return RowFilter{}; };
    rep.QuickRep1->Preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReportBusy && !rep.QuickRep1->Generating(); }, 10000));
    QStringList numbers, shipments;
    for (const PageStep& s : pages->pages()[0].steps) {
        if (s.source == "QRLabel13") numbers << s.text;
        if (s.source == "QRLabel15") shipments << s.text;
    }
    EXPECT_EQ(numbers, QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(shipments.value(3), "Err.");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(ReportLayout, LinesHeadingsAndFunctionColumn) {
    ColumnLayoutInput in;
    in.bandWidth = 718;
    in.headingWidths.fill(40);
    in.fieldWidths.fill(30);
    for (bool shipment : {false, true}) {
        in.shipment = shipment;
        const ColumnLayout out = LayoutColumns(in);
        EXPECT_EQ(out.lines, (std::array<int, 8>{56, 112, 356, 420, 484, 548, 612, 668}));
        EXPECT_EQ(out.fieldLeft[ColFunction], 117);
        // The function field reaches 5 before the next shown line.
        EXPECT_EQ(out.fieldLeft[ColFunction] + out.functionWidth, shipment ? 351 : 415);
        EXPECT_EQ(out.headingLeft[ColFunction], (112 + (shipment ? 356 : 420)) / 2 - 20);
        // The set-value heading one unit right of its field's centre.
        EXPECT_EQ(out.headingLeft[ColSetValue], (420 + 484 + 2) / 2 - 20);
        EXPECT_EQ(out.fieldLeft[ColSetValue], (420 + 484) / 2 - 15);
        EXPECT_EQ(out.headingLeft[ColTitle], 56 / 2 - 20);
        EXPECT_EQ(out.fieldLeft[ColTitle], 55 / 2 - 15);
        EXPECT_EQ(out.headingLeft[ColNotes], (668 + 718) / 2 - 20);
        EXPECT_EQ(out.itemLeft, (std::array<int, 5>{8, 112, 609, 676, 326}));
    }
}

// A column whose text needs more room than its fraction of the band takes it
// from the function column; the other columns keep their widths.
TEST(ReportLayout, AColumnNeedingRoomTakesItFromTheFunctionColumn) {
    struct Case {
        const char* what;
        bool shipment;
        int column, need;
        std::array<int, 8> lines;
    } cases[] = {
        {"notes", false, ColNotes, 80, {56, 112, 356, 388, 452, 516, 580, 636}},
        {"notes with the shipment column", true, ColNotes, 80, {56, 112, 324, 388, 452, 516, 580, 636}},
        {"title", false, ColTitle, 70, {71, 127, 356, 420, 484, 548, 612, 668}},
        {"set value", true, ColSetValue, 70, {56, 112, 349, 413, 484, 548, 612, 668}},
        {"no more than it has", true, ColUnit, 40, {56, 112, 356, 420, 484, 548, 612, 668}},
    };
    for (const Case& c : cases) {
        ColumnLayoutInput in;
        in.bandWidth = 718;
        in.shipment = c.shipment;
        in.headingWidths.fill(20);
        in.fieldWidths.fill(20);
        in.needs[c.column] = c.need;
        EXPECT_TRUE(ColumnsFit(in)) << c.what;
        const ColumnLayout out = LayoutColumns(in);
        EXPECT_EQ(out.lines, c.lines) << c.what;
        const std::pair<int, int> inside = ColumnBounds(out, c.column, in.bandWidth, c.shipment);
        EXPECT_GE(inside.second - inside.first, c.need) << c.what;
        // The function field still reaches 5 before the next shown line.
        EXPECT_EQ(out.fieldLeft[ColFunction] + out.functionWidth, c.lines[c.shipment ? 2 : 3] - 5) << c.what;
    }
    // More than the band holds: no fit, and still every line inside the band in order.
    ColumnLayoutInput in;
    in.shipment = true;
    in.needs.fill(90);
    EXPECT_FALSE(ColumnsFit(in));
    const ColumnLayout out = LayoutColumns(in);
    EXPECT_TRUE(std::is_sorted(out.lines.begin(), out.lines.end()));
    EXPECT_GT(out.lines[0], 0);
    EXPECT_LT(out.lines[7], 717);
}

TEST(ReportLayout, PaperAndRowsPerPage) {
    struct Case {
        int code;
        QPageLayout::Orientation orientation;
        QSize units;
    } cases[] = {
        {9, QPageLayout::Portrait, {718, 1047}},
        {9, QPageLayout::Landscape, {1047, 718}},
        {13, QPageLayout::Portrait, {612, 896}},   // 182 x 257 mm
        {8, QPageLayout::Portrait, {1047, 1512}},  // 297 x 420 mm
        {77, QPageLayout::Portrait, {718, 1047}},  // unknown codes print on A4
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableUnits(c.code, c.orientation, 10, 10, 10, 10), c.units) << c.code;
    EXPECT_EQ(PageSizeOfPaperCode(12), QPageSize::JisB4);
    EXPECT_EQ(RowsPerPage(1047, 20), 48);  // (1047 - 20 - 23 - 30) / 20
    EXPECT_EQ(RowsPerPage(1047, 30), 31);
    EXPECT_EQ(RowsPerPage(718, 10), 66);
}

}  // namespace
