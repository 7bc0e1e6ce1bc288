/*
 * Edits the start frequency, current and time of DC braking and draws the deceleration that ends
 * in the braking block. An up-down writes its hidden edit, DmyChange copies that into the visible
 * edit, CalcDBChart turns the entries into a Geometry and DrawDBChart has the canvas repaint.
 * PaintChart and Highlight work from that stored geometry, so it must be calculated before either
 * can draw more than the axes. Until AfterShow raises shown_, nothing is calculated. The same
 * class runs as a modal dialog and as a modeless companion whose full scale comes from the host's
 * typed upper limit.
 */
#include "settings/standard/dc_braking_setting.h"

#include <QFocusEvent>
#include <algorithm>
#include <cmath>

#include "store/cell_number.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "ui/components.h"

using table::Io;

namespace settings {

// Cleared by the destructor and by a closing companion, each time after checking that it still
// names that object, so a newer dialog stored here is not lost.
TStdDBSet* StdDBSet = nullptr;

namespace {

const char* const S = "Std12";
constexpr double TimeScale = 10;  // the block is as wide as the ramp at 10 s
constexpr int StartMax = 120;     // the start frequency's design maximum (Hz)

int truncated(double v) {
    return store::Clamped(v);
}

}  // namespace

namespace dc_chart {

// Example: a 400 x 150 box with f = 30, F = 60 and t = 5 gives y1 = 15, x2 = 200 and x3 = 260.
// Half the full scale lies halfway down the ramp, so xs = 230 and ys = 82.5, and the block ends at
// xe = 30 + 230 = 260.
Geometry Compute(int width, int height, double f, double t, double F, int P) {
    Geometry g;
    g.W = width;
    g.H = height;
    // Held to 0..100 so that the colour part below stays within the 0..255 QColor accepts; 50 %
    // gives 127, a light red.
    const int p = std::clamp(P, 0, 100);
    const int grey = (25500 - 255 * p) / 100;
    g.fill = QColor(255, grey, grey);
    g.x1 = 0.15 * g.W;
    g.y1 = 0.1 * g.H;
    g.x2 = 0.5 * g.W;
    g.x3 = 0.65 * g.W;
    // Without a full scale the start frequency has no place on the chart.
    if (width <= 0 || height <= 0 || !(F > 0) || !std::isfinite(f) || !std::isfinite(t)) return g;
    g.xs = g.x3 - (g.x3 - g.x2) * f / F;
    g.ys = g.H - (g.H - g.y1) * f / F;
    // The block starts where the ramp meets the start frequency and is cut at the right edge of
    // the box when the time is long.
    g.xe = std::min((g.x3 - g.x2) * t / TimeScale + g.xs, g.W);
    g.drawable = true;
    return g;
}

}  // namespace dc_chart

TStdDBSet::TStdDBSet(QWidget* owner) : TStdDBSet(owner, nullptr, false) {}

TStdDBSet::TStdDBSet(QWidget* accDecDialog, std::function<std::optional<double>()> upperLimit)
    : TStdDBSet(accDecDialog, std::move(upperLimit), true) {}

TStdDBSet::TStdDBSet(QWidget* owner, std::function<std::optional<double>()> upperLimit, bool companion)
    : TSettingDialog(owner, "StdDBSet", WizardRole::None) {
    hostUpperLimit_ = std::move(upperLimit);
    companion_ = companion;
    if (companion) {
        setWindowFlag(Qt::Window);
        setModal(false);
    }
    // The widgets must exist before DeclareParameters, which hands their pointers to the bindings.
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(18);
    UseCaptions({{"", S, "Form"},
                 {"CheckBox3", S, "Check1"},
                 {"Label4", S, "Label1"},
                 {"Label5", S, "Label2"},
                 {"Label6", S, "Label3"},
                 {"GroupBox2", S, "Group1"},
                 {"RadioButton4", S, "Radio11"},
                 {"RadioButton5", S, "Radio12"},
                 {"BtnSet", S, "Button1"}});
    FormCreate();
    // Until AfterShow raises this, DmyChange still copies texts but calculates and draws nothing.
    shown_ = false;
}

TStdDBSet::~TStdDBSet() {
    if (StdDBSet == this) StdDBSet = nullptr;
}

void TStdDBSet::BuildComponents() {
    using ui::create;
    setWindowTitle("DC injection braking setting");
    resize(420, 387);
    setMinimumSize(420, 387);
    Bevel1 = create<QFrame>(this, "Bevel1", {8, 8, 404, 161});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {10, 10, 400, 157});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { PaintChart(p); });

    CheckBox3 = create<QCheckBox>(this, "CheckBox3", {8, 176, 300, 20}, "Use DC injection braking");
    // Each row has two edits: the up-down is tied to the hidden one, so its whole-number position
    // does not overwrite the decimal text in the visible one. The pointers are taken by reference
    // because the row fills the class's own members.
    const auto row = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                         const char* editName, QLineEdit*& dmy, const char* dmyName, ui::UpDown*& ud,
                         const char* udName, int y, int max) {
        label = create<QLabel>(this, labelName, {24, y + 3, 250, 17}, caption);
        edit = create<QLineEdit>(this, editName, {280, y, 50, 21});
        dmy = create<QLineEdit>(this, dmyName, {0, 0, 0, 0});
        dmy->hide();
        ud = create<ui::UpDown>(this, udName);
        ud->setRange(0, max);
        ud->setAssociate(dmy);
        ud->setGeometry(330, y, ui::UpDown::DefaultWidth, 21);
    };
    row(Label4, "Label4", "Start frequency (Hz)", f250Disp, "f250Disp", f250Dmy, "f250Dmy", f250ud, "f250ud", 200,
        StartMax);
    row(Label5, "Label5", "Braking current (%)", f251Disp, "f251Disp", f251Dmy, "f251Dmy", f251ud, "f251ud", 226, 100);
    row(Label6, "Label6", "Braking time (s)", f252Disp, "f252Disp", f252Dmy, "f252Dmy", f252ud, "f252ud", 252, 10);
    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 282, 404, 66}, "Operation command during DC braking");
    RadioButton4 = create<QRadioButton>(GroupBox2, "RadioButton4", {8, 18, 388, 20},
                                        "Discontinue braking to restart the operation");
    RadioButton5 = create<QRadioButton>(GroupBox2, "RadioButton5", {8, 40, 388, 20}, "Priority to DC braking");
    RadioButton4->setChecked(true);
    BtnSet = create<QPushButton>(this, "BtnSet", {337, 354, 75, 25}, "Set");

    // Connected after the rows are built, so text that the association puts into a hidden edit
    // while building runs no handler.
    connect(f250Dmy, &QLineEdit::textChanged, this, [this] { DmyChange(f250Disp, f250Dmy); });
    connect(f251Dmy, &QLineEdit::textChanged, this, [this] { DmyChange(f251Disp, f251Dmy); });
    connect(f252Dmy, &QLineEdit::textChanged, this, [this] { DmyChange(f252Disp, f252Dmy); });
    // clicked is not emitted by setChecked, so showing a stored value does not come through here;
    // a person's click does, and CalcDBChart then enables or disables the rows.
    connect(CheckBox3, &QCheckBox::clicked, this, [this] {
        CalcDBChart();
        DrawDBChart();
    });
    // The chart marks the start frequency while its edit has the focus.
    MarkWhileFocused(f250Disp, [this](bool focused) {
        if (focused && isVisible()) Highlight();
    });
}

