// Shared test entry: a headless application unless a platform was chosen.
#include <gtest/gtest.h>

#include "app/program.h"
#include "link/startup_link.h"
#include "ui/message_box.h"

#include <QDialog>

using namespace app;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
