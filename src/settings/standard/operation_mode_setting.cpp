#include "settings/standard/operation_mode_setting.h"

#include <QApplication>
#include <QButtonGroup>
#include <algorithm>
#include <QSignalBlocker>
#include <cmath>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/chart_canvas.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "ui/page_control.h"
#include "ui/up_down.h"

using namespace store;
using table::Io;
using terminals::buffers::CurrentCol;
using terminals::buffers::PendingCol;
using terminals::Side;

namespace settings {

ui::LazyForm<TStdInvSet> StdInvSet;

namespace {

const char* const S1 = "Std3-1";
const char* const S2 = "Std3-2";
const char* const S3 = "Std3-3";
constexpr int None = 999;  // a function, value or code the type lacks

const terminals::TerminalVocabulary& vocab() { return terminals::RunVocabulary(); }

int typeInfo(const char* key) {
    return platform::IniFile(TypeIni).readInteger(QStringLiteral("Parameter Info"), QString::fromLatin1(key), None);
}

// The fmod codes of the signals in the radio order VI, II, RR, RX.
std::array<int, 4> signalCodes() {
    using namespace terminals;
    return {FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX};
}

}  // namespace

TStdInvSet::TStdInvSet(QWidget* owner) : TSettingDialog(owner, "StdInvSet", WizardRole::Middle) {
    BuildComponents();
    DeclareParameters();
    DeclareEnabling();
    DeclareWritePlan();
    UseButtons(BtnSet, BtnNext, BtnBack, Button4);
    UseHelpContext(12);
    UseCaptions({{"", S1, "Form"},
                 {"TabSheet1", S1, "Tab"},
                 {"RadioButton7", S1, "Radio1"},
                 {"GroupBox1", S1, "Group1"},
                 {"RadioButton3", S1, "Radio11"},
                 {"RadioButton4", S1, "Radio12"},
                 {"RadioButton8", S1, "Radio13"},
                 {"Label6", S1, "Label11"},
                 {"Label7", S1, "Label12"},
                 {"GroupBox6", S1, "Group2"},
                 {"RadioButton5", S1, "Radio21"},
                 {"RadioButton6", S1, "Radio22"},
                 {"GroupBox2", S1, "Group3"},
                 {"RadioButton22", S1, "Radio31"},
                 {"RadioButton23", S1, "Radio32"},
                 {"RadioButton24", S1, "Radio33"},
                 {"TabSheet2", S2, "Tab"},
                 {"RadioButton11", S2, "Radio1"},
                 {"RadioButton12", S2, "Radio2"},
                 {"RadioButton13", S2, "Radio3"},
                 {"RadioButton9", S2, "Radio4"},
                 {"GroupBox5", S2, "Group1"},
                 {"RadioButton2", S2, "Radio11"},
                 {"Label5", S2, "Label11"},
                 {"Label1", S2, "Label12"},
                 {"RadioButton1", S2, "Radio12"},
                 {"Label3", S2, "Label21"},
                 {"Label4", S2, "Label22"},
                 {"TabSheet3", S3, "Tab"},
                 {"GroupBox3", S3, "Group1"},
                 {"Button3", S3, "Button1"},
                 {"GroupBox4", S3, "Group2"},
                 {"Button8", S3, "Button1"},
                 {"BtnSet", S1, "Button1"},
                 {"BtnBack", S1, "Button2"},
                 {"BtnNext", S1, "Button3"},
                 {"Button4", S1, "Button4"},
                 {"BtnTBSet", S1, "Button5"}});
    // Next writes the page it leaves and turns to the next one.
    NextWritesEachPage = true;
    FormCreate();
}

void TStdInvSet::BuildComponents() {
    using ui::create;
    resize(380, 376);
    setMinimumSize(380, 376);
    PageControl1 = create<QTabWidget>(this, "PageControl1", {8, 8, 364, 326});
    ui::compactTabs(PageControl1);
    TabSheet1 = create<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = create<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = create<QWidget>(nullptr, "TabSheet3");
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3}) PageControl1->addTab(page, QString());
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { seenPage_ = std::max(seenPage_, index); });

    // Operation.
    RadioButton7 = create<QRadioButton>(TabSheet1, "RadioButton7", {8, 6, 336, 20});
    GroupBox1 = create<QGroupBox>(TabSheet1, "GroupBox1", {24, 28, 324, 48});
    RadioButton3 = create<QRadioButton>(GroupBox1, "RadioButton3", {12, 20, 148, 20});
    RadioButton4 = create<QRadioButton>(GroupBox1, "RadioButton4", {164, 20, 152, 20});
    RadioButton8 = create<QRadioButton>(TabSheet1, "RadioButton8", {8, 82, 336, 20});
    Label6 = create<QLabel>(TabSheet1, "Label6", {32, 108, 176, 17});
    ComboBox6 = create<TerminalCombo>(TabSheet1, "ComboBox6", {212, 106, 136, 21});
    Label7 = create<QLabel>(TabSheet1, "Label7", {32, 136, 176, 17});
    ComboBox5 = create<TerminalCombo>(TabSheet1, "ComboBox5", {212, 134, 136, 21});
    GroupBox6 = create<QGroupBox>(TabSheet1, "GroupBox6", {24, 162, 324, 48});
    RadioButton5 = create<QRadioButton>(GroupBox6, "RadioButton5", {12, 20, 148, 20});
    RadioButton6 = create<QRadioButton>(GroupBox6, "RadioButton6", {164, 20, 152, 20});
    GroupBox2 = create<QGroupBox>(TabSheet1, "GroupBox2", {8, 218, 340, 72});
    RadioButton22 = create<QRadioButton>(GroupBox2, "RadioButton22", {12, 20, 320, 20});
    RadioButton23 = create<QRadioButton>(GroupBox2, "RadioButton23", {12, 44, 156, 20});
    RadioButton24 = create<QRadioButton>(GroupBox2, "RadioButton24", {172, 44, 160, 20});
    RadioButton8->setChecked(true);
    RadioButton3->setChecked(true);
    RadioButton5->setChecked(true);
    RadioButton22->setChecked(true);
    // The codes written to the forward and reverse terminals, held out of sight.
    FDisp = create<QLineEdit>(TabSheet1, "FDisp", {0, 0, 0, 0});
    RDisp = create<QLineEdit>(TabSheet1, "RDisp", {0, 0, 0, 0});
    Fud = create<ui::UpDown>(TabSheet1, "Fud");
    Rud = create<ui::UpDown>(TabSheet1, "Rud");

    // Frequency.
    RadioButton11 = create<QRadioButton>(TabSheet2, "RadioButton11", {8, 6, 336, 20});
    RadioButton12 = create<QRadioButton>(TabSheet2, "RadioButton12", {8, 28, 336, 20});
    RadioButton13 = create<QRadioButton>(TabSheet2, "RadioButton13", {8, 50, 336, 20});
    RadioButton9 = create<QRadioButton>(TabSheet2, "RadioButton9", {8, 72, 336, 20});
    GroupBox5 = create<QGroupBox>(TabSheet2, "GroupBox5", {24, 96, 324, 194});
    RadioButton2 = create<QRadioButton>(GroupBox5, "RadioButton2", {12, 20, 304, 20});
    Label5 = create<QLabel>(GroupBox5, "Label5", {32, 46, 148, 17});
    ComboBox4 = create<TerminalCombo>(GroupBox5, "ComboBox4", {184, 44, 128, 21});
    Label1 = create<QLabel>(GroupBox5, "Label1", {32, 70, 284, 17});
    RadioButton1 = create<QRadioButton>(GroupBox5, "RadioButton1", {12, 96, 304, 20});
    Label3 = create<QLabel>(GroupBox5, "Label3", {32, 124, 148, 17});
    f208Disp = create<QLineEdit>(GroupBox5, "f208Disp", {184, 122, 64, 21});
    f208ud = create<ui::UpDown>(GroupBox5, "f208ud");
    f208ud->setAssociate(f208Disp);
    f208ud->setRange(1, 400);
    Label4 = create<QLabel>(GroupBox5, "Label4", {32, 154, 148, 17});
    ComboBox3 = create<QComboBox>(GroupBox5, "ComboBox3", {184, 152, 128, 21});
    RadioButton11->setChecked(true);
    RadioButton2->setChecked(true);
    FCHGDisp = create<QLineEdit>(TabSheet2, "FCHGDisp", {0, 0, 0, 0});
    FCHGud = create<ui::UpDown>(TabSheet2, "FCHGud");

    for (QLineEdit* e : {FDisp, RDisp, FCHGDisp}) e->hide();
    for (ui::UpDown* ud : {Fud, Rud, FCHGud}) {
        ud->setAssociate(ud == Fud ? FDisp : ud == Rud ? RDisp : FCHGDisp);
        ud->setRange(0, 1000);
        ud->setPosition(None);
        ud->hide();
    }

    // Analog input.
    GroupBox3 = create<QGroupBox>(TabSheet3, "GroupBox3", {8, 6, 168, 286});
    GroupBox4 = create<QGroupBox>(TabSheet3, "GroupBox4", {182, 6, 168, 286});
    const char* names1[] = {"RadioButton14", "RadioButton15", "RadioButton16", "RadioButton17"};
    const char* names2[] = {"RadioButton18", "RadioButton19", "RadioButton20", "RadioButton21"};
    for (int k = 0; k < 4; ++k) {
        Signal1Radio[k] = create<QRadioButton>(GroupBox3, names1[k], {10, 20 + 22 * k, 152, 20});
        Signal2Radio[k] = create<QRadioButton>(GroupBox4, names2[k], {10, 20 + 22 * k, 152, 20});
    }
    RadioButton14 = Signal1Radio[0], RadioButton15 = Signal1Radio[1];
    RadioButton16 = Signal1Radio[2], RadioButton17 = Signal1Radio[3];
    RadioButton18 = Signal2Radio[0], RadioButton19 = Signal2Radio[1];
    RadioButton20 = Signal2Radio[2], RadioButton21 = Signal2Radio[3];
    PaintBox1 = create<ui::ChartCanvas>(GroupBox3, "PaintBox1", {10, 112, 148, 132});
    PaintBox2 = create<ui::ChartCanvas>(GroupBox4, "PaintBox2", {10, 112, 148, 132});
    Button3 = create<QPushButton>(GroupBox3, "Button3", {34, 252, 100, 25});
    Button8 = create<QPushButton>(GroupBox4, "Button8", {34, 252, 100, 25});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { paintAnalogChart(1, p); });
    PaintBox2->setPaintHandler([this](ui::ChartPainter& p) { paintAnalogChart(2, p); });

    BtnTBSet = create<QPushButton>(this, "BtnTBSet", {8, 342, 88, 25});
    BtnBack = create<QPushButton>(this, "BtnBack", {136, 342, 75, 25});
    BtnSet = create<QPushButton>(this, "BtnSet", {216, 342, 75, 25});
    BtnNext = create<QPushButton>(this, "BtnNext", {216, 342, 75, 25});
    Button4 = create<QPushButton>(this, "Button4", {296, 342, 75, 25});
    BtnTBSet->setAutoDefault(false);

    // The radios placed on a page beside group boxes with radios of their own get
    // a group each, so that each choice excludes only its own.
    for (const QList<QRadioButton*>& radios : {QList<QRadioButton*>{RadioButton7, RadioButton8},
                                               QList<QRadioButton*>{RadioButton11, RadioButton12, RadioButton13, RadioButton9}}) {
        auto* group = new QButtonGroup(this);
        for (QRadioButton* r : radios) group->addButton(r);
    }
    // The mode radios stand for no parameter of their own: a click weighs the enabling again.
    for (QRadioButton* r : {RadioButton7, RadioButton8, RadioButton11, RadioButton12, RadioButton13, RadioButton9,
                            RadioButton2, RadioButton1})
        connect(r, &QRadioButton::clicked, this, [this] { UpdateEnabled(); });
    for (QRadioButton* r : {RadioButton13, RadioButton9})
        connect(r, &QRadioButton::clicked, this, [this] { ChooseSignalsIfNone(); });
    for (int k = 0; k < 4; ++k)
        for (QRadioButton* r : {Signal1Radio[k], Signal2Radio[k]})
            connect(r, &QRadioButton::clicked, this, [this, r] { RadioButton14Click(r, true); });
    connect(Button3, &QPushButton::clicked, this, &TStdInvSet::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &TStdInvSet::Button8Click);
    connect(BtnTBSet, &QPushButton::clicked, this, &TStdInvSet::BtnTBSetClick);
}

