#include "link/serial_transport.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#include <termios.h>
#endif

namespace qlink {

double LineSettings::bitsPerChar() const {
    const double stop = stopBits == LineStopBits::One ? 1.0 : stopBits == LineStopBits::OneAndHalf ? 1.5 : 2.0;
    return 1.0 + dataBits + (parity == LineParity::None ? 0.0 : 1.0) + stop;
}

qint64 LineSettings::wireTimeUs(int chars) const {
    if (baudRate <= 0 || chars <= 0) return 0;
    return static_cast<qint64>(std::ceil(chars * bitsPerChar() * 1e6 / baudRate));
}

LineSettings lineSettingsFromIndexes(int speed, int size, int stop, int parity) {
    static const qint32 kBaud[] = {1200, 2400, 4800, 9600, 19200, 38400};
    LineSettings s;
    if (speed >= 0 && speed < 6) s.baudRate = kBaud[speed];
    if (size == 0 || size == 1) s.dataBits = size == 0 ? 7 : 8;
    if (stop >= 0 && stop <= 2) s.stopBits = static_cast<LineStopBits>(stop);
    if (parity >= 0 && parity <= 2) s.parity = static_cast<LineParity>(parity);
    return s;
}

void WaitStop::request() {
    if (requested_) return;
    requested_ = true;
    emit stopRequested();
}

bool SerialTransport::waitForBytes(qint64 n, const QDeadlineTimer& deadline) {
    while (bytesAvailable() < n)
        if (stopRequested() || !waitForMore(deadline)) return bytesAvailable() >= n;
    return true;
}

qint64 SerialTransport::nowNs() const { return QDeadlineTimer::current().deadlineNSecs(); }

void SerialTransport::sleepUntilNs(qint64 ns) {
    const qint64 leftUs = (ns - nowNs()) / 1000;
    if (leftUs > 0) QThread::usleep(static_cast<unsigned long>(leftUs));
}

QByteArray SerialTransport::drain() {
    const qint64 n = bytesAvailable();
    return n > 0 ? read(n) : QByteArray();
}

QtSerialTransport::QtSerialTransport() {
    // A failed read or write, or a device gone, is no time-out: the line is lost
    // until it is opened anew.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::WriteError || e == QSerialPort::ReadError || e == QSerialPort::ResourceError)
            lost_ = port_.isOpen();
    });
}

QtSerialTransport::~QtSerialTransport() { close(); }

bool QtSerialTransport::open(const QString& device, const LineSettings& line) {
    close();
    error_.clear();
    port_.setPortName(device);
    // Set before opening: a pseudo-terminal refuses some settings (parity above all)
    // once it is open, and QSerialPort applies these while it opens.
    port_.setBaudRate(line.baudRate);
    port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
    port_.setParity(line.parity == LineParity::None   ? QSerialPort::NoParity
                    : line.parity == LineParity::Even ? QSerialPort::EvenParity
                                                      : QSerialPort::OddParity);
#ifdef Q_OS_WIN
    const bool oneAndHalf = true;
#else
    const bool oneAndHalf = false;  // termios knows one or two stop bits only
#endif
    port_.setStopBits(line.stopBits == LineStopBits::One ? QSerialPort::OneStop
                      : line.stopBits == LineStopBits::OneAndHalf && oneAndHalf
                          ? QSerialPort::OneAndHalfStop
                          : QSerialPort::TwoStop);  // a receiver expecting 1.5 takes 2
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (device.isEmpty() || !port_.open(QIODevice::ReadWrite)) {
        error_ = device.isEmpty() ? QStringLiteral("no device for this port") : port_.errorString();
        port_.clearError();
        return false;
    }
    return true;
}

void QtSerialTransport::close() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
    rtsRefused_ = false;
    terminal_ = -1;
    lost_ = false;
}

bool QtSerialTransport::purge() {
    if (!port_.isOpen()) return false;
    // Both directions are cleared, whatever the first gives.
    const bool output = port_.clear(QSerialPort::Output);
    const bool input = port_.clear(QSerialPort::Input);
    const bool ok = output && input;
    port_.clearError();
    return ok;
}

bool QtSerialTransport::setRts(bool on) {
    if (!port_.isOpen() || rtsRefused_) return false;
    const bool ok = port_.setRequestToSend(on);
    if (!ok) {
        port_.clearError();
        rtsRefused_ = true;
    }
    return ok;
}

bool QtSerialTransport::write(const QByteArray& data) {
    if (!port_.isOpen() || lost_) return false;
    if (port_.write(data) != data.size()) {
        error_ = port_.errorString();
        port_.clearError();
        lost_ = true;
        return false;
    }
    return true;
}

void QtSerialTransport::serviceNow() {
    if (port_.bytesToWrite() > 0 && !port_.waitForBytesWritten(0)) port_.clearError();
    if (!port_.waitForReadyRead(0)) port_.clearError();
}

bool QtSerialTransport::waitResponsive(const std::function<bool()>& done, const QDeadlineTimer& deadline) {
    if (done()) return true;
    if (stopRequested()) return false;
    if (!deadline.hasExpired()) waitInLoop(done, deadline);
    if (done() || stopRequested()) return done();
    // The deadline may have passed while this program did not run (a window busy
    // painting, a loaded machine), not while the line kept it waiting: what the
    // driver has taken or holds by now still counts.
    serviceNow();
    return done();
}

