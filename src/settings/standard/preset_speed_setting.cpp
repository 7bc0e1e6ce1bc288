#include "settings/standard/preset_speed_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <functional>
#include <tuple>

#include "platform/ini_file.h"
#include "settings/standard/preset_speed_list.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/parameter_port.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"

using table::Io;
using namespace terminals;

namespace settings {

TStdTfPsSet* StdTfPsSet = nullptr;

namespace {

const char* const S = "Std10";
// An analog terminal found in analog use: grey, or sky blue where a combined key
// had found it (blue).
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

bool windowText(const QWidget* w) { return fontColour(w) == markColour(FontMark::WindowText); }

const TerminalVocabulary* vocabulary() { return TbFuncSet ? &TbFuncSet->Vocabulary() : nullptr; }

QString analogName(bool iType) {
    if (!TbFuncSet) return {};
    const QString n = (iType ? TbFuncSet->IValTB_Label : TbFuncSet->VValTB_Label)->text();
    return NamesTerminal(n) ? n : QString();
}

bool relationsOn() { return TbFuncSet && TbFuncSet->Relations->isChecked(); }

// A terminal combo that tells the dialog before its list drops down.
class TerminalCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    void showPopup() override {
        if (dropDown) dropDown();
        QComboBox::showPopup();
    }
};

}  // namespace

QString TStdTfPsSet::SpeedComNo(int i) {
    return QStringLiteral("%1").arg(i <= 7 ? 17 + i : 279 + i, 4, 10, QLatin1Char('0'));
}

TStdTfPsSet::TStdTfPsSet(QWidget* owner) : TSettingDialog(owner, "StdTfPsSet", WizardRole::Middle) {
    BuildComponents();
    // The limits and the command mode are read for the dialog's own rules; the
    // speeds are shown in the frequency holder. Set writes them itself, in its
    // own order, so none is written by the base.
    const auto never = [] { return false; };
    ul_ = &Bind<ValueBound>("0012");
    ll_ = &Bind<ValueBound>("0013");
    runMode_ = &Bind<ValueBound>("0003");
    for (Bound* b : {ul_, ll_, runMode_}) b->writeWhen(never);
    for (int i = 1; i <= Speeds; ++i) {
        speed_[i - 1] = &Bind<ValueBound>(SpeedComNo(i));
        speed_[i - 1]->writeWhen(never).showWith([this, i](Bound& b) { ShowSpeed(i, b); });
    }
    UseButtons(BtnSet, BtnNext, BtnBack, Button19);
    UseHelpContext(14);
    UseCaptions({{"", S, "Form"},           {"Label2", S, "Label1"},    {"GroupBox1", S, "Group1"},
                 {"Label1", S, "Label11"},   {"Label3", S, "Label12"},   {"Label4", S, "Label13"},
                 {"Label6", S, "Label14"},   {"GroupBox2", S, "Group2"}, {"CheckBox1", S, "Check21"},
                 {"CheckBox2", S, "Check22"}, {"CheckBox3", S, "Check23"}, {"CheckBox4", S, "Check24"},
                 {"BtnSet", S, "Button1"},   {"BtnBack", S, "Button2"},  {"BtnNext", S, "Button3"},
                 {"Button19", S, "Button4"}, {"BtnTBSet", S, "Button5"}});
    FormCreate();
}

TStdTfPsSet::~TStdTfPsSet() {
    if (FrqList) delete FrqList.data();
    if (StdTfPsSet == this) StdTfPsSet = nullptr;
}

