#include "settings/standard/preset_speed_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/value_format.h"
#include "table/para_io.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/form_style.h"

using table::Io;

namespace settings {

TStdFrqSet* StdFrqSet = nullptr;

namespace {
const char* const S = "Adv111";
}

// A tool window of the dialog: usable beside it while the dialog is modal, kept
// above it, and gone with it. Only a close button, so that its title has room.
TStdFrqSet::TStdFrqSet(QWidget* dialog, PresetSpeedHost host)
    : TSettingDialog(dialog, "StdFrqSet"), host_(std::move(host)) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ListWidth, 376);
    Label100 = ui::create<QLabel>(this, "Label100", {16, 28, 28, 17}, "No.");
    Label200 = ui::create<QLabel>(this, "Label200", {48, 28, 90, 17}, "Hz");
    for (int i = 0; i < Rows; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        RowLabels[i] = ui::create<QLabel>(this, ("RowLabel" + n).constData(), {18, 22 * i + 48, 24, 17},
                                          QString::number(i + 1));
        QFont f = RowLabels[i]->font();
        f.setBold(true);
        RowLabels[i]->setFont(f);
        RowEdits[i] = ui::create<QLineEdit>(this, ("RowEdit" + n).constData(), {44, 22 * i + 44, 57, 21});
        RowDmys[i] = ui::create<QLineEdit>(this, ("RowDmy" + n).constData(), {52, 22 * i + 44, 49, 21});
        RowDmys[i]->setFocusPolicy(Qt::NoFocus);
        RowDmys[i]->hide();
        RowUpDowns[i] = ui::create<ui::UpDown>(this, ("RowUpDown" + n).constData());
        RowUpDowns[i]->setAssociate(RowDmys[i]);
        RowUpDowns[i]->setGeometry(101, 22 * i + 44, ui::UpDown::DefaultWidth, 21);
        RowUpDowns[i]->setArrowKeys(false);
        connect(RowDmys[i], &QLineEdit::textChanged, this, [this, i] { RowDmyChange(i); });
        rows_[i] = &Bind<CheckedEdit>(RowEdits[i], [this, i](bool report) { return RowCheck(i, report); });
        rows_[i]->onChange([this, i] { RowTaken(i); });
        // A checked edit tracks no typing of its own: a row typed over is the person's.
        connect(RowEdits[i], &QLineEdit::textEdited, this, [this, i] { rows_[i]->touch(); });
        // Entering a row selects its speed: the dialog's chart follows.
        MarkWhileFocused(RowEdits[i], [this, i](bool focused) {
            if (focused) RowEnter(i);
        });
    }
    RowsLive = false;
    UseCaptions({{"", S, "Form"}, {"Label100", S, "Label1"}, {"Label200", S, "Label2"}});
    FormCreate();
    EnableRows();
}

TStdFrqSet::~TStdFrqSet() {
    if (StdFrqSet == this) StdFrqSet = nullptr;
}

void TStdFrqSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    // The title in full beside the window manager's icon and buttons.
    setFixedWidth(std::max(ListWidth, ui::TitleBarWidth(windowTitle())));
}

void TStdFrqSet::EnableRows() {
    for (int i = 0; i < Rows; ++i) {
        SpeedParaIndex[i] = host_.paraIndex ? host_.paraIndex(i) : -1;
        const bool on = SpeedParaIndex[i] >= 0;
        for (QWidget* w : std::initializer_list<QWidget*>{RowLabels[i], RowEdits[i], RowUpDowns[i]}) w->setEnabled(on);
    }
}

void TStdFrqSet::RefreshRows() {
    refreshing_ = true;
    // The arrows step in whole hertz inside the limits.
    const int high = store::Clamped(std::floor(host_.upperHz() + 1e-9));
    const int low = store::Clamped(std::ceil(host_.lowerHz() - 1e-9));
    const int enabled = host_.rowsEnabled();
    for (int i = 0; i < Rows; ++i) {
        // A row typed and not yet taken keeps its text for Set to check.
        if (!RowsLive || !RowPending(i)) RowEdits[i]->setText(host_.speedText(i + 1));
        QFont f = RowEdits[i]->font();
        f.setItalic(host_.outside(i));
        RowEdits[i]->setFont(f);
        const bool present = SpeedParaIndex[i] >= 0;
        if (present) {
            RowUpDowns[i]->setRange(low, std::max(low, high));
            const double hz = table::TypedNumber(host_.speedText(i + 1)).value_or(0);
            RowUpDowns[i]->setPosition(store::Clamped(hz));
        }
        const bool on = present && i < enabled;
        for (QWidget* w : std::initializer_list<QWidget*>{RowLabels[i], RowEdits[i], RowUpDowns[i]}) w->setEnabled(on);
    }
    refreshing_ = false;
}