void QtSerialTransport::waitInLoop(const std::function<bool()>& done, const QDeadlineTimer& deadline) {
    // The loop sleeps in the system until the port, the deadline, the stop or the
    // person's input wakes it.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done() || stopRequested()) loop.quit();
    };
    QObject::connect(&port_, &QSerialPort::readyRead, &loop, check);
    QObject::connect(&port_, &QSerialPort::bytesWritten, &loop, check);
    QObject::connect(&port_, &QSerialPort::errorOccurred, &loop, [&](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) loop.quit();
    });
    QObject::connect(stop_, &WaitStop::stopRequested, &loop, &QEventLoop::quit);
    if (!deadline.isForever()) timer.start(int(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX)));
    loop.exec();
}

bool QtSerialTransport::waitWritten(const QDeadlineTimer& deadline) {
    if (stop_) {
        if (waitResponsive([this] { return port_.bytesToWrite() == 0; }, deadline)) return true;
        error_ = QStringLiteral("write timed out");
        port_.clearError();
        return false;
    }
    while (port_.bytesToWrite() > 0) {
        // Past the deadline the driver is still asked once without waiting: the time
        // may have gone while this program did not run.
        const qint64 left = deadline.remainingTime();
        if (!port_.waitForBytesWritten(left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX)))) {
            if (port_.bytesToWrite() == 0) return true;
            error_ = port_.error() == QSerialPort::NoError ? QStringLiteral("write timed out") : port_.errorString();
            port_.clearError();
            return false;
        }
    }
    return true;
}

bool QtSerialTransport::waitForMore(const QDeadlineTimer& deadline) {
    if (!port_.isOpen() || lost_) return false;
    if (stop_) {
        const qint64 had = port_.bytesAvailable();
        return waitResponsive([this, had] { return port_.bytesAvailable() > had; }, deadline);
    }
    const qint64 left = deadline.remainingTime();
    if (left == 0) {
        // Past the deadline the driver is still asked once without waiting: the time
        // may have gone while this program did not run.
        const qint64 had = port_.bytesAvailable();
        if (!port_.waitForReadyRead(0)) port_.clearError();
        return port_.bytesAvailable() > had;
    }
    const bool ok = port_.waitForReadyRead(static_cast<int>(std::min<qint64>(left, INT_MAX)));
    if (!ok) port_.clearError();  // a time-out is reported as an error too
    return ok;
}

bool QtSerialTransport::waitForBytes(qint64 n, const QDeadlineTimer& deadline) {
    if (!port_.isOpen()) return false;
    if (stop_) return waitResponsive([this, n] { return port_.bytesAvailable() >= n; }, deadline);
    while (port_.bytesAvailable() < n) {
        if (lost_) return false;
        bool arrived = false;
        if (!waitInDriver(n - port_.bytesAvailable(), deadline, arrived)) return SerialTransport::waitForBytes(n, deadline);
        // Takes what the driver holds into the port's buffer.
        if (!port_.waitForReadyRead(0)) port_.clearError();
        if (!arrived) return port_.bytesAvailable() >= n;
    }
    return true;
}

QByteArray QtSerialTransport::drain() {
    if (!port_.isOpen()) return {};
    // Takes what the driver holds into the port's buffer first.
    if (!port_.waitForReadyRead(0)) port_.clearError();
    return port_.read(port_.bytesAvailable());
}

bool QtSerialTransport::waitInDriver(qint64 count, const QDeadlineTimer& deadline, bool& arrived) {
#ifdef Q_OS_UNIX
    const int fd = static_cast<int>(port_.handle());
    termios tio;
    if (terminal_ == 0 || fd < 0 || ::tcgetattr(fd, &tio) != 0) {
        terminal_ = 0;
        return false;
    }
    terminal_ = 1;
    // With VTIME 0 the driver reports the descriptor readable once VMIN bytes wait.
    const cc_t wasMin = tio.c_cc[VMIN], wasTime = tio.c_cc[VTIME];
    tio.c_cc[VMIN] = static_cast<cc_t>(std::clamp<qint64>(count, 1, 255));
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        terminal_ = 0;
        return false;
    }
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        const qint64 leftNs = deadline.remainingTimeNSecs();
        if (leftNs == 0) {
            r = 0;
            break;
        }
        timespec left{};
        if (leftNs > 0) {
            left.tv_sec = static_cast<time_t>(leftNs / 1000000000);
            left.tv_nsec = static_cast<long>(leftNs % 1000000000);
        }
        r = ::ppoll(&p, 1, leftNs < 0 ? nullptr : &left, nullptr);
    } while (r < 0 && errno == EINTR);
    tio.c_cc[VMIN] = wasMin;
    tio.c_cc[VTIME] = wasTime;
    ::tcsetattr(fd, TCSANOW, &tio);
    arrived = r > 0 && (p.revents & POLLIN);
    // The far end hung up: the descriptor stays readable with nothing to read.
    if (r > 0 && (p.revents & (POLLHUP | POLLERR))) lost_ = true;
    return r >= 0;
#else
    Q_UNUSED(count);
    Q_UNUSED(deadline);
    Q_UNUSED(arrived);
    return false;
#endif
}

namespace {
TransportFactory& factory() {
    static TransportFactory f;
    return f;
}
}  // namespace

TransportFactory setTransportFactory(TransportFactory f) {
    TransportFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

std::unique_ptr<SerialTransport> makeTransport() {
    if (factory()) return factory()();
    return std::make_unique<QtSerialTransport>();
}

}  // namespace qlink
