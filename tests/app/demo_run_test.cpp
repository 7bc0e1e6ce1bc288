// The run command's start (scripts/demo_run.sh, which setup.sh's "run" calls): the
// simulated inverter up, the working folder's settings pointed at it, the program
// started there, its start-up dialog detecting the inverter and an import reading
// it; and the simulator ending with the program however the program ends. The
// program is played by tests/programs/demo_start.cpp.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include "platform/ini_file.h"
#include "support/scripted_ui.h"

namespace {

// A little less than the test's own time-out, so that a run that hangs is reported
// here with its output.
constexpr int kDeadlineMs = (QDT_TEST_TIMEOUT_S - 10) * 1000;

struct RunCase {
    const char* type;
    const char* protocol;
};

class DemoRun : public ::testing::Test {
protected:
    // Starts the script on `folder` with the stand-in program; `then` is what the
    // program does after its import (see demo_start.cpp).
    void start(const RunCase& c, const char* then = "exit") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QDT_DEMO_TYPE", c.type);
        env.insert("QDT_DEMO_THEN", then);
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        // Should this test be ended, the script ends too, and with it what it started.
        script.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        script.start("bash", {QDT_DEMO_RUN, QDT_BUILD_DIR, folder.path(), c.type, c.protocol, QDT_DEMO_START});
        ASSERT_TRUE(script.waitForStarted(10000));
    }
    // The script's exit code once it ended; -1 when it did not end by the deadline.
    int finish() {
        const bool ended = script.waitForFinished(kDeadlineMs);
        output += QString::fromLocal8Bit(script.readAll());
        if (!ended) return -1;
        return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }
    QString link() const { return folder.filePath("inverter-line"); }
    QString settings() const { return folder.filePath("HQDT284.ini"); }

    QTemporaryDir folder;
    QProcess script;
    QString output;
};

class DemoRunOfEachType : public DemoRun, public ::testing::WithParamInterface<RunCase> {};

// Each demo type the README names, on either protocol: the start-up dialog detects
// it (the stand-in checks the type it offers), an import reads every row, and the
// simulator is gone once the script ended. A folder of an earlier run keeps its
// other settings, and its saved selection does not keep the detection from running.
TEST_P(DemoRunOfEachType, TheProgramFindsTheSimulatedInverterAndTheSimulatorEndsWithIt) {
    const RunCase c = GetParam();
    ASSERT_TRUE(folder.isValid());
    const QString saved = folder.filePath("saved");
    {
        QFile earlier(settings());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("[Language]\r\nEnglish=0\r\nGerman=1\r\n[Default]\r\nLangNo=0\r\nInvType=2\r\nInvForm=1\r\n"
                      "InvCpu=0\r\n[Comms]\r\nPrtocol=0\r\nDevice=/dev/null\r\nBaudrate=0\r\n[Options]\r\nCheckLang=1\r\n"
                      "CheckInv=1\r\n[File]\r\nSavePath=" + saved.toUtf8() + "\r\nLoadPath=" + saved.toUtf8() + "\r\n");
    }
    start(c);
    const int code = finish();
    EXPECT_EQ(code, 0) << qPrintable(output);
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << qPrintable(output);
    EXPECT_FALSE(QFileInfo(link()).isSymLink()) << "the simulator outlived the program";

    const platform::IniFile ini(settings());
    EXPECT_EQ(ini.readString("Comms", "Device", ""), link());
    EXPECT_EQ(ini.readInteger("Comms", "Prtocol", -1), QByteArray(c.protocol) == "modbus" ? 1 : 0);
    EXPECT_EQ(ini.readString("File", "SavePath", ""), saved);
}

INSTANTIATE_TEST_SUITE_P(, DemoRunOfEachType,
                         ::testing::Values(RunCase{"QV7", "maker"}, RunCase{"QM3", "modbus"}, RunCase{"QL2", "maker"},
                                           RunCase{"QL2", "modbus"}),
                         [](const ::testing::TestParamInfo<RunCase>& i) {
                             return std::string(i.param.type) + "_" + i.param.protocol;
                         });

// The program killed outright: the script still ends the simulator, and says the
// program did not end well.
TEST_F(DemoRun, AKilledProgramTakesTheSimulatorWithIt) {
    ASSERT_TRUE(folder.isValid());
    start({"QV7", "maker"}, "kill");
    const int code = finish();
    EXPECT_EQ(code, 128 + SIGKILL) << qPrintable(output);
    EXPECT_FALSE(QFileInfo(link()).isSymLink()) << "the simulator outlived the program";
}

// The script interrupted while the program runs: both end, the script with the
// signal's code.
TEST_F(DemoRun, AnInterruptedRunEndsTheProgramAndTheSimulator) {
    ASSERT_TRUE(folder.isValid());
    start({"QV7", "maker"}, "wait");
    qint64 pid = 0;
    const QDeadlineTimer deadline(kDeadlineMs);
    while (pid == 0 && !deadline.hasExpired() && script.state() == QProcess::Running) {
        script.waitForReadyRead(1000);
        while (script.canReadLine()) {
            const QString line = QString::fromLocal8Bit(script.readLine());
            output += line;
            if (line.startsWith("running ")) pid = line.mid(8).trimmed().toLongLong();
        }
    }
    ASSERT_GT(pid, 0) << qPrintable(output);
    EXPECT_TRUE(QFileInfo(link()).isSymLink());
    script.terminate();
    const int code = finish();
    EXPECT_EQ(code, 128 + SIGTERM) << qPrintable(output);
    EXPECT_FALSE(QFileInfo(link()).isSymLink()) << "the simulator outlived the script";
    // The script waited for the program: at most a zombie is left for its new parent.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype at = line.lastIndexOf(") ");
        EXPECT_TRUE(at >= 0 && at + 2 < line.size() && line[at + 2] == 'Z') << "the program is still running";
    }
}

}  // namespace
