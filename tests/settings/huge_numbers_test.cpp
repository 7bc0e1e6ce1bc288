// The dialogs that read terminal codes, speeds and modes as integers open on stored
// values and limits of any size (a file may hold any 64-bit value, type data any
// limit): each narrows them to a definite number instead of an undefined
// conversion, and every up-down ends inside its range.
#include <gtest/gtest.h>

#include <QApplication>

#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using namespace testing_ui;

namespace {

class HugeNumbers : public LinkedForms {
protected:
    HugeNumbers() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        settings::WizardActive = false;
        // Whatever the dialogs ask about such values is answered OK.
        oldBoxes_ = ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::MsgResult::Ok; });
    }
    void TearDown() override {
        ui::setMessageBoxHandler(oldBoxes_);
        terminals::TbFuncSet = nullptr;
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // Every value and every limit of the type := text.
    static void setEverything(const QString& text) {
        store::ParaStore& s = *table::Parameters->Store;
        store::ParaStore::Batch batch(s);
        for (int row = 1; row <= store::LastIndex + 1; ++row) {
            for (int col : {store::UP_Value, store::UP_HValue, store::UP_LValue}) s.setValue(col, row, text);
            for (int col : {store::PD_High, store::PD_Low}) s.setDefinition(col, row, text);
        }
    }
    static void showAndCheck(QWidget& dialog) {
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible()) << dialog.objectName().toStdString();
        for (const ui::UpDown* ud : dialog.findChildren<ui::UpDown*>()) {
            EXPECT_GE(ud->position(), ud->minimum()) << ud->objectName().toStdString();
            EXPECT_LE(ud->position(), ud->maximum()) << ud->objectName().toStdString();
        }
        dialog.hide();
    }

    ui::MessageBoxHandler oldBoxes_;
};

}  // namespace

TEST_F(HugeNumbers, TheTerminalPresetSpeedAndOperationModeDialogsOpenOnThem) {
    for (const char* big : {"5000000000", "-5000000000", "1e30", "2147483647"}) {
        SCOPED_TRACE(big);
        setEverything(big);
        auto tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        tb->ShowOnPage(1);
        showAndCheck(*tb);
        {
            settings::TStdTfPsSet speeds;
            showAndCheck(speeds);
        }
        {
            settings::TStdInvSet modes;
            showAndCheck(modes);
        }
        terminals::TbFuncSet = nullptr;
    }
}