void TStdDBSet::DeclareParameters() {
    const auto always = [] { return true; };
    // A refused entry leaves the chart as it is, and checks made during Set do not redraw it.
    const auto afterEntry = [this](bool ok) {
        if (!ok || InSet() || !shown_) return;
        CalcDBChart();
        DrawDBChart();
    };
    // Serves as the modal dialog's maximum for the start frequency and as its chart scale; both
    // read it when they run, not here.
    ul_ = &Bind<InputBound>("0012");
    dec_ = &Bind<InputBound>("0010");
    // Unticked, braking is off (0); ticked, the start frequency is held to its
    // up-down's range, and to its own limits.
    start_ = &Bind<SwitchedEdit>("0250", CheckBox3, f250Disp, f250ud, f250Dmy);
    start_->decimals(1).checkAgainstRange().alsoLimits();
    // The up-down's maximum is the upper limit frequency (the companion's while it is one).
    start_->disables({Label4, f250Disp, f250ud})
        .showWith([this](Bound& b) {
            // The companion takes the limit as typed, even above StartMax, and falls back to
            // StartMax when the text is no number. The modal dialog can only lower the maximum: 60
            // Hz gives 60, while 120 Hz or more leaves it alone.
            if (companion_ && hostUpperLimit_) {
                const std::optional<double> u = hostUpperLimit_();
                f250ud->setMaximum(u ? truncated(*u) : StartMax);
            } else if (ul_->present() && ul_->display() < StartMax) {
                f250ud->setMaximum(truncated(ul_->display()));
            }
            if (b.present()) b.showKind();
            else f250Disp->setText(table::value_format::EditText(0.0, 1));
        })
        .afterCheck(afterEntry);
    // Written while braking is off too.
    // The current is whole percent shown with one decimal: checked against its
    // limits as typed, so that -0.1 is refused rather than rounded to 0.
    current_ = &Bind<EditBound>("0251", f251Disp, f251ud, f251Dmy).decimals(1).whenAbsent(50.0);
    current_->rangeFromLimits().checkAgainstRange();
    current_->disables({Label5, f251Disp, f251ud}).writeWhen(always).afterCheck(afterEntry);
    time_ = &Bind<EditBound>("0252", f252Disp, f252ud, f252Dmy).decimals(1).maxFromLimit().whenAbsent(1.0);
    time_->disables({Label6, f252Disp, f252ud}).writeWhen(always).afterCheck(afterEntry);
    // Value 0 belongs to RadioButton4 and 1 to RadioButton5. Another stored value selects the
    // second button, an absent parameter the first.
    command_ = &Bind<RadioBound>("0253", QList<QRadioButton*>{RadioButton4, RadioButton5}, QList<int>{0, 1})
                    .otherChoice(1)
                    .absentChoice(0);
    command_->writeWhen(always);
}

