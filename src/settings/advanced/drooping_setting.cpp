/*
 * Keeps a tick box, four edits, a torque text and a chart in step with the bound parameters.
 * Accepted edits reach the picture by one path: the change callback calls TakeValues, which fills
 * gain_, f1_, f2_ and band_, and Redraw or ShowBand works from those members. Chart holds the
 * geometry shared by painting and highlighting. Drawing the picture clears the canvas, so the red
 * part is put back after each Redraw that should keep it.
 */
#include "settings/advanced/drooping_setting.h"

#include <QApplication>
#include <QResizeEvent>
#include <cmath>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"

namespace settings {

TAdvDrpSet* AdvDrpSet = nullptr;

namespace {
const char* const S = "Adv9";
// The size the fixed coordinates in BuildComponents are laid out for. resizeEvent measures growth
// from it and repeats the same base figures, so a change to the layout has to be made in both
// places.
constexpr int DesignW = 329, DesignH = 376;
}  // namespace

TAdvDrpSet::TAdvDrpSet(QWidget* owner) : TSettingDialog(owner, "AdvDrpSet") {
    AdvDrpSet = this;
    BuildComponents();
    // The control mode: ticked only at the drooping value. Another mode the box
    // does not show survives a Set that leaves the box alone.
    f015_ = &Bind<ValueBound>("0015");
    f015_->disables({}).showWith([this](Bound& b) {
        // The test for 999 keeps a type without drooping from showing a tick when the raw value
        // happens to be 999. The state shown is remembered for the write condition below.
        CheckBox1->setChecked(b.present() && PtDrp != 999 && b.raw == PtDrp);
        shownTicked_ = CheckBox1->isChecked();
    });
    f015_->valueWith([this] { return std::optional<double>(CheckBox1->isChecked() ? PtDrp : 0); });
    // With PtDrp 7 and a raw value of 3 the box shows unticked, and leaving it so writes nothing,
    // which keeps the 3. Ticking it writes 7. A box shown ticked and then cleared differs from
    // shownTicked_, so 0 is written.
    f015_->writeWhen([this] {
        return CheckBox1->isEnabled() && (CheckBox1->isChecked() || CheckBox1->isChecked() != shownTicked_);
    });
    // A tick is the person's change: the rows follow it.
    f015_->keptWhileAsShown({CheckBox1});
    // The values for absent parameters in these four lines (0, 60, 60, 10) are repeated in
    // TakeValues; change them together, or the edits and the picture will disagree.
    f320_ = &Bind<EditBound>("0320", f320Disp, f320ud).decimals(1).whenAbsent(0.0);
    f321_ = &Bind<EditBound>("0321", f321Disp, f321ud).decimals(2).whenAbsent(60.0);
    f322_ = &Bind<EditBound>("0322", f322Disp, f322ud).decimals(2).whenAbsent(60.0);
    f323_ = &Bind<EditBound>("0323", f323Disp, f323ud).decimals(1).whenAbsent(10.0);
    f320_->disables({Label1, f320Disp, f320ud});
    f323_->disables({Label3, Label9, f323Disp, f323ud});
    f321_->disables({Label2, Label5, Label7, f321Disp, f321ud});
    f322_->disables({Label4, Label6, Label8, f322Disp, f322ud});
    const auto ticked = [this] { return CheckBox1->isChecked(); };
    for (EditBound* b : {f320_, f321_, f322_, f323_}) b->enabledWhen(ticked);
    // The picture and the band follow accepted values only.
    for (EditBound* b : {f320_, f321_, f322_})
        b->onChange([this] {
            // The order matters: the members first, the picture from them, then the red part,
            // which the redraw has just wiped out.
            TakeValues();
            Redraw();
            HighlightFocused();
        });
    // The band has no part in the chart, so the N·m text is all that needs refreshing.
    f323_->onChange([this] {
        TakeValues();
        ShowBand();
    });
    // Read only: the rated torque's inputs.
    const auto hidden = [this](const char* com, QLineEdit* edit, double factor, int decimals, const char* absent) {
        // The callback outlives this call of the helper, so it copies its arguments. Keeping the
        // pointer in absent is enough because the callers pass string literals.
        Bind<InputBound>(com).showWith([=](Bound& v) {
            edit->setText(v.present() ? table::value_format::FixedText(v.display() * factor, decimals) : QString(absent));
        });
    };
    hidden("0411", f411Disp, 1, 0, "4");
    // The factor turns the displayed capacity into watts: 0.4 becomes 400.0, the same text as the
    // fallback.
    hidden("0412", f412Disp, 1000, 1, "400.0");
    hidden("0014", vlDisp, 1, 1, "60.0");
    Plan().value(*f320_).value(*f323_).value(*f321_).value(*f322_).value(*f015_);
    UseButtons(BtnSet);
    UseHelpContext(40);
    UseCaptions({{"", S, "Form"},
                 {"CheckBox1", S, "Check1"},
                 {"Label1", S, "Label1"},
                 {"Label3", S, "Label2"},
                 {"Label9", S, "Label3"},
                 {"GroupBox1", S, "Group1"},
                 {"BtnSet", S, "Button1"}});
    FormCreate();
}

TAdvDrpSet::~TAdvDrpSet() {
    // Another dialog may have taken over the pointer in its constructor; it must not be cleared on
    // behalf of this one.
    if (AdvDrpSet == this) AdvDrpSet = nullptr;
}

void TAdvDrpSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Drooping control setting");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);

