/*
 * Edits the torque control parameters on four tabs and pictures the torque characteristic, the
 * speed limit and the block diagrams. The constructor builds the widgets, binds them to numbered
 * parameters with rules for showing, writing and enabling, and lays down the writing order in a
 * plan. Five source groups share one pattern through BindGroup and the Groups array. Once the
 * bounds have filled the widgets, AfterShow notes the state of the torque box, on which writing
 * the control mode depends. The separate characteristic window works on this dialog's hidden copy
 * edits through callbacks.
 */
#include "settings/advanced/torque_control_setting.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <cmath>

#include "dialogs/beside_window.h"
#include "settings/advanced/torque_characteristic_window.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "table/value_format.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using terminals::TerminalFunctionCombo;

namespace settings {

// The constructor and showEvent point this at their dialog; the destructor clears it only while it
// still names the dialog being destroyed, so the pointer to another instance survives.
TAdvTrqSet* AdvTrqSet = nullptr;

namespace {

// Sections of the caption table, used as the second field of the UseCaptions entries. The form
// title and the Set button take their texts from S1.
const char* const S1 = "Adv8-1";
const char* const S2 = "Adv8-2";
const char* const S3 = "Adv8-3";
const char* const S4 = "Adv8-4";
// The smallest size of the dialog and the base from which resizeEvent measures growth. The fixed
// places in BuildComponents are laid out for it.
constexpr int DesignW = 633, DesignH = 384;
// Indexes into Groups. The loops over Groups run in this order, and BindGroup must have filled an
// entry before its source or panel is used.
enum { SpeedLimitGroup = 0, ForwardGroup, ReverseGroup, SyncGroup, TensionGroup, SharingGroup };
// The panel: the code every source but the torque reference names it by.
constexpr int PanelSource = 5;

// Cuts towards zero: 59.9 gives 59 and -12.7 gives -12. NaN and infinity give 0, because
// converting them to int is undefined.
int whole(double v) { return std::isfinite(v) ? int(std::trunc(v)) : 0; }

// Text without a parsed value counts as 0, so the torque picture has four numbers to work with
// whatever the copies hold.
double number(const QLineEdit* e) { return table::value_format::ParseTyped(e->text()).value_or(0); }

// A torque bias: -250..250 % on an up-down from 0 to 500 (a hidden edit), shown
// whole, stepped and entered with one decimal. An entry that leaves the value
// where it stands keeps its typed form ("0" stays "0"), so the value shown typed
// again reads as it did.
class BiasBound : public dialogs::EditBound {
public:
    // The offset lets an up-down that starts at 0 cover negative values: position 0 stands for
    // -250 %, 250 for 0 % and 500 for 250 %. The show rule in BindGroup adds the same 250, so both
    // must change together.
    BiasBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden)
        : EditBound(comNo, edit, upDown, hidden) {
        positionOffset(250).decimals(1);
    }
    // Text and position are noted before the base check, since that check may rewrite them. A
    // rejected entry returns at once and is not restored. The typed text comes back only for a
    // touched edit whose position did not move and whose entry still equals the number typed.
    bool check(bool report) override {
        const QString typed = edit->text();
        const int before = upDown->position();
        if (!EditBound::check(report)) return false;
        if (!untouched() && upDown->position() == before && entry() == table::TypedNumber(typed)) {
            // Signals are blocked so that putting the text back is not taken for another change by
            // whatever listens to the edit.
            const QSignalBlocker quiet(edit);
            edit->setText(typed);
        }
        return true;
    }
};

}  // namespace

