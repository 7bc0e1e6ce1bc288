/*
 * Reads the machine's memory figures through a replaceable source kept in one function-local
 * static. QueryMemoryStatus calls the installed source and falls back to SystemMemoryStatus when
 * it is empty, which asks Windows or parses /proc/meminfo. Figures that cannot be read stay at
 * their zero defaults.
 */
#include "platform/memory_status.h"

#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace platform {

namespace {

MemoryStatusSource& installed() {
    static MemoryStatusSource source;
    return source;
}

}  // namespace

MemoryStatus SystemMemoryStatus() {
    MemoryStatus s;
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX m;
    // The call fails unless the structure's size is filled in first.
    m.dwLength = sizeof(m);
    if (GlobalMemoryStatusEx(&m)) {
        s.memoryLoad = m.dwMemoryLoad;
        s.totalPhysical = m.ullTotalPhys;
        s.availPhysical = m.ullAvailPhys;
    }
#else
    QFile f("/proc/meminfo");
    if (!f.open(QIODevice::ReadOnly)) return s;
    quint64 freeKb = 0;
    bool haveAvailable = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        const quint64 kb = parts[1].toULongLong();
        if (parts[0] == "MemTotal:") s.totalPhysical = kb * 1024;
        else if (parts[0] == "MemAvailable:") {
            s.availPhysical = kb * 1024;
            haveAvailable = true;
        } else if (parts[0] == "MemFree:") freeKb = kb;
    }
    // Kernels without a MemAvailable line leave the plain free figure to stand in.
    if (!haveAvailable) s.availPhysical = freeKb * 1024;
    // The subtraction below is unsigned and would wrap if more were available than there is in
    // total. 8000 in total with 2000 available gives a load of 75.
    if (s.availPhysical > s.totalPhysical) s.availPhysical = s.totalPhysical;
    if (s.totalPhysical > 0)
        s.memoryLoad = quint32((s.totalPhysical - s.availPhysical) * 100 / s.totalPhysical);
#endif
    return s;
}

MemoryStatus QueryMemoryStatus() {
    const MemoryStatusSource& source = installed();
    return source ? source() : SystemMemoryStatus();
}

MemoryStatusSource SetMemoryStatusSource(MemoryStatusSource source) {
    MemoryStatusSource old = std::move(installed());
    installed() = std::move(source);
    return old;
}

}  // namespace platform
