/*
 * Runs the dialog in which acceleration and deceleration times are given for four sets, with three
 * ways of choosing the set. The constructor builds the widgets, then ties them to parameters,
 * write conditions and enabling rules. While values load, loading_ and ChartReady hold back the
 * drawing; AfterShow and AfterActivate release it. From then on a change leads to Redraw, where
 * UpdateChart reads the texts into ChartIn, computes Chart and RowsOn and refreshes the enabling,
 * and PaintChart draws the stored points. Highlights are taken from the same points, so they
 * follow Redraw.
 */
#include "settings/advanced/accdec_selection_setting.h"

#include <cmath>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"

using table::Io;
using namespace terminals;

namespace settings {

// The dialog created or shown last. It is set in the constructor and in showEvent, and cleared by
// the destructor of the dialog it points at.
TAdvTf2Set* AdvTf2Set = nullptr;

namespace {

const char* const S = "Adv2";
// The size the coordinates in BuildComponents are written for. It is also the minimum size, and
// LayOut measures the growth of the window from it.
constexpr int DesignW = 639, DesignH = 403;

enum class Anchor { None, Bottom, BottomRight, All };

// Cuts off the fraction, 60.7 to 60. The clamp comes before the cast because converting a double
// outside the int range is undefined; infinities and NaN give 0.
int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

// The order matters: DeclareParameters hands the widget pointers to the bindings, so
// BuildComponents must have filled them, and FormCreate runs when widgets, bindings and captions
// are all declared.
TAdvTf2Set::TAdvTf2Set(QWidget* owner) : TSettingDialog(owner, "AdvTf2Set", WizardRole::None) {
    AdvTf2Set = this;
    BuildComponents();
    DeclareParameters();
    UseButtons(BtnSet);
    UseHelpContext(35);
    UseCaptions({{"", S, "Form"},          {"f504rb", S, "Radio1"},    {"RadioButton1", S, "Radio2"},
                 {"Label9", S, "Label1"},   {"Label10", S, "Label1"},   {"Label11", S, "Label1"},
                 {"RadioButton2", S, "Radio3"}, {"Label13", S, "Label2"}, {"Label14", S, "Label3"},
                 {"GroupBox1", S, "Group1"}, {"CheckBox1", S, "Check11"}, {"CheckBox2", S, "Check12"},
                 {"Label1", S, "Label4"},   {"Label2", S, "Label5"},    {"Label3", S, "Label6"},
                 {"Label4", S, "Label7"},   {"Label5", S, "Label8"},    {"Label6", S, "Label9"},
                 {"Label7", S, "Label10"},  {"Label8", S, "Label11"},   {"Label12", S, "Label12"},
                 {"Label17", S, "Label13"}, {"Label18", S, "Label14"},  {"Label19", S, "Label15"},
                 {"Button2", S, "Button1"}, {"BtnSet", S, "Button2"}});
    FormCreate();
}

TAdvTf2Set::~TAdvTf2Set() {
    // A second dialog may have taken over the pointer meanwhile; it must not be cleared for that
    // one.
    if (AdvTf2Set == this) AdvTf2Set = nullptr;
}

void TAdvTf2Set::BuildComponents() {
    using ui::create;
    setWindowTitle("Acc./dec. #1,2,3,4 selection setting");
    resize(DesignW, DesignH);
    setMinimumSize(DesignW, DesignH);

    // Makes the hidden partner of a visible edit. The handlers below listen to the textChanged of
    // these partners, which keeps a step of the arrows apart from typing in the visible edit.
    const auto hiddenEdit = [this](const char* name) {
        QLineEdit* e = create<QLineEdit>(this, name, {0, 0, 0, 0});
        e->hide();
        return e;
    };

    // The mode column.
    f504rb = create<QRadioButton>(this, "f504rb", {8, 8, 280, 20}, "Select by parameter");
    f504rb->setChecked(true);
    f504cob = create<QComboBox>(this, "f504cob", {24, 30, 150, 21});
    RadioButton1 = create<QRadioButton>(this, "RadioButton1", {8, 58, 280, 20}, "Switch by output frequency");
    const char* swLabels[3] = {"Label9", "Label10", "Label11"};
    const char* swEdits[3] = {"f505Disp", "f513Disp", "f517Disp"};
    const char* swDmys[3] = {"f505Dmy", "f513Dmy", "f517Dmy"};
    const char* swUds[3] = {"f505ud", "f513ud", "f517ud"};
    for (int j = 0; j < 3; ++j) {
        const int y = 80 + 24 * j;
        SwLabel[j] = create<QLabel>(this, swLabels[j], {24, y + 3, 140, 17}, "Switching frequency (Hz)");
        SwEdit[j] = create<QLineEdit>(this, swEdits[j], {166, y, 50, 21}, table::value_format::EditText(0.0, 1));
        SwDmy[j] = hiddenEdit(swDmys[j]);
        SwUd[j] = create<ui::UpDown>(this, swUds[j]);
        SwUd[j]->setAssociate(SwDmy[j]);
        // 400 is the upper end until parameter 0011 is shown; its whole hertz then become the
        // maximum.
        SwUd[j]->setRange(0, 400);
        SwUd[j]->setPosition(0);
        SwUd[j]->setGeometry(216, y, ui::UpDown::DefaultWidth, 21);
    }
    // The named members and the arrays point at the same widgets: the arrays serve the loops, the
    // names the single uses. A change in the order of the name lists above must be made here too.
    Label9 = SwLabel[0], Label10 = SwLabel[1], Label11 = SwLabel[2];
    f505Disp = SwEdit[0], f513Disp = SwEdit[1], f517Disp = SwEdit[2];
    f505Dmy = SwDmy[0], f513Dmy = SwDmy[1], f517Dmy = SwDmy[2];
    f505ud = SwUd[0], f513ud = SwUd[1], f517ud = SwUd[2];

    RadioButton2 = create<QRadioButton>(this, "RadioButton2", {8, 156, 280, 20}, "Select by contact inputs");
    const char* tbLabels[2] = {"Label13", "Label14"};
    const char* tbCombos[2] = {"ChgADTime1", "ChgADTime2"};
    for (int t = 0; t < 2; ++t) {
        const int y = 178 + 24 * t;
        TbLabel[t] = create<QLabel>(this, tbLabels[t], {24, y + 3, 90, 17}, QStringLiteral("Terminal #%1").arg(t + 1));
        TbCombo[t] = create<FunctionComboBox>(this, tbCombos[t], {116, y, 115, 21});
        TbCombo[t]->setMaxVisibleItems(9);
    }
    Label13 = TbLabel[0], Label14 = TbLabel[1];
    ChgADTime1 = TbCombo[0], ChgADTime2 = TbCombo[1];

    // The chart, the contact boxes and the Terminal button.
    Bevel1 = create<QFrame>(this, "Bevel1", {296, 8, 335, 180});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The canvas lies 2 pixels inside the bevel on each side. Both are anchored to all sides, so
    // the margin stays when the window grows.
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {298, 10, 331, 176});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { PaintChart(p); });
    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {296, 190, 252, 44}, "Show set of");
    CheckBox1 = create<QCheckBox>(GroupBox1, "CheckBox1", {8, 18, 118, 20}, "Terminal #1 ON");
    CheckBox2 = create<QCheckBox>(GroupBox1, "CheckBox2", {128, 18, 118, 20}, "Terminal #2 ON");
    TbOnBox = {CheckBox1, CheckBox2};
    Button2 = create<QPushButton>(this, "Button2", {556, 202, 75, 25}, "Terminal");
    Button2->setAutoDefault(false);

    // The set rows: acceleration, deceleration and pattern of sets 1-4.
    const char* accLabels[4] = {"Label1", "Label2", "Label3", "Label4"};
    const char* decLabels[4] = {"Label5", "Label6", "Label7", "Label8"};
    const char* patLabels[4] = {"Label12", "Label17", "Label18", "Label19"};
    const char* accEdits[4] = {"accDisp", "f500Disp", "f510Disp", "f514Disp"};
    const char* accDmys[4] = {"accDmy", "f500Dmy", "f510Dmy", "f514Dmy"};
    const char* accUds[4] = {"accud", "f500ud", "f510ud", "f514ud"};
    const char* decEdits[4] = {"decDisp", "f501Disp", "f511Disp", "f515Disp"};
    const char* decDmys[4] = {"decDmy", "f501Dmy", "f511Dmy", "f515Dmy"};
    const char* decUds[4] = {"decud", "f501ud", "f511ud", "f515ud"};
    const char* patCombos[4] = {"f502cob", "f503cob", "f512cob", "f516cob"};
    std::array<QLineEdit*, 4> accDmy{}, decDmy{};
    for (int k = 0; k < 4; ++k) {
        const int y = 240 + 26 * k;
        AccLabel[k] = create<QLabel>(this, accLabels[k], {8, y + 3, 110, 17}, QStringLiteral("Acc. time #%1 (s)").arg(k + 1));
        AccEdit[k] = create<QLineEdit>(this, accEdits[k], {120, y, 50, 21}, table::value_format::EditText(10.0, 1));
        accDmy[k] = hiddenEdit(accDmys[k]);
        AccUd[k] = create<ui::UpDown>(this, accUds[k], {170, y, ui::UpDown::DefaultWidth, 21});
        DecLabel[k] = create<QLabel>(this, decLabels[k], {196, y + 3, 110, 17}, QStringLiteral("Dec. time #%1 (s)").arg(k + 1));
        DecEdit[k] = create<QLineEdit>(this, decEdits[k], {308, y, 50, 21}, table::value_format::EditText(10.0, 1));
        decDmy[k] = hiddenEdit(decDmys[k]);
        DecUd[k] = create<ui::UpDown>(this, decUds[k], {358, y, ui::UpDown::DefaultWidth, 21});
        PatLabel[k] = create<QLabel>(this, patLabels[k], {386, y + 3, 90, 17}, QStringLiteral("Pattern #%1").arg(k + 1));
        PatCombo[k] = create<QComboBox>(this, patCombos[k], {478, y, 110, 21});
    }
    Label1 = AccLabel[0], Label2 = AccLabel[1], Label3 = AccLabel[2], Label4 = AccLabel[3];
    Label5 = DecLabel[0], Label6 = DecLabel[1], Label7 = DecLabel[2], Label8 = DecLabel[3];
    Label12 = PatLabel[0], Label17 = PatLabel[1], Label18 = PatLabel[2], Label19 = PatLabel[3];
    accDisp = AccEdit[0], f500Disp = AccEdit[1], f510Disp = AccEdit[2], f514Disp = AccEdit[3];
    decDisp = DecEdit[0], f501Disp = DecEdit[1], f511Disp = DecEdit[2], f515Disp = DecEdit[3];
    // The local arrays accDmy and decDmy hide the members of the same name, hence the this->. The
    // arrays end with this method, so DeclareParameters picks the hidden edits by their members.
    this->accDmy = accDmy[0], f500Dmy = accDmy[1], f510Dmy = accDmy[2], f514Dmy = accDmy[3];
    this->decDmy = decDmy[0], f501Dmy = decDmy[1], f511Dmy = decDmy[2], f515Dmy = decDmy[3];
    accud = AccUd[0], f500ud = AccUd[1], f510ud = AccUd[2], f514ud = AccUd[3];
    decud = DecUd[0], f501ud = DecUd[1], f511ud = DecUd[2], f515ud = DecUd[3];
    f502cob = PatCombo[0], f503cob = PatCombo[1], f512cob = PatCombo[2], f516cob = PatCombo[3];

    BtnSet = create<QPushButton>(this, "BtnSet", {556, DesignH - 33, 75, 25}, "Set");

    // The hidden holders.
    fhDisp = hiddenEdit("fhDisp");
    // Stands in for the maximum frequency until 0011 is shown. UpdateChart reads fmax from this
    // text, so it must hold a number.
    fhDisp->setText(table::value_format::EditText(80.0, 1));
    AD2Disp = hiddenEdit("AD2Disp");
    AD3Disp = hiddenEdit("AD3Disp");
    AD2ud = create<ui::UpDown>(this, "AD2ud");
    AD3ud = create<ui::UpDown>(this, "AD3ud");
    TbUd = {AD2ud, AD3ud};
    for (int t = 0; t < 2; ++t) {
        TbUd[t]->setAssociate(t == 0 ? AD2Disp : AD3Disp);
        TbUd[t]->setRange(0, 1000);
        TbUd[t]->setPosition(999);
        TbUd[t]->hide();
    }

    // Records each widget's design rectangle and the way it follows the window, for LayOut. Only
    // direct children are taken, as the two check boxes move with GroupBox1. What ends above 230
    // stays put: the lowest terminal combo starts at 202, is 21 high and has its bottom at 222,
    // while GroupBox1 reaches 233 and follows the lower edge.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Anchor a = Anchor::Bottom;
        if (w == Bevel1 || w == PaintBox1) a = Anchor::All;
        else if (w == BtnSet || w == Button2) a = Anchor::BottomRight;
        else if (w->geometry().bottom() < 230) a = Anchor::None;
        w->setProperty("designRect", w->geometry());
        w->setProperty("anchor", static_cast<int>(a));
    }

    for (int j = 0; j < 3; ++j) {
        connect(SwDmy[j], &QLineEdit::textChanged, this, [this, j] {
            Refused.remove(SwEdit[j]);  // the arrow put a value of its range there
            // Values put in while loading must neither draw nor take the focus. The refusal is
            // lifted before this test, so that it goes even when nothing is drawn.
            if (loading_ || !ChartReady) return;
            Redraw();
            // Comes after Redraw, since the marked point is looked up in the values and points
            // that Redraw has just brought up to date.
            HighlightSwitching(j);
            if (SwEdit[j]->isEnabled() && SwEdit[j]->isVisible()) SwEdit[j]->setFocus();
        });
    }
    for (int k = 0; k < 4; ++k) {
        for (QLineEdit* e : {AccEdit[k], DecEdit[k]}) {
            QLineEdit* hidden = e == AccEdit[k] ? accDmy[k] : decDmy[k];
            // The spinner has shown the tenths in the edit already.
            connect(hidden, &QLineEdit::textChanged, this, [this, e] {
                Refused.remove(e);
                if (loading_ || !ChartReady) return;
                Redraw();
                HighlightEdit(e);
                if (e->isEnabled() && e->isVisible()) e->setFocus();
            });
        }
    }
    // clicked and activated come from the user only. The setChecked calls in AfterShow and
    // AfterActivate therefore do not run f504rbClick, and AfterActivate draws for itself.
    for (QRadioButton* r : {f504rb, RadioButton1, RadioButton2}) connect(r, &QRadioButton::clicked, this, &TAdvTf2Set::f504rbClick);
    connect(f504cob, &QComboBox::activated, this, &TAdvTf2Set::f504rbClick);
    for (QCheckBox* c : TbOnBox) connect(c, &QCheckBox::clicked, this, &TAdvTf2Set::CheckBox1Click);
    connect(Button2, &QPushButton::clicked, this, &TAdvTf2Set::Button2Click);
    // The chart's part of the edit with the focus is drawn red.
    const auto highlighted = [this](QLineEdit* e) {
        MarkWhileFocused(e, [this, e](bool in) {
            if (in) HighlightEdit(e);
        });
    };
    for (int k = 0; k < 4; ++k) highlighted(AccEdit[k]), highlighted(DecEdit[k]);
    for (QLineEdit* e : SwEdit) highlighted(e);
}