TStdInvSet::~TStdInvSet() = default;

void TStdInvSet::DeclareParameters() {
    // The values are worked out and written by the dialog's own rules (BeforeWrites);
    // the bindings find and read them.
    const auto value = [this](const char* comNo) -> Bound* { return &Bind<InputBound>(QString::fromLatin1(comNo)); };
    p0003_ = value("0003");
    p0008_ = value("0008");
    p0105_ = value("0105");
    p0311_ = value("0311");
    p0004_ = value("0004");
    p0200_ = value("0200");
    p0011_ = value("0011");
    p0207_ = value("0207");
    // The terminal combos; a choice by keys counts, and the analog use chosen on
    // the Analog input page wins over a terminal's contact mode.
    const auto function = [this](QComboBox* combo, const char* name, ui::UpDown* holder, int page) {
        auto& c = Bind<terminals::TerminalFunctionCombo>(combo, QString::fromLatin1(name), holder);
        c.searchesFirstTerminal(true).marksAnalogUse(false).changesOnIndex();
        // Entering and leaving follow the person, not the activation's own moves.
        c.enteredByDialog();
        MarkWhileFocused(combo, [this, &c](bool in) {
            if (!Activating()) in ? c.enter() : c.exit();
        });
        c.contactModeWhen([this, page] { return pageWritten(page) && !AnalogUseChosen; });
        c.afterChoice([this](const QString& name) {
            if (GetAnalogTerminalState(name).startsWith(QLatin1Char('1'))) AnalogUseChosen = false;
        });
        return &c;
    };
    FRun = function(ComboBox6, "F+", Fud, 0);
    RRun = function(ComboBox5, "R+", Rud, 0);
    Switching = function(ComboBox4, "FCHG+", FCHGud, 1);
    // The switching frequency is written last, and only with its own choice.
    // Checked against its own limits, 0 to the maximum frequency, not the arrows' range.
    p0208_ = &Bind<EditBound>("0208", f208Disp, f208ud).decimals(1).whenAbsent(1.0);
    p0208_->disables({}).writeWhen([this] {
        return pageWritten(1) && RadioButton9->isChecked() && RadioButton9->isEnabled() &&
               !(ComboBox4->isEnabled() && Switching->row() >= 0) && f208Disp->isEnabled();
    });
    // The chart points, read at activation (again after the terminal dialog).
    static const char* const pointNumbers[] = {"0201", "0202", "0203", "0204", "0210", "0211",
                                               "0212", "0213", "0216", "0217", "0218", "0219"};
    for (int p = 0; p < 12; ++p) {
        points_[p] = &Bind<InputBound>(QString::fromLatin1(pointNumbers[p])).notRead();
    }
    // The terminals' function parameters go out in 0110's scale.
    p0110_ = &Bind<InputBound>("0110").notRead();
}

