#pragma once
// The routines with which setting dialogs put functions on input and output
// terminals: find the terminal that holds a function, put a new assignment into
// the pending column of the buffers (asking first), warn about a function that
// would sit on two terminals, and drop the terminals that cannot take a function
// from a terminal list. Rows are buffer rows (row r = terminal r).
#include <QString>
#include <functional>
#include <optional>

#include "terminals/font_marks.h"
#include "table/para_io.h"
#include "terminals/func_buffers.h"

class QComboBox;

namespace terminals {

class TerminalVocabulary;


// Where a function was found: the row (-1 none), the code to show (999 none) and
// the mark of the terminal combo (blue when a combined key found it).
struct FoundFunction {
    int row = -1;
    int code = 999;
    FontMark mark = FontMark::WindowText;
};

// The environment option "Show Message on changing of TB function and exit.";
// the program sets where it is read. Unset: off.
void SetDuplicateWarningOption(std::function<bool()> option);
bool DuplicateWarningOn();

class TerminalAssignment {
public:
    explicit TerminalAssignment(const TerminalVocabulary& vocabulary) : v_(vocabulary) {}

    // name: the function part of a type-info key ("F+"). The last matching key
    // that a terminal holds wins (blue), else the first (window text).
    FoundFunction findTerminalOfFunction(const QString& name) const;

    // Puts code into the pending column of row, asking first unless it is pending
    // there already. The row when assigned; on Cancel the caller's previous
    // selection, or -1 when that was the placeholder after the last terminal.
    int assignInputTerminal(int row, int previous, int code, int last) const;
    int assignOutputTerminal(int row, int previous, int code, int last) const;
    // Whether the terminal may take code: it shows it already, carries no
    // function, or the person said OK to the question. Changes nothing: the
    // caller puts the choice into the value once every question of it is answered.
    bool mayTake(Side side, int row, int code) const;

    // A warning, with the option on, when another row holds now the code pending
    // for row. Nothing for a row without a pending code.
    void warnDuplicateInputFunction(int row) const;
    void warnDuplicateOutputFunction(int row) const;

    // Input terminal row cannot take the function of code: its combo lacks the
    // function, or the terminal has no name.
    bool cannotTake(int row, int code) const;
    // Removes the item of terminal row from a terminal combo once when it cannot
    // take the function. The item is the one named after the terminal: the item
    // at position row while the caller prunes from the last position down.
    void pruneTerminalItem(QComboBox* combo, int row, int code) const;

    // The Terminal-button protocol.
    // Column 0 of input rows 0 to 9 := the codes the terminal parameters hold now
    // (read from the inverter when online), then every pending cell := "-1".
    void loadCurrentInputCodes(const table::ParaIO& port, bool online) const;
    // Column 0 of output rows 0 to 2 := the codes 0130 to 0132 hold now; the
    // pending cells stay.
    void loadCurrentOutputCodes(const table::ParaIO& port, bool online) const;

private:
    int assign(Side side, int row, int previous, int code, int last) const;
    void warnDuplicate(Side side, int row) const;
    const TerminalVocabulary& v_;
};

}  // namespace terminals
