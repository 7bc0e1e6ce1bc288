/*
 * Fills the store for one inverter type in three stages that build on each other: the type lines
 * write the definitions and set LastIndex, the capacity lines replace some of their shipment
 * values, and the value grid is then computed from the result. The functions that read a file let
 * the user pick another when it cannot be read, then hand the lines to a counterpart that touches
 * no file. All stages share TheStore, LastIndex and SelInverter. Row 0 of both grids holds the
 * column names, so parameter i sits in row i + 1.
 */
#include "table/type_loader.h"

#include <QFileInfo>
#include <QSet>

#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "platform/text_file.h"
#include "platform/data_line.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/hourglass.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

namespace {

// The order matters: LoadTypeData asks for entry 1 and LoadCapacityData for entry 2, counted from
// 1.
const QString kDataFilter = "Inverter Type Data(*.inv)|*.inv|Inverter Capacity Data(*.cap)|*.cap|All Files(*.*)|*.*";

void warn(int message) { ui::messageBox(Msg(message), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok); }

// No usable file: the start (or New) ends here.
bool abortLoad() {
    warn(93);
    StartAborted = true;
    return false;
}

// On cancel, picked is left untouched. The dialog opens in TypeDir for capacity files too.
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

// Places the fields of one type data line into row `row`: field k (0..14) only
// when a comma ends it, the text after the last comma always into Flag.
void placeFields(store::ParaStore& s, QByteArrayView line, int row) {
    static const QString hash = QStringLiteral("#"), one = QStringLiteral("1"), dash = QStringLiteral("-");
    platform::forEachDataField(line, '\'', [&](int k, QByteArrayView bytes, bool endedByComma) {
        // The line "A,B,C" puts A and B into columns 0 and 1 and C into Flag. A line without any
        // comma writes nothing, since its only text has k = 0.
        if (!endedByComma) {
            if (k > 0) s.setDefinition(PD_Flag, row, platform::fieldText(bytes));
            return;
        }
        if (k >= PD_Flag) return;
        if (bytes.isEmpty() && k == PD_TMul) s.setDefinition(k, row, hash);
        else if (bytes.isEmpty() && k == PD_Mul) s.setDefinition(k, row, one);
        else if (bytes.isEmpty() && k == PD_Memory) s.setDefinition(k, row, dash);
        else s.setDefinition(k, row, platform::fieldText(bytes));
    });
}

// The index of a parameter as FindParaIndex gives it.
int indexOf(const store::ParaStore& s, const QString& comNo) {
    // A hit beyond LastIndex counts as not found, so rows outside the loaded type are never
    // changed through it.
    const int index = s.find(comNo);
    return index <= LastIndex ? index : -1;
}

}  // namespace

bool CapacityFromFileName(const QString& fileName, const QString& type, QString& capacity) {
    // The type must match in case, the ending need not. With type "AB", "AB075.CAP" has 9
    // characters and leaves 9 - 2 - 4 = 3, "075". "AB.cap" is refused because no capacity remains.
    if (type.isEmpty() || !fileName.startsWith(type) || !fileName.endsWith(".cap", Qt::CaseInsensitive)) return false;
    capacity = fileName.mid(type.size(), fileName.size() - type.size() - 4);
    return !capacity.isEmpty();
}

bool LoadTypeData() {
    // Type and language name come from data files: the path is built by the one
    // routine that keeps them inside the type folder.
    const QString typeFile = TypeDir.isEmpty() ? QString()
                                               : platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").inv");
    // When dataPath gives no path, this joined name is only recorded; the test below looks at
    // typeFile, so it is not opened.
    TypeDataFile = typeFile.isEmpty() ? JoinPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").inv") : typeFile;
    QList<QByteArray> lines;
    bool opened = !typeFile.isEmpty() && platform::readLines(typeFile, lines);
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
        TypeIni = platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").ini");
        // The order matters: the info file is looked up under the old type, then the type is
        // replaced, and the help file is named after the new one. A missing entry reads as "-".
        const platform::IniFile info(TypeIni);
        SelInverter.Type = info.readString("Info", "Type", "-");
        SelInverter.CpuVersion = info.readString("Info", "Cpu", "-");
        TypeHelp = platform::dataPath(TypeDir, SelInverter.Type + "(" + LangPrefix + ").hlp");
        if (fi.fileName().isEmpty() || !platform::readLines(picked, lines)) {
            return abortLoad();
        }
    }

    LoadTypeDataLines(lines);
    return true;
}

