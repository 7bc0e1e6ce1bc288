/*
 * Builds a four-page dialog and ties its widgets to inverter parameters through bindings that
 * load, check and write them. The constructor creates the widgets first, because the bindings take
 * pointers to them, and calls FormCreate last. LoadParameterInfo then fits ranges, codes and the
 * carrier control to the inverter type, and AfterShow brings enabled states and derived texts in
 * line with the values shown. Where a parameter has several controls (0009, 0000, 0310), one
 * binding is the main one and the others are declared the same as it. Geometry recorded while
 * building is the base from which resizeEvent stretches or shifts widgets.
 */
#include "settings/standard/tripless_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "settings/standard/motor_info_setting.h"
#include "store/braking_resistor.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using table::value_format::EditText;

namespace settings {

TStdTriplessSet* StdTriplessSet = nullptr;

namespace {

// Caption groups, one for each tab page. UseCaptions in the constructor pairs them with widget
// names; the Set button takes its text from the first group.
const char* const S1 = "Std9-1";
const char* const S2 = "Std9-2";
const char* const S3 = "Std9-3";
const char* const S4 = "Std9-4";
// Section of the type-info file from which LoadParameterInfo reads the flags and limits.
const QString Info = QStringLiteral("Parameter Info");

int truncated(double v) {
    return store::Clamped(v);
}

// An edit whose up-down holds tenths through a hidden edit, checked against the
// up-down's range as Set writes it (a whole percent shown with one decimal is
// taken whole); a rejected entry brings its page up before the box. An edit the
// list stands in for holds no entry.
class TenfoldBound : public EditBound {
public:
    TenfoldBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden,
                 std::function<void()> showPage)
        : EditBound(comNo, edit, upDown, hidden), showPage_(std::move(showPage)) {
        // One decimal in the edit and a factor of 10 to the up-down go together: an entry of 12.5
        // stands at position 125. Changing one without the other would shift the value against the
        // range.
        decimals(1);
        positionFactor(10);
        checkAgainstRange();
        refusedWith(ui::MsgIcon::Error);
    }

    bool check(bool report) override {
        // isHidden() is true only for an edit hidden explicitly, as f300Disp is when the list
        // replaces it. An edit on a tab page that is merely not in front still gets checked, which
        // isVisible() would not allow.
        if (edit->isHidden()) return true;
        // The first pass is silent, so that a failure can bring the right page to the front before
        // the second pass reports it. Without a report wanted, the page stays as it is.
        const bool ok = EditBound::check(false);
        if (ok || !report) return ok;
        showPage_();
        return EditBound::check(true);
    }

private:
    std::function<void()> showPage_;
};

void enable(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* w : controls) w->setEnabled(on);
}

}  // namespace

TStdTriplessSet::TStdTriplessSet(QWidget* owner) : TSettingDialog(owner, "StdTriplessSet", WizardRole::None) {
    // The widgets must exist before DeclareParameters, which hands their pointers to the bindings
    // and connects to accDmy.
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(20);
    // The first column holds the object names given in BuildComponents, so a widget renamed there
    // has to be renamed here too.
    UseCaptions({{"", S1, "Form"},
                 {"TabSheet1", S1, "Tab"},
                 {"GroupBox5", S1, "Group1"},
                 {"Label1", S1, "Label11"},
                 {"GroupBox6", S1, "Group2"},
                 {"Label4", S1, "Label21"},
                 {"f305cb", S1, "Check21"},
                 {"Label13", S1, "Label22"},
                 {"f304cb", S1, "Check22"},
                 {"Label3", S1, "Label23"},
                 {"Label19", S1, "Label24"},
                 {"Label2", S1, "Label25"},
                 {"au1cb", S1, "Check3"},
                 {"TabSheet2", S2, "Tab"},
                 {"GroupBox1", S2, "Group1"},
                 {"Label5", S2, "Label11"},
                 {"Label7", S2, "Label12"},
                 {"Label15", S2, "Label13"},
                 {"GroupBox4", S2, "Group2"},
                 {"Label6", S2, "Label21"},
                 {"au1cb2", S2, "Check3"},
                 {"TabSheet3", S3, "Tab"},
                 {"GroupBox2", S3, "Group1"},
                 {"Label8", S3, "Label11"},
                 {"Label9", S3, "Label12"},
                 {"Label10", S3, "Label13"},
                 {"GroupBox3", S3, "Group2"},
                 {"Label12", S3, "Label21"},
                 {"Button2", S3, "Button21"},
                 {"olmcb", S3, "Check21"},
                 {"Label17", S3, "Label22"},
                 {"TabSheet4", S4, "Tab"},
                 {"GroupBox7", S4, "Group1"},
                 {"f3011cb", S4, "Check11"},
                 {"f3012cb", S4, "Check12"},
                 {"f302cb", S4, "Check13"},
                 {"f3021rb", S4, "Radio11"},
                 {"Label18", S4, "Label11"},
                 {"f3022rb", S4, "Radio12"},
                 {"Label14", S4, "Label12"},
                 {"GroupBox8", S4, "Group2"},
                 {"f303cb", S4, "Check21"},
                 {"Label11", S4, "Label21"},
                 {"BtnSet", S1, "Button1"}});
    FormCreate();
}

