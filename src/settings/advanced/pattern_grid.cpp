/*
 * Keeps the run mode of each speed as codes and bits and converts both from and to the byte value.
 * setRunMode splits a value and passes each field to setSelection, which writes code and bits
 * together; runMode reads the bit columns alone. Cells outside the grid read as empty, and writes
 * to them are dropped.
 */
#include "settings/advanced/pattern_grid.h"

namespace settings {

QString RunModeToBits(const QString& text) {
    // The value's low eight bits: a run mode is a byte.
    int n = int(text.trimmed().toLongLong() & 0xFF);
    QString bits;
    // Zero skips the loop; the padding below then supplies all eight digits.
    while (n != 0) {
        bits.prepend(QString::number(n % 2));
        n /= 2;
    }
    return bits.rightJustified(8, QLatin1Char('0'));
}

QString PatternGrid::cell(int row, int col) const {
    if (row < 0 || row >= Rows || col < 0 || col >= Cols) return {};
    return cells_[row][col];
}

void PatternGrid::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows || col < 0 || col >= Cols) return;
    cells_[row][col] = text;
}

int PatternGrid::number(int row, int col) const { return cell(row, col).trimmed().toInt(); }

void PatternGrid::clear() {
    for (auto& r : cells_) r.fill(QString());
}

void PatternGrid::setRunMode(int row, int value) {
    // Value 37 becomes 00100101: torque limit 1, V/f 0, acc./dec. 2, direction 1.
    const QString bits = RunModeToBits(QString::number(value));
    // Characters 2-3 torque limit, 4-5 V/f, 6-7 acc./dec., 8 direction.
    const auto code = [&bits](int at) { return 2 * (bits[at] == QLatin1Char('1')) + (bits[at + 1] == QLatin1Char('1')); };
    setSelection(row, Selection::TorqueLimit, code(1));
    setSelection(row, Selection::Vf, code(3));
    setSelection(row, Selection::AccDec, code(5));
    setSelection(row, Selection::Direction, bits[7] == QLatin1Char('1') ? 1 : 0);
}

void PatternGrid::setRunModeAbsent(int row) {
    for (int c : {Direction, AccDec, Vf, TorqueLimit}) setCell(row, c, QStringLiteral("-1"));
}

void PatternGrid::setSelection(int row, Selection s, int code) {
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    if (s == Selection::Direction) {
        setCell(row, Direction, code ? one : zero);
        setCell(row, FirstBit + 6, code ? one : zero);
        return;
    }
    // Code column and the pair of bit columns, the higher bit first.
    const int col = s == Selection::AccDec ? AccDec : s == Selection::Vf ? Vf : TorqueLimit;
    const int high = s == Selection::AccDec ? 10 : s == Selection::Vf ? 8 : 6;
    setCell(row, col, QString::number(code));
    setCell(row, high, (code & 2) ? one : zero);
    setCell(row, high + 1, (code & 1) ? one : zero);
}

int PatternGrid::runMode(int row) const {
    int v = 0;
    // Column 12 carries bit 0 and column 6 bit 6, so the fields of the example in setRunMode add
    // up to 32 + 4 + 1 = 37 again. A cell that is not exactly "1" counts as 0.
    for (int bit = 0; bit <= 6; ++bit) v += (cell(row, 12 - bit) == QLatin1String("1")) << bit;
    return v;
}

}  // namespace settings
