/*
 * Runs the dialog for the frequency limits, the acceleration and deceleration times and the
 * frequency command, with a live chart of the resulting run. An arrow step or an accepted entry
 * ends in UpdateChart, which reads the visible edits into the fields, clamps them and stores the
 * result of accdec_chart::Compute in chart_, from which PaintChart and Highlight draw. The
 * loading_ and updating_ flags keep the handlers from starting that chain while values are loaded
 * or clamped. Hidden check boxes and edits are shared with the S-pattern window, and the bindings
 * of DeclareParameters read them back for Set.
 */
#include "settings/standard/accdec_time_setting.h"

#include <QApplication>
#include <QSignalBlocker>
#include <cmath>

#include "dialogs/beside_window.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/s_pattern_setting.h"
#include "store/cell_number.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "table/para_io.h"
#include "ui/components.h"

using table::Io;

namespace settings {

// The constructor sets it and the destructor clears it; the callbacks given to the companion
// windows compare it with their dialog to learn whether that one is still current.
TStdTfSet1* StdTfSet1 = nullptr;

namespace {

const char* const S = "Std1";
constexpr int DesignW = 639, DesignH = 403;

int truncated(double v) {
    return store::Clamped(v);
}

// How a control follows the window: with the bottom edge, or with the bottom and
// the right edge; the chart grows with both.
enum class Anchor { Bottom, BottomRight, All };

}  // namespace

// The controls come first because the bindings and UseButtons take their pointers. shown_ is false
// at the end and stays so until AfterShow, which holds back S-pattern 2 even if a chart is
// calculated before that.
TStdTfSet1::TStdTfSet1(QWidget* owner) : TSettingDialog(owner, "StdTfSet1", WizardRole::Middle) {
    StdTfSet1 = this;
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet, BtnNext, BtnBack, Button4);
    // The windows beside it: Set checks the S-pattern window's entries, then the DC
    // braking window's, and ends with the latter's Set; the S-pattern window's
    // values are this dialog's own writes.
    const auto sPattern = [this]() -> TSettingDialog* { return SVsbl->isChecked() ? StdSSet : nullptr; };
    const auto dcBraking = []() -> TSettingDialog* { return DBVsblChecked() ? StdDBSet : nullptr; };
    UseCompanion(sPattern);
    UseCompanion(dcBraking);
    Plan().rest().companion(dcBraking);
    UseHelpContext(13);
    UseCaptions({{"", S, "Form"},           {"Label22", S, "Label1"}, {"Label5", S, "Label2"},
                 {"Label6", S, "Label3"},   {"Label2", S, "Label4"},  {"Label3", S, "Label5"},
                 {"Label8", S, "Label6"},   {"Label1", S, "Label7"},  {"Label4", S, "Label8"},
                 {"CheckBox1", S, "Check1"}, {"Button2", S, "Button1"}, {"CheckBox2", S, "Check2"},
                 {"Button1", S, "Button2"}, {"BtnSet", S, "Button3"}, {"BtnBack", S, "Button4"},
                 {"BtnNext", S, "Button5"}, {"Button4", S, "Button6"}});
    FormCreate();
    shown_ = false;
}

// Companions are closed while the pointer is still set and the controls still exist; once it is
// cleared, a late callback from a companion returns without touching the controls.
TStdTfSet1::~TStdTfSet1() {
    CloseCompanions();
    if (StdTfSet1 == this) StdTfSet1 = nullptr;
}

