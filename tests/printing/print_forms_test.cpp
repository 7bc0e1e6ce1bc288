// The page setup and the preview window on the demo working folder, and the
// report printed to PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "app/program.h"
#include "printing/page_setup.h"
#include "printing/print_preview.h"
#include "printing/report_form.h"
#include "printing/report_layout.h"
#include "printing/report_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "support/program_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"
#include "table/parameter_table.h"
#include "ui/help_viewer.h"

using namespace app;
using namespace printing;
using namespace store;
using testing_ui::ScriptedUi;
using testing_ui::TempWorkDir;

namespace {

class PrintForms : public testing_ui::RunningProgram {
protected:
    void SetUp() override {
        RunningProgram::SetUp();
        if (HasFatalFailure()) return;
        // No printer is installed on a test machine.
        for (QAction* a : {Main->PrintSetup, Main->Print, Main->PrinterSetup}) a->setEnabled(true);
        Main->ToolBprinter->setEnabled(true);
        Main->ToolBprint->setEnabled(true);
    }
    // Shows the preview as the Print command does and waits for the last row.
    void Preview() {
        Main->PrintClick();
        ASSERT_TRUE(PrintWindow->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ReportBusy && !RepForm->QuickRep1->Generating(); }, 20000));
    }
    // Prints to a PDF file and gives its bytes.
    QByteArray PrintPdf(const QString& name) {
        QPrinter* printer = RepForm->QuickRep1->Printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out.filePath(name));
        PrintWindow->Button2Click();
        QFile f(out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int PdfPages(const QByteArray& pdf) {
        // Page objects, not the page tree ("/Type /Pages").
        static const QRegularExpression page(R"(/Type\s*/Page(?![A-Za-z]))");
        int n = 0;
        for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
        return n;
    }
    static QString MediaBox(const QByteArray& pdf) {
        const QRegularExpressionMatch m =
            QRegularExpression(R"(/MediaBox \[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])").match(QString::fromLatin1(pdf));
        if (!m.hasMatch()) return {};
        return QString::number(qRound(m.captured(1).toDouble())) + "x" +
               QString::number(qRound(m.captured(2).toDouble()));
    }
    // Leaves the box as a person would: its exit handler.
    static void Type(QLineEdit* box, const QString& text) { box->setText(text); }

    QTemporaryDir out;
};

TEST_F(PrintForms, PageSetupRefusesEachBadEntryWithItsMessage) {
    TPrintSetWindow* s = PrintSetWindow;
    ScriptedUi ui;
    s->show();
    ASSERT_TRUE(s->isVisible());
    // A margin of 31: message 4, "30", the close is refused once.
    s->LeftMarg->setText("31");
    ui.expectBox(Msg(4), ui::MsgIcon::Error);
    s->close();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->LeftMarg->text(), "30");
    EXPECT_EQ(s->Shape1L->x(), s->Shape1->x() + 10);  // refused: the line stays
    s->close();
    EXPECT_FALSE(s->isVisible());

    struct Case {
        QLineEdit* box;
        std::function<void()> exit;
        const char* typed;
        int message;
        const char* after;
    } cases[] = {
        {s->DBHeight, [s] { s->DBHeightExit(); }, "9", 4, "10"},
        {s->DBHeight, [s] { s->DBHeightExit(); }, "31", 4, "30"},
        {s->DBHeight, [s] { s->DBHeightExit(); }, "x", 10, "x"},
        {s->DBFontSize->lineEdit(), [s] { s->DBFontSizeExit(); }, "23", 4, "22"},
        {s->DBFontSize->lineEdit(), [s] { s->DBFontSizeExit(); }, "4", 4, "5"},
        {s->TopMarg, [s] { s->TopMargExit(); }, "-1", 4, "0"},
        {s->TopMarg, [s] { s->TopMargExit(); }, "abc", 10, "abc"},
        {s->DBFont->lineEdit(), [s] { s->DBFontExit(); }, "", 11, ""},
        {s->DBFont->lineEdit(), [s] { s->DBFontExit(); }, "No Such Font 123", 16, "No Such Font 123"},
    };
    s->show();
    for (const Case& c : cases) {
        c.box->setText(c.typed);
        ui.expectBox(Msg(c.message), ui::MsgIcon::Error);
        c.exit();
        EXPECT_TRUE(s->EntryError()) << c.typed;
        EXPECT_EQ(c.box->text(), c.after) << c.typed;
    }
    // Several bad boxes at once: one message per box in the order of the checks.
    s->TopMarg->setText("40");
    s->DBHeight->setText("5");
    s->DBFont->setCurrentText("");
    s->DBFontSize->setCurrentText("30");
    for (int m : {4, 4, 11, 4}) ui.expectBox(Msg(m), ui::MsgIcon::Error);
    s->close();
    EXPECT_TRUE(s->isVisible());
    s->TopMarg->setText("0");
    s->DBFont->setCurrentText(s->DBFont->itemText(0));
    s->close();
    EXPECT_FALSE(s->isVisible());
    // A valid margin moves its lines: 0 onto the sheet's edge.
    EXPECT_EQ(s->Shape1U->y(), s->Shape1->y());
    EXPECT_EQ(s->Shape2U->y(), s->Shape2->y());
    ui.verifyDone();
}