void TAdvTf2Set::DeclareParameters() {
    // The write condition of the times and patterns of all four sets. It does not ask for the
    // mode, so rows that the chosen mode leaves disabled meet it as well.
    const auto always = [] { return true; };
    // Makes the callback run after an edit's check. A refused text puts the edit into Refused,
    // where UpdateChart passes over it and keeps the last good value; an accepted one takes it out
    // again. Nothing is redrawn during a Set or while loading, and the highlight is renewed only
    // for the edit that has the focus.
    const auto redrawAfter = [this](QLineEdit* edit) {
        return [this, edit](bool ok) {
            if (ok) Refused.remove(edit);
            else Refused.insert(edit);
            if (!ok || InSet() || loading_) return;
            Redraw();
            if (edit->hasFocus()) HighlightEdit(edit);
        };
    };
    fh_ = &Bind<InputBound>("0011");
    // The maximum frequency is shown in no visible field here; it feeds the chart through fhDisp
    // and limits the switching arrows. At 60.5 Hz the edit text keeps the fraction, while the
    // arrows end at 60.
    fh_->disables({fhDisp}).showWith([this](Bound& b) {
        if (!b.present()) {
            fhDisp->setText(table::value_format::EditText(80.0, 1));
            return;
        }
        fhDisp->setText(EditText(b.display(), 1));
        for (ui::UpDown* ud : SwUd) ud->setMaximum(truncated(b.display()));
    });
    // The set's item is its number counted from f504MinVal.
    f504_ = &Bind<ComboBound>("0504", f504cob);
    f504_->disables({f504rb, f504cob});
    // A switching frequency lies between 0 Hz and the maximum frequency.
    const auto swRange = [this]() -> std::pair<double, double> {
        return {0, fh_->present() ? fh_->display() : 400.0};
    };
    const char* swNumbers[3] = {"0505", "0513", "0517"};
    for (int j = 0; j < 3; ++j) {
        sw_[j] = &Bind<EditBound>(swNumbers[j], SwEdit[j], SwUd[j], SwDmy[j])
                      .decimals(1)
                      .rangeFrom(swRange)
                      .checkAgainstRange()
                      .whenAbsent(0);
        sw_[j]->disables({SwLabel[j], SwEdit[j], SwUd[j]}).afterCheck(redrawAfter(SwEdit[j]));
    }
    // The function code goes to the terminal chosen.
    for (int t = 0; t < 2; ++t)
        Tb[t] = &Bind<TerminalFunctionCombo>(TbCombo[t], t == 0 ? QStringLiteral("AD2+") : QStringLiteral("AD3+"), TbUd[t])
                     .firstTerminalIsNone(true);
    const char* accNumbers[4] = {"0009", "0500", "0510", "0514"};
    const char* decNumbers[4] = {"0010", "0501", "0511", "0515"};
    const char* patNumbers[4] = {"0502", "0503", "0512", "0516"};
    for (int k = 0; k < 4; ++k) {
        // The hidden edit given here must be the partner of AccEdit[k]: its textChanged handler
        // lifts the refusal of that edit and highlights that set's band.
        acc_[k] = &Bind<TimeBound>(accNumbers[k], AccEdit[k], AccUd[k], k == 0 ? accDmy : k == 1 ? f500Dmy : k == 2 ? f510Dmy : f514Dmy);
        acc_[k]->disables({AccLabel[k], AccEdit[k], AccUd[k]}).writeWhen(always).afterCheck(redrawAfter(AccEdit[k]));
        // A deceleration entry that leaves the tenths as they were keeps its form.
        dec_[k] = &Bind<TimeBound>(decNumbers[k], DecEdit[k], DecUd[k], k == 0 ? decDmy : k == 1 ? f501Dmy : k == 2 ? f511Dmy : f515Dmy);
        dec_[k]->keepTypedForm();
        dec_[k]->disables({DecLabel[k], DecEdit[k], DecUd[k]}).writeWhen(always).afterCheck(redrawAfter(DecEdit[k]));
        pattern_[k] = &Bind<ComboBound>(patNumbers[k], PatCombo[k]);
        pattern_[k]->disables({PatLabel[k], PatCombo[k]}).writeWhen(always);
    }
    // The mode's writes, the terminals' pending codes and contact modes, then
    // 0009, 0010, 0502 and set 2's, set 3's and set 4's likewise whatever the mode.
    Plan()
        .value(*f504_)
        .onlyIf([this] { return f504rb->isChecked(); })
        .values({sw_[0], sw_[1], sw_[2]})
        .onlyIf([this] { return RadioButton1->isChecked(); })
        .groups()
        .values({Tb[0], Tb[1]})
        .onlyIf([this] { return RadioButton2->isChecked(); })
        .rest();
    DeclareEnabling();
}

