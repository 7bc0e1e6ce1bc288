/*
 * Defines the report's run-wide values and resets them together.
 */
#include "printing/report_state.h"

namespace printing {

bool ReportBusy;
int ReportRow;
QString PageComment;

void ResetReportState() {
    ReportBusy = false;
    ReportRow = 0;
    PageComment = QString();
}

}  // namespace printing
