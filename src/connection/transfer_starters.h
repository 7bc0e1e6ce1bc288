#pragma once
// The main window's three whole-set transfers: Parameter Import, Export and
// Compare. Each tests the link, creates the result window, opens the hidden
// parameters in the maintenance mode, shows the transfer window and afterwards
// the result window when the run and the options allow it. The main window calls
// them from its menu and tool-bar handlers (only while the command's item is
// enabled) and does what the outcome asks of it.
#include <QWidget>
#include <functional>

namespace connection {

struct TransferStart {
    QWidget* owner = nullptr;    // the main window: owner of the result window
    bool printAllowed = true;    // the main window's Print item is enabled
    // Runs when the result window becomes the active one (the main window unticks
    // its table item).
    std::function<void()> resultActivated;
};

struct TransferRun {
    bool linkAnswered = false;  // false: message 2 was shown and nothing else happened
    bool started = false;       // Start was pressed in the transfer window
    bool aborted = false;       // the user answered Abort
    bool resultShown = false;   // the result window was shown
    bool rebuildTable = false;  // the caller rebuilds the table (import and export after Start)
};

// Mode 0 import, 1 export, 2 comparison.
TransferRun StartTransfer(int mode, const TransferStart& start);
inline TransferRun StartImport(const TransferStart& start) { return StartTransfer(0, start); }
inline TransferRun StartExport(const TransferStart& start) { return StartTransfer(1, start); }
inline TransferRun StartCompare(const TransferStart& start) { return StartTransfer(2, start); }

}  // namespace connection
