#pragma once
// A simulated inverter on a pseudo-terminal pair, for the link tests, the
// benchmarks and for trying the program without a drive.
//
// Use:
//   sim::InverterSim inv;
//   inv.load({workDir, "QV7", "100", "4-1A5"}, &error);   // parameter table and codes
//   inv.start(qlink::Protocol::Maker, &error);            // serves in a background thread
//   QSerialPort port(inv.deviceName());                   // the program's side
//   ... inv.log(), inv.value("0011"), inv.injectFault(sim::Fault::Silence) ...
//   inv.stop();                                           // also done by the destructor
//
// What it answers:
// - One protocol at a time (start(), setProtocol()). Frames are found in the byte
//   stream by their structure and check value, never by parity or timing, so
//   garbage, bad frames and the start-up dialog's shortened repeat probe are
//   skipped; a partial frame left for 100 ms is dropped.
// - Maker protocol: frames without a number byte, with its own number and with
//   the broadcast number 0xFF are answered (the reply repeats the number byte);
//   the reply has the width of the request ("L" = 4 data bytes) and echoes the
//   stored value after a write; "R" of FC10 gets the 15-byte long reply. An
//   unknown parameter gets no reply. The protocol has no refusal: a write outside
//   the parameter's limits is not carried out and the echo carries the kept value.
// - MODBUS-RTU: addresses 0xFB, its own number and 0 (broadcast: a write is
//   carried out, nothing is answered, not even an exception). Function 03 with a
//   count of 1 and 06, 8 bytes each; 16 bits per register. Exception replies:
//   01 another function or another length, 02 unknown or locked register, 03
//   other count, or a write outside the parameter's limits (the value is kept).
//   A frame of another function or length is recognised by its CRC: at the length
//   the function's layout gives (byte count included, as in function 16), else at
//   the shortest length from 4 bytes whose CRC is right; one shorter than its
//   function's layout counts only once the line is quiet (20 ms) or the next frame
//   follows. Frames of unknown layout are looked for only when addressed to this
//   inverter or broadcast.
// - Limits: the type data's High and Low; HIndex / LIndex "0" take them as they
//   stand, any other rule names a parameter whose live value applies (LIndex "-1":
//   minus it); a limit that names no parameter, or is not a number, does not
//   limit. The written value is read by the parameter's sign (signed when the low
//   limit is negative or negated) and width on the wire (MODBUS: 16 bits).
//   Parameters added by setValue() have no limits.
// - MODBUS diagnostics: function 08 sub-function 0000 ("return query data") is
//   echoed, or refused or left unanswered as setDiagnostics() says.
// - Lenient mode (setLenient(true)), for tests that need the old answers: writes
//   are not checked against the limits, and MODBUS frames are 8 bytes and nothing
//   else (another length is noise and gets silence; an 8-byte frame of another
//   function still gets exception 01).
// - Hidden parameters: a parameter whose number does not begin with "0" (FB91
//   itself excepted) answers only while FB91 holds the access code; otherwise it
//   is treated as unknown (maker: silence; MODBUS: exception 02). Writing any
//   other value to FB91 locks them again.
// - Codes: FB07 = type code, FB05 = capacity code, FE08 = CPU version code from
//   the catalogue; for the older type coded 65, FB05 = 65, FB58 = capacity code
//   and FB07 = 0 when the type has it.
// - Drive behaviour: writing 2 to 0400 starts an auto-tuning run that ends
//   tuningTime ms later (setTuningTime; 0 ends it at the next request): the
//   motor constants 0402, 0403, 0404 and 0410 take new values inside their
//   limits and 0400 returns to 0. While FA00 holds a run command (bit 10; bit 9
//   reverse), FE16 reads FA01 and every read of FE33 counts it up (forward) or
//   down (reverse) by FA01 / 100, at least 1; stopped, FE16 reads 0 and FE33
//   stays.
// - The line: raw, and set back so (exclusive use ended, replies nobody read
//   dropped) 50 ms after its client closed it, also when the client was killed
//   without giving back its own line settings.
// - Values start at the shipment values (type data file, capacity file over it,
//   references followed) and change with "W" and "P"; lastWriteWasW() tells
//   which of the two wrote last.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <memory>
#include <vector>

