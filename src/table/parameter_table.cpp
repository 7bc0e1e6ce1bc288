#include "table/parameter_table.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/main_placement.h"
#include "store/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/message_box.h"

using namespace store;

namespace table {

TParameter* Parameter = nullptr;

namespace {

bool isStoreIndex(int index) {
    return Parameters && index >= 0 && index + 1 < Parameters->ParaDat->rowCount() &&
           index + 1 < Parameters->UPara->rowCount();
}

QString padComNo(QString comNo) {
    while (comNo.size() < 4) comNo.prepend(QLatin1Char('0'));
    return comNo;
}

// The current value of the parameter named by comNo, as a number.
std::optional<double> referencedValue(const QString& comNo) {
    const int ref = FindParaIndex(comNo);
    if (!isStoreIndex(ref)) return std::nullopt;
    return value_format::ParseNumber(ValueCell(UP_Value, ref));
}

std::optional<double> highLimit(int index) {
    if (ParaCell(PD_HIndex, index) == "0") return value_format::ParseNumber(ParaCell(PD_High, index));
    return referencedValue(ParaCell(PD_High, index));
}

std::optional<double> lowLimit(int index) {
    const QString rule = ParaCell(PD_LIndex, index);
    if (rule == "0") return value_format::ParseNumber(ParaCell(PD_Low, index));
    const std::optional<double> v = referencedValue(ParaCell(PD_Low, index));
    if (v && rule == "-1") return -*v;
    return v;
}

}  // namespace

TParameter::TParameter(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("Parameter");
    setWindowTitle("Parameter Table");
    resize(631, 376);

    StringGrid1 = ui::create<ui::StringGrid>(this, "StringGrid1");
    StringGrid1->setColCount(8);
    StringGrid1->setRowCount(1000);
    StringGrid1->setFixedRows(1);
    StringGrid1->setFixedCols(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    const int widths[8] = {53, 60, 216, 54, 54, 54, 54, 58};
    for (int c = 0; c < 8; ++c) StringGrid1->setColumnWidth(c, widths[c]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);

    FormCreate();
}

void TParameter::FormCreate() {
    if (StartAborted) return;
    ui::placeBelowMain(this, 480 - DialogTopOffset);
}

double TParameter::ClampToLimits(const QString& rawText, int index) {
    std::optional<double> value, high, low;
    if (isStoreIndex(index)) {
        value = value_format::ParseNumber(rawText);
        high = highLimit(index);
        low = lowLimit(index);
    }
    if (!value || !high || !low) {
        ui::messageBox(Msg(10), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return isStoreIndex(index) ? value_format::LeadingInteger(ValueCell(UP_Value, index)) : 0;
    }
    const value_format::Clamped c = value_format::Clamp(*value, *low, *high);
    if (c.outOfRange) OutOfRange = 1;
    return c.value;
}

QString TParameter::GetValueText(const QString& comNo) const {
    const int index = FindParaIndex(comNo);
    return isStoreIndex(index) ? ValueCell(UP_Value, index) : QString();
}

int TParameter::CheckChanged(const QString& comNo, double raw) {
    const int index = FindParaIndex(comNo);
    if (!isStoreIndex(index)) return 0;
    QString shipment;
    ResolveParaDefault(comNo, index, shipment);
    const std::optional<double> ship = value_format::ParseNumber(shipment);
    const int changed = !ship || raw != *ship ? 1 : 0;
    Parameters->UPara->setCell(UP_ChangeIndex, index + 1, changed ? "1" : "0");
    return changed;
}

QString TParameter::FormatValue(int index, double display) const {
    const QString tmul = isStoreIndex(index) ? ParaCell(PD_TMul, index) : QString();
    return value_format::FormatDisplay(display, tmul, DecimalComma);
}

int TParameter::FindGridRow(int index) {
    if (!isStoreIndex(index)) return -1;
    const QString& comNo = ParaCell(PD_ComNo, index);
    const int last = std::min(LastDataRow, StringGrid1->rowCount() - 2);
    const int start = std::clamp(RowSearchStart, 0, std::max(last, 0));
    // Ascending walks hit on the way forward; a request behind the last hit wraps.
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? start : 0;
        const int to = pass == 0 ? last : start - 1;
        for (int r = from; r <= to; ++r) {
            const QString& shown = StringGrid1->cell(1, r + 1);
            if (!shown.isEmpty() && padComNo(shown) == comNo) {
                RowSearchStart = r;
                return r;
            }
        }
    }
    return -1;
}

std::optional<double> TParameter::HexToValue(const QString& digits, int index) const {
    const std::optional<double> low =
        isStoreIndex(index) ? value_format::ParseNumber(ValueCell(UP_LValue, index)) : std::nullopt;
    return value_format::HexToRaw(digits, low && *low < 0);
}

std::optional<QString> TParameter::ValueToHex(double raw) const { return value_format::RawToHex(raw); }

}  // namespace table
