#include "printing/report_form.h"

#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace printing {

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

}  // namespace printing
