#pragma once
// How one cell of the parameter table is drawn, decided from the cell's place, the
// parameter's flags and the options' colours. The painter asks for it; tests ask
// for it without painting.
#include <QColor>
#include <QString>
#include <Qt>
#include <optional>

namespace table {

// The store flags of the parameter a row shows.
struct CellFlags {
    QString flag;          // ParaDat Flag: "1" red text, "2" silver text
    QString writeIndex;    // "1": not yet written to the inverter, bold value
    QString commErrIndex;  // "1": the last write failed, silver value
    QString selectIndex;   // "1": marked, white value on blue
    bool outsideLimits = false;  // the value lies outside its limits (as a file brought it)
};

struct CellColours {
    QColor valueCell;     // background of the value column (option PCellC)
    QColor dataCell;      // background of the other data columns (option PBackC)
    QColor selectedText;  // text of a selected cell
};

struct CellStyle {
    bool fixed = false;                 // header row or title column: the fixed-cell look
    std::optional<QColor> background;   // none for fixed cells
    std::optional<QColor> text;         // none: the grid's own font colour
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};

inline const QColor kMarkedValueBack{0, 0, 255};
inline const QColor kSelectedBack{0, 0, 160};
inline const QColor kFlagRed{255, 0, 0};
inline const QColor kSilver{192, 192, 192};
inline const QColor kOutsideLimitsBack{255, 176, 176};

// `flags` is empty for a row that shows no parameter.
CellStyle StyleOfCell(int col, int row, const std::optional<CellFlags>& flags, bool selected,
                      const CellColours& colours);

}  // namespace table
