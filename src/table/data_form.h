#pragma once
// The hidden data form: it owns the parameter store of the running program
// (Store, also store::TheStore while the form exists). The grids ParaDat (the
// definitions of the loaded type) and UPara (the values and marks) are read-only
// views of it for the debug view. Messages mirrors the language file's message
// list; small grids and memos serve the setting dialogs and the table.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <memory>

#include "store/para_store.h"
#include "store/para_store_model.h"
#include "ui/lazy_form.h"
#include "ui/memo.h"
#include "ui/string_grid.h"

namespace table {

// A read-only grid over one table of the store, addressed column first as the
// forms' grids are.
class StoreGrid : public QTableView {
    Q_OBJECT
public:
    StoreGrid(const store::ParaStore& store, store::ParaStore::Tables table, QWidget* parent = nullptr);

    const QString& cell(int col, int row) const { return model_->cell(col, row); }
    int colCount() const { return model_->columnCount(); }
    int rowCount() const { return model_->rowCount(); }
    void selectCells(int left, int top, int right, int bottom);
    int topRow() const { return QTableView::rowAt(0); }
    void setTopRow(int row);
    store::ParaStoreModel* storeModel() const { return model_; }

private:
    store::ParaStoreModel* model_;
};

class TParameters : public QWidget {
    Q_OBJECT
public:
    explicit TParameters(QWidget* owner = nullptr);
    ~TParameters() override;

    // The store; the grids below show it. Nobody sees this form, so its grids are
    // made when first used: four item views made at every start cost it more than
    // the rest of the form.
    std::unique_ptr<store::ParaStore> Store;
    ui::LazyForm<StoreGrid> ParaDat;
    ui::LazyForm<StoreGrid> UPara;
    QCheckBox* MainteFlug;
    QCheckBox* SMainteFlug;
    QComboBox* MsgSec;
    QComboBox* Messages;
    ui::Memo* UndoComNo;
    ui::Memo* UndoVal;
    ui::Memo* RedoComNo;
    ui::Memo* RedoVal;
    QLineEdit* UndoEdit;
    QLineEdit* RedoEdit;
    ui::LazyForm<ui::StringGrid> InTBFuncBuff;
    ui::LazyForm<ui::StringGrid> OutTBFuncBuff;
    QComboBox* InTBFuncName;
    QComboBox* InTBFuncNo;
    QComboBox* InTBFuncNameBuff;
    QComboBox* InTBFuncNoBuff;
    QComboBox* ParaInfoBuff;
    QCheckBox* PIDDataLoad;
    QCheckBox* N8MotFixed;

    // Message n of the list; a position past the end reads as an empty text.
    QString Message(int n) const { return store::Msg(n); }

    void FormCreate();
    void ResetTbFuncBuffers();
    int FindInTbFuncRow(int code) const;
    int FindOutTbFuncRow(int code) const;
    void ParaDatMouseDown(int row);
    void UParaMouseDown(int row);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    template <typename G>
    G* shown(G* g) const;
    StoreGrid* storeGrid(store::ParaStore::Tables table, const char* name, QRect geo);
};

extern TParameters* Parameters;

// The shipment value of the parameter at `index`, following DIndex references.
// An invalid rule, a broken reference or a reference cycle shows message 8 once
// and gives "Err.". The result is also stored in `out`.
QString ResolveParaDefault(const QString& comNo, int index, QString& out);
QString ResolveParaDefault(int index);
// The same through a resolver kept over many rows (the definitions unchanged meanwhile).
store::Shipment ResolveParaDefault(store::ShipmentResolver& resolver, int index);

// Called when the data form closes; the options form clears its "display the
// buffer table" box through it.
extern void (*OnDataFormClosed)();

}  // namespace table
