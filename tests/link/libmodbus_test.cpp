// Our MODBUS-RTU frames against an independent implementation: libmodbus and the
// link session take turns on the simulated inverter's line, each writing what the
// other reads, and their requests for the same write are compared byte for byte.
#include <gtest/gtest.h>

#include <modbus.h>

#include <memory>

#include "inverter_sim.h"
#include "link/comm_settings.h"
#include "link/session.h"
#include "support/link_fixture.h"

using qlink::Protocol;

namespace {

struct ModbusClose {
    void operator()(modbus_t* ctx) const {
        modbus_close(ctx);
        modbus_free(ctx);
    }
};
using Context = std::unique_ptr<modbus_t, ModbusClose>;

class AgainstLibmodbus : public ::testing::Test {
protected:
    void SetUp() override {
        sim::SimConfig cfg = testing_ui::LinkFixtureConfig();
        cfg.inverterNumber = kNumber;
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(Protocol::Modbus, &error)) << qPrintable(error);
        qlink::CommSettings s;
        s.protocol = int(Protocol::Modbus);
        s.baudRate = 4;  // 19200
        s.replyTimeoutMs = 1000;
        qlink::LinkConfig c = qlink::ConfigFromSettings(s, inv.deviceName());
        // libmodbus addresses slaves 1 to 247 only: both use the inverter's own number.
        c.addressing = {true, false, kNumber};
        session.setConfig(c);
    }

    // One side at a time owns the line, so that neither reads the other's reply.
    qlink::TransferOutcome ours(const qlink::ParamRef& p, bool isSigned, const QString& value, char command) {
        EXPECT_TRUE(session.open()) << qPrintable(session.errorString());
        const qlink::TransferOutcome r = session.transfer(p, isSigned, value, command);
        session.close();
        return r;
    }
    Context theirs() {
        Context ctx(modbus_new_rtu(inv.deviceName().toLocal8Bit().constData(), 19200, 'E', 8, 1));
        EXPECT_TRUE(ctx);
        if (!ctx) return ctx;
        EXPECT_EQ(modbus_set_slave(ctx.get(), kNumber), 0);
        EXPECT_EQ(modbus_set_response_timeout(ctx.get(), 1, 0), 0);
        EXPECT_EQ(modbus_connect(ctx.get()), 0) << modbus_strerror(errno);
        return ctx;
    }

    static constexpr int kNumber = 5;
    sim::InverterSim inv;
    qlink::LinkSession session;
};

// LK1: 0012 2-byte signed, 0013 4-byte signed, 0014 4-byte unsigned.
TEST_F(AgainstLibmodbus, RegistersMeanTheSameValueBothWays) {
    struct Case {
        const char* com;
        bool fourByte;
        bool isSigned;
        qint32 value;
    } cases[] = {
        {"0013", true, true, -1235}, {"0013", true, true, -32768}, {"0013", true, true, 32767},
        {"0013", true, true, -1},    {"0012", false, true, -5},    {"0014", true, false, 65535},
        {"0014", true, false, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.com) + " = " + std::to_string(c.value));
        const qlink::ParamRef p{c.com, c.fourByte};
        const int address = QString(c.com).toInt(nullptr, 16);
        // What the session hands on for a register: the parameter's width and sign.
        const quint32 handedOn = c.fourByte && c.isSigned ? quint32(c.value) : quint32(quint16(c.value));

        // We write, libmodbus reads.
        inv.setValue(c.com, 0);
        const qlink::TransferOutcome w = ours(p, c.isSigned, QString::number(c.value), 'W');
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.value, handedOn);
        const QByteArray ourRequest = inv.log().back().bytes;
        {
            Context ctx = theirs();
            ASSERT_TRUE(ctx);
            uint16_t reg = 0;
            ASSERT_EQ(modbus_read_registers(ctx.get(), address, 1, &reg), 1) << modbus_strerror(errno);
            EXPECT_EQ(c.isSigned ? qint32(int16_t(reg)) : qint32(reg), c.value);
        }

        // libmodbus writes the same value: the same request; we read it back.
        inv.setValue(c.com, 0);
        {
            Context ctx = theirs();
            ASSERT_TRUE(ctx);
            ASSERT_EQ(modbus_write_register(ctx.get(), address, uint16_t(c.value)), 1) << modbus_strerror(errno);
        }
        EXPECT_EQ(inv.log().back().bytes, ourRequest);
        EXPECT_EQ(inv.value(c.com), c.value);
        const qlink::TransferOutcome r = ours(p, c.isSigned, {}, 'R');
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.value, handedOn);
    }
}

}  // namespace
