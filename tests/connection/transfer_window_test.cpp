// Parameter Import, Export and Compare through the starters, the transfer window
// and the result window, against the simulated inverter on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QPrinter>
#include <QThread>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "table/para_io.h"
#include "inverter_sim.h"
#include "connection/comm_setup.h"
#include "connection/result_window.h"
#include "connection/transfer_options.h"
#include "connection/transfer_starters.h"
#include "connection/transfer_state.h"
#include "connection/transfer_window.h"
#include "link/frames.h"
#include "link/link_state.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "support/scripted_ui.h"
#include "support/store_fixture.h"
#include "table/parameter_table.h"

using namespace connection;
using namespace store;
using namespace table;
using qlink::Protocol;
using testing_ui::TempWorkDir;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* name(Protocol p) { return p == Protocol::Maker ? "maker" : "MODBUS"; }

// The program's side of a transfer: the data form, the table, the communication
// setup and the transfer window, with the simulator serving the same type.
class TransferTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetResultClock({});
        SetPrinterSetupHandler({});
        bar.reset();
        WorkBar = nullptr;
        rs.reset();
        RSset = nullptr;
        table.reset();
        table::Parameter = nullptr;
        testing_ui::destroyDataForm();
        inv.stop();
    }

    // The shipped demo type.
    void loadDemo() {
        work.copyDemoData();
        LangName = "English";
        LangPrefix = "Eng";
        LangFile = work.file("lng/English.ini");
        SelInverter.Type = "QV7";
        SelInverter.CpuVersion = "100";
        SelInverter.Capacity = "4-1A5";
        TypeDir = CapDir = work.file("dat/QV7(100)");
        simDir = work.path();
        buildStore();
    }

    // The small link type with numbered messages. The program's type has one user
    // parameter more than the inverter, "0015", whose every transfer fails; both
    // have "0630" (the KRD9 fix-up's parameter).
    void loadSmall() {
        work.copyIn(QDT_FIXTURES "/link", ".");
        work.copyIn(QDT_FIXTURES "/link", "sim");
        addRow("dat/LK1(100)/LK1(Eng).inv", {"0015,0,0,\"Extra row\",\"XT\",,2,0,0,100,0,0,#,1,-,0",
                                              "0630,0,5,\"Older setting\",\"F630\",,2,0,0,9,0,0,#,1,-,0"});
        addRow("sim/dat/LK1(100)/LK1(Eng).inv", {"0630,0,5,\"Older setting\",\"F630\",,2,0,0,9,0,0,#,1,-,0"});
        work.write("lng/English.ini", testing_ui::numberedLanguageFile());
        LangName = "English";
        LangPrefix = "Eng";
        LangFile = work.file("lng/English.ini");
        SelInverter.Type = "LK1";
        SelInverter.CpuVersion = "100";
        SelInverter.Capacity = "2-A40";
        TypeDir = CapDir = work.file("dat/LK1(100)");
        simDir = work.file("sim");
        buildStore();
    }

    void addRow(const QString& rel, const QStringList& rows) {
        QByteArray text = readAll(work.file(rel));
        const int at = text.indexOf("8009,");
        text.insert(at, rows.join("\r\n").toUtf8() + "\r\n");
        work.write(rel, text);
    }

    void buildStore() {
        testing_ui::createDataForm();
        ASSERT_TRUE(LoadTypeData());
        QStringList capPara, capParaR;
        ASSERT_TRUE(LoadCapacityData(capPara, capParaR));
        ASSERT_EQ(BuildValueGrid(), BuildResult::Done);
        table = std::make_unique<table::TParameter>();
        table::Parameter = table.get();
        bar = std::make_unique<TWorkBar>();
        WorkBar = bar.get();
    }

    // Starts the simulator and the link with these [Options] lines. The reply
    // time-out leaves room for a busy machine and a sanitizer's stalls (a reply
    // that comes costs none of it; a lost one, which a test makes on purpose, costs
    // it once): a late reply would fail its row and the row after it.
    void connectTo(Protocol proto, const QByteArray& options, int replyTimeoutMs = 1000) {
        rs.reset();
        inv.stop();
        inv.clearFaults();
        sim::SimConfig cfg;
        cfg.workDir = simDir;
        cfg.type = SelInverter.Type == "KRD9" ? "LK1" : SelInverter.Type;
        cfg.cpu = SelInverter.CpuVersion;
        cfg.capacity = SelInverter.Capacity;
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        work.write("HQDT284.ini", "[Comms]\r\nPrtocol=" + QByteArray::number(int(proto)) +
                                      "\r\nBaudrate=4\r\nDelay=" + QByteArray::number(replyTimeoutMs) +
                                      "\r\nDevice=" + inv.deviceName().toUtf8() +
                                      "\r\n\r\n[Options]\r\n" + options);
        rs = std::make_unique<TRSset>();
        RSset = rs.get();
    }
    // Opens the line and proves it as a run of its own does (a new line's first
    // MODBUS request is a proof), so that a fault put in next meets a row's read.
    void openProved() {
        ASSERT_EQ(rs->OpenPort(), 0);
        bool error = false;
        rs->TransferParameter(FindParaIndex("0000"), QString(), error, "R");
        ASSERT_FALSE(error);
        ASSERT_NE(rs->Session().closeRun(), qlink::SpanFate::Withdrawn);
        ASSERT_TRUE(QTest::qWaitFor([this] { return rs->LineImage() == 1; }, 5000));
    }

    // Runs a starter; `inWindow` acts in the shown transfer window (default: Start).
    TransferRun run(int mode, std::function<void(TWorkBar*)> inWindow = {}) {
        ui.expectModal("WorkBar", [inWindow](QDialog* d) {
            d->show();
            auto* w = static_cast<TWorkBar*>(d);
            if (inWindow)
                inWindow(w);
            else
                QTest::mouseClick(w->StBtn, Qt::LeftButton);
            EXPECT_FALSE(w->isVisible());
            return d->result();
        });
        if (wantResult) {
            ui.expectModal("ResultForm1", [this](QDialog* d) {
                shown = static_cast<TResultForm1*>(d)->ResultLines();
                return int(QDialog::Accepted);
            });
        }
        wantResult = false;
        shown.clear();
        return StartTransfer(mode, TransferStart{});
    }

    // The next run is to show the result window; its text is kept in `shown`.
    void expectResult() { wantResult = true; }

    QStringList requested(const QString& comNo) const {
        QStringList commands;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.comNo == comNo) commands << QString(r.command);
        return commands;
    }
    QString value(const char* com) const { return ValueCell(UP_Value, FindParaIndex(com)); }
    QString flag(const char* com) const { return ParaCell(PD_Flag, FindParaIndex(com)); }
    void setValue(const char* com, const QString& v, const char* changed = "1") {
        Parameters->Store->setValue(UP_Value, FindParaIndex(com) + 1, v);
        Parameters->Store->setValue(UP_ChangeIndex, FindParaIndex(com) + 1, changed);
    }
    QStringList txtFiles(const QString& folder) const {
        return QDir(folder).entryList({"*.txt"}, QDir::Files, QDir::Name);
    }
    static QString box(const QString& first, const QString& second, const QString& row) {
        return first + "\n" + second + " " + row + "\n\nM41\nM42\nM43";
    }

    TempWorkDir work;
    testing_ui::ScriptedUi ui;
    sim::InverterSim inv;
    QString simDir;
    std::unique_ptr<table::TParameter> table;
    std::unique_ptr<TRSset> rs;
    std::unique_ptr<TWorkBar> bar;
    QStringList shown;
    bool wantResult = false;
};

