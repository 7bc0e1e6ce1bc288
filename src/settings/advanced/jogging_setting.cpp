/*
 * Edits the jog frequency, the stop method and three terminal assignments, beside a diagram whose
 * row labels name the terminals in use. Function codes come from the type-info file, and looking
 * them up among the input terminals gives the rows shown. AfterActivate derives the two use boxes
 * from those rows; later changes in the combos pass through ShowDiagram and UseTicked.
 * jogUnticked_ and forcedUnticked_ remember a box the person cleared, and the hidden CheckBox1
 * carries the combined run-and-jog state to the paint handler.
 */
#include "settings/advanced/jogging_setting.h"

#include <QSignalBlocker>
#include <utility>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using namespace terminals;

namespace settings {

TAdvJogSet* AdvJogSet = nullptr;

namespace {

const char* const S1 = "Adv3-1";
const char* const S2 = "Adv3-2";
const TerminalVocabulary* vocabulary() { return &RunVocabulary(); }

// A row label: the terminal's name and the row's suffix. A language file cannot
// begin a text with a blank, so the blank is put in between here.
QString rowLabel(const QString& name, const QLabel* suffix) {
    // A name "T1" with the suffix "Jog" gives "T1 Jog". A suffix that already begins with a blank
    // gets no second one, and an empty suffix leaves no trailing blank.
    const QString s = suffix->text();
    return s.isEmpty() || s.startsWith(' ') ? name + s : name + ' ' + s;
}

}  // namespace

TAdvJogSet::TAdvJogSet(QWidget* owner) : TSettingDialog(owner, "AdvJogSet") {
    BuildComponents();
    f260_ = &Bind<EditBound>("0260", f260Disp, f260ud).decimals(1).whenAbsent(0.0);
    f260_->disables({Label1, f260Disp, f260ud});
    // The jog combo looks for exact codes (the forced jogs share its name).
    Choices[Jog] = &Bind<TerminalFunctionCombo>(Jogcob, QStringLiteral("Jog+"), Jogud);
    // The lookup is replaced because the jog can also sit in a combined forward or reverse
    // function, which FindJogTerminal tries first.
    Choices[Jog]->findsWith([this] { return FindJogTerminal(); });
    Choices[FJog] = &Bind<TerminalFunctionCombo>(AFJogcob, QStringLiteral("FJog+"), AFJogud);
    Choices[RJog] = &Bind<TerminalFunctionCombo>(ARJogcob, QStringLiteral("RJog+"), ARJogud);
    // The labels of the terminal combo with the focus are red; a list dropped
    // down, a box or another window leaves them so.
    for (int c = 0; c < 3; ++c)
        MarkWhileFocused(Choices[c]->combo, [this, c](bool in) { in ? ComboEnter(c) : ComboExit(c); });
    // Another terminal chosen for the jog takes the plain jog.
    Choices[Jog]->afterChoice([this](const QString&) {
        // A combined function also lights the forward or reverse label. Once the plain jog is
        // chosen, LitLabels no longer lists those two, so ComboExit would leave them red if they
        // were not reset here.
        setFontMark(Label4, FontMark::WindowText);
        setFontMark(Label6, FontMark::WindowText);
    });
    // The diagram names the terminals as they are now (a forced jog chosen on
    // the run terminal takes the run from it); a jog function the terminal
    // dialog put on a terminal is in use, as at the activation, unless the
    // person unticked its box here.
    Choices[Jog]->onChange([this] {
        ShowDiagram();
        // A plain or combined jog calls for the main box only. The forced jogs below pass true,
        // because they need both boxes ticked before their rows are enabled.
        if (Choices[Jog]->row() >= 0) UseTicked(false);
    });
    for (TerminalFunctionCombo* c : {Choices[FJog], Choices[RJog]})
        c->onChange([this, c] {
            ShowDiagram();
            if (c->row() >= 0) UseTicked(true);
        });
    f261_ = &Bind<RadioBound>("0261", QList<QRadioButton*>{f2610rb, f2611rb, f2612rb});
    f261_->otherChoice(0).absentChoice(0);
    // Everything but the box itself waits for jogging to be used; the forced
    // jogs for their own box too.
    const auto used = [this] { return f260cb->isChecked(); };
    f260_->enabledWhen(used);
    f261_->enabledWhen(used);
    // Evaluated anew at each update, so the lambda holds copies of this and of used, not
    // references to locals of the constructor. If only the forward function is available, both
    // boxes ticked enable Label2 and AFJogcob while Label7 and ARJogcob stay disabled.
    const auto forced = [this, used] {
        return used() && CheckBox2->isChecked() && (Choices[FJog]->available() || Choices[RJog]->available());
    };
    EnableWhen({Label8, Jogcob}, [this, used] { return used() && Choices[Jog]->available(); });
    EnableWhen({CheckBox2}, [this, used] {
        return used() && (Choices[FJog]->available() || Choices[RJog]->available());
    });
    EnableWhen({Label2, AFJogcob}, [this, forced] { return forced() && Choices[FJog]->available(); });
    EnableWhen({Label7, ARJogcob}, [this, forced] { return forced() && Choices[RJog]->available(); });
    const QList<Bound*> terminals{Choices[Jog], Choices[FJog], Choices[RJog]};
    Plan()
        .value(*f260_)
        .groups()
        .values(terminals)
        .value(*f261_);
    UseButtons(BtnSet);
    UseHelpContext(34);
    UseCaptions({{"", S1, "Form"},           {"TabSheet1", S1, "Tab"},   {"f260cb", S1, "Check1"},
                 {"Label1", S1, "Label1"},   {"Label8", S1, "Label2"},   {"CheckBox2", S1, "Check2"},
                 {"Label2", S1, "Label3"},   {"Label7", S1, "Label4"},   {"Label5", S1, "Label8"},
                 {"Label9", S1, "Label5"},   {"Label10", S1, "Label6"},  {"Label11", S1, "Label7"},
                 {"TabSheet2", S2, "Tab"},   {"GroupBox1", S2, "Group1"}, {"f2610rb", S2, "Radio11"},
                 {"f2611rb", S2, "Radio12"}, {"f2612rb", S2, "Radio13"}, {"Button3", S1, "Button1"},
                 {"BtnSet", S1, "Button2"}});
    FormCreate();
}

TAdvJogSet::~TAdvJogSet() {
    // The pointer is taken in showEvent, so it may belong to another dialog by now, or may not
    // have been set by this one at all.
    if (AdvJogSet == this) AdvJogSet = nullptr;
}

void TAdvJogSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Jogging operation setting");
    resize(350, 376);
    setMinimumSize(350, 376);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {8, 8, 334, 326});
    ui::compactTabs(PageControl1);
    // The pages start without a parent; addTab hands them to the tab widget, which owns them from
    // then on. Their titles are empty until the captions are applied.
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    f260cb = create<QCheckBox>(TabSheet1, "f260cb", {8, 6, 304, 20}, "Use Jogging operation");
    Label1 = create<QLabel>(TabSheet1, "Label1", {24, 32, 184, 17}, "Jog run frequency (Hz)");
    f260Disp = create<QLineEdit>(TabSheet1, "f260Disp", {212, 30, 60, 21});
    f260ud = create<ui::UpDown>(TabSheet1, "f260ud");
    f260ud->setAssociate(f260Disp);
    f260ud->setRange(0, 20);
    Label8 = create<QLabel>(TabSheet1, "Label8", {24, 58, 184, 17}, "Jog run terminal");
    auto* jog = create<FunctionComboBox>(TabSheet1, "Jogcob", {212, 56, 100, 21});
    CheckBox2 = create<QCheckBox>(TabSheet1, "CheckBox2", {8, 82, 304, 20},
                                  "Use forced jog run in spite of operation frequency");
    Label2 = create<QLabel>(TabSheet1, "Label2", {24, 108, 184, 17}, "Forced forward jog terminal");
    auto* fjog = create<FunctionComboBox>(TabSheet1, "AFJogcob", {212, 106, 100, 21});
    Label7 = create<QLabel>(TabSheet1, "Label7", {24, 134, 184, 17}, "Forced reverse jog terminal");
    auto* rjog = create<FunctionComboBox>(TabSheet1, "ARJogcob", {212, 132, 100, 21});
    Jogcob = jog, AFJogcob = fjog, ARJogcob = rjog;

    Bevel1 = create<QFrame>(TabSheet1, "Bevel1", {8, 160, 306, 136});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(TabSheet1, "PaintBox1", {140, 162, 172, 132});
    // Size and combined state are both read at paint time, so a caller only has to set CheckBox1
    // and ask for a redraw.
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        UpdateChart();
        jog_chart::Draw(p, Chart, CheckBox1->isChecked());
    });
    // These three labels have no text until ShowRowLabels fills them, and the heights given here
    // last only until DrawChart aligns them with the rows.
    Label3 = create<QLabel>(TabSheet1, "Label3", {12, 170, 124, 17});
    Label4 = create<QLabel>(TabSheet1, "Label4", {12, 196, 124, 17});
    Label6 = create<QLabel>(TabSheet1, "Label6", {12, 222, 124, 17});
    Label5 = create<QLabel>(TabSheet1, "Label5", {12, 248, 124, 17}, "Output frequency");
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);

    GroupBox1 = create<QGroupBox>(TabSheet2, "GroupBox1", {8, 6, 306, 96}, "Jog stop control");
    f2610rb = create<QRadioButton>(GroupBox1, "f2610rb", {12, 20, 288, 20}, "Deceleration stop");
    f2611rb = create<QRadioButton>(GroupBox1, "f2611rb", {12, 44, 288, 20}, "Coast stop");
    f2612rb = create<QRadioButton>(GroupBox1, "f2612rb", {12, 68, 288, 20}, "DC injection braking stop");
    f2610rb->setChecked(true);

    Button3 = create<QPushButton>(this, "Button3", {186, 342, 75, 25}, "Terminal");
    BtnSet = create<QPushButton>(this, "BtnSet", {267, 342, 75, 25}, "Set");

    // The hidden holders.
    const char* dispNames[3] = {"JogDisp", "AFJogDisp", "ARJogDisp"};
    const char* udNames[3] = {"Jogud", "AFJogud", "ARJogud"};
    QComboBox* combos[3] = {jog, fjog, rjog};
    QLineEdit* disps[3]{};
    ui::UpDown* uds[3]{};
    for (int c = 0; c < 3; ++c) {
        disps[c] = create<QLineEdit>(this, dispNames[c], {0, 0, 0, 0});
        uds[c] = create<ui::UpDown>(this, udNames[c]);
        uds[c]->setAssociate(disps[c]);
        // The range has to include 999, the code for no function, which is the starting position
        // set next.
        uds[c]->setRange(0, 1000);
        uds[c]->setPosition(999);
        disps[c]->hide();
        uds[c]->hide();
        combos[c]->setMaxVisibleItems(9);
    }
    JogDisp = disps[0], AFJogDisp = disps[1], ARJogDisp = disps[2];
    Jogud = uds[0], AFJogud = uds[1], ARJogud = uds[2];
    Fcob = create<QComboBox>(this, "Fcob", {0, 0, 0, 0});
    Rcob = create<QComboBox>(this, "Rcob", {0, 0, 0, 0});
    CheckBox1 = create<QCheckBox>(this, "CheckBox1", {0, 0, 0, 0}, "F/R + Jog");
    Label9 = create<QLabel>(this, "Label9", {0, 0, 0, 0});
    Label10 = create<QLabel>(this, "Label10", {0, 0, 0, 0});
    Label11 = create<QLabel>(this, "Label11", {0, 0, 0, 0});
    for (QWidget* w : std::initializer_list<QWidget*>{Fcob, Rcob, CheckBox1, Label9, Label10, Label11}) w->hide();

    // The clicked signal is not sent by setChecked, so the flag records what the person did and
    // not the ticks made by UseTicked or AfterActivate. Ticking the box again clears the flag.
    connect(f260cb, &QCheckBox::clicked, this, [this](bool on) {
        jogUnticked_ = !on;
        f260cbClick();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
        forcedUnticked_ = !on;
        CheckBox2Click();
    });
    // Unlike clicked, toggled also reports changes made by the program. ShowDiagram blocks it for
    // that reason and redraws once by itself.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// A key the type lacks reads as 999, and the searches for terminals treat that number as not found
