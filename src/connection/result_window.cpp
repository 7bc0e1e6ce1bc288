/*
 * Shows the text of an import, export or comparison and can save, print or copy it. Lines are
 * appended while the window is hidden; showing it places it, applies the texts for the current
 * TransferMode and takes over the print permission. Save gathers the displayed lines, gets a path
 * automatically or from a dialog, and hands both to WriteResultFile. The clock and the printer
 * setup sit behind replaceable functions, where an empty function stands for the real one.
 */
#include "connection/result_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <utility>

#include "connection/transfer_options.h"
#include "connection/transfer_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/hourglass.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"

using namespace store;

namespace connection {

TResultForm1* ResultForm1 = nullptr;

namespace {

constexpr int kClientWidth = 352;
constexpr int kClientHeight = 376;

ResultClock& clock() {
    static ResultClock c;
    return c;
}

PrinterSetupHandler& printerSetup() {
    static PrinterSetupHandler h;
    return h;
}

bool askPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Hands back the former function, so that the caller can reinstall it afterwards.
ResultClock SetResultClock(ResultClock c) { return std::exchange(clock(), std::move(c)); }

PrinterSetupHandler SetPrinterSetupHandler(PrinterSetupHandler h) {
    return std::exchange(printerSetup(), std::move(h));
}

QString AutomaticResultName(const QString& folder, const QDateTime& when) {
    const QString stem = when.toString(QStringLiteral("yyyy-MM-dd_HH'h'mm'm'ss's'"));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".txt"));
    // Counts up until a name is free: with "x.txt" and "x_2.txt" present the result is "x_3.txt".
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1_%2.txt").arg(stem).arg(n));
    return path;
}

// Gives the same geometry as the Resize branch of event(): at 452 x 476 both dw and dh are 100,
// the text becomes 453 x 441 and Print stands at 284, 448. A layout change has to be made in both
// places.
void TResultForm1::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The view takes what the window gains; the buttons keep to its lower right.
    const int dw = width() - kClientWidth, dh = height() - kClientHeight;
    ResultDisp->resize(353 + dw, 341 + dh);
    Button1->move(184 + dw, 348 + dh);
    Button2->move(272 + dw, 348 + dh);
}

TResultForm1::TResultForm1(QWidget* owner) : QDialog(owner) {
    setObjectName("ResultForm1");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Comes before the child widgets exist, which works because Qt holds back the resize event of
    // a hidden window until it is shown.
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kClientWidth, kClientHeight);

    ResultDisp = ui::create<QPlainTextEdit>(this, "ResultDisp", {0, 0, 353, 341});
    ResultDisp->setLineWrapMode(QPlainTextEdit::NoWrap);
    ResultDisp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ResultDisp->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ResultDisp->setContextMenuPolicy(Qt::CustomContextMenu);
    ResultBuff = ui::create<QPlainTextEdit>(this, "ResultBuff", {12, 236, 329, 89});
    ResultBuff->hide();
    Button1 = ui::create<QPushButton>(this, "Button1", {184, 348, 75, 25}, "Print");
    Button2 = ui::create<QPushButton>(this, "Button2", {272, 348, 75, 25}, "Save");
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);

    PopupMenu1 = ui::create<QMenu>(this, "PopupMenu1");
    PopRepCopy = PopupMenu1->addAction(QStringLiteral("Copy(&C)"));
    PopRepCopy->setObjectName("PopRepCopy");
    PopRepCopy->setShortcut(QKeySequence::Copy);
    PopRepCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ResultDisp->addAction(PopRepCopy);

    connect(ResultDisp, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(ResultDisp->viewport()->mapToGlobal(p)); });
    connect(PopRepCopy, &QAction::triggered, this, [this] { PopRepCopyClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ResultForm1 = this;
}

TResultForm1::~TResultForm1() {
    // Clears the global only while it still points here, since a window built later takes it over.
    if (ResultForm1 == this) ResultForm1 = nullptr;
}

void TResultForm1::ApplyLanguage() {
    const ui::LanguageSection t(LangFile, "WorkingRep");
    switch (TransferMode) {
    case 0: setWindowTitle(t.text("FormIm", "Import Result")); break;
    case 1: setWindowTitle(t.text("FormEx", "Export Result")); break;
    default: setWindowTitle(t.text("FormComp", "Comparison Result")); break;
    }
    Button1->setText(t.text("Button1", "Print"));
    Button2->setText(t.text("Button2", "Save"));
    saveFilter_ = t.text("SaveFile1", "Communication Result (*.txt)|*.txt");
    PrintTitle = t.text("Title", "QDT284W");
}

// The print permission is sampled here, so SetPrintAllowed on an open window takes effect at the
// next showing. Moving the cursor to the start brings the first line of the appended text into
// view.
void TResultForm1::FormShow() {
    ui::placeBelowMain(this);
    ApplyLanguage();
    ResultDisp->moveCursor(QTextCursor::Start);
    ResultDisp->setFocus();
    Button1->setEnabled(printAllowed_);
}

void TResultForm1::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

bool TResultForm1::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) emit activated();
    // Runs before QDialog::event passes the resize on to resizeEvent, and is the only one of the
    // two that also places ResultBuff.
    if (e->type() == QEvent::Resize) {
        // Anchors: the text follows every side, the buttons the right and bottom edges.
        const QSize s = static_cast<QResizeEvent*>(e)->size();
        ResultDisp->setGeometry(0, 0, s.width() + 1, s.height() - (kClientHeight - 341));
        Button1->move(s.width() - (kClientWidth - 184), s.height() - (kClientHeight - 348));
        Button2->move(s.width() - (kClientWidth - 272), s.height() - (kClientHeight - 348));
        ResultBuff->setGeometry(12, s.height() - (kClientHeight - 236), s.width() - 23, 89);
    }
    return QDialog::event(e);
}

