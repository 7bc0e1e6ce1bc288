/*
 * Finds a working serial link at start-up by opening candidate ports and probing them with a read
 * until one answers. The candidate list, or a replacement for it, feeds ScanPorts, which must run
 * first because OpenPortWith and DetectLink index the usable ports it collects. A detection trial
 * opens a port, probes it and, without an answer, sends the shortened repeat before the next
 * trial. One session carries all of this and its configuration is filled in steps: device and line
 * settings at opening, protocol and time-outs at each request.
 */
#include "link/startup_link.h"

#include "link/link_state.h"
#include "platform/serial_ports.h"

namespace qlink {

namespace {

StartupPortSource& portSource() {
    static StartupPortSource source;
    return source;
}

}  // namespace

QList<StartupPort> StartupPortCandidates(const QString& configured) {
    const QStringList devices = platform::portItemDevices(configured);
    QList<StartupPort> out;
    for (int i = 0; i < devices.size() && i < StartupPortItems; ++i)
        out.push_back({QStringLiteral("COM%1").arg(i + 1), i, devices[i]});
    const int item = platform::portItemOf(devices, configured);
    // An item below seven is already in the list from the loop, so only a later one is added,
    // under its device path.
    if (item >= StartupPortItems) out.push_back({devices[item], item, devices[item]});
    return out;
}

StartupPortSource setStartupPortSource(StartupPortSource source) {
    StartupPortSource old = std::move(portSource());
    portSource() = std::move(source);
    return old;
}

QList<StartupPort> startupPorts(const QString& configured) {
    return portSource() ? portSource()(configured) : StartupPortCandidates(configured);
}

const std::array<DetectionTrial, DetectionTrialCount>& DetectionTrials() {
    static const std::array<DetectionTrial, DetectionTrialCount> trials = [] {
        std::array<DetectionTrial, DetectionTrialCount> t{};
        const int bauds[] = {3, 0, 1, 2, 4};
        const int parities[] = {1, 2, 0};
        int n = 0;
        // Parity is the outer loop: entry 0 is {3, 1, 0}, entry 5 is {3, 2, 0} and entry 14 is {4,
        // 0, 0}. Three parities times five rates must equal DetectionTrialCount, or n runs past
        // the array or leaves zeroed entries.
        for (int parity : parities)
            for (int baud : bauds) t[n++] = {baud, parity, 0};
        return t;
    }();
    return trials;
}

QByteArray ShortenedRequest(const QByteArray& full, Protocol protocol) {
    if (full.size() < 3) return {};
    if (protocol == Protocol::Maker) {
        // Drops the first byte and the old sum: a 10-byte request leaves 8 bytes, and the new sum
        // makes 9.
        QByteArray out = full.mid(1, full.size() - 2);
        out.append(char(CheckSum8(out, int(out.size()) - 1)));
        return out;
    }
    QByteArray out = full.mid(1, 5);
    QByteArray forCrc = out;
    forCrc.append('\0');
    const quint16 crc = Crc16(forCrc, int(forCrc.size()));
    // The CRC goes out low byte first, as MODBUS-RTU requires: 0x1234 is sent as 34 12.
    out.append(char(crc & 0xFF));
    out.append(char(crc >> 8));
    return out;
}

StartupLink::StartupLink(int timeoutMs) : timeoutMs_(timeoutMs) {}

int StartupLink::ScanPorts(const QList<StartupPort>& all) {
    session_.close();
    PortOpen = false;
    // A new scan renumbers the usable ports, so indexes taken from an earlier one no longer hold.
    usable_.clear();
    for (const StartupPort& port : all) {
        PortName = port.device;
        LinkConfig c = session_.config();
        c.device = port.device;
        session_.setConfig(c);
        if (session_.open()) usable_.push_back(port);
        session_.close();
    }
    return int(usable_.size());
}

int StartupLink::usableIndexOf(const StartupPort& port) const {
    for (int i = 0; i < usable_.size(); ++i)
        if (usable_[i].device == port.device) return i;
    return -1;
}

LinkConfig StartupLink::configFor(int protocol) const {
    // Starting from the session's current configuration keeps the device and line settings that
    // OpenPortWith stored.
    LinkConfig c = session_.config();
    c.protocol = protocol == 0 ? Protocol::Maker : Protocol::Modbus;
    c.addressing = Addressing{};  // no inverter number, MODBUS address 0xFB
    c.replyTimeoutMs = timeoutMs_;
    c.quietTimeMs = QuietTimeMs;
    return c;
}

bool StartupLink::OpenPortWith(int index, int baud, int parity) {
    // Closing comes before the index check, so a bad index also leaves no port open.
    session_.close();
    PortOpen = false;
    if (index < 0 || index >= usable_.size()) return false;
    LinkConfig c = session_.config();
    c.device = usable_[index].device;
    c.line = lineSettingsFromIndexes(baud, 1, 0, parity);  // 8 data bits, one stop bit
    session_.setConfig(c);
    PortName = c.device;
    if (!session_.openToProbe()) return false;
    PortOpen = true;
    return true;
}

qint32 StartupLink::TransferParameter(const QString& comNo, const QString& valueText, bool& commError, int protocol,
                                      QChar command) {
    commError = false;
    session_.setConfig(configFor(protocol));
    ++requests_;
    const TransferOutcome r = session_.transfer(ParamRef{comNo, false}, false, valueText, command);
    if (!r.ok) {
        commError = true;
        return 0;
    }
    // Keeps the low 16 bits and extends the sign: 0xFFFF becomes -1. Since 0 is also a valid
    // value, only commError tells a failure apart.
    return qint16(quint16(r.value & 0xFFFF));
}

bool StartupLink::Probe(int protocol) {
    bool error = false;
    TransferParameter(QStringLiteral("0000"), QString(), error, protocol, QLatin1Char(CmdRead));
    CommError = error;
    return !error;
}

void StartupLink::RepeatProbe(int protocol) {
    session_.setConfig(configFor(protocol));
    Request full;
    const Protocol proto = protocol == 0 ? Protocol::Maker : Protocol::Modbus;
    const bool built = proto == Protocol::Maker
                           ? BuildInverterFrame(ParamRef{"0000", false}, 0, QLatin1Char(CmdRead), Addressing{}, full)
                           : BuildModbusFrame(ParamRef{"0000", false}, 0, QLatin1Char(CmdRead), Addressing{}, false, full);
    if (!built) return;
    ++requests_;
    // Bypasses transfer(), so CommError keeps the result of the preceding Probe.
    session_.sendRaw(ShortenedRequest(full.bytes, proto), full.expectedReplyLength);
}

DetectionResult StartupLink::DetectLink(int savedIndex, int savedBaud, int savedParity, int savedProtocol,
                                        const std::function<void()>& betweenProbes) {
    // On success the port stays open for the caller; after a failure the next OpenPortWith closes
    // it.
    auto tried = [&](int port, int baud, int parity, int protocol) {
        if (!OpenPortWith(port, baud, parity)) return false;  // a port that does not open skips the trial
        const bool answered = Probe(protocol);
        if (betweenProbes) betweenProbes();
        if (answered) return true;
        RepeatProbe(protocol);
        if (betweenProbes) betweenProbes();
        return false;
    };
    auto trials = [&](int port, DetectionResult& out) {
        for (const DetectionTrial& t : DetectionTrials()) {
            if (tried(port, t.baud, t.parity, t.protocol)) {
                out = {true, port, t.baud, t.parity, t.protocol};
                return true;
            }
        }
        return false;
    };

    DetectionResult out;
    if (savedIndex >= 0 && savedIndex < usable_.size()) {
        if (tried(savedIndex, savedBaud, savedParity, savedProtocol)) {
            out = {true, savedIndex, savedBaud, savedParity, savedProtocol};
            return out;
        }
        if (trials(savedIndex, out)) return out;
    }
    // This pass includes the saved port again. With two usable ports, a valid saved index and no
    // answer, that makes 1 + 15 + 30 = 46 trials, each sending up to two requests.
    for (int port = 0; port < usable_.size(); ++port)
        if (trials(port, out)) return out;
    session_.close();
    PortOpen = false;
    return DetectionResult{};
}

}  // namespace qlink
