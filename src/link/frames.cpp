/*
 * Builds the request frames of the maker protocol and MODBUS-RTU, judges the bytes that come back
 * and takes the value out of them. A builder fills a Request, and the reply checks work from its
 * bytes, expected length and flags, so a change to a frame's layout has to be followed on the
 * reply side. Received bytes can first be cut to a likely start with ReplyStartIn, then judged by
 * CheckReply and parsed last, because the parsers test neither checksum nor sender. The only
 * lasting state is the CRC table.
 */
#include "link/frames.h"

#include <array>
#include <limits>

namespace qlink {

namespace {

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// The communication number as its two wire bytes; false when it is not 1-4 hex digits.
bool comNoBytes(const QString& comNo, quint8& high, quint8& low) {
    const QString t = comNo.trimmed();
    if (t.isEmpty() || t.size() > 4) return false;
    // The digits are tested here because HexPairToByte yields some byte for any two characters.
    for (QChar c : t)
        if (hexDigit(c) < 0) return false;
    // Short numbers are filled with zeros on the left: "12" becomes "0012" and travels as 00 12.
    const QString padded = t.rightJustified(4, QLatin1Char('0'));
    high = HexPairToByte(padded[0], padded[1]);
    low = HexPairToByte(padded[2], padded[3]);
    return true;
}

bool isLongReplyParam(const QString& comNo) {
    // Padding and ignoring case make this agree with comNoBytes, which takes lower-case digits and
    // outer blanks too.
    return comNo.trimmed().rightJustified(4, QLatin1Char('0')).compare(QLatin1String("FC10"), Qt::CaseInsensitive) == 0;
}

bool knownCommand(QChar c) {
    return c == QLatin1Char(CmdRead) || c == QLatin1Char(CmdWrite) || c == QLatin1Char(CmdPreset);
}

// Bytes that may follow the start byte when no number byte is there.
bool isHeaderLetter(quint8 b) {
    return b == MakerWideMarker || b == quint8(CmdRead) || b == quint8(CmdWrite) || b == quint8(CmdPreset);
}

// Covers the signed and the unsigned reading of 16 bits together: -1 and 65535 both pass and both
// travel as FF FF.
bool fits16(qint32 v) { return v >= -32768 && v <= 65535; }

// Highest byte first: 0x1234 in two bytes goes out as 12 34. A negative value arrives as its two's
// complement, so -2 in two bytes is FF FE.
void putBigEndian(QByteArray& out, quint32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
}

// The caller makes sure that pos + bytes lies within the array; nothing is tested here.
quint32 bigEndian(const QByteArray& b, int pos, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | quint8(b[pos + i]);
    return v;
}

// QByteArray holds char, which may be signed; without the cast a byte such as 0xFF could compare
// as -1. The index must be valid.
quint8 at(const QByteArray& b, int i) { return quint8(b[i]); }

// The reading shared by the value-text conversions: blanks, sign, digits; the
// magnitude saturates at `limit` (for the positive side) and `limit` + 1.
qint64 readDecimal(const QString& text, qint64 posLimit, qint64 negLimit) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Accumulate as a negative number so that the negative limit is reachable.
    qint64 acc = 0;
    bool saturated = false;
    for (; i < n; ++i) {
        const ushort u = text[i].unicode();
        // The first character that is no digit ends the number without an error: "12.5" gives 12,
        // and empty text gives 0.
        if (u < '0' || u > '9') break;
        const int d = u - '0';
        // The remaining digits are still walked over, but the value stays at the limit.
        if (saturated) continue;
        // Tests before multiplying, so that the 64-bit limit cannot overflow. With the 32-bit
        // limit and acc at -214748364, a digit 8 still fits (-2147483648), while 9 makes the bound
        // -214748363 and saturates.
        if (acc < (negLimit + d) / 10) {
            saturated = true;
            acc = negLimit;
            continue;
        }
        acc = acc * 10 - d;
        if (acc < negLimit) {
            saturated = true;
            acc = negLimit;
        }
    }
    if (negative) return acc;
    // The negative side reaches one further than the positive, so "2147483648" read as 32 bits
    // returns 2147483647. This also keeps the lowest 64-bit value from being negated, which would
    // overflow.
    if (acc < -posLimit) return posLimit;
    return -acc;
}

}  // namespace

