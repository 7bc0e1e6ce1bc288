#include "table/grid_header.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "table/cell_pictures.h"
#include "table/table_model.h"

namespace table {

void FixedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.row() == 0 || index.column() == 0) {
        QStyleOptionViewItem o = option;
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, option.palette.color(QPalette::ButtonText));
        // The table's own model gives texts only, so the look is the text and
        // what the view and its style set.
        const bool textOnly = qobject_cast<const TableModel*>(index.model()) != nullptr;
        const QBrush& button = option.palette.button();
        const QWidget* view = option.widget;
        CellPicture picture(painter, option.rect,
                            {textOnly ? index.data(Qt::DisplayRole).toString() : QString(), {}, option.font,
                             quint64(option.palette.cacheKey()), quint64(o.state), quint64(quintptr(view)),
                             quint64(quintptr(view ? view->style() : nullptr))},
                            textOnly && button.style() == Qt::SolidPattern && button.color().alpha() == 255);
        if (picture.drawn()) return;
        picture.painter()->fillRect(option.rect, button);
        QStyledItemDelegate::paint(picture.painter(), o, index);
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

FrozenHeaderRow::FrozenHeaderRow(ui::StringGrid* grid)
    : QTableView(grid), grid_(grid), strip_(grid->horizontalHeader()) {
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

    // The grid's own column header keeps the strip above the scrolled rows (the
    // grid lays its rows out below it); this row is drawn over it. A click there
    // lands here and does nothing: a header cell is never a cursor position.
    QHeaderView* strip = grid->horizontalHeader();
    strip->setSectionsClickable(false);
    strip->installEventFilter(this);

    connect(strip, &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { setColumnWidth(section, size); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(), &QScrollBar::setValue);
    // A reset forgets which rows the grid hides.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, &FrozenHeaderRow::follow);
    connect(grid->model(), &QAbstractItemModel::rowsInserted, this, &FrozenHeaderRow::follow);
    connect(grid->model(), &QAbstractItemModel::layoutChanged, this, &FrozenHeaderRow::follow);
    follow();
}

void FrozenHeaderRow::follow() {
    const bool any = grid_->model()->rowCount() > 0;
    // The header row is as high as a row. The grid's own row 0 is hidden, so that
    // no scroll position brings it, or any row, under the header.
    const int h = grid_->verticalHeader()->defaultSectionSize();
    QHeaderView* strip = grid_->horizontalHeader();
    if (any) {
        grid_->setRowHidden(0, true);
        setRowHeight(0, h);
        strip->setFixedHeight(h);
    }
    strip->setVisible(any);
    for (int c = 0; c < grid_->model()->columnCount(); ++c) setColumnWidth(c, grid_->columnWidth(c));
    setGeometry(strip->geometry());
    setVisible(any);
    raise();
    horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
}

bool FrozenHeaderRow::eventFilter(QObject* watched, QEvent* e) {
    // The strip moves and resizes with the grid and its scroll bars. The strip
    // still sends events while the grid deletes it, when the grid is a grid no
    // more: only the strip itself, as a plain widget, is asked here.
    if (watched == strip_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        setGeometry(strip_->geometry());
    return QTableView::eventFilter(watched, e);
}

void FrozenHeaderRow::wheelEvent(QWheelEvent* e) { e->ignore(); }

}  // namespace table
