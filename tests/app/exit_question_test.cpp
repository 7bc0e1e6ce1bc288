// Files > Exit and the close box with values typed into the table that nothing
// has taken since: one question, and each answer does what it says.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

#include "app/main_window.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "table/data_form.h"
#include "table/parameter_table.h"

using namespace app;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;
using ui::MsgResult;

namespace {

class ExitQuestion : public testing_ui::RunningProgram {
protected:
    // Types `text` into the value cell of 0009 and presses Enter, as a person does.
    void typeIntoTable(const QString& text) {
        ui::StringGrid* grid = Parameter->StringGrid1;
        grid->setCurrentCell(3, Parameter->FindGridRow(FindParaIndex("0009")) + 1);  // below the header row
        for (QChar c : text) key(c.unicode(), QString(c));
        key(Qt::Key_Return);
    }
    void key(int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Parameter->StringGrid1, &e);
    }
    QString acceleration() const { return ValueCell(UP_Value, FindParaIndex("0009")); }
    // The parameter data file of that name in the working folder holds the line.
    bool savedHolds(const char* name, const QByteArray& line) const {
        QFile saved(wd.file(name));
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains(line);
    }
    // The question, answered with `answer`.
    static testing_ui::ExpectedBox question(MsgResult answer) {
        testing_ui::ExpectedBox box;
        box.text = "neither saved nor exported";
        box.textContains = true;
        box.icon = ui::MsgIcon::Warning;
        box.buttons = ui::MsgButtons::YesNoCancel;
        box.answer = answer;
        return box;
    }
};

TEST_F(ExitQuestion, NothingTypedEndsWithoutAQuestion) {
    ScriptedUi ui;  // any box fails the test
    Main->ToolsEnd->trigger();
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(ExitQuestion, CancelKeepsTheProgramAndItsEditsAndTheNextCloseAsksAgain) {
    typeIntoTable("12.5");
    ASSERT_EQ(acceleration(), "125");
    {
        ScriptedUi ui;
        ui.expectBox(question(MsgResult::Cancel));
        Main->ToolsEnd->trigger();
        ui.verifyDone();
        EXPECT_EQ(ui.boxes().size(), 1u);  // asked once
    }
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(acceleration(), "125");
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::No));
    Main->close();  // the close box
    ui.verifyDone();
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(ExitQuestion, YesSavesAsSaveAsDoesThenEnds) {
    typeIntoTable("12.5");
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::Yes));
    ui.expectFileDialog(wd.file("kept.hqdt"));
    Main->ToolsEnd->trigger();
    ui.verifyDone();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(savedHolds("kept.hqdt", "0009,125"));
}

// A save that did not take the edits (its dialog cancelled) ends nothing.
TEST_F(ExitQuestion, YesWithTheSaveDialogCancelledKeepsTheProgramOpen) {
    typeIntoTable("12.5");
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::Yes));
    ui.expectFileDialog(QString());
    Main->ToolsEnd->trigger();
    ui.verifyDone();
    EXPECT_TRUE(Main->isVisible());
}

TEST_F(ExitQuestion, WhatASaveTookIsNotAskedAbout) {
    typeIntoTable("12.5");
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("set.hqdt"));
    Main->ParaSaveChangeName->trigger();
    Main->ToolsEnd->trigger();
    ui.verifyDone();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(Main->isVisible());
}

// Edits after a Save As: Yes saves them into that file again, without a dialog.
TEST_F(ExitQuestion, YesSavesTheNamedFileAgain) {
    {
        ScriptedUi ui;
        ui.expectFileDialog(wd.file("set.hqdt"));
        Main->ParaSaveChangeName->trigger();
        ui.verifyDone();
    }
    typeIntoTable("20");
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::Yes));
    Main->ToolsEnd->trigger();
    ui.verifyDone();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(savedHolds("set.hqdt", "0009,200"));
}

TEST_F(ExitQuestion, NoEndsWithoutSaving) {
    typeIntoTable("12.5");
    ScriptedUi ui;
    ui.expectBox(question(MsgResult::No));
    Main->ToolsEnd->trigger();
    ui.verifyDone();
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(ui.fileDialogs().empty());
}

}  // namespace