quint8 HexPairToByte(QChar first, QChar second) {
    const int v = hexDigit(first) * 16 + hexDigit(second);
    // An invalid digit counts as -1, so the sum can be negative; the second modulo brings it back
    // into 0 to 255. "G0" gives -16 and so 240.
    return quint8(((v % 256) + 256) % 256);
}

quint8 CheckSum8(const QByteArray& bytes, int lastIndex) {
    quint32 sum = 0;
    // lastIndex is itself included, unlike the count that Crc16 takes. It is cut to the array's
    // end, and a negative index gives the sum 0.
    const int last = qMin(lastIndex, int(bytes.size()) - 1);
    for (int i = 0; i <= last; ++i) sum += quint8(bytes[i]);
    return quint8(sum & 0xFF);
}

quint16 Crc16(const QByteArray& bytes, int count) {
    // The table is worked out once, on the first call: each entry is the remainder of one byte
    // value after eight shifts with the reflected polynomial 0xA001 of MODBUS.
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (int n = 0; n < 256; ++n) {
            quint16 c = quint16(n);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? quint16((c >> 1) ^ 0xA001) : quint16(c >> 1);
            t[n] = c;
        }
        return t;
    }();
    // MODBUS starts the CRC at 0xFFFF. The result goes on the wire low byte first, the opposite of
    // the values in the same frame.
    quint16 crc = 0xFFFF;
    const int n = qMin(count, int(bytes.size()));
    for (int i = 0; i < n; ++i) crc = quint16((crc >> 8) ^ table[(crc ^ quint8(bytes[i])) & 0xFF]);
    return crc;
}

qint32 ValueTextToInt(const QString& text) {
    return qint32(readDecimal(text, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()));
}

qint64 ValueTextToInt64(const QString& text) {
    return readDecimal(text, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min());
}

// Reads in 64 bits so that the whole signed and unsigned range of the wire width can be tested. A
// value outside is refused, not cut, and `bits` is then left as it was.
bool WireValueFromText(const QString& text, bool wideOnWire, qint32& bits) {
    const qint64 v = ValueTextToInt64(text);
    const qint64 low = wideOnWire ? qint64(std::numeric_limits<qint32>::min()) : -32768;
    const qint64 high = wideOnWire ? qint64(std::numeric_limits<quint32>::max()) : 65535;
    if (v < low || v > high) return false;
    // Keeps the bit pattern rather than the number: 4294967295 on a wide parameter becomes -1,
    // which goes out as FF FF FF FF.
    bits = qint32(quint32(quint64(v) & 0xFFFFFFFFu));
    return true;
}

// Stricter than WireValueFromText: the parameter's sign picks one range, so 40000 passes only for
// an unsigned parameter and -1 only for a signed one.
bool RegisterValueFromText(const QString& text, bool signedParam, qint32& bits) {
    const qint64 v = ValueTextToInt64(text);
    const qint64 low = signedParam ? -32768 : 0;
    const qint64 high = signedParam ? 32767 : 65535;
    if (v < low || v > high) return false;
    bits = qint32(v);
    return true;
}

quint32 RegisterToParamValue(quint16 reg, const ParamRef& p, bool signedParam) {
    // The register's sign has to be carried into the upper half of a signed four-byte parameter:
    // 0xFFFE becomes 0xFFFFFFFE, that is -2. In the other cases the upper half stays zero.
    if (p.fourByte && signedParam) return quint32(qint32(qint16(reg)));
    return reg;
}

