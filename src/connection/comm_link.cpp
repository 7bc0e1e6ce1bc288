// The communication setup form's link members: they forward to the link session and
// drive the line indicator.
#include "connection/comm_setup.h"
#include "store/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/message_box.h"
#include "link/link_state.h"

using namespace qlink;
using namespace store;

namespace connection {

quint8 TRSset::HexPairToByte(QChar first, QChar second) { return qlink::HexPairToByte(first, second); }
quint8 TRSset::CheckSum8(const QByteArray& bytes, int lastIndex) { return qlink::CheckSum8(bytes, lastIndex); }
quint16 TRSset::Crc16(const QByteArray& bytes, int count) { return qlink::Crc16(bytes, count); }

void TRSset::SetLineImage(int image) {
    lineImage_ = image;
    emit lineImageChanged(image);
}

void TRSset::Timer1Timer() {
    SetLineImage(1);
    Timer1->stop();
}

void TRSset::ClosePort() {
    session_.close();
    PortOpen = false;
}

int TRSset::OpenPort() {
    ClosePort();
    UpdateLinkConfig();
    PortName = session_.config().device;
    if (!session_.open()) {
        ui::messageBox(Msg(28), MsgCaption, ui::MsgIcon::None, ui::MsgButtons::Ok);
        SetLineImage(0);
        return 1;
    }
    PortOpen = true;
    return 0;
}

qint64 TRSset::ModbusQuietUs() const { return qlink::ModbusQuietUs(session_.config()); }

void TRSset::UpdateLinkConfig() {
    qlink::LinkConfig c = session_.config();
    c.device = PortDevice();
    c.line = LineSettings();
    c.protocol = ProtocolIndex() == 1 ? qlink::Protocol::Modbus : qlink::Protocol::Maker;
    c.addressing = {AppendNo->isChecked(), Douhou->isChecked(), UpDown1->position()};
    c.replyTimeoutMs = ReplyTimeoutMs;
    c.quietTimeMs = QuietTimeMs;
    session_.setConfig(c);
}

bool TRSset::OpenAndCheckLink() {
    if (OpenPort() != 0) {
        emit transferCommandsEnabled(false);
        emit meterSettingEnabled(false);
        return false;
    }
    emit meterSettingEnabled(true);
    TransferParameter(FindParaIndex("0000"), QString(), CommError, "R");
    emit transferCommandsEnabled(!CommError);
    return !CommError;
}

void TRSset::CheckTypeForm() {}

QString TRSset::TypeNameFromCode(const QString&) { return QStringLiteral("Err"); }

QString TRSset::CapacityNameFromCode(const QString&, const QString&) { return QStringLiteral("Err"); }

quint32 TRSset::TransferParameter(int index, const QString& valueText, bool& commError, const QString& command) {
    SetLineImage(2);
    Timer1->stop();
    Timer1->start();
    commError = false;

    qlink::TransferOutcome r;
    if (Parameters && index >= 0 && index + 1 < Parameters->ParaDat->rowCount()) {
        const qlink::ParamRef p{ParaCell(PD_ComNo, index), ParaCell(PD_Byte, index).trimmed().toInt() == 4};
        // Only the three commands go on the wire; anything else is refused by the builders.
        const QChar cmd = command.size() == 1 ? command[0] : QChar();
        if (!p.comNo.isEmpty())
            r = session_.transfer(p, ValueCell(UP_LValue, index).toLongLong() < 0, valueText, cmd);
        ParaWidth = p.fourByte ? 4 : 2;
        LongReplyFlag = r.request.longReply;
        ModbusAddress = r.request.modbusAddress;
    }

    if (!r.ok) {
        commError = true;
        SetLineImage(0);
        Timer1->stop();
        return 0;
    }
    return r.value;
}

}  // namespace connection
