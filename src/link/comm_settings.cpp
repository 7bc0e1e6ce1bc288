/*
 * Moves the communication setup between the settings file and the link. Loading checks each
 * numeric position or range and puts the default in place of a bad one, while saving writes the
 * values as given, so the check on the next load is what guards the link. ConfigFromSettings then
 * turns the stored list positions into the session's configuration. The key spellings are the
 * file's format: a key changed in one function but not in the others would lose the stored value.
 */
#include "link/comm_settings.h"

#include "platform/ini_file.h"

namespace qlink {

namespace {
const char* const kSection = "Comms";

// Takes 0 to count - 1: with three parity items, a stored 3 gives the default 1.
int indexOr(int value, int count, int def) { return value >= 0 && value < count ? value : def; }
// Both ends count as valid, so an inverter number of 63 stays and 64 becomes 0.
int rangeOr(int value, int low, int high, int def) { return value >= low && value <= high ? value : def; }
}  // namespace

CommSettings LoadCommSettings(const QString& iniPath) {
    const platform::IniFile ini(iniPath);
    CommSettings s;
    s.protocol = indexOr(ini.readInteger(kSection, "Prtocol", 0), 2, 0);
    s.port = indexOr(ini.readInteger(kSection, "Commport", 0), PortItems, 0);
    s.device = ini.readString(kSection, "Device", QString()).trimmed();
    s.baudRate = indexOr(ini.readInteger(kSection, "Baudrate", 3), BaudRateItems, 3);
    s.parity = indexOr(ini.readInteger(kSection, "Parity", 1), ParityItems, 1);
    s.stopBits = indexOr(ini.readInteger(kSection, "Stopbits", 0), StopBitItems, 0);
    s.byteSize = indexOr(ini.readInteger(kSection, "Bytesize", 1), ByteSizeItems, 1);
    s.inverterNumber = rangeOr(ini.readInteger(kSection, "ID", 0), 0, 63, 0);
    s.setNumber = ini.readBool(kSection, "AppendNo", false);
    s.broadcast = ini.readBool(kSection, "Douhou", false);
    s.replyTimeoutMs = rangeOr(ini.readInteger(kSection, "Delay", 200), 30, 5000, 200);
    return s;
}

bool SaveCommSettings(const QString& iniPath, const CommSettings& s) {
    platform::IniFile ini(iniPath);
    bool ok = ini.writeInteger(kSection, "Prtocol", s.protocol);
    // The write stands before "&& ok" so that it still runs after an earlier one failed; the other
    // way round, the short circuit would skip the remaining keys.
    ok = ini.writeInteger(kSection, "Commport", s.port) && ok;
    ok = ini.writeString(kSection, "Device", s.device) && ok;
    ok = ini.writeInteger(kSection, "Baudrate", s.baudRate) && ok;
    ok = ini.writeInteger(kSection, "Parity", s.parity) && ok;
    ok = ini.writeInteger(kSection, "Stopbits", s.stopBits) && ok;
    ok = ini.writeInteger(kSection, "Bytesize", s.byteSize) && ok;
    ok = ini.writeInteger(kSection, "ID", s.inverterNumber) && ok;
    ok = ini.writeBool(kSection, "AppendNo", s.setNumber) && ok;
    ok = ini.writeBool(kSection, "Douhou", s.broadcast) && ok;
    ok = ini.writeInteger(kSection, "Delay", s.replyTimeoutMs) && ok;
    return ok;
}

bool SaveCommPort(const QString& iniPath, int portIndex, const QString& device) {
    platform::IniFile ini(iniPath);
    const bool a = ini.writeInteger(kSection, "Commport", portIndex);
    const bool b = ini.writeString(kSection, "Device", device);
    return a && b;
}

SavedPort LoadSavedPort(const QString& iniPath) {
    const platform::IniFile ini(iniPath);
    SavedPort p;
    // The default is -1, not 0 as in LoadCommSettings, so that an absent key can be told from the
    // first port. There is no upper limit here: a stored 20 stays 20.
    p.item = ini.readInteger(kSection, "Commport", -1);
    if (p.item < 0) p.item = -1;
    p.device = ini.readString(kSection, "Device", QString()).trimmed();
    return p;
}

bool SaveDetectedLink(const QString& iniPath, int protocol, int portItem, const QString& device, int baudRate,
                      int parity) {
    platform::IniFile ini(iniPath);
    bool ok = ini.writeInteger(kSection, "Prtocol", protocol);
    ok = ini.writeInteger(kSection, "Commport", portItem) && ok;
    ok = ini.writeString(kSection, "Device", device) && ok;
    ok = ini.writeInteger(kSection, "Baudrate", baudRate) && ok;
    ok = ini.writeInteger(kSection, "Parity", parity) && ok;
    return ok;
}

int LoadAccessCode(const QString& iniPath) {
    const platform::IniFile ini(iniPath);
    // 0 is a valid code and is kept; 70000 falls back to the default.
    return rangeOr(ini.readInteger(kSection, "AccessCode", DefaultAccessCode), 0, 65535, DefaultAccessCode);
}

int QuietTimeForBaudIndex(int index) {
    static const int kQuiet[] = {24, 12, 6, 3, 2};
    // Index 3 gives 3 ms. Index 5, the fastest rate, lies past the table and gets 1 ms, as does an
    // index out of range.
    return index >= 0 && index < 5 ? kQuiet[index] : 1;
}

LinkConfig ConfigFromSettings(const CommSettings& s, const QString& device) {
    LinkConfig c;
    // The device comes from the caller; the one stored in the settings is not looked at.
    c.device = device;
    c.line = lineSettingsFromIndexes(s.baudRate, s.byteSize, s.stopBits, s.parity);
    c.protocol = s.protocol == 1 ? Protocol::Modbus : Protocol::Maker;
    // Both flags are handed on as stored; when both are set, the frame builders let the inverter's
    // own number win over the broadcast.
    c.addressing = {s.setNumber, s.broadcast, s.inverterNumber};
    c.replyTimeoutMs = s.replyTimeoutMs;
    c.quietTimeMs = QuietTimeForBaudIndex(s.baudRate);
    return c;
}

}  // namespace qlink
