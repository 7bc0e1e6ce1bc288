#include <gtest/gtest.h>

#include <QLineEdit>

#include "table/data_form.h"
#include "support/store_fixture.h"
#include "table/undo_store.h"

using namespace store;
using namespace table;

namespace {

class Undo : public ::testing::Test {
protected:
    void SetUp() override { testing_ui::createDataForm(); }
    void TearDown() override { testing_ui::destroyDataForm(); }
    // Commits "value i" for parameter i, the value before being "old i".
    void commit(int i, int limit) { s.push({QString::number(i), "old " + QString::number(i)}, limit); }
    // Gives the step's number, or "-" when the store refuses; "now" stands in for the current
    // value.
    QString undo() {
        UndoStep step;
        return s.undo("now", step) ? step.comNo : QString("-");
    }
    QString redo() {
        UndoStep step;
        return s.redo("now", step) ? step.comNo : QString("-");
    }
    // Constructed before SetUp creates the form and destroyed after TearDown, so its constructor
    // and destructor cannot rely on the form.
    UndoStore s;
};

TEST_F(Undo, TheLimitKeepsTheNewestStepsAndUndoRedoGoNewestFirst) {
    for (int i = 1; i <= 11; ++i) commit(i, 10);
    EXPECT_EQ(s.undoCount(), 10);
    EXPECT_EQ(Parameters->UndoComNo->line(0), "2");  // the oldest was dropped
    EXPECT_EQ(Parameters->UndoEdit->text(), "10");
    QStringList undone;
    for (int i = 0; i < 10; ++i) undone << undo();
    EXPECT_EQ(undone, QStringList({"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(undo(), "-");
    // Step 2 was undone last, so it is redone first.
    QStringList redone;
    for (int i = 0; i < 10; ++i) redone << redo();
    EXPECT_EQ(redone, QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_FALSE(s.canRedo());
    EXPECT_EQ(Parameters->RedoEdit->text(), "0");
}

TEST_F(Undo, StepsKeepTheirValuesAndACommitEmptiesRedo) {
    for (int i = 1; i <= 3; ++i) commit(i, 10);
    UndoStep step;
    ASSERT_TRUE(s.undo("typed 3", step));
    EXPECT_EQ(step.value, "old 3");
    EXPECT_EQ(Parameters->RedoVal->lines(), QStringList({"typed 3"}));
    // Redo returns "typed 3" because the undo above kept the current value it was handed.
    ASSERT_TRUE(s.redo("old 3", step));
    EXPECT_EQ(step.value, "typed 3");
    // Undo, Undo, Redo, Redo, then Undo three times and Redo once redoes the oldest.
    EXPECT_EQ(undo(), "3");
    EXPECT_EQ(undo(), "2");
    EXPECT_EQ(redo(), "2");
    EXPECT_EQ(redo(), "3");
    EXPECT_EQ(undo(), "3");
    EXPECT_EQ(undo(), "2");
    EXPECT_EQ(undo(), "1");
    EXPECT_EQ(redo(), "1");
    commit(4, 10);
    EXPECT_FALSE(s.canRedo());
    EXPECT_TRUE(Parameters->RedoComNo->lines().isEmpty());
}

TEST_F(Undo, ALoweredLimitTrimsAtTheNextPushAndZeroKeepsNothing) {
    for (int i = 1; i <= 8; ++i) commit(i, 10);
    // Nine steps against a limit of 3 drop 1 to 6 in a single push.
    commit(9, 3);
    EXPECT_EQ(Parameters->UndoComNo->lines(), QStringList({"7", "8", "9"}));
    s.reset();
    EXPECT_EQ(s.undoCount(), 0);
    EXPECT_TRUE(Parameters->UndoVal->lines().isEmpty());
    EXPECT_EQ(Parameters->UndoEdit->text(), "0");
    commit(1, 0);
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(Parameters->UndoComNo->lines().isEmpty());
}

}  // namespace
