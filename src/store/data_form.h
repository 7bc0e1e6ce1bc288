#pragma once
// The hidden data form: the parameter store of the running program. ParaDat holds
// the definitions of the loaded type, UPara the values and marks, Messages the
// language file's message list; small grids and memos serve the setting dialogs
// and the table.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "ui/memo.h"
#include "ui/string_grid.h"

// Column numbers of ParaDat.
enum ParaCol {
    PD_ComNo, PD_DIndex, PD_Default, PD_FName, PD_FTitle, PD_Unit, PD_Byte, PD_Sign, PD_HIndex, PD_High,
    PD_LIndex, PD_Low, PD_TMul, PD_Mul, PD_Memory, PD_Flag, PD_No, PD_ColCount
};
// Column numbers of UPara.
enum ValueCol {
    UP_Value, UP_HValue, UP_LValue, UP_ChangeIndex, UP_WriteIndex, UP_HexIndex, UP_BlindIndex, UP_SelectIndex,
    UP_OneSelectIndex, UP_CommErrIndex, UP_No, UP_ColCount
};

constexpr int MaxParameters = 1500;

class TParameters : public QWidget {
    Q_OBJECT
public:
    explicit TParameters(QWidget* owner = nullptr);
    ~TParameters() override;

    ui::StringGrid* ParaDat;
    ui::StringGrid* UPara;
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
};

extern TParameters* Parameters;

// Cell shorthands for the store: the parameter with index i is row i + 1.
inline QString ParaCell(int col, int index) { return Parameters->ParaDat->cell(col, index + 1); }
inline QString ValueCell(int col, int index) { return Parameters->UPara->cell(col, index + 1); }

// Message n of the current list (empty when the data form does not exist).
QString Msg(int n);

// Called when the data form closes; the options form clears its "display the
// buffer table" box through it.
extern void (*OnDataFormClosed)();