TAdvTrqSet::TAdvTrqSet(QWidget* owner) : TSettingDialog(owner, "AdvTrqSet") {
    AdvTrqSet = this;
    // Must come first: the bindings below take the widget pointers by value, and BindGroup reads
    // the buttons and check boxes stored in Groups.
    BuildComponents();
    using terminals::FmodTBII;
    using terminals::FmodTBRR;
    using terminals::FmodTBRX;
    using terminals::FmodTBVI;

    // The maxima of the speed limits' up-downs; never written.
    const auto maximum = [this](const char* com, QList<ui::UpDown*> uds) {
        // Cuts the parameter to a whole number for the up-downs, so 60.5 gives a maximum of 60.
        // When the parameter is absent they keep the 400 set in BuildComponents.
        Bound& b = Bind<InputBound>(com).showWith([uds](Bound& v) {
            if (v.present())
                for (ui::UpDown* ud : uds) ud->setMaximum(whole(v.display()));
        });
        return &b;
    };
    // 0011 caps the speed limit's panel value and its band; 0012 caps the forward and reverse
    // panel values.
    f011_ = maximum("0011", {f431ud, f432ud});
    f012_ = maximum("0012", {f426ud, f428ud});

    // The control mode: 7 sensorless, 8 PG vector. Another mode the dialog does
    // not show survives a Set that leaves "Use torque control" off.
    f015_ = &Bind<ValueBound>("0015");
    // Modes 7 and 8 tick the torque box. Another mode, or an absent parameter, leaves it unticked
    // with RadioButton1 preselected, so that ticking the box later starts from mode 7.
    f015_->disables({RadioButton1, RadioButton2}).showWith([this](Bound& b) {
        const int v = b.present() ? whole(b.display()) : 0;
        f420cb->setChecked(v == 7 || v == 8);
        (v == 8 ? RadioButton2 : RadioButton1)->setChecked(true);
    });
    // Turning torque control off is written as mode 0, whatever mode button is still selected
    // behind it.
    f015_->valueWith([this] { return std::optional<double>(!f420cb->isChecked() ? 0 : RadioButton1->isChecked() ? 7 : 8); });
    // shownTorque_ is the tick as AfterShow found it. If mode 8 was shown and the box is then
    // unticked, 0 is written. If mode 3 was shown and the box stays unticked, nothing is written
    // and mode 3 remains.
    f015_->writeWhen([this] { return f420cb->isChecked() || f420cb->isChecked() != shownTorque_; });

    SwitchTerminal = &Bind<TerminalFunctionCombo>(ComboBox1, QStringLiteral("TRQCHG+"), TRQCHGud);
    SwitchTerminal->confirmsAnalog(false).activatesOnlyAvailable();
    // Every activation takes the terminals again: a switching terminal chosen
    // but not set goes.
    ActivationMode = Activation::EveryTime;

    // The torque reference: a value no button names switches torque control off.
    const QList<QRadioButton*> refButtons{RadioButton14, RadioButton15, RadioButton16, RadioButton17, RadioButton3};
    // Codes and buttons are matched by position, and the show rule below repeats the code list, so
    // the three lists must keep one order. The panel's code comes from PanelCode() here, while the
    // five source groups use PanelSource.
    f420_ = &Bind<RadioBound>("0420", refButtons, QList<int>{FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, PanelCode()});
    f420_->disables({f420cb, RadioButton14, RadioButton15, RadioButton16, RadioButton17, RadioButton3, Button2});
    f420_->showWith([this](Bound& b) {
        const QList<int> codes{FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, PanelCode()};
        const int i = b.present() ? int(codes.indexOf(whole(b.display()))) : -1;
        if (i < 0) {
            // Takes back the tick that mode 7 or 8 may have set: without a reference that a button
            // can show, the dialog presents torque control as off.
            f420cb->setChecked(false);
            RadioButton14->setChecked(true);
        } else {
            static_cast<RadioBound&>(b).buttons[i]->setChecked(true);
        }
    });
    // The box is enabled only while 0420 is present, so this also covers a missing parameter. The
    // panel torque 0725 builds on the same rule through writes().
    f420_->writeWhen([this] { return f420cb->isChecked() && f420cb->isEnabled(); });
    f725_ = &Bind<EditBound>("0725", f725Disp, f725ud, f725Dmy).decimals(1).whenAbsent(0);
    f725_->disables({Label2, f725Disp, f725ud});
    f725_->writeWhen([this] { return f420_->writes() && RadioButton3->isChecked(); });

    BindGroup(SpeedLimitGroup, "0430", "0431", f431Disp, f431ud, nullptr);
    f432_ = &Bind<EditBound>("0432", f432Disp, f432ud).decimals(1).whenAbsent(0);
    f432_->disables({Label3, f432Disp, f432ud});
    // The up-down counts in whole tenths: its range 0 to 25 stands for 0.0 to 2.5, and the default
    // 0.2 is position 2. That scaled count goes to the hidden edit, not to the visible one.
    f433_ = &Bind<EditBound>("0433", f433Disp, f433ud, f433Dmy).decimals(1).positionFactor(10).whenAbsent(0.2);
    f433_->disables({Label4, f433Disp, f433ud});
    BindGroup(ForwardGroup, "0425", "0426", f426Disp, f426ud, nullptr);
    BindGroup(ReverseGroup, "0427", "0428", f428Disp, f428ud, nullptr);
    BindGroup(SyncGroup, "0422", "0726", f726Disp, f726ud, f726Dmy);
    BindGroup(TensionGroup, "0423", "0727", f727Disp, f727ud, f727Dmy);
    BindGroup(SharingGroup, "0424", "0728", f728Disp, f728ud, nullptr);
    // These defaults replace the 0 that BindGroup gives a panel value. They must follow the
    // BindGroup calls, which are what set the panel pointers.
    Groups[ForwardGroup].panel->whenAbsent(80);
    Groups[ReverseGroup].panel->whenAbsent(80);
    Groups[SharingGroup].panel->whenAbsent(100);

    // The working copies of the torque points: read, shown, never written here.
    const std::array<std::pair<const char*, QLineEdit*>, 12> copies{{{"0201", f201Copy}, {"0203", f203Copy},
                                                                     {"0205", f205Copy}, {"0206", f206Copy},
                                                                     {"0210", f210Copy}, {"0212", f212Copy},
                                                                     {"0214", f214Copy}, {"0215", f215Copy},
                                                                     {"0216", f216Copy}, {"0218", f218Copy},
                                                                     {"0220", f220Copy}, {"0221", f221Copy}}};
    // The table holds three sets of four: k 0 to 3 for VI and II together, 4 to 7 for RR, 8 to 11
    // for RX. Within a set come input 1, input 2, torque 1 and torque 2. DeclareEnabling relies on
    // these positions when it tests points_[0], [4] and [8].
    for (size_t k = 0; k < copies.size(); ++k) {
        QLineEdit* copy = copies[k].second;
        // Point 2 of each pair (0203, 0206, ...) stands at 100 % when absent.
        const double absent = (k % 4 == 1 || k % 4 == 3) ? 100 : 0;
        // An absent parameter still fills its copy with 0 or 100, so the picture and the
        // characteristic window get a complete pair of points. The copy is captured by value
        // because the loop variable is gone when the rule runs.
        Bound& b = Bind<InputBound>(copies[k].first).showWith([copy, absent](Bound& v) {
            copy->setText(EditText(v.present() ? v.display() : absent, 1));
        });
        points_[k] = &b;
    }

    // Highlights of the pictures: back to black after a valid entry.
    const auto blackAfter = [this](EditBound* b, QObject* control) {
        // A rejected entry leaves its element red. The forward and reverse values and f433Disp are
        // not hooked up, since Highlight has no element to draw for them.
        b->afterCheck([this, control](bool ok) {
            if (ok) Highlight(control, false);
        });
    };
    blackAfter(Groups[SpeedLimitGroup].panel, f431Disp);
    blackAfter(f432_, f432Disp);
    blackAfter(Groups[SyncGroup].panel, f726Disp);
    blackAfter(Groups[TensionGroup].panel, f727Disp);
    blackAfter(Groups[SharingGroup].panel, f728Disp);

    // Steps are listed in the order they are to run: the message, the control mode, the switching
    // terminal, the torque reference, then the speed limit. The message offers just OK and its
    // step returns nothing, so it informs and does not ask. The write rules given above still
    // decide whether a listed value goes out.
    Plan()
        .run([] {
            ui::messageBox(store::Msg(68), store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        })
        .onlyIf([this] { return f420cb->isChecked() && f015_->present(); })
        .value(*f015_)
        // The chosen terminal's code alone (no contact mode).
        .groups([] {})
        .value(*SwitchTerminal)
        .values({f420_, f725_})
        .values({Groups[SpeedLimitGroup].source, Groups[SpeedLimitGroup].panel})
        .value(*f432_)
        .value(*f433_);
    // The source stands before its panel value, whose write rule asks whether the source is
    // written.
    for (int g : {ForwardGroup, ReverseGroup, SyncGroup, TensionGroup, SharingGroup})
        Plan().values({Groups[g].source, Groups[g].panel});
    // Needs the bounds and the Groups entries made above, as its rules are attached to them
    // through their pointers.
    DeclareEnabling();
    UseButtons(BtnSet);
    UseHelpContext(39);
    // An entry gives the component name, the section and the key of its text; the empty name
    // stands for the form itself.
    UseCaptions({{"", S1, "Form"},           {"TabSheet1", S1, "Tab"},        {"f420cb", S1, "Check1"},
                 {"GroupBox1", S1, "Group1"}, {"RadioButton1", S1, "Radio11"}, {"RadioButton2", S1, "Radio12"},
                 {"Label1", S1, "Label1"},    {"GroupBox2", S1, "Group2"},     {"RadioButton3", S1, "Radio21"},
                 {"Label2", S1, "Label21"},   {"Button2", S1, "Button21"},     {"TabSheet3", S2, "Tab"},
                 {"f430cb", S2, "Check1"},    {"GroupBox3", S2, "Group1"},     {"RadioButton8", S2, "Radio11"},
                 {"Label3", S2, "Label1"},    {"Label4", S2, "Label2"},        {"f425cb", S2, "Check2"},
                 {"GroupBox4", S2, "Group2"}, {"RadioButton13", S2, "Radio21"}, {"f427cb", S2, "Check3"},
                 {"GroupBox5", S2, "Group3"}, {"RadioButton22", S2, "Radio31"}, {"TabSheet4", S3, "Tab"},
                 {"f422cb", S3, "Check1"},    {"GroupBox6", S3, "Group1"},     {"RadioButton27", S4, "Radio11"},
                 {"Label5", S3, "Label1"},    {"Label6", S3, "Label2"},        {"Label7", S3, "Label3"},
                 {"TabSheet2", S4, "Tab"},    {"f423cb", S4, "Check1"},        {"GroupBox7", S4, "Group1"},
                 {"RadioButton32", S4, "Radio11"}, {"f424cb", S4, "Check2"},   {"GroupBox8", S4, "Group2"},
                 {"RadioButton37", S4, "Radio21"}, {"Label10", S4, "Label1"},  {"Label11", S4, "Label2"},
                 {"Label12", S4, "Label3"},   {"Label13", S4, "Label4"},       {"BtnSet", S1, "Button1"}});
    FormCreate();
    // The element of the pictures the focused control sets is drawn red; leaving
    // a button draws it black again, an edit does so when its entry passes.
    for (QWidget* edit : std::initializer_list<QWidget*>{f431Disp, f432Disp, f726Disp, f727Disp, f728Disp})
        MarkWhileFocused(edit, [this, edit](bool in) {
            if (in) Highlight(edit, true);
        });
    // The buttons of all five groups are hooked up, but Highlight draws nothing for the forward
    // and reverse ones, as the speed limit picture has no element of theirs.
    for (Group& g : Groups)
        for (QRadioButton* b : g.buttons) MarkWhileFocused(b, [this, b](bool in) { Highlight(b, in); });
    // The labels were created at a placeholder 10 by 13. CalcDiagrams uses the sizes of Label5 to
    // Label7 as they stand, so they have to be fitted to their texts here; Label10 to Label13 are
    // fitted again at each calculation.
    for (QLabel* l : {Label5, Label6, Label7, Label10, Label11, Label12, Label13}) l->adjustSize();
}

// The characteristic window holds callbacks into this dialog and pointers to its copy edits, so it
// is deleted while those still exist.
TAdvTrqSet::~TAdvTrqSet() {
    if (window_) delete window_.data();
    if (AdvTrqSet == this) AdvTrqSet = nullptr;
}

// Falls back to PanelSource while FmodP holds 999. Showing and writing 0420 must both use this
// function, otherwise the panel button would not be found again from its own code.
int TAdvTrqSet::PanelCode() const { return terminals::FmodP != 999 ? terminals::FmodP : PanelSource; }

// Returns input 1, input 2, torque 1 and torque 2, the order in which CalcTorqueRefGraph reads
// them. Kinds 0 and 1 (VI and II) share one set; 2 is RR and 3 is RX.
std::array<QLineEdit*, 4> TAdvTrqSet::Copies(int kind) const {
    if (kind == 2) return {f210Copy, f212Copy, f214Copy, f215Copy};
    if (kind == 3) return {f216Copy, f218Copy, f220Copy, f221Copy};
    return {f201Copy, f203Copy, f205Copy, f206Copy};
}

// Binds one source group: the parameter that names the source and the value used when the panel is
// that source. Passing a hidden edit selects the signed bias form; without one the up-down works
// directly on the visible edit. Expects BuildComponents to have filled the group's check box and
// buttons.
void TAdvTrqSet::BindGroup(int g, const char* source, const char* panel, QLineEdit* edit, ui::UpDown* ud,
                           QLineEdit* hidden) {
    Group& grp = Groups[g];
    using namespace terminals;
    const QList<QRadioButton*> buttons(grp.buttons.begin(), grp.buttons.end());
    auto& src = Bind<RadioBound>(source, buttons, QList<int>{FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, PanelSource});
    QList<QWidget*> off{grp.check};
    for (QRadioButton* b : buttons) off << b;
    src.disables(off);
    QCheckBox* check = grp.check;
    // The position of the code is the position of the button: code 5 is found at index 4, the
    // panel button. An absent or unknown code gives -1, which unticks the group and preselects
    // button 0, so a button is chosen when the user ticks the box.
    src.showWith([check, buttons](Bound& b) {
        const QList<int> codes{FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, PanelSource};
        const int i = b.present() ? int(codes.indexOf(whole(b.display()))) : -1;
        check->setChecked(i >= 0);
        buttons[std::max(i, 0)]->setChecked(true);
    });
    // The box must be enabled as well as ticked: a tick can remain from loading while torque
    // control is off, and the group must not be written then.
    src.writeWhen([check] { return check->isChecked() && check->isEnabled(); });
    grp.source = &src;

    auto& value = hidden ? Bind<BiasBound>(panel, edit, ud, hidden) : Bind<EditBound>(panel, edit, ud);
    value.decimals(1).whenAbsent(0);
    value.disables({edit, ud});
    QRadioButton* panelButton = grp.buttons[4];
    Bound* sourcePtr = &src;
    // The panel value goes out only together with a source that names the panel; with an analog
    // source chosen the entry is left unwritten.
    value.writeWhen([sourcePtr, panelButton] { return sourcePtr->writes() && panelButton->isChecked(); });
    if (hidden) {
        // Position and text are set separately because the up-down is tied to the hidden edit. A
        // bias of -30 gives position 220 and the text -30; an absent one gives position 250 and 0.
        value.showWith([edit, ud](Bound& b) {
            const double v = b.present() ? b.display() : 0;
            ud->setPosition(whole(v + 250));
            edit->setText(EditText(v, 0));
        });
    }
    grp.panel = &value;
    // The edit must stay first: Highlight recognises a group's value by value.first().
    grp.value = {edit, ud};
}

// Creates the widgets at their design places, attaches the paint handlers and connects the clicks.
// It reads no parameters, and most captions stay empty until the caption table or
// LoadParameterInfo supplies them.
void TAdvTrqSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Torque control setting");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, DesignW, 345});
    ui::compactTabs(PageControl1);
    // The pages start without a parent; addTab hands them over to the tab widget.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = create<QWidget>(nullptr, "TabSheet4");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    // The tab order is page 1, 3, 4, 2 by widget name. BeforeShow lists the pages in this same
    // order, so a change here has to be made there too.
    PageControl1->addTab(TabSheet1, "Control mode");
    PageControl1->addTab(TabSheet3, "Speed limit");
    PageControl1->addTab(TabSheet4, "Synchronized torque bias");
    PageControl1->addTab(TabSheet2, "Tension torque bias/load sharing gain");

    const auto bevel = [](QWidget* page, const char* name, QRect r) {
        auto* b = create<QFrame>(page, name, r);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Sunken);
        return b;
    };
    const auto spinner = [](QWidget* parent, const char* name, QLineEdit* edit, QLineEdit* hidden, int max) {
        auto* ud = create<ui::UpDown>(parent, name);
        // With a hidden edit the up-down cannot take its place from its associate, so it is set by
        // hand against the right edge of the visible edit. For f725Disp, 60 wide at x 10, that is
        // x 70.
        if (hidden) {
            ud->setAssociate(hidden);
            ud->setGeometry(edit->x() + edit->width(), edit->y(), ui::UpDown::DefaultWidth, edit->height());
        } else {
            ud->setAssociate(edit);
        }
        ud->setRange(0, max);
        return ud;
    };
    const auto hiddenEdit = [](QWidget* parent, const char* name) {
        auto* e = create<QLineEdit>(parent, name, {0, 0, 0, 0});
        e->hide();
        return e;
    };
    // A source group: VI, II, RR, RX in two columns, the panel with its value.
    const auto group = [&](int g, QWidget* page, QCheckBox*& cb, const char* cbName, QRect cbRect, QGroupBox*& box,
                           const char* boxName, QRect boxRect, std::array<const char*, 5> names,
                           std::array<QRadioButton**, 5> out, QLineEdit*& edit, const char* editName,
                           int editWidth) {
        cb = create<QCheckBox>(page, cbName, cbRect);
        box = create<QGroupBox>(page, boxName, boxRect);
        const QRect places[5] = {{10, 20, 140, 19}, {155, 20, 140, 19}, {10, 42, 140, 19}, {155, 42, 140, 19},
                                 {10, 66, 140, 19}};
        // The named members and Groups receive the same pointers. Positions 0 to 3 are the analog
        // inputs and 4 is the panel button, which BindGroup and DeclareEnabling rely on.
        for (int k = 0; k < 5; ++k) {
            *out[k] = create<QRadioButton>(box, names[k], places[k]);
            Groups[g].buttons[k] = *out[k];
        }
        edit = create<QLineEdit>(box, editName, {155, 64, editWidth, 21});
        Groups[g].check = cb;
    };

    // ---- Control mode
    f420cb = create<QCheckBox>(TabSheet1, "f420cb", {8, 8, 300, 19}, "Use torque control");
    GroupBox1 = create<QGroupBox>(TabSheet1, "GroupBox1", {8, 32, 300, 72}, "Control mode selection");
    RadioButton1 = create<QRadioButton>(GroupBox1, "RadioButton1", {10, 20, 284, 19});
    RadioButton2 = create<QRadioButton>(GroupBox1, "RadioButton2", {10, 44, 284, 19});
    Label1 = create<QLabel>(TabSheet1, "Label1", {8, 114, 300, 17});
    ComboBox1 = create<terminals::FunctionComboBox>(TabSheet1, "ComboBox1", {8, 132, 140, 21});
    ComboBox1->setMaxVisibleItems(10);
    GroupBox2 = create<QGroupBox>(TabSheet1, "GroupBox2", {316, 4, 305, 300}, "Torque reference selection");
    RadioButton14 = create<QRadioButton>(GroupBox2, "RadioButton14", {10, 20, 140, 19});
    RadioButton15 = create<QRadioButton>(GroupBox2, "RadioButton15", {155, 20, 140, 19});
    RadioButton16 = create<QRadioButton>(GroupBox2, "RadioButton16", {10, 42, 140, 19});
    RadioButton17 = create<QRadioButton>(GroupBox2, "RadioButton17", {155, 42, 140, 19});
    RadioButton3 = create<QRadioButton>(GroupBox2, "RadioButton3", {10, 66, 285, 19});
    Label2 = create<QLabel>(GroupBox2, "Label2", {10, 92, 285, 17});
    f725Disp = create<QLineEdit>(GroupBox2, "f725Disp", {10, 110, 60, 21});
    f725Dmy = hiddenEdit(GroupBox2, "f725Dmy");
    f725ud = spinner(GroupBox2, "f725ud", f725Disp, f725Dmy, 250);
    Button2 = create<QPushButton>(GroupBox2, "Button2", {10, 264, 104, 25}, "Characteristic");
    // The canvas lies 8 pixels inside this frame: 120 + 8 = 128, and 161 - 16 = 145 wide. Both
    // gain the same width and height in resizeEvent, so the margin holds.
    Bevel2 = bevel(GroupBox2, "Bevel2", {120, 144, 161, 145});
    PaintBox1 = create<ui::ChartCanvas>(GroupBox2, "PaintBox1", {128, 152, 145, 129});

    // ---- Speed limit
    group(SpeedLimitGroup, TabSheet3, f430cb, "f430cb", {8, 8, 300, 19}, GroupBox3, "GroupBox3", {8, 30, 300, 94},
          {"RadioButton4", "RadioButton5", "RadioButton6", "RadioButton7", "RadioButton8"},
          {&RadioButton4, &RadioButton5, &RadioButton6, &RadioButton7, &RadioButton8}, f431Disp, "f431Disp", 70);
    f431ud = spinner(GroupBox3, "f431ud", f431Disp, nullptr, 400);
    Label3 = create<QLabel>(TabSheet3, "Label3", {8, 132, 144, 17});
    f432Disp = create<QLineEdit>(TabSheet3, "f432Disp", {8, 150, 70, 21});
    f432ud = spinner(TabSheet3, "f432ud", f432Disp, nullptr, 400);
    Label4 = create<QLabel>(TabSheet3, "Label4", {8, 180, 144, 17});
    Label4->setWordWrap(true);
    f433Disp = create<QLineEdit>(TabSheet3, "f433Disp", {8, 214, 60, 21});
    f433Dmy = hiddenEdit(TabSheet3, "f433Dmy");
    f433ud = spinner(TabSheet3, "f433ud", f433Disp, f433Dmy, 25);
    // Gives the wrapped text more height. The label now ends at 180 + 32 = 212, just above the
    // edit at 214.
    Label4->resize(144, 32);
    group(ForwardGroup, TabSheet3, f425cb, "f425cb", {316, 8, 300, 19}, GroupBox4, "GroupBox4", {316, 30, 305, 94},
          {"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton12", "RadioButton13"},
          {&RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12, &RadioButton13}, f426Disp, "f426Disp", 70);
    f426ud = spinner(GroupBox4, "f426ud", f426Disp, nullptr, 400);
    group(ReverseGroup, TabSheet3, f427cb, "f427cb", {316, 132, 300, 19}, GroupBox5, "GroupBox5", {316, 154, 305, 94},
          {"RadioButton18", "RadioButton19", "RadioButton20", "RadioButton21", "RadioButton22"},
          {&RadioButton18, &RadioButton19, &RadioButton20, &RadioButton21, &RadioButton22}, f428Disp, "f428Disp", 70);
    f428ud = spinner(GroupBox5, "f428ud", f428Disp, nullptr, 400);
    Bevel1 = bevel(TabSheet3, "Bevel1", {152, 160, 157, 145});
    PaintBox2 = create<ui::ChartCanvas>(TabSheet3, "PaintBox2", {160, 168, 141, 129});

    // ---- Synchronized torque bias
    group(SyncGroup, TabSheet4, f422cb, "f422cb", {8, 8, 300, 19}, GroupBox6, "GroupBox6", {8, 30, 300, 94},
          {"RadioButton23", "RadioButton24", "RadioButton25", "RadioButton26", "RadioButton27"},
          {&RadioButton23, &RadioButton24, &RadioButton25, &RadioButton26, &RadioButton27}, f726Disp, "f726Disp", 60);
    f726Dmy = hiddenEdit(GroupBox6, "f726Dmy");
    f726ud = spinner(GroupBox6, "f726ud", f726Disp, f726Dmy, 500);
    Bevel5 = bevel(TabSheet4, "Bevel5", {20, 160, 289, 145});
    PaintBox3 = create<ui::ChartCanvas>(TabSheet4, "PaintBox3", {28, 168, 269, 129});

    // ---- Tension torque bias and load sharing gain
    group(TensionGroup, TabSheet2, f423cb, "f423cb", {8, 8, 300, 19}, GroupBox7, "GroupBox7", {8, 30, 300, 94},
          {"RadioButton28", "RadioButton29", "RadioButton30", "RadioButton31", "RadioButton32"},
          {&RadioButton28, &RadioButton29, &RadioButton30, &RadioButton31, &RadioButton32}, f727Disp, "f727Disp", 60);
    f727Dmy = hiddenEdit(GroupBox7, "f727Dmy");
    f727ud = spinner(GroupBox7, "f727ud", f727Disp, f727Dmy, 500);
    group(SharingGroup, TabSheet2, f424cb, "f424cb", {8, 132, 300, 19}, GroupBox8, "GroupBox8", {8, 154, 300, 94},
          {"RadioButton33", "RadioButton34", "RadioButton35", "RadioButton36", "RadioButton37"},
          {&RadioButton33, &RadioButton34, &RadioButton35, &RadioButton36, &RadioButton37}, f728Disp, "f728Disp", 70);
    f728ud = spinner(GroupBox8, "f728ud", f728Disp, nullptr, 250);
    Bevel3 = bevel(TabSheet2, "Bevel3", {316, 28, 301, 177});
    PaintBox4 = create<ui::ChartCanvas>(TabSheet2, "PaintBox4", {324, 36, 285, 161});

    // The labels laid over the block diagrams.
    const auto overLabel = [](QWidget* page, const char* name, const QString& text = QString()) {
        auto* l = create<QLabel>(page, name, {0, 0, 10, 13}, text);
        // The labels are siblings of the canvas and lie on top of it, so mouse events are let
        // through to what is beneath.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    Label5 = overLabel(TabSheet4, "Label5");
    Label6 = overLabel(TabSheet4, "Label6");
    Label7 = overLabel(TabSheet4, "Label7");
    Label8 = overLabel(TabSheet4, "Label8", "+");
    Label9 = overLabel(TabSheet4, "Label9", "+");
    Label10 = overLabel(TabSheet2, "Label10");
    Label11 = overLabel(TabSheet2, "Label11");
    Label12 = overLabel(TabSheet2, "Label12");
    Label13 = overLabel(TabSheet2, "Label13");
    Label14 = overLabel(TabSheet2, "Label14", "+");
    Label15 = overLabel(TabSheet2, "Label15", "+");
    // Only the plus signs have their final text already; the other diagram labels are measured
    // once their captions are in.
    for (QLabel* l : {Label8, Label9, Label14, Label15}) l->adjustSize();

    BtnSet = create<QPushButton>(this, "BtnSet", {550, 352, 75, 25}, "Set");

    // Hidden working data.
    TRQCHGDisp = hiddenEdit(this, "TRQCHGDisp");
    TRQCHGud = create<ui::UpDown>(this, "TRQCHGud");
    TRQCHGud->setAssociate(TRQCHGDisp);
    TRQCHGud->setRange(0, 1000);
    TRQCHGud->setPosition(999);
    TRQCHGud->hide();
    // Records whether the characteristic window is open. Button2Click ticks it; closing the
    // window, closing the dialog and loading the parameters untick it.
    PSetVsbl = create<QCheckBox>(this, "PSetVsbl", {0, 0, 0, 0});
    PSetVsbl->hide();
    const char* copyNames[12] = {"f201Copy", "f203Copy", "f205Copy", "f206Copy", "f210Copy", "f212Copy",
                                 "f214Copy", "f215Copy", "f216Copy", "f218Copy", "f220Copy", "f221Copy"};
    // Pairs with copyNames by position, so both lists must keep the same order.
    QLineEdit** copies[12] = {&f201Copy, &f203Copy, &f205Copy, &f206Copy, &f210Copy, &f212Copy,
                              &f214Copy, &f215Copy, &f216Copy, &f218Copy, &f220Copy, &f221Copy};
    for (int k = 0; k < 12; ++k) *copies[k] = hiddenEdit(this, copyNames[k]);

    // Pictures.
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        // Nothing is drawn while torque control is off or the panel gives the reference, as no
        // analog characteristic applies then.
        if (!TorqueControlled()) return;  // the tab's background shows
        // Recalculating at each painting picks up changed copies, another input and a new size
        // without further bookkeeping. Until AfterActivate sets the flag, TorqueRef is drawn as it
        // stands.
        if (Activated) CalcTorqueRefGraph();
        torque_chart::DrawTorqueChart(p, TorqueRef);
    });
    // CalcDiagrams works out the three diagrams together and moves their labels, so painting one
    // canvas also brings the labels of the others into place.
    PaintBox2->setPaintHandler([this](ui::ChartPainter& p) {
        CalcDiagrams();
        torque_chart::DrawSpeedLimit(p, SpeedLimitChart);
    });
    PaintBox3->setPaintHandler([this](ui::ChartPainter& p) {
        CalcDiagrams();
        torque_chart::DrawSyncBias(p, SyncBiasChart);
    });
    PaintBox4->setPaintHandler([this](ui::ChartPainter& p) {
        CalcDiagrams();
        torque_chart::DrawTension(p, TensionChart);
    });

    // Handlers.
    // The boxes that stand for no parameter of their own open their groups.
    connect(f420cb, &QCheckBox::clicked, this, [this] {
        UpdateEnabled();
        PaintBox1Paint();
    });
    // clicked is not emitted when code calls setChecked, so filling the boxes from the parameters
    // does not run the enabling rules halfway through.
    for (Group& g : Groups) connect(g.check, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // Keeps the design places. resizeEvent adds the growth to these and not to the current
    // geometry, so repeated resizing does not add up.
    grow_ = {{{PageControl1, PageControl1->geometry()}, {GroupBox2, GroupBox2->geometry()},
              {Bevel2, Bevel2->geometry()}, {PaintBox1, PaintBox1->geometry()}, {Bevel1, Bevel1->geometry()},
              {PaintBox2, PaintBox2->geometry()}, {Bevel5, Bevel5->geometry()}, {PaintBox3, PaintBox3->geometry()}}};
}

