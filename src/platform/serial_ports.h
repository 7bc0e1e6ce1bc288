#pragma once
// Which system device each port of the forms' port lists ("COM1" to "COM15") opens.
//
// The lists keep the port items and the settings keep their index, so files written
// on another system still load. Item i opens:
//   - on Windows, the port "COM<i+1>" itself;
//   - elsewhere, the i-th serial device of the system, the devices sorted by their
//     path in natural order ("/dev/ttyS2" before "/dev/ttyS10", "/dev/ttyACM*"
//     before "/dev/ttyS*" before "/dev/ttyUSB*"), so the mapping stays the same from
//     run to run while the hardware does; a device named in the settings file (such
//     as the simulator's pseudo-terminal, which the system does not list) follows
//     the system's devices when it exists.
// The device a setting was made for is stored beside the index; when that device
// exists it wins over the index, so a setting survives a change in the list.
#include <QString>
#include <QStringList>

namespace platform {

constexpr int PortItemCount = 15;

// The system's serial devices in the stable order described above.
QStringList systemSerialDevices();

// The device of every port item (at most PortItemCount; an item past the end of the
// list opens nothing), with `configured` (a path or "COMn") added when it is not
// listed yet and exists, or also when it does not with `evenAbsent`.
QStringList portItemDevices(const QString& configured = QString(), bool evenAbsent = false);

// The port item of `device` in `devices`, or -1.
int portItemOf(const QStringList& devices, const QString& device);

// True when `device` names something that can be opened (a file that exists, or a
// "COMn" port on Windows).
bool serialDeviceExists(const QString& device);

// Natural order of device paths: digit runs compare as numbers.
bool naturalLess(const QString& a, const QString& b);

}  // namespace platform
