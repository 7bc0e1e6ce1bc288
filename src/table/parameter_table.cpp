#include "table/parameter_table.h"

#include "app/main_window.h"
#include "store/run_state.h"

TParameter* Parameter = nullptr;

TParameter::TParameter(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("Parameter");
    setWindowTitle("Parameter Table");
    FormCreate();
}

void TParameter::FormCreate() {
    if (StartAborted) return;
    PlaceBelowMain(this, 480 - DialogTopOffset);
}
