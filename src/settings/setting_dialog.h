#pragma once
// What every setting dialog shares: Set closes it after its Set steps; as a page
// of the Easy Setting wizard it shows Next, Back and Cancel instead (the first
// page no Back, the last a finish button in place of Next).
#include <QDialog>
#include <QPushButton>
#include <functional>

namespace settings {

// The wizard's run state. WizardActive is 1 while the Easy Setting wizard runs;
// a page that closes without Next or Back clears it.
extern bool WizardActive;
extern bool WizardBackFlag;

// A page's choice on the main window's step selector (0 Next, 1 Back); the main
// window installs the receiver at start.
void SetWizardChoice(int item);
void SetWizardChoiceReceiver(std::function<void(int)> receiver);

// Sets every value of this group back to its state before the first window.
void ResetWizardState();

enum class WizardRole { None, First, Middle, Last };

class TSettingDialog : public QDialog {
    Q_OBJECT
public:
    TSettingDialog(QWidget* owner, const char* name, const QString& caption, WizardRole role = WizardRole::None);

    QPushButton *SetBtn, *NextBtn, *BackBtn, *FinishBtn, *CancelBtn;

    WizardRole Role() const { return role_; }
    // Shows the buttons of the current mode: Set and Cancel, or the wizard's.
    void PrepareButtons();

    void SetBtnClick();
    void NextBtnClick();
    void BackBtnClick();
    void FinishBtnClick();
    void CancelBtnClick();

    void done(int result) override;

protected:
    // The dialog's Set steps; false keeps it open (a rejected entry).
    virtual bool ApplySet() { return true; }
    // A page with tabs of its own walks them first: true when Next or Back moved
    // to another tab and the page stays open.
    virtual bool StepForward() { return false; }
    virtual bool StepBack() { return false; }
    void showEvent(QShowEvent* e) override;

private:
    WizardRole role_;
    bool wizardClose_ = false;
};

}  // namespace settings
