/*
 * Builds a fixed-size dialog from hand-set coordinates and keeps its figures current. The
 * constructor makes the widgets, starts the timer and then calls FormCreate, which settles size
 * and position and fills the CPU list from the catalogue. Showing the box runs FormShow, which
 * puts the language file's texts over the built-in ones and reads the memory state; Timer1 then
 * repeats that reading. Activating the box also unchecks ParaTableAct in the main window.
 */
#include "app/about_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "app/main_window.h"
#include "platform/ini_file.h"
#include "platform/memory_status.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/language.h"

using namespace store;

namespace app {

TAboutBox* AboutBox = nullptr;

namespace {

QFrame* bevel(QWidget* parent, const char* name, int x, int y) {
    auto* b = ui::create<QFrame>(parent, name, {x, y, 249, 2});
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
    return b;
}

// The box's picture: a drawn drive symbol on the image list's yellow background
// colour made transparent.
QPixmap aboutPicture() {
    QPixmap pix(32, 32);
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(QColor(200, 215, 240));
    p.drawRoundedRect(4, 3, 24, 26, 3, 3);
    p.setBrush(QColor(60, 160, 80));
    p.drawRect(9, 8, 14, 7);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 22), 4, 4);
    return pix;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName("AboutBox");
    setWindowTitle("Version");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(296, 246);
    setMinimumSize(296, 245);

    Panel1 = ui::create<QFrame>(this, "Panel1", {8, 8, 281, 229});
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Image1 = ui::create<QLabel>(Panel1, "Image1", {26, 12, 41, 41});
    ProductName = ui::create<QLabel>(Panel1, "ProductName", {76, 11, 138, 44}, EditionName);
    // A condensed face at 36 pixels; where the system has none the size shrinks
    // until the name keeps clear of the version text.
    QFont big("Impact");
    big.setStyleHint(QFont::SansSerif);
    big.setPixelSize(36);
    // The label is 138 wide from x 76, so it ends at 214, just before Label3 at 216. The loop
    // stops at 12 pixels even if the name is still too wide.
    while (big.pixelSize() > 12 && QFontMetrics(big).horizontalAdvance(EditionName) > ProductName->width())
        big.setPixelSize(big.pixelSize() - 1);
    ProductName->setFont(big);
    Label3 = ui::create<QLabel>(Panel1, "Label3", {216, 32, 60, 16}, "Ver.1.0");
    Label3->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    Label2 = ui::create<QLabel>(Panel1, "Label2", {18, 66, 60, 16}, "Match for");
    I_CpuVer = ui::create<QComboBox>(Panel1, "I_CpuVer", {80, 62, 145, 21});
    I_TypeDummy = ui::create<QComboBox>(Panel1, "I_TypeDummy", {228, 62, 40, 21});
    I_TypeDummy->hide();
    Bevel1 = bevel(Panel1, "Bevel1", 16, 52);
    Bevel2 = bevel(Panel1, "Bevel2", 16, 90);
    Label1 = ui::create<QLabel>(Panel1, "Label1", {18, 106, 100, 14}, "Memory Load");
    pgsLoad = ui::create<QProgressBar>(Panel1, "pgsLoad", {120, 104, 146, 13});
    Label7 = ui::create<QLabel>(Panel1, "Label7", {18, 124, 100, 14}, "Locked memory");
    pgsPhysical = ui::create<QProgressBar>(Panel1, "pgsPhysical", {120, 122, 146, 13});
    for (QProgressBar* bar : {pgsLoad, pgsPhysical}) {
        bar->setRange(0, 100);
        bar->setTextVisible(false);
    }
    lblPhysicalTotal = ui::create<QLabel>(Panel1, "lblPhysicalTotal", {124, 140, 150, 14});
    lblPhysicalFree = ui::create<QLabel>(Panel1, "lblPhysicalFree", {124, 156, 150, 14});
    Bevel3 = bevel(Panel1, "Bevel3", 16, 174);
    Label4 = ui::create<QLabel>(Panel1, "Label4", {18, 184, 240, 14}, "All rights reserved.");
    Label6 = ui::create<QLabel>(Panel1, "Label6", {18, 202, 240, 14}, "");
    // A scratch list for FormCreate. At y 260 it lies below the final height of 245, so it needs
    // no hide().
    I_CPUverDummy = ui::create<QComboBox>(this, "I_CPUverDummy", {12, 260, 100, 21});
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    Timer1->start();
    // Must come last, since FormCreate uses the widgets made above. The timer cannot fire in
    // between, because timeouts need the event loop.
    FormCreate();
}

