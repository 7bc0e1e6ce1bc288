// The program's start as the launch benchmark times it: the steps of the
// program's main() in an executable that links what the program links, telling
// the benchmark (paint_report.h) when the start-up dialog and when the main window
// with its parameter table have been painted.
//   --seen     the start-up dialog is shown; once painted ("dialog") its OK is
//              clicked; then the main window and the table ("table")
//   --at-once  the start-up dialog is answered at once, unseen; then "table"
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>

#include "app/main_window.h"
#include "app/program.h"
#include "connection/startup_dialog.h"
#include "paint_report.h"
#include "platform/single_instance.h"
#include "table/parameter_table.h"
#include "ui/message_box.h"
#include "ui/string_grid.h"

namespace {

[[noreturn]] void end(int status) {
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    const bool seen = argc == 2 && std::strcmp(argv[1], "--seen") == 0;
    if (argc != 2 || (!seen && std::strcmp(argv[1], "--at-once") != 0)) {
        std::fprintf(stderr, "usage: %s --seen|--at-once\n", argv[0]);
        return 2;
    }
    app::TApplication a(argc, argv);
    platform::SingleInstanceLock lock("HQDT284-launch-bench");
    if (!lock.tryAcquire()) {
        std::fprintf(stderr, "another copy holds the lock\n");
        end(3);
    }
    QApplication::setApplicationName("HQDT284");
    app::ApplyApplicationFont();
    QDir::setCurrent(app::ChooseWorkingFolder(QDir::currentPath(), QApplication::applicationDirPath()));
    app::ProgramDir = QApplication::applicationDirPath();
    ui::setModalHandler([seen](QDialog* d) {
        auto* startup = qobject_cast<connection::Ttype*>(d);
        if (!startup) {
            std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(d->objectName()));
            end(4);
        }
        if (seen) {
            startup->show();
            if (!launch_report::waitPainted({startup})) {
                std::fprintf(stderr, "the start-up dialog was not painted\n");
                end(5);
            }
            launch_report::report("dialog");
        }
        startup->ok->click();
        return d->result();
    });
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& r) -> ui::MsgResult {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(r.text));
        end(6);
    });
    app::CreateAutoForms();
    app::Main->show();
    if (!table::Parameter || !launch_report::waitPainted({app::Main, table::Parameter->StringGrid1->viewport()}) ||
        table::Parameter->StringGrid1->rowCount() < 100) {
        std::fprintf(stderr, "the main window and the filled table were not painted\n");
        end(7);
    }
    launch_report::report("table");
    // Closed as the program closes, so that the line is free for the next start.
    app::DestroyAutoForms();
    end(0);
}
