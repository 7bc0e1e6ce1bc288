#include "settings/advanced/jogging_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalBlocker>

#include "platform/ini_file.h"
#include "settings/advanced/terminal_choice.h"
#include "settings/setting_pages.h"
#include "settings/standard/operation_mode_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/parameter_port.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"

using table::Io;
using namespace terminals;
namespace tc = settings::terminal_choice;

namespace settings {

TAdvJogSet* AdvJogSet = nullptr;

namespace {

const char* const S1 = "Adv3-1";
const char* const S2 = "Adv3-2";
// An analog terminal not in contact use: sky blue where a combined function found
// it, else the button shadow.
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

const TerminalVocabulary* vocabulary() { return TbFuncSet ? &TbFuncSet->Vocabulary() : nullptr; }

QString analogName(bool iType) {
    if (!TbFuncSet) return {};
    const QString n = (iType ? TbFuncSet->IValTB_Label : TbFuncSet->VValTB_Label)->text();
    return NamesTerminal(n) ? n : QString();
}

}  // namespace

TAdvJogSet::TAdvJogSet(QWidget* owner) : TSettingDialog(owner, "AdvJogSet") {
    BuildComponents();
    f260_ = &Bind<EditBound>("0260", f260Disp, f260ud).decimals(1).whenAbsent(0.0);
    f260_->disables({Label1, f260Disp, f260ud});
    // The terminals take their function codes between the frequency and the stop
    // mode; which terminal parameter is decided at Set.
    for (int c = 0; c < 3; ++c) {
        TerminalChoice& t = Choices[c];
        Bound& b = Bind<ValueBound>("0110");
        b.disables({}).notRead().unscaled();
        b.writeWhen([&t] { return t.row >= 0 && t.paraIndex >= 0 && t.combo->isEnabled(); });
        b.valueWith([&t] { return std::optional<double>(t.code->position()); });
        t.bound = &b;
    }
    f261_ = &Bind<RadioBound>("0261", QList<QRadioButton*>{f2610rb, f2611rb, f2612rb});
    f261_->otherChoice(0).absentChoice(0);
    // A stop mode the buttons cannot show is kept while the choice stays as shown.
    f261_->valueWith([this]() -> std::optional<double> {
        const int chosen = f261_->chosen();
        const double shown = f261_->display();
        if (chosen == f261Shown_ && !(shown == 0 || shown == 1 || shown == 2)) return shown;
        return chosen < 0 ? std::nullopt : std::optional<double>(chosen);
    });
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
    if (AdvJogSet == this) AdvJogSet = nullptr;
}

void TAdvJogSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Jogging operation setting");
    resize(350, 376);
    setMinimumSize(350, 376);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {8, 8, 334, 326});
    ui::compactTabs(PageControl1);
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
    auto* jog = create<TerminalCombo>(TabSheet1, "Jogcob", {212, 56, 100, 21});
    CheckBox2 = create<QCheckBox>(TabSheet1, "CheckBox2", {8, 82, 304, 20},
                                  "Use forced jog run in spite of operation frequency");
    Label2 = create<QLabel>(TabSheet1, "Label2", {24, 108, 184, 17}, "Forced forward jog terminal");
    auto* fjog = create<TerminalCombo>(TabSheet1, "AFJogcob", {212, 106, 100, 21});
    Label7 = create<QLabel>(TabSheet1, "Label7", {24, 134, 184, 17}, "Forced reverse jog terminal");
    auto* rjog = create<TerminalCombo>(TabSheet1, "ARJogcob", {212, 132, 100, 21});
    Jogcob = jog, AFJogcob = fjog, ARJogcob = rjog;

    Bevel1 = create<QFrame>(TabSheet1, "Bevel1", {8, 160, 306, 136});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(TabSheet1, "PaintBox1", {140, 162, 172, 132});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) {
        UpdateChart();
        jog_chart::Draw(p, Chart, CheckBox1->isChecked());
    });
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
    TerminalCombo* combos[3] = {jog, fjog, rjog};
    for (int c = 0; c < 3; ++c) {
        auto* disp = create<QLineEdit>(this, dispNames[c], {0, 0, 0, 0});
        auto* ud = create<ui::UpDown>(this, udNames[c]);
        ud->setAssociate(disp);
        ud->setRange(0, 1000);
        ud->setPosition(999);
        disp->hide();
        ud->hide();
        Choices[c].combo = combos[c];
        Choices[c].code = ud;
        combos[c]->setMaxVisibleItems(9);
        combos[c]->installEventFilter(this);
        connect(combos[c], &TerminalCombo::dropDown, this, [this, c] { ComboDropDown(c); });
        connect(combos[c], &QComboBox::activated, this, [this, c](int) { ComboChange(c); });
    }
    JogDisp = findChild<QLineEdit*>("JogDisp");
    AFJogDisp = findChild<QLineEdit*>("AFJogDisp");
    ARJogDisp = findChild<QLineEdit*>("ARJogDisp");
    Jogud = Choices[Jog].code, AFJogud = Choices[FJog].code, ARJogud = Choices[RJog].code;
    Fcob = create<QComboBox>(this, "Fcob", {0, 0, 0, 0});
    Rcob = create<QComboBox>(this, "Rcob", {0, 0, 0, 0});
    CheckBox1 = create<QCheckBox>(this, "CheckBox1", {0, 0, 0, 0}, "F/R + Jog");
    Label9 = create<QLabel>(this, "Label9", {0, 0, 0, 0});
    Label10 = create<QLabel>(this, "Label10", {0, 0, 0, 0});
    Label11 = create<QLabel>(this, "Label11", {0, 0, 0, 0});
    for (QWidget* w : std::initializer_list<QWidget*>{Fcob, Rcob, CheckBox1, Label9, Label10, Label11}) w->hide();

    connect(f260cb, &QCheckBox::clicked, this, [this] { f260cbClick(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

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
    Choices[Jog].function = JogCode;
    Choices[FJog].function = FJogCode;
    Choices[RJog].function = RJogCode;

    // Each combo lists the terminals that can take its function; the diagram's
    // run terminals are named from the whole list.
    const TerminalVocabulary* v = vocabulary();
    const QStringList names = v ? v->InputTBName : QStringList();
    const TerminalAssignment assignment = RunAssignment();
    for (QComboBox* c : {Fcob, Rcob}) {
        c->clear();
        c->addItems(names);
    }
    const int f110 = TerminalParameters().find(QStringLiteral("0110"));
    for (TerminalChoice& t : Choices) {
        t.combo->clear();
        t.combo->addItems(names);
        for (int item = int(names.size()) - 1; item >= 0; --item)
            assignment.pruneTerminalItem(t.combo, item, t.function);
        t.last = t.combo->count() - 1;
        t.paraIndex = t.function == 999 ? -1 : f110;
        t.combo->setEnabled(t.paraIndex >= 0);
    }
    Label8->setEnabled(Choices[Jog].paraIndex >= 0);
    Label2->setEnabled(Choices[FJog].paraIndex >= 0);
    Label7->setEnabled(Choices[RJog].paraIndex >= 0);
    CheckBox2->setEnabled(Choices[FJog].paraIndex >= 0 || Choices[RJog].paraIndex >= 0);
}

// ---- Showing and the terminal detection

void TAdvJogSet::BeforeShow() {
    if (JogSetPage == 1) PageControl1->setCurrentWidget(TabSheet1);
    else if (JogSetPage == 2) PageControl1->setCurrentWidget(TabSheet2);
}

void TAdvJogSet::AfterShow() {
    f261Shown_ = f261_->chosen();
    TbInitPending = true;
    DrawChart();
}

void TAdvJogSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    AdvJogSet = this;
    // The first activation follows the showing; done here so that it never waits
    // for the window system.
    FormActivate();
}

bool TAdvJogSet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return TSettingDialog::event(e);
}

