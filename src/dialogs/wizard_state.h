#pragma once
// The Easy Setting wizard's run state, which every page's buttons follow.
#include <functional>

namespace dialogs {

// WizardActive is 1 while the Easy Setting wizard runs; a page that closes
// without Next or Back clears it.
extern bool WizardActive;
extern bool WizardBackFlag;

// A page's choice on the main window's step selector (0 Next, 1 Back); the main
// window installs the receiver at start.
void SetWizardChoice(int item);
void SetWizardChoiceReceiver(std::function<void(int)> receiver);

// Whether the step the wizard shows now is the last one the type offers, so
// that its page finishes the run; the main window, which knows the steps,
// installs the source at start. Without one only the last page finishes.
bool WizardOnLastStep();
void SetWizardLastStepSource(std::function<bool()> source);

// Both flags back to their state before the first window.
void ResetWizardRun();

}  // namespace dialogs
