#include "printing/report_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace printing {

const std::array<double, 8> kLineFractions{0.078, 0.156, 0.4958, 0.585, 0.6741, 0.7632, 0.8524, 0.9304};
const std::array<double, 5> kItemFractions{0.0111, 0.156, 0.8479, 0.9415, 0.454};

QPageSize::PageSizeId PageSizeOfPaperCode(int code) {
    switch (code) {
        case 8: return QPageSize::A3;
        case 11: return QPageSize::A5;
        // The printer codes 12 and 13 name the Japanese B sizes.
        case 12: return QPageSize::JisB4;
        case 13: return QPageSize::JisB5;
        default: return QPageSize::A4;
    }
}

QSize PrintableUnits(int paperCode, QPageLayout::Orientation orientation, int top, int bottom, int left, int right) {
    QSizeF mm = QPageSize(PageSizeOfPaperCode(paperCode)).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape) mm.transpose();
    const auto units = [](double v) { return static_cast<int>(std::lround(v * kUnitsPerMm)); };
    return {units(mm.width() - left - right), units(mm.height() - top - bottom)};
}

int CellNeed(int textWidth) { return textWidth + 2 * kCellGap + 1; }

namespace {

// The columns printed, left to right.
std::vector<int> ShownColumns(bool shipment) {
    std::vector<int> out;
    for (int c = 0; c < ColCount; ++c)
        if (shipment || c != ColShipment) out.push_back(c);
    return out;
}
// Line i stands right of column i; without the shipment column the function
// column reaches to the set value's line.
int LineRightOf(int column, bool shipment) { return column == ColFunction && !shipment ? 3 : column; }

// The room inside all columns: the band less its two borders and the shown lines.
int InsideRoom(int bandWidth, size_t shownColumns) { return bandWidth - 2 - int(shownColumns - 1); }

std::array<int, 8> PlaceLines(const ColumnLayoutInput& in) {
    const int W = in.bandWidth;
    std::array<int, 8> lines{};
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<int>(std::lround(W * kLineFractions[i]));
    const std::vector<int> shown = ShownColumns(in.shipment);
    const size_t n = shown.size();
    // Column k lies between boundary k and k + 1: the left border, its lines, the
    // right border.
    std::vector<int> bound{0};
    for (size_t k = 0; k + 1 < n; ++k) bound.push_back(lines[LineRightOf(shown[k], in.shipment)]);
    bound.push_back(W - 1);
    std::vector<int> width(n), need(n);
    bool short_ = false;
    for (size_t k = 0; k < n; ++k) {
        width[k] = bound[k + 1] - bound[k] - 1;
        need[k] = std::max(0, in.needs[shown[k]]);
        short_ = short_ || width[k] < need[k];
    }
    if (!short_) return lines;
    int excess = 0;
    for (size_t k = 0; k < n; ++k) {
        excess += std::max(0, need[k] - width[k]);
        width[k] = std::max(width[k], need[k]);
    }
    // Taken from the function column first, then a unit at a time from the
    // column with the most to spare.
    const size_t function = 2;
    const int fromFunction = std::clamp(width[function] - need[function], 0, excess);
    width[function] -= fromFunction;
    excess -= fromFunction;
    while (excess > 0) {
        size_t from = function;
        int spare = width[function] - need[function];
        for (size_t k = 0; k < n; ++k) {
            if (width[k] - need[k] > spare) {
                from = k;
                spare = width[k] - need[k];
            }
        }
        if (spare <= 0) {
            // Nothing fits: the widest column gives.
            from = size_t(std::max_element(width.begin(), width.end()) - width.begin());
            if (width[from] <= 1) break;
        }
        --width[from];
        --excess;
    }
    int x = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        x += width[k] + 1;
        lines[LineRightOf(shown[k], in.shipment)] = x;
    }
    // Without the shipment column its line is not printed; it stays left of the
    // set value's line.
    if (!in.shipment) lines[2] = std::min(lines[2], lines[3]);
    return lines;
}

}  // namespace

bool ColumnsFit(const ColumnLayoutInput& in) {
    const std::vector<int> shown = ShownColumns(in.shipment);
    int sum = 0;
    for (int c : shown) sum += std::max(0, in.needs[c]);
    return sum <= InsideRoom(in.bandWidth, shown.size());
}

ColumnLayout LayoutColumns(const ColumnLayoutInput& in) {
    ColumnLayout out;
    const int W = in.bandWidth;
    out.lines = PlaceLines(in);
    for (size_t i = 0; i < out.itemLeft.size(); ++i)
        out.itemLeft[i] = static_cast<int>(std::lround(W * kItemFractions[i]));
    const auto& L = out.lines;
    const int L1 = L[0], L2 = L[1], L3 = L[2], L4 = L[3], L5 = L[4], L6 = L[5], L7 = L[6], L8 = L[7];
    const auto& hw = in.headingWidths;
    const auto& fw = in.fieldWidths;
    const auto between = [](int a, int b, int w) { return (a + b) / 2 - w / 2; };
    const int functionEnd = in.shipment ? L3 : L4;

    out.headingLeft[ColTitle] = L1 / 2 - hw[ColTitle] / 2;
    out.headingLeft[ColComNo] = between(L1, L2, hw[ColComNo]);
    out.headingLeft[ColFunction] = between(L2, functionEnd, hw[ColFunction]);
    out.headingLeft[ColShipment] = between(L3, L4, hw[ColShipment]);
    out.headingLeft[ColSetValue] = (L4 + L5 + 2) / 2 - hw[ColSetValue] / 2;
    out.headingLeft[ColLow] = between(L5, L6, hw[ColLow]);
    out.headingLeft[ColHigh] = between(L6, L7, hw[ColHigh]);
    out.headingLeft[ColUnit] = between(L7, L8, hw[ColUnit]);
    out.headingLeft[ColNotes] = between(L8, W, hw[ColNotes]);

    out.fieldLeft[ColTitle] = (L1 - 1) / 2 - fw[ColTitle] / 2;
    out.fieldLeft[ColComNo] = between(L1, L2, fw[ColComNo]);
    out.fieldLeft[ColFunction] = L2 + 5;
    out.fieldLeft[ColShipment] = between(L3, L4, fw[ColShipment]);
    out.fieldLeft[ColSetValue] = between(L4, L5, fw[ColSetValue]);
    out.fieldLeft[ColLow] = between(L5, L6, fw[ColLow]);
    out.fieldLeft[ColHigh] = between(L6, L7, fw[ColHigh]);
    out.fieldLeft[ColUnit] = between(L7, L8, fw[ColUnit]);
    out.fieldLeft[ColNotes] = between(L8, W, fw[ColNotes]);
    out.functionWidth = functionEnd - 5 - out.fieldLeft[ColFunction];
    return out;
}

std::pair<int, int> ColumnBounds(const ColumnLayout& layout, int column, int bandWidth, bool shipment) {
    // Column c lies between line c - 1 and line c; the shipment column's lines
    // are L3 and L4, and the columns after it follow one line later.
    const auto& L = layout.lines;
    const auto line = [&](int i) { return i < 0 ? 0 : i >= int(L.size()) ? bandWidth - 1 : L[i]; };
    int left = line(column - 1), right = line(column);
    if (column == ColFunction && !shipment) right = L[3];
    return {left + 1, right};
}

int RowsPerPage(int pageHeight, int cellHeight, int footerHeight) {
    if (cellHeight <= 0) return 0;
    const int room = pageHeight - cellHeight - (cellHeight + 3) - footerHeight;
    return room > 0 ? room / cellHeight : 0;
}

}  // namespace printing
