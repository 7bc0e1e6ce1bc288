/*
 * Supplies the parameter grid's texts, computing them from the store each time a cell is asked
 * for. setRows decides which parameter index stands in which row; grid row 0 is the header, so
 * rows_[0] is grid row 1, and an index lies in store row index + 1. The one text kept here is an
 * entry being typed, which covers the value cell of its row until it is dropped. Since no stored
 * value is cached, a change only has to be announced with dataChanged, and storeChanged works out
 * which rows that concerns.
 */
#include "table/table_model.h"

#include <algorithm>
#include <optional>

#include "store/para_store.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/value_format.h"

using namespace store;

namespace table {

namespace {

// Null as long as there is no Parameters object; isShown takes that as nothing to show.
const ParaStore* theStore() { return Parameters ? Parameters->Store.get() : nullptr; }

bool isShown(const ParaStore* s, int index) {
    return s && index >= 0 && index + 1 < s->definitionRows() && index + 1 < s->valueRows();
}

// A store cell as a number, as the store keeps it: empty is `emptyValue`, a text
// that is no number nothing.
std::optional<double> definitionNumber(const ParaStore& s, ParaCol col, int index, double emptyValue) {
    if (s.paraCell(col, index).isEmpty()) return emptyValue;
    return s.definitionNumber(col, index);
}
std::optional<double> valueNumber(const ParaStore& s, ValueCol col, int index, double emptyValue) {
    if (s.valueCell(col, index).isEmpty()) return emptyValue;
    return s.valueNumber(col, index);
}

const QString& noMark() {
    static const QString six = QStringLiteral("      ");
    return six;
}

}  // namespace

int TableModel::rowCount(const QModelIndex& parent) const {
    // The header counts as a row, so an empty view still has one. A cell has no children, hence 0
    // for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return text(index.column(), index.row());
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    // Cells are not marked editable: typing reaches the model through showTyped, not through an
    // item editor.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Two things give -1: a row outside the data rows, and an index the store has no row for.
int TableModel::parameterAt(int row) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) return -1;
    const int index = rows_[static_cast<size_t>(row - 1)];
    return isShown(theStore(), index) ? index : -1;
}

// Shows raw divided by scale: 525 with a scale of 10 is formatted as 52.5. An empty scale counts
// as 1 and an empty value as 0.
QString TableModel::valueText(int index) {
    const ParaStore& s = *TheStore;
    const QString& value = s.valueCell(UP_Value, index);
    const std::optional<double> mul = definitionNumber(s, PD_Mul, index, 1);
    const std::optional<double> v = valueNumber(s, UP_Value, index, 0);
    // A value or scale that is no number is shown as it is stored.
    if (!v || !mul || *mul == 0) return value;
    if (s.valueCell(UP_HexIndex, index) == QLatin1String("1")) {
        // Hexadecimal shows the raw value, not divided by the scale. One that cannot be turned
        // into hexadecimal appears as stored.
        const std::optional<QString> hex = value_format::RawToHex(*v);
        return hex ? "h" + *hex : value;
    }
    return value_format::FormatDisplay(*v / *mul, s.paraCell(PD_TMul, index), DecimalComma);
}

QString TableModel::limitText(int index, bool high) {
    const ParaStore& s = *theStore();
    const QString& stored = s.valueCell(high ? UP_HValue : UP_LValue, index);
    const std::optional<double> mul = definitionNumber(s, PD_Mul, index, 1);
    if (!mul || *mul == 0) return stored;
    // A limit that names a parameter follows its current value; any other (and
    // one naming a parameter the type lacks) is the limit resolved at load.
    std::optional<double> v;
    if (s.paraCell(high ? PD_HIndex : PD_LIndex, index) != QLatin1String("0"))
        v = high ? s.highLimitIfNumber(index) : s.lowLimitIfNumber(index);
    if (!v) v = valueNumber(s, high ? UP_HValue : UP_LValue, index, 0);
    if (!v) return stored;
    // The hexadecimal mark is not consulted for limits, so a value shown with h can stand beside
    // decimal limits.
    return value_format::FormatDisplay(*v / *mul, s.paraCell(PD_TMul, index), DecimalComma);
}

