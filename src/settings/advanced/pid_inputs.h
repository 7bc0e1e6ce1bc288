#pragma once
// Which list items the PID dialog's held codes choose and what its lists hold:
// 0360 decoded into the feedback input, 0004 into the process source and
// input, the source list's items for the type, and the analog-mode kind of an
// input. Plain values in and out, no widgets.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace settings::pid_inputs {

// The frequency-mode codes of VI, II, RR, RX (999 where the type lacks one).
using Codes = std::array<int, 4>;

// The frequency-signal position whose code is `code` (-1 none).
int PositionOf(int code, const Codes& codes);

// 0360 as held. `keepChoice`: the feedback list keeps what it shows (0360 a
// plain switch); else `position` is the input it names (-1 none), and `named`
// says that it named one.
struct Feedback {
    bool pid = false;
    bool keepChoice = false;
    bool named = false;
    int position = -1;
};
// `raw`: 0360's value, nothing when the type lacks it.
Feedback DecodeFeedback(std::optional<double> raw, int flugF360, const Codes& codes);

// 0004 as held: the source item and, for a terminal source, the process
// input's position (-1 none). `held`: the panel's or the potentiometer's code;
// a terminal source is held where its input is in the list (the caller knows).
struct Process {
    int sourceItem = -1;
    int position = -1;
    bool terminal = false;
    bool held = false;
};
// `sourceCount`: the items of the source list after the type's removals.
Process DecodeProcess(std::optional<double> raw, int fmodP, int fmodV, int sourceCount, const Codes& codes);

// The process and feedback input lists, from the frequency signals (VI, II,
// RR, RX). An input reserved for the process value (`reserved`, a position;
// anything else reserves none) leaves the feedback list and is the process
// list's only item. An input without a code of its own is no choice where Set
// writes that code: 0004 for the process, 0360 for the feedback where it names
// the input (`feedbackByCode`).
struct Lists {
    QStringList process, feedback;
};
Lists InputLists(const QStringList& signalNames, int reserved, const Codes& codes, bool feedbackByCode);

// The source list (panel, potentiometer, terminal) for the type: the items
// removed one after the other (each an index into the list as it then is; the
// first `parallel` of them from the caption lists too) and the terminal item's
// index, which a removal of the terminal item itself leaves as it was.
struct SourceList {
    std::vector<int> removed;
    int parallel = 0;
    int terminalItem = -1;
};
SourceList SourceItems(int count, int fmodP, int fmodV, bool terminalAllowed);

// The kind of contact mode Set writes for an input position ("" none: RX has
// none). `sameNames`: the I-type and V-type analog terminals are one.
QString ModeKind(int position, bool sameNames);

// The kind under which a list's chosen input reads its contact mode for its
// colour ("" none): the input's text names the I-type terminal `iName` or the
// V-type `vName` (empty where the type has none).
QString ShownKind(const QString& text, int position, const QString& iName, const QString& vName);

// `text` names the terminal (an empty name names nothing).
bool Names(const QString& text, const QString& terminal);

}  // namespace settings::pid_inputs