// ---- Components

void TStdTriplessSet::Row(QWidget* parent, int y, QLabel*& label, const char* labelName, QLineEdit*& edit,
                          const char* editName, ui::UpDown*& ud, const char* udName, QLineEdit** hidden,
                          const char* hiddenName, int labelHeight) {
    using ui::create;
    // Positions count back from 10 pixels inside the parent's right edge, so the parent needs its
    // final design width before a row is added. In a group 346 wide, right is 336, the label spans
    // 12 to 256, the edit starts at 263 and the up-down at 321.
    const int right = parent->width() - 10;
    label = create<QLabel>(parent, labelName, {12, y + 2, right - 80 - 12, labelHeight});
    if (labelHeight > 17) label->setWordWrap(true);
    edit = create<QLineEdit>(parent, editName, {right - 15 - 58, y, 58, 21});
    ud = create<ui::UpDown>(parent, udName);
    // With a hidden edit the up-down works on that edit's whole-number position, while the visible
    // edit shows the scaled value. The hidden edit has no size, so the up-down is placed beside
    // the visible one by hand.
    if (hidden) {
        *hidden = create<QLineEdit>(parent, hiddenName, {0, 0, 0, 0});
        (*hidden)->hide();
        ud->setAssociate(*hidden);
        ud->setGeometry(right - 15, y, ui::UpDown::DefaultWidth, 21);
    } else {
        ud->setAssociate(edit);
    }
    // The geometry is copied at this moment. A caller that later narrows the label must also
    // refresh its entry in stretch_, or the next resize brings the old width back.
    stretch_ << std::pair<QWidget*, QRect>{label, label->geometry()};
    rightEdge_ << std::pair<QWidget*, QRect>{edit, edit->geometry()} << std::pair<QWidget*, QRect>{ud, ud->geometry()};
}

