#pragma once
// The line the link benchmarks run on, and the least time one read of every
// parameter of the loaded type takes on it: the benchmarks report their time
// divided by this.
#include "link/frames.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"

namespace bench_line {

constexpr int kBaud = 19200;
constexpr double kBitsPerChar = 11;  // start, 8 data, even parity, stop
constexpr int kReplyDelayMs = 2;

// In ns: request and reply bytes at the line rate (19200 bps unless told), the simulator's reply delay,
// and on MODBUS-RTU the quiet time after each frame.
inline double MinimumNs(qlink::Protocol proto, qint64 modbusQuietUs, int baud = kBaud) {
    using namespace store;
    const qlink::Addressing plain;
    qint64 bytes = 0;
    for (int i = 0; i <= LastIndex; ++i) {
        const qlink::ParamRef p{ParaCell(PD_ComNo, i), ParaCell(PD_Byte, i).trimmed().toInt() == 4};
        qlink::Request req;
        const bool ok = proto == qlink::Protocol::Maker
                            ? qlink::BuildInverterFrame(p, 0, QLatin1Char('R'), plain, req)
                            : qlink::BuildModbusFrame(p, 0, QLatin1Char('R'), plain, false, req);
        if (ok) bytes += req.bytes.size() + req.expectedReplyLength;
    }
    const int count = LastIndex + 1;
    double ns = bytes * kBitsPerChar * 1e9 / baud + count * kReplyDelayMs * 1e6;
    if (proto == qlink::Protocol::Modbus) ns += count * modbusQuietUs * 1e3;
    return ns;
}

}  // namespace bench_line
