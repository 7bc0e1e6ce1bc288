#pragma once
// The serial line as the program opens it, for a test to put its own behaviour in
// front of: every call goes on to the real transport unless a test overrides it.
#include "link/serial_transport.h"

namespace testing_ui {

class ForwardingLine : public qlink::SerialTransport {
public:
    bool open(const QString& device, const qlink::LineSettings& line) override { return real_.open(device, line); }
    bool isOpen() const override { return real_.isOpen(); }
    void close() override { real_.close(); }
    QString errorString() const override { return real_.errorString(); }
    bool purge() override { return real_.purge(); }
    bool setRts(bool on) override { return real_.setRts(on); }
    bool write(const QByteArray& data) override { return real_.write(data); }
    bool waitWritten(const QDeadlineTimer& deadline) override { return real_.waitWritten(deadline); }
    qint64 bytesAvailable() const override { return real_.bytesAvailable(); }
    bool waitForMore(const QDeadlineTimer& deadline) override { return real_.waitForMore(deadline); }
    QByteArray peek(qint64 n) override { return real_.peek(n); }
    QByteArray read(qint64 n) override { return real_.read(n); }
    bool waitForBytes(qint64 n, const QDeadlineTimer& deadline) override { return real_.waitForBytes(n, deadline); }
    QByteArray drain() override { return real_.drain(); }
    bool lost() const override { return real_.lost(); }
    void setWaitStop(qlink::WaitStop* stop) override {
        SerialTransport::setWaitStop(stop);
        real_.setWaitStop(stop);
    }

protected:
    qlink::QtSerialTransport real_;
};

}  // namespace testing_ui
