#pragma once
// A rectangle of text cells addressed column first, cell(col, row): the storage of
// the forms' text grids and of the parameter store's own tables.
#include <QString>
#include <vector>

namespace platform {

class TextCells {
public:
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Out-of-range reads give an empty text.
    const QString& cell(int col, int row) const {
        // Inline: the table reads thousands of cells per refresh.
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return empty();
        return cells_[static_cast<size_t>(row) * cols_ + col];
    }
    // Out-of-range writes are ignored (false).
    bool setCell(int col, int row, const QString& text);
    // Keeps the cells that stay inside the new size.
    void resize(int cols, int rows);

private:
    static const QString& empty();
    std::vector<QString> cells_;
    int cols_ = 0;
    int rows_ = 0;
};

}  // namespace platform
