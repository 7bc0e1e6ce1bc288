#pragma once
// One copy of the program per user: a lock on a file in the user's runtime
// folder. The system lets go of the lock when its holder ends, however it ends,
// so a crashed run never blocks the next one.
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstanceLock {
public:
    // name: the lock's name; folder: where the lock file lives (empty = runtime folder).
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();
    // True when this process now holds the lock; false when another live copy does.
    bool tryAcquire();
    bool held() const { return held_; }
    QString lockPath() const { return path_; }

private:
    QString path_;
#ifdef Q_OS_WIN
    std::unique_ptr<QLockFile> lock_;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

}  // namespace platform
