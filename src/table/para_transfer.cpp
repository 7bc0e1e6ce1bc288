#include "table/para_transfer.h"

#include <cmath>
#include <utility>

#include "link/link_state.h"
#include "store/para_store.h"

namespace table {

namespace {
ParameterTransfer g_transfer;
}  // namespace

void SetParameterTransfer(ParameterTransfer transfer) { g_transfer = std::move(transfer); }

quint32 TransferParameter(int index, const QString& valueText, const QString& command) {
    qlink::ValueRefused = false;
    if (!g_transfer) {
        qlink::CommError = true;
        return 0;
    }
    return g_transfer(index, valueText, qlink::CommError, command);
}

QString RawText(double raw) {
    if (!std::isfinite(raw)) return QStringLiteral("0");
    const double r = std::round(raw);  // halves away from zero
    if (r >= 9.2e18 || r <= -9.2e18) return QString::number(r, 'f', 0);
    return QString::number(static_cast<qint64>(r));
}

QString RefusedValueText(int index) {
    const QString title = store::TheStore->title(index);
    const QString name = title.isEmpty() ? store::TheStore->paraCell(store::PD_ComNo, index) : title;
    return store::Msg(104) + QLatin1Char('\n') + store::Msg(81) + QLatin1Char(' ') + name;
}

double ReplyToRaw(quint32 reply, int index) {
    const bool wide = store::TheStore->isWide(index);
    const bool isSigned = store::TheStore->isSigned(index);
    if (wide) return isSigned ? double(qint32(reply)) : double(reply);
    const quint16 low = quint16(reply & 0xFFFFu);
    return isSigned ? double(qint16(low)) : double(low);
}

}  // namespace table
