#pragma once
// The run-wide values every window reads and writes: edition constants, paths,
// the selected inverter, the store's bounds, language, message texts and the
// flags through which the windows coordinate.
#include <QString>

// Edition constants.
extern const QString EditionName;       // "HQDT284"
extern const QString ParaFileExt;       // ".HQDT"
extern const QString ParaFileExtLower;  // ".hqdt"
extern const int DialogTopOffset;       // 77

// Setting dialogs.
extern bool InputErrorFlag, SetDoneFlag, WizardActive, WizardBackFlag, ChgDispSaved;
extern int InvSetPage, DispSetPage, MetSetPage, TriplessSetPage, JogSetPage, CISetPage, PIDSetPage, FBSetPage,
    TrqSetPage, PatSetPage, Rep1SetPage, TbFuncSetPage;
extern bool LinkOnline, TBFuncPairs, TbInitPending, InvSetAnalogReload, TbInputsFromBuffer, TbOutputsFromBuffer,
    TbAnalogAdjust, RowInputError;
extern QString AnalogInputState;  // "----"
extern int FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, FmslOutValue;
extern int FmodP, FmodV;
extern int AnalogSignalChoice;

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
extern bool BlindMode;
extern int BlindCount, UndoLimit;
extern QString ExportCommand;

// Transfers, serial link and printing.
extern int TransferMode;
extern bool ResultAllowed, DialogDone;
extern bool PortOpen, CommError;
extern QString PortName;
extern int QuietTimeMs;
extern bool ReportBusy;
extern int ReportRow;
extern QString PageComment;

// Sets every value back to its state before the first window (tests start runs
// one after another in one process).
void ResetRunState();

// Derives the working-folder paths from AppDir.
void SetWorkingFolder(const QString& dir);

// Joins folder and name the way the program's paths are built.
QString JoinPath(const QString& folder, const QString& name);
