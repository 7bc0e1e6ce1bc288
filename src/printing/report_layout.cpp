#include "printing/report_layout.h"

#include <cmath>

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

ColumnLayout LayoutColumns(const ColumnLayoutInput& in) {
    ColumnLayout out;
    const int W = in.bandWidth;
    for (size_t i = 0; i < out.lines.size(); ++i)
        out.lines[i] = static_cast<int>(std::lround(W * kLineFractions[i]));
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