// ---- Creation and showing

void TAdvTrqSet::LoadParameterInfo() {
    // The buttons VI to RX of every group name the type's frequency signals.
    const QStringList signals_ = terminals::RunVocabulary().FreqSig1;
    // The reference buttons take their texts first, and the five groups then copy them, so an
    // input bears the same name on every tab.
    const std::array<QRadioButton*, 4> ref{RadioButton14, RadioButton15, RadioButton16, RadioButton17};
    for (int k = 0; k < 4; ++k) ref[k]->setText(terminals::itemAt(signals_, k));
    for (Group& g : Groups)
        for (int k = 0; k < 4; ++k) g.buttons[k]->setText(ref[k]->text());
    TSettingDialog::LoadParameterInfo();
    // Taken after the base class has loaded, so that it is the code belonging to the terminal now
    // loaded.
    TrqChgCode = SwitchTerminal->code();
    PSetVsbl->setChecked(false);
    Activated = false;
}

// TrqSetPage counts the tabs from 1 in the order shown: 2 opens the speed limit, 4 the tension
// page. A value outside 1 to 4 leaves the current tab.
void TAdvTrqSet::BeforeShow() {
    QWidget* pages[4] = {TabSheet1, TabSheet3, TabSheet4, TabSheet2};
    if (TrqSetPage >= 1 && TrqSetPage <= 4) PageControl1->setCurrentWidget(pages[TrqSetPage - 1]);
}

