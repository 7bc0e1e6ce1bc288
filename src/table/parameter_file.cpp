/*
 * Moves parameter values between data file lines and the store. Lines are first judged without a
 * write to the store, and the accepted ones are written in a second step, so a Cancel leaves the
 * store as it was. Limits are compared after the last line is in, and values outside them are
 * reported but stay stored. Saving goes the other way and turns store rows into lines. The store,
 * the chosen inverter and the table window are reached through globals, and the table window may
 * be absent.
 */
#include "table/parameter_file.h"

#include <QFileInfo>
#include <optional>

#include "table/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "ui/language.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

namespace {

bool hasCpuVersion(const ParaFileHeader& h) { return h.layout == ParaFileLayout::Current; }

// "TYPE CAP (CPU) " for "###", "TYPE CAP " for the older layouts.
QString fileInverter(const ParaFileHeader& h) {
    return hasCpuVersion(h) ? h.type + h.capacity + " (" + h.cpuVersion + ") " : h.type + h.capacity + " ";
}

// Parameter 0 sits in row 1 of the store, hence the added one.
void setValueCell(int col, int index, const QString& text) { Parameters->Store->setValue(col, index + 1, text); }

// A field as a box shows it: control characters (a NUL among them) as "?".
QString shown(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    return text;
}

// Case is ignored: "a1-02" in a file matches "A1-02" in the list.
bool contains(const QStringList& list, const QString& comNo) {
    for (const QString& c : list)
        if (c.compare(comNo, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// The type is compared first, as no answer lets another type through. The capacity question is
// skipped for the oldest layout, and the CPU question is asked for the current one alone. A No
// about the capacity is held in the verdict, because a Cancel in the later CPU box still refuses
// the file.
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
        // A nonzero PD_DIndex says that the default cell names another parameter; the default
        // resolved for that one becomes the value here.
        const bool plain = value_format::LeadingInteger(ParaCell(PD_DIndex, i)) == 0;
        QString v = ParaCell(PD_Default, i);
        if (!plain) v = ResolveParaDefault(FindParaIndex(v));
        setValueCell(UP_Value, i, v);
        // At its shipment value a parameter is unchanged: a mark left from the set
        // before would outlive the value it stood for (CheckChanged's rule).
        setValueCell(UP_ChangeIndex, i, value_format::ParseNumber(v) ? "0" : "1");
    }
}

bool JudgeParaFileData(const QList<ParaFileLine>& lines, bool skipCapacityRows, const QStringList& capPara,
                       const QStringList& capParaR, QList<ParaFileLine>& accepted) {
    accepted.clear();
    for (const ParaFileLine& l : lines) {
        // Tested before the lookup, so a skipped capacity row raises no question even when the
        // type lacks it or its value is malformed.
        if (skipCapacityRows && (contains(capPara, l.comNo) || contains(capParaR, l.comNo))) continue;
        const int index = FindParaIndex(l.comNo);
        // A value that is not a whole number, or a mark other than "0" and "1", would
        // end up in the store as text and come back from Save as something else: it
        // is refused like a parameter the type lacks.
        if (index < 0 || !IsRawValueText(l.value) || !IsMarkText(l.select) || !IsMarkText(l.blind)) {
            const QString what = index < 0 ? Msg(88) + " " + shown(l.comNo)
                                           : shown(l.comNo + "," + l.value + "," + l.select + "," + l.blind);
            const ui::MsgResult r = ui::messageBox(MsgDataError + "\n" + what + "\n\n" + Msg(89) + "\n" + Msg(90),
                                                   MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
            // OK drops this one line and goes on; Cancel empties the list, so lines accepted
            // earlier are not taken either.
            if (r == ui::MsgResult::Ok) continue;
            accepted.clear();
            return false;
        }
        accepted << l;
    }
    return true;
}

QList<ParaFileLine> TakeJudgedParaFileData(const QList<ParaFileLine>& accepted) {
    QList<int> indices;
    for (const ParaFileLine& l : accepted) {
        const int index = FindParaIndex(l.comNo);
        if (index < 0) continue;
        setValueCell(UP_Value, index, l.value);
        setValueCell(UP_SelectIndex, index, l.select);
        setValueCell(UP_BlindIndex, index, l.blind);
        // Without a table window the changed mark is left as it was. The number is passed as the
        // type writes it, not in the file's spelling.
        if (Parameter) Parameter->CheckChanged(ParaCell(PD_ComNo, index), l.value.toDouble());
        for (int c : {UP_WriteIndex, UP_HexIndex, UP_OneSelectIndex, UP_CommErrIndex}) setValueCell(c, index, "0");
        indices << index;
    }
    // Judged once all are in: a limit may be the value of another parameter of the file.
    QList<ParaFileLine> outside;
    // indices[i] and accepted[i] belong together as long as no line was skipped above. That holds
    // for lists filled by JudgeParaFileData, which drops numbers that are not found.
    for (qsizetype i = 0; i < indices.size(); ++i)
        if (ValueOutsideLimits(indices[i])) outside << accepted[i];
    return outside;
}

bool TakeParaFileData(const QList<ParaFileLine>& lines, bool skipCapacityRows, const QStringList& capPara,
                      const QStringList& capParaR, QList<ParaFileLine>* outsideLimits) {
    QList<ParaFileLine> accepted;
    if (!JudgeParaFileData(lines, skipCapacityRows, capPara, capParaR, accepted)) return false;
    const QList<ParaFileLine> outside = TakeJudgedParaFileData(accepted);
    if (outsideLimits) *outsideLimits = outside;
    return true;
}

namespace {

// A limit as the type gives it: the number itself (rule "0"), the value of the
// parameter it names, or for the low limit with rule "-1" that value negated.
std::optional<double> limitOf(int index, int limitCol, int ruleCol) {
    const QString rule = ParaCell(ruleCol, index);
    const QString text = ParaCell(limitCol, index);
    if (rule == QLatin1String("0")) return value_format::ParseNumber(text);
    const int ref = FindParaIndex(text);
    // A name the type lacks gives no limit, and ValueOutsideLimits then returns false for this
    // parameter.
    if (ref < 0) return std::nullopt;
    const std::optional<double> v = value_format::ParseNumber(ValueCell(UP_Value, ref));
    // With rule "-1" and 500 stored in the named parameter the low limit is -500. A high limit is
    // not negated, whatever its rule.
    if (v && ruleCol == PD_LIndex && rule == QLatin1String("-1")) return -*v;
    return v;
}

}  // namespace

bool ValueOutsideLimits(int index) {
    if (index < 0 || index > LastIndex) return false;
    const std::optional<double> v = value_format::ParseNumber(ValueCell(UP_Value, index));
    const std::optional<double> low = limitOf(index, PD_Low, PD_LIndex);
    const std::optional<double> high = limitOf(index, PD_High, PD_HIndex);
    // The limits themselves are allowed values: with 0 and 100, both 0 and 100 pass and 101 is
    // outside.
    return v && low && high && (*v < *low || *v > *high);
}

void ReportValuesOutsideLimits(const QList<ParaFileLine>& lines) {
    if (lines.isEmpty()) return;
    const ui::LanguageSection lang(LangFile, "FileOpen");
    QStringList rows;
    // A box taller than the screen would hide its own OK button.
    for (const ParaFileLine& l : lines.mid(0, OutsideLimitsShown)) {
        const int index = FindParaIndex(l.comNo);
        rows << ParaCell(PD_ComNo, index) + "  " + ParaCell(PD_FTitle, index) + "  " + ParaCell(PD_FName, index) + " = " +
                    l.value;
    }
    // For 23 lines the box lists 20 and adds "... and 3 more."
    if (lines.size() > OutsideLimitsShown)
        rows << lang.text("MoreOutside", "... and %1 more.")
                    .replace("%1", QString::number(lines.size() - OutsideLimitsShown));
    ui::messageBox(lang.text("OutsideLimits", "These values of the file lie outside their limits. They are kept as "
                                              "the file holds them and marked in the table:") +
                       "\n\n" + rows.join('\n'),
                   MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

bool ConfirmCutShortFile(const QString& path) {
    const ui::LanguageSection lang(LangFile, "FileOpen");
    const QString text = lang.text("CutShort", "The last line of this file has no line end: the file may have been "
                                               "cut short, and its last value with it. Load it anyway?");
    return ui::messageBox(text + "\n\n" + shown(QFileInfo(path).fileName()), MsgCaption, ui::MsgIcon::Warning,
                          ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
}

QList<ParaFileLine> StoreDataLines(bool changedOnly) {
    QList<ParaFileLine> out;
    for (int i = 0; i <= LastIndex; ++i) {
        const QString blind = ValueCell(UP_BlindIndex, i);
        // A blind row is kept even when its value is unchanged, as its mark would otherwise be
        // missing from the lines.
        if (changedOnly && blind != "1" && ValueCell(UP_ChangeIndex, i) != "1") continue;
        out << ParaFileLine{0, ParaCell(PD_ComNo, i), ValueCell(UP_Value, i), ValueCell(UP_SelectIndex, i), blind};
    }
    return out;
}

}  // namespace table