void LoadTypeDataLines(const QList<QByteArray>& lines) {
    store::ParaStore& s = *TheStore;
    if (s.definitionRows() < 1) s.setDefinitionRows(1);
    for (int c = 0; c < PD_ColCount; ++c) s.setDefinition(c, 0, QString::fromLatin1(store::ParaColNames[c]));
    ui::HourglassCursor wait;
    store::ParaStore::Batch batch(s, store::ParaStore::Definitions);
    const int count = static_cast<int>(std::min<qsizetype>(lines.size(), MaxParameters));
    // The grid is only enlarged here and cut to size after the loop, when the number of usable
    // lines is known. Lines beyond MaxParameters are ignored.
    s.setDefinitionRows(std::max(s.definitionRows(), count + 1));
    int last = -1;
    bool anyUser = false;
    for (int i = 0; i < count; ++i) {
        // The first line shorter than 7 bytes ends the list, even if longer ones follow.
        if (lines[i].size() < 7) break;
        const int row = i + 1;
        placeFields(s, lines[i], row);
        // The number is the position in the file and replaces whatever the line itself placed in
        // that column.
        s.setDefinition(PD_No, row, QString::number(i));
        if (s.definition(PD_ComNo, row).startsWith('0')) {
            LastUserIndex = i;
            anyUser = true;
        }
        last = i;
    }
    LastIndex = last;
    // A type without user parameters has none to show or transfer.
    if (!anyUser) LastUserIndex = -1;
    // One row for the headers and one for each parameter: a last index of 99 gives 101 rows.
    // Without a usable line LastIndex is -1 and only the header row remains.
    s.setDefinitionRows(LastIndex + 2);
}

bool LoadCapacityData(QStringList& capPara, QStringList& capParaR) {
    capPara.clear();
    capParaR.clear();
    const QString capFile = CapDir.isEmpty() ? QString()
                                             : platform::dataPath(CapDir, SelInverter.Type + SelInverter.Capacity + ".cap");
    CapDataFile = capFile.isEmpty() ? JoinPath(CapDir, SelInverter.Type + SelInverter.Capacity + ".cap") : capFile;
    QList<QByteArray> lines;
    if (capFile.isEmpty() || !platform::readLines(capFile, lines)) {
        warn(7);
        QString picked;
        if (!pickDataFile(2, picked)) {
            return abortLoad();
        }
        const QFileInfo fi(picked);
        CapDir = fi.absolutePath();
        QString capacity;
        // The name is checked against the type before the file is read, and SelInverter.Capacity
        // is set only after both succeed.
        if (fi.fileName().isEmpty() || !CapacityFromFileName(fi.fileName(), SelInverter.Type, capacity) ||
            !platform::readLines(picked, lines)) {
            return abortLoad();
        }
        SelInverter.Capacity = capacity;
        CapDataFile = picked;
    }
    LoadCapacityLines(lines, capPara, capParaR);
    return true;
}

