/*
 * Builds the list whose positions are the port items. portItemDevices takes the devices from
 * systemSerialDevices, cuts them to PortItemCount and then adds the configured device if
 * portItemOf does not find it. Sorting comes before the cut and the addition, so an added device
 * does not shift the items ahead of it.
 */
#include "platform/serial_ports.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace platform {

namespace {

#ifdef Q_OS_WIN
constexpr bool kComPorts = true;
#else
constexpr bool kComPorts = false;
#endif

bool isComName(const QString& device) {
    // Numbers start at 1 without leading zeros and have no upper limit: "COM0" and "COM01" fail,
    // "com200" passes.
    static const QRegularExpression re(QStringLiteral("^COM([1-9][0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(device).hasMatch();
}

}  // namespace

// For "ttyS2" and "ttyS10" the letters match, then the runs "2" and "10" differ in length, so the
// shorter is less. Without the digit runs "ttyS10" would come first.
bool naturalLess(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            // Compare the runs as numbers without converting: strip leading zeros,
            // then the longer run is larger, else the text decides.
            QStringView ra = QStringView(a).mid(i, ei - i), rb = QStringView(b).mid(j, ej - j);
            while (ra.size() > 1 && ra.front() == u'0') ra = ra.mid(1);
            while (rb.size() > 1 && rb.front() == u'0') rb = rb.mid(1);
            if (ra.size() != rb.size()) return ra.size() < rb.size();
            if (const int c = ra.compare(rb); c != 0) return c < 0;
            // Equal numbers are skipped as whole runs, so "COM01" and "COM1" count as the same and
            // neither is less.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one text is the start of the other, the shorter comes first. Equal texts give false, as
    // std::sort requires.
    return a.size() - i < b.size() - j;
}

QStringList systemSerialDevices() {
    QStringList out;
    if (kComPorts) {
        for (int n = 1; n <= PortItemCount; ++n) out << QStringLiteral("COM%1").arg(n);
        return out;
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString loc = info.systemLocation();
        if (!loc.isEmpty() && !out.contains(loc)) out << loc;
    }
    std::sort(out.begin(), out.end(), naturalLess);
    return out;
}

bool serialDeviceExists(const QString& device) {
    if (device.isEmpty()) return false;
    // A COM name is accepted by its form alone; any other name must exist as a file.
    if (kComPorts && isComName(device)) return true;
    return QFileInfo::exists(device);
}

QStringList portItemDevices(const QString& configured, bool evenAbsent) {
    QStringList devices = systemSerialDevices();
    if (devices.size() > PortItemCount) devices = devices.mid(0, PortItemCount);
    // An empty device is not added in either mode, since serialDeviceExists refuses it too.
    const bool add = evenAbsent ? !configured.isEmpty() : serialDeviceExists(configured);
    if (add && portItemOf(devices, configured) < 0) {
        if (devices.size() < PortItemCount)
            devices << configured;
        else
            devices.last() = configured;  // the last item rather than no item at all
    }
    return devices;
}

int portItemOf(const QStringList& devices, const QString& device) {
    if (device.isEmpty()) return -1;
    const Qt::CaseSensitivity cs = kComPorts ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].compare(device, cs) == 0) return i;
    return -1;
}

}  // namespace platform