// A result of 0 makes Compute refuse the drawing, so a companion whose host holds no number shows
// bare axes. With 400 Hz the modal dialog scales to 120, the companion to 400.
double TStdDBSet::FullScale() const {
    if (companion_) {
        if (!hostUpperLimit_) return 0;
        const std::optional<double> u = hostUpperLimit_();
        return u ? *u : 0;
    }
    // Without an upper limit the start frequency's own maximum is the scale.
    if (!ul_->present()) return StartMax;
    return std::min(ul_->display(), double(StartMax));
}

void TStdDBSet::AfterShow() {
    // Must be set first, because CalcDBChart returns at once without it.
    shown_ = true;
    CalcDBChart();
    DrawDBChart();
}

void TStdDBSet::CalcDBChart() {
    if (!shown_) return;
    // An edit that holds a rejected text keeps the chart as it was.
    const std::optional<double> f = table::TypedNumber(f250Disp->text());
    const std::optional<double> t = table::TypedNumber(f252Disp->text());
    // The current comes from the up-down's whole position, not from its text, so only the other
    // two texts can hold the chart back.
    if (f && t) chart_ = dc_chart::Compute(PaintBox1->width(), PaintBox1->height(), *f, *t, FullScale(), f251ud->position());
    // Runs even when the chart was kept, so the rows follow the tick while an edit holds a text
    // that is no number.
    const bool on = CheckBox3->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, f250Disp, f250ud, Label5, f251Disp, f251ud, Label6,
                                                      f252Disp, f252ud})
        w->setEnabled(on);
}

