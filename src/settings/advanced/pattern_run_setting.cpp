/*
 * Edits the pattern run: four groups of eight steps, each step naming one of fifteen preset
 * speeds, with repeat counts, terminals and a chart per group. The constructor builds the
 * controls, binds parameters to them and declares enabling, plan and captions before FormCreate.
 * PtnSetBuff is the shared working copy: the speed bindings fill it when shown, the frequency
 * table edits it through the callbacks set up in Button1Click, and charts and written values read
 * it back. LoadParameterInfo has to fill StepSpeeds before a list position can be turned into a
 * speed. FreqTableUsed and f380Dmy decide whether speeds and run modes are written.
 */
#include "settings/advanced/pattern_run_setting.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <cmath>

#include "dialogs/beside_window.h"
#include "platform/ini_file.h"
#include "settings/advanced/pattern_tables.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/page_control.h"
#include "table/value_format.h"

using table::Io;
using namespace terminals;

namespace settings {

TAdvPatSet* AdvPatSet = nullptr;

namespace {

const char* const S1 = "Adv11-1";
const char* const S2 = "Adv11-2";

QString com4(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}  // namespace

// The group g counts from 1 here, while the arrays count from 0, so callers pass g + 1. Step 0 is
// the group's repeat count: group 1 runs from 0530 to 0538, group 4 from 0560 to 0568.
QString TAdvPatSet::StepComNo(int g, int s) { return com4(520 + 10 * g + s); }

// The fifteen speeds lie in two blocks: 1 to 7 at 0018 to 0024, 8 to 15 at 0287 to 0294.
QString TAdvPatSet::SpeedComNo(int n) { return com4(n <= 7 ? 17 + n : 279 + n); }

// The controls have to exist first, because the bindings below take their pointers. FormCreate
// comes last, after bindings, enabling, plan and captions are declared.
TAdvPatSet::TAdvPatSet(QWidget* owner) : TSettingDialog(owner, "AdvPatSet") {
    BuildComponents();
    // Declared in the order the showing reads them.
    ul_ = &Bind<InputBound>("0012").disables({ulDmy});
    ll_ = &Bind<InputBound>("0013").disables({llDmy});

    // The codes run against the button order: RadioButton1 (panel) stands for 1 and RadioButton2
    // (terminal) for 0.
    f003_ = &Bind<RadioBound>("0003", QList<QRadioButton*>{RadioButton1, RadioButton2}, QList<int>{1, 0});
    f003_->otherChoice(0).absentChoice(0);

    // Ticked when 0520 reads 1.
    f520_ = &Bind<CheckBound>("0520", f520cb).onlyAtOn();
    // Ticked: canceled during a stop (0); any other value is not canceled.
    f521_ = &Bind<CheckBound>("0521", f521cb).codes(0, 1).onlyAtOn().absentTicked();

    QLineEdit* const repeatEdits[Groups] = {f530Disp, f540Disp, f550Disp, f560Disp};
    ui::UpDown* const repeatUds[Groups] = {f530ud, f540ud, f550ud, f560ud};
    QLineEdit* const tabEdits[Groups] = {f530Disp2, f540Disp2, f550Disp2, f560Disp2};
    ui::UpDown* const tabUds[Groups] = {f530ud2, f540ud2, f550ud2, f560ud2};
    QLabel* const notes[Groups] = {Label91, Label92, Label93, Label94};
    QLabel* const tabCaptions[Groups] = {Label101, Label102, Label103, Label104};
    QLabel* const tabNotes[Groups] = {Label81, Label82, Label83, Label84};
    // With the step as the outer loop the bindings arise across the groups: 0530, 0540, 0550,
    // 0560, then 0531, 0541 and so on. Each repeat count is bound twice, to its edit on the main
    // page and to the one on the group's own page, and sameAs ties the second to the first.
    for (int s = 0; s <= Steps; ++s) {
        for (int g = 0; g < Groups; ++g) {
            if (s == 0) {
                repeat_[g] = &Bind<EditBound>(StepComNo(g + 1, 0), repeatEdits[g], repeatUds[g]);
                repeat_[g]->whenAbsent(1).disables({repeatEdits[g], repeatUds[g], notes[g]});
                repeatTab_[g] = &Bind<EditBound>(StepComNo(g + 1, 0), tabEdits[g], tabUds[g]);
                repeatTab_[g]->sameAs(*repeat_[g]).whenAbsent(1);
                repeatTab_[g]->disables({tabEdits[g], tabUds[g], tabCaptions[g], tabNotes[g]});
                continue;
            }
            // The list is still empty and has no codes at this point; LoadParameterInfo supplies
            // both once it is known which speeds are present.
            step_[g][s - 1] = &Bind<ComboBound>(StepComNo(g + 1, s), StepCombo[g][s - 1]);
            step_[g][s - 1]->disables({StepLabel[g][s - 1], StepCombo[g][s - 1]});
        }
    }

    // 0380 has no control of its own: the value offered is the constant 1, and the condition alone
    // decides whether it is written.
    f380_ = &Bind<ValueBound>("0380");
    f380_->valueWith([] { return std::optional<double>(1.0); }).writeWhen([this] {
        return FreqTableUsed && f380Dmy->isChecked();
    });
    // Run modes, continuation modes and times share the condition of 0380, so the four kinds are
    // written together or not at all. f380Dmy is unticked at each load and handed to the table as
    // host.modesWritten.
    const auto modesWritten = [this] { return FreqTableUsed && f380Dmy->isChecked(); };
    for (int n = 1; n <= Speeds; ++n) {
        // n numbers the speed as the parameters do; row is the zero-based index into the grid and
        // the speed arrays, so speed 1 is row 0.
        const int row = n - 1;
        SpeedBounds& sb = speed_[row];
        // Shown as stored, marked when outside the limits, never clamped; written
        // when the table changed it, else back as read.
        sb.freq = &Bind<ValueBound>(SpeedComNo(n));
        sb.freq->disables({})
            .showWith([this, row](Bound& b) {
                // An absent speed leaves an empty cell. Showing also clears SpeedTouched, so a
                // value typed earlier no longer counts as a change once the parameter has been
                // read again.
                PtnSetBuff.setCell(row, PatternGrid::Frequency,
                                   b.present() ? table::value_format::ShownFixed(b.display(), 1) : QString());
                SpeedTouched[row] = false;
            })
            .unscaled()
            .valueWith([this, row]() -> std::optional<double> {
                // Untouched, the value read, whatever decimals the table shows.
                if (!SpeedTouched[row]) return speed_[row].freq->raw;
                // A typed frequency goes back to stored units. The rounding matters because
                // decimals are inexact in binary: with a scale of 100, 0.29 * 100 comes out just
                // below 29, and plain truncation would store 28. A text that is no number offers
                // no value.
                const std::optional<double> hz = table::TypedNumber(PtnSetBuff.cell(row, PatternGrid::Frequency));
                if (!hz) return std::nullopt;
                return std::round(*hz * speed_[row].freq->scale);
            })
            .writeWhen([this, row] { return FreqTableUsed && !SpeedOutside[row]; });
        // The run modes occupy 0381 to 0395, one for each speed.
        sb.mode = &Bind<ValueBound>(com4(380 + n));
        sb.mode->disables({})
            .showWith([this, row](Bound& b) {
                // The display value is cut to a whole number before setRunMode spreads it over
                // codes and bits. What is written later comes from the bits alone, through
                // runMode, so an edit that changed just a code column would be lost.
                if (b.present()) PtnSetBuff.setRunMode(row, int(std::trunc(b.display())));
                else PtnSetBuff.setRunModeAbsent(row);
            })
            .valueWith([this, row] { return std::optional<double>(PtnSetBuff.runMode(row)); })
            .writeWhen(modesWritten);
        // The grid holds display values; Set multiplies by the scale.
        const auto column = [this, row](int col) {
            // Builds the show handler for one grid column. Row and column are captured by value,
            // because the handler runs after this loop and the constructor have finished.
            return [this, row, col](Bound& b) {
                // An absent parameter puts "-1" in the cell, the same mark setRunModeAbsent uses
                // for the selection codes.
                PtnSetBuff.setCell(row, col,
                                   b.present() ? QString::number(qint64(std::trunc(b.display()))) : QStringLiteral("-1"));
            };
        };
        // Continuation modes occupy 0570 to 0584; the times follow directly at 0585 to 0599, hence
        // the offsets 569 and 584.
        sb.contMode = &Bind<ValueBound>(com4(569 + n));
        sb.contMode->disables({})
            .showWith(column(PatternGrid::ContMode))
            .valueWith([this, row] { return std::optional<double>(PtnSetBuff.number(row, PatternGrid::ContMode)); })
            .writeWhen(modesWritten);
        sb.contTime = &Bind<ValueBound>(com4(584 + n));
        sb.contTime->disables({})
            .showWith(column(PatternGrid::ContTime))
            .valueWith([this, row] { return std::optional<double>(PtnSetBuff.number(row, PatternGrid::ContTime)); })
            .writeWhen(modesWritten);
    }

    QComboBox* const terminalCombos[Groups] = {P1TBcob, P2TBcob, P3TBcob, P4TBcob};
    ui::UpDown* const holders[Groups] = {P1ud, P2ud, P3ud, P4ud};
    for (int g = 0; g < Groups; ++g)
        GroupTerminal[g] =
            &Bind<TerminalFunctionCombo>(terminalCombos[g], QStringLiteral("P%1+").arg(g + 1), holders[g]);
    // The end-of-pattern output: every output offered; its sense is chosen at Set
    // (OFF is the negative logic of the pair, where the type pairs them).
    Output = &Bind<OutputFunctionCombo>(POUTTBcob, QStringLiteral("POUT+"), POUTud);
    // Output->row() is copied after each choice. AfterActivate gives PoutTermRow and
    // PoutTermOldRow the same starting value, so the two differ once another row has been chosen.
    Output->afterChoice([this](const QString&) { PoutTermRow = Output->row(); });
    // Without a chosen row or a function code there is nothing to write. Otherwise the OFF button
    // selects the code one higher: with PoutFuncCode 40, ON offers 40 and OFF 41. On a type that
    // does not pair its functions, both offer 40.
    Output->valueWith([this]() -> std::optional<double> {
        if (Output->row() < 0 || PoutFuncCode == TerminalFunctionCombo::None) return std::nullopt;
        const bool off = RadioButton7->isChecked() && RunVocabulary().TBFuncPairs;
        return PoutFuncCode + (off ? 1 : 0);
    });

    // Enabling: the pattern run's switch opens the run command, the cancel box,
    // the Terminal button and the output; the run command opens the groups
    // (terminal operation all, panel operation group 1 only).
    const auto on = [this] { return f520cb->isChecked(); };
    f003_->enabledWhen(on);
    f521_->enabledWhen(on);
    EnableWhen({Button7, Label13}, on);
    // Two levels: CheckBox2 needs the pattern run on and an available output, and the output list
    // with its ON and OFF buttons needs the tick of CheckBox2 as well.
    EnableWhen({CheckBox2}, [this, on] { return on() && Output->available(); });
    EnableWhen({Label18, POUTTBcob, RadioButton6, RadioButton7},
               [this, on] { return on() && Output->available() && CheckBox2->isChecked(); });
    for (int g = 0; g < Groups; ++g) {
        // The rule captures g by value and is itself copied into the terminal list's rule, since
        // both are evaluated long after this loop has ended. The terminal list has a rule of its
        // own because it must also have a terminal to offer.
        const auto group = [this, g] { return GroupOn(g); };
        EnableWhen(GroupControls(g), group);
        EnableWhen({GroupTerminal[g]->combo}, [this, g, group] { return group() && GroupTerminal[g]->available(); });
        repeat_[g]->enabledWhen(group);
        repeatTab_[g]->enabledWhen(group);
        for (int s = 0; s < Steps; ++s) step_[g][s]->enabledWhen(group);
    }

    // The repeat bindings are collected group by group, each pair side by side. The steps are
    // collected across the groups, step 1 of all four before step 2, the order in which they were
    // bound.
    QList<Bound*> repeats, steps, freqs, modes;
    for (int g = 0; g < Groups; ++g) repeats << repeat_[g] << repeatTab_[g];
    for (int s = 0; s < Steps; ++s)
        for (int g = 0; g < Groups; ++g) steps << step_[g][s];
    for (const SpeedBounds& sb : speed_) {
        freqs << sb.freq;
        modes << sb.mode << sb.contMode << sb.contTime;
    }
    // The order of this chain is the order of the plan: terminal functions ahead of the
    // parameters, and 0380 ahead of the mode values that share its condition. The limits 0012 and
    // 0013 are not listed; the dialog reads them through ul_ and ll_.
    Plan()
        .groups()
        .values({GroupTerminal[0], GroupTerminal[1], GroupTerminal[2], GroupTerminal[3]})
        .value(*Output)
        .value(*f520_)
        .value(*f003_)
        .values(repeats)
        .value(*f521_)
        .values(steps)
        .values(freqs)
        .value(*f380_)
        .values(modes);
    // After the combos' clash, the rows typed in the table (and its run-mode
    // window) and not yet taken are checked as a companion's entries.
    UseCompanion([this]() -> TSettingDialog* { return table_.data(); });
    UseButtons(BtnSet);
    UseHelpContext(42);
    UseCaptions({{"", S1, "Form"},           {"TabSheet1", S1, "Tab"},       {"f520cb", S1, "Check1"},
                 {"RadioButton1", S1, "Radio1"}, {"RadioButton2", S1, "Radio2"}, {"Label14", S1, "Label1"},
                 {"Label15", S1, "Label2"},   {"Label16", S1, "Label3"},     {"Label17", S1, "Label4"},
                 {"Button7", S1, "Button1"},  {"f521cb", S1, "Check2"},      {"GroupBox4", S1, "Group1"},
                 {"BtnPat1", S1, "Button11"}, {"BtnPat2", S1, "Button12"},   {"BtnPat3", S1, "Button13"},
                 {"BtnPat4", S1, "Button14"}, {"Label13", S1, "Label11"},    {"Label91", S1, "Label12"},
                 {"Label92", S1, "Label12"},  {"Label93", S1, "Label12"},    {"Label94", S1, "Label12"},
                 {"CheckBox2", S1, "Check3"}, {"Label18", S1, "Label16"},    {"RadioButton6", S1, "Radio3"},
                 {"RadioButton7", S1, "Radio4"}, {"TabSheet2", S2, "Tab1"},  {"TabSheet3", S2, "Tab2"},
                 {"TabSheet4", S2, "Tab3"},   {"TabSheet5", S2, "Tab4"},     {"GroupBox2", S2, "Group1"},
                 {"GroupBox1", S2, "Group1"}, {"GroupBox3", S2, "Group1"},   {"GroupBox5", S2, "Group1"},
                 {"Label101", S1, "Label11"}, {"Label102", S1, "Label11"},   {"Label103", S1, "Label11"},
                 {"Label104", S1, "Label11"}, {"Label81", S1, "Label12"},    {"Label82", S1, "Label12"},
                 {"Label83", S1, "Label12"},  {"Label84", S1, "Label12"},    {"Button1", S2, "Button1"},
                 {"Button3", S2, "Button1"},  {"Button4", S2, "Button1"},    {"Button5", S2, "Button1"},
                 {"BtnSet", S1, "Button2"}});
    FormCreate();
}

TAdvPatSet::~TAdvPatSet() {
    // showEvent may have pointed the global at another instance by now, so it is cleared only
    // while it still names this one.
    if (AdvPatSet == this) AdvPatSet = nullptr;
}

// ---- The form

void TAdvPatSet::BuildComponents() {
    using ui::create;
    // The fixed positions below assume 631 by 376. resizeEvent measures growth from the same two
    // numbers, and the minimum size keeps that growth from going negative; a change here has to be
    // repeated there.
    setWindowTitle("Pattern run setting");
    resize(631, 376);
    setMinimumSize(631, 376);

    PageControl1 = create<QTabWidget>(this, "PageControl1", {4, 4, 623, 336});
    ui::compactTabs(PageControl1);
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = create<QWidget>(nullptr, "TabSheet4");
    TabSheet5 = create<QWidget>(nullptr, "TabSheet5");
    PageControl1->addTab(TabSheet1, "Comprehensive setup");
    // The main page is tab 0, so group g (from 0) has tab g + 1, which BtnPatClick and
    // LoadParameterInfo rely on. The empty titles are filled from the captions.
    for (QWidget* t : {TabSheet2, TabSheet3, TabSheet4, TabSheet5}) PageControl1->addTab(t, QString());
    BtnSet = create<QPushButton>(this, "BtnSet", {548, 346, 75, 25}, "Set");

    // Main page: the switches and terminals on the left, the groups on the right.
    QWidget* t1 = TabSheet1;
    f520cb = create<QCheckBox>(t1, "f520cb", {8, 6, 310, 20}, "Use pattern operation");
    RadioButton1 = create<QRadioButton>(t1, "RadioButton1", {24, 28, 140, 20}, "Panel operation");
    RadioButton2 = create<QRadioButton>(t1, "RadioButton2", {168, 28, 150, 20}, "Terminal operation");
    RadioButton1->setChecked(true);
    f521cb = create<QCheckBox>(t1, "f521cb", {8, 50, 310, 20}, "Patterned operation canceled during stop");
    Label14 = create<QLabel>(t1, "Label14", {8, 80, 222, 17}, "Pattern group #1 run function terminal");
    Label15 = create<QLabel>(t1, "Label15", {8, 104, 222, 17}, "Pattern group #2 run function terminal");
    Label16 = create<QLabel>(t1, "Label16", {8, 128, 222, 17}, "Pattern group #3 run function terminal");
    Label17 = create<QLabel>(t1, "Label17", {8, 152, 222, 17}, "Pattern group #4 run function terminal");
    P1TBcob = create<FunctionComboBox>(t1, "P1TBcob", {234, 78, 84, 21});
    P2TBcob = create<FunctionComboBox>(t1, "P2TBcob", {234, 102, 84, 21});
    P3TBcob = create<FunctionComboBox>(t1, "P3TBcob", {234, 126, 84, 21});
    P4TBcob = create<FunctionComboBox>(t1, "P4TBcob", {234, 150, 84, 21});
    Button7 = create<QPushButton>(t1, "Button7", {243, 176, 75, 25}, "Terminal");
    CheckBox2 = create<QCheckBox>(t1, "CheckBox2", {8, 206, 310, 20}, "Output signal at end of pattern run");
    Label18 = create<QLabel>(t1, "Label18", {24, 232, 206, 17}, "Output terminal");
    POUTTBcob = create<FunctionComboBox>(t1, "POUTTBcob", {234, 230, 84, 21});
    RadioButton6 = create<QRadioButton>(t1, "RadioButton6", {24, 254, 294, 20}, "Pattern run switching output ON");
    RadioButton7 = create<QRadioButton>(t1, "RadioButton7", {24, 276, 294, 20}, "Pattern run switching output OFF");
    RadioButton6->setChecked(true);
    // The output's sense and the run command are two choices on one page: each
    // pair a group of its own, so that neither unselects the other.
    for (const auto& pair : {std::pair{RadioButton1, RadioButton2}, std::pair{RadioButton6, RadioButton7}}) {
        auto* group = new QButtonGroup(t1);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    for (QComboBox* c : {P1TBcob, P2TBcob, P3TBcob, P4TBcob, POUTTBcob}) c->setMaxVisibleItems(9);

    GroupBox4 = create<QGroupBox>(t1, "GroupBox4", {326, 4, 276, 292}, "Pattern run");
    Label13 = create<QLabel>(GroupBox4, "Label13", {126, 20, 144, 17}, "No. of repeat");
    // The arrays hold the addresses of the members, not their values: the members are not set yet,
    // and the loop assigns each new control through its address.
    QPushButton** pats[Groups] = {&BtnPat1, &BtnPat2, &BtnPat3, &BtnPat4};
    QLineEdit** edits[Groups] = {&f530Disp, &f540Disp, &f550Disp, &f560Disp};
    ui::UpDown** uds[Groups] = {&f530ud, &f540ud, &f550ud, &f560ud};
    QLabel** notes[Groups] = {&Label91, &Label92, &Label93, &Label94};
    const char* patNames[Groups] = {"BtnPat1", "BtnPat2", "BtnPat3", "BtnPat4"};
    const char* editNames[Groups] = {"f530Disp", "f540Disp", "f550Disp", "f560Disp"};
    const char* udNames[Groups] = {"f530ud", "f540ud", "f550ud", "f560ud"};
    const char* noteNames[Groups] = {"Label91", "Label92", "Label93", "Label94"};
    for (int g = 0; g < Groups; ++g) {
        const int top = 42 + 66 * g;
        *pats[g] = create<QPushButton>(GroupBox4, patNames[g], {8, top, 114, 25},
                                       QStringLiteral("Pattern group #%1").arg(g + 1));
        *edits[g] = create<QLineEdit>(GroupBox4, editNames[g], {126, top + 2, 48, 21}, "1");
        *uds[g] = create<ui::UpDown>(GroupBox4, udNames[g]);
        (*uds[g])->setAssociate(*edits[g]);
        (*uds[g])->setRange(1, 255);
        (*uds[g])->setPosition(1);
        *notes[g] = create<QLabel>(GroupBox4, noteNames[g], {194, top + 4, 78, 17}, "* 255: Infinity");
    }
    // Arrows from group to group.
    QLabel** arrows[3] = {&Label10, &Label11, &Label12};
    const char* arrowNames[3] = {"Label10", "Label11", "Label12"};
    // An arrow sits in the space between two buttons: the first button ends at 42 + 25 = 67, the
    // second starts at 108, and the label covers 70 to 106.
    for (int k = 0; k < 3; ++k) {
        *arrows[k] = create<QLabel>(GroupBox4, arrowNames[k], {60, 70 + 66 * k, 20, 36}, QString(QChar(0x25BC)));
        QFont f = (*arrows[k])->font();
        f.setPixelSize(16);
        (*arrows[k])->setFont(f);
        (*arrows[k])->setAlignment(Qt::AlignCenter);
    }

    // Hidden code holders.
    QLineEdit** codeDisps[5] = {&P1Disp, &P2Disp, &P3Disp, &P4Disp, &POUTDisp};
    ui::UpDown** codeUds[5] = {&P1ud, &P2ud, &P3ud, &P4ud, &POUTud};
    const char* codeDispNames[5] = {"P1Disp", "P2Disp", "P3Disp", "P4Disp", "POUTDisp"};
    const char* codeUdNames[5] = {"P1ud", "P2ud", "P3ud", "P4ud", "POUTud"};
    // The holders start at 999, the number GroupAvailable takes as no function; the range up to
    // 1000 includes it.
    for (int k = 0; k < 5; ++k) {
        *codeDisps[k] = create<QLineEdit>(this, codeDispNames[k], {0, 0, 0, 0});
        *codeUds[k] = create<ui::UpDown>(this, codeUdNames[k]);
        (*codeUds[k])->setAssociate(*codeDisps[k]);
        (*codeUds[k])->setRange(0, 1000);
        (*codeUds[k])->setPosition(999);
        (*codeDisps[k])->hide();
        (*codeUds[k])->hide();
    }

    // Group pages.
    QWidget* pages[Groups] = {TabSheet2, TabSheet3, TabSheet4, TabSheet5};
    // The frame numbers do not follow the page order: group 1 has GroupBox2 and group 2 has
    // GroupBox1. BuildStepRows repeats this order, and the two lists must agree or the steps would
    // land on another group's page.
    QGroupBox** frames[Groups] = {&GroupBox2, &GroupBox1, &GroupBox3, &GroupBox5};
    const char* frameNames[Groups] = {"GroupBox2", "GroupBox1", "GroupBox3", "GroupBox5"};
    QLineEdit** tabEdits[Groups] = {&f530Disp2, &f540Disp2, &f550Disp2, &f560Disp2};
    ui::UpDown** tabUds[Groups] = {&f530ud2, &f540ud2, &f550ud2, &f560ud2};
    const char* tabEditNames[Groups] = {"f530Disp2", "f540Disp2", "f550Disp2", "f560Disp2"};
    const char* tabUdNames[Groups] = {"f530ud2", "f540ud2", "f550ud2", "f560ud2"};
    QLabel** captions[Groups] = {&Label101, &Label102, &Label103, &Label104};
    const char* captionNames[Groups] = {"Label101", "Label102", "Label103", "Label104"};
    QLabel** tabNotes[Groups] = {&Label81, &Label82, &Label83, &Label84};
    const char* tabNoteNames[Groups] = {"Label81", "Label82", "Label83", "Label84"};
    QPushButton** freqButtons[Groups] = {&Button1, &Button3, &Button4, &Button5};
    const char* freqNames[Groups] = {"Button1", "Button3", "Button4", "Button5"};
    ui::ChartCanvas** boxes[Groups] = {&PaintBox1, &PaintBox2, &PaintBox3, &PaintBox4};
    const char* boxNames[Groups] = {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4"};
    QFrame** bevels[Groups] = {&Bevel1, &Bevel2, &Bevel3, &Bevel4};
    const char* bevelNames[Groups] = {"Bevel1", "Bevel2", "Bevel3", "Bevel4"};
    for (int g = 0; g < Groups; ++g) {
        QWidget* p = pages[g];
        *frames[g] = create<QGroupBox>(p, frameNames[g], {4, 4, 185, 217}, "Step setting");
        *captions[g] = create<QLabel>(p, captionNames[g], {8, 232, 180, 17}, "No. of repeat");
        *tabEdits[g] = create<QLineEdit>(p, tabEditNames[g], {8, 249, 69, 20}, "1");
        *tabUds[g] = create<ui::UpDown>(p, tabUdNames[g]);
        (*tabUds[g])->setAssociate(*tabEdits[g]);
        (*tabUds[g])->setRange(1, 255);
        (*tabUds[g])->setPosition(1);
        *tabNotes[g] = create<QLabel>(p, tabNoteNames[g], {96, 252, 100, 17}, "* 255: Infinity");
        *freqButtons[g] = create<QPushButton>(p, freqNames[g], {8, 280, 75, 25}, "Frequency");
        *bevels[g] = create<QFrame>(p, bevelNames[g], {200, 8, 417, 297});
        (*bevels[g])->setFrameShape(QFrame::Panel);
        (*bevels[g])->setFrameShadow(QFrame::Sunken);
        *boxes[g] = create<ui::ChartCanvas>(p, boxNames[g], {208, 16, 401, 281});
        // The four Frequency buttons open the same table and pass no group along; highlightSpeed
        // later takes the group from UpDown1.
        connect(*freqButtons[g], &QPushButton::clicked, this, [this] { Button1Click(); });
    }
    // Must follow the loop above, since the step labels and lists are created as children of the
    // group frames.
    BuildStepRows();

    // Hidden working controls.
    f380Dmy = create<QCheckBox>(this, "f380Dmy", {0, 0, 0, 0});
    ModVsbl = create<QCheckBox>(this, "ModVsbl", {0, 0, 0, 0});
    ModDVsbl = create<QCheckBox>(this, "ModDVsbl", {0, 0, 0, 0});
    ulDmy = create<QLineEdit>(this, "ulDmy", {0, 0, 0, 0});
    llDmy = create<QLineEdit>(this, "llDmy", {0, 0, 0, 0});
    Actv111 = create<QRadioButton>(this, "Actv111", {0, 0, 0, 0});
    // Qt does not let a checked auto-exclusive radio button be unchecked from code. This one
    // serves as an on/off flag and has to go back to off.
    Actv111->setAutoExclusive(false);
    QComboBox** tables[6] = {&f381cob1, &f381cob2, &f381cob3, &f381cob4, &f570cob1, &f570cob2};
    const char* tableNames[6] = {"f381cob1", "f381cob2", "f381cob3", "f381cob4", "f570cob1", "f570cob2"};
    // These hidden lists serve as text tables: ApplyLanguage fills them and Button1Click hands
    // them to the frequency table.
    for (int k = 0; k < 6; ++k) *tables[k] = create<QComboBox>(this, tableNames[k], {0, 0, 0, 0});
    QLineEdit** storeEdits[5] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    ui::UpDown** stores[5] = {&SlctPt1, &SlctPt2, &SlctPt3, &SlctPt4, &UpDown1};
    const char* storeEditNames[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const char* storeNames[5] = {"SlctPt1", "SlctPt2", "SlctPt3", "SlctPt4", "UpDown1"};
    // The first four pairs are the highlight stores of the groups. The fifth, UpDown1, holds the
    // page number counted from 1, hence its upper bound of 5.
    for (int k = 0; k < 5; ++k) {
        *storeEdits[k] = create<QLineEdit>(this, storeEditNames[k], {0, 0, 0, 0});
        *stores[k] = create<ui::UpDown>(this, storeNames[k]);
        (*stores[k])->setAssociate(*storeEdits[k]);
        // A highlight store holds a step (1..8) or, from the table, a speed (1..15).
        (*stores[k])->setRange(0, k < 4 ? Speeds : 5);
        (*stores[k])->setPosition(0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{f380Dmy, ModVsbl, ModDVsbl, ulDmy, llDmy, Actv111, f381cob1,
                                                      f381cob2, f381cob3, f381cob4, f570cob1, f570cob2, Edit1, Edit2,
                                                      Edit3, Edit4, Edit5, SlctPt1, SlctPt2, SlctPt3, SlctPt4, UpDown1})
        w->hide();

    // The chart is normally recomputed at each paint, so that it fits the canvas as it is now.
    // HighlightSlots comes after that step because it looks up its slots in Charts[g].
    for (int g = 0; g < Groups; ++g) {
        GroupChart(g)->setPaintHandler([this, g](ui::ChartPainter& p) {
            // Group 1 keeps its last chart while a table entry is rejected.
            if (g != 0 || !RowInputError) CalcGroupChart(g);
            pattern_chart::Draw(p, Charts[g], HighlightSlots(g));
        });
    }
    // A state set from code opens and closes as a click does.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f520cb, RadioButton1, RadioButton2, CheckBox2})
        connect(b, &QAbstractButton::toggled, this, [this] { UpdateEnabled(); });
    QPushButton* const patButtons[Groups] = {BtnPat1, BtnPat2, BtnPat3, BtnPat4};
    for (int g = 0; g < Groups; ++g) connect(patButtons[g], &QPushButton::clicked, this, [this, g] { BtnPatClick(g); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TAdvPatSet::BuildStepRows() {
    QGroupBox* const frames[Groups] = {GroupBox2, GroupBox1, GroupBox3, GroupBox5};
    for (int i = 0; i < Steps; ++i) {
        for (int g = 0; g < Groups; ++g) {
            // Rows are 24 pixels apart, and a label starts 4 pixels below the top of its list so
            // that the texts line up: step 1 has its list at y = 20 and its label at 24.
            auto* label = new QLabel(QStringLiteral("Step %1").arg(i + 1), frames[g]);
            label->setGeometry(8, 24 * i + 24, 56, 17);
            auto* box = new QComboBox(frames[g]);
            box->setGeometry(66, 24 * i + 20, 110, 21);
            box->setProperty("Tag", i);
            StepLabel[g][i] = label;
            StepCombo[g][i] = box;
            // The signal also comes when code changes the index, which is why LoadParameterInfo
            // blocks it while refilling the lists.
            connect(box, &QComboBox::currentIndexChanged, this, [this, g, i] { GroupStepChange(g, i); });
        }
    }
}

void TAdvPatSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The charts follow the dialog's size.
    const int dw = width() - 631, dh = height() - 376;
    PageControl1->resize(623 + dw, 336 + dh);
    BtnSet->move(548 + dw, 346 + dh);
    QFrame* const bevels[Groups] = {Bevel1, Bevel2, Bevel3, Bevel4};
    for (int g = 0; g < Groups; ++g) {
        bevels[g]->resize(417 + dw, 297 + dh);
        GroupChart(g)->resize(401 + dw, 281 + dh);
    }
}

// ---- Texts and parameters

void TAdvPatSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    const platform::IniFile lang(store::LangFile);
    const struct {
        QComboBox* table;
        const char* section;
    } tables[] = {{f381cob1, "Adv111(Items1)"}, {f381cob2, "Adv111(Items2)"}, {f381cob3, "Adv111(Items3)"},
                  {f381cob4, "Adv111(Items4)"}, {f570cob1, "Adv111(Items5)"}, {f570cob2, "Adv111(Items6)"}};
    for (const auto& t : tables) {
        // Emptied first, so that a repeated call replaces the texts instead of appending them. The
        // entries are the keys of the section, not their values.
        t.table->clear();
        t.table->addItems(lang.sectionKeys(QString::fromLatin1(t.section)));
    }
    // Entry k is the text for speed k, and entry 0 the one for no speed. LoadParameterInfo picks
    // from this list, so it has to be filled by then.
    stepItems_ = lang.sectionKeys(QStringLiteral("Adv11(Items)"));
    // Every group's step labels take group 1's texts.
    for (int i = 0; i < Steps; ++i) {
        const QString text = lang.readString(QString::fromLatin1(S2), QStringLiteral("Label%1").arg(i + 1), "?");
        for (int g = 0; g < Groups; ++g) StepLabel[g][i]->setText(text);
    }
}

void TAdvPatSet::LoadParameterInfo() {
    // The base class loads first; the function codes and the presence of the speeds are read from
    // the bindings after that.
    TSettingDialog::LoadParameterInfo();
    for (int g = 0; g < Groups; ++g) PatFuncCode[g] = GroupTerminal[g]->code();
    PoutFuncCode = Output->code();

    // The step list: entry 0 (no speed) and the speeds the type has.
    StepSpeeds.clear();
    QStringList items;
    // Absent speeds are left out, so list position and speed number can differ: with speeds 1, 2
    // and 5 present, StepSpeeds is 0, 1, 2, 5 and position 3 means speed 5. StepSpeed translates
    // for the charts, and setCodes gives the same table to the bindings.
    for (int k = 0; k < stepItems_.size() && k <= Speeds; ++k) {
        if (k > 0 && !speed_[k - 1].freq->present()) continue;
        StepSpeeds << k;
        items << stepItems_[k];
    }
    for (int g = 0; g < Groups; ++g) {
        for (int s = 0; s < Steps; ++s) {
            // Clearing and refilling change the current index. Unblocked, each change would run
            // GroupStepChange, which would move the highlight and redraw from a half-built list.
            const QSignalBlocker quiet(StepCombo[g][s]);
            StepCombo[g][s]->clear();
            StepCombo[g][s]->addItems(items);
            step_[g][s]->setCodes(StepSpeeds);
        }
    }

    PoutTermLastItem = Output->lastItem();

    // The main page at index 0 is left alone. PatFuncCode must be filled before this, as
    // GroupAvailable tests it.
    for (int g = 0; g < Groups; ++g) PageControl1->setTabEnabled(g + 1, GroupAvailable(g));
    // With f380Dmy off, run-mode values stay unwritten until it is ticked again; with ModVsbl off,
    // the next Button1Click creates a new table window.
    for (QCheckBox* b : {ModVsbl, ModDVsbl, f380Dmy}) b->setChecked(false);
}

// Group 1 can also be run from the panel, so the presence of 0003 is enough for it. Groups 2 to 4
// need a terminal function, and 999 means there is none.
bool TAdvPatSet::GroupAvailable(int g) const {
    if (g == 0 && f003_->present()) return true;
    return PatFuncCode[g] != 999;
}

// ---- Showing and the terminal lookup

void TAdvPatSet::BeforeShow() {
    const QSignalBlocker quiet(PageControl1);
    // PatSetPage counts from 1: 3 opens tab 2, the page of group 2. A value outside 1 to 5 leaves
    // the page as it was.
    if (PatSetPage >= 1 && PatSetPage <= 5) PageControl1->setCurrentIndex(PatSetPage - 1);
}

void TAdvPatSet::AfterShow() {
    // CalcGroupChart takes the top of its scale from this text, so the chart uses the limit
    // rounded to one decimal.
    if (ul_->present()) ulDmy->setText(table::value_format::FixedText(ul_->display(), 1));
    if (ll_->present()) llDmy->setText(table::value_format::FixedText(ll_->display(), 1));
    // Speeds are shown as stored; one outside the limits is marked.
    for (int r = 0; r < Speeds; ++r) {
        const Bound& b = *speed_[r].freq;
        // Compares raw / scale on both sides without dividing, which holds for positive scales. A
        // speed of 6050 at scale 100 against an upper limit of 600 at scale 10 gives 60500 >
        // 60000: outside. A speed equal to a limit is inside, and an absent limit excludes
        // nothing. A marked speed is not written until SetSpeedText clears the mark.
        SpeedOutside[r] = b.present() && ((ul_->present() && b.raw * ul_->scale > ul_->raw * b.scale) ||
                                          (ll_->present() && b.raw * ll_->scale < ll_->raw * b.scale));
    }
    // Until Button1Click sets this again, neither speeds nor run modes are written, however often
    // the grid has been filled.
    FreqTableUsed = false;
    RowInputError = false;
}

void TAdvPatSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    AdvPatSet = this;
}

void TAdvPatSet::AfterActivate() {
    PoutTermRow = PoutTermOldRow = Output->row();
    CalcGroupChart(0);
    DrawGroupChart(0);
    if (BtnSet->isVisible()) BtnSet->setFocus();
}

// ---- Enabling

QList<QWidget*> TAdvPatSet::GroupControls(int g) const {
    // Only the controls whose rule is GroupOn and nothing more. The terminal list has an extra
    // condition, and repeat counts and steps are enabled through their bindings.
    QLabel* const captions[Groups] = {Label14, Label15, Label16, Label17};
    QPushButton* const pats[Groups] = {BtnPat1, BtnPat2, BtnPat3, BtnPat4};
    QPushButton* const freqs[Groups] = {Button1, Button3, Button4, Button5};
    return {captions[g], pats[g], freqs[g]};
}

bool TAdvPatSet::GroupOn(int g) const {
    // The run command's radios count while they are open: the pattern run on
    // and 0003 present.
    if (!GroupAvailable(g) || !f520cb->isChecked() || !f003_->present()) return false;
    // Under panel operation group 1 is on even without a terminal function, while groups 2 to 4
    // stay closed although they may have one. With neither button ticked no group is on.
    return RadioButton2->isChecked() || (g == 0 && RadioButton1->isChecked());
}

// ---- Pages and steps

void TAdvPatSet::BtnPatClick(int g) { PageControl1->setCurrentIndex(g + 1); }

// The main page gives 1 and the groups 2 to 5, the numbers highlightSpeed tests.
void TAdvPatSet::PageControl1Change() { UpDown1->setPosition(PageControl1->currentIndex() + 1); }

int TAdvPatSet::StepSpeed(int g, int s) const {
    const int item = StepCombo[g][s]->currentIndex();
    // Position -1 of a list without a choice, or one beyond the table, counts as 0, the same as
    // the entry for no speed.
    return item >= 0 && item < StepSpeeds.size() ? StepSpeeds[item] : 0;
}

void TAdvPatSet::GroupStepChange(int g, int s) {
    // Choosing the entry for no speed removes the highlight; otherwise the changed step is marked,
    // counted from 1. The explicit calculation that follows is needed for group 1, because its
    // paint handler skips it while RowInputError is set.
    HighlightStore(g)->setPosition(StepCombo[g][s]->currentIndex() == 0 ? 0 : s + 1);
    CalcGroupChart(g);
    DrawGroupChart(g);
}

ui::UpDown* TAdvPatSet::HighlightStore(int g) const {
    ui::UpDown* const stores[Groups] = {SlctPt1, SlctPt2, SlctPt3, SlctPt4};
    return stores[g];
}

ui::ChartCanvas* TAdvPatSet::GroupChart(int g) const {
    ui::ChartCanvas* const boxes[Groups] = {PaintBox1, PaintBox2, PaintBox3, PaintBox4};
    return boxes[g];
}

// ---- Charts

std::array<pattern_chart::Step, TAdvPatSet::Steps> TAdvPatSet::ChartSteps(int g) const {
    // Steps start at -1 Hz, so one skipped below takes no slot in the chart.
    std::array<pattern_chart::Step, Steps> steps{};
    for (int s = 0; s < Steps; ++s) {
        const int speed = StepSpeed(g, s);
        if (speed < 1) continue;
        // Frequencies come from the shared grid, not from the parameters, so an entry in the table
        // appears in the chart before anything is written.
        const std::optional<double> hz = table::TypedNumber(PtnSetBuff.cell(speed - 1, PatternGrid::Frequency));
        if (!hz) continue;
        // Only a reverse direction mirrors; a speed without run mode runs forward.
        steps[s] = {float(*hz), PtnSetBuff.number(speed - 1, PatternGrid::Direction) == 1};
    }
    return steps;
}

void TAdvPatSet::CalcGroupChart(int g) {
    // A text that is no number gives 0, and Compute then puts every step on the axis.
    const float upper = float(table::TypedNumber(ulDmy->text()).value_or(0));
    ui::ChartCanvas* box = GroupChart(g);
    Charts[g] = pattern_chart::Compute(box->width(), box->height(), upper, ChartSteps(g));
}

void TAdvPatSet::DrawGroupChart(int g) { GroupChart(g)->redraw(); }

std::vector<int> TAdvPatSet::HighlightSlots(int g) const {
    const pattern_chart::Geometry& chart = Charts[g];
    const int p = HighlightStore(g)->position();
    std::vector<int> red;
    // While the table is active the store holds a speed number, otherwise a step number. With
    // speed 5 in steps 2 and 4, step 1 empty and step 3 filled, position 5 marks slots 1 and 3,
    // since the empty step takes no slot.
    if (Actv111->isChecked()) {
        // Every step of the speed the table edits.
        for (int s = 0; s < Steps; ++s)
            if (p > 0 && StepSpeed(g, s) == p)
                if (const int slot = pattern_chart::SlotOfStep(chart, s + 1)) red.push_back(slot);
        return red;
    }
    // Position 0 or one above 8 has no slot, so nothing is drawn in red.
    if (const int slot = pattern_chart::SlotOfStep(chart, p)) red.push_back(slot);
    return red;
}

// ---- The Terminal button and Set

void TAdvPatSet::Button7Click() {
    ShowTerminalsBeside(this);
}

// ---- The frequency table

TAdvPatSet2* TAdvPatSet::FreqTable() const { return table_; }

double TAdvPatSet::LowerHz() const { return ll_->present() ? ll_->display() : 0; }

// Without an upper limit 1e9 hertz leaves practically any entry inside the range. The chart reads
// ulDmy instead, so this number never becomes its scale.
double TAdvPatSet::UpperHz() const { return ul_->present() ? ul_->display() : 1e9; }

void TAdvPatSet::SetSpeedText(int row, const QString& text) {
    if (row < 0 || row >= Speeds) return;
    PtnSetBuff.setCell(row, PatternGrid::Frequency, text);
    // Both flags are needed for the new text to be written: clearing the mark lets the speed
    // through the write condition, and the touched flag makes its value come from the text instead
    // of the stored number. The limits are not checked here; the table receives them through
    // lowerHz and upperHz.
    SpeedOutside[row] = false;
    SpeedTouched[row] = true;
}

void TAdvPatSet::Button1Click() {
    // Stays set after the table is closed, until AfterShow clears it, so entries taken from the
    // table are still written at Set.
    FreqTableUsed = true;
    // A window is built when the flag is off or the former one no longer exists; otherwise the
    // existing one is used again with its callbacks unchanged.
    if (!ModVsbl->isChecked() || !table_) {
        ModVsbl->setChecked(true);
        PatternRunHost host;
        // The window works on the same grid, not on a copy, so charts and written values see its
        // changes at once. The callbacks capture this dialog, which must therefore outlive their
        // use; it is also the owner of the window.
        host.grid = &PtnSetBuff;
        host.speedPresent = [this](int row) { return SpeedPresent(row); };
        host.modesPresent = [this] { return ModesPresent(); };
        host.modePresent = [this](int row) { return ModePresent(row); };
        host.contModePresent = [this](int row) { return ContModePresent(row); };
        host.contTimePresent = [this](int row) { return ContTimePresent(row); };
        host.lowerHz = [this] { return LowerHz(); };
        host.upperHz = [this] { return UpperHz(); };
        host.speedOutside = [this](int row) { return SpeedOutside[row]; };
        host.setSpeedText = [this](int row, const QString& text) { SetSpeedText(row, text); };
        // Only a group page's chart marks a speed.
        host.highlightSpeed = [this](int speed) {
            // Pages 2 to 5 are groups 0 to 3: on page 3 the store of index 1 is set. It is set
            // before the redraw because HighlightSlots reads it while painting.
            const int page = UpDown1->position();
            if (page < 2 || page > 5) return;
            HighlightStore(page - 2)->setPosition(speed);
            CalcGroupChart(page - 2);
            DrawGroupChart(page - 2);
        };
        host.modeNames = {f381cob1, f381cob2, f381cob3, f381cob4};
        host.contModeNames = f570cob1;
        host.contUnits = f570cob2;
        // The four hidden buttons passed from here on are flags shared by pointer, so the dialog
        // and the windows see the same state without further calls.
        host.modesWritten = f380Dmy;
        host.tableOpen = ModVsbl;
        host.modeWindowOpen = ModDVsbl;
        host.tableActive = Actv111;
        table_ = new TAdvPatSet2(this, std::move(host));
        AdvPatSet2 = table_;
    }
    // Reached for a new window and for one kept from before.
    dialogs::OpenBeside(table_, this);
}

// ---- Events and closing

void TAdvPatSet::done(int result) {
    TSettingDialog::done(result);
    // The base class may leave the dialog open, so its visibility is tested afterwards; the table
    // is closed only when the dialog has really gone.
    if (isVisible()) return;
    // The windows close with the dialog (the table closes its run-mode window).
    if (table_ && ModVsbl->isChecked()) table_->reject();
}

}  // namespace settings
