#include "settings/standard/operation_mode_setting.h"

#include <algorithm>

#include "settings/setting_pages.h"
#include "ui/components.h"
#include "ui/main_placement.h"
#include "store/run_state.h"

using namespace store;

namespace settings {

TStdInvSet* StdInvSet = nullptr;

TStdInvSet::TStdInvSet(QWidget* owner)
    : TStandInDialog(owner, "StdInvSet", "Operation and frequency command mode setting", WizardRole::Middle) {
    FormCreate();
}

void TStdInvSet::FormCreate() {
    PageControl1 = ui::create<QTabWidget>(this, "PageControl1", {8, 40, 464, 112});
    for (const char* tab : {"Operation", "Frequency", "Analog input"}) PageControl1->addTab(new QWidget, tab);
}

void TStdInvSet::showEvent(QShowEvent* e) {
    PageControl1->setCurrentIndex(std::clamp(InvSetPage, 1, PageControl1->count()) - 1);
    TStandInDialog::showEvent(e);
}

bool TStdInvSet::StepForward() {
    if (PageControl1->currentIndex() >= PageControl1->count() - 1) return false;
    PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
    return true;
}

bool TStdInvSet::StepBack() {
    if (PageControl1->currentIndex() <= 0) return false;
    PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    return true;
}

}  // namespace settings
