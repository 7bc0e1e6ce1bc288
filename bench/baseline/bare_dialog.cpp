// A bare Qt Widgets dialog program: 20 edits and 20 spin boxes with a Set button,
// shown, painted, told to the benchmark, closed by Set; then it quits.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "paint_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    constexpr int count = 20;
    QDialog d;
    d.resize(400, 40 + 26 * count);
    for (int i = 0; i < count; ++i) {
        auto* edit = new QLineEdit(&d);
        edit->setGeometry(8, 8 + 26 * i, 80, 21);
        edit->setText(QString::number(i * 1.25, 'f', 2));
        auto* spin = new QSpinBox(&d);
        spin->setGeometry(96, 8 + 26 * i, 80, 21);
        spin->setRange(-32767, 32767);
        spin->setValue(i);
    }
    auto* set = new QPushButton("Set", &d);
    set->setGeometry(8, 10 + 26 * count, 75, 25);
    QObject::connect(set, &QPushButton::clicked, &d, &QDialog::accept);
    d.show();
    if (!launch_report::waitPainted({&d})) return 3;
    launch_report::report("dialog");
    set->click();
    return d.result() == QDialog::Accepted ? 0 : 4;
}
