/*
 * Builds the terminal dialog, fills it from the type's vocabulary, and gives other dialogs their
 * questions about an analog terminal's mode. Loading reads the vocabulary from the type's ini
 * file, hands parameter numbers and scales to the bindings, publishes the vocabulary and then
 * refills the controls. Mode questions go through an AnalogModes object that sees the dialog only
 * through a view: the dialog itself for its own choices, or a view without marks for an opener.
 * Both views share the radio groups on a hidden page, so these must be set before a question is
 * asked. The free functions at the end also answer while the form does not exist.
 */
#include "terminals/terminal_setting.h"

#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/components.h"
#include "ui/main_placement.h"
#include "ui/page_control.h"

#include <QSignalBlocker>

using namespace store;
using namespace table;

namespace terminals {

// Tested before each use in the free functions below, which fall back to an empty vocabulary or a
// plain yes while no form exists.
ui::LazyForm<TTbFuncSet> TbFuncSet;

namespace {

// Modes without the form: nothing shows them.
class NoModeView final : public AnalogModeView {
public:
    // 0 is the same answer a mode group gives when nothing is chosen in it, so callers need no
    // special case for the missing form.
    int modeGroup(AnalogTerminal) const override { return 0; }
    void setModeGroup(AnalogTerminal, int) override {}
    AnalogTerminal lastChanged() const override { return AnalogTerminal::I; }
    QString selectedSignal(int) const override { return QString(); }
    void markInputRows(const QString&, bool, const QString&) override {}
    void markSignalGroups(const QString&, bool) override {}
    void showStateValue(const QString&) override {}
};

// What an opener's modes touch of the terminal dialog: its mode groups (the
// hidden flags of the questions, which every caller sets first) and its signal
// names, none of its rows' or groups' marks (those show its own choices).
class OpenerModeView final : public AnalogModeView {
public:
    // The reference stays valid because the dialog creates this view itself and keeps it in
    // openerView_.
    explicit OpenerModeView(const TTbFuncSet& d) : d_(d) {}
    int modeGroup(AnalogTerminal t) const override {
        // A radio group with nothing chosen has a negative index; it is read as item 0, "Unknown",
        // so callers get 0 to 3.
        const int item = group(t)->itemIndex();
        return item < 0 ? 0 : item;
    }
    // Works on a const dialog because the const covers the pointer members, not the radio groups
    // they point to.
    void setModeGroup(AnalogTerminal t, int item) override { group(t)->setItemIndex(item); }
    AnalogTerminal lastChanged() const override {
        // Only item 1 means V; item 0 and a group with nothing chosen both read as I.
        return d_.LastMdfRadioGroup->itemIndex() == 1 ? AnalogTerminal::V : AnalogTerminal::I;
    }
    QString selectedSignal(int group) const override {
        const QComboBox* c = group == 1 ? d_.FreqSig1 : d_.FreqSig2;
        // With no signal selected, as ShowVocabulary leaves it, the answer is an empty string,
        // which contains no terminal's name.
        return c->currentIndex() >= 0 ? c->currentText() : QString();
    }
    void markInputRows(const QString&, bool, const QString&) override {}
    void markSignalGroups(const QString&, bool) override {}
    void showStateValue(const QString&) override {}

private:
    ui::RadioGroup* group(AnalogTerminal t) const {
        return t == AnalogTerminal::I ? d_.VIARadioGroup : d_.VIBRadioGroup;
    }
    const TTbFuncSet& d_;
};

// Static, so the reference handed out stays valid after the call.
const TerminalVocabulary& emptyVocabulary() {
    static const TerminalVocabulary v;
    return v;
}

}  // namespace

namespace {

// Adding items to an emptied combo makes the first one current and emits index changes, so a
// caller that wants neither blocks the signals and sets the index itself.
void fill(QComboBox* c, const QStringList& items) {
    c->clear();
    c->addItems(items);
}

}  // namespace

// The controls are created here before FormCreate runs at the end. The two buffer pages get real
// controls although they are hidden, because the mode groups on them hold working state for the
// questions.
TTbFuncSet::TTbFuncSet(QWidget* owner) : TSettingDialog(owner, "TbFuncSet"), vocabulary_(RunVocabulary()) {
    setWindowTitle("Terminal Setting");
    resize(631, 376);
    setMinimumSize(631, 376);
    PageControl1 = ui::create<QTabWidget>(this, "PageControl1", {0, 0, 631, 336});
    TabSheet1 = ui::create<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = ui::create<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = ui::create<QWidget>(PageControl1, "TabSheet3");
    TabSheet4 = ui::create<QWidget>(PageControl1, "TabSheet4");
    TabSheet5 = ui::create<QWidget>(PageControl1, "TabSheet5");
    TabSheet6 = ui::create<QWidget>(PageControl1, "TabSheet6");
    PageControl1->addTab(TabSheet1, "Input terminal function");
    PageControl1->addTab(TabSheet2, "Output terminal function");
    PageControl1->addTab(TabSheet3, "Advanced setting");
    PageControl1->addTab(TabSheet4, "Analog input setting");
    PageControl1->addTab(TabSheet5, "Buffers1");
    PageControl1->addTab(TabSheet6, "Buffer2");
    ui::compactTabs(PageControl1);
    BtnSet = ui::create<QPushButton>(this, "BtnSet", {464, 344, 75, 25}, "Set");
    Button2 = ui::create<QPushButton>(this, "Button2", {548, 344, 75, 25}, "Cancel");
    // Connected after the pages are added, since the first addTab already emits currentChanged,
    // and after BtnSet exists, since the handler uses it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { BtnSet->setFocus(); });
    Terminals().follow(this, [this] { FollowValue(); });

    // The lists in three columns of five.
    QComboBox** lists[] = {&InputTB,         &InputTBName,      &InputTBFunc, &InputTBValue, &OutputTB,
                           &OutputTBName,    &OutputTBFunc,     &OutputTBValue, &InputTBPlusName,
                           &InputTBPlusValue, &f109IVal,        &f109ILog,    &f109VVal,     &f109VLog,
                           &f109TotalVal};
    // Must keep the order and the count of `lists`: entry i names the combo that lists[i]
    // receives.
    const char* names[] = {"InputTB",         "InputTBName", "InputTBFunc",  "InputTBValue", "OutputTB",
                           "OutputTBName",    "OutputTBFunc", "OutputTBValue", "InputTBPlusName",
                           "InputTBPlusValue", "f109IVal",   "f109ILog",     "f109VVal",     "f109VLog",
                           "f109TotalVal"};
    // Column is i / 5 and row is i % 5. For i = 7 that is column 1, row 2, so OutputTBValue lands
    // at x = 8 + 150 = 158 and y = 8 + 56 = 64.
    for (int i = 0; i < 15; ++i)
        *lists[i] = ui::create<QComboBox>(TabSheet5, names[i], {8 + (i / 5) * 150, 8 + (i % 5) * 28, 140, 22});
    IValTB_Label = ui::create<QLabel>(TabSheet5, "IValTB_Label", {458, 8, 120, 16}, "-");
    VValTB_Label = ui::create<QLabel>(TabSheet5, "VValTB_Label", {458, 28, 120, 16}, "-");
    OUTValTB_Label = ui::create<QLabel>(TabSheet5, "OUTValTB_Label", {458, 48, 120, 16}, "-");
    Relations = ui::create<QCheckBox>(TabSheet5, "Relations", {458, 68, 120, 18}, "Relation");
    connect(Relations, &QCheckBox::toggled, this, [](bool on) { SetRelationsOn(on); });

    Label7 = ui::create<QLabel>(TabSheet6, "Label7", {8, 4, 120, 16}, "-");
    Label8 = ui::create<QLabel>(TabSheet6, "Label8", {200, 4, 120, 16}, "-");
    VIARelGrid = ui::create<ui::StringGrid>(TabSheet6, "VIARelGrid", {8, 22, 180, 110});
    VIBRelGrid = ui::create<ui::StringGrid>(TabSheet6, "VIBRelGrid", {200, 22, 180, 110});
    // Index 0 of both directions holds the mode names (SetModeNames); the values go to indexes 1
    // to 3 (ShowVocabulary).
    for (ui::StringGrid* g : {VIARelGrid, VIBRelGrid}) {
        g->setColCount(4);
        g->setRowCount(5);
    }
    // The position is the mode number used elsewhere: 0 unknown, 1 sink, 2 source, 3 analog.
    // AskContactMode passes 1 for a contact input, so reordering the items would change what it
    // asks for.
    const QStringList modes = {"Unknown", "Contact input (sink)", "Contact input (source)", "Analog input"};
    VIARadioGroup = ui::create<ui::RadioGroup>(TabSheet6, "VIARadioGroup", {8, 140, 180, 110}, "VIA");
    VIBRadioGroup = ui::create<ui::RadioGroup>(TabSheet6, "VIBRadioGroup", {200, 140, 180, 110}, "VIB");
    VIARadioGroup->setItems(modes);
    VIBRadioGroup->setItems(modes);
    LastMdfRadioGroup = ui::create<ui::RadioGroup>(TabSheet6, "LastMdfRadioGroup", {392, 140, 120, 70},
                                                   "Last Changed TB");
    LastMdfRadioGroup->setItems({"VIA", "VIB"});
    Label3 = ui::create<QLabel>(TabSheet6, "Label3", {392, 22, 60, 16}, "f109Val:");
    Label4 = ui::create<QLabel>(TabSheet6, "Label4", {456, 22, 60, 16}, "0");
    buildRows();
    buildAnalogPage();
    bindParameters();
    DeclarePointEnabling();
    UseButtons(BtnSet, nullptr, nullptr, Button2);
    CancelOutsideWizard = true;
    UseHelpContext(50);
    ShowDebugTabs(false);
    FormCreate();
}

// Hides the pages without removing them, so their lists and mode groups go on being filled and
// read.
void TTbFuncSet::ShowDebugTabs(bool on) {
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet5), on);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), on);
}