void TStdTfPsSet::BuildComponents() {
    using ui::create;
    setWindowTitle("Preset-speed setting");
    resize(631, 376);
    setMinimumSize(631, 376);

    Bevel1 = create<QFrame>(this, "Bevel1", {162, 14, 456, 257});
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    PaintBox1 = create<ui::ChartCanvas>(this, "PaintBox1", {164, 16, 452, 253});
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { PaintChart(p); });

    Label2 = create<QLabel>(this, "Label2", {8, 12, 148, 17}, "Number of Preset-speed");
    UsePsEdit = create<QLineEdit>(this, "UsePsEdit", {8, 32, 49, 21});
    UpDown1 = create<ui::UpDown>(this, "UpDown1");
    UpDown1->setAssociate(UsePsEdit);
    UpDown1->setRange(0, 15);
    UpDown1->setPosition(0);

    GroupBox1 = create<QGroupBox>(this, "GroupBox1", {8, 60, 148, 184}, "Terminal setting");
    const char* labelNames[4] = {"Label1", "Label3", "Label4", "Label6"};
    const char* comboNames[4] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
    for (int k = 0; k < 4; ++k) {
        SsLabel[k] = create<QLabel>(GroupBox1, labelNames[k], {8, 18 + 40 * k, 132, 17},
                                    QStringLiteral("Terminal #%1 (S%1)").arg(k + 1));
        auto* combo = create<TerminalCombo>(GroupBox1, comboNames[k], {8, 35 + 40 * k, 132, 21});
        combo->dropDown = [this, k] { ComboBoxDropDown(k); };
        SsCombo[k] = combo;
        SsCombo[k]->setMaxVisibleItems(9);
        SsCombo[k]->installEventFilter(this);
        connect(SsCombo[k], &QComboBox::activated, this, [this, k](int) { ComboBoxChange(k); });
    }
    Label1 = SsLabel[0], Label3 = SsLabel[1], Label4 = SsLabel[2], Label6 = SsLabel[3];
    ComboBox1 = SsCombo[0], ComboBox2 = SsCombo[1], ComboBox3 = SsCombo[2], ComboBox4 = SsCombo[3];

    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 250, 148, 110}, "Show preset-speed");
    const char* boxNames[4] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    for (int k = 0; k < 4; ++k) {
        SsOnBox[k] = create<QCheckBox>(GroupBox2, boxNames[k], {8, 18 + 22 * k, 132, 20},
                                       QStringLiteral("Terminal #%1 ON").arg(k + 1));
        connect(SsOnBox[k], &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    }
    CheckBox1 = SsOnBox[0], CheckBox2 = SsOnBox[1], CheckBox3 = SsOnBox[2], CheckBox4 = SsOnBox[3];

    for (int i = 0; i < Speeds; ++i) {
        const QByteArray name = "Btn" + QByteArray::number(i + 1);
        // 26 wide (not 22) so that two digits fit; the plateaus stand 29 apart.
        Btn[i] = create<QPushButton>(this, name.constData(), {164 + 11 + 29 * i, 274, 26, 25}, QString::number(i + 1));
        Btn[i]->setAutoDefault(false);
        Btn[i]->setFocusPolicy(Qt::TabFocus);
        connect(Btn[i], &QPushButton::clicked, this, [this, i] { BtnClick(i + 1); });
    }
    std::tie(Btn1, Btn2, Btn3, Btn4, Btn5, Btn6, Btn7, Btn8, Btn9, Btn10, Btn11, Btn12, Btn13, Btn14, Btn15) =
        std::tuple_cat(std::tie(Btn[0], Btn[1], Btn[2], Btn[3], Btn[4], Btn[5], Btn[6], Btn[7]),
                       std::tie(Btn[8], Btn[9], Btn[10], Btn[11], Btn[12], Btn[13], Btn[14]));

    BtnTBSet = create<QPushButton>(this, "BtnTBSet", {164, 340, 75, 25}, "Terminal");
    connect(BtnTBSet, &QPushButton::clicked, this, [this] { BtnTBSetClick(); });
    BtnBack = create<QPushButton>(this, "BtnBack", {381, 340, 75, 25}, "<< Back");
    BtnSet = create<QPushButton>(this, "BtnSet", {461, 340, 75, 25}, "Set");
    BtnNext = create<QPushButton>(this, "BtnNext", {461, 340, 75, 25}, "Next >>");
    Button19 = create<QPushButton>(this, "Button19", {541, 340, 75, 25}, "Cancel");

    // The hidden holders.
    ulDmy = create<QLineEdit>(this, "ulDmy", {0, 0, 0, 0}, "100");
    llDmy = create<QLineEdit>(this, "llDmy", {0, 0, 0, 0}, "100");
    Edit1 = create<QLineEdit>(this, "Edit1", {0, 0, 0, 0});
    SlctPs = create<ui::UpDown>(this, "SlctPs");
    SlctPs->setAssociate(Edit1);
    SlctPs->setRange(0, 15);
    SlctPs->setPosition(0);
    const char* dispNames[4] = {"S1Disp", "S2Disp", "S3Disp", "S4Disp"};
    const char* udNames[4] = {"S1ud", "S2ud", "S3ud", "S4ud"};
    std::array<QLineEdit*, 4> disp{};
    for (int k = 0; k < 4; ++k) {
        disp[k] = create<QLineEdit>(this, dispNames[k], {0, 0, 0, 0});
        SsUd[k] = create<ui::UpDown>(this, udNames[k]);
        SsUd[k]->setAssociate(disp[k]);
        SsUd[k]->setRange(0, 1000);
        SsUd[k]->setPosition(999);
        disp[k]->hide();
        SsUd[k]->hide();
    }
    S1Disp = disp[0], S2Disp = disp[1], S3Disp = disp[2], S4Disp = disp[3];
    S1ud = SsUd[0], S2ud = SsUd[1], S3ud = SsUd[2], S4ud = SsUd[3];
    FrqVsbl = create<QCheckBox>(this, "FrqVsbl", {0, 0, 0, 0});
    FreqCBox = create<QComboBox>(this, "FreqCBox", {0, 0, 0, 0});
    for (int i = 0; i < 16; ++i) FreqCBox->addItem(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{ulDmy, llDmy, Edit1, SlctPs, FrqVsbl, FreqCBox}) w->hide();

    UsePsEdit->installEventFilter(this);
    connect(UpDown1, &ui::UpDown::clicked, this, [this](bool) { UsePsEditExit(); });
}

