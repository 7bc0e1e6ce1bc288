#include "table/parameter_file.h"

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

namespace {

bool hasCpuVersion(const ParaFileHeader& h) { return h.layout == ParaFileLayout::Current; }

// "TYPE CAP (CPU) " for "###", "TYPE CAP " for the older layouts.
QString fileInverter(const ParaFileHeader& h) {
    return hasCpuVersion(h) ? h.type + h.capacity + " (" + h.cpuVersion + ") " : h.type + h.capacity + " ";
}

void setValueCell(int col, int index, const QString& text) { Parameters->Store->setValue(col, index + 1, text); }

bool contains(const QStringList& list, const QString& comNo) {
    for (const QString& c : list)
        if (c.compare(comNo, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

HeaderVerdict CheckParaFileHeader(const ParaFileHeader& h) {
    if (h.type != SelInverter.Type) {
        ui::messageBox(Msg(12) + "\n" + fileInverter(h) + Msg(102), MsgCaption, ui::MsgIcon::Warning,
                       ui::MsgButtons::Ok);
        return HeaderVerdict::Refused;
    }
    HeaderVerdict verdict = HeaderVerdict::Take;
    if (h.layout != ParaFileLayout::Oldest && h.capacity != SelInverter.Capacity) {
        const ui::MsgResult r =
            ui::messageBox(Msg(13) + "\n* " + fileInverter(h) + Msg(103) + "\n\n" + Msg(72) + "\n" + Msg(73) + "\n" +
                               Msg(74),
                           MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel);
        if (r == ui::MsgResult::Cancel) return HeaderVerdict::Refused;
        if (r == ui::MsgResult::No) verdict = HeaderVerdict::TakeWithoutCapacityRows;
    }
    if (hasCpuVersion(h) && h.cpuVersion != SelInverter.CpuVersion) {
        const ui::MsgResult r = ui::messageBox(Msg(75) + "\n* " + fileInverter(h) + Msg(103), MsgCaption,
                                               ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
        if (r != ui::MsgResult::Ok) return HeaderVerdict::Refused;
    }
    return verdict;
}

void ResetValuesToShipment() {
    for (int i = 0; i <= LastIndex; ++i) {
        const bool plain = value_format::LeadingInteger(ParaCell(PD_DIndex, i)) == 0;
        QString v = ParaCell(PD_Default, i);
        if (!plain) v = ResolveParaDefault(FindParaIndex(v));
        setValueCell(UP_Value, i, v);
    }
}

bool TakeParaFileData(const QList<ParaFileLine>& lines, bool skipCapacityRows, const QStringList& capPara,
                      const QStringList& capParaR) {
    for (const ParaFileLine& l : lines) {
        if (skipCapacityRows && (contains(capPara, l.comNo) || contains(capParaR, l.comNo))) continue;
        const int index = FindParaIndex(l.comNo);
        // A value that is not a whole number would end up in the store as text: it is
        // refused like a parameter the type lacks.
        if (index < 0 || !IsRawValueText(l.value)) {
            const QString what = index < 0 ? Msg(88) + " " + l.comNo : l.comNo + "," + l.value;
            const ui::MsgResult r = ui::messageBox(MsgDataError + "\n" + what + "\n\n" + Msg(89) + "\n" + Msg(90),
                                                   MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
            if (r == ui::MsgResult::Ok) continue;
            return false;
        }
        setValueCell(UP_Value, index, l.value);
        setValueCell(UP_SelectIndex, index, l.select);
        setValueCell(UP_BlindIndex, index, l.blind);
        if (Parameter) Parameter->CheckChanged(ParaCell(PD_ComNo, index), l.value.toDouble());
        for (int c : {UP_WriteIndex, UP_HexIndex, UP_OneSelectIndex, UP_CommErrIndex}) setValueCell(c, index, "0");
    }
    return true;
}

QList<ParaFileLine> StoreDataLines(bool changedOnly) {
    QList<ParaFileLine> out;
    for (int i = 0; i <= LastIndex; ++i) {
        const QString blind = ValueCell(UP_BlindIndex, i);
        if (changedOnly && blind != "1" && ValueCell(UP_ChangeIndex, i) != "1") continue;
        out << ParaFileLine{0, ParaCell(PD_ComNo, i), ValueCell(UP_Value, i), ValueCell(UP_SelectIndex, i), blind};
    }
    return out;
}

}  // namespace table