// The parameter numbers are set before the base class loads, the scales after it. `v` refers to
// vocabulary_ itself, so it shows what load has just read.
void TTbFuncSet::LoadParameterInfo() {
    const platform::IniFile ini(TypeIni);
    vocabulary_.load(ini, table::Io());
    const TerminalVocabulary& v = vocabulary_;
    // The rows' parameters are the ones the type's terminal keys name; the points'
    // those of the sets the type has.
    const auto comNoOf = [](int index) { return index >= 0 ? ParaCell(PD_ComNo, index) : QString(); };
    // A row whose terminal the type lacks has a negative index and gets an empty number, which
    // also clears the one left from a previous type.
    for (int i = 0; i < InputRows; ++i) inBound_[i]->comNo = comNoOf(v.in[i].index);
    for (int i = 0; i < OutputRows; ++i) outBound_[i]->comNo = comNoOf(v.out[i].index);
    // The two second outputs take entries 4 and 5 of OutIndex.
    for (int k = 0; k < 2; ++k) secondOut_[k]->comNo = comNoOf(v.OutIndex[4 + k]);
    // pointParam takes the point alone, so point p has the same parameter number in each group.
    for (auto& group : pointBound_)
        for (int p = 0; p < 12; ++p) group[p]->comNo = comNoOf(pointParam(p).index);
    TSettingDialog::LoadParameterInfo();
    // A time's scale is its group's (its first present parameter's), a point's
    // its set's (its set leader's).
    for (int slot = 0; slot < 15; ++slot)
        if (timeBound_[slot])
            timeBound_[slot]->scale = slot < 8 ? v.RespMul : slot < 12 ? v.DlyMul : v.HoldMul;
    for (auto& group : pointBound_)
        for (int p = 0; p < 12; ++p) group[p]->scale = pointParam(p).mul;
    PublishVocabulary(v);
    ShowVocabulary();
    EventsArmed = false;
}