void TStdInvSet::DeclareEnabling() {
    const auto present = [](const Bound* b) { return [b] { return b->present(); }; };
    const auto panel = [this] { return RadioButton7->isChecked(); };
    const auto two = [this] { return RadioButton9->isChecked(); };
    const auto contact = [this] { return RadioButton2->isChecked(); };
    // Operation: the direction with the panel, the terminals and their priority with the terminal block.
    EnableWhen({RadioButton7, RadioButton8}, present(p0003_));
    EnableWhen({RadioButton22, RadioButton23, RadioButton24}, present(p0311_));
    EnableWhen({RadioButton3, RadioButton4}, [=, this] { return panel() && p0008_->present(); });
    EnableWhen({Label6, ComboBox6}, [=, this] { return !panel() && FRun->available(); });
    EnableWhen({Label7, ComboBox5}, [=, this] { return !panel() && RRun->available(); });
    EnableWhen({RadioButton5, RadioButton6}, [=, this] { return !panel() && p0105_->present(); });
    // Frequency: the modes the type names; with two commands, the switching by a
    // terminal or at a frequency.
    EnableWhen({RadioButton11}, [this] { return p0004_->present() && terminals::FmodP != None; });
    EnableWhen({RadioButton12}, [this] { return p0004_->present() && terminals::FmodV != None; });
    EnableWhen({RadioButton13}, present(p0004_));
    EnableWhen({RadioButton9}, [this] { return p0004_->present() && p0200_->present(); });
    EnableWhen({RadioButton2}, [=, this] { return two() && p0200_->present() && F200Value != None; });
    EnableWhen({RadioButton1}, [=, this] { return two() && p0200_->present() && p0208_->present(); });
    EnableWhen({Label5, ComboBox4, Label1}, [=, this] { return two() && contact() && Switching->available(); });
    EnableWhen({Label3, f208Disp, f208ud, Label4, ComboBox3},
               [=, this] { return two() && !contact() && p0208_->present(); });
    // Analog input: command 1 with one or two commands, command 2 with two; a
    // signal where the type names it, its code and its points.
    const std::array<int, 4> codes = signalCodes();
    for (int g : {1, 2}) {
        const auto on = [this, g] { return RadioButton9->isChecked() || (g == 1 && RadioButton13->isChecked()); };
        EnableWhen({g == 1 ? Button3 : Button8, g == 1 ? PaintBox1 : PaintBox2}, on);
        for (int k = 0; k < 4; ++k) {
            QRadioButton* r = (g == 1 ? Signal1Radio : Signal2Radio)[k];
            const Bound* first = points_[size_t(k < 2 ? 0 : k - 1) * 4];
            EnableWhen({r}, [=] { return on() && codes[k] != None && !r->text().isEmpty() && first->present(); });
        }
    }
}