// One millimetre of margin is one pixel of the paper picture; the lines of the
// box being edited are red until it is left.
TEST_F(PrintForms, PageSetupMarginLinesFollowTheBoxes) {
    TPrintSetWindow* s = PrintSetWindow;
    ScriptedUi ui;
    s->show();
    s->MarginEnter(s->TopMarg);
    s->TopMarg->setText("30");
    s->MarginKeyPress(s->TopMarg);
    EXPECT_EQ(s->Shape1U->y(), s->Shape1->y() + 30);
    EXPECT_EQ(s->Shape2U->y(), s->Shape2->y() + 30);
    EXPECT_EQ(s->Shape1U->Pen, QColor(Qt::red));
    s->TopMargExit();
    EXPECT_EQ(s->Shape1U->Pen, QColor(Qt::black));
    struct Case {
        QLineEdit* box;
        TShape* line;
        TShape* sheet;
        bool vertical;
        int offset;  // from the sheet's top or left edge at a margin of 7
    } cases[] = {
        {s->BottomMarg, s->Shape1D, s->Shape1, false, 150 - 7 - 1},
        {s->LeftMarg, s->Shape2L, s->Shape2, true, 7},
        {s->RightMarg, s->Shape1R, s->Shape1, true, 115 - 7 - 1},
    };
    for (const Case& c : cases) {
        c.box->setText("7");
        s->MarginExit(c.box);
        EXPECT_EQ(c.vertical ? c.line->x() - c.sheet->x() : c.line->y() - c.sheet->y(), c.offset)
            << c.box->objectName().toStdString();
    }
    // A fraction is taken as whole millimetres.
    s->LeftMarg->setText("7.6");
    s->LeftMargExit();
    EXPECT_EQ(s->LeftMarg->text(), "8");
    EXPECT_FALSE(s->EntryError());
    s->close();
    EXPECT_FALSE(s->isVisible());
    ui.verifyDone();
}

