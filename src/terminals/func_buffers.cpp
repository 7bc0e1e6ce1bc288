/*
 * Presents the held and chosen codes of Terminals() as text cells addressed by side, column and
 * row. CurrentCol stands for what is held, any other column for the choice; nothing is stored
 * here.
 */
#include "terminals/func_buffers.h"

#include "terminals/terminal_value.h"

namespace terminals::buffers {

namespace {

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

QString cell(Side side, int col, int row) {
    const TerminalsValue& v = Terminals();
    if (col == CurrentCol) {
        const std::optional<int> held = v.held(side, row);
        return held ? QString::number(*held) : QString();
    }
    // A missing choice reads as "-1", but a missing held code reads as an empty text.
    const std::optional<int> chosen = v.chosen(side, row);
    return chosen ? QString::number(*chosen) : QStringLiteral("-1");
}

void setCell(Side side, int col, int row, const QString& text) {
    TerminalsValue& v = Terminals();
    const std::optional<int> code = number(text);
    // Text that is no integer clears the held code. In the choice column it removes the choice, as
    // "-1" does, so cell and setCell agree.
    if (col == CurrentCol) v.setHeld(side, row, code);
    else if (!code || *code == -1) v.unchoose(side, row);
    else v.choose(side, row, *code);
}

int findRow(Side side, int code) {
    // The data form's search down to the first empty row, over what the value
    // shows (no choice at a visit's start: what the terminals hold).
    const int last = side == Side::Input ? LastRow : 4;
    for (int r = 0; r <= last; ++r) {
        const std::optional<int> shown = Terminals().shown(side, r);
        // The first empty row ends the search: with codes 5, none, 7 in rows 0 to 2, looking for 7
        // gives -1.
        if (!shown) return -1;
        if (*shown == code) return r;
    }
    return -1;
}

std::optional<int> pending(Side side, int row) { return Terminals().chosen(side, row); }

std::optional<int> current(Side side, int row) { return Terminals().held(side, row); }

// Drops the choices on both sides; the held codes stay and are what findRow then sees.
void resetPending() {
    TerminalsValue& v = Terminals();
    for (const Side side : {Side::Input, Side::Output})
        for (int r = 0; r <= LastRow; ++r) v.unchoose(side, r);
}

}  // namespace terminals::buffers
