#include "settings/standard/operation_mode_setting.h"

#include <algorithm>

#include "settings/setting_pages.h"
#include "ui/components.h"
#include "ui/main_placement.h"
#include "store/run_state.h"
#include "terminals/terminal_setting.h"
#include "ui/up_down.h"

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

int TStdInvSet::FindTerminalOfFunction(const QString& name, ui::UpDown* upDown, QComboBox* combo) {
    const terminals::FoundFunction f = terminals::RunAssignment().findTerminalOfFunction(name);
    if (upDown) {
        if (f.code > upDown->maximum()) upDown->setMaximum(f.code);
        if (f.code < upDown->minimum()) upDown->setMinimum(f.code);
        upDown->setPosition(f.code);
    }
    terminals::setFontMark(combo, f.mark);
    return f.row;
}

int TStdInvSet::AssignInputTerminal(int row, int previous, int code, int last) {
    return terminals::RunAssignment().assignInputTerminal(row, previous, code, last);
}

int TStdInvSet::AssignOutputTerminal(int row, int previous, int code, int last) {
    return terminals::RunAssignment().assignOutputTerminal(row, previous, code, last);
}

void TStdInvSet::WarnDuplicateInputFunction(int row) { terminals::RunAssignment().warnDuplicateInputFunction(row); }

void TStdInvSet::WarnDuplicateOutputFunction(int row) {
    terminals::RunAssignment().warnDuplicateOutputFunction(row);
}

void TStdInvSet::PruneTerminalItem(QComboBox* combo, int row, int code) {
    terminals::RunAssignment().pruneTerminalItem(combo, row, code);
}

QString TStdInvSet::ReadAnalogContactMode(bool online, const QString& name, const QString& kind) {
    return terminals::RunAnalogModes().readAnalogContactMode(online, name, kind);
}

void TStdInvSet::WriteAnalogContactMode(bool online, const QString& command, const QString& name,
                                        const QString& kind, const QString& logic) {
    terminals::RunAnalogModes().writeAnalogContactMode(online, command, name, kind, logic);
}

QString TStdInvSet::GetAnalogTerminalState(const QString& name) {
    return terminals::RunAnalogModes().getAnalogTerminalState(name);
}

}  // namespace settings
