#pragma once
// The life cycle every setting dialog shares, written once. A dialog creates its
// components, declares its parameter-bound controls (in the order Set writes
// them), its buttons and its caption table, and calls FormCreate; the base then
// places it below the main window, reads the captions, finds the parameters
// (an absent one disables its controls and is never written), reads and shows
// the values on showing, checks an edit when it is left or Enter is pressed,
// and on Set checks every enabled entry, writes with "W", refreshes the table
// and closes. Inside the Easy Setting wizard it shows Next, Back and Cancel in
// place of Set. A dialog adds only its own rules through the hooks.
#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "settings/bound_controls.h"

namespace settings {

// The wizard's run state. WizardActive is 1 while the Easy Setting wizard runs;
// a page that closes without Next or Back clears it.
extern bool WizardActive;
extern bool WizardBackFlag;

// A page's choice on the main window's step selector (0 Next, 1 Back); the main
// window installs the receiver at start.
void SetWizardChoice(int item);
void SetWizardChoiceReceiver(std::function<void(int)> receiver);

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

// Sets every value of this group back to its state before the first window.
void ResetWizardState();

enum class WizardRole { None, First, Middle, Last };

// One caption: the component's object name ("" for the form's own caption), the
// language section and the key. A missing key reads "?".
struct Caption {
    const char* component;
    const char* section;
    const char* key;
};

class TSettingDialog : public QDialog {
    Q_OBJECT
public:
    TSettingDialog(QWidget* owner, const char* name, WizardRole role = WizardRole::None);
    ~TSettingDialog() override;

    WizardRole Role() const { return role_; }
    // Whether the dialog runs as a page of the wizard now.
    bool InWizard() const;
    // The link test's result on showing (and again on Set).
    bool Online = false;

    // ---- Declarations, made by the dialog's constructor before FormCreate.

    // A bound control; Set writes them in the order they were declared.
    template <class B, class... Args>
    B& Bind(Args&&... args) {
        auto b = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *b;
        bindings_.push_back(std::move(b));
        return ref;
    }
    // The dialog's own buttons: Set, and the wizard's Next, Back, Cancel and
    // finish (any may be missing). Set and Next (and finish) run the Set steps.
    void UseButtons(QPushButton* set, QPushButton* next = nullptr, QPushButton* back = nullptr,
                    QPushButton* cancel = nullptr, QPushButton* finish = nullptr);
    void UseCaptions(QList<Caption> captions) { captions_ = std::move(captions); }
    // F1 shows the program's help at this context.
    void UseHelpContext(int context) { helpContext_ = context; }

    const std::vector<std::unique_ptr<Bound>>& Bindings() const { return bindings_; }
    // The buttons the dialog named for each role (nullptr where it has none).
    QPushButton* SetButton() const { return set_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* FinishButton() const { return finish_; }

    // ---- The steps.

    // Creation: placement below the main window, captions, parameters.
    void FormCreate();
    // Showing (runs when the dialog is shown).
    void FormShow();
    // Set, Next and finish.
    void BtnSetClick(QPushButton* sender);
    void BtnBackClick();
    void BtnCancelClick();
    // Whether the dialog may close now.
    bool FormCloseQuery();
    // Shows the buttons of the current mode: Set, or the wizard's.
    void PrepareButtons();
    // Every entry Set would check, each rejected one reported: what another
    // dialog's Set runs before it calls this one's.
    bool CheckEntries();

    void done(int result) override;

protected:
    // Captions of the table; a dialog adds the captions that depend on its state.
    virtual void ApplyLanguage();
    // Finds every bound parameter; a dialog adds its type-info keys and lists.
    virtual void LoadParameterInfo();

    // Hooks around the steps.
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    // Set: the dialog's own checks after the bound entries passed; false stops.
    virtual bool CheckOwnEntries() { return true; }
    virtual void BeforeWrites() {}
    virtual void AfterWrites() {}
    // A page with tabs of its own walks them first: true when Next or Back moved
    // to another tab and the page stays open.
    virtual bool StepForward() { return false; }
    virtual bool StepBack() { return false; }

    // While Set (or the close after it) checks the entries: a rule that follows an
    // edit the person left need not run again then.
    bool InSet() const { return inSet_; }

    // What a dialog's Part leaves out of the life cycle.
    bool ShowClearsFlags = true;  // showing clears WizardBackFlag, InputErrorFlag, SetDoneFlag
    bool SetMarksDone = true;     // Set sets SetDoneFlag
    bool CancelOutsideWizard = false;  // the Cancel button shows outside the wizard too
    // Next writes the page shown before it turns to the next tab (SetDoneFlag is
    // cleared again while the dialog stays open); otherwise it only turns.
    bool NextWritesEachPage = false;

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The bound control whose edit is `w`, or nullptr.
    Bound* boundOfEdit(QObject* w) const;
    // Every enabled entry, in declared order; false at the first rejected one
    // (its box shown, the focus on it).
    bool checkEntries();
    bool leavingForCancel() const;

    WizardRole role_;
    std::vector<std::unique_ptr<Bound>> bindings_;
    QList<Caption> captions_;
    int helpContext_ = 0;
    QPushButton *set_ = nullptr, *next_ = nullptr, *back_ = nullptr, *cancel_ = nullptr, *finish_ = nullptr;
    bool wizardClose_ = false;  // closing by Next, Back or finish
    bool setClose_ = false;     // closing by Set
    bool inSet_ = false;
};

// A form that waits for its own dialog: it opens, closes by Set or steps the
// wizard, and sets nothing.
class TStandInDialog : public TSettingDialog {
    Q_OBJECT
public:
    TStandInDialog(QWidget* owner, const char* name, const QString& caption, WizardRole role = WizardRole::None);

    QPushButton *SetBtn, *NextBtn, *BackBtn, *FinishBtn, *CancelBtn;
};

}  // namespace settings
