// Typing in the parameter table, the cell drawing state, undo and redo, and the
// value routines the setting dialogs call through the table window.
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <cmath>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/parameter_file.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "table/table_cells.h"
#include "table/value_routines.h"
#include "ui/fitted_font.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

namespace {

// An entry holds at most 12 characters, a leading h and the decimal mark included;
// acceptedCharacter ignores further keys.
constexpr int kMaxEntry = 12;

// Store cells of a parameter are written at row index + 1, so index 0 already needs two rows. Both
// grids are tested because callers go on to read definition and value cells alike.
bool isParameter(int index) {
    return Parameters && index >= 0 && index + 1 < Parameters->Store->definitionRows() &&
           index + 1 < Parameters->Store->valueRows();
}

// `typed` is the number of characters already in the entry, so h passes only as the first one.
// Where a sign, a mark or a letter A to F stands is not checked here: "1-2" can be typed, and
// CommitEntry judges the whole text when Enter is pressed.
bool acceptedCharacter(QChar c, int typed) {
    if (c == u'H' || c == u'h') return typed == 0;
    if (typed >= kMaxEntry) return false;
    const char16_t u = c.unicode();
    return u == u',' || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') ||
           (u >= u'a' && u <= u'f');
}

void setValueText(int index, const QString& text) { Parameters->Store->setValue(UP_Value, index + 1, text); }

}  // namespace

// ---- the routines of the setting dialogs

double TParameter::ReadParaValue(bool online, int index) { return table::ReadParaValue(online, index); }

void TParameter::WriteParaValue(bool online, int index, const QString& command, double raw) {
    table::WriteParaValue(online, index, command, raw);
}

double TParameter::CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index) {
    return table::CheckEditUpDown(edit, upDown, decimals, scale, index);
}

double TParameter::CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals) {
    return table::CheckEditRange(edit, upDown, decimals);
}

double TParameter::CheckEdit(QLineEdit* edit, int index, double scale) { return table::CheckEdit(edit, index, scale); }

double TParameter::CheckEditTimes5(QLineEdit* edit, int index, double scale) {
    return table::CheckEditTimes5(edit, index, scale);
}

double TParameter::CheckEditTimes10(QLineEdit* edit, int index, double scale) {
    return table::CheckEditTimes10(edit, index, scale);
}

// ---- helpers

double TParameter::MulOf(int index) const {
    // A scale that is missing, no number or 0 shows and takes raw values.
    return Parameters->Store->mul(index);
}

// Gives -1 for the header and for a row without a parameter; callers test for that before they
// touch the store.
int TParameter::ParameterOfRow(int row) const { return model_->parameterAt(row); }

// The typed text lies over the cell in the model only. The store keeps the former value until
// CommitEntry writes it, which is why giving up an entry needs no restoring.
void TParameter::ShowTyped() { model_->showTyped(Cursor.Row, Cursor.Text); }

void TParameter::DropTyped() { model_->dropTyped(); }

// Returns the grid row counted from 1, or 0 when the view does not show the parameter, so callers
// test for row < 1.
int TParameter::GridRowOf(int index) {
    // Only the row that shows this parameter: a view that hides it shows nothing.
    RowSearchStart = 0;
    // The search counts data rows from 0, without the header: a grid of 11 rows has its last data
    // row at 9. The + 1 on the result turns that back into a grid row.
    LastDataRow = StringGrid1->rowCount() - 2;
    const int r = FindGridRow(index);
    return r < 0 ? 0 : r + 1;
}

// ---- drawing

CellStyle TParameter::CellStyleAt(int col, int row, bool selected) const {
    // Stays empty for the header and for rows without a parameter, so StyleOfCell can tell them
    // from a parameter whose marks are all unset.
    std::optional<CellFlags> flags;
    if (row > 0) {
        const int index = ParameterOfRow(row);
        if (index >= 0)
            flags = CellFlags{ParaCell(PD_Flag, index), ValueCell(UP_WriteIndex, index),
                              ValueCell(UP_CommErrIndex, index), ValueCell(UP_SelectIndex, index),
                              col == 3 && ValueOutsideLimits(index)};
    }
    // The colour callbacks may be unset; white stands in for them.
    const CellColours colours{ValueCellColour ? ValueCellColour() : QColor(Qt::white),
                              DataCellColour ? DataCellColour() : QColor(Qt::white),
                              StringGrid1->palette().color(QPalette::Active, QPalette::HighlightedText)};
    return StyleOfCell(col, row, flags, selected, colours);
}

TParameter::CellText TParameter::CellTextAt(int col, int row, int width) const {
    CellText c{model_->text(col, row), StringGrid1->font()};
    if (col >= 3 && col <= 5) c.text = c.text.trimmed();
    // Bold is set before the font is fitted, so the width is measured with the weight that is
    // drawn. Column 2 keeps the grid's font size however long its text is.
    c.font.setBold(CellStyleAt(col, row, false).bold);
    if (col != 2) c.font = ui::FittedFont(c.font, c.text, width);
    return c;
}

// ---- typing

