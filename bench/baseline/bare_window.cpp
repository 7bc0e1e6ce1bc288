// The launch benchmark's baseline: a bare Qt Widgets program that shows a main
// window with a table view of 1500 rows over an item model, waits until it is
// painted, tells the benchmark and quits.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

#include "paint_report.h"

namespace {

class RowsModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1500; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return QString("cell %1.%2").arg(index.row()).arg(index.column());
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    RowsModel model;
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
