/*
 * Points the run state at a fresh temporary folder, fills that folder from files, folder trees or
 * given bytes, and on destruction restores the previous current directory and resets the run state
 * again.
 */
#include "support/temp_workdir.h"
#include "app/program.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace app;

using namespace store;

namespace testing_ui {

TempWorkDir::TempWorkDir() : oldCwd_(QDir::currentPath()) {
    ResetAllRunState();
    SetWorkingFolder(dir_.path());
}

TempWorkDir::~TempWorkDir() {
    // Runs before the member dir_ is destroyed, so the process has left the folder when
    // QTemporaryDir removes it.
    QDir::setCurrent(oldCwd_);
    ResetAllRunState();
}

void TempWorkDir::copyIn(const QString& source, const QString& rel) {
    const QFileInfo fi(source);
    const QString target = file(rel);
    if (fi.isDir()) {
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // Keeps the layout: dat/x.inv under the source lands at dat/x.inv under the target.
            const QString dest = QDir(target).filePath(QDir(source).relativeFilePath(f));
            QDir().mkpath(QFileInfo(dest).absolutePath());
            QFile::copy(f, dest);
        }
    } else {
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target has to go first.
        QFile::remove(target);
        QFile::copy(source, target);
    }
}

void TempWorkDir::write(const QString& rel, const QByteArray& content) {
    const QString target = file(rel);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

void TempWorkDir::copyDemoData() { copyIn(QDT_DEMO_DATA, "."); }

}  // namespace testing_ui