void TAboutBox::FormCreate() {
    // After an aborted start the catalogue is not read and the box keeps the constructor's texts
    // and size.
    if (StartAborted) return;
    Panel1->resize(Panel1->width(), 229);
    Label4->hide();
    Image1->setPixmap(aboutPicture());
    Label3->setText("Ver.1.0");
    Label6->hide();
    const QSize outer = frameGeometry().size();
    move((640 - outer.width()) / 2, 480 - (outer.height() + 402) / 2);
    // The height follows the panel: 8 + 229 + 8 = 245. The position above is worked out first,
    // from the size before this change.
    setFixedSize(width(), Panel1->y() + Panel1->height() + 8);

    // The types and CPU versions the installed catalogue knows.
    const platform::IniFile catalogue(InverterIni);
    I_TypeDummy->clear();
    I_TypeDummy->addItems(catalogue.sectionKeys("Type"));
    I_CpuVer->clear();
    // The smaller count keeps itemText(i) within the list when the catalogue has fewer types than
    // TypeCount.
    const int types = std::min(SelInverter.TypeCount, I_TypeDummy->count());
    for (int i = 0; i < types; ++i) {
        const QString type = I_TypeDummy->itemText(i);
        I_CPUverDummy->clear();
        // Each type has its own section. A type "A" with the keys "1" and "2" in "A CPU Ver" adds
        // "A:1" and "A:2".
        I_CPUverDummy->addItems(catalogue.sectionKeys(type + " CPU Ver"));
        for (int j = 0; j < I_CPUverDummy->count(); ++j) I_CpuVer->addItem(type + ":" + I_CPUverDummy->itemText(j));
    }
    I_CpuVer->setCurrentIndex(I_CpuVer->count() > 0 ? 0 : -1);
    UpdateMemoryStatus();
}

void TAboutBox::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

bool TAboutBox::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TAboutBox::FormShow() {
    // The texts and figures are current when the box opens.
    ApplyLanguage();
    UpdateMemoryStatus();
}

void TAboutBox::FormActivate() {
    // While ParaTableAct is unchecked, the main window's PopDownLoad2, PopUpLoad2 and PopParaHelp2
    // commands return without acting.
    if (Main) Main->ParaTableAct->setChecked(false);
}

void TAboutBox::Timer1Timer() { UpdateMemoryStatus(); }

void TAboutBox::ApplyLanguage() {
    // The keys do not match the widget names: Label2 reads "Label1", Label1 reads "Label2" and
    // Label7 reads "Label3".
    const ui::LanguageSection lang(LangFile, "About");
    setWindowTitle(lang.text("Form", "Version"));
    Label2->setText(lang.text("Label1", "For"));
    Label1->setText(lang.text("Label2", "Memory Load"));
    Label7->setText(lang.text("Label3", "Locked memory"));
}

void TAboutBox::UpdateMemoryStatus() {
    const platform::MemoryStatus m = platform::QueryMemoryStatus();
    // QProgressBar ignores a value outside its range, so a load above 100 is capped or the bar
    // would keep its old value.
    pgsLoad->setValue(int(std::min<quint32>(m.memoryLoad, 100)));
    int used = 0;
    if (m.totalPhysical > 0) {
        // The values are unsigned: without the cap, a free figure above the total would wrap to a
        // huge number. With 8000 in total and 2000 free, used is 75. A total of zero skips the
        // division and leaves 0.
        const quint64 avail = std::min(m.availPhysical, m.totalPhysical);
        used = int(double(m.totalPhysical - avail) * 100.0 / double(m.totalPhysical));
    }
    pgsPhysical->setValue(used);
    // Shifting by 10 divides by 1024 and drops the remainder, so 8388608 shows as 8192 KB.
    lblPhysicalTotal->setText(QString::number(m.totalPhysical >> 10) + " KB Total");
    lblPhysicalFree->setText(QString::number(m.availPhysical >> 10) + " KB Free");
}

}  // namespace app