TEST_F(TransferTest, ImportExportAndCompareTheDemoTypeInBothProtocols) {
    loadDemo();
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto, "Result=1\r\nResultC=1\r\n");
        // The inverter holds other settings than the tool.
        inv.setValue("0004", 2);
        inv.setValue("0011", 6000);
        inv.setValue("0006", 700);

        expectResult();
        TransferRun r = run(0);
        EXPECT_TRUE(r.linkAnswered && r.started && r.resultShown && r.rebuildTable);
        EXPECT_FALSE(r.aborted);
        EXPECT_EQ(shown, QStringList({"* Communication Error Parameters", "No Item."}));
        for (int i = 0; i <= LastUserIndex; ++i) {
            const QString com = ParaCell(PD_ComNo, i);
            ASSERT_EQ(ValueCell(UP_Value, i), QString::number(inv.value(com))) << qPrintable(com);
            ASSERT_EQ(ParaCell(PD_Flag, i), com == "0007" ? "1" : "0") << qPrintable(com);
        }
        EXPECT_EQ(ValueCell(UP_ChangeIndex, FindParaIndex("0004")), "1");
        EXPECT_EQ(bar->ProgressBar1->value(), 100);

        // Export: the changed rows only; "0007" is not writable, "0400" lives in RAM.
        setValue("0003", "2");
        setValue("0400", "1");
        setValue("0007", "3");
        setValue("0001", "002");  // written with a leading zero, echoed as 2
        QStringList expectWritten;
        for (int i = 0; i <= LastUserIndex; ++i)
            if (ValueCell(UP_ChangeIndex, i) == "1" && ParaCell(PD_Flag, i) != "1")
                expectWritten << ParaCell(PD_ComNo, i);
        inv.clearLog();
        expectResult();
        r = run(1);
        EXPECT_TRUE(r.started && r.resultShown && r.rebuildTable);
        EXPECT_EQ(shown, QStringList({"* Communication Error Parameters", "No Item."}));
        QStringList written;
        for (const sim::LoggedRequest& q : inv.log())
            if (q.command != 'R') written << q.comNo;
        EXPECT_EQ(written, expectWritten);
        EXPECT_TRUE(requested("0007").isEmpty());
        EXPECT_EQ(inv.value("0003"), 2);
        EXPECT_EQ(inv.value("0001"), 2);
        EXPECT_EQ(ValueCell(UP_WriteIndex, FindParaIndex("0003")), "0");
        if (proto == Protocol::Maker) {
            EXPECT_EQ(requested("0003"), QStringList{"W"});
            EXPECT_EQ(requested("0400"), QStringList{"P"});
        }

        // Compare: one difference; the clipboard is left alone.
        QApplication::clipboard()->setText("the user's clipboard");
        inv.setValue("0006", 640);
        expectResult();
        r = run(2);
        EXPECT_TRUE(r.started && r.resultShown);
        EXPECT_FALSE(r.rebuildTable);
        ASSERT_EQ(shown.size(), 7) << qPrintable(shown.join("\n"));
        EXPECT_EQ(shown[0], "* Different Value Parameters");
        EXPECT_EQ(shown[1], "        Inverter     HQDT284  Title");
        EXPECT_EQ(shown[2], "  FM:        640 ,       700  (FM terminal meter adjustment)");
        EXPECT_EQ(shown[3], " TYP:          0 ,         3  (Default setting)");  // never exported
        EXPECT_EQ(shown.mid(4), QStringList({"", "* Communication Error Parameters", "No Item."}));
        EXPECT_EQ(QApplication::clipboard()->text(), "the user's clipboard");
        ui.verifyDone();
    }
}

TEST_F(TransferTest, CancelBeforeStartTransfersNothing) {
    loadSmall();
    connectTo(Protocol::Maker, "");
    const int afterLinkTest = 1;
    const TransferRun r = run(0, [](TWorkBar* w) { QTest::mouseClick(w->Button1, Qt::LeftButton); });
    EXPECT_TRUE(r.linkAnswered);
    EXPECT_FALSE(r.started || r.resultShown || r.rebuildTable);
    EXPECT_FALSE(DialogDone);
    EXPECT_EQ(int(inv.log().size()), afterLinkTest);
    EXPECT_EQ(flag("0001"), "0");
    EXPECT_EQ(ResultForm1, nullptr);
}

TEST_F(TransferTest, NoAnswerShowsMessage2AndNothingElse) {
    loadSmall();
    connectTo(Protocol::Maker, "");
    inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
    ui.expectBox(WithLinkHint("M2"), ui::MsgIcon::Warning);
    const TransferRun r = StartTransfer(0, TransferStart{});
    EXPECT_FALSE(r.linkAnswered || r.started);
    EXPECT_TRUE(ui.modals().empty());
    ui.verifyDone();
}

// Result texts by mode, written by the automatic save under the full date and time.
TEST_F(TransferTest, ResultTextsAreSavedAutomaticallyPerMode) {
    loadSmall();
    connectTo(Protocol::Maker, "Result=0\r\nResultC=0\r\nSkipFile=1\r\nChgPara1=1\r\n");
    SetResultClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)); });

    // The window follows the run: the running text, and a bar that moves up to full.
    std::vector<int> bar;
    QString runningText;
    run(0, [&](TWorkBar* w) {
        QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&, w](int v) {
            bar.push_back(v);
            runningText = w->Label1->text();
        });
        QTest::mouseClick(w->StBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GE(bar.size(), 6u);
    EXPECT_EQ(bar.back(), 100);
    EXPECT_EQ(runningText, "M38");
    EXPECT_EQ(value("0014"), "4000000000");  // an unsigned 32-bit value keeps its unsigned reading
    EXPECT_EQ(flag("0015"), "2");
    EXPECT_EQ(flag("8009"), "1");
    ASSERT_EQ(txtFiles(work.path()), QStringList{"2026-03-05_09h07m03s.txt"});
    EXPECT_EQ(readAll(work.file("2026-03-05_09h07m03s.txt")), readAll(QDT_FIXTURES "/transfer/import_result.txt"));

    // Export: "0001" above its limit is refused by the inverter, "0015" is unknown.
    setValue("0001", "40000");
    setValue("0015", "1");
    run(1);
    EXPECT_EQ(flag("0001"), "2");
    EXPECT_EQ(inv.value("0001"), 100);
    ASSERT_EQ(txtFiles(work.path()).size(), 2);  // the second name of that second
    EXPECT_EQ(readAll(work.file("2026-03-05_09h07m03s_2.txt")), readAll(QDT_FIXTURES "/transfer/export_result.txt"));

    setValue("0001", "100");
    inv.setValue("0001", 250);
    inv.setValue("0011", 5000);
    run(2);
    EXPECT_EQ(readAll(work.file("2026-03-05_09h07m03s_3.txt")), readAll(QDT_FIXTURES "/transfer/compare_result.txt"));
}

