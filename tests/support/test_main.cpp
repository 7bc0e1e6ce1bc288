// Shared test entry: a headless application unless a platform was chosen.
#include <gtest/gtest.h>

#include "app/program.h"
#include "inverter_sim.h"
#include "link/serial_transport.h"
#include "link/startup_link.h"
#include "platform/file_type.h"
#include "ui/colour_dialog.h"
#include "ui/message_box.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <set>

#include <sys/ioctl.h>
#include <unistd.h>

using namespace app;

namespace {

// The numbers of the pseudo-terminals whose master this process holds.
std::set<int> ownPseudoTerminals() {
    std::set<int> out;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        if (target != QLatin1String("/dev/ptmx") && target != QLatin1String("/dev/pts/ptmx")) continue;
        unsigned int n = 0;
        if (::ioctl(fd.fileName().toInt(), TIOCGPTN, &n) == 0) out.insert(int(n));
    }
    return out;
}

// The machine's own serial ports are never used by a test: a real port (one that
// exists and is not a pseudo-terminal) behaves as a line with nothing connected,
// opened but taking nothing. Pseudo-terminals (the simulated inverter) and names
// that do not exist go to the real transport; a pseudo-terminal of another process
// (a stopped simulator's number given to a test running beside this one) is a fault
// of the test and is never opened.
// A simulator of this process answers only when its thread runs: on a loaded
// machine it may not have run by the reply time-out, where a device on a line
// would have answered. A wait that ends for want of bytes therefore goes on while
// the simulator has yet to take or answer what was sent; a simulator that holds,
// delays or drops a reply by its own choice ends the wait as a device would.
class TestLine : public qlink::SerialTransport {
public:
    bool open(const QString& device, const qlink::LineSettings& line) override {
        const QString target = QFileInfo(device).canonicalFilePath();
        const bool pty = device.startsWith(QLatin1String("/dev/pts/")) || target.startsWith(QLatin1String("/dev/pts/"));
        unplugged_ = QFileInfo::exists(device) && !pty;
        if (unplugged_) return open_ = true;
        if (!target.isEmpty() && pty && !ownPseudoTerminals().count(target.mid(9).toInt())) {
            ADD_FAILURE() << "opens " << device.toStdString() << ", a pseudo-terminal of another process";
            return false;
        }
        simDevice_ = pty ? target : QString();
        return real_.open(device, line);
    }
    bool isOpen() const override { return unplugged_ ? open_ : real_.isOpen(); }
    void close() override {
        open_ = false;
        real_.close();
    }
    QString errorString() const override { return real_.errorString(); }
    bool purge() override { return unplugged_ || real_.purge(); }
    bool setRts(bool on) override { return !unplugged_ && real_.setRts(on); }
    bool write(const QByteArray& data) override { return !unplugged_ && real_.write(data); }
    bool waitWritten(const QDeadlineTimer& deadline) override { return !unplugged_ && real_.waitWritten(deadline); }
    qint64 bytesAvailable() const override { return unplugged_ ? 0 : real_.bytesAvailable(); }
    // (The base's waitForBytes waits through this.)
    bool waitForMore(const QDeadlineTimer& deadline) override {
        return !unplugged_ &&
               untilTheSimulatorRan(deadline, [this](const QDeadlineTimer& d) { return real_.waitForMore(d); });
    }
    QByteArray peek(qint64 n) override { return unplugged_ ? QByteArray() : real_.peek(n); }
    QByteArray read(qint64 n) override { return unplugged_ ? QByteArray() : real_.read(n); }
    QByteArray drain() override { return unplugged_ ? QByteArray() : real_.drain(); }
    bool lost() const override { return !unplugged_ && real_.lost(); }
    void setWaitStop(qlink::WaitStop* stop) override {
        SerialTransport::setWaitStop(stop);
        real_.setWaitStop(stop);
    }

private:
    bool untilTheSimulatorRan(const QDeadlineTimer& deadline, const std::function<bool(const QDeadlineTimer&)>& wait) {
        if (wait(deadline)) return true;
        if (simDevice_.isEmpty() || !deadline.hasExpired()) return false;  // stopped, lost, or no simulator
        // A simulator whose thread hangs is given up on: the test then fails.
        const QDeadlineTimer giveUp(30000);
        bool behind = false;
        while (!stopRequested() && !real_.lost() && !giveUp.hasExpired() && sim::InverterSim::Behind(simDevice_)) {
            behind = true;
            if (wait(QDeadlineTimer(5))) return true;
        }
        // What it sent once it had run is in the driver by now.
        return behind && wait(QDeadlineTimer(0));
    }

    qlink::QtSerialTransport real_;
    QString simDevice_;  // the pseudo-terminal opened, when it is one of this process
    bool unplugged_ = false;
    bool open_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's data and configuration folders are the test's own: nothing a test
    // runs (the file-type registration above all) reaches the real user's folders.
    QTemporaryDir userFolders;
    qputenv("XDG_DATA_HOME", userFolders.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", userFolders.filePath("config").toUtf8());
    qputenv("XDG_DATA_DIRS", userFolders.filePath("system").toUtf8());
    // Registering the file type writes the files only: the system's update tools are
    // not spawned from the test process (its own test runs them on a registry of its own).
    platform::FileTypeRegistry::setUpdateToolsForCurrentUser(false);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Outside a scripted part of a test every box and dialog is a failure, never a
    // window that waits for a person.
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) {
        ADD_FAILURE() << "message box outside a script: " << r.text.toStdString();
        return ui::MsgResult::Cancel;
    });
    ui::setFileDialogHandler([](const ui::FileDialogRequest& r, bool) {
        ADD_FAILURE() << "file dialog outside a script in " << r.directory.toStdString();
        return ui::FileDialogResult{};
    });
    ui::setModalHandler([](QDialog* d) {
        ADD_FAILURE() << "modal dialog outside a script: " << d->objectName().toStdString();
        return 0;
    });
    ui::setColourDialogHandler([](const QColor&) -> std::optional<QColor> {
        ADD_FAILURE() << "colour dialog outside a script";
        return std::nullopt;
    });
    // The start-up scan never reaches the machine's own serial ports: a test names
    // the ports it scans (see qlink::setStartupPortSource).
    qlink::setStartupPortSource([](const QString&) { return QList<qlink::StartupPort>{}; });
    qlink::setTransportFactory([] { return std::make_unique<TestLine>(); });
    return RUN_ALL_TESTS();
}
