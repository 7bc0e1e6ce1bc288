// Files > Exit and the close box, and New, Open and a dropped file, with values
// typed into the table that nothing has taken since: one question, and each
// answer does what it says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "settings/standard/dc_braking_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"

using namespace app;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;
using ui::MsgResult;

namespace {

class ExitQuestion : public testing_ui::RunningProgram {
public:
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
    static testing_ui::ExpectedBox question(MsgResult answer, const char* text = "before the program ends") {
        testing_ui::ExpectedBox box;
        box.text = text;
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

// With the inverter on the line, what it took is no longer at risk: a value typed
// into the table and written by Selected Parameter Export (F2), as a whole row or
// as the entry still being typed, or by a dialog's Set, is not asked about. A
// change after that write, and a write that failed, are.
class ExitQuestionOnline : public ExitQuestion {
public:
    void BeforeStart() override {
        ASSERT_TRUE(links.isValid());
        devicePath = links.filePath("sim-port");
        sim::SimConfig cfg{wd.path(), "QM3", "200", "2-A40"};
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(qlink::Protocol::Maker, &error)) << qPrintable(error);
        ASSERT_TRUE(sim::MakeDeviceLink(devicePath, inv.deviceName(), &error)) << qPrintable(error);
        PointLineAt(devicePath);
        platform::IniFile ini(wd.file("HQDT284.ini"));
        ini.writeInteger("Default", "InvType", 1);  // QM3
        ini.writeInteger("Default", "InvForm", 0);
        ini.writeInteger("Default", "InvCpu", 0);
    }
    void TearDown() override {
        ExitQuestion::TearDown();
        sim::RemoveDeviceLink(devicePath, inv.deviceName());
        inv.stop();
    }
    // F2 in the table on the row of 0009, as a person presses it there.
    void exportSelected() {
        ui::StringGrid* grid = Parameter->StringGrid1;
        const int row = Parameter->FindGridRow(FindParaIndex("0009")) + 1;
        if (grid->currentRow() != row) grid->setCurrentCell(3, row);
        QApplication::setActiveWindow(Parameter->StringGrid1->window());
        Parameter->StringGrid1->setFocus();
        QTest::keyClick(Parameter->StringGrid1, Qt::Key_F2);
    }
    // Types into the value cell of 0009 without Enter: the entry still open.
    void typeOnly(const QString& text) {
        ui::StringGrid* grid = Parameter->StringGrid1;
        grid->setCurrentCell(3, Parameter->FindGridRow(FindParaIndex("0009")) + 1);
        for (QChar c : text) key(c.unicode(), QString(c));
    }
    // The DC braking dialog opened from its menu item, its braking time typed and Set.
    void setBrakingTime(const QString& text) {
        ScriptedUi ui;
        ui.expectModal("StdDBSet", [&text](QDialog* d) {
            auto* db = static_cast<settings::TStdDBSet*>(d);
            d->show();
            db->f252Disp->setFocus();
            db->f252Disp->selectAll();
            QTest::keyClicks(db->f252Disp, text);
            QTest::mouseClick(db->BtnSet, Qt::LeftButton);
            return d->result();
        });
        Main->StdDB->trigger();
        ui.verifyDone();
    }
    // Exit: asked (and answered Cancel, the program kept) or not (the program ended).
    void expectExitAsks(bool asks) {
        ScriptedUi ui;
        if (asks) ui.expectBox(question(MsgResult::Cancel));
        Main->ToolsEnd->trigger();
        ui.verifyDone();
        EXPECT_EQ(Main->isVisible(), asks);
    }

    QTemporaryDir links;
    QString devicePath;
    sim::InverterSim inv;
};

struct OnlineCase {
    const char* name;
    std::function<void(ExitQuestionOnline&)> steps;
    qint64 held;  // 0009 in the inverter afterwards
    bool asks;
};

const OnlineCase onlineCases[] = {
    {"TypedEnterF2", [](ExitQuestionOnline& t) { t.typeIntoTable("12.5"); t.exportSelected(); }, 125, false},
    {"TypedF2BeforeEnter", [](ExitQuestionOnline& t) { t.typeOnly("13.5"); t.exportSelected(); }, 135, false},
    {"TypedThenRetypedF2BeforeEnter",
     [](ExitQuestionOnline& t) {
         t.typeIntoTable("12.5");
         t.typeOnly("13.5");
         t.exportSelected();
     },
     135, false},
    {"ExportedThenTypedAgain",
     [](ExitQuestionOnline& t) {
         t.typeIntoTable("12.5");
         t.exportSelected();
         t.typeIntoTable("14.5");
     },
     125, true},
    {"ExportedThenADialogsSet",
     [](ExitQuestionOnline& t) {
         t.typeIntoTable("12.5");
         t.exportSelected();
         t.setBrakingTime("3.0");
     },
     125, false},
    {"TypedThenADialogsSetOfOthers",
     [](ExitQuestionOnline& t) {
         t.typeIntoTable("12.5");
         t.setBrakingTime("3.0");
     },
     100, true},
    {"TypedTheExportFailed",
     [](ExitQuestionOnline& t) {
         t.typeIntoTable("12.5");
         t.inv.injectFault(sim::Fault::Silence, 0);
         ScriptedUi ui;
         testing_ui::ExpectedBox lost;  // the box that says the inverter did not answer
         lost.textContains = true;
         ui.expectBox(lost);
         t.exportSelected();
         ui.verifyDone();
         t.inv.clearFaults();
     },
     100, true},
};

class ExitQuestionOnlineCases : public ExitQuestionOnline, public ::testing::WithParamInterface<int> {};

TEST_P(ExitQuestionOnlineCases, WhatTheInverterTookIsNotAskedAbout) {
    const OnlineCase& c = onlineCases[GetParam()];
    ASSERT_EQ(SelInverter.Type, "QM3");
    inv.setValue("0009", 100);
    c.steps(*this);
    EXPECT_EQ(inv.value("0009"), c.held);
    expectExitAsks(c.asks);
}

INSTANTIATE_TEST_SUITE_P(Writes, ExitQuestionOnlineCases, ::testing::Range(0, int(std::size(onlineCases))),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(onlineCases[i.param].name); });

// New, Open and a dropped file replace the table's values: with typed edits that
// nothing has taken they ask first, and only Cancel stops them.
class ReplaceQuestion : public ExitQuestion {
protected:
    struct Command {
        const char* name;
        // Gives the command; `ui` answers what it shows after the question.
        std::function<void(ScriptedUi& ui, bool proceeds)> give;
    };
    std::vector<Command> commands() {
        return {
            {"Open",
             [this](ScriptedUi& ui, bool proceeds) {
                 if (proceeds) ui.expectFileDialog(wd.file("base.hqdt"));
                 Main->ParaOpen->trigger();
             }},
            {"drop", [this](ScriptedUi&, bool) { emit Parameter->filesDropped({wd.file("base.hqdt")}); }},
            {"New",
             [](ScriptedUi& ui, bool proceeds) {
                 if (proceeds) ui.acceptModal("type");
                 Main->ParaMakeNew->trigger();
             }},
        };
    }
    static testing_ui::ExpectedBox replacing(MsgResult answer) { return question(answer, "before other values replace them"); }