TEST_F(TransferTest, ErrorBoxAnswersAbortRetryAndIgnore) {
    loadSmall();
    struct Case {
        const char* title;
        std::vector<ui::MsgResult> answers;  // to the box of "0000" (failed once), then of "0015"
        bool aborted;
        int readsOf0015;
    };
    const Case cases[] = {
        {"abort", {ui::MsgResult::Abort}, true, 0},
        {"retry", {ui::MsgResult::Retry, ui::MsgResult::Retry, ui::MsgResult::Ignore}, false, 2},
        {"ignore", {ui::MsgResult::Ignore, ui::MsgResult::Ignore}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        connectTo(Protocol::Maker, "ComDisp=1\r\nResult=1\r\nSkipFile=1\r\n");
        Parameters->Store->setDefinition(PD_Flag, FindParaIndex("0000") + 1, "0");
        inv.setValue("0001", 250);
        const QString before = value("0001");
        for (size_t n = 0; n < c.answers.size(); ++n) {
            testing_ui::ExpectedBox b;
            // Both rows go unanswered: the box says the inverter did not answer in time.
            b.text = box("M105", "M40", n == 0 ? "AU1" : "XT");
            b.caption = "M0";
            b.icon = ui::MsgIcon::Warning;
            b.buttons = ui::MsgButtons::AbortRetryIgnore;
            b.answer = c.answers[n];
            ui.expectBox(b);
        }
        if (!c.aborted) expectResult();
        const TransferRun r = run(0, [this](TWorkBar* w) {
            inv.injectFault(sim::Fault::Silence, 1);  // the first read of the run is lost
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        ui.verifyDone();
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.aborted, c.aborted);
        EXPECT_EQ(r.resultShown, !c.aborted);
        EXPECT_EQ(requested("0015").size(), c.readsOf0015);
        if (c.aborted) {
            // Nothing read is kept, the row asked about is marked, nothing is saved.
            EXPECT_EQ(value("0001"), before);
            EXPECT_EQ(flag("0000"), "2");
            EXPECT_FALSE(WorkBar->StBtn->isEnabled());
            EXPECT_TRUE(txtFiles(work.path()).isEmpty());
            continue;
        }
        // Retry of "0000" read it again and lists nothing for it; "0015" is listed once.
        EXPECT_EQ(flag("0000"), c.answers[0] == ui::MsgResult::Retry ? "0" : "2");
        QStringList want{"* Communication Error Parameters"};
        if (c.answers[0] != ui::MsgResult::Retry) want << "AU1: Automatic setting";
        want << "XT: Extra row";
        EXPECT_EQ(shown, want);
        EXPECT_EQ(value("0001"), "250");
        EXPECT_EQ(WorkBar->ProgressBar1->value(), 100);
        // Both result displays are on: the result is not saved without asking.
        EXPECT_TRUE(txtFiles(work.path()).isEmpty());
    }
}

// The error box tells a silent inverter from a reply that came but did not fit.
TEST_F(TransferTest, TheErrorBoxTellsATimeOutFromAReplyThatDidNotFit) {
    loadSmall();
    struct Case {
        Protocol proto;
        sim::Fault fault;
        const char* first;
    } cases[] = {
        {Protocol::Maker, sim::Fault::Silence, "M105"},   {Protocol::Maker, sim::Fault::BadCheck, "M9"},
        {Protocol::Modbus, sim::Fault::Silence, "M105"},  {Protocol::Modbus, sim::Fault::Exception, "M9"},
        {Protocol::Modbus, sim::Fault::BadCheck, "M9"},
        // A reply cut short: the inverter answered.
        {Protocol::Maker, sim::Fault::ShortReply, "M9"},  {Protocol::Modbus, sim::Fault::ShortReply, "M9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " " + c.first);
        connectTo(c.proto, "ComDisp=1\r\nResult=1\r\n");
        Parameters->Store->setDefinition(PD_Flag, FindParaIndex("0000") + 1, "0");
        testing_ui::ExpectedBox b;
        b.text = box(c.first, "M40", "AU1");
        b.caption = "M0";
        b.icon = ui::MsgIcon::Warning;
        b.buttons = ui::MsgButtons::AbortRetryIgnore;
        b.answer = ui::MsgResult::Abort;
        ui.expectBox(b);
        const TransferRun r = run(0, [this, c](TWorkBar* w) {
            inv.injectFault(c.fault, 1);
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        ui.verifyDone();
        EXPECT_TRUE(r.aborted);
    }
}

TEST_F(TransferTest, FaultsAreListedWithoutABoxWhileTheErrorOptionIsOff) {
    loadSmall();
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto, "Result=1\r\n");
        Parameters->Store->setDefinition(PD_Flag, FindParaIndex("0001") + 1, "0");
        expectResult();
        run(2, [this, proto](TWorkBar* w) {
            // The first read gets a broken reply; the rest of the run recovers.
            inv.injectFault(proto == Protocol::Maker ? sim::Fault::BadCheck : sim::Fault::Exception, 1);
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        EXPECT_EQ(shown.mid(shown.size() - 3),
                  QStringList({"* Communication Error Parameters", "AU1: Automatic setting", "XT: Extra row"}));
        EXPECT_EQ(flag("0000"), "2");
        EXPECT_EQ(flag("0001"), "0");
        EXPECT_TRUE(ui.boxes().empty());
    }
}

// F217 of the demo type is 4 bytes wide with minus the maximum frequency as its
// low limit; the maximum frequency is raised to 400 Hz here, so that the inverter
// takes every value of the table.
TEST_F(TransferTest, ANegativeFourByteValueGoesOutComparesAndComesBackOnEitherProtocol) {
    loadDemo();
    struct Case {
        Protocol proto;
        const char* value;
        bool travels;
    } cases[] = {
        {Protocol::Modbus, "-1235", true},
        {Protocol::Modbus, "-32768", true},
        {Protocol::Modbus, "-40000", false},  // -400.00 Hz: no 16-bit register holds it
        {Protocol::Maker, "-40000", true},    // all 32 bits travel there
    };
    const QStringList noError{"* Communication Error Parameters", "No Item."};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " " + c.value);
        // The error box is off: the refusal is told all the same. No silence is the
        // point here: a reply late on a loaded machine is no failure.
        connectTo(c.proto, "Result=1\r\nResultC=1\r\nChgPara1=1\r\n", 2000);
        inv.setValue("0011", 40000);
        setValue("0011", "40000", "0");
        Parameters->Store->setValue(UP_LValue, FindParaIndex("0217") + 1, "-40000");  // its limit follows
        setValue("0217", c.value);

        // Export: the changed F217 only.
        if (!c.travels) {
            testing_ui::ExpectedBox b;
            b.text = Msg(104) + "\nParameter: F217\n\n" + Msg(41) + "\n" + Msg(42) + "\n" + Msg(43);
            b.caption = "Confirmation";
            b.icon = ui::MsgIcon::Warning;
            b.buttons = ui::MsgButtons::AbortRetryIgnore;
            b.answer = ui::MsgResult::Ignore;
            ui.expectBox(b);
        }
        expectResult();
        run(1);
        ui.verifyDone();
        if (!c.travels) {
            EXPECT_TRUE(requested("0217").isEmpty()) << "refused before sending";
            EXPECT_EQ(inv.value("0217"), 0);
            EXPECT_EQ(flag("0217"), "2");
            EXPECT_EQ(shown, QStringList({"* Communication Error Parameters", "F217: RX point 1 frequency"}));
            continue;
        }
        EXPECT_EQ(shown, noError);
        EXPECT_EQ(requested("0217").size(), 1);
        EXPECT_EQ(inv.value("0217"), qlink::ValueTextToInt64(c.value));
        EXPECT_EQ(flag("0217"), "0");

        // Compare: the inverter holds what the table does.
        expectResult();
        run(2);
        EXPECT_EQ(shown, QStringList({"* Different Value Parameters", "        Inverter     HQDT284  Title",
                                      "No Item.", ""}) + noError);

        // Import: the value comes back as it went out.
        setValue("0217", "0");
        expectResult();
        run(0);
        EXPECT_EQ(shown, noError);
        EXPECT_EQ(value("0217"), c.value);
        ui.verifyDone();
    }
}

// The line pulled halfway through an import (the error box off): the rows read
// take the inverter's values, the rest keep the table's and are marked as failed;
// only a row the table held no value for takes its shipment value.
TEST_F(TransferTest, AnImportCutShortKeepsTheTablesValuesOfTheRowsNotRead) {
    loadSmall();
    connectTo(Protocol::Maker, "Result=0\r\n");
    inv.setValue("0001", 250);
    setValue("0001", "100");
    setValue("0013", "-12");  // shipment -70000
    setValue("0014", "");     // no value: shipment 4000000000
    setValue("0630", "7");    // shipment 5
    setValue("0015", "37");   // never answered; shipment 0
    const TransferRun r = run(0, [this](TWorkBar* w) {
        // Silent from the fifth of the eight user rows (0013) on.
        QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [this](int v) {
            if (v == 50) inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
        });
        QTest::mouseClick(w->StBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.aborted);
    struct Row {
        const char* com;
        const char* value;
        const char* flag;
        const char* changed;
    };
    for (const Row& row : {Row{"0001", "250", "0", "1"}, Row{"0013", "-12", "2", "1"},
                           Row{"0014", "4000000000", "2", "0"}, Row{"0630", "7", "2", "1"},
                           Row{"0015", "37", "2", "1"}}) {
        SCOPED_TRACE(row.com);
        EXPECT_EQ(value(row.com), row.value);
        EXPECT_EQ(flag(row.com), row.flag);
        EXPECT_EQ(ValueCell(UP_ChangeIndex, FindParaIndex(row.com)), row.changed);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// The inverter stops answering in the middle of an import (busy, or held); the
// person reads the error box for a second and clicks Ignore, or no box is shown;
// the inverter comes back just after the next row's request went out and answers
// the old request first. No row takes another's value: every row either holds its
// own value or is listed as failed. A device that answers a while after each
// request sends the next row's own reply that much after the old one.
TEST_F(TransferTest, ARowTheInverterAnswersLongAfterItFailedGivesNoOtherRowItsValue) {
    loadSmall();
    const QStringList rows{"0000", "0001", "0011", "0012", "0013", "0014", "0630"};
    using Release = sim::InverterSim::Release;
    const struct Case {
        const char* what;
        int answerMs;      // the device's own time to answer each request
        Release release;
        int releaseMs;     // after the next row's request
        bool box;
    } cases[] = {
        // Both replies back to back in one piece, however loaded the machine.
        {"a device that answers at once, both replies together", 0, Release::Together, 20, true},
        {"a device that answers 70 ms after a request, box answered Ignore", 70, Release::InTurn, 1, true},
        {"a device that answers 70 ms after a request, no box", 70, Release::InTurn, 1, false},
    };
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name(proto) << ", " << c.what);
            connectTo(proto, QByteArray("ComDisp=") + (c.box ? "1" : "0") + "\r\nResult=1\r\nResultC=1\r\n", 500);
            inv.setTiming(19200, 8, 0, 1, c.answerMs);
            // Each row its own value in the inverter, none of them in the table.
            for (int i = 0; i < rows.size(); ++i) {
                inv.setValue(rows[i], i + 1);
                setValue(qPrintable(rows[i]), "0");
            }
            QStringList boxes;
            const ui::MessageBoxHandler script = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& b) {
                boxes << b.text.section(QLatin1Char('\n'), 1, 1);
                // The person reads the first box: the line stays quiet meanwhile.
                if (boxes.size() == 1) QThread::msleep(1000);
                return ui::MsgResult::Ignore;
            });
            expectResult();
            run(0, [this, &c](TWorkBar* w) {
                QObject thisRun;
                // Held from the second row on, until the third row's request.
                QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun,
                                 [this, &c, armed = false]() mutable {
                                     if (!armed) inv.holdNextReply(c.releaseMs, c.release);
                                     armed = true;
                                 });
                QTest::mouseClick(w->StBtn, Qt::LeftButton);
            });
            ui::setMessageBoxHandler(script);
            if (c.box) {
                ASSERT_GE(boxes.size(), 2);
                EXPECT_EQ(boxes.first(), "M40 ACC");
            } else {
                EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join("\n"));
            }
            int own = 0;
            for (int i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(qPrintable(rows[i]));
                const QString title = ParaCell(PD_FTitle, FindParaIndex(qPrintable(rows[i])));
                const bool listed = std::any_of(shown.begin(), shown.end(),
                                                [&](const QString& line) { return line.startsWith(title + ": "); });
                if (value(qPrintable(rows[i])) != QString::number(i + 1)) {
                    EXPECT_TRUE(listed) << "holds " << qPrintable(value(qPrintable(rows[i])));
                } else {
                    ++own;
                }
            }
            // Only the held row fails: the next row's read is not fooled by the old
            // reply (a maker reply names its parameter; a MODBUS line proves itself
            // in step first, dropping the old reply), and gets its own.
            EXPECT_GE(own, rows.size() - 1) << qPrintable(shown.join("\n"));
            EXPECT_FALSE(shown.contains("FH: Maximum frequency")) << qPrintable(shown.join("\n"));
        }
    }
}

