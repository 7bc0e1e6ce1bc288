// The start-up link: the port scan, the shortened repeat probe and the detection of
// port, line settings and protocol, against the simulated inverter. A wrapped port
// lets the inverter hear only one line setting, as a real line would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "inverter_sim.h"
#include "link/startup_link.h"
#include "support/forwarding_line.h"

using namespace qlink;

namespace {

struct Written {
    LineSettings line;
    QByteArray bytes;
};

// A port whose bytes reach the inverter only at one baud rate and parity (always,
// when none is set); every write is recorded with the line it went out on.
class LineFilter : public testing_ui::ForwardingLine {
public:
    LineFilter(std::vector<Written>* log, std::optional<std::pair<int, LineParity>> hears)
        : log_(log), hears_(hears) {}
    bool open(const QString& device, const LineSettings& line) override {
        line_ = line;
        return real_.open(device, line);
    }
    bool write(const QByteArray& data) override {
        log_->push_back({line_, data});
        if (hears_ && (hears_->first != line_.baudRate || hears_->second != line_.parity)) return true;
        return real_.write(data);
    }

private:
    std::vector<Written>* log_;
    std::optional<std::pair<int, LineParity>> hears_;
    LineSettings line_;
};

class StartupDetection : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory the test program runs with, put back at the end.
        oldFactory_ = setTransportFactory({});
        setTransportFactory(oldFactory_);
    }
    void TearDown() override {
        setTransportFactory(oldFactory_);
        inv.stop();
    }
    void start(Protocol proto, std::optional<std::pair<int, LineParity>> hears = std::nullopt) {
        sim::SimConfig cfg;
        cfg.workDir = QDT_FIXTURES "/sim";
        cfg.type = "SX1";
        cfg.cpu = "100";
        cfg.capacity = "4-1A5";
        QString error;
        ASSERT_TRUE(inv.load(cfg, &error)) << qPrintable(error);
        ASSERT_TRUE(inv.start(proto, &error)) << qPrintable(error);
        setTransportFactory([this, hears] { return std::make_unique<LineFilter>(&written, hears); });
        ports = {{"COM1", 0, "/nonexistent/ttyQ0"}, {"COM2", 1, inv.deviceName()}};
        ASSERT_EQ(link->ScanPorts(ports), 1);
        written.clear();
    }
    int probesOf(bool shortened) const {
        int n = 0;
        for (const Written& w : written) n += (quint8(w.bytes.at(0)) == MakerStart || quint8(w.bytes.at(0)) == 0xFB) != shortened;
        return n;
    }

    sim::InverterSim inv;
    TransportFactory oldFactory_;
    std::unique_ptr<StartupLink> link = std::make_unique<StartupLink>(60);  // short time-outs keep failures quick
    QList<StartupPort> ports;
    std::vector<Written> written;
};

TEST(StartupFrames, TheTrialsAndTheShortenedRepeatProbe) {
    // 9600, 1200, 2400, 4800, 19200 bps with even, odd, then no parity; maker only.
    const int bauds[] = {3, 0, 1, 2, 4};
    const int parities[] = {1, 2, 0};
    for (int t = 0; t < DetectionTrialCount; ++t) {
        EXPECT_EQ(DetectionTrials()[t].baud, bauds[t % 5]) << t;
        EXPECT_EQ(DetectionTrials()[t].parity, parities[t / 5]) << t;
        EXPECT_EQ(DetectionTrials()[t].protocol, 0) << t;
    }

    Request maker, modbus;
    ASSERT_TRUE(BuildInverterFrame({"0000"}, 0, 'R', {}, maker));
    ASSERT_TRUE(BuildModbusFrame({"0000"}, 0, 'R', {}, false, modbus));
    // Maker: without "/", the sum over the bytes sent.
    EXPECT_EQ(HexBytes(ShortenedRequest(maker.bytes, Protocol::Maker)), "52 00 00 52");
    // MODBUS: without the address; the CRC over the five bytes and a zero byte.
    const QByteArray m = ShortenedRequest(modbus.bytes, Protocol::Modbus);
    ASSERT_EQ(m.size(), 7);
    EXPECT_EQ(m.left(5), modbus.bytes.mid(1, 5));
    const quint16 crc = Crc16(m.left(5) + QByteArray(1, '\0'), 6);
    EXPECT_EQ(quint8(m.at(5)), crc & 0xFF);
    EXPECT_EQ(quint8(m.at(6)), crc >> 8);
    EXPECT_NE(crc, Crc16(m.left(5), 5));
}

