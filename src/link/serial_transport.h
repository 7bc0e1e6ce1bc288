#pragma once
// The serial port as the link layer needs it: opened with line settings, purged,
// RTS raised and lowered, written, and read with deadlines. Every wait blocks in the
// system until something happens or the deadline passes; nothing polls.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <memory>

namespace qlink {

enum class LineParity { None, Even, Odd };
enum class LineStopBits { One, OneAndHalf, Two };

struct LineSettings {
    qint32 baudRate = 9600;
    int dataBits = 8;
    LineParity parity = LineParity::Even;
    LineStopBits stopBits = LineStopBits::One;

    // Bits one character takes on the wire: start bit, data, parity, stop bits.
    double bitsPerChar() const;
    // Microseconds `chars` characters take on the wire (rounded up).
    qint64 wireTimeUs(int chars) const;

    bool operator==(const LineSettings&) const = default;
};

// The line-setting tables of the communication setup's lists, by item index; an
// index outside a table gives its default (9600 bps, 8 data bits, even parity,
// one stop bit).
LineSettings lineSettingsFromIndexes(int speed, int size, int stop, int parity);

// A stop a person asks for while the thread waits on the line. While one is given
// to a transport, its waits keep the thread's events flowing (so that a Cancel
// button can be pressed) and end as soon as the stop is asked for.
class WaitStop : public QObject {
    Q_OBJECT
public:
    void request();
    bool isRequested() const { return requested_; }
    void reset() { requested_ = false; }

signals:
    void stopRequested();

private:
    bool requested_ = false;
};

class SerialTransport {
public:
    virtual ~SerialTransport() = default;

    virtual bool open(const QString& device, const LineSettings& line) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual QString errorString() const = 0;

    // Discards what waits to be sent, then what has been received.
    virtual bool purge() = 0;
    // False when the device has no such line (a pseudo-terminal has none); callers
    // do not treat that as a link failure.
    virtual bool setRts(bool on) = 0;
    // Queues the bytes for sending.
    virtual bool write(const QByteArray& data) = 0;
    // True once every queued byte has been handed to the device; false when the
    // deadline passes first (a stuck line) or the device fails.
    virtual bool waitWritten(const QDeadlineTimer& deadline) = 0;

    virtual qint64 bytesAvailable() const = 0;
    // Blocks until more bytes have arrived; false at the deadline or on an error.
    virtual bool waitForMore(const QDeadlineTimer& deadline) = 0;
    virtual QByteArray peek(qint64 maxBytes) = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;

    // Blocks until at least n bytes have arrived; false at the deadline or on an error.
    virtual bool waitForBytes(qint64 n, const QDeadlineTimer& deadline);
    // Reads whatever has arrived, also what the device still holds, to be dropped.
    virtual QByteArray drain();
    // The device failed since it was opened (its far end hung up, it was unplugged,
    // it refused a write): nothing can be sent or received until it is opened anew.
    virtual bool lost() const { return false; }

    // The clock every deadline given to this line is set on, in nanoseconds, and a
    // sleep until a time on it. The system's monotonic clock; a scripted line in a
    // test may run a clock of its own, so that the session's waits take no time.
    virtual qint64 nowNs() const;
    virtual void sleepUntilNs(qint64 ns);

    // The stop that ends a wait early (none: waits block until their deadline).
    virtual void setWaitStop(WaitStop* stop) { stop_ = stop; }
    bool stopRequested() const { return stop_ && stop_->isRequested(); }

protected:
    WaitStop* stop_ = nullptr;
};

class QtSerialTransport : public SerialTransport {
public:
    QtSerialTransport();
    ~QtSerialTransport() override;

    bool open(const QString& device, const LineSettings& line) override;
    bool isOpen() const override { return port_.isOpen(); }
    void close() override;
    QString errorString() const override { return error_; }
    bool purge() override;
    bool setRts(bool on) override;
    bool write(const QByteArray& data) override;
    bool waitWritten(const QDeadlineTimer& deadline) override;
    qint64 bytesAvailable() const override { return port_.bytesAvailable(); }
    bool waitForMore(const QDeadlineTimer& deadline) override;
    QByteArray peek(qint64 maxBytes) override { return port_.peek(maxBytes); }
    QByteArray read(qint64 maxBytes) override { return port_.read(maxBytes); }
    // Wakes once, when the n-th byte has arrived, where the device lets the
    // system count them (a terminal device); elsewhere at every arrival.
    bool waitForBytes(qint64 n, const QDeadlineTimer& deadline) override;
    QByteArray drain() override;
    bool lost() const override { return lost_; }

private:
    // A wait that keeps the thread's events flowing until `done` holds, the
    // deadline passes or a stop is asked for; true when `done` holds.
    bool waitResponsive(const std::function<bool()>& done, const QDeadlineTimer& deadline);
    void waitInLoop(const std::function<bool()>& done, const QDeadlineTimer& deadline);
    // Hands queued bytes to the driver and takes in what it holds, without waiting.
    void serviceNow();
    // Wait in the terminal driver for `count` bytes; false where it cannot.
    bool waitInDriver(qint64 count, const QDeadlineTimer& deadline, bool& arrived);

    QSerialPort port_;
    QString error_;
    // The device refused RTS once: it has no such line, and is not asked again
    // until the port is opened anew.
    bool rtsRefused_ = false;
    // -1 unknown, 0 the descriptor is no terminal, 1 it is.
    int terminal_ = -1;
    bool lost_ = false;
};

using TransportFactory = std::function<std::unique_ptr<SerialTransport>()>;
// The factory the link layer opens ports with; tests may put in their own. An empty
// factory restores the QSerialPort one. Returns the previous factory.
TransportFactory setTransportFactory(TransportFactory factory);
std::unique_ptr<SerialTransport> makeTransport();

}  // namespace qlink