void TAdvTrqSet::AfterShow() {
    // As the whole showing left it: a torque reference no button names unticks
    // the box, and an untouched Set then keeps the control mode read.
    shownTorque_ = f420cb->isChecked();
    PaintBox1Paint();
}

void TAdvTrqSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    // Another instance may have taken or cleared the pointer since construction, so the dialog
    // being shown claims it again.
    AdvTrqSet = this;
}

void TAdvTrqSet::AfterActivate() {
    // Set before the repaint, because the paint handler skips the calculation while the flag is
    // false. The focus moves to Set only in an active window, so it is not pulled away from
    // elsewhere.
    Activated = true;
    PaintBox1Paint();
    if (BtnSet->isVisible() && isActiveWindow()) BtnSet->setFocus();
}

// ---- Enabling

bool TAdvTrqSet::TorqueControlled() const { return f420cb->isChecked() && !RadioButton3->isChecked(); }

// Registers the conditions as functions to be evaluated later. They build on one another: torque
// control on, the source parameter present, the group ticked, and finally the panel button chosen
// for the panel value.
void TAdvTrqSet::DeclareEnabling() {
    const auto on = [this] { return f420cb->isChecked(); };
    f015_->enabledWhen(on);
    EnableWhen({Label1, ComboBox1}, [this, on] { return on() && SwitchTerminal->available(); });
    // The torque reference's buttons; the analog ones where their input's points exist.
    const auto reference = [this, on] { return on() && f420_->present(); };
    const auto signalButtons = [this](std::array<QRadioButton*, 5> buttons, std::function<bool()> rule) {
        // Shows which point set a button needs: VI and II both look at the first entry, RR at the
        // fifth, RX at the ninth. The first parameter stands for its whole set of four.
        const std::array<Bound*, 4> points{points_[0], points_[0], points_[4], points_[8]};
        for (int k = 0; k < 4; ++k) {
            Bound* point = points[k];
            EnableWhen({buttons[k]}, [rule, point] { return rule() && point->present(); });
        }
        // The panel needs no analog points, so the plain rule is enough.
        EnableWhen({buttons[4]}, rule);
    };
    signalButtons({RadioButton14, RadioButton15, RadioButton16, RadioButton17, RadioButton3}, reference);
    // Depends on the parameter alone and not on the box's own tick; otherwise unticking it would
    // lock it.
    EnableWhen({f420cb}, [this] { return f420_->present(); });
    f725_->enabledWhen([this, reference] { return reference() && RadioButton3->isChecked(); });
    EnableWhen({Button2}, [this, reference] { return reference() && !RadioButton3->isChecked(); });
    // Each source group: its box, its buttons, its panel value.
    for (Group& grp : Groups) {
        // The rules outlive the loop, so they hold a pointer to the element in Groups, which lasts
        // as long as the dialog.
        Group* g = &grp;
        EnableWhen({g->check}, [g, on] { return on() && g->source->present(); });
        const auto groupOn = [g, on] { return on() && g->source->present() && g->check->isChecked(); };
        signalButtons(g->buttons, groupOn);
        g->panel->enabledWhen([g, groupOn] { return groupOn() && g->buttons[4]->isChecked(); });
    }
    // The band and f433 follow the group's tick but not its panel button, so they stay editable
    // when an analog input gives the speed limit.
    const auto limitOn = [this, on] {
        const Group& g = Groups[SpeedLimitGroup];
        return on() && g.source->present() && g.check->isChecked();
    };
    f432_->enabledWhen(limitOn);
    f433_->enabledWhen(limitOn);
    f420_->onChange([this] { PaintBox1Paint(); });
}

