/*
 * Builds the page setup dialog with its two preview sheets and checks each entry when its box is
 * left. Orientation, font family and value colour go straight to RepForm when it exists, while
 * margins and sizes stay in their boxes. The checks share two flags: checking_ stops them from
 * starting inside one another, and entryError_ hands their result to FormCloseQuery. Closing goes
 * through done, which runs all the checks again and stores the comment only when they pass.
 */
#include "printing/page_setup.h"

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "printing/report_form.h"
#include "printing/report_state.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/colour_dialog.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"

using namespace store;

namespace printing {

ui::LazyForm<TPrintSetWindow> PrintSetWindow;

namespace {
const QStringList kPapers{"A3", "A4", "A5", "B4", "B5"};
// Paired with kPapers by position, so both lists must change together: "A4" is at index 1 and its
// code is "9".
const QStringList kPaperCodes{"8", "9", "11", "12", "13"};
}  // namespace

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Brush);
    // Without an outline the widget is a margin line, one pixel thick, and the pen colour fills it
    // whole.
    if (!Outline) {
        p.fillRect(rect(), Pen);
        return;
    }
    p.setPen(Pen);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so without the
    // shrink the right and bottom edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The order matters: the sheets and boxes must exist before the margin lines are placed, and the
// signals must be connected before FormCreate sets the defaults, because those rely on the
// handlers to update the rest.
TPrintSetWindow::TPrintSetWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("PrintSetWindow");
    setWindowTitle("Page Setup");
    resize(580, 403);
    // Its rows reach down to the font size: a window frame must not cut them off.
    setMinimumSize(580, 403);
    const auto label = [this](const char* name, QRect geo, const QString& text, bool bold = false) {
        QLabel* l = ui::create<QLabel>(this, name, geo, text);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    Label1 = label("Label1", {8, 8, 200, 17}, "Paper", true);
    Label11 = label("Label11", {16, 32, 120, 17}, "Size");
    PSize = ui::create<QComboBox>(this, "PSize", {140, 29, 80, 22});
    PSize->addItems(kPapers);
    PSizeVal = ui::create<QLineEdit>(this, "PSizeVal", {228, 29, 30, 22});
    PSizeVal->setText("9");
    // Hidden from the user, this box carries the code of the chosen paper; PSizeChange keeps it in
    // step with the list.
    PSizeVal->hide();
    Label12 = label("Label12", {16, 58, 120, 17}, "Orientation");
    POrientP = ui::create<QRadioButton>(this, "POrientP", {140, 57, 120, 19}, "Portrait");
    POrientL = ui::create<QRadioButton>(this, "POrientL", {264, 57, 130, 19}, "Landscape");

    Label2 = label("Label2", {8, 86, 200, 17}, "Items", true);
    DayPrint = ui::create<QCheckBox>(this, "DayPrint", {16, 108, 120, 19}, "Date");
    TimePrint = ui::create<QCheckBox>(this, "TimePrint", {140, 108, 120, 19}, "Time");
    PageNoPrint = ui::create<QCheckBox>(this, "PageNoPrint", {264, 108, 130, 19}, "Page No.");
    TypeFormPrint = ui::create<QCheckBox>(this, "TypeFormPrint", {16, 130, 378, 19}, "Selected Inverter's Type-Form");
    CommentPrint = ui::create<QCheckBox>(this, "CommentPrint", {16, 152, 160, 19}, "Comments");
    Label21 = label("Label21", {180, 153, 214, 17}, "90 characters max.");
    Edit1 = ui::create<QLineEdit>(this, "Edit1", {16, 174, 378, 22});
    Edit1->setMaxLength(90);
    DefValPrint = ui::create<QCheckBox>(this, "DefValPrint", {16, 204, 160, 19}, "Shipment Value");
    DBFontColor = ui::create<QPushButton>(this, "DBFontColor", {180, 201, 120, 25}, "'Value' Color");
    Panel1 = ui::create<QLabel>(this, "Panel1", {306, 201, 88, 25}, "Value");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    {
        QFont f = Panel1->font();
        f.setBold(true);
        Panel1->setFont(f);
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::Window, Qt::white);
        Panel1->setPalette(pal);
    }

    Label3 = label("Label3", {8, 236, 200, 17}, "Detail", true);
    // The members are passed as references to pointers so that the row can fill them in. The cell
    // height uses the same row and then replaces the starting "10" with its own "20".
    const auto marginRow = [&](const char* labelName, const char* boxName, const char* mmName, int x, int y,
                               const QString& text, QLabel*& lab, QLineEdit*& box, QLabel*& mm) {
        lab = label(labelName, {x, y + 3, 106, 17}, text);
        box = ui::create<QLineEdit>(this, boxName, {x + 108, y, 40, 22});
        box->setText("10");
        mm = label(mmName, {x + 152, y + 3, 34, 17}, "(mm)");
    };
    marginRow("Label31", "TopMarg", "MmLabel1", 16, 258, "Top margins", Label31, TopMarg, MmLabel1);
    marginRow("Label32", "BottomMarg", "MmLabel2", 214, 258, "Bottom margins", Label32, BottomMarg, MmLabel2);
    marginRow("Label33", "LeftMarg", "MmLabel3", 16, 286, "Left margins", Label33, LeftMarg, MmLabel3);
    marginRow("Label34", "RightMarg", "MmLabel4", 214, 286, "Right margins", Label34, RightMarg, MmLabel4);
    marginRow("Label35", "DBHeight", "MmLabel5", 16, 314, "Hight of Cells", Label35, DBHeight, MmLabel5);
    DBHeight->setText("20");
    Label36 = label("Label36", {16, 345, 106, 17}, "Font");
    DBFont = ui::create<QComboBox>(this, "DBFont", {124, 342, 270, 22});
    DBFont->setEditable(true);
    // With the default policy, Enter would add a mistyped name to the list, and DBFontExit would
    // then find it there and accept it.
    DBFont->setInsertPolicy(QComboBox::NoInsert);
    Label37 = label("Label37", {16, 373, 106, 17}, "Font size");
    DBFontSize = ui::create<QComboBox>(this, "DBFontSize", {124, 370, 60, 22});
    DBFontSize->setEditable(true);
    DBFontSize->setInsertPolicy(QComboBox::NoInsert);
    DBFontSize->addItems({"5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22"});
    DBFontSize->setCurrentText("9");
    PointLabel = label("PointLabel", {188, 373, 50, 17}, "(point)");

    const auto shape = [this](const char* name, QRect geo, bool sheet) {
        auto* s = new TShape(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(geo);
        s->Outline = sheet;
        return s;
    };
    // The two sheets have their sides swapped and share nearly the same centre, so a change of
    // orientation looks like a turn of the page. Only one is shown at a time.
    Shape1 = shape("Shape1", {430, 128, 115, 150}, true);
    Shape2 = shape("Shape2", {413, 144, 150, 115}, true);
    Shape1U = shape("Shape1U", {}, false);
    Shape1D = shape("Shape1D", {}, false);
    Shape1L = shape("Shape1L", {}, false);
    Shape1R = shape("Shape1R", {}, false);
    Shape2U = shape("Shape2U", {}, false);
    Shape2D = shape("Shape2D", {}, false);
    Shape2L = shape("Shape2L", {}, false);
    Shape2R = shape("Shape2R", {}, false);
    // The 10 matches the text marginRow put in the boxes. Until this call the lines have no size.
    for (QLineEdit* box : {TopMarg, BottomMarg, LeftMarg, RightMarg}) PlaceMarginLines(box, 10);

    connect(PSize, &QComboBox::currentIndexChanged, this, [this] { PSizeChange(); });
    // Both buttons emit toggled on a change, one going off and one going on; only the one going on
    // acts.
    connect(POrientP, &QRadioButton::toggled, this, [this](bool on) {
        if (on) POrientPClick();
    });
    connect(POrientL, &QRadioButton::toggled, this, [this](bool on) {
        if (on) POrientLClick();
    });
    // Margin boxes need to know when focus arrives as well as when it leaves, hence the event
    // filter. The loop variable is captured by value, so each connection keeps its own box.
    for (QLineEdit* box : {TopMarg, BottomMarg, LeftMarg, RightMarg}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, [this, box] { MarginKeyPress(box); });
    }
    PSize->installEventFilter(this);
    connect(DBHeight, &QLineEdit::editingFinished, this, [this] { DBHeightExit(); });
    connect(DBFont, &QComboBox::activated, this, [this] { DBFontClick(); });
    connect(DBFont->lineEdit(), &QLineEdit::editingFinished, this, [this] { DBFontExit(); });
    connect(DBFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { DBFontSizeExit(); });
    connect(CommentPrint, &QCheckBox::toggled, this, [this] { CommentPrintClick(); });
    connect(DBFontColor, &QPushButton::clicked, this, [this] { DBFontColorClick(); });
    FormCreate();
}

