#include "terminals/terminal_state.h"

#include <QComboBox>
#include <utility>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/para_io.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"

namespace terminals {

int TbFuncSetPage = 1;
bool TBFuncPairs;
bool TbInitPending;
bool InvSetAnalogReload;
bool TbAnalogAdjust;
bool RowInputError;
QString AnalogInputState = "----";
int FmodTBVI;
int FmodTBII;
int FmodTBRR;
int FmodTBRX;
int FmslOutValue;
int FmodP;
int FmodV;
int AnalogSignalChoice;

namespace {
std::function<void(const QString&)> g_stateDisplay;
bool g_relations = false;
// The dialog the terminal dialog stands beside, and what the person chose there for it.
const void* g_signalsFor = nullptr;
int g_signals[2] = {-1, -1};
}  // namespace

TerminalVocabulary& RunVocabulary() {
    static TerminalVocabulary v;
    return v;
}

QString AnalogTerminalName(bool iType) {
    const QString n = iType ? RunVocabulary().IValTB : RunVocabulary().VValTB;
    return NamesTerminal(n) ? n : QString();
}

bool RelationsOn() { return g_relations; }

void SetRelationsOn(bool on) { g_relations = on; }

void HandSignalsTo(const void* opener) {
    DropChosenSignals();
    g_signalsFor = opener;
}

void PersonChoseSignal(int group, int item) {
    if (g_signalsFor && (group == 1 || group == 2)) g_signals[group - 1] = item;
}

bool SignalsChosen() { return g_signalsFor && (g_signals[0] >= 0 || g_signals[1] >= 0); }

int TakeChosenSignal(const void* taker, int group) {
    if (!taker || taker != g_signalsFor || (group != 1 && group != 2)) return -1;
    return std::exchange(g_signals[group - 1], -1);
}

void DropChosenSignals() { g_signals[0] = g_signals[1] = -1; }

void SetAnalogStateDisplay(std::function<void(const QString&)> display) { g_stateDisplay = std::move(display); }

void ShowAnalogInputState() { ShowAnalogInputStateText(AnalogInputState); }

void ShowAnalogInputStateText(const QString& text) {
    if (g_stateDisplay) g_stateDisplay(text);
}

void PublishVocabulary(const TerminalVocabulary& v) {
    TBFuncPairs = v.TBFuncPairs;
    FmslOutValue = v.FmslOutValue;
    FmodTBVI = v.FmodTBVI;
    FmodTBII = v.FmodTBII;
    FmodTBRR = v.FmodTBRR;
    FmodTBRX = v.FmodTBRX;
    if (table::Parameters) {
        for (const auto& [list, items] : {std::pair{table::Parameters->ParaInfoBuff, &v.ParaInfoBuff},
                                          std::pair{table::Parameters->InTBFuncName, &v.InTBFuncName},
                                          std::pair{table::Parameters->InTBFuncNo, &v.InTBFuncNo}}) {
            list->clear();
            list->addItems(*items);
        }
    }
}

void PublishTypeVocabulary() {
    TerminalVocabulary& v = RunVocabulary();
    v.load(platform::IniFile(store::TypeIni), table::Io());
    PublishVocabulary(v);
    SetRelationsOn(v.Relations);
    HandSignalsTo(nullptr);
}

void ResetTerminalState() {
    TbFuncSetPage = 1;
    TBFuncPairs = false;
    TbInitPending = false;
    InvSetAnalogReload = false;
    TbAnalogAdjust = false;
    RowInputError = false;
    AnalogInputState = "----";
    FmodTBVI = 0;
    FmodTBII = 0;
    FmodTBRR = 0;
    FmodTBRX = 0;
    FmslOutValue = 0;
    FmodP = 0;
    FmodV = 0;
    AnalogSignalChoice = 0;
    HandSignalsTo(nullptr);
    Terminals().reset();
}

}  // namespace terminals
