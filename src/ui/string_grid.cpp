/*
 * Holds a table of texts and shows it, or shows another model in its place. Writes go through
 * StringGridModel, which tells the view only while the grid is visible but calls its owner's hooks
 * either way; showing the grid resets the model so the view catches up. Cursor moves made by code
 * are told at once, while those from mouse and keys wait in inputStep until the view's handler has
 * finished. Cells are addressed column first, but Qt's indexes take the row first.
 */
#include "ui/string_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace ui {


int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells_.rows(); }
int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells_.cols(); }

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return cell(index.column(), index.row());
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    // When the cell store answers false, neither the view nor the hook hears of the write.
    if (!cells_.setCell(col, row, text)) return;
    // A hidden grid is storage only; it is redrawn as a whole when shown.
    if (notify_) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
    if (cellHook_) cellHook_(col, row);
}

void StringGridModel::resize(int cols, int rows) {
    // Negative sizes count as 0 in the comparison. An unchanged size must return here, since a
    // reset drops the view's selection and current cell.
    if (std::max(cols, 0) == cells_.cols() && std::max(rows, 0) == cells_.rows()) return;
    beginResetModel();
    cells_.resize(cols, rows);
    endResetModel();
    // Called after the reset is complete, so the hook sees the new size.
    if (resizeHook_) resizeHook_();
}

// A reset with nothing changed between its two halves makes the view read everything again.
void StringGridModel::refresh() {
    beginResetModel();
    endResetModel();
}

StringGrid::StringGrid(QWidget* parent, int cols, int rows) : QTableView(parent), model_(new StringGridModel(this)) {
    model_->resize(cols, rows);
    setUp(model_);
}

StringGrid::StringGrid(QWidget* parent, QAbstractItemModel* shown)
    : QTableView(parent), model_(new StringGridModel(this)), external_(shown) {
    // The own model exists even when another one is shown, so calls that go straight to it stay
    // valid.
    model_->resize(5, 5);
    setUp(shown ? shown : model_);
}

void StringGrid::setUp(QAbstractItemModel* model) {
    // Qt makes a new selection model here and passes it to setSelectionModel, which is where the
    // cursor notices get connected.
    setModel(model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool StringGrid::viewportEvent(QEvent* e) {
    // The item view draws every cell again when its window is (de)activated. The
    // viewport's own handling does so only where the colours differ between an
    // active and an inactive window, which is all that changes.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) return false;
    return QTableView::viewportEvent(e);
}

void StringGrid::focusOutEvent(QFocusEvent* e) {
    // Losing the focus changes only the current cell's focus mark: that cell is
    // drawn again, not every cell in sight.
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update(visualRect(currentIndex()));
}

void StringGrid::setSelectionModel(QItemSelectionModel* selection) {
    // The base class connects first, so the view's own slots have run before the ones below.
    QTableView::setSelectionModel(selection);
    if (!selection) return;
    connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
        if (inInput_)
            movedInInput_ = true;
        else
            emit cursorMoved();  // code selects before it moves the current cell
    });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
        if (inInput_ && selectionMoves_) movedInInput_ = true;
    });
}

// For a Shift+click, the current cell changes first and only sets movedInInput_; the selection
// follows, and the signal goes out once at the end.
template <class Handler>
void StringGrid::inputStep(bool selectionMoves, Handler handler) {
    bool moved = false;
    {
        QScopedValueRollback<bool> inInput(inInput_, true);
        QScopedValueRollback<bool> selection(selectionMoves_, selectionMoves);
        QScopedValueRollback<bool> movedInInput(movedInInput_, false);
        handler();
        moved = movedInInput_;
    }
    // Emitted after the block has restored the flags, so a slot that moves the cursor itself is
    // treated as code and told at once. The result is copied out because the rollback resets
    // movedInInput_.
    if (moved) emit cursorMoved();
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    inputStep(true, [&] { QTableView::mousePressEvent(e); });
}

void StringGrid::mouseMoveEvent(QMouseEvent* e) {
    inputStep(true, [&] { QTableView::mouseMoveEvent(e); });
}

void StringGrid::mouseReleaseEvent(QMouseEvent* e) {
    inputStep(true, [&] { QTableView::mouseReleaseEvent(e); });
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    inputStep(false, [&] { QTableView::keyPressEvent(e); });
}

QString StringGrid::cell(int col, int row) const {
    if (!external_) return model_->cell(col, row);
    const QModelIndex i = external_->index(row, col);
    // An index outside the other model is invalid and reads as an empty text.
    return i.isValid() ? external_->data(i, Qt::DisplayRole).toString() : QString();
}

void StringGrid::showModel(QAbstractItemModel* model) {
    // Set before the view switches, so that anything reading cells during the switch already gets
    // the new model. Null brings back the own cells.
    external_ = model;
    setModel(model ? model : model_);
}

QStringList StringGrid::rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < colCount(); ++c) out << cell(c, row);
    return out;
}

QStringList StringGrid::colTexts(int col) const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r) out << cell(col, r);
    return out;
}

// Always writes the full width: two texts in a grid of four columns empty columns 2 and 3, and
// surplus texts are ignored.
void StringGrid::setRowTexts(int row, const QStringList& texts) {
    for (int c = 0; c < colCount(); ++c) setCell(c, row, c < texts.size() ? texts[c] : QString());
}

// Goes cell by cell through setCell, so the cell hook can follow.
void StringGrid::clearCells() {
    for (int r = 0; r < model_->rows(); ++r)
        for (int c = 0; c < model_->cols(); ++c) model_->setCell(c, r, QString());
}

// Without a current cell this gives 0, the same as for the first column.
int StringGrid::currentCol() const { return currentIndex().isValid() ? currentIndex().column() : 0; }
int StringGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : 0; }

void StringGrid::setCurrentCell(int col, int row) { setCurrentIndex(model()->index(row, col)); }

// Replaces the earlier selection but leaves the current cell where it is, so no cursorMoved
// follows.
void StringGrid::selectCells(int left, int top, int right, int bottom) {
    const QItemSelection sel(model()->index(top, left), model()->index(bottom, right));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// The row at the viewport's upper edge, or -1 when there is none. The class name is needed because
// this class's own rowAt hides the base one.
int StringGrid::topRow() const { return QTableView::rowAt(0); }

void StringGrid::setTopRow(int row) {
    scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void StringGrid::showEvent(QShowEvent* e) {
    // Writes made while hidden sent no notice, so the refresh must come before the grid is drawn.
    model_->setNotify(true);
    model_->refresh();
    QTableView::showEvent(e);
}

void StringGrid::hideEvent(QHideEvent* e) {
    // From here on cell writes are silent towards the view; a resize still resets the model.
    model_->setNotify(false);
    QTableView::hideEvent(e);
}

}  // namespace ui