void TPrintSetWindow::FormCreate() {
    // An aborted start leaves the dialog unplaced, untranslated and without its defaults.
    if (StartAborted) return;
    ui::placeBelowMain(this, 480 - DialogTopOffset);
    ApplyLanguage();
    SetDefaults();
}

// The keys belong to the language file and do not always match the widget names: Panel1 reads
// "Panel2" and PointLabel reads "Label38". The second texts repeat the constructor's, so a change
// of wording has to be made in both places. The "(mm)" labels are not translated.
void TPrintSetWindow::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, "PrintSet");
    setWindowTitle(lang.text("Form", "Page Setup"));
    Label1->setText(lang.text("Label1", "Paper"));
    Label11->setText(lang.text("Label11", "Size"));
    Label12->setText(lang.text("Label12", "Orientation"));
    POrientP->setText(lang.text("Radio11", "Portrait"));
    POrientL->setText(lang.text("Radio12", "Landscape"));
    Label2->setText(lang.text("Label2", "Items"));
    DayPrint->setText(lang.text("Check21", "Date"));
    TimePrint->setText(lang.text("Check22", "Time"));
    TypeFormPrint->setText(lang.text("Check23", "Selected Inverter's Type-Form"));
    PageNoPrint->setText(lang.text("Check24", "Page No."));
    CommentPrint->setText(lang.text("Check25", "Comments"));
    Label21->setText(lang.text("Label21", "90 characters max."));
    DefValPrint->setText(lang.text("Check26", "Shipment Value"));
    DBFontColor->setText(lang.text("Button2", "'Value' Color"));
    Panel1->setText(lang.text("Panel2", "Value"));
    Label3->setText(lang.text("Label3", "Detail"));
    Label31->setText(lang.text("Label31", "Top margins"));
    Label32->setText(lang.text("Label32", "Bottom margins"));
    Label33->setText(lang.text("Label33", "Left margins"));
    Label34->setText(lang.text("Label34", "Right margins"));
    Label35->setText(lang.text("Label35", "Hight of Cells"));
    Label36->setText(lang.text("Label36", "Font"));
    Label37->setText(lang.text("Label37", "Font size"));
    PointLabel->setText(lang.text("Label38", "(point)"));
}