bool BuildInverterFrame(const ParamRef& p, qint32 value, QChar command, const Addressing& a, Request& out) {
    // Cleared first, so a refused call leaves an empty request and not the one built before.
    out = Request();
    quint8 hi = 0, lo = 0;
    if (!knownCommand(command) || !comNoBytes(p.comNo, hi, lo)) return false;
    if (a.setNumber && (a.inverterNumber < 0 || a.inverterNumber > 63)) return false;
    const bool read = command == QLatin1Char(CmdRead);
    // A value that needs more than 16 bits is refused unless the parameter is wide, since
    // putBigEndian would silently drop the upper bytes.
    if (!read && !p.fourByte && !fits16(value)) return false;

    const bool numbered = a.setNumber || a.broadcast;
    QByteArray f;
    f.append(char(MakerStart));
    // The inverter's own number wins when both flags are set.
    if (numbered) f.append(char(a.setNumber ? quint8(a.inverterNumber) : MakerBroadcastNo));
    if (p.fourByte) f.append(char(MakerWideMarker));
    f.append(char(command.toLatin1()));
    f.append(char(hi));
    f.append(char(lo));
    // A read carries no value, so the shortest request has five bytes: start, command, two number
    // bytes and checksum. CheckReply and replyHeadLength rely on that minimum.
    if (!read) putBigEndian(f, quint32(value), p.fourByte ? 4 : 2);
    // The argument is evaluated before the append, so the sum covers every byte from the start
    // byte on, but not itself.
    f.append(char(CheckSum8(f, int(f.size()) - 1)));

    out.bytes = f;
    out.longReply = read && isLongReplyParam(p.comNo);
    out.checkIgnored = isLongReplyParam(p.comNo);
    // Seven bytes are start, command, two number bytes, two value bytes and checksum. A wide
    // parameter adds the marker and two value bytes, and a numbered frame one more, so a numbered
    // wide reply has 11.
    out.expectedReplyLength = out.longReply ? 15 : (p.fourByte ? 10 : 7) + (numbered ? 1 : 0);
    out.modbusAddress = 0;
    out.expectsReply = true;
    return true;
}

bool BuildModbusFrame(const ParamRef& p, qint32 value, QChar command, const Addressing& a, bool signedParam,
                      Request& out) {
    Q_UNUSED(signedParam);
    out = Request();
    quint8 hi = 0, lo = 0;
    if (!knownCommand(command) || !comNoBytes(p.comNo, hi, lo)) return false;
    if (a.setNumber && (a.inverterNumber < 0 || a.inverterNumber > 63)) return false;
    const bool read = command == QLatin1Char(CmdRead);
    // Only 16 bits travel on this protocol, whatever the parameter's width.
    if (!read && !fits16(value)) return false;

    const int address = a.setNumber ? a.inverterNumber : (a.broadcast ? 0 : ModbusDefaultAddress);
    // Address 0 is a broadcast whoever set it: nobody answers, so a read is useless.
    if (address == 0 && read) return false;

    QByteArray f;
    f.append(char(address));
    // The write and preset commands both become the same MODBUS write function.
    f.append(char(read ? ModbusRead : ModbusWrite));
    f.append(char(hi));
    f.append(char(lo));
    // A read asks for one register, so a 1 stands where a write has its value. Both requests are
    // therefore eight bytes long with the CRC.
    putBigEndian(f, read ? 1u : quint32(value), 2);
    const quint16 crc = Crc16(f, 6);
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));

    out.bytes = f;
    out.longReply = false;
    out.checkIgnored = isLongReplyParam(p.comNo);
    out.modbusAddress = address;
    out.expectsReply = address != 0;
    // A read reply has address, function, byte count, two data bytes and two CRC bytes; a write
    // reply is as long as the request. After a broadcast there is nothing to wait for.
    out.expectedReplyLength = out.expectsReply ? (read ? 7 : 8) : 0;
    return true;
}

