#pragma once
// The link side under the parameter I/O object and the value routines: the one
// transaction the program registers at start, and the raw value as the wire
// carries it. Below both, so neither needs the other (nor the table window) for it.
#include <QString>
#include <functional>

namespace table {

// The single transaction of the link, as these routines need it. The communication
// setup form, which lives above this layer, registers it at start; without it every
// online transaction fails.
using ParameterTransfer = std::function<quint32(int index, const QString& valueText, bool& commError,
                                                const QString& command)>;
void SetParameterTransfer(ParameterTransfer transfer);

// One transaction through the registered transfer; CommError is set when it failed
// (also when none is registered). The reply's value, 0 after a failure.
quint32 TransferParameter(int index, const QString& valueText, const QString& command);

// A raw value as the store and the wire carry it: the nearest integer (halves away
// from zero), written in full.
QString RawText(double raw);

// The box text of a write refused before sending (qlink::ValueRefused): the
// value does not fit what the protocol carries; the parameter named by its
// title (its communication number when it has none).
QString RefusedValueText(int index);

// The reply of a transaction taken by the parameter's width and sign: Byte "4" 32
// bits, else the low 16 bits; signed when LValue is negative.
double ReplyToRaw(quint32 reply, int index);

}  // namespace table
