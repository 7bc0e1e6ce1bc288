/*
 * Shows the report in a preview window with zoom and paging, and sends it to a printer or a PDF
 * file. Each showing copies the page setup's settings into the report form and lays out its
 * columns before the controls come back. The report form answers through three hooks set in the
 * constructor: one binds the pages to the preview, one updates the page count, one re-enables the
 * controls. Zoom text passes through ComboBox1Change on every edit and is range-checked in
 * ComboBox1Exit, which closing also runs. ReportBusy, shared with the report, blocks closing while
 * it is set.
 */
#include "printing/print_preview.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>

#include "printing/page_setup.h"
#include "printing/report_form.h"
#include "printing/report_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/qt_translations.h"
#include "ui/message_box.h"

using namespace store;

namespace printing {

ui::LazyForm<TPrintWindow> PrintWindow;

// A replaceable function, so the test for an installed printer can be swapped. It asks for the
// list again on each call, and Button2Click treats an empty function as no printer.
std::function<bool()> PrinterPresent = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };

namespace {
constexpr int kPanelHeight = 37;
// The smallest size the table's texts are set in to fit the paper.
constexpr double kReadablePoint = 7;

// Blanks around the number are accepted, but an empty box or text such as "12.5" gives
// `otherwise`. No range is checked here: "-5" comes back as -5.
int WholeNumber(const QString& text, int otherwise) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : otherwise;
}
}  // namespace

TPrintWindow::TPrintWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("PrintWindow");
    setWindowTitle("Preview and Print");
    setMinimumWidth(639);
    resize(639, 403);
    QRPreview1 = ui::create<TQRPreview>(this, "QRPreview1");
    BottomPanel = ui::create<QWidget>(this, "BottomPanel");
    Label1 = ui::create<QLabel>(BottomPanel, "Label1", {8, 10, 50, 17}, "Scale");
    ComboBox1 = ui::create<QComboBox>(BottomPanel, "ComboBox1", {60, 7, 62, 22});
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(3);
    ComboBox1->addItems({"25", "50", "75", "100", "150", "200"});
    Label2 = ui::create<QLabel>(BottomPanel, "Label2", {126, 10, 28, 17}, "(%)");
    Label4 = ui::create<QLabel>(BottomPanel, "Label4", {160, 10, 30, 17}, "1");
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = ui::create<QLabel>(BottomPanel, "Label3", {194, 10, 90, 17}, "/      page");
    Label5 = ui::create<QLabel>(BottomPanel, "Label5", {200, 10, 24, 17}, "0");
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Back = ui::create<QPushButton>(BottomPanel, "Back", {290, 6, 30, 25}, "<");
    Next = ui::create<QPushButton>(BottomPanel, "Next", {324, 6, 30, 25}, ">");
    Label6 = ui::create<QLabel>(BottomPanel, "Label6", {362, 10, 100, 17}, "Printing...");
    {
        QFont f = Label6->font();
        f.setBold(true);
        Label6->setFont(f);
    }
    Label6->hide();
    Button2 = ui::create<QPushButton>(BottomPanel, "Button2", {470, 6, 76, 25}, "Print");
    Button3 = ui::create<QPushButton>(BottomPanel, "Button3", {554, 6, 76, 25}, "Cancel");

    connect(QRPreview1, &TQRPreview::PageAvailable, this, [this] { QRPreview1PageAvailable(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] { ComboBox1Exit(); });
    connect(Back, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(Next, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The hooks are set only if the report form already exists, so it has to be created before
    // this window. Without it the controls disabled in FormShow would not be enabled again by a
    // run's end.
    if (RepForm) {
        RepForm->OnBindPreview = [this](ReportPages* run) {
            // The pages go in first, because FitPageWidth measures the sheet that the preview then
            // holds.
            QRPreview1->SetPages(run);
            FitPageWidth();
        };
        RepForm->OnPageCount = [this](int pages) { Label5->setText(QString::number(pages)); };
        RepForm->OnRunEnded = [this] { EnableControls(true); };
    }
    FormCreate();
    PlacePanel();
}

// The hooks capture `this`, so leaving them set would let a later run call into a deleted window.
// They are set together, which is why testing one of them is enough.
TPrintWindow::~TPrintWindow() {
    // The report outlives this window: it reports to it no more.
    if (RepForm && RepForm->OnRunEnded) {
        RepForm->OnBindPreview = nullptr;
        RepForm->OnPageCount = nullptr;
        RepForm->OnRunEnded = nullptr;
    }
}

void TPrintWindow::FormCreate() {
    // On an aborted start the window keeps the size and the English texts given in the
    // constructor.
    if (StartAborted) return;
    ui::placeBelowMain(this, 480 - DialogTopOffset);
    ApplyLanguage();
}

void TPrintWindow::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, "Print");
    setWindowTitle(lang.text("Form", "Preview and Print"));
    Label1->setText(lang.text("Label1", "Scale"));
    Label6->setText(lang.text("Label2", "Printing..."));
    Label3->setText(lang.text("Label3", "/      page"));
    Button2->setText(lang.text("Button1", "Print"));
    Button3->setText(lang.text("Button2", "Cancel"));
    // The page count sits in the blank after the "/".
    const QFontMetrics fm(Label3->font());
    const QString text = Label3->text();
    const int slash = text.indexOf('/');
    // With the default "/      page" the slash is at 0 and `blank` stops at 7, so the count spans
    // the six spaces. A translation without a slash gives -1, and the span then starts at the
    // label's left edge. The count label is never narrower than 8.
    int blank = slash + 1;
    while (blank < text.size() && text[blank] == ' ') ++blank;
    const int x0 = Label3->x() + fm.horizontalAdvance(text.left(slash + 1));
    const int x1 = Label3->x() + fm.horizontalAdvance(text.left(blank));
    Label5->setGeometry(x0, Label5->y(), std::max(x1 - x0 - 4, 8), Label5->height());
    Label3->resize(std::max(Label3->width(), fm.horizontalAdvance(text) + 4), Label3->height());
    if (!RepForm) return;
    const ui::LanguageSection general(LangFile, "General");
    const std::array<QRLabel*, ColCount> headings = RepForm->Headings();
    static const char* const defaults[ColCount] = {"Title",    "Comm. No.", "Function", "Default", "Set Val.",
                                                  "Low limit.", "Up limit.", "Unit",     "Notes"};
    // The headings in column order are the keys Message19, 20, 21, then the
    // shipment heading Message22, the set value Message23 and so on.
    for (int c = 0; c < ColCount; ++c) {
        // Column 0 reads Message19 and column 8 reads Message27, so the order of Headings() must
        // match the order of the keys and of `defaults`.
        headings[c]->SetCaption(general.text("Message" + QString::number(19 + c), defaults[c]));
    }
}

