#pragma once
// The terminal-function buffers (InTBFuncBuff, OutTBFuncBuff), a view of the
// terminals' value (terminal_value.h): row r belongs to terminal r; column 0
// holds the code the terminal holds, column 1 the code chosen on this visit or
// "-1". The data form's grids show the same.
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

// The row that shows the code (chosen, else held; -1 when none does).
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
