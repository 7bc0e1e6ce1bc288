#pragma once
// The parameter table window. It lives for the whole run, and its value routines
// are used by every part of the program through `Parameter`, also while the window
// is hidden.
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/string_grid.h"

namespace table {

class TParameter : public QWidget {
    Q_OBJECT
public:
    explicit TParameter(QWidget* owner = nullptr);

    // The table: row 0 headers, column 0 fixed; data row r is grid row r + 1, and
    // column 1 holds the parameter's communication number.
    ui::StringGrid* StringGrid1;

    // Value routines. `index` is a parameter index (store row - 1), comNo a
    // communication number.

    // The value of rawText held inside the parameter's limits, read from the store
    // (a limit that names another parameter takes that parameter's current value;
    // LIndex "-1" takes minus it). Sets OutOfRange to 1 when a limit replaced the
    // value and never clears it. A text or limit that is not a number shows message
    // 10 and gives the integer part of the parameter's current value.
    double ClampToLimits(const QString& rawText, int index);
    // The current value text of a parameter; empty when the type lacks it.
    QString GetValueText(const QString& comNo) const;
    // 1 when raw differs from the resolved shipment value, else 0, also written to
    // ChangeIndex. A shipment value that is not a number counts as differing; an
    // unknown comNo gives 0 and writes nothing.
    int CheckChanged(const QString& comNo, double raw);
    // The display text of a display value (raw / Mul) by the parameter's TMul,
    // with the language's decimal comma.
    QString FormatValue(int index, double display) const;
    // The data row that shows the parameter, searched from RowSearchStart over the
    // rows up to LastDataRow and then from the first row; a hit moves
    // RowSearchStart there. -1 when no row shows it.
    int FindGridRow(int index);
    // The raw value of hexadecimal digits, signed when the parameter's LValue is
    // negative, else unsigned (up to 4294967295). Nothing for a text that is no
    // hexadecimal number of at most eight significant digits; the caller decides.
    std::optional<double> HexToValue(const QString& digits, int index) const;
    // Upper-case hexadecimal digits of a raw value from -2147483648 to 4294967295
    // (negative values as 32-bit two's complement); nothing for other values.
    std::optional<QString> ValueToHex(double raw) const;

    // Working state of the table routines.
    int OutOfRange = 0;      // set by ClampToLimits; callers clear it before a call
    int LastDataRow = 0;     // grid row count - 2
    int RowSearchStart = 0;  // data row where FindGridRow starts

private:
    void FormCreate();
};

extern TParameter* Parameter;

}  // namespace table
