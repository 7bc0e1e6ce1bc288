#include "terminals/terminal_value.h"

#include <algorithm>

#include "table/data_form.h"
#include "terminals/terminal_state.h"

namespace terminals {

namespace {

QString text(const std::optional<int>& v, const QString& none) { return v ? QString::number(*v) : none; }

// Two codes of one function (either logic where codes come in pairs).
bool sameFunction(int a, int b) { return a == b || (TBFuncPairs && (a | 1) == (b | 1)); }

}  // namespace

TerminalsValue& Terminals() {
    static TerminalsValue v;
    return v;
}

void OwnVisit::begin() {
    own_ = !Terminals().visitOpen();
    if (own_) Terminals().beginVisit();
}

void OwnVisit::end() {
    if (!own_) return;
    own_ = false;
    Terminals().dropChoices();
    Terminals().endVisit();
}

TerminalsValue::Code& TerminalsValue::at(Side side, int row) {
    return (side == Side::Input ? s_.in : s_.out)[size_t(row)];
}

const TerminalsValue::Code* TerminalsValue::find(Side side, int row) const {
    if (row < 0 || row >= Rows) return nullptr;
    return &(side == Side::Input ? s_.in : s_.out)[size_t(row)];
}

std::optional<int> TerminalsValue::held(Side side, int row) const {
    const Code* c = find(side, row);
    return c ? c->held : std::nullopt;
}

std::optional<int> TerminalsValue::chosen(Side side, int row) const {
    const Code* c = find(side, row);
    return c ? c->chosen : std::nullopt;
}

std::optional<int> TerminalsValue::shown(Side side, int row) const {
    const Code* c = find(side, row);
    return c ? c->shown() : std::nullopt;
}

bool TerminalsValue::chosenBeside(Side side, int row) const {
    const Code* c = find(side, row);
    return c && c->beside;
}

std::optional<int> TerminalsValue::besideShown(Side side, int row) const {
    const Code* c = find(side, row);
    return c ? c->besideShown() : std::nullopt;
}

void TerminalsValue::chooseBeside(Side side, int row, std::optional<int> code) {
    // A code the person chose here is this window's, whatever it equals (the
    // code held, the opener's choice): the opener's later choices do not move it.
    if (!find(side, row) || at(side, row).beside == code) return;
    at(side, row).beside = code;
    changed();
}

void TerminalsValue::dropBeside() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) c.beside.reset();
    for (auto& [index, m] : s.modes) m.beside.reset();
    s.besideSignals = {};
    restore(s);
}

void TerminalsValue::follow(const QObject* owner, std::function<void()> listener) {
    followers_.emplace_back(owner, std::move(listener));
}

void TerminalsValue::setHeld(Side side, int row, std::optional<int> code) {
    if (!find(side, row) || at(side, row).held == code) return;
    at(side, row).held = code;
    changed();
}

void TerminalsValue::choose(Side side, int row, int code) {
    if (!find(side, row) || at(side, row).chosen == code) return;
    at(side, row).chosen = code;
    changed();
}

void TerminalsValue::unchoose(Side side, int row) {
    if (!find(side, row) || !at(side, row).chosen) return;
    at(side, row).chosen.reset();
    changed();
}

bool TerminalsValue::anyChoice() const {
    for (const auto* side : {&s_.in, &s_.out})
        for (const Code& c : *side)
            if (c.chosen || c.beside) return true;
    for (const auto& [index, m] : s_.modes)
        if (m.chosen || m.beside) return true;
    for (const auto* group : {&s_.freqSignals, &s_.besideSignals})
        if (std::any_of(group->begin(), group->end(), [](const auto& k) { return k.has_value(); })) return true;
    return false;
}

std::optional<TerminalsValue::Mode> TerminalsValue::mode(int index) const {
    const auto it = s_.modes.find(index);
    return it == s_.modes.end() ? std::nullopt : std::optional<Mode>(it->second);
}

void TerminalsValue::holdMode(int index, int value, Layer layer) {
    if (index < 0) return;
    Mode m = mode(index).value_or(Mode{});
    m.held = value;
    if (layer == Layer::Opener || m.chosen == value) {
        m.chosen.reset();
        m.confirmed = false;
    }
    // The terminal dialog shows what it wrote, over an opener's other choice,
    // until its Set is done (makeShownHeld).
    if (layer == Layer::Beside) m.beside = m.chosen ? std::optional<int>(value) : std::nullopt;
    if (mode(index) == m) return;
    s_.modes[index] = m;
    changed();
}