void TTbFuncSet::ShowVocabulary() {
    const TerminalVocabulary& v = vocabulary_;
    fill(InputTB, v.InputTB);
    fill(InputTBName, v.InputTBName);
    fill(InputTBFunc, v.InputTBFunc);
    fill(InputTBValue, v.InputTBValue);
    fill(OutputTB, v.OutputTB);
    fill(OutputTBName, v.OutputTBName);
    fill(OutputTBFunc, v.OutputTBFunc);
    fill(OutputTBValue, v.OutputTBValue);
    fill(InputTBPlusName, v.InputTBPlusName);
    fill(InputTBPlusValue, v.InputTBPlusValue);
    fill(f109IVal, v.f109IVal);
    fill(f109ILog, v.f109ILog);
    fill(f109VVal, v.f109VVal);
    fill(f109VLog, v.f109VLog);
    fill(f109TotalVal, v.f109TotalVal);
    // After a rebuild no signal is selected; the dialog's showing selects one.
    for (QComboBox* c : {FreqSig1, FreqSig2}) {
        // Clearing, filling and deselecting would each emit an index change; blocked, a rebuild
        // does not pass for a person's choice of signal.
        const QSignalBlocker quiet(c);
        fill(c, v.FreqSig1);
        // Needed because filling has just made the first signal current.
        c->setCurrentIndex(-1);
    }
    // Without a frequency priority the type has one signal only.
    FreqSig2->setEnabled(v.secondarySignal());
    for (int i = 0; i < InputRows; ++i) {
        // Blocks the function combo only, until the end of this row's turn; the refill leaves its
        // first function current without telling the handlers.
        const QSignalBlocker quiet(InFunc[i]);
        InLabel[i]->setText(v.in[i].name);
        InLabel[i]->adjustSize();
        fill(InFunc[i], v.in[i].functions);
        InFunc[i]->setEnabled(v.in[i].live);
        InLogic[i]->setEnabled(v.in[i].logicEnabled);
    }
    for (int i = 0; i < OutputRows; ++i) {
        const QSignalBlocker quiet(OutFunc[i]);
        OutLabel[i]->setText(v.out[i].name);
        OutLabel[i]->adjustSize();
        fill(OutFunc[i], v.out[i].functions);
        OutFunc[i]->setEnabled(v.out[i].live);
        OutLogic[i]->setEnabled(v.out[i].logicEnabled);
    }
    // A time row's caption; its enabling is a rule of the dialog's (its parameter present).
    auto timeRow = [&](QLabel* label, const TimeRow& t) {
        label->setText(t.caption);
        label->adjustSize();
    };
    // The times lie in blocks: response from 0, delay from 8, hold from 12, the same borders
    // LoadParameterInfo uses for the scales. DlyLabel[1], for example, shows time[9].
    for (int i = 2; i <= 6; ++i) timeRow(RespLabel[i], v.time[i]);
    for (int i = 0; i < 3; ++i) {
        timeRow(DlyLabel[i], v.time[8 + i]);
        timeRow(HoldLabel[i], v.time[12 + i]);
    }
    IValTB_Label->setText(v.IValTB);
    Label7->setText(v.IValTB);
    VValTB_Label->setText(v.VValTB);
    Label8->setText(v.VValTB);
    OUTValTB_Label->setText(v.OUTValTB);
    Relations->setChecked(v.Relations);
    // Called directly as well, because setChecked emits toggled only when the state changes; a box
    // already in the wanted state would otherwise leave the flag as it was.
    SetRelationsOn(Relations->isChecked());
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            VIARelGrid->setCell(c, r, v.VIARel[c][r]);
            VIBRelGrid->setCell(c, r, v.VIBRel[c][r]);
        }
    }
}