// A device (or line adapter) that adds bytes to every reply, sent at line speed
// after it: they are still on their way when the next request goes out. No row
// fails, neither in the first run after the line was opened nor in the next.
TEST_F(TransferTest, ADeviceThatAddsBytesAtLineSpeedFailsNoRow) {
    loadSmall();
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto, "ComDisp=1\r\nResult=1\r\nResultC=1\r\n");
        inv.setTiming(19200);
        inv.injectFault(sim::Fault::LongReply, sim::UntilCleared, 2);
        for (int mode : {0, 2}) {
            SCOPED_TRACE(mode);
            // "0015" is unknown to the inverter: its box and line are the only ones.
            testing_ui::ExpectedBox b;
            b.text = box(proto == Protocol::Maker ? "M105" : "M9", "M40", "XT");
            b.answer = ui::MsgResult::Ignore;
            ui.expectBox(b);
            expectResult();
            const TransferRun r = run(mode);
            EXPECT_TRUE(r.started);
            ui.verifyDone();
            EXPECT_EQ(shown.mid(shown.indexOf("* Communication Error Parameters")),
                      QStringList({"* Communication Error Parameters", "XT: Extra row"}));
        }
    }
}

// A device that repeats its replies: every reply sent again 60 ms after it (past
// the short watch after a reply), or one reply sent again 94 ms after it, before
// the next is answered. The repeat is taken for the next row's read, yet found
// (bytes while no reply was due, or before the run's closing proof's reply), and
// the rows read since the last proof are read again: every row shows its own
// register's value, and no row is listed.
TEST_F(TransferTest, AnImportFromADeviceThatRepeatsItsRepliesGivesEveryRowItsOwnValue) {
    loadSmall();
    const struct {
        const char* what;
        int count;
        int gapMs;
    } cases[] = {{"every reply again 60 ms after it", sim::UntilCleared, 60}, {"one reply again 94 ms after it", 1, 94}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connectTo(Protocol::Modbus, "ComDisp=0\r\nResult=1\r\n");
        inv.setTiming(19200, 8, 0, 1, 5);
        // Every row of the table with a value of its own (the inverter takes the
        // row it lacks, "0015", too: an exception names no register either).
        QStringList held;
        for (int i = 0; i + 1 < Parameters->Store->valueRows(); ++i) {
            const QString com = ParaCell(PD_ComNo, i);
            inv.setValue(com, 200 + 11 * i);
            held << com;
        }
        if (c.count == sim::UntilCleared) inv.injectFault(sim::Fault::Twice, c.count, c.gapMs);
        expectResult();
        const TransferRun r = run(0, [&](TWorkBar* w) {
            QObject thisRun;
            // Once the first row is read: the second row's reply is sent twice.
            bool once = c.count == sim::UntilCleared;
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun, [&] {
                if (!std::exchange(once, true)) inv.injectFault(sim::Fault::Twice, c.count, c.gapMs);
            });
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        inv.clearFaults();
        EXPECT_TRUE(r.started);
        EXPECT_EQ(shown.mid(shown.indexOf("* Communication Error Parameters")),
                  QStringList({"* Communication Error Parameters", "No Item."}));
        int checked = 0;
        for (const QString& com : held) {
            if (FindParaIndex(com) > CommRange) continue;
            EXPECT_EQ(value(qPrintable(com)), QString::number(inv.value(com))) << qPrintable(com);
            ++checked;
        }
        EXPECT_GE(checked, 5);
    }
}

// A device (or line adapter) that adds as many bytes as a whole reply to every
// reply, bytes that can begin a reply (its head over and over), and loses one:
// that row is listed, and the rows after it are read. After the person's
// reopening (OK in the communication setup, or the line indicator), which proves
// the line anew, the next run reads every row the inverter has.
TEST_F(TransferTest, ADeviceThatAddsAWholeReplysBytesIsReadAgainAfterAFailure) {
    loadSmall();
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(name(proto));
        connectTo(proto, "ComDisp=0\r\nResult=1\r\nResultC=1\r\n");
        inv.setTiming(19200);
        inv.injectFault(sim::Fault::AddedHead, sim::UntilCleared, 8);
        inv.injectFault(sim::Fault::LostRead, 1, 0x0011);
        const QString lost = ParaCell(PD_FTitle, FindParaIndex("0011")) + ": ";
        const auto failedRows = [this] { return shown.mid(shown.indexOf("* Communication Error Parameters") + 1); };
        expectResult();
        EXPECT_TRUE(run(0).started);
        QStringList failed = failedRows();
        ASSERT_EQ(failed.size(), 2) << qPrintable(failed.join("\n"));
        EXPECT_TRUE(failed[0].startsWith(lost)) << qPrintable(failed[0]);
        EXPECT_EQ(failed[1], "XT: Extra row");

        rs->show();
        QTest::mouseClick(rs->OkBtn, Qt::LeftButton);
        EXPECT_FALSE(rs->isVisible());
        expectResult();
        EXPECT_TRUE(run(0).started);
        EXPECT_EQ(failedRows(), QStringList({"XT: Extra row"}));

        // The line indicator's reopening, as its click does it.
        rs->StartLineAfresh();
        EXPECT_TRUE(rs->OpenAndCheckLink());
        expectResult();
        EXPECT_TRUE(run(0).started);
        EXPECT_EQ(failedRows(), QStringList({"XT: Extra row"}));
    }
}

