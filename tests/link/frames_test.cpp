/*
 * Checks how requests to the inverter are built and replies judged and read, for the maker's own
 * protocol and for MODBUS, on fixed bytes without any link. A builder turns a parameter, value,
 * command and addressing into a Request, which holds the bytes to send and what reply to expect.
 * ReplyStartIn and CheckReply then hold received bytes against that Request, while the two parsers
 * take the value out of a reply. Most tests run through a table whose `what` text names the
 * failing row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "link/frames.h"

using namespace qlink;

namespace {

// QByteArray::fromHex passes over characters that are not hex digits, so a slip in one of the
// strings gives shorter or shifted bytes, not an error.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Without a number a maker frame carries no address byte at all, while a MODBUS frame goes to
// address FB.
Addressing plain() { return {}; }
// The fields are, in order, the use of a number, broadcast, and the number. In a maker frame the
// number follows the start byte 2F; in a MODBUS frame it is the address.
Addressing numbered(int n) { return {true, false, n}; }
// A maker broadcast carries FF where the number would be; a MODBUS broadcast goes to address 0.
Addressing broadcast() { return {false, true, 0}; }

}  // namespace

TEST(Frames, CheckValues) {
    EXPECT_EQ(Crc16("123456789", 9), 0x4B37);  // the published check value of CRC-16/MODBUS
    // The CRC goes out with its low byte first, so 0x55C0 appears as C055 at the end of the read
    // request in the MODBUS table below.
    EXPECT_EQ(Crc16(hex("FB0300110001"), 6), 0x55C0);
    EXPECT_EQ(Crc16(hex("FB0300110001FFFF"), 6), 0x55C0);  // bytes past the count do not count

    // The second argument is the index of the last byte added, not a count as in Crc16: index 3
    // takes all four bytes, 2F + 52 + 00 + 11 = 92, and index 1 only 2F + 52 = 81.
    EXPECT_EQ(CheckSum8(hex("2F520011"), 3), 0x92);
    EXPECT_EQ(CheckSum8(hex("FFFF02"), 2), 0x00);  // only the low 8 bits
    EXPECT_EQ(CheckSum8(hex("2F520011"), 4), 0x92);  // the builder's one-past-the-end adds nothing
    EXPECT_EQ(CheckSum8(hex("2F520011"), 1), 0x81);
}

// A character that is no hex digit counts as -1 and is not reported. The pair G0 gives 240, the
// same as F0, so the text has to be checked before this conversion if a wrong digit matters.
TEST(Frames, HexPairToByte) {
    struct Case {
        char a, b;
        int byte;
    } cases[] = {
        {'0', '0', 0x00}, {'F', 'B', 0xFB}, {'f', 'b', 0xFB}, {'9', 'a', 0x9A}, {'A', 'f', 0xAF},
        {'G', '0', 240},  // -1 * 16 + 0, modulo 256
        {'0', 'G', 255},  // 0 * 16 - 1
        {'z', 'z', 239},  // -17
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexPairToByte(QLatin1Char(c.a), QLatin1Char(c.b)), c.byte) << c.a << c.b;
}

// Text is read in the manner of C's atoi: leading blanks, at most one sign, then digits up to the
// first other character, and 0 when there are none. Unlike a plain overflow, a number out of range
// stops at the nearest limit, so 2147483648 gives 2147483647.
TEST(Frames, ValueTextConversions) {
    const qint32 max = std::numeric_limits<qint32>::max();
    const qint32 min = std::numeric_limits<qint32>::min();
    struct Case {
        const char* text;
        qint32 value;
    } cases[] = {
        {"", 0},           {"abc", 0},          {"  42", 42},         {"\t+7", 7},          {"-1", -1},
        {" -0012", -12},   {"12abc", 12},       {"1 2", 1},           {"- 5", 0},           {"--5", 0},
        {"2147483647", max}, {"2147483648", max}, {"-2147483648", min}, {"-2147483649", min},
        {"99999999999999999999999", max},       {"-99999999999999999999999", min},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueTextToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    // The 64-bit form holds 4294967295 whole, which the 32-bit form would cut to its maximum, and
    // it stops at its own limits in the same way.
    EXPECT_EQ(ValueTextToInt64("4294967295"), Q_INT64_C(4294967295));
    EXPECT_EQ(ValueTextToInt64("-99999999999999999999999"), std::numeric_limits<qint64>::min());

    // A value may be written signed or unsigned as long as it fits the width: -32768 to 65535 on 2
    // bytes, -2147483648 to 4294967295 on 4. Anything outside is refused, not cut.
    struct Wire {
        const char* text;
        bool wide;
        bool ok;
        // A negative 2-byte value keeps its sign in all 32 bits, so -32768 gives FFFF8000; only
        // the low 16 bits go into a 2-byte frame.
        quint32 bits;
    } wires[] = {
        {"65535", false, true, 0xFFFF},          {"-1", false, true, 0xFFFFFFFF},
        {"-32768", false, true, 0xFFFF8000},     {"65536", false, false, 0},
        {"-32769", false, false, 0},             {"4294967295", true, true, 0xFFFFFFFF},
        {"2147483648", true, true, 0x80000000},  {"-2147483648", true, true, 0x80000000},
        {"4294967296", true, false, 0},          {"-2147483649", true, false, 0},
    };
    for (const Wire& w : wires) {
        qint32 bits = 7;
        EXPECT_EQ(WireValueFromText(QString::fromLatin1(w.text), w.wide, bits), w.ok) << w.text;
        // The bits are compared only after success. What a refusal leaves in them is not settled
        // here, so a caller must go by the result.
        if (w.ok) {
            EXPECT_EQ(quint32(bits), w.bits) << w.text;
        }
    }
}

// A maker frame is 2F, the number or FF if addressed, 4C for a 4-byte parameter, the command
// letter, two bytes of parameter number, the data when writing, and the sum over everything before
// it. For P to number 5 with 1234, 2F + 05 + 50 + 00 + 11 + 04 + D2 = 16B, of which 6B is sent.
TEST(Frames, MakerRequests) {
    struct Case {
        const char* what;
        const char* comNo;
        bool fourByte;
        qint32 value;
        char command;
        Addressing a;
        const char* bytes;
        // The reply carries the data for reads and writes alike. A plain 2-byte one has 1 + 1 + 2
        // + 2 + 1 = 7 bytes; an address adds one, and the 4-byte form adds three, the 4C and two
        // more of data, so both together give 11.
        int replyLength;
        // Set only for a maker read of FC10, which is answered with 15 bytes; a write to FC10 has
        // the usual 7.
        bool longReply;
    } cases[] = {
        {"read", "0011", false, 0, 'R', plain(), "2F52001192", 7, false},
        {"value ignored on read", "0011", false, 999, 'R', plain(), "2F52001192", 7, false},
        {"P to number 5", "0011", false, 1234, 'P', numbered(5), "2F0550001104D26B", 8, false},
        {"read number 12", "0011", false, 0, 'R', numbered(12), "2F0C5200119E", 8, false},
        {"read broadcast", "0011", false, 0, 'R', broadcast(), "2FFF52001191", 8, false},
        {"both boxes: number wins", "0011", false, 0, 'R', Addressing{true, true, 12}, "2F0C5200119E", 8, false},
        {"-1 on 2 bytes", "0011", false, -1, 'W', plain(), "2F570011FFFF95", 7, false},
        {"65535 on 2 bytes", "0011", false, 65535, 'W', plain(), "2F570011FFFF95", 7, false},
        {"4-byte read", "0011", true, 0, 'R', plain(), "2F4C520011DE", 10, false},
        {"4-byte read numbered", "0011", true, 0, 'R', numbered(12), "2F0C4C520011EA", 11, false},
        {"4-byte write", "0011", true, 0x12345678, 'W', plain(), "2F4C57001112345678F7", 10, false},
        {"4-byte broadcast P -1", "0011", true, -1, 'P', broadcast(), "2FFF4C500011FFFFFFFFD7", 11, false},
        {"lower-case number", "fb91", false, 0, 'R', plain(), "2F52FB910D", 7, false},
        {"short number padded", "11", false, 0, 'R', plain(), "2F52001192", 7, false},
        {"FC10 read is long", "FC10", false, 0, 'R', plain(), "2F52FC108D", 15, true},
        {"FC10 write is not", "FC10", false, 1, 'W', plain(), "2F57FC10000193", 7, false},
    };
    for (const Case& c : cases) {
        Request r;
        ASSERT_TRUE(BuildInverterFrame({c.comNo, c.fourByte}, c.value, QLatin1Char(c.command), c.a, r)) << c.what;
        // Both sides are compared as text, so a failure prints readable hex.
        EXPECT_EQ(HexBytes(r.bytes), HexBytes(hex(c.bytes))) << c.what;
        EXPECT_EQ(r.expectedReplyLength, c.replyLength) << c.what;
        EXPECT_EQ(r.longReply, c.longReply) << c.what;
        EXPECT_TRUE(r.expectsReply) << c.what;
        // The sum is worked out again from the built bytes, independently of the table. The index
        // size - 2 is the last byte before the sum.
        EXPECT_EQ(quint8(r.bytes.back()), CheckSum8(r.bytes, int(r.bytes.size()) - 2)) << c.what;
    }
}

// Every frame has 8 bytes: address, function 03 or 06, register, then the count 1 for a read or
// the value for a write, and the CRC. A read is answered with 7 bytes, as it returns a byte count
// and two data bytes; a write is answered with an echo of all 8.
TEST(Frames, ModbusRequests) {
    struct Case {
        const char* what;
        const char* comNo;
        qint32 value;
        char command;
        Addressing a;
        const char* bytes;
        int replyLength;
        // Address 0 is the MODBUS broadcast, which no device answers. Such a request must say so,
        // or the sender would wait for a reply until the time-out.
        bool expectsReply;
    } cases[] = {
        {"read", "0011", 0, 'R', plain(), "FB0300110001C055", 7, true},
        {"W", "0011", 1234, 'W', plain(), "FB06001104D24F08", 8, true},
        {"P is the same request", "0011", 1234, 'P', plain(), "FB06001104D24F08", 8, true},
        {"read number 12", "0011", 0, 'R', numbered(12), "0C0300110001D512", 7, true},
        {"write number 12", "0011", 1234, 'W', numbered(12), "0C06001104D25A4F", 8, true},
        {"broadcast write", "0011", 1234, 'W', broadcast(), "0006001104D25A83", 0, false},
        {"number 0 is a broadcast too", "0011", 1234, 'W', numbered(0), "0006001104D25A83", 0, false},
        {"access code", "FB91", 531, 'P', plain(), "FB06FB910213BDF4", 8, true},
        {"-1 in two's complement", "0011", -1, 'W', plain(), "FB060011FFFFCC25", 8, true},
        {"65535", "0011", 65535, 'W', plain(), "FB060011FFFFCC25", 8, true},
        {"-32768", "0011", -32768, 'W', plain(), "FB0600118000AC55", 8, true},
        {"FC10 read is a normal reply", "FC10", 0, 'R', plain(), "", 7, true},
    };
    for (const Case& c : cases) {
        Request r;
        ASSERT_TRUE(BuildModbusFrame({c.comNo, false}, c.value, QLatin1Char(c.command), c.a, false, r)) << c.what;
        // A row without bytes skips only this comparison; its length, address and reply are still
        // checked.
        if (*c.bytes) {
            EXPECT_EQ(HexBytes(r.bytes), HexBytes(hex(c.bytes))) << c.what;
        }
        EXPECT_EQ(r.bytes.size(), 8) << c.what;
        EXPECT_EQ(r.expectedReplyLength, c.replyLength) << c.what;
        EXPECT_EQ(r.expectsReply, c.expectsReply) << c.what;
        // The Request keeps the address it was sent to, FB or the number, since a reply must come
        // from the same one.
        EXPECT_EQ(r.modbusAddress, quint8(r.bytes[0])) << c.what;
        EXPECT_FALSE(r.longReply) << c.what;
    }
    // The width of the parameter does not change a MODBUS frame.
    Request narrow, wide;
    ASSERT_TRUE(BuildModbusFrame({"0011", false}, 7, 'W', plain(), false, narrow));
    // This works because 7 fits into one 16-bit register. A 4-byte parameter with a value such as
    // 100000 is refused for MODBUS, as the next test shows.
    ASSERT_TRUE(BuildModbusFrame({"0011", true}, 7, 'W', plain(), true, wide));
    EXPECT_EQ(narrow.bytes, wide.bytes);
}

// Covers what no frame can carry faithfully. 65536 is 10000 hex and would go out as 0000; a MODBUS
// read at address 0 would get no answer. The maker protocol does allow a broadcast read, so that
// refusal belongs to MODBUS alone.
TEST(Frames, RefusedRequestsLeaveNothingToSend) {
    struct Case {
        const char* what;
        Protocol proto;
        const char* comNo;
        bool fourByte;
        qint32 value;
        char command;
        Addressing a;
    } cases[] = {
        {"MODBUS 65536 would be cut to 0", Protocol::Modbus, "0011", false, 65536, 'W', plain()},
        {"MODBUS 4-byte value", Protocol::Modbus, "0011", true, 100000, 'W', plain()},
        {"MODBUS -32769", Protocol::Modbus, "0011", false, -32769, 'P', plain()},
        {"MODBUS broadcast read", Protocol::Modbus, "0011", false, 0, 'R', broadcast()},
        {"MODBUS read at address 0", Protocol::Modbus, "0011", false, 0, 'R', numbered(0)},
        {"maker 2-byte 70000", Protocol::Maker, "0011", false, 70000, 'W', plain()},
        {"maker 2-byte -40000", Protocol::Maker, "0011", false, -40000, 'P', plain()},
        {"unknown command", Protocol::Maker, "0011", false, 0, 'X', plain()},
        {"lower-case command", Protocol::Modbus, "0011", false, 0, 'r', plain()},
        {"five digits", Protocol::Maker, "00111", false, 0, 'R', plain()},
        {"not hex", Protocol::Modbus, "00G1", false, 0, 'R', plain()},
        {"empty number", Protocol::Maker, "", false, 0, 'R', plain()},
        {"inverter number 64", Protocol::Maker, "0011", false, 0, 'R', numbered(64)},
        {"inverter number -1", Protocol::Modbus, "0011", false, 0, 'R', numbered(-1)},
    };
    for (const Case& c : cases) {
        Request r;
        // Filled beforehand to show that a refused build empties the request. A caller that uses
        // one Request again then cannot send the frame of the time before.
        r.bytes = "stale";
        const ParamRef p{c.comNo, c.fourByte};
        const bool built = c.proto == Protocol::Maker
                               ? BuildInverterFrame(p, c.value, QLatin1Char(c.command), c.a, r)
                               : BuildModbusFrame(p, c.value, QLatin1Char(c.command), c.a, false, r);
        EXPECT_FALSE(built) << c.what;
        EXPECT_TRUE(r.bytes.isEmpty()) << c.what;
        EXPECT_EQ(r.expectedReplyLength, 0) << c.what;
    }
    // The same 32-bit value goes out whole on a 4-byte maker parameter.
    Request r;
    // 70000 is refused above for a 2-byte parameter, so the limit comes from the width of the
    // parameter and not from the protocol.
    EXPECT_TRUE(BuildInverterFrame({"0011", true}, 70000, 'W', plain(), r));
}

// A reply is good when it matches the request in length, address, command and parameter, and its
// sum or CRC is right; a MODBUS write echo must also repeat the value. Extra bytes after the
// expected length are passed over, but extra bytes in front are not: finding the beginning is the
// work of ReplyStartIn.
TEST(Frames, CheckReplyAcceptsOnlyTheAnswerToTheRequest) {
    Request read, write, wideNumbered, longRead, mbRead, mbWrite, mbNumbered, mbBroadcast, fcWrite, fcMbRead,
        fcMbWrite;
    ASSERT_TRUE(BuildInverterFrame({"0011"}, 0, 'R', plain(), read));
    ASSERT_TRUE(BuildInverterFrame({"0011"}, 1234, 'P', numbered(5), write));
    ASSERT_TRUE(BuildInverterFrame({"0011", true}, 0, 'R', numbered(12), wideNumbered));
    // For FC10 the sum or CRC is not looked at, in either protocol. The length and the match with
    // the request still count, so 14 bytes or the number FC11 fail.
    ASSERT_TRUE(BuildInverterFrame({"FC10"}, 0, 'R', plain(), longRead));
    ASSERT_TRUE(BuildModbusFrame({"0011"}, 0, 'R', plain(), false, mbRead));
    ASSERT_TRUE(BuildModbusFrame({"0011"}, 1234, 'W', plain(), false, mbWrite));
    ASSERT_TRUE(BuildModbusFrame({"0011"}, 0, 'R', numbered(12), false, mbNumbered));
    ASSERT_TRUE(BuildModbusFrame({"0011"}, 1234, 'W', broadcast(), false, mbBroadcast));
    ASSERT_TRUE(BuildInverterFrame({"FC10"}, 1, 'W', plain(), fcWrite));
    ASSERT_TRUE(BuildModbusFrame({"FC10"}, 0, 'R', plain(), false, fcMbRead));
    ASSERT_TRUE(BuildModbusFrame({"FC10"}, 1, 'W', plain(), false, fcMbWrite));

    // fixCrc: the case is about the content, so the test gives it a right CRC.
    struct Case {
        const char* what;
        Protocol proto;
        const Request* req;
        const char* reply;
        // With this set, the last two bytes in the string are mere placeholders that the loop
        // overwrites, so the string must already have its full length. The refused rows with it
        // fail on their content, not on a wrong CRC: the padded exception has the right length but
        // function 83 instead of 03.
        bool fixCrc;
        bool good;
    } cases[] = {
        {"maker reply 100", Protocol::Maker, &read, "2F5200110064F6", false, true},
        {"extra bytes after it", Protocol::Maker, &read, "2F5200110064F6AA55", false, true},
        {"lower-case command letter", Protocol::Maker, &read, "2F720011006416", false, true},
        {"bad sum", Protocol::Maker, &read, "2F5200110064F7", false, false},
        {"short", Protocol::Maker, &read, "2F5200110064", false, false},
        {"empty", Protocol::Maker, &read, "", false, false},
        {"answers another parameter", Protocol::Maker, &read, "2F5200120064F7", false, false},
        {"answers another command", Protocol::Maker, &read, "2F5700110064FB", false, false},
        {"another start byte", Protocol::Maker, &read, "2E5200110064F5", false, false},
        {"garbage first", Protocol::Maker, &read, "002F5200110064F6", false, false},
        {"echo of the P", Protocol::Maker, &write, "2F0550001104D26B", false, true},
        {"P answered by an R", Protocol::Maker, &write, "2F0552001104D26D", false, false},
        {"4-byte numbered", Protocol::Maker, &wideNumbered, "2F0C4C520011FFFFFFFFE6", false, true},
        {"4-byte reply without the L", Protocol::Maker, &wideNumbered, "2F0C52520011FFFFFFFFEC", false, false},
        {"FC10: last byte not a sum", Protocol::Maker, &longRead, "2F52FC100064000000000000000000", false, true},
        {"FC10: still its own number", Protocol::Maker, &longRead, "2F52FC110064000000000000000000", false, false},
        {"FC10: 14 bytes are short", Protocol::Maker, &longRead, "2F52FC1000640000000000000000", false, false},
        // Every reply about FC10 goes without its sum or CRC check, but must answer.
        {"FC10 write: bad sum", Protocol::Maker, &fcWrite, "2F57FC100001FF", false, true},
        {"FC10 write: another number", Protocol::Maker, &fcWrite, "2F57FC110001FF", false, false},
        {"FC10 MODBUS read: bad CRC", Protocol::Modbus, &fcMbRead, "FB0302006400FF", false, true},
        {"FC10 MODBUS write: bad CRC", Protocol::Modbus, &fcMbWrite, "FB06FC10000100FF", false, true},
        {"FC10 MODBUS write: another register", Protocol::Modbus, &fcMbWrite, "FB06FC11000100FF", false, false},
        {"FC10 MODBUS: exception", Protocol::Modbus, &fcMbRead, "FB830200FF", false, false},
        {"MODBUS reply 100", Protocol::Modbus, &mbRead, "FB0302006461BB", false, true},
        {"bad CRC", Protocol::Modbus, &mbRead, "FB0302006461BC", false, false},
        {"other address", Protocol::Modbus, &mbNumbered, "FB0302006461BB", false, false},
        {"own address", Protocol::Modbus, &mbNumbered, "0C03020064FFFF", true, true},
        {"exception reply", Protocol::Modbus, &mbRead, "FB8302F0F0", false, false},
        {"exception padded to length", Protocol::Modbus, &mbRead, "FB830200000000", true, false},
        {"byte count 3", Protocol::Modbus, &mbRead, "FB03030064FFFF", true, false},
        {"write echo", Protocol::Modbus, &mbWrite, "FB06001104D24F08", false, true},
        {"read reply to a write", Protocol::Modbus, &mbWrite, "FB0302006400FFFF", true, false},
        {"echo of another register", Protocol::Modbus, &mbWrite, "FB06001204D2FFFF", true, false},
        {"echo of another value", Protocol::Modbus, &mbWrite, "FB06001104D3FFFF", true, false},
        {"another inverter number's echo", Protocol::Maker, &write, "2F0650001104D26C", false, false},
        {"another inverter number's reply", Protocol::Maker, &wideNumbered, "2F0D4C520011FFFFFFFFE7", false, false},
        {"broadcast write expects nothing", Protocol::Modbus, &mbBroadcast, "", false, true},
    };
    for (const Case& c : cases) {
        QByteArray reply = hex(c.reply);
        if (c.fixCrc) {
            const int n = int(reply.size());
            const quint16 crc = Crc16(reply, n - 2);
            // Low byte first, as the CRC stands on the wire.
            reply[n - 2] = char(crc & 0xFF);
            reply[n - 1] = char(crc >> 8);
        }
        EXPECT_EQ(CheckReply(c.proto, *c.req, reply), c.good) << c.what << ": " << qPrintable(HexBytes(reply));
    }
}

// The parsers only find and return the value; whether the reply belongs to the request is for
// CheckReply. The FC10 reply is read here with the parameter given as 0011 and still gives 100.
TEST(Frames, ParsersGiveUnsignedValues) {
    struct Case {
        const char* what;
        const char* reply;
        bool fourByte;
        // Addressing and width decide where the data begin: after 4 bytes in a plain reply, one
        // later with an address byte and one later again with the 4C. The numbered 4-byte reply
        // thus has its value from the seventh byte on.
        Addressing a;
        // The parsers do not apply a sign: FFFF comes back as 65535, not -1, so a signed parameter
        // has to be converted by the caller.
        quint32 value;
    } cases[] = {
        {"100", "2F5200110064F6", false, plain(), 100},
        {"numbered", "2F0550001104D26B", false, numbered(5), 1234},
        {"broadcast", "2FFF520011FFFF8F", false, broadcast(), 65535},
        {"4-byte all bits", "2F4C520011FFFFFFFFDA", true, plain(), 0xFFFFFFFFu},
        {"4-byte 2^31", "2F0C4C520011800000006A", true, numbered(12), 0x80000000u},
        {"FC10 long reply", "2F52FC100064000000000000000000", false, plain(), 100},
    };
    for (const Case& c : cases) {
        bool error = false;
        EXPECT_EQ(ParseInverterReply(hex(c.reply), {"0011", c.fourByte}, c.a, error), c.value) << c.what;
        EXPECT_FALSE(error) << c.what;
    }

    // An error set before the call stays set and makes even a sound reply give 0. Several parses
    // can so share one flag and be judged at the end, but it has to be false before the first.
    bool error = true;
    EXPECT_EQ(ParseInverterReply(hex("2F5200110064F6"), {"0011"}, plain(), error), 0u);
    EXPECT_TRUE(error);
    error = false;
    EXPECT_EQ(ParseInverterReply(hex("2F4C520011FFFF"), {"0011", true}, plain(), error), 0u);
    EXPECT_TRUE(error) << "too short for four data bytes";

    // The value is taken from a read reply (function 03) or a write echo (06). An exception,
    // another function or a reply cut short sets the error and gives 0, so a 0 means something
    // only together with the flag.
    struct Mb {
        const char* reply;
        quint32 value;
        bool error;
    } mbs[] = {
        {"FB0302006461BB", 100, false},
        {"FB0302FFFF61E0", 65535, false},
        {"FB06001104D24F08", 1234, false},
        {"FB8302F0F0", 0, true},
        {"FB10001104D24F08", 0, true},
        {"FB0302", 0, true},
        {"", 0, true},
    };
    for (const Mb& m : mbs) {
        bool err = false;
        EXPECT_EQ(ParseModbusReply(hex(m.reply), err), m.value) << m.reply;
        EXPECT_EQ(err, m.error) << m.reply;
    }
    // The MODBUS parser treats an error from before in the same way as the maker one.
    error = true;
    EXPECT_EQ(ParseModbusReply(hex("FB0302006461BB"), error), 0u);
    EXPECT_TRUE(error);
}

// Where a reply can begin in what came: bytes that cannot be its head are passed
// over; a head that came in part is kept, a late reply to another parameter's
// request (maker) is no head of this one's.
TEST(Frames, AReplyBeginsWhereItsKnownHeadFits) {
    Request read, wideNumbered, anyNumber, mbRead;
    ASSERT_TRUE(BuildInverterFrame({"0011"}, 0, 'R', plain(), read));
    ASSERT_TRUE(BuildInverterFrame({"0011", true}, 0, 'R', numbered(12), wideNumbered));
    // After a broadcast it is not known which inverter will answer, so any byte passes in the
    // place of the number, here 07.
    ASSERT_TRUE(BuildInverterFrame({"0011"}, 0, 'R', broadcast(), anyNumber));
    // A MODBUS read reply does not name its register, so its head is only the address and the
    // function, 03 or 83 for an exception. A late reply to another read from the same address
    // cannot be told apart here.
    ASSERT_TRUE(BuildModbusFrame({"0011"}, 0, 'R', plain(), false, mbRead));
    struct Case {
        const char* what;
        Protocol proto;
        const Request* req;
        const char* bytes;
        // The number of leading bytes to drop. If nothing fits it is the whole length, 3 for
        // 0000A5; a head cut off at the end, such as 2F52, gives its own position so that the rest
        // can still arrive. In 2F2F520011 the first 2F is dropped because the command letter does
        // not follow it.
        int start;
    } cases[] = {
        {"the reply at once", Protocol::Maker, &read, "2F5200110064F6", 0},
        {"two added bytes first", Protocol::Maker, &read, "00002F5200110064F6", 2},
        {"a lower-case command letter", Protocol::Maker, &read, "A52F7200110064", 1},
        {"a stray start byte", Protocol::Maker, &read, "2F2F520011", 1},
        {"the head in part", Protocol::Maker, &read, "00002F52", 2},
        {"another parameter's reply first", Protocol::Maker, &read, "2F52000100641F2F5200110064F6", 7},
        {"nothing that fits", Protocol::Maker, &read, "0000A5", 3},
        {"its number and width", Protocol::Maker, &wideNumbered, "2F0D4C52002F0C4C520011", 5},
        {"any number after a broadcast", Protocol::Maker, &anyNumber, "002F07520011", 1},
        {"MODBUS answer", Protocol::Modbus, &mbRead, "0000FB030200", 2},
        {"MODBUS exception", Protocol::Modbus, &mbRead, "A5FB8302", 1},
        {"MODBUS another address", Protocol::Modbus, &mbRead, "0103FB03", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplyStartIn(c.proto, *c.req, hex(c.bytes)), c.start) << c.what;
}
