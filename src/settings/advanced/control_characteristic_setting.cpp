/*
 * Translates the single number held in 0015 into radio buttons and a check box, and back again.
 * LoadParameterInfo fetches the number that stands for each choice, ShowMode compares the value
 * read with those numbers and ticks the match, and ModeValue turns the buttons back into a number.
 * The enabling rules set in the constructor are part of that last step, because ModeValue skips a
 * button that is checked but disabled.
 */
#include "settings/advanced/control_characteristic_setting.h"

#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "ui/components.h"

namespace settings {

TAdvSESet* AdvSESet = nullptr;

namespace {

const char* const S = "Adv5";
// Also the default when a type-info key is missing, so an absent key and a stored 999 mean the
// same thing. The Pt fields of the class start at this number too.
constexpr int NoMode = 999;

}  // namespace

// The widgets are built first because the binding and the enabling rules below take their
// pointers; FormCreate comes last, once everything is registered.
TAdvSESet::TAdvSESet(QWidget* owner) : TSettingDialog(owner, "AdvSESet", WizardRole::None) {
    BuildComponents();
    // Showing leaves the shared flags alone, and Set does not mark itself done.
    ShowClearsFlags = false;
    SetMarksDone = false;
    mode_ = &Bind<ValueBound>("0015")
                 .disables({})
                 .unscaled()
                 .showWith([this](Bound& b) { ShowMode(b); })
                 .valueWith([this] { return ModeValue(); })
                 .writeWhen([] { return true; });
    // The application type belongs to the first choice, energy-saving to the
    // boost and vector choices, each where the type has the mode.
    const auto present = [this] { return mode_->present(); };
    EnableWhen({Pt01rb}, present);
    EnableWhen({Pt2rb}, [this] { return PtTrq != NoMode; });
    EnableWhen({Pt3rb}, [this] { return PtVec != NoMode; });
    EnableWhen({Pt0rb}, [this, present] { return present() && Pt01rb->isChecked(); });
    EnableWhen({Pt1rb}, [this, present] { return present() && Pt01rb->isChecked() && PtSql != NoMode; });
    // Energy saving needs its own number for the chosen mode. With Pt2rb checked and PtTrqS at 999
    // the box is disabled, and ModeValue then gives PtTrq even if the box still holds a tick.
    EnableWhen({Pt45cb}, [this, present] {
        return present() && ((Pt2rb->isChecked() && PtTrqS != NoMode) || (Pt3rb->isChecked() && PtVecS != NoMode));
    });
    UseButtons(BtnSet);
    UseHelpContext(33);
    UseCaptions({{"", S, "Form"},
                 {"Pt01rb", S, "Radio1"},
                 {"GroupBox1", S, "Group1"},
                 {"Pt0rb", S, "Radio11"},
                 {"Pt1rb", S, "Radio12"},
                 {"Pt2rb", S, "Radio2"},
                 {"Pt3rb", S, "Radio3"},
                 {"Pt45cb", S, "Check1"},
                 {"PtEtc", S, "Radio4"},
                 {"BtnSet", S, "Button1"}});
    FormCreate();
}

void TAdvSESet::BuildComponents() {
    using ui::create;
    setWindowTitle("Control characteristic setting");
    resize(350, 376);
    setMinimumSize(350, 376);

    Pt01rb = create<QRadioButton>(this, "Pt01rb", {12, 12, 326, 20},
                                  "Set characteristic according to the load condition");
    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {32, 36, 306, 78}, "Application type");
    Pt0rb = create<QRadioButton>(GroupBox1, "Pt0rb", {12, 22, 288, 20},
                                 "For belt conveyors and cranes (Rated torque)");
    Pt1rb = create<QRadioButton>(GroupBox1, "Pt1rb", {12, 48, 288, 20}, "For fans, pumps (square reduction torque)");
    Pt2rb = create<QRadioButton>(this, "Pt2rb", {12, 128, 326, 20}, "Torque up at start (automatic torque boost)");
    Pt3rb = create<QRadioButton>(this, "Pt3rb", {12, 156, 326, 20}, "Reduce load variation by slip (vector control)");
    Pt45cb = create<QCheckBox>(this, "Pt45cb", {32, 184, 306, 20}, "Energy-saving by the output current");
    PtEtc = create<QRadioButton>(this, "PtEtc", {12, 220, 326, 20}, "Other setup");
    PtEtc->setEnabled(false);
    Pt01rb->setChecked(true);
    Pt0rb->setChecked(true);
    // The value read, kept for "Other setup".
    Edit1 = create<QLineEdit>(this, "Edit1", {0, 0, 0, 0});
    Edit1->hide();
    UpDown1 = create<ui::UpDown>(this, "UpDown1");
    UpDown1->setAssociate(Edit1);
    UpDown1->setRange(0, 100);
    UpDown1->hide();
    BtnSet = create<QPushButton>(this, "BtnSet", {263, 343, 75, 25}, "Set");
    // The application type is a choice of its own inside the first choice.
    ui::groupRadios(this, {Pt01rb, Pt2rb, Pt3rb, PtEtc});
    ui::groupRadios(this, {Pt0rb, Pt1rb});

