/*
 * Edits the number of preset speeds, the four terminal functions that select them and the fifteen
 * frequencies, and draws the frequencies as a step chart. Values read go into PsRaw and from
 * there, as text with one decimal, into FreqCBox, which the chart, the list window and the writing
 * of changed speeds share. SlctPs holds the selected speed for the buttons, the terminal boxes,
 * the list and the chart alike. The position of UpDown1 is the count that decides which terminals
 * and speeds are open. CalcPsChart has to run before a redraw, because painting uses only the
 * geometry it stored.
 */
#include "settings/standard/preset_speed_setting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <functional>
#include <tuple>

#include "dialogs/beside_window.h"
#include "platform/ini_file.h"
#include "settings/standard/preset_speed_list.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_combo.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/message_box.h"
#include "table/value_format.h"

using table::Io;
using namespace terminals;

namespace settings {

TStdTfPsSet* StdTfPsSet = nullptr;

namespace {

const char* const S = "Std10";

// The speed terminals a count of preset speeds needs.
int TerminalsFor(int n) { return n >= 8 ? 4 : n >= 4 ? 3 : n >= 2 ? 2 : n; }

}  // namespace

// The numbers are not continuous: speeds 1 to 7 give 0018 to 0024, speeds 8 to 15 give 0287 to
// 0294. Zeros pad them to four digits.
QString TStdTfPsSet::SpeedComNo(int i) {
    return QStringLiteral("%1").arg(i <= 7 ? 17 + i : 279 + i, 4, 10, QLatin1Char('0'));
}

TStdTfPsSet::TStdTfPsSet(QWidget* owner) : TSettingDialog(owner, "StdTfPsSet", WizardRole::Middle) {
    BuildComponents();
    // The limits and the command mode are read for the dialog's own rules.
    ul_ = &Bind<InputBound>("0012");
    ll_ = &Bind<InputBound>("0013");
    runMode_ = &Bind<InputBound>("0003");
    Bind<CheckedEdit>(UsePsEdit, [this](bool report) { return UsePsEditExit(report); }, UpDown1);
    for (int k = 0; k < 4; ++k) {
        ss_[k] = &Bind<TerminalFunctionCombo>(SsCombo[k], QStringLiteral("SS%1+").arg(k + 1), SsUd[k]);
    }
    // The speeds are shown in the frequency holder and written from it; a speed
    // the person left as read is written back as read, one the person changed
    // (a row's entry taken, an arrow) as shown, even where the text is the same.
    for (int i = 1; i <= Speeds; ++i) {
        speed_[i - 1] = &Bind<ValueBound>(SpeedComNo(i));
        speed_[i - 1]
            ->showWith([this, i](Bound& b) { ShowSpeed(i, b); })
            .unscaled()
            .valueWith([this, i]() -> std::optional<double> {
                // The result is in the parameter's own units: a text of 12.5 at a scale of 100
                // becomes 1250. Rounding removes the small fraction the multiplication can leave.
                // An untouched speed returns its raw value, so the one-decimal text never costs it
                // any digits.
                Bound& b = *speed_[i - 1];
                if (!speedTouched_[i - 1]) return b.raw;
                const std::optional<double> hz = table::TypedNumber(SpeedText(i));
                if (!hz) return std::nullopt;
                return std::round(*hz * b.scale);
            })
            // A stored speed outside the limits stays as it is until a value of the
            // person's replaces it.
            .writeWhen([this, i] { return Btn[i - 1]->isEnabled() && !PsOutside[i - 1]; });
    }
    // The count opens the terminals and the speeds it needs; a function the type
    // lacks has no terminal to choose, a speed it lacks no button.
    EnableWhen({UsePsEdit, UpDown1}, [this] { return ss_[0]->available(); });
    // A count of 5 opens terminals 1 to 3. The label and the box follow the count alone; the combo
    // also needs its function to be available.
    for (int k = 0; k < 4; ++k) {
        EnableWhen({SsLabel[k], SsOnBox[k]}, [this, k] { return k < TerminalsFor(SpeedCount()); });
        EnableWhen({SsCombo[k]}, [this, k] { return k < TerminalsFor(SpeedCount()) && ss_[k]->available(); });
    }
    for (int i = 0; i < Speeds; ++i)
        EnableWhen({Btn[i]}, [this, i] { return PsIndex[i] >= 0 && i < SpeedsEnabledBy(SpeedCount()); });
    QList<Bound*> speeds;
    for (Bound* b : speed_) speeds << b;
    // The value 0 is the one AskRunFromTerminals takes as already in place, so a run mode that was
    // read as 0 raises no question.
    Plan()
        // The run command moves to the terminals when the person agrees.
        .value(*runMode_, [] { return 0.0; })
        .onlyIf([this] { return AskRunFromTerminals(); })
        .groups()
        .values({ss_[0], ss_[1], ss_[2], ss_[3]})
        .values(speeds);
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
    // The list's callbacks capture this dialog and use its members, so the list is deleted here,
    // while those members still exist.
    if (FrqList) delete FrqList.data();
    // Cleared only while it still points here: another dialog shown in the meantime has put itself
    // in the global and must stay there.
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
        SsCombo[k] = create<FunctionComboBox>(GroupBox1, comboNames[k], {8, 35 + 40 * k, 132, 21});
        SsCombo[k]->setMaxVisibleItems(9);
    }
    // The single names and the array entries point to the same widgets, here and for the boxes,
    // buttons and holders below, so a change through one is seen through the other.
    Label1 = SsLabel[0], Label3 = SsLabel[1], Label4 = SsLabel[2], Label6 = SsLabel[3];
    ComboBox1 = SsCombo[0], ComboBox2 = SsCombo[1], ComboBox3 = SsCombo[2], ComboBox4 = SsCombo[3];

