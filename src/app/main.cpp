// Program entry: one copy per user, the windows of the run, the message loop.
#include <QApplication>

#include "app/main_window.h"
#include "app/program.h"
#include "platform/single_instance.h"

using namespace app;

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    platform::SingleInstanceLock lock("HQDT284");
    if (!AcquireSingleInstance(lock)) return 1;
    PrepareRun(QApplication::arguments());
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