void TStdTfPsSet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    const platform::IniFile info(store::TypeIni);
    for (int k = 0; k < 4; ++k)
        SsFuncCode[k] = info.readInteger("Parameter Info", QStringLiteral("TB(SS%1+)").arg(k + 1), 999);

    // Each combo lists the terminals that can take its function.
    const TerminalVocabulary* v = vocabulary();
    const TerminalAssignment assignment = RunAssignment();
    const QStringList names = v ? v->InputTBName : QStringList();
    for (int k = 0; k < 4; ++k) {
        SsCombo[k]->clear();
        SsCombo[k]->addItems(names);
        for (int item = int(names.size()) - 1; item >= 0; --item)
            assignment.pruneTerminalItem(SsCombo[k], item, SsFuncCode[k]);
        SsLastItem[k] = SsCombo[k]->count() - 1;
    }
    for (QCheckBox* c : SsOnBox) c->setChecked(false);

    ParameterPort& port = TerminalParameters();
    const int f110 = port.find(QStringLiteral("0110"));
    for (int k = 0; k < 4; ++k) {
        const bool has = SsFuncCode[k] != 999;
        SsParaIndex[k] = has ? f110 : -1;
        if (has) {
            SsScale[k] = f110 >= 0 ? port.mul(f110) : 1;
            UpDown1->setMaximum((1 << (k + 1)) - 1);
        }
        SsCombo[k]->setEnabled(has);
        if (k == 0) {
            UsePsEdit->setEnabled(has);
            UpDown1->setEnabled(has);
        }
    }
    UlIndex = ul_->index;
    UlScale = ul_->scale;
    LlIndex = ll_->index;
    LlScale = ll_->scale;
    RunModeIndex = runMode_->index;
    static const int inputs[10] = {110, 111, 112, 113, 114, 115, 116, 117, 118, 108};
    for (int r = 0; r < 10; ++r) InputParaIndex[r] = port.find(QStringLiteral("%1").arg(inputs[r], 4, 10, QLatin1Char('0')));
    for (int i = 0; i < Speeds; ++i) {
        PsIndex[i] = speed_[i]->index;
        PsScale[i] = speed_[i]->scale;
        Btn[i]->setEnabled(PsIndex[i] >= 0);
    }
    SlctPs->setPosition(0);
    FrqVsbl->setChecked(false);
}

// ---- Showing

void TStdTfPsSet::ShowSpeed(int i, Bound& b) { PsRaw[i - 1] = b.raw; }

double TStdTfPsSet::UpperHz() const {
    if (UlIndex >= 0) return UlRaw / UlScale;
    return table::TypedNumber(ulDmy->text()).value_or(100);
}