// The signals are connected after the starting texts and positions are in place, so filling the
// controls starts no calculation. A new control belongs before the loop that stores the design
// places.
void TStdTfSet1::BuildComponents() {
    using ui::create;
    setWindowTitle("Acc./dec. time and run frequency setting");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);

    Bevel1 = create<QFrame>(this, "Bevel1", {8, 8, 623, 201});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {10, 10, 619, 197});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { PaintChart(p); });

    // Such an edit only holds a value; its zero width makes LayOut leave it alone.
    const auto hiddenEdit = [this](const char* name, const QString& text) {
        QLineEdit* e = create<QLineEdit>(this, name, {0, 0, 0, 0}, text);
        e->hide();
        return e;
    };
    const int row0 = 218, pitch = 26;
    // A frequency row: label, edit, its up-down on a hidden edit.
    const auto freqRow = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                             const char* editName, QLineEdit*& dmy, const char* dmyName, ui::UpDown*& ud,
                             const char* udName, int row, int max, int pos) {
        const int y = row0 + row * pitch;
        label = create<QLabel>(this, labelName, {8, y + 3, 140, 17}, caption);
        edit = create<QLineEdit>(this, editName, {150, y, 50, 21});
        dmy = hiddenEdit(dmyName, QString());
        ud = create<ui::UpDown>(this, udName);
        ud->setRange(0, max);
        ud->setPosition(pos);
        ud->setAssociate(dmy);
        ud->setGeometry(200, y, ui::UpDown::DefaultWidth, 21);
    };
    freqRow(Label22, "Label22", "Max. frequency (Hz)", fhDisp, "fhDisp", fhDmy, "fhDmy", fhud, "fhud", 0, 400, 80);
    fhud->setMinimum(30);
    freqRow(Label5, "Label5", "Upper limit (Hz)", ulDisp, "ulDisp", ulDmy, "ulDmy", ulud, "ulud", 1, 400, 80);
    freqRow(Label6, "Label6", "Lower limit (Hz)", llDisp, "llDisp", llDmy, "llDmy", llud, "llud", 2, 400, 0);
    fhDisp->setText("80");
    ulDisp->setText("80");
    llDisp->setText("0");

    const auto timeRow = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                             const char* editName, QLineEdit*& dmy, const char* dmyName, ui::UpDown*& ud,
                             const char* udName, int row) {
        const int y = row0 + row * pitch;
        label = create<QLabel>(this, labelName, {224, y + 3, 142, 17}, caption);
        edit = create<QLineEdit>(this, editName, {368, y, 50, 21}, "10");
        dmy = hiddenEdit(dmyName, "1");
        ud = create<ui::UpDown>(this, udName, {418, y, ui::UpDown::DefaultWidth, 21});
    };
    timeRow(Label2, "Label2", "Acceleration time (s)", accDisp, "accDisp", accDmy, "accDmy", accud, "accud", 0);
    timeRow(Label3, "Label3", "Deceleration time (s)", decDisp, "decDisp", decDmy, "decDmy", decud, "decud", 1);
    Label8 = create<QLabel>(this, "Label8", {224, row0 + 2 * pitch + 3, 142, 17}, "Frequency command (Hz)");
    fcDisp = create<QLineEdit>(this, "fcDisp", {368, row0 + 2 * pitch, 50, 21}, "60");
    fcud = create<ui::UpDown>(this, "fcud", {418, row0 + 2 * pitch, ui::UpDown::DefaultWidth, 21});
    fcud->setRange(0, 400);
    fcud->hide();

    Label1 = create<QLabel>(this, "Label1", {444, row0 + 3, 134, 17}, "Calc. acc. time (s)");
    RaccDisp = create<QLineEdit>(this, "RaccDisp", {580, row0, 50, 21}, table::value_format::EditText(0.0, 1));
    Label4 = create<QLabel>(this, "Label4", {444, row0 + pitch + 3, 134, 17}, "Calc. dec. time (s)");
    RdecDisp = create<QLineEdit>(this, "RdecDisp", {580, row0 + pitch, 50, 21}, table::value_format::EditText(0.0, 1));
    // Read only, yet a click must still be able to focus them, because the focus is what draws
    // their line in the chart.
    for (QLineEdit* e : {RaccDisp, RdecDisp}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    }

    const int boxY = row0 + 3 * pitch + 8;
    CheckBox1 = create<QCheckBox>(this, "CheckBox1", {8, boxY + 2, 140, 20}, "Use S-pattern");
    Button2 = create<QPushButton>(this, "Button2", {150, boxY, 75, 25}, "Adjustment");
    CheckBox2 = create<QCheckBox>(this, "CheckBox2", {236, boxY + 2, 154, 20}, "Use DC braking");
    Button1 = create<QPushButton>(this, "Button1", {392, boxY, 75, 25}, "Adjustment");
    // UpdateChart enables each with its check box. With autoDefault left on, Qt could make one of
    // them the button that Enter presses.
    for (QPushButton* b : {Button2, Button1}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }

    // What the companions keep in step with, never shown.
    RadioButton1 = create<QRadioButton>(this, "RadioButton1", {0, 0, 0, 0}, "S-1");
    // Qt makes radio buttons with the same parent exclusive, so checking one unchecks the other
    // even though neither is shown; the pattern binding relies on that.
    RadioButton2 = create<QRadioButton>(this, "RadioButton2", {0, 0, 0, 0}, "S-2");
    RadioButton1->setChecked(true);
    CheckBox3 = create<QCheckBox>(this, "CheckBox3", {0, 0, 0, 0}, "SC");
    f506Copy = hiddenEdit("f506Copy", "25");
    f507Copy = hiddenEdit("f507Copy", "25");
    f506V = create<QCheckBox>(this, "f506V", {0, 0, 0, 0});
    f507V = create<QCheckBox>(this, "f507V", {0, 0, 0, 0});
    // Checked while the S-pattern window is open: it is tested before StdSSet is used, and that
    // window receives it as its open flag.
    SVsbl = create<QCheckBox>(this, "SVsbl", {0, 0, 0, 0});
    vlDisp = hiddenEdit("vlDisp", "0");
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, CheckBox3, f506V, f507V, SVsbl})
        w->hide();

    const int btnY = DesignH - 33;
    BtnBack = create<QPushButton>(this, "BtnBack", {396, btnY, 75, 25}, "<< Back");
    BtnSet = create<QPushButton>(this, "BtnSet", {476, btnY, 75, 25}, "Set");
    BtnNext = create<QPushButton>(this, "BtnNext", {476, btnY, 75, 25}, "Next >>");
    Button4 = create<QPushButton>(this, "Button4", {556, btnY, 75, 25}, "Cancel");

    // The design places, for the anchors.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Anchor a = Anchor::Bottom;
        if (w == Bevel1 || w == PaintBox1) a = Anchor::All;
        else if (w == BtnBack || w == BtnSet || w == BtnNext || w == Button4) a = Anchor::BottomRight;
        w->setProperty("designRect", w->geometry());
        w->setProperty("anchor", static_cast<int>(a));
    }

    connect(fhDmy, &QLineEdit::textChanged, this, [this] { FreqDmyChange(fhDisp, fhDmy); });
    connect(ulDmy, &QLineEdit::textChanged, this, [this] { FreqDmyChange(ulDisp, ulDmy); });
    connect(llDmy, &QLineEdit::textChanged, this, [this] { FreqDmyChange(llDisp, llDmy); });
    connect(accDmy, &QLineEdit::textChanged, this, [this] { TimeDmyChange(accDisp); });
    connect(decDmy, &QLineEdit::textChanged, this, [this] { TimeDmyChange(decDisp); });
    // The person's arrow step takes the focus to its edit; a position the check
    // of an entry moves (the person leaving that edit) leaves the focus alone.
    const std::pair<ui::UpDown*, QLineEdit*> arrows[] = {
        {fhud, fhDisp}, {ulud, ulDisp}, {llud, llDisp}, {accud, accDisp}, {decud, decDisp}};
    for (const auto& arrow : arrows) {
        QLineEdit* edit = arrow.second;
        connect(arrow.first, &ui::UpDown::clicked, this, [edit](bool) {
            if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        });
    }
    connect(fcud, &ui::UpDown::clicked, this, [this](bool) {
        Recalculate();
        Highlight(fcDisp);
        fcDisp->setFocus();
    });
    // clicked, unlike toggled, is not emitted by setChecked, so loading the parameters does not
    // start a calculation here.
    connect(CheckBox1, &QCheckBox::clicked, this, &TStdTfSet1::Recalculate);
    connect(CheckBox2, &QCheckBox::clicked, this, &TStdTfSet1::Recalculate);
    connect(Button2, &QPushButton::clicked, this, &TStdTfSet1::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TStdTfSet1::Button1Click);
    // The chart draws red the line of the edit with the focus; a computed time's
    // line goes when it is left.
    for (QLineEdit* e : {fhDisp, ulDisp, llDisp, accDisp, decDisp, fcDisp, RaccDisp, RdecDisp})
        MarkWhileFocused(e, [this, e](bool focused) {
            if (focused && isVisible()) Highlight(e);
            else if (!focused && (e == RaccDisp || e == RdecDisp)) DrawChart();
        });
}