// ---- showing

void TPrintWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They must not set up the report again or disable the controls in the middle of a
    // preview.
    if (!e->spontaneous()) FormShow();
}

// The order matters: the comment is fetched before ApplyItems prints it, and the captions are set
// before LayoutReport measures them. The controls stay disabled until the report calls OnRunEnded.
void TPrintWindow::FormShow() {
    emit printCommandsEnabled(false);
    ui::processMessages();
    Label4->setText("1");
    Label5->setText("0");
    EnableControls(false);
    // The comment as the page setup's box holds it now, also one loaded with a
    // parameter file since the dialog was last closed.
    if (PrintSetWindow) PageComment = PrintSetWindow->Edit1->text();
    ApplyItems();
    SetSampleCaptions();
    LayoutReport();
    // A zoom error left from an earlier showing does not carry over into this one.
    entryError_ = false;
}

void TPrintWindow::EnableControls(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Back, Next, ComboBox1, Button2, Button3}) w->setEnabled(on);
}

void TPrintWindow::ApplyItems() {
    if (!RepForm || !PrintSetWindow) return;
    TPrintSetWindow* s = PrintSetWindow;
    RepForm->QRSysData1->Enabled = s->DayPrint->isChecked();
    RepForm->QRSysData3->Enabled = s->TimePrint->isChecked();
    RepForm->QRSysData2->Enabled = s->PageNoPrint->isChecked();
    // Unticked texts are emptied rather than disabled, unlike the date, time and page number items
    // above.
    RepForm->QRLabel9->SetCaption(s->TypeFormPrint->isChecked() ? SelInverter.Type + SelInverter.Capacity : QString());
    RepForm->QRLabel10->SetCaption(s->CommentPrint->isChecked() ? PageComment : QString());
    const bool shipment = s->DefValPrint->isChecked();
    // The shipment column's two shapes and two labels switch together. LayoutReport reads the same
    // check box, so the drawn items and the computed columns agree.
    RepForm->QRShape16->Enabled = RepForm->QRShape17->Enabled = shipment;
    RepForm->QRLabel15->Enabled = RepForm->QRLabel11->Enabled = shipment;
}

