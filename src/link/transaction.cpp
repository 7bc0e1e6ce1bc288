// The port and the single request/reply transaction of the communication setup form.
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "link/comm_setup.h"
#include "link/frames.h"
#include "store/data_form.h"
#include "store/run_state.h"
#include "ui/message_box.h"

namespace {

// Raises RTS for the scope of a request and lowers it however the scope is left.
// A device without the line (a pseudo-terminal) is no failure.
class RtsRaised {
public:
    explicit RtsRaised(qlink::SerialTransport& port) : port_(port) { port_.setRts(true); }
    ~RtsRaised() { port_.setRts(false); }
    RtsRaised(const RtsRaised&) = delete;
    RtsRaised& operator=(const RtsRaised&) = delete;

private:
    qlink::SerialTransport& port_;
};

QDeadlineTimer deadlineAfterUs(qint64 startNs, qint64 us) {
    QDeadlineTimer d;
    d.setPreciseDeadline(0, startNs + us * 1000);
    return d;
}

void sleepUntilUs(const QElapsedTimer& clock, qint64 us) {
    const qint64 left = us - clock.nsecsElapsed() / 1000;
    if (left > 0) QThread::usleep(static_cast<unsigned long>(left));
}

}  // namespace

quint8 TRSset::HexPairToByte(QChar first, QChar second) { return qlink::HexPairToByte(first, second); }
quint8 TRSset::CheckSum8(const QByteArray& bytes, int lastIndex) { return qlink::CheckSum8(bytes, lastIndex); }
quint16 TRSset::Crc16(const QByteArray& bytes, int count) { return qlink::Crc16(bytes, count); }

void TRSset::SetLineImage(int image) {
    lineImage_ = image;
    if (Main) {
        Main->SetLineImage(image);
        // The thread blocks during the transaction: show "busy" now, not after it.
        if (image == 2) Main->ToolBline->repaint();
    }
    emit lineImageChanged(image);
}

void TRSset::Timer1Timer() {
    SetLineImage(1);
    Timer1->stop();
}

void TRSset::ClosePort() {
    if (port_) port_->close();
    port_.reset();
    PortOpen = false;
}

int TRSset::OpenPort() {
    ClosePort();
    PortName = PortDevice();
    auto port = qlink::makeTransport();
    if (!port->open(PortName, LineSettings())) {
        ui::messageBox(Msg(28), MsgCaption, ui::MsgIcon::None, ui::MsgButtons::Ok);
        SetLineImage(0);
        return 1;
    }
    port_ = std::move(port);
    PortOpen = true;
    return 0;
}

qint64 TRSset::ModbusQuietUs() const {
    // MODBUS-RTU ends a frame after 3.5 characters of silence; the table's values
    // fall short of that at the slow rates.
    const qint64 frameGap = static_cast<qint64>(std::ceil(3.5 * LineSettings().wireTimeUs(1)));
    return std::max<qint64>(qint64(QuietTimeMs) * 1000, frameGap);
}

quint32 TRSset::TransferParameter(int index, const QString& valueText, bool& commError, const QString& command) {
    SetLineImage(2);
    Timer1->stop();
    Timer1->start();
    commError = false;

    quint32 value = 0;
    bool done = false;
    [&] {
        if (!Parameters || index < 0 || index + 1 >= Parameters->ParaDat->rowCount()) return;
        const qlink::ParamRef p{ParaCell(PD_ComNo, index), ParaCell(PD_Byte, index).trimmed().toInt() == 4};
        if (p.comNo.isEmpty()) return;
        const qlink::Protocol proto = ProtocolIndex() == 1 ? qlink::Protocol::Modbus : qlink::Protocol::Maker;
        const qlink::Addressing a{AppendNo->isChecked(), Douhou->isChecked(), UpDown1->position()};
        // Only the three commands go on the wire; anything else is refused by the builders.
        const QChar cmd = command.size() == 1 ? command[0] : QChar();
        qint32 bits = 0;
        const bool wide = proto == qlink::Protocol::Maker && p.fourByte;
        if (cmd != QLatin1Char('R') && !qlink::WireValueFromText(valueText, wide, bits)) return;

        qlink::Request req;
        const bool built = proto == qlink::Protocol::Maker
                               ? qlink::BuildInverterFrame(p, bits, cmd, a, req)
                               : qlink::BuildModbusFrame(p, bits, cmd, a, ValueCell(UP_LValue, index).toLongLong() < 0, req);
        ParaWidth = p.fourByte ? 4 : 2;
        LongReplyFlag = req.longReply;
        ModbusAddress = req.modbusAddress;
        if (!built || !port_ || !port_->isOpen()) return;

        const qlink::LineSettings line = LineSettings();
        const qint64 requestUs = line.wireTimeUs(static_cast<int>(req.bytes.size()));
        const qint64 timeoutUs = qint64(ReplyTimeoutMs) * 1000;
        QElapsedTimer clock;
        clock.start();
        const qint64 startNs = QDeadlineTimer::current().deadlineNSecs();

        port_->purge();
        RtsRaised rts(*port_);
        // A line that does not take the request within its wire time plus the reply
        // time-out is stuck: the transaction fails instead of waiting for ever.
        if (!port_->write(req.bytes) || !port_->waitWritten(deadlineAfterUs(startNs, requestUs + timeoutUs))) return;
        // The reply time-out runs from the moment the request has left the line.
        const qint64 sentUs = std::max(clock.nsecsElapsed() / 1000, requestUs);

        if (!req.expectsReply) {  // a MODBUS broadcast write: nobody answers
            sleepUntilUs(clock, sentUs + ModbusQuietUs());
            value = static_cast<quint32>(bits) & 0xFFFFu;
            done = true;
            return;
        }

        const QDeadlineTimer replyDeadline = deadlineAfterUs(startNs, sentUs + timeoutUs);
        const qint64 expected = req.expectedReplyLength;
        bool complete = false;
        for (;;) {
            const qint64 have = port_->bytesAvailable();
            if (have >= expected) {
                complete = true;
                break;
            }
            // A MODBUS exception reply (function | 0x80, 5 bytes) is shorter than any
            // answer: take it as soon as it is whole rather than wait for the time-out.
            if (proto == qlink::Protocol::Modbus && have >= 5 && (quint8(port_->peek(2).at(1)) & 0x80)) {
                complete = true;
                break;
            }
            if (!port_->waitForMore(replyDeadline)) break;
        }
        if (!complete) return;  // time-out: no quiet time
        const QByteArray reply = port_->read(32);
        const bool valid = qlink::CheckReply(proto, req, reply);
        if (proto == qlink::Protocol::Modbus) sleepUntilUs(clock, clock.nsecsElapsed() / 1000 + ModbusQuietUs());
        if (!valid) return;
        bool error = false;
        value = proto == qlink::Protocol::Maker ? qlink::ParseInverterReply(reply, p, a, error)
                                                : qlink::ParseModbusReply(reply, error);
        done = !error;
    }();

    if (!done) {
        commError = true;
        value = 0;
        SetLineImage(0);
        Timer1->stop();
    }
    return value;
}
