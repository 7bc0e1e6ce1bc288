// Selected import and export from the table against the simulated inverter, and
// the export of a value being typed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>

#include "table/para_io.h"
#include "connection/comm_setup.h"
#include "inverter_sim.h"
#include "link/link_state.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "table/value_routines.h"
#include "support/link_fixture.h"

using namespace table;
using namespace store;
using qlink::Protocol;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

class SelectedTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_ui::loadLinkType(work));
        DisplayRange = LastUserIndex;
        BlindMode = false;

        sim::SimConfig cfg = testing_ui::LinkFixtureConfig(work.path());
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(protocol, &error)) << qPrintable(error);
        work.write("HQDT284.ini", "[Comms]\r\nPrtocol=" + QByteArray::number(protocol == Protocol::Modbus ? 1 : 0) +
                                      "\r\nBaudrate=4\r\nDelay=150\r\nDevice=" + inv.deviceName().toUtf8() + "\r\n");
        rs = std::make_unique<connection::TRSset>();
        SetParameterTransfer([this](int index, const QString& v, bool& err, const QString& cmd) {
            return rs->TransferParameter(index, v, err, cmd);
        });
        Parameter = new TParameter;
        Parameter->LinkCheck = [this] {
            const bool ok = rs->OpenAndCheckLink();
            // A fault armed by the test hits the first transaction of the pass.
            if (failNext > 0) inv.injectFault(sim::Fault::Silence, failNext);
            return ok;
        };
    }
    void TearDown() override {
        delete Parameter;
        Parameter = nullptr;
        SetParameterTransfer({});
        rs.reset();
        inv.stop();
        testing_ui::destroyDataForm();
    }
    ui::StringGrid* grid() const { return Parameter->StringGrid1; }
    int rowOf(const char* comNo) const {
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (grid()->cell(1, r) == comNo) return r;
        ADD_FAILURE() << "no row shows " << comNo;
        return 1;
    }
    int idx(const char* comNo) const { return FindParaIndex(comNo); }
    QString value(const char* comNo, int col = UP_Value) const { return ValueCell(col, idx(comNo)); }
    void set(const char* comNo, const QString& text, int col = UP_Value) {
        Parameters->Store->setValue(col, idx(comNo) + 1, text);
    }
    QString cell(const char* comNo) const { return grid()->cell(3, rowOf(comNo)).trimmed(); }
    void cursorOn(const char* comNo) {
        const int r = rowOf(comNo);
        grid()->setCurrentCell(3, r);
        Parameter->Cursor.Row = r;
    }
    // The values written in this test, as comNo=value with the command.
    QStringList writes() const {
        QStringList w;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.command != u'R' && r.command != u'?') w << QString(r.command) + " " + r.comNo + "=" + QString::number(r.value);
        return w;
    }
    void key(int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(grid(), &e);
    }
    void type(const QString& text) {
        for (QChar c : text) key(c.toUpper().unicode(), QString(c));
    }

    TempWorkDir work;
    ScriptedUi script;
    sim::InverterSim inv;
    std::unique_ptr<connection::TRSset> rs;
    int failNext = 0;
    Protocol protocol = Protocol::Maker;
};

class SelectedTransferOverModbus : public SelectedTransfer {
protected:
    SelectedTransferOverModbus() { protocol = Protocol::Modbus; }
};