bool CheckReply(Protocol proto, const Request& req, const QByteArray& reply) {
    // A request that nobody answers counts as answered, whatever `reply` holds.
    if (!req.expectsReply) return true;
    const QByteArray& q = req.bytes;
    if (proto == Protocol::Modbus) {
        if (q.size() < 8) return false;
        const quint8 function = at(q, 1);
        if (reply.size() >= 2 && at(reply, 1) == (function | 0x80)) return false;  // exception
        const int n = req.expectedReplyLength;
        // Bytes past the expected length are tolerated and ignored; the CRC is looked for at n -
        // 2, not at the end of the buffer.
        if (n < 5 || reply.size() < n) return false;
        const quint16 crc = Crc16(reply, n - 2);
        if (!req.checkIgnored && (at(reply, n - 2) != (crc & 0xFF) || at(reply, n - 1) != (crc >> 8))) return false;
        if (at(reply, 0) != at(q, 0) || at(reply, 1) != function) return false;
        // The byte count must be 2, one register, because ParseModbusReply takes exactly two bytes
        // after it.
        if (function == ModbusRead) return at(reply, 2) == 2;
        // A write is answered by its echo: register and value as sent.
        return reply.left(6) == q.left(6);
    }

    const int n = req.expectedReplyLength;
    // These minimum lengths make the fixed positions read below valid: even with number byte and
    // marker, the last one is index 5.
    if (q.size() < 5 || n < 7 || reply.size() < n) return false;
    if (!req.checkIgnored && at(reply, n - 1) != CheckSum8(reply, n - 2)) return false;
    // The request's own layout says where the command and number sit; the reply
    // has the same header.
    int pos = 1;
    if (!isHeaderLetter(at(q, 1))) {
        // A number byte: 0..63 names one inverter, whose reply names it too; any
        // inverter may answer a broadcast (0xFF).
        if (at(q, 1) != MakerBroadcastNo && at(reply, 1) != at(q, 1)) return false;
        ++pos;
    }
    const bool wide = at(q, pos) == MakerWideMarker;
    if (at(reply, 0) != MakerStart) return false;
    if (wide && at(reply, pos) != MakerWideMarker) return false;
    const int cmdPos = pos + (wide ? 1 : 0);
    // Compared without regard to case, so a reply may give the command letter in the other case.
    if (QChar(at(reply, cmdPos)).toUpper() != QChar(at(q, cmdPos)).toUpper()) return false;
    return at(reply, cmdPos + 1) == at(q, cmdPos + 1) && at(reply, cmdPos + 2) == at(q, cmdPos + 2);
}

namespace {

// The length of the head a reply to `q` is known to begin with; 0 when the request
// is too short to tell.
int replyHeadLength(Protocol proto, const QByteArray& q) {
    // Only address and function can be relied on, since an exception reply has nothing further in
    // common with the request.
    if (proto == Protocol::Modbus) return q.size() >= 8 ? 2 : 0;
    if (q.size() < 5) return 0;
    // The command follows the start byte directly, or comes after the number byte. The head is
    // then four bytes long, five with a number byte or a marker, six with both.
    int pos = isHeaderLetter(at(q, 1)) ? 1 : 2;
    if (at(q, pos) == MakerWideMarker) ++pos;
    return pos + 3;  // command letter and communication number
}

// Whether byte `b` may stand at position k of the head of a reply to `q`.
bool fitsReplyHead(Protocol proto, const QByteArray& q, int k, quint8 b) {
    // The top bit of the function is masked off so that an exception reply fits as well.
    if (proto == Protocol::Modbus) return k == 0 ? b == at(q, 0) : (b & 0x7F) == at(q, 1);
    if (k == 0) return b == MakerStart;
    const bool numbered = !isHeaderLetter(at(q, 1));
    if (numbered && k == 1) return at(q, 1) == MakerBroadcastNo || b == at(q, 1);
    // The command letter is the third byte from the head's end, whether or not a number byte or
    // marker comes before it.
    const int cmdPos = replyHeadLength(proto, q) - 3;
    if (k == cmdPos) return QChar(b).toUpper() == QChar(at(q, k)).toUpper();
    return b == at(q, k);
}

}  // namespace

