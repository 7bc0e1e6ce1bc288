#pragma once
// A read-only table model over one table of the store (definitions or values), for
// the views that show the cells as they are (the data form's grids). It follows
// the store's change notice; it holds no cells of its own.
#include <QAbstractTableModel>

#include "store/para_store.h"

namespace store {

class ParaStoreModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ParaStoreModel(const ParaStore& store, ParaStore::Tables table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QString& cell(int col, int row) const;

private:
    void storeChanged(int tables, int firstRow, int lastRow, bool reshaped);
    const ParaStore& store_;
    ParaStore::Tables table_;
};

}  // namespace store