// ---- Loading

void TAdvTf2Set::LoadParameterInfo() {
    const platform::IniFile lang(store::LangFile);
    f504cob->clear();
    f504cob->addItems(lang.sectionKeys("Adv2(Items1)"));
    const platform::IniFile info(store::TypeIni);
    QStringList patterns = lang.sectionKeys("Adv2(Items2)");
    // With this flag the type lacks the last pattern of the list. removeLast needs a list that is
    // not empty, hence the second test.
    if (info.readBool("Parameter Info", "Flug(f502)", false) && !patterns.isEmpty()) patterns.removeLast();
    for (QComboBox* c : PatCombo) {
        c->clear();
        c->addItems(patterns);
    }
    // The parameter's lowest value, 0 or 1; it shifts the codes assigned to the combo's items
    // below.
    f504MinVal = info.readBool("Parameter Info", "Flug(f504MinVal)", false) ? 1 : 0;
    f504No = info.readInteger("Parameter Info", "Flug(f504No)", 999);

    TSettingDialog::LoadParameterInfo();

    // Comes after the base class's loading because F504Offered asks whether 0504 is present. With
    // f504No = 3 the items from the fourth on are removed; where no choice is offered, the list
    // stays whole.
    if (F504Offered())
        while (f504cob->count() > f504No) f504cob->removeItem(f504cob->count() - 1);
    QList<int> codes;
    // Codes are counted after the trimming, one for each remaining item: three items with
    // f504MinVal = 1 get 1, 2 and 3.
    for (int i = 0; i < f504cob->count(); ++i) codes << i + f504MinVal;
    f504_->setCodes(codes);

    SwParamCount = 0;
    for (EditBound* b : sw_)
        if (b->present()) ++SwParamCount;
    // The chart of an earlier loading no longer counts. Until AfterActivate draws again, RowsOn is
    // true throughout, so it closes no row.
    ChartReady = false;
    RowsOn = {};
    for (auto& row : RowsOn) row = {true, true, true};
}

