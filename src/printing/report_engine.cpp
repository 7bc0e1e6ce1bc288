/*
 * Lays bands of labels, lines and system data out as pages of drawing steps and paints such pages
 * at whatever scale the painter has. BeginRun resets the run's state and names the page list to
 * fill; GeneratePage then pulls rows through OnNeedData and the detail band's events and adds each
 * finished page to that list. Preview calls GeneratePage from a timer, while PrintTo calls it in a
 * loop and paints the pages as they come. Both use the same page_, y_ and counters, so starting
 * one run abandons the other, and each stops the timer before it begins.
 */
#include "printing/report_engine.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTime>
#include <cmath>

#include "printing/report_layout.h"

namespace printing {

QFont UnitFont(const QFont& font) {
    QFont f = font;
    // A 9 point font becomes 12 pixels, 9 * 96 / 72. A font set in pixels reports a point size of
    // -1 and passes through unchanged.
    if (font.pointSizeF() > 0) f.setPixelSize(std::max(1, qRound(font.pointSizeF() * 96.0 / 72.0)));
    return f;
}

QRLabel::QRLabel(QObject* parent, const char* name) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
}

int PrintedWidth(const QFont& font, const QString& text) {
    // The screen's hinted advances and the printer's unhinted ones differ by a
    // unit or so; the wider of the two fits on both.
    constexpr int kScale = 16;
    const QFont unit = UnitFont(font);
    QFont large = unit;
    large.setPixelSize(unit.pixelSize() * kScale);
    const double screen = QFontMetricsF(unit).horizontalAdvance(text);
    const double printer = QFontMetricsF(large).horizontalAdvance(text) / kScale;
    // Rounded up so that a fraction of a unit is not lost: widths of 40.2 and 40.6 give 41.
    return static_cast<int>(std::ceil(std::max(screen, printer)));
}

int QRLabel::TextWidth(const QString& text) const { return PrintedWidth(Font, text); }

// Width is worked out only here. After a change of Font or of AutoSize the caption must be set
// again, or the old width stays.
void QRLabel::SetCaption(const QString& text) {
    Caption = text;
    if (AutoSize) Width = TextWidth(text);
}

QRSysData::QRSysData(QObject* parent, const char* name, Kind kind) : QObject(parent), Data(kind) {
    setObjectName(QString::fromLatin1(name));
}

// Steps are painted in list order, so a later one covers an earlier one.
void PaintPage(QPainter& p, const ReportPage& page) {
    for (const PageStep& s : page.steps) {
        if (s.kind == PageStep::Fill) {
            // A line thinner than a device pixel (a small zoom) is drawn one pixel
            // wide, so that no rule of the table drops out.
            const QRectF device = p.transform().mapRect(s.rect);
            // At half size a rule one unit wide maps to 0.5 pixel, fails this test and is drawn as
            // a line below.
            if (device.width() >= 1 && device.height() >= 1) {
                p.fillRect(s.rect, s.colour);
                continue;
            }
            p.save();
            // A pen of width 0 is cosmetic: it stays one device pixel wide whatever the painter's
            // scale.
            p.setPen(QPen(s.colour, 0));
            const QPointF c = s.rect.center();
            if (device.width() < 1)
                p.drawLine(QPointF(c.x(), s.rect.top()), QPointF(c.x(), s.rect.bottom()));
            else
                p.drawLine(QPointF(s.rect.left(), c.y()), QPointF(s.rect.right(), c.y()));
            p.restore();
            continue;
        }
        p.setFont(UnitFont(s.font));
        p.setPen(s.colour);
        if (s.clip.isNull()) {
            p.drawText(s.rect, s.flags, s.text);
            continue;
        }
        // The saved state keeps this column's clip from cutting the steps that follow;
        // intersecting respects a clip the caller has already set.
        p.save();
        p.setClipRect(s.clip, Qt::IntersectClip);
        p.drawText(s.rect, s.flags, s.text);
        p.restore();
    }
}

// The signal goes out after the page is stored, so a receiver can already read it at index count -
// 1.
void ReportPages::add(ReportPage page) {
    pages_.push_back(std::move(page));
    emit pageAvailable(count());
}

void ReportPages::clear() { pages_.clear(); }

TQuickRep::TQuickRep(QObject* parent) : QObject(parent) {
    setObjectName("QuickRep1");
    // An interval of 0 fires once per pass of the event loop, which lets input and painting in
    // between two pages.
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, [this] {
        if (!GeneratePage()) turn_.stop();
    });
}

TQuickRep::~TQuickRep() = default;

QSize TQuickRep::PageUnits() const {
    return PrintableUnits(PaperSize, Orientation, TopMargin, BottomMargin, LeftMargin, RightMargin);
}

