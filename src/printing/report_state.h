#pragma once
// The report's run-wide state.
#include <QString>

namespace printing {

extern bool ReportBusy;
extern int ReportRow;
extern QString PageComment;

// Sets every value of this group back to its state before the first window.
void ResetReportState();

}  // namespace printing
