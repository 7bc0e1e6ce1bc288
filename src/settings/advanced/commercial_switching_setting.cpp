/*
 * Builds the dialog for switching a motor between inverter and commercial power, and ties its
 * controls to parameters 0354 to 0357 and to three terminal combos. The constructor creates the
 * widgets first, then the bindings, the order of writing, the enabling rules and the highlights,
 * since each step uses what the earlier ones made. The parameter of the terminal carrying the
 * switching input is kept in switchParam_, refreshed on activation and on combo changes, and read
 * when the values are written. Both pages share one chart geometry, renewed at a paint or resize
 * and reused by the red and black strokes drawn over the picture.
 */
#include "settings/advanced/commercial_switching_setting.h"

#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using namespace terminals;
using settings::switching_chart::Trace;
using settings::switching_chart::Wait;

namespace settings {

TAdvCISet* AdvCISet = nullptr;

namespace {

// Caption sections: S1 holds the texts of the first page, the window title and the buttons, S2
// those of the second page.
const char* const S1 = "Adv4-1";
const char* const S2 = "Adv4-2";
// Indices into Choices; Out1 and Out2 index Outputs as well, whose element 0 stays null.
enum { In = 0, Out1 = 1, Out2 = 2 };

const TerminalVocabulary* vocabulary() { return &RunVocabulary(); }

// The label is a child of the page, not of the canvas, so its position must include the canvas's
// own offset; PlaceLabels sees to that.
QLabel* chartLabel(QWidget* page, const char* name, int top) {
    auto* l = ui::create<QLabel>(page, name, {16, top, 284, 15});
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Clicks pass through the label to the widget beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

TAdvCISet::TAdvCISet(QWidget* owner) : TSettingDialog(owner, "AdvCISet") {
    BuildComponents();
    // The maximum frequency bounds the switching frequency; it is not written.
    f011_ = &Bind<InputBound>("0011").showWith([this](Bound& b) {
        // The up-down steps in whole Hz, so a maximum of 60.5 Hz limits it to 60. Without 0011 the
        // limit is left as it was.
        if (b.present()) f355ud->setMaximum(int(std::trunc(b.display())));
    });
    // The switching mode: off, on a trip, at the frequency, both (the boxes
    // under f354cb count while it is ticked). Written whatever the boxes' state.
    f354_ = &Bind<ChoiceBound>("0354", QList<QAbstractButton*>{f354cb, f3541cb, f3542cb},
                               QList<ChoiceBound::Choice>{{0, {}},
                                                          {0, {f354cb}},
                                                          {1, {f354cb, f3541cb}},
                                                          {2, {f354cb, f3542cb}},
                                                          {3, {f354cb, f3541cb, f3542cb}}})
                 .disables({f354cb})
                 .writeWhen([] { return true; });
    // The value carries one decimal; where the parameter is absent, 60.0 is used.
    f355_ = &Bind<EditBound>("0355", f355Disp, f355ud).decimals(1).checkAgainstRange().whenAbsent(60.0);
    f355_->disables({Label1, f355Disp, f355ud});
    // The frequency has a meaning only in the modes that switch at a frequency, so both boxes must
    // be ticked.
    f355_->enabledWhen([this] { return f354cb->isChecked() && f3542cb->isChecked(); });
    f355_->afterCheck([this](bool ok) {
        if (!ok) return;
        // This is what takes the red off the level, as the focus handler below only draws it. An
        // edit that still has the focus after the check is marked again at once; after a failed
        // check the line keeps its colour.
        PaintBox1->drawOver([this](ui::ChartPainter& p) { switching_chart::DrawLevel(p, Chart, false); });
        if (f355Disp->hasFocus()) f355DispEnter();
    });

    // The switching input; the function held by the first terminal only is no
    // choice of the combo.
    Input = &Bind<TerminalFunctionCombo>(ComboBox1, QStringLiteral("CICHG+"), CICHGud);
    Input->firstItemIsNone();
    Input->onChange([this] {
        // Refreshed before the tests below, so that the stored terminal follows the combo even
        // when the boxes stay as they are.
        switchParam_ = SwitchingParameter();
        // A switching input the terminal dialog put on a terminal is in use, as
        // at the activation, unless the person unticked its boxes here.
        if (switchParam_ < 0 || CheckBox3->isChecked() || contactUnticked_) return;
        // setChecked emits no clicked signal, so this tick does not pass for the person's own and
        // leaves contactUnticked_ alone.
        CheckBox3->setChecked(true);
        // A mode already touched on this dialog is kept; only an untouched one is opened along
        // with the contact box.
        if (!f354_->touched()) f354cb->setChecked(true);
        // Needed because the handler that normally refreshes the controls hangs on clicked, which
        // the ticks above do not emit.
        UpdateEnabled();
    });
    // The contactors' outputs.
    Outputs[Out1] = &Bind<OutputFunctionCombo>(ComboBox2, QStringLiteral("CI1+"), CIOUT1ud);
    Outputs[Out2] = &Bind<OutputFunctionCombo>(ComboBox3, QStringLiteral("CI2+"), CIOUT2ud);
    for (auto [c, name] : {std::pair{Out1, Label10}, std::pair{Out2, Label12}}) {
        // Plain copies, because a lambda cannot portably capture structured bindings before C++20.
        QLabel* const label = name;
        QComboBox* const combo = Outputs[c]->combo;
        // The timing page names the terminal chosen on the first page, so its label follows the
        // combo.
        Outputs[c]->onChange([label, combo] { label->setText(combo->currentText()); });
    }

    // Shared set-up of the two waiting times. The visible edit holds seconds with two decimals,
    // while the up-down counts tenths of a second through a hidden edit, which explains the
    // position factor of 10.
    const auto waitBound = [this](const char* comNo, QLineEdit* disp, ui::UpDown* ud, QLineEdit* dmy,
                                  QList<QWidget*> group, double absent) {
        EditBound& b = Bind<EditBound>(QString::fromLatin1(comNo), disp, ud, dmy).decimals(2).positionFactor(10);
        b.disables(group);
        b.showWith([disp, ud, absent](Bound& bound) {
            if (!bound.present()) {
                // An absent parameter shows its default text only; the up-down is not touched.
                disp->setText(EditText(absent, 2));
                return;
            }
            const double v = bound.display();
            // The raw lower limit is divided by the scale to get seconds and then taken in tenths,
            // rounded down: 0.15 s gives position 1. No limit counts as 0.
            ud->setMinimum(int(std::trunc(LimitsOf(bound).low.value_or(0) / bound.scale * 10)));
            // The position is the value in tenths as its one-decimal text reads.
            ud->setPosition(int(std::lround(QString::number(v, 'f', 1).toDouble() * 10)));
            // The text keeps both decimals although the position cannot: 0.67 s shows as 0.67 with
            // the up-down at 7, and 0.62 s with it at 6.
            disp->setText(EditText(v, 2));
        });
        return &b;
    };
    // 0356 is T2, the wait before the inverter contactor closes again; 0357 is T1, the wait before
    // the commercial contactor closes.
    f356_ = waitBound("0356", f356Disp, f356ud, f356Dmy, {Label4, f356Disp, f356ud, Label9, Label10, Label8}, 0.67);
    f357_ = waitBound("0357", f357Disp, f357ud, f357Dmy, {Label19, f357Disp, f357ud, Label11, Label12, Label13}, 0.62);
    // The waiting times open only while switching is in use and the timing box is ticked.
    for (EditBound* b : {f356_, f357_})
        b->enabledWhen([this] { return f354cb->isChecked() && CheckBox2->isChecked(); });
    for (auto [b, w] : {std::pair{f356_, Wait::T2}, std::pair{f357_, Wait::T1}}) {
        EditBound* edit = b;
        const Wait wait = w;
        b->afterCheck([this, edit, wait](bool ok) {
            if (!ok) return;
            // The arrow goes back to black after a good check and turns red again if its edit kept
            // the focus, the same way as the frequency level.
            HighlightWait(wait, false);
            if (edit->edit->hasFocus()) WaitEnter(wait);
        });
    }

    // The order of writing: mode and frequency first, then the pending terminal codes, the input
    // terminal, the clearing of an unticked one, the two outputs and the waiting times.
    Plan()
        .value(*f354_)
        .value(*f355_)
        // The pending codes: the input's, then the outputs'.
        .groups()
        .run([this] {
            // Takes the terminal chosen in the combo as the current one. With the contact box
            // unticked the combo is disabled, so switchParam_ keeps the last terminal found, which
            // the clearing step then needs.
            if (Input->combo->isEnabled() && Input->row() >= 0) switchParam_ = Input->index;
        })
        .value(*Input)
        // Unticked, the terminal found or last chosen loses the function.
        .write([this]() -> std::optional<ParaWrite> {
            // Nothing is cleared while the contact input is in use or when no terminal carries the
            // function.
            if (CheckBox3->isChecked() || switchParam_ < 0) return std::nullopt;
            // Writing 0 to the terminal's parameter takes the switching function off it.
            return ParaWrite{switchParam_, 0};
        })
        .value(*Outputs[Out1])
        .value(*Outputs[Out2])
        .value(*f356_)
        .value(*f357_);
    // The boxes under "Use commercial/inverter switching" and what they open.
    const auto on = [this] { return f354cb->isChecked(); };
    EnableWhen({f3541cb}, on);
    // The frequency box needs parameter 0355 as well, since ticking it opens that edit.
    EnableWhen({f3542cb}, [this, on] { return on() && f355_->present(); });
    EnableWhen({CheckBox3}, [this, on] { return on() && Input->available(); });
    // The combo also depends on the contact box; the write order relies on it being disabled when
    // that box is unticked.
    EnableWhen({Label3, ComboBox1}, [this, on] { return on() && Input->available() && CheckBox3->isChecked(); });
    EnableWhen({Label5, ComboBox2}, [this, on] { return on() && Outputs[Out1]->available(); });
    EnableWhen({Label7, ComboBox3}, [this, on] { return on() && Outputs[Out2]->available(); });
    // One box opens both waiting times, so both parameters have to be present.
    EnableWhen({CheckBox2}, [this, on] { return on() && f356_->present() && f357_->present(); });
    UseButtons(BtnSet);
    UseHelpContext(36);
    UseCaptions({{"", S1, "Form"},           {"TabSheet1", S1, "Tab"},    {"Label2", S1, "Label1"},
                 {"Label6", S1, "Label2"},    {"Label14", S1, "Label3"},   {"Label15", S1, "Label4"},
                 {"f354cb", S1, "Check1"},    {"f3541cb", S1, "Check2"},   {"f3542cb", S1, "Check3"},
                 {"Label1", S1, "Label5"},    {"CheckBox3", S1, "Check4"}, {"Label3", S1, "Label6"},
                 {"GroupBox2", S1, "Group1"}, {"Label5", S1, "Label11"},   {"Label7", S1, "Label12"},
                 {"TabSheet2", S2, "Tab"},    {"CheckBox2", S2, "Check1"}, {"GroupBox3", S2, "Group1"},
                 {"Label9", S2, "Label11"},   {"Label8", S2, "Label12"},   {"GroupBox1", S2, "Group2"},
                 {"Label11", S2, "Label21"},  {"Label13", S2, "Label22"},  {"Button2", S1, "Button1"},
                 {"BtnSet", S1, "Button2"}});
    FormCreate();

    // The part of the chart the focused control sets is drawn red.
    MarkWhileFocused(f355Disp, [this](bool in) {
        // Only the arrival of the focus is handled; the check of the edit restores the black.
        if (in) f355DispEnter();
    });
    for (auto [edit, w] : {std::pair{f356Disp, Wait::T2}, std::pair{f357Disp, Wait::T1}}) {
        const Wait wait = w;
        MarkWhileFocused(edit, [this, wait](bool in) {
            if (in) WaitEnter(wait);
        });
    }
    // The combos have no such check to restore the black, so their traces are repainted both when
    // the focus comes and when it goes.
    for (int c = 0; c < 3; ++c)
        MarkWhileFocused(Choices[c].combo, [this, c](bool in) { Highlight(c, in); });

    // After the base's own: an arrow checks first, then highlights.
    connect(f355ud, &ui::UpDown::clicked, this, [this](bool) {
        // Drawn explicitly because setting the focus on an edit that already has it sends no focus
        // event.
        f355DispEnter();
        if (f355Disp->isEnabled()) f355Disp->setFocus();
    });
    for (auto [ud, disp, w] : {std::tuple{f356ud, f356Disp, Wait::T2}, std::tuple{f357ud, f357Disp, Wait::T1}}) {
        QLineEdit* edit = disp;
        const Wait wait = w;
        connect(ud, &ui::UpDown::clicked, this, [this, edit, wait](bool) {
            // Qt runs slots in the order they were connected, so the black of the check comes
            // before this red.
            WaitEnter(wait);
            if (edit->isEnabled()) edit->setFocus();
        });
    }
}

TAdvCISet::~TAdvCISet() {
    // The global pointer is cleared only if it names this dialog; another instance that was shown
    // later keeps its entry.
    if (AdvCISet == this) AdvCISet = nullptr;
}

void TAdvCISet::BuildComponents() {
    using ui::create;
    setWindowTitle("Commercial/inverter switching setting");
    resize(631, 376);
    // The laid-out size is also the smallest, so the growth computed in resizeEvent does not go
    // negative.
    setMinimumSize(631, 376);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {0, 0, 631, 337});
    ui::compactTabs(PageControl1);
    // The pages are made without a parent; addTab takes them over and the tab widget then owns
    // them.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    // The charts: the same geometry on both pages.
    for (QWidget* page : {TabSheet1, TabSheet2}) {
        const bool first = page == TabSheet1;
        auto* bevel = create<QFrame>(page, first ? "Bevel1" : "Bevel2", {10, 10, 297, 289});
        bevel->setFrameShape(QFrame::Panel);
        bevel->setFrameShadow(QFrame::Sunken);
        // The canvas sits two pixels inside its bevel on every side, and resizeEvent keeps that
        // margin by growing both alike.
        auto* box = create<ui::ChartCanvas>(page, first ? "PaintBox1" : "PaintBox2", {12, 12, 293, 285});
        box->setPaintHandler([this, first](ui::ChartPainter& p) {
            // The geometry is renewed before anything is drawn or placed, and stays in Chart for
            // the strokes that are later drawn over this picture.
            UpdateChart();
            switching_chart::Draw(p, Chart, !first);
            PlaceLabels();
        });
        (first ? Bevel1 : Bevel2) = bevel;
        (first ? PaintBox1 : PaintBox2) = box;
    }
    // These tops are provisional: PlaceLabels sets the real ones from the geometry at a paint or
    // resize.
    Label2 = chartLabel(TabSheet1, "Label2", 37);
    Label6 = chartLabel(TabSheet1, "Label6", 161);
    Label14 = chartLabel(TabSheet1, "Label14", 241);
    Label15 = chartLabel(TabSheet1, "Label15", 281);
    Label20 = chartLabel(TabSheet2, "Label20", 37);
    Label21 = chartLabel(TabSheet2, "Label21", 161);
    Label22 = chartLabel(TabSheet2, "Label22", 241);
    Label23 = chartLabel(TabSheet2, "Label23", 281);
    Label17 = create<QLabel>(TabSheet2, "Label17", {223, 181, 20, 15}, "T2");
    Label18 = create<QLabel>(TabSheet2, "Label18", {136, 221, 20, 15}, "T1");

    // Page 1.
    f354cb = create<QCheckBox>(TabSheet1, "f354cb", {316, 10, 304, 20}, "Use commercial/inverter switching");
    f3541cb = create<QCheckBox>(TabSheet1, "f3541cb", {332, 34, 288, 20}, "Automatic switching in case of trip");
    f3542cb = create<QCheckBox>(TabSheet1, "f3542cb", {332, 56, 288, 20}, "Set switching frequency");
    Label1 = create<QLabel>(TabSheet1, "Label1", {348, 80, 272, 17}, "Switching frequency (Hz)");
    f355Disp = create<QLineEdit>(TabSheet1, "f355Disp", {348, 98, 70, 21});
    f355ud = create<ui::UpDown>(TabSheet1, "f355ud");
    f355ud->setAssociate(f355Disp);
    // Whole Hz; the upper end is lowered or raised once 0011 has been read.
    f355ud->setRange(0, 400);
    CheckBox3 = create<QCheckBox>(TabSheet1, "CheckBox3", {316, 130, 304, 20}, "Use contact input of terminal");
    Label3 = create<QLabel>(TabSheet1, "Label3", {332, 154, 288, 17}, "Switching function terminal (Commercial/inv.)");
    auto* in = create<FunctionComboBox>(TabSheet1, "ComboBox1", {332, 172, 140, 21});
    GroupBox2 = create<QGroupBox>(TabSheet1, "GroupBox2", {316, 204, 304, 102}, "Output terminal setting for switching");
    Label5 = create<QLabel>(GroupBox2, "Label5", {10, 20, 286, 17}, "Switching output #1 for inverter operation");
    auto* out1 = create<FunctionComboBox>(GroupBox2, "ComboBox2", {10, 37, 140, 21});
    Label7 = create<QLabel>(GroupBox2, "Label7", {10, 60, 286, 17}, "Switching output #2 for commercial power");
    auto* out2 = create<FunctionComboBox>(GroupBox2, "ComboBox3", {10, 77, 140, 21});
    ComboBox1 = in, ComboBox2 = out1, ComboBox3 = out2;

    // Page 2.
    CheckBox2 = create<QCheckBox>(TabSheet2, "CheckBox2", {316, 10, 304, 20}, "Adjust switching timing");
    GroupBox3 = create<QGroupBox>(TabSheet2, "GroupBox3", {316, 36, 304, 124}, "Inverter side switching waiting time (s)");
    GroupBox1 = create<QGroupBox>(TabSheet2, "GroupBox1", {316, 170, 304, 124},
                                  "Commercial power side switching waiting time (s)");
    // Lays out one waiting-time group. The pointer parameters are references, so the dialog's
    // members are filled directly and both groups get the same layout.
    const auto waitGroup = [](QGroupBox* g, const char* t, const char* disp, const char* dmy, const char* ud,
                              const char* line, const char* name, const char* note, QLabel*& tl, QLineEdit*& d,
                              QLineEdit*& h, ui::UpDown*& u, QLabel*& ll, QLabel*& nl, QLabel*& nt) {
        tl = create<QLabel>(g, t, {12, 26, 24, 17});
        d = create<QLineEdit>(g, disp, {40, 24, 60, 21});
        // The up-down writes its position into this hidden edit, so that tenths never replace the
        // two-decimal text in the visible one.
        h = create<QLineEdit>(g, dmy, {0, 0, 0, 0});
        h->hide();
        u = create<ui::UpDown>(g, ud);
        u->setAssociate(h);
        // Placed by hand beside the visible edit, whose right edge is 40 + 60 = 100, because the
        // associated edit is hidden.
        u->setGeometry(100, 24, ui::UpDown::DefaultWidth, 21);
        // In tenths of a second, so 0.0 to 10.0 s.
        u->setRange(0, 100);
        ll = create<QLabel>(g, line, {12, 56, 120, 17});
        nl = create<QLabel>(g, name, {137, 56, 150, 17});
        QFont f = nl->font();
        f.setBold(true);
        nl->setFont(f);
        nt = create<QLabel>(g, note, {12, 78, 284, 34});
        nt->setWordWrap(true);
        nt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    waitGroup(GroupBox3, "Label4", "f356Disp", "f356Dmy", "f356ud", "Label9", "Label10", "Label8", Label4, f356Disp,
              f356Dmy, f356ud, Label9, Label10, Label8);
    waitGroup(GroupBox1, "Label19", "f357Disp", "f357Dmy", "f357ud", "Label11", "Label12", "Label13", Label19,
              f357Disp, f357Dmy, f357ud, Label11, Label12, Label13);
    Label4->setText("T2");
    Label19->setText("T1");

    Button2 = create<QPushButton>(this, "Button2", {468, 344, 75, 25}, "Terminal");
    BtnSet = create<QPushButton>(this, "BtnSet", {548, 344, 75, 25}, "Set");

    // The hidden holders of the codes.
    const char* dispNames[3] = {"CICHGDisp", "CIOUT1Disp", "CIOUT2Disp"};
    const char* udNames[3] = {"CICHGud", "CIOUT1ud", "CIOUT2ud"};
    FunctionComboBox* combos[3] = {in, out1, out2};
    const Trace traces[3] = {Trace::CommercialSignal, Trace::Output1, Trace::Output2};
    QLineEdit* disps[3]{};
    for (int c = 0; c < 3; ++c) {
        disps[c] = create<QLineEdit>(this, dispNames[c], {0, 0, 0, 0});
        auto* ud = create<ui::UpDown>(this, udNames[c]);
        ud->setAssociate(disps[c]);
        ud->setRange(0, 1000);
        // 999 stands for no function, so nothing is pending before a code has been put in; the
        // range up to 1000 has to include it.
        ud->setPosition(999);
        disps[c]->hide();
        ud->hide();
        TerminalChoice& t = Choices[c];
        t.combo = combos[c];
        t.code = ud;
        // Ties each combo to the trace it sets, which Highlight looks up by the same index.
        t.trace = traces[c];
        combos[c]->setMaxVisibleItems(9);
    }
    CICHGDisp = disps[In], CIOUT1Disp = disps[Out1], CIOUT2Disp = disps[Out2];
    CICHGud = Choices[In].code, CIOUT1ud = Choices[Out1].code, CIOUT2ud = Choices[Out2].code;
    fhDisp = create<QLineEdit>(this, "fhDisp", {0, 0, 0, 0});
    fhDisp->hide();

    // The boxes that stand for no parameter open their controls too.
    for (QCheckBox* box : {CheckBox3, CheckBox2}) connect(box, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
    // clicked comes from the person only, not from setChecked, so this records a deliberate
    // untick; ticking the box again withdraws it.
    connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) { contactUnticked_ = !on; });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // The original x is stored, so a resize can place each control from it instead of adding to an
    // already moved position. Controls inside the group boxes are left out because they move with
    // their group.
    for (QWidget* w : std::initializer_list<QWidget*>{f354cb, f3541cb, f3542cb, Label1, f355Disp, f355ud, CheckBox3,
                                                      Label3, ComboBox1, GroupBox2, CheckBox2, GroupBox3, GroupBox1})
        rightSide_.emplace_back(w, w->x());
}

void TAdvCISet::ApplyLanguage() {
    // The base has to run first: the lines below copy and measure the texts it sets.
    TSettingDialog::ApplyLanguage();
    // Both pages name the traces alike.
    Label20->setText(Label2->text());
    Label21->setText(Label6->text());
    Label22->setText(Label14->text());
    Label23->setText(Label15->text());
    // The terminal's name follows its line's caption.
    for (auto [line, name] : {std::pair{Label9, Label10}, std::pair{Label11, Label12}}) {
        line->adjustSize();
        // adjustSize also changes the height, which is put back to that of the layout.
        line->resize(line->width(), 17);
        name->move(line->x() + line->width() + 5, name->y());
        // The name fills the rest of the group up to 8 pixels from its edge, but is at least 40
        // wide. A caption 100 wide puts it at 117, leaving 304 - 8 - 117 = 179. Both groups are
        // equally wide, so one serves for both.
        name->resize(std::max(40, GroupBox3->width() - 8 - name->x()), name->height());
    }
}

void TAdvCISet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    CichgCode = Input->code();
    Ci1Code = Outputs[Out1]->code();
    Ci2Code = Outputs[Out2]->code();
    // Forgets the terminal found with the earlier information; a later lookup sets it again.
    switchParam_ = -1;
}

// ---- Showing and the terminal detection

void TAdvCISet::BeforeShow() {
    // An untick counts for one visit only, so each showing starts without it.
    contactUnticked_ = false;
    // A requested page of 1 or 2 is brought to the front; with another value the current page
    // stays.
    if (CISetPage == 1) PageControl1->setCurrentWidget(TabSheet1);
    else if (CISetPage == 2) PageControl1->setCurrentWidget(TabSheet2);
}

void TAdvCISet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    // The global pointer follows the dialog shown last.
    AdvCISet = this;
}