// without looking it up.
void TAdvJogSet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    const platform::IniFile info(store::TypeIni);
    const auto key = [&info](const char* k) { return info.readInteger("Parameter Info", QString::fromLatin1(k), 999); };
    FCode = key("TB(F+)");
    RCode = key("TB(R+)");
    JogCode = key("TB(Jog+)");
    FJogComb = key("TB(F+Jog+)");
    RJogComb = key("TB(R+Jog+)");
    FJogCode = key("TB(FJog+)");
    RJogCode = key("TB(RJog+)");
    FAd2Code = key("TB(F+AD2+)");
    RAd2Code = key("TB(R+AD2+)");

    // The diagram's run terminals are named from the whole list.
    const TerminalVocabulary* v = vocabulary();
    const QStringList names = v ? v->InputTBName : QStringList();
    // Clearing first keeps a repeated load from adding the names twice. ShowDiagram uses terminal
    // rows directly as indexes into these lists, so the names must stay complete and in their
    // order.
    for (QComboBox* c : {Fcob, Rcob}) {
        c->clear();
        c->addItems(names);
    }
}

// ---- Showing and the terminal detection

void TAdvJogSet::UseTicked(bool forced) {
    // Passes over a box that is already ticked or that the person cleared. If the jog box was
    // cleared and a forced jog is then chosen, CheckBox2 gets its tick but the forced rows stay
    // disabled, because they also need f260cb. Since setChecked sends no click, the enabling is
    // refreshed here, and only when something changed.
    bool ticked = false;
    for (auto [box, unticked] : {std::pair{f260cb, jogUnticked_}, std::pair{CheckBox2, forcedUnticked_}}) {
        if (box == CheckBox2 && !forced) continue;
        if (box->isChecked() || unticked) continue;
        box->setChecked(true);
        ticked = true;
    }
    if (ticked) UpdateEnabled();
}

