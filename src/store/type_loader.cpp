/*
 * Loads an inverter's parameter definitions and capacity defaults from text files and derives the
 * starting values from them. LoadTypeData fills ParaDat and sets LastIndex, LoadCapacityData
 * overwrites some defaults within that bound, and BuildValueGrid then resolves defaults and limits
 * into UPara, so they have to run in that order. In both grids row 0 holds the column names and
 * parameter i sits in row i + 1. A data file that can't be read leads to a file dialog, and giving
 * up there sets StartAborted.
 */
#include "store/type_loader.h"

#include <QFileInfo>

#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "platform/text_file.h"
#include "store/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/hourglass.h"
#include "ui/message_box.h"

namespace {

const char* const kParaCols[PD_ColCount] = {"ComNo", "DIndex", "Default", "FName", "FTitle", "Unit",
                                            "Byte",  "Sign",   "HIndex",  "High",  "LIndex", "Low",
                                            "TMul",  "Mul",    "Memory",  "Flag",  "No"};
const char* const kValueCols[UP_ColCount] = {"Value",       "HValue",         "LValue",      "ChangeIndex",
                                             "WriteIndex",  "HexIndex",       "BlindIndex",  "SelectIndex",
                                             "OneSelectIndex", "CommErrIndex", "No"};

const QString kDataFilter = "Inverter Type Data(*.inv)|*.inv|Inverter Capacity Data(*.cap)|*.cap|All Files(*.*)|*.*";

void warn(int message) { ui::messageBox(Msg(message), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok); }

// No usable file: the start (or New) ends here.
bool abortLoad() {
    warn(93);
    StartAborted = true;
    return false;
}

// filterIndex counts from 1 in kDataFilter: 1 offers .inv files, 2 offers .cap files. On cancel
// picked keeps its old value.
bool pickDataFile(int filterIndex, QString& picked) {
    ui::FileDialogRequest req;
    req.directory = TypeDir;
    req.filter = kDataFilter;
    req.filterIndex = filterIndex;
    const ui::FileDialogResult res = ui::openFileDialog(req);
    if (!res.accepted) return false;
    picked = res.path;
    return true;
}

// Places the fields of one type data line into row `row`.
void placeFields(const QStringList& fields, int row) {
    ui::StringGrid* g = Parameters->ParaDat;
    // With four fields, the first three go to columns 0 to 2 and the fourth to Flag, not to column
    // 3. A line without a comma places nothing, and cells without a field keep what the grid held.
    const qsizetype n = fields.size();
    // Field k (1..15) is placed only when a comma ends it; the text after the last
    // comma always goes to Flag.
    for (qsizetype k = 0; k + 1 < n && k < PD_Flag; ++k) {
        QString v = fields[k];
        if (v.isEmpty()) {
            if (k == PD_TMul) v = "#";
            else if (k == PD_Mul) v = "1";
            else if (k == PD_Memory) v = "-";
        }
        g->setCell(static_cast<int>(k), row, v);
    }
    if (n > 1) g->setCell(PD_Flag, row, fields.last());
}

}  // namespace

// The type must match in case, the extension need not: type "X100" and "X10045.CAP" give mid(4, 10
// - 4 - 4), that is "45". A name with nothing between type and extension is refused.
bool CapacityFromFileName(const QString& fileName, const QString& type, QString& capacity) {
    if (type.isEmpty() || !fileName.startsWith(type) || !fileName.endsWith(".cap", Qt::CaseInsensitive)) return false;
    capacity = fileName.mid(type.size(), fileName.size() - type.size() - 4);
    return !capacity.isEmpty();
}

bool LoadTypeData() {
    ui::StringGrid* g = Parameters->ParaDat;
    if (g->rowCount() < 1) g->setRowCount(1);
    for (int c = 0; c < PD_ColCount; ++c) g->setCell(c, 0, kParaCols[c]);

    TypeDataFile = JoinPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").inv");
    QList<QByteArray> lines;
    bool opened = platform::isPlainName(SelInverter.Type) &&
                  platform::readLines(platform::findPathNoCase(TypeDataFile), lines);
    if (!opened) {
        warn(6);
        QString picked;
        if (!pickDataFile(1, picked)) {
            return abortLoad();
        }
        const QFileInfo fi(picked);
        TypeDir = fi.absolutePath();
        TypeDataFile = fi.fileName();
        // Type and CPU version come from the type-info file named after the type
        // selected so far, in the picked folder.
        TypeIni = JoinPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").ini");
        // TypeIni was built with the type selected so far; the next lines replace that type, so
        // TypeHelp below follows the type read from the file.
        const platform::IniFile info(platform::findPathNoCase(TypeIni));
        SelInverter.Type = info.readString("Info", "Type", "-");
        SelInverter.CpuVersion = info.readString("Info", "Cpu", "-");
        TypeHelp = JoinPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").hlp");
        if (fi.fileName().isEmpty() || !platform::readLines(picked, lines)) {
            return abortLoad();
        }
    }

    ui::HourglassCursor wait;
    // Room for the header and each line that may be read is made before the loop writes. The grid
    // only grows here; the surplus is cut once LastIndex is known.
    g->setRowCount(std::max<int>(g->rowCount(), static_cast<int>(std::min<qsizetype>(lines.size(), MaxParameters)) + 1));
    int last = -1;
    bool anyUser = false;
    for (int i = 0; i < MaxParameters; ++i) {
        // The first line shorter than 7 bytes ends the table, even if longer lines follow.
        if (i >= lines.size() || lines[i].size() < 7) break;
        const QStringList fields = SplitDataLine(lines[i], '\'');
        placeFields(fields, i + 1);
        g->setCell(PD_No, i + 1, QString::number(i));
        if (g->cell(PD_ComNo, i + 1).startsWith('0')) {
            LastUserIndex = i;
            anyUser = true;
        }
        last = i;
    }
    LastIndex = last;
    // A type without user parameters has none to show or transfer.
    if (!anyUser) LastUserIndex = -1;
    // Header plus LastIndex + 1 parameters; with no line read LastIndex is -1 and just the header
    // row stays.
    g->setRowCount(LastIndex + 2);
    return true;
}

