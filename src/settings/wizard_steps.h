#pragma once
// What the wizard's pages and the companion windows share beyond the dialog base:
// whether the meter step exists, and whether the DC braking window is open beside
// the acc/dec dialog.
#include <functional>

class QCheckBox;

namespace settings {

// Whether the main window's meter setting item is enabled (the wizard's sixth
// step exists); the main window installs the source at start.
bool MeterSettingEnabled();
void SetMeterSettingSource(std::function<bool()> source);

// The main window's hidden DBVsbl: the DC braking window is open as the acc/dec
// dialog's companion. The main window hands over its check box at start; without
// one the flag is kept here.
bool DBVsblChecked();
void SetDBVsbl(bool checked);
void SetDBVsblBox(QCheckBox* box);

// The wizard's run state and these flags back to their state before the first window.
void ResetWizardState();

}  // namespace settings
