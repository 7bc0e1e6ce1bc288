/*
 * Builds the parameter table as a banded report and supplies its rows. The constructor creates the
 * bands, labels and lines and connects the report's events to the handlers below. In a run the
 * report asks QuickRep1NeedData whether to go on, QRBand4BeforePrint whether the row at ReportRow
 * is printed, and each field for its text, which comes from RowTexts; QRBand4AfterPrint then moves
 * to the next row. ReportRow and ReportBusy are shared state outside the class: a preview sets
 * them in QuickRep1Preview, but a run started by Print or PrintTo needs them set beforehand.
 */
#include "printing/report_form.h"

#include <QFontInfo>
#include <QSet>

#include "printing/report_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "ui/language.h"

using namespace store;
using namespace table;

namespace printing {

TRepForm* RepForm = nullptr;

namespace {
// The font the labels are designed with; the title field names an outside font
// that the system may lack.
QFont DesignFont(const QString& family) {
    // The family is only a request: where it is not installed, Qt substitutes another font.
    QFont f(family);
    f.setPointSize(9);
    return f;
}
}  // namespace

TRepForm::TRepForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("RepForm");
    setWindowTitle("RepForm");
    resize(640, 400);
    // The report and its parts are children of the form and are deleted with it; the bands hold
    // plain pointers to them.
    QuickRep1 = new TQuickRep(this);
    QRBand1 = new QRBand(this, "QRBand1");
    QRBand5 = new QRBand(this, "QRBand5");
    QRBand4 = new QRBand(this, "QRBand4");
    QRBand3 = new QRBand(this, "QRBand3");
    QRBand1->Height = 20;
    QRBand5->Height = 23;
    QRBand5->Frames = QRBand::FrameTop | QRBand::FrameBottom | QRBand::FrameLeft | QRBand::FrameRight;
    QRBand4->Height = 20;
    // No top frame: the bottom line of the band above, heading or row, already closes this one,
    // and a second line would double the rule.
    QRBand4->Frames = QRBand::FrameBottom | QRBand::FrameLeft | QRBand::FrameRight;
    QRBand3->Height = 30;
    QuickRep1->PageHeader = QRBand1;
    QuickRep1->ColumnHeader = QRBand5;
    QuickRep1->Detail = QRBand4;
    QuickRep1->PageFooter = QRBand3;

    // The labels use the application's font family: the designed face is not
    // found on most systems, and the page setup offers only installed fonts.
    const QFont labelFont = DesignFont(QFontInfo(QFont()).family());
    const auto label = [&](QRBand* band, const char* name, Qt::Alignment align, int top) {
        auto* l = new QRLabel(this, name);
        l->Font = labelFont;
        l->Alignment = align;
        l->Top = top;
        // PutBand draws only what is in the band's lists, in the order it was added.
        band->Labels.push_back(l);
        return l;
    };
    QRLabel9 = label(QRBand1, "QRLabel9", Qt::AlignLeft, 3);
    QRLabel10 = label(QRBand1, "QRLabel10", Qt::AlignLeft, 3);
    QRLabel10->Transparent = false;
    QRLabel1 = label(QRBand5, "QRLabel1", Qt::AlignHCenter, 4);
    QRLabel2 = label(QRBand5, "QRLabel2", Qt::AlignHCenter, 4);
    QRLabel3 = label(QRBand5, "QRLabel3", Qt::AlignHCenter, 4);
    QRLabel11 = label(QRBand5, "QRLabel11", Qt::AlignHCenter, 4);
    QRLabel4 = label(QRBand5, "QRLabel4", Qt::AlignHCenter, 4);
    QRLabel4->Font.setBold(true);
    QRLabel5 = label(QRBand5, "QRLabel5", Qt::AlignHCenter, 4);
    QRLabel6 = label(QRBand5, "QRLabel6", Qt::AlignHCenter, 4);
    QRLabel7 = label(QRBand5, "QRLabel7", Qt::AlignHCenter, 4);
    QRLabel8 = label(QRBand5, "QRLabel8", Qt::AlignHCenter, 4);
    QRLabel12 = label(QRBand4, "QRLabel12", Qt::AlignHCenter, 3);
    QRLabel12->Font = DesignFont(QStringLiteral("KRT14LED"));
    QRLabel13 = label(QRBand4, "QRLabel13", Qt::AlignHCenter, 3);
    QRLabel14 = label(QRBand4, "QRLabel14", Qt::AlignLeft, 3);
    // With AutoSize off, setting a caption leaves Width alone, so the field keeps the width given
    // for its column and wraps inside it.
    QRLabel14->AutoSize = false;
    QRLabel14->WordWrap = true;
    QRLabel15 = label(QRBand4, "QRLabel15", Qt::AlignRight, 3);
    QRLabel16 = label(QRBand4, "QRLabel16", Qt::AlignRight, 3);
    QRLabel16->Font.setBold(true);
    QRLabel17 = label(QRBand4, "QRLabel17", Qt::AlignRight, 3);
    QRLabel18 = label(QRBand4, "QRLabel18", Qt::AlignRight, 3);
    QRLabel19 = label(QRBand4, "QRLabel19", Qt::AlignRight, 3);
    QRLabel20 = label(QRBand4, "QRLabel20", Qt::AlignHCenter, 3);