void TStdTriplessSet::BuildComponents() {
    using ui::create;
    // Qt holds back the resize event of a widget that is not yet shown, so resizeEvent does not
    // run before the widgets it uses exist. The minimum equals the design size, which keeps the
    // growth computed there from going below zero.
    resize(370, 376);
    setMinimumSize(370, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, 370, 338});
    ui::compactTabs(PageControl1);
    // Created without a parent, the pages pass to the tab widget when addTab takes them, and are
    // destroyed with it.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = create<QWidget>(nullptr, "TabSheet4");
    PageControl1->addTab(TabSheet1, "Voltage");
    PageControl1->addTab(TabSheet2, "Current");
    PageControl1->addTab(TabSheet3, "Load");
    PageControl1->addTab(TabSheet4, "Auto-restart, retry");
    // Creates a group box and records it as stretching with the form; its children then measure
    // themselves against the width given here.
    const auto group = [this](QWidget* page, const char* name, QRect g) {
        auto* box = create<QGroupBox>(page, name, g);
        stretch_ << std::pair<QWidget*, QRect>{box, g};
        return box;
    };
    const auto check = [this](QWidget* parent, const char* name, QRect g) {
        auto* box = create<QCheckBox>(parent, name, g);
        stretch_ << std::pair<QWidget*, QRect>{box, g};
        return box;
    };

    // Voltage.
    GroupBox5 = group(TabSheet1, "GroupBox5", {8, 6, 346, 52});
    Row(GroupBox5, 22, Label1, "Label1", accDisp, "accDisp", accud, "accud", &accDmy, "accDmy");
    GroupBox6 = group(TabSheet1, "GroupBox6", {8, 64, 346, 184});
    Row(GroupBox6, 22, Label4, "Label4", decDisp, "decDisp", decud, "decud", &decDmy, "decDmy");
    f305cb = check(GroupBox6, "f305cb", {12, 48, 324, 20});
    Row(GroupBox6, 72, Label13, "Label13", f626Disp, "f626Disp", f626ud, "f626ud");
    Label13->move(28, Label13->y());
    f304cb = check(GroupBox6, "f304cb", {12, 100, 324, 20});
    Row(GroupBox6, 124, Label3, "Label3", f308Disp, "f308Disp", f308ud, "f308ud", &f308Dmy, "f308Dmy");
    Row(GroupBox6, 152, Label19, "Label19", f309DispS, "f309DispS", f309udS, "f309udS");
    // Shares its row with Label19 and its edit. Both sets are handed to BrakingResistor; this one
    // starts hidden so that the two do not overlap.
    Row(GroupBox6, 152, Label2, "Label2", f309DispL, "f309DispL", f309udL, "f309udL");
    for (QLabel* l : {Label3, Label19, Label2}) {
        l->move(28, l->y());
        // Indented labels lose in width what they gain on the left, which keeps them clear of the
        // edit: 28 + 228 ends at 256, just as 12 + 244 did.
        l->resize(l->width() - 16, l->height());
    }
    Label13->resize(Label13->width() - 16, Label13->height());
    // Row recorded these labels before they were indented, so their entries are replaced with the
    // narrowed geometry.
    for (auto& [w, g] : stretch_)
        if (w == Label13 || w == Label3 || w == Label19 || w == Label2) g = w->geometry();
    Label2->hide();
    f309DispL->hide();
    f309udL->hide();
    au1cb = check(TabSheet1, "au1cb", {16, 256, 338, 20});

    // Current.
    GroupBox1 = group(TabSheet2, "GroupBox1", {8, 6, 346, 100});
    Row(GroupBox1, 22, Label5, "Label5", accDisp2, "accDisp2", accud2, "accud2", &accDmy2, "accDmy2");
    Row(GroupBox1, 48, Label7, "Label7", vbDisp, "vbDisp", vbud, "vbud", &vbDmy, "vbDmy");
    Label15 = create<QLabel>(GroupBox1, "Label15", {28, 76, 120, 17});
    Label16 = create<QLabel>(GroupBox1, "Label16", {150, 76, 60, 17});
    QFont bold = Label16->font();
    bold.setBold(true);
    Label16->setFont(bold);
    GroupBox4 = group(TabSheet2, "GroupBox4", {8, 114, 346, 52});
    Row(GroupBox4, 22, Label6, "Label6", f300Disp, "f300Disp", f300ud, "f300ud", &f300Dmy, "f300Dmy");
    // Takes the place of f300Disp for types with a carrier list of their own. It is editable, so
    // its text may match no row; CarrierListed and CarrierValue therefore look the text up instead
    // of relying on the current index.
    f300cob = create<QComboBox>(GroupBox4, "f300cob", {GroupBox4->width() - 10 - 90, 22, 90, 21});
    f300cob->setEditable(true);
    f300cob->hide();
    rightEdge_ << std::pair<QWidget*, QRect>{f300cob, f300cob->geometry()};
    // Never shown: row n holds the code that belongs to row n of f300cob.
    ComboBox2 = create<QComboBox>(GroupBox4, "ComboBox2", {0, 0, 0, 0});
    ComboBox2->hide();
    au1cb2 = check(TabSheet2, "au1cb2", {16, 174, 338, 20});

    // Load.
    GroupBox2 = group(TabSheet3, "GroupBox2", {8, 6, 346, 104});
    Row(GroupBox2, 22, Label8, "Label8", accDisp3, "accDisp3", accud3, "accud3", &accDmy3, "accDmy3");
    Row(GroupBox2, 48, Label9, "Label9", f251Disp, "f251Disp", f251ud, "f251ud", &f251Dmy, "f251Dmy");
    Row(GroupBox2, 74, Label10, "Label10", f252Disp, "f252Disp", f252ud, "f252ud", &f252Dmy, "f252Dmy");
    GroupBox3 = group(TabSheet3, "GroupBox3", {8, 118, 346, 122});
    Label12 = create<QLabel>(GroupBox3, "Label12", {12, 26, 222, 17});
    stretch_ << std::pair<QWidget*, QRect>{Label12, Label12->geometry()};
    Button2 = create<QPushButton>(GroupBox3, "Button2", {GroupBox3->width() - 10 - 90, 22, 90, 25});
    rightEdge_ << std::pair<QWidget*, QRect>{Button2, Button2->geometry()};
    olmcb = check(GroupBox3, "olmcb", {12, 54, 324, 20});
    olmDmy = create<QLineEdit>(GroupBox3, "olmDmy", {0, 0, 0, 0});
    olmDmy->hide();
    Row(GroupBox3, 80, Label17, "Label17", f606Disp, "f606Disp", f606ud, "f606ud", nullptr, nullptr, 30);
    Label17->move(Label17->x(), 78);
    for (auto& [w, g] : stretch_)
        if (w == Label17) g = w->geometry();

    // Auto-restart, retry.
    GroupBox7 = group(TabSheet4, "GroupBox7", {8, 6, 346, 196});
    f3011cb = check(GroupBox7, "f3011cb", {12, 22, 324, 20});
    f3012cb = check(GroupBox7, "f3012cb", {12, 44, 324, 20});
    f302cb = check(GroupBox7, "f302cb", {12, 68, 324, 20});
    f3021rb = create<QRadioButton>(GroupBox7, "f3021rb", {28, 92, 308, 20});
    stretch_ << std::pair<QWidget*, QRect>{f3021rb, f3021rb->geometry()};
    Row(GroupBox7, 116, Label18, "Label18", f3101Disp, "f3101Disp", f3101ud, "f3101ud", &f3101Dmy, "f3101Dmy");
    f3022rb = create<QRadioButton>(GroupBox7, "f3022rb", {28, 142, 308, 20});
    stretch_ << std::pair<QWidget*, QRect>{f3022rb, f3022rb->geometry()};
    Row(GroupBox7, 166, Label14, "Label14", f3102Disp, "f3102Disp", f3102ud, "f3102ud", &f3102Dmy, "f3102Dmy");
    // These two sit under radio buttons and are indented by 32, so the width drops from 244 to 212
    // and the right end stays at 256.
    for (QLabel* l : {Label18, Label14}) {
        l->move(44, l->y());
        l->resize(l->width() - 32, l->height());
        for (auto& [w, g] : stretch_)
            if (w == l) g = w->geometry();
    }
    f3021rb->setChecked(true);
    GroupBox8 = group(TabSheet4, "GroupBox8", {8, 210, 346, 76});
    f303cb = check(GroupBox8, "f303cb", {12, 22, 324, 20});
    Row(GroupBox8, 46, Label11, "Label11", f303Disp, "f303Disp", f303ud, "f303ud");
    Label11->move(28, Label11->y());
    Label11->resize(Label11->width() - 16, Label11->height());
    for (auto& [w, g] : stretch_)
        if (w == Label11 || w == Label13) g = w->geometry();

    BtnSet = create<QPushButton>(this, "BtnSet", {287, 345, 75, 25});
    accCmnEdit = create<QLineEdit>(this, "accCmnEdit", {0, 0, 0, 0});
    accCmnEdit->hide();

    // Design texts and ranges.
    for (QLineEdit* e : {accDisp, accDisp2, accDisp3, decDisp}) e->setText("10");
    for (QLineEdit* e : {accDmy, accDmy2, accDmy3, decDmy}) e->setText("1");
    // Limits are in up-down positions. Where a TenfoldBound is used they are tenths: 5 to 150 for
    // f300ud means 0.5 to 15.0, and 0 to 3200 for f3101ud means 0.0 to 320.0. LoadParameterInfo
    // replaces the limits of f626ud.
    f626ud->setRange(100, 150);
    f308ud->setRange(10, 10000);
    f309udS->setRange(10, 1000);
    f309udS->setIncrement(10);
    f309udL->setRange(0, 600);
    vbud->setRange(0, 30);
    f300ud->setRange(5, 150);
    f251ud->setRange(0, 1000);
    f252ud->setMinimum(0);
    f606ud->setRange(0, 30);
    f3101ud->setRange(0, 3200);
    f3102ud->setRange(0, 3200);
    f303ud->setRange(1, 10);

    // clicked comes from the user's action and not from setChecked, so loading values does not run
    // these rules. AfterShow calls them itself for that reason.
    connect(f305cb, &QCheckBox::clicked, this, &TStdTriplessSet::f305cbClick);
    connect(f302cb, &QCheckBox::clicked, this, &TStdTriplessSet::f302cbClick);
    connect(f3021rb, &QRadioButton::clicked, this, &TStdTriplessSet::f3021rbClick);
    // Both radio buttons share one slot, which reads the state of the pair instead of asking which
    // was clicked.
    connect(f3022rb, &QRadioButton::clicked, this, &TStdTriplessSet::f3021rbClick);
    connect(f303cb, &QCheckBox::clicked, this, &TStdTriplessSet::f303cbClick);
    connect(Button2, &QPushButton::clicked, this, &TStdTriplessSet::Button2Click);
}

void TStdTriplessSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The pages fill the form above Set; groups stretch, edits keep to the right edge.
    const int dx = width() - 370, dy = height() - 376;
    PageControl1->setGeometry(0, 0, 370 + dx, 338 + dy);
    BtnSet->move(287 + dx, 345 + dy);
    // Groups and the rows inside them grow by the same amount, so margins hold. At a width of 400,
    // dx is 30: GroupBox5 becomes 376 wide and accDisp moves to 293, which again leaves 10 pixels
    // to the right of its up-down. Only the width changes here; extra height goes to the tab
    // widget.
    for (const auto& [w, g] : stretch_) w->resize(g.width() + dx, g.height());
    for (const auto& [w, g] : rightEdge_) w->move(g.x() + dx, g.y());
}

// ---- Parameters

void TStdTriplessSet::DeclareParameters() {
    // Makes the callback with which a TenfoldBound brings up the page of a rejected entry.
    const auto page = [this](QWidget* w) { return [this, w] { ShowPageOf(w); }; };

    // In the order Set writes them. The acceleration time is one parameter on
    // three pages; the first instance writes it.
    acc_[0] = &Bind<TimeBound>("0009", accDisp, accud, accDmy);
    // Lists the controls of all three pages, which is why the other two instances are given empty
    // lists below.
    acc_[0]->disables({Label1, accDisp, accud, Label5, accDisp2, accud2, Label8, accDisp3, accud3});
    acc_[1] = &Bind<TimeBound>("0009", accDisp2, accud2, accDmy2).sameAs(*acc_[0]);
    acc_[2] = &Bind<TimeBound>("0009", accDisp3, accud3, accDmy3).sameAs(*acc_[0]);
    for (TimeBound* t : {acc_[1], acc_[2]}) t->disables({});
    // Keeps accCmnEdit in step with the hidden position, counted in tenths: 125 becomes 12.5. Text
    // that is no whole number leaves the last value standing.
    connect(accDmy, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok) accCmnEdit->setText(EditText(n / 10.0, 1));
    });

    Bind<TimeBound>("0010", decDisp, decud, decDmy).disables({Label4, decDisp, decud});

    // The on code comes first, so this box works in reverse: ticked stands for 0 and cleared for
    // 1.
    Bind<CheckBound>("0305", f305cb).codes(0, 1).disables({f305cb, Label13, f626Disp, f626ud});

    // Checked against 0626's own limits; the type-info range is the arrows'.
    stall_ = &Bind<EditBound>("0626", f626Disp, f626ud).whenAbsent(135).disables({Label13, f626Disp, f626ud});

    // The resistor's edits follow f304cb, whether the type has 0308 and 0309 or not.
    braking_ = std::make_unique<BrakingResistor>(*this,
                                                 BrakingControls{f304cb, Label3, f308Disp, f308ud, f308Dmy, Label19,
                                                                 f309DispS, f309udS, Label2, f309DispL, f309udL},
                                                 FlugF308, [this] { return InSet(); });

    // On two pages; the on code comes from the type-info file.
    autoRestart_ = &Bind<CheckBound>("0000", au1cb);
    autoRestart_->disables({au1cb, au1cb2});
    Bind<CheckBound>("0000", au1cb2).sameAs(*autoRestart_).disables({});

    boost_ = &Bind<TenfoldBound>("0016", vbDisp, vbud, vbDmy, page(vbDisp)).maxFromLimit().whenAbsent(8.0);
    boost_->disables({Label7, vbDisp, vbud, Label15, Label16});

    // The carrier frequency: a list of the type's own, or the edit.
    auto& carrier = Bind<TenfoldBound>("0300", f300Disp, f300ud, f300Dmy, page(f300Disp));
    // Both ends of the range come from the parameter's limits, so the 5 to 150 set in
    // BuildComponents is only a starting range.
    carrier.minFromLimit().maxFromLimit().whenAbsent(12.0);
    carrier.disables({Label6, f300Disp, f300ud, f300cob})
        .showWith([this](Bound& b) {
            if (!FlugF300) return b.showKind();
            // Selecting a row to show the loaded value must not be announced as a change by the
            // user.
            const QSignalBlocker quiet(f300cob);
            // The value shown serves as the row number, with row 5 when the parameter is absent. A
            // row past the end selects nothing: with four rows, 5 gives -1.
            const int item = b.present() ? truncated(b.display()) : 5;
            f300cob->setCurrentIndex(item < f300cob->count() ? item : -1);
        })
        .valueWith([this] { return CarrierValue(); })
        .writeWhen([this] { return FlugF300 ? f300cob->isEnabled() && CarrierListed() : f300Disp->isEnabled(); });

    Bind<TenfoldBound>("0251", f251Disp, f251ud, f251Dmy, page(f251Disp)).whenAbsent(50.0).disables(
        {Label9, f251Disp, f251ud});
    Bind<TenfoldBound>("0252", f252Disp, f252ud, f252Dmy, page(f252Disp)).maxFromLimit().whenAbsent(1.0).disables(
        {Label10, f252Disp, f252ud});

    // 0017: bit 0 is the box; olmDmy shows the rest.
    overload_ = &Bind<BitsBound>("0017", QList<BitsBound::Box>{{olmcb, 1}});

    Bind<EditBound>("0606", f606Disp, f606ud).checkAgainstRange().decimals(1).whenAbsent(6.0).disables(
        {Label17, f606Disp, f606ud});

    // The two boxes act as two bits, so each combination has its own code: f3012cb alone gives 2,
    // both together give 3.
    Bind<ChoiceBound>("0301", QList<QAbstractButton*>{f3011cb, f3012cb},
                      QList<ChoiceBound::Choice>{{0, {}}, {1, {f3011cb}}, {2, {f3012cb}}, {3, {f3011cb, f3012cb}}});

    // The second choice's code comes from the type-info file.
    control_ = &Bind<ChoiceBound>(
        "0302", QList<QAbstractButton*>{f302cb, f3021rb, f3022rb},
        QList<ChoiceBound::Choice>{{0, {}}, {1, {f302cb, f3021rb}}, {999, {f302cb, f3022rb}}});
    // The ride-through choices open with their box; the second only where the type names its code.
    EnableWhen({f3021rb}, [this] { return control_->present() && f302cb->isChecked(); });
    // 999 means that the type-info file names no code for this choice. The rule reads FlugF302
    // when it is evaluated, so it follows what LoadParameterInfo found.
    EnableWhen({f3022rb}, [this] { return control_->present() && f302cb->isChecked() && FlugF302 != 999; });

    // 0310 in two edits that show one value; Set writes it from the first.
    auto& rideThrough = Bind<TenfoldBound>("0310", f3101Disp, f3101ud, f3101Dmy, page(f3101Disp));
    // f3021rbClick opens at most one of the two edits, so either being enabled is enough to write
    // 0310. With f302cb cleared both are disabled and the value is not written.
    rideThrough.whenAbsent(2.0)
        .disables({Label18, f3101Disp, f3101ud, Label14, f3102Disp, f3102ud})
        .writeWhen([this] { return f3101Disp->isEnabled() || f3102Disp->isEnabled(); });
    Bind<TenfoldBound>("0310", f3102Disp, f3102ud, f3102Dmy, page(f3102Disp)).sameAs(rideThrough).disables({});
    rideThrough_ = &rideThrough;

    // The count against 0303's own limits (0 too); the arrows step from 1.
    Bind<SwitchedEdit>("0303", f303cb, f303Disp, f303ud)
        .offCodeTyped()
        .whenAbsent(0)
        .disables({f303cb, Label11, f303Disp, f303ud});
}