void TStdInvSet::DeclareWritePlan() {
    // The values in the order Set writes them; a value the type marks absent, or
    // worked out as None, is never written. A radio pair left as shown writes
    // back the value read.
    const auto choice = [this](const Bound* b, int which, double display) -> std::optional<double> {
        return choices()[which] == shownChoices_[which] ? b->raw / b->scale : display;
    };
    // The frequency values: as worked out, but back as read while the Frequency
    // page's choices are as shown (a stored code that no choice names is kept).
    const auto worked = [this](const Bound* b, double display) -> std::optional<double> {
        if (display == None) return std::nullopt;
        return heldNamesShown_ && frequencyChoices() == shownFrequency_ ? b->raw / b->scale : display;
    };
    // A terminal's function parameter, chosen when Set runs.
    const auto terminal = [this](int index, int code) -> std::optional<dialogs::ParaWrite> {
        if (index < 0 || code == None) return std::nullopt;
        return dialogs::ParaWrite{index, code * p0110_->scale};
    };
    const auto page0 = [this] { return pageWritten(0); };
    const auto panel = [this] { return RadioButton7->isChecked(); };
    const auto two = [this] { return pageWritten(1) && RadioButton9->isChecked() && RadioButton9->isEnabled(); };
    Plan()
        // The analog terminals that became frequency inputs work as analog inputs again.
        .run([this] {
            for (const auto& [name, kind] : contactModes_)
                terminals::RunAnalogModes().writeAnalogContactMode(Online, QStringLiteral("W"), name, kind,
                                                                   QStringLiteral("-"), contactBase_);
        })
        .value(*p0003_, [=, this] { return choice(p0003_, 0, panel() ? 1 : 0); })
        .onlyIf(page0)
        .value(*p0311_, [=, this] { return choice(p0311_, 3, RadioButton23->isChecked() ? 1 : RadioButton24->isChecked() ? 2 : 0); })
        .onlyIf(page0)
        .value(*p0008_, [=, this] { return choice(p0008_, 1, RadioButton4->isChecked() ? 1 : 0); })
        .onlyIf([=] { return page0() && panel(); })
        .write([=, this] { return terminal(FRun->index, FRun->heldCode()); })
        .onlyIf([=, this] { return page0() && !panel() && FRun->row() >= 0 && ComboBox6->isEnabled(); })
        .write([=, this] { return terminal(RRun->index, RRun->heldCode()); })
        .onlyIf([=, this] { return page0() && !panel() && RRun->row() >= 0 && ComboBox5->isEnabled(); })
        .value(*p0105_, [=, this] { return choice(p0105_, 2, RadioButton6->isChecked() ? 1 : 0); })
        .onlyIf([=] { return page0() && !panel(); })
        .value(*p0004_, [=, this] { return worked(p0004_, mode1_); })
        .onlyIf([this] { return pageWritten(1); })
        .value(*p0200_, [=, this] { return worked(p0200_, priority_); })
        .onlyIf([=, this] {
            return two() || (pageWritten(1) && RadioButton13->isChecked() && RadioButton13->isEnabled());
        })
        .value(*p0207_, [=, this] { return worked(p0207_, mode2_); })
        .onlyIf(two)
        // The code held (its logic) until the person chooses the terminal, then the function's own.
        .write([=, this] { return terminal(Switching->index, Switching->heldCode()); })
        .onlyIf([=, this] { return two() && Switching->row() >= 0 && ComboBox4->isEnabled(); })
        // Otherwise the switching frequency follows, as the last write.
        .value(*p0208_);
}