// The inverter is gone in the middle of a run (its line ended): the request of the
// next row cannot be written. One box says that the inverter cannot be reached,
// whatever the error box option says, and the run ends there: the rows from that
// one on are listed as not transferred and keep the table's values.
TEST_F(TransferTest, ARunWhoseLineIsGoneEndsWithOneBoxAndListsTheRowsNotTransferred) {
    loadSmall();
    struct Case {
        Protocol proto;
        int mode;
        const char* options;
    } cases[] = {
        {Protocol::Maker, 0, "ComDisp=1\r\nResult=1\r\n"},
        {Protocol::Modbus, 0, "ComDisp=0\r\nResult=1\r\n"},
        {Protocol::Modbus, 1, "ComDisp=1\r\nResult=1\r\nChgPara1=0\r\n"},
        {Protocol::Maker, 2, "ComDisp=0\r\nResultC=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " mode " + std::to_string(c.mode));
        // A time-out far above what a loaded machine adds to the run: a wait for a
        // reply from the gone inverter stands out.
        constexpr int kReplyMs = 5000;
        connectTo(c.proto, c.options, kReplyMs);
        setValue("0011", "1234");
        ui.expectBox(WithLinkHint("M2"), ui::MsgIcon::Warning);
        expectResult();
        QElapsedTimer clock;
        const TransferRun r = run(c.mode, [this, &clock](TWorkBar* w) {
            QObject thisRun;
            // Gone once the second row ("0001") is done.
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun, [this](int v) {
                if (v >= 25 && inv.running()) inv.stop();
            });
            clock.start();
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        ui.verifyDone();
        EXPECT_TRUE(r.started);
        EXPECT_FALSE(r.aborted);
        EXPECT_TRUE(r.resultShown);
        // Not a wait per row.
        EXPECT_LT(clock.elapsed(), kReplyMs) << "the reply time-out is " << kReplyMs << " ms";
        EXPECT_EQ(value("0011"), "1234");
        EXPECT_EQ(flag("0011"), "2");
        // The person did not stop it.
        EXPECT_FALSE(shown.contains("* Parameters not transferred (run stopped)"));
        const int at = int(shown.indexOf("* Parameters not transferred (line lost)"));
        ASSERT_GE(at, 0) << qPrintable(shown.join("\n"));
        EXPECT_EQ(shown.mid(at + 1, 2), QStringList({"FH: Maximum frequency", "SG: Signed offset"}));
        EXPECT_TRUE(shown.contains("XT: Extra row"));
        // A MODBUS import's rows read before count only with the run's closing
        // proof, which a lost line cannot give: they are failed and listed.
        EXPECT_EQ(shown.contains("ACC: Acceleration time"), c.proto == Protocol::Modbus && c.mode == 0);
    }
}

// A run stopped by the person, or ended by a line that is gone, with the result
// window off and the automatic save on: the record is saved, naming the rows not
// transferred under a heading that says why, and those rows are marked as failed
// ones, keeping the table's values; the rows before keep what the run did.
TEST_F(TransferTest, AStoppedOrEndedRunSavesItsRecordAndMarksTheRowsNotTransferred) {
    loadSmall();
    SetResultClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)); });
    const QString savedName = "2026-03-05_09h07m03s.txt";
    enum class End { Cancel, LineLost };
    struct Case {
        Protocol proto;
        int mode;
        End end;
    } cases[] = {
        {Protocol::Maker, 0, End::Cancel},   {Protocol::Modbus, 0, End::LineLost},
        {Protocol::Modbus, 1, End::Cancel},  {Protocol::Maker, 1, End::LineLost},
        {Protocol::Maker, 2, End::Cancel},   {Protocol::Modbus, 2, End::LineLost},
    };
    const QStringList notTransferred{"FH: Maximum frequency", "SG: Signed offset", "SW: Signed wide",
                                     "UW: Unsigned wide",     "XT: Extra row",     "F630: Older setting"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " mode " + std::to_string(c.mode) +
                     (c.end == End::Cancel ? " Cancel" : " line lost"));
        QFile::remove(work.file(savedName));
        connectTo(c.proto, "ComDisp=0\r\nResult=0\r\nResultC=0\r\nSkipFile=1\r\nChgPara1=0\r\n");
        // The table holds its own value of a row the run does not reach.
        setValue("0011", "1234");
        for (const char* com : {"0000", "0001", "0011", "0012", "0013", "0014", "0015", "0630"})
            Parameters->Store->setDefinition(PD_Flag, FindParaIndex(com) + 1, "0");
        if (c.end == End::LineLost) ui.expectBox(WithLinkHint("M2"), ui::MsgIcon::Warning);
        const TransferRun r = run(c.mode, [this, &c](TWorkBar* w) {
            QObject thisRun;
            // Once the second row ("0001") is done.
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun, [this, &c, w](int v) {
                if (v < 25) return;
                if (c.end == End::Cancel && !w->Stopped())
                    QTest::mouseClick(w->Button1, Qt::LeftButton);
                else if (c.end == End::LineLost && inv.running())
                    inv.stop();
            });
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        ui.verifyDone();
        EXPECT_TRUE(r.started);
        EXPECT_FALSE(r.aborted || r.resultShown);

        ASSERT_EQ(txtFiles(work.path()), QStringList{savedName});
        const QStringList lines = QString::fromUtf8(readAll(work.file(savedName))).split("\r\n");
        const QString heading = c.end == End::Cancel ? "* Parameters not transferred (run stopped)"
                                                     : "* Parameters not transferred (line lost)";
        const int at = int(lines.indexOf(heading));
        ASSERT_GT(at, 0) << qPrintable(lines.join("\n"));
        EXPECT_EQ(lines[at - 1], "");
        EXPECT_EQ(lines.mid(at + 1), notTransferred + QStringList{""});  // each line ends with CR LF
        EXPECT_EQ(lines.first(), c.mode == 2 ? "* Different Value Parameters" : "* Communication Error Parameters");

        // A MODBUS read counts once its run's closing proof has come: with the line
        // lost, the rows read before are failed too.
        const char* before = c.proto == Protocol::Modbus && c.mode != 1 && c.end == End::LineLost ? "2" : "0";
        EXPECT_EQ(flag("0000"), before);
        EXPECT_EQ(flag("0001"), before);
        for (const char* com : {"0011", "0012", "0013", "0014", "0015", "0630"}) EXPECT_EQ(flag(com), "2") << com;
        EXPECT_EQ(value("0011"), "1234");
    }
    QFile::remove(work.file(savedName));
}