double TStdTfPsSet::LowerHz() const { return LlIndex >= 0 ? LlRaw / LlScale : 0; }

void TStdTfPsSet::AfterShow() {
    UlRaw = ul_->raw;
    LlRaw = ll_->raw;
    RunModeRaw = int(qint16(quint16(store::Clamped<qint64>(runMode_->raw))));
    if (UlIndex >= 0) ulDmy->setText(QString::number(UlRaw / UlScale, 'f', 1));
    if (LlIndex >= 0) llDmy->setText(QString::number(LlRaw / LlScale, 'f', 1));
    for (int i = 0; i < Speeds; ++i) {
        if (PsIndex[i] < 0) continue;
        // Shown as stored: a speed outside the limits is marked, never clamped.
        const double hz = PsRaw[i] / PsScale[i];
        PsOutside[i] = (UlIndex >= 0 && PsRaw[i] * UlScale > UlRaw * PsScale[i]) ||
                       (LlIndex >= 0 && PsRaw[i] * LlScale < LlRaw * PsScale[i]);
        FreqCBox->setItemText(i, QString::number(hz, 'f', 1));
    }
    TbInitPending = true;
}

void TStdTfPsSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    StdTfPsSet = this;
    // The first activation follows the showing; done here so that it never waits
    // for the window system.
    FormActivate();
}

bool TStdTfPsSet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return TSettingDialog::event(e);
}

void TStdTfPsSet::FormActivate() {
    if (!TbInitPending || activating_) return;
    activating_ = true;
    const bool online = Io().LinkOnline();
    RunAssignment().loadCurrentInputCodes(TerminalParameters(), online);
    const TerminalVocabulary* v = vocabulary();
    const QString iName = analogName(true), vName = analogName(false);
    int pattern = 0;
    for (int k = 0; k < 4; ++k) {
        QComboBox* combo = SsCombo[k];
        ui::UpDown* ud = SsUd[k];
        const FoundFunction f = SsFuncCode[k] == 999
                                    ? FoundFunction{}
                                    : RunAssignment().findTerminalOfFunction(QStringLiteral("SS%1+").arg(k + 1));
        if (f.code > ud->maximum()) ud->setMaximum(f.code);
        ud->setPosition(f.code);
        setFontMark(combo, f.mark);
        const QString name = v ? itemAt(v->InputTBName, f.row) : QString();
        const int item = f.row >= 0 ? combo->findText(name, Qt::MatchExactly) : -1;
        SsRow[k] = item >= 0 ? f.row : -1;
        if (SsRow[k] >= 0) pattern |= 1 << k;
        TerminalItem[k] = item;
        if (item < 0) {
            // No terminal carries the function (or none the combo lists).
            ud->setPosition(999);
            combo->setCurrentIndex(-1);
            ComboBoxExit(k);
            continue;
        }
        combo->setCurrentIndex(item);
        const QString code = QString::number(ud->position());
        buffers::setCell(Side::Input, buffers::PendingCol, f.row, code);
        if (v && v->TBFuncPairs && buffers::cell(Side::Input, buffers::CurrentCol, f.row) != code)
            ud->setPosition(ud->position() + 1);
        SsModeII[k] = RunAnalogModes().readAnalogContactMode(online, name, QStringLiteral("CII"));
        SsModeVI[k] = RunAnalogModes().readAnalogContactMode(online, name, QStringLiteral("CVI"));
        if ((!iName.isEmpty() && name == iName && !SsModeII[k].startsWith('1')) ||
            (!vName.isEmpty() && name == vName && !SsModeVI[k].startsWith('1')))
            setMarkColour(combo, fontColour(combo) == markColour(FontMark::Blue) ? SkyBlue : markColour(FontMark::BtnShadow));
    }
    SsPattern = pattern;
    UpDown1->setPosition(SsPattern);
    UsePsEditExit();
    TbInitPending = false;
    CalcPsChart();
    DrawPsChart();
    QPushButton* def = InWizard() ? BtnNext : BtnSet;
    if (def->isVisible()) def->setFocus();
    activating_ = false;
}

// ---- The speed count