// Ties each parameter number to its controls: showWith puts a read value on the screen, afterCheck
// follows an entry's check, valueWith and writeWhen decide what Set writes. The frequencies are
// bound from the highest down, because the range and up-down maximum of each limit come from the
// one above.
void TStdTfSet1::DeclareParameters() {
    const auto never = [] { return false; };
    // After an accepted entry the chart follows; Enter keeps the edit's line.
    const auto leaveStep = [this](QLineEdit* edit) {
        return [this, edit](bool ok) {
            if (!ok || InSet() || loading_) return;
            Recalculate();
            if (edit->hasFocus()) Highlight(edit);
        };
    };
    fh_ = &Bind<EditBound>("0011", fhDisp, fhud, fhDmy).decimals(1).maxFromLimit();
    // Absent, only the text shows 80 Hz: the up-down stays where it is.
    fh_->disables({Label22, fhDisp, fhud})
        .showWith([this](Bound& b) {
            if (b.present()) b.showKind();
            else fhDisp->setText(table::value_format::EditText(80.0, 1));
        })
        .afterCheck([this](bool ok) {
            if (!ok || InSet() || loading_) return;
            // A maximum below the upper limit pulls the upper limit down to it.
            const std::optional<double> m = fh_->entry();
            const std::optional<double> u = table::TypedNumber(ulDisp->text());
            // With 60 typed over an upper limit of 80, ulDisp becomes 60. The text comes from code
            // and not from the person, so its check is asked for here. Fifteen digits keep a
            // decimal such as 59.4 without the tail of its binary form.
            if (m && u && *u > *m) {
                ulDisp->setText(table::value_format::WithShownDecimalPoint(QString::number(*m, 'g', 15)));
                ul_->validate(true);
            }
            Recalculate();
            if (fhDisp->hasFocus()) Highlight(fhDisp);
        });
    // Each limit frequency goes from its own low limit up to the frequency above
    // it as it stands now (Set writes that one first), as held: the value Set
    // writes for it, not the text shown.
    const auto upTo = [](Bound* own, std::function<double()> above) {
        // The low limit is stored unscaled: 3000 with a scale of 100 is 30.0. Without one the
        // range starts at 0. The upper end is a function, so it is asked for at each check and not
        // fixed at binding.
        return [own, above]() -> std::pair<double, double> {
            const std::optional<double> low = Io().LowLimit(own->index);
            return {low ? *low / own->scale : 0.0, above()};
        };
    };
    ul_ = &Bind<EditBound>("0012", ulDisp, ulud, ulDmy).decimals(1);
    // A statement of its own, because upTo copies the pointer ul_, which is not set until the line
    // above has finished. Without a held value the last charted maximum is the bound.
    ul_->rangeAtCheck(upTo(ul_, [this] { return fh_->held().value_or(fh); }));
    ul_->disables({Label5, ulDisp, ulud})
        .showWith([this](Bound& b) {
            if (!b.present()) {
                ulDisp->setText(table::value_format::EditText(80.0, 1));
                return;
            }
            // fhud must already stand at the loaded maximum; the ceiling is set before the value
            // so that the up-down has its range when the value arrives.
            ulud->setMaximum(fhud->position());
            ul_->setDisplay(b.display());
        })
        .afterCheck(leaveStep(ulDisp));
    ll_ = &Bind<EditBound>("0013", llDisp, llud, llDmy).decimals(1);
    ll_->rangeAtCheck(upTo(ll_, [this] { return ul_->held().value_or(ul); }));
    ll_->disables({Label6, llDisp, llud})
        .showWith([this](Bound& b) {
            if (!b.present()) {
                llDisp->setText(table::value_format::EditText(0.0, 1));
                return;
            }
            llud->setMaximum(ulud->position());
            ll_->setDisplay(b.display());
        })
        .afterCheck(leaveStep(llDisp));
    acc_ = &Bind<TimeBound>("0009", accDisp, accud, accDmy);
    acc_->disables({Label2, accDisp, accud}).afterCheck(leaveStep(accDisp));
    dec_ = &Bind<TimeBound>("0010", decDisp, decud, decDmy);
    dec_->disables({Label3, decDisp, decud}).afterCheck(leaveStep(decDisp));
    pattern_ = &Bind<ValueBound>("0502")
                    .disables({CheckBox1, Button2})
                    .showWith([this](Bound& b) {
                        // 0 leaves the radio choice untouched, 1 is S-1 and any value from 2 up is
                        // S-2; valueWith below goes the other way with 0, 1 and 2.
                        if (!b.present()) {
                            RadioButton1->setChecked(true);
                            CheckBox1->setChecked(false);
                        } else if (b.raw >= 2) {
                            RadioButton2->setChecked(true);
                            CheckBox1->setChecked(true);
                        } else if (b.raw == 1) {
                            RadioButton1->setChecked(true);
                            CheckBox1->setChecked(true);
                        } else {
                            CheckBox1->setChecked(false);
                        }
                    })
                    .valueWith([this]() -> std::optional<double> {
                        if (!CheckBox1->isChecked()) return 0;
                        // An open S-pattern window's choice is the one Set writes.
                        const bool s1 = SVsbl->isChecked() && StdSSet ? StdSSet->RadioButton3->isChecked()
                                                                      : RadioButton1->isChecked();
                        return s1 ? 1 : 2;
                    })
                    .writeWhen([this] { return CheckBox1->isEnabled(); });
    // Shown only: DC braking on, and the base frequency.
    dcBraking_ = &Bind<InputBound>("0250")
                      .disables({CheckBox2, Button1})
                      .showWith([this](Bound& b) { CheckBox2->setChecked(b.present() && b.raw != 0); });
    base_ = &Bind<InputBound>("0014").disables({vlDisp}).showWith([this](Bound& b) {
        vlDisp->setText(b.present() ? EditText(b.display(), 1) : table::value_format::EditText(60.0, 1));
    });
    // The amounts are written with S-pattern 1 chosen and the adjustment unlocked.
    const auto amountsWritten = [this] {
        // RadioButton1 alone is not enough: it can stay checked while no pattern is used, so
        // CheckBox1 is tested as well.
        return CheckBox1->isEnabled() && CheckBox1->isChecked() && RadioButton1->isChecked() && CheckBox3->isChecked();
    };
    // Serves both amounts. The open window's edit wins over the hidden copy, so Set writes what is
    // typed there at that moment; a text that is no number gives no value.
    const auto amount = [this](QLineEdit* copy, bool lower) {
        return [this, copy, lower]() -> std::optional<double> {
            if (SVsbl->isChecked() && StdSSet)
                return table::TypedNumber((lower ? StdSSet->f506Disp : StdSSet->f507Disp)->text());
            return table::TypedNumber(copy->text());
        };
    };
    lower_ = &Bind<ValueBound>("0506")
                  .disables({f506Copy})
                  .showWith([this](Bound& b) {
                      // The chart reads this copy even when the parameter is absent; in S-pattern
                      // 1, 15 % each makes a 10 s acceleration to 60 of 80 Hz last 7.5 + 1.5 = 9
                      // s.
                      f506Copy->setText(b.present() ? EditText(b.display(), 1) : table::value_format::EditText(15.0, 1));
                  })
                  .valueWith(amount(f506Copy, true))
                  .writeWhen(amountsWritten);
    upper_ = &Bind<ValueBound>("0507")
                  .disables({f507Copy, CheckBox3})
                  .showWith([this](Bound& b) {
                      f507Copy->setText(b.present() ? EditText(b.display(), 1) : table::value_format::EditText(15.0, 1));
                  })
                  .valueWith(amount(f507Copy, false))
                  .writeWhen(amountsWritten);
    // Only the scale of the frequency command's monitor is used.
    fc_ = &Bind<EditBound>("FE02", fcDisp).decimals(1);
    // The empty showWith leaves the command's text as it is, and never keeps Set from writing it.
    fc_->notRead().disables({fcDisp}).showWith([](Bound&) {}).writeWhen(never).afterCheck(leaveStep(fcDisp));
}

