#include <gtest/gtest.h>

#include <QRadioButton>

#include "ui/radio_group.h"

TEST(RadioGroup, ItemIndexFollowsTheCheckedButton) {
    ui::RadioGroup g;
    g.setGeometry(0, 0, 200, 40);
    g.setItems({"Next", "Back", "Cancel"}, 3);
    EXPECT_EQ(g.itemIndex(), -1);  // none chosen yet
    g.setItemIndex(2);
    EXPECT_EQ(g.itemIndex(), 2);
    g.setItemIndex(7);  // outside the items: unchanged
    EXPECT_EQ(g.itemIndex(), 2);
    g.item(0)->click();
    EXPECT_EQ(g.itemIndex(), 0);
    g.setItemText(1, "Previous");
    EXPECT_EQ(g.item(1)->text(), "Previous");
    // Three columns side by side in one row.
    EXPECT_LT(g.item(0)->x(), g.item(1)->x());
    EXPECT_EQ(g.item(0)->y(), g.item(2)->y());
}
