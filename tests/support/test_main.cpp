// Shared test entry: a headless application unless a platform was chosen.
#include <gtest/gtest.h>

#include "app/program.h"
#include "link/startup_link.h"
#include "ui/message_box.h"

#include <QDialog>
#include <QTemporaryDir>

using namespace app;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's data and configuration folders are the test's own: nothing a test
    // runs (the file-type registration above all) reaches the real user's folders.
    QTemporaryDir userFolders;
    qputenv("XDG_DATA_HOME", userFolders.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", userFolders.filePath("config").toUtf8());
    qputenv("XDG_DATA_DIRS", userFolders.filePath("system").toUtf8());
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Outside a scripted part of a test every box and dialog is a failure, never a
    // window that waits for a person.
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) {
        ADD_FAILURE() << "message box outside a script: " << r.text.toStdString();
        return ui::MsgResult::Cancel;
    });
    ui::setFileDialogHandler([](const ui::FileDialogRequest& r, bool) {
        ADD_FAILURE() << "file dialog outside a script in " << r.directory.toStdString();
        return ui::FileDialogResult{};
    });
    ui::setModalHandler([](QDialog* d) {
        ADD_FAILURE() << "modal dialog outside a script: " << d->objectName().toStdString();
        return 0;
    });
    // The start-up scan never reaches the machine's own serial ports: a test names
    // the ports it scans (see qlink::setStartupPortSource).
    qlink::setStartupPortSource([](const QString&) { return QList<qlink::StartupPort>{}; });
    return RUN_ALL_TESTS();
}
