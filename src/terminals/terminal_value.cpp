#include "terminals/terminal_value.h"

#include <algorithm>
#include <set>

#include "table/data_form.h"
#include "terminals/terminal_state.h"

namespace terminals {

namespace {

QString text(const std::optional<int>& v, const QString& none) { return v ? QString::number(*v) : none; }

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

std::optional<int> TerminalsValue::besideShown(Side side, int row) const {
    const Code* c = find(side, row);
    return c ? c->besideShown() : std::nullopt;
}

void TerminalsValue::chooseBeside(Side side, int row, std::optional<int> code) {
    if (!find(side, row)) return;
    // The code the opener shows is no choice of the terminal dialog's.
    if (code && code == at(side, row).shown()) code.reset();
    if (at(side, row).beside == code) return;
    at(side, row).beside = code;
    changed();
}

void TerminalsValue::dropBeside() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) c.beside.reset();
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
        if (m.chosen) return true;
    return std::any_of(s_.freqSignals.begin(), s_.freqSignals.end(), [](const auto& k) { return k.has_value(); });
}

std::optional<TerminalsValue::Mode> TerminalsValue::mode(int index) const {
    const auto it = s_.modes.find(index);
    return it == s_.modes.end() ? std::nullopt : std::optional<Mode>(it->second);
}

void TerminalsValue::holdMode(int index, int value) {
    if (index < 0 || mode(index) == Mode{value, std::nullopt, false}) return;
    s_.modes[index] = Mode{value, std::nullopt, false};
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

std::optional<int> TerminalsValue::chosenSignal(int group) const {
    return group == 0 || group == 1 ? s_.freqSignals[size_t(group)] : std::nullopt;
}

void TerminalsValue::chooseSignal(int group, int item) {
    if ((group != 0 && group != 1) || item < 0 || s_.freqSignals[size_t(group)] == item) return;
    s_.freqSignals[size_t(group)] = item;
    changed();
}

void TerminalsValue::beginVisit() {
    open_ = true;
    // Nothing of an earlier visit stands: each terminal is read when first shown.
    // The terminal dialog's choices, while it stays open, are its own.
    State s{};
    for (int r = 0; r < Rows; ++r) {
        s.in[size_t(r)].beside = s_.in[size_t(r)].beside;
        s.out[size_t(r)].beside = s_.out[size_t(r)].beside;
    }
    restore(s);
}

void TerminalsValue::dropChoices() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) c.chosen.reset();
    for (auto& [index, m] : s.modes) m = Mode{m.held, std::nullopt, false};
    s.freqSignals = {};
    restore(s);
}

void TerminalsValue::makeShownHeld() {
    State s = s_;
    for (auto* side : {&s.in, &s.out})
        for (Code& c : *side) {
            const std::optional<int> written = c.besideShown();
            c = Code{written, c.chosen != written ? c.chosen : std::nullopt, std::nullopt};
        }
    for (auto& [index, m] : s.modes) m = Mode{m.shown(), std::nullopt, false};
    restore(s);
}

void TerminalsValue::restore(const State& s) {
    // Nothing changes, nothing to show again.
    if (s == s_) return;
    s_ = s;
    changed();
}

namespace {

// The window's change of one entry, from `before` to `after`.
template <class Map, class Key, class T>
void note(Map& entries, const Key& key, const T& before, const T& after) {
    if (before == after) return;
    const auto it = entries.find(key);
    if (it != entries.end() && it->second.left == before) it->second.left = after;
    else entries[key] = {before, after};
}

std::optional<TerminalsValue::Mode> modeIn(const TerminalsValue::State& s, int index) {
    const auto it = s.modes.find(index);
    return it == s.modes.end() ? std::nullopt : std::optional<TerminalsValue::Mode>(it->second);
}

}  // namespace

void TerminalsValue::Changes::record(const State& before, const State& after) {
    std::set<int> indexes;
    for (const auto& entry : before.modes) indexes.insert(entry.first);
    for (const auto& entry : after.modes) indexes.insert(entry.first);
    for (const int index : indexes) note(modes, index, modeIn(before, index), modeIn(after, index));
    for (int g = 0; g < 2; ++g) note(freqSignals, g, before.freqSignals[size_t(g)], after.freqSignals[size_t(g)]);
}

void TerminalsValue::takeBack(const Changes& changes) {
    State s = s_;
    for (const auto& [index, entry] : changes.modes) {
        if (modeIn(s, index) != entry.left) continue;
        // Not known where it was found: read again when next asked for.
        if (entry.found) s.modes[index] = *entry.found;
        else s.modes.erase(index);
    }
    for (const auto& [g, entry] : changes.freqSignals)
        if (s.freqSignals[size_t(g)] == entry.left) s.freqSignals[size_t(g)] = entry.found;
    restore(s);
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