TEST_F(SelectedTransfer, ImportReadsMarkedShownRowsAndMarksFailures) {
    inv.setValue("0001", 250);
    inv.setValue("0012", -5);
    inv.setValue("0014", 4000000000LL);
    inv.setValue("0011", 1234);
    set("0014", "1", UP_SelectIndex);
    Parameters->Store->setDefinition(PD_Flag, idx("0001") + 1, "2");  // left by a failed whole import
    cursorOn("0001");
    grid()->selectCells(3, rowOf("0001"), 3, rowOf("0012"));
    ASSERT_LT(rowOf("0011"), rowOf("0012"));
    Parameter->ReadSelected();

    EXPECT_EQ(value("0001"), "250");
    EXPECT_EQ(cell("0001"), "25.0");
    EXPECT_EQ(grid()->cell(7, rowOf("0001")), "M27");
    EXPECT_EQ(value("0001", UP_ChangeIndex), "1");
    EXPECT_EQ(ParaCell(PD_Flag, idx("0001")), "0");
    EXPECT_EQ(value("0012"), "-5");  // signed 16-bit
    EXPECT_EQ(value("0014"), "4000000000");  // unsigned 32-bit, marked with Select
    EXPECT_EQ(value("0011"), "1234");
    EXPECT_EQ(value("0013"), "-70000");  // not marked: not read
    for (const char* c : {"0001", "0011", "0012", "0013", "0014"}) {
        EXPECT_EQ(value(c, UP_OneSelectIndex), "0") << c;
        EXPECT_EQ(value(c, UP_CommErrIndex), "0") << c;
    }

    // The first read of the next pass is lost: that row is marked grey and keeps
    // its value, the others are read.
    inv.setValue("0001", 300);
    inv.setValue("0011", 2000);
    failNext = 1;
    grid()->selectCells(3, rowOf("0001"), 3, rowOf("0011"));
    Parameter->ReadSelected();
    EXPECT_EQ(value("0001", UP_CommErrIndex), "1");
    EXPECT_EQ(value("0001"), "250");
    EXPECT_EQ(cell("0001"), "25.0");
    EXPECT_EQ(value("0011"), "2000");
    EXPECT_EQ(value("0011", UP_CommErrIndex), "0");
    script.verifyDone();
}

TEST_F(SelectedTransfer, ExportSendsStoredValuesAndSkipsProtectedRows) {
    set("0001", "123");
    Parameters->Store->setDefinition(PD_TMul, idx("0001") + 1, "#");  // shown rounded as 12
    set("0012", "-7");
    set("0012", "1", UP_HexIndex);
    Parameter->BuildTable();
    Parameters->Store->setDefinition(PD_Flag, idx("0011") + 1, "1");
    cursorOn("0001");
    grid()->selectCells(3, rowOf("0001"), 3, rowOf("0012"));
    inv.clearLog();
    script.expectBox({"M47", false, QString("M0"), ui::MsgIcon::Error, ui::MsgButtons::Ok});
    Parameter->ExportToEeprom = [] { return true; };
    Parameter->PopUpLoadClick();
    EXPECT_EQ(ExportCommand, "W");
    EXPECT_EQ(writes(), QStringList({"W 0001=123", "W 0012=65529"}));
    EXPECT_EQ(inv.value("0001"), 123);
    EXPECT_EQ(inv.value("0012"), -7);
    EXPECT_EQ(cell("0012"), "hFFFFFFF9");
    EXPECT_EQ(cell("0001"), "12");
    EXPECT_EQ(value("0001", UP_WriteIndex), "0");
    EXPECT_EQ(value("0011", UP_WriteIndex), "0");
    script.verifyDone();

    // A lost write keeps the old value and marks the row bold and grey.
    set("0001", "150");
    Parameter->BuildTable();
    failNext = 1;
    Parameter->ExportToEeprom = nullptr;
    cursorOn("0001");
    grid()->selectCells(3, rowOf("0001"), 3, rowOf("0001"));
    Parameter->PopUpLoadClick();
    EXPECT_EQ(ExportCommand, "P");
    EXPECT_EQ(inv.value("0001"), 123);
    EXPECT_EQ(value("0001"), "150");
    EXPECT_EQ(value("0001", UP_WriteIndex), "1");
    EXPECT_EQ(value("0001", UP_CommErrIndex), "1");
}