// Works from the stored design rectangles and not from the present ones, so repeated resizing adds
// up no error. With 100 more across and 50 more down, the chart grows by both, the bottom buttons
// move by both and the rest moves down 50.
void TStdTfSet1::LayOut() {
    const int dx = width() - DesignW, dy = height() - DesignH;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant r = w->property("designRect");
        if (!r.isValid()) continue;
        QRect g = r.toRect();
        switch (static_cast<Anchor>(w->property("anchor").toInt())) {
        case Anchor::All: g.setSize(g.size() + QSize(dx, dy)); break;
        case Anchor::BottomRight: g.translate(dx, dy); break;
        case Anchor::Bottom: g.translate(0, dy); break;
        }
        // Up-downs are moved whatever their width; other children of zero width are the value
        // holders and stay put.
        if (w == fhud || w == ulud || w == llud || w == accud || w == decud || w == fcud || g.width() > 0)
            w->setGeometry(g);
    }
}

// The order matters: LayOut gives PaintBox1 its new size, UpdateChart calculates for it, and
// PaintChart draws only the axes when the two sizes differ.
void TStdTfSet1::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    LayOut();
    UpdateChart();
}

double TStdTfSet1::number(QLineEdit* e, double fallback) const {
    // An edit that holds a rejected text keeps the last good value.
    const std::optional<double> v = table::TypedNumber(e->text());
    return v ? *v : fallback;
}