    const auto upDown = [this](QWidget* parent, const char* name, QLineEdit* edit, int max) {
        auto* ud = create<ui::UpDown>(parent, name);
        ud->setAssociate(edit);
        ud->setRange(0, max);
        // A step puts the focus in the edit, so its part of the picture shows.
        connect(ud, &ui::UpDown::clicked, this, [edit] {
            if (edit->isEnabled()) edit->setFocus();
        });
        return ud;
    };
    CheckBox1 = create<QCheckBox>(this, "CheckBox1", {8, 8, 313, 19}, "Use drooping control");
    Label1 = create<QLabel>(this, "Label1", {24, 34, 204, 17}, "Drooping gain (%)");
    f320Disp = create<QLineEdit>(this, "f320Disp", {232, 32, 60, 21});
    f320ud = upDown(this, "f320ud", f320Disp, 100);
    Label3 = create<QLabel>(this, "Label3", {24, 60, 204, 17}, "Insensitive torque band");
    f323Disp = create<QLineEdit>(this, "f323Disp", {232, 58, 60, 21});
    f323ud = upDown(this, "f323ud", f323Disp, 100);
    Label9 = create<QLabel>(this, "Label9", {312, 60, 14, 17}, "%");

    Bevel1 = create<QFrame>(this, "Bevel1", {8, 86, 313, 170});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {10, 88, 309, 166});
    // The geometry is worked out again at paint time, so a canvas resized since the last Redraw is
    // still drawn to its present size.
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        CalcChart();
        drooping_chart::Draw(p, Chart);
    });

    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 262, 313, 74}, "Drooping amount adjustment");
    Label2 = create<QLabel>(GroupBox1, "Label2", {8, 24, 56, 17}, "0");
    Label5 = create<QLabel>(GroupBox1, "Label5", {68, 24, 48, 17}, QString::fromUtf8("N·m -"));
    f321Disp = create<QLineEdit>(GroupBox1, "f321Disp", {120, 22, 70, 21});
    f321ud = upDown(GroupBox1, "f321ud", f321Disp, 320);
    Label7 = create<QLabel>(GroupBox1, "Label7", {212, 24, 24, 17}, "Hz");
    // Created without text; ShowBand fills it. Label2 above keeps its fixed 0.
    Label4 = create<QLabel>(GroupBox1, "Label4", {8, 50, 56, 17});
    Label6 = create<QLabel>(GroupBox1, "Label6", {68, 50, 48, 17}, QString::fromUtf8("N·m -"));
    f322Disp = create<QLineEdit>(GroupBox1, "f322Disp", {120, 48, 70, 21});
    f322ud = upDown(GroupBox1, "f322ud", f322Disp, 320);
    Label8 = create<QLabel>(GroupBox1, "Label8", {212, 50, 24, 17}, "Hz");
    for (QLabel* l : {Label2, Label4}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BtnSet = create<QPushButton>(this, "BtnSet", {246, 343, 75, 25}, "Set");

    // These edits serve as storage: the read-only bindings put text into them and ShowBand parses
    // it back.
    f411Disp = create<QLineEdit>(this, "f411Disp", {0, 0, 0, 0});
    f412Disp = create<QLineEdit>(this, "f412Disp", {0, 0, 0, 0});
    vlDisp = create<QLineEdit>(this, "vlDisp", {0, 0, 0, 0});
    for (QLineEdit* e : {f411Disp, f412Disp, vlDisp}) e->hide();

    // The edit with the focus has its part of the picture in red.
    for (QLineEdit* e : {f320Disp, f321Disp, f322Disp})
        MarkWhileFocused(e, [this](bool in) {
            // Gaining and losing the focus both redraw, which removes the red left by the previous
            // edit. Only a gain draws a new part.
            Redraw();
            if (in) HighlightFocused();
        });
}

