// The launch benchmark's baseline: a bare Qt Widgets program that shows a main
// window with a table view of 1500 rows over an item model, waits until it is
// painted, tells the benchmark and quits.
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

#include "bare_forms.h"
#include "paint_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    BareRows model;
    auto* view = new QTableView(&w);
    view->setModel(&model);
    view->verticalHeader()->setDefaultSectionSize(18);
    w.setCentralWidget(view);
    w.resize(640, 480);
    w.show();
    if (!launch_report::waitPainted({&w, view->viewport()})) return 3;
    launch_report::report("window");
    return 0;
}
