#include "settings/standard/dynamic_braking_setting.h"

#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/braking_entries.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/message_box.h"

using table::Io;
using table::value_format::EditText;

namespace settings {

TStdPBSet* StdPBSet = nullptr;

namespace {

const char* const S = "Std13";

void enable(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

}  // namespace

TStdPBSet::TStdPBSet(QWidget* owner) : TSettingDialog(owner, "StdPBSet") {
    BuildComponents();
    DeclareParameters();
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
    f308ud->setPosition(700);
    f308Disp->setText(table::value_format::EditText(70.0, 1));

    Label2 = create<QLabel>(this, "Label2", {32, 76, 224, 17});
    f309DispS = create<QLineEdit>(this, "f309DispS", {260, 74, 68, 21});
    f309udS = create<ui::UpDown>(this, "f309udS");
    f309udS->setAssociate(f309DispS);
    f309udS->setRange(10, 1000);
    f309udS->setIncrement(10);
    f309udS->setPosition(120);
    Label1 = create<QLabel>(this, "Label1", {32, 76, 224, 17});
    f309DispL = create<QLineEdit>(this, "f309DispL", {260, 74, 68, 21});
    f309udL = create<ui::UpDown>(this, "f309udL");
    f309udL->setAssociate(f309DispL);
    f309udL->setRange(0, 600);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, f309DispL, f309udL}) w->hide();

    BtnSet = create<QPushButton>(this, "BtnSet", {268, 116, 75, 25});

    connect(f304cb, &QCheckBox::clicked, this, &TStdPBSet::f304cbClick);
}

void TStdPBSet::DeclareParameters() {
    use_ = &Bind<CheckBound>("0304", f304cb);
    // The resistance is checked against its up-down whether the type has 0308 or
    // not: the conversion reads it.
    Bind<CheckedEdit>(f308Disp, [this](bool report) { return f308DispExit(report); }, f308ud);
    resistance_ = &Bind<ResistorBound>("0308", f308Disp, f308ud, f308Dmy, FlugF308);
    capacity_ = &Bind<CapacityPair>("0309", f309DispS, f309udS, f309DispL, f309udL);
    capacity_->heldInKw([this] { return FlugF308 < 1; })
        .onGroupTurned([this] { f304cbClick(); })
        .whenAbsent(120)
        .leavesPlaceholder([this] { return !InSet(); })
        .disables({});
    resistance_->convertsWith(*capacity_);
}

void TStdPBSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    FlugF308 = info.readInteger("Parameter Info", "Flug(f308)", 999);
    if (FlugF308 < 1) f309udL->setMaximum(info.readInteger("Parameter Info", "f309", 30));
    TSettingDialog::LoadParameterInfo();
    // Without 0309 the capacity only feeds the conversion, in watts.
    if (!capacity_->present()) capacity_->scale = 1.0;
}

void TStdPBSet::AfterShow() {
    // A converted 0308 is no resistance: resistance and capacity are entered afresh.
    if (FlugF308 > 0)
        for (QLineEdit* e : {f308Disp, f309DispL, f309DispS}) e->setText(store::MsgNoMatch);
    f304cbClick();
}

void TStdPBSet::f304cbClick() {
    const bool on = f304cb->isChecked() && f304cb->isEnabled();
    enable({Label3, f308Disp, f308ud}, on);
    const bool watts = capacity_->wattsShown();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2}) w->setVisible(watts);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1}) w->setVisible(!watts);
    enable({Label2, f309DispS, f309udS}, on && watts);
    enable({Label1, f309DispL, f309udL}, on && !watts);
}

bool TStdPBSet::f308DispExit(bool report) {
    const table::EntryResult r = CheckResistance(f308Disp, f308ud, f308Dmy, resistance_->shownText(), report);
    if (!r.ok()) {
        if (report) Io().Report(r, f308Disp, ui::MsgIcon::Error, ui::MsgIcon::Error);
        return false;
    }
    if (report) table::InputErrorFlag = false;
    return true;
}

bool TStdPBSet::CheckOwnEntries() {
    if (!f304cb->isChecked() || !f304cb->isEnabled()) return true;
    if (FlugF308 >= 1 && resistance_->present() && !resistance_->toWrite()) {
        // The motor capacity of the selected inverter gives no number.
        ui::messageBox(store::MsgDataError, store::MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        table::InputErrorFlag = true;
        table::SetDoneFlag = false;
        return false;
    }
    return true;
}

bool TStdPBSet::eventFilter(QObject* watched, QEvent* e) {
    // Leaving an edit that shows the no-match text leaves it alone; Set checks it.
    if (const std::optional<bool> r = PlaceholderEvent(watched, e, {f308Disp, f309DispS, f309DispL}, InSet())) return *r;
    return TSettingDialog::eventFilter(watched, e);
}

}  // namespace settings