void TStdFrqSet::showEvent(QShowEvent* e) {
    // The list reads nothing: its rows show what the dialog holds.
    QDialog::showEvent(e);
    if (shown_) return;
    shown_ = true;
    RefreshRows();
    RowsLive = true;
}

bool TStdFrqSet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && RowsLive) FormActivate();
    return QDialog::event(e);
}

void TStdFrqSet::FormActivate() {
    int row = host_.selected() - 1;
    // No speed selected, or its row closed: the first open row.
    if (row < 0 || row >= Rows || !RowEdits[row]->isEnabled()) {
        row = -1;
        for (int i = 0; i < Rows && row < 0; ++i)
            if (RowEdits[i]->isEnabled()) row = i;
    }
    if (row < 0) return;
    RowEdits[row]->setFocus(Qt::OtherFocusReason);
    RowEnter(row);
}

void TStdFrqSet::RowEnter(int row) { SelectPs(row + 1); }

void TStdFrqSet::RowDmyChange(int row) {
    if (!RowsLive || refreshing_) return;
    const QString text = table::value_format::ShownFixed(RowUpDowns[row]->position(), 1);
    RowEdits[row]->setText(text);
    QFont f = RowEdits[row]->font();
    f.setItalic(false);
    RowEdits[row]->setFont(f);
    host_.setSpeedText(row + 1, text);
    SelectPs(row + 1);
}

bool TStdFrqSet::RowPending(int row) const {
    return RowEdits[row]->isEnabled() && RowEdits[row]->text() != host_.speedText(row + 1);
}

bool TStdFrqSet::RowCheck(int row, bool report) {
    QLineEdit* edit = RowEdits[row];
    // A row as read and left alone holds the speed read, whatever its one
    // decimal shows: it passes as held (one outside the limits is said by Set).
    if (!rows_[row]->touched() && host_.heldHz && edit->text() == host_.speedText(row + 1) && host_.heldHz(row)) {
        if (report) terminals::RowInputError = false;
        return true;
    }
    const std::optional<double> typed = table::TypedNumber(edit->text());
    table::EntryResult r{table::Entry::Accepted, 0};
    if (!typed) {
        r.status = table::Entry::NotANumber;
    } else if (!RowSpeed(row, *typed)) {
        r.status = table::Entry::OutOfRange;
        r.value = float(*typed);
    }
    if (report) {
        Io().Report(r, edit);
        terminals::RowInputError = !r.ok();
    }
    return r.ok();
}

void TStdFrqSet::RowTaken(int row) {
    QLineEdit* edit = RowEdits[row];
    const std::optional<double> typed = table::TypedNumber(edit->text());
    if (!typed) return;
    const double v = RowSpeed(row, *typed).value_or(float(*typed));
    const QString text = table::value_format::ShownFixed(v, table::DecimalsShowing(v, 1));
    refreshing_ = true;
    RowUpDowns[row]->setPosition(store::Clamped(v));
    refreshing_ = false;
    edit->setText(text);
    QFont f = edit->font();
    f.setItalic(false);
    edit->setFont(f);
    // Enter on a row as read changes no speed: the read value stays to be written.
    if (rows_[row]->touched() || text != host_.speedText(row + 1)) host_.setSpeedText(row + 1, text);
    SelectPs(row + 1);
}

std::optional<double> TStdFrqSet::RowSpeed(int row, double typed) const {
    // Held as typed in single precision, as Set writes it: at one decimal, as
    // the list shows speeds; where that would round past a limit the typed speed
    // lies on (12.34 typed at a lower limit of 12.34 Hz), the typed speed at the
    // parameter's step, shown in full. The exact limits, not whole hertz, so that
    // a row holds no speed the inverter would refuse.
    const auto inside = [this](double hz) {
        constexpr double tol = 1e-6;
        return hz >= host_.lowerHz() - tol && hz <= host_.upperHz() + tol;
    };
    const double perHz = SpeedParaIndex[row] >= 0 ? Io().Mul(SpeedParaIndex[row]) : 0;
    return table::TakenEntry(double(float(typed)), 1, perHz, inside);
}

bool TStdFrqSet::AcceptPendingRows() {
    for (int i = 0; i < Rows; ++i) {
        if (!RowPending(i)) continue;
        if (!rows_[i]->validate(true)) return false;
        RowTaken(i);
    }
    return true;
}

void TStdFrqSet::SelectPs(int speed) {
    if (!RowsLive) return;
    host_.select(speed);
}

void TStdFrqSet::keyPressEvent(QKeyEvent* e) {
    // Escape closes like the close box: rows not taken are discarded.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TSettingDialog::keyPressEvent(e);
}

// Every close (the close box, Escape, the dialog's going) ends in the base's
// done: rows typed and not taken are discarded.
void TStdFrqSet::FormClose() { host_.closing(); }

}  // namespace settings