void TStdTriplessSet::ApplyLanguage() {
    // The base class goes first, because the width of Label15 is measured from its text in the
    // chosen language.
    TSettingDialog::ApplyLanguage();
    Label15->adjustSize();
    // adjustSize also changes the height, so the row height of 17 is put back. Label16 then
    // follows at a gap of 2: a caption 100 wide from x 28 puts it at 130.
    Label15->resize(Label15->width(), 17);
    Label16->move(Label15->x() + Label15->width() + 2, Label16->y());
}

void TStdTriplessSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    FlugF000 = info.readInteger(Info, "Flug(f000)", 999);
    f626ud->setMaximum(info.readInteger(Info, "f626(Max)", 150));
    f626ud->setMinimum(info.readInteger(Info, "f626(Min)", 100));
    FlugF308 = info.readInteger(Info, "Flug(f308)", 999);
    FlugF300 = info.readBool(Info, "Flug(f300)", false);
    // Exactly one of edit and list is visible. Hiding the edit also makes TenfoldBound::check pass
    // it over.
    f300Disp->setVisible(!FlugF300);
    f300ud->setVisible(!FlugF300);
    f300cob->setVisible(FlugF300);
    if (FlugF300) {
        // Both lists are emptied and refilled together from the same keys, since CarrierValue
        // finds the code by row number.
        f300cob->clear();
        ComboBox2->clear();
        const QStringList keys = info.sectionKeys("Cf Set");
        f300cob->addItems(keys);
        for (const QString& key : keys) ComboBox2->addItem(info.readString("Cf Set", key, "-"));
    }
    FlugF302 = info.readInteger(Info, "Flug(f302)", 999);

    // The codes and ranges that depend on the type are set before the base class's load, while the
    // enabling below comes after it so that it has the last word.
    autoRestart_->codes(FlugF000, 0);
    // Replaces the 999 placeholder of the third choice, index 2, which is f302cb with f3022rb.
    control_->code(2, FlugF302);
    TSettingDialog::LoadParameterInfo();

    // Without an on code for 0000 there is nothing a tick could write, so both boxes are closed.
    if (FlugF000 == 999) enable({au1cb, au1cb2}, false);
    // The stall level ends as 0626's presence says, whatever 0305 disabled.
    enable({Label13, f626Disp, f626ud}, stall_->present());
    braking_->found(info.readInteger(Info, "f309", 30));
}

