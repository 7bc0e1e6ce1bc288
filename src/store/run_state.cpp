/*
 * Holds the run-wide values as plain globals and gives the means to clear and derive them.
 * SetWorkingFolder fills the five folder paths through JoinPath, and ResetRunState empties them
 * again together with the inverter selection, so the folder has to be set anew after a reset.
 */
#include "store/run_state.h"

#include <QDir>

namespace store {

const QString EditionName = "HQDT284";
const QString ParaFileExt = ".HQDT";
const QString ParaFileExtLower = ".hqdt";
const int DialogTopOffset = 77;

bool StartAborted;
QString AppDir, LngDir, ProductIni, InverterIni, MotorIni;
QString LangName, LangPrefix;
bool DecimalComma;
QString LangFile, AppHelp, TypeDir, CapDir, TypeIni, TypeHelp, TypeDataFile, CapDataFile;
QString SavePath, SaveName, LoadPath, CurFileName;
QString MsgCaption, MsgDataError, MsgNoMatch;

inverter SelInverter;
int VoltageClass;
QString MotorKwText;
int LastIndex, LastUserIndex, DisplayRange, CommRange;

void ResetRunState() {
    StartAborted = false;
    AppDir = LngDir = ProductIni = InverterIni = MotorIni = QString();
    LangName = LangPrefix = QString();
    DecimalComma = false;
    LangFile = AppHelp = TypeDir = CapDir = TypeIni = TypeHelp = TypeDataFile = CapDataFile = QString();
    SavePath = SaveName = LoadPath = CurFileName = QString();
    MsgCaption = MsgDataError = MsgNoMatch = QString();
    SelInverter = inverter{};
    VoltageClass = 0;
    MotorKwText = QString();
    LastIndex = LastUserIndex = DisplayRange = CommRange = 0;
}

// cleanPath folds doubled separators, so "/app/" and "lng" give "/app/lng"; an empty folder yields
// a path from the root.
QString JoinPath(const QString& folder, const QString& name) {
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

void SetWorkingFolder(const QString& dir) {
    // AppDir comes first because the other four paths are built from it.
    AppDir = QDir::cleanPath(dir);
    LngDir = JoinPath(AppDir, "lng");
    ProductIni = JoinPath(AppDir, EditionName + ".ini");
    InverterIni = JoinPath(AppDir, "dat/Inverter.ini");
    MotorIni = JoinPath(AppDir, "dat/Motor.ini");
}

}  // namespace store