// Counts from 1 to 4 offer a choice; the default 999, used when the type's file names no count,
// does not.
bool TAdvTf2Set::F504Offered() const { return f504_->present() && f504No >= 1 && f504No <= 4; }

void TAdvTf2Set::DeclareEnabling() {
    // The controls of the mode chosen; a function the type lacks closes its terminal's.
    const auto mode = [this](accdec_sets::Mode m) { return [this, m] { return ChosenMode() == m; }; };
    EnableWhen({f504rb}, [this] { return F504Offered(); });
    // Without a choice to make, 0504 keeps its combo (and is written) while it stays the mode.
    EnableWhen({f504cob}, [this, parameter = mode(accdec_sets::Mode::Parameter)] { return parameter() && f504_->present(); });
    for (EditBound* b : sw_) b->enabledWhen(mode(accdec_sets::Mode::Switching));
    for (int t = 0; t < 2; ++t)
        EnableWhen({TbLabel[t], TbCombo[t], TbOnBox[t]},
                   [this, t, contact = mode(accdec_sets::Mode::Contact)] { return contact() && Tb[t]->available(); });
    // The sets the chart's mode uses (every present one until the chart is drawn).
    for (int k = 0; k < 4; ++k) {
        // RowsOn is read when the rule is evaluated, not now. UpdateChart must therefore fill it
        // before it calls UpdateEnabled.
        acc_[k]->enabledWhen([this, k] { return RowsOn[k][0]; });
        dec_[k]->enabledWhen([this, k] { return RowsOn[k][1]; });
        pattern_[k]->enabledWhen([this, k] { return RowsOn[k][2]; });
    }
}