// ---- loading

void TStdInvSet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    const terminals::TerminalVocabulary& v = vocab();
    // The codes, the terminals that can carry each function (the combos load
    // them) and the enabling they give (DeclareEnabling).
    terminals::FmodP = typeInfo("fmod(P)");
    terminals::FmodV = typeInfo("fmod(V)");
    // Switching by a terminal: its value of 0200 belongs to each type alone.
    F200Value = None;
    if (Switching->code() != None) F200Value = typeInfo("Flug(f200)");

    // 12: the signal names; a signal the type lacks has no radio (a captionless
    // radio would only puzzle).
    for (int k = 0; k < 4; ++k) {
        const QString caption = terminals::itemAt(v.FreqSig1, k);
        for (QRadioButton* r : {Signal1Radio[k], Signal2Radio[k]}) {
            r->setText(caption);
            r->setHidden(caption.isEmpty());
        }
    }

    // 14: the point parameters.
    for (Bound* b : points_) b->raw = 0;

    // 15.
    ChartsReady = false;
    AnalogUseChosen = false;
}

// ---- showing

void TStdInvSet::BeforeShow() {
    if (InvSetPage >= 1 && InvSetPage <= 3) PageControl1->setCurrentIndex(InvSetPage - 1);
    seenPage_ = PageControl1->currentIndex();
    BtnTBSet->setVisible(true);
}

void TStdInvSet::AfterShow() {
    // 4: run command, direction, priority, prohibition.
    (p0003_->present() && p0003_->raw != 0 ? RadioButton7 : RadioButton8)->setChecked(true);
    (p0008_->present() && p0008_->raw != 0 ? RadioButton4 : RadioButton3)->setChecked(true);
    (p0105_->present() && p0105_->raw != 0 ? RadioButton6 : RadioButton5)->setChecked(true);
    const int prohibition = p0311_->present() ? store::Clamped(p0311_->raw) : 0;
    (prohibition == 1 ? RadioButton23 : prohibition == 2 ? RadioButton24 : RadioButton22)->setChecked(true);
    // A value none of the radios names (0003 = 2, say) is kept unless the person chooses.
    shownChoices_ = choices();

    // 5: the switching frequency, its up-down up to the maximum frequency.
    if (p0208_->present()) {
        if (p0011_->present() && p0011_->display() >= 1) f208ud->setMaximum(store::Clamped(p0011_->display()));
        p0208_->setDisplay(p0208_->display());
    }

    // 6: the analog radios from the modes, compared unscaled.
    const std::array<int, 4> codes = signalCodes();
    const auto signalOf = [&codes](double raw) {
        // II, VI, RR, RX in this order of tests.
        for (int k : {1, 0, 2, 3})
            if (codes[k] != None && raw == codes[k]) return k;
        return -1;
    };
    // A group whose value names no signal shows none: an earlier visit's click is
    // no value of the inverter's.
    clearSignals(Signal1Radio);
    clearSignals(Signal2Radio);
    if (!p0200_->present()) {
        RadioButton14->setChecked(true);
        RadioButton19->setChecked(true);
    } else if (!p0207_->present()) {
        static const int pairs[4][2] = {{0, 2}, {1, 2}, {2, 0}, {3, 1}};  // VI, II, RR, RX with group 2
        const int k = signalOf(p0200_->raw);
        if (k >= 0) {
            Signal1Radio[pairs[k][0]]->setChecked(true);
            Signal2Radio[pairs[k][1]]->setChecked(true);
        }
    } else {
        if (const int k = signalOf(p0004_->raw); k >= 0) Signal1Radio[k]->setChecked(true);
        if (const int k = signalOf(p0207_->raw); k >= 0) Signal2Radio[k]->setChecked(true);
    }
    KeepNamedSignals();
    // An analog use chosen in an earlier visit does not count.
    AnalogUseChosen = false;

    // 7. (The combos wait for the activation: the base.)
    derived_.reset();
    switchingRow_ = -1;
    heldNamesShown_ = true;
}