// TriplessSetPage counts from 1 while tab indexes count from 0: 3 opens the load page. A value
// outside 1 to 4 leaves the current page in front.
void TStdTriplessSet::BeforeShow() {
    // Without 0016 there is no shipment value to show: its absence disabled Label16.
    if (TriplessSetPage >= 1 && TriplessSetPage <= 4) PageControl1->setCurrentIndex(TriplessSetPage - 1);
}

void TStdTriplessSet::AfterShow() {
    f305cbClick();
    if (boost_->present()) {
        // The shipment value beside it.
        QString out;
        const QString text = table::ResolveParaDefault(QStringLiteral("0016"), boost_->index, out);
        // The default arrives as text and may be an error mark or no number. In either case
        // Label16 is disabled and keeps its text.
        const std::optional<double> shipment = table::TypedNumber(text);
        Label16->setEnabled(text != QLatin1String("Err.") && shipment.has_value());
        // An enabled label implies that shipment holds a number, so reading it here is valid. The
        // division turns the raw value into display units: with a scale of 10, 60 would show as
        // 6.0.
        if (Label16->isEnabled()) Label16->setText(EditText(*shipment / boost_->scale, 1));
    }
    if (overload_->present()) {
        const int n = truncated(overload_->display());
        // Clears bit 0, which olmcb shows, and keeps the rest: 5 and 4 both give 4.
        olmDmy->setText(QString::number(n % 2 != 0 ? n - 1 : n));
    }
    f302cbClick();
    f303cbClick();
    braking_->shown();
    // textChanged does not fire when a loaded position equals the text already there, so the
    // common value is also copied once directly.
    accCmnEdit->setText(accDisp->text());
}

