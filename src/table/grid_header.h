#pragma once
// What makes the table's text grid read like a table: the fixed first row stays
// in sight while the rows scroll, and the fixed row and column are drawn as
// headers. The grid stays one view over its model; the header row is a second
// view over the same model that shows only row 0, in a strip above the grid's
// scrolled area, so that it never scrolls and never covers a data row.
#include <QStyledItemDelegate>
#include <QTableView>

#include "ui/string_grid.h"

namespace table {

// Draws the fixed cells (row 0 and column 0) on the button colour, and the
// number columns (value and limits) right-aligned without their padding.
class FixedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Row 0 of `grid`, drawn in a strip above its viewport (the grid's own row 0 is
// hidden); follows the grid's size, column widths and horizontal scrolling.
class FrozenHeaderRow : public QTableView {
    Q_OBJECT
public:
    explicit FrozenHeaderRow(ui::StringGrid* grid);
    void follow();

protected:
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ui::StringGrid* grid_;
    QWidget* strip_;  // the grid's column header
};

}  // namespace table
