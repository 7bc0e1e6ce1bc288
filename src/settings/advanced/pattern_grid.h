#pragma once
// The working copy of the fifteen preset speeds that the pattern run dialog and
// its two windows share (PtnSetBuff): per speed its run mode as four selection
// codes and as the seven bits of the run-mode value, its continuation mode and
// time, and its frequency. All cells are texts; the selection codes and the bit
// columns are kept in step by one routine.
#include <QString>
#include <array>

namespace settings {

// The binary digits of the integer in the text, most significant first, at least
// eight of them. Only the value's low eight bits count, so a larger value cannot
// shift the fields.
QString RunModeToBits(const QString& text);

class PatternGrid {
public:
    static constexpr int Rows = 15, Cols = 15;
    // Columns.
    enum : int {
        Direction = 0, AccDec = 1, Vf = 2, TorqueLimit = 3, ContMode = 4, ContTime = 5,
        FirstBit = 6,  // bit 6 of the run-mode value; column 12 is bit 0
        Frequency = 13
    };
    // The four selections of a run mode: direction (one bit), acc./dec., V/f and
    // torque limit (two bits each).
    enum class Selection { Direction, AccDec, Vf, TorqueLimit };

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    // A cell as an integer (0 for a text that is none).
    int number(int row, int col) const;

    // Every cell empty.
    void clear();
    // The run mode of a row from its display value: codes and bits.
    void setRunMode(int row, int value);
    // The row's speed has no run-mode parameter: codes "-1", bits left alone.
    void setRunModeAbsent(int row);
    // One selection of a row: its code column and its bit columns.
    void setSelection(int row, Selection s, int code);
    // The run-mode value the bit columns make (bit 7 always 0).
    int runMode(int row) const;

private:
    std::array<std::array<QString, Cols>, Rows> cells_{};
};

}  // namespace settings
