#pragma once
// Loading one inverter type into the store: the type data file into ParaDat, the
// capacity data file over its shipment values, then the value grid UPara.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace table {

// Reads the type data file. When it cannot be opened the user may pick another
// one; cancelling sets StartAborted. Returns false when the load stopped.
bool LoadTypeData();

// The same from the file's lines in memory (no file to open, nothing to ask).
void LoadTypeDataLines(const QList<QByteArray>& lines);

// Applies the capacity data file. capPara receives the communication numbers the
// file names, capParaR the parameters whose shipment value refers to one of them.
bool LoadCapacityData(QStringList& capPara, QStringList& capParaR);

// The same from the file's lines in memory.
void LoadCapacityLines(const QList<QByteArray>& lines, QStringList& capPara, QStringList& capParaR);

enum class BuildResult { Done, DataError };
// Builds UPara: every value at its shipment value, every limit resolved, each
// row's shipment value once. A reference that cannot be resolved gives "Err."
// with message 8: for a broken one every time it is met, for a cycle once.
// DataError: a DIndex was not an integer (message 9 has been shown).
BuildResult BuildValueGrid();

// The communication number and capacity name of a capacity data file picked by
// hand: the name must begin with the type; the capacity is the rest without ".cap".
bool CapacityFromFileName(const QString& fileName, const QString& type, QString& capacity);

}  // namespace table