void TResultForm1::AppendLine(const QString& line) { ResultDisp->appendPlainText(line); }
void TResultForm1::AppendBuffLine(const QString& line) { ResultBuff->appendPlainText(line); }

QStringList TResultForm1::ResultLines() const {
    const QString text = ResultDisp->toPlainText();
    // split() would turn an empty text into one empty line, and Save would then write a lone CR
    // LF.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

bool TResultForm1::WriteResultFile(const QString& path, const QStringList& lines) {
    QString error;
    {
        ui::HourglassCursor wait;
        // The results of write() need no check: QSaveFile remembers a failed write, and commit()
        // then returns false. Leaving the block without a commit drops the temporary file and ends
        // the hourglass before the message box opens.
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            for (const QString& l : lines) {
                f.write(l.toUtf8());
                f.write("\r\n", 2);
            }
            if (f.commit()) return true;
        }
        error = f.errorString();
    }
    ui::messageBox(QStringLiteral("%1 %2\n%3").arg(Msg(1), QDir::toNativeSeparators(path), error), MsgCaption,
                   ui::MsgIcon::Error, ui::MsgButtons::Ok);
    return false;
}

bool TResultForm1::Button2Click() {
    // A save can come before the window was ever shown, when the filter text has not been loaded
    // yet.
    if (saveFilter_.isEmpty()) ApplyLanguage();
    QString path;
    if (CurrentTransferOptions().autoSaveResult()) {
        path = AutomaticResultName(AppDir, clock() ? clock()() : QDateTime::currentDateTime());
    } else {
        ui::FileDialogRequest req;
        req.directory = AppDir;
        req.filter = saveFilter_;
        req.defaultSuffix = QStringLiteral("txt");
        req.overwritePrompt = true;
        const ui::FileDialogResult r = ui::saveFileDialog(req);
        if (!r.accepted) return false;
        const QFileInfo chosen(r.path);
        if (chosen.fileName().isEmpty()) return false;
        path = chosen.absoluteFilePath();
    }
    if (!WriteResultFile(path, ResultLines())) return false;
    // Reached only after a successful write, so a cancelled or failed save keeps the earlier path.
    lastSaved_ = path;
    return true;
}

bool TResultForm1::Button1Click() {
    if (!Button1->isEnabled()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PrintTitle);
    printer.setCreator(PrintTitle);
    const PrinterSetupHandler& setup = printerSetup();
    if (!(setup ? setup(printer, this) : askPrinter(printer, this))) return false;
    QTextDocument doc;
    // Carries the fixed-width font over, so that text aligned with spaces stays aligned on paper.
    doc.setDefaultFont(ResultDisp->font());
    doc.setPlainText(ResultDisp->toPlainText());
    doc.print(&printer);
    // print() returns nothing, so the printer's state is what tells a failure.
    return printer.printerState() != QPrinter::Error;
}

void TResultForm1::PopRepCopyClick() {
    // The cursor's selectedText() would separate lines with U+2029; going through the fragment
    // gives ordinary line breaks.
    const QString selected = ResultDisp->textCursor().selection().toPlainText();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
}

}  // namespace connection