int TStdTfPsSet::SpeedsEnabledBy(int n) {
    if (n >= 8) return 15;
    if (n >= 4) return 7;
    if (n >= 2) return 3;
    return n == 1 ? 1 : 0;
}

int TStdTfPsSet::SpeedCount() const { return UpDown1->position(); }

bool TStdTfPsSet::UsePsEditExit() {
    const table::EntryResult r = Io().CheckRange(UsePsEdit->text(), UpDown1->minimum(), UpDown1->maximum());
    // The count is a whole number.
    const table::EntryResult whole =
        r.ok() && r.value != std::trunc(r.value) ? table::EntryResult{table::Entry::NotANumber, r.value} : r;
    Io().Report(whole, UsePsEdit);
    if (!whole.ok()) return false;
    const int n = int(whole.value);
    UpDown1->setPosition(n);
    const int terminals = n >= 8 ? 4 : n >= 4 ? 3 : n >= 2 ? 2 : n;
    for (int k = 0; k < 4; ++k) {
        const bool on = k < terminals;
        SsLabel[k]->setEnabled(on);
        SsOnBox[k]->setEnabled(on);
        // A function the type lacks has no terminal to choose.
        SsCombo[k]->setEnabled(on && SsFuncCode[k] != 999);
    }
    const int speeds = SpeedsEnabledBy(n);
    for (int i = 0; i < Speeds; ++i) Btn[i]->setEnabled(i < speeds);
    if (FrqVsbl->isChecked() && FrqList) FrqList->RefreshRows();
    return true;
}

// ---- Terminal combos

int TStdTfPsSet::ComboRow(int k) const {
    const TerminalVocabulary* v = vocabulary();
    const QString text = SsCombo[k]->currentText();
    if (!v || text.isEmpty() || text == store::MsgNoMatch) return -1;
    if (SsCombo[k]->findText(text, Qt::MatchExactly) < 0) return -1;
    return v->inputRowOfName(text);
}

void TStdTfPsSet::UpdateAnalogState(int k) {
    const QString text = SsCombo[k]->currentText();
    const QString pair = QStringLiteral("1") + (relationsOn() ? QStringLiteral("0") : QStringLiteral("-"));
    QString state = AnalogInputState.leftJustified(4, QLatin1Char('-'));
    if (!analogName(true).isEmpty() && text == analogName(true)) state.replace(0, 2, pair);
    else if (!analogName(false).isEmpty() && text == analogName(false)) state.replace(2, 2, pair);
    else return;
    AnalogInputState = state;
    ShowAnalogInputState();
}

void TStdTfPsSet::ComboBoxChange(int k) {
    QComboBox* combo = SsCombo[k];
    const QString text = combo->currentText();
    const bool iType = !analogName(true).isEmpty() && text == analogName(true);
    const bool vType = !analogName(false).isEmpty() && text == analogName(false);
    if (iType || vType) {
        // The analog terminal must work as a contact input.
        TbFuncSet->LastMdfRadioGroup->setItemIndex(iType ? 0 : 1);
        (iType ? TbFuncSet->VIARadioGroup : TbFuncSet->VIBRadioGroup)->setItemIndex(1);
        if (!TbFuncSet->ConfirmAnalogTerminalMode()) {
            combo->setCurrentIndex(TerminalItem[k]);
            if (TerminalItem[k] < 0) ComboBoxExit(k);
            return;
        }
    }
    const int row = ComboRow(k);
    if (row >= 0) {
        RunAssignment().assignInputTerminal(row, TerminalItem[k], SsFuncCode[k], SsLastItem[k]);
        if (buffers::pending(Side::Input, row) == SsFuncCode[k]) {
            TerminalItem[k] = combo->findText(text, Qt::MatchExactly);
            SsRow[k] = row;
            const TerminalVocabulary* v = vocabulary();
            SsParaIndex[k] = TerminalParameter(TerminalParameters(), itemAt(v->InputTB, row));
        } else if (TerminalItem[k] > SsLastItem[k]) {
            TerminalItem[k] = -1;
        }
    }
    if (combo->currentIndex() == TerminalItem[k]) {
        SsUd[k]->setPosition(SsFuncCode[k]);
        setFontMark(combo, FontMark::WindowText);
    }
    UpdateAnalogState(k);
    if (TerminalItem[k] >= 0) combo->setCurrentIndex(TerminalItem[k]);
    else {
        combo->setCurrentIndex(-1);
        ComboBoxExit(k);
    }
}