int TAdvJogSet::RowOfName(const QString& name) const {
    const TerminalVocabulary* v = vocabulary();
    if (!v || name.isEmpty() || name == store::MsgNoMatch) return -1;
    return v->inputRowOfName(name);
}

void TAdvJogSet::ShowChoice(int c) {
    TerminalChoice& t = Choices[c];
    const TerminalVocabulary* v = vocabulary();
    const int item = t.row >= 0 && v ? tc::ItemOf(t.combo, itemAt(v->InputTBName, t.row)) : -1;
    {
        const QSignalBlocker block(t.combo);
        t.combo->setCurrentIndex(item);
    }
    if (item < 0) {
        tc::ShowPlaceholder(t.combo, t.last);
        return;
    }
    buffers::setCell(Side::Input, buffers::PendingCol, t.row, QString::number(t.code->position()));
}

void TAdvJogSet::FormActivate() {
    if (!TbInitPending || activating_) return;
    activating_ = true;
    const bool online = Io().LinkOnline();
    RunAssignment().loadCurrentInputCodes(TerminalParameters(), online);
    const TerminalVocabulary* v = vocabulary();
    const auto find = [](int code) { return code == 999 ? -1 : buffers::findRow(Side::Input, code); };

    // The jog terminal: a combined run-and-jog function first, then the plain jog.
    TerminalChoice& jog = Choices[Jog];
    jog.row = -1;
    jog.code->setPosition(999);
    bool combined = false;
    for (int code : {FJogComb, RJogComb, JogCode}) {
        const int row = find(code);
        if (row < 0) continue;
        jog.row = row;
        jog.code->setPosition(code);
        combined = code != JogCode;
        break;
    }
    setFontMark(Jogcob, combined ? FontMark::Blue : FontMark::WindowText);
    {
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(combined);
    }
    ShowChoice(Jog);
    f260cb->setChecked(tc::ShowsTerminal(Jogcob, jog.last));

    // A jog terminal that is an analog input not set as a contact input is dimmed.
    const QString name = jog.row >= 0 && v ? itemAt(v->InputTBName, jog.row) : QString();
    const QString ii = RunAnalogModes().readAnalogContactMode(online, name, QStringLiteral("CII"));
    const QString vi = RunAnalogModes().readAnalogContactMode(online, name, QStringLiteral("CVI"));
    const QString iName = analogName(true), vName = analogName(false);
    if ((!iName.isEmpty() && name == iName && !ii.startsWith('1')) ||
        (!vName.isEmpty() && name == vName && !vi.startsWith('1')))
        setMarkColour(Jogcob, combined ? SkyBlue : markColour(FontMark::BtnShadow));
    DrawChart();
    CheckBox2->setChecked(false);

    // The forced jogs.
    for (int c : {FJog, RJog}) {
        TerminalChoice& t = Choices[c];
        t.row = find(t.function);
        t.code->setPosition(t.row < 0 ? 999 : t.function);
        ShowChoice(c);
        if (tc::ShowsTerminal(t.combo, t.last)) {
            CheckBox2->setChecked(true);
            f260cb->setChecked(true);
        }
    }
    CheckBox2Click();
    f260cbClick();

    // The run terminals the diagram names.
    const auto firstRow = [&find](std::initializer_list<int> codes) {
        for (int code : codes)
            if (const int row = find(code); row >= 0) return row;
        return -1;
    };
    FRunRow = firstRow({FJogComb, FAd2Code, FCode});
    RRunRow = firstRow({RJogComb, RAd2Code, RCode});
    Fcob->setCurrentIndex(FRunRow >= 0 && FRunRow < Fcob->count() ? FRunRow : -1);
    Rcob->setCurrentIndex(RRunRow >= 0 && RRunRow < Rcob->count() ? RRunRow : -1);
    ShowRowLabels();
    TbInitPending = false;
    if (BtnSet->isVisible()) BtnSet->setFocus();
    activating_ = false;
}