// Each showing starts with both flags down, so a box cleared last time can be ticked again. A
// JogSetPage other than 1 or 2 leaves the current page in front.
void TAdvJogSet::BeforeShow() {
    jogUnticked_ = forcedUnticked_ = false;
    if (JogSetPage == 1) PageControl1->setCurrentWidget(TabSheet1);
    else if (JogSetPage == 2) PageControl1->setCurrentWidget(TabSheet2);
}

void TAdvJogSet::AfterShow() { DrawChart(); }

void TAdvJogSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    // Taken at every showing, so the pointer follows the dialog shown last and not the one created
    // last.
    AdvJogSet = this;
}

// The first code found wins, and the combined functions come before the plain one. With the
// forward combination on row 2 and the plain jog on row 4, the answer is row 2 in blue; the plain
// jog alone gives row 4 in the normal text colour.
FoundFunction TAdvJogSet::FindJogTerminal() const {
    for (int code : {FJogComb, RJogComb, JogCode}) {
        const int row = code == 999 ? -1 : buffers::findRow(Side::Input, code);
        if (row >= 0) return {row, code, code == JogCode ? FontMark::WindowText : FontMark::Blue};
    }
    return {};
}

// The boxes are set from the terminals found, whatever they held before. One forced jog is enough
// to tick both, since its row depends on the main box as well. These ticks send no click, hence
// the explicit refresh of the enabling and the diagram.
void TAdvJogSet::AfterActivate() {
    f260cb->setChecked(Choices[Jog]->row() >= 0);
    CheckBox2->setChecked(false);
    for (TerminalFunctionCombo* c : {Choices[FJog], Choices[RJog]}) {
        if (c->row() < 0) continue;
        CheckBox2->setChecked(true);
        f260cb->setChecked(true);
    }
    UpdateEnabled();
    ShowDiagram();
    if (BtnSet->isVisible()) BtnSet->setFocus();
}