void TAdvCISet::AfterActivate() {
    // The switching input: found on the first terminal too, where the combo
    // shows no terminal.
    switchParam_ = SwitchingParameter();
    // A terminal carrying the function means switching is in use, even when the stored mode is 0;
    // the mode's choices have a ticked form with the value 0 for this case.
    if (switchParam_ >= 0) {
        CheckBox3->setChecked(true);
        f354cb->setChecked(true);
        UpdateEnabled();
    }

    // The outputs' names on the timing page.
    Label10->setText(ComboBox2->currentText());
    Label12->setText(ComboBox3->currentText());
    PaintBox1->redraw();
    if (BtnSet->isVisible()) BtnSet->setFocus();
}

// Works in two steps: the combo's own terminal if it shows one, otherwise a search of the current
// assignment. The result is a parameter index, or -1 when neither finds a terminal.
int TAdvCISet::SwitchingParameter() const {
    // The terminal the combo shows; else the one the terminals carry the function
    // on now (the first, which the combo shows as none).
    if (Input->row() >= 0) return Input->index;
    const TerminalVocabulary* v = vocabulary();
    const FoundFunction found =
        Input->available() ? RunAssignment().findTerminalOfFunction(QStringLiteral("CICHG+")) : FoundFunction{};
    // Translates the row found into the parameter of that terminal. Without a row or a vocabulary
    // the answer is -1, which the callers take as nothing to tick and nothing to clear.
    return found.row >= 0 && v ? TerminalParameter(table::Io(), itemAt(v->InputTB, found.row)) : -1;
}

