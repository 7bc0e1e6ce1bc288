/*
 * Rebuilds one vocabulary of terminals, functions, dialog rows and scales from an INI source and a
 * parameter table, then answers look-ups on it. The load runs as a single ordered pass: section
 * keys and values fill parallel string lists, keys are resolved to parameter indices, and the rows
 * are prepared from both. Later steps read what earlier ones stored, so their sequence matters.
 * The look-ups change nothing; they translate between codes, names, rows and parameters using
 * those lists and the paired-codes flag.
 */
#include "terminals/terminal_vocabulary.h"

#include <algorithm>

#include "platform/ini_file.h"
#include "table/para_io.h"
#include "store/cell_number.h"

namespace terminals {

bool NamesTerminal(const QString& name) { return !name.isEmpty() && name != QLatin1String("-"); }


namespace {

const QString ParaInfo = QStringLiteral("Parameter Info");

QString charAt(const QString& s, int k) { return k < s.size() ? QString(s[k]) : QString(); }

// Pads to four digits, the form in which parameters are searched: 5 gives "0005" and 130 gives
// "0130".
QString comNo(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

ScaledParam scaled(const table::ParaIO& port, int number) {
    ScaledParam p;
    p.index = port.Find(comNo(number));
    if (p.index >= 0) p.mul = port.Mul(p.index);
    return p;
}

// Four point parameters led by the first: a group without its leader has no
// scales; a member missing from a present group keeps the scale 1.
std::array<ScaledParam, 4> pointGroup(const table::ParaIO& port, int first) {
    std::array<ScaledParam, 4> g;
    // All four indices are looked up even when the leader is absent; only the scales depend on the
    // leader.
    for (int i = 0; i < 4; ++i) g[i].index = port.Find(comNo(first + i));
    if (g[0].index >= 0)
        for (ScaledParam& p : g)
            if (p.index >= 0) p.mul = port.Mul(p.index);
    return g;
}

// The terminal keys of a section, padded with "None" to the number of rows, and
// the names of the first rows (default "-").
void readTerminals(const platform::IniFile& ini, const QString& section, int rows, QStringList& keys,
                   QStringList& names) {
    // The keys are padded but not cut: a section with more keys than rows leaves this list longer
    // than the names.
    keys = ini.sectionKeys(section);
    while (keys.size() < rows) keys.append(QStringLiteral("None"));
    names.clear();
    for (int k = 0; k < rows; ++k) names.append(ini.readString(section, keys[k], QStringLiteral("-")));
}

void readFunctions(const platform::IniFile& ini, const QString& section, QStringList& names, QStringList& codes) {
    // Both lists run in parallel, the code at position i belonging to the name at position i;
    // heldName relies on this.
    names = ini.sectionKeys(section);
    codes.clear();
    for (const QString& k : names) codes.append(ini.readString(section, k, QStringLiteral("-")));
}

// A row keeps the functions its parameter's range allows (positions LValue to
// HValue); a dead row keeps them all.
void prepareRow(TerminalRow& row, const QString& name, int index, const QStringList& functions,
                const table::ParaIO& port) {
    // The reset also clears logicEnabled, so load sets that flag only after the rows are prepared.
    row = TerminalRow{};
    row.name = name;
    row.index = index;
    row.live = index >= 0 && name != QLatin1String("-");
    row.functions = functions;
    if (!row.live) return;
    row.low = qint16(store::Clamped(port.LowLimit(index).value_or(0)));
    const int first = std::max(row.low, 0);
    // The high limit is inclusive and is cut to the end of the list. With limits 2 and 5 and four
    // functions, last is 3 and mid(2, 2) keeps positions 2 and 3. An empty list makes last -1,
    // which leaves the row without functions.
    const int last = std::min(store::Clamped(port.HighLimit(index).value_or(0)), int(functions.size()) - 1);
    row.functions = first <= last ? functions.mid(first, last - first + 1) : QStringList();
}

void readRelation(const platform::IniFile& ini, const QString& key, TerminalVocabulary::RelationGrid& grid) {
    // The text holds the grid column by column, three characters each: column 2, row 3 is at
    // offset 3 * 1 + 3 - 1 = 5. A text shorter than nine characters leaves the remaining cells
    // empty.
    const QString v = ini.readString(QStringLiteral("Input Terminal Plus Rel"), key, QStringLiteral("---------"));
    grid = {};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) grid[c][r] = charAt(v, 3 * (c - 1) + r - 1);
}

}  // namespace

void TerminalVocabulary::load(const platform::IniFile& ini, const table::ParaIO& port) {
    // The reset below would wipe the mode names, so they are carried across it. It is needed
    // because the lists further down are filled by appending, and a second load would otherwise
    // double them.
    const std::array<QString, 4> names = modeNames;
    *this = TerminalVocabulary{};
    modeNames = names;
    const QString dash = QStringLiteral("-");

    // Analog-mode keys and tables.
    IValTB = ini.readString(ParaInfo, QStringLiteral("f109(ITB)"), dash);
    const QString iIn = ini.readString(ParaInfo, QStringLiteral("f109(IIn)"), dash);
    const QString iss = ini.readString(ParaInfo, QStringLiteral("f109(Iss)"), dash);
    VValTB = ini.readString(ParaInfo, QStringLiteral("f109(VTB)"), dash);
    const QString vIn = ini.readString(ParaInfo, QStringLiteral("f109(VIn)"), dash);
    const QString vss = ini.readString(ParaInfo, QStringLiteral("f109(Vss)"), dash);
    Relations = ini.readBool(ParaInfo, QStringLiteral("f109(Rel)"), false);
    OUTValTB = ini.readString(ParaInfo, QStringLiteral("fmsl(OutTB)"), dash);
    FmslOutValue = ini.readInteger(ParaInfo, QStringLiteral("fmsl(Out)"), 999);
    InputNoFunction = ini.readInteger(ParaInfo, QStringLiteral("TBFuncNone"), 999);
    fm = scaled(port, 5);
    // The length of iIn sets the number of entries. Shorter companion texts contribute empty
    // strings, and surplus characters in them are ignored, so the five lists stay equally long.
    for (int k = 0; k < iIn.size(); ++k) {
        f109IVal.append(charAt(iIn, k));
        f109ILog.append(charAt(iss, k));
        f109VVal.append(charAt(vIn, k));
        f109VLog.append(charAt(vss, k));
        f109TotalVal.append(f109IVal.last() + f109ILog.last() + f109VVal.last() + f109VLog.last());
    }
    // The relation keys are the analog terminal names read above.
    readRelation(ini, IValTB, VIARel);
    readRelation(ini, VValTB, VIBRel);

    // Input terminals and functions.
    readTerminals(ini, QStringLiteral("Input Terminal"), InputRows, InputTB, InputTBName);
    readFunctions(ini, QStringLiteral("Input Terminal Function"), InputTBFunc, InputTBValue);
    // The padding in readTerminals guarantees a key and a name for each index used here.
    for (int k = 0; k < InputRows; ++k)
        prepareRow(in[k], InputTBName[k], TerminalParameter(port, InputTB[k]), InputTBFunc, port);

    // Output terminals: the rows' parameters are fixed, the keys give the names.
    readTerminals(ini, QStringLiteral("Output Terminal"), OutputRows, OutputTB, OutputTBName);
    readFunctions(ini, QStringLiteral("Output Terminal Function"), OutputTBFunc, OutputTBValue);
    for (int k = 0; k < OutputRows; ++k) {
        OutIndex[k] = port.Find(comNo(130 + k));
        prepareRow(out[k], OutputTBName[k], OutIndex[k], OutputTBFunc, port);
    }
    const QString second[2] = {ini.readString(ParaInfo, QStringLiteral("f130(2nd)"), QStringLiteral("999")),
                               ini.readString(ParaInfo, QStringLiteral("f131(2nd)"), QStringLiteral("999"))};
    // These values are searched as written, without the first-character replacement of
    // TerminalParameter. Slot 3 keeps the -1 of the reset.
    for (int i = 0; i < 2; ++i) OutIndex[4 + i] = second[i] == QLatin1String("999") ? -1 : port.Find(second[i]);

    // Logic groups: row 0's follows the paired codes alone.
    TBFuncPairs = ini.readBool(ParaInfo, QStringLiteral("TBFuncSet"), false);
    in[0].logicEnabled = TBFuncPairs;
    for (int k = 1; k < InputRows; ++k) in[k].logicEnabled = in[k].live && TBFuncPairs;
    for (TerminalRow& r : out) r.logicEnabled = r.live && TBFuncPairs;

    // Function keys of the dialogs.
    ParaInfoBuff = ini.sectionKeys(ParaInfo);
    for (const QString& k : ParaInfoBuff) {
        // The opening bracket matters: "f109(ITB)" does not match, because its "TB" is followed by
        // a closing one.
        if (!k.contains(QLatin1String("TB("))) continue;
        InTBFuncName.append(k);
        InTBFuncNo.append(ini.readString(ParaInfo, k, dash));
    }

    // Analog terminals, then the frequency signals (named among them only when the
    // type has analog terminals at all).
    const QString plus = QStringLiteral("Input Terminal Plus");
    InputTBPlusName = ini.sectionKeys(plus);
    for (const QString& k : InputTBPlusName) InputTBPlusValue.append(ini.readString(plus, k, QStringLiteral("999")));
    // Taken before the signal names are appended, since it decides whether they are.
    hasTerminalPlus = !InputTBPlusName.isEmpty();

    // Time rows; the first present parameter of a group gives its scale.
    auto timeRows = [&](int slot, int first, int count, double& mul, auto caption) {
        // A negative scale means that none has been taken yet, and it stays -1 when the whole
        // group is absent.
        mul = -1;
        for (int k = 0; k < count; ++k) {
            TimeRow& t = time[slot + k];
            t.index = port.Find(comNo(first + k));
            t.caption = caption(k);
            if (t.index >= 0 && mul < 0) mul = port.Mul(t.index);
        }
    };
    // Parameters 0140 to 0144 take their captions from input rows 2 to 6, which must be prepared
    // by now; the delay and holding rows both use the names of output rows 0 to 2.
    timeRows(2, 140, 5, RespMul, [&](int k) { return in[2 + k].name; });
    timeRows(8, 150, 3, DlyMul, [&](int k) { return out[k].name; });
    timeRows(12, 160, 3, HoldMul, [&](int k) { return out[k].name; });

    const QString sig = QStringLiteral("Freq Signal");
    FreqSig1 = ini.sectionKeys(sig);
    if (hasTerminalPlus) {
        for (const QString& k : FreqSig1) {
            InputTBPlusName.append(k);
            InputTBPlusValue.append(ini.readString(sig, k, QStringLiteral("999")));
        }
    }

    FmodTBVI = ini.readInteger(ParaInfo, QStringLiteral("fmod(TBVI)"), 999);
    FmodTBII = ini.readInteger(ParaInfo, QStringLiteral("fmod(TBII)"), 999);
    FmodTBRR = ini.readInteger(ParaInfo, QStringLiteral("fmod(TBRR)"), 999);
    FmodTBRX = ini.readInteger(ParaInfo, QStringLiteral("fmod(TBRX)"), 999);

    maxFreq = scaled(port, 11);
    mode1 = scaled(port, 4);
    priority = scaled(port, 200);
    mode2 = scaled(port, 207);
    // Each group covers four consecutive numbers, here 0201 to 0204.
    pointsVI = pointGroup(port, 201);
    pointsRR = pointGroup(port, 210);
    pointsRX = pointGroup(port, 216);
}

QString TerminalVocabulary::inputFunctionOfCode(int code) const {
    // The sign is tested first because halving truncates toward zero: with paired codes, -1 would
    // become position 0 and name the first function.
    return code < 0 ? QString() : itemAt(InputTBFunc, functionPosition(code));
}

QString TerminalVocabulary::outputFunctionOfCode(int code) const {
    return code < 0 ? QString() : itemAt(OutputTBFunc, functionPosition(code));
}

namespace {
QString heldName(const QStringList& names, const QStringList& codes, bool pairs, int code) {
    // With pairs, 7 is searched as "6". The comparison is by text, so a listed "06" would not
    // match, and a code that is not listed gives an empty name.
    if (pairs && code % 2 != 0) code -= 1;
    return itemAt(names, codes.indexOf(QString::number(code)));
}
}  // namespace

QString TerminalVocabulary::inputFunctionHeld(int code) const {
    return heldName(InputTBFunc, InputTBValue, TBFuncPairs, code);
}

QString TerminalVocabulary::outputFunctionHeld(int code) const {
    return heldName(OutputTBFunc, OutputTBValue, TBFuncPairs, code);
}

bool TerminalVocabulary::inputCodeFree(int code) const {
    // Lowered as in heldName: if the code for none is 0 and codes are paired, both 0 and 1 count
    // as free.
    if (TBFuncPairs && code % 2 != 0) code -= 1;
    return InputNoFunction != 999 && code == InputNoFunction;
}

int TerminalVocabulary::inputRowOfName(const QString& name) const {
    // The first match wins when names repeat, and a failed search passes its -1 through.
    const int row = InputTBName.indexOf(name);
    return row < InputRows ? row : -1;
}

int TerminalVocabulary::analogModeParameter(const table::ParaIO& port, const QString& name) const {
    const int pos = InputTBPlusName.indexOf(name);
    return pos < 0 ? -1 : TerminalParameter(port, itemAt(InputTBPlusValue, pos));
}

int TerminalParameter(const table::ParaIO& io, const QString& key) {
    // Placeholders are dropped before the rewrite, which would turn "999" into "099" and search
    // for that.
    if (key.isEmpty() || key == QLatin1String("999")) return -1;
    const int index = io.Find(QLatin1Char('0') + key.mid(1));
    return index >= 0 && io.IsUserParameter(index) ? index : -1;
}

}  // namespace terminals