void TPrintSetWindow::SetDefaults() {
    DayPrint->setChecked(true);
    TimePrint->setChecked(false);
    TypeFormPrint->setChecked(true);
    PageNoPrint->setChecked(true);
    CommentPrint->setChecked(false);
    // The box starts unchecked, so setChecked(false) emits no signal; the direct call is what dims
    // the comment text.
    CommentPrintClick();
    DefValPrint->setChecked(false);
    POrientP->setChecked(true);
    POrientPClick();
    DBFont->clear();
    // The font handler hangs on activated, which filling the list from code does not emit, so the
    // report's fonts stay as they are.
    DBFont->addItems(QFontDatabase::families());
    // Moving from the first entry to this one runs PSizeChange, which sets the paper code to "9".
    PSize->setCurrentIndex(kPapers.indexOf("A4"));
}

void TPrintSetWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Loading the values again then would overwrite a font name being typed.
    if (!e->spontaneous()) FormShow();
}

// Takes the font family and the value colour from the report, so that the dialog opens with what
// is in use, and drops an error left from an earlier showing.
void TPrintSetWindow::FormShow() {
    if (RepForm) {
        DBFont->setCurrentText(RepForm->QRLabel9->Font.family());
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::WindowText, RepForm->QRLabel16->FontColor);
        Panel1->setPalette(pal);
    }
    entryError_ = false;
}

void TPrintSetWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; only the gain is
    // passed on.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
}

void TPrintSetWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ui::showHelp(AppHelp, QStringLiteral("6"));
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TPrintSetWindow::eventFilter(QObject* watched, QEvent* e) {
    // A box is left when the focus moves on inside the dialog, not when another
    // window or a list's popup takes it.
    bool left = false;
    // Focus also goes when the dialog is hidden, and that must not start a check with its message.
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        left = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == TopMarg || box == BottomMarg || box == LeftMarg || box == RightMarg)) {
        if (e->type() == QEvent::FocusIn) MarginEnter(box);
        if (left) MarginExit(box);
    } else if (watched == PSize && left) {
        PSizeExit();
    }
    // The filter only watches; the boxes still get their focus events.
    return QDialog::eventFilter(watched, e);
}

// Setting the focus back can send focus events to the boxes again, which is why the callers hold
// checking_ while this runs. A hidden widget is not given the focus.
void TPrintSetWindow::Refuse(int message, QWidget* focus) {
    ui::messageBox(Msg(message), Msg(0), ui::MsgIcon::Error, ui::MsgButtons::Ok);
    if (focus && focus->isVisible()) focus->setFocus();
}

// ---- paper and orientation

void TPrintSetWindow::PSizeChange() {
    const int i = PSize->currentIndex();
    // With nothing selected the index is -1, and the code falls back to that of A4.
    PSizeVal->setText(i >= 0 && i < kPaperCodes.size() ? kPaperCodes[i] : QStringLiteral("9"));
}

// The pattern of the exit handlers: leave at once if a check is running, hold checking_ during the
// check, and record the outcome in entryError_. Here message 11 stands for an empty text and 15
// for one not in the list.
void TPrintSetWindow::PSizeExit() {
    if (checking_) return;
    checking_ = true;
    const QString text = PSize->currentText();
    if (text.isEmpty() || !kPapers.contains(text)) {
        entryError_ = true;
        Refuse(text.isEmpty() ? 11 : 15, PSize);
    } else {
        entryError_ = false;
    }
    checking_ = false;
}

void TPrintSetWindow::POrientPClick() {
    // The margin lines of both sheets are kept up to date even while hidden, so a switch only has
    // to show one set and hide the other.
    for (QWidget* w : {Shape1, Shape1U, Shape1D, Shape1L, Shape1R}) w->show();
    for (QWidget* w : {Shape2, Shape2U, Shape2D, Shape2L, Shape2R}) w->hide();
    if (RepForm) RepForm->QuickRep1->Orientation = QPageLayout::Portrait;
}

void TPrintSetWindow::POrientLClick() {
    for (QWidget* w : {Shape1, Shape1U, Shape1D, Shape1L, Shape1R}) w->hide();
    for (QWidget* w : {Shape2, Shape2U, Shape2D, Shape2L, Shape2R}) w->show();
    if (RepForm) RepForm->QuickRep1->Orientation = QPageLayout::Landscape;
}

// ---- margins

std::pair<TShape*, TShape*> TPrintSetWindow::LinesOf(QLineEdit* box) const {
    if (box == TopMarg) return {Shape1U, Shape2U};
    if (box == BottomMarg) return {Shape1D, Shape2D};
    if (box == LeftMarg) return {Shape1L, Shape2L};
    // Whatever is not one of the three boxes above is treated as the right margin.
    return {Shape1R, Shape2R};
}