// Brings fields, clamped edits, results and button states into line but does not draw; Recalculate
// adds the drawing.
void TStdTfSet1::UpdateChart() {
    fh = number(fhDisp, fh);
    ul = number(ulDisp, ul);
    ll = number(llDisp, ll);
    acc = number(accDisp, acc);
    dec = number(decDisp, dec);
    fc = number(fcDisp, fc);
    vl = number(vlDisp, vl);
    p6 = number(f506Copy, p6);
    p7 = number(f507Copy, p7);
    {
        // The clamps move the up-downs; their hidden edits' handlers must not
        // start another calculation.
        const bool was = updating_;
        updating_ = true;
        // From the top down, so each clamp uses a settled value: fh 50, ul 80, ll 0 and fc 60 end
        // as 50, 50, 0 and 50. Afterwards ll <= fc <= ul <= fh holds.
        if (ul > fh) {
            ul = fh;
            // Position first, text second: the step reaches FreqDmyChange, which writes the whole
            // number into the visible edit even while updating_ is set, and the next line puts the
            // decimals back.
            ulud->setPosition(truncated(ul));
            ulDisp->setText(EditText(ul, 1));
        }
        if (ll > ul) {
            ll = ul;
            llud->setPosition(truncated(ll));
            llDisp->setText(EditText(ll, 1));
        }
        if (fc > ul) {
            fc = ul;
            fcDisp->setText(EditText(fc, 1));
        }
        if (ll > fc) {
            fc = ll;
            fcDisp->setText(EditText(fc, 1));
        }
        updating_ = was;
    }
    accdec_chart::Inputs in;
    in.fh = fh;
    in.ul = ul;
    in.ll = ll;
    in.acc = acc;
    in.dec = dec;
    in.fc = fc;
    in.vl = vl;
    in.p6 = p6;
    in.p7 = p7;
    in.width = PaintBox1->width();
    in.height = PaintBox1->height();
    in.shown = shown_;
    in.wanted = !CheckBox1->isChecked()   ? accdec_chart::Mode::Plain
                : RadioButton1->isChecked() ? accdec_chart::Mode::SCurve1
                                            : accdec_chart::Mode::SCurve2;
    chart_ = accdec_chart::Compute(in);
    RaccDisp->setText(EditText(chart_.raccTime, 1));
    RdecDisp->setText(EditText(chart_.rdecTime, 1));
    Button2->setEnabled(CheckBox1->isChecked());
    Button1->setEnabled(CheckBox2->isChecked());
}