void TAdvJogSet::ShowDiagram() {
    {
        // A combined run-and-jog function changes the picture.
        const QSignalBlocker block(CheckBox1);
        // Any code other than the plain jog on the found terminal counts as combined. The blocker
        // lasts to the closing brace; without it a change would already redraw through
        // CheckBox1Click, before the draw below.
        CheckBox1->setChecked(Choices[Jog]->row() >= 0 && Choices[Jog]->heldCode() != JogCode);
    }
    DrawChart();
    // The run terminals the diagram names.
    const auto firstRow = [](std::initializer_list<int> codes) {
        for (int code : codes)
            if (const int row = code == 999 ? -1 : buffers::findRow(Side::Input, code); row >= 0) return row;
        return -1;
    };
    // Where several run functions are assigned, the order of the codes decides which terminal is
    // named: combined with jog, then the AD2 form, then plain run. With no forward combination,
    // the AD2 form on row 3 and plain forward on row 0, row 3 is named.
    const int fRun = firstRow({FJogComb, FAd2Code, FCode}), rRun = firstRow({RJogComb, RAd2Code, RCode});
    // A row outside the list becomes -1, which ShowRowLabels turns into the no-match text. Both
    // combos must therefore be set before the labels are written.
    Fcob->setCurrentIndex(fRun >= 0 && fRun < Fcob->count() ? fRun : -1);
    Rcob->setCurrentIndex(rRun >= 0 && rRun < Rcob->count() ? rRun : -1);
    ShowRowLabels();
}

