#include <gtest/gtest.h>

#include "store/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace store;

namespace {

QString hexNo(int i) { return QString("%1").arg(i, 4, 16, QChar('0')).toUpper(); }

}  // namespace

TEST(ParaStore, FindsEveryNumberWithoutAnyWidgetAndFollowsChanges) {
    store::ParaStore s;
    EXPECT_EQ(s.definition(PD_ComNo, 0), "ComNo");
    EXPECT_EQ(s.value(UP_CommErrIndex, 0), "CommErrIndex");
    s.setDefinitionRows(MaxParameters + 1);
    s.setValueRows(MaxParameters + 1);
    for (int i = 0; i < MaxParameters; ++i) s.setDefinition(PD_ComNo, i + 1, hexNo(i));
    for (int i = 0; i < MaxParameters; ++i) ASSERT_EQ(s.find(hexNo(i)), i) << i;

    struct Case {
        const char* text;
        int index;
    } cases[] = {{"", -1}, {"1", 1}, {"01", 1}, {"0001", 1}, {"A", 10}, {"00a", -1}, {"00001", -1}, {"05DC", -1}};
    for (const Case& c : cases) EXPECT_EQ(s.find(c.text), c.index) << c.text;

    // A renumbered row: the old number is gone, the new one found.
    s.setDefinition(PD_ComNo, 6, "FE08");
    EXPECT_EQ(s.find("0005"), -1);
    EXPECT_EQ(s.find("FE08"), 5);
    // Two rows with one number: the first is found; when it changes, the other.
    s.setDefinition(PD_ComNo, 11, hexNo(3));
    EXPECT_EQ(s.find(hexNo(3)), 3);
    s.setDefinition(PD_ComNo, 4, "");
    EXPECT_EQ(s.find(hexNo(3)), 10);
    s.setDefinition(PD_ComNo, 2, hexNo(3));
    EXPECT_EQ(s.find(hexNo(3)), 1);
    // Rows cut off take their numbers with them; new rows are empty.
    s.setDefinitionRows(101);
    EXPECT_EQ(s.find(hexNo(99)), 99);
    EXPECT_EQ(s.find(hexNo(100)), -1);
    s.setDefinitionRows(201);
    EXPECT_EQ(s.find(hexNo(150)), -1);
    EXPECT_EQ(s.definition(PD_ComNo, 151), "");
    // Many writes in a batch: the index is right afterwards, and inside it.
    {
        store::ParaStore::Batch batch(s);
        for (int i = 100; i < 200; ++i) s.setDefinition(PD_ComNo, i + 1, hexNo(i + 1000));
        EXPECT_EQ(s.find(hexNo(1149)), 149);
        s.setDefinition(PD_ComNo, 150, "7777");
        EXPECT_EQ(s.find("7777"), 149);
    }
    EXPECT_EQ(s.find(hexNo(1149)), -1);
    EXPECT_EQ(s.find("7777"), 149);
    EXPECT_EQ(s.find(hexNo(1199)), 199);
}

TEST(ParaStore, ResolvesShipmentValuesWithoutAnyWidget) {
    store::ParaStore s;
    s.setDefinitionRows(5);
    const char* rows[][3] = {{"0001", "1", "0002"}, {"0002", "1", "0003"}, {"0003", "0", "42"}, {"0004", "1", "0001"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) s.setDefinition(c, r + 1, rows[r][c]);
    store::ShipmentResolver resolver(s, 3);
    EXPECT_EQ(resolver.resolve(0).text, "42");
    EXPECT_EQ(resolver.resolve(1).text, "42");
    EXPECT_EQ(resolver.resolveNamed("4").kind, store::Shipment::Value);
    EXPECT_EQ(resolver.resolveNamed("4").text, "42");
    EXPECT_EQ(resolver.resolveNamed("5").kind, store::Shipment::Broken);
    // Names are looked up among the parameters up to lastIndex only.
    const store::Shipment cut = store::ShipmentResolver(s, 1).resolve(0);
    EXPECT_EQ(cut.kind, store::Shipment::Broken);
    EXPECT_EQ(cut.text, "Err.");
}

// Existing code writes the cells through the data form's grids; the store's index
// must see those writes too, also after the debug view was shown and closed.
TEST(DataForm, IndexFollowsComNoCellsWrittenThroughTheGrid) {
    testing_ui::TempWorkDir wd;
    testing_ui::createDataForm();
    ui::StringGrid* g = Parameters->ParaDat;
    g->setRowCount(4);
    LastIndex = 2;
    for (int r = 1; r <= 3; ++r) g->setCell(PD_ComNo, r, hexNo(0x10 + r));
    EXPECT_EQ(FindParaIndex("11"), 0);
    EXPECT_EQ(FindParaIndex("0013"), 2);

    g->setCell(PD_ComNo, 1, "0021");
    EXPECT_EQ(FindParaIndex("0011"), -1);
    EXPECT_EQ(FindParaIndex("0021"), 0);

    Parameters->show();
    g->setCell(PD_ComNo, 2, "0022");
    EXPECT_EQ(FindParaIndex("0022"), 1);
    Parameters->hide();
    g->setCell(PD_ComNo, 2, "0032");
    EXPECT_EQ(FindParaIndex("0022"), -1);
    EXPECT_EQ(FindParaIndex("0032"), 1);

    g->setRowTexts(3, {"0033"});
    EXPECT_EQ(FindParaIndex("0033"), 2);
    g->setRowCount(3);
    EXPECT_EQ(FindParaIndex("0033"), -1);
    g->clearCells();
    EXPECT_EQ(FindParaIndex("0021"), -1);

    // One set of cells: what is written through the store shows in the grid, and back.
    Parameters->Store->setDefinition(PD_FTitle, 1, "Title");
    EXPECT_EQ(g->cell(PD_FTitle, 1), "Title");
    Parameters->UPara->setRowCount(3);
    Parameters->UPara->setCell(UP_Value, 2, "5");
    EXPECT_EQ(ValueCell(UP_Value, 1), "5");
    testing_ui::destroyDataForm();
}
