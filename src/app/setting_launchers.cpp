// The launchers of the setting dialogs and the Easy Setting wizard, which walks
// the first six standard dialogs by Next and Back.
#include "app/main_window.h"
#include "platform/ini_file.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/auto_tuning_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/control_characteristic_setting.h"
#include "settings/advanced/drooping_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/advanced/replacement_setting.h"
#include "settings/advanced/speed_feedback_setting.h"
#include "settings/advanced/torque_boost_setting.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/setting_dialog.h"
#include "settings/setting_pages.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/dynamic_braking_setting.h"
#include "settings/standard/meter_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
#include "store/run_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/lazy_form.h"
#include "ui/message_box.h"

using namespace settings;
using namespace store;
using namespace terminals;

namespace app {

namespace {

// A dialog created for one showing: created with its owner into its window
// pointer, its selector set to the first page, shown modally and freed. The
// pointer is set back again so that nothing reaches the freed dialog.
template <typename T, typename Global>
void launchIn(Global& pointer, T* kept, QWidget* owner, int* selector) {
    T* const shown = new T(owner);
    pointer = shown;
    if (selector) *selector = 1;
    ui::showModal(shown);
    delete shown;
    pointer = kept;  // a model variant's instance of the run stays
}

template <typename T>
void launch(T*& pointer, QWidget* owner, int* selector = nullptr) {
    launchIn<T>(pointer, pointer, owner, selector);
}

// A form created when first needed is not created for the launch.
template <typename T>
void launch(ui::LazyForm<T>& pointer, QWidget* owner, int* selector = nullptr) {
    launchIn<T>(pointer, pointer.created(), owner, selector);
}

// A model variant's key in the type-info file's [Parameter Info]; a file that
// cannot be read gives no, so the base dialog opens.
bool variantFlag(const char* key) { return platform::IniFile(TypeIni).readBool("Parameter Info", key, false); }

}  // namespace

void TMain::ConnectLaunchers() {
    const std::pair<QAction*, void (TMain::*)()> launchers[] = {
        {StdWiz, &TMain::StdWizClick},   {StdMot, &TMain::StdMotClick},       {StdInv, &TMain::StdInvClick},
        {StdTf1, &TMain::StdTf1Click},   {StdTfPs, &TMain::StdTfPsClick},     {StdDisp, &TMain::StdDispClick},
        {StdMet, &TMain::StdMetClick},   {StdKey, &TMain::StdKeyClick},       {StdDB, &TMain::StdDBClick},
        {StdPB, &TMain::StdPBClick},     {StdTriples, &TMain::StdTriplesClick}, {AdvMot, &TMain::AdvMotClick},
        {AdvTune, &TMain::AdvTuneClick}, {AdvSE, &TMain::AdvSEClick},         {AdvJog, &TMain::AdvJogClick},
        {AdvTf2, &TMain::AdvTf2Click},   {AdvCI, &TMain::AdvCIClick},         {AdvPID, &TMain::AdvPIDClick},
        {AdvFB, &TMain::AdvFBClick},     {AdvTrq, &TMain::AdvTrqClick},       {AdvDrp, &TMain::AdvDrpClick},
        {AdvOR, &TMain::AdvORClick},     {AdvPat, &TMain::AdvPatClick},       {AdvRep1, &TMain::AdvRep1Click},
        {ParaTb, &TMain::ParaTbClick}};
    for (const auto& [item, handler] : launchers) connect(item, &QAction::triggered, this, handler);
}

// ---- The Easy Setting wizard

int TMain::ShowWizardStep(int step) {
    wizardStep_ = step;
    const struct Shown {
        int& step;
        ~Shown() { step = 0; }
    } shown{wizardStep_};
    switch (step) {
    case 1:
        // Left open beside the tripless dialog, it closes as by its close box
        // (nothing written) and opens again as this step, on what the inverter
        // holds. That close was no page's: the wizard goes on.
        if (StdMotSet.created() && StdMotSet->isVisible()) {
            const bool wizard = WizardActive;
            StdMotSet->close();
            WizardActive = wizard;
        }
        if (StdMotSet) ui::showModal(StdMotSet);
        break;
    case 2:
        InvSetPage = invStepPage_;
        invStepPage_ = 1;
        if (StdInvSet) ui::showModal(StdInvSet);
        break;
    case 3: launch(StdTfSet1, this); break;
    case 4: launch(StdTfPsSet, this); break;
    case 5: launch(StdDispSet, this, &DispSetPage); break;
    case 6: launch(StdMetSet, this); break;
    default: return 0;
    }
    // A page that was cancelled or closed has ended the wizard already.
    if (!WizardActive) return 0;
    // A step whose dialog the type does not offer is passed over either way.
    int next = 0;
    switch (RadioGroup1->itemIndex()) {
    case 0:  // Next
        next = OfferedWizardStep(step + 1, +1);
        break;
    case 1:  // Back
        next = OfferedWizardStep(step - 1, -1);
        if (next == 2) invStepPage_ = 3;  // back into the operation dialog's "Analog input" tab
        break;
    default: break;
    }
    if (next == 0) WizardActive = false;
    return next;
}

bool TMain::WizardStepOffered(int step) const {
    QAction* const items[] = {StdMot, StdInv, StdTf1, StdTfPs, StdDisp, StdMet};
    if (step < 1 || step > 6 || !items[step - 1]->isEnabled()) return false;
    return step != 6 || TypeOffersMeterSetting();
}

int TMain::OfferedWizardStep(int step, int dir) const {
    while (step >= 1 && step <= 6 && !WizardStepOffered(step)) step += dir;
    return step >= 1 && step <= 6 ? step : 0;
}

bool TMain::WizardOnLastOfferedStep() const {
    return WizardActive && wizardStep_ != 0 && OfferedWizardStep(wizardStep_ + 1, +1) == 0;
}

void TMain::RunWizardSteps(int step) {
    // The steps run one after the other, never nested, however often the person
    // goes back and forth.
    while (step != 0) step = ShowWizardStep(step);
    FocusTable();
}

void TMain::StdWizClick() {
    RadioGroup1->setItemIndex(2);
    WizardActive = true;
    const int first = OfferedWizardStep(1, +1);
    if (first == 0) WizardActive = false;
    RunWizardSteps(first);
}

void TMain::StdMotClick() { RunWizardSteps(1); }

void TMain::StdInvClick() {
    invStepPage_ = 1;
    RunWizardSteps(2);
}

void TMain::StdTf1Click() { RunWizardSteps(3); }
void TMain::StdTfPsClick() { RunWizardSteps(4); }
void TMain::StdDispClick() { RunWizardSteps(5); }
void TMain::StdMetClick() { RunWizardSteps(6); }

// ---- The other setting dialogs

void TMain::StdKeyClick() {
    if (variantFlag("Flug(Std8)")) launch(StdKeySet14, this);
    else launch(StdKeySet, this);
    FocusTable();
}

void TMain::StdDBClick() {
    launch(StdDBSet, this);
    FocusTable();
}

void TMain::StdPBClick() {
    launch(StdPBSet, this);
    FocusTable();
}

void TMain::StdTriplesClick() {
    launch(StdTriplessSet, this, &TriplessSetPage);
    FocusTable();
}

void TMain::AdvMotClick() {
    if (variantFlag("Flug(Adv1)")) launch(AdvMotSet14, this);
    else launch(AdvMotSet, this);
    FocusTable();
}

void TMain::AdvTuneClick() {
    launch(AdvTuneSet, this);
    FocusTable();
}

void TMain::AdvSEClick() {
    launch(AdvSESet, this);
    FocusTable();
}

void TMain::AdvJogClick() {
    launch(AdvJogSet, this, &JogSetPage);
    FocusTable();
}

void TMain::AdvTf2Click() {
    launch(AdvTf2Set, this);
    FocusTable();
}

void TMain::AdvCIClick() {
    launch(AdvCISet, this, &CISetPage);
    FocusTable();
}

void TMain::AdvPIDClick() {
    launch(AdvPIDSet, this, &PIDSetPage);
    FocusTable();
}

void TMain::AdvFBClick() {
    launch(AdvFBSet, this, &FBSetPage);
    FocusTable();
}

void TMain::AdvTrqClick() {
    launch(AdvTrqSet, this, &TrqSetPage);
    FocusTable();
}

void TMain::AdvDrpClick() {
    launch(AdvDrpSet, this);
    FocusTable();
}

void TMain::AdvORClick() {
    launch(AdvORSet, this);
    FocusTable();
}

void TMain::AdvPatClick() {
    // Owned by the application, not by the main window.
    launch(AdvPatSet, static_cast<QWidget*>(nullptr), &PatSetPage);
    FocusTable();
}

void TMain::AdvRep1Click() {
    launch(AdvRep1Set, this, &Rep1SetPage);
    FocusTable();
}

void TMain::ParaTbClick() {
    if (TbFuncSet) {
        TbFuncSet->ShowOnPage(1);
        ui::showModal(TbFuncSet);
    }
    FocusTable();
}

}  // namespace app
