#include "connection/environment_options.h"

#include "ui/main_placement.h"
#include "store/data_form.h"
#include "store/run_state.h"

TQDTOption* QDTOption = nullptr;

TQDTOption::TQDTOption(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTOption");
    setWindowTitle("Environment Options");
    resize(640, 400);
    DispBuffer = new QCheckBox("Display the Buffer Table.", this);
    DispBuffer->setObjectName("DispBuffer");
    DispBuffer->setGeometry(16, 16, 240, 18);
    PrinterChk = new QCheckBox(this);
    PrinterChk->setObjectName("PrinterChk");
    PrinterChk->setGeometry(16, 40, 240, 18);
    // Closing the buffer table unticks its option.
    OnDataFormClosed = [] {
        if (QDTOption) QDTOption->DispBuffer->setChecked(false);
    };
    FormCreate();
}

void TQDTOption::FormCreate() {
    if (StartAborted) return;
}