// The preview uses one pixel per millimetre. With a margin of 10 on the portrait sheet, which
// starts at 128 and is 150 high, the top line lies at 138 and the bottom line at 267, leaving ten
// rows of the sheet outside each line.
void TPrintSetWindow::PlaceMarginLines(QLineEdit* box, int m) {
    const auto [portrait, landscape] = LinesOf(box);
    for (auto [line, sheet] : {std::pair{portrait, Shape1}, std::pair{landscape, Shape2}}) {
        const QRect s = sheet->geometry();
        if (box == TopMarg) line->setGeometry(s.left(), s.top() + m, s.width(), 1);
        if (box == BottomMarg) line->setGeometry(s.left(), s.top() + s.height() - m - 1, s.width(), 1);
        if (box == LeftMarg) line->setGeometry(s.left() + m, s.top(), 1, s.height());
        if (box == RightMarg) line->setGeometry(s.left() + s.width() - m - 1, s.top(), 1, s.height());
        line->raise();
    }
}

// Both sheets' lines get the colour, so that it is still right after a change of orientation.
void TPrintSetWindow::PaintLines(QLineEdit* box, const QColor& colour) {
    const auto [portrait, landscape] = LinesOf(box);
    for (TShape* line : {portrait, landscape}) {
        line->Pen = colour;
        line->update();
    }
}

// The line stays red while its box is being edited and turns black when MarginExit accepts the
// value. A refused value leaves it red.
void TPrintSetWindow::MarginEnter(QLineEdit* box) { PaintLines(box, Qt::red); }

// Accepts 0 to 30. A number outside is replaced by the nearest limit but still refused, so "45"
// becomes "30", shows message 4 and returns false; the corrected text passes the next check. Text
// that is no number stays in the box with message 10. With setFlag false the result is not
// recorded in entryError_.
bool TPrintSetWindow::CheckMargin(QLineEdit* box, bool setFlag) {
    const std::optional<double> v = table::value_format::ParseTyped(box->text());
    int message = 0;
    if (!v) {
        message = 10;
    } else if (*v < 0) {
        message = 4;
        box->setText("0");
    } else if (*v > 30) {
        message = 4;
        box->setText("30");
    }
    if (message) {
        if (setFlag) entryError_ = true;
        Refuse(message, box);
        return false;
    }
    // The report takes whole millimetres: a fraction is rounded here, so that the
    // box shows what is printed.
    const int m = static_cast<int>(std::lround(*v));
    // The text is replaced only when it differs, since setting it moves the cursor. Halves round
    // away from zero: "12.5" becomes "13".
    if (box->text().trimmed() != QString::number(m)) box->setText(QString::number(m));
    if (setFlag) entryError_ = false;
    // The preview follows accepted values only; after a refusal the line stays where it was.
    PlaceMarginLines(box, m);
    return true;
}

void TPrintSetWindow::MarginExit(QLineEdit* box) {
    if (checking_) return;
    checking_ = true;
    if (CheckMargin(box, true)) PaintLines(box, Qt::black);
    checking_ = false;
}

// Enter checks the value and moves the line while the focus stays in the box, so the line keeps
// its red colour and entryError_ is left alone.
void TPrintSetWindow::MarginKeyPress(QLineEdit* box) {
    if (checking_) return;
    checking_ = true;
    CheckMargin(box, false);
    checking_ = false;
}

// ---- cell height, font, font size

