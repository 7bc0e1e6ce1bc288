#pragma once
// The main window: a strip of menus and tool buttons at the top of the screen.
// Its creation decides which inverter the run works on and loads its data.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "ui/memo.h"
#include "ui/radio_group.h"

namespace app {

// The file the program was started with (the command line's first argument);
// empty for the interactive start. Set by the program entry before the main
// window is created.
extern QString CommandLineFile;
// The folder the program file lies in; the entry sets it (tests point it at
// their working folder).
extern QString ProgramDir;

// A file dialog's settings as the file commands use them.
struct FileDialogSetup {
    QString filter;
    QString defaultExt;
};

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* owner = nullptr);

    QToolBar* ToolBar1;
    QToolButton *ToolBline, *ToolBnew, *ToolBopen, *ToolBsavas, *ToolBsav, *ToolBprinter, *ToolBprint, *ToolBrs,
        *ToolBTable, *ToolBundo, *ToolBredo, *ToolBpr, *ToolBpw, *ToolBpsr, *ToolBpsw, *ToolBpcp, *ToolBfind, *ToolBop,
        *ToolBhelp;
    QAction *ToolButton1, *ToolButton12, *ToolButton6, *ToolButton14;

    QMenuBar* MainMenu1;
    QMenu *FileMenu, *ParameterMenu, *ParaStd, *StdSgl, *ParaAdv, *option, *Help1;
    QAction *ParaMakeNew, *ParaOpen, *ParaSaveOverWrite, *ParaSaveChangeName, *N1, *PrinterSetup, *PrintSetup, *Print,
        *N2, *RS232C1, *N3, *ToolsEnd;
    QAction *ParameterEditor, *N4, *PopUndo2, *PopRedo2, *N5, *PopCopy2, *N6, *DownLoad, *UpLoad, *N7, *PopDownLoad2,
        *PopUpLoad2, *N14, *PopComp, *N8, *PopChgDisp2, *N9, *PopSlct2, *PopSlctUnlock2, *PopBlind2, *PopDisp2, *N10,
        *PopHexDisp2, *PopDecDisp2, *N11, *PopDef2, *N12, *PopParaHelp2, *N13, *PopFind2;
    QAction *StdWiz, *StdMot, *StdInv, *StdTf1, *StdTfPs, *StdDisp, *StdMet, *StdKey, *StdDB, *StdPB, *StdTriples;
    QAction *AdvMot, *AdvTune, *AdvSE, *AdvJog, *AdvTf2, *AdvCI, *AdvPID, *AdvFB, *AdvTrq, *AdvDrp, *AdvOR, *AdvPat,
        *AdvRep1;
    QAction* ParaTb;
    QAction *MMItoolsSetting, *MMIMt, *MMItoolsHelp, *Version;

    FileDialogSetup OpenDialog1, SaveDialog1, OpenDialog2;

    QLabel* Label4;
    QComboBox* cbPrinter;
    ui::Memo* FileBuffer1;
    ui::Memo* FileBuffer2;
    ui::Memo* FileBuffer3;
    ui::Memo* FileBuffer4;
    ui::RadioGroup* RadioGroup1;
    QCheckBox* DBVsbl;
    QCheckBox* ParaTableAct;
    QCheckBox* CommentsChk;
    QLineEdit* CommentsBuff;
    QComboBox* CapPara;
    QComboBox* CapParaR;
    QComboBox* ListBuff;

    // The menu item of a [Main] language key ("Menu11" ParaMakeNew, ...), the tool
    // button of a hint key ("ToolB1" ToolBline, ...).
    QAction* MenuItemOfKey(const QString& key) const;
    QToolButton* ToolButtonOfKey(const QString& key) const;

    // The line indicator's image: 0 failed, 1 idle, 2 busy. While it shows a
    // failure, its hint says how to get the link back.
    int LineImage() const { return lineImage_; }
    void SetLineImage(int image);

    void FormCreate();
    void StartFromFile(const QString& argument);
    void StartInteractive();
    void ReadFilePaths();
    void LoadInvFile();
    void LoadCapFile();
    void BuildUserParams();
    void FormShow();
    void ApplyLanguage();
    void ListPrinters();
    void EnableMenusByType();
    void CheckParaHelp();
    void ToolBlineClick();
    void ParameterEditorClick();

    // The whole-set transfers with the inverter.
    void DownLoadClick();
    void UpLoadClick();
    void PopCompClick();

    // The parameter data file commands.
    void ParaMakeNewClick();
    void ParaOpenClick();
    void ParaSaveOverWriteClick();
    void ParaSaveChangeNameClick();
    // Files dropped on the table: one parameter data file is read as Open reads it.
    void OpenDroppedFiles(const QStringList& paths);
    // The main window's caption for the selected inverter, with " File: name" when
    // a file is named.
    void SetCaption(const QString& fileName = QString(), const QString& fileInverter = QString());
    // The focus rule: the table grid takes the focus when the table is shown.
    void FocusTable();
    // The current file (folder and name), which Save writes.
    QString CurrentFolder;

    // The table window's menu state on this window's items.
    void TableShown();
    void TableClosed();
    void TableMenuReset();
    // The table's view items ('Changed' Only, Blind, All Parameters, Find) mirrored
    // on this window's twins.
    void TableViewChanged();
    // The table's undo and redo state on this window's items and buttons.
    void UndoStateChanged(bool undoEnabled, bool redoEnabled);
    // The link test's verdict on the meter setting item, on a type that offers
    // it. The transfer commands stay enabled while the link is down: each tests
    // the link itself, which opens the line anew, and says how to get it back
    // when it still fails.
    void EnableMeterSetting(bool enabled);
    // The loaded type's [Menu Info] offers the meter setting.
    bool TypeOffersMeterSetting() const;
    // Whether the Easy Setting wizard shows step 1..6: the type offers its dialog
    // and its menu item is enabled.
    bool WizardStepOffered(int step) const;
    // Whether the wizard shows its step now and the type offers none after it.
    bool WizardOnLastOfferedStep() const;

    // Printing, communication, options, maintenance, help and about.
    void PrinterSetupClick();
    void PrintSetupClick();
    void PrintClick();
    void RS232C1Click();
    void MMItoolsSettingClick();
    void MMIMtClick();
    void MMItoolsHelpClick();
    void VersionClick();

    // Forwarders to the table window, with the table's own item as sender.
    void PopCopy2Click();
    void PopDownLoad2Click();
    void PopUpLoad2Click();
    void PopChgDisp2Click();
    void PopSlct2Click();
    void PopSlctUnlock2Click();
    void PopBlind2Click();
    void PopDisp2Click();
    void PopHexDisp2Click();
    void PopDecDisp2Click();
    void PopDef2Click();
    void PopParaHelp2Click();
    void PopFind2Click();

    // The setting-dialog launchers and the Easy Setting wizard.
    void StdWizClick();
    void StdMotClick();
    void StdInvClick();
    void StdTf1Click();
    void StdTfPsClick();
    void StdDispClick();
    void StdMetClick();
    void StdKeyClick();
    void StdDBClick();
    void StdPBClick();
    void StdTriplesClick();
    void AdvMotClick();
    void AdvTuneClick();
    void AdvSEClick();
    void AdvJogClick();
    void AdvTf2Click();
    void AdvCIClick();
    void AdvPIDClick();
    void AdvFBClick();
    void AdvTrqClick();
    void AdvDrpClick();
    void AdvORClick();
    void AdvPatClick();
    void AdvRep1Click();
    void ParaTbClick();

    // The close of the main window: closes the port, stores the last folders and
    // erases the PID dialog's remembered entries.
    void FormClose();
    // Before the close, New, Open and a dropped file: with edits in the table that
    // nothing has taken, one question (Yes saves as Save does, No lets them go,
    // Cancel keeps them and stops the command). False when the command is to stop.
    enum class EditsGoBy { Exit, Replacement };
    bool EditsMayGo(EditsGoBy by);

    // Printer names as ListPrinters takes them: cut before the first ".".
    static QString PrinterListName(const QString& name);

    static int FindParaIndex(const QString& comNo);
    static QString ResolveParaDefault(const QString& comNo, int index, QString& out);
    static void SplitCsvLine(const QString& line, QStringList& fields);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConnectCommands();
    void ConnectLaunchers();
    // Shows one wizard step's dialog (1 motor information ... 6 meter) and returns
    // the step that follows by the step selector, 0 when the wizard ends there.
    int ShowWizardStep(int step);
    // The nearest step from `step` on in direction `dir` (+1, -1) that the wizard
    // offers, or 0 when none is left.
    int OfferedWizardStep(int step, int dir) const;
    // Runs a step and the steps it leads to, then the focus rule.
    void RunWizardSteps(int step);
    int invStepPage_ = 1;
    int wizardStep_ = 0;  // the step the wizard shows, 0 between steps
    void RunTransfer(int mode, QAction* item);
    void ConnectFileAndTransferCommands();
    // Reads a parameter data file into the store as Open does; false when it was
    // refused or stopped.
    bool ReadParameterFile(const QString& path);
    bool WriteParameterFile(const QString& path);
    bool WriteCsvTable(const QString& path);
    void BuildMenus();
    void BuildToolBar();
    void BuildHiddenComponents();
    // The data lines of the command-line file over the shipment values; false
    // when a line stopped the reading, or when the person did not want a file
    // that may have been cut short.
    bool ReadFileValues();
    // The command-line file ends with a line end (see platform::readLines).
    bool fileLastLineEnded_ = true;
    void refuseFile(const QString& caption);
    int lineImage_ = 1;
    // The indicator's hint as the language gives it.
    QString lineHint_;
    void ShowLineHint();
    // The lettered images by index, read once: tool buttons and menu items share them.
    QHash<int, QIcon> imageIcons_;
    QIcon ImageIcon(int image);
    bool shown_ = false;
    bool restartPending_ = false;
    std::vector<std::pair<QString, QAction*>> menuKeys_;
    std::vector<std::pair<QString, QToolButton*>> toolKeys_;
};

extern TMain* Main;

}  // namespace app