// ---- Highlights

void TAdvCISet::Highlight(int c, bool red) {
    // c is an index into Choices, 0 to 2. Only the first page's chart is repainted, since the
    // combos are on that page.
    const Trace trace = Choices[c].trace;
    PaintBox1->drawOver([this, trace, red](ui::ChartPainter& p) { switching_chart::DrawTrace(p, Chart, trace, red); });
}

void TAdvCISet::HighlightWait(Wait w, bool red) {
    PaintBox2->drawOver([this, w, red](ui::ChartPainter& p) { switching_chart::DrawArrow(p, Chart, w, red); });
    // The arrow and its T2 or T1 label change colour together.
    QLabel* label = w == Wait::T2 ? Label17 : Label18;
    if (red) setMarkColour(label, ui::chart::Red);
    else setFontMark(label, FontMark::WindowText);
}

void TAdvCISet::f355DispEnter() {
    PaintBox1->drawOver([this](ui::ChartPainter& p) { switching_chart::DrawLevel(p, Chart, true); });
}

void TAdvCISet::WaitEnter(Wait w) {
    // A disabled edit gets no mark, so a click on its arrows does not highlight a time that cannot
    // be set.
    if ((w == Wait::T2 ? f356Disp : f357Disp)->isEnabled()) HighlightWait(w, true);
}