QPageLayout TQuickRep::PageLayout() const {
    return QPageLayout(QPageSize(PageSizeOfPaperCode(PaperSize)), Orientation,
                       QMarginsF(LeftMargin, TopMargin, RightMargin, BottomMargin), QPageLayout::Millimeter);
}

QPrinter* TQuickRep::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

// The caller must have stopped turn_, and run must live until the run has ended, since
// GeneratePage writes to it through run_.
void TQuickRep::BeginRun(ReportPages* run) {
    run_ = run;
    run_->clear();
    run_->pageUnits = PageUnits();
    QSizeF mm = QPageSize(PageSizeOfPaperCode(PaperSize)).size(QPageSize::Millimeter);
    // The paper size comes in portrait form: A4 is 210 x 297 mm and becomes 297 x 210 here.
    if (Orientation == QPageLayout::Landscape) mm.transpose();
    run_->paperUnits = mm * kUnitsPerMm;
    run_->corner = QPointF(LeftMargin, TopMargin) * kUnitsPerMm;
    pageCount_ = 0;
    page_ = ReportPage();
    ended_ = false;
    inPage_ = false;
    generating_ = true;
}

// OnPreview is called with the list emptied and its sizes set, but before the first page exists,
// so a handler that connects to the list there misses no page.
void TQuickRep::Preview() {
    turn_.stop();
    BeginRun(&previewPages_);
    if (OnPreview) OnPreview(&previewPages_);
    turn_.start();
}

bool TQuickRep::Print() { return PrintTo(Printer()); }

// OnPreview is not called on this path, so the row supply must be set to its first row before the
// call. The page list is local and run_ still points at it after the return; ended_, true on every
// way out, stops GeneratePage before it uses that pointer.
bool TQuickRep::PrintTo(QPrinter* printer) {
    turn_.stop();
    ReportPages pages;
    BeginRun(&pages);
    printer->setPageLayout(PageLayout());
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setDocName(ReportTitle);
    QPainter painter;
    int painted = 0;
    bool more = true;
    while (more) {
        more = GeneratePage();
        // The call that returns false has still added the last page, so painting is driven by the
        // page count and not by the result.
        for (; painted < pages.count(); ++painted) {
            if (painted == 0) {
                if (!painter.begin(printer)) {
                    // No printer to paint on: the rows still run to their end.
                    while (GeneratePage()) {
                    }
                    return false;
                }
            } else {
                // Opening the painter already supplies the first sheet, so only later pages ask
                // for a new one.
                printer->newPage();
            }
            // Device pixels per report unit: a printer at 600 dpi gives 6.25.
            const double scale = printer->resolution() / 96.0;
            painter.save();
            painter.scale(scale, scale);
            PaintPage(painter, pages.pages()[painted]);
            painter.restore();
        }
    }
    if (painter.isActive()) return painter.end();
    // Nothing at all was generated: an empty report is no failure.
    return true;
}

// y_ is the top of the next band. Headers of 20 and 23 units put the first row at 43.
void TQuickRep::StartPage() {
    page_ = ReportPage();
    inPage_ = true;
    y_ = 0;
    rowsOnPage_ = 0;
    if (PageHeader) {
        PutBand(PageHeader, y_);
        y_ += PageHeader->Height;
    }
    if (ColumnHeader) {
        PutBand(ColumnHeader, y_);
        y_ += ColumnHeader->Height;
    }
}

void TQuickRep::FinishPage() {
    // The footer hangs from the bottom of the page, wherever the rows stopped. It must be placed
    // before pageCount_ goes up, because PutBand prints pageCount_ + 1 as the page number.
    if (PageFooter) PutBand(PageFooter, PageUnits().height() - PageFooter->Height);
    inPage_ = false;
    ++pageCount_;
    run_->add(std::move(page_));
    page_ = ReportPage();
    if (OnEndPage) OnEndPage();
}

// A page may stay open between calls: the row that overflows is already on the new page when this
// returns true, and the next call goes on below it.
bool TQuickRep::GeneratePage() {
    if (ended_ || !run_) return false;
    if (!inPage_) StartPage();
    const int footerTop = PageUnits().height() - (PageFooter ? PageFooter->Height : 0);
    for (;;) {
        bool more = false;
        // more starts out false, so without a handler the run ends with one page that has no rows.
        if (OnNeedData) OnNeedData(more);
        if (!more || !Detail) {
            FinishPage();
            ended_ = true;
            generating_ = false;
            return false;
        }
        bool printBand = true;
        if (Detail->BeforePrint) Detail->BeforePrint(printBand);
        bool pageDone = false;
        if (printBand) {
            // The row count lets a row taller than the room go on a fresh page anyway; otherwise a
            // page with headers alone would come before it.
            if (y_ + Detail->Height > footerTop && rowsOnPage_ > 0) {
                FinishPage();
                StartPage();
                pageDone = true;
            }
            PutBand(Detail, y_);
            y_ += Detail->Height;
            ++rowsOnPage_;
        }
        // Called for skipped rows too, since this is where the supplier moves on to its next row.
        if (Detail->AfterPrint) Detail->AfterPrint(printBand);
        // Returning only after AfterPrint matters: leaving earlier would make the next call print
        // the same row again.
        if (pageDone) return true;
    }
}

