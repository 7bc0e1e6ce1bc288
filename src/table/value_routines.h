#pragma once
// The routines through which every setting dialog reads, checks and writes a
// parameter value: a read from the inverter (online) or the store, a write to the
// store and the inverter, and the edit validators with their messages and flags.
// They forward to the parameter I/O object; the table window's members of the same
// names forward here.
#include <QString>

#include "table/para_transfer.h"

class QLineEdit;

namespace ui {
class UpDown;
}

namespace table {

// The stored raw value (offline), or the inverter's (online; stored when read). A
// failed read keeps and returns the stored value, leaves CommError set and shows
// nothing.
double ReadParaValue(bool online, int index);

// Stores raw (raised to LValue when below it) and, online, writes it with `command`
// ("W" or "P"); the inverter's echo is what is kept. A failed write shows message
// 8 / message 40 and the title, keeps the old value and marks WriteIndex and
// CommErrIndex. Index -1 does nothing.
void WriteParaValue(bool online, int index, const QString& command, double raw);

// The validators. Each sets InputErrorFlag (and clears SetDoneFlag on failure); a
// result is meaningful only when InputErrorFlag is 0 afterwards. Not a number:
// message 10, error icon; out of range: message 4, warning icon; the edit keeps
// what was typed and gets the focus back.
double CheckEditUpDown(QLineEdit* edit, ui::UpDown* upDown, int decimals, double scale, int index);
double CheckEditRange(QLineEdit* edit, ui::UpDown* upDown, int decimals);
double CheckEdit(QLineEdit* edit, int index, double scale);
double CheckEditTimes5(QLineEdit* edit, int index, double scale);
double CheckEditTimes10(QLineEdit* edit, int index, double scale);

}  // namespace table