// ---- The torque characteristic window

void TAdvTrqSet::Button2Click() {
    // A window that is flagged open and still exists is reused and merely brought up beside the
    // dialog. In other cases a new one is made for the input selected at this moment.
    if (!PSetVsbl->isChecked() || !window_) {
        PSetVsbl->setChecked(true);
        // A window of this dialog, so that it stays usable beside it and goes with it.
        TorqueCharacteristicHost host;
        // 3 is reached without a test of its own: the button is disabled while RadioButton3 is
        // selected, which leaves RadioButton17.
        host.inputKind = RadioButton14->isChecked()   ? 0
                         : RadioButton15->isChecked() ? 1
                         : RadioButton16->isChecked() ? 2
                                                      : 3;
        const std::array<QRadioButton*, 4> inputs{RadioButton14, RadioButton15, RadioButton16, RadioButton17};
        // Captures the button and not its text, so the name is read when the window asks for it.
        host.inputName = [input = inputs[host.inputKind]] { return input->text(); };
        host.copies = Copies(host.inputKind);
        host.repaint = [this] { PaintBox1Paint(); };
        host.closed = [this] { PSetVsbl->setChecked(false); };
        window_ = new TTbFuncSetT(this, std::move(host));
        TbFuncSetT = window_;
    }
    dialogs::OpenBeside(window_, this);
}