// Gives the offset where a reply to this request may begin, so that noise before it can be
// dropped: two stray bytes before a full head give 2. It returns the size when nothing fits, and 0
// when the request is too short to judge.
int ReplyStartIn(Protocol proto, const Request& req, const QByteArray& bytes) {
    const int head = replyHeadLength(proto, req.bytes);
    if (head == 0) return 0;
    const int n = int(bytes.size());
    for (int from = 0; from < n; ++from) {
        int k = 0;
        while (k < head && from + k < n && fitsReplyHead(proto, req.bytes, k, at(bytes, from + k))) ++k;
        // A head cut off by the end of the bytes counts too: if only the last byte fits the start,
        // its offset is returned, because the rest may still arrive.
        if (k == head || from + k == n) return from;
    }
    return n;
}

// A looser search than ReplyStartIn: start byte or address must fit, but the command and the
// communication number may belong to another request. A late reply to an earlier request is thus
// found too.
int AnyReplyStartIn(Protocol proto, const Request& req, const QByteArray& bytes) {
    const QByteArray& q = req.bytes;
    const int n = int(bytes.size());
    if (q.size() < 2) return n;
    const bool numbered = proto == Protocol::Maker && !isHeaderLetter(at(q, 1));
    const auto fits = [&](int k, quint8 b) {
        if (proto == Protocol::Modbus) {
            const quint8 f = b & 0x7F;
            // Read and write both fit, whichever was asked, along with their exceptions; a
            // diagnostics reply does not.
            return k == 0 ? b == at(q, 0) : f == ModbusRead || f == ModbusWrite;
        }
        if (k == 0) return b == MakerStart;
        return at(q, 1) == MakerBroadcastNo || b == at(q, 1);
    };
    // Without a number byte the maker protocol gives only the start byte to go by, so any such
    // byte in the noise is taken for a start.
    const int head = proto == Protocol::Modbus || numbered ? 2 : 1;
    for (int from = 0; from < n; ++from) {
        int k = 0;
        while (k < head && from + k < n && fits(k, at(bytes, from + k))) ++k;
        if (k == head || from + k == n) return from;
    }
    return n;
}

bool IsModbusExceptionTo(const Request& req, const QByteArray& reply) {
    const QByteArray& q = req.bytes;
    // An exception is exactly five bytes: address, function with the top bit set, code and CRC.
    // The code itself is not looked at.
    if (q.size() < 2 || reply.size() != 5) return false;
    const quint16 crc = Crc16(reply, 3);
    return at(reply, 0) == at(q, 0) && at(reply, 1) == (at(q, 1) | 0x80) && at(reply, 3) == (crc & 0xFF) &&
           at(reply, 4) == (crc >> 8);
}

// Tests only the address and the CRC at the end of `reply`, so the caller has to cut the bytes to
// one frame first; a single extra byte makes it fail.
bool IsModbusFrameFrom(const Request& req, const QByteArray& reply) {
    const int n = int(reply.size());
    if (req.bytes.isEmpty() || n < 5 || at(reply, 0) != at(req.bytes, 0)) return false;
    const quint16 crc = Crc16(reply, n - 2);
    return at(reply, n - 2) == (crc & 0xFF) && at(reply, n - 1) == (crc >> 8);
}

// Builds a diagnostics request with sub-function 0, which asks the device to send the same data
// back. A good reply equals the request byte for byte, so `data` tells one proof from another.
Request BuildModbusProof(quint8 address, quint16 data) {
    Request out;
    QByteArray f;
    f.append(char(address));
    f.append(char(ModbusDiagnostics));
    f.append(char(0));
    f.append(char(0));
    putBigEndian(f, data, 2);
    const quint16 crc = Crc16(f, 6);
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    out.bytes = f;
    out.modbusAddress = address;
    out.expectedReplyLength = 8;
    return out;
}

