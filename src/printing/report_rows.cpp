/*
 * Turns a parameter's stored texts into the nine texts of its report row and decides whether the
 * row is printed. RowFields gathers the cells, takes the shipment value from ShipmentText and
 * sends the four numeric columns through Scaled, which divides by the parameter's multiplier and
 * formats the result.
 */
#include "printing/report_rows.h"

#include <QLocale>
#include <optional>

#include "table/data_form.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "table/value_format.h"

using namespace store;
using namespace table;

namespace printing {

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// A multiplier that is missing, unreadable or 0 counts as 1, so that Scaled can divide by it: a
// raw 500 with multiplier 10 shows as 50, with an empty multiplier as 500.
double MulOf(int index) {
    const std::optional<double> mul = table::value_format::ParseNumber(ParaCell(PD_Mul, index), QLatin1Char('.'));
    return mul && *mul != 0 ? *mul : 1.0;
}

QString Format(int index, double display) {
    if (table::Parameter) return table::Parameter->FormatValue(index, display);
    return table::value_format::FormatDisplay(display, ParaCell(PD_TMul, index), DecimalComma);
}

// A stored raw text as the display text of the row; a text that is no number
// prints as it is.
QString Scaled(int index, const QString& raw) {
    const std::optional<double> v = table::value_format::ParseNumber(raw, QLatin1Char('.'));
    return v ? Format(index, *v / MulOf(index)) : raw;
}

}  // namespace

bool RowPrinted(int index, const RowFilter& filter) {
    if (filter.changedOnly && ValueCell(UP_ChangeIndex, index) == kZero) return false;
    if (filter.blind && ValueCell(UP_BlindIndex, index) == kOne) return false;
    return true;
}

std::optional<QString> ShipmentText(int index) {
    if (ParaCell(PD_DIndex, index) == kZero) return ParaCell(PD_Default, index);
    const int named = FindParaIndex(ParaCell(PD_Default, index));
    // The names are followed first without a box; a chain longer than the type
    // has parameters runs in a circle.
    int at = named;
    // The bound lets the walk visit LastIndex + 2 parameters, more than there are indexes from 0
    // to LastIndex, so only a circle can use it up. An unknown name ends it earlier with a
    // negative index.
    for (int steps = 0; at >= 0 && steps <= LastIndex + 1; ++steps) {
        const QString& rule = ParaCell(PD_DIndex, at);
        if (rule == kZero) {
            QString text;
            // Resolving starts again at the first named parameter, not at the end of the chain,
            // and only once the walk has shown that the chain ends in a rule "0".
            ResolveParaDefault(ParaCell(PD_ComNo, named), named, text);
            return text;
        }
        if (rule != kOne) break;
        at = FindParaIndex(ParaCell(PD_Default, at));
    }
    return std::nullopt;
}

std::array<QString, ColCount> RowFields(int index) {
    std::array<QString, ColCount> f;
    f[ColTitle] = QLocale::system().toLower(ParaCell(PD_FTitle, index));
    f[ColComNo] = ParaCell(PD_ComNo, index);
    f[ColFunction] = ParaCell(PD_FName, index);
    const std::optional<QString> ship = ShipmentText(index);
    f[ColShipment] = ship ? Scaled(index, *ship) : QStringLiteral("Err.");
    f[ColSetValue] = Scaled(index, ValueCell(UP_Value, index));
    f[ColLow] = Scaled(index, ValueCell(UP_LValue, index));
    f[ColHigh] = Scaled(index, ValueCell(UP_HValue, index));
    f[ColUnit] = ParaCell(PD_Unit, index);
    f[ColNotes] = ValueCell(UP_ChangeIndex, index) == kOne ? Msg(27) : QStringLiteral("      ");
    return f;
}

}  // namespace printing
