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

const char* const S1 = "Std9-1";
const char* const S2 = "Std9-2";
const char* const S3 = "Std9-3";
const char* const S4 = "Std9-4";
const QString Info = QStringLiteral("Parameter Info");

int truncated(double v) {
    return store::Clamped(v);
}

// An edit whose up-down holds tenths through a hidden edit, checked against the
// up-down's range; a rejected entry brings its page up before the box.
class TenfoldBound : public EditBound {
public:
    TenfoldBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden,
                 std::function<void()> showPage, std::function<bool()> skipNoMatch = {})
        : EditBound(comNo, edit, upDown, hidden), showPage_(std::move(showPage)), skipNoMatch_(std::move(skipNoMatch)) {
        decimals(1);
        positionFactor(10);
    }

    bool check(bool report) override {
        // An edit the list stands in for holds no entry.
        if (edit->isHidden()) return true;
        if (skipNoMatch_ && skipNoMatch_() && edit->text() == store::MsgNoMatch) return true;
        const std::optional<double> typed = table::TypedNumber(edit->text());
        table::EntryResult r{table::Entry::Accepted, typed.value_or(0)};
        if (!typed) {
            r.status = table::Entry::NotANumber;
        } else {
            const double tenths = *typed * 10;
            if (upDown->minimum() > tenths || tenths > upDown->maximum()) r.status = table::Entry::OutOfRange;
        }
        if (!r.ok()) {
            if (report) {
                showPage_();
                Io().Report(r, edit, ui::MsgIcon::Error, ui::MsgIcon::Error);
            }
            return false;
        }
        if (report) table::InputErrorFlag = false;
        upDown->setPosition(WholeSteps(*typed, 10));
        edit->setText(EditText(*typed, 1));
        return true;
    }
    bool needsParameter() const override { return false; }

private:
    std::function<void()> showPage_;
    std::function<bool()> skipNoMatch_;
};

void enable(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* w : controls) w->setEnabled(on);
}

void setChecked(QAbstractButton* b, bool on) {
    const QSignalBlocker quiet(b);
    b->setChecked(on);
}

}  // namespace

TStdTriplessSet::TStdTriplessSet(QWidget* owner) : TSettingDialog(owner, "StdTriplessSet", WizardRole::None) {
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(20);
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
    const int right = parent->width() - 10;
    label = create<QLabel>(parent, labelName, {12, y + 2, right - 80 - 12, labelHeight});
    if (labelHeight > 17) label->setWordWrap(true);
    edit = create<QLineEdit>(parent, editName, {right - 15 - 58, y, 58, 21});
    ud = create<ui::UpDown>(parent, udName);
    if (hidden) {
        *hidden = create<QLineEdit>(parent, hiddenName, {0, 0, 0, 0});
        (*hidden)->hide();
        ud->setAssociate(*hidden);
        ud->setGeometry(right - 15, y, ui::UpDown::DefaultWidth, 21);
    } else {
        ud->setAssociate(edit);
    }
    stretch_ << std::pair<QWidget*, QRect>{label, label->geometry()};
    rightEdge_ << std::pair<QWidget*, QRect>{edit, edit->geometry()} << std::pair<QWidget*, QRect>{ud, ud->geometry()};
}

