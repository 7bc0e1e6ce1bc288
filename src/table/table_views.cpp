// The table's views ('Changed' Only, Blind, All Parameters), the selection marks,
// hexadecimal, decimal and shipment display, Copy, Find and parameter help.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "table/table_cells.h"
#include "table/value_routines.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/hourglass.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

namespace {

void warn(int message, ui::MsgIcon icon = ui::MsgIcon::Warning) {
    ui::messageBox(Msg(message), MsgCaption, icon, ui::MsgButtons::Ok);
}

// Value row 0 holds the column names, so a grid of 101 rows has parameters 0 to 99 and the last
// index is 101 - 2 = 99, unless DisplayRange is lower. Without a form the result is -1, and loops
// that run up to it do nothing.
int lastShownIndex() {
    if (!Parameters) return -1;
    return std::min(DisplayRange, Parameters->Store->valueRows() - 2);
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

// ---- selection

QRect TParameter::SelectionRect() const {
    // The result is the bounding box of the selected cells, so separate picks in rows 2 and 5 also
    // cover rows 3 and 4. With nothing selected it is the current cell, and without a current cell
    // the value column of Cursor.Row.
    int left = StringGrid1->currentCol(), right = left;
    int top = StringGrid1->currentRow(), bottom = top;
    const QModelIndexList sel =
        StringGrid1->selectionModel() ? StringGrid1->selectionModel()->selectedIndexes() : QModelIndexList();
    if (!sel.isEmpty()) {
        left = top = INT_MAX;
        right = bottom = -1;
        for (const QModelIndex& i : sel) {
            left = std::min(left, i.column());
            right = std::max(right, i.column());
            top = std::min(top, i.row());
            bottom = std::max(bottom, i.row());
        }
    }
    if (top < 0) top = bottom = Cursor.Row;
    if (left < 0) left = right = kValueCol;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Gives each parameter in the selected rows the short-lived UP_OneSelectIndex mark, which the
// display commands read through MarkedParameterOfRow and clear again row by row. Row 0 is left out
// because it holds the headers.
void TParameter::MarkSelection() {
    if (!Parameters) return;
    const bool filtered = PopChgDisp->isChecked() || PopBlind->isChecked();
    const QRect r = SelectionRect();
    for (int row = std::max(r.top(), 1); row <= r.bottom(); ++row) {
        const int index = ParameterOfRow(row);
        if (index < 0) continue;
        if (filtered && flagSet(UP_BlindIndex, index)) continue;
        setFlag(UP_OneSelectIndex, index, kOne);
    }
    // The cursor row is marked even when it lies outside the selection, and without the hidden
    // check made above.
    const int cursor = ParameterOfRow(Cursor.Row);
    if (cursor >= 0) setFlag(UP_OneSelectIndex, cursor, kOne);
}

// A row takes part in a command if it carries either the lasting mark set by PopSlctClick or the
// short-lived one from MarkSelection. Empty rows and the header give -1.
int TParameter::MarkedParameterOfRow(int row) const {
    const int index = ParameterOfRow(row);
    if (index < 0) return -1;
    return flagSet(UP_SelectIndex, index) || flagSet(UP_OneSelectIndex, index) ? index : -1;
}

// Each row is toggled on its own, so a selection of marked and unmarked rows comes out inverted,
// not uniform. A selection that does not touch the value column changes nothing.
void TParameter::PopSlctClick() {
    if (!Parameters) return;
    const QRect r = SelectionRect();
    if (r.left() > kValueCol || r.right() < kValueCol) return;
    for (int row = std::max(r.top(), 1); row <= r.bottom(); ++row) {
        const int index = ParameterOfRow(row);
        if (index >= 0) setFlag(UP_SelectIndex, index, flagSet(UP_SelectIndex, index) ? kZero : kOne);
    }
    StringGrid1->viewport()->update();
}

void TParameter::PopSlctUnlockClick() {
    if (!Parameters) return;
    // Runs over parameter indexes instead of grid rows, so marks on parameters that the current
    // view leaves out are cleared too.
    for (int i = 0; i <= lastShownIndex(); ++i) setFlag(UP_SelectIndex, i, kZero);
    StringGrid1->viewport()->update();
}

// ---- views

void TParameter::SetViewItems(bool changedOnly) {
    // While only changed parameters are shown, Blind and Find are locked and PopDisp is open as
    // the way back. FindAllowed repeats the state of PopFind because PopFindClick tests the flag,
    // not the menu item.
    PopChgDisp->setChecked(changedOnly);
    PopBlind->setEnabled(!changedOnly);
    PopFind->setEnabled(!changedOnly);
    FindAllowed = !changedOnly;
    PopDisp->setEnabled(changedOnly);
}

// The check mark is read as the state before this command: if set, the view is on and is now left.
// In both directions the table is rebuilt first and the find list after it.
void TParameter::PopChgDispClick() {
    if (!Parameters) return;
    AbandonEntry();
    ChangedCount = 0;
    if (PopChgDisp->isChecked()) {
        SetViewItems(false);
        // SetViewItems(false) has just disabled PopDisp, which a checked Blind view still needs in
        // order to get back to all parameters.
        PopDisp->setEnabled(PopBlind->isChecked());
        BuildTable();
    } else {
        for (int i = 0; i <= lastShownIndex(); ++i)
            if (flagSet(UP_ChangeIndex, i)) ++ChangedCount;
        // With no changed parameter the view would be empty, so the command is refused before
        // SetViewItems and BuildTable, and the present table stays.
        if (ChangedCount == 0) {
            warn(44);
            PopChgDisp->setChecked(false);
            emit viewStateChanged();
            return;
        }
        SetViewItems(true);
        BuildTable();
    }
    // Find turns a line number of DummyList directly into a grid row, so the list has to be
    // rebuilt whenever the rows change, or a hit would select the wrong row.
    DummyList->clearLines();
    BuildFindList();
    emit viewStateChanged();
}

void TParameter::PopBlindClick() {
    if (!Parameters) return;
    AbandonEntry();
    ui::HourglassCursor wait;
    MarkSelection();
    const int last = lastShownIndex();
    // Holds just the flags this call turns on, so that a refusal can take them back without
    // showing parameters hidden by an earlier call.
    QList<int> newlyHidden;
    int selected = 0;
    for (int i = 0; i <= last; ++i) {
        if (!flagSet(UP_SelectIndex, i)) continue;
        ++selected;
        if (!flagSet(UP_BlindIndex, i)) {
            setFlag(UP_BlindIndex, i, kOne);
            newlyHidden << i;
        }
    }
    // The marks of the selection were for this command only.
    for (int i = 0; i <= last; ++i) setFlag(UP_OneSelectIndex, i, kZero);
    // Counts the parameters hidden earlier as well. As last is an index, hidden > last means that
    // none would remain: with last = 9, hiding 10 is refused and hiding 9 is accepted.
    int hidden = 0;
    for (int i = 0; i <= last; ++i)
        if (flagSet(UP_BlindIndex, i)) ++hidden;
    if (selected == 0 || hidden > last) {
        // Refused: the view and the hidden set stay as they were.
        for (int i : newlyHidden) setFlag(UP_BlindIndex, i, kZero);
        warn(selected == 0 ? 45 : 51);
        return;
    }
    PopChgDisp->setEnabled(false);
    PopBlind->setChecked(true);
    PopDisp->setEnabled(true);
    BlindMode = true;
    BlindCount = hidden;
    // This is again a zero-based last position: DisplayRange 99 with 10 parameters hidden gives
    // 89.
    BlindLastRow = DisplayRange - hidden;
    BuildTable();
    DummyList->clearLines();
    BuildFindList();
    StringGrid1->setFocus();
    emit viewStateChanged();
}

// Leaves either restricted view and clears every hidden flag up to the last shown index. The
// lasting UP_SelectIndex marks are kept, so choosing Blind again hides the same parameters.
void TParameter::PopDispClick() {
    if (!Parameters) return;
    AbandonEntry();
    PopChgDisp->setChecked(false);
    PopChgDisp->setEnabled(true);
    PopBlind->setChecked(false);
    PopBlind->setEnabled(true);
    for (int i = 0; i <= lastShownIndex(); ++i) setFlag(UP_BlindIndex, i, kZero);
    BlindCount = 0;
    PopDisp->setEnabled(false);
    BlindMode = false;
    PopFind->setEnabled(true);
    FindAllowed = true;
    BuildTable();
    DummyList->clearLines();
    BuildFindList();
    StringGrid1->setFocus();
    emit viewStateChanged();
}

// ---- hexadecimal, decimal and shipment display

void TParameter::PopHexDispClick() {
    if (!Parameters) return;
    AbandonEntry();
    // The grid has a header row and LastDataRow counts from zero, so 11 grid rows give 9.
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    MarkSelection();
    // Walks the grid rows, so a marked parameter that the current view does not show keeps both
    // its marks and its display form.
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const int index = MarkedParameterOfRow(row);
        if (index < 0) continue;
        if (!flagSet(UP_HexIndex, index)) {
            // The stored raw value is what is shown in hexadecimal; the display
            // text may be rounded.
            const std::optional<double> raw = value_format::ParseNumber(ValueCell(UP_Value, index), QLatin1Char('.'));
            const std::optional<QString> hex = raw ? ValueToHex(*raw) : std::nullopt;
            if (!hex) {
                // One value without a hexadecimal form ends the whole command. Rows above it stay
                // converted.
                warn(10);
                // The rows further down keep their marks for the next command.
                return;
            }
            setFlag(UP_HexIndex, index, kOne);
        }
        setFlag(UP_OneSelectIndex, index, kZero);
    }
}

// Clearing the flag needs no conversion, as UP_Value was not altered for hexadecimal display. No
// row can fail here, so the loop runs to the end.
void TParameter::PopDecDispClick() {
    if (!Parameters) return;
    AbandonEntry();
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    MarkSelection();
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const int index = MarkedParameterOfRow(row);
        if (index < 0) continue;
        if (flagSet(UP_HexIndex, index)) {
            setFlag(UP_HexIndex, index, kZero);
        }
        setFlag(UP_OneSelectIndex, index, kZero);
    }
}

void TParameter::PopDefClick() {
    if (!Parameters) return;
    AbandonEntry();
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    MarkSelection();
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const int shown = ParameterOfRow(row);
        const int index = MarkedParameterOfRow(row);
        // The short-lived mark goes only after MarkedParameterOfRow has read it, and before the
        // skips below, so that no shown row carries it into the next command.
        if (shown >= 0) setFlag(UP_OneSelectIndex, shown, kZero);
        if (index < 0) continue;
        QString text;
        ResolveParaDefault(ParaCell(PD_ComNo, index), index, text);
        const std::optional<double> ship = value_format::ParseNumber(text, QLatin1Char('.'));
        // A shipment value that cannot be resolved leaves the row as it is.
        if (!ship) continue;
        // Both sides are compared without their fractions: a stored 12.3 and a shipment value of
        // 12.7 both give 12, so the row is not flagged for writing. An old value that is not a
        // number counts as different.
        const double shipment = std::trunc(*ship);
        const std::optional<double> old = value_format::ParseNumber(ValueCell(UP_Value, index), QLatin1Char('.'));
        if (!old || std::trunc(*old) != shipment) {
            setFlag(UP_WriteIndex, index, kOne);
            UnsavedEdits.edited(index);
        }
        // The shipment value is stored as well as shown, so that what the grid
        // shows is what an export sends and a save keeps.
        Parameters->Store->setValue(UP_Value, index + 1, RawText(shipment));
        // A parameter at its shipment value no longer counts as changed, so the 'Changed' Only
        // view leaves it out of its count.
        setFlag(UP_ChangeIndex, index, kZero);
        setFlag(UP_HexIndex, index, kZero);
    }
    // A limit may name another parameter, so the limits are refreshed once, after the last value
    // is in place.
    RefreshLimits();
}