QString TableModel::text(int col, int row) const {
    if (col < 0 || col >= Columns || row < 0 || row > static_cast<int>(rows_.size())) return {};
    if (row == 0) {
        // Message numbers of the column titles, in the column order of the switch below; -1 leaves
        // the title empty.
        static const int headers[Columns] = {18, 19, 20, 22, 23, 24, 25, -1};
        return headers[col] < 0 ? QString() : Msg(headers[col]);
    }
    const int index = parameterAt(row);
    if (index < 0) return {};
    switch (col) {
    case 0: return ParaCell(PD_FTitle, index);
    case 1: return ParaCell(PD_ComNo, index);
    case 2: return ParaCell(PD_FName, index);
    case 3: return row == typedRow_ ? typed_ : valueText(index);
    case 4: return limitText(index, false);
    case 5: return limitText(index, true);
    case 6: return ParaCell(PD_Unit, index);
    default: return ValueCell(UP_ChangeIndex, index) == QLatin1String("1") ? Msg(27) : noMark();
    }
}

// Also builds the reverse table, from parameter index to grid row, where 0 means not shown. When
// an index occurs twice the first row wins: rows {5, 2, 5} give row 1 for index 5 and row 2 for
// index 2. A negative index keeps its row but gets no entry.
void TableModel::setRows(std::vector<int> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    gridRows_.clear();
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int index = rows_[r];
        if (index < 0) continue;
        if (index >= static_cast<int>(gridRows_.size())) gridRows_.resize(static_cast<size_t>(index) + 1, 0);
        if (gridRows_[static_cast<size_t>(index)] == 0) gridRows_[static_cast<size_t>(index)] = static_cast<int>(r) + 1;
    }
    // Row numbers now mean other parameters, so a typed text must not survive the change.
    typedRow_ = 0;
    typed_.clear();
    endResetModel();
}

void TableModel::showTyped(int row, const QString& text) {
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    const int before = typedRow_;
    typedRow_ = row;
    typed_ = text;
    // When the entry moves to another row, the row it left must be redrawn to show its stored
    // value again.
    if (before > 0 && before != row) emit dataChanged(index(before, 3), index(before, 3));
    emit dataChanged(index(row, 3), index(row, 3));
}

void TableModel::dropTyped() {
    if (typedRow_ <= 0) return;
    const int row = typedRow_;
    // Cleared before the signal, so a view that reads the cell in answer to it already gets the
    // stored value.
    typedRow_ = 0;
    typed_.clear();
    emit dataChanged(index(row, 3), index(row, 3));
}

// Sorts its own copy and joins neighbouring or repeated rows into one notice: {7, 3, 4, 4} gives 3
// to 4, then 7.
void TableModel::redrawRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    const int n = static_cast<int>(rows_.size());
    size_t i = 0;
    while (i < rows.size()) {
        const int first = rows[i];
        int last = first;
        while (++i < rows.size() && rows[i] <= last + 1) last = rows[i];
        // A run wholly outside the data rows is skipped; one that overlaps them is cut to 1..n,
        // which leaves out the header.
        if (last < 1 || first > n) continue;
        emit dataChanged(index(std::max(first, 1), 0), index(std::min(last, n), Columns - 1));
    }
}

void TableModel::redraw(int firstCol, int lastCol) {
    if (rows_.empty()) return;
    emit dataChanged(index(1, firstCol), index(static_cast<int>(rows_.size()), lastCol));
}

// firstRow and lastRow are store rows, hence the comparison with i + 1: a change in store row 5
// concerns index 4, wherever the view shows it.
void TableModel::storeChanged(int firstRow, int lastRow, bool reshaped) {
    const ParaStore* s = theStore();
    if (!s || rows_.empty()) return;
    if (reshaped) {
        redraw();
        return;
    }
    // One notice, one redraw: from the first to the last row that shows a changed
    // parameter or a limit naming one (any write may change such a limit).
    int first = 0, last = 0;
    const int n = static_cast<int>(rows_.size());
    for (int r = 1; r <= n; ++r) {
        const int i = rows_[static_cast<size_t>(r - 1)];
        if (!isShown(s, i)) continue;
        const bool changed = i + 1 >= firstRow && i + 1 <= lastRow;
        if (!changed && s->paraCell(PD_HIndex, i) == QLatin1String("0") &&
            s->paraCell(PD_LIndex, i) == QLatin1String("0"))
            continue;
        if (first == 0) first = r;
        last = r;
    }
    // Unchanged rows in between are redrawn too: hits in rows 3 and 9 announce 3 to 9. Without a
    // hit, nothing is sent.
    if (first > 0) emit dataChanged(index(first, 0), index(last, Columns - 1));
}

}  // namespace table
