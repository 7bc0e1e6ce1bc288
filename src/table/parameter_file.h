#pragma once
// Reading a parameter data file into the store and writing the store into one: the
// header questions of Open, the values reset to their shipment values, the data
// lines taken with their marks, and the lines Save writes. The main window's file
// commands, the command-line start and a dropped file build on these.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/para_file.h"

namespace table {

enum class HeaderVerdict { Take, TakeWithoutCapacityRows, Refused };

// The header checks of Open against the loaded inverter, each with its box: another
// type (message 12, refused), another capacity (message 13 with Yes / No / Cancel;
// No skips the capacity rows), another CPU version (message 75, OK / Cancel).
HeaderVerdict CheckParaFileHeader(const store::ParaFileHeader& header);

// Every value back to its shipment value and so unchanged (the other marks stay).
void ResetValuesToShipment();

// Judges the data lines before anything is taken: a communication number the type
// lacks, or a value that is not a whole number, asks OK (skip the line) or Cancel
// (stop: false, and `accepted` is to be dropped). With `skipCapacityRows` the rows
// listed in capPara and capParaR are left out. `accepted` gets the lines to take.
bool JudgeParaFileData(const QList<store::ParaFileLine>& lines, bool skipCapacityRows, const QStringList& capPara,
                       const QStringList& capParaR, QList<store::ParaFileLine>& accepted);

// Takes judged data lines into the store: Value, SelectIndex, BlindIndex and the
// changed mark; the other marks cleared. Values outside their parameter's limits
// are kept as the file holds them; the return lists their lines.
QList<store::ParaFileLine> TakeJudgedParaFileData(const QList<store::ParaFileLine>& accepted);

// Both steps: all or nothing. False (and nothing taken) when Cancel stopped it.
bool TakeParaFileData(const QList<store::ParaFileLine>& lines, bool skipCapacityRows, const QStringList& capPara,
                      const QStringList& capParaR, QList<store::ParaFileLine>* outsideLimits = nullptr);

// The stored raw value of a parameter lies outside its low and high limits (the
// limits that name another parameter taken from its stored value). False when a
// number is missing.
bool ValueOutsideLimits(int index);

// The box that lists values a file brought outside their limits (nothing is shown
// for an empty list): the first OutsideLimitsShown of them, then how many more.
constexpr int OutsideLimitsShown = 20;
void ReportValuesOutsideLimits(const QList<store::ParaFileLine>& lines);

// A file whose last line has no line end may have been cut short, its last value
// with it: the person is asked (OK / Cancel) before anything of it is taken. True
// on OK.
bool ConfirmCutShortFile(const QString& path);

// The data lines Save writes: every parameter from 0 to LastIndex, or with
// `changedOnly` those whose BlindIndex or ChangeIndex is "1".
QList<store::ParaFileLine> StoreDataLines(bool changedOnly);

}  // namespace table
