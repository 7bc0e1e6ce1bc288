#pragma once
// The hidden data form: the parameter store of the running program. Store is the
// store itself; its cells are those of the grids ParaDat (the definitions of the
// loaded type) and UPara (the values and marks), which show them in the debug
// view. Messages holds the language file's message list; small grids and memos
// serve the setting dialogs and the table.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "store/para_store.h"
#include "ui/memo.h"
#include "ui/string_grid.h"

namespace store {

class GridCells;

class TParameters : public QWidget {
    Q_OBJECT
public:
    explicit TParameters(QWidget* owner = nullptr);
    ~TParameters() override;

    ui::StringGrid* ParaDat;
    ui::StringGrid* UPara;
    // Over ParaDat and UPara. Cells may be written through either; a ComNo cell
    // written through ParaDat, or its row count changed, reaches the index too.
    std::unique_ptr<store::ParaStore> Store;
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
    ui::StringGrid* InTBFuncBuff;
    ui::StringGrid* OutTBFuncBuff;
    QComboBox* InTBFuncName;
    QComboBox* InTBFuncNo;
    QComboBox* InTBFuncNameBuff;
    QComboBox* InTBFuncNoBuff;
    QComboBox* ParaInfoBuff;
    QCheckBox* PIDDataLoad;
    QCheckBox* N8MotFixed;

    // Message n of the list; a position past the end reads as an empty text.
    QString Message(int n) const;

    void FormCreate();
    void ResetTbFuncBuffers();
    int FindInTbFuncRow(int code) const;
    int FindOutTbFuncRow(int code) const;
    void ParaDatMouseDown(int row);
    void UParaMouseDown(int row);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<store::GridCells> paraCells_, valueCells_;
};

extern TParameters* Parameters;

// Cell shorthands for the store: the parameter with index i is row i + 1.
inline QString ParaCell(int col, int index) { return Parameters->Store->paraCell(col, index); }
inline QString ValueCell(int col, int index) { return Parameters->Store->valueCell(col, index); }

// Message n of the current list (empty when the data form does not exist).
QString Msg(int n);

// Called when the data form closes; the options form clears its "display the
// buffer table" box through it.
extern void (*OnDataFormClosed)();

}  // namespace store