// With the line down a transfer command shows one box that says what happened.
TEST_F(TransferTest, ATransferWhoseLineCannotBeOpenedShowsOneBox) {
    loadSmall();
    // A device that is not there (never a number another test may be given).
    work.write("HQDT284.ini", "[Comms]\r\nDevice=" + work.file("gone").toUtf8() + "\r\n");
    rs = std::make_unique<TRSset>();
    RSset = rs.get();
    ui.expectBox(WithLinkHint("M28"), ui::MsgIcon::Warning);
    const TransferRun r = StartTransfer(0, TransferStart{});
    EXPECT_FALSE(r.linkAnswered || r.started);
    ui.verifyDone();
}

// An inverter that falls silent in the middle of a run, at the longest reply
// time-out and with the error box off: Cancel, Escape or the close box stops the
// run at once. The rows handled keep what the run did, the rest keep the table's
// values and flags and are listed as not done; the run ends as a finished one.
TEST_F(TransferTest, ARunAgainstASilentInverterStopsAtCancelEscapeOrTheCloseBox) {
    loadDemo();
    enum class Way { Cancel, Escape, CloseBox };
    struct Case {
        int mode;
        Way way;
        Protocol proto;
    } cases[] = {
        {0, Way::Cancel, Protocol::Maker},  {0, Way::CloseBox, Protocol::Modbus}, {1, Way::Escape, Protocol::Modbus},
        {1, Way::Cancel, Protocol::Maker},  {2, Way::CloseBox, Protocol::Maker},  {2, Way::Escape, Protocol::Modbus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + " mode " + std::to_string(c.mode) + " way " +
                     std::to_string(int(c.way)));
        connectTo(c.proto, "Result=1\r\nResultC=1\r\nChgPara1=0\r\n", 5000);
        // The first row reads another value than the table holds.
        const QString first = ParaCell(PD_ComNo, 0);
        inv.setValue(first, 3);
        Parameters->Store->setValue(UP_Value, 1, "2");
        const int rows = Parameters->Store->valueRows();
        QStringList valuesBefore, flagsBefore;
        for (int i = 0; i + 1 < rows; ++i) {
            valuesBefore << ValueCell(UP_Value, i);
            flagsBefore << ParaCell(PD_Flag, i);
        }

        qint64 stopToEndMs = -1;
        int requestsAtStop = -1;
        QElapsedTimer sinceStop;
        expectResult();
        const TransferRun r = run(c.mode, [&](TWorkBar* w) {
            // The window outlives this run: its connections end with `run`.
            QObject thisRun;
            // Silent once the bar first moves: the rows before were answered.
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun,
                             [this] { inv.injectFault(sim::Fault::Silence, sim::UntilCleared); });
            // The stop comes once the silent row's request has gone out.
            const int before = int(inv.log().size());
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, w, [&, w, before] {
                const std::vector<sim::LoggedRequest> log = inv.log();
                if (sinceStop.isValid() || int(log.size()) <= before || log.back().replied) return;
                requestsAtStop = int(log.size());
                sinceStop.start();
                if (c.way == Way::Cancel)
                    QTest::mouseClick(w->Button1, Qt::LeftButton);
                else if (c.way == Way::Escape)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    w->close();
            });
            poll.start(5);
            QObject::connect(w, &QDialog::finished, &thisRun, [&] { stopToEndMs = sinceStop.elapsed(); });
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        inv.clearFaults();
        ASSERT_GE(requestsAtStop, 0) << "the run never reached a silent row";
        EXPECT_TRUE(r.started);
        EXPECT_FALSE(r.aborted);
        EXPECT_TRUE(r.resultShown);
        EXPECT_EQ(r.rebuildTable, c.mode != 2);
        EXPECT_GE(stopToEndMs, 0);
        // Well inside the reply time-out, with room for a loaded machine.
        EXPECT_LT(stopToEndMs, 2500) << "the reply time-out is 5000 ms";
        const std::vector<sim::LoggedRequest> log = inv.log();
        EXPECT_EQ(int(log.size()), requestsAtStop) << "nothing is sent after the stop";
        const int stopped = FindParaIndex(log.back().comNo);
        ASSERT_GT(stopped, 0);

        // The rows before were handled: an import took the inverter's value. On
        // MODBUS the request given up at the stop may still be answered, so the
        // values read since the last proof do not count: those rows are failed.
        const bool withdrawn = c.proto == Protocol::Modbus && c.mode != 1;
        EXPECT_EQ(ValueCell(UP_Value, 0), c.mode == 0 && !withdrawn ? "3" : "2");
        if (c.mode == 0) {
            EXPECT_EQ(ParaCell(PD_Flag, 0), flagsBefore[0] == "1" ? "1" : withdrawn ? "2" : "0");
        }
        // The stopped row and every later one keep their values; those of the run's
        // range are marked as not transferred.
        int changed = 0, unmarked = 0;
        for (int i = stopped; i + 1 < rows; ++i) {
            changed += ValueCell(UP_Value, i) != valuesBefore[i];
            const QString mark = i > CommRange || flagsBefore[i] == "1" ? flagsBefore[i] : "2";
            unmarked += ParaCell(PD_Flag, i) != mark;
        }
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(unmarked, 0);

        // Listed as not done, from the stopped row on.
        const int at = int(shown.indexOf("* Parameters not transferred (run stopped)"));
        ASSERT_GE(at, 0) << qPrintable(shown.join("\n"));
        ASSERT_GT(shown.size(), at + 1);
        const QString title = ParaCell(PD_FTitle, stopped);
        EXPECT_TRUE(shown[at + 1].startsWith((title.isEmpty() ? log.back().comNo : title) + ": "))
            << qPrintable(shown[at + 1]);
        if (c.mode != 1) {
            EXPECT_EQ(shown.size() - at - 1, CommRange - stopped + 1);
        }
        ui.verifyDone();
    }
}

// The line indicator through one slow row of a run, whose wait keeps the window
// taking input: busy until the transaction ends, then failed at once, or idle once
// the idle timer has fired and the transaction has ended, never idle in between.
// The bar's move marks the row's end.
TEST_F(TransferTest, TheLineIndicatorShowsIdleOnlyAfterASlowTransactionHasEnded) {
    loadSmall();
    const struct {
        Protocol proto;
        bool silent;  // no reply within 600 ms; else a good reply after 700 ms
    } cases[] = {{Protocol::Maker, true}, {Protocol::Modbus, true}, {Protocol::Maker, false}, {Protocol::Modbus, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + (c.silent ? " silent" : " slow"));
        connectTo(c.proto, "Result=0\r\nComDisp=0\r\n", c.silent ? 600 : 5000);
        openProved();
        TResultForm1 result;
        TransferMode = 0;
        CommRange = 0;
        if (c.silent)
            inv.injectFault(sim::Fault::Silence);
        else
            inv.injectFault(sim::Fault::Delay, 1, 700);
        bar->show();
        QStringList events;
        QObject recorder;
        QObject::connect(rs.get(), &TRSset::lineImageChanged, &recorder,
                         [&](int image) { events << QString("image %1").arg(image); });
        QObject::connect(bar->ProgressBar1, &QProgressBar::valueChanged, &recorder,
                         [&](int v) { events << QString("bar %1").arg(v); });
        QTest::mouseClick(bar->StBtn, Qt::LeftButton);
        EXPECT_FALSE(bar->isVisible());
        if (c.silent) {
            EXPECT_EQ(events, QStringList({"image 2", "image 0", "bar 100"}));
            EXPECT_FALSE(rs->Timer1->isActive());
            EXPECT_TRUE(qlink::CommError);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return rs->LineImage() == 1; }, 5000));
            EXPECT_EQ(events, QStringList({"image 2", "bar 100", "image 1"}));
            EXPECT_FALSE(qlink::CommError);
        }
    }
}

