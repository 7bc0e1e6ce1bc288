#pragma once
// The preview control: shows one page of a report run at a zoom in per cent of
// its printed size.
#include <QPointer>
#include <QScrollArea>

#include "printing/report_engine.h"

namespace printing {

class TQRPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    // Binds the control to a run; its pages appear as they become available.
    void SetPages(ReportPages* pages);
    ReportPages* Pages() const { return pages_; }
    int Zoom() const { return zoom_; }
    // Values outside 2 to 2000 are ignored.
    void SetZoom(int zoom);
    int PageNumber() const { return pageNumber_; }
    // Numbers outside 1 to the page count are ignored.
    void SetPageNumber(int page);
    // Back to page 1 whatever the page count.
    void ResetPage();

signals:
    // A further page of the run is ready.
    void PageAvailable(int pageCount);

private:
    void Relayout();
    QPointer<ReportPages> pages_;
    int zoom_ = 100;
    int pageNumber_ = 1;
    QWidget* sheet_;
    friend class PreviewSheet;
};

}  // namespace printing