void TAdvTrqSet::done(int result) {
    TSettingDialog::done(result);
    // The base class may leave the dialog open, for instance when closing is refused; the
    // characteristic window then stays as well.
    if (isVisible()) return;
    // The window works on this dialog's controls: it closes with it, whatever it holds.
    if (window_) window_->CloseWithHost();
    PSetVsbl->setChecked(false);
}

// ---- Pictures

void TAdvTrqSet::CalcTorqueRefGraph() {
    // VI and II share their copies and are both drawn on the VI scale. The copies hold
    // percentages, so the line takes the same place for either input. RX differs, with its signed
    // scale: 50 % becomes 5 V.
    const int kind = RadioButton16->isChecked() ? 2 : RadioButton17->isChecked() ? 3 : 0;
    const auto c = Copies(kind);
    const terminals::SignalKind sk = kind == 3 ? terminals::SignalKind::RX : terminals::SignalKind::VI;
    torque_chart::TorqueInput in;
    in.kind = sk;
    in.v1 = torque_chart::PercentToInput(sk, number(c[0]));
    in.v2 = torque_chart::PercentToInput(sk, number(c[1]));
    in.t1 = number(c[2]);
    in.t2 = number(c[3]);
    in.width = PaintBox1->width();
    in.height = PaintBox1->height();
    // Points the inverter holds at one input value show without a line.
    torque_chart::CalcTorqueChart(in, TorqueRef, false);
}