// ---- Rules

void TStdTriplessSet::f305cbClick() {
    // A tick alone is not enough: the level stays closed when the inverter has no 0626.
    enable({Label13, f626Disp, f626ud}, f305cb->isChecked() && stall_->present());
}

void TStdTriplessSet::f302cbClick() {
    // Runs the EnableWhen rules, which open or close the two radio buttons; the time edits below
    // them are then set by f3021rbClick.
    UpdateEnabled();
    f3021rbClick();
}

void TStdTriplessSet::f3021rbClick() {
    const bool present = rideThrough_->present();
    const bool on = f302cb->isChecked();
    enable({Label18, f3101Disp, f3101ud}, on && f3021rb->isChecked() && present);
    // Tests for the first choice being off, so the two edits can never be open together. Clearing
    // f302cb closes both.
    enable({Label14, f3102Disp, f3102ud}, on && !f3021rb->isChecked() && present);
}

void TStdTriplessSet::f303cbClick() { enable({Label11, f303Disp, f303ud}, f303cb->isChecked()); }

void TStdTriplessSet::ShowPageOf(QWidget* w) {
    // The controls sit inside group boxes, so the page is found as an ancestor at any depth, not
    // as the direct parent.
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        if (page->isAncestorOf(w)) PageControl1->setCurrentWidget(page);
}

void TStdTriplessSet::Button2Click() {
    // The motor dialog is opened modeless, so this one stays usable. Nothing happens while that
    // dialog does not exist.
    if (StdMotSet) StdMotSet->ShowModeless(this);
}

// ---- Set

bool TStdTriplessSet::CarrierListed() const { return f300cob->findText(f300cob->currentText(), Qt::MatchExactly) >= 0; }

std::optional<double> TStdTriplessSet::CarrierValue() const {
    if (!FlugF300) return table::TypedNumber(f300Disp->text());
    // The text must match a row exactly, so a typed entry that differs only in form, such as 08
    // for a row 8, finds nothing and gives no value.
    const int item = f300cob->findText(f300cob->currentText(), Qt::MatchExactly);
    if (item < 0 || item >= ComboBox2->count()) return std::nullopt;
    // What is written is the code stored for the row, not the text chosen: if row 2 shows 8 and
    // its code is 2, the result is 2.
    return table::TypedNumber(ComboBox2->itemText(item));
}

}  // namespace settings