void TQuickRep::PutLabel(const QRLabel* l, int y, int bandHeight, const QString& text) {
    PageStep s;
    s.kind = PageStep::Text;
    s.font = l->Font;
    if (!l->AutoSize && l->MinPointSize > 0) {
        // Goes down in half points: from 9 with a minimum of 7 it tries 8.5, 8, 7.5 and 7, and
        // keeps the last even if the text is still too wide.
        while (PrintedWidth(s.font, text) > l->Width && s.font.pointSizeF() - 0.5 >= l->MinPointSize)
            s.font.setPointSizeF(s.font.pointSizeF() - 0.5);
    }
    s.colour = l->FontColor;
    s.text = text;
    s.source = l->objectName();
    const int lineHeight = QFontMetrics(UnitFont(s.font)).height();
    if (l->WordWrap) {
        // A fixed-width field wraps inside its row and is cut at the row's bottom.
        s.rect = QRectF(l->Left, y + l->Top, l->Width, std::max(bandHeight - l->Top, 1));
        s.flags = int(l->Alignment) | Qt::AlignTop | Qt::TextWordWrap;
    } else {
        // Width may come from an earlier caption while OnPrint supplied a longer text, so the text
        // may run past the rectangle; only the clip below cuts it.
        s.rect = QRectF(l->Left, y + l->Top, std::max(l->Width, 1), lineHeight);
        s.flags = int(l->Alignment) | Qt::AlignTop | Qt::TextDontClip;
    }
    // The clip spans the full band height, so it limits the text to its column and its row.
    if (l->ClipRight > l->ClipLeft) s.clip = QRectF(l->ClipLeft, y, l->ClipRight - l->ClipLeft, std::max(bandHeight, 1));
    page_.steps.push_back(std::move(s));
}

void TQuickRep::PutBand(const QRBand* band, int y) {
    const int W = PageUnits().width();
    const int H = band->Height;
    const auto fill = [this](QRectF r) {
        PageStep s;
        s.rect = r;
        s.colour = Qt::black;
        page_.steps.push_back(s);
    };
    if (band->Frames & QRBand::FrameTop) fill(QRectF(0, y, W, 1));
    // Frame lines lie inside the band: at y 43 with a height of 20 the bottom line is at 62 and
    // the next band starts at 63.
    if (band->Frames & QRBand::FrameBottom) fill(QRectF(0, y + H - 1, W, 1));
    if (band->Frames & QRBand::FrameLeft) fill(QRectF(0, y, 1, H));
    if (band->Frames & QRBand::FrameRight) fill(QRectF(W - 1, y, 1, H));
    for (const QRShape* shape : band->Shapes) {
        if (shape->Enabled) fill(QRectF(shape->Left, y + shape->Top, shape->Width, shape->Height));
    }
    for (const QRLabel* l : band->Labels) {
        if (!l->Enabled) continue;
        QString text = l->Caption;
        // The handler is given the caption and may leave it, in which case the caption is printed.
        if (l->OnPrint) l->OnPrint(text);
        PutLabel(l, y, H, text);
    }
    for (const QRSysData* d : band->SysData) {
        if (!d->Enabled) continue;
        QString text;
        switch (d->Data) {
            case QRSysData::Date: text = DateLocale.toString(QDate::currentDate(), QLocale::ShortFormat); break;
            case QRSysData::Time: text = DateLocale.toString(QTime::currentTime(), QLocale::ShortFormat); break;
            case QRSysData::PageNumber: text = QString::number(pageCount_ + 1); break;
        }
        PageStep s;
        s.kind = PageStep::Text;
        s.font = d->Font;
        s.colour = Qt::black;
        s.text = text;
        s.source = d->objectName();
        s.rect = QRectF(d->Left, y + d->Top, QFontMetrics(UnitFont(d->Font)).horizontalAdvance(text) + 1,
                        QFontMetrics(UnitFont(d->Font)).height());
        s.flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        page_.steps.push_back(std::move(s));
    }
}

}  // namespace printing
