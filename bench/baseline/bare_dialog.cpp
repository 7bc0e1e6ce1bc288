// A bare Qt Widgets dialog program: 20 edits and 20 spin boxes with a Set button,
// shown, painted, told to the benchmark, closed by Set; then it quits.
#include <QApplication>

#include "bare_forms.h"
#include "paint_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareDialog d;
    d.dialog.show();
    if (!launch_report::waitPainted({&d.dialog})) return 3;
    launch_report::report("dialog");
    d.set->click();
    return d.dialog.result() == QDialog::Accepted ? 0 : 4;
}