namespace {
// A row label: the terminal's name and the row's suffix. A language file cannot
// begin a text with a blank, so the blank is put in between here.
QString rowLabel(const QString& name, const QLabel* suffix) {
    const QString s = suffix->text();
    return s.isEmpty() || s.startsWith(' ') ? name + s : name + ' ' + s;
}
}  // namespace

void TAdvJogSet::ShowRowLabels() {
    const auto text = [](const QComboBox* c) { return c->currentIndex() < 0 ? store::MsgNoMatch : c->currentText(); };
    Label3->setText(rowLabel(text(Jogcob), Label9));
    Label4->setText(rowLabel(text(Fcob), Label10));
    Label6->setText(rowLabel(text(Rcob), Label11));
}

// ---- Enabling

void TAdvJogSet::f260cbClick() {
    const bool on = f260cb->isChecked();
    if (!on) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, f260Disp, f260ud, f2610rb, f2611rb, f2612rb, Label8,
                                                          Jogcob, CheckBox2, Label2, AFJogcob, Label7, ARJogcob})
            w->setEnabled(false);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, f260Disp, f260ud}) w->setEnabled(f260_->present());
    for (QRadioButton* b : f261_->buttons) b->setEnabled(f261_->present());
    Label8->setEnabled(Choices[Jog].paraIndex >= 0);
    Jogcob->setEnabled(Choices[Jog].paraIndex >= 0);
    CheckBox2->setEnabled(Choices[FJog].paraIndex >= 0 || Choices[RJog].paraIndex >= 0);
    DrawChart();
    CheckBox2Click();
}

