/*
 * Keeps the wizard's two flags and passes a page's choice and the last-step question to the
 * installed callbacks; with none installed, the choice is dropped and the answer is false.
 */
#include "dialogs/wizard_state.h"

namespace dialogs {

bool WizardActive = false;
bool WizardBackFlag = false;

namespace {

// A function-local static is built on first use, so a callback can be installed even during static
// initialisation.
std::function<void(int)>& choiceReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

std::function<bool()>& lastStepSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool WizardOnLastStep() { return lastStepSource() && lastStepSource()(); }

void SetWizardLastStepSource(std::function<bool()> source) { lastStepSource() = std::move(source); }

void SetWizardChoice(int item) {
    if (choiceReceiver()) choiceReceiver()(item);
}

void SetWizardChoiceReceiver(std::function<void(int)> receiver) { choiceReceiver() = std::move(receiver); }

void ResetWizardRun() {
    WizardActive = false;
    WizardBackFlag = false;
}

}  // namespace dialogs