TEST_F(PrintForms, PageSetupPaperOrientationFontAndColourReachTheReport) {
    TPrintSetWindow* s = PrintSetWindow;
    ScriptedUi ui;
    s->PSize->setCurrentText("B5");
    EXPECT_EQ(s->PSizeVal->text(), "13");
    s->PSize->setCurrentText("A4");
    EXPECT_EQ(s->PSizeVal->text(), "9");

    s->POrientL->setChecked(true);
    EXPECT_EQ(RepForm->QuickRep1->Orientation, QPageLayout::Landscape);
    EXPECT_TRUE(s->Shape2->isVisibleTo(s));
    EXPECT_FALSE(s->Shape1->isVisibleTo(s));
    s->POrientP->setChecked(true);
    EXPECT_EQ(RepForm->QuickRep1->Orientation, QPageLayout::Portrait);

    // The font chosen from the list: every label but the title field.
    const QString family = s->DBFont->itemText(s->DBFont->count() - 1);
    const QString title = RepForm->QRLabel12->Font.family();
    s->DBFont->setCurrentText(family);
    s->DBFontClick();
    EXPECT_EQ(RepForm->QRLabel16->Font.family(), family);
    EXPECT_EQ(RepForm->QRSysData2->Font.family(), family);
    EXPECT_EQ(RepForm->QRLabel12->Font.family(), title);

    // The colour dialog starts at the set-value colour; a cancel changes nothing.
    ui.expectColourDialog(QColor(Qt::blue)).expectColourDialog(std::nullopt);
    s->DBFontColorClick();
    s->DBFontColorClick();
    EXPECT_EQ(RepForm->QRLabel16->FontColor, QColor(Qt::blue));
    EXPECT_EQ(s->Panel1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    ASSERT_EQ(ui.colourDialogs().size(), 2u);
    EXPECT_EQ(ui.colourDialogs()[0], QColor(Qt::black));
    EXPECT_EQ(ui.colourDialogs()[1], QColor(Qt::blue));

    // Page Setup shows the dialog modally and gives the printer the orientation.
    s->POrientL->setChecked(true);
    ui.expectModal("PrintSetWindow", [](QDialog* d) {
        d->accept();
        return int(QDialog::Accepted);
    });
    Main->PrintSetupClick();
    EXPECT_EQ(RepForm->QuickRep1->Printer()->pageLayout().orientation(), QPageLayout::Landscape);
    ui.verifyDone();

    // F1 shows the program's help at the window's context.
    QStringList topics;
    const ui::HelpHandler old = ui::setHelpHandler([&](const ui::HelpRequest& r) { topics << r.topic; });
    QTest::keyClick(s, Qt::Key_F1);
    QTest::keyClick(PrintWindow, Qt::Key_F1);
    ui::setHelpHandler(old);
    EXPECT_EQ(topics, QStringList({"6", "7"}));
}

TEST_F(PrintForms, PreviewLaysTheReportOutFromThePageSetup) {
    ScriptedUi ui;
    PrintSetWindow->DBHeight->setText("30");
    PrintSetWindow->DefValPrint->setChecked(false);
    // At a size whose texts fit the design's columns the lines stand at their
    // fractions of the band.
    PrintSetWindow->DBFontSize->setCurrentText("5");
    Preview();
    EXPECT_EQ(RepForm->QRBand5->Height, 33);
    EXPECT_EQ(RepForm->QRShape15->Top, 29);
    EXPECT_EQ(RepForm->QRBand4->Height, 30);
    EXPECT_EQ(RepForm->QRShape2->Height, 30);
    EXPECT_EQ(RepForm->QRShape1->Height, 33);
    EXPECT_EQ(RepForm->QRShape1->Left, 56);
    EXPECT_EQ(RepForm->QRShape9->Left, 668);
    EXPECT_EQ(RepForm->QRLabel14->Left + RepForm->QRLabel14->Width, 420 - 5);
    EXPECT_FALSE(RepForm->QRLabel15->Enabled);
    EXPECT_EQ(RepForm->QRLabel9->Caption, SelInverter.Type + SelInverter.Capacity);
    PrintWindow->close();

    PrintSetWindow->DefValPrint->setChecked(true);
    Preview();
    EXPECT_EQ(RepForm->QRLabel14->Left + RepForm->QRLabel14->Width, 356 - 5);
    EXPECT_TRUE(RepForm->QRShape16->Enabled);
    // The set-value heading sits one unit right of its field's centre.
    const QRLabel* h = RepForm->QRLabel4;
    EXPECT_EQ(h->Left, (420 + 484 + 2) / 2 - h->Width / 2);
    PrintWindow->close();

    // At the usual size the columns of wide texts take room from the function
    // column, and the rules follow the lines where they now stand.
    PrintSetWindow->DBFontSize->setCurrentText("9");
    Preview();
    EXPECT_LT(RepForm->QRShape9->Left, 668);
    EXPECT_EQ(RepForm->QRLabel14->Left, RepForm->QRShape3->Left + 5);
    EXPECT_EQ(RepForm->QRLabel14->Left + RepForm->QRLabel14->Width, RepForm->QRShape16->Left - 5);
    EXPECT_EQ(h->Left, (RepForm->QRShape4->Left + RepForm->QRShape6->Left + 2) / 2 - h->Width / 2);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(RepForm->HeaderLines()[i]->Left, RepForm->DetailLines()[i]->Left) << i;
    PrintWindow->close();
    ui.verifyDone();
}

TEST_F(PrintForms, PreviewStatesZoomAndPaging) {
    ScriptedUi ui;
    Main->PrintClick();
    // Generating: the window's controls and the main window's print items are off,
    // and the window refuses to close.
    EXPECT_EQ(PrintWindow->Label4->text(), "1");
    EXPECT_EQ(PrintWindow->Label5->text(), "0");
    EXPECT_TRUE(ReportBusy);
    EXPECT_FALSE(PrintWindow->Button3->isEnabled());
    EXPECT_FALSE(PrintWindow->Next->isEnabled());
    for (QAction* a : {Main->PrintSetup, Main->Print, Main->PrinterSetup}) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(Main->ToolBprint->isEnabled());
    EXPECT_FALSE(Main->ToolBprinter->isEnabled());
    PrintWindow->close();
    EXPECT_TRUE(PrintWindow->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReportBusy && !RepForm->QuickRep1->Generating(); }, 20000));
    EXPECT_TRUE(PrintWindow->Button3->isEnabled());

    const int pages = PrintWindow->QRPreview1->Pages()->count();
    ASSERT_GT(pages, 2);  // the complete type fills several pages
    EXPECT_EQ(PrintWindow->Label5->text(), QString::number(pages));
    EXPECT_EQ(PrintWindow->ComboBox1->currentText(), "100");

    // Back on the first page and Next on the last change nothing.
    PrintWindow->BackClick();
    EXPECT_EQ(PrintWindow->QRPreview1->PageNumber(), 1);
    EXPECT_EQ(PrintWindow->Label4->text(), "1");
    for (int i = 1; i < pages; ++i) PrintWindow->NextClick();
    EXPECT_EQ(PrintWindow->Label4->text(), QString::number(pages));
    PrintWindow->NextClick();
    EXPECT_EQ(PrintWindow->QRPreview1->PageNumber(), pages);
    EXPECT_EQ(PrintWindow->Label4->text(), QString::number(pages));

    // Zoom: a typed value reaches the preview; "1" is refused on leaving the box,
    // text that is no number counts as the last accepted zoom.
    PrintWindow->ComboBox1->setEditText("50");
    EXPECT_EQ(PrintWindow->QRPreview1->Zoom(), 50);
    PrintWindow->ComboBox1->setEditText("1");
    ui.expectBox(Msg(4), ui::MsgIcon::Error);
    PrintWindow->ComboBox1Exit();
    EXPECT_EQ(PrintWindow->ComboBox1->currentText(), "2");
    EXPECT_EQ(PrintWindow->QRPreview1->Zoom(), 2);
    PrintWindow->ComboBox1->setEditText("abc");
    PrintWindow->ComboBox1Exit();
    EXPECT_EQ(PrintWindow->QRPreview1->Zoom(), PrintWindow->LastZoom());

    // Closing gives the print items back; reopening starts on page 1 with "1" and "0".
    PrintWindow->Button3Click();
    EXPECT_FALSE(PrintWindow->isVisible());
    // (Printer Setup is a hidden item, which always reads as disabled.)
    for (QAction* a : {Main->PrintSetup, Main->Print}) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(Main->ToolBprint->isEnabled());
    Main->PrintClick();
    EXPECT_EQ(PrintWindow->Label4->text(), "1");
    EXPECT_EQ(PrintWindow->Label5->text(), "0");
    EXPECT_EQ(PrintWindow->QRPreview1->PageNumber(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReportBusy && !RepForm->QuickRep1->Generating(); }, 20000));
    PrintWindow->close();
    EXPECT_FALSE(PrintWindow->isVisible());
    ui.verifyDone();
}