void TStdDBSet::DrawDBChart() { PaintBox1->redraw(); }

void TStdDBSet::PaintChart(ui::ChartPainter& p) const {
    using namespace ui;
    const dc_chart::Geometry& g = chart_;
    const double W = p.width(), H = p.height();
    p.clear();
    p.setPen(ChartPen::axis(2));
    p.moveTo(0, 0);
    p.lineTo(0, H);
    p.lineTo(W, H);
    // Geometry calculated for another box size would be drawn off scale, so just the axes appear
    // until CalcDBChart has run for the new size.
    if (!g.drawable || g.W != W || g.H != H) return;
    p.setPen(ChartPen::guide());
    p.polyline({{0, g.y1}, {g.x1, g.y1}, {g.x1, H}});
    p.line(g.x2, g.y1, g.x2, H);
    p.line(0, g.ys, g.xs, g.ys);
    p.setPen(ChartPen::curve());
    p.polyline({{0, H}, {g.x1, g.y1}, {g.x2, g.y1}, {g.xs, g.ys}});
    // A braking time of 0 makes xe equal xs; the curve then continues from its last point straight
    // down instead of drawing an empty block.
    if (g.xs >= g.xe) {
        p.lineTo(g.xs, H);
    } else {
        p.setBrush(g.fill);
        p.rectangle(g.xs, g.ys, g.xe, H);
    }
}

void TStdDBSet::Highlight() {
    if (!chart_.drawable) return;
    // Copied to locals so that the handler captures the numbers themselves and does not depend on
    // a later state of chart_.
    const double xs = chart_.xs, ys = chart_.ys;
    PaintBox1->drawOver([=](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(0, ys, xs, ys);
    });
}

// Turns a whole position into the visible text, 60 into 60.0. The copy comes before the early
// return, so the text follows its up-down also during Set and before the dialog is shown. The mark
// is drawn over the chart and therefore has to follow the redraw.
void TStdDBSet::DmyChange(QLineEdit* edit, QLineEdit* hidden) {
    if (const std::optional<double> n = table::TypedNumber(hidden->text())) edit->setText(EditText(*n, 1));
    if (!shown_ || InSet()) return;
    CalcDBChart();
    DrawDBChart();
    if (edit == f250Disp) Highlight();
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
}

void TStdDBSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // Growth beyond the design size of 420 x 387 goes to the chart; the controls below it just
    // move down.
    const int dx = width() - 420, dy = height() - 387;
    Bevel1->setGeometry(8, 8, 404 + dx, 161 + dy);
    PaintBox1->setGeometry(10, 10, 400 + dx, 157 + dy);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox3, Label4, f250Disp, f250ud, Label5, f251Disp, f251ud,
                                                      Label6, f252Disp, f252ud, GroupBox2}) {
        // The first resize stores the unmoved rectangle and later ones start from it, so shifts do
        // not add up: dy = 50 and then 80 moves y = 200 to 280, not 330.
        QVariant r = w->property("designRect");
        if (!r.isValid()) {
            r = w->geometry();
            w->setProperty("designRect", r);
        }
        w->setGeometry(r.toRect().translated(0, dy));
    }
    BtnSet->move(337 + dx, 354 + dy);
    // Needed because PaintChart rejects geometry whose size differs from the resized box.
    CalcDBChart();
}

void TStdDBSet::done(int result) {
    TSettingDialog::done(result);
    // Still visible means the base class did not close the dialog, so the mark and the object must
    // stay.
    if (isVisible()) return;
    // Closed: the companion's mark goes, and as a companion it frees itself.
    SetDBVsbl(false);
    if (companion_) {
        // deleteLater frees the object only once control is back in the event loop; clearing the
        // pointer now keeps others from reaching it meanwhile.
        if (StdDBSet == this) StdDBSet = nullptr;
        deleteLater();
    }
}

}  // namespace settings
