#pragma once
// The terminal vocabulary of the loaded inverter type, read from its type-info
// file: terminals, functions and codes, the analog terminals and their modes,
// the frequency signals, and the terminal dialog's rows laid out from them. The
// run keeps one (RunVocabulary in terminal_state.h), which the terminal setting
// form loads; every dialog that deals with terminals reads it.
#include <QString>
#include <QStringList>
#include <array>

#include "table/para_io.h"

namespace platform {
class IniFile;
}

namespace terminals {



constexpr int InputRows = 10;
constexpr int OutputRows = 3;

// An input or output row of the terminal dialog.
struct TerminalRow {
    QString name = QStringLiteral("-");  // the row's caption
    int index = -1;                      // its function parameter
    int low = 0;                         // LValue: list position of item 0
    bool live = false;                   // parameter present and name not "-"
    QStringList functions;               // items of the row's function combo
    bool logicEnabled = false;
};

// A response, delay or holding time row.
struct TimeRow {
    int index = -1;
    QString caption;
    bool enabled() const { return index >= 0; }
};

// An analog parameter of the dialog: index and scale (1 when absent).
struct ScaledParam {
    int index = -1;
    double mul = 1;
};

// The two analog terminals that can also work as contact inputs.
enum class AnalogTerminal { I = 0, V = 1 };

class TerminalVocabulary {
public:
    // Rebuilds everything below from the type-info file; the mode names stay.
    void load(const platform::IniFile& typeInfo, const table::ParaIO& port);

    // The lists, items as read.
    QStringList InputTB, InputTBName, InputTBFunc, InputTBValue;
    QStringList OutputTB, OutputTBName, OutputTBFunc, OutputTBValue;
    QStringList InputTBPlusName, InputTBPlusValue;
    QStringList f109IVal, f109ILog, f109VVal, f109VLog, f109TotalVal;
    QStringList FreqSig1;  // FreqSig2 has the same items
    QStringList ParaInfoBuff, InTBFuncName, InTBFuncNo;

    QString IValTB = QStringLiteral("-");    // name of the I-type analog terminal
    QString VValTB = QStringLiteral("-");    // name of the V-type analog terminal
    QString OUTValTB = QStringLiteral("-");  // output shared with the FM meter
    bool Relations = false;
    // Relation cells (column c, row r), c and r from 1 to 3; index 0 unused.
    using RelationGrid = std::array<std::array<QString, 4>, 4>;
    RelationGrid VIARel{}, VIBRel{};
    const RelationGrid& relation(AnalogTerminal t) const { return t == AnalogTerminal::I ? VIARel : VIBRel; }
    // Names of the modes 1 (contact, sink), 2 (contact, source), 3 (analog); set
    // with the language, kept over loads.
    std::array<QString, 4> modeNames{};

    bool TBFuncPairs = false;
    // The input code of a terminal without a function (TBFuncNone); 999: the
    // type names none, every terminal counts as carrying a function.
    int InputNoFunction = 999;
    int FmslOutValue = 999;
    int FmodTBVI = 999, FmodTBII = 999, FmodTBRR = 999, FmodTBRX = 999;
    bool hasTerminalPlus = false;

    // The dialog's rows.
    std::array<TerminalRow, InputRows> in;
    std::array<TerminalRow, OutputRows> out;
    // Output function parameters: 0 to 2 the rows (0130 + k), 4 and 5 the second
    // functions of f130(2nd) and f131(2nd); 3 unused.
    std::array<int, 6> OutIndex{-1, -1, -1, -1, -1, -1};
    // Response rows 2 to 6 (0140..0144), delay rows 8..10 (0150..), holding rows
    // 12..14 (0160..); the others unused.
    std::array<TimeRow, 15> time;
    double RespMul = -1, DlyMul = -1, HoldMul = -1;
    ScaledParam fm;  // 0005
    ScaledParam maxFreq, mode1, priority, mode2;  // 0011, 0004, 0200, 0207
    std::array<ScaledParam, 4> pointsVI, pointsRR, pointsRX;  // 0201.., 0210.., 0216..
    bool secondarySignal() const { return priority.index >= 0; }

    // Look-ups.
    // Position of the code's function in the input (output) function list: the code,
    // or half of it with paired codes.
    int functionPosition(int code) const { return TBFuncPairs ? code / 2 : code; }
    // Name of the function with that code; empty when the list has none there.
    QString inputFunctionOfCode(int code) const;
    QString outputFunctionOfCode(int code) const;
    // Name of the function a terminal holding `code` has: the code (an odd one
    // lowered with paired codes) searched among the codes of the list.
    QString inputFunctionHeld(int code) const;
    QString outputFunctionHeld(int code) const;
    // Whether a terminal holding `code` carries no function: the type's own code
    // for none (either logic with paired codes), wherever it stands in the list.
    bool inputCodeFree(int code) const;
    // The input row of a terminal name, -1 when there is none.
    int inputRowOfName(const QString& name) const;
    // The analog-mode parameter of an analog terminal or signal name, -1 when none.
    int analogModeParameter(const table::ParaIO& port, const QString& name) const;
};

// A terminal name that can be found in a text: neither empty nor the placeholder
// "-" of a missing one (which every "0-10 V" signal text contains).
bool NamesTerminal(const QString& name);

// Item n of a list, empty outside it.
inline QString itemAt(const QStringList& list, int n) { return n >= 0 && n < list.size() ? list[n] : QString(); }

// The parameter that a terminal key or an analog-mode value names: the key with
// its first character replaced by "0" ("F110" names 0110). An empty key, the
// placeholder "999" and anything that is no user parameter name nothing (-1), so
// that type data cannot aim a write at a hidden parameter.
int TerminalParameter(const table::ParaIO& io, const QString& key);

}  // namespace terminals