    GroupBox2 = create<QGroupBox>(this, "GroupBox2", {8, 250, 148, 110}, "Show preset-speed");
    const char* boxNames[4] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    for (int k = 0; k < 4; ++k) {
        SsOnBox[k] = create<QCheckBox>(GroupBox2, boxNames[k], {8, 18 + 22 * k, 132, 20},
                                       QStringLiteral("Terminal #%1 ON").arg(k + 1));
        // Connected to clicked, not toggled: CalcPsChart sets these boxes itself with setChecked,
        // which emits toggled but not clicked. With toggled, each box it set would start
        // CheckBoxClick again while the boxes are only half updated.
        connect(SsOnBox[k], &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    }
    CheckBox1 = SsOnBox[0], CheckBox2 = SsOnBox[1], CheckBox3 = SsOnBox[2], CheckBox4 = SsOnBox[3];

    for (int i = 0; i < Speeds; ++i) {
        const QByteArray name = "Btn" + QByteArray::number(i + 1);
        // 26 wide (not 22) so that two digits fit; the plateaus stand 29 apart.
        Btn[i] = create<QPushButton>(this, name.constData(), {164 + 11 + 29 * i, 274, 26, 25}, QString::number(i + 1));
        // Qt makes push buttons in a dialog auto-default, so Enter could press a focused speed
        // button and open the list. With TabFocus below, a mouse click does not give the button
        // the focus either.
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
    // BtnSet and BtnNext share one rectangle, and AfterActivate chooses between them by
    // InWizard(). Their positions must stay the same, also in resizeEvent.
    BtnSet = create<QPushButton>(this, "BtnSet", {461, 340, 75, 25}, "Set");
    BtnNext = create<QPushButton>(this, "BtnNext", {461, 340, 75, 25}, "Next >>");
    Button19 = create<QPushButton>(this, "Button19", {541, 340, 75, 25}, "Cancel");

    // The hidden holders.
    ulDmy = create<QLineEdit>(this, "ulDmy", {0, 0, 0, 0}, "100");
    llDmy = create<QLineEdit>(this, "llDmy", {0, 0, 0, 0}, "100");
    Edit1 = create<QLineEdit>(this, "Edit1", {0, 0, 0, 0});
    SlctPs = create<ui::UpDown>(this, "SlctPs");
    SlctPs->setAssociate(Edit1);
    // Position 0 means that no speed is selected; 1 to 15 are the speeds.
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
    // Speed i is kept in item i - 1. The items must exist before AfterShow fills them, because
    // setItemText does nothing for an index without an item.
    for (int i = 0; i < 16; ++i) FreqCBox->addItem(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{ulDmy, llDmy, Edit1, SlctPs, FrqVsbl, FreqCBox}) w->hide();
}

void TStdTfPsSet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    for (QCheckBox* c : SsOnBox) c->setChecked(false);
    for (int k = 0; k < 4; ++k) {
        SsFuncCode[k] = ss_[k]->code();
        SsLastItem[k] = ss_[k]->lastItem();
        // Terminal k + 1 raises the largest count to 2^(k+1) - 1, so the last available one
        // decides: with terminals 1 to 3 the maximum goes 1, 3, 7 and stays at 7.
        if (ss_[k]->available()) UpDown1->setMaximum((1 << (k + 1)) - 1);
    }
    UlIndex = ul_->index;
    UlScale = ul_->scale;
    LlIndex = ll_->index;
    LlScale = ll_->scale;
    RunModeIndex = runMode_->index;
    for (int i = 0; i < Speeds; ++i) {
        PsIndex[i] = speed_[i]->index;
        PsScale[i] = speed_[i]->scale;
    }
    SlctPs->setPosition(0);
    FrqVsbl->setChecked(false);
}

// ---- Showing

void TStdTfPsSet::ShowSpeed(int i, Bound& b) { PsRaw[i - 1] = b.raw; }

// Taken from the raw value, not from ulDmy, which is rounded to one decimal: a limit of 59.97 Hz
// stays 59.97 here, while ulDmy shows 60.0. Only without the parameter does the holder's text
// count, and 100 if that is no number.
double TStdTfPsSet::UpperHz() const {
    if (UlIndex >= 0) return UlRaw / UlScale;
    return table::TypedNumber(ulDmy->text()).value_or(100);
}

double TStdTfPsSet::LowerHz() const { return LlIndex >= 0 ? LlRaw / LlScale : 0; }

void TStdTfPsSet::AfterShow() {
    UlRaw = ul_->raw;
    LlRaw = ll_->raw;
    // Keeps the low 16 bits as a signed number, so 65535 becomes -1.
    RunModeRaw = int(qint16(quint16(store::Clamped<qint64>(runMode_->raw))));
    if (UlIndex >= 0) ulDmy->setText(table::value_format::ShownFixed(UlRaw / UlScale, 1));
    if (LlIndex >= 0) llDmy->setText(table::value_format::ShownFixed(LlRaw / LlScale, 1));
    for (int i = 0; i < Speeds; ++i) {
        if (PsIndex[i] < 0) continue;
        // Shown as stored: a speed outside the limits is marked, never clamped.
        const double hz = PsRaw[i] / PsScale[i];
        // Compares by cross-multiplying, so the exact stored values count and not the rounded
        // text. A raw speed of 6001 at scale 100 against a limit of 600 at scale 10 gives 60010 >
        // 60000 and is outside, although it is shown as 60.0. A speed equal to a limit is inside.
        PsOutside[i] = (UlIndex >= 0 && PsRaw[i] * UlScale > UlRaw * PsScale[i]) ||
                       (LlIndex >= 0 && PsRaw[i] * LlScale < LlRaw * PsScale[i]);
        FreqCBox->setItemText(i, table::value_format::ShownFixed(hz, 1));
        speedTouched_[i] = false;
    }
}

void TStdTfPsSet::showEvent(QShowEvent* e) {
    TSettingDialog::showEvent(e);
    // Set at each show, so the global names the dialog shown last.
    StdTfPsSet = this;
}

void TStdTfPsSet::AfterActivate() {
    int pattern = 0;
    // Each terminal whose combo has a row sets its bit, and the pattern is then used as the count:
    // terminals 1 and 2 give 3, terminals 1 and 3 give 5. The rows must be read before the count
    // is set from them.
    for (int k = 0; k < 4; ++k) {
        SsRow[k] = ss_[k]->row();
        if (SsRow[k] >= 0) pattern |= 1 << k;
    }
    SsPattern = pattern;
    UpDown1->setPosition(SsPattern);
    UsePsEditExit();
    CalcPsChart();
    DrawPsChart();
    QPushButton* def = InWizard() ? BtnNext : BtnSet;
    if (def->isVisible()) def->setFocus();
}

// ---- The speed count

int TStdTfPsSet::SpeedsEnabledBy(int n) {
    // Terminals select a speed as a binary number, so the count is widened to all that its
    // terminals can address: a count of 5 needs three terminals and opens speeds 1 to 7.
    if (n >= 8) return 15;
    if (n >= 4) return 7;
    if (n >= 2) return 3;
    return n == 1 ? 1 : 0;
}

int TStdTfPsSet::SpeedCount() const { return UpDown1->position(); }

// Checks the count as typed and takes it over. A refused entry returns before the position
// changes, so the previous count and its open speeds stay in force. 3.5 is refused, 3.0 is
// accepted as 3.
bool TStdTfPsSet::UsePsEditExit(bool report) {
    const table::EntryResult r = RangeEntry(UsePsEdit->text(), UpDown1->minimum(), UpDown1->maximum());
    // The count is a whole number: a fraction is refused as no number, not cut
    // to the up-down's step (the dialog's own rule, so no CheckUpDownEntry).
    const table::EntryResult whole =
        r.ok() && r.value != std::trunc(r.value) ? table::EntryResult{table::Entry::NotANumber, r.value} : r;
    if (report) Io().Report(whole, UsePsEdit);
    if (!whole.ok()) return false;
    // The position goes first: the conditions behind UpdateEnabled and the list's rowsEnabled both
    // read the count from it.
    UpDown1->setPosition(int(whole.value));
    UpdateEnabled();
    if (FrqVsbl->isChecked() && FrqList) FrqList->RefreshRows();
    return true;
}

// ---- Terminal combos

int TStdTfPsSet::ComboRow(int k) const { return ss_[k]->row(); }

// ---- Speeds, boxes and the Terminal button

QString TStdTfPsSet::SpeedText(int i) const { return FreqCBox->itemText(i - 1); }

// Replaces a speed and releases it for writing: it no longer counts as outside, and the text now
// decides the value. A raw 5004 at scale 100, shown as 50.0, is written as 5004 while untouched
// but as 5000 after this call. The chart is not updated here; the list calls select afterwards,
// which does it.
void TStdTfPsSet::SetSpeedText(int i, const QString& text) {
    FreqCBox->setItemText(i - 1, text);
    PsOutside[i - 1] = false;
    speedTouched_[i - 1] = true;
}

int TStdTfPsSet::SelectedSpeed() const { return SlctPs->position(); }

void TStdTfPsSet::BtnClick(int speed) {
    SlctPs->setPosition(speed);
    CalcPsChart();
    // Both tests are needed. The flag goes off when the list closes, but a window with
    // WA_DeleteOnClose is deleted later, so FrqList can still point to a list that has been
    // closed.
    if (!FrqVsbl->isChecked() || !FrqList) {
        FrqVsbl->setChecked(true);
        PresetSpeedHost host;
        host.paraIndex = [this](int row) { return PsIndex[row]; };
        host.upperHz = [this] { return UpperHz(); };
        host.lowerHz = [this] { return LowerHz(); };
        host.rowsEnabled = [this] { return SpeedsEnabledBy(SpeedCount()); };
        host.speedText = [this](int speed) { return SpeedText(speed); };
        host.setSpeedText = [this](int speed, const QString& text) { SetSpeedText(speed, text); };
        host.outside = [this](int row) { return PsOutside[row]; };
        // Gives the list the exact speed behind the rounded text, 50.04 for a row that shows 50.0,
        // so that it can pass an untouched row without judging its text. A changed or absent speed
        // has no such value.
        host.heldHz = [this](int row) -> std::optional<double> {
            if (PsIndex[row] < 0 || speedTouched_[row]) return std::nullopt;
            return PsRaw[row] / PsScale[row];
        };
        host.selected = [this] { return SlctPs->position(); };
        host.select = [this](int speed) {
            SlctPs->setPosition(speed);
            CalcPsChart();
            DrawPsChart();
        };
        host.closing = [this] { FrqVsbl->setChecked(false); };
        FrqList = new TStdFrqSet(this, std::move(host));
        StdFrqSet = FrqList;
    }
    dialogs::OpenBeside(FrqList, this);
    // Comes after the list is shown, since the list passes on no selection before its first show.
    // Focusing the row calls back into host.select, which redraws the chart for this click.
    FrqList->FormActivate();
}

void TStdTfPsSet::CheckBoxClick() {
    // The boxes form the speed's binary number: boxes 1 and 3 give 1 + 4 = 5. With none ticked the
    // result is 0, no speed selected.
    int s = 0;
    for (int k = 0; k < 4; ++k)
        if (SsOnBox[k]->isChecked()) s |= 1 << k;
    SlctPs->setPosition(s);
    CalcPsChart();
    DrawPsChart();
}

void TStdTfPsSet::BtnTBSetClick() {
    ShowTerminalsBeside(this);
}

QString TStdTfPsSet::NumToBinStr(const QString& number) {
    // Text that is no number counts as 0 and gives 00000000; 5 gives 00000101. The digits of a
    // negative number are those of its magnitude, since % yields -1 there. CalcPsChart relies on
    // exactly eight digits, which holds up to 255.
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

bool TStdTfPsSet::CheckBeforeGroups() {
    // A row typed in the list and not yet taken is checked like any entry, before
    // the combos' clash.
    return !FrqVsbl->isChecked() || !FrqList || FrqList->AcceptPendingRows();
}

void TStdTfPsSet::BeforeWrites() {
    // A speed held outside the limits is not written (the inverter would refuse
    // it): the person is told which, before the others go out.
    QString skipped;
    // Only speeds with an enabled button are named, matching the writeWhen condition: a closed
    // speed would not be written in any case.
    for (int i = 0; i < Speeds; ++i)
        if (PsIndex[i] >= 0 && PsOutside[i] && Btn[i]->isEnabled())
            skipped += QLatin1Char('\n') + store::TheStore->title(PsIndex[i]);
    if (!skipped.isEmpty())
        ui::messageBox(store::Msg(4) + skipped, store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

bool TStdTfPsSet::AskRunFromTerminals() {
    // No question, and no change of the run mode, when the parameter is absent, already 0, or the
    // count is 0, as no speed is then to be selected by terminals.
    if (RunModeIndex < 0 || RunModeRaw == 0 || UsePsEdit->text().trimmed() == QLatin1String("0")) return false;
    const ui::MsgResult answer = ui::messageBox(store::Msg(69) + "\n" + store::Msg(70), store::MsgCaption,
                                                ui::MsgIcon::Warning, ui::MsgButtons::YesNo);
    ui::processMessages();
    return answer == ui::MsgResult::Yes;
}

// ---- Closing

void TStdTfPsSet::FormClose() {
    // Closing the list runs its closing callback, which clears FrqVsbl.
    if (FrqVsbl->isChecked() && FrqList) FrqList->close();
}

// ---- The chart

void TStdTfPsSet::CalcPsChart() {
    // A limit that is no number becomes 0 here, and CalcPresetSpeedChart then puts every plateau
    // on the time axis.
    UlHz = float(table::TypedNumber(ulDmy->text()).value_or(0));
    for (int i = 0; i < Speeds; ++i) {
        if (PsIndex[i] < 0) continue;
        PsHz[i] = float(table::TypedNumber(SpeedText(i + 1)).value_or(0));
        Btn[i]->setToolTip(table::value_format::WithShownDecimalPoint(QString::number(double(PsHz[i]), 'g', 7)) + QStringLiteral("Hz"));
    }
    const int w = PaintBox1->width(), h = PaintBox1->height();
    ChartRect = QRect(0, 0, w, h);
    Chart = CalcPresetSpeedChart(w, h, UlHz, PsHz);
    // All buttons lose bold and colour first, so that the previously selected one does not stay
    // marked when the new one is set below.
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
        // The string starts with the highest bit, so terminal k + 1 is at 7 - k: speed 5,
        // 00000101, ticks boxes 1 and 3. With speed 0 this block is skipped and the boxes stay as
        // they are.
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

// Paints from the stored Chart and ChartRect, so after a change of speed, limit or size
// CalcPsChart must have run. QRect::right() is left + width - 1, hence the + 1 in the fill.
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
    // The first lineTo draws the ramp from the end of the previous plateau, the second the plateau
    // itself; the last ramp, to point 16, follows the loop.
    for (int i = 1; i <= Speeds; ++i) {
        const QPointF pt = Chart.ChartPoint[i];
        p.lineTo(pt);
        p.lineTo(pt.x() + wp, pt.y());
    }
    p.lineTo(Chart.ChartPoint[16]);
    // Drawn last, so that the red plateau covers the black one.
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
    // Positions are computed from the design size of 631 by 376 and not from the previous size, so
    // repeated resizing adds up no error: at a width of 731, dw is 100 and the canvas 552 wide.
    Bevel1->setGeometry(162, 14, 456 + dw, 257 + dh);
    PaintBox1->setGeometry(164, 16, 452 + dw, 253 + dh);
    for (QPushButton* b : Btn) b->move(b->x(), 274 + dh);
    for (QPushButton* b : {BtnTBSet, BtnBack, BtnSet, BtnNext, Button19}) b->move(b->x(), 340 + dh);
    BtnBack->move(381 + dw, BtnBack->y());
    BtnSet->move(461 + dw, BtnSet->y());
    BtnNext->move(461 + dw, BtnNext->y());
    Button19->move(541 + dw, Button19->y());
    // Needs the canvas's new size set above, and MoveButtons needs the points calculated here.
    CalcPsChart();
    MoveButtons();
}

void TStdTfPsSet::MoveButtons() {
    // Chart points are relative to the canvas, so its x is added. At the design width the first
    // plateau starts at 11.3, which puts button 1 at 164 + 11 = 175.
    for (int i = 0; i < Speeds; ++i)
        Btn[i]->move(PaintBox1->x() + int(Chart.ChartPoint[i + 1].x()), Btn[i]->y());
}

}  // namespace settings
