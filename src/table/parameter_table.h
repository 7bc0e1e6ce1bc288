#pragma once
// The parameter table window. It lives for the whole run, and its value routines
// are used by every part of the program through `Parameter`, also while the window
// is hidden.
#include <QAction>
#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "store/para_store.h"
#include "table/cell_style.h"
#include "table/table_model.h"
#include "table/undo_store.h"
#include "ui/memo.h"
#include "ui/string_grid.h"

class QCheckBox;
class QDialog;
class QLineEdit;

namespace ui {
class UpDown;
}

namespace table {

class TParameter : public QWidget {
    Q_OBJECT
public:
    explicit TParameter(QWidget* owner = nullptr);

    // The table: row 0 headers, column 0 fixed; data row r is grid row r + 1, and
    // column 1 holds the parameter's communication number. A view of the store
    // (through tableModel()); the header row stays in sight while the rows scroll.
    ui::StringGrid* StringGrid1;
    // What StringGrid1 shows: the parameters of the current view, read from the store.
    TableModel* tableModel() const { return model_; }
    // The find list: line n is "ComNo,FName" of grid row n + 1.
    ui::Memo* DummyList;
    // Scratch text of Copy.
    ui::Memo* CopyBuffer;

    QMenu* PopupMenu1;
    QAction *PopUndo, *PopRedo, *PopCopy, *PopDownLoad, *PopUpLoad, *PopChgDisp, *PopSlct, *PopSlctUnlock,
        *PopBlind, *PopDisp, *PopHexDisp, *PopDecDisp, *PopDef, *PopParaHelp, *PopFind, *PopClose;
    QAction *N1, *N2, *N3, *N4, *N5, *N6, *N7, *N8, *N9;

    // Brings the window to the state of freshly loaded data: 'Changed' Only off,
    // Blind as BlindMode says, undo and redo emptied, grid, caption and find list
    // rebuilt. Every part that changed the store calls it.
    void ResetTable();
    // Fills the grid for the current view and renews every shown changed mark.
    void BuildTable();
    // Recomputes the limits that name another parameter and redisplays columns 4
    // and 5 of every row.
    void RefreshLimits();
    // Appends one line per data row to DummyList.
    void BuildFindList();
    // Popup captions from the language file.
    void ApplyLanguage();
    // Column widths as shares of the grid's client width (the current one when
    // none is given).
    void ApplyColumnWidths(int clientWidth = -1);

    // Value routines. `index` is a parameter index (store row - 1), comNo a
    // communication number.

    // The value of rawText held inside the parameter's limits, read from the store
    // (a limit that names another parameter takes that parameter's current value;
    // LIndex "-1" takes minus it). Sets OutOfRange to 1 when a limit replaced the
    // value and never clears it. A text or limit that is not a number shows message
    // 10 and gives the integer part of the parameter's current value.
    double ClampToLimits(const QString& rawText, int index);
    // The current value text of a parameter; empty when the type lacks it.
    QString GetValueText(const QString& comNo) const;
    // 1 when raw differs from the resolved shipment value, else 0, also written to
    // ChangeIndex. A shipment value that is not a number counts as differing; an
    // unknown comNo gives 0 and writes nothing.
    int CheckChanged(const QString& comNo, double raw);
    // The display text of a display value (raw / Mul) by the parameter's TMul,
    // with the language's decimal comma.
    QString FormatValue(int index, double display) const;
    // The data row that shows the parameter, searched from RowSearchStart over the
    // rows up to LastDataRow and then from the first row; a hit moves
    // RowSearchStart there. -1 when no row shows it.
    int FindGridRow(int index);
    // The raw value of hexadecimal digits, signed when the parameter's LValue is
    // negative, else unsigned (up to 4294967295). Nothing for a text that is no
    // hexadecimal number of at most eight significant digits; the caller decides.
    std::optional<double> HexToValue(const QString& digits, int index) const;
    // Upper-case hexadecimal digits of a raw value from -2147483648 to 4294967295
    // (negative values as 32-bit two's complement); nothing for other values.
    std::optional<QString> ValueToHex(double raw) const;