    const auto shape = [&](QRBand* band, const char* name, int height) {
        auto* s = new QRShape(this, name);
        s->Height = height;
        band->Shapes.push_back(s);
        return s;
    };
    QRShape1 = shape(QRBand5, "QRShape1", 23);
    QRShape5 = shape(QRBand5, "QRShape5", 23);
    QRShape17 = shape(QRBand5, "QRShape17", 23);
    QRShape10 = shape(QRBand5, "QRShape10", 23);
    QRShape11 = shape(QRBand5, "QRShape11", 23);
    QRShape12 = shape(QRBand5, "QRShape12", 23);
    QRShape13 = shape(QRBand5, "QRShape13", 23);
    QRShape14 = shape(QRBand5, "QRShape14", 23);
    QRShape15 = shape(QRBand5, "QRShape15", 1);
    // The one horizontal rule among the shapes: at 19 in a band of 23 it leaves two units above
    // the bottom frame line at 22.
    QRShape15->Top = 19;
    // The detail lines are as tall as the detail band, so those of successive rows join into
    // unbroken column rules.
    QRShape2 = shape(QRBand4, "QRShape2", 20);
    QRShape3 = shape(QRBand4, "QRShape3", 20);
    QRShape16 = shape(QRBand4, "QRShape16", 20);
    QRShape4 = shape(QRBand4, "QRShape4", 20);
    QRShape6 = shape(QRBand4, "QRShape6", 20);
    QRShape7 = shape(QRBand4, "QRShape7", 20);
    QRShape8 = shape(QRBand4, "QRShape8", 20);
    QRShape9 = shape(QRBand4, "QRShape9", 20);

    const auto sys = [&](QRBand* band, const char* name, QRSysData::Kind kind, int top) {
        auto* d = new QRSysData(this, name, kind);
        d->Font = labelFont;
        d->Top = top;
        band->SysData.push_back(d);
        return d;
    };
    QRSysData1 = sys(QRBand1, "QRSysData1", QRSysData::Date, 3);
    QRSysData3 = sys(QRBand1, "QRSysData3", QRSysData::Time, 3);
    QRSysData2 = sys(QRBand3, "QRSysData2", QRSysData::PageNumber, 10);

    // The design: A4 portrait with 10 mm margins, a band width of 718.
    const std::array<QRShape*, 8> header = HeaderLines(), detail = DetailLines();
    // Both arrays run in the same order, so a column's line has one position in the heading and in
    // the rows. The first two fall at 56 and 112, from 718 * 0.078 and 718 * 0.156.
    for (size_t i = 0; i < header.size(); ++i) {
        header[i]->Left = detail[i]->Left = qRound(718 * kLineFractions[i]);
    }
    QRShape15->Width = 718;

    // The menu items are read at each call, and a run calls this for each row, so a change of view
    // during a run affects the rows still to come. Before the table window exists the default
    // filter applies.
    CurrentFilter = [] {
        RowFilter f;
        if (table::Parameter) {
            f.changedOnly = table::Parameter->PopChgDisp->isChecked();
            f.blind = table::Parameter->PopBlind->isChecked();
        }
        return f;
    };
    QuickRep1->OnPreview = [this](ReportPages* run) { QuickRep1Preview(run); };
    QuickRep1->OnNeedData = [this](bool& more) { QuickRep1NeedData(more); };
    QuickRep1->OnEndPage = [this] { QuickRep1EndPage(); };
    QRBand4->BeforePrint = [this](bool& print) { QRBand4BeforePrint(print); };
    QRBand4->AfterPrint = [this](bool printed) { QRBand4AfterPrint(printed); };
    const std::array<QRLabel*, ColCount> fields = Fields();
    for (int c = 0; c < ColCount; ++c) {
        // The column number is captured by value, so each handler keeps its own; the caption
        // passed in is overwritten.
        fields[c]->OnPrint = [this, c](QString& value) { value = RowTexts()[c]; };
    }
    FormCreate();
}

void TRepForm::FormCreate() {
    // The report form has no set-up of its own.
}

// The order is that of the columns and not of the label numbers: QRLabel11 stands fourth, for the
// shipment column. Fields must keep the same order, since its index also picks the text from
// RowFields.
std::array<QRLabel*, ColCount> TRepForm::Headings() const {
    return {QRLabel1, QRLabel2, QRLabel3, QRLabel11, QRLabel4, QRLabel5, QRLabel6, QRLabel7, QRLabel8};
}

