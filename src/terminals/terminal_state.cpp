/*
 * Keeps the run's terminal vocabulary and copies parts of it into plain globals and the data
 * form's lists. A type's vocabulary is loaded into the one shared object first, then published,
 * then its relations flag is taken over. The analog-input state is not stored: each request works
 * it out from the vocabulary and the table.
 */
#include "terminals/terminal_state.h"

#include <QComboBox>
#include <utility>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/para_io.h"
#include "terminals/analog_modes.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"

namespace terminals {

bool TBFuncPairs;
bool RowInputError;
int FmodTBVI;
int FmodTBII;
int FmodTBRR;
int FmodTBRX;
int FmslOutValue;
int FmodP;
int FmodV;

namespace {
std::function<void(const QString&)> g_stateDisplay;
bool g_relations = false;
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

void SetAnalogStateDisplay(std::function<void(const QString&)> display) { g_stateDisplay = std::move(display); }

QString AnalogInputState() { return AnalogModes::stateOf(RunVocabulary(), table::Io(), Layer::Beside); }

void ShowAnalogInputState() {
    // TerminalsValue calls this on each change, so with no display registered it must do nothing.
    if (g_stateDisplay) g_stateDisplay(AnalogModes::displayOf(RunVocabulary(), table::Io(), Layer::Beside));
}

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
    // Without a data form only the globals above are set.
    if (table::Parameters) {
        for (const auto& [list, items] : {std::pair{table::Parameters->ParaInfoBuff, &v.ParaInfoBuff},
                                          std::pair{table::Parameters->InTBFuncName, &v.InTBFuncName},
                                          std::pair{table::Parameters->InTBFuncNo, &v.InTBFuncNo}}) {
            // Emptied first, so publishing again replaces the items instead of appending to them.
            list->clear();
            list->addItems(*items);
        }
    }
}

void PublishTypeVocabulary() {
    TerminalVocabulary& v = RunVocabulary();
    v.load(platform::IniFile(store::TypeIni), table::Io());
    PublishVocabulary(v);
    // PublishVocabulary leaves the relations alone; this overwrites a choice made earlier.
    SetRelationsOn(v.Relations);
}

void ResetTerminalState() {
    TBFuncPairs = false;
    RowInputError = false;
    FmodTBVI = 0;
    FmodTBII = 0;
    FmodTBRR = 0;
    FmodTBRX = 0;
    FmslOutValue = 0;
    FmodP = 0;
    FmodV = 0;
    // Last, because a reset that changes the value runs its followers at once, and they then find
    // the globals already cleared.
    Terminals().reset();
}

}  // namespace terminals
