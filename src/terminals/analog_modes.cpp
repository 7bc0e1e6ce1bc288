/*
 * Translates between the number in an analog-mode parameter and the four-character state it stands
 * for. A mode value is a position in parallel lists of the vocabulary: f109TotalVal holds whole
 * states, the other f109 lists their single characters. Reads prefer the mode known to Terminals()
 * and otherwise go through the port and hold the result; writes store through the port and then
 * hold the mode. confirmAnalogTerminalMode works on the view's mode groups and only hands a forced
 * value back, so the caller must store it.
 */
#include "terminals/analog_modes.h"

#include <QScopeGuard>

#include "store/cell_number.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/message_box.h"

namespace terminals {

namespace {

// A character of the state; an empty one (a short type-info string) counts as "-".
QString ch(const QString& c) { return c.isEmpty() ? QStringLiteral("-") : c; }

// The mode group item of a contact input with that logic: 1 sink, 2 source.
int contactItem(const QString& logic) { return logic == QLatin1String("1") ? 2 : 1; }

// The mode value the value shows for a parameter (none while not known).
std::optional<int> shownMode(int index, Layer layer) {
    const std::optional<TerminalsValue::Mode> m = index >= 0 ? Terminals().mode(index) : std::nullopt;
    return m ? m->shown(layer) : std::nullopt;
}

// A base state of four characters ("-" for any missing).
QString four(const QString& s) {
    // Longer texts are cut and shorter ones filled, so contactModeValue can index positions 0 to 3
    // whatever base it was given.
    QString out = s.left(4);
    while (out.size() < 4) out.append(QLatin1Char('-'));
    return out;
}

// The value a relation cell names, or -1 for "-", an empty cell, anything that is
// no digit and a value the type does not have.
int cellValue(const TerminalVocabulary& v, AnalogTerminal t, int col, int row) {
    // The grid counts from 1 like the mode group items: col is the other terminal's item and row
    // that of t. Item 0, an unknown mode, therefore names no value.
    if (col < 1 || col > 3 || row < 1 || row > 3) return -1;
    const QString& cell = v.relation(t)[col][row];
    // A cell must be a single character, so the grid can name the values 0 to 9 only.
    if (cell.size() != 1 || !cell[0].isDigit()) return -1;
    const int k = cell[0].digitValue();
    return k < v.f109TotalVal.size() ? k : -1;
}

}  // namespace

QString AnalogModes::stateOf(const TerminalVocabulary& v, const table::ParaIO& port, Layer layer) {
    QString s;
    for (const bool iType : {true, false}) {
        const std::optional<int> value = shownMode(v.analogModeParameter(port, iType ? v.IValTB : v.VValTB), layer);
        if (!value || *value < 0 || *value >= v.f109TotalVal.size()) {
            s += QStringLiteral("--");
            continue;
        }
        s += ch(itemAt(iType ? v.f109IVal : v.f109VVal, *value)) + ch(itemAt(iType ? v.f109ILog : v.f109VLog, *value));
    }
    return s;
}

QString AnalogModes::displayOf(const TerminalVocabulary& v, const table::ParaIO& port, Layer layer) {
    // Only a known value outside the tables gives the no-match text. An unknown mode passes this
    // test and shows as "--" in the state.
    for (const bool iType : {true, false})
        if (const std::optional<int> value =
                shownMode(v.analogModeParameter(port, iType ? v.IValTB : v.VValTB), layer);
            value && (*value < 0 || *value >= v.f109TotalVal.size()))
            return store::MsgNoMatch;
    return stateOf(v, port, layer);
}

QString AnalogModes::readAnalogContactMode(bool online, const QString& name, const QString& kind) {
    // The guard runs at every return, so the label is refreshed on the early exits too, and after
    // holdMode, so it can include a mode just read.
    const auto showState = qScopeGuard([this] { ShowAnalogInputStateText(displayOf(v_, port_, Layer::Beside)); });
    const int index = v_.analogModeParameter(port_, name);
    // A name without an analog-mode parameter answers "1-" for the contact kinds as well, and its
    // mode group is left as it was.
    if (index < 0) return QStringLiteral("1-");
    // The value holds the position times Mul, as the write below stores it.
    // The mode the value shows (chosen on this visit, else held), read once a
    // visit; outside a visit what the inverter holds now.
    std::optional<int> shown;
    if (const std::optional<TerminalsValue::Mode> m = Terminals().mode(index); m && Terminals().visitOpen())
        shown = m->shown(layer_);
    if (!shown) {
        // Dividing by Mul turns the stored number back into a position: 30 with a Mul of 10 is
        // position 3.
        shown = store::Clamped(port_.Read(online, index) / port_.Mul(index));
        Terminals().holdMode(index, *shown);
    }
    const int value = *shown;
    // A value the type-info tables do not list: nothing to translate.
    if (value < 0 || value >= v_.f109TotalVal.size()) return QStringLiteral("1-");
    const QString iK = ch(v_.f109IVal[value]), iL = ch(v_.f109ILog[value]);
    const QString vK = ch(v_.f109VVal[value]), vL = ch(v_.f109VLog[value]);

    const bool isI = kind == QLatin1String("II") || kind == QLatin1String("CII");
    const bool isV = kind == QLatin1String("VI") || kind == QLatin1String("CVI");
    if (!isI && !isV) return QStringLiteral("1-");
    const AnalogTerminal t = isI ? AnalogTerminal::I : AnalogTerminal::V;
    const QString& k = isI ? iK : vK;
    const QString& l = isI ? iL : vL;
    QString answer;
    if (kind.startsWith(QLatin1Char('C'))) {
        const bool contact = k == QLatin1String("1");
        answer = (contact ? QStringLiteral("1") : QStringLiteral("0")) + l;
        // For the contact kinds everything but "1" selects item 3, even the kind "-". The pair
        // "11" asked with "CII" answers "11" and selects item 2; the pair "0-" answers "0-" and
        // selects item 3.
        view_.setModeGroup(t, contact ? contactItem(l) : 3);
    } else if (k == QLatin1String("0")) {
        answer = QStringLiteral("1-");
        view_.setModeGroup(t, 3);
    } else {
        answer = QStringLiteral("0-");
        // Asked for analog use, a terminal with kind "-" keeps its mode group, unlike in the
        // contact branch above.
        if (k != QLatin1String("-")) view_.setModeGroup(t, contactItem(l));
    }
    return answer;
}

// Builds the wanted four-character state and searches for it in f109TotalVal; the position found
// is the value. Nothing is written or held here, so callers can ask in advance what a write would
// store.
std::optional<int> AnalogModes::contactModeValue(const QString& name, const QString& kind, const QString& logic,
                                                const QString& base) const {
    if (v_.analogModeParameter(port_, name) < 0) return std::nullopt;
    const QString S = four(base.isEmpty() ? state() : base);
    const bool rel = v_.Relations;
    // With relations the other terminal's pair is carried over from S; without them a fixed text
    // takes its place. For "CII" with logic "0" and base "0-11" the result is "1011" with
    // relations and "1010" without, where the other terminal becomes a contact of the same logic.
    auto keep = [&](int i, const QString& otherwise) { return rel ? QString(S[i]) : otherwise; };
    QString s;
    if (kind == QLatin1String("II"))
        s = "0-" + keep(2, "-") + keep(3, "-");
    else if (kind == QLatin1String("VI"))
        s = keep(0, "-") + keep(1, "-") + "0-";
    else if (kind == QLatin1String("CII"))
        s = "1" + logic + keep(2, "1") + keep(3, logic);
    else if (kind == QLatin1String("CVI"))
        s = keep(0, "1") + keep(1, logic) + "1" + logic;
    else
        return std::nullopt;
    // All four characters must match one listed state. A combination the type does not list yields
    // no value, and writeAnalogContactMode then writes nothing.
    const int k = v_.f109TotalVal.indexOf(s);
    return k < 0 ? std::nullopt : std::optional<int>(k);
}

void AnalogModes::writeAnalogContactMode(bool online, const QString& command, const QString& name,
                                         const QString& kind, const QString& logic, const QString& base) {
    const std::optional<int> k = contactModeValue(name, kind, logic, base);
    if (!k) return;
    const int index = v_.analogModeParameter(port_, name);
    // The parameter gets the position times Mul, while holdMode gets the bare position: position 3
    // with a Mul of 10 is written as 30 and held as 3.
    port_.Write(online, index, command, *k * port_.Mul(index));
    Terminals().holdMode(index, *k, layer_);
}

void AnalogModes::writeMode(bool online, int index, int value) {
    if (index < 0) return;
    port_.Write(online, index, QStringLiteral("W"), value * port_.Mul(index));
    Terminals().holdMode(index, value, layer_);
}

QString AnalogModes::getAnalogTerminalState(const QString& name) const {
    auto first1 = [](const QStringList& l) { return int(l.indexOf(QStringLiteral("1"))); };
    QString out = QStringLiteral("0-");
    if (v_.analogModeParameter(port_, name) >= 0 && first1(v_.f109IVal) + first1(v_.f109VVal) >= 2)
        out = first1(v_.f109ILog) + first1(v_.f109VLog) >= 2 ? QStringLiteral("11") : QStringLiteral("10");
    // The name only has to occur somewhere in the selected text. Every string contains the empty
    // one, so without the isEmpty test an empty name would count as used by both groups.
    const bool in1 = !name.isEmpty() && view_.selectedSignal(1).contains(name);
    const bool in2 = !name.isEmpty() && view_.selectedSignal(2).contains(name);
    out += in1 && in2 ? "3" : in1 ? "1" : in2 ? "2" : "-";
    return out;
}

bool AnalogModes::confirmAnalogTerminalMode(std::optional<int>* forced) {
    // Cleared first, so that a refusal or a pair that needs no change leaves the caller without a
    // value.
    if (forced) forced->reset();
    const AnalogTerminal t = view_.lastChanged();
    const AnalogTerminal o = t == AnalogTerminal::I ? AnalogTerminal::V : AnalogTerminal::I;
    // The other terminal as the value shows it, where it knows its mode.
    const QString now = state();
    // The other terminal's group is brought in line with the known mode before it is read below;
    // kind "-" leaves it alone. This happens ahead of the question, so it stays even when the user
    // refuses.
    const QChar kindO = now[o == AnalogTerminal::V ? 2 : 0], logicO = now[o == AnalogTerminal::V ? 3 : 1];
    if (kindO == QLatin1Char('0')) view_.setModeGroup(o, 3);
    else if (kindO == QLatin1Char('1')) view_.setModeGroup(o, contactItem(QString(logicO)));
    const int mT = view_.modeGroup(t);
    int mO = view_.modeGroup(o);
    // With the other mode still unknown, the first column with an entry in the row of mT is taken
    // as its mode and shown.
    if (mO == 0) {
        for (int c = 1; c <= 3; ++c) {
            const QString cell = mT >= 1 && mT <= 3 ? v_.relation(t)[c][mT] : QString();
            if (!cell.isEmpty() && cell != QLatin1String("-")) {
                mO = c;
                view_.setModeGroup(o, c);
                break;
            }
        }
    }
    // A value in the cell means this pair cannot stand and names the state to use instead. No
    // value means the pair is accepted without a question.
    const int k = cellValue(v_, t, mO, mT);
    if (k < 0) return true;

    const bool otherIsV = o == AnalogTerminal::V;
    const QString otherName = otherIsV ? v_.VValTB : v_.IValTB;
    const QString modeName = mT >= 1 && mT <= 3 ? v_.modeNames[mT] : QString();
    const QString text = store::Msg(94) + "\n" + otherName + (otherIsV ? " -> " : "->") + modeName;
    if (ui::messageBox(text, store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel) != ui::MsgResult::Ok)
        return false;

    // From here on `state` is the forced state, not the one the value shows. Only the other
    // terminal's pair is taken from it: with "110-" and V as the other, e is "0" and V turns
    // analog; with "1010" it becomes a sink contact, item 1.
    const QString state = v_.f109TotalVal[k];
    const int at = otherIsV ? 2 : 0;
    const QString e = state.mid(at, 1), f = state.mid(at + 1, 1);
    if (e == QLatin1String("0")) {
        view_.markInputRows(otherName, true, QString());
        view_.markSignalGroups(otherName, true);
        view_.setModeGroup(o, 3);
    } else {
        // This branch also takes a kind of "-" or a missing one. A logic of "-" leaves the mode
        // group unchanged, since there is no item to select for it.
        const QString logic = f.isEmpty() ? QStringLiteral("-") : f;
        view_.markInputRows(otherName, false, logic);
        if (logic != QLatin1String("-")) view_.setModeGroup(o, contactItem(logic));
        view_.markSignalGroups(otherName, false);
    }
    view_.showStateValue(QString::number(k));
    if (forced) *forced = k;
    return true;
}

}  // namespace terminals
