#pragma once
// What the parameter table shows: a read-only view of the store. Its rows are the
// parameters of the current view (row 0 the headers); every cell is computed from
// the store when it is read. Besides the row list it holds only the entry being
// typed into one value cell.
#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace table {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 8;

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a cell as shown; empty outside the table.
    QString text(int col, int row) const;

    // The parameter index of each data row (grid row r + 1); -1 leaves a row empty.
    // Drops a typed entry.
    void setRows(std::vector<int> rows);
    const std::vector<int>& rows() const { return rows_; }
    // The parameter a grid row shows, -1 for none (the header row, an empty row,
    // a row past the end).
    int parameterAt(int row) const;

    // While a value is typed, its cell shows the typed text; dropping it shows the
    // store's value again.
    void showTyped(int row, const QString& text);
    void dropTyped();
    bool typing() const { return typedRow_ > 0; }

    // The store changed: the rows of the changed parameters (store rows firstRow
    // to lastRow), and the limits that name another parameter, are drawn anew.
    void storeChanged(int firstRow, int lastRow, bool reshaped);
    // The grid row that shows a parameter, 0 for none.
    int gridRowOf(int index) const {
        return index >= 0 && index < static_cast<int>(gridRows_.size()) ? gridRows_[static_cast<size_t>(index)] : 0;
    }
    // These grid rows are drawn anew (in any order, repeats allowed).
    void redrawRows(std::vector<int> rows);
    // Columns first to last of every data row are drawn anew.
    void redraw(int firstCol = 0, int lastCol = Columns - 1);

    // The cell rules, also used by the table's checks: the value text of a
    // parameter and its low or high limit text.
    static QString valueText(int index);
    static QString limitText(int index, bool high);

private:
    std::vector<int> rows_;
    std::vector<int> gridRows_;  // by parameter index: the grid row showing it, 0 for none
    int typedRow_ = 0;
    QString typed_;
};

}  // namespace table
