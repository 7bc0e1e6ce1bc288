/*
 * Builds the program's main window and carries out the whole start inside its constructor. Menus,
 * tool bar and hidden state-holding widgets are made first; then FormCreate either loads the
 * parameter file named in CommandLineFile or runs the start-up dialog. Both ways fill a fresh
 * Parameters object from the chosen type and capacity data, and the file way then writes the
 * file's values into its store. Failures are recorded in StartAborted and restartPending_ instead
 * of being thrown, and the first show event either ends the program or translates and enables the
 * finished menus. Afterwards the methods mostly keep menu items and tool buttons in step with the
 * parameter table window and the link.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QResource>
#include <QShowEvent>
#include <QTimer>

#include "connection/comm_setup.h"
#include "link/link_state.h"
#include "connection/environment_options.h"
#include "connection/startup_dialog.h"
#include "platform/ini_file.h"
#include "platform/path_lookup.h"
#include "platform/text_file.h"
#include "table/data_form.h"
#include "store/para_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/type_loader.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "table/parameter_file.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/hourglass.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"
#include "ui/qt_translations.h"

using namespace connection;
using namespace table;
using namespace store;

namespace app {

// Main is set in the constructor before FormCreate runs. CommandLineFile and ProgramDir are read
// during that same construction, so they must hold their values before a TMain is created; an
// empty ProgramDir stands for the folder of the executable.
TMain* Main = nullptr;
QString CommandLineFile;
QString ProgramDir;

namespace {

// The images of the tool buttons and menu items: small drawn glyphs.
QIcon lineIcon(int image) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Image 2 is green, image 0 red, and every other index grey. An index that comes here as the
    // fallback of imageIcon, such as 3, therefore gives a grey disc.
    const QColor colour = image == 2 ? QColor(0, 170, 0) : image == 0 ? QColor(200, 0, 0) : QColor(128, 128, 128);
    p.setBrush(colour);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pm);
}

// The lettered images (a white letter on a rounded square coloured by the
// command's group) are among the program's resources, named by their index: 16 x 16
// pixels of four bytes each (red, green, blue, alpha), row by row.
QIcon imageIcon(int image) {
    const QResource pixels(QStringLiteral(":/icons/%1.rgba").arg(image));
    // The bytes are handed to QImage as they are, so they must be exactly 16 * 16 * 4 = 1024 and
    // not compressed. A resource that fails either test gives the drawn glyph instead of a read
    // past its end.
    if (!pixels.isValid() || pixels.size() != 16 * 16 * 4 || pixels.compressionAlgorithm() != QResource::NoCompression)
        return lineIcon(image);
    // QImage only wraps the resource's bytes here and does not own them.
    return QIcon(QPixmap::fromImage(QImage(pixels.data(), 16, 16, 16 * 4, QImage::Format_RGBA8888)));
}

// Surrounding blanks are accepted, so " 3 " gives 3. On failure out is overwritten with 0, so
// callers must look at the result before using it.
bool parseInt(const QString& text, int& out) {
    bool ok = false;
    out = text.trimmed().toInt(&ok);
    return ok;
}

bool containsNoCase(const QStringList& list, const QString& name) {
    return list.contains(name, Qt::CaseInsensitive);
}

}  // namespace

// The order of the calls matters: BuildToolBar connects buttons to actions made by BuildMenus, and
// FormCreate fills widgets made by BuildHiddenComponents. FormCreate comes last because it may run
// a modal dialog and load all type data before the constructor returns.
TMain::TMain(QWidget* owner) : QMainWindow(owner) {
    setObjectName("Main");
    setWindowTitle("QDT284W");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Together with the maximum height set in FormCreate this fixes the height at DialogTopOffset,
    // while the width can still grow.
    setMinimumSize(639, DialogTopOffset);

    BuildMenus();
    BuildToolBar();
    ConnectFileAndTransferCommands();
    ConnectCommands();
    ConnectLaunchers();
    BuildHiddenComponents();
    // The filters name the extensions the files really have.
    OpenDialog1 = {"Parameter Data(*.hqdt)|*.hqdt|All Files(*.*)|*.*", "hqdt"};
    SaveDialog1 = {"Parameter Data(*.hqdt)|*.hqdt|Parameter Table Data(*.csv)|*.csv", "hqdt"};
    OpenDialog2 = {"Inverter Type Data(*.inv)|*.inv|Inverter Capacity Data(*.cap)|*.cap|All Files(*.*)|*.*",
                   "tbl"};

    Main = this;
    ui::registerMainWindow(this, DialogTopOffset);
    // A help that cannot be shown is said so in the chosen language.
    ui::setHelpFailureTexts([] {
        // LangFile is read when the lambda is called, so the language settled later in the start
        // is the one used.
        const ui::LanguageSection help(LangFile, QStringLiteral("Help"));
        return ui::HelpFailureTexts{help.text(QStringLiteral("NotShown"), QString()), MsgCaption};
    });
    // The working folder: the current directory (the entry has made it so).
    SetWorkingFolder(QDir::currentPath());
    FormCreate();
}

// Creates each action with its English caption and enters the translatable ones in menuKeys_,
// which ApplyLanguage walks later. An item added here without an entry there keeps its English
// caption.
void TMain::BuildMenus() {
    MainMenu1 = ui::create<QMenuBar>(this, "MainMenu1");
    setMenuBar(MainMenu1);
    const auto menu = [](QWidget* parent, const char* name, const QString& caption) {
        auto* m = ui::create<QMenu>(parent, name);
        m->setTitle(caption);
        // The menu and its action in the parent get the same object name, so either can be found
        // by it.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        // The cast gives null when the parent is itself a menu, as for StdSgl inside ParaStd; the
        // new menu then becomes a submenu.
        if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(m);
        else static_cast<QMenu*>(parent)->addMenu(m);
        return m;
    };
    const auto item = [this](QMenu* m, const char* name, const QString& caption, const QKeySequence& key = {}) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        m->addAction(a);
        return a;
    };
    const auto separator = [](QMenu* m, const char* name) {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };

    FileMenu = menu(MainMenu1, "FileMenu", "Files");
    ParaMakeNew = item(FileMenu, "ParaMakeNew", "New", QKeySequence(Qt::CTRL | Qt::Key_N));
    ParaOpen = item(FileMenu, "ParaOpen", "Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    ParaSaveOverWrite = item(FileMenu, "ParaSaveOverWrite", "Save");
    ParaSaveChangeName = item(FileMenu, "ParaSaveChangeName", "Save As");
    N1 = separator(FileMenu, "N1");
    PrinterSetup = item(FileMenu, "PrinterSetup", "Printer Setup");
    // Stays hidden for good in this code, and so has no entry in menuKeys_.
    PrinterSetup->setVisible(false);
    PrintSetup = item(FileMenu, "PrintSetup", "Page Setup");
    Print = item(FileMenu, "Print", "Print");
    N2 = separator(FileMenu, "N2");
    RS232C1 = item(FileMenu, "RS232C1", "RS-232C Setup");
    N3 = separator(FileMenu, "N3");
    ToolsEnd = item(FileMenu, "ToolsEnd", "Exit");

    ParameterMenu = menu(MainMenu1, "ParameterMenu", "Parameter");
    ParameterEditor = item(ParameterMenu, "ParameterEditor", "Parameter Table");
    N4 = separator(ParameterMenu, "N4");
    PopUndo2 = item(ParameterMenu, "PopUndo2", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopRedo2 = item(ParameterMenu, "PopRedo2", "Redo", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    N5 = separator(ParameterMenu, "N5");
    PopCopy2 = item(ParameterMenu, "PopCopy2", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    N6 = separator(ParameterMenu, "N6");
    DownLoad = item(ParameterMenu, "DownLoad", "Parameter Import");
    UpLoad = item(ParameterMenu, "UpLoad", "Parameter Export");
    N7 = separator(ParameterMenu, "N7");
    PopDownLoad2 = item(ParameterMenu, "PopDownLoad2", "Selected Parameter Import", QKeySequence(Qt::Key_F3));
    PopUpLoad2 = item(ParameterMenu, "PopUpLoad2", "Selected Parameter Export", QKeySequence(Qt::Key_F2));
    N14 = separator(ParameterMenu, "N14");
    PopComp = item(ParameterMenu, "PopComp", "Parameter Compare");
    N8 = separator(ParameterMenu, "N8");
    PopChgDisp2 = item(ParameterMenu, "PopChgDisp2", "'Changed' Only");
    PopChgDisp2->setCheckable(true);
    N9 = separator(ParameterMenu, "N9");
    PopSlct2 = item(ParameterMenu, "PopSlct2", "Select", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopSlctUnlock2 = item(ParameterMenu, "PopSlctUnlock2", "Select Off", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    PopBlind2 = item(ParameterMenu, "PopBlind2", "Blind");
    PopBlind2->setCheckable(true);
    PopDisp2 = item(ParameterMenu, "PopDisp2", "All Parameters");
    N10 = separator(ParameterMenu, "N10");
    PopHexDisp2 = item(ParameterMenu, "PopHexDisp2", "Hex.");
    PopDecDisp2 = item(ParameterMenu, "PopDecDisp2", "Dec.");
    N11 = separator(ParameterMenu, "N11");
    PopDef2 = item(ParameterMenu, "PopDef2", "Shipment");
    N12 = separator(ParameterMenu, "N12");
    PopParaHelp2 = item(ParameterMenu, "PopParaHelp2", "Show Parameter Help", QKeySequence(Qt::Key_F10));
    N13 = separator(ParameterMenu, "N13");
    PopFind2 = item(ParameterMenu, "PopFind2", "Find", QKeySequence(Qt::CTRL | Qt::Key_F));

    ParaStd = menu(MainMenu1, "ParaStd", "Standard Setting");
    StdWiz = item(ParaStd, "StdWiz", "Easy Setting");
    StdSgl = menu(ParaStd, "StdSgl", "Individual Setting");
    StdMot = item(StdSgl, "StdMot", "Motor information setting");
    StdInv = item(StdSgl, "StdInv", "Operation and frequency command mode setting");
    StdTf1 = item(StdSgl, "StdTf1", "Acc./dec. time and run frequency setting");
    StdTfPs = item(StdSgl, "StdTfPs", "Preset-speed setting");
    StdDisp = item(StdSgl, "StdDisp", "Status monitor setting");
    StdMet = item(StdSgl, "StdMet", "Meter setting");
    StdKey = item(StdSgl, "StdKey", "Panel operation setting");
    StdDB = item(StdSgl, "StdDB", "DC injection braking setting");
    StdPB = item(StdSgl, "StdPB", "Dynamic braking setting");
    StdTriples = item(StdSgl, "StdTriples", "Tripless setting");

    ParaAdv = menu(MainMenu1, "ParaAdv", "Advanced setting");
    AdvMot = item(ParaAdv, "AdvMot", "Torque up setting (vector control)");
    AdvTune = item(ParaAdv, "AdvTune", "Auto tuning");
    AdvSE = item(ParaAdv, "AdvSE", "Control characteristic setting");
    AdvJog = item(ParaAdv, "AdvJog", "Jogging operation setting");
    AdvTf2 = item(ParaAdv, "AdvTf2", "Acc./dec. #1,2,3,4 selection setting");
    AdvCI = item(ParaAdv, "AdvCI", "Commercial/inverter switching setting");
    AdvPID = item(ParaAdv, "AdvPID", "PID control setting");
    AdvFB = item(ParaAdv, "AdvFB", "Speed feedback control setting");
    AdvTrq = item(ParaAdv, "AdvTrq", "Torque control setting");
    AdvDrp = item(ParaAdv, "AdvDrp", "Drooping control setting");
    AdvOR = item(ParaAdv, "AdvOR", "Over-ride control setting");
    AdvPat = item(ParaAdv, "AdvPat", "Pattern run setting");
    AdvRep1 = item(ParaAdv, "AdvRep1", "KRM2 replacement setting");

    // This is an action placed directly on the menu bar, without a drop-down menu, so a click on
    // it triggers at once.
    ParaTb = new QAction("Terminal setting", this);
    ParaTb->setObjectName("ParaTb");
    MainMenu1->addAction(ParaTb);

    option = menu(MainMenu1, "option", "Tools");
    MMItoolsSetting = item(option, "MMItoolsSetting", "Environment Options");
    MMIMt = item(option, "MMIMt", "Maintenance Mode");
    Help1 = menu(MainMenu1, "Help1", "Help");
    MMItoolsHelp = item(Help1, "MMItoolsHelp", "Contents");
    Version = item(Help1, "Version", "About QDT284W");

    connect(ParameterEditor, &QAction::triggered, this, &TMain::ParameterEditorClick);
    connect(ToolsEnd, &QAction::triggered, this, &QWidget::close);

    // The language keys of the menu items, in the order they are read.
    menuKeys_ = {{"Menu1", FileMenu->menuAction()}, {"Menu11", ParaMakeNew}, {"Menu12", ParaOpen},
                 {"Menu13", ParaSaveOverWrite}, {"Menu14", ParaSaveChangeName}, {"Menu16", PrintSetup},
                 {"Menu17", Print}, {"Menu18", RS232C1}, {"Menu19", ToolsEnd},
                 {"Menu2", ParameterMenu->menuAction()}, {"Menu21", ParameterEditor}, {"Menu22", PopUndo2},
                 {"Menu23", PopRedo2}, {"Menu24", PopCopy2}, {"Menu25", DownLoad}, {"Menu26", UpLoad},
                 {"Menu27", PopDownLoad2}, {"Menu28", PopUpLoad2}, {"Menu2j", PopComp}, {"Menu29", PopChgDisp2},
                 {"Menu2a", PopSlct2}, {"Menu2b", PopSlctUnlock2}, {"Menu2c", PopBlind2}, {"Menu2d", PopDisp2},
                 {"Menu2e", PopHexDisp2}, {"Menu2f", PopDecDisp2}, {"Menu2g", PopDef2}, {"Menu2h", PopParaHelp2},
                 {"Menu2i", PopFind2}, {"Menu3", ParaStd->menuAction()}, {"Menu31", StdWiz},
                 {"Menu32", StdSgl->menuAction()}, {"Menu33", StdMot}, {"Menu34", StdInv}, {"Menu35", StdTf1},
                 {"Menu36", StdTfPs}, {"Menu37", StdDisp}, {"Menu38", StdMet}, {"Menu39", StdKey}, {"Menu3a", StdDB},
                 {"Menu3b", StdPB}, {"Menu3c", StdTriples}, {"Menu4", ParaAdv->menuAction()}, {"Menu41", AdvMot},
                 {"Menu42", AdvTune}, {"Menu43", AdvSE}, {"Menu44", AdvJog}, {"Menu45", AdvTf2}, {"Menu46", AdvCI},
                 {"Menu47", AdvPID}, {"Menu48", AdvFB}, {"Menu49", AdvTrq}, {"Menu4a", AdvDrp}, {"Menu4b", AdvOR},
                 {"Menu4c", AdvPat}, {"Menu4d", AdvRep1}, {"Menu5", ParaTb}, {"Menu6", option->menuAction()},
                 {"Menu61", MMItoolsSetting}, {"Menu62", MMIMt}, {"Menu7", Help1->menuAction()},
                 {"Menu71", MMItoolsHelp}, {"Menu72", Version}};
}

// Icons are built on first use and kept by index, so a tool button and the menu item with the same
// image share one icon and the resource is read once.
QIcon TMain::ImageIcon(int image) {
    auto it = imageIcons_.constFind(image);
    if (it == imageIcons_.constEnd()) it = imageIcons_.insert(image, imageIcon(image));
    return *it;
}

// Needs the actions from BuildMenus, since the buttons only forward their clicks to them. It also
// sets the English hints, which serve as defaults when ApplyLanguage looks up the translations.
void TMain::BuildToolBar() {
    ToolBar1 = ui::create<QToolBar>(this, "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(ToolBar1);
    const auto button = [this](const char* name, int image, QAction* item) {
        auto* b = ui::create<QToolButton>(ToolBar1, name);
        b->setIcon(ImageIcon(image));
        // The index is kept as a property because a QIcon cannot tell which image it was made
        // from.
        b->setProperty("imageIndex", image);
        b->setFixedHeight(23);
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        // A tool button shares the handler of its menu item.
        if (item) connect(b, &QToolButton::clicked, item, &QAction::trigger);
        return b;
    };
    const auto separator = [this](const char* name) {
        QAction* s = ToolBar1->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    // No menu item stands behind this button, so it gets its own handler below. The icon set by
    // the helper is replaced at once, because the line lamp is drawn by lineIcon and starts as
    // image 1, grey.
    ToolBline = button("ToolBline", 0, nullptr);
    ToolBline->setIcon(lineIcon(1));
    ToolBline->setProperty("imageIndex", 1);
    connect(ToolBline, &QToolButton::clicked, this, &TMain::ToolBlineClick);
    ToolButton1 = separator("ToolButton1");
    ToolBnew = button("ToolBnew", 3, ParaMakeNew);
    ToolBopen = button("ToolBopen", 4, ParaOpen);
    ToolBsavas = button("ToolBsavas", 5, ParaSaveOverWrite);
    ToolBsav = button("ToolBsav", 7, ParaSaveChangeName);
    ToolBprinter = button("ToolBprinter", 12, PrintSetup);
    ToolBprint = button("ToolBprint", 14, Print);
    ToolBrs = button("ToolBrs", 16, RS232C1);
    ToolButton12 = separator("ToolButton12");
    ToolBTable = button("ToolBTable", 33, ParameterEditor);
    ToolBundo = button("ToolBundo", 17, PopUndo2);
    ToolBredo = button("ToolBredo", 19, PopRedo2);
    ToolBpr = button("ToolBpr", 8, DownLoad);
    ToolBpw = button("ToolBpw", 10, UpLoad);
    ToolBpsr = button("ToolBpsr", 23, PopDownLoad2);
    ToolBpsw = button("ToolBpsw", 25, PopUpLoad2);
    ToolBpcp = button("ToolBpcp", 34, PopComp);
    ToolBfind = button("ToolBfind", 21, PopFind2);
    ToolButton6 = separator("ToolButton6");
    ToolBop = button("ToolBop", 31, MMItoolsSetting);
    ToolButton14 = separator("ToolButton14");
    ToolBhelp = button("ToolBhelp", 32, MMItoolsHelp);

    // The order must match the hints array below, as the two are paired by index: entry 15 is
    // ToolB21 with "Parameter Comparison", although its key number is out of sequence.
    toolKeys_ = {{"ToolB1", ToolBline},   {"ToolB2", ToolBnew},    {"ToolB3", ToolBopen},   {"ToolB4", ToolBsavas},
                 {"ToolB5", ToolBsav},    {"ToolB6", ToolBprinter}, {"ToolB7", ToolBprint}, {"ToolB8", ToolBrs},
                 {"ToolB9", ToolBTable},  {"ToolB10", ToolBundo},  {"ToolB11", ToolBredo},  {"ToolB12", ToolBpr},
                 {"ToolB13", ToolBpw},    {"ToolB14", ToolBpsr},   {"ToolB15", ToolBpsw},   {"ToolB21", ToolBpcp},
                 {"ToolB16", ToolBfind},  {"ToolB19", ToolBop},    {"ToolB20", ToolBhelp}};
    const char* hints[] = {"Communication Check", "New", "Open", "Save", "Save As", "Page Setup", "Preview and Print",
                           "RS-232C Setup", "Parameter Table", "Undo", "Redo", "Parameter Import", "Parameter Export",
                           "Selected Parameter Import", "Selected Parameter Export", "Parameter Comparison", "Find",
                           "Environment Options", "Help"};
    // The loop runs over toolKeys_, so a key added without a hint would read past the end of
    // hints.
    for (size_t i = 0; i < toolKeys_.size(); ++i) toolKeys_[i].second->setToolTip(QString::fromLatin1(hints[i]));
}

// These widgets are never seen; they serve as named storage. FileBuffer4 holds the lines of the
// file being opened, ListBuff a list of names, CapPara and CapParaR the capacity data, and
// CommentsChk with CommentsBuff the comment. They hang on a hidden host, so showing the main
// window does not bring them up.
void TMain::BuildHiddenComponents() {
    auto* hiddenHost = ui::create<QWidget>(this, "HiddenComponents");
    hiddenHost->hide();
    Label4 = ui::create<QLabel>(hiddenHost, "Label4");
    Label4->setText("----");
    cbPrinter = ui::create<QComboBox>(hiddenHost, "cbPrinter");
    FileBuffer1 = ui::create<ui::Memo>(hiddenHost, "FileBuffer1");
    FileBuffer2 = ui::create<ui::Memo>(hiddenHost, "FileBuffer2");
    FileBuffer3 = ui::create<ui::Memo>(hiddenHost, "FileBuffer3");
    FileBuffer4 = ui::create<ui::Memo>(hiddenHost, "FileBuffer4");
    for (ui::Memo* m : {FileBuffer1, FileBuffer2, FileBuffer3, FileBuffer4}) m->setLineWrapMode(QPlainTextEdit::NoWrap);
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
}

// The key must match exactly, including case. An unknown key gives null, which the caller has to
// test.
QAction* TMain::MenuItemOfKey(const QString& key) const {
    for (const auto& [k, a] : menuKeys_)
        if (k == key) return a;
    return nullptr;
}

QToolButton* TMain::ToolButtonOfKey(const QString& key) const {
    for (const auto& [k, b] : toolKeys_)
        if (k == key) return b;
    return nullptr;
}

// Sets the lamp to 0 red, 2 green or another index for grey. An unchanged image returns early and
// so also leaves the hint as it was.
void TMain::SetLineImage(int image) {
    if (image == lineImage_) return;
    lineImage_ = image;
    ToolBline->setIcon(lineIcon(image));
    ToolBline->setProperty("imageIndex", image);
    // The hint depends on the image, since image 0 adds a second line, so it follows each change.
    ShowLineHint();
    // The thread blocks during a transaction: show "busy" now, not after it.
    if (image == 2) ToolBline->repaint();
}

// Chooses between the two ways to start. A file on the command line excludes the dialog
// altogether: if the file is refused, the start ends and does not fall back to StartInteractive.
void TMain::FormCreate() {
    move(0, 0);
    resize(639, DialogTopOffset);
    // Equals the minimum height from the constructor, which makes the height fixed.
    setMaximumHeight(DialogTopOffset);
    // Save needs a file name: only a start from a file gives one.
    ParaSaveOverWrite->setEnabled(false);
    ToolBsavas->setEnabled(false);
    if (!CommandLineFile.isEmpty()) {
        StartFromFile(CommandLineFile);
        return;
    }
    platform::IniFile settings(ProductIni);
    // First run (no languages listed): the installed languages, those whose files
    // are in the folder "lng", English first, without decimal comma. Offering a
    // language whose file is missing would only end the start.
    if (settings.sectionKeys("Language").isEmpty()) {
        QStringList names = QDir(LngDir).entryList({"*.ini"}, QDir::Files, QDir::Name);
        // Cuts off ".ini", so "German.ini" is listed as "German".
        for (QString& n : names) n.chop(4);
        // English is taken out, whatever its spelling, because it is written separately as the
        // first entry; otherwise it could be listed twice.
        names.removeIf([](const QString& n) { return n.compare("English", Qt::CaseInsensitive) == 0; });
        // The value of each entry is the decimal comma flag that StartFromFile reads back with
        // readBool; 0 means a decimal point.
        settings.writeInteger("Language", "English", 0);
        for (const QString& n : names) settings.writeInteger("Language", n, 0);
    }
    StartInteractive();
}

// Shows why the file is not accepted and marks the start as failed. It does not stop the caller,
// which must return straight after it; FormShow then sees StartAborted and quits.
void TMain::refuseFile(const QString& caption) {
    // No language file is loaded yet: the text and caption are built in.
    ui::messageBox("Data is incorrect.", caption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    StartAborted = true;
}

// Checks the file's name and header first, then sets the global selection from it, loads the type
// and capacity data, and reads the values last. A refusal before the selection is set leaves
// SelInverter and the language names untouched.
void TMain::StartFromFile(const QString& argument) {
    // The working folder is the program's own: the folder of the program file when
    // it holds the data folders, else the data folder installed beside it.
    const QString programDir = ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramDir;
    QString work = QDir::cleanPath(programDir);
    const QDir pd(programDir);
    // If neither layout is found, the program folder itself stays the working folder.
    if (!(pd.exists("dat") && pd.exists("lng")) && QFileInfo(pd.filePath("data")).isDir())
        work = QDir::cleanPath(pd.filePath("data"));
    SetWorkingFolder(work);

    platform::IniFile settings(ProductIni);
    const QStringList languages = settings.sectionKeys("Language");
    // Holds the languages for now and is refilled with the type names once the header has been
    // accepted.
    ListBuff->clear();
    ListBuff->addItems(languages);

    const QFileInfo fi(argument);
    const QString name = fi.fileName();
    // Only the end of the file name is put in capitals, so ParaFileExt has to be in capitals for a
    // match. Names shorter than the extension are refused.
    if (name.size() < ParaFileExt.size() || name.right(ParaFileExt.size()).toUpper() != ParaFileExt) {
        refuseFile("Confirmation (File-type error )");
        return;
    }
    LoadPath = fi.absolutePath();
    CurFileName = name;
    CurrentFolder = LoadPath;
    QList<QByteArray> raw;
    QStringList lines;
    // If the file cannot be read, lines stays empty and the header test below refuses it. Whether
    // the last line was ended is kept for ReadFileValues, which asks about it later.
    if (platform::readLines(fi.absoluteFilePath(), raw, &fileLastLineEnded_))
        for (const QByteArray& l : raw) lines << QString::fromUtf8(l);
    FileBuffer4->setLines(lines);
    // The header takes eight lines: the mark, type, capacity, CPU version, language, comment,
    // blind flag and blind count, at indexes 0 to 7. Data begin at index 8. value(0) gives an
    // empty string for an empty list, so the first test needs no size check of its own.
    if (lines.value(0) != QLatin1String("###") || lines.size() < 8) {
        refuseFile("Confirmation (Data error)");
        return;
    }
    const QString type = lines[1], capacity = lines[2], cpu = lines[3], language = lines[4];
    // The language must be one of the installed ones; the file's own spelling
    // names the language file.
    if (!containsNoCase(languages, language) || !platform::isPlainName(language)) {
        refuseFile("Confirmation (Language error )");
        return;
    }
    // Type, capacity and CPU version become folder and file names: only names the
    // catalogue lists are taken.
    const platform::IniFile catalogue(InverterIni);
    const QStringList types = catalogue.sectionKeys("Type");
    // All parts must fit together: the capacity and CPU version are looked up in the sections of
    // this very type, and the data folder must exist. For a type "A" with CPU version "100" that
    // folder is "A(100)" under "dat"; an empty result from dataPath counts as not found.
    if (!containsNoCase(types, type) || !platform::isPlainName(type) ||
        !containsNoCase(catalogue.sectionKeys(type), capacity) || !platform::isPlainName(type + capacity + ".cap") ||
        !containsNoCase(catalogue.sectionKeys(type + " CPU Ver"), cpu) ||
        platform::dataPath(JoinPath(AppDir, "dat"), type + "(" + cpu + ")").isEmpty()) {
        refuseFile("Confirmation (Data error)");
        return;
    }
    int blindFlag = 0, blindCount = 0;
    // Both lines must be whole numbers. Any flag other than 0 turns blind mode on, while a
    // negative count is refused.
    if (!parseInt(lines[6], blindFlag) || !parseInt(lines[7], blindCount) || blindCount < 0) {
        refuseFile("Confirmation (Data error)");
        return;
    }

    // This exact text in the comment line means that there is no comment; anything else, even an
    // empty line, is taken as the comment and ticks the box.
    if (lines[5] == QLatin1String("No Comments.")) {
        CommentsChk->setChecked(false);
        CommentsBuff->clear();
    } else {
        CommentsChk->setChecked(true);
        CommentsBuff->setText(lines[5]);
    }
    BlindMode = blindFlag != 0;
    BlindCount = blindCount;

    ListBuff->clear();
    ListBuff->addItems(types);
    SelInverter.TypeCount = static_cast<int>(types.size());
    SelInverter.Type = type;
    SelInverter.Capacity = capacity;
    SelInverter.CpuVersion = cpu;
    LangName = language;
    // The first three letters pick the language variant of the type's files: "English" gives
    // "Eng", and so a type file ending in "(Eng).ini".
    LangPrefix = language.left(3);
    ui::ApplyQtLanguage(LangName);
    VoltageClass = VoltageClassOf(capacity);
    MotorKwText = MotorKwOf(capacity);
    DecimalComma = settings.readBool("Language", LangName, false);
    // Finds the language's place in the settings list, counted from 0, to store it as the default.
    // With English and German listed, a German file gives 1. The check above has already proved
    // that a match exists.
    int position = 0;
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].compare(language, Qt::CaseInsensitive) == 0) position = i;
    settings.writeInteger("Default", "LangNo", position);

    LangFile = platform::dataPath(LngDir, LangName + ".ini");
    AppHelp = platform::dataPath(AppDir, EditionName + "(" + LangPrefix + ").hlp");
    TypeDir = platform::dataPath(JoinPath(AppDir, "dat"), type + "(" + cpu + ")");
    CapDir = TypeDir;
    TypeIni = platform::dataPath(TypeDir, type + "(" + LangPrefix + ").ini");
    TypeHelp = platform::dataPath(TypeDir, type + "(" + LangPrefix + ").hlp");

    // The loaders below need a fresh object, and ReadFileValues later writes into its store. The
    // old one must be deleted first, because it would otherwise live on as a child of the window.
    delete Parameters;
    Parameters = new TParameters(this);
    LoadInvFile();
    if (StartAborted) return;
    LoadCapFile();
    if (StartAborted) return;
    BuildUserParams();
    if (restartPending_) {
        // The type data are unusable: the file cannot be loaded over them.
        StartAborted = true;
        return;
    }
    SavePath = AppDir;
    SaveName.clear();
    const QString inverterCaption =
        EditionName + " " + SelInverter.Type + SelInverter.Capacity + " (CPU Ver." + SelInverter.CpuVersion + ")";
    setWindowTitle(inverterCaption);
    DisplayRange = LastUserIndex;

    // A false here does not abort the start. The window opens with the type's data, the title
    // lacks the file name and Save stays disabled.
    if (!ReadFileValues()) return;
    setWindowTitle(inverterCaption + " " + Msg(1) + CurFileName + " (" + type + capacity + ")");
    ParaSaveOverWrite->setEnabled(true);
    ToolBsavas->setEnabled(true);
    // The raw lines are no longer needed once their values are in the store.
    FileBuffer4->clearLines();
}

// Moves the data lines from FileBuffer4 into the rows of Parameters->Store. It needs the type data
// to be loaded, because each parameter number is looked up there, and returns true only when every
// line was accepted.
bool TMain::ReadFileValues() {
    // Asked once the file's language and type are loaded: the box speaks the
    // file's language. Not wanted, nothing of the data is taken, as when a line
    // stops the reading.
    if (!fileLastLineEnded_ && !table::ConfirmCutShortFile(JoinPath(CurrentFolder, CurFileName))) return false;
    // Set after the question, so that the box is not answered under a busy cursor.
    ui::HourglassCursor wait;
    ParaStore& s = *Parameters->Store;
    static const QString zero = QStringLiteral("0");
    ParaFileHeader header;
    header.firstDataLine = 8;
    QList<QByteArray> raw;
    // The limit covers data lines only, so the eight header lines are added to it. The header
    // lines are copied too, because firstDataLine is an index into the complete list.
    const int count = std::min(FileBuffer4->lineCount(), header.firstDataLine + MaxParaFileDataLines);
    raw.reserve(count);
    for (int n = 0; n < count; ++n) raw << FileBuffer4->line(n).toUtf8();
    // The same lines as Open reads, up to the same limit.
    for (const ParaFileLine& l : ReadParaFileData(raw, header)) {
        FileBuffer2->setLines({l.comNo, l.value, l.select, l.blind});
        const int index = FindParaIndex(l.comNo);
        const bool whole = IsRawValueText(l.value);
        // The 0 for a bad text never reaches the store: the test below leaves the method first.
        const double v = whole ? l.value.toDouble() : 0;
        if (index < 0 || !whole || !IsMarkText(l.select) || !IsMarkText(l.blind)) {
            // A parameter the type lacks, a value that is no whole number or a mark
            // that is no mark: the rest of the file is not read.
            ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
            return false;
        }
        // Parameter indexes count from 0 and store rows from 1, so index 0 is written to row 1.
        const int row = index + 1;
        s.setValue(UP_Value, row, l.value);
        s.setValue(UP_SelectIndex, row, l.select);
        s.setValue(UP_BlindIndex, row, l.blind);
        if (Parameter) {
            Parameter->CheckChanged(l.comNo, v);
        } else {
            // The table window does not exist yet during the start: the same rule.
            QString shipment;
            ResolveParaDefault(l.comNo, index, shipment);
            const std::optional<double> ship = table::value_format::ParseNumber(shipment);
            // The numbers are compared, not their texts: a value of 50 against a shipment value of
            // 60 stores "1", equal numbers store "0". A shipment value that cannot be read as a
            // number counts as changed.
            s.setValue(UP_ChangeIndex, row, !ship || v != *ship ? "1" : "0");
        }
        // These columns are not in the file, so they are reset for each row read and no earlier
        // mark stays beside a new value.
        for (int c : {UP_WriteIndex, UP_HexIndex, UP_OneSelectIndex, UP_CommErrIndex}) s.setValue(c, row, zero);
    }
    return true;
}

// Takes the last used folders from the settings, with AppDir when none is stored. Both file names
// are cleared because an interactive start has no open file.
void TMain::ReadFilePaths() {
    const platform::IniFile settings(ProductIni);
    SavePath = settings.readString("File", "SavePath", AppDir);
    LoadPath = settings.readString("File", "LoadPath", AppDir);
    SaveName.clear();
    CurFileName.clear();
}

// Runs the start-up dialog and loads the data for its choice, again and again until
// BuildUserParams finds usable data. Aborting in either loader leaves at once, with StartAborted
// set for FormShow.
void TMain::StartInteractive() {
    do {
        // Must be cleared in each round; otherwise one failed build would repeat the dialog
        // forever.
        restartPending_ = false;
        ReadFilePaths();
        type = new Ttype(this);
        ui::showModal(type);
        delete type;
        type = nullptr;
        // Blind settings come from a parameter file, and this start has none.
        BlindMode = false;
        BlindCount = 0;
        // Each round begins with a new object, so nothing from a rejected type remains in it.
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
    // No file name exists yet, so Save stays off until there is one.
    ParaSaveOverWrite->setEnabled(false);
    ToolBsavas->setEnabled(false);
}

void TMain::LoadInvFile() { LoadTypeData(); }

void TMain::LoadCapFile() {
    QStringList capPara, capParaR;
    LoadCapacityData(capPara, capParaR);
    // addItems appends, and StartInteractive may come here more than once, so the lists are
    // emptied first.
    CapPara->clear();
    CapPara->addItems(capPara);
    CapParaR->clear();
    CapParaR->addItems(capParaR);
}

void TMain::BuildUserParams() {
    // A DIndex that is not a number: the start runs again from the start-up dialog.
    if (BuildValueGrid() == BuildResult::DataError) restartPending_ = true;
}

// The leading :: is needed here and in the two forwarding methods below: without it the name would
// find the member itself and call it without end.
int TMain::FindParaIndex(const QString& comNo) { return ::FindParaIndex(comNo); }

QString TMain::ResolveParaDefault(const QString& comNo, int index, QString& out) {
    return ::ResolveParaDefault(comNo, index, out);
}

void TMain::SplitCsvLine(const QString& line, QStringList& fields) { fields = ::SplitCsvLine(line); }

// Qt sends a show event each time the window is shown again, so shown_ limits FormShow to the
// first one.
void TMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMain::FormShow() {
    if (StartAborted) {
        // Calling quit before the event loop runs has no effect, so it is put off with a zero
        // timer until the loop has started.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // The remaining steps rely on a start that succeeded, since LangFile, TypeIni and TypeHelp
    // name the files of the chosen language and type.
    ApplyLanguage();
    ListPrinters();
    EnableMenusByType();
    CheckParaHelp();
    // Dialogs that stay complete but that no menu command reaches.
    for (QAction* a : {MMIMt, AdvCI, AdvFB, AdvTrq, AdvDrp, AdvOR, AdvPat, AdvRep1}) a->setVisible(false);
    // The indexes are those of the matching tool buttons, so ImageIcon returns the icons it
    // already holds.
    const std::pair<QAction*, int> images[] = {
        {ParaMakeNew, 3},   {ParaOpen, 4},      {ParaSaveOverWrite, 5}, {ParaSaveChangeName, 7}, {PrintSetup, 12},
        {Print, 14},        {RS232C1, 16},      {ParameterEditor, 33},  {PopUndo2, 17},          {PopRedo2, 19},
        {DownLoad, 8},      {UpLoad, 10},       {PopDownLoad2, 23},     {PopUpLoad2, 25},        {PopComp, 34},
        {PopFind2, 21},     {MMItoolsSetting, 31}, {MMItoolsHelp, 32}};
    for (const auto& [item, image] : images) item->setIcon(ImageIcon(image));
    if (Parameter) Parameter->show();
}

// Replaces captions, hints and dialog filters by the texts of the language file. Each lookup
// passes a default, so a key missing from the file still leaves a readable text.
void TMain::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, "Main");
    OpenDialog1.filter = lang.text("OpenFile1", "Parameter Data(*.hqdt)|*.hqdt|All Files(*.*)|*.*");
    OpenDialog2.filter = lang.text(
        "OpenFile2", "Inverter Type Data(*.inv)|*.inv|Inverter Capacity Data(*.cap)|*.cap|All Files(*.*)|*.*");
    SaveDialog1.filter = lang.text("SaveFile1", "Parameter Data(*.hqdt)|*.hqdt|Parameter Table Data(*.csv)|*.csv");
    // The design captions are the defaults, except for these.
    static const std::pair<const char*, const char*> defaults[] = {{"Menu2b", "Select Clear"},
                                                                   {"Menu3", "Standard Menu"},
                                                                   {"Menu4", "Advanced Menu"},
                                                                   {"Menu5", "Terminal Menu"},
                                                                   {"Menu72", "About"}};
    for (const auto& [key, item] : menuKeys_) {
        QString def = item->text();
        // For these five keys the fallback differs from the caption set in BuildMenus: without a
        // translation "Menu2b" becomes "Select Clear", not "Select Off".
        for (const auto& [k, d] : defaults)
            if (key == QLatin1String(k)) def = QString::fromLatin1(d);
        item->setText(lang.text(key, def));
    }
    for (const auto& [key, button] : toolKeys_) button->setToolTip(lang.text(key, button->toolTip()));
    // Keeps the translated hint without the link line, so it has to be taken before ShowLineHint
    // sets the combined text.
    lineHint_ = ToolBline->toolTip();
    ShowLineHint();
}

// Always builds the hint from the plain text in lineHint_, so repeated calls do not pile up link
// lines. Only image 0 gets the second line. Before ApplyLanguage has run, lineHint_ is empty and
// the button's English hint is taken.
void TMain::ShowLineHint() {
    if (lineHint_.isEmpty()) lineHint_ = ToolBline->toolTip();
    ToolBline->setToolTip(lineImage_ == 0 ? lineHint_ + "\n" + LinkHint() : lineHint_);
}

// Keeps the part before the first dot: "Office.Floor2" becomes "Office", and a name without a dot
// is unchanged.
QString TMain::PrinterListName(const QString& name) {
    const qsizetype dot = name.indexOf('.');
    return dot < 0 ? name : name.left(dot);
}

void TMain::ListPrinters() {
    // With the option off, or without the options window, the printers are not queried and the
    // print commands keep their present state.
    if (!QDTOption || !QDTOption->PrinterChk->isChecked()) return;
    cbPrinter->clear();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    for (const QString& n : names) cbPrinter->addItem(PrinterListName(n));
    // Without a printer both the menu items and their buttons are disabled, so the two do not
    // differ.
    const bool any = !names.isEmpty();
    PrintSetup->setEnabled(any);
    ToolBprinter->setEnabled(any);
    PrinterSetup->setEnabled(any);
    Print->setEnabled(any);
    ToolBprint->setEnabled(any);
}

// Each dialog is offered only if the type's "Menu Info" section switches it on. A missing key
// counts as off, and an empty TypeIni disables them all.
void TMain::EnableMenusByType() {
    const platform::IniFile info(TypeIni);
    const std::pair<const char*, QAction*> items[] = {
        {"Std1", StdMot}, {"Std2", StdInv},  {"Std3", StdTf1},  {"Std4", StdTfPs}, {"Std5", StdDisp},
        {"Std6", StdMet}, {"Std7", StdKey},  {"Std8", StdDB},   {"Std9", StdPB},   {"Std10", StdTriples},
        {"Adv1", AdvMot}, {"Adv2", AdvTune}, {"Adv3", AdvSE},   {"Adv4", AdvJog},  {"Adv5", AdvTf2},
        {"Adv6", AdvCI},  {"Adv7", AdvPID},  {"Adv8", AdvFB},   {"Adv9", AdvTrq},  {"Adv10", AdvDrp},
        {"Adv11", AdvOR}, {"Adv12", AdvPat}, {"Adv13", AdvRep1}};
    for (const auto& [key, item] : items) item->setEnabled(!TypeIni.isEmpty() && info.readBool("Menu Info", key, false));
}

// Help needs both a path and an existing file. The table window has its own menu item for it,
// which is kept equal to the one here.
void TMain::CheckParaHelp() {
    const bool exists = !TypeHelp.isEmpty() && QFileInfo::exists(TypeHelp);
    PopParaHelp2->setEnabled(exists);
    if (Parameter) Parameter->PopParaHelp->setEnabled(exists);
}

// Tries the link with the present settings first and shows the setup dialog only if that fails.
// After the dialog the check is made once more, and its result is not used here.
void TMain::ToolBlineClick() {
    if (!RSset) return;
    RSset->StartLineAfresh();
    if (RSset->OpenAndCheckLink()) return;
    ui::showModal(RSset);
    // Lets the closed dialog disappear from the screen before the next check, which may block the
    // thread.
    ui::processMessages();
    // The close has opened the port, or said that it cannot.
    RSset->OpenAndCheckLink(qlink::PortOpen ? TRSset::PortBox::Show : TRSset::PortBox::Quiet);
}

void TMain::ParameterEditorClick() {
    // The item is disabled while the table is open, because TableShown turns it off; this also
    // covers direct calls of the slot.
    if (!ParameterEditor->isEnabled() || !Parameter) return;
    Parameter->show();
    Parameter->raise();
    Parameter->activateWindow();
    Parameter->StringGrid1->setFocus();
}

// Switches the commands that work on the table to their "open" state; TableClosed is the
// counterpart. The action list must be the same in both, or an item would stay visible or hidden
// after the change.
void TMain::TableShown() {
    ParameterEditor->setEnabled(false);
    ToolBTable->setEnabled(false);
    // Undo and redo depend on the table's history, so the buttons ask for its present state and
    // are not simply switched on.
    ToolBundo->setEnabled(Parameter && Parameter->CanUndo());
    ToolBredo->setEnabled(Parameter && Parameter->CanRedo());
    ToolBfind->setEnabled(true);
    for (QToolButton* b : {ToolBpsr, ToolBpsw}) b->setEnabled(true);
    for (QAction* a : {PopUndo2, PopRedo2, N5, PopCopy2, N6, PopDownLoad2, PopUpLoad2, N14, N8, PopChgDisp2, N9,
                       PopSlct2, PopSlctUnlock2, PopBlind2, PopDisp2, N10, PopHexDisp2, PopDecDisp2, N11, PopDef2, N12,
                       PopParaHelp2, N13, PopFind2})
        a->setVisible(true);
}

void TMain::TableClosed() {
    ParameterEditor->setEnabled(true);
    ToolBTable->setEnabled(true);
    for (QToolButton* b : {ToolBundo, ToolBredo, ToolBpsr, ToolBpsw, ToolBfind}) b->setEnabled(false);
    // Hidden actions cannot be chosen by the user. The separators between them are hidden too, as
    // they would otherwise remain with nothing to divide.
    for (QAction* a : {PopUndo2, PopRedo2, N5, PopCopy2, N6, PopDownLoad2, PopUpLoad2, N14, N8, PopChgDisp2, N9,
                       PopSlct2, PopSlctUnlock2, PopBlind2, PopDisp2, N10, PopHexDisp2, PopDecDisp2, N11, PopDef2, N12,
                       PopParaHelp2, N13, PopFind2})
        a->setVisible(false);
}

// Returns the table commands to their starting state: the filter for changed values off, no undo
// or redo, and the blind item following BlindMode. "All Parameters" is enabled only in blind mode.
void TMain::TableMenuReset() {
    PopChgDisp2->setChecked(false);
    PopChgDisp2->setEnabled(true);
    PopBlind2->setChecked(BlindMode);
    PopBlind2->setEnabled(true);
    PopDisp2->setEnabled(BlindMode);
    for (QAction* a : {PopUndo2, PopRedo2}) a->setEnabled(false);
    for (QToolButton* b : {ToolBundo, ToolBredo}) b->setEnabled(false);
}

// The menu items take the state directly, since TableClosed hides them with the table. The buttons
// stay on the tool bar, so they are enabled only while the table is visible; TableShown sets them
// again when it opens.
void TMain::UndoStateChanged(bool undoEnabled, bool redoEnabled) {
    PopUndo2->setEnabled(undoEnabled);
    PopRedo2->setEnabled(redoEnabled);
    const bool shown = Parameter && Parameter->isVisible();
    ToolBundo->setEnabled(shown && undoEnabled);
    ToolBredo->setEnabled(shown && redoEnabled);
}

void TMain::EnableMeterSetting(bool enabled) {
    // The link enables the item only on a type whose data offer the dialog.
    StdMet->setEnabled(enabled && TypeOffersMeterSetting());
}

// Reads the same "Std6" key as EnableMenusByType, so a change to that key must be made in both
// places. The file is read at each call, so the answer follows the current TypeIni.
bool TMain::TypeOffersMeterSetting() const {
    return !TypeIni.isEmpty() && platform::IniFile(TypeIni).readBool("Menu Info", "Std6", false);
}

}  // namespace app