void TAdvTrqSet::PaintBox1Paint() {
    // The enabling rules do not cover this canvas, so its state is set here. That is why the
    // callers that change the torque box or the reference come through this method.
    PaintBox1->setEnabled(TorqueControlled());
    PaintBox1->redraw();
}

// Lays out the three diagrams from the present canvas and label sizes. Painting and Highlight both
// call it, so the geometry they use fits the current window.
void TAdvTrqSet::CalcDiagrams() {
    SpeedLimitChart = torque_chart::CalcSpeedLimit(PaintBox2->width(), PaintBox2->height());
    SyncBiasChart = torque_chart::CalcSyncBias(PaintBox3->width(), PaintBox3->height(), Label5->size(), Label6->size(),
                                               Label7->size());
    // A label too wide for its place breaks into lines, so that its box keeps clear
    // of the junction its line runs into.
    const torque_chart::TensionRoom room = torque_chart::TensionLabelRoom(PaintBox4->width());
    for (QLabel* l : {Label10, Label11, Label12, Label13}) {
        const int most = l == Label13 ? room.command : room.left;
        // Wrapping is undone before measuring, so a label broken in a narrow window returns to one
        // line when there is room again. If the room were 80 and the text 95 wide, the label would
        // become 80 wide and as high as its lines need.
        l->setWordWrap(false);
        l->adjustSize();
        if (l->width() <= most) continue;
        l->setWordWrap(true);
        l->resize(most, l->heightForWidth(most));
    }
    TensionChart = torque_chart::CalcTension(PaintBox4->width(), PaintBox4->height(), Label10->size(), Label11->size(),
                                             Label12->size(), Label13->size());
    // Comes last because it reads the corners just calculated; for Label10 to Label13 these depend
    // on the sizes after wrapping.
    PlaceDiagramLabels();
}