TEST_F(SelectedTransfer, FailedLinkTestTransfersNothing) {
    // The port opens; the inverter does not answer.
    Parameter->LinkCheck = [] {
        qlink::PortOpen = true;
        return false;
    };
    cursorOn("0001");
    inv.clearLog();
    // With how to get the link back.
    script.expectBox({WithLinkHint("M2"), false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    script.expectBox(WithLinkHint("M2"), ui::MsgIcon::Warning);
    Parameter->ReadSelected();
    Parameter->WriteSelected("P");
    EXPECT_TRUE(inv.log().empty());
    EXPECT_EQ(value("0001", UP_OneSelectIndex), "0");
    script.verifyDone();
    qlink::PortOpen = false;
}

// The line down (the inverter's port is gone): one box says what happened, the
// link test's own that the port cannot be opened.
TEST_F(SelectedTransfer, AnExportWithTheLineDownShowsOneBox) {
    // A device that is not there (never a number another test may be given).
    work.write("HQDT284.ini", "[Comms]\r\nDevice=" + work.file("gone").toUtf8() + "\r\n");
    rs = std::make_unique<connection::TRSset>();
    cursorOn("0001");
    grid()->selectCells(3, rowOf("0001"), 3, rowOf("0001"));
    script.expectBox(WithLinkHint("M28"), ui::MsgIcon::Warning);
    Parameter->PopUpLoadClick();
    script.verifyDone();
    EXPECT_EQ(value("0001", UP_OneSelectIndex), "0");
}

TEST_F(SelectedTransfer, TypedExportChecksRangeAndRecordsUndo) {
    cursorOn("0001");
    inv.clearLog();
    type("5000");  // 50000 raw, above 36000
    script.expectBox({"M77", false, QString("M0"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
    Parameter->PopUpLoadClick();
    EXPECT_TRUE(inv.log().empty());
    EXPECT_EQ(value("0001"), "100");
    EXPECT_EQ(cell("0001"), "5000");  // the entry stays open
    EXPECT_TRUE(Parameter->Editing);
    EXPECT_FALSE(Parameter->CanUndo());

    for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace);
    type("25.5");
    Parameter->PopUpLoadClick();
    EXPECT_EQ(writes(), QStringList({"P 0001=255"}));
    EXPECT_EQ(value("0001"), "255");
    EXPECT_EQ(cell("0001"), "25.5");
    EXPECT_EQ(grid()->cell(7, rowOf("0001")), "M27");
    EXPECT_FALSE(Parameter->Editing);
    EXPECT_EQ(Parameter->Cursor.Len, 0);
    ASSERT_TRUE(Parameter->CanUndo());

    Parameter->PopUndoClick();  // the table gets the former value back
    EXPECT_EQ(value("0001"), "100");
    EXPECT_EQ(cell("0001"), "10.0");
    EXPECT_EQ(inv.value("0001"), 255);
    script.verifyDone();
}

TEST_F(SelectedTransfer, TypedExportOfAProtectedParameterIsRefused) {
    Parameters->Store->setDefinition(PD_Flag, idx("0011") + 1, "1");
    cursorOn("0011");
    type("50");
    inv.clearLog();
    script.expectBox("M47", ui::MsgIcon::Error);
    Parameter->PopUpLoadClick();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(value("0011"), "6000");
    EXPECT_TRUE(Parameter->Editing);
    script.verifyDone();
}

// MODBUS carries 16 bits for 0013 (4-byte, -100000..100000): a value within the
// limits that does not fit is refused before anything is sent, and as nothing was
// sent the row keeps its value and marks and the line indicator stays as it was.
TEST_F(SelectedTransferOverModbus, ARefusedExportLeavesTheRowAndTheLineAsTheyWere) {
    const auto refusal = [] { return testing_ui::ExpectedBox{"M104\nM81 SW", false, QString("M0"),
                                                              ui::MsgIcon::Warning, ui::MsgButtons::Ok}; };
    const auto marks = [this] {
        return value("0013", UP_WriteIndex) + value("0013", UP_CommErrIndex) + value("0013", UP_HexIndex);
    };
    ASSERT_EQ(value("0013"), "-70000");

    // Typed into the cell and exported.
    cursorOn("0013");
    type("-40000");
    const QString marksBefore = marks();
    inv.clearLog();
    script.expectBox(refusal());
    Parameter->PopUpLoadClick();
    script.verifyDone();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(value("0013"), "-70000");
    EXPECT_EQ(cell("0013"), "-70000");
    EXPECT_EQ(marks(), marksBefore);
    EXPECT_FALSE(Parameter->CanUndo());
    EXPECT_NE(rs->LineImage(), 0);  // the link test before it went through

    // The stored value exported as a selected row.
    cursorOn("0013");
    grid()->selectCells(3, rowOf("0013"), 3, rowOf("0013"));
    script.expectBox(refusal());
    Parameter->PopUpLoadClick();
    script.verifyDone();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(value("0013"), "-70000");
    EXPECT_EQ(marks(), marksBefore);
    EXPECT_NE(rs->LineImage(), 0);
}

}  // namespace
