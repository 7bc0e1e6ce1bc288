/*
 * Connects the terminal routines to the parameter table: number look-ups go to the store, while
 * limits, scale and values go through table::Io(). TerminalParameter works on whichever port it is
 * handed, so its key rules hold for a substituted port too.
 */
#include "terminals/parameter_port.h"

#include "table/data_form.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"

namespace terminals {

namespace {

class StorePort final : public ParameterPort {
public:
    int find(const QString& comNo) const override { return store::FindParaIndex(comNo); }
    bool isUserParameter(int index) const override {
        // The range test comes first, so no cell is read for an index such as -1.
        return exists(index) && store::ParaCell(store::PD_ComNo, index).startsWith(QLatin1Char('0'));
    }
    // A missing limit comes out as 0, which callers can't tell from a real 0.
    int lowLimit(int index) const override { return store::Clamped(table::Io().LowLimit(index).value_or(0)); }
    int highLimit(int index) const override { return store::Clamped(table::Io().HighLimit(index).value_or(0)); }
    double mul(int index) const override { return table::Io().Mul(index); }
    double read(bool online, int index) override { return table::Io().Read(online, index); }
    void write(bool online, int index, const QString& command, double raw) override {
        table::Io().Write(online, index, command, raw);
    }

private:
    static bool exists(int index) { return table::Parameters && index >= 0 && index <= store::LastIndex; }
};

StorePort g_storePort;
// Not owned: a port set here must outlive its use.
ParameterPort* g_port = nullptr;

}  // namespace

ParameterPort& TerminalParameters() { return g_port ? *g_port : g_storePort; }

void SetTerminalParameters(ParameterPort* port) { g_port = port; }

int TerminalParameter(const ParameterPort& port, const QString& key) {
    if (key.isEmpty() || key == QLatin1String("999")) return -1;
    // The first character is dropped unread: "F110" and "X110" both look up "0110", and a lone "F"
    // looks up "0".
    const int index = port.find(QLatin1Char('0') + key.mid(1));
    return index >= 0 && port.isUserParameter(index) ? index : -1;
}

}  // namespace terminals