// ---- copy

void TParameter::PopCopyClick() {
    const QRect r = SelectionRect();
    // Column 0 opens each line anyway, so the selected columns start at 1 at the earliest, or it
    // would appear twice. Columns 3 to 4 of rows 2 to 3 give three lines of three cells, the
    // header line first.
    const int left = std::max(r.left(), 1);
    QStringList lines;
    const auto line = [&](int row) {
        QStringList cells{StringGrid1->cell(0, row)};
        for (int c = left; c <= r.right(); ++c) cells << StringGrid1->cell(c, row);
        return cells.join(u'\t');
    };
    lines << line(0);
    for (int row = std::max(r.top(), 1); row <= r.bottom(); ++row) lines << line(row);
    CopyBuffer->setLines(lines);
    if (QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(lines.join("\r\n"));
}

// ---- find

void TParameter::BuildFindDialog() {
    FindDialog1 = new QDialog(this);
    FindDialog1->setObjectName("FindDialog1");
    FindDialog1->setModal(false);
    FindDialog1->setWindowTitle("Find");
    FindDialog1->setFixedSize(392, 96);
    ui::create<QLabel>(FindDialog1, "FindLabel", {8, 12, 92, 20}, "Find what:");
    FindText = ui::create<QLineEdit>(FindDialog1, "FindText", {104, 10, 172, 22});
    FindWholeWord = ui::create<QCheckBox>(FindDialog1, "FindWholeWord", {8, 44, 240, 20}, "Match whole word only");
    FindMatchCase = ui::create<QCheckBox>(FindDialog1, "FindMatchCase", {8, 68, 240, 20}, "Match case");
    auto* next = ui::create<QPushButton>(FindDialog1, "FindNext", {284, 8, 100, 26}, "Find Next");
    auto* cancel = ui::create<QPushButton>(FindDialog1, "FindCancel", {284, 40, 100, 26}, "Cancel");
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { FindDialog1Find(); });
    connect(cancel, &QPushButton::clicked, FindDialog1, &QDialog::reject);
    // The finished signal comes from Cancel and from closing the window alike, so the focus
    // returns to the table either way.
    connect(FindDialog1, &QDialog::finished, this, [this] { FindDialog1Close(); });
}