void TStdTfSet1::DrawChart() { PaintBox1->redraw(); }

// Redrawing wipes a highlighted line, which is why callers that want one call Highlight
// afterwards.
void TStdTfSet1::Recalculate() {
    UpdateChart();
    DrawChart();
}

// Takes its coordinates from chart_, so a repaint needs no new calculation. The axes come first
// because they are drawn even when there is no chart.
void TStdTfSet1::PaintChart(ui::ChartPainter& p) const {
    using namespace ui;
    const accdec_chart::Geometry& g = chart_;
    p.clear();
    const double W = p.width(), H = p.height();
    p.setPen(ChartPen::axis(2));
    p.moveTo(0, 0);
    p.lineTo(0, H);
    p.lineTo(W, H);
    // What cannot be laid out is not drawn.
    if (!g.drawable || g.W != W || g.H != H) return;
    p.setPen(chart::Gray, 1);
    p.polyline({{0, H}, {g.rampW, g.yTop}, {g.xD, g.yTop}, {W, H}});
    const auto levelGuides = [&] {
        p.setPen(ChartPen::guide());
        for (double y : {g.yll, g.yul, g.yTop, g.yfc}) p.line(0, y, W, y);
    };
    const auto sGuides = [&] {
        p.setPen(chart::Silver, 1, PenStyle::Dotted);
        p.line(g.rampW, H, g.rampW, g.yTop);
        p.line(g.xD, H, g.xD, g.yTop);
        levelGuides();
        p.line(g.accEndX, H, g.accEndX, g.yfc);
        p.line(g.decStartX, H, g.decStartX, g.yfc);
    };
    // Puts the normal pen back, so the straight parts after a red arc are not red.
    const auto arc = [&](const accdec_chart::Arc& a, bool red) {
        p.setPen(ChartPen::curve(red));
        p.arc(a.topLeft, a.bottomRight, a.start, a.end);
        p.setPen(ChartPen::curve());
    };
    switch (g.mode) {
    case accdec_chart::Mode::SCurve2:
        p.setPen(ChartPen::curve());
        p.polyline({{0, g.yll}, {g.xll, g.yll}});
        if (g.curved) {
            p.lineTo(g.B);
            arc(g.accArc, false);
            p.line(g.P, g.Q);
            arc(g.decArc, false);
            p.moveTo(g.Bd);
        } else {
            p.lineTo(g.xfc, g.yfc);
            p.lineTo(g.xdfc, g.yfc);
        }
        p.lineTo(g.xdll, g.yll);
        p.lineTo(W, g.yll);
        sGuides();
        break;
    case accdec_chart::Mode::SCurve1: {
        // One amount shapes the same corner on both sides, so marking it reddens both arcs.
        const bool lowRed = f506V->isChecked(), upRed = f507V->isChecked();
        p.setPen(ChartPen::curve());
        p.line(0, g.yll, g.xll, g.yll);
        arc(g.accLower, lowRed);
        // Where the arcs overlap, both ends are the same point and this line has no length.
        p.line(g.accLower.end, g.accUpper.end);
        arc(g.accUpper, upRed);
        p.line(g.accUpper.start, g.decUpper.end);
        arc(g.decUpper, upRed);
        p.line(g.decUpper.start, g.decLower.start);
        arc(g.decLower, lowRed);
        p.line(g.decLower.end.x(), g.decLower.end.y(), W, g.yll);
        sGuides();
        break;
    }
    case accdec_chart::Mode::Plain:
        levelGuides();
        p.line(g.rampW, H, g.rampW, g.yTop);
        p.line(g.xD, H, g.xD, g.yTop);
        p.line(g.xfc, H, g.xfc, g.yfc);
        p.line(g.xdfc, H, g.xdfc, g.yfc);
        p.setPen(ChartPen::curve());
        p.polyline({{0, g.yll}, {g.xll, g.yll}, {g.xfc, g.yfc}, {g.xdfc, g.yfc}, {g.xdll, g.yll}, {W, g.yll}});
        break;
    }
}