// ---- The Terminal button

void TAdvCISet::Button2Click() {
    ShowTerminalsBeside(this);
}

// ---- The charts

void TAdvCISet::UpdateChart() { Chart = switching_chart::Compute(PaintBox1->width(), PaintBox1->height()); }

void TAdvCISet::PlaceLabels() {
    // One set of tops serves both pages because the two canvases have the same position and size;
    // only the height of these labels changes, not their x.
    const std::array<int, 4> tops = switching_chart::LabelTops(Chart, PaintBox1->y());
    const std::array<QLabel*, 4> first{Label2, Label6, Label14, Label15}, second{Label20, Label21, Label22, Label23};
    for (int k = 0; k < 4; ++k) {
        first[k]->move(first[k]->x(), tops[k]);
        second[k]->move(second[k]->x(), tops[k]);
    }
    for (auto [label, w] : {std::pair{Label17, Wait::T2}, std::pair{Label18, Wait::T1}})
        label->move(switching_chart::WaitLabelPos(Chart, w, PaintBox2->x(), PaintBox2->y()));
}

void TAdvCISet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The charts grow with the dialog; the controls keep to the right edge.
    const int dw = width() - 631, dh = height() - 376;
    PageControl1->resize(631 + dw, 337 + dh);
    for (QFrame* b : {Bevel1, Bevel2}) b->resize(297 + dw, 289 + dh);
    for (ui::ChartCanvas* p : {PaintBox1, PaintBox2}) p->resize(293 + dw, 285 + dh);
    for (auto [w, x] : rightSide_) w->move(x + dw, w->y());
    Button2->move(468 + dw, 344 + dh);
    BtnSet->move(548 + dw, 344 + dh);
    // Must follow the resizing of the canvases, whose size it reads, and come before PlaceLabels,
    // which reads the geometry.
    UpdateChart();
    PlaceLabels();
}

}  // namespace settings