// ---- Showing and the first activation

void TAdvTf2Set::BeforeShow() { loading_ = true; }

// Gives the times of absent parameters a number the chart can use and picks the switching mode
// where a frequency is set. A value of 0.5 Hz truncates to 0 and does not choose it.
void TAdvTf2Set::AfterShow() {
    for (int k = 0; k < 4; ++k) {
        if (!acc_[k]->present()) AccEdit[k]->setText(table::value_format::EditText(10.0, 1));
        if (!dec_[k]->present()) DecEdit[k]->setText(table::value_format::EditText(10.0, 1));
    }
    // A switching frequency of 1 Hz or more (its whole hertz above 0) chooses
    // the switching mode.
    for (EditBound* b : sw_)
        if (b->present() && std::trunc(b->display()) > 0) RadioButton1->setChecked(true);
    // Cleared last, so that the texts set above cause no redraw.
    loading_ = false;
}

void TAdvTf2Set::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    // Another dialog of this class may have been created since; the pointer goes to the one now
    // shown.
    AdvTf2Set = this;
}

void TAdvTf2Set::AfterActivate() {
    // A terminal holding either function selects the contact inputs, also the
    // first terminal, which the combo shows as none.
    for (TerminalFunctionCombo* c : Tb)
        if (c->foundRow() >= 0) RadioButton2->setChecked(true);
    // Must be set before Redraw: UpdateChart returns at once and PaintChart leaves the canvas
    // empty while it is false.
    ChartReady = true;
    Redraw();
    MarkShown();
    if (BtnSet->isVisible()) BtnSet->setFocus();
}

