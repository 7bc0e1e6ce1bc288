#pragma once
// A link session open on a virtual world of its own; the port it opens is the
// virtual line, or the one a test makes for that world (a line it can unplug).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "link/session.h"
#include "support/virtual_line.h"

namespace testing_ui {

class SessionOnVirtualLine {
public:
    using MakeLine = std::function<std::unique_ptr<qlink::SerialTransport>(VirtualWorld&)>;

    explicit SessionOnVirtualLine(const DeviceScript& d, int timeoutMs = 200, qint32 baud = 19200,
                                  HandOver way = HandOver::fromEnvironment(), MakeLine make = {},
                                  qlink::Addressing addressing = {})
        : world(d, baud, way), make_(std::move(make)) {
        before_ = qlink::setTransportFactory([this]() -> std::unique_ptr<qlink::SerialTransport> {
            if (make_) return make_(world);
            return std::make_unique<VirtualLine>(world);
        });
        qlink::LinkConfig c;
        c.device = QStringLiteral("virtual");
        c.line = world.line();
        c.protocol = d.protocol;
        c.addressing = addressing;
        c.replyTimeoutMs = timeoutMs;
        session.setConfig(c);
        EXPECT_TRUE(session.open());
    }
    ~SessionOnVirtualLine() {
        session.close();
        qlink::setTransportFactory(before_);
    }
    SessionOnVirtualLine(const SessionOnVirtualLine&) = delete;
    SessionOnVirtualLine& operator=(const SessionOnVirtualLine&) = delete;

    VirtualWorld world;
    qlink::LinkSession session;

private:
    MakeLine make_;
    qlink::TransportFactory before_;
};

}  // namespace testing_ui
