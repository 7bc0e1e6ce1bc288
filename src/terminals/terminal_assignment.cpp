#include "terminals/terminal_assignment.h"

#include <QComboBox>
#include <limits>

#include "store/cell_number.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"
#include "ui/message_box.h"

namespace terminals {

namespace {

std::function<bool()> g_warningOption;

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool rowInBuffers(int row) { return row >= 0 && row <= buffers::LastRow; }

// The scratch lists of the data form hold the keys and codes of the last search.
void keepSearch(const QStringList& names, const QStringList& codes) {
    if (!table::Parameters) return;
    table::Parameters->InTBFuncNameBuff->clear();
    table::Parameters->InTBFuncNameBuff->addItems(names);
    table::Parameters->InTBFuncNoBuff->clear();
    table::Parameters->InTBFuncNoBuff->addItems(codes);
}

}  // namespace

void SetDuplicateWarningOption(std::function<bool()> option) { g_warningOption = std::move(option); }

bool DuplicateWarningOn() { return g_warningOption && g_warningOption(); }

FoundFunction TerminalAssignment::findTerminalOfFunction(const QString& name) const {
    QStringList names, codes;
    if (!name.isEmpty()) {
        for (int k = 0; k < v_.InTBFuncName.size(); ++k) {
            if (!v_.InTBFuncName[k].contains(name)) continue;
            names.append(v_.InTBFuncName[k]);
            codes.append(itemAt(v_.InTBFuncNo, k));
        }
    }
    keepSearch(names, codes);

    // A key without a numeric code has nothing to try.
    auto tryCode = [&](int i, FontMark mark) -> std::optional<FoundFunction> {
        const std::optional<int> c = number(codes[i]);
        if (!c) return std::nullopt;
        int row = buffers::findRow(Side::Input, *c);
        if (row >= 0) return FoundFunction{row, *c, mark};
        // The largest code has no partner above it.
        if (v_.TBFuncPairs && *c < std::numeric_limits<int>::max()) {
            row = buffers::findRow(Side::Input, *c + 1);
            if (row >= 0) return FoundFunction{row, *c + 1, mark};
        }
        return std::nullopt;
    };
    for (int i = int(codes.size()) - 1; i >= 1; --i)
        if (auto f = tryCode(i, FontMark::Blue)) return *f;
    if (!codes.isEmpty())
        if (auto f = tryCode(0, FontMark::WindowText)) return *f;
    return FoundFunction{};
}

int TerminalAssignment::assign(Side side, int row, int previous, int code, int last) const {
    // The placeholder (or any row beyond the buffers) has nothing to take.
    if (!rowInBuffers(row)) return row;
    if (!mayTake(side, row, code)) return previous > last ? -1 : previous;
    if (Terminals().shown(side, row) != code) buffers::setCell(side, buffers::PendingCol, row, QString::number(code));
    return row;
}

bool TerminalAssignment::mayTake(Side side, int row, int code) const {
    if (!rowInBuffers(row)) return false;
    // The terminal shows the code already (chosen, or held): nothing to ask.
    if (Terminals().shown(side, row) == code) return true;
    const bool in = side == Side::Input;
    // The function the terminal is to carry: the one pending for it, else the one
    // it holds. A terminal without a function is free: nothing to ask.
    std::optional<int> old = buffers::pending(side, row);
    if (!old) old = buffers::current(side, row);
    if (in && old && v_.inputCodeFree(*old)) return true;
    const QString oldName = old ? (in ? v_.inputFunctionHeld(*old) : v_.outputFunctionHeld(*old)) : QString();
    const QString newName = in ? v_.inputFunctionOfCode(code) : v_.outputFunctionOfCode(code);
    const QString terminal = itemAt(in ? v_.InputTBName : v_.OutputTBName, row);
    const QString text = "'" + terminal + "' " + store::Msg(57) + " '" + oldName + "' " + store::Msg(58) + "\n" +
                         store::Msg(59) + " '" + newName + "' " + store::Msg(60);
    const ui::MsgResult answer =
        ui::messageBox(text, store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
    ui::processMessages();
    return answer == ui::MsgResult::Ok;
}

int TerminalAssignment::assignInputTerminal(int row, int previous, int code, int last) const {
    return assign(Side::Input, row, previous, code, last);
}

int TerminalAssignment::assignOutputTerminal(int row, int previous, int code, int last) const {
    return assign(Side::Output, row, previous, code, last);
}

void TerminalAssignment::warnDuplicate(Side side, int row) const {
    if (!DuplicateWarningOn() || !rowInBuffers(row)) return;
    // The code chosen for the terminal on this visit.
    const std::optional<int> code = buffers::pending(side, row);
    // Any number of terminals may carry no function.
    if (!code || (side == Side::Input && v_.inputCodeFree(*code))) return;
    const QString codeText = QString::number(*code);
    bool twice = false;
    for (int j = 0; j <= buffers::LastRow && !twice; ++j)
        twice = j != row && buffers::cell(side, buffers::CurrentCol, j) == codeText;
    if (!twice) return;
    // The function named is the one that would sit on two terminals.
    const QString name = side == Side::Input ? v_.inputFunctionHeld(*code) : v_.outputFunctionHeld(*code);
    ui::messageBox(store::Msg(98) + name + store::Msg(99), store::MsgCaption, ui::MsgIcon::Warning,
                   ui::MsgButtons::Ok);
    ui::processMessages();
}

void TerminalAssignment::warnDuplicateInputFunction(int row) const { warnDuplicate(Side::Input, row); }

void TerminalAssignment::warnDuplicateOutputFunction(int row) const { warnDuplicate(Side::Output, row); }

bool TerminalAssignment::cannotTake(int row, int code) const {
    if (row < 0 || row >= InputRows) return true;
    const TerminalRow& r = v_.in[row];
    return r.name == QLatin1String("-") || !r.functions.contains(v_.inputFunctionOfCode(code));
}

void TerminalAssignment::pruneTerminalItem(QComboBox* combo, int row, int code) const {
    if (!combo || !cannotTake(row, code)) return;
    const QString name = itemAt(v_.InputTBName, row);
    int item = combo->itemText(row) == name ? row : combo->findText(name, Qt::MatchExactly);
    if (item >= 0) combo->removeItem(item);
}

namespace {
// Column 0 of the rows := the codes their terminal parameters hold now.
void loadCurrentCodes(Side side, std::initializer_list<int> numbers, const table::ParaIO& port, bool online) {
    int r = 0;
    for (int number : numbers) {
        const int index = port.Find(QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
        // A terminal the type lacks holds no code; an empty cell would end the searches.
        const QString code = index >= 0 ? QString::number(store::Clamped(port.Read(online, index))) : QStringLiteral("-1");
        buffers::setCell(side, buffers::CurrentCol, r++, code);
    }
}
}  // namespace

void TerminalAssignment::loadCurrentInputCodes(const table::ParaIO& port, bool online) const {
    loadCurrentCodes(Side::Input, {110, 111, 112, 113, 114, 115, 116, 117, 118, 108}, port, online);
    buffers::resetPending();
}

void TerminalAssignment::loadCurrentOutputCodes(const table::ParaIO& port, bool online) const {
    loadCurrentCodes(Side::Output, {130, 131, 132}, port, online);
}


}  // namespace terminals