// The comment is the page setup's box as it is when the preview is shown, also
// one loaded with a parameter file after the dialog was last closed.
TEST_F(PrintForms, CommentIsTakenWhenThePreviewIsShown) {
    ScriptedUi ui;
    PrintSetWindow->CommentPrint->setChecked(true);
    PrintSetWindow->Edit1->setText("loaded with the file");
    Preview();
    EXPECT_EQ(PageComment, "loaded with the file");
    EXPECT_EQ(RepForm->QRLabel10->Caption, "loaded with the file");
    bool printed = false;
    for (const PageStep& st : PrintWindow->QRPreview1->Pages()->pages()[0].steps)
        printed = printed || (st.source == "QRLabel10" && st.text == "loaded with the file");
    EXPECT_TRUE(printed);
    PrintWindow->close();
    ui.verifyDone();
}

TEST_F(PrintForms, PrintsToPdfInPageSizeAndPagesByTheBandHeights) {
    ScriptedUi ui;
    ASSERT_GE(LastIndex, 99);
    // A4 in both orientations; the pages match the preview's count.
    for (bool landscape : {false, true}) {
        (landscape ? PrintSetWindow->POrientL : PrintSetWindow->POrientP)->setChecked(true);
        Preview();
        const int shown = PrintWindow->QRPreview1->Pages()->count();
        const QByteArray pdf = PrintPdf(landscape ? "landscape.pdf" : "portrait.pdf");
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(MediaBox(pdf), landscape ? "842x595" : "595x842");
        EXPECT_EQ(PdfPages(pdf), shown);
        EXPECT_EQ(PrintWindow->Label5->text(), QString::number(shown));
        EXPECT_FALSE(ReportBusy);
        EXPECT_TRUE(PrintWindow->Button2->isEnabled());
        EXPECT_FALSE(PrintWindow->Label6->isVisible());
        PrintWindow->close();
    }
    PrintSetWindow->POrientP->setChecked(true);

    // 100 rows: 48 to an A4 page at cell height 20, 31 at 30.
    DisplayRange = 99;
    struct Case {
        const char* height;
        int pages;
    } cases[] = {{"20", 3}, {"30", 4}};
    for (const Case& c : cases) {
        PrintSetWindow->DBHeight->setText(c.height);
        Preview();
        EXPECT_EQ(RowsPerPage(1047, QString(c.height).toInt()) * (c.pages - 1) < 100, true);
        EXPECT_EQ(PrintWindow->QRPreview1->Pages()->count(), c.pages);
        EXPECT_EQ(PdfPages(PrintPdf(QString("rows%1.pdf").arg(c.height))), c.pages);
        int rows = 0;
        for (const PageStep& st : PrintWindow->QRPreview1->Pages()->pages()[0].steps) rows += st.source == "QRLabel13";
        EXPECT_EQ(rows, RowsPerPage(1047, QString(c.height).toInt()));
        PrintWindow->close();
    }
    ui.verifyDone();
}

