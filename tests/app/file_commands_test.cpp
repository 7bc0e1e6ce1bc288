// The main window's parameter data file commands on the demo working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <optional>
#include <random>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/environment_options.h"
#include "connection/startup_dialog.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "printing/page_setup.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"
#include "table/dialog_state.h"
#include "table/cell_style.h"
#include "table/parameter_file.h"
#include "table/parameter_table.h"
#include "ui/language.h"

using namespace app;
using namespace connection;
using namespace printing;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

class FileCommands : public testing_ui::RunningProgram {
protected:
    int index(const char* com) { return FindParaIndex(com); }
    QString value(const char* com) { return ValueCell(UP_Value, index(com)); }
    void setValue(const char* com, const QString& v) { Parameters->Store->setValue(UP_Value, index(com) + 1, v); }
    QString saveAs(const QString& name, int filter) {
        ScriptedUi ui;
        ui.expectFileDialog(wd.file(name), filter);
        Main->ParaSaveChangeName->trigger();
        ui.verifyDone();
        return wd.file(name);
    }
    QList<QByteArray> lines(const QString& path) {
        QList<QByteArray> out;
        platform::readLines(path, out);
        return out;
    }

};

TEST_F(FileCommands, SaveAsThenOpenBringsTheSetBackAndNamesTheFile) {
    EXPECT_FALSE(Main->ParaSaveOverWrite->isEnabled());  // no current file after the start
    setValue("0009", "123");
    PrintSetWindow->Edit1->setText("trial run");
    saveAs("set", 1);
    const QList<QByteArray> written = lines(wd.file("set.hqdt"));
    ASSERT_GE(written.size(), 9);
    EXPECT_EQ(written[0], "###");
    EXPECT_EQ(written[1], SelInverter.Type.toUtf8());
    EXPECT_EQ(written[5], "trial run");
    EXPECT_EQ(written.size(), 8 + LastIndex + 1);  // every parameter, hidden ones too
    EXPECT_TRUE(Main->ParaSaveOverWrite->isEnabled());
    EXPECT_TRUE(Main->windowTitle().endsWith(Msg(1) + "set.hqdt")) << Main->windowTitle().toStdString();

    setValue("0009", "5");
    PrintSetWindow->Edit1->clear();
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("set.hqdt"));
    Main->ParaOpen->trigger();
    ui.verifyDone();
    EXPECT_EQ(value("0009"), "123");
    EXPECT_EQ(PrintSetWindow->Edit1->text(), "trial run");
    EXPECT_TRUE(Main->windowTitle().endsWith("set.hqdt (" + SelInverter.Type + SelInverter.Capacity + ")"));

    // Save writes the current file again.
    setValue("0009", "77");
    Main->ParaSaveOverWrite->trigger();
    EXPECT_NE(lines(wd.file("set.hqdt")).indexOf(QByteArray("0009,77,0,0")), -1);
}

TEST_F(FileCommands, SaveAsChoosesTheKindByNameOrFilter) {
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        bool csv;
    } cases[] = {
        {"table.CSV", 1, "table.CSV", true},
        {"table", 2, "table.csv", true},
        {"data.HQDT", 2, "data.HQDT", false},
        {"data.txt", 1, "data.txt.hqdt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        saveAs(c.typed, c.filter);
        const QList<QByteArray> l = lines(wd.file(c.written));
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l[0] == "###", !c.csv);
    }
}

TEST_F(FileCommands, TheCsvTableIsTheVisibleGridWithTheLanguagesSeparator) {
    saveAs("t.csv", 2);
    QList<QByteArray> l = lines(wd.file("t.csv"));
    ASSERT_EQ(l.size(), Parameter->StringGrid1->rowCount());
    EXPECT_EQ(l[0], QString(Msg(18) + "," + Msg(19) + "," + Msg(20) + "," + Msg(22) + "," + Msg(23) + "," + Msg(24) +
                            "," + Msg(25) + ",")
                        .toUtf8());
    EXPECT_EQ(l[1].count(','), 7);

    // A decimal comma: ";" between the cells, and a cell holding it is quoted.
    DecimalComma = true;
    Parameters->Store->setDefinition(PD_FTitle, Parameter->tableModel()->parameterAt(1) + 1, "a;b");
    saveAs("u.csv", 2);
    l = lines(wd.file("u.csv"));
    EXPECT_TRUE(l[1].startsWith("\"a;b\";")) << l[1].constData();
    EXPECT_EQ(l[0].count(';'), 7);
}