void TStdTfPsSet::ComboBoxDropDown(int k) {
    QComboBox* combo = SsCombo[k];
    if (combo->count() <= SsLastItem[k] + 1) return;
    // The placeholder is no choice: the list offers terminals only.
    const QSignalBlocker block(combo);
    if (combo->currentIndex() > SsLastItem[k]) combo->setCurrentIndex(-1);
    combo->removeItem(SsLastItem[k] + 1);
}

void TStdTfPsSet::ComboBoxEnter(int k) { TerminalItem[k] = SsCombo[k]->currentIndex(); }

void TStdTfPsSet::ComboBoxExit(int k) {
    QComboBox* combo = SsCombo[k];
    if (combo->currentIndex() < 0) {
        // No terminal: the placeholder after the last terminal.
        const QSignalBlocker block(combo);
        if (combo->count() <= SsLastItem[k] + 1) combo->addItem(store::MsgNoMatch);
        combo->setCurrentIndex(SsLastItem[k] + 1);
        return;
    }
    RunAssignment().warnDuplicateInputFunction(ComboRow(k));
}

// ---- Speeds, boxes and the Terminal button

QString TStdTfPsSet::SpeedText(int i) const { return FreqCBox->itemText(i - 1); }

void TStdTfPsSet::SetSpeedText(int i, const QString& text) {
    FreqCBox->setItemText(i - 1, text);
    PsOutside[i - 1] = false;
}

int TStdTfPsSet::SelectedSpeed() const { return SlctPs->position(); }

void TStdTfPsSet::BtnClick(int speed) {
    SlctPs->setPosition(speed);
    CalcPsChart();
    if (!FrqVsbl->isChecked() || !FrqList) {
        FrqVsbl->setChecked(true);
        FrqList = new TStdFrqSet(this);
        StdFrqSet = FrqList;
    }
    FrqList->show();
    FrqList->raise();
    FrqList->activateWindow();
    FrqList->FormActivate();
}

void TStdTfPsSet::CheckBoxClick() {
    int s = 0;
    for (int k = 0; k < 4; ++k)
        if (SsOnBox[k]->isChecked()) s |= 1 << k;
    SlctPs->setPosition(s);
    CalcPsChart();
    DrawPsChart();
}

void TStdTfPsSet::BtnTBSetClick() {
    buffers::resetPending();
    // Every combo that names a terminal hands its code over, the first terminal
    // of the list too; the placeholder names none.
    for (int k = 0; k < 4; ++k) {
        const int row = ComboRow(k);
        if (row >= 0) TerminalAssignment::handOver(Side::Input, row, SsUd[k]->position());
    }
    TbInitPending = false;
    ShowTerminalsBeside();
}

QString TStdTfPsSet::NumToBinStr(const QString& number) {
    qint64 n = number.trimmed().toLongLong();
    QString out;
    while (n != 0) {
        out.prepend(QChar('0' + int(n % 2 < 0 ? -(n % 2) : n % 2)));
        n /= 2;
    }
    while (out.size() < 8) out.prepend('0');
    return out;
}

// ---- Set

bool TStdTfPsSet::CheckOwnEntries() {
    // A row typed in the list and not yet taken is checked like any entry (before
    // the count, whose check refreshes the rows).
    if (FrqVsbl->isChecked() && FrqList && !FrqList->AcceptPendingRows()) return false;
    if (SsFuncCode[0] != 999 && !UsePsEditExit()) return false;
    // Two enabled combos on one terminal.
    QString clash;
    for (int a = 0; a < 3; ++a) {
        if (!SsCombo[a]->isEnabled() || ComboRow(a) < 0) continue;
        for (int b = a + 1; b < 4; ++b)
            if (SsCombo[b]->isEnabled() && SsCombo[b]->currentText() == SsCombo[a]->currentText())
                clash = SsCombo[a]->currentText();
    }
    if (!clash.isEmpty()) {
        ui::messageBox(store::Msg(100) + clash + store::Msg(101), store::MsgCaption, ui::MsgIcon::Warning,
                       ui::MsgButtons::Ok);
        table::SetDoneFlag = false;
        return false;
    }
    return true;
}

