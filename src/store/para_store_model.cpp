/*
 * Presents one table of a ParaStore to Qt views. Counts and texts are read from the store at each
 * call, and the store's changed signal becomes either a model reset or a dataChanged range. The
 * model keeps only a reference, so the store must outlive the views that read through it.
 */
#include "store/para_store_model.h"

#include <algorithm>

namespace store {

ParaStoreModel::ParaStoreModel(const ParaStore& store, ParaStore::Tables table, QObject* parent)
    : QAbstractTableModel(parent), store_(store), table_(table) {
    connect(&store, &ParaStore::changed, this, &ParaStoreModel::storeChanged);
}

int ParaStoreModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return table_ == ParaStore::Definitions ? store_.definitionRows() : store_.valueRows();
}

int ParaStoreModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return table_ == ParaStore::Definitions ? int(PD_ColCount) : int(UP_ColCount);
}

const QString& ParaStoreModel::cell(int col, int row) const {
    return table_ == ParaStore::Definitions ? store_.definition(col, row) : store_.value(col, row);
}

QVariant ParaStoreModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return cell(index.column(), index.row());
}

void ParaStoreModel::storeChanged(int tables, int firstRow, int lastRow, bool reshaped) {
    // tables is a bit mask, so one notice can cover both tables.
    if (!(tables & table_)) return;
    if (reshaped) {
        // The rows were already resized in the store: the views start over.
        beginResetModel();
        endResetModel();
        return;
    }
    const int rows = rowCount();
    if (rows == 0) return;
    // Clamping keeps the range inside the table: with 5 rows, a notice for 3 to 9 refreshes rows 3
    // and 4.
    const int first = std::clamp(firstRow, 0, rows - 1), last = std::clamp(lastRow, 0, rows - 1);
    if (first > last) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

}  // namespace store