void TAdvJogSet::CheckBox2Click() {
    const bool on = CheckBox2->isChecked() && CheckBox2->isEnabled();
    Label2->setEnabled(on && Choices[FJog].paraIndex >= 0);
    AFJogcob->setEnabled(on && Choices[FJog].paraIndex >= 0);
    Label7->setEnabled(on && Choices[RJog].paraIndex >= 0);
    ARJogcob->setEnabled(on && Choices[RJog].paraIndex >= 0);
}

void TAdvJogSet::CheckBox1Click() { DrawChart(); }

// ---- Terminal combos

QList<QLabel*> TAdvJogSet::LitLabels(int c) const {
    if (c == FJog) return {Label4, Label3};
    if (c == RJog) return {Label6, Label3};
    QList<QLabel*> out{Label3};
    const int code = Jogud->position();
    if (code != 999 && code == FJogComb) out << Label4;
    if (code != 999 && code == RJogComb) out << Label6;
    return out;
}

void TAdvJogSet::ComboEnter(int c) {
    TerminalChoice& t = Choices[c];
    t.row = tc::ShowsTerminal(t.combo, t.last) ? RowOfName(t.combo->currentText()) : -1;
    for (QLabel* l : LitLabels(c)) setMarkColour(l, ui::chart::Red);
}

void TAdvJogSet::ComboDropDown(int c) { tc::DropPlaceholder(Choices[c].combo, Choices[c].last); }

void TAdvJogSet::ComboChange(int c) {
    TerminalChoice& t = Choices[c];
    const TerminalVocabulary* v = vocabulary();
    const int row = RowOfName(t.combo->currentText());
    if (row < 0) return;
    t.paraIndex = v ? TerminalParameter(TerminalParameters(), itemAt(v->InputTB, row)) : -1;
    const int previousItem = t.row >= 0 && v ? tc::ItemOf(t.combo, itemAt(v->InputTBName, t.row)) : -1;
    const int answer = RunAssignment().assignInputTerminal(row, previousItem, t.function, t.last);
    if (answer == row) {
        t.row = row;
        t.code->setPosition(t.function);
        setFontMark(t.combo, FontMark::WindowText);
        if (c == Jog) {
            setFontMark(Label4, FontMark::WindowText);
            setFontMark(Label6, FontMark::WindowText);
            CheckBox1->setChecked(false);
        }
    } else {
        // Refused: back to the terminal chosen before, or to none.
        const QSignalBlocker block(t.combo);
        t.combo->setCurrentIndex(previousItem);
        if (previousItem < 0) t.row = -1;
    }
    if (c == Jog) Label3->setText(rowLabel(Jogcob->currentText(), Label9));
}

