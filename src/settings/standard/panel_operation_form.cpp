#include "settings/standard/panel_operation_form.h"

#include "ui/components.h"

namespace settings {

namespace {

// The language keys of the five prohibition boxes: of the mask, and of the
// variant with a parameter per prohibition.
const char* const MaskKeys[] = {"Check11", "Check12", "Check13", "Check14", "Check15"};
const char* const SeparateKeys[] = {"Check11S", "Check12S", "Check13S", "Check14S", "Check15S"};

}  // namespace

TPanelOperationForm::TPanelOperationForm(QWidget* owner, const char* name, int height, bool separate)
    : TSettingDialog(owner, name, WizardRole::None) {
    using ui::create;
    resize(317, height);
    setMinimumSize(317, height);
    GroupBox6 = create<QGroupBox>(this, "GroupBox6", {8, 8, 301, 172});
    CheckBox4 = create<QCheckBox>(GroupBox6, "CheckBox4", {16, 24, 277, 20});
    CheckBox1 = create<QCheckBox>(GroupBox6, "CheckBox1", {16, 53, 277, 20});
    CheckBox2 = create<QCheckBox>(GroupBox6, "CheckBox2", {16, 82, 277, 20});
    CheckBox3 = create<QCheckBox>(GroupBox6, "CheckBox3", {16, 111, 277, 20});
    CheckBox5 = create<QCheckBox>(GroupBox6, "CheckBox5", {16, 140, 277, 20});
    CheckBox6 = create<QCheckBox>(this, "CheckBox6", {24, 192, 285, 20});
    BtnSet = create<QPushButton>(this, "BtnSet", {234, height - 33, 75, 25});
    UseButtons(BtnSet);
    QList<Caption> captions{{"", "Std8", "Form"}, {"GroupBox6", "Std8", "Group1"}};
    const char* const boxes[] = {"CheckBox4", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox5"};
    for (int i = 0; i < 5; ++i) captions.append({boxes[i], "Std8", (separate ? SeparateKeys : MaskKeys)[i]});
    captions.append({"CheckBox6", "Std8", "Check1"});
    captions.append({"BtnSet", "Std8", "Button1"});
    UseCaptions(captions);
    // Neither the wizard's flags nor the close check concern these dialogs.
    ShowClearsFlags = false;
    SetMarksDone = false;
}

Bound& TPanelOperationForm::BindParameterLock() {
    // Ticked writes 1, unticked 0; a value left as read is written back as read.
    return Bind<BitsBound>("0700", QList<BitsBound::Box>{{CheckBox6, 0}});
}

}  // namespace settings
