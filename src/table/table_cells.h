#pragma once
// What the table's routines share about its grid and the value marks: the value
// column and writing a mark into the store.
#include <QString>

#include "table/data_form.h"
#include "store/para_store.h"

namespace table {

constexpr int kValueCol = 3;  // the value cell of a grid row
inline const QString kOne = QStringLiteral("1");
inline const QString kZero = QStringLiteral("0");

// Writes a value-grid cell of the parameter at `index`.
inline void setFlag(int col, int index, const QString& v) { store::TheStore->setValue(col, index + 1, v); }
inline bool flagSet(int col, int index) { return store::ValueCell(col, index) == kOne; }

}  // namespace table
