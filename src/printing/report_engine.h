#pragma once
// A small banded report: a page header, a column header, detail rows supplied by
// events, and a page footer, laid out in report units (1/96 inch) and produced
// page by page as lists of drawing steps. The same pages are shown by the preview
// and painted on the printer.
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QObject>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace printing {

// A text label of a band. With AutoSize its width is that of its caption.
class QRLabel : public QObject {
public:
    QRLabel(QObject* parent, const char* name);
    QString Caption;
    QFont Font;
    QColor FontColor = Qt::black;
    int Left = 0, Top = 0, Width = 0;
    bool Enabled = true;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    Qt::Alignment Alignment = Qt::AlignLeft;
    // A fixed-width label sets a text wider than itself smaller, down to this
    // size, before it wraps (0: never).
    double MinPointSize = 0;
    // The column the text stays inside (report units across the band): what runs
    // past its lines is cut off there. None while ClipRight <= ClipLeft.
    int ClipLeft = 0, ClipRight = 0;
    // Asked for the text of each printed row (detail labels).
    std::function<void(QString&)> OnPrint;
    // The width of a text in the label's font, in report units.
    int TextWidth(const QString& text) const;
    // Sets the caption; an AutoSize label takes its width from it.
    void SetCaption(const QString& text);
};

// A line: Width x Height units, filled black.
class QRShape : public QObject {
public:
    QRShape(QObject* parent, const char* name) : QObject(parent) { setObjectName(QString::fromLatin1(name)); }
    int Left = 0, Top = 0, Width = 1, Height = 0;
    bool Enabled = true;
};

// Date, time or page number of the run.
class QRSysData : public QObject {
public:
    enum Kind { Date, Time, PageNumber };
    QRSysData(QObject* parent, const char* name, Kind kind);
    Kind Data;
    QFont Font;
    int Left = 0, Top = 0;
    bool Enabled = true;
};

class QRBand : public QObject {
public:
    enum Frame { FrameTop = 1, FrameBottom = 2, FrameLeft = 4, FrameRight = 8 };
    QRBand(QObject* parent, const char* name) : QObject(parent) { setObjectName(QString::fromLatin1(name)); }
    int Height = 20;
    int Frames = 0;
    std::vector<QRLabel*> Labels;
    std::vector<QRShape*> Shapes;
    std::vector<QRSysData*> SysData;
    // Detail band: before each row (PrintBand false skips it) and after it.
    std::function<void(bool& printBand)> BeforePrint;
    std::function<void(bool printed)> AfterPrint;
};

// One drawing step of a page, in report units from the page's printable corner.
struct PageStep {
    enum Kind { Fill, Text } kind = Fill;
    QRectF rect;
    QColor colour;
    QString text;
    QFont font;
    int flags = 0;
    QString source;  // the name of the label or item that put it there
    QRectF clip;     // a text is cut off outside it (none when null)
};
struct ReportPage {
    std::vector<PageStep> steps;
};

// Paints one page with the painter's origin at the printable corner and one
// report unit as one painter unit.
void PaintPage(QPainter& p, const ReportPage& page);
// A label font with its point size as a size in report units, so that text keeps
// its size on every device.
QFont UnitFont(const QFont& font);

// The width of a text in a label font, in report units, as wide as it prints
// on the screen and on a printer.
int PrintedWidth(const QFont& font, const QString& text);

// The pages of one run as they become available; the preview shows them.
class ReportPages : public QObject {
    Q_OBJECT
public:
    const std::vector<ReportPage>& pages() const { return pages_; }
    int count() const { return static_cast<int>(pages_.size()); }
    QSize pageUnits;      // the printable area
    QSizeF paperUnits;    // the whole sheet
    QPointF corner;       // the printable corner on the sheet
    void add(ReportPage page);
    void clear();
signals:
    void pageAvailable(int count);

private:
    std::vector<ReportPage> pages_;
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject* parent);
    ~TQuickRep() override;

    // Page settings: a printer paper code, millimetres for the margins.
    int PaperSize = 9;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    int TopMargin = 10, BottomMargin = 10, LeftMargin = 10, RightMargin = 10;
    QString ReportTitle;
    // The date and time are written in the conventions of this locale.
    QLocale DateLocale;

    QRBand* PageHeader = nullptr;
    QRBand* ColumnHeader = nullptr;
    QRBand* Detail = nullptr;
    QRBand* PageFooter = nullptr;

    // Events: the preview's start with the run's pages, the row supply, the end of
    // each page.
    std::function<void(ReportPages* run)> OnPreview;
    std::function<void(bool& moreData)> OnNeedData;
    std::function<void()> OnEndPage;

    // The printable area in report units.
    QSize PageUnits() const;
    // Pages finished in the current or last run.
    int PageCount() const { return pageCount_; }
    bool Generating() const { return generating_; }

    // Starts a preview: OnPreview gets the run's pages, which are then generated
    // one page per turn of the event loop.
    void Preview();
    // Generates the report again onto the printer with the report's paper,
    // orientation and margins; one copy, all pages, no dialog. False when the
    // printer could not be opened (the rows still run to their end).
    bool Print();
    // The same on another printer (a PDF file in place of a missing printer).
    bool PrintTo(QPrinter* printer);
    // The current printer (created on first use); tests point it at a PDF file.
    QPrinter* Printer();
    // The page layout the report asks of a printer.
    QPageLayout PageLayout() const;

private:
    // Generates until one page is finished; false when the run has ended.
    bool GeneratePage();
    void BeginRun(ReportPages* run);
    void StartPage();
    void FinishPage();
    void PutBand(const QRBand* band, int y);
    void PutLabel(const QRLabel* l, int y, int bandHeight, const QString& text);

    std::unique_ptr<QPrinter> printer_;
    ReportPages* run_ = nullptr;
    ReportPages previewPages_;
    ReportPage page_;
    int y_ = 0;
    int rowsOnPage_ = 0;
    bool inPage_ = false;
    int pageCount_ = 0;
    bool generating_ = false;
    bool ended_ = false;
    QTimer turn_;
};

}  // namespace printing
