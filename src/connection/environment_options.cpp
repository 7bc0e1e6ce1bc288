#include "connection/environment_options.h"

#include "ui/main_placement.h"
#include "store/data_form.h"
#include "store/run_state.h"
#include "ui/components.h"

using namespace store;

namespace connection {

TQDTOption* QDTOption = nullptr;

TQDTOption::TQDTOption(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTOption");
    setWindowTitle("Environment Options");
    resize(640, 400);
    DispBuffer = ui::create<QCheckBox>(this, "DispBuffer", {16, 16, 240, 18}, "Display the Buffer Table.");
    PrinterChk = ui::create<QCheckBox>(this, "PrinterChk", {16, 40, 240, 18});
    // Closing the buffer table unticks its option.
    OnDataFormClosed = [] {
        if (QDTOption) QDTOption->DispBuffer->setChecked(false);
    };
    FormCreate();
}

void TQDTOption::FormCreate() {
    if (StartAborted) return;
}

}  // namespace connection
