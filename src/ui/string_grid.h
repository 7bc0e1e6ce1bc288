#pragma once
// A grid of text cells. It works as plain storage while hidden (the store's grids
// and the buffers) and draws itself when shown. Cells are addressed column first,
// as the forms' code has always done: cell(col, row). It can instead show a model
// of its owner's (showModel): the cells are then read through that model and the
// grid's writes do nothing.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/text_cells.h"

namespace ui {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QString& cell(int col, int row) const { return cells_.cell(col, row); }
    void setCell(int col, int row, const QString& text);
    void resize(int cols, int rows);
    int rows() const { return cells_.rows(); }
    int cols() const { return cells_.cols(); }
    void setNotify(bool on) { notify_ = on; }
    void refresh();

    // Called after every cell write and every resize, shown or not, so that an
    // owner (the store's index) can follow the cells.
    void setCellHook(std::function<void(int col, int row)> hook) { cellHook_ = std::move(hook); }
    void setResizeHook(std::function<void()> hook) { resizeHook_ = std::move(hook); }

private:
    std::function<void(int, int)> cellHook_;
    std::function<void()> resizeHook_;
    platform::TextCells cells_;
    bool notify_ = false;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr, int cols = 5, int rows = 5);
    // A grid that shows `shown` from the start, as after showModel: the view takes
    // one model only, which costs a window made at start less.
    StringGrid(QWidget* parent, QAbstractItemModel* shown);

    // Out-of-range reads give an empty text; out-of-range writes are ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text) {
        if (!external_) model_->setCell(col, row, text);
    }
    int colCount() const { return external_ ? external_->columnCount() : model_->cols(); }
    int rowCount() const { return external_ ? external_->rowCount() : model_->rows(); }
    void setColCount(int cols) { model_->resize(cols, model_->rows()); }
    void setRowCount(int rows) { model_->resize(model_->cols(), rows); }
    // Shows `model` (read-only to the grid) in place of the own text cells. Call it
    // before anything follows the grid's model or selection.
    void showModel(QAbstractItemModel* model);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n) { fixedRows_ = n; }
    void setFixedCols(int n) { fixedCols_ = n; }

    QStringList rowTexts(int row) const;
    QStringList colTexts(int col) const;
    void setRowTexts(int row, const QStringList& texts);
    // Empties every cell, keeping the size.
    void clearCells();

    // Current cell and selection, as (col, row).
    int currentCol() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);
    void selectCells(int left, int top, int right, int bottom);
    int topRow() const;
    void setTopRow(int row);
    int rowAt(const QPoint& pos) const { return QTableView::rowAt(pos.y()); }

    StringGridModel* gridModel() const { return model_; }

    void setSelectionModel(QItemSelectionModel* selection) override;

signals:
    // The cursor cell moved (mouse, keys or code), told once the grid has also
    // selected what that move selects: a mouse press, a drag and a Shift key move
    // the current cell before they select, so the current-cell notice alone
    // comes too early. A click inside a range that collapses it tells too.
    void cursorMoved();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setUp(QAbstractItemModel* model);
    // Runs one input handler of the view, holding back the cursor notice until
    // the handler has also set the selection. A key that only selects (Ctrl+A)
    // moves no cursor; a click that only collapses a range does.
    template <class Handler>
    void inputStep(bool selectionMoves, Handler handler);

    StringGridModel* model_;
    QAbstractItemModel* external_ = nullptr;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool inInput_ = false;
    bool selectionMoves_ = false;
    bool movedInInput_ = false;
};

}  // namespace ui
