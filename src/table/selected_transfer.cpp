// Selected import and export: the marked rows the grid shows, read from or
// written to the inverter one transaction each; and the export of a value being
// typed into the cursor's cell.
#include <map>
#include <vector>

#include "link/link_state.h"
#include "table/para_transfer.h"
#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "table/table_cells.h"
#include "table/value_routines.h"
#include "ui/message_box.h"

using namespace qlink;
using namespace store;

namespace table {

namespace {

void box(int message, ui::MsgIcon icon) { ui::messageBox(Msg(message), MsgCaption, icon, ui::MsgButtons::Ok); }
// The link test before a transfer. When it fails, one box says what happened:
// the test's own when the port could not be opened, else that the inverter does
// not answer; how to get the link back goes with it.
bool linkAnswers(const std::function<bool()>& check) {
    if (check && check()) return true;
    if (!check || PortOpen)
        ui::messageBox(WithLinkHint(Msg(2)), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    return false;
}

// After a successful transfer a "2" (left by a failed whole import) goes; a "1"
// (not to be written) stays.
void clearTransferFlag(int index) {
    if (ParaCell(PD_Flag, index) != kOne) Parameters->Store->setDefinition(PD_Flag, index + 1, kZero);
}

// A value the protocol cannot carry is told at once, and as nothing was sent the
// row keeps its value and its marks; only a failure on the line greys the row.
bool refused(int index) {
    if (!ValueRefused) return false;
    ui::messageBox(RefusedValueText(index), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    return true;
}

std::optional<double> storedRaw(int index) {
    return value_format::ParseNumber(ValueCell(UP_Value, index), QLatin1Char('.'));
}

}  // namespace

quint32 TParameter::Transfer(int index, const QString& valueText, const QString& command) {
    return TransferParameter(index, valueText, command);
}

void TParameter::PopDownLoadClick() { ReadSelected(); }

void TParameter::PopUpLoadClick() {
    ExportCommand = ExportToEeprom && ExportToEeprom() ? QStringLiteral("W") : QStringLiteral("P");
    if (Cursor.Len > 0) WriteTypedValue(ExportCommand);
    else WriteSelected(ExportCommand);
}

void TParameter::ReadSelected() {
    if (!Parameters) return;
    AbandonEntry();
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    const int cursor = ParameterOfRow(Cursor.Row);
    if (!linkAnswers(LinkCheck)) {
        if (cursor >= 0) setFlag(UP_OneSelectIndex, cursor, kZero);
        return;
    }
    MarkSelection();
    // The rows are read as one run: a value is taken once the line proved it
    // came in step; one it withdrew is read again, or the row fails.
    std::vector<int> order;
    std::map<int, quint32> replies;
    ReadRun run;
    const auto read = [&](int index) {
        replies.erase(index);
        const quint32 reply = Transfer(index, QString(), QStringLiteral("R"));
        if (CommError) return;
        replies[index] = reply;
        run.taken(index);
    };
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const int shown = ParameterOfRow(row);
        const int index = MarkedParameterOfRow(row);
        if (shown >= 0) setFlag(UP_OneSelectIndex, shown, kZero);
        if (index >= 0) order.push_back(index);
    }
    for (int index : run.readAll(order, read)) replies.erase(index);
    for (int index : order) {
        const auto got = replies.find(index);
        if (got == replies.end()) {
            setFlag(UP_CommErrIndex, index, kOne);
            continue;
        }
        const double raw = ReplyToRaw(got->second, index);
        setFlag(UP_CommErrIndex, index, kZero);
        clearTransferFlag(index);
        CheckChanged(ParaCell(PD_ComNo, index), raw);
        Parameters->Store->setValue(UP_Value, index + 1, RawText(raw));
        setFlag(UP_WriteIndex, index, kZero);
        UnsavedEdits.taken(index);
    }
    if (cursor >= 0) setFlag(UP_OneSelectIndex, cursor, kZero);
    RefreshLimits();
    StringGrid1->viewport()->update();
}

void TParameter::WriteSelected(const QString& command) {
    if (!Parameters) return;
    AbandonEntry();
    LastDataRow = StringGrid1->rowCount() - 2;
    RowSearchStart = 0;
    const int cursor = ParameterOfRow(Cursor.Row);
    if (!linkAnswers(LinkCheck)) {
        if (cursor >= 0) setFlag(UP_OneSelectIndex, cursor, kZero);
        return;
    }
    MarkSelection();
    for (int row = 1; row < StringGrid1->rowCount(); ++row) {
        const int shown = ParameterOfRow(row);
        const int index = MarkedParameterOfRow(row);
        if (shown >= 0) setFlag(UP_OneSelectIndex, shown, kZero);
        if (index < 0) continue;
        if (ParaCell(PD_Flag, index) == kOne) {
            box(47, ui::MsgIcon::Error);
            continue;
        }
        // The stored raw value is sent: the cell shows it rounded to the display
        // format or in hexadecimal.
        const std::optional<double> raw = storedRaw(index);
        if (!raw) {
            box(10, ui::MsgIcon::Warning);
            continue;
        }
        const quint32 echo = Transfer(index, RawText(*raw), command);
        double kept = *raw;
        if (CommError) {
            if (refused(index)) continue;
            setFlag(UP_WriteIndex, index, kOne);
            setFlag(UP_CommErrIndex, index, kOne);
        } else {
            kept = ReplyToRaw(echo, index);
            setFlag(UP_WriteIndex, index, kZero);
            setFlag(UP_CommErrIndex, index, kZero);
            clearTransferFlag(index);
            Parameters->Store->setValue(UP_Value, index + 1, RawText(kept));
            UnsavedEdits.taken(index);
        }
    }
    if (cursor >= 0) setFlag(UP_OneSelectIndex, cursor, kZero);
    StringGrid1->viewport()->update();
}

void TParameter::WriteTypedValue(const QString& command) {
    if (!Parameters) return;
    OutOfRange = 0;
    const int row = Cursor.Row;
    const int index = ParameterOfRow(row);
    if (index < 0) {
        AbandonEntry();
        return;
    }
    const QString entry = StringGrid1->cell(kValueCol, row).trimmed();
    const auto dropEntry = [&] {
        DropTyped();
        Cursor.Text.clear();
        Cursor.Len = 0;
        Editing = false;
    };
    const auto reject = [&](int message) {
        box(message, ui::MsgIcon::Warning);
        dropEntry();
    };
    if (entry.isEmpty()) {
        reject(11);
        return;
    }
    const bool hex = entry.startsWith(u'h') || entry.startsWith(u'H');
    double raw = 0;
    if (hex) {
        const QString digits = entry.mid(1);
        if (digits.isEmpty()) {
            reject(11);
            return;
        }
        const std::optional<double> v = HexToValue(digits, index);
        if (!v) {
            reject(10);
            return;
        }
        raw = *v;
    } else {
        const std::optional<double> display = value_format::ParseTyped(entry);
        if (!display) {
            reject(10);
            return;
        }
        raw = std::round(*display * MulOf(index));
    }
    ClampToLimits(RawText(raw), index);
    if (OutOfRange == 1) {
        // Nothing stored or sent; the entry stays open to be corrected.
        box(77, ui::MsgIcon::Warning);
        return;
    }
    if (!linkAnswers(LinkCheck)) return;
    if (ParaCell(PD_Flag, index) == kOne) {
        box(47, ui::MsgIcon::Error);
        setFlag(UP_OneSelectIndex, index, kZero);
        return;
    }
    const QString oldText = ValueCell(UP_Value, index);
    const quint32 echo = Transfer(index, RawText(raw), command);
    if (CommError && refused(index)) {
        dropEntry();
        return;
    }
    setFlag(UP_HexIndex, index, hex ? kOne : kZero);
    QString kept = oldText;
    if (CommError) {
        setFlag(UP_WriteIndex, index, kOne);
        setFlag(UP_CommErrIndex, index, kOne);
    } else {
        kept = RawText(ReplyToRaw(echo, index));
        setFlag(UP_WriteIndex, index, kZero);
        setFlag(UP_CommErrIndex, index, kZero);
        clearTransferFlag(index);
        UnsavedEdits.taken(index);
    }
    // Undo puts the former value back in the table; the inverter keeps the
    // exported one.
    undo_.push({StringGrid1->cell(1, row), oldText}, UndoLimit);
    Parameters->Store->setValue(UP_Value, index + 1, kept);
    const double keptRaw = value_format::ParseNumber(kept, QLatin1Char('.')).value_or(0);
    CheckChanged(ParaCell(PD_ComNo, index), keptRaw);
    DropTyped();
    ShowUndoState();
    Cursor.Text.clear();
    Cursor.Len = 0;
    Editing = false;
    RefreshLimits();
}

}  // namespace table