// The list counts from 0 and the modes from 1, so mode 2 takes names[1] and heads row 2 and column
// 2 of both grids. The vocabulary keeps the names too.
void TTbFuncSet::SetModeNames(const QStringList& names) {
    for (int m = 1; m <= 3; ++m) {
        const QString name = itemAt(names, m - 1);
        vocabulary_.modeNames[m] = name;
        for (ui::StringGrid* g : {VIARelGrid, VIBRelGrid}) {
            g->setCell(0, m, name);
            g->setCell(m, 0, name);
        }
    }
}

// The Beside layer works on the dialog itself, marks included. Any other layer gets the view
// without marks, made on first use and kept as a member because the returned object works through
// it after this call; that object must not outlive the dialog.
AnalogModes TTbFuncSet::Modes(Layer layer) {
    if (layer == Layer::Beside) return AnalogModes(vocabulary_, table::Io(), *this, layer);
    if (!openerView_) openerView_ = std::make_unique<OpenerModeView>(*this);
    return AnalogModes(vocabulary_, table::Io(), *openerView_, layer);
}

bool TTbFuncSet::ConfirmAnalogTerminalMode() { return Modes().confirmAnalogTerminalMode(); }

int TTbFuncSet::modeGroup(AnalogTerminal t) const {
    const int item = (t == AnalogTerminal::I ? VIARadioGroup : VIBRadioGroup)->itemIndex();
    return item < 0 ? 0 : item;
}

// OpenerModeView writes the same groups, so whatever either layer set last is what the other reads
// next.
void TTbFuncSet::setModeGroup(AnalogTerminal t, int item) {
    (t == AnalogTerminal::I ? VIARadioGroup : VIBRadioGroup)->setItemIndex(item);
}

AnalogTerminal TTbFuncSet::lastChanged() const {
    return LastMdfRadioGroup->itemIndex() == 1 ? AnalogTerminal::V : AnalogTerminal::I;
}

QString TTbFuncSet::selectedSignal(int group) const {
    const QComboBox* c = group == 1 ? FreqSig1 : FreqSig2;
    return c->currentIndex() >= 0 ? c->currentText() : QString();
}

void TTbFuncSet::markInputRows(const QString& terminal, bool analogUse, const QString& logic) {
    // QString::contains finds an empty string in any text, so a name that names no terminal has to
    // be turned away before rows are matched by their labels.
    if (!NamesTerminal(terminal)) return;
    for (int i = 0; i < InputRows; ++i) {
        if (!InLabel[i]->text().contains(terminal)) continue;
        setFontMark(InFunc[i], analogUse ? FontMark::BtnShadow : FontMark::WindowText);
        // Logic can be chosen only for a contact input with a known logic. With analogUse false,
        // "1" enables the group and selects item 1, while "-" or an empty text disables it and
        // leaves its selection alone.
        const bool logicShown = !analogUse && logic != QLatin1String("-") && !logic.isEmpty();
        InLogic[i]->setEnabled(logicShown);
        if (logicShown) {
            const QSignalBlocker quiet(InLogic[i]);
            InLogic[i]->setItemIndex(logic.toInt());
        }
    }
}