    // The routines of the setting dialogs (see value_routines.h).
    double ReadParaValue(bool online, int index);
    void WriteParaValue(bool online, int index, const QString& command, double raw);
    double CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index);
    double CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals);
    double CheckEdit(QLineEdit* edit, int index, double scale);
    double CheckEditTimes5(QLineEdit* edit, int index, double scale);
    double CheckEditTimes10(QLineEdit* edit, int index, double scale);

    // Typing in the grid. Every character goes to the value cell of the cursor
    // row; Enter commits, Esc, an arrow key or a cursor move abandons, Backspace
    // drops the last character, Del asks for the shipment value (PopDef).
    void StringGrid1KeyPress(QChar key);
    // True when the key was taken; the grid handles the others (cursor keys).
    bool StringGrid1KeyDown(int key);
    // The grid's cursor moved.
    void StringGrid1Click();

    // How a grid cell is drawn now.
    CellStyle CellStyleAt(int col, int row, bool selected) const;
    // The text a data cell shows and the font it is drawn in within `width`
    // pixels: the grid's, bold as the cell's style says, and for every column but
    // the names narrowed so that the whole text fits (a name too long is cut, and
    // shown whole as its tooltip).
    struct CellText {
        QString text;
        QFont font;
    };
    CellText CellTextAt(int col, int row, int width) const;

    // Undo and redo of values committed by typing; nothing while the item is
    // disabled.
    void PopUndoClick();
    void PopRedoClick();
    // Whether Undo and Redo can act (PopUndo, PopRedo and the main window's
    // items and buttons are enabled so).
    bool CanUndo() const { return undo_.canUndo(); }
    bool CanRedo() const { return undo_.canRedo(); }

    // The views and commands of the table menu (the main window's twins call the
    // same handlers). Each acts on the grid and the store's flag columns.
    void PopCopyClick();
    // 'Changed' Only: switches the view on (when some parameter differs from its
    // shipment value, else message 44) or off. Also the refresh entry of the
    // setting dialogs after ResetTable when ChgDispSaved was set.
    void PopChgDispClick();
    void PopSlctClick();
    void PopSlctUnlockClick();
    void PopBlindClick();
    void PopDispClick();
    void PopHexDispClick();
    void PopDecDispClick();
    void PopDefClick();
    void PopParaHelpClick();
    void PopFindClick();
    void PopCloseClick();
    // OneSelectIndex "1" for the parameters of the grid selection and the cursor row.
    void MarkSelection();
    // Opens the (modeless) find dialog; the search starts at the top again.
    void ShowFindDialog();
    void FindDialog1Find();
    void FindDialog1Close();

    // Selected import and export: one transaction per marked shown row, in grid
    // order; a failed row is marked and the pass goes on.
    void PopDownLoadClick();
    void PopUpLoadClick();
    void ReadSelected();
    void WriteTypedValue(const QString& command);
    void WriteSelected(const QString& command);

    // Whether Find may be used (off in the 'Changed' Only view). PopFind is a
    // hidden item, which always reads as disabled: the main window's Find item
    // and tool button follow this.
    bool FindAllowed = true;

    // The find dialog and its fields.
    QDialog* FindDialog1 = nullptr;
    QLineEdit* FindText = nullptr;
    QCheckBox* FindMatchCase = nullptr;
    QCheckBox* FindWholeWord = nullptr;

    // The link test run before a selected transfer (reopens the port, true when
    // the inverter answers); the program connects it to the communication setup.
    // Without it no transfer is started.
    std::function<bool()> LinkCheck;
    // Whether exports go to the inverter's EEPROM ("W") or working memory ("P");
    // the options form's "Export to EEPROM". Off until the program connects it.
    std::function<bool()> ExportToEeprom;

    // The grid row of the cursor (first data row 1), the characters typed so far.
    struct CursorPoint {
        int Row = 1;
        int Len = 0;
        QString Text;
    };

    // Working state of the table routines.
    int ChangedCount = 0;    // parameters with ChangeIndex "1" when 'Changed' Only was switched on
    int BlindLastRow = 0;    // DisplayRange - BlindCount
    int UndoCount = 0;
    int RedoCount = 0;
    bool Editing = false;
    QString SavedText;
    CursorPoint Cursor;
    int OutOfRange = 0;      // set by ClampToLimits; callers clear it before a call
    int FindPos = 0;
    int LastDataRow = 0;     // grid row count - 2
    int RowSearchStart = 0;  // data row where FindGridRow starts
    std::array<float, 8> ColumnFractions{0.0889f, 0.0973f, 0.354f, 0.0889f, 0.0889f, 0.0889f, 0.0889f, 0.095f};

    // Where the undo depth comes from (the options form's setting); 10 until the
    // program connects it.
    std::function<int()> UndoDepth;
    // The options the grid follows ("Move to Cell on Enter Key", the value column's
    // and the other data columns' colours); on, white and pale yellow until the
    // program connects them.
    std::function<bool()> MoveOnEnter;
    std::function<QColor()> ValueCellColour;
    std::function<QColor()> DataCellColour;

