#include "terminals/func_buffers.h"

#include "table/data_form.h"

namespace terminals::buffers {

namespace {

ui::StringGrid* grid(Side side) {
    if (!table::Parameters) return nullptr;
    return side == Side::Input ? table::Parameters->InTBFuncBuff : table::Parameters->OutTBFuncBuff;
}

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

QString cell(Side side, int col, int row) {
    const ui::StringGrid* g = grid(side);
    return g ? g->cell(col, row) : QString();
}

void setCell(Side side, int col, int row, const QString& text) {
    if (ui::StringGrid* g = grid(side)) g->setCell(col, row, text);
}

int findRow(Side side, int code) {
    if (!table::Parameters) return -1;
    return side == Side::Input ? table::Parameters->FindInTbFuncRow(code)
                               : table::Parameters->FindOutTbFuncRow(code);
}

std::optional<int> pending(Side side, int row) {
    const std::optional<int> v = number(cell(side, PendingCol, row));
    return v && *v != -1 ? v : std::nullopt;
}

std::optional<int> current(Side side, int row) { return number(cell(side, CurrentCol, row)); }

void resetPending() {
    if (table::Parameters) table::Parameters->ResetTbFuncBuffers();
}

}  // namespace terminals::buffers