void TAdvJogSet::ShowRowLabels() {
    // Index -1 stands for no terminal, so the label shows a message in place of an empty name.
    const auto text = [](const QComboBox* c) { return c->currentIndex() < 0 ? store::MsgNoMatch : c->currentText(); };
    Label3->setText(rowLabel(text(Jogcob), Label9));
    Label4->setText(rowLabel(text(Fcob), Label10));
    Label6->setText(rowLabel(text(Rcob), Label11));
}

// ---- Enabling

void TAdvJogSet::f260cbClick() {
    UpdateEnabled();
    DrawChart();
}

void TAdvJogSet::CheckBox2Click() { UpdateEnabled(); }

void TAdvJogSet::CheckBox1Click() { DrawChart(); }

// ---- Terminal combos

QList<QLabel*> TAdvJogSet::LitLabels(int c) const {
    if (c == FJog) return {Label4, Label3};
    if (c == RJog) return {Label6, Label3};
    QList<QLabel*> out{Label3};
    const int code = Jogud->position();
    // The test for 999 is needed because a type without the combined function has FJogComb at 999
    // too. An unassigned jog would otherwise equal it and light the forward label.
    if (code != 999 && code == FJogComb) out << Label4;
    if (code != 999 && code == RJogComb) out << Label6;
    return out;
}

void TAdvJogSet::ComboEnter(int c) {
    for (QLabel* l : LitLabels(c)) setMarkColour(l, ui::chart::Red);
}

// The labels are worked out again from the code held now, not from those lit on entering; a code
// changed in between can give a different set.
void TAdvJogSet::ComboExit(int c) {
    for (QLabel* l : LitLabels(c)) setFontMark(l, FontMark::WindowText);
}

void TAdvJogSet::Button3Click() {
    ShowTerminalsBeside(this);
}

// ---- The diagram

void TAdvJogSet::UpdateChart() { Chart = jog_chart::Compute(PaintBox1->width(), PaintBox1->height()); }

// The label order has to match LabelTops: jog, forward, reverse, output. At the built size, with
// the canvas at 162 and 132 high, the tops are 179, 205, 232 and 258. The labels and the canvas
// share TabSheet1 as parent, so the canvas position applies to them without conversion.
void TAdvJogSet::DrawChart() {
    UpdateChart();
    const std::array<int, 4> tops = jog_chart::LabelTops(Chart, PaintBox1->y());
    QLabel* labels[4] = {Label3, Label4, Label6, Label5};
    for (int k = 0; k < 4; ++k) labels[k]->move(labels[k]->x(), tops[k]);
    PaintBox1->redraw();
}

// The figures repeat the sizes in BuildComponents and must change with them. At 450 by 476 both
// differences are 100 and the canvas becomes 272 by 232. DrawChart comes last because the label
// positions depend on the new canvas height.
void TAdvJogSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The diagram follows the dialog's size.
    const int dw = width() - 350, dh = height() - 376;
    PageControl1->resize(334 + dw, 326 + dh);
    Bevel1->resize(306 + dw, 136 + dh);
    PaintBox1->resize(172 + dw, 132 + dh);
    Button3->move(186 + dw, 342 + dh);
    BtnSet->move(267 + dw, 342 + dh);
    DrawChart();
}

}  // namespace settings