void LoadCapacityLines(const QList<QByteArray>& lines, QStringList& capPara, QStringList& capParaR) {
    capPara.clear();
    capParaR.clear();
    ui::HourglassCursor wait;
    store::ParaStore& s = *TheStore;
    store::ParaStore::Batch batch(s, store::ParaStore::Definitions);
    for (int j = 0; j <= LastIndex && j < lines.size(); ++j) {
        if (lines[j].isEmpty()) break;
        QString first, last;
        // Only the first field and the text after the last comma count: "12,x,50" gives 12 and 50.
        // When a parameter is named twice, the later line wins.
        const int fields = platform::forEachDataField(lines[j], '\'', [&](int k, QByteArrayView bytes, bool endedByComma) {
            if (k == 0) first = platform::fieldText(bytes);
            else if (!endedByComma) last = platform::fieldText(bytes);
        });
        capPara << first;
        // A line with a single field still names its parameter in capPara but leaves the shipment
        // value alone.
        if (fields < 2) continue;
        const int idx = indexOf(s, first);
        if (idx >= 0) s.setDefinition(PD_Default, idx + 1, last);
    }
    if (!capPara.isEmpty()) {
        // Runs after the loop above because it compares the shipment values as the capacity lines
        // have left them. The comparison ignores case.
        QSet<QString> named;
        for (const QString& c : capPara) named.insert(c.toCaseFolded());
        for (int i = 0; i <= LastIndex; ++i) {
            if (s.paraCell(PD_DIndex, i) != QLatin1String("1")) continue;
            if (named.contains(s.paraCell(PD_Default, i).toCaseFolded())) capParaR << s.paraCell(PD_ComNo, i);
        }
    }
}

// Computes each value row from its definition row: a rule of 0 takes the text as it stands,
// another rule treats it as the number of a parameter whose shipment value is resolved. All flags
// start at zero, so earlier marks are lost.
BuildResult BuildValueGrid() {
    ui::HourglassCursor wait;
    store::ParaStore& s = *TheStore;
    store::ParaStore::Batch batch(s, store::ParaStore::Values);
    s.setValueRows(LastIndex + 2);
    for (int c = 0; c < UP_ColCount; ++c) s.setValue(c, 0, QString::fromLatin1(store::ValueColNames[c]));
    // Every row's shipment value is resolved once. A broken reference shows
    // message 8 wherever it is met; a cycle only where it is found, once.
    store::ShipmentResolver resolver(s, LastIndex);
    const auto shipment = [&](const QString& comNo) {
        store::Shipment v = resolver.resolveNamed(comNo);
        if (v.kind == store::Shipment::Broken || v.kind == store::Shipment::Cycle)
            ui::messageBox(Msg(8), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return std::move(v.text);
    };
    static const QString zero = QStringLiteral("0"), err = QStringLiteral("Err.");
    for (int i = 0; i <= LastIndex; ++i) {
        const int row = i + 1;
        // A reference is enough here, as the rule is read before any message box of this row can
        // open.
        const QString& rule = s.paraCell(PD_DIndex, i);
        bool ok = true;
        const int d = rule == zero ? 0 : rule.trimmed().toInt(&ok);
        if (!ok) {
            ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
            // Stops at once: the rows before this one are filled, this one and those after it are
            // not.
            return BuildResult::DataError;
        }
        // Copies: a message box on the way runs the event loop.
        const QString def = s.paraCell(PD_Default, i);
        s.setValue(UP_Value, row, d == 0 ? def : shipment(def));

        const QString high = s.paraCell(PD_High, i);
        s.setValue(UP_HValue, row, s.paraCell(PD_HIndex, i) == zero ? high : shipment(high));

        const QString low = s.paraCell(PD_Low, i);
        const QString lRule = s.paraCell(PD_LIndex, i);
        if (lRule == zero) {
            s.setValue(UP_LValue, row, low);
        } else {
            const QString l = shipment(low);
            // The rule -1 mirrors the resolved value, so "50" becomes "-50". The error text is
            // kept without a sign, so that it still reads as an error.
            s.setValue(UP_LValue, row, lRule == QLatin1String("-1") && l != err ? QString(QLatin1Char('-') + l) : l);
        }
        for (int c = UP_ChangeIndex; c <= UP_CommErrIndex; ++c) s.setValue(c, row, zero);
        s.setValue(UP_No, row, QString::number(i));
    }
    return BuildResult::Done;
}

}  // namespace table
