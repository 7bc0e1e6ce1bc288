#pragma once
// The PC's memory use as the about box shows it, in 64-bit figures so that more
// than 4 GB is reported as it is.
#include <QtGlobal>
#include <functional>

namespace platform {

struct MemoryStatus {
    quint32 memoryLoad = 0;      // percent of the memory in use
    quint64 totalPhysical = 0;   // bytes
    quint64 availPhysical = 0;   // bytes
};

using MemoryStatusSource = std::function<MemoryStatus()>;

// Asks the installed source (the operating system unless replaced).
MemoryStatus QueryMemoryStatus();

// Installs a source and returns the previous one; an empty source restores the
// operating system's.
MemoryStatusSource SetMemoryStatusSource(MemoryStatusSource source);

// The operating system's figures (on Linux from /proc/meminfo).
MemoryStatus SystemMemoryStatus();

}  // namespace platform
