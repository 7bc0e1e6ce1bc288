/*
 * Shows one page of a report run as a white sheet with a shadow, scaled by the zoom, inside a
 * scroll area. The control holds the run, the zoom and the page number; the inner sheet widget
 * reads them back each time it paints. A new run or zoom goes through Relayout, which resizes the
 * sheet, while a page change only repaints it.
 */
#include "printing/report_preview.h"

#include <QPainter>

namespace printing {

class PreviewSheet : public QWidget {
public:
    explicit PreviewSheet(TQRPreview* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().dark());
        ReportPages* run = owner_->Pages();
        if (!run) return;
        const double scale = owner_->Zoom() / 100.0;
        const QRectF sheet(kBorder, kBorder, run->paperUnits.width() * scale, run->paperUnits.height() * scale);
        p.fillRect(sheet.translated(3, 3), Qt::black);
        p.fillRect(sheet, Qt::white);
        const int index = owner_->PageNumber() - 1;
        // The page number can stand at 1 before the run has a page; the empty sheet is shown until
        // pageAvailable brings a repaint.
        if (index < 0 || index >= run->count()) return;
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(sheet.topLeft());
        p.scale(scale, scale);
        p.translate(run->corner);
        PaintPage(p, run->pages()[index]);
    }

public:
    static constexpr int kBorder = 10;

private:
    TQRPreview* owner_;
};

TQRPreview::TQRPreview(QWidget* parent) : QScrollArea(parent) {
    sheet_ = new PreviewSheet(this);
    setWidget(sheet_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Relayout();
}

void TQRPreview::SetPages(ReportPages* pages) {
    // Without this the previous run's later pages would still be announced through PageAvailable
    // as if they belonged to the new one.
    if (pages_) disconnect(pages_, nullptr, this, nullptr);
    pages_ = pages;
    pageNumber_ = 1;
    if (pages_) {
        connect(pages_, &ReportPages::pageAvailable, this, [this](int count) {
            sheet_->update();
            emit PageAvailable(count);
        });
    }
    Relayout();
}

void TQRPreview::SetZoom(int zoom) {
    if (zoom < 2 || zoom > 2000 || zoom == zoom_) return;
    zoom_ = zoom;
    Relayout();
}

void TQRPreview::SetPageNumber(int page) {
    if (!pages_ || page < 1 || page > pages_->count()) return;
    pageNumber_ = page;
    sheet_->update();
}

void TQRPreview::ResetPage() {
    pageNumber_ = 1;
    sheet_->update();
}

void TQRPreview::Relayout() {
    QSizeF paper = pages_ ? pages_->paperUnits : QSizeF(210, 297) * (96.0 / 25.4);
    const double scale = zoom_ / 100.0;
    // The border counts on both sides and 3 more pixels hold the shadow: A4 at 50 per cent is
    // 396.85 wide, so 397 + 20 + 3 = 420.
    sheet_->resize(qCeil(paper.width() * scale) + 2 * PreviewSheet::kBorder + 3,
                   qCeil(paper.height() * scale) + 2 * PreviewSheet::kBorder + 3);
    sheet_->update();
}

}  // namespace printing