// Placeholder values give the auto-sized fields a typical width before real data arrives;
// LayoutReport uses that width as a minimum for the column.
void TPrintWindow::SetSampleCaptions() {
    if (!RepForm) return;
    for (QRLabel* l : {RepForm->QRLabel15, RepForm->QRLabel16, RepForm->QRLabel17, RepForm->QRLabel18})
        l->SetCaption("00000.00");
    RepForm->QRLabel19->SetCaption("0000000");
}

// Turns the page setup into report geometry: paper and margins, band heights, fonts, then columns.
// A box that holds no whole number falls back to the default beside it. Without the report form or
// the dialog the previous layout stays.
void TPrintWindow::LayoutReport() {
    if (!RepForm || !PrintSetWindow) return;
    TPrintSetWindow* s = PrintSetWindow;
    TQuickRep* rep = RepForm->QuickRep1;
    rep->PaperSize = WholeNumber(s->PSizeVal->text(), 9);
    rep->TopMargin = WholeNumber(s->TopMarg->text(), 10);
    rep->BottomMargin = WholeNumber(s->BottomMarg->text(), 10);
    rep->LeftMargin = WholeNumber(s->LeftMarg->text(), 10);
    rep->RightMargin = WholeNumber(s->RightMarg->text(), 10);
    const int h = WholeNumber(s->DBHeight->text(), 20);
    RepForm->QRBand1->Height = h;
    // The heading band is 3 units taller than a detail row, and its column lines must match it. A
    // cell height of 20 gives 23 here, and puts QRShape15 at 19.
    RepForm->QRBand5->Height = h + 3;
    for (QRShape* line : RepForm->HeaderLines()) line->Height = h + 3;
    RepForm->QRBand4->Height = h;
    for (QRShape* line : RepForm->DetailLines()) line->Height = h;
    RepForm->QRShape15->Top = RepForm->QRBand5->Height - 4;

    const int size = WholeNumber(s->DBFontSize->currentText(), 9);
    for (QRLabel* l : {RepForm->QRLabel9, RepForm->QRLabel10}) {
        // The font is set before measuring, since TextWidth depends on it.
        l->Font.setPointSize(size);
        if (l->AutoSize) l->Width = l->TextWidth(l->Caption);
    }
    for (QRSysData* d : {RepForm->QRSysData1, RepForm->QRSysData2, RepForm->QRSysData3}) d->Font.setPointSize(size);

    rep->DateLocale = ui::LocaleOfName(LangName);

    ColumnLayoutInput in;
    in.bandWidth = rep->PageUnits().width();
    in.shipment = s->DefValPrint->isChecked();
    const std::array<QRLabel*, ColCount> headings = RepForm->Headings(), fields = RepForm->Fields();
    // The column lines give each column the room its widest text needs, taken
    // from the function column, whose longer names are set smaller down to a
    // readable size; where the chosen size leaves too little room on the paper,
    // the table's texts are set smaller as a whole, never below that size.
    const std::array<QStringList, ColCount> texts = RepForm->PrintedTexts();
    // A size chosen below the readable limit becomes the floor itself: 9 gives a floor of 7, while
    // 6 gives 6 and the loop runs once.
    const double floor = std::min<double>(size, kReadablePoint);
    const auto widest = [&](int c) {
        int w = 0;
        for (const QString& t : texts[c]) w = std::max(w, fields[c]->TextWidth(t));
        return w;
    };
    // Tries sizes in half-point steps until the columns fit. From 9 with a floor of 7 it tries 9,
    // 8.5, 8, 7.5 and 7, then stops even if they still do not fit. The labels keep the fonts of
    // the last pass, and `in` holds that pass's measurements.
    for (double points = size;; points -= 0.5) {
        for (int c = 0; c < ColCount; ++c) {
            for (QRLabel* l : {headings[c], fields[c]}) {
                l->Font.setPointSizeF(points);
                if (l->AutoSize) l->Width = l->TextWidth(l->Caption);
            }
            int need = 0;
            if (c == ColFunction) {
                // The field keeps 5 units to each line.
                fields[c]->Font.setPointSizeF(floor);
                // Measured at the floor size because long names may shrink that far; the heading
                // does not shrink separately, so it counts at the current size. A widest name of
                // 120 units needs 131: 5 on each side and 1 more.
                need = std::max(CellNeed(headings[c]->Width), widest(c) + 2 * 5 + 1);
                fields[c]->Font.setPointSizeF(points);
            } else {
                // A numeric field is as wide as its sample caption or its widest value.
                const int text = widest(c);
                // Widening does not build up over the passes, because an auto-sized field gets its
                // caption's width again at the start of each one.
                if (fields[c]->AutoSize && !fields[c]->Caption.isEmpty())
                    fields[c]->Width = std::max(fields[c]->Width, text);
                need = CellNeed(std::max({headings[c]->Width, fields[c]->Width, text}));
            }
            in.headingWidths[c] = headings[c]->Width;
            in.fieldWidths[c] = fields[c]->Width;
            in.needs[c] = need;
        }
        // The second test looks one step ahead, so no pass runs below the floor.
        if (ColumnsFit(in) || points - 0.5 < floor) break;
    }
    // The same floor the function column was measured with; a higher one here could leave its
    // longest names too wide for the room computed above.
    RepForm->QRLabel14->MinPointSize = floor;
    const ColumnLayout out = LayoutColumns(in);
    const std::array<QRShape*, 8> header = RepForm->HeaderLines(), detail = RepForm->DetailLines();
    // Heading and detail lines share each position, so the vertical rules run straight through
    // both bands.
    for (size_t i = 0; i < 8; ++i) header[i]->Left = detail[i]->Left = out.lines[i];
    RepForm->QRShape15->Left = 0;
    RepForm->QRShape15->Width = in.bandWidth;
    RepForm->QRLabel9->Left = out.itemLeft[0];
    RepForm->QRLabel10->Left = out.itemLeft[1];
    RepForm->QRSysData1->Left = out.itemLeft[2];
    RepForm->QRSysData3->Left = out.itemLeft[3];
    RepForm->QRSysData2->Left = out.itemLeft[4];
    for (int c = 0; c < ColCount; ++c) {
        // Where even the smallest size leaves a text too long, it is cut at its
        // column's lines, never written over the next column or the border.
        const std::pair<int, int> column = ColumnBounds(out, c, in.bandWidth, in.shipment);
        headings[c]->Left = out.headingLeft[c];
        fields[c]->Left = out.fieldLeft[c];
        headings[c]->ClipLeft = fields[c]->ClipLeft = column.first;
        headings[c]->ClipRight = fields[c]->ClipRight = column.second;
    }
    RepForm->QRLabel14->Width = out.functionWidth;
}

