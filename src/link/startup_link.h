#pragma once
// The start-up dialog's own link: it runs before the communication setup form and
// the parameter store exist, so it names parameters by their communication number,
// knows no inverter number, and finds the port, line settings and protocol at which
// the inverter answers.
//
// The ports scanned are the first seven port items (the counterparts of COM1 to
// COM7) and a device named in the settings file, such as the simulator's
// pseudo-terminal. A second LinkSession carries the frames; only the shortened
// repeat probe is built here.
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "link/session.h"

namespace qlink {

struct StartupPort {
    QString name;    // "COM1".. for the first seven items; the device path otherwise
    int item = -1;   // position in platform::portItemDevices() ("Commport" of [Comms])
    QString device;  // the system device
};

constexpr int StartupPortItems = 7;

// The ports the start-up scan tries, in order: the first seven port items, then
// `configured` when it exists and is not among them.
QList<StartupPort> StartupPortCandidates(const QString& configured);
using StartupPortSource = std::function<QList<StartupPort>(const QString& configured)>;
// Replaces the list the start-up dialog scans (tests); empty restores the real one.
// Returns the previous source.
StartupPortSource setStartupPortSource(StartupPortSource source);
QList<StartupPort> startupPorts(const QString& configured);

// One detection trial: baud-rate, parity and protocol indexes as in [Comms].
struct DetectionTrial {
    int baud;
    int parity;
    int protocol;
};
constexpr int DetectionTrialCount = 15;
// 9600, 1200, 2400, 4800, 19200 bps with even, then odd, then no parity; maker
// protocol only. 38400 bps and MODBUS-RTU are reached only by the saved settings.
const std::array<DetectionTrial, DetectionTrialCount>& DetectionTrials();

// Markers of a detection that found nothing.
constexpr int NothingFound = 99;

struct DetectionResult {
    bool found = false;
    int portIndex = 0;  // among the usable ports
    int baud = NothingFound;
    int parity = NothingFound;
    int protocol = NothingFound;
};

class StartupLink {
public:
    explicit StartupLink(int timeoutMs = 200);

    // Tries to open every port of `all` once; those that open are the usable ports.
    // Leaves no port open. Returns their number.
    int ScanPorts(const QList<StartupPort>& all);
    const QList<StartupPort>& usablePorts() const { return usable_; }
    // Position of `port` among the usable ports (by device), or -1.
    int usableIndexOf(const StartupPort& port) const;

    // Opens the usable port at `index` with 8 data bits, one stop bit and the
    // given baud-rate and parity indexes; false when it does not open.
    bool OpenPortWith(int index, int baud, int parity);
    void close() { session_.close(); }
    bool isOpen() const { return session_.isOpen(); }

    // One request and reply for parameter `comNo` (four hex digits, 16 bits wide,
    // no inverter number): protocol 0 the maker protocol, any other MODBUS-RTU
    // (address 0xFB). Returns the value as a signed 16-bit number; commError is set
    // on any failure and the result is 0.
    qint32 TransferParameter(const QString& comNo, const QString& valueText, bool& commError, int protocol,
                             QChar command);
    // Reads "0000": true when the inverter answered.
    bool Probe(int protocol);
    // The probe once more without its first byte, to bring a receiver that took
    // part of the last frame back in step; no answer is expected.
    void RepeatProbe(int protocol);

    // Finds the port, line settings and protocol at which the inverter answers:
    // the saved settings on the saved port first (`savedIndex` among the usable
    // ports, -1 for none), then the trials on the saved port, then the trials on
    // every usable port. `betweenProbes` runs after every probe (the dialog keeps
    // the screen alive with it). A found link leaves the port open.
    DetectionResult DetectLink(int savedIndex, int savedBaud, int savedParity, int savedProtocol,
                               const std::function<void()>& betweenProbes = {});

    // Requests sent so far (probes, repeats and transfers), for the tests.
    int requestsSent() const { return requests_; }
    LinkSession& session() { return session_; }

private:
    LinkConfig configFor(int protocol) const;

    LinkSession session_;
    QList<StartupPort> usable_;
    int timeoutMs_;
    int requests_ = 0;
};

// The shortened repeat probe: a maker request without its start byte (the sum
// over the bytes sent), or a MODBUS request without its address (7 bytes, the CRC
// over the five bytes sent and one zero byte).
QByteArray ShortenedRequest(const QByteArray& full, Protocol protocol);

}  // namespace qlink