// Draws one guide over the finished chart for the edit given; an unknown edit or an undrawable
// chart gives none. Call it after Recalculate, as the line is placed by chart_.
void TStdTfSet1::Highlight(QWidget* edit) {
    const accdec_chart::Geometry g = chart_;
    if (!g.drawable) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const auto horizontal = [&](double y) {
        x1 = 0;
        x2 = g.W;
        y1 = y2 = y;
    };
    const auto vertical = [&](double x, double top) {
        x1 = x2 = x;
        y1 = g.H;
        y2 = top;
    };
    if (edit == fhDisp) horizontal(g.yTop);
    else if (edit == ulDisp) horizontal(g.yul);
    else if (edit == llDisp) horizontal(g.yll);
    else if (edit == fcDisp) horizontal(g.yfc);
    else if (edit == accDisp) vertical(g.rampW, g.yTop);
    else if (edit == decDisp) vertical(g.xD, g.yTop);
    else if (edit == RaccDisp) vertical(g.accEndX, g.yfc);
    else if (edit == RdecDisp) vertical(g.decStartX, g.yfc);
    else return;
    PaintBox1->drawOver([=](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(x1, y1, x2, y2);
    });
}

// Carries an arrow step from the hidden edit to the visible one. The maxima of the lower up-downs
// follow even while values are loaded or clamped; only the calculation and the guide are held back
// then.
void TStdTfSet1::FreqDmyChange(QLineEdit* edit, QLineEdit* hidden) {
    if (const std::optional<double> n = table::TypedNumber(hidden->text())) edit->setText(EditText(*n, 1));
    if (edit == fhDisp) {
        ulud->setMaximum(fhud->position());
        llud->setMaximum(fhud->position());
    } else if (edit == ulDisp) {
        llud->setMaximum(ulud->position());
    }
    if (loading_ || updating_) return;
    Recalculate();
    Highlight(edit);
}

