// Program entry: one copy per user, the windows of the run, the message loop.
#include <QApplication>
#include <QDir>

#include "app/main_window.h"
#include "app/program.h"
#include "platform/single_instance.h"

using namespace app;

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    platform::SingleInstanceLock lock("HQDT284");
    if (!AcquireSingleInstance(lock)) return 1;
    QApplication::setApplicationName("HQDT284");
    ApplyApplicationFont();
    QDir::setCurrent(ChooseWorkingFolder(QDir::currentPath(), QApplication::applicationDirPath()));
    // A parameter data file named on the command line (the file association).
    ProgramDir = QApplication::applicationDirPath();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) CommandLineFile = args[1];
    try {
        CreateAutoForms();
        Main->show();
        app.exec();
    } catch (const std::exception& e) {
        ShowException(e);
    }
    DestroyAutoForms();
    return 0;
}