// A stop is no failure of the line: after Cancel, during a request or between
// rows, the indicator and the last-error flag are as the last transaction that
// ended left them, failed or good (busy falling back to idle).
TEST_F(TransferTest, AStopLeavesTheLineIndicatorAsTheLastFinishedTransactionLeftIt) {
    loadSmall();
    const struct {
        Protocol proto;
        bool duringRequest;  // else between rows
        bool lastFailed;     // the row before the stop ("0001") fails its check
    } cases[] = {{Protocol::Maker, true, false},  {Protocol::Modbus, true, false}, {Protocol::Maker, true, true},
                 {Protocol::Modbus, true, true},  {Protocol::Maker, false, false}, {Protocol::Modbus, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.proto)) + (c.duringRequest ? " during a request" : " between rows") +
                     (c.lastFailed ? ", last failed" : ", last good"));
        connectTo(c.proto, "Result=0\r\nComDisp=0\r\n", 5000);
        openProved();
        inv.clearLog();
        TResultForm1 result;
        TransferMode = 0;
        CommRange = 3;  // "0000", "0001", "0011", "0012"
        // The first row fails too: a failure withdraws the values read since the
        // last proof, and the row read again would be the last transaction.
        if (c.lastFailed)
            for (int param : {0x0000, 0x0001}) inv.injectFault(sim::Fault::SpoiledRead, sim::UntilCleared, param);
        // The third row's request gets no answer within the reply time-out.
        inv.injectFault(sim::Fault::LostRead, sim::UntilCleared, 0x0011);
        bar->show();
        QList<int> images;
        QObject recorder;
        QObject::connect(rs.get(), &TRSset::lineImageChanged, &recorder, [&](int image) { images << image; });
        QTimer poll;
        if (c.duringRequest) {
            // Cancel once the third row's request is out.
            QObject::connect(&poll, &QTimer::timeout, &recorder, [&] {
                const std::vector<sim::LoggedRequest> log = inv.log();
                if (log.empty() || log.back().comNo != "0011") return;
                poll.stop();
                QTest::mouseClick(bar->Button1, Qt::LeftButton);
            });
            poll.start(5);
        } else {
            // Cancel as the second row ends.
            QObject::connect(bar->ProgressBar1, &QProgressBar::valueChanged, &recorder, [&](int v) {
                if (v == 50) QTest::mouseClick(bar->Button1, Qt::LeftButton);
            });
        }
        QTest::mouseClick(bar->StBtn, Qt::LeftButton);
        inv.clearFaults();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(bar->Stopped());
        EXPECT_EQ(requested("0011").size(), c.duringRequest ? 1 : 0);
        EXPECT_TRUE(requested("0012").isEmpty());
        // A MODBUS request given up at the stop may still be answered: the values
        // read since the last proof do not count, and their rows are failed.
        const bool withdrawn = c.proto == Protocol::Modbus && c.duringRequest;
        EXPECT_EQ(flag("0001"), c.lastFailed || withdrawn ? "2" : "0");
        EXPECT_EQ(qlink::CommError, c.lastFailed);
        if (c.lastFailed) {
            EXPECT_EQ(rs->LineImage(), 0);
            EXPECT_FALSE(rs->Timer1->isActive());
            EXPECT_EQ(images.back(), 0);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return rs->LineImage() == 1; }, 5000));
            EXPECT_FALSE(images.contains(0)) << images.size();
        }
    }
}

TEST_F(TransferTest, DifferenceBoxAndMaintenanceRange) {
    loadSmall();
    connectTo(Protocol::Maker, "CompDisp=1\r\nMainte=1\r\nResultC=1\r\n");
    inv.setValue("0001", 250);
    inv.setValue("8009", 130);
    // The codes and the access code are what the inverter holds.
    setValue("FB05", QString::number(inv.capacityCode()));
    setValue("FB07", QString::number(inv.typeCode()));
    setValue("FE08", QString::number(inv.cpuCode()));
    setValue("FB91", "531");
    testing_ui::ExpectedBox b;
    b.text = box("M80", "M81", "ACC");
    b.answer = ui::MsgResult::Ignore;
    ui.expectBox(b);
    b.text = box("M80", "M81", "HB");
    ui.expectBox(b);
    expectResult();
    const TransferRun r = run(2);
    ui.verifyDone();
    EXPECT_TRUE(r.resultShown);
    EXPECT_EQ(requested("FB91"), QStringList({"P", "R"}));  // the access code before the window, then its row
    EXPECT_EQ(inv.value("FB91"), 531);
    EXPECT_FALSE(requested("FE08").isEmpty());  // the whole store
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown[2], " ACC:       25.0 ,      10.0  (Acceleration time)");
    EXPECT_EQ(shown[3], "  HB:       13.0 ,      12.0  (Hidden base)");
    EXPECT_EQ(flag("0001"), "0");  // a difference does not mark the row
}

// With a decimal comma the values show it, and ";" parts the two columns as in
// the CSV table: "25,0 ,10,0" would read as three numbers.
TEST_F(TransferTest, CompareResultWithTheDecimalCommaPartsItsColumnsBySemicolon) {
    struct CommaOff {
        ~CommaOff() { store::DecimalComma = false; }
    } restore;
    store::DecimalComma = true;
    loadSmall();
    connectTo(Protocol::Maker, "CompDisp=1\r\nResultC=1\r\n");
    inv.setValue("0001", 250);
    setValue("FB05", QString::number(inv.capacityCode()));
    setValue("FB07", QString::number(inv.typeCode()));
    setValue("FE08", QString::number(inv.cpuCode()));
    testing_ui::ExpectedBox b;
    b.text = box("M80", "M81", "ACC");
    b.answer = ui::MsgResult::Ignore;
    ui.expectBox(b);
    expectResult();
    const TransferRun r = run(2);
    ui.verifyDone();
    EXPECT_TRUE(r.resultShown);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[2], " ACC:       25,0 ;      10,0  (Acceleration time)");
}

TEST_F(TransferTest, OlderModelFixUpComparesTheCpuVersionAsANumber) {
    loadSmall();
    struct Case {
        qint64 cpu;
        bool fails;
        const char* f630;
    };
    const Case cases[] = {{1000, false, "5"}, {99, false, "0"}, {99, true, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpu);
        SelInverter.Type = "KRD9";
        connectTo(Protocol::Maker, "Mainte=1\r\nResult=0\r\n");
        inv.setValue("FE08", c.cpu);
        run(0, [&](TWorkBar* w) {
            // The line goes quiet once every row is read: the fix-up's own read fails.
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&](int v) {
                if (v == 100 && c.fails) inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
            });
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        EXPECT_EQ(value("0630"), c.f630);
        if (!c.fails) {
            EXPECT_EQ(value("FE08"), QString::number(c.cpu));
        }
    }
}