bool LoadCapacityData(QStringList& capPara, QStringList& capParaR) {
    capPara.clear();
    capParaR.clear();
    CapDataFile = JoinPath(CapDir, SelInverter.Type + SelInverter.Capacity + ".cap");
    QList<QByteArray> lines;
    const bool plain = platform::isPlainName(SelInverter.Type + SelInverter.Capacity + ".cap");
    if (!plain || !platform::readLines(platform::findPathNoCase(CapDataFile), lines)) {
        warn(7);
        QString picked;
        if (!pickDataFile(2, picked)) {
            return abortLoad();
        }
        const QFileInfo fi(picked);
        CapDir = fi.absolutePath();
        // The picked file must belong to the current type, as its name has to yield a capacity;
        // that capacity then replaces the selected one.
        QString capacity;
        if (fi.fileName().isEmpty() || !CapacityFromFileName(fi.fileName(), SelInverter.Type, capacity) ||
            !platform::readLines(picked, lines)) {
            return abortLoad();
        }
        SelInverter.Capacity = capacity;
        CapDataFile = picked;
    }

    ui::HourglassCursor wait;
    for (int j = 0; j <= LastIndex && j < lines.size(); ++j) {
        if (lines[j].isEmpty()) break;
        const QStringList fields = SplitDataLine(lines[j], '\'');
        capPara << fields.first();
        // A line with one field still counts as a capacity parameter but leaves the default alone.
        if (fields.size() < 2) continue;
        const int idx = FindParaIndex(fields.first());
        if (idx >= 0) Parameters->ParaDat->setCell(PD_Default, idx + 1, fields.last());
    }
    // Finds the parameters whose default refers to a capacity parameter. This runs after the
    // defaults were replaced, so it matches the new ones; the break keeps a row from being added
    // twice.
    for (int i = 0; i <= LastIndex; ++i) {
        if (ParaCell(PD_DIndex, i) != "1") continue;
        const QString def = ParaCell(PD_Default, i);
        for (const QString& c : capPara)
            if (c.compare(def, Qt::CaseInsensitive) == 0) {
                capParaR << ParaCell(PD_ComNo, i);
                break;
            }
    }
    return true;
}

BuildResult BuildValueGrid() {
    ui::HourglassCursor wait;
    ui::StringGrid* u = Parameters->UPara;
    u->setRowCount(LastIndex + 2);
    for (int c = 0; c < UP_ColCount; ++c) u->setCell(c, 0, kValueCols[c]);
    for (int i = 0; i <= LastIndex; ++i) {
        const int row = i + 1;
        bool ok = false;
        // A DIndex that is no number stops the build; rows filled before it stay in the grid.
        const int d = ParaCell(PD_DIndex, i).trimmed().toInt(&ok);
        if (!ok) {
            ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
            return BuildResult::DataError;
        }
        QString v = ParaCell(PD_Default, i);
        if (d != 0) v = ResolveParaDefault(FindParaIndex(ParaCell(PD_Default, i)));
        u->setCell(UP_Value, row, v);

        QString h = ParaCell(PD_High, i);
        // HIndex is compared as text, so only exactly "0" makes High a literal limit.
        if (ParaCell(PD_HIndex, i) != "0") h = ResolveParaDefault(FindParaIndex(h));
        u->setCell(UP_HValue, row, h);

        QString l = ParaCell(PD_Low, i);
        const QString lRule = ParaCell(PD_LIndex, i);
        if (lRule != "0") {
            l = ResolveParaDefault(FindParaIndex(l));
            // Rule "-1" mirrors the limit: a resolved "50.0" becomes "-50.0", while "Err." stays
            // as it is.
            if (lRule == "-1" && l != "Err.") l = "-" + l;
        }
        u->setCell(UP_LValue, row, l);
        for (int c = UP_ChangeIndex; c <= UP_CommErrIndex; ++c) u->setCell(c, row, "0");
        u->setCell(UP_No, row, QString::number(i));
    }
    return BuildResult::Done;
}