void TStdTriplessSet::BuildComponents() {
    using ui::create;
    resize(370, 376);
    setMinimumSize(370, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, 370, 338});
    ui::compactTabs(PageControl1);
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = create<QWidget>(nullptr, "TabSheet4");
    PageControl1->addTab(TabSheet1, "Voltage");
    PageControl1->addTab(TabSheet2, "Current");
    PageControl1->addTab(TabSheet3, "Load");
    PageControl1->addTab(TabSheet4, "Auto-restart, retry");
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
    Row(GroupBox6, 152, Label2, "Label2", f309DispL, "f309DispL", f309udL, "f309udL");
    for (QLabel* l : {Label3, Label19, Label2}) {
        l->move(28, l->y());
        l->resize(l->width() - 16, l->height());
    }
    Label13->resize(Label13->width() - 16, Label13->height());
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
    f300cob = create<QComboBox>(GroupBox4, "f300cob", {GroupBox4->width() - 10 - 90, 22, 90, 21});
    f300cob->setEditable(true);
    f300cob->hide();
    rightEdge_ << std::pair<QWidget*, QRect>{f300cob, f300cob->geometry()};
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

    connect(f305cb, &QCheckBox::clicked, this, &TStdTriplessSet::f305cbClick);
    connect(f304cb, &QCheckBox::clicked, this, &TStdTriplessSet::f304cbClick);
    connect(f302cb, &QCheckBox::clicked, this, &TStdTriplessSet::f302cbClick);
    connect(f3021rb, &QRadioButton::clicked, this, &TStdTriplessSet::f3021rbClick);
    connect(f3022rb, &QRadioButton::clicked, this, &TStdTriplessSet::f3021rbClick);
    connect(f303cb, &QCheckBox::clicked, this, &TStdTriplessSet::f303cbClick);
    connect(au1cb, &QCheckBox::clicked, this, [this] { setChecked(au1cb2, au1cb->isChecked()); });
    connect(au1cb2, &QCheckBox::clicked, this, [this] { setChecked(au1cb, au1cb2->isChecked()); });
    connect(Button2, &QPushButton::clicked, this, &TStdTriplessSet::Button2Click);
}

void TStdTriplessSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The pages fill the form above Set; groups stretch, edits keep to the right edge.
    const int dx = width() - 370, dy = height() - 376;
    PageControl1->setGeometry(0, 0, 370 + dx, 338 + dy);
    BtnSet->move(287 + dx, 345 + dy);
    for (const auto& [w, g] : stretch_) w->resize(g.width() + dx, g.height());
    for (const auto& [w, g] : rightEdge_) w->move(g.x() + dx, g.y());
}

// ---- Parameters

