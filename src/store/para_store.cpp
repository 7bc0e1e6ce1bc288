#include "store/para_store.h"

#include <vector>

#include "store/data_form.h"
#include "store/run_state.h"
#include "ui/message_box.h"

int FindParaIndex(const QString& comNo) {
    if (comNo.isEmpty() || !Parameters) return -1;
    QString key = comNo;
    while (key.size() < 4) key.prepend('0');
    const ui::StringGrid* g = Parameters->ParaDat;
    for (int r = 1; r <= LastIndex + 1 && r < g->rowCount(); ++r)
        if (g->cell(PD_ComNo, r) == key) return g->cell(PD_No, r).toInt();
    return -1;
}

namespace {
QString resolve(int index, std::vector<int>& chain) {
    const QString d = ParaCell(PD_DIndex, index);
    if (d == "0") return ParaCell(PD_Default, index);
    bool cycle = false;
    for (int seen : chain) cycle = cycle || seen == index;
    if (d == "1" && !cycle) {
        chain.push_back(index);
        const QString target = ParaCell(PD_Default, index);
        return resolve(FindParaIndex(target), chain);
    }
    ui::messageBox(Msg(8), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    return "Err.";
}
}  // namespace

QString ResolveParaDefault(const QString&, int index, QString& out) {
    std::vector<int> chain;
    out = resolve(index, chain);
    return out;
}

QString ResolveParaDefault(int index) {
    QString out;
    return ResolveParaDefault(QString(), index, out);
}

QStringList SplitDataLine(const QByteArray& line, QChar pairChar) {
    QStringList fields;
    QByteArray cur;
    bool quoted = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '"') {
            if (i + 1 < n && line[i + 1] == '"') {
                cur += pairChar.toLatin1();
                // The second quote of the pair is then read as a quote of its own.
                continue;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == ',') {
            fields << QString::fromUtf8(cur);
            cur.clear();
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')) continue;
        cur += c;
    }
    fields << QString::fromUtf8(cur);
    return fields;
}

QStringList SplitCsvLine(const QString& line) { return SplitDataLine(line.toUtf8(), '"'); }
