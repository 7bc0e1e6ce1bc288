#pragma once
// The run-wide values of the store: edition constants, paths, the selected
// inverter, the store's bounds, language and message texts.
#include <QString>

namespace store {

// Edition constants.
extern const QString EditionName;       // "HQDT284"
extern const QString ParaFileExt;       // ".HQDT"
extern const QString ParaFileExtLower;  // ".hqdt"
extern const int DialogTopOffset;       // 77

// Start, files and language.
extern bool StartAborted;
extern QString AppDir, LngDir, ProductIni, InverterIni, MotorIni;
extern QString LangName, LangPrefix;
extern bool DecimalComma;
extern QString LangFile, AppHelp, TypeDir, CapDir, TypeIni, TypeHelp, TypeDataFile, CapDataFile;
extern QString SavePath, SaveName, LoadPath, CurFileName;
extern QString MsgCaption, MsgDataError, MsgNoMatch;

// The selected inverter.
struct inverter {
    QString Type;
    int TypeIndex = 0;
    QString Capacity;
    int CapacityIndex = 0;
    QString CpuVersion;
    int CpuIndex = 0;
    int TypeCount = 0;
};
extern inverter SelInverter;
extern int VoltageClass;
extern QString MotorKwText;
extern int LastIndex, LastUserIndex, DisplayRange, CommRange;

// Sets every value of the store's group back to its state before the first
// window. The other layers keep their own groups, each with its own reset.
void ResetRunState();

// Derives the working-folder paths from AppDir.
void SetWorkingFolder(const QString& dir);

// Joins folder and name the way the program's paths are built.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace store