// ---- zoom and paging

void TPrintWindow::QRPreview1PageAvailable() {
    // Setting the text fires ComboBox1Change if it differs, so the preview's own zoom is passed
    // back to it. The value is then kept as the fallback for an empty or unreadable box.
    ComboBox1->setEditText(QString::number(QRPreview1->Zoom()));
    lastZoom_ = WholeNumber(ComboBox1->currentText(), 100);
}

int TPrintWindow::ZoomOfBox() const { return WholeNumber(ComboBox1->currentText(), lastZoom_); }

// Runs on every keystroke: typing 150 applies 1, 15 and 150 in turn. A box emptied while typing
// applies lastZoom_ instead.
void TPrintWindow::ComboBox1Change() { QRPreview1->SetZoom(ZoomOfBox()); }

void TPrintWindow::ComboBox1Exit() {
    // The message box takes the focus from the zoom box, which can emit editingFinished again. The
    // flag stops that from showing a second message.
    if (checking_) return;
    checking_ = true;
    const int zoom = ZoomOfBox();
    if (zoom < 2 || zoom > 999) {
        // The box is corrected at once but the error flag stays set, so a close that finds 0 is
        // refused with the box at 2. The next close finds 2, clears the flag and goes through.
        ComboBox1->setEditText(zoom < 2 ? "2" : "999");
        entryError_ = true;
        ui::messageBox(Msg(4), Msg(0), ui::MsgIcon::Error, ui::MsgButtons::Ok);
        if (ComboBox1->isVisible()) ComboBox1->setFocus();
    } else {
        entryError_ = false;
    }
    checking_ = false;
}

void TPrintWindow::BackClick() {
    QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
    // The label shows the number read back from the preview, not the one requested.
    Label4->setText(QString::number(QRPreview1->PageNumber()));
}

void TPrintWindow::NextClick() {
    QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
    Label4->setText(QString::number(QRPreview1->PageNumber()));
}

// ---- printing and closing