void TStdTfPsSet::BeforeWrites() {
    const QString w = QStringLiteral("W");
    const QString iName = analogName(true), vName = analogName(false);
    const QString logic = relationsOn() ? QStringLiteral("0") : QStringLiteral("-");
    // The analog input state of the first combo that names an analog terminal.
    for (int k = 0; k < 4; ++k) {
        const QString text = SsCombo[k]->currentText();
        if (!SsCombo[k]->isEnabled() || !windowText(SsCombo[k])) continue;
        if ((!iName.isEmpty() && text == iName) || (!vName.isEmpty() && text == vName)) {
            UpdateAnalogState(k);
            break;
        }
    }
    if (RunModeIndex >= 0 && RunModeRaw != 0 && UsePsEdit->text().trimmed() != QLatin1String("0")) {
        const ui::MsgResult answer = ui::messageBox(store::Msg(69) + "\n" + store::Msg(70), store::MsgCaption,
                                                    ui::MsgIcon::Warning, ui::MsgButtons::YesNo);
        ui::processMessages();
        if (answer == ui::MsgResult::Yes) Io().Write(Online, RunModeIndex, w, 0);
    }
    buffers::resetPending();
    std::array<int, 4> rows{-1, -1, -1, -1};
    const TerminalVocabulary* v = vocabulary();
    for (int k = 0; k < 4; ++k) {
        if (!SsCombo[k]->isEnabled()) continue;
        rows[k] = ComboRow(k);
        if (rows[k] < 0) continue;
        buffers::setCell(Side::Input, buffers::PendingCol, rows[k], QString::number(SsUd[k]->position()));
        SsParaIndex[k] = TerminalParameter(TerminalParameters(), itemAt(v->InputTB, rows[k]));
        if (!windowText(SsCombo[k])) continue;
        const QString text = SsCombo[k]->currentText();
        if (!iName.isEmpty() && text == iName)
            RunAnalogModes().writeAnalogContactMode(Online, w, text, QStringLiteral("CII"), logic);
        else if (!vName.isEmpty() && text == vName)
            RunAnalogModes().writeAnalogContactMode(Online, w, text, QStringLiteral("CVI"), logic);
    }
    for (int k = 0; k < 4; ++k)
        if (rows[k] >= 0 && SsParaIndex[k] >= 0)
            Io().Write(Online, SsParaIndex[k], w, std::round(SsUd[k]->position() * SsScale[k]));
    for (int i = 0; i < Speeds; ++i) {
        // A stored speed outside the limits stays as it is until a value of the
        // person's replaces it.
        if (!Btn[i]->isEnabled() || PsIndex[i] < 0 || PsOutside[i]) continue;
        const std::optional<double> hz = table::TypedNumber(SpeedText(i + 1));
        if (hz) Io().Write(Online, PsIndex[i], w, std::round(*hz * PsScale[i]));
    }
}

// ---- Closing

void TStdTfPsSet::done(int result) {
    TSettingDialog::done(result);
    if (!isVisible()) FormClose();
}

void TStdTfPsSet::FormClose() {
    if (FrqVsbl->isChecked() && FrqList) FrqList->close();
    TbInitPending = false;
}

// ---- Events

bool TStdTfPsSet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == UsePsEdit) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                UsePsEditExit();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            QWidget* to = QApplication::focusWidget();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to != Button19 &&
                to != BtnBack && UsePsEdit->isEnabled())
                UsePsEditExit();
        }
    }
    for (int k = 0; k < 4; ++k) {
        if (watched != SsCombo[k]) continue;
        if (e->type() == QEvent::FocusIn) ComboBoxEnter(k);
        else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
                 static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            ComboBoxExit(k);
    }
    return TSettingDialog::eventFilter(watched, e);
}

// ---- The chart

