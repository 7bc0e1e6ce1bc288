#pragma once
// The hidden report form: the parameter table as a report with page header,
// column header, one detail row per parameter and page footer. The page setup
// and the preview window set its fonts, colour, paper and geometry; its handlers
// supply the rows from the parameter store.
#include <QWidget>

#include "printing/report_engine.h"
#include "printing/report_layout.h"
#include "printing/report_rows.h"

namespace printing {

class TRepForm : public QWidget {
    Q_OBJECT
public:
    explicit TRepForm(QWidget* owner = nullptr);

    TQuickRep* QuickRep1;
    QRBand* QRBand1;  // page header
    QRBand* QRBand5;  // column header
    QRBand* QRBand4;  // detail
    QRBand* QRBand3;  // page footer
    // Headings: title, number, function, set value, low, high, unit, notes; QRLabel11 shipment.
    QRLabel *QRLabel1, *QRLabel2, *QRLabel3, *QRLabel4, *QRLabel5, *QRLabel6, *QRLabel7, *QRLabel8;
    QRLabel *QRLabel9, *QRLabel10;  // type-form, comment
    QRLabel* QRLabel11;
    // Fields: title, number, function, shipment, set value, low, high, unit, notes.
    QRLabel *QRLabel12, *QRLabel13, *QRLabel14, *QRLabel15, *QRLabel16, *QRLabel17, *QRLabel18, *QRLabel19,
        *QRLabel20;
    // Column header lines (L1, L2, L3, L4 .. L8) and the rule above the band's bottom.
    QRShape *QRShape1, *QRShape5, *QRShape17, *QRShape10, *QRShape11, *QRShape12, *QRShape13, *QRShape14;
    QRShape* QRShape15;
    // Detail lines in the same order.
    QRShape *QRShape2, *QRShape3, *QRShape16, *QRShape4, *QRShape6, *QRShape7, *QRShape8, *QRShape9;
    QRSysData *QRSysData1, *QRSysData2, *QRSysData3;  // date, page number, time

    // The headings in column order and the fields in column order.
    std::array<QRLabel*, ColCount> Headings() const;
    std::array<QRLabel*, ColCount> Fields() const;
    std::array<QRShape*, 8> HeaderLines() const;
    std::array<QRShape*, 8> DetailLines() const;
    // Every label and system-data item whose font the page setup's font choice
    // sets (all but the title field).
    std::vector<QFont*> ChosenFontTargets();
    // The distinct texts each field prints in a run over the rows the table's
    // views show now; the notes column always with its changed mark.
    std::array<QStringList, ColCount> PrintedTexts() const;

    // The table's views the report follows: the table window's 'Changed' Only
    // and Blind items.
    std::function<RowFilter()> CurrentFilter;
    // Called after the last row (the preview window enables its controls) and
    // after each page with the page count.
    std::function<void()> OnRunEnded;
    std::function<void(int pages)> OnPageCount;
    // Called at the start of a preview with the run's pages.
    std::function<void(ReportPages*)> OnBindPreview;

    // Handlers of the report.
    void QuickRep1Preview(ReportPages* sender);
    void QuickRep1NeedData(bool& moreData);
    void QRBand4BeforePrint(bool& printBand);
    void QRBand4AfterPrint(bool printed);
    void QuickRep1EndPage();
    void LoadTitle();

private:
    void FormCreate();
    // The field texts of the row being printed, read once per row.
    const std::array<QString, ColCount>& RowTexts();
    int textsRow_ = -1;
    std::array<QString, ColCount> texts_;
};

extern TRepForm* RepForm;

}  // namespace printing