// ---- The chart

accdec_sets::Mode TAdvTf2Set::ChosenMode() const {
    if (RadioButton1->isChecked()) return accdec_sets::Mode::Switching;
    if (RadioButton2->isChecked()) return accdec_sets::Mode::Contact;
    // Also the answer when no radio is checked.
    return accdec_sets::Mode::Parameter;
}

// Brings ChartIn, Chart and RowsOn up to date without drawing. ChartIn lives on between calls,
// which is what lets an edit with a refused or unreadable text go on with its last value.
void TAdvTf2Set::UpdateChart() {
    if (!ChartReady) return;
    // An edit that holds a refused text keeps its last value in the chart.
    const auto read = [this](QLineEdit* e, float& v) {
        if (Refused.contains(e)) return;
        if (const std::optional<double> n = table::TypedNumber(e->text())) v = float(*n);
    };
    accdec_sets::Inputs& in = ChartIn;
    read(fhDisp, in.fmax);
    for (int j = 0; j < 3; ++j) read(SwEdit[j], in.switching[j]);
    for (int k = 0; k < 4; ++k) {
        read(AccEdit[k], in.acc[k]);
        read(DecEdit[k], in.dec[k]);
    }
    in.mode = ChosenMode();
    in.f504No = f504No;
    // The size becomes part of Chart, and PaintChart compares it with the canvas before it uses
    // the points.
    in.width = PaintBox1->width();
    in.height = PaintBox1->height();
    Chart = accdec_sets::Compute(in);

    // The set rows.
    accdec_sets::SetRows present{};
    for (int k = 0; k < 4; ++k) present[k] = {acc_[k]->present(), dec_[k]->present(), pattern_[k]->present()};
    // ContactSet and the combo index both count sets from 0. An empty combo gives -1, for which
    // EnabledRows enables no row; in switching mode the number is not used.
    const int shown = in.mode == accdec_sets::Mode::Contact ? ContactSet : f504cob->currentIndex();
    RowsOn = accdec_sets::EnabledRows(in.mode, Chart.bands, shown, present);
    // Evaluates the enabling rules again with the new RowsOn; without it the rows of the previous
    // mode or bands would stay open.
    UpdateEnabled();
}