bool TParameter::eventFilter(QObject* watched, QEvent* e) {
    // StringGrid1KeyDown goes first and takes the editing keys. Arrow keys come back false and
    // carry no printable text, so they fall through to the grid, which moves its cursor.
    if (watched == StringGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (StringGrid1KeyDown(k->key())) return true;
        // Shift is left out of the mask, so capital H and A to F reach the entry, while Ctrl, Alt
        // and Meta combinations go on to the grid.
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString text = k->text();
        if (mods == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
            // Every printable key belongs to the entry; the others are ignored
            // rather than left to the grid's own search.
            StringGrid1KeyPress(text.at(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Characters go to Cursor.Row, not to the grid's current cell. The first accepted one starts the
// entry and replaces the shown value instead of adding to it, because Cursor.Text starts empty.
void TParameter::StringGrid1KeyPress(QChar key) {
    if (!acceptedCharacter(key, Cursor.Len)) return;
    if (Cursor.Row < 1 || Cursor.Row >= StringGrid1->rowCount()) return;
    if (!Editing) {
        SavedText = StringGrid1->cell(kValueCol, Cursor.Row);
        Editing = true;
    }
    if (Cursor.Len == 0) Cursor.Text.clear();
    Cursor.Text += key;
    Cursor.Len = static_cast<int>(Cursor.Text.size());
    ShowTyped();
}

// Returns true when the key is used up here and false when the grid is to have it as well.
bool TParameter::StringGrid1KeyDown(int key) {
    OutOfRange = 0;
    switch (key) {
    case Qt::Key_Backspace:
        // Taking back the last character leaves Editing set and an empty text over the cell.
        // CommitEntry sees that blank cell and rejects it, instead of treating it as nothing
        // typed.
        if (!Cursor.Text.isEmpty()) {
            Cursor.Text.chop(1);
            Cursor.Len = static_cast<int>(Cursor.Text.size());
            ShowTyped();
        }
        return true;
    case Qt::Key_Escape:
        AbandonEntry();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        AbandonEntry();
        return false;  // the grid moves its cursor
    case Qt::Key_Delete:
        PopDef->trigger();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEntry();
        return true;
    default:
        return false;
    }
}

// Ends an entry without writing to the store: with the typed text dropped, the cell shows the
// stored value again. Without an open entry it changes nothing, so other routines call it freely
// before they start.
void TParameter::AbandonEntry() {
    if (Editing) {
        DropTyped();
        Cursor.Text.clear();
        Cursor.Len = 0;
    }
    Editing = false;
}

void TParameter::StringGrid1Click() {
    AbandonEntry();
    // Typing goes to the topmost row of the selection: with rows 4 to 7 marked and the current
    // cell in 7, Cursor.Row becomes 4. The lower bound of 1 keeps it off the header.
    int top = StringGrid1->currentIndex().isValid() ? StringGrid1->currentRow() : 1;
    if (StringGrid1->selectionModel())
        for (const QModelIndex& i : StringGrid1->selectionModel()->selectedIndexes()) top = std::min(top, i.row());
    Cursor.Row = std::max(top, 1);
}

// Drops the refused text, so the stored value shows again. If that value is not blank, a second
// Enter finds nothing typed and just moves on.
void TParameter::RejectEntry(int message) {
    ui::messageBox(Msg(message), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    if (Editing) DropTyped();
    Cursor.Text.clear();
    Cursor.Len = 0;
    // Editing stays: Esc or a click after this puts back the same former text.
}

// Turns the typed text into a raw value, limits it, and stores it with its marks and an undo step.
// Nothing is sent to the inverter here. Each early return comes before the first store write, so a
// refused entry leaves the parameter as it was.
void TParameter::CommitEntry() {
    if (!Parameters) return;
    const int row = Cursor.Row;
    const int index = ParameterOfRow(row);
    if (index < 0) {
        AbandonEntry();
        return;
    }
    if (Cursor.Len == 0) {
        if (StringGrid1->cell(kValueCol, row).trimmed().isEmpty()) {
            // Everything typed was taken back (or the cell is empty).
            RejectEntry(11);
            return;
        }
        // Nothing typed: the value stays as it is and no step is recorded; Enter
        // only moves on.
        Editing = false;
        MoveDownAfterEnter(row);
        return;
    }
    const QString entry = Cursor.Text;
    const double mul = MulOf(index);
    const bool hex = entry.startsWith(u'h') || entry.startsWith(u'H');
    double raw = 0;
    if (hex) {
        const QString digits = entry.mid(1);
        if (digits.isEmpty()) {
            RejectEntry(11);
            return;
        }
        const std::optional<double> v = HexToValue(digits, index);
        if (!v) {
            RejectEntry(10);
            return;
        }
        raw = *v;
    } else {
        // Read as every dialog's edit reads a number: in the decimal mark shown.
        const std::optional<double> display = store::EnteredNumber(entry);
        if (!display) {
            RejectEntry(10);
            return;
        }
        // Raw values are integers: the typed value is rounded once, here.
        raw = std::round(*display * mul);
    }

    // Cleared first so that a 1 afterwards can only come from this clamp. The entry is not refused
    // then: after the box the clamped value is stored, whereas WriteTypedValue stops and stores
    // nothing.
    OutOfRange = 0;
    const double clamped = ClampToLimits(RawText(raw), index);
    if (OutOfRange == 1) ui::messageBox(Msg(4), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    // The result is read back from the text that will be stored, so the comparison with the old
    // value below sees both in the same form.
    const QString resultText = RawText(clamped);
    const double result = value_format::ParseNumber(resultText).value_or(clamped);

    // The cell shows the value the way it was typed: TableModel::valueText reads this mark to
    // choose hexadecimal or decimal.
    Parameters->Store->setValue(UP_HexIndex, index + 1, hex ? "1" : "0");
    const QString oldText = ValueCell(UP_Value, index);
    CheckChanged(ParaCell(PD_ComNo, index), result);
    const std::optional<double> old = value_format::ParseNumber(oldText);
    // Retyping the same value sets no write mark: with a scale of 10 and 50 stored, both "5" and
    // "5.0" give 50. A former text that is no number counts as changed. The undo step below is
    // recorded in either case.
    if (!old || *old != result) {
        Parameters->Store->setValue(UP_WriteIndex, index + 1, "1");
        UnsavedEdits.edited(index);
    }
    // The step holds the parameter's number from column 1 rather than its row, so it can still be
    // found after the view has changed. oldText has to be read before setValueText overwrites it.
    undo_.push({StringGrid1->cell(1, row), oldText}, UndoLimit);
    setValueText(index, resultText);
    ShowUndoState();
    // While the typed text lies over the cell the model returns it in place of the stored value,
    // so it must go for the limited and formatted result to show.
    DropTyped();

    Cursor.Text.clear();
    Cursor.Len = 0;
    Editing = false;
    MoveDownAfterEnter(row);
    RefreshLimits();
}

// Stays put when the setting is off or unset, and on the last row. Cursor.Row is moved together
// with the grid's cell because typing and Enter go by Cursor.Row.
void TParameter::MoveDownAfterEnter(int row) {
    if (!MoveOnEnter || !MoveOnEnter() || row >= StringGrid1->rowCount() - 1) return;
    StringGrid1->setCurrentCell(kValueCol, row + 1);
    Cursor.Row = row + 1;
}

// ---- undo and redo

void TParameter::ShowUndoState() {
    UndoCount = undo_.undoCount();
    RedoCount = undo_.redoCount();
    const bool u = undo_.canUndo(), r = undo_.canRedo();
    // The items are hidden in this menu (a hidden action also reads as disabled):
    // the store is what decides, the items and the main window follow it.
    PopUndo->setEnabled(u);
    PopRedo->setEnabled(r);
    // The signal goes out only when undo or redo becomes possible or stops being so; a second step
    // on top of a first changes the counts but emits nothing.
    if (shownUndo_ == u && shownRedo_ == r) return;
    shownUndo_ = u;
    shownRedo_ = r;
    emit undoStateChanged(u, r);
}

// Shared by undo and redo. The step's raw text goes back as it stands, without scaling or
// limiting, and the comparison must precede the write or it would find no difference. A step whose
// parameter is not in the store is passed over.
void TParameter::RestoreStep(const UndoStep& step) {
    const int index = FindParaIndex(step.comNo);
    if (!isParameter(index)) return;
    if (ValueCell(UP_Value, index) != step.value) UnsavedEdits.edited(index);
    setValueText(index, step.value);
    const double raw = value_format::ParseNumber(step.value).value_or(0);
    CheckChanged(ParaCell(PD_ComNo, index), raw);
    const int row = GridRowOf(index);
    if (row < 1) return;  // the view does not show it
    Cursor.Row = row;
    StringGrid1->setCurrentCell(kValueCol, row);
}

void TParameter::PopUndoClick() {
    if (!Parameters || !undo_.canUndo()) return;
    // An open entry is dropped first, or its text would go on covering the restored value if both
    // are in the same row.
    AbandonEntry();
    // The newest step's parameter is looked up before the step is taken, because undo() wants that
    // parameter's present value, and RestoreStep is about to overwrite it. An unknown parameter
    // hands over an empty text.
    const QString comNo = Parameters->UndoComNo->line(undo_.undoCount() - 1);
    const int index = FindParaIndex(comNo);
    UndoStep step;
    if (!undo_.undo(isParameter(index) ? ValueCell(UP_Value, index) : QString(), step)) return;
    RestoreStep(step);
    ShowUndoState();
    RefreshLimits();
}

void TParameter::PopRedoClick() {
    if (!Parameters || !undo_.canRedo()) return;
    AbandonEntry();
    // Same order as in PopUndoClick, with the parameter taken from the redo list.
    const QString comNo = Parameters->RedoComNo->line(undo_.redoCount() - 1);
    const int index = FindParaIndex(comNo);
    UndoStep step;
    if (!undo_.redo(isParameter(index) ? ValueCell(UP_Value, index) : QString(), step)) return;
    RestoreStep(step);
    ShowUndoState();
    RefreshLimits();
}

}  // namespace table