TStdInvSet::FrequencyChoice TStdInvSet::derivedFrequency(bool* heldNamesIt) const {
    FrequencyChoice c;
    if (heldNamesIt) *heldNamesIt = true;
    const double mode1 = p0004_->raw;
    if (p0004_->present() && terminals::FmodV != None && mode1 == terminals::FmodV) {
        c.mode = RadioButton12;
    } else if (p0004_->present() && terminals::FmodP != None && mode1 == terminals::FmodP) {
        c.mode = RadioButton11;
    } else {
        c.mode = p0200_->present() && p0200_->raw == F200Value ? RadioButton9 : RadioButton13;
    }
    c.switching = Switching->foundRow() < 0 && p0208_->present() ? RadioButton1 : RadioButton2;
    if (Switching->row() < 0 && c.mode == RadioButton9) {
        // Two commands switched by a terminal that carries no switching: the
        // values held name another mode than the one shown.
        c.mode = RadioButton13;
        if (heldNamesIt) *heldNamesIt = false;
    }
    // Two commands switched at a frequency (the values Set writes for it) show
    // as such, so that Set without a change keeps them.
    if (c.mode == RadioButton13 && p0200_->present() && p0207_->present() && p0208_->present() &&
        (p0200_->raw == 2 || p0200_->raw == 3)) {
        c.mode = RadioButton9;
        c.switching = RadioButton1;
        c.below = p0200_->raw == 3 ? 0 : 1;
    }
    return c;
}

TStdInvSet::FrequencyChoice TStdInvSet::frequencyShown(int below) const {
    FrequencyChoice c;
    for (QRadioButton* r : {RadioButton11, RadioButton12, RadioButton13, RadioButton9})
        if (r->isChecked()) c.mode = r;
    c.switching = RadioButton1->isChecked() ? RadioButton1 : RadioButton2->isChecked() ? RadioButton2 : nullptr;
    c.below = below;
    return c;
}

void TStdInvSet::showFrequency(const FrequencyChoice& c) {
    if (c.mode) c.mode->setChecked(true);
    if (c.switching) c.switching->setChecked(true);
}

void TStdInvSet::clearSignals(const std::array<QRadioButton*, 4>& group) {
    for (QRadioButton* r : group) {
        if (!r->isChecked()) continue;
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TStdInvSet::AfterActivate() {
    const bool online = ActivationOnline();
    // ComboBox3 is filled anew below: its item as the person left it.
    int below = std::max(ComboBox3->currentIndex(), 0);
    // The combos are on their functions' terminals as they are now. The
    // frequency radios follow the values read and the switching terminal
    // found: at the showing's activation, and later while the person has left
    // them as they were derived and what they are derived from changed (the
    // terminal dialog's Set moved the switching function). A choice of the
    // person's stands; only two commands switched by a terminal fall back to
    // one command once that Set left no terminal switching.
    bool heldNamesIt = true;
    const FrequencyChoice now = derivedFrequency(&heldNamesIt);
    if (!derived_ || frequencyShown(below) == *derived_) {
        showFrequency(now);
        below = now.below;
        // Set writes what the mode shown writes where the values held name another.
        heldNamesShown_ = heldNamesIt;
        if (derived_ && now != *derived_) {
            // What the inverter holds now is what is shown: Set without a
            // change writes it back.
            const std::array<int, 10> choices = frequencyChoices();
            std::copy_n(choices.begin(), 8, shownFrequency_.begin());
            shownFrequency_[6] = below;
        }
    } else if (RadioButton9->isChecked() && RadioButton2->isChecked() && switchingRow_ >= 0 &&
               Switching->row() < 0) {
        RadioButton13->setChecked(true);
    }
    // The switching combo as it followed the terminals is as the inverter holds it.
    if (derived_) shownFrequency_[7] = ComboBox4->currentIndex();
    derived_ = now;
    switchingRow_ = Switching->row();
    UpdateEnabled();
    // A signal the person chose on this visit, here or on the terminal dialog's
    // analog page; otherwise the radios stay as shown.
    for (int g : {0, 1})
        if (const std::optional<int> k = terminals::Terminals().chosenSignal(g); k && *k >= 0 && *k < 4)
            (g == 0 ? Signal1Radio : Signal2Radio)[size_t(*k)]->setChecked(true);
    KeepNamedSignals();
    ReadBindings({points_.begin(), points_.end()}, online);
    ChartsReady = true;
    RadioButton14Click(RadioButton14);
    if (below < ComboBox3->count()) ComboBox3->setCurrentIndex(below);
    (InWizard() ? BtnNext : BtnSet)->setFocus();
}

bool TStdInvSet::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) leftFor_ = QApplication::activeWindow();
    const bool handled = TSettingDialog::event(e);
    // As the showing and its activation left them.
    if (e->type() == QEvent::Show) shownFrequency_ = frequencyChoices();
    return handled;
}

bool TStdInvSet::ReactivatesNow() {
    // Back from the terminal dialog: both views of the terminals agree again.
    // Coming back from a message box reloads nothing.
    QWidget* from = std::exchange(leftFor_, nullptr);
    return from && from == terminals::TbFuncSet;
}

// ---- analog input

void TStdInvSet::KeepNamedSignals() {
    // A signal the type does not name has no caption: it is never the chosen one.
    for (const auto& group : {Signal1Radio, Signal2Radio})
        for (QRadioButton* r : group)
            if (r->isChecked() && r->text().isEmpty()) clearSignals(group);
}

int TStdInvSet::checkedSignal(int group) const {
    const auto& radios = group == 1 ? Signal1Radio : Signal2Radio;
    for (int k = 0; k < 4; ++k)
        if (radios[k]->isChecked()) return k;
    return -1;
}

int TStdInvSet::signalCode(int group) const {
    const int k = checkedSignal(group);
    return k < 0 ? None : signalCodes()[k];
}