void TStdTfPsSet::CalcPsChart() {
    UlHz = float(table::TypedNumber(ulDmy->text()).value_or(0));
    for (int i = 0; i < Speeds; ++i) {
        if (PsIndex[i] < 0) continue;
        PsHz[i] = float(table::TypedNumber(SpeedText(i + 1)).value_or(0));
        Btn[i]->setToolTip(QString::number(double(PsHz[i]), 'g', 7) + QStringLiteral("Hz"));
    }
    const int w = PaintBox1->width(), h = PaintBox1->height();
    ChartRect = QRect(0, 0, w, h);
    Chart = CalcPresetSpeedChart(w, h, UlHz, PsHz);
    for (int i = 0; i < Speeds; ++i) {
        QFont f = Btn[i]->font();
        f.setBold(false);
        // A stored speed outside the limits is marked until it is replaced.
        f.setItalic(PsOutside[i]);
        Btn[i]->setFont(f);
        setFontMark(Btn[i], FontMark::WindowText);
    }
    const int s = SelectedSpeed();
    if (s >= 1 && s <= Speeds) {
        const QString bits = NumToBinStr(QString::number(s));
        for (int k = 0; k < 4; ++k) SsOnBox[k]->setChecked(bits[7 - k] == QLatin1Char('1'));
        QFont f = Btn[s - 1]->font();
        f.setBold(true);
        Btn[s - 1]->setFont(f);
        setMarkColour(Btn[s - 1], ui::chart::Red);
    }
}

void TStdTfPsSet::DrawPsChart() { PaintBox1->redraw(); }

void TStdTfPsSet::SetChartPen(ui::ChartPainter& p, bool red, int width) const {
    p.setPen(red ? ui::chart::Red : ui::chart::Black, width, ui::PenStyle::Solid, ui::PenMode::Copy);
}

void TStdTfPsSet::PaintChart(ui::ChartPainter& p) const {
    const double w = Chart.ChartWidth, h = Chart.ChartHeight, wp = Chart.PlateauWidth;
    // Clear, axes, guides, profile.
    p.fillRect(ChartRect.left(), ChartRect.top(), ChartRect.right() + 1, ChartRect.bottom() + 1, ui::chart::White);
    SetChartPen(p, false, 2);
    p.moveTo(0, 0);
    p.lineTo(0, h);
    p.lineTo(w, h);
    p.setPen(ui::chart::Black, 1, ui::PenStyle::Dotted, ui::PenMode::Copy);
    for (int i = 1; i <= Speeds; ++i) p.line(Chart.ChartPoint[i].x(), h, Chart.ChartPoint[i].x(), Chart.ChartPoint[i].y());
    SetChartPen(p, false, 2);
    p.moveTo(Chart.ChartPoint[0]);
    for (int i = 1; i <= Speeds; ++i) {
        const QPointF pt = Chart.ChartPoint[i];
        p.lineTo(pt);
        p.lineTo(pt.x() + wp, pt.y());
    }
    p.lineTo(Chart.ChartPoint[16]);
    const int s = SelectedSpeed();
    if (s >= 1 && s <= Speeds) {
        SetChartPen(p, true, 2);
        const QPointF pt = Chart.ChartPoint[s];
        p.line(pt.x(), pt.y(), pt.x() + wp, pt.y());
    }
}

void TStdTfPsSet::resizeEvent(QResizeEvent* e) {
    TSettingDialog::resizeEvent(e);
    // The chart follows all four edges; the speed buttons and the button row the bottom.
    const int dw = width() - 631, dh = height() - 376;
    Bevel1->setGeometry(162, 14, 456 + dw, 257 + dh);
    PaintBox1->setGeometry(164, 16, 452 + dw, 253 + dh);
    for (QPushButton* b : Btn) b->move(b->x(), 274 + dh);
    for (QPushButton* b : {BtnTBSet, BtnBack, BtnSet, BtnNext, Button19}) b->move(b->x(), 340 + dh);
    BtnBack->move(381 + dw, BtnBack->y());
    BtnSet->move(461 + dw, BtnSet->y());
    BtnNext->move(461 + dw, BtnNext->y());
    Button19->move(541 + dw, Button19->y());
    CalcPsChart();
    MoveButtons();
}

void TStdTfPsSet::MoveButtons() {
    for (int i = 0; i < Speeds; ++i)
        Btn[i]->move(PaintBox1->x() + int(Chart.ChartPoint[i + 1].x()), Btn[i]->y());
}

}  // namespace settings
