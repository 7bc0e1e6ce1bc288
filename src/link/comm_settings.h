#pragma once
// The [Comms] section of the settings file, read and written in this one place.
// It holds the communication setup's list positions and flags as stored; the link
// configuration is derived from it.
#include <QString>

#include "link/session.h"

namespace qlink {

struct CommSettings {
    int protocol = 0;     // "Prtocol": 0 maker protocol, 1 MODBUS-RTU
    int port = 0;         // "Commport": port item index (COM1 = 0)
    QString device;       // "Device": the system device that item opened when stored
    int baudRate = 3;     // "Baudrate": index of 1200, 2400, 4800, 9600, 19200, 38400
    int parity = 1;       // "Parity": index of none, even, odd
    int stopBits = 0;     // "Stopbits": index of 1, 1.5, 2
    int byteSize = 1;     // "Bytesize": index of 7, 8
    int inverterNumber = 0;   // "ID": 0..63
    bool setNumber = false;   // "AppendNo"
    bool broadcast = false;   // "Douhou"
    int replyTimeoutMs = 200; // "Delay": 30..5000
};

constexpr int PortItems = 15;
constexpr int BaudRateItems = 6;
constexpr int ParityItems = 3;
constexpr int StopBitItems = 3;
constexpr int ByteSizeItems = 2;

// Reads [Comms]; a value outside its range falls back to the key's default, so
// that the link never runs with an undefined port or line setting.
CommSettings LoadCommSettings(const QString& iniPath);
// Writes every key of [Comms]; false when the file could not be written.
bool SaveCommSettings(const QString& iniPath, const CommSettings& s);
// Writes the port choice only: "Commport" and "Device".
bool SaveCommPort(const QString& iniPath, int portIndex, const QString& device);

// The start-up detection's reading of the saved port: "Commport" as stored (-1
// when absent or not a number) and "Device".
struct SavedPort {
    int item = -1;
    QString device;
};
SavedPort LoadSavedPort(const QString& iniPath);
// Writes what the start-up detection found: "Prtocol", "Commport", "Device",
// "Baudrate" and "Parity"; the other keys stay.
bool SaveDetectedLink(const QString& iniPath, int protocol, int portItem, const QString& device, int baudRate,
                      int parity);

// The code that opens the inverter's hidden parameters when written to FB91:
// [Comms] "AccessCode", 531 when absent or not a number from 0 to 65535.
constexpr int DefaultAccessCode = 531;
int LoadAccessCode(const QString& iniPath);

// The rate table's quiet time in ms for a baud-rate index.
int QuietTimeForBaudIndex(int index);

// The link configuration for these settings, opening `device`.
LinkConfig ConfigFromSettings(const CommSettings& s, const QString& device);

}  // namespace qlink
