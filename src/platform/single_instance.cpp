#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(name + ".lock");
#ifdef Q_OS_WIN
    lock_ = std::make_unique<QLockFile>(path_);
    // Only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
#endif
}

SingleInstanceLock::~SingleInstanceLock() {
#ifdef Q_OS_WIN
    if (held_) lock_->unlock();
#else
    // Closing lets go of the lock; the file stays for the next run to lock.
    if (fd_ >= 0) ::close(fd_);
#endif
}

bool SingleInstanceLock::tryAcquire() {
    if (held_) return true;
#ifdef Q_OS_WIN
    held_ = lock_->tryLock(0);
#else
    // An advisory lock on an open file: nothing is written or synced to disk,
    // and a lock of a run that died went with its process.
    if (fd_ < 0) fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
    return held_;
}

}  // namespace platform