void TAdvTf2Set::DrawChart() { PaintBox1->redraw(); }

void TAdvTf2Set::Redraw() {
    // The points are computed before the canvas is asked to redraw, because PaintChart only reads
    // Chart.
    UpdateChart();
    DrawChart();
}

void TAdvTf2Set::PaintChart(ui::ChartPainter& p) const {
    using ui::ChartPen;
    p.clear();
    // Points computed for another canvas size would miss the axes and edges, so nothing is drawn
    // until UpdateChart has run for this size.
    if (!ChartReady || Chart.W != p.width() || Chart.H != p.height()) return;
    const auto& P = Chart.pt;
    p.setPen(ChartPen::axis(2));
    p.moveTo(P[0].x(), 0);
    p.lineTo(P[0]);
    p.lineTo(P[9].x(), P[0].y());
    p.setPen(ChartPen::guide());
    const double bottom = P[0].y();
    // A guide from the frequency axis across to the point and down to the time axis. P8 and P1
    // share a height, as do P7 and P2, and P6 and P3, so one level line serves both ramps and the
    // acceleration point needs only its drop.
    const auto level = [&](const QPointF& q) {
        p.moveTo(P[0].x(), q.y());
        p.lineTo(q);
        p.lineTo(q.x(), bottom);
    };
    const auto down = [&](const QPointF& q) { p.line(q.x(), q.y(), q.x(), bottom); };
    level(P[8]);
    down(P[1]);
    level(P[7]);
    down(P[2]);
    level(P[6]);
    down(P[3]);
    level(P[4]);
    down(P[5]);
    p.setPen(ChartPen::curve());
    // The curve comes last and lies over the guides.
    p.polyline(std::vector<QPointF>(P.begin(), P.end()));
}

void TAdvTf2Set::HighlightSegment(QPointF from, QPointF to) {
    const double bottom = Chart.pt[0].y();
    // The lambda holds copies of the end points and the base line, so it does not depend on Chart
    // when it is run.
    PaintBox1->drawOver([=](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(to.x(), to.y(), to.x(), bottom);
        p.setPen(ui::ChartPen::curve(true));
        p.line(from, to);
    });
}