void TStdInvSet::ChooseSignalsIfNone() {
    // A terminal command chosen over a source that named no signal (the panel,
    // the potentiometer) takes the first signal the type offers, so that Set
    // writes a code that means the terminal command.
    const auto first = [](const std::array<QRadioButton*, 4>& group, int except) -> QRadioButton* {
        for (int k = 0; k < 4; ++k)
            if (k != except && group[k]->isEnabled() && !group[k]->isHidden()) return group[k];
        return nullptr;
    };
    if (checkedSignal(1) < 0)
        if (QRadioButton* r = first(Signal1Radio, -1)) {
            r->setChecked(true);
            RadioButton14Click(r);
        }
    if (RadioButton9->isChecked() && checkedSignal(2) < 0)
        if (QRadioButton* r = first(Signal2Radio, checkedSignal(1))) {
            r->setChecked(true);
            RadioButton14Click(r);
        }
}

void TStdInvSet::RadioButton14Click(QRadioButton* sender, bool byPerson) {
    // A group without a signal names none (not the one an earlier visit left).
    const int k1 = checkedSignal(1), k2 = checkedSignal(2);
    Signal1Name = k1 >= 0 ? Signal1Radio[k1]->text() : QString();
    Signal2Name = k2 >= 0 ? Signal2Radio[k2]->text() : QString();
    ComboBox3->clear();
    ComboBox3->addItems({Signal1Name, Signal2Name});
    ComboBox3->setCurrentIndex(0);
    if (!ChartsReady) return;
    for (int c : {1, 2}) {
        CalcAnalogChart(c);
        DrawAnalogChart(c);
    }
    // Only the person's choice of a signal makes its terminal an analog input:
    // what the showing selects changes no mode.
    const bool first = std::find(Signal1Radio.begin(), Signal1Radio.end(), sender) != Signal1Radio.end();
    // The person's choice is the visit's: the terminal dialog's analog page shows it.
    if (byPerson && sender && sender->isChecked())
        if (const int k = checkedSignal(first ? 1 : 2); k >= 0) terminals::Terminals().chooseSignal(first ? 0 : 1, k);
    if (byPerson && GetAnalogTerminalState(first ? Signal1Name : Signal2Name).startsWith(QLatin1Char('1')))
        AnalogUseChosen = true;
}

void TStdInvSet::CalcAnalogChart(int chart) {
    if (!ChartsReady) return;
    const int k = checkedSignal(chart);
    if (k < 0) return;
    const int family = k < 2 ? 0 : k - 1;
    const auto display = [this, family](int j) { return points_[family * 4 + j]->display(); };
    // Inputs are percent of the signal's range: 10 V, 20 mA, or ±10 V.
    const double inputScale = k == 1 ? 0.2 : 0.1;
    const double full = p0011_->present() ? p0011_->display() : 0;
    ui::ChartCanvas* box = chart == 1 ? PaintBox1 : PaintBox2;
    terminals::CalcTwoPointChart({terminals::SignalKind(k), display(0) * inputScale, display(1),
                                  display(2) * inputScale, display(3), full, box->width(), box->height()},
                                 chart_[chart - 1]);
}

void TStdInvSet::DrawAnalogChart(int chart) { (chart == 1 ? PaintBox1 : PaintBox2)->redraw(); }

void TStdInvSet::ClearAnalogChart(int chart) {
    ui::ChartCanvas* box = chart == 1 ? PaintBox1 : PaintBox2;
    const int w = box->width(), h = box->height();
    box->drawOver([w, h](ui::ChartPainter& p) { p.fillRect(0, 0, w, h); });
}

void TStdInvSet::paintAnalogChart(int chart, ui::ChartPainter& p) const {
    const terminals::TwoPointChart& s = chart_[chart - 1];
    if (!ChartsReady || checkedSignal(chart) < 0 || s.plotWidth <= 0) {
        const ui::ChartCanvas* box = chart == 1 ? PaintBox1 : PaintBox2;
        p.fillRect(0, 0, box->width(), box->height());
        return;
    }
    terminals::PaintTwoPointChart(p, s);
}

// ---- buttons

void TStdInvSet::Button3Click() {
    terminals::ShowAnalogAdjustment(std::max(checkedSignal(1), 0), this);
}

void TStdInvSet::Button8Click() {
    terminals::ShowAnalogAdjustment(5 + std::max(checkedSignal(2), 0), this);
}

void TStdInvSet::BtnTBSetClick() {
    terminals::ShowTerminalsBeside(this);
}

bool TStdInvSet::f208DispExit() { return !p0208_->present() || p0208_->validate(true); }

// ---- Set and the wizard's pages

bool TStdInvSet::pageWritten(int page) const { return !InWizard() || page <= seenPage_; }