std::array<QRLabel*, ColCount> TRepForm::Fields() const {
    return {QRLabel12, QRLabel13, QRLabel14, QRLabel15, QRLabel16, QRLabel17, QRLabel18, QRLabel19, QRLabel20};
}

// Entry i belongs to kLineFractions[i] and to entry i of DetailLines; a change of order here needs
// the same change there.
std::array<QRShape*, 8> TRepForm::HeaderLines() const {
    return {QRShape1, QRShape5, QRShape17, QRShape10, QRShape11, QRShape12, QRShape13, QRShape14};
}

std::array<QRShape*, 8> TRepForm::DetailLines() const {
    return {QRShape2, QRShape3, QRShape16, QRShape4, QRShape6, QRShape7, QRShape8, QRShape9};
}

// The pointers lead into the labels themselves and are valid while the form lives. Writing a font
// through them does not update a label's Width; SetCaption does that. QRLabel12 is left out and
// keeps its own font.
std::vector<QFont*> TRepForm::ChosenFontTargets() {
    std::vector<QFont*> out;
    for (QRLabel* l : {QRLabel1, QRLabel2, QRLabel3, QRLabel4, QRLabel5, QRLabel6, QRLabel7, QRLabel8, QRLabel9,
                       QRLabel10, QRLabel11, QRLabel13, QRLabel14, QRLabel15, QRLabel16, QRLabel17, QRLabel18,
                       QRLabel19, QRLabel20})
        out.push_back(&l->Font);
    for (QRSysData* d : {QRSysData1, QRSysData2, QRSysData3}) out.push_back(&d->Font);
    return out;
}

// Goes through the rows with the same filter test as a run, but without touching ReportRow or the
// cached texts. The sets drop duplicates and give the texts in no particular order. With no type
// loaded only the notes mark comes back.
std::array<QStringList, ColCount> TRepForm::PrintedTexts() const {
    std::array<QSet<QString>, ColCount> seen;
    if (Parameters) {
        const RowFilter filter = CurrentFilter ? CurrentFilter() : RowFilter();
        // DisplayRange is an inclusive index, as in QRBand4AfterPrint: a value of 3 covers rows 0
        // to 3.
        for (int r = 0; r <= std::min(DisplayRange, LastIndex); ++r) {
            if (!RowPrinted(r, filter)) continue;
            const std::array<QString, ColCount> texts = RowFields(r);
            for (int c = 0; c < ColCount; ++c) seen[c].insert(texts[c]);
        }
    }
    // Added even when no row carries the mark now, so it is in the list whatever the filter lets
    // through.
    seen[ColNotes].insert(Msg(27));
    std::array<QStringList, ColCount> out;
    for (int c = 0; c < ColCount; ++c) out[c] = QStringList(seen[c].begin(), seen[c].end());
    return out;
}

// PrintTo uses the title as the name of the print job; the bands do not print it.
void TRepForm::LoadTitle() {
    QuickRep1->ReportTitle = ui::LanguageSection(LangFile, "Print").text("Title", "QDT284W");
}

// ReportBusy must be true before the first page is generated, or QuickRep1NeedData ends the run at
// once. Dropping the cached row makes row 0 be read afresh even if an earlier run stopped there.
void TRepForm::QuickRep1Preview(ReportPages* sender) {
    LoadTitle();
    ReportRow = 0;
    ReportBusy = true;
    textsRow_ = -1;
    if (OnBindPreview) OnBindPreview(sender);
}

void TRepForm::QuickRep1NeedData(bool& moreData) { moreData = ReportBusy; }

void TRepForm::QRBand4BeforePrint(bool& printBand) {
    // Without a loaded type there is nothing to print; the rows still run out.
    printBand = Parameters && RowPrinted(ReportRow, CurrentFilter());
}

// Each field asks for its text separately; the first to ask reads the whole row and the others
// reuse it. The next row overwrites the returned array, so a caller that keeps a text must copy
// it.
const std::array<QString, ColCount>& TRepForm::RowTexts() {
    if (textsRow_ != ReportRow) {
        texts_ = RowFields(ReportRow);
        textsRow_ = ReportRow;
    }
    return texts_;
}

// With DisplayRange at 3, the flag drops when ReportRow reaches 4. OnRunEnded is therefore called
// before the last page is finished: that page is added, and OnPageCount called for it, only when
// the report next asks for data.
void TRepForm::QRBand4AfterPrint(bool) {
    ++ReportRow;
    if (ReportRow > DisplayRange) {
        ReportBusy = false;
        // Forgets the cached texts so that a later run reads the parameters again instead of
        // printing old values.
        textsRow_ = -1;
        if (OnRunEnded) OnRunEnded();
    }
}

void TRepForm::QuickRep1EndPage() {
    // The page is already stored and counted at this point, so the number includes it.
    if (OnPageCount) OnPageCount(QuickRep1->PageCount());
}

}  // namespace printing