// A run on a dead line (the port open, nothing answering): each row waits out
// the reply time-out while the window takes its paintings. What the screen holds
// of the window shows the bar throughout, never the empty place where it stands.
TEST_F(TransferTest, TheBarStaysOnTheScreenWhileRowsWaitOnADeadLine) {
    loadSmall();
    connectTo(Protocol::Maker, "ComDisp=0\r\nResult=0\r\n", 150);
    int looks = 0, blank = 0;
    run(0, [&](TWorkBar* w) {
        inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
        const QRect place = w->ProgressBar1->geometry();
        // The window's own background, beside the bar.
        const QColor background = w->palette().color(QPalette::Window);
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, w, [&] {
            if (!w->Running()) return;
            const QImage seen = QGuiApplication::primaryScreen()
                                    ->grabWindow(w->windowHandle()->winId(), place.x(), place.y(),
                                                 place.width(), place.height())
                                    .toImage();
            // Nothing of the window is on the screen before its first painting
            // (a loaded machine may look before it); once it was, it stays.
            if (seen.isNull()) {
                EXPECT_EQ(looks, 0) << "the window left the screen while rows waited";
                return;
            }
            int other = 0;
            for (int y = 0; y < seen.height(); ++y)
                for (int x = 0; x < seen.width(); ++x) other += seen.pixelColor(x, y).rgb() != background.rgb();
            ++looks;
            // The groove alone fills most of the place.
            if (other < seen.width() * seen.height() / 2) ++blank;
        });
        look.start(20);
        QTest::mouseClick(w->StBtn, Qt::LeftButton);
    });
    inv.clearFaults();
    EXPECT_GE(looks, 8);
    EXPECT_EQ(blank, 0) << "of " << looks << " looks";
}

TEST_F(TransferTest, RangeOfOneRowFillsTheBar) {
    loadSmall();
    connectTo(Protocol::Maker, "Result=0\r\n");
    ASSERT_EQ(rs->OpenPort(), 0);
    TResultForm1 result;
    TransferMode = 0;
    CommRange = 0;
    bar->show();
    QTest::mouseClick(bar->StBtn, Qt::LeftButton);
    EXPECT_EQ(bar->ProgressBar1->value(), 100);
    EXPECT_EQ(requested("0001").size(), 0);
    EXPECT_EQ(result.ResultLines(), QStringList({"* Communication Error Parameters", "No Item."}));
}

TEST_F(TransferTest, FailedAutomaticSaveIsReportedAndTheRunEnds) {
    loadSmall();
    connectTo(Protocol::Maker, "Result=0\r\nSkipFile=1\r\n");
    AppDir = work.file("no-such-folder");
    testing_ui::ExpectedBox b;
    b.text = "M1 ";
    b.textContains = true;
    b.icon = ui::MsgIcon::Error;
    ui.expectBox(b);
    const TransferRun r = run(0);
    ui.verifyDone();
    EXPECT_TRUE(r.started && r.rebuildTable);
    EXPECT_TRUE(WorkBar->StBtn->isEnabled());
}

}  // namespace

// The result window on its own: names, save, print and copy.
TEST(ResultWindow, AutomaticNameHasTheFullDateAndNeverReplacesAFile) {
    TempWorkDir work;
    const QDateTime when(QDate(2026, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(AutomaticResultName(work.path(), when), work.file("2026-03-05_09h07m03s.txt"));
    work.write("2026-03-05_09h07m03s.txt", "earlier");
    work.write("2026-03-05_09h07m03s_2.txt", "earlier");
    EXPECT_EQ(AutomaticResultName(work.path(), when), work.file("2026-03-05_09h07m03s_3.txt"));
}

TEST(ResultWindow, SaveThroughTheDialogWritesWhatTheWindowHolds) {
    TempWorkDir work;
    testing_ui::createDataForm();
    testing_ui::ScriptedUi ui;
    TResultForm1 w;
    w.AppendLine("* Communication Error Parameters");
    w.AppendLine("No Item.");
    w.ResultDisp->moveCursor(QTextCursor::End);
    w.ResultDisp->insertPlainText(" typed");
    ui.expectFileDialog("");  // cancelled: nothing
    EXPECT_FALSE(w.Button2Click());
    ui.expectFileDialog(work.file("mine.txt"));
    EXPECT_TRUE(w.Button2Click());
    EXPECT_EQ(readAll(work.file("mine.txt")), "* Communication Error Parameters\r\nNo Item. typed\r\n");
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_TRUE(ui.fileDialogs()[1].overwritePrompt);
    EXPECT_EQ(ui.fileDialogs()[1].directory, AppDir);
    EXPECT_EQ(ui.fileDialogs()[1].defaultSuffix, "txt");
    ui.verifyDone();
    testing_ui::destroyDataForm();
}

TEST(ResultWindow, PrintsToPdfAndCopiesTheSelection) {
    TempWorkDir work;
    testing_ui::createDataForm();
    TResultForm1 w;
    for (int n = 0; n < 150; ++n) w.AppendLine(QString("P%1: Function %1").arg(n));  // more than one page
    QString title;
    SetPrinterSetupHandler([&](QPrinter& p, QWidget*) {
        title = p.docName();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(work.file("result.pdf"));
        return true;
    });
    w.ApplyLanguage();
    EXPECT_TRUE(w.Button1Click());
    EXPECT_EQ(title, "QDT284W");
    const QByteArray pdf = readAll(work.file("result.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);

    w.SetPrintAllowed(false);
    w.FormShow();
    EXPECT_FALSE(w.Button1->isEnabled());
    SetPrinterSetupHandler({});

    QApplication::clipboard()->setText("before");
    w.PopRepCopyClick();  // nothing selected
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    QTextCursor c = w.ResultDisp->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    w.ResultDisp->setTextCursor(c);
    w.PopRepCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "P0: Function 0");
    testing_ui::destroyDataForm();
}

TEST(ResultWindow, ALongResultScrollsInsteadOfBeingCutAtTheEdge) {
    TResultForm1 w;
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QString("%1  Parameter title with a long function name  %2  %3  Different").arg(i, 4, 10, QChar('0'))
                     .arg(i * 7).arg(i * 9);
    w.ResultDisp->setPlainText(lines.join("\n"));
    w.show();
    QApplication::processEvents();
    QScrollBar* h = w.ResultDisp->horizontalScrollBar();
    QScrollBar* v = w.ResultDisp->verticalScrollBar();
    EXPECT_TRUE(h->isVisible());
    EXPECT_GT(h->maximum(), 0);
    EXPECT_GT(v->maximum(), 0);
    // The view follows the window when the person makes it larger.
    const QSize before = w.ResultDisp->size();
    w.resize(w.width() + 200, w.height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(w.ResultDisp->width(), before.width() + 200);
    EXPECT_EQ(w.ResultDisp->height(), before.height() + 100);
}

// A MODBUS row's value counts only once its span is proved: row 0's is
// withdrawn by row 1's failure and read again after it, and that read fails
// too. The line gave row 1 up first; the result text lists the failures in row
// order all the same, in an import and in a comparison's error list.
TEST_F(TransferTest, FailuresGivenUpOutOfOrderAreListedInRowOrder) {
    loadSmall();
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode == 0 ? "import" : "compare");
        connectTo(Protocol::Modbus, "Result=1\r\nResultC=1\r\n");
        expectResult();
        run(mode, [this](TWorkBar* w) {
            QObject thisRun;
            // Once row 0 has been read: its next read and row 1's get a reply
            // whose check fails.
            QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &thisRun, [this, armed = false]() mutable {
                if (!armed) {
                    inv.injectFault(sim::Fault::SpoiledRead, 1, 0x0000);
                    inv.injectFault(sim::Fault::SpoiledRead, 1, 0x0001);
                }
                armed = true;
            });
            QTest::mouseClick(w->StBtn, Qt::LeftButton);
        });
        // Row 0 was read again after row 1 had failed.
        ASSERT_GE(requested("0000").size(), 2) << qPrintable(shown.join("\n"));
        EXPECT_EQ(shown.mid(shown.lastIndexOf("* Communication Error Parameters")),
                  QStringList({"* Communication Error Parameters", "AU1: Automatic setting", "ACC: Acceleration time",
                               "XT: Extra row"}));
        EXPECT_EQ(flag("0000"), "2");
        EXPECT_EQ(flag("0001"), "2");
    }
}