#include "link/frames.h"

namespace sim {

struct SimConfig {
    QString workDir;             // working folder that holds "dat"
    QString type;                // catalogue type name, e.g. "QV7"
    QString cpu;                 // CPU version, e.g. "100"
    QString capacity;            // capacity name, e.g. "4-1A5"
    QString language = "Eng";    // its first three letters name the type data file
    int accessCode = 531;        // value of FB91 that opens the hidden parameters
    int inverterNumber = 1;      // own number (maker number byte, MODBUS address)
};

enum class Fault {
    Silence,        // the request is lost: not carried out, no reply
    BadCheck,       // the reply's last byte (sum or CRC high byte) is wrong
    ShortReply,     // param bytes (default 1) missing at the end of the reply
    LongReply,      // param extra bytes (default 2) after the reply
    Garbage,        // param bytes (default 3) of garbage before the reply
    SpoiledStart,   // the reply's first byte is spoiled (as by noise on the line)
    Exception,      // MODBUS only: exception reply with code param (default 4)
    Delay,          // the reply comes param ms (default 1000) later
    OtherType,      // FB07 reads answer code param (default: another catalogue type)
    OtherCapacity,  // FB05 (FB58 on the older type) reads answer code param (default: another capacity)
    LostRead,       // a read of the parameter numbered param (0x0402 for "0402") is lost: no reply;
                    // other requests do not count, and lost reads of other parameters stand beside it
    SpoiledRead,    // as LostRead, but the reply comes with a wrong check byte (the read fails at once)
    AddedHead,      // param bytes (default 2) after the reply, its first two bytes over and over: they
                    // can begin a reply
    Twice,          // the reply goes out again param ms (default 0) after it, before the next is answered
};
// injectFault count: a count of 0 or less keeps the fault until clearFaults().
constexpr int UntilCleared = 0;

struct LoggedRequest {
    qint64 timeMs = 0;        // milliseconds since start()
    QByteArray bytes;         // the whole frame as received
    qlink::Protocol protocol = qlink::Protocol::Maker;
    QChar command;            // 'R', 'W' or 'P' as sent (MODBUS: 'R' for 03, 'W' for 06, '?' other)
    QString comNo;            // four upper-case hex digits; empty for a MODBUS frame too short to name one
    quint32 value = 0;        // the value written as it came on the wire; 0 for reads
    bool wide = false;        // maker width marker "L"
    int station = -1;         // maker number byte or MODBUS address; -1 when the frame has none
    bool forUs = true;        // addressed to this inverter (or broadcast)
    bool replied = false;     // a reply was sent
    bool refused = false;     // a write outside the parameter's limits: not carried out
};

class InverterSim {
public:
    InverterSim();
    ~InverterSim();
    InverterSim(const InverterSim&) = delete;
    InverterSim& operator=(const InverterSim&) = delete;

    // Loads the parameter table and codes. False (with a reason) when the
    // catalogue does not list the type, capacity or CPU version, or the type data
    // file cannot be read. May be called again while stopped.
    bool load(const SimConfig& config, QString* error = nullptr);
    // Creates the pseudo-terminal pair and serves until stop(). Starts a new log;
    // values and faults stay.
    bool start(qlink::Protocol protocol, QString* error = nullptr);
    void stop();
    bool running() const;
    void setProtocol(qlink::Protocol protocol);
    // The slave device the program opens, e.g. "/dev/pts/3"; empty when stopped.
    QString deviceName() const;