// The preview opens wide enough for a whole page width as far as the screen allows,
// and Escape closes it like Cancel.
TEST_F(PrintForms, PreviewShowsThePageWidthAndEscapeClosesIt) {
    ScriptedUi ui;
    Preview();
    const QWidget* sheet = PrintWindow->QRPreview1->widget();
    const QRect screen = PrintWindow->screen()->availableGeometry();
    EXPECT_TRUE(PrintWindow->QRPreview1->viewport()->width() >= sheet->width() ||
                PrintWindow->geometry().right() >= screen.right())
        << PrintWindow->width() << " for a sheet of " << sheet->width();
    EXPECT_GE(PrintWindow->width(), 639);
    QTest::keyClick(PrintWindow, Qt::Key_Escape);
    EXPECT_FALSE(PrintWindow->isVisible());
    EXPECT_TRUE(Main->Print->isEnabled());
    ui.verifyDone();
}

// Without a printer, Print offers the report as a PDF file: the same pages on the
// page setup's paper; cancelled, nothing is written and no box is shown.
TEST_F(PrintForms, WithoutAPrinterPrintSavesTheReportAsPdf) {
    const std::function<bool()> present = PrinterPresent;
    PrinterPresent = [] { return false; };
    ScriptedUi ui;
    PrintSetWindow->POrientL->setChecked(true);
    Preview();
    const int shown = PrintWindow->QRPreview1->Pages()->count();
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(RepForm->QuickRep1->Printer()->outputFileName().isEmpty());

    ui.expectFileDialog("");
    PrintWindow->Button2Click();
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].filter, "PDF document|*.pdf");
    EXPECT_EQ(ui.fileDialogs()[0].defaultSuffix, "pdf");
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    const QString path = out.filePath("report.pdf");
    ui.expectFileDialog(path);
    PrintWindow->Button2Click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_EQ(PdfPages(pdf), shown);
    EXPECT_EQ(MediaBox(pdf), "842x595");
    EXPECT_TRUE(PrintWindow->Button2->isEnabled());
    EXPECT_FALSE(ReportBusy);
    // The printer stays the system's for the next Print.
    EXPECT_TRUE(RepForm->QuickRep1->Printer()->outputFileName().isEmpty());

    // A file that cannot be written says so.
    const QString nowhere = out.filePath("missing/report.pdf");
    ui.expectFileDialog(nowhere);
    ui.expectBox("The PDF file cannot be written:\n" + QDir::toNativeSeparators(nowhere), ui::MsgIcon::Error);
    PrintWindow->Button2Click();
    PrintWindow->close();
    PrintSetWindow->POrientP->setChecked(true);
    ui.verifyDone();
    PrinterPresent = present;
}

