#pragma once
// The environment options the whole-set transfers and the result window read.
// They are the options form's boxes; until that form offers them, they are read
// from [Options] of the settings file, the keys the form stores them under. The
// source is replaceable, so the options form (or a test) can hand in its boxes.
#include <QString>
#include <functional>

namespace connection {

struct TransferOptions {
    bool typeCheck = false;          // "CheckInvTyp": "Check the Inverter Type-Form"
    bool exportToEeprom = true;      // "Eeprom": "Export to EEPROM" ("W", else "P")
    bool exportChangedOnly = true;   // "ChgPara1": "Export 'Change' Parameters only"
    bool showCommError = false;      // "ComDisp": "Display Communication Error"
    bool showCommResult = true;      // "Result": "Display Communication Result"
    bool showCompareMessage = false; // "CompDisp": "Display Comparison Message"
    bool showCompareResult = true;   // "ResultC": "Display Comparison Result"
    bool maintenance = false;        // "Mainte": "Use Maintenance Mode"
    bool saveResult = false;         // "SkipFile": "Save Comm./Comp. Result"

    // "Save Comm./Comp. Result" is disabled while both result displays are on.
    bool saveResultEnabled() const { return !(showCommResult && showCompareResult); }
    // The result text is saved under its automatic name, without a dialog.
    bool autoSaveResult() const { return saveResult && saveResultEnabled(); }
};

// [Options] of a settings file; a missing key or a non-integer takes the default,
// any integer other than 0 is on.
TransferOptions ReadTransferOptions(const QString& iniPath);

// The options in force: by default [Options] of ProductIni, read at each call.
TransferOptions CurrentTransferOptions();
using TransferOptionsSource = std::function<TransferOptions()>;
// Installs another source and returns the previous one; an empty source restores
// the settings file.
TransferOptionsSource SetTransferOptionsSource(TransferOptionsSource source);

}  // namespace connection