void TStdTriplessSet::DeclareParameters() {
    const auto nothing = [](Bound&) {};
    const auto never = []() -> std::optional<double> { return std::nullopt; };
    const auto page = [this](QWidget* w) { return [this, w] { ShowPageOf(w); }; };

    // In the order Set writes them. The acceleration time is one parameter on
    // three pages; the first instance writes it, from the common edit.
    acc_[0] = &Bind<TimeBound>("0009", accDisp, accud, accDmy);
    acc_[0]->disables({Label1, accDisp, accud, Label5, accDisp2, accud2, Label8, accDisp3, accud3})
        .valueWith([this] { return table::TypedNumber(accCmnEdit->text()); });
    acc_[1] = &Bind<TimeBound>("0009", accDisp2, accud2, accDmy2);
    acc_[2] = &Bind<TimeBound>("0009", accDisp3, accud3, accDmy3);
    for (int i = 1; i < 3; ++i) {
        acc_[i]->notRead().disables({}).valueWith(never).showWith([this, i](Bound& b) {
            if (b.present()) acc_[i]->setSeconds(acc_[0]->display());
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(acc_[i]->hidden, &QLineEdit::textChanged, this, [this, i] { accDmyChange(i); });

    Bind<TimeBound>("0010", decDisp, decud, decDmy).disables({Label4, decDisp, decud});

    Bind<ValueBound>("0305")
        .disables({f305cb, Label13, f626Disp, f626ud})
        .showWith([this](Bound& b) {
            setChecked(f305cb, b.present() && truncated(b.raw) != 1);
            f305cbClick();
        })
        .valueWith([this]() -> std::optional<double> { return f305cb->isChecked() ? 0 : 1; })
        .writeWhen([this] { return f305cb->isEnabled(); });

    stall_ = &Bind<EditBound>("0626", f626Disp, f626ud).checkAgainstRange().whenAbsent(135).disables(
        {Label13, f626Disp, f626ud});

    Bind<ValueBound>("0304")
        .disables({f304cb})
        .showWith([this](Bound& b) {
            setChecked(f304cb, b.present() && b.raw != 0);
            f304cbClick();
        })
        .valueWith([this]() -> std::optional<double> { return f304cb->isChecked() && f304cb->isEnabled() ? 1 : 0; })
        .writeWhen([this] { return f304cb->isEnabled(); });

    // The resistor's edits follow f304cb, whether the type has 0308 and 0309 or not.
    auto& resistance = Bind<TenfoldBound>("0308", f308Disp, f308ud, f308Dmy, page(f308Disp), [this] { return !InSet(); });
    resistance.disables({})
        .showWith([this, &resistance](Bound& b) {
            resistance.setDisplay(b.present() && FlugF308 == 0 ? b.display() : 70.0);
        })
        .valueWith([this] { return ResistorValue(); })
        .unscaled()
        .writeWhen([this] { return f308Disp->isEnabled(); });
    resistance_ = &resistance;

    // The capacity in W or kW; a converting type keeps watts in 0309.
    capacity_ = &Bind<CapacityPair>("0309", f309DispS, f309udS, f309DispL, f309udL);
    capacity_->heldInKw([this] { return FlugF308 < 1; })
        .onGroupTurned([this] { f304cbClick(); })
        .whenAbsent(120)
        .leavesPlaceholder([this] { return !InSet(); })
        .disables({});

    Bind<ValueBound>("0000")
        .disables({au1cb, au1cb2})
        .showWith([this](Bound& b) {
            setChecked(au1cb, b.present() && b.raw != 0);
            setChecked(au1cb2, au1cb->isChecked());
        })
        .valueWith([this]() -> std::optional<double> { return au1cb->isChecked() ? FlugF000 : 0; })
        .writeWhen([this] { return au1cb->isEnabled(); });

    auto& boost = Bind<TenfoldBound>("0016", vbDisp, vbud, vbDmy, page(vbDisp));
    boost.disables({Label7, vbDisp, vbud, Label15, Label16}).showWith([this, &boost](Bound& b) {
        if (b.present()) {
            if (const std::optional<double> high = Io().HighLimit(b.index)) vbud->setMaximum(truncated(*high / b.scale * 10));
            boost.setDisplay(b.display());
            // The shipment value beside it.
            QString out;
            const QString text = table::ResolveParaDefault(QStringLiteral("0016"), b.index, out);
            const std::optional<double> shipment = table::TypedNumber(text);
            Label16->setEnabled(text != QLatin1String("Err.") && shipment.has_value());
            if (Label16->isEnabled()) Label16->setText(EditText(*shipment / b.scale, 1));
        } else {
            boost.setDisplay(8.0);
        }
    });
    boost_ = &boost;

    auto& carrier = Bind<TenfoldBound>("0300", f300Disp, f300ud, f300Dmy, page(f300Disp));
    carrier.disables({Label6, f300Disp, f300ud, f300cob})
        .showWith([this, &carrier](Bound& b) {
            if (FlugF300) {
                const QSignalBlocker quiet(f300cob);
                const int item = b.present() ? truncated(b.display()) : 5;
                f300cob->setCurrentIndex(item < f300cob->count() ? item : -1);
                return;
            }
            if (!b.present()) {
                carrier.setDisplay(12.0);
                return;
            }
            const std::optional<double> low = Io().LowLimit(b.index), high = Io().HighLimit(b.index);
            if (low) f300ud->setMinimum(truncated(*low / b.scale * 10));
            if (high) f300ud->setMaximum(truncated(*high / b.scale * 10));
            carrier.setDisplay(b.display());
        })
        .valueWith([this] { return CarrierValue(); })
        .writeWhen([this] { return FlugF300 ? f300cob->isEnabled() && CarrierListed() : f300Disp->isEnabled(); });

    Bind<TenfoldBound>("0251", f251Disp, f251ud, f251Dmy, page(f251Disp)).whenAbsent(50.0).disables(
        {Label9, f251Disp, f251ud});
    auto& braking = Bind<TenfoldBound>("0252", f252Disp, f252ud, f252Dmy, page(f252Disp));
    braking.disables({Label10, f252Disp, f252ud}).showWith([this, &braking](Bound& b) {
        if (!b.present()) {
            braking.setDisplay(1.0);
            return;
        }
        if (const std::optional<double> high = Io().HighLimit(b.index)) f252ud->setMaximum(truncated(*high / b.scale * 10));
        braking.setDisplay(b.display());
    });

    // 0017: bit 0 is the box; olmDmy keeps the rest.
    Bind<ValueBound>("0017")
        .disables({olmcb})
        .showWith([this](Bound& b) {
            if (!b.present()) {
                setChecked(olmcb, false);
                return;
            }
            const int n = truncated(b.display());
            setChecked(olmcb, n % 2 != 0);
            olmDmy->setText(QString::number(n % 2 != 0 ? n - 1 : n));
        })
        .valueWith([this]() -> std::optional<double> {
            const double rest = table::value_format::LeadingInteger(olmDmy->text());
            return olmcb->isChecked() ? rest + 1 : rest;
        })
        .writeWhen([this] { return olmcb->isEnabled(); });

    Bind<EditBound>("0606", f606Disp, f606ud).checkAgainstRange().decimals(1).whenAbsent(6.0).disables(
        {Label17, f606Disp, f606ud});

    Bind<ValueBound>("0301")
        .disables({f3011cb, f3012cb})
        .showWith([this](Bound& b) {
            const int v = b.present() ? truncated(b.raw) : 0;
            setChecked(f3011cb, v == 1 || v == 3);
            setChecked(f3012cb, v == 2 || v == 3);
        })
        .valueWith([this]() -> std::optional<double> {
            return (f3011cb->isChecked() ? 1 : 0) + (f3012cb->isChecked() ? 2 : 0);
        })
        .writeWhen([this] { return f3011cb->isEnabled(); });

    Bind<ValueBound>("0302")
        .disables({f302cb, f3021rb, f3022rb})
        .showWith([this](Bound& b) {
            const int v = b.present() ? truncated(b.raw) : -1;
            if (v == 1) {
                setChecked(f302cb, true);
                f3021rb->setChecked(true);
            } else if (b.present() && v == FlugF302) {
                setChecked(f302cb, true);
                f3022rb->setChecked(true);
            } else {
                setChecked(f302cb, false);
                if (!b.present()) f3021rb->setChecked(true);
            }
            f302cbClick();
        })
        .valueWith([this]() -> std::optional<double> {
            if (!f302cb->isChecked()) return 0;
            if (f3021rb->isChecked()) return 1;
            if (f3022rb->isChecked()) return FlugF302;
            return std::nullopt;
        })
        .writeWhen([this] { return f302cb->isEnabled(); });

    // 0310 in two edits that show one value; Set writes it from the first.
    auto& rideThrough = Bind<TenfoldBound>("0310", f3101Disp, f3101ud, f3101Dmy, page(f3101Disp));
    rideThrough.whenAbsent(2.0)
        .disables({Label18, f3101Disp, f3101ud, Label14, f3102Disp, f3102ud})
        .writeWhen([this] { return f3101Disp->isEnabled() || f3102Disp->isEnabled(); });
    auto& quickStop = Bind<TenfoldBound>("0310", f3102Disp, f3102ud, f3102Dmy, page(f3102Disp));
    quickStop.notRead().disables({}).showWith(nothing).valueWith(never);
    time0310_ = {&rideThrough, &quickStop};
    connect(f3101Dmy, &QLineEdit::textChanged, this, [this] { f3101DmyChange(0); });
    connect(f3102Dmy, &QLineEdit::textChanged, this, [this] { f3101DmyChange(1); });

    Bind<EditBound>("0303", f303Disp, f303ud)
        .checkAgainstRange()
        .disables({f303cb, Label11, f303Disp, f303ud})
        .showWith([this](Bound& b) {
            if (b.present()) {
                f303ud->setPosition(truncated(b.display()));
                setChecked(f303cb, b.raw != 0);
            } else {
                f303Disp->setText("0");
                setChecked(f303cb, false);
            }
            f303cbClick();
        })
        .valueWith([this]() -> std::optional<double> {
            if (!f303cb->isChecked()) return 0;
            return table::TypedNumber(f303Disp->text());
        })
        .writeWhen([this] { return f303cb->isEnabled(); });
}

void TStdTriplessSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    Label15->adjustSize();
    Label15->resize(Label15->width(), 17);
    Label16->move(Label15->x() + Label15->width() + 2, Label16->y());
}

void TStdTriplessSet::LoadParameterInfo() {
    const platform::IniFile info(store::TypeIni);
    FlugF000 = info.readInteger(Info, "Flug(f000)", 999);
    f626ud->setMaximum(info.readInteger(Info, "f626(Max)", 150));
    f626ud->setMinimum(info.readInteger(Info, "f626(Min)", 100));
    FlugF308 = info.readInteger(Info, "Flug(f308)", 999);
    if (FlugF308 < 1) f309udL->setMaximum(info.readInteger(Info, "f309", 30));
    FlugF300 = info.readBool(Info, "Flug(f300)", false);
    f300Disp->setVisible(!FlugF300);
    f300ud->setVisible(!FlugF300);
    f300cob->setVisible(FlugF300);
    if (FlugF300) {
        f300cob->clear();
        ComboBox2->clear();
        const QStringList keys = info.sectionKeys("Cf Set");
        f300cob->addItems(keys);
        for (const QString& key : keys) ComboBox2->addItem(info.readString("Cf Set", key, "-"));
    }
    FlugF302 = info.readInteger(Info, "Flug(f302)", 999);

    TSettingDialog::LoadParameterInfo();

    if (FlugF000 == 999) enable({au1cb, au1cb2}, false);
    // The stall level ends as 0626's presence says, whatever 0305 disabled.
    enable({Label13, f626Disp, f626ud}, stall_->present());
    if (FlugF302 == 999) f3022rb->setEnabled(false);
    // 0309 converts at scale 1 where the type lacks it.
    if (!capacity_->present()) capacity_->scale = 1.0;
}

void TStdTriplessSet::BeforeShow() {
    if (TriplessSetPage >= 1 && TriplessSetPage <= 4) PageControl1->setCurrentIndex(TriplessSetPage - 1);
    if (!boost_->present()) {
        // Without 0016 there is no shipment value to show, and no box about it.
        Label16->setEnabled(false);
    }
}

void TStdTriplessSet::AfterShow() {
    // The capacity group shown now follows the resistor box, as after a click; a
    // converted 0308 is no resistance: resistance and capacity are entered afresh.
    f304cbClick();
    if (FlugF308 > 0)
        for (QLineEdit* e : {f308Disp, f309DispL, f309DispS}) e->setText(store::MsgNoMatch);
    accCmnEdit->setText(accDisp->text());
}

// ---- Rules

void TStdTriplessSet::f305cbClick() {
    enable({Label13, f626Disp, f626ud}, f305cb->isChecked() && stall_->present());
}

void TStdTriplessSet::f304cbClick() {
    const bool on = f304cb->isChecked() && f304cb->isEnabled();
    enable({Label3, f308Disp, f308ud}, on);
    const bool watts = capacity_->wattsShown();
    Label19->setVisible(watts);
    Label2->setVisible(!watts);
    enable({Label19, f309DispS, f309udS}, on && watts);
    enable({Label2, f309DispL, f309udL}, on && !watts);
}

void TStdTriplessSet::f302cbClick() {
    const bool on = f302cb->isChecked();
    f3021rb->setEnabled(on);
    f3022rb->setEnabled(on && FlugF302 != 999);
    f3021rbClick();
}

void TStdTriplessSet::f3021rbClick() {
    const bool present = time0310_[0]->present();
    const bool on = f302cb->isChecked();
    enable({Label18, f3101Disp, f3101ud}, on && f3021rb->isChecked() && present);
    enable({Label14, f3102Disp, f3102ud}, on && !f3021rb->isChecked() && present);
}

void TStdTriplessSet::f303cbClick() { enable({Label11, f303Disp, f303ud}, f303cb->isChecked()); }

void TStdTriplessSet::accDmyChange(int instance) {
    bool ok = false;
    const int n = acc_[instance]->hidden->text().toInt(&ok);
    if (!ok) return;
    accCmnEdit->setText(EditText(n / 10.0, 1));
    // Setting the same text fires nothing, so the cascade stops once all agree.
    for (int j = 0; j < 3; ++j)
        if (j != instance && acc_[j]->hidden->text() != acc_[instance]->hidden->text()) acc_[j]->setSeconds(n / 10.0);
}

void TStdTriplessSet::f3101DmyChange(int instance) {
    if (mirroring_) return;
    mirroring_ = true;
    auto* self = static_cast<EditBound*>(time0310_[instance]);
    auto* other = static_cast<EditBound*>(time0310_[1 - instance]);
    other->upDown->setPosition(self->upDown->position());
    other->edit->setText(self->edit->text());
    mirroring_ = false;
}

void TStdTriplessSet::ShowPageOf(QWidget* w) {
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        if (page->isAncestorOf(w)) PageControl1->setCurrentWidget(page);
}

void TStdTriplessSet::Button2Click() {
    if (StdMotSet) StdMotSet->ShowModeless(this);
}

// ---- Set

std::optional<double> TStdTriplessSet::ResistorValue() const {
    const std::optional<double> ohms = table::TypedNumber(f308Disp->text());
    if (!ohms) return std::nullopt;
    if (FlugF308 < 1) return *ohms * resistance_->scale;
    const std::optional<double> watts = capacity_->watts();
    if (!watts) return std::nullopt;
    return store::ConvertBrakingResistor(*ohms, *watts * capacity_->scale, store::VoltageClass, store::MotorKwText,
                                         FlugF308);
}

bool TStdTriplessSet::CarrierListed() const { return f300cob->findText(f300cob->currentText(), Qt::MatchExactly) >= 0; }

std::optional<double> TStdTriplessSet::CarrierValue() const {
    if (!FlugF300) return table::TypedNumber(f300Disp->text());
    const int item = f300cob->findText(f300cob->currentText(), Qt::MatchExactly);
    if (item < 0 || item >= ComboBox2->count()) return std::nullopt;
    return table::TypedNumber(ComboBox2->itemText(item));
}

bool TStdTriplessSet::CheckOwnEntries() {
    if (!f304cb->isChecked() || !f304cb->isEnabled()) return true;
    // The resistor's edits are checked even where the type lacks 0308 or 0309:
    // the conversion reads both.
    if (!resistance_->present() && f308Disp->isEnabled() && !resistance_->validate(true)) return false;
    if (!capacity_->present() && !capacity_->validate(true)) return false;
    if (FlugF308 >= 1 && resistance_->present() && !ResistorValue()) {
        // The motor capacity of the selected inverter gives no number.
        ShowPageOf(f308Disp);
        ui::messageBox(store::MsgDataError, store::MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        table::InputErrorFlag = true;
        table::SetDoneFlag = false;
        return false;
    }
    return true;
}

}  // namespace settings
