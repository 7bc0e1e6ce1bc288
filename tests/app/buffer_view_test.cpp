/*
 * Checks that closing the data form also clears the buffer display option on the options form.
 */
#include <gtest/gtest.h>

#include "connection/environment_options.h"
#include "table/data_form.h"
#include "support/store_fixture.h"

using namespace connection;
using namespace store;
using namespace table;

TEST(BufferView, ClosingTheDataFormUnticksTheOption) {
    testing_ui::TempWorkDir wd;
    QDTOption = new TQDTOption;
    testing_ui::createDataForm();
    // Ticked beforehand, so the final check sees a real change.
    QDTOption->DispBuffer->setChecked(true);
    Parameters->show();
    Parameters->close();
    EXPECT_FALSE(QDTOption->DispBuffer->isChecked());
    testing_ui::destroyDataForm();
    delete QDTOption;
    QDTOption = nullptr;
}
