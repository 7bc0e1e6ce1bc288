#pragma once
// The terminal-function buffers of the data form (InTBFuncBuff, OutTBFuncBuff):
// row r belongs to terminal r; column 0 holds the code the terminal has now,
// column 1 the pending code or "-1". Without a data form every cell reads empty
// and writes go nowhere.
#include <QString>
#include <optional>

namespace terminals {

enum class Side { Input, Output };

namespace buffers {

constexpr int CurrentCol = 0;
constexpr int PendingCol = 1;
constexpr int LastRow = 10;

QString cell(Side side, int col, int row);
void setCell(Side side, int col, int row, const QString& text);

// The data form's searches of column 0 (-1 when no row holds the code).
int findRow(Side side, int code);

// The code pending for row; nothing for "-1", an empty cell or a text that is no
// number.
std::optional<int> pending(Side side, int row);

// The code a row holds now; nothing for an empty cell or a text that is no number.
std::optional<int> current(Side side, int row);

// Column 1 of rows 0 to 10 of both buffers := "-1".
void resetPending();

}  // namespace buffers
}  // namespace terminals
