/*
 * Builds the controls for the braking resistor and leaves their behaviour to a BrakingResistor
 * object, which gets the widgets in the constructor, the type information in LoadParameterInfo and
 * a call once the dialog is shown.
 */
#include "settings/standard/dynamic_braking_setting.h"

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "ui/components.h"

namespace settings {

TStdPBSet* StdPBSet = nullptr;

namespace {

const char* const S = "Std13";

}  // namespace

TStdPBSet::TStdPBSet(QWidget* owner) : TSettingDialog(owner, "StdPBSet") {
    BuildComponents();
    // Needs the finished widgets, since BrakingControls takes their pointers. The callback lets
    // the helper ask at any time whether Set is running.
    braking_ = std::make_unique<BrakingResistor>(
        *this,
        BrakingControls{f304cb, Label3, f308Disp, f308ud, f308Dmy, Label2, f309DispS, f309udS, Label1, f309DispL,
                        f309udL},
        FlugF308, [this] { return InSet(); });
    UseButtons(BtnSet);
    UseHelpContext(19);
    UseCaptions({{"", S, "Form"},
                 {"f304cb", S, "Check1"},
                 {"Label3", S, "Label1"},
                 {"Label2", S, "Label2"},
                 {"Label1", S, "Label3"},
                 {"BtnSet", S, "Button1"}});
    FormCreate();
}

void TStdPBSet::BuildComponents() {
    using ui::create;
    resize(360, 152);
    setMinimumSize(360, 152);
    f304cb = create<QCheckBox>(this, "f304cb", {16, 12, 328, 20});
    Label3 = create<QLabel>(this, "Label3", {32, 46, 224, 17});
    f308Disp = create<QLineEdit>(this, "f308Disp", {260, 44, 68, 21});
    f308Dmy = create<QLineEdit>(this, "f308Dmy", {0, 0, 0, 0});
    f308Dmy->hide();
    f308ud = create<ui::UpDown>(this, "f308ud");
    f308ud->setAssociate(f308Dmy);
    f308ud->setGeometry(328, 44, ui::UpDown::DefaultWidth, 21);
    f308ud->setRange(10, 10000);
    // The up-down counts tenths of the shown value: position 700 goes with the text 70.0, so the
    // range of 10 to 10000 means 1.0 to 1000.0. The hidden edit keeps the bare count out of the
    // visible one.
    f308ud->setPosition(700);
    f308Disp->setText(table::value_format::EditText(70.0, 1));

    Label2 = create<QLabel>(this, "Label2", {32, 76, 224, 17});
    f309DispS = create<QLineEdit>(this, "f309DispS", {260, 74, 68, 21});
    f309udS = create<ui::UpDown>(this, "f309udS");
    f309udS->setAssociate(f309DispS);
    f309udS->setRange(10, 1000);
    f309udS->setIncrement(10);
    f309udS->setPosition(120);
    // Occupies the same place as the watt row above, so one of the two must be hidden; the
    // kilowatt row starts that way.
    Label1 = create<QLabel>(this, "Label1", {32, 76, 224, 17});
    f309DispL = create<QLineEdit>(this, "f309DispL", {260, 74, 68, 21});
    f309udL = create<ui::UpDown>(this, "f309udL");
    f309udL->setAssociate(f309DispL);
    f309udL->setRange(0, 600);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, f309DispL, f309udL}) w->hide();

    BtnSet = create<QPushButton>(this, "BtnSet", {268, 116, 75, 25});
}

void TStdPBSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    // Read before the base class loads its information, while found() follows that load. A file
    // without these keys yields 999 and 30.
    FlugF308 = info.readInteger("Parameter Info", "Flug(f308)", 999);
    TSettingDialog::LoadParameterInfo();
    braking_->found(info.readInteger("Parameter Info", "f309", 30));
}

void TStdPBSet::AfterShow() { braking_->shown(); }

}  // namespace settings
