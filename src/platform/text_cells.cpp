/*
 * Keeps a grid in one flat vector, row after row, with cell (col, row) at row * cols_ + col, so
 * cells_ has to hold cols_ * rows_ texts.
 */
#include "platform/text_cells.h"

#include <algorithm>

namespace platform {

const QString& TextCells::empty() {
    static const QString e;
    return e;
}

bool TextCells::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return false;
    cells_[static_cast<size_t>(row) * cols_ + col] = text;
    return true;
}

void TextCells::resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_) return;
    std::vector<QString> next(static_cast<size_t>(cols) * rows);
    const int c = std::min(cols, cols_), r = std::min(rows, rows_);
    // A new width moves each cell's index: going from 3 to 5 columns, cell (1, 2) moves from 7 to
    // 11.
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < c; ++x)
            next[static_cast<size_t>(y) * cols + x] = std::move(cells_[static_cast<size_t>(y) * cols_ + x]);
    cells_ = std::move(next);
    cols_ = cols;
    rows_ = rows;
}

}  // namespace platform
