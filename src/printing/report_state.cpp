#include "printing/report_state.h"

bool ReportBusy;
int ReportRow;
QString PageComment;

void ResetReportState() {
    ReportBusy = false;
    ReportRow = 0;
    PageComment = QString();
}