// n gives the x, m the y of a point (the callers pass n = m).
void TAdvTf2Set::HighlightAccSegment(int n, int m) {
    // The lower limit is 1 because the segment starts at point n - 1; n = 1 is the band of set 1,
    // from P0 to P1.
    if (!ChartReady || n < 1 || n > 9 || m < 1 || m > 9) return;
    const auto& P = Chart.pt;
    HighlightSegment({P[n - 1].x(), P[m - 1].y()}, {P[n].x(), P[m].y()});
}

void TAdvTf2Set::HighlightDecSegment(int n, int m) {
    // Here the segment starts at point n + 1, so 8 is the highest index: n = 8 runs from P9 to P8,
    // the deceleration band of set 1.
    if (!ChartReady || n < 0 || n > 8 || m < 0 || m > 8) return;
    const auto& P = Chart.pt;
    // Its guide stands at the segment's start.
    HighlightSegment({P[n + 1].x(), P[m + 1].y()}, {P[n].x(), P[m].y()});
}

void TAdvTf2Set::HighlightSwitching(int j) {
    if (!ChartReady) return;
    // The index stays within 6 to 9: a value other than 0 starts at 8, 7 or 6, and the zeros among
    // the sorted points can raise it no further than 9. It marks a point on the deceleration side,
    // whose level line also crosses the acceleration ramp.
    const int k = accdec_sets::SwitchingPointIndex(ChartIn.switching[j], Chart.swPoint);
    const auto P = Chart.pt;
    PaintBox1->drawOver([=](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(P[0].x(), P[k].y(), P[k].x(), P[k].y());
    });
}

// Maps an edit to its part of the chart. Acceleration sets 1 to 4 end at P1 to P4, while
// deceleration runs backwards, so set 2 (k = 1) gives 7, the segment from P8 to P7. A widget that
// is none of these edits marks nothing.
void TAdvTf2Set::HighlightEdit(QWidget* edit) {
    for (int k = 0; k < 4; ++k) {
        if (edit == AccEdit[k]) HighlightAccSegment(k + 1, k + 1);
        else if (edit == DecEdit[k]) HighlightDecSegment(8 - k, 8 - k);
    }
    for (int j = 0; j < 3; ++j)
        if (edit == SwEdit[j]) HighlightSwitching(j);
}

// ---- Layout

void TAdvTf2Set::LayOut() {
    // The growth is taken against the design size and applied to the design rectangles, not to the
    // current ones, so repeated resizing adds up no error. At 739 x 453, dx is 100 and dy 50: the
    // canvas grows from 331 x 176 to 431 x 226, and BtnSet moves from (556, 370) to (656, 420).
    const int dx = width() - DesignW, dy = height() - DesignH;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant r = w->property("designRect");
        // Children without a recorded rectangle, such as ones added after BuildComponents, keep
        // their place.
        if (!r.isValid()) continue;
        QRect g = r.toRect();
        switch (static_cast<Anchor>(w->property("anchor").toInt())) {
        case Anchor::None: continue;
        case Anchor::All: g.setSize(g.size() + QSize(dx, dy)); break;
        case Anchor::BottomRight: g.translate(dx, dy); break;
        case Anchor::Bottom: g.translate(0, dy); break;
        }
        if (g.width() > 0 || qobject_cast<ui::UpDown*>(w)) w->setGeometry(g);
    }
}

void TAdvTf2Set::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // Comes before UpdateChart, which takes the chart's size from PaintBox1 as placed here.
    LayOut();
    UpdateChart();
}

// ---- Mode radios, contact boxes and the Terminal button

void TAdvTf2Set::f504rbClick() {
    Redraw();
    // Redraw refreshes the enabling only once the chart is ready; this call makes the mode's
    // controls follow the radio before that as well.
    UpdateEnabled();
}

void TAdvTf2Set::CheckBox1Click() {
    // The two boxes form a binary number, terminal 1 counting 1 and terminal 2 counting 2: both
    // off shows set 1, only the second on gives 2 and shows set 3, both on set 4.
    ContactSet = (CheckBox1->isChecked() ? 1 : 0) + (CheckBox2->isChecked() ? 2 : 0);
    Redraw();
}

void TAdvTf2Set::Button2Click() {
    ShowTerminalsBeside(this);
}

}  // namespace settings