// Every caption fits its control; pictures of both forms when QDT_SCREENSHOT_PRINTING
// names a folder.
TEST_F(PrintForms, FormsShowNothingClipped) {
    ScriptedUi ui;
    PrintSetWindow->show();
    Preview();
    const auto fits = [](QWidget* form) {
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form)) continue;
            QString text;
            int room = w->width();
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                text = b->text();
                room = w->width() - (qobject_cast<QPushButton*>(w) ? 8 : 20);
            }
            if (text.isEmpty()) continue;
            EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << w->objectName().toStdString();
            EXPECT_TRUE(form->rect().contains(w->geometry().translated(w->parentWidget()->mapTo(form, QPoint()))))
                << w->objectName().toStdString();
        }
    };
    fits(PrintSetWindow);
    fits(PrintWindow);
    // The German captions fit as well.
    LangFile = wd.file("lng/German.ini");
    TPrintSetWindow german;
    EXPECT_EQ(german.Label35->text(), QString::fromUtf8("Zeilenhöhe"));
    EXPECT_EQ(german.PointLabel->text(), "(Punkt)");
    german.show();
    fits(&german);
    const QString target = qEnvironmentVariable("QDT_SCREENSHOT_PRINTING");
    if (!target.isEmpty()) {
        PrintSetWindow->grab().save(QDir(target).filePath("page_setup.png"));
        PrintWindow->grab().save(QDir(target).filePath("preview.png"));
        german.grab().save(QDir(target).filePath("page_setup_german.png"));
        // A whole page.
        PrintWindow->resize(700, 720);
        PrintWindow->ComboBox1->setEditText("60");
        PrintWindow->grab().save(QDir(target).filePath("preview_page.png"));
    }
    PrintWindow->close();
    PrintSetWindow->close();
    ui.verifyDone();
}

// The German report: long headings and notes are cut at their column's lines; no
// text runs into the next column or past the table's border.
class GermanReport : public PrintForms {
protected:
    GermanReport() { languageNo = 1; }
};

TEST_F(GermanReport, NoTextCrossesAColumnLine) {
    ScriptedUi ui;
    ASSERT_EQ(LangName, "German");
    // Changed rows carry the notes text.
    for (int index = 0; index < 12; ++index) table::Parameters->Store->setValue(UP_ChangeIndex, index + 1, "1");
    for (bool shipment : {false, true}) {
        SCOPED_TRACE(shipment ? "with the shipment column" : "without it");
        PrintSetWindow->DefValPrint->setChecked(shipment);
        PrintSetWindow->DBFontSize->setCurrentText("11");
        Preview();
        std::vector<int> lines{0, RepForm->QuickRep1->PageUnits().width() - 1};
        for (const QRShape* l : RepForm->HeaderLines())
            if (l->Enabled) lines.push_back(l->Left);
        int texts = 0;
        for (const PageStep& st : PrintWindow->QRPreview1->Pages()->pages()[0].steps) {
            if (st.kind != PageStep::Text || !st.source.startsWith("QRLabel")) continue;
            if (st.source == "QRLabel9" || st.source == "QRLabel10") continue;  // the page header
            // Where the text is painted: its advance placed by its alignment, or the
            // wrapping rectangle, cut by its clip.
            const double advance = QFontMetricsF(UnitFont(st.font)).horizontalAdvance(st.text);
            double left = st.rect.left();
            if (st.flags & Qt::TextWordWrap) {
                left = st.rect.left();
            } else if (st.flags & Qt::AlignHCenter) {
                left = st.rect.center().x() - advance / 2;
            } else if (st.flags & Qt::AlignRight) {
                left = st.rect.right() - advance;
            }
            double right = (st.flags & Qt::TextWordWrap) ? st.rect.right() : left + advance;
            if (!st.clip.isNull()) {
                left = std::max(left, st.clip.left());
                right = std::min(right, st.clip.right());
            }
            ++texts;
            for (int x : lines)
                EXPECT_FALSE(left < x + 1 && right > x)
                    << st.source.toStdString() << " \"" << st.text.toStdString() << "\" " << left << ".." << right
                    << " crosses the line at " << x;
        }
        EXPECT_GT(texts, 100);
        PrintWindow->close();
    }
    EXPECT_EQ(RepForm->Headings()[ColNotes]->Caption, "Bemerkungen");
    ui.verifyDone();
}

