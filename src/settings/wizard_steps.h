#pragma once
// What the wizard's pages and the companion windows share beyond the dialog base:
// whether the DC braking window is open beside the acc/dec dialog.
#include <functional>

class QCheckBox;

namespace settings {

// The main window's hidden DBVsbl: the DC braking window is open as the acc/dec
// dialog's companion. The main window hands over its check box at start; without
// one the flag is kept here.
bool DBVsblChecked();
void SetDBVsbl(bool checked);
void SetDBVsblBox(QCheckBox* box);

// The wizard's run state and these flags back to their state before the first window.
void ResetWizardState();

}  // namespace settings
