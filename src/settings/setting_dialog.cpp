/*
 * Runs the buttons of a settings dialog, which works alone with Set or as a wizard step with Next,
 * Back and Finish. A step reports its direction through SetWizardChoice (0 forward, 1 back) to
 * whichever receiver is registered, then closes. WizardActive is shared by the dialogs, and done()
 * clears it when a dialog with a wizard role closes by another way.
 */
#include "settings/setting_dialog.h"

#include <QLabel>

#include "ui/components.h"
#include "ui/main_placement.h"

namespace settings {

bool WizardActive = false;
bool WizardBackFlag = false;

namespace {

// Built at the first call, so registering a receiver does not depend on the order in which statics
// are initialised.
std::function<void(int)>& choiceReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

}  // namespace

// Without a receiver the choice is dropped.
void SetWizardChoice(int item) {
    if (choiceReceiver()) choiceReceiver()(item);
}

void SetWizardChoiceReceiver(std::function<void(int)> receiver) { choiceReceiver() = std::move(receiver); }

void ResetWizardState() {
    WizardActive = false;
    WizardBackFlag = false;
}

TSettingDialog::TSettingDialog(QWidget* owner, const char* name, const QString& caption, WizardRole role)
    : QDialog(owner), role_(role) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setFixedSize(480, 200);
    ui::create<QLabel>(this, "TitleLabel", {16, 16, 448, 20}, caption);
    SetBtn = ui::create<QPushButton>(this, "SetBtn", {232, 160, 75, 25}, "Set");
    BackBtn = ui::create<QPushButton>(this, "BackBtn", {152, 160, 75, 25}, "< Back");
    NextBtn = ui::create<QPushButton>(this, "NextBtn", {232, 160, 75, 25}, "Next >");
    FinishBtn = ui::create<QPushButton>(this, "FinishBtn", {232, 160, 75, 25}, "Finish");
    CancelBtn = ui::create<QPushButton>(this, "CancelBtn", {312, 160, 75, 25}, "Cancel");
    connect(SetBtn, &QPushButton::clicked, this, &TSettingDialog::SetBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TSettingDialog::NextBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TSettingDialog::BackBtnClick);
    connect(FinishBtn, &QPushButton::clicked, this, &TSettingDialog::FinishBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSettingDialog::CancelBtnClick);
    PrepareButtons();
}

// Set, Next and Finish share one place on the dialog, so exactly one of them may be visible.
void TSettingDialog::PrepareButtons() {
    const bool wizard = WizardActive && role_ != WizardRole::None;
    SetBtn->setVisible(!wizard);
    NextBtn->setVisible(wizard && role_ != WizardRole::Last);
    FinishBtn->setVisible(wizard && role_ == WizardRole::Last);
    BackBtn->setVisible(wizard && role_ != WizardRole::First);
}

void TSettingDialog::showEvent(QShowEvent* e) {
    wizardClose_ = false;
    // Weighed again at each showing, as WizardActive may have changed since construction.
    PrepareButtons();
    ui::placeBelowMain(this);
    QDialog::showEvent(e);
}

void TSettingDialog::SetBtnClick() {
    if (ApplySet()) accept();
}

void TSettingDialog::NextBtnClick() {
    // True means the step was taken inside the dialog: it stays open and nothing is applied yet.
    if (StepForward()) return;
    if (!ApplySet()) return;
    SetWizardChoice(0);
    // Must be set before accept(), because done() reads it to tell a step from a cancelled wizard.
    wizardClose_ = true;
    accept();
}

void TSettingDialog::FinishBtnClick() {
    if (!ApplySet()) return;
    wizardClose_ = true;
    accept();
}

// Going back applies nothing; the flag keeps this reject() from ending the wizard as Cancel does.
void TSettingDialog::BackBtnClick() {
    if (StepBack()) return;
    SetWizardChoice(1);
    WizardBackFlag = true;
    wizardClose_ = true;
    reject();
}

void TSettingDialog::CancelBtnClick() { reject(); }

void TSettingDialog::done(int result) {
    // Any close but Next, Back and finish ends the wizard.
    if (!wizardClose_ && role_ != WizardRole::None) WizardActive = false;
    // Cleared so that the mark holds for one close only.
    wizardClose_ = false;
    QDialog::done(result);
}

}  // namespace settings