void TParameter::PopFindClick() {
    if (FindAllowed) ShowFindDialog();
}

void TParameter::ShowFindDialog() {
    // Each opening searches from the top again. The selection's top left cell is proposed as the
    // text, while a header or empty cell leaves the last search text in place.
    FindPos = 0;
    const QRect r = SelectionRect();
    const QString start = StringGrid1->cell(r.left(), r.top());
    if (r.top() >= 1 && !start.isEmpty()) FindText->setText(start);
    // The window's focus comes back to the text, never to a button pressed before
    // it was closed: a focused Cancel would take the default, and Enter with it.
    FindText->setFocus();
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
    // Typing replaces the proposed text.
    FindText->setFocus();
    FindText->selectAll();
    if (auto* next = FindDialog1->findChild<QPushButton*>("FindNext")) next->setDefault(true);
}

void TParameter::FindDialog1Find() {
    const QString what = FindText->text();
    const QString text = DummyList->lines().join(u'\n');
    const Qt::CaseSensitivity cs = FindMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search runs on from the end of the last hit and does not wrap. At the end, or with an
    // empty text, message 46 appears and FindPos stays where it was.
    qsizetype p = what.isEmpty() ? -1 : text.indexOf(what, FindPos, cs);
    if (FindWholeWord->isChecked()) {
        while (p >= 0) {
            const bool before = p > 0 && isWordChar(text.at(p - 1));
            const qsizetype end = p + what.size();
            const bool after = end < text.size() && isWordChar(text.at(end));
            if (!before && !after) break;
            // Goes on one character further, not past the rejected hit, so that overlapping
            // candidates are tried too. Searching "Speed" rejects "Speed1", because a digit counts
            // as part of a word.
            p = text.indexOf(what, p + 1, cs);
        }
    }
    if (p < 0) {
        warn(46, ui::MsgIcon::Error);
        return;
    }
    FindPos = static_cast<int>(p + what.size());
    const int line = static_cast<int>(text.left(p).count(u'\n'));
    const int row = line + 1;
    if (row >= StringGrid1->rowCount()) return;
    StringGrid1->setCurrentCell(kValueCol, row);
    StringGrid1->selectCells(kValueCol, row, kValueCol, row);
    StringGrid1->setTopRow(row);
    // MarkSelection and the parameter help read Cursor.Row, so it has to follow the hit.
    Cursor.Row = row;
}

void TParameter::FindDialog1Close() { StringGrid1->setFocus(); }

// ---- help and close

void TParameter::PopParaHelpClick() {
    // Without an existing help file the command does nothing and shows no message. The topic is
    // the text in column 1 of the cursor row.
    if (TypeHelp.isEmpty() || !QFileInfo::exists(TypeHelp)) return;
    const QString comNo = StringGrid1->cell(1, Cursor.Row);
    ui::showHelp(TypeHelp, comNo);
}

void TParameter::PopCloseClick() { close(); }

}  // namespace table
