#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "connection/startup_dialog.h"
#include "platform/ini_file.h"
#include "store/data_form.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "store/type_loader.h"
#include "table/parameter_table.h"
#include "ui/components.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"
#include "table/dialog_state.h"

using namespace connection;
using namespace table;
using namespace store;

namespace app {

TMain* Main = nullptr;

namespace {

QIcon lineIcon(int image) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = image == 2 ? QColor(0, 170, 0) : image == 0 ? QColor(200, 0, 0) : QColor(128, 128, 128);
    p.setBrush(colour);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pm);
}

}  // namespace

TMain::TMain(QWidget* owner) : QMainWindow(owner) {
    setObjectName("Main");
    setWindowTitle("QDT284W");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(639, DialogTopOffset);

    ToolBar1 = ui::create<QToolBar>(this, "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    addToolBar(ToolBar1);
    ToolBline = ui::create<QToolButton>(this, "ToolBline");
    ToolBline->setToolTip("Communication Check");
    ToolBline->setIcon(lineIcon(1));
    ToolBar1->addWidget(ToolBline);

    auto* hiddenHost = ui::create<QWidget>(this, "HiddenComponents");
    hiddenHost->hide();
    Label4 = ui::create<QLabel>(hiddenHost, "Label4");
    Label4->setText("----");
    cbPrinter = ui::create<QComboBox>(hiddenHost, "cbPrinter");
    FileBuffer1 = ui::create<ui::Memo>(hiddenHost, "FileBuffer1");
    FileBuffer2 = ui::create<ui::Memo>(hiddenHost, "FileBuffer2");
    FileBuffer3 = ui::create<ui::Memo>(hiddenHost, "FileBuffer3");
    FileBuffer4 = ui::create<ui::Memo>(hiddenHost, "FileBuffer4");
    // The wizard's step result: 0 Next, 1 Back, 2 Cancel.
    RadioGroup1 = ui::create<ui::RadioGroup>(hiddenHost, "RadioGroup1", {0, 0, 200, 40}, "WizBtnSlct");
    RadioGroup1->setItems({"Next", "Back", "Cancel"}, 3);
    DBVsbl = ui::create<QCheckBox>(hiddenHost, "DBVsbl");
    DBVsbl->setText("DBVsbl");
    ParaTableAct = ui::create<QCheckBox>(hiddenHost, "ParaTableAct");
    ParaTableAct->setText("Parameter Table Active");
    CommentsChk = ui::create<QCheckBox>(hiddenHost, "CommentsChk");
    CommentsChk->setText("Print Comments Check");
    CommentsBuff = ui::create<QLineEdit>(hiddenHost, "CommentsBuff");
    CapPara = ui::create<QComboBox>(hiddenHost, "CapPara");
    CapParaR = ui::create<QComboBox>(hiddenHost, "CapParaR");
    ListBuff = ui::create<QComboBox>(hiddenHost, "ListBuff");

    Main = this;
    ui::registerMainWindow(this, DialogTopOffset);
    // The working folder: the current directory (the entry has made it so).
    SetWorkingFolder(QDir::currentPath());
    FormCreate();
}

void TMain::SetLineImage(int image) {
    if (image == lineImage_) return;
    lineImage_ = image;
    ToolBline->setIcon(lineIcon(image));
    ToolBline->setProperty("imageIndex", image);
    // The thread blocks during a transaction: show "busy" now, not after it.
    if (image == 2) ToolBline->repaint();
}

void TMain::FormCreate() {
    move(0, 0);
    resize(639, DialogTopOffset);
    setMaximumHeight(DialogTopOffset);
    platform::IniFile settings(ProductIni);
    // First run (no languages listed): the installed languages, those whose files
    // are in the folder "lng", English first, without decimal comma. Offering a
    // language whose file is missing would only end the start.
    if (settings.sectionKeys("Language").isEmpty()) {
        QStringList names = QDir(LngDir).entryList({"*.ini"}, QDir::Files, QDir::Name);
        for (QString& n : names) n.chop(4);
        names.removeIf([](const QString& n) { return n.compare("English", Qt::CaseInsensitive) == 0; });
        settings.writeInteger("Language", "English", 0);
        for (const QString& n : names) settings.writeInteger("Language", n, 0);
    }
    StartInteractive();
}

void TMain::ReadFilePaths() {
    const platform::IniFile settings(ProductIni);
    SavePath = settings.readString("File", "SavePath", AppDir);
    LoadPath = settings.readString("File", "LoadPath", AppDir);
    SaveName.clear();
    CurFileName.clear();
}

void TMain::StartInteractive() {
    do {
        restartPending_ = false;
        ReadFilePaths();
        type = new Ttype(this);
        ui::showModal(type);
        delete type;
        type = nullptr;
        BlindMode = false;
        BlindCount = 0;
        delete Parameters;
        Parameters = new TParameters(this);
        LoadInvFile();
        if (StartAborted) return;
        LoadCapFile();
        if (StartAborted) return;
        BuildUserParams();
    } while (restartPending_);
    setWindowTitle(EditionName + " " + SelInverter.Type + SelInverter.Capacity + " (CPU Ver." +
                   SelInverter.CpuVersion + ")");
    DisplayRange = LastUserIndex;
}

void TMain::LoadInvFile() { LoadTypeData(); }

void TMain::LoadCapFile() {
    QStringList capPara, capParaR;
    LoadCapacityData(capPara, capParaR);
    CapPara->clear();
    CapPara->addItems(capPara);
    CapParaR->clear();
    CapParaR->addItems(capParaR);
}

void TMain::BuildUserParams() {
    // A DIndex that is not a number: the start runs again from the start-up dialog.
    if (BuildValueGrid() == BuildResult::DataError) restartPending_ = true;
}

int TMain::FindParaIndex(const QString& comNo) { return ::FindParaIndex(comNo); }

QString TMain::ResolveParaDefault(const QString& comNo, int index, QString& out) {
    return ::ResolveParaDefault(comNo, index, out);
}

void TMain::SplitCsvLine(const QString& line, QStringList& fields) { fields = ::SplitCsvLine(line); }

void TMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMain::FormShow() {
    if (StartAborted) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    if (Parameter) Parameter->show();
}

}  // namespace app