// Each German heading is printed whole inside its column, all at the report's
// size or, where the paper has no room for it, at one smaller size that is still
// readable; the date is written the German way whatever the system's locale.
TEST_F(GermanReport, HeadingsArePrintedWholeInsideTheirColumns) {
    ScriptedUi ui;
    ASSERT_EQ(LangName, "German");
    PrintSetWindow->DayPrint->setChecked(true);
    QStringList headings;
    for (const QRLabel* l : RepForm->Headings()) headings << l->objectName();
    struct Case {
        bool shipment;
        const char* fontSize;
        bool landscape = false;  // room for the whole table at its size
    };
    for (const Case& c : {Case{false, "11"}, Case{true, "11"}, Case{true, "16"}, Case{true, "11", true}}) {
        SCOPED_TRACE(std::string(c.shipment ? "with" : "without") + " the shipment column, font " + c.fontSize +
                     (c.landscape ? ", landscape" : ""));
        (c.landscape ? PrintSetWindow->POrientL : PrintSetWindow->POrientP)->setChecked(true);
        PrintSetWindow->DefValPrint->setChecked(c.shipment);
        PrintSetWindow->DBFontSize->setCurrentText(c.fontSize);
        Preview();
        QStringList seen;
        std::set<double> sizes;
        QString date;
        for (const PageStep& st : PrintWindow->QRPreview1->Pages()->pages()[0].steps) {
            if (st.source == "QRSysData1") date = st.text;
            if (st.kind != PageStep::Text || !headings.contains(st.source)) continue;
            seen << st.text;
            sizes.insert(st.font.pointSizeF());
            const double advance = QFontMetricsF(UnitFont(st.font)).horizontalAdvance(st.text);
            const double left = st.rect.center().x() - advance / 2;
            ASSERT_FALSE(st.clip.isNull()) << st.text.toStdString();
            EXPECT_GE(left, st.clip.left()) << st.text.toStdString() << " starts before its column";
            EXPECT_LE(left + advance, st.clip.right()) << st.text.toStdString() << " ends past its column";
        }
        EXPECT_TRUE(seen.contains("Bemerkungen")) << seen.join('|').toStdString();
        EXPECT_EQ(seen.size(), c.shipment ? ColCount : ColCount - 1);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_LE(*sizes.begin(), QString::fromLatin1(c.fontSize).toDouble());
        EXPECT_GE(*sizes.begin(), 7);
        if (c.landscape) {
            EXPECT_EQ(*sizes.begin(), 11);
        }
        EXPECT_EQ(date, QLocale(QLocale::German).toString(QDate::currentDate(), QLocale::ShortFormat));
        PrintWindow->close();
    }
    ui.verifyDone();
}

// Every demo type in both languages: each heading and field the table prints
// lies whole inside its cell, a gap clear of the lines on either side, at a
// readable size; the function name on one line of its row.
struct ReportCase {
    int language;  // 0 English, 1 German
    int type;      // 0 QV7, 1 QM3, 2 QL2
};
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << (c.language ? "German" : "English") << " " << (c.type == 0 ? "QV7" : c.type == 1 ? "QM3" : "QL2");
}