void TAdvJogSet::ComboExit(int c) {
    TerminalChoice& t = Choices[c];
    for (QLabel* l : LitLabels(c)) setFontMark(l, FontMark::WindowText);
    if (tc::ShowPlaceholder(t.combo, t.last)) return;
    RunAssignment().warnDuplicateInputFunction(RowOfName(t.combo->currentText()));
}

void TAdvJogSet::Button3Click() {
    buffers::resetPending();
    // The first item of a list counts as no terminal.
    for (const TerminalChoice& t : Choices) {
        const int item = t.combo->currentIndex();
        if (item <= 0 || item > t.last) continue;
        TerminalAssignment::handOver(Side::Input, RowOfName(t.combo->currentText()), t.code->position());
    }
    TbInitPending = false;
    ShowTerminalsBeside();
}

// ---- Set

bool TAdvJogSet::CheckOwnEntries() {
    // One terminal for two jog functions: the last clash found is named.
    const auto on = [](const TerminalChoice& t) { return t.combo->isEnabled(); };
    const auto named = [](const TerminalChoice& t) { return t.combo->currentText() != store::MsgNoMatch; };
    QString clash;
    const TerminalChoice &jog = Choices[Jog], &fjog = Choices[FJog], &rjog = Choices[RJog];
    if (on(jog) && named(jog)) {
        if (on(fjog) && fjog.combo->currentText() == jog.combo->currentText()) clash = jog.combo->currentText();
        if (on(rjog) && rjog.combo->currentText() == jog.combo->currentText()) clash = jog.combo->currentText();
    }
    if (on(fjog) && named(fjog) && on(rjog) && rjog.combo->currentText() == fjog.combo->currentText())
        clash = fjog.combo->currentText();
    if (!clash.isNull()) {
        ui::messageBox(store::Msg(100) + clash + store::Msg(101), store::MsgCaption, ui::MsgIcon::Warning,
                       ui::MsgButtons::Ok);
        return false;
    }
    buffers::resetPending();
    const TerminalVocabulary* v = vocabulary();
    for (TerminalChoice& t : Choices) {
        if (!on(t)) continue;
        t.row = RowOfName(t.combo->currentText());
        if (t.row < 0) continue;
        buffers::setCell(Side::Input, buffers::PendingCol, t.row, QString::number(t.code->position()));
        t.paraIndex = v ? TerminalParameter(TerminalParameters(), itemAt(v->InputTB, t.row)) : -1;
        t.bound->index = t.paraIndex;
    }
    return true;
}

// ---- The diagram

void TAdvJogSet::UpdateChart() { Chart = jog_chart::Compute(PaintBox1->width(), PaintBox1->height()); }

void TAdvJogSet::DrawChart() {
    UpdateChart();
    const std::array<int, 4> tops = jog_chart::LabelTops(Chart, PaintBox1->y());
    QLabel* labels[4] = {Label3, Label4, Label6, Label5};
    for (int k = 0; k < 4; ++k) labels[k]->move(labels[k]->x(), tops[k]);
    PaintBox1->redraw();
}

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

// ---- Events and closing

bool TAdvJogSet::eventFilter(QObject* watched, QEvent* e) {
    for (int c = 0; c < 3; ++c) {
        if (watched != Choices[c].combo) continue;
        if (e->type() == QEvent::FocusIn) ComboEnter(c);
        else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
                 static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            ComboExit(c);
    }
    return TSettingDialog::eventFilter(watched, e);
}

void TAdvJogSet::done(int result) {
    TSettingDialog::done(result);
    if (!isVisible()) TbInitPending = false;
}

}  // namespace settings