// Unlike the frequency handler it writes no text; only the chart follows the step.
void TStdTfSet1::TimeDmyChange(QLineEdit* edit) {
    if (loading_ || updating_) return;
    Recalculate();
    Highlight(edit);
}

// Ends the loading: absent times show 10 s, both companions count as closed, and S-pattern 2 is
// allowed from here on. The calculation comes last, since it reads the texts and flags set before
// it.
void TStdTfSet1::AfterShow() {
    if (!acc_->present()) accDisp->setText(table::value_format::EditText(10.0, 1));
    if (!dec_->present()) decDisp->setText(table::value_format::EditText(10.0, 1));
    SVsbl->setChecked(false);
    SetDBVsbl(false);
    shown_ = true;
    loading_ = false;
    Recalculate();
}

bool TStdTfSet1::CheckOwnEntries() {
    // The frequency command is never written but Set reads it; the companions'
    // entries follow (see UseCompanion).
    return !fcDisp->isEnabled() || fc_->validate(true);
}

// The dialog may still be visible after the base call; the companions go only once it is hidden.
void TStdTfSet1::done(int result) {
    TSettingDialog::done(result);
    if (!isVisible()) CloseCompanions();
}

// The open flags are asked before the global pointers, so a window not marked open is left alone.
// Both done and the destructor come through here.
void TStdTfSet1::CloseCompanions() {
    if (SVsbl->isChecked() && StdSSet) StdSSet->close();
    if (DBVsblChecked() && StdDBSet) StdDBSet->close();
}

// The first click builds the window; while it is marked open, a later one only places the existing
// window beside the dialog again.
void TStdTfSet1::Button2Click() {
    if (!SVsbl->isChecked()) {
        SVsbl->setChecked(true);
        // A window of its own; hung on this dialog so that its modal run does not
        // block it.
        SPatternHost host;
        // The window gets pointers to the hidden controls, so what it puts there is what the
        // bindings, UpdateChart and PaintChart read.
        host.pattern1 = RadioButton1;
        host.pattern2 = RadioButton2;
        host.amountsWritten = CheckBox3;
        host.lowerCopy = f506Copy;
        host.upperCopy = f507Copy;
        host.lowerMarked = f506V;
        host.upperMarked = f507V;
        host.open = SVsbl;
        // Nothing to follow once this dialog is going.
        host.redraw = [this] {
            if (StdTfSet1 == this) Recalculate();
        };
        StdSSet = new TStdSSet(this, std::move(host));
    }
    if (!StdSSet) return;
    dialogs::OpenBeside(StdSSet, this);
}

// Works like the S-pattern button, but the open flag is reached through functions and the window
// is given a callback in place of shared controls.
void TStdTfSet1::Button1Click() {
    if (!DBVsblChecked()) {
        SetDBVsbl(true);
        // The start frequency's scale is the upper limit as typed here.
        StdDBSet = new TStdDBSet(this, [this]() -> std::optional<double> {
            // Asked at call time, so the window sees the upper limit as last typed; once this
            // dialog is no longer the current one it gets no value.
            if (StdTfSet1 != this) return std::nullopt;
            return table::TypedNumber(ulDisp->text());
        });
    }
    if (!StdDBSet) return;
    dialogs::OpenBeside(StdDBSet, this);
}

}  // namespace settings
