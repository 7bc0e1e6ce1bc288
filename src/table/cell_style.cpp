/*
 * Decides how one table cell looks from its place, its row's flags and the selection, without
 * painting. Row 0 and column 0 leave early with the fixed look; for other cells later assignments
 * override earlier ones, so the order of the tests is the precedence.
 */
#include "table/cell_style.h"

namespace table {

CellStyle StyleOfCell(int col, int row, const std::optional<CellFlags>& flags, bool selected,
                      const CellColours& colours) {
    CellStyle s;
    if (row == 0) {
        s.fixed = true;
        s.alignment = Qt::AlignCenter;
        return s;
    }
    if (col == 0) {
        s.fixed = true;
        s.alignment = Qt::AlignCenter;
        return s;
    }
    const bool marked = flags && flags->selectIndex == QLatin1String("1");
    s.background = col == 3 ? colours.valueCell : colours.dataCell;
    if (col == 3 && flags && flags->outsideLimits) s.background = kOutsideLimitsBack;
    if (col == 3 && marked) s.background = kMarkedValueBack;
    // Selection beats marked, which beats outside limits: a selected cell in column 3 with both
    // flags gets kSelectedBack.
    if (selected) s.background = kSelectedBack;

    if (flags) {
        if (flags->flag == QLatin1String("1")) s.text = kFlagRed;
        else if (flags->flag == QLatin1String("2")) s.text = kSilver;
        if (col == 3) {
            s.bold = flags->writeIndex == QLatin1String("1");
            // Silver here replaces the flag's red, and the white of a marked cell replaces both.
            if (flags->commErrIndex == QLatin1String("1")) s.text = kSilver;
            if (marked) s.text = QColor(Qt::white);
        }
    }
    if (selected) s.text = colours.selectedText;

    switch (col) {
    case 2: s.alignment = Qt::AlignLeft | Qt::AlignVCenter; break;
    case 4:
    case 5:
    case 6: s.alignment = Qt::AlignRight | Qt::AlignVCenter; break;
    default: s.alignment = Qt::AlignCenter; break;
    }
    return s;
}

}  // namespace table