void TStdInvSet::BeforeWrites() {
    const terminals::TerminalVocabulary& v = vocab();

    // 3. The analog terminals chosen as frequency inputs: the state their modes
    // are written over, the value's with each of them in analog use.
    {
        QString s = terminals::RunAnalogModes().state();
        const auto chosen = [](QRadioButton* r, const QString& terminal) {
            return r->isEnabled() && r->isChecked() && terminals::NamesTerminal(terminal) && r->text().contains(terminal);
        };
        if (chosen(RadioButton14, v.IValTB) || chosen(RadioButton15, v.IValTB) || chosen(RadioButton18, v.IValTB) ||
            chosen(RadioButton19, v.IValTB))
            s.replace(0, 2, QStringLiteral("0-"));
        if (chosen(RadioButton16, v.VValTB) || chosen(RadioButton20, v.VValTB)) s.replace(2, 2, QStringLiteral("0-"));
        contactBase_ = s;
    }

    // 4, 5. The assignments become pending and a terminal chosen for a function
    // works as a contact input: the base, before the plan's first step.

    // 6, 7, 8. The values the plan writes (None: not written).
    const bool has0207 = p0207_->present();
    const int signal1 = signalCode(1), signal2 = signalCode(2);
    mode1_ = priority_ = mode2_ = None;
    contactModes_.clear();
    const bool one = RadioButton13->isChecked(), two = RadioButton9->isChecked();
    const auto analogUse = [&](int group) {
        if (!AnalogUseChosen || !pageWritten(2)) return;
        const int k = checkedSignal(group);
        QRadioButton* r = k >= 0 ? (group == 1 ? Signal1Radio : Signal2Radio)[k] : nullptr;
        if (!r || !r->isEnabled() || k == 3) return;
        QString kind = QStringLiteral("II");
        if (k == 2 || (k == 0 && v.IValTB == v.VValTB)) kind = QStringLiteral("VI");
        contactModes_.push_back({r->text(), kind});
    };
    if (RadioButton12->isChecked() && terminals::FmodV != None) {
        mode1_ = terminals::FmodV;
    } else if (RadioButton11->isChecked() && terminals::FmodP != None) {
        mode1_ = terminals::FmodP;
    } else if (one || two) {
        if (has0207) {
            mode1_ = signal1;
            priority_ = 0;
        } else {
            mode1_ = 0;
            priority_ = signal1;
        }
        analogUse(1);
        if (two) {
            if (has0207) {
                mode2_ = signal2;
                analogUse(2);
            }
            if (RadioButton2->isChecked() && RadioButton2->isEnabled()) priority_ = F200Value;
            else if (RadioButton1->isChecked() && RadioButton1->isEnabled()) priority_ = ComboBox3->currentIndex() == 0 ? 3 : 2;
            else priority_ = None;
        }
    }
    // 9. The writes follow the plan (DeclareWritePlan).
}

std::array<int, 10> TStdInvSet::frequencyChoices() const {
    return {RadioButton11->isChecked(), RadioButton12->isChecked(), RadioButton13->isChecked(),
            RadioButton9->isChecked(),  RadioButton1->isChecked(),  RadioButton2->isChecked(),
            ComboBox3->currentIndex(),  ComboBox4->currentIndex(),  checkedSignal(1),
            checkedSignal(2)};
}

std::array<int, 4> TStdInvSet::choices() const {
    return {RadioButton7->isChecked(), RadioButton4->isChecked(), RadioButton6->isChecked(),
            RadioButton23->isChecked() ? 1 : RadioButton24->isChecked() ? 2 : 0};
}

bool TStdInvSet::StepForward() {
    if (PageControl1->currentIndex() >= PageControl1->count() - 1) return false;
    PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
    return true;
}

bool TStdInvSet::StepBack() {
    if (PageControl1->currentIndex() <= 0) return false;
    PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    return true;
}

// ---- the terminal routines every dialog uses

int TStdInvSet::FindTerminalOfFunction(const QString& name, ui::UpDown* upDown, QComboBox* combo) {
    const terminals::FoundFunction f = terminals::RunAssignment().findTerminalOfFunction(name);
    if (upDown) {
        if (f.code > upDown->maximum()) upDown->setMaximum(f.code);
        if (f.code < upDown->minimum()) upDown->setMinimum(f.code);
        upDown->setPosition(f.code);
    }
    terminals::setFontMark(combo, f.mark);
    return f.row;
}

int TStdInvSet::AssignInputTerminal(int row, int previous, int code, int last) {
    return terminals::RunAssignment().assignInputTerminal(row, previous, code, last);
}

int TStdInvSet::AssignOutputTerminal(int row, int previous, int code, int last) {
    return terminals::RunAssignment().assignOutputTerminal(row, previous, code, last);
}

void TStdInvSet::WarnDuplicateInputFunction(int row) { terminals::RunAssignment().warnDuplicateInputFunction(row); }

void TStdInvSet::WarnDuplicateOutputFunction(int row) {
    terminals::RunAssignment().warnDuplicateOutputFunction(row);
}

void TStdInvSet::PruneTerminalItem(QComboBox* combo, int row, int code) {
    terminals::RunAssignment().pruneTerminalItem(combo, row, code);
}

QString TStdInvSet::ReadAnalogContactMode(bool online, const QString& name, const QString& kind) {
    return terminals::RunAnalogModes().readAnalogContactMode(online, name, kind);
}

void TStdInvSet::WriteAnalogContactMode(bool online, const QString& command, const QString& name,
                                        const QString& kind, const QString& logic) {
    terminals::RunAnalogModes().writeAnalogContactMode(online, command, name, kind, logic);
}

QString TStdInvSet::GetAnalogTerminalState(const QString& name) {
    return terminals::RunAnalogModes().getAnalogTerminalState(name);
}

}  // namespace settings
