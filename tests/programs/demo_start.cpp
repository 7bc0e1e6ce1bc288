// The program as the run command starts it (scripts/demo_run.sh), with a person's
// part played by a script: the start-up dialog's choice taken with OK, then an
// import from the main window. It takes the working folder and the settings as the
// program does, and the same start path; only the machine's own serial ports are
// left out of the start-up scan, which tries the device the settings name.
//
// The simulator is a process of its own, which a loaded machine may leave
// unscheduled past a reply time-out, where a device on a line would have answered:
// a wait that ends for want of bytes goes on while the simulator has yet to run.
//
// QDT_DEMO_TYPE names the type the start-up dialog must have detected. What
// follows the import is QDT_DEMO_THEN: "exit" (the default), "kill" (the program
// killed outright), or "wait" (the program left running: "running <pid>" is
// printed, and it waits to be ended from outside).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <functional>

#include <signal.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/result_window.h"
#include "connection/startup_dialog.h"
#include "connection/transfer_window.h"
#include "link/serial_transport.h"
#include "link/startup_link.h"
#include "platform/file_type.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "table/data_form.h"

using namespace app;
using namespace store;
using namespace table;

namespace {

// "pid (name) S ppid ...": the name, the state and the parent of a process or thread.
struct ProcessStat {
    QByteArray name;
    char state = 0;
    qint64 parent = 0;
};
bool readStat(const QString& path, ProcessStat& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = f.readAll();
    const qsizetype open = line.indexOf(" ("), close = line.lastIndexOf(") ");
    if (open < 0 || close < open || close + 2 >= line.size()) return false;
    out.name = line.mid(open + 2, close - open - 2);
    out.state = line[close + 2];
    out.parent = line.mid(close + 4).split(' ').value(0).toLongLong();
    return true;
}

// The simulator the run command started beside this program: the process of that
// name with the same parent. 0 when there is none.
qint64 simulatorBesideUs() {
    static const qint64 pid = [] {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const qint64 id = entry.toLongLong(&number);
            ProcessStat s;
            if (number && readStat(QStringLiteral("/proc/%1/stat").arg(id), s) && s.name == "inverter-sim" &&
                s.parent == qint64(::getppid()))
                return id;
        }
        return qint64(0);
    }();
    return pid;
}

// True while a thread of the simulator is runnable: woken by what was sent, it has
// yet to take and answer it.
bool simulatorBehind() {
    const qint64 pid = simulatorBesideUs();
    if (pid == 0) return false;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ProcessStat s;
        if (readStat(tasks.filePath(id + QStringLiteral("/stat")), s) && s.state == 'R') return true;
    }
    return false;
}

class LineBesideTheSimulator : public qlink::QtSerialTransport {
public:
    bool waitForBytes(qint64 n, const QDeadlineTimer& deadline) override {
        return untilTheSimulatorRan(deadline, [this, n](const QDeadlineTimer& d) {
            return QtSerialTransport::waitForBytes(n, d);
        });
    }
    bool waitForMore(const QDeadlineTimer& deadline) override {
        return untilTheSimulatorRan(deadline,
                                    [this](const QDeadlineTimer& d) { return QtSerialTransport::waitForMore(d); });
    }

private:
    bool untilTheSimulatorRan(const QDeadlineTimer& deadline, const std::function<bool(const QDeadlineTimer&)>& wait) {
        if (wait(deadline)) return true;
        if (!deadline.hasExpired()) return false;  // stopped or lost
        // A simulator that never gets to run is given up on: the test then fails.
        const QDeadlineTimer giveUp(30000);
        bool behind = false;
        while (!stopRequested() && !lost() && !giveUp.hasExpired() && simulatorBehind()) {
            behind = true;
            if (wait(QDeadlineTimer(5))) return true;
        }
        // What it sent once it had run is in the driver by now.
        return behind && wait(QDeadlineTimer(0));
    }
};

}  // namespace

TEST(DemoStart, TheStartUpDialogDetectsTheSimulatedInverterAndAnImportReadsEveryRow) {
    const QString expected = qEnvironmentVariable("QDT_DEMO_TYPE");
    ASSERT_FALSE(expected.isEmpty()) << "QDT_DEMO_TYPE names the type to be detected";
    const QString then = qEnvironmentVariable("QDT_DEMO_THEN", "exit");
    ASSERT_NE(simulatorBesideUs(), 0) << "no simulator was started beside the program";

    testing_ui::ScriptedUi ui;
    bool detected = false;
    QString offered;
    ui.expectModal("type", [&](QDialog* d) {
        auto* t = static_cast<connection::Ttype*>(d);
        detected = t->DetectionRan() && t->ProtocolIndex() != qlink::NothingFound;
        offered = t->I_TypeForm->currentText();
        d->show();
        QTest::mouseClick(t->ok, Qt::LeftButton);
        return d->result();
    });
    CreateAutoForms();
    ASSERT_FALSE(StartAborted);
    Main->show();
    ui.verifyDone();
    EXPECT_TRUE(detected) << "the start-up dialog found no inverter";
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(SelInverter.Type, expected);

    // Parameter Import from the main window: every row read, none failed.
    ASSERT_GT(LastUserIndex, 10);
    for (int i = 0; i <= LastUserIndex; ++i) Parameters->Store->setValue(UP_Value, i + 1, "-99999");
    const QStringList shown = testing_ui::ImportFromMainWindow(ui);
    const qsizetype failed = shown.indexOf("* Communication Error Parameters");
    ASSERT_GE(failed, 0) << qPrintable(shown.join("\n"));
    EXPECT_EQ(shown.mid(failed + 1), QStringList({"No Item."}));
    int unread = 0;
    for (int i = 0; i <= LastUserIndex; ++i) unread += ValueCell(UP_Value, i) == "-99999" ? 1 : 0;
    EXPECT_EQ(unread, 0);

    if (then == "kill") ::raise(SIGKILL);
    if (then == "wait") {
        std::printf("running %d\n", int(::getpid()));
        std::fflush(stdout);
        // Ended from outside; a minute without that is a fault.
        QTest::qWait(60000);
        ADD_FAILURE() << "the program was not ended";
    }
    DestroyAutoForms();
}

int main(int argc, char** argv) {
    // The test that starts this program gives it user folders of its own; the
    // update tools are not spawned from it.
    platform::FileTypeRegistry::setUpdateToolsForCurrentUser(false);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    PrepareRun({QApplication::applicationFilePath()});
    qlink::setTransportFactory([] { return std::make_unique<LineBesideTheSimulator>(); });
    qlink::setStartupPortSource([](const QString& configured) {
        QList<qlink::StartupPort> ports = qlink::StartupPortCandidates(configured);
        ports.removeIf([&](const qlink::StartupPort& p) { return p.device != configured; });
        return ports;
    });
    return RUN_ALL_TESTS();
}