    // Byte timing of replies: with a baud rate above 0 the reply goes out byte by
    // byte, one character time ((1 + dataBits + parity bit + stopBits) / baud)
    // apart. parity: 0 none, anything else one parity bit. replyDelayMs: pause
    // before every reply.
    void setTiming(int baud, int dataBits = 8, int parity = 0, double stopBits = 1, int replyDelayMs = 0);

    // Held (as a stopped process): the simulator reads and answers nothing, so the
    // requests pile up in the line; released, it reads them all and answers each in
    // turn, as a device that was stopped and continued.
    void hold(bool held);
    // Holds the reply to the next request that gets one, as a device that is busy:
    // the request fails at the program's time-out. The next request after it is
    // the cue: `releaseMs` after it has come the held reply goes out (at the line's
    // byte timing, without the reply delay), and the cue's own reply follows when
    // it is due (the reply delay from the cue's arrival), as a device that comes
    // back just after the next request went out. Together: both go out at the
    // release in one write, back to back, whatever the load.
    enum class Release { InTurn, Together };
    void holdNextReply(int releaseMs, Release release = Release::InTurn);

    // The next request is taken `ms` after it came, as by a thread the machine
    // did not run meanwhile (a loaded machine): see Behind().
    void lag(int ms);
    // The thread wakes from the next reply delay `ms` after the delay is over, as
    // a thread the machine did not run in time: see Behind().
    void lagAfterDelay(int ms);

    // MODBUS diagnostics "return query data" (function 08, sub-function 0000): a
    // device with the function echoes the request, one without refuses it with
    // exception 01, and some say nothing. Echo by default; kept over start().
    enum class Diagnostics { Echo, Refuse, Silent };
    void setDiagnostics(Diagnostics answer);
    // While on, a request that comes while a reply goes out (or waits for its
    // delay) is lost, as by a device that does not listen while it sends.
    void setMissWhileSending(bool miss);

    // Lenient mode (off by default, kept over load() and start()): writes are not
    // checked against the limits and MODBUS frames of another length are noise.
    void setLenient(bool lenient);
    bool lenient() const;

    // Faults apply to the next `count` requests addressed to this inverter (the
    // code faults and LostRead only to reads of their parameters); several may be
    // active.
    void injectFault(Fault fault, int count = 1, int param = -1);
    void clearFaults();

    std::vector<LoggedRequest> log() const;
    void clearLog();
    // Blocks until the log holds at least n requests or the time is up.
    bool waitForLog(int n, int timeoutMs) const;

    bool has(const QString& comNo) const;
    // The live value, read by the parameter's width and sign (16-bit values
    // sign-extended when the parameter is signed, 32-bit unsigned ones from 0 to
    // 2^32-1); 0 for an unknown parameter.
    qint64 value(const QString& comNo) const;
    // Stores v's low 16 or 32 bits; adds the parameter when the type lacks it.
    void setValue(const QString& comNo, qint64 v);
    bool lastWriteWasW(const QString& comNo) const;
    // How long an auto-tuning run takes (default 1500 ms); whether one runs.
    void setTuningTime(int ms);
    bool tuning() const;
    bool accessOpen() const;

    int typeCode() const;
    int capacityCode() const;
    int cpuCode() const;

    // Whether the simulator serving `device` in this process has a request it
    // has not answered only because its thread has not run yet (a loaded
    // machine; also a reply delay or byte time that is over while the thread has
    // yet to wake from it), as opposed to one it holds, delays, or leaves
    // unanswered by its own choice. A device on a line would have answered
    // meanwhile: a reply time-out in this process does not count that time.
    // False for a device no simulator of this process serves.
    static bool Behind(const QString& device);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A stable name for the pseudo-terminal, so that a settings file can name it once:
// a symbolic link at `linkPath` to `device`. A link that is there already (left by
// an earlier run) is replaced; any other file there is left alone (false, with a
// reason).
bool MakeDeviceLink(const QString& linkPath, const QString& device, QString* error = nullptr);
// Removes the link when it still points at `device`.
void RemoveDeviceLink(const QString& linkPath, const QString& device);

}  // namespace sim
