#pragma once
#include <utility>
// The report's geometry as plain numbers: paper codes, the printable area in
// report units and the placing of the column lines, headings and fields. Report
// units are screen pixels at 96 per inch, the units the band heights and the
// column fractions are given in.
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <array>

namespace printing {

constexpr double kUnitsPerMm = 96.0 / 25.4;

// The page size of a printer paper code (8 A3, 9 A4, 11 A5, 12 B4, 13 B5, the
// two B sizes of the Japanese series); any other code is A4.
QPageSize::PageSizeId PageSizeOfPaperCode(int code);

// Width and height of the printable area in report units, rounded to whole units.
QSize PrintableUnits(int paperCode, QPageLayout::Orientation orientation, int top, int bottom, int left, int right);

// The columns of a report row, left to right.
enum ReportColumn { ColTitle, ColComNo, ColFunction, ColShipment, ColSetValue, ColLow, ColHigh, ColUnit, ColNotes, ColCount };

// The left edges of the eight column lines as fractions of the band width W.
extern const std::array<double, 8> kLineFractions;
// The header and footer items' left edges as fractions of W: type-form, comment,
// date, time, page number.
extern const std::array<double, 5> kItemFractions;

struct ColumnLayoutInput {
    int bandWidth = 718;
    bool shipment = false;                   // the shipment column is printed
    std::array<int, ColCount> headingWidths{};  // each heading's text width
    std::array<int, ColCount> fieldWidths{};    // each field's width (the sample captions' widths)
    // The room each column needs between its lines for its widest text and the
    // gaps beside it; 0 asks for nothing.
    std::array<int, ColCount> needs{};
};

struct ColumnLayout {
    std::array<int, 8> lines{};               // L1 .. L8
    std::array<int, ColCount> headingLeft{};
    std::array<int, ColCount> fieldLeft{};
    int functionWidth = 0;                    // the function field reaches 5 before the next shown line
    std::array<int, 5> itemLeft{};            // type-form, comment, date, time, page number
};

// The room a column needs for a text of this width: a gap to each of its lines
// and a unit for halving.
constexpr int kCellGap = 3;
int CellNeed(int textWidth);

// Whether the shown columns' needs fit between the table's borders together.
bool ColumnsFit(const ColumnLayoutInput& in);

// Lines at round(W x fraction) as far as every column then has the room it
// needs; a column that needs more takes it from the columns with room to spare,
// the function column first (where nothing fits, from the widest). Headings
// and fields centred between their lines (halves drop the remainder), the
// title heading on L1 / 2 and its field on
// (L1 - 1) / 2, the set-value heading on (L4 + L5 + 2) / 2, the notes between L8
// and W; the function field from L2 + 5 to L3 - 5 with the shipment column, else
// to L4 - 5, its heading centred between L2 and that line.
ColumnLayout LayoutColumns(const ColumnLayoutInput& in);

// The inside of column `column` between its lines (the table's border at 0 and
// at bandWidth - 1): [first, second) in report units. Without the shipment column
// the function column reaches to the set value's line.
std::pair<int, int> ColumnBounds(const ColumnLayout& layout, int column, int bandWidth, bool shipment);

// Detail rows that fit on one page below the page header (h) and the column
// header (h + 3) and above the page footer.
int RowsPerPage(int pageHeight, int cellHeight, int footerHeight = 30);

}  // namespace printing