void TAdvTrqSet::PlaceDiagramLabels() {
    const auto place = [](QLabel* l, ui::ChartCanvas* box, QPointF at) {
        // The corners are relative to the canvas while the labels belong to the page, so the
        // canvas position is added. With the canvas at (28, 168), a corner at (10.7, 5) puts the
        // label at (38, 173); cutting the fraction matches how the canvas places its lines.
        l->move(box->x() + int(at.x()), box->y() + int(at.y()));
    };
    const torque_chart::SyncBias& s = SyncBiasChart;
    place(Label5, PaintBox3, s.label5);
    place(Label6, PaintBox3, s.label6);
    place(Label7, PaintBox3, s.label7);
    place(Label8, PaintBox3, s.label8);
    place(Label9, PaintBox3, s.label9);
    const torque_chart::Tension& t = TensionChart;
    place(Label10, PaintBox4, t.label10);
    place(Label11, PaintBox4, t.label11);
    place(Label12, PaintBox4, t.label12);
    place(Label13, PaintBox4, t.label13);
    place(Label14, PaintBox4, t.label14);
    place(Label15, PaintBox4, t.label15);
}

// Finds the picture element belonging to a control and draws it over the finished picture in red
// or black. Controls of the forward and reverse groups match no branch and change nothing.
void TAdvTrqSet::Highlight(QObject* control, bool red) {
    // A page not shown yet has not computed its picture.
    CalcDiagrams();
    const auto inGroup = [this, control](int g) {
        if (control == Groups[g].value.first()) return true;
        for (QRadioButton* b : Groups[g].buttons)
            if (b == control) return true;
        return false;
    };
    if (inGroup(SpeedLimitGroup)) {
        // A copy goes into the drawing function, so it does not depend on the member, which the
        // next CalcDiagrams overwrites. The branches below do the same.
        const torque_chart::SpeedLimit g = SpeedLimitChart;
        PaintBox2->drawOver([g, red](ui::ChartPainter& p) { torque_chart::DrawLimitLine(p, g, red); });
    } else if (control == f432Disp) {
        const torque_chart::SpeedLimit g = SpeedLimitChart;
        PaintBox2->drawOver([g, red](ui::ChartPainter& p) { torque_chart::DrawBandLines(p, g, red); });
    } else if (inGroup(SyncGroup)) {
        const torque_chart::SyncBias g = SyncBiasChart;
        PaintBox3->drawOver([g, red](ui::ChartPainter& p) { torque_chart::DrawSyncBiasPath(p, g, red); });
    } else if (inGroup(TensionGroup)) {
        const torque_chart::Tension g = TensionChart;
        PaintBox4->drawOver([g, red](ui::ChartPainter& p) { torque_chart::DrawTensionPath(p, g, red); });
    } else if (inGroup(SharingGroup)) {
        // Load sharing has no picture of its own: it marks the gain path in the tension diagram,
        // while the tension group marks the bias path there.
        const torque_chart::Tension g = TensionChart;
        PaintBox4->drawOver([g, red](ui::ChartPainter& p) { torque_chart::DrawGainPath(p, g, red); });
    }
}

void TAdvTrqSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The pictures grow with the dialog; Set keeps to the bottom right.
    const int dw = width() - DesignW, dh = height() - DesignH;
    for (const auto& [w, r] : grow_) {
        // The first picture's group grows at its right and bottom, like its picture.
        w->setGeometry(r.x(), r.y(), r.width() + dw, r.height() + dh);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Bevel3, PaintBox4}) {
        // These rectangles repeat the design places from BuildComponents, as the two widgets are
        // not in grow_; a change there must be made here too.
        const QRect r = w == Bevel3 ? QRect(316, 28, 301, 177) : QRect(324, 36, 285, 161);
        w->setGeometry(r.x(), r.y(), r.width() + dw, r.height() + dh);
    }
    BtnSet->move(550 + dw, 352 + dh);
}

}  // namespace settings
