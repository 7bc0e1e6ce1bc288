#include "table/grid_header.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace table {

void FixedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.row() == 0 || index.column() == 0) {
        painter->fillRect(option.rect, option.palette.button());
        QStyleOptionViewItem o = option;
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, option.palette.color(QPalette::ButtonText));
        QStyledItemDelegate::paint(painter, o, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void FixedCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() == 0 || index.column() == 0) {
        option->displayAlignment = Qt::AlignCenter;
        return;
    }
    if (index.row() > 0 && index.column() >= 3 && index.column() <= 5) {
        option->text = option->text.trimmed();
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

FrozenHeaderRow::FrozenHeaderRow(ui::StringGrid* grid) : QTableView(grid->viewport()), grid_(grid) {
    setObjectName("HeaderRow");
    setModel(grid->model());
    setItemDelegate(new FixedCellDelegate(this));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(grid->horizontalScrollMode());
    // Clicks go to the grid below: a header cell is never a cursor position.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { setColumnWidth(section, size); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
    connect(grid->model(), &QAbstractItemModel::modelReset, this, &FrozenHeaderRow::follow);
    follow();
}

void FrozenHeaderRow::follow() {
    for (int c = 0; c < grid_->model()->columnCount(); ++c) setColumnWidth(c, grid_->columnWidth(c));
    const int h = grid_->model()->rowCount() > 0 ? grid_->rowHeight(0) : 0;
    if (h > 0) setRowHeight(0, h);
    setGeometry(0, 0, grid_->viewport()->width(), h + 1);
    setVisible(h > 0);
    horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    raise();
}

void FrozenHeaderRow::wheelEvent(QWheelEvent* e) { e->ignore(); }

}  // namespace table
