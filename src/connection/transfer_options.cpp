/*
 * Serves the transfer options from one replaceable source, falling back to a fresh read of the
 * settings file whenever none is installed.
 */
#include "connection/transfer_options.h"

#include <utility>

#include "platform/ini_file.h"
#include "store/run_state.h"

using namespace store;

namespace connection {

namespace {
TransferOptionsSource& source() {
    // Built on first use, so static initialisers elsewhere can already install a source.
    static TransferOptionsSource s;
    return s;
}
}  // namespace

TransferOptions ReadTransferOptions(const QString& iniPath) {
    const platform::IniFile ini(iniPath);
    TransferOptions o;
    auto flag = [&ini](const char* key, bool def) { return ini.readBool("Options", key, def); };
    // Each default is the member's own initialiser, so the struct alone decides them.
    o.typeCheck = flag("CheckInvTyp", o.typeCheck);
    o.exportToEeprom = flag("Eeprom", o.exportToEeprom);
    o.exportChangedOnly = flag("ChgPara1", o.exportChangedOnly);
    o.showCommError = flag("ComDisp", o.showCommError);
    o.showCommResult = flag("Result", o.showCommResult);
    o.showCompareMessage = flag("CompDisp", o.showCompareMessage);
    o.showCompareResult = flag("ResultC", o.showCompareResult);
    o.maintenance = flag("Mainte", o.maintenance);
    o.saveResult = flag("SkipFile", o.saveResult);
    return o;
}

TransferOptions CurrentTransferOptions() {
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (source()) return source()();
    return ReadTransferOptions(ProductIni);
}

TransferOptionsSource SetTransferOptionsSource(TransferOptionsSource s) {
    return std::exchange(source(), std::move(s));
}

}  // namespace connection