class ReportCells : public PrintForms, public ::testing::WithParamInterface<ReportCase> {
protected:
    ReportCells() {
        languageNo = GetParam().language;
        typeNo = GetParam().type;
    }
    // The widths a text takes on the screen and on a printer, whichever is wider.
    static double Advance(const QFont& font, const QString& text) {
        const QFont unit = UnitFont(font);
        QFont printer = unit;
        printer.setPixelSize(unit.pixelSize() * 25);
        return std::max(QFontMetricsF(unit).horizontalAdvance(text),
                        QFontMetricsF(printer).horizontalAdvance(text) / 25);
    }
    // Each text of the table on the page against the column lines drawn beside it.
    static int CheckPage(const ReportPage& page, const QStringList& cellLabels) {
        constexpr double kGap = 2;
        constexpr double kReadable = 7;
        std::vector<QRectF> lines;
        for (const PageStep& st : page.steps)
            if (st.kind == PageStep::Fill && st.rect.width() == 1 && st.rect.height() > 1) lines.push_back(st.rect);
        int checked = 0;
        for (const PageStep& st : page.steps) {
            if (st.kind != PageStep::Text || !cellLabels.contains(st.source) || st.text.trimmed().isEmpty()) continue;
            const std::string what = st.source.toStdString() + " \"" + st.text.toStdString() + "\"";
            ++checked;
            EXPECT_GE(st.font.pointSizeF(), kReadable) << what;
            const double advance = Advance(st.font, st.text);
            double left = st.rect.left();
            if (st.flags & Qt::TextWordWrap) {
                EXPECT_LE(advance, st.rect.width()) << what << " wraps in its row";
            } else if (st.flags & Qt::AlignHCenter) {
                left = st.rect.center().x() - advance / 2;
            } else if (st.flags & Qt::AlignRight) {
                left = st.rect.right() - advance;
            }
            const double right = left + advance;
            // The cell: the nearest lines left and right of the text's middle.
            const double middle = (left + right) / 2, y = st.rect.top() + 1;
            double cellLeft = -1e9, cellRight = 1e9;
            for (const QRectF& l : lines) {
                if (y < l.top() || y > l.bottom()) continue;
                if (l.left() <= middle) cellLeft = std::max(cellLeft, l.right());
                else cellRight = std::min(cellRight, l.left());
            }
            EXPECT_GE(left, cellLeft + kGap) << what << " at " << left << ".." << right << " in " << cellLeft << ".."
                                             << cellRight;
            EXPECT_LE(right, cellRight - kGap) << what << " at " << left << ".." << right << " in " << cellLeft
                                               << ".." << cellRight;
            if (!st.clip.isNull()) {
                EXPECT_GE(left, st.clip.left()) << what << " is cut";
                EXPECT_LE(right, st.clip.right()) << what << " is cut";
            }
        }
        return checked;
    }
};

TEST_P(ReportCells, EveryPrintedTextFitsItsCell) {
    ScriptedUi ui;
    // Changed rows carry the notes text.
    for (int index = 0; index < 12; ++index) table::Parameters->Store->setValue(UP_ChangeIndex, index + 1, "1");
    QStringList cells;
    for (const QRLabel* l : RepForm->Headings()) cells << l->objectName();
    for (const QRLabel* l : RepForm->Fields()) cells << l->objectName();
    for (bool shipment : {false, true}) {
        SCOPED_TRACE(shipment ? "with the shipment column" : "without it");
        PrintSetWindow->DefValPrint->setChecked(shipment);
        Preview();
        const std::vector<ReportPage>& pages = PrintWindow->QRPreview1->Pages()->pages();
        ASSERT_FALSE(pages.empty());
        int checked = 0;
        for (const ReportPage& page : pages) checked += CheckPage(page, cells);
        EXPECT_GT(checked, 100);
        bool noted = false;
        for (const PageStep& st : pages[0].steps) noted = noted || (st.source == "QRLabel20" && st.text == Msg(27));
        EXPECT_TRUE(noted);
        PrintWindow->close();
    }
    ui.verifyDone();
}

INSTANTIATE_TEST_SUITE_P(TypesAndLanguages, ReportCells,
                         ::testing::Values(ReportCase{0, 0}, ReportCase{1, 0}, ReportCase{0, 1}, ReportCase{1, 1},
                                           ReportCase{0, 2}, ReportCase{1, 2}),
                         [](const ::testing::TestParamInfo<ReportCase>& i) {
                             std::ostringstream os;
                             PrintTo(i.param, &os);
                             std::string name = os.str();
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
