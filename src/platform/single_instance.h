#pragma once
// One copy of the program per user: an atomic lock file in the user's runtime
// folder. A lock left behind by a crashed run is taken over.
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
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

}  // namespace platform