    void SetUp() override {
        ExitQuestion::SetUp();
        shipped = acceleration();
        ScriptedUi ui;
        ui.expectFileDialog(wd.file("base.hqdt"));  // holds the shipment value
        Main->ParaSaveChangeName->trigger();
        ui.verifyDone();
    }
    QString shipped;
};

TEST_F(ReplaceQuestion, CancelKeepsTheEditsAndStopsTheCommand) {
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        typeIntoTable("12.5");
        const QString caption = Main->windowTitle();
        ScriptedUi ui;  // no dialog after the question
        ui.expectBox(replacing(MsgResult::Cancel));
        c.give(ui, false);
        ui.verifyDone();
        EXPECT_EQ(acceleration(), "125");
        EXPECT_EQ(Main->windowTitle(), caption);
        EXPECT_TRUE(UnsavedEdits.any());
    }
}

TEST_F(ReplaceQuestion, NoLetsTheCommandReplaceThem) {
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        typeIntoTable("12.5");
        ScriptedUi ui;
        ui.expectBox(replacing(MsgResult::No));
        c.give(ui, true);
        ui.verifyDone();
        EXPECT_EQ(acceleration(), shipped);
        EXPECT_FALSE(UnsavedEdits.any());
    }
}

// Yes saves into the file named so far (New comes last: it forgets the name),
// then the command goes on: Open and a drop read that file again.
TEST_F(ReplaceQuestion, YesSavesThemFirst) {
    int seconds = 20;
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Main->ParaSaveOverWrite->isEnabled());
        typeIntoTable(QString::number(++seconds));
        const QByteArray line = "0009," + QByteArray::number(seconds * 10);
        ScriptedUi ui;
        ui.expectBox(replacing(MsgResult::Yes));
        c.give(ui, true);
        ui.verifyDone();
        EXPECT_TRUE(savedHolds("base.hqdt", line));
        EXPECT_EQ(acceleration(), std::string(c.name) == "New" ? shipped : QString::number(seconds * 10));
        EXPECT_FALSE(UnsavedEdits.any());
    }
}

TEST_F(ReplaceQuestion, NothingTypedAsksNothing) {
    ScriptedUi ui;  // any box fails the test
    ui.acceptModal("type");
    Main->ParaMakeNew->trigger();
    ui.expectFileDialog(wd.file("base.hqdt"));
    Main->ParaOpen->trigger();
    emit Parameter->filesDropped({wd.file("base.hqdt")});
    ui.verifyDone();
    EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
