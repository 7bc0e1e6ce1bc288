#pragma once
// A throw-away working folder for one test, with the run state reset and the
// paths pointing into it.
#include <QDir>
#include <QTemporaryDir>

#include "store/run_state.h"

namespace testing_ui {

class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& rel) const { return QDir(dir_.path()).filePath(rel); }
    // Copies a file or folder tree into the working folder.
    void copyIn(const QString& source, const QString& rel);
    void write(const QString& rel, const QByteArray& content);
    // Copies the shipped demo working folder.
    void copyDemoData();

private:
    QTemporaryDir dir_;
    QString oldCwd_;
};

}  // namespace testing_ui
