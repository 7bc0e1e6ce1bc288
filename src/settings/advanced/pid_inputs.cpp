/*
 * Translates between raw parameter codes and the choices of the feedback and process inputs. The
 * decoders turn a read value into list positions, while InputLists and SourceItems settle which
 * entries those lists keep. Both sides treat 999 as a missing code and must agree on how entries
 * shift.
 */
#include "settings/advanced/pid_inputs.h"

#include <QtGlobal>

namespace settings::pid_inputs {

int PositionOf(int code, const Codes& codes) {
    for (int k = 0; k < 4; ++k)
        if (codes[k] == code) return k;
    return -1;
}

namespace {

// Codes compare as the 16-bit words they are.
int word(double raw) { return int(quint16(qint64(raw))); }

}  // namespace

Feedback DecodeFeedback(std::optional<double> raw, int flugF360, const Codes& codes) {
    Feedback f;
    if (!raw) return f;
    // The wrap makes -1 read as 65535, so codes must be given in 0..65535 to match.
    const int v = word(*raw);
    if (flugF360 == 1) {
        f.keepChoice = true;
        f.pid = v > 0;
        return f;
    }
    f.position = PositionOf(v, codes);
    f.named = f.pid = f.position >= 0;
    return f;
}

Process DecodeProcess(std::optional<double> raw, int fmodP, int fmodV, int sourceCount, const Codes& codes) {
    Process p;
    if (!raw) return p;
    const int v = word(*raw);
    p.held = v == fmodP || v == fmodV;
    // Without fmodP its entry is gone and fmodV's moves up to index 0; without both, only the
    // terminal entry is left there.
    if (v == fmodP || (v == fmodV && fmodP == 999) || (fmodP == 999 && fmodV == 999)) {
        p.sourceItem = 0;
    } else if (v == fmodV) {
        p.sourceItem = 1;
    } else {
        p.sourceItem = sourceCount > 2 ? 2 : 1;
        p.terminal = true;
        p.position = PositionOf(v, codes);
    }
    return p;
}

Lists InputLists(const QStringList& signalNames, int reserved, const Codes& codes, bool feedbackByCode) {
    Lists l{signalNames, signalNames};
    if (reserved >= 0 && reserved < signalNames.size()) {
        l.feedback.removeAt(reserved);
        l.process = QStringList{signalNames[reserved]};
    }
    const auto dropUncoded = [&](QStringList& list) {
        // Removal goes by name because taking out the reserved entry has already shifted the
        // indices.
        for (int k = 0; k < 4 && k < signalNames.size(); ++k)
            if (codes[k] == 999) list.removeOne(signalNames[k]);
    };
    dropUncoded(l.process);
    if (feedbackByCode) dropUncoded(l.feedback);
    return l;
}

SourceList SourceItems(int count, int fmodP, int fmodV, bool terminalAllowed) {
    SourceList s;
    s.terminalItem = count - 1;
    if (fmodP == 999) {
        s.removed.push_back(0);
        --s.terminalItem;
    }
    if (fmodV == 999) {
        // Each index counts after the removals before it, so the caller must apply them in order:
        // with both codes missing from three items, removed is {0, 0} and terminalItem 0.
        s.removed.push_back(fmodP == 999 ? 0 : 1);
        --s.terminalItem;
    }
    s.parallel = int(s.removed.size());
    // Its index stays, so no remaining item takes the terminal's branch.
    if (!terminalAllowed) s.removed.push_back(s.terminalItem);
    return s;
}

QString ModeKind(int position, bool sameNames) {
    switch (position) {
    case 0: return sameNames ? QStringLiteral("VI") : QStringLiteral("II");
    case 1: return QStringLiteral("II");
    case 2: return QStringLiteral("VI");
    default: return QString();
    }
}

// An empty terminal name needs its own test, as every string contains the empty one.
bool Names(const QString& text, const QString& terminal) { return !terminal.isEmpty() && text.contains(terminal); }

QString ShownKind(const QString& text, int position, const QString& iName, const QString& vName) {
    // The iName test comes first, so equal names give II, except at position 0, where VI matches
    // ModeKind.
    if (Names(text, iName)) return position != 0 || iName != vName ? QStringLiteral("II") : QStringLiteral("VI");
    if (Names(text, vName)) return QStringLiteral("VI");
    return QString();
}

}  // namespace settings::pid_inputs
