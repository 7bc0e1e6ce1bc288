#pragma once
// What one report row prints, read from the parameter store; no widgets.
#include <QString>
#include <array>
#include <optional>

#include "printing/report_layout.h"

namespace printing {

// The table's two views that the report follows.
struct RowFilter {
    bool changedOnly = false;  // 'Changed' Only: rows whose ChangeIndex is "0" are skipped
    bool blind = false;        // Blind: rows whose BlindIndex is "1" are skipped
};

// Whether the parameter's row is printed under the filter.
bool RowPrinted(int index, const RowFilter& filter);

// The shipment value text of a parameter before formatting: its Default when
// DIndex is "0", else the resolved shipment value of the parameter its Default
// names. Nothing when it cannot be resolved (an unknown rule or name, a circle);
// no box is shown then, so that a report run shows none per row.
std::optional<QString> ShipmentText(int index);

// The nine field texts of the parameter's row, in column order. A shipment value
// that cannot be resolved prints "Err.".
std::array<QString, ColCount> RowFields(int index);

}  // namespace printing
