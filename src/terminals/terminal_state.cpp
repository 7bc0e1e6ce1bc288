#include "terminals/terminal_state.h"

namespace terminals {

int TbFuncSetPage = 1;
bool TBFuncPairs;
bool TbInitPending;
bool InvSetAnalogReload;
bool TbInputsFromBuffer;
bool TbOutputsFromBuffer;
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
}

void SetAnalogStateDisplay(std::function<void(const QString&)> display) { g_stateDisplay = std::move(display); }

void ShowAnalogInputState() { ShowAnalogInputStateText(AnalogInputState); }

void ShowAnalogInputStateText(const QString& text) {
    if (g_stateDisplay) g_stateDisplay(text);
}

void ResetTerminalState() {
    TbFuncSetPage = 1;
    TBFuncPairs = false;
    TbInitPending = false;
    InvSetAnalogReload = false;
    TbInputsFromBuffer = false;
    TbOutputsFromBuffer = false;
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
}

}  // namespace terminals