TEST_F(FileCommands, AFailedSaveIsReportedAndKeepsTheOldFile) {
    saveAs("keep.hqdt", 1);
    const QByteArray before = lines(wd.file("keep.hqdt")).join("\n");
    // The folder goes away: the write cannot succeed.
    QDir(wd.path()).mkdir("gone");
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("gone/x.hqdt"), 1);
    QDir(wd.file("gone")).removeRecursively();
    ui.expectBox({"cannot be written", true, {}, ui::MsgIcon::Error, ui::MsgButtons::Ok});
    Main->ParaSaveChangeName->trigger();
    ui.verifyDone();
    EXPECT_TRUE(Main->windowTitle().endsWith("keep.hqdt"));  // the current file is unchanged
    EXPECT_EQ(lines(wd.file("keep.hqdt")).join("\n"), before);
    // The remembered folder and name are those of the last write that succeeded.
    EXPECT_EQ(SaveName, "keep.hqdt");
    EXPECT_EQ(QDir(SavePath), QDir(wd.path()));
}

// A cancelled or refused Open changes nothing: the store, the table, the comment,
// the caption and the current file stay, and the next Save writes the old file
// again byte for byte.
TEST_F(FileCommands, ACancelledOrRefusedOpenLosesNothing) {
    setValue("0009", "123");
    PrintSetWindow->Edit1->setText("first");
    saveAs("first.hqdt", 1);
    const QByteArray firstBytes = [&] {
        QFile f(wd.file("first.hqdt"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString caption = Main->windowTitle();
    const QString shownBefore = Parameter->StringGrid1->cell(3, index("0009") + 1);

    // Another file of the same inverter: its first line is taken by a plain Open,
    // then a line the type lacks (Cancel) or a value that is not a number (Cancel).
    struct Case {
        const char* what;
        const char* badLine;
        const char* boxText;
    } cases[] = {
        {"unknown number", "0FFF,1,0,0", "0FFF"},
        {"not a number", "0002,abc,0,0", "0002,abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> other = lines(wd.file("first.hqdt")).mid(0, 8);
        other[5] = "second";
        other[6] = "1";
        other << "0009,77,1,1" << c.badLine << "0002,5,0,0";
        ASSERT_TRUE(platform::writeLines(wd.file("second.hqdt"), [&] {
            QStringList l;
            for (const QByteArray& b : other) l << QString::fromUtf8(b);
            return l;
        }()));
        ScriptedUi ui;
        ui.expectFileDialog(wd.file("second.hqdt"));
        ui.expectBox({c.boxText, true, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel,
                      ui::MsgResult::Cancel});
        Main->ParaOpen->trigger();
        ui.verifyDone();
        EXPECT_EQ(value("0009"), "123");
        EXPECT_EQ(ValueCell(UP_SelectIndex, index("0009")), "0");
        EXPECT_EQ(Parameter->StringGrid1->cell(3, index("0009") + 1), shownBefore);
        EXPECT_EQ(PrintSetWindow->Edit1->text(), "first");
        EXPECT_FALSE(BlindMode);
        EXPECT_EQ(Main->windowTitle(), caption);
        EXPECT_EQ(CurFileName, "first.hqdt");
    }
    Main->ParaSaveOverWrite->trigger();
    QFile f(wd.file("first.hqdt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), firstBytes);
}

// The type, capacity and CPU questions come before a blind line is judged.
TEST_F(FileCommands, OpenAsksTheHeaderQuestionsBeforeJudgingTheBlindLines) {
    saveAs("blind.hqdt", 1);
    QStringList l;
    for (const QByteArray& b : lines(wd.file("blind.hqdt"))) l << QString::fromUtf8(b);
    l[2] = "other";
    l[6] = "x";
    ASSERT_TRUE(platform::writeLines(wd.file("blind.hqdt"), l));
    {
        ScriptedUi ui;
        ui.expectFileDialog(wd.file("blind.hqdt"));
        ui.expectBox({Msg(13), true, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel,
                      ui::MsgResult::Cancel});
        Main->ParaOpen->trigger();
        ui.verifyDone();
    }
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("blind.hqdt"));
    ui.expectBox({Msg(13), true, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel, ui::MsgResult::Yes});
    ui.expectBox({MsgDataError, false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    Main->ParaOpen->trigger();
    ui.verifyDone();
    EXPECT_FALSE(Main->windowTitle().contains("blind.hqdt (")) << Main->windowTitle().toStdString();
}

// A value outside its limits (ACC far beyond its high limit) is kept as the file
// holds it, reported in one box that names it, and marked in the table.
TEST_F(FileCommands, ValuesOutsideTheirLimitsAreKeptReportedAndMarked) {
    saveAs("wide.hqdt", 1);
    QStringList l;
    for (const QByteArray& b : lines(wd.file("wide.hqdt"))) l << QString::fromUtf8(b);
    for (QString& line : l)
        if (line.startsWith("0009,")) line = "0009,99999999,0,0";
    ASSERT_TRUE(platform::writeLines(wd.file("wide.hqdt"), l));
    const QString text = ui::LanguageSection(LangFile, "FileOpen").text("OutsideLimits", "?");
    ASSERT_NE(text, "?");  // the demo language file has the text
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("wide.hqdt"));
    ui.expectBox({text, true, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    Main->ParaOpen->trigger();
    ui.verifyDone();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].text.contains("0009")) << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(ui.boxes()[0].text.contains("99999999"));
    EXPECT_EQ(value("0009"), "99999999");
    EXPECT_TRUE(Main->windowTitle().contains("wide.hqdt"));
    const int row = index("0009") + 1;
    EXPECT_EQ(Parameter->CellStyleAt(3, row, false).background, kOutsideLimitsBack);
    EXPECT_NE(Parameter->CellStyleAt(3, index("0001") + 1, false).background, kOutsideLimitsBack);
}

// However many values lie outside their limits, the box lists the first ones and
// says how many more there are, so that it fits the screen.
TEST_F(FileCommands, TheOutsideLimitsBoxListsTheFirstValuesAndCountsTheRest) {
    saveAs("wide.hqdt", 1);
    QStringList l;
    for (const QByteArray& b : lines(wd.file("wide.hqdt"))) l << QString::fromUtf8(b);
    for (qsizetype i = 8; i < l.size(); ++i) l[i] = l[i].section(',', 0, 0) + ",2147483647,0,0";
    ASSERT_TRUE(platform::writeLines(wd.file("wide.hqdt"), l));
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("wide.hqdt"));
    ui.expectBox({"", true, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    Main->ParaOpen->trigger();
    ui.verifyDone();
    int outside = 0;
    for (int i = 0; i <= LastIndex; ++i) outside += ValueOutsideLimits(i) ? 1 : 0;
    ASSERT_GT(outside, OutsideLimitsShown);
    const QStringList shown = ui.boxes()[0].text.split('\n');
    const ui::LanguageSection lang(LangFile, "FileOpen");
    ASSERT_EQ(shown.size(), 2 + OutsideLimitsShown + 1);
    EXPECT_EQ(shown[0], lang.text("OutsideLimits", "?"));
    EXPECT_EQ(shown.last(), lang.text("MoreOutside", "?").replace("%1", QString::number(outside - OutsideLimitsShown)));
}

// Save ends every line: a file whose last line has none may have been cut in its
// last value, and Open or a drop takes it only on the person's OK. A file cut
// between CR and LF has lost nothing and is taken without a word.
TEST_F(FileCommands, AFileCutInItsLastLineIsTakenOnlyOnOk) {
    setValue("0009", "123");
    saveAs("whole.hqdt", 1);
    QByteArray bytes;
    {
        QFile f(wd.file("whole.hqdt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const qsizetype at = bytes.indexOf("\r\n0009,123,");
    ASSERT_GT(at, 0);
    wd.write("cut.hqdt", bytes.left(at + 2 + 7));  // ends "0009,12"
    wd.write("cr.hqdt", bytes.left(at + 1));       // ends with the CR before 0009
    const QString question = ui::LanguageSection(LangFile, "FileOpen").text("CutShort", "?");
    ASSERT_NE(question, "?");  // the demo language file has the text
    struct Case {
        const char* what;
        const char* file;
        bool dropped;
        std::optional<ui::MsgResult> answer;  // none: no question
        const char* value0009;  // none: the file does not name it
    };
    const Case cases[] = {
        {"Open, Cancel", "cut.hqdt", false, ui::MsgResult::Cancel, "5"},
        {"dropped, Cancel", "cut.hqdt", true, ui::MsgResult::Cancel, "5"},
        {"Open, OK", "cut.hqdt", false, ui::MsgResult::Ok, "12"},
        {"cut after a CR", "cr.hqdt", false, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setValue("0009", "5");
        CurFileName = "whole.hqdt";
        ScriptedUi ui;
        if (!c.dropped) ui.expectFileDialog(wd.file(c.file));
        if (c.answer)
            ui.expectBox({question + "\n\n" + c.file, false, MsgCaption, ui::MsgIcon::Warning,
                          ui::MsgButtons::OkCancel, *c.answer});
        if (c.dropped) {
            emit Parameter->filesDropped({wd.file(c.file)});
        } else {
            Main->ParaOpen->trigger();
        }
        ui.verifyDone();
        const bool taken = !c.answer || *c.answer == ui::MsgResult::Ok;
        if (c.value0009) {
            EXPECT_EQ(value("0009"), c.value0009);
        }
        EXPECT_EQ(CurFileName, taken ? c.file : "whole.hqdt");
    }
}

// Fields a data line may not carry are judged like a parameter the type lacks:
// OK skips the line. Nothing of them reaches the store, so Save writes nothing
// that the next Open would read as another value or other marks.
TEST_F(FileCommands, DamagedFieldsAreJudgedAndNothingOfThemIsSaved) {
    saveAs("base.hqdt", 1);
    const QString zeroBefore = value("0000");
    QByteArray file;
    for (const QByteArray& l : lines(wd.file("base.hqdt")).mid(0, 8)) file += l + "\r\n";
    file[file.indexOf("\r\n0\r\n") + 2] = '1';  // blind flag on: the marks stay as read
    struct Case {
        QByteArray line;
        const char* shown;  // in the box
    } cases[] = {
        {QByteArray("0009,7\0\"x,1,0", 13), "0009,7?x,1,0,0,0"},  // junk after a NUL, with a quote
        {"0009,7,\"a,b\",0", "0009,7,a,b,0"},                      // a mark holding a comma
        {"0009,7,0 1,0", "0009,7,01,0"},                             // blanks inside a mark
        {"0009,7,1,2", "0009,7,1,2"},                                // a mark that is no mark
        {",9,0,0", "M88 "},                                           // an empty number
    };
    ScriptedUi ui;
    ui.expectFileDialog(wd.file("damaged.hqdt"));
    for (const Case& c : cases) {
        file += c.line + "\r\n";
        const QString shown = c.shown == std::string("M88 ") ? Msg(88) + " " : QString::fromUtf8(c.shown);
        ui.expectBox({MsgDataError + "\n" + shown + "\n\n" + Msg(89) + "\n" + Msg(90), false, MsgCaption,
                      ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::MsgResult::Ok});
    }
    file += "0009,123,1,0\r\n";
    wd.write("damaged.hqdt", file);
    Main->ParaOpen->trigger();
    ui.verifyDone();
    EXPECT_EQ(value("0009"), "123");
    EXPECT_EQ(ValueCell(UP_SelectIndex, index("0009")), "1");
    EXPECT_EQ(ValueCell(UP_BlindIndex, index("0009")), "0");
    EXPECT_EQ(value("0000"), zeroBefore);
    EXPECT_EQ(CurFileName, "damaged.hqdt");

    Main->ParaSaveOverWrite->trigger();
    const QList<QByteArray> saved = lines(wd.file("damaged.hqdt"));
    EXPECT_NE(saved.indexOf("0009,123,1,0"), -1);
    for (const QByteArray& l : saved.mid(8)) EXPECT_EQ(l.split(',').size(), 4) << l.toStdString();
}

// Open, Save, Open of any file the first Open takes gives the same store: the
// demo set with fields of its data lines replaced by good and damaged texts.
TEST_F(FileCommands, WhatOpenTakesComesBackFromSaveAndOpen) {
    saveAs("base.hqdt", 1);
    const QList<QByteArray> base = lines(wd.file("base.hqdt"));
    const QByteArray pieces[] = {"", "0", "1", "-1", "7", "65535", "-32768", "2147483648", "5000000000",
                                 "-5000000000", "9223372036854775807", "99999999999999999999", "1e30", "1.5", "2",
                                 "01", "a,b", "\"a,b\"", "0 1", "\"0 1\"", "\"", "\"\"", QByteArray("7\0\"x", 4),
                                 " 5", "x", "-", "\"7\"", "0009", "9", "fb91", "FB91", "\"0\"1"};
    struct Snapshot {
        QStringList cells;
        QString comment;
        bool blind;
        int count;
        bool operator==(const Snapshot&) const = default;
    };
    const auto snapshot = [] {
        Snapshot s{{}, PrintSetWindow->Edit1->text(), BlindMode, BlindCount};
        for (int i = 0; i <= LastIndex; ++i)
            for (int c : {UP_Value, UP_SelectIndex, UP_BlindIndex, UP_ChangeIndex}) s.cells << ValueCell(c, i);
        return s;
    };
    QString path;
    int judged = 0;
    const ui::FileDialogHandler oldFiles = ui::setFileDialogHandler([&](const ui::FileDialogRequest&, bool) {
        ui::FileDialogResult r;
        r.accepted = true;
        r.path = path;
        return r;
    });
    const ui::MessageBoxHandler oldBoxes = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
        if (r.text.startsWith(MsgDataError)) ++judged;
        return ui::MsgResult::Ok;
    });
    std::mt19937 rng(33);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        QList<QByteArray> l = base;
        l[6] = QByteArray::number(round % 2);  // with and without the Blind view
        for (int m = 0; m < 8; ++m) {
            const qsizetype at = 8 + qsizetype(rng() % quint32(l.size() - 8));
            QList<QByteArray> f = l[at].split(',');
            const qsizetype field = qsizetype(rng() % 5);  // 4: one field more
            const QByteArray& piece = pieces[rng() % std::size(pieces)];
            if (field < f.size()) f[field] = piece;
            else f << piece;
            l[at] = f.join(',');
        }
        QByteArray bytes;
        for (const QByteArray& b : l) bytes += b + "\r\n";
        wd.write("mutated.hqdt", bytes);
        path = wd.file("mutated.hqdt");
        judged = 0;
        Main->ParaOpen->trigger();
        ASSERT_EQ(CurFileName, "mutated.hqdt");
        const Snapshot first = snapshot();

        Main->ParaSaveOverWrite->trigger();
        judged = 0;
        Main->ParaOpen->trigger();
        EXPECT_EQ(judged, 0);  // everything Save wrote is taken
        const Snapshot second = snapshot();
        EXPECT_TRUE(second == first);
        for (qsizetype i = 0; i < first.cells.size() && i < second.cells.size(); ++i)
            if (first.cells[i] != second.cells[i])
                ADD_FAILURE() << "parameter " << ParaCell(PD_ComNo, int(i / 4)).toStdString() << " column " << i % 4
                              << ": " << first.cells[i].toStdString() << " then " << second.cells[i].toStdString();
        CurFileName.clear();
    }
    ui::setFileDialogHandler(oldFiles);
    ui::setMessageBoxHandler(oldBoxes);
}

TEST_F(FileCommands, DroppedFiles) {
    saveAs("drop.hqdt", 1);
    setValue("0001", "9");
    {
        ScriptedUi ui;
        ui.expectBox({Msg(87), false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        ui.expectBox({MsgDataError, false, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        emit Parameter->filesDropped({wd.file("drop.hqdt"), wd.file("drop.hqdt")});
        emit Parameter->filesDropped({wd.file("notes.txt")});
        ui.verifyDone();
        EXPECT_EQ(value("0001"), "9");
    }
    ScriptedUi ui;
    emit Parameter->filesDropped({wd.file("drop.hqdt")});
    EXPECT_NE(value("0001"), "9");
    EXPECT_TRUE(Main->windowTitle().contains("drop.hqdt"));
    EXPECT_EQ(LoadPath, wd.path());

    // The older extension ".DAT" is taken too.
    QFile::copy(wd.file("drop.hqdt"), wd.file("OLD.DAT"));
    setValue("0001", "9");
    emit Parameter->filesDropped({wd.file("OLD.DAT")});
    EXPECT_NE(value("0001"), "9");
    EXPECT_TRUE(Main->windowTitle().contains("OLD.DAT"));
}

TEST_F(FileCommands, NewLoadsTheChosenInverterAndForgetsTheFile) {
    saveAs("before.hqdt", 1);
    BlindMode = true;
    BlindCount = 2;
    platform::IniFile(ProductIni).writeString("Pid", "Last", "1");
    const QString oldCapacity = SelInverter.Capacity;
    ScriptedUi ui;
    ui.expectModal("type", [](QDialog* d) {
        auto* t = static_cast<connection::Ttype*>(d);
        EXPECT_FALSE(t->LangForm->isEnabled());
        t->I_CapaForm->setCurrentIndex(t->I_CapaForm->currentIndex() == 0 ? 1 : 0);
        t->ok->click();
        return 1;
    });
    Main->ParaMakeNew->trigger();
    ui.verifyDone();
    EXPECT_NE(SelInverter.Capacity, oldCapacity);
    EXPECT_FALSE(StartAborted);
    EXPECT_FALSE(Main->ParaSaveOverWrite->isEnabled());
    EXPECT_FALSE(Main->windowTitle().contains("before.hqdt"));
    EXPECT_TRUE(Main->windowTitle().contains(SelInverter.Capacity));
    EXPECT_FALSE(BlindMode);
    EXPECT_EQ(BlindCount, 0);
    EXPECT_FALSE(platform::IniFile(ProductIni).sectionExists("Pid"));
    EXPECT_EQ(DisplayRange, LastUserIndex);
    EXPECT_TRUE(Parameter->isVisible());
}

TEST_F(FileCommands, UndoAndRedoFromTheMainWindowFollowTheTable) {
    EXPECT_FALSE(Main->PopUndo2->isEnabled());
    // Type a value into the row of parameter 0009 and commit it.
    ui::StringGrid* g = Parameter->StringGrid1;
    const int row = Parameter->FindGridRow(index("0009")) + 1;
    ASSERT_GT(row, 0);
    const QString before = value("0009");
    g->setCurrentCell(3, row);
    for (QChar c : QString("12.5")) {
        QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(g, &e);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &enter);
    ASSERT_NE(value("0009"), before);
    EXPECT_TRUE(Main->PopUndo2->isEnabled());
    EXPECT_TRUE(Main->ToolBundo->isEnabled());
    Main->ToolBundo->click();
    EXPECT_EQ(value("0009"), before);
    EXPECT_FALSE(Main->PopUndo2->isEnabled());
    EXPECT_TRUE(Main->PopRedo2->isEnabled());
    Main->PopRedo2->trigger();
    EXPECT_NE(value("0009"), before);
}

TEST_F(FileCommands, TheMainWindowsViewItemsFollowTheTable) {
    Parameters->Store->setValue(UP_ChangeIndex, index("0009") + 1, "1");
    ScriptedUi ui;
    Main->PopChgDisp2->trigger();
    EXPECT_TRUE(Parameter->PopChgDisp->isChecked());
    EXPECT_TRUE(Main->PopChgDisp2->isChecked());
    EXPECT_EQ(Parameter->StringGrid1->rowCount(), 2);  // the header and the changed one
    Main->PopChgDisp2->trigger();
    EXPECT_FALSE(Parameter->PopChgDisp->isChecked());
    EXPECT_FALSE(Main->PopChgDisp2->isChecked());
    EXPECT_GT(Parameter->StringGrid1->rowCount(), 2);
}

}  // namespace