    // The signal comes from a click and not from setChecked, so the ticks made in ShowMode do not
    // pass through here. PtEtc is left out because it is disabled and cannot be clicked.
    for (QRadioButton* choice : {Pt01rb, Pt2rb, Pt3rb})
        connect(choice, &QRadioButton::clicked, this, [this] { UpdateEnabled(); });
}

void TAdvSESet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    const auto key = [&info](const char* name) { return info.readInteger("Parameter Info", name, NoMode); };
    // The six numbers are filled in before the base class loads, so anything it shows can already
    // be compared with them.
    PtCst = key("Pt(Cst)");
    PtSql = key("Pt(Sql)");
    PtTrq = key("Pt(Trq)");
    PtTrqS = key("Pt(TrqS)");
    PtVec = key("Pt(Vec)");
    PtVecS = key("Pt(VecS)");
    TSettingDialog::LoadParameterInfo();
}

// The reset to the first choice comes first and is what remains when 0015 is absent. The tests run
// in order, so the earlier mode wins if two share a number. With PtTrq 2, PtTrqS 7 and a raw value
// of 7, the chain passes PtTrq and ends with Pt2rb and Pt45cb ticked.
void TAdvSESet::ShowMode(Bound& b) {
    Pt01rb->setChecked(true);
    Pt0rb->setChecked(true);
    Pt45cb->setChecked(false);
    if (b.present()) {
        UpDown1->setPosition(static_cast<int>(std::trunc(b.display())));
        const int v = static_cast<int>(b.raw);
        if (v == PtCst) {
            Pt01rb->setChecked(true);
            Pt0rb->setChecked(true);
        } else if (v == PtSql) {
            Pt01rb->setChecked(true);
            Pt1rb->setChecked(true);
        } else if (v == PtTrq) {
            Pt2rb->setChecked(true);
        } else if (v == PtVec) {
            Pt3rb->setChecked(true);
        } else if (v == PtTrqS) {
            Pt2rb->setChecked(true);
            Pt45cb->setChecked(true);
        } else if (v == PtVecS) {
            Pt3rb->setChecked(true);
            Pt45cb->setChecked(true);
        } else {
            // Pt0rb is still checked from the reset, but its enabling rule fails once Pt01rb is
            // unchecked. That lets ModeValue pass over it and return the raw value.
            PtEtc->setChecked(true);
        }
    }
}

std::optional<double> TAdvSESet::ModeValue() const {
    // Checked alone is not enough: Pt0rb or Pt1rb stays checked inside its own group while another
    // main choice is active, and being disabled is what rules it out.
    const auto on = [](const QAbstractButton* b) { return b->isChecked() && b->isEnabled(); };
    const double scale = mode_->scale;
    // Constant torque is the type's own value for it; a type without one takes 0.
    if (on(Pt0rb)) return (PtCst != NoMode ? PtCst : 0) * scale;
    // PtSql needs no test for 999 here, since Pt1rb is enabled only when the type has that mode.
    if (on(Pt1rb)) return PtSql * scale;
    if (on(Pt2rb)) return (on(Pt45cb) ? PtTrqS : PtTrq) * scale;
    if (on(Pt3rb)) return (on(Pt45cb) ? PtVecS : PtVec) * scale;
    // "Other setup": the value read stays as it was.
    return mode_->raw;
}

}  // namespace settings