void TerminalsValue::chooseMode(int index, int value, bool confirmed) {
    if (index < 0) return;
    Mode& m = s_.modes[index];
    if (m.chosen == value && m.confirmed == confirmed) return;
    m.chosen = value;
    m.confirmed = confirmed;
    changed();
}

void TerminalsValue::chooseBesideMode(int index, int value) {
    if (index < 0) return;
    Mode& m = s_.modes[index];
    if (m.beside == value) return;
    m.beside = value;
    changed();
}

std::optional<int> TerminalsValue::chosenSignal(int group) const {
    return group == 0 || group == 1 ? s_.freqSignals[size_t(group)] : std::nullopt;
}

void TerminalsValue::chooseSignal(int group, int item) {
    if ((group != 0 && group != 1) || item < 0 || s_.freqSignals[size_t(group)] == item) return;
    s_.freqSignals[size_t(group)] = item;
    changed();
}

std::optional<int> TerminalsValue::besideSignal(int group) const {
    if (group != 0 && group != 1) return std::nullopt;
    const std::optional<int> own = s_.besideSignals[size_t(group)];
    return own ? own : s_.freqSignals[size_t(group)];
}

void TerminalsValue::chooseBesideSignal(int group, int item) {
    if ((group != 0 && group != 1) || item < 0) return;
    if (s_.besideSignals[size_t(group)] == item) return;
    s_.besideSignals[size_t(group)] = item;
    changed();
}

void TerminalsValue::beginVisit() {
    open_ = true;
    // Nothing of an earlier visit stands: each terminal and mode is read when
    // first shown. The terminal dialog's choices, while it stays open, are its own.
    State s{};
    for (int r = 0; r < Rows; ++r) {
        s.in[size_t(r)].beside = s_.in[size_t(r)].beside;
        s.out[size_t(r)].beside = s_.out[size_t(r)].beside;
    }
    for (const auto& [index, m] : s_.modes)
        if (m.beside) s.modes[index].beside = m.beside;
    s.besideSignals = s_.besideSignals;
    restore(s);
}

void TerminalsValue::dropChoices() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) c.chosen.reset();
    for (auto& [index, m] : s.modes) m = Mode{m.held, std::nullopt, false, m.beside};
    s.freqSignals = {};
    restore(s);
}

void TerminalsValue::makeShownHeld() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) {
            const std::optional<int> written = c.besideShown();
            // An opener's choice of the function written is met, with the logic
            // written (the opener shows no logic): its Set writes that code.
            const bool met = c.chosen && written && sameFunction(*c.chosen, *written);
            c = Code{written, met ? std::nullopt : c.chosen, std::nullopt};
        }
    // Its modes were written (and held) by its Set, or the written signal's mode
    // stands in their place: none is shown as held that was not written.
    for (auto& [index, m] : s.modes) {
        m.beside.reset();
        if (m.chosen == m.held) m = Mode{m.held, std::nullopt, false, std::nullopt};
    }
    for (int g = 0; g < 2; ++g)
        if (const std::optional<int> own = s.besideSignals[size_t(g)]) s.freqSignals[size_t(g)] = own;
    s.besideSignals = {};
    restore(s);
}

void TerminalsValue::restore(const State& s) {
    // Nothing changes, nothing to show again.
    if (s == s_) return;
    s_ = s;
    changed();
}

void TerminalsValue::reset() {
    open_ = false;
    restore(State{});
}

void TerminalsValue::changed() {
    // The main window's hidden label mirrors the analog state the value shows.
    ShowAnalogInputState();
    // The data form's buffers show the value: column 0 held, column 1 chosen or "-1".
    if (table::Parameters)
        for (const Side side : {Side::Input, Side::Output}) {
            ui::StringGrid* g =
                side == Side::Input ? table::Parameters->InTBFuncBuff : table::Parameters->OutTBFuncBuff;
            for (int r = 0; r < Rows; ++r) {
                const Code& c = at(side, r);
                g->setCell(buffers::CurrentCol, r, text(c.held, QString()));
                g->setCell(buffers::PendingCol, r, text(c.chosen, QStringLiteral("-1")));
            }
        }
    // The windows that follow the value, once each (a change while they follow
    // is theirs to show).
    if (notifying_) return;
    notifying_ = true;
    std::erase_if(followers_, [](const auto& f) { return f.first.isNull(); });
    const auto followers = followers_;
    for (const auto& [owner, listener] : followers)
        if (owner) listener();
    notifying_ = false;
}

}  // namespace terminals
