#include "printing/report_form.h"

#include "app/main_window.h"
#include "store/run_state.h"

TRepForm* RepForm = nullptr;

TRepForm::TRepForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("RepForm");
    setWindowTitle("RepForm");
    resize(640, 400);
    FormCreate();
}

void TRepForm::FormCreate() {
    // The report form has no set-up of its own.
}