void TPrintWindow::Button2Click() {
    if (!RepForm) return;
    QPrinter* printer = RepForm->QuickRep1->Printer();
    if (!printer->outputFileName().isEmpty()) {
        // Already pointed at a file.
        if (!RunPrint(printer)) ui::messageBox(Msg(3), Msg(0), ui::MsgIcon::Error, ui::MsgButtons::Ok);
        return;
    }
    // No printer (Qt then offers a PDF printer without a file), or one that cannot
    // be opened: the report can still be kept.
    const bool usable = printer->outputFormat() == QPrinter::NativeFormat && printer->isValid() && PrinterPresent &&
                        PrinterPresent();
    // A failed run on a real printer also falls through to the PDF dialog, so the user can still
    // keep the report.
    if (usable && RunPrint(printer)) return;
    PrintToPdf();
}

// Shared by printer and PDF output. ReportBusy is raised before events are processed, so a close
// request arriving then is refused. The button is disabled for the same reason, as a second click
// could start a run inside this one, and it comes back whether or not printing succeeded.
bool TPrintWindow::RunPrint(QPrinter* printer) {
    ReportRow = 0;
    ReportBusy = true;
    Label5->setText("0");
    Label6->show();
    Button2->setEnabled(false);
    ui::processMessages();
    const bool printed = RepForm->QuickRep1->PrintTo(printer);
    Label6->hide();
    Button2->setEnabled(true);
    return printed;
}

// Uses its own printer object, so the report's printer is not redirected to the file. Cancelling
// the dialog ends quietly without output.
void TPrintWindow::PrintToPdf() {
    const ui::LanguageSection lang(LangFile, "Print");
    ui::FileDialogRequest req;
    req.title = lang.text("SavePdf", "No printer: save the report as PDF");
    req.filter = lang.text("PdfFilter", "PDF document|*.pdf");
    req.defaultSuffix = "pdf";
    req.fileName = RepForm->QuickRep1->ReportTitle + ".pdf";
    req.overwritePrompt = true;
    const ui::FileDialogResult res = ui::saveFileDialog(req);
    if (!res.accepted || res.path.isEmpty()) return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(res.path);
    if (!RunPrint(&pdf))
        ui::messageBox(lang.text("PdfFailed", "The PDF file cannot be written:") + "\n" +
                           QDir::toNativeSeparators(res.path),
                       Msg(0), ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

void TPrintWindow::Button3Click() { close(); }

// Closing runs the zoom check itself, since closing by key need not take the focus from the box
// first.
bool TPrintWindow::FormCloseQuery() {
    if (ReportBusy) return false;
    ComboBox1Exit();
    return !entryError_;
}

void TPrintWindow::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// Releases the print commands that FormShow disabled. It is reached only after FormCloseQuery
// agrees, so a refused close leaves them disabled.
void TPrintWindow::FormClose() {
    emit printCommandsEnabled(true);
    hide();
    QRPreview1->ResetPage();
}

void TPrintWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PlacePanel();
    // Read after PlacePanel has resized the preview, so the box shows the zoom that holds at the
    // new size.
    ComboBox1->setEditText(QString::number(QRPreview1->Zoom()));
}

void TPrintWindow::FitPageWidth() {
    // Wide enough for the whole page at the current zoom, as far as the screen allows;
    // never narrower than it is.
    const QWidget* sheet = QRPreview1->widget();
    if (!sheet) return;
    int wanted = sheet->width() + 2 * QRPreview1->frameWidth() + QRPreview1->verticalScrollBar()->sizeHint().width();
    if (const QScreen* s = screen()) {
        const QMargins frame = ui::FrameMargins(this);
        // right() is the last pixel inside the screen, hence the 1. With right() at 1919, the
        // window at x 100 and a frame of 8, the width is capped at 1812.
        wanted = std::min(wanted, s->availableGeometry().right() + 1 - x() - frame.right());
    }
    if (wanted > width()) resize(wanted, height());
}

void TPrintWindow::PlacePanel() {
    // The panel keeps its height at the bottom and the preview takes the rest: a window 403 high
    // gives the preview 366.
    BottomPanel->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
    QRPreview1->setGeometry(0, 0, width(), height() - kPanelHeight);
}

void TPrintWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event arrives on both gaining and losing activation; only gaining it is reported.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
}

void TPrintWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ui::showHelp(AppHelp, QStringLiteral("7"));
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape is refused under the same conditions as the Cancel
        // button.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace printing
