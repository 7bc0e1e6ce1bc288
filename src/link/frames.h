#pragma once
// The two wire formats of the inverter link: the maker's binary protocol and
// MODBUS-RTU. Pure functions: they build one request for one parameter, check a
// reply against the request it answers and take the value out of it.
//
// Maker request:  "/" [number] ["L"] command comNo(2) [data(2|4)] sum
// Maker reply:    "/" [number] ["L"] command comNo(2) data(2|4) sum
// MODBUS request: address function(03|06) register(2) count-or-value(2) CRC(lo,hi)
// MODBUS reply:   03: address 03 02 value(2) CRC; 06: echo of the request
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace qlink {

enum class Protocol { Maker = 0, Modbus = 1 };

// The communication setup's check boxes "Set number" / "Broadcast" and the
// inverter number (0..63). When both boxes are ticked "Set number" wins: a frame
// for one inverter is the safer reading of a contradictory setting.
struct Addressing {
    bool setNumber = false;
    bool broadcast = false;
    int inverterNumber = 0;

    bool operator==(const Addressing&) const = default;
};

// The parameter as the store names it: communication number (up to four hex
// digits, padded with leading "0") and its width (Byte == "4").
struct ParamRef {
    QString comNo;
    bool fourByte = false;
};

// Wire bytes of the maker command letters.
constexpr char CmdRead = 'R';
constexpr char CmdWrite = 'W';    // into non-volatile memory
constexpr char CmdPreset = 'P';   // into working memory only
constexpr quint8 MakerStart = 0x2F;      // "/"
constexpr quint8 MakerWideMarker = 0x4C; // "L"
constexpr quint8 MakerBroadcastNo = 0xFF;
constexpr quint8 ModbusDefaultAddress = 0xFB;
constexpr quint8 ModbusRead = 0x03;
constexpr quint8 ModbusWrite = 0x06;
constexpr quint8 ModbusDiagnostics = 0x08;  // sub-function 0000: return query data

// "0"-"9" count 0-9, "A"-"F"/"a"-"f" 10-15, anything else -1; the byte is
// (first * 16 + second) modulo 256.
quint8 HexPairToByte(QChar first, QChar second);
// Low 8 bits of the sum of bytes[0..lastIndex]; positions past the end count 0.
quint8 CheckSum8(const QByteArray& bytes, int lastIndex);
// CRC-16/MODBUS (init 0xFFFF, reflected polynomial 0xA001) over the first `count` bytes.
quint16 Crc16(const QByteArray& bytes, int count);

// Leading blanks, an optional sign, then digits up to the first non-digit;
// saturates at the signed 32-bit limits; no digits gives 0.
qint32 ValueTextToInt(const QString& text);
// The same reading without the 32-bit saturation (saturates at the 64-bit limits).
qint64 ValueTextToInt64(const QString& text);
// The value text as the bits a frame carries, for a value `wideOnWire` 32 bits
// wide (maker protocol, Byte "4") or 16 bits wide (everything else, MODBUS always).
// A 16-bit value fits from -32768 to 65535, a 32-bit one from -2^31 to 2^32-1, so
// an unsigned 32-bit value from 2^31 up keeps its bits. False when it does not fit.
bool WireValueFromText(const QString& text, bool wideOnWire, qint32& bits);
// The value text as one MODBUS register, whatever the parameter's width: a signed
// parameter (negative low limit) in two's complement from -32768 to 32767, any
// other from 0 to 65535. False when it does not fit.
bool RegisterValueFromText(const QString& text, bool signedParam, qint32& bits);
// A register read or echoed, as a value of the parameter's width: a 4-byte signed
// parameter's register sign-extended to 32 bits, anything else as it came.
quint32 RegisterToParamValue(quint16 reg, const ParamRef& p, bool signedParam);

struct Request {
    QByteArray bytes;
    // Bytes to wait for: maker 7 / 10 (4-byte), +1 with a number or broadcast byte,
    // 15 for "R" of FC10; MODBUS 7 for "R", 8 otherwise; 0 when no reply comes.
    int expectedReplyLength = 0;
    // Maker "R" of FC10: a 15-byte reply whose last byte is not a sum.
    bool longReply = false;
    // Any request for FC10, in either protocol: the reply's sum or CRC is not
    // checked (inverters are known to answer it without a valid one), but the
    // reply must still answer the request.
    bool checkIgnored = false;
    int modbusAddress = 0;
    // False for a MODBUS broadcast write (address 0): slaves do not answer it.
    bool expectsReply = true;
};

// Builders. They return false and leave `out` empty for a request that must not
// be sent: a command other than R/W/P, a communication number that is not 1-4 hex
// digits, an inverter number outside 0..63, a write whose value does not fit the
// 16 bits on the wire (-32768..65535; a 4-byte parameter on the maker protocol
// carries all 32 bits), or a MODBUS broadcast read.
bool BuildInverterFrame(const ParamRef& p, qint32 value, QChar command, const Addressing& a, Request& out);
// `signedParam` is accepted for the callers' convenience and does not change the
// range check: any 16-bit pattern can be framed; which values a parameter may
// send is RegisterValueFromText's business.
bool BuildModbusFrame(const ParamRef& p, qint32 value, QChar command, const Addressing& a, bool signedParam,
                      Request& out);

// Checks a received reply against its request: at least the expected length
// (bytes past it are ignored), the sum or CRC (not for FC10, see Request), and
// that it answers this request. Maker: start byte, the inverter number (not after
// a broadcast), width marker, the same command letter (either case) and the same
// communication number. MODBUS: the same address and function (an exception reply,
// function | 0x80, is a failure at any length), byte count 2 for a read, the echo
// of register and value for a write.
// A request that expects no reply has nothing to check: true.
bool CheckReply(Protocol proto, const Request& req, const QByteArray& reply);

// Where in the bytes received a reply to this request can begin: the first
// position from which the bytes agree with the reply's known head as far as they
// go (maker: the request's header echoed, the command letter in either case;
// MODBUS: the address and the function, or the function with its exception bit).
// Bytes before it are no part of the reply (a device's stray or added bytes);
// bytes.size() when none can be.
int ReplyStartIn(Protocol proto, const Request& req, const QByteArray& bytes);

// Where in the bytes received a reply of this device to any request can begin:
// the first position from which the bytes agree with what every reply of it
// starts with (maker: the start byte and the number byte the request names;
// MODBUS: the request's address and a read or write function, with or without
// its exception bit). bytes.size() when none can be.
int AnyReplyStartIn(Protocol proto, const Request& req, const QByteArray& bytes);

// A whole MODBUS exception reply to this request (its address, its function with
// the high bit set, a good CRC): the inverter answered, and the line is in step.
bool IsModbusExceptionTo(const Request& req, const QByteArray& reply);

// A whole MODBUS frame (its CRC right) from the device the request addresses,
// whatever it answers.
bool IsModbusFrameFrom(const Request& req, const QByteArray& reply);

// The request that proves a MODBUS line in step: diagnostics "return query data"
// to `address` with `data`. Its reply echoes it; a device without the function
// answers with an exception naming it. The program sends this request for nothing
// else, so no other request of it can have either reply.
Request BuildModbusProof(quint8 address, quint16 data);
// The proof's echo; a device without the function answers with a shorter exception.
constexpr int kModbusProofReplySize = 8;
// Where the proof's reply lies in the bytes received: true with its position and
// length (the echo, or the exception to function 08).
bool FindModbusProofReply(const Request& proof, const QByteArray& bytes, int& pos, int& length);
// How many replies of the device at `address` to proofs of this program the bytes
// hold (an echo of "return query data", or the exception to it).
int CountModbusProofReplies(quint8 address, const QByteArray& bytes);
// Whether the bytes hold a whole reply of the device `req` addresses, to any
// request (a read's answer, a write's or the proof's echo, an exception, its CRC
// right): bytes a device adds to its replies seldom are one.
bool HoldsModbusReplyFrom(const Request& req, const QByteArray& bytes);

// The value of a maker reply, unsigned big-endian (2 or 4 bytes). Returns 0
// without looking when `error` is already set; sets it for a reply too short to
// hold the value.
quint32 ParseInverterReply(const QByteArray& reply, const ParamRef& p, const Addressing& a, bool& error);
// The value of a MODBUS reply: function 03 bytes 3-4, function 06 bytes 4-5; any
// other function (or a short reply) sets `error`. 0 when `error` is set.
quint32 ParseModbusReply(const QByteArray& reply, bool& error);

// "2F 52 00 11 92": bytes as upper-case hex pairs, for logs and test messages.
QString HexBytes(const QByteArray& bytes);

}  // namespace qlink
