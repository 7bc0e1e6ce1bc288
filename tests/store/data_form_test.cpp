/*
 * Checks the shared data form behind Parameters: the message texts it loads from the language
 * file, the search and reset of the terminal buffers, and the two table views that follow each
 * other's selection. Each test makes a temporary work folder, creates the form and destroys it at
 * the end, because the form is global and reads its files while being created. The grids are built
 * at their first use, so merely reaching for one creates it, while created() only looks.
 */
#include <gtest/gtest.h>

#include "table/data_form.h"
#include "store/run_state.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"

using namespace store;
using namespace table;

using testing_ui::TempWorkDir;

TEST(DataForm, MessageListFollowsKeyOrderAndCopiesThreePositions) {
    TempWorkDir wd;
    wd.write("lng/English.ini", "[General]\r\nMessage2=second\r\nMessage1=first\r\n[Main]\r\nX=1\r\n");
    LangFile = wd.file("lng/English.ini");
    testing_ui::createDataForm();
    // Position counts, not the number in the key: Message2 comes first in the file and so becomes
    // message 0. The key in [Main] is not taken into the list.
    EXPECT_EQ(Parameters->MsgSec->itemText(0), "Message2");
    EXPECT_EQ(Msg(0), "second");
    EXPECT_EQ(Msg(1), "first");
    EXPECT_EQ(Msg(2), "");  // past the end
    EXPECT_EQ(MsgCaption, "second");
    // This text is taken from position 9, which a list of two does not have, so it stays empty
    // instead of failing.
    EXPECT_EQ(MsgDataError, "");
    testing_ui::destroyDataForm();

    // Here each text carries its own position, so M0, M9 and M55 tell which three positions are
    // copied.
    wd.write("lng/English.ini", testing_ui::numberedLanguageFile());
    testing_ui::createDataForm();
    EXPECT_EQ(MsgCaption, "M0");
    EXPECT_EQ(MsgDataError, "M9");
    EXPECT_EQ(MsgNoMatch, "M55");
    testing_ui::destroyDataForm();

    StartAborted = true;  // an aborted start loads nothing
    testing_ui::createDataForm();
    EXPECT_EQ(Parameters->Messages->count(), 0);
    testing_ui::destroyDataForm();
}

TEST(DataForm, TerminalBufferRoutines) {
    TempWorkDir wd;
    testing_ui::createDataForm();
    ui::StringGrid* in = Parameters->InTBFuncBuff;
    ui::StringGrid* out = Parameters->OutTBFuncBuff;
    // Column 0 holds the code that is searched for, 10 plus the row, and column 1 a value. All 12
    // rows are filled so that the limits of the search and of the reset show up.
    for (int r = 0; r < 12; ++r) {
        in->setCell(0, r, QString::number(10 + r));
        out->setCell(0, r, QString::number(10 + r));
        in->setCell(1, r, "5");
        out->setCell(1, r, "5");
    }
    EXPECT_EQ(Parameters->FindInTbFuncRow(10), 0);
    EXPECT_EQ(Parameters->FindInTbFuncRow(20), 10);
    EXPECT_EQ(Parameters->FindInTbFuncRow(21), -1);  // row 11 is not searched
    EXPECT_EQ(Parameters->FindOutTbFuncRow(14), 4);
    EXPECT_EQ(Parameters->FindOutTbFuncRow(15), -1);  // output rows 0 to 4 only
    // Code 13 is still in row 3, but the search stops at the empty row 2 before reaching it.
    in->setCell(0, 2, "");
    EXPECT_EQ(Parameters->FindInTbFuncRow(13), -1);  // an empty cell ends the search

    Parameters->ResetTbFuncBuffers();
    // The reset covers column 1 of rows 0 to 10 in both grids, more output rows than the search
    // reads, and leaves the codes in column 0.
    for (int r = 0; r <= 10; ++r) {
        EXPECT_EQ(in->cell(1, r), "-1");
        EXPECT_EQ(out->cell(1, r), "-1");
    }
    EXPECT_EQ(in->cell(1, 11), "5");
    EXPECT_EQ(out->cell(1, 11), "5");
    EXPECT_EQ(in->cell(0, 1), "11");
    testing_ui::destroyDataForm();
}

TEST(DataForm, DebugViewKeepsBothGridsOnOneRow) {
    TempWorkDir wd;
    testing_ui::createDataForm();
    // Both tables need their rows first, as a click outside them is ignored, like row 99 further
    // down.
    Parameters->Store->setDefinitionRows(50);
    Parameters->Store->setValueRows(50);
    Parameters->ParaDatMouseDown(30);
    const auto sel = Parameters->UPara->selectionModel()->selectedIndexes();
    ASSERT_EQ(sel.size(), 8);  // columns 0 to 7
    for (const auto& i : sel) EXPECT_EQ(i.row(), 30);
    Parameters->UParaMouseDown(12);
    EXPECT_EQ(Parameters->ParaDat->selectionModel()->selectedIndexes().size(), PD_ColCount);
    Parameters->UParaMouseDown(99);  // outside the rows: nothing changes
    EXPECT_EQ(Parameters->ParaDat->selectionModel()->selectedIndexes().first().row(), 12);
    testing_ui::destroyDataForm();
}

// Nobody sees the data form at start: its grids are made at their first use, and
// then are what they would have been had they been made with the form.
TEST(DataForm, GridsMadeAtTheirFirstUseShowTheStoreAndShowWithTheForm) {
    TempWorkDir wd;
    testing_ui::createDataForm();
    EXPECT_EQ(Parameters->ParaDat.created(), nullptr);
    EXPECT_EQ(Parameters->InTBFuncBuff.created(), nullptr);
    // The row counts are set while no grid exists yet; the grids must pick up the 40 rows when
    // they are made.
    Parameters->Store->setDefinitionRows(40);
    Parameters->Store->setValueRows(40);
    Parameters->show();
    for (QWidget* g : std::initializer_list<QWidget*>{Parameters->ParaDat, Parameters->UPara,
                                                       Parameters->InTBFuncBuff, Parameters->OutTBFuncBuff}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->parentWidget(), Parameters);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(Parameters->findChild<QWidget*>(g->objectName()), g);
    }
    EXPECT_EQ(Parameters->ParaDat->rowCount(), 40);
    EXPECT_EQ(Parameters->UPara->rowCount(), 40);
    // A click on a row of either grid selects that row in the other.
    emit Parameters->ParaDat->pressed(Parameters->ParaDat->storeModel()->index(7, 0));
    EXPECT_EQ(Parameters->UPara->selectionModel()->selectedIndexes().value(0).row(), 7);
    emit Parameters->UPara->pressed(Parameters->UPara->storeModel()->index(9, 0));
    EXPECT_EQ(Parameters->ParaDat->selectionModel()->selectedIndexes().value(0).row(), 9);
    EXPECT_EQ(Parameters->InTBFuncBuff->colCount(), 2);
    EXPECT_EQ(Parameters->OutTBFuncBuff->rowCount(), 12);
    testing_ui::destroyDataForm();
}