bool TPrintSetWindow::CheckWhole(QLineEdit* box, int low, int high, QWidget* focus) {
    // Takes whole numbers only: "12.5" is refused with message 10, where a margin would be
    // rounded. As with margins, a value beyond a limit is set to that limit and still fails this
    // time. The focus widget is separate because the box may be the inner editor of a list, and
    // then the list should get the focus.
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    int message = 0;
    if (!ok) {
        message = 10;
    } else if (v < low) {
        message = 4;
        box->setText(QString::number(low));
    } else if (v > high) {
        message = 4;
        box->setText(QString::number(high));
    }
    if (message) {
        entryError_ = true;
        Refuse(message, focus);
        return false;
    }
    entryError_ = false;
    return true;
}

void TPrintSetWindow::DBHeightExit() {
    if (checking_) return;
    checking_ = true;
    CheckWhole(DBHeight, 10, 30, DBHeight);
    checking_ = false;
}

void TPrintSetWindow::DBFontSizeExit() {
    if (checking_) return;
    checking_ = true;
    // The limits are the ends of the size list, but sizes between its entries, such as 13, pass as
    // well.
    CheckWhole(DBFontSize->lineEdit(), 5, 22, DBFontSize);
    checking_ = false;
}

void TPrintSetWindow::DBFontClick() {
    if (!RepForm) return;
    const QString family = DBFont->currentText();
    // The fonts are changed in place through pointers, and only their family; sizes and styles are
    // kept.
    for (QFont* f : RepForm->ChosenFontTargets()) f->setFamily(family);
}

void TPrintSetWindow::DBFontExit() {
    if (checking_) return;
    checking_ = true;
    const QString text = DBFont->currentText();
    // This match ignores case but needs the whole name, so "arial" finds "Arial" and "Ari" does
    // not.
    if (text.isEmpty() || DBFont->findText(text, Qt::MatchFixedString) < 0) {
        entryError_ = true;
        Refuse(text.isEmpty() ? 11 : 16, DBFont);
    } else {
        entryError_ = false;
    }
    checking_ = false;
}

// ---- comment and colour

void TPrintSetWindow::CommentPrintClick() {
    // The comment is dimmed but can still be edited. The colours come from the dialog's palette,
    // because the box's own is changed here and would not give the normal colour back.
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Text, CommentPrint->isChecked() ? palette().color(QPalette::WindowText)
                                                           : palette().color(QPalette::Disabled, QPalette::WindowText));
    Edit1->setPalette(pal);
}

void TPrintSetWindow::DBFontColorClick() {
    if (!RepForm) return;
    const std::optional<QColor> chosen = ui::chooseColour(RepForm->QRLabel16->FontColor);
    // Without a chosen colour both the report and the sample keep the old one.
    if (!chosen) return;
    RepForm->QRLabel16->FontColor = *chosen;
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::WindowText, *chosen);
    Panel1->setPalette(pal);
}

// ---- closing

bool TPrintSetWindow::FormCloseQuery() {
    // Every check runs even after one has failed, so a single attempt to close may show several
    // messages. An out-of-range height of 45 stops the first attempt and is set to 30, and the
    // next attempt passes that box.
    bool ok = true;
    checking_ = true;
    const auto run = [&](const std::function<void()>& check) {
        // The handlers return at once while checking_ is set, so it is opened just for the call
        // and closed again, which keeps focus changes between the checks from starting another.
        // entryError_ is cleared first, and a failure is kept in ok, since the next passing check
        // would reset the flag.
        checking_ = false;
        entryError_ = false;
        check();
        checking_ = true;
        if (entryError_) ok = false;
    };
    run([this] { PSizeExit(); });
    for (QLineEdit* box : {TopMarg, BottomMarg, LeftMarg, RightMarg}) run([this, box] { MarginExit(box); });
    run([this] { DBHeightExit(); });
    run([this] { DBFontExit(); });
    run([this] { DBFontSizeExit(); });
    checking_ = false;
    return ok;
}

void TPrintSetWindow::done(int r) {
    // Accepting and rejecting both end here, Esc included, so returning early keeps the dialog
    // open in either case.
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::done(r);
}

// The comment is stored whatever the result code and whether or not its printing is ticked.
void TPrintSetWindow::FormClose() { PageComment = Edit1->text(); }

}  // namespace printing
