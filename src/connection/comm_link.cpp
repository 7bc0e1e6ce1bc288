// The communication setup form's link members: they forward to the link session and
// drive the line indicator.
#include "connection/comm_setup.h"
#include "table/data_form.h"
#include "table/para_io.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/message_box.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "platform/ini_file.h"

using namespace qlink;
using namespace store;
using namespace table;

namespace connection {

quint8 TRSset::HexPairToByte(QChar first, QChar second) { return qlink::HexPairToByte(first, second); }
quint8 TRSset::CheckSum8(const QByteArray& bytes, int lastIndex) { return qlink::CheckSum8(bytes, lastIndex); }
quint16 TRSset::Crc16(const QByteArray& bytes, int count) { return qlink::Crc16(bytes, count); }

void TRSset::SetLineImage(int image) {
    lineImage_ = image;
    emit lineImageChanged(image);
}

void TRSset::Timer1Timer() {
    Timer1->stop();
    // A transaction's wait lets the timer in: idle is shown once it has ended.
    if (transacting_) {
        idleDue_ = true;
        return;
    }
    SetLineImage(1);
}

void TRSset::ShowLineFailed() {
    SetLineImage(0);
    Timer1->stop();
    idleDue_ = false;
}

// After a transaction that leaves the indicator busy: Timer1 runs on, or it fired
// during the wait, and idle follows as soon as the thread is idle again (unless
// another transaction has begun by then).
void TRSset::IdleWhenDue() {
    if (!idleDue_) return;
    idleDue_ = false;
    QTimer::singleShot(0, this, [this, transaction = transactions_] {
        if (transaction == transactions_ && !transacting_ && lineImage_ == 2) SetLineImage(1);
    });
}

void TRSset::ClosePort() {
    session_.close();
    PortOpen = false;
}

void TRSset::StartLineAfresh() { session_.startAfresh(); }

int TRSset::OpenPort(PortBox box) {
    ClosePort();
    UpdateLinkConfig();
    PortName = session_.config().device;
    if (!session_.open()) {
        if (box == PortBox::Show)
            ui::messageBox(WithLinkHint(Msg(28)), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        ShowLineFailed();
        emit portOpened(false);
        return 1;
    }
    PortOpen = true;
    emit portOpened(true);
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

bool TRSset::OpenAndCheckLink(PortBox box) {
    if (OpenPort(box) != 0) {
        emit transferCommandsEnabled(false);
        emit meterSettingEnabled(false);
        return false;
    }
    emit meterSettingEnabled(true);
    // A type without "0000" cannot be tested: the test fails without a frame.
    TransferParameter(FindParaIndex("0000"), QString(), CommError, "R");
    emit transferCommandsEnabled(!CommError);
    return !CommError;
}

namespace {

// The catalogue code of a read: the reply as a signed 16-bit number in decimal.
QString codeText(quint32 value) { return QString::number(qint16(quint16(value & 0xFFFF))); }

}  // namespace

bool TRSset::WriteAccessCode(const QString& value) {
    bool error = true;
    const int index = FindParaIndex("FB91");
    if (index >= 0) TransferParameter(index, value, error, "P");
    return !error;
}

void TRSset::CheckTypeForm() {
    WriteAccessCode(QString::number(LoadAccessCode(ProductIni)));

    // A parameter the loaded type lacks is not read; its empty code matches no entry.
    QString typeCode, capacityCode;
    bool answered = true;
    for (auto [comNo, code] : {std::pair{"FB07", &typeCode}, std::pair{"FB05", &capacityCode}}) {
        const int index = FindParaIndex(comNo);
        if (index < 0) continue;
        bool error = false;
        const quint32 v = TransferParameter(index, QString(), error, "R");
        if (error) {
            answered = false;
            break;
        }
        *code = codeText(v);
    }
    if (!answered) {
        // Without an answer nothing is known of the connected inverter: say so,
        // rather than call its type and capacity unknown.
        ui::messageBox(WithLinkHint(Msg(2)), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return;
    }

    const QString typeName = TypeNameFromCode(typeCode);
    QString first, second;
    if (typeName == "Err")
        first = Msg(84);
    else if (typeName != SelInverter.Type)
        first = Msg(82);
    const QString capacityName = CapacityNameFromCode(typeName, capacityCode);
    QString capacityLine;
    if (capacityName == "Err")
        capacityLine = Msg(85);
    else if (capacityName != SelInverter.Capacity)
        capacityLine = Msg(83);
    if (!capacityLine.isEmpty()) (first.isEmpty() ? first : second) = capacityLine;
    if (first.isEmpty()) return;
    ui::messageBox(Msg(86) + typeName + capacityName + "\n\n" + first + "\n" + second, MsgCaption,
                   ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

namespace {

// Fills the two hidden lists from one catalogue section (names and codes at the
// same positions) and returns the first name whose code is `code`, or "Err".
QString lookUp(QComboBox* names, QComboBox* codes, const QString& section, const QString& code,
               const QString& missing) {
    names->clear();
    codes->clear();
    const platform::IniFile catalogue(InverterIni);
    for (const QString& key : catalogue.sectionKeys(section)) {
        names->addItem(key);
        codes->addItem(catalogue.readString(section, key, missing));
    }
    for (int i = 0; i < codes->count(); ++i)
        if (codes->itemText(i) == code) return names->itemText(i);
    return QStringLiteral("Err");
}

}  // namespace

QString TRSset::TypeNameFromCode(const QString& code) { return lookUp(I_TypeForm, I_TypeNo, "Type", code, "99"); }

QString TRSset::CapacityNameFromCode(const QString& typeName, const QString& code) {
    return lookUp(I_CapaForm, I_CapaNo, typeName, code, "0");
}

quint32 TRSset::TransferParameter(int index, const QString& valueText, bool& commError, const QString& command) {
    const int imageBefore = lineImage_;
    SetLineImage(2);
    Timer1->stop();
    Timer1->start();
    idleDue_ = false;
    ++transactions_;
    commError = false;
    ValueRefused = false;
    ReplyTimedOut = false;
    TransferStopped = false;
    LineLost = false;

    qlink::TransferOutcome r;
    if (Parameters && index >= 0 && index + 1 < Parameters->Store->definitionRows()) {
        const qlink::ParamRef p{ParaCell(PD_ComNo, index), ParaCell(PD_Byte, index).trimmed().toInt() == 4};
        // Only the three commands go on the wire; anything else is refused by the builders.
        const QChar cmd = command.size() == 1 ? command[0] : QChar();
        if (!p.comNo.isEmpty()) {
            transacting_ = true;
            r = session_.transfer(p, Parameters->Store->isSigned(index), valueText, cmd);
            transacting_ = false;
        }
        ParaWidth = p.fourByte ? 4 : 2;
        LongReplyFlag = r.request.longReply;
        ModbusAddress = r.request.modbusAddress;
    }

    ValueSpan = r.span;
    if (r.ok) {
        IdleWhenDue();
        return r.value;
    }
    commError = true;
    ValueRefused = r.refused;
    ReplyTimedOut = r.timedOut;
    TransferStopped = r.stopped;
    LineLost = r.lineLost;
    if (r.refused || r.stopped) {
        // Nothing went on the line, or the person gave the transaction up: no verdict
        // on the line. The indicator shows what the last finished transaction left,
        // a busy one falling back to idle as it would have.
        if (imageBefore == 2) {
            IdleWhenDue();
        } else {
            SetLineImage(imageBefore);
            Timer1->stop();
            idleDue_ = false;
        }
        return 0;
    }
    ShowLineFailed();
    return 0;
}

}  // namespace connection