signals:
    // The window was shown or closed: the main window mirrors the table's menu.
    void tableShown();
    void tableClosed();
    // ResetTable changed the view and undo items the main window mirrors.
    void menuStateReset();
    // The window became active: the program runs the link test.
    void activatedWindow();
    // Undo or Redo became possible or impossible: the main window's items and
    // tool buttons follow PopUndo and PopRedo.
    void undoStateChanged(bool undoEnabled, bool redoEnabled);
    // 'Changed' Only, Blind, All Parameters or Find changed their checked or
    // enabled state: the main window's twins follow the table's items.
    void viewStateChanged();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

signals:
    // Files dropped on the window; their handling belongs to the file commands.
    void filesDropped(const QStringList& paths);

private:
    void FormCreate();
    void BuildComponents();
    void FormActivate();
    // One parameter entering the view: its changed mark is compared anew and
    // written to the store, and a value or scale that is no number is noted.
    void CheckRow(int index, store::ShipmentResolver& shipments);
    // CheckChanged on the parameter at `index` (FindParaIndex of a ComNo).
    int MarkChangedAt(int index, double raw, store::ShipmentResolver& shipments);
    // The stored limits of one parameter brought in step with the parameters they
    // name; a limit that is no number is noted.
    void RefreshRowLimits(int index);
    // The table follows the store's change notice: the rows of the parameters that
    // changed, and the limits that name a parameter, are shown anew.
    void FollowStore();
    void StoreChanged(int tables, int firstRow, int lastRow, bool reshaped);
    // The reset of ResetTable done on the rows written since the table was last
    // reset (and the limits naming them), when the view is the one a full build
    // would make again; false when a full build is needed.
    bool ResetWrittenRows();
    // The parameters whose limits name another one, as the last build found them.
    void NoteNamedLimits();
    // The typed entry shown in the cursor's value cell, or the store's value again.
    void ShowTyped();
    void DropTyped();
    // A store text that must be a number; an empty text is 0. A text that is not
    // a number is reported once per build and taken as 0.
    // `number` is the store's number of that text.
    double NumberOf(const QString& text, const std::optional<double>& number, int index, double emptyValue = 0);
    void ReportBadNumbers();
    // Enter: the typed entry (or nothing) becomes the parameter's value.
    void CommitEntry();
    // A rejected entry: the message, the former text back.
    void RejectEntry(int message);
    // Esc, an arrow key, a cursor move: the former text back.
    void AbandonEntry();
    // With "Move to Cell on Enter Key" on, the cursor goes one row down.
    void MoveDownAfterEnter(int row);
    // The store and the row of an undone or redone step.
    void RestoreStep(const UndoStep& step);
    // PopUndo and PopRedo follow the store; the main window is told.
    void ShowUndoState();
    // The grid row that shows the parameter (0 when none).
    int GridRowOf(int index);
    // The parameter of a grid row, -1 for none.
    int ParameterOfRow(int row) const;
    double MulOf(int index) const;

    void BuildFindDialog();
    // The lines BuildFindList appends, kept until the view's rows or the store's
    // ComNo and FName change.
    const QStringList& FindLines();
    // The grid selection as left, top, right, bottom (the cursor cell when none).
    QRect SelectionRect() const;
    // The marked parameter of a data row (SelectIndex or OneSelectIndex "1"), or -1.
    int MarkedParameterOfRow(int row) const;
    void SetViewItems(bool changedOnly);
    // One transaction; CommError tells whether it failed.
    quint32 Transfer(int index, const QString& valueText, const QString& command);

    UndoStore undo_;
    TableModel* model_ = nullptr;
    QPointer<store::ParaStore> followed_;
    QMetaObject::Connection storeLink_;
    bool building_ = false;
    // Store rows written by others since the last reset of the table (all when
    // allWritten_), so that a reset needs to visit only those.
    std::vector<char> written_;
    bool allWritten_ = true;
    // The last reset noted no text that is no number (the box is said per build).
    bool numbersClean_ = false;
    bool notedBadNumber_ = false;
    int resetRange_ = -1;
    QStringList resetFindList_;
    struct FindListKey {
        quint64 comNos = 0, names = 0;
        int definitionRows = 0, valueRows = 0;
        std::vector<int> rows;
        bool operator==(const FindListKey&) const = default;
    };
    std::optional<FindListKey> findListKey_;
    QStringList findLines_;
    // (parameter, parameter its limit names) for every limit that names one.
    std::vector<std::pair<int, int>> namedLimits_;
    bool namedLimitsKnown_ = false;
    bool shownUndo_ = false, shownRedo_ = false;
    QStringList badNumbers_;
    QWidget* headerRow_ = nullptr;
};

extern TParameter* Parameter;

}  // namespace table