// Looks for the proof's echo, or an exception to it, anywhere in the bytes. An exception counts
// because it too shows that a device at that address answered. `pos` and `length` are set only on
// success.
bool FindModbusProofReply(const Request& proof, const QByteArray& bytes, int& pos, int& length) {
    const QByteArray& q = proof.bytes;
    if (q.size() < 8) return false;
    for (int i = 0; i + 5 <= bytes.size(); ++i) {
        if (at(bytes, i) != at(q, 0)) continue;
        // Near the end mid() gives fewer than eight bytes, which cannot equal the request, so a
        // partial echo is not taken.
        if (bytes.mid(i, 8) == q) {
            pos = i;
            length = 8;
            return true;
        }
        const QByteArray e = bytes.mid(i, 5);
        if (at(e, 1) == (ModbusDiagnostics | 0x80) && IsModbusExceptionTo(proof, e)) {
            pos = i;
            length = 5;
            return true;
        }
    }
    return false;
}

// Counts the echoes with any data, not those of one given proof, so several answers to one address
// show up as more than one.
int CountModbusProofReplies(quint8 address, const QByteArray& bytes) {
    int count = 0;
    for (int i = 0; i + 5 <= bytes.size(); ++i) {
        if (at(bytes, i) != address) continue;
        const QByteArray echo = bytes.mid(i, 8);
        const QByteArray e = bytes.mid(i, 5);
        if (echo.size() == 8 && at(echo, 1) == ModbusDiagnostics && at(echo, 2) == 0 && at(echo, 3) == 0 &&
            Crc16(echo, 6) == quint16(at(echo, 6) | (at(echo, 7) << 8))) {
            ++count;
            // Together with the loop's own step this jumps over the eight bytes counted, so
            // nothing inside the echo is counted again; an exception is jumped over as five.
            i += 7;
        } else if (at(e, 1) == (ModbusDiagnostics | 0x80) && Crc16(e, 3) == quint16(at(e, 3) | (at(e, 4) << 8))) {
            ++count;
            i += 4;
        }
    }
    return count;
}

bool HoldsModbusReplyFrom(const Request& req, const QByteArray& bytes) {
    if (req.bytes.isEmpty()) return false;
    for (int i = 0; i + 5 <= bytes.size(); ++i) {
        if (at(bytes, i) != at(req.bytes, 0)) continue;
        const quint8 f = at(bytes, i + 1) & 0x7F;
        if (f != ModbusRead && f != ModbusWrite && f != ModbusDiagnostics) continue;
        // The lengths are those of an exception, a one-register read reply, and a write or
        // diagnostics echo. Each is tried because the function alone does not settle the length,
        // and the CRC decides.
        for (int n : {5, 7, 8})
            if (i + n <= bytes.size() && IsModbusFrameFrom(req, bytes.mid(i, n))) return true;
    }
    return false;
}

quint32 ParseInverterReply(const QByteArray& reply, const ParamRef& p, const Addressing& a, bool& error) {
    // An error set by an earlier step is kept and gives 0. As 0 is also a valid value, the caller
    // has to look at `error`.
    if (error) return 0;
    // Skips the start byte, the number byte and marker where present, then the command and the two
    // number bytes. A numbered wide reply has its value at index 6, a plain one at index 4; `p`
    // and `a` must be those the request was built with.
    const int pos = 1 + ((a.setNumber || a.broadcast) ? 1 : 0) + (p.fourByte ? 1 : 0) + 3;
    const int width = p.fourByte ? 4 : 2;
    if (reply.size() < pos + width) {
        error = true;
        return 0;
    }
    return bigEndian(reply, pos, width);
}

quint32 ParseModbusReply(const QByteArray& reply, bool& error) {
    if (error) return 0;
    // A read reply has its value after address, function and byte count; a write echo has it after
    // address, function and the two register bytes. Any other function, an exception included,
    // sets the error.
    if (reply.size() >= 5 && at(reply, 1) == ModbusRead) return bigEndian(reply, 3, 2);
    if (reply.size() >= 6 && at(reply, 1) == ModbusWrite) return bigEndian(reply, 4, 2);
    error = true;
    return 0;
}

QString HexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace qlink
