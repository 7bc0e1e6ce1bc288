#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(name + ".lock");
    lock_ = std::make_unique<QLockFile>(path_);
    // Only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() {
    if (held_) lock_->unlock();
}

bool SingleInstanceLock::tryAcquire() {
    if (held_) return true;
    held_ = lock_->tryLock(0);
    return held_;
}

}  // namespace platform