TEST_F(StartupDetection, TheScanKeepsThePortsThatOpenAndLeavesNoneOpen) {
    start(Protocol::Maker);
    ASSERT_EQ(link->usablePorts().size(), 1);
    EXPECT_EQ(link->usablePorts()[0].device, inv.deviceName());
    EXPECT_EQ(link->usablePorts()[0].name, "COM2");
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(link->ScanPorts({{"COM1", 0, "/nonexistent/ttyQ0"}}), 0);
    EXPECT_TRUE(link->usablePorts().isEmpty());
}

TEST_F(StartupDetection, SavedSettingsThatWorkCostOneRead) {
    for (Protocol proto : {Protocol::Maker, Protocol::Modbus}) {
        SCOPED_TRACE(int(proto));
        inv.stop();
        start(proto);
        // 38400 bps and MODBUS-RTU are reached through the saved settings only.
        const DetectionResult r = link->DetectLink(0, 5, 2, int(proto));
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.portIndex, 0);
        EXPECT_EQ(r.baud, 5);
        EXPECT_EQ(r.parity, 2);
        EXPECT_EQ(r.protocol, int(proto));
        EXPECT_EQ(link->requestsSent(), 1);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].line.baudRate, 38400);
        EXPECT_EQ(written[0].line.dataBits, 8);
        EXPECT_TRUE(link->isOpen());  // left open for the reads that follow
        link = std::make_unique<StartupLink>(60);
        link->ScanPorts(ports);
        written.clear();
    }
}

TEST_F(StartupDetection, TrialsFindAnotherBaudRateAndParity) {
    start(Protocol::Maker, std::pair{4800, LineParity::Odd});
    const DetectionResult r = link->DetectLink(0, 3, 1, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.baud, 2);
    EXPECT_EQ(r.parity, 2);
    EXPECT_EQ(r.protocol, 0);
    // The saved settings and eight trials failed, each followed by its shortened
    // repeat; the ninth trial (4800 bps, odd) answered.
    EXPECT_EQ(probesOf(false), 10);
    EXPECT_EQ(probesOf(true), 9);
    EXPECT_EQ(HexBytes(written[1].bytes), "52 00 00 52");
    EXPECT_EQ(written.back().line.baudRate, 4800);
    EXPECT_EQ(written.back().line.parity, LineParity::Odd);
}

TEST_F(StartupDetection, SavedModbusThatFailsRepeatsAsModbusThenTriesTheMakerProtocol) {
    start(Protocol::Maker);
    const DetectionResult r = link->DetectLink(0, 4, 0, 1);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.protocol, 0);
    EXPECT_EQ(r.baud, 3);
    EXPECT_EQ(r.parity, 1);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(quint8(written[0].bytes.at(0)), 0xFB);
    EXPECT_EQ(written[1].bytes.size(), 7);  // the MODBUS read without its address
    EXPECT_EQ(written[1].bytes.at(0), char(ModbusRead));
    EXPECT_EQ(quint8(written[2].bytes.at(0)), MakerStart);
}

TEST_F(StartupDetection, NoAnswerAnywhereMarksNothingFound) {
    // An inverter at 38400 bps is never reached by the trials.
    start(Protocol::Maker, std::pair{38400, LineParity::Even});
    link = std::make_unique<StartupLink>(25);
    link->ScanPorts(ports);
    const DetectionResult r = link->DetectLink(0, 3, 1, 0);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.baud, NothingFound);
    EXPECT_EQ(r.parity, NothingFound);
    EXPECT_EQ(r.protocol, NothingFound);
    // Saved settings, 15 trials on the saved port, 15 on every usable port: each
    // failed probe with its repeat.
    EXPECT_EQ(link->requestsSent(), 2 + 30 + 30);
    EXPECT_FALSE(link->isOpen());

    // Without a saved port the trials start at the first usable port.
    link = std::make_unique<StartupLink>(25);
    link->ScanPorts(ports);
    EXPECT_FALSE(link->DetectLink(-1, 3, 1, 0).found);
    EXPECT_EQ(link->requestsSent(), 30);
}

}  // namespace
