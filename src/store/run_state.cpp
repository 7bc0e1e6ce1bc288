#include "store/run_state.h"

#include <QDir>

const QString EditionName = "HQDT284";
const QString ParaFileExt = ".HQDT";
const QString ParaFileExtLower = ".hqdt";
const int DialogTopOffset = 77;

bool InputErrorFlag, SetDoneFlag, WizardActive, WizardBackFlag, ChgDispSaved;
int InvSetPage = 1, DispSetPage = 1, MetSetPage = 1, TriplessSetPage = 1, JogSetPage = 1, CISetPage = 1,
    PIDSetPage = 1, FBSetPage = 1, TrqSetPage = 1, PatSetPage = 1, Rep1SetPage = 1, TbFuncSetPage = 1;
bool LinkOnline, TBFuncPairs, TbInitPending, InvSetAnalogReload, TbInputsFromBuffer, TbOutputsFromBuffer,
    TbAnalogAdjust, RowInputError;
QString AnalogInputState = "----";
int FmodTBVI, FmodTBII, FmodTBRR, FmodTBRX, FmslOutValue;
int FmodP, FmodV;
int AnalogSignalChoice;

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
bool BlindMode;
int BlindCount, UndoLimit;
QString ExportCommand;

int TransferMode;
bool ResultAllowed, DialogDone;
bool PortOpen, CommError;
QString PortName;
int QuietTimeMs;
bool ReportBusy;
int ReportRow;
QString PageComment;

void ResetRunState() {
    InputErrorFlag = SetDoneFlag = WizardActive = WizardBackFlag = ChgDispSaved = false;
    InvSetPage = DispSetPage = MetSetPage = TriplessSetPage = JogSetPage = CISetPage = PIDSetPage = FBSetPage =
        TrqSetPage = PatSetPage = Rep1SetPage = TbFuncSetPage = 1;
    LinkOnline = TBFuncPairs = TbInitPending = InvSetAnalogReload = TbInputsFromBuffer = TbOutputsFromBuffer =
        TbAnalogAdjust = RowInputError = false;
    AnalogInputState = "----";
    FmodTBVI = FmodTBII = FmodTBRR = FmodTBRX = FmslOutValue = 0;
    FmodP = FmodV = AnalogSignalChoice = 0;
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
    BlindMode = false;
    BlindCount = UndoLimit = 0;
    ExportCommand = QString();
    TransferMode = 0;
    ResultAllowed = DialogDone = PortOpen = CommError = false;
    PortName = QString();
    QuietTimeMs = 0;
    ReportBusy = false;
    ReportRow = 0;
    PageComment = QString();
}

QString JoinPath(const QString& folder, const QString& name) {
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

void SetWorkingFolder(const QString& dir) {
    AppDir = QDir::cleanPath(dir);
    LngDir = JoinPath(AppDir, "lng");
    ProductIni = JoinPath(AppDir, EditionName + ".ini");
    InverterIni = JoinPath(AppDir, "dat/Inverter.ini");
    MotorIni = JoinPath(AppDir, "dat/Motor.ini");
}