void TTbFuncSet::markSignalGroups(const QString& terminal, bool analogUse) {
    if (!NamesTerminal(terminal)) return;
    for (int group = 1; group <= 2; ++group) {
        // A group with no signal selected gives an empty text and is passed over. Groups count
        // from 1 here but from 0 in markGroup.
        if (!selectedSignal(group).contains(terminal)) continue;
        markGroup(group - 1, analogUse);
    }
}

void TTbFuncSet::showStateValue(const QString& text) { Label4->setText(text); }

}  // namespace terminals

namespace terminals {

TerminalAssignment RunAssignment() {
    return TerminalAssignment(TbFuncSet ? TbFuncSet->Vocabulary() : emptyVocabulary());
}

// Puts the terminal and the wanted mode on the dialog's groups first, because the question reads
// them from there through the opener's view. Without the form nothing is asked and the answer is
// yes. `forced` may be null; otherwise it is emptied at the start, so no earlier result survives.
bool ConfirmAnalogMode(AnalogTerminal t, int mode, std::optional<int>* forced) {
    if (forced) forced->reset();
    if (!TbFuncSet) return true;
    TbFuncSet->LastMdfRadioGroup->setItemIndex(t == AnalogTerminal::I ? 0 : 1);
    (t == AnalogTerminal::I ? TbFuncSet->VIARadioGroup : TbFuncSet->VIBRadioGroup)->setItemIndex(mode);
    return TbFuncSet->Modes(Layer::Opener).confirmAnalogTerminalMode(forced);
}

std::optional<int> ModeAfter(const QString& name, const QString& kind, const QString& logic,
                             std::optional<int> forced) {
    const TerminalVocabulary& v = RunVocabulary();
    // A forced value is an index into f109TotalVal, whose entry becomes the base; with none forced
    // the base is empty.
    const QString base = forced ? itemAt(v.f109TotalVal, *forced) : QString();
    return RunAnalogModes().contactModeValue(name, kind, logic, base);
}

// False means only that the person refused. True with an empty choice means nothing needs
// changing: no form, no mode parameter, already a contact input, or no value worked out. The
// shared value is not touched here; the caller passes the choice to ChooseMode. `choice` must not
// be null.
bool AskContactMode(const QString& name, bool iType, std::optional<ModeChoice>* choice) {
    choice->reset();
    const int index = RunVocabulary().analogModeParameter(table::Io(), name);
    if (!TbFuncSet || index < 0) return true;
    AnalogModes modes = RunAnalogModes();
    const bool online = table::Io().LinkOnline();
    const QString kind = iType ? QStringLiteral("CII") : QStringLiteral("CVI");
    // Both terminals on the mode groups as the value shows them.
    if (const QString other = AnalogTerminalName(!iType); !other.isEmpty())
        modes.readAnalogContactMode(online, other, iType ? QStringLiteral("CVI") : QStringLiteral("CII"));
    // Reading comes after the other terminal's; a result beginning with 1 ends here, accepted
    // without a question and without a choice.
    if (modes.readAnalogContactMode(online, name, kind).startsWith(QLatin1Char('1'))) return true;
    std::optional<int> forced;
    if (!ConfirmAnalogMode(iType ? AnalogTerminal::I : AnalogTerminal::V, 1, &forced)) return false;
    // "-" stands for no logic, as in markInputRows, and is used when the relations are off.
    const QString logic = RelationsOn() ? QStringLiteral("0") : QStringLiteral("-");
    if (const std::optional<int> value = ModeAfter(name, kind, logic, forced)) *choice = ModeChoice{index, *value};
    return true;
}

// An empty choice does nothing, so the result of an accepted AskContactMode can be passed on
// untested.
void ChooseMode(const std::optional<ModeChoice>& choice) {
    if (choice) Terminals().chooseMode(choice->index, choice->value, true);
}

AnalogModes RunAnalogModes() {
    // Static because the returned object refers to the view after this function has ended.
    static NoModeView none;
    if (TbFuncSet) return TbFuncSet->Modes(Layer::Opener);
    return AnalogModes(emptyVocabulary(), table::Io(), none);
}

}  // namespace terminals