// PtDrp is read before the base class loads because the tick shown for 0015 depends on it. The box
// is enabled afterwards, since that also asks whether 0015 is present.
void TAdvDrpSet::LoadParameterInfo() {
    PtDrp = platform::IniFile(store::TypeIni).readInteger(QStringLiteral("Parameter Info"), QStringLiteral("Pt(Drp)"), 999);
    TSettingDialog::LoadParameterInfo();
    CheckBox1->setEnabled(PtDrp != 999 && f015_->present());
}

// The members must be taken first; both the band text and the picture are computed from them.
void TAdvDrpSet::AfterShow() {
    TakeValues();
    ShowBand();
    Redraw();
}

// An absent parameter gives the fallback. Otherwise the held value is preferred and the displayed
// one used when nothing is held. The text of the edits is not parsed here, so a half-typed number
// does not move the curve.
void TAdvDrpSet::TakeValues() {
    const auto held = [](const EditBound* b, double absent) {
        return b->present() ? b->held().value_or(b->display()) : absent;
    };
    gain_ = held(f320_, 0);
    f1_ = held(f321_, 60);
    f2_ = held(f322_, 60);
    band_ = held(f323_, 10);
}

// One unreadable input turns the whole result into "Err."; the zeros put in its place are then not
// used. With the fallback texts 4, 400.0 and 60.0 and a band of 10 the label shows 0.21.
void TAdvDrpSet::ShowBand() {
    bool ok = true;
    const auto num = [&ok](QLineEdit* e) {
        const std::optional<double> v = table::value_format::ParseTyped(e->text());
        ok = ok && v.has_value();
        return v.value_or(0);
    };
    const double watts = num(f412Disp), poles = num(f411Disp), base = num(vlDisp), band = band_;
    Label4->setText(ok ? drooping_chart::BandText(watts, poles, base, band) : QStringLiteral("Err."));
}

void TAdvDrpSet::CalcChart() {
    Chart = drooping_chart::Calc(gain_, f1_, f2_, PaintBox1->width(), PaintBox1->height());
}

void TAdvDrpSet::Redraw() {
    CalcChart();
    PaintBox1->redraw();
}

void TAdvDrpSet::Highlight(drooping_chart::Highlight which) {
    // The callback gets its own copy of the geometry, so a later change to Chart does not alter
    // what it draws.
    const drooping_chart::Geometry g = Chart;
    PaintBox1->drawOver([g, which](ui::ChartPainter& p) { drooping_chart::DrawHighlight(p, g, which); });
}

void TAdvDrpSet::HighlightFocused() {
    // With no focused widget this is null and matches none of the edits, so nothing is drawn. The
    // band edit f323Disp has no highlight either.
    const QWidget* f = QApplication::focusWidget();
    if (f == f320Disp || f == f320ud) Highlight(drooping_chart::Highlight::Gain);
    else if (f == f321Disp || f == f321ud) Highlight(drooping_chart::Highlight::Frequency1);
    else if (f == f322Disp || f == f322ud) Highlight(drooping_chart::Highlight::Frequency2);
}

// At 429 by 476 both differences are 100, so the canvas becomes 409 by 266 while the group only
// moves down. The minimum size set in BuildComponents keeps the differences from going negative.
void TAdvDrpSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The picture grows with the dialog; the group and Set keep to the bottom.
    const int dx = width() - DesignW, dy = height() - DesignH;
    Bevel1->setGeometry(8, 86, 313 + dx, 170 + dy);
    PaintBox1->setGeometry(10, 88, 309 + dx, 166 + dy);
    GroupBox1->move(8, 262 + dy);
    BtnSet->move(246 + dx, 343 + dy);
}

}  // namespace settings
