// The whole program against the simulated inverter under a stable device name,
// when the inverter goes away and comes back: what a Set then keeps, how the
// person learns to get the link back, and the transfers that open the line anew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/result_window.h"
#include "connection/transfer_window.h"
#include "inverter_sim.h"
#include "platform/ini_file.h"
#include "settings/standard/dc_braking_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "table/data_form.h"
#include "table/para_io.h"
#include "table/parameter_table.h"

using namespace app;
using namespace store;
using namespace table;
using testing_ui::ScriptedUi;

namespace {

class LostLink : public testing_ui::RunningProgram {
protected:
    // The simulated QM3 under a stable device name, chosen by the start-up dialog.
    void BeforeStart() override {
        ASSERT_TRUE(links.isValid());
        devicePath = links.filePath("sim-port");
        startInverter();
        PointLineAt(devicePath);
        platform::IniFile ini(wd.file("HQDT284.ini"));
        ini.writeInteger("Default", "InvType", 1);  // QM3
        ini.writeInteger("Default", "InvForm", 0);
        ini.writeInteger("Default", "InvCpu", 0);
        ini.writeInteger("Options", "Result", 0);  // no result window after a transfer
    }
    void TearDown() override {
        RunningProgram::TearDown();
        sim::RemoveDeviceLink(devicePath, inv.deviceName());
        inv.stop();
    }

    // The inverter (again) under the same name, with its shipment values but DC
    // braking on: from 3 Hz for 2.0 s.
    void startInverter() {
        sim::SimConfig cfg{wd.path(), "QM3", "200", "2-A40"};
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(protocol, &error)) << qPrintable(error);
        inv.setValue("0250", 300);
        inv.setValue("0252", 20);
        ASSERT_TRUE(sim::MakeDeviceLink(devicePath, inv.deviceName(), &error)) << qPrintable(error);
    }
    // Gone, as a switched-off inverter behind a pulled cable: the port cannot be
    // opened any more.
    void stopInverter() {
        sim::RemoveDeviceLink(devicePath, inv.deviceName());
        inv.stop();
    }

    static void enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // An export through the main window's command, started in its window.
    void exportFromMenu(ScriptedUi& ui) {
        ui.expectModal("WorkBar", [](QDialog* d) {
            d->show();
            QTest::mouseClick(static_cast<connection::TWorkBar*>(d)->StBtn, Qt::LeftButton);
            return d->result();
        });
        Main->UpLoad->trigger();
    }

    QTemporaryDir links;
    QString devicePath;
    qlink::Protocol protocol = qlink::Protocol::Maker;
    sim::InverterSim inv;
};

// A Set while the inverter is gone keeps the value in the table, says so with the
// port box's warning icon, shows it as not written, and the next export of the
// changed parameters sends it: also a value set back to its shipment value, which
// the table does not count as changed but the inverter does not hold.
TEST_F(LostLink, ASetThatCannotReachTheInverterIsMarkedAndExportedLater) {
    ASSERT_EQ(SelInverter.Type, "QM3");
    const int braking = FindParaIndex("0252");
    ASSERT_GE(braking, 0);
    ASSERT_TRUE(connection::QDTOption->WriteNotChgPara->isChecked());
    const struct {
        const char* typed;
        qint64 raw;
        const char* changed;
    } cases[] = {{"4.5", 45, "Changed"}, {"1.0", 10, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        inv.setValue("0252", 20);
        ScriptedUi ui;
        ui.expectModal("StdDBSet", [this, &c](QDialog* d) {
            auto* db = static_cast<settings::TStdDBSet*>(d);
            d->show();
            EXPECT_EQ(db->f252Disp->text(), "2.0");  // read from the inverter
            stopInverter();
            enter(db->f252Disp, c.typed);
            QTest::mouseClick(db->BtnSet, Qt::LeftButton);
            return d->result();
        });
        ui.expectBox(table::WithLinkHint(Msg(28)), ui::MsgIcon::Warning);
        Main->StdDB->trigger();
        ui.verifyDone();

        EXPECT_EQ(ValueCell(UP_Value, braking), QString::number(c.raw));
        EXPECT_EQ(ValueCell(UP_WriteIndex, braking), "1");
        const int row = Parameter->FindGridRow(braking) + 1;  // below the header row
        ASSERT_GT(row, 0);
        EXPECT_TRUE(Parameter->CellStyleAt(3, row, false).bold);
        EXPECT_EQ(Parameter->StringGrid1->cell(7, row).trimmed(), *c.changed ? Msg(27) : QString());
        // The values the dialog wrote back unchanged are not marked.
        EXPECT_EQ(ValueCell(UP_WriteIndex, FindParaIndex("0251")), "0");

        startInverter();
        exportFromMenu(ui);
        ui.verifyDone();
        EXPECT_EQ(inv.value("0252"), c.raw);
        EXPECT_EQ(ValueCell(UP_WriteIndex, braking), "0");
    }
}

// While the inverter is gone the transfer commands stay at hand and say, in one
// box, what happened and how to get the link back; asked for again once it is
// back, they open the line anew.
TEST_F(LostLink, ATransferAskedForWhileTheLinkIsDownOpensTheLineAgain) {
    stopInverter();
    ScriptedUi ui;
    ui.expectBox(table::WithLinkHint(Msg(28)), ui::MsgIcon::Warning);
    Main->DownLoad->trigger();
    ui.verifyDone();
    EXPECT_EQ(Main->LineImage(), 0);
    EXPECT_TRUE(Main->ToolBline->toolTip().endsWith(table::LinkHint())) << qPrintable(Main->ToolBline->toolTip());
    for (QAction* a : {Main->DownLoad, Main->UpLoad, Main->PopComp}) EXPECT_TRUE(a->isEnabled()) << qPrintable(a->text());
    EXPECT_TRUE(Main->ToolBpr->isEnabled());

    startInverter();
    inv.setValue("0252", 33);
    ui.expectModal("WorkBar", [](QDialog* d) {
        d->show();
        QTest::mouseClick(static_cast<connection::TWorkBar*>(d)->StBtn, Qt::LeftButton);
        return d->result();
    });
    Main->DownLoad->trigger();
    ui.verifyDone();
    EXPECT_EQ(ValueCell(UP_Value, FindParaIndex("0252")), "33");
    EXPECT_NE(Main->LineImage(), 0);
    EXPECT_EQ(Main->ToolBline->toolTip().indexOf(table::LinkHint()), -1);
}

// The settings file as it is now.
QByteArray settingsFile() {
    QFile f(ProductIni);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The inverter switched off, the indicator clicked: the setup opens without the
// device among the system's ports; Cancel leaves the settings as they were, in
// the file byte for byte, and once the inverter is back the indicator reaches it.
TEST_F(LostLink, ACancelledSetupKeepsTheLineThatComesBackWithTheInverter) {
    stopInverter();
    const QByteArray file = settingsFile();
    ASSERT_TRUE(file.contains(devicePath.toUtf8()));
    ScriptedUi ui;
    ui.expectBox(table::WithLinkHint(Msg(28)), ui::MsgIcon::Warning);  // the indicator's link test
    ui.expectModal("RSset", [this](QDialog* d) {
        auto* setup = static_cast<connection::TRSset*>(d);
        d->show();
        EXPECT_EQ(setup->CommPort->toolTip(), devicePath);  // it names the line it opens
        QTest::mouseClick(setup->CancelBtn, Qt::LeftButton);
        return d->result();
    });
    // The close opens the line again and says once that it cannot.
    ui.expectBox(table::WithLinkHint(Msg(28)), ui::MsgIcon::Warning);
    Main->ToolBline->click();
    ui.verifyDone();
    EXPECT_EQ(settingsFile(), file);
    EXPECT_EQ(Main->LineImage(), 0);

    startInverter();
    inv.clearLog();
    Main->ToolBline->click();  // no box, no dialog
    ui.verifyDone();
    EXPECT_NE(Main->LineImage(), 0);
    ASSERT_FALSE(inv.log().empty());
    EXPECT_EQ(inv.log().front().comNo, "0000");
    EXPECT_EQ(settingsFile(), file);
}

// Started while the inverter is switched off: the start says once that the port
// cannot be opened, and the table becoming active does not say it again.
class StartWithoutInverter : public LostLink {
protected:
    void BeforeStart() override {
        LostLink::BeforeStart();
        stopInverter();
    }
    void ExpectAtStart(ScriptedUi& start) override {
        // The message list is not loaded yet: the demo language's text.
        testing_ui::ExpectedBox box;
        box.text = "The serial port cannot be opened.";
        box.textContains = true;
        box.icon = ui::MsgIcon::Warning;
        start.expectBox(box);
    }
};

TEST_F(StartWithoutInverter, SaysOnceThatThePortCannotBeOpened) {
    ScriptedUi ui;  // any further box fails the test
    Main->ParaTableAct->setChecked(false);
    QEvent activate(QEvent::WindowActivate);  // the person clicks into the table
    QApplication::sendEvent(Parameter, &activate);
    EXPECT_TRUE(Main->ParaTableAct->isChecked());
    ui.verifyDone();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(Main->LineImage(), 0);

    // Asked for by the person, the link test says it again (the setup, closed
    // here without its close, says nothing), and once the inverter is back it
    // reaches it.
    ui.expectBox(table::WithLinkHint(Msg(28)), ui::MsgIcon::Warning);
    ui.acceptModal("RSset");
    Main->ToolBline->click();
    ui.verifyDone();
    startInverter();
    Main->ToolBline->click();
    ui.verifyDone();
    EXPECT_NE(Main->LineImage(), 0);
}

// The same inverter on MODBUS-RTU, whose replies do not name their register,
// with the import's result shown and room for a loaded machine in the time-out.
class ModbusLink : public LostLink {
protected:
    void BeforeStart() override {
        protocol = qlink::Protocol::Modbus;
        LostLink::BeforeStart();
        platform::IniFile ini(wd.file("HQDT284.ini"));
        ini.writeInteger("Comms", "Prtocol", 1);
        ini.writeInteger("Comms", "Delay", 1000);
        ini.writeInteger("Options", "Result", 1);
    }
};

// The device starts to repeat each reply, or to add bytes that can begin one;
// the person clicks the line indicator, then imports. The reopening makes the
// line forget what it knew to follow each reply, and the import still reads
// every row from its own register: none takes a neighbour's value, none is
// listed as failed.
TEST_F(ModbusLink, AnImportAfterTheLineIndicatorsClickGivesEveryRowItsOwnRegistersValue) {
    // The table's rows the inverter holds, in the import's order.
    std::vector<int> rows;
    for (int i = 0; i <= LastUserIndex; ++i)
        if (inv.has(ParaCell(PD_ComNo, i))) rows.push_back(i);
    ASSERT_GT(rows.size(), 100u);
    const auto held = [this](int row) { return inv.value(ParaCell(PD_ComNo, row)); };
    // A read one register late shows: most rows differ from the row before.
    int unlikeTheRowBefore = 0;
    for (size_t k = 1; k < rows.size(); ++k) unlikeTheRowBefore += held(rows[k]) != held(rows[k - 1]) ? 1 : 0;
    ASSERT_GT(unlikeTheRowBefore, int(rows.size()) / 2);

    QToolButton* indicator = Main->findChild<QToolButton*>("ToolBline");
    ASSERT_NE(indicator, nullptr);
    const struct {
        const char* device;
        sim::Fault fault;
        int param;
    } cases[] = {{"each reply sent again 5 ms after it", sim::Fault::Twice, 5},
                 {"8 bytes after each reply that can begin one", sim::Fault::AddedHead, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        inv.clearFaults();
        inv.setTiming(19200, 8, 0, 1, 30);
        inv.injectFault(c.fault, sim::UntilCleared, c.param);
        ScriptedUi ui;  // no box: the line is back at once
        QTest::mouseClick(indicator, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_NE(Main->LineImage(), 0);
        // A row the import leaves alone shows so.
        for (int row : rows) Parameters->Store->setValue(UP_Value, row + 1, "-99999");

        const QStringList shown = testing_ui::ImportFromMainWindow(ui);
        const qsizetype failed = shown.indexOf("* Communication Error Parameters");
        ASSERT_GE(failed, 0) << qPrintable(shown.join("\n"));
        EXPECT_EQ(shown.mid(failed + 1), QStringList({"No Item."}));
        int wrong = 0;
        for (int row : rows) {
            if (ValueCell(UP_Value, row) == QString::number(held(row))) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << qPrintable(ParaCell(PD_ComNo, row)) << " holds " << held(row) << ", the table shows "
                              << qPrintable(ValueCell(UP_Value, row));
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
