// The main window's commands outside the file commands and the launchers:
// printing, communication setup, options, maintenance, help, about, the
// forwarders to the parameter table and the close of the window.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/about_box.h"
#include "app/main_window.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/transfer_state.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "printing/page_setup.h"
#include "printing/print_preview.h"
#include "printing/report_form.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "ui/help_viewer.h"
#include "ui/language.h"
#include "ui/message_box.h"

using namespace connection;
using namespace printing;
using namespace qlink;
using namespace store;
using namespace table;

namespace app {

// Call this once per window: Qt keeps duplicate connections, so a second call would run each
// handler twice per click.
void TMain::ConnectCommands() {
    connect(PrinterSetup, &QAction::triggered, this, &TMain::PrinterSetupClick);
    connect(PrintSetup, &QAction::triggered, this, &TMain::PrintSetupClick);
    connect(Print, &QAction::triggered, this, &TMain::PrintClick);
    connect(RS232C1, &QAction::triggered, this, &TMain::RS232C1Click);
    connect(MMItoolsSetting, &QAction::triggered, this, &TMain::MMItoolsSettingClick);
    connect(MMIMt, &QAction::triggered, this, &TMain::MMIMtClick);
    connect(MMItoolsHelp, &QAction::triggered, this, &TMain::MMItoolsHelpClick);
    connect(Version, &QAction::triggered, this, &TMain::VersionClick);
    connect(PopCopy2, &QAction::triggered, this, &TMain::PopCopy2Click);
    connect(PopDownLoad2, &QAction::triggered, this, &TMain::PopDownLoad2Click);
    connect(PopUpLoad2, &QAction::triggered, this, &TMain::PopUpLoad2Click);
    connect(PopChgDisp2, &QAction::triggered, this, &TMain::PopChgDisp2Click);
    connect(PopSlct2, &QAction::triggered, this, &TMain::PopSlct2Click);
    connect(PopSlctUnlock2, &QAction::triggered, this, &TMain::PopSlctUnlock2Click);
    connect(PopBlind2, &QAction::triggered, this, &TMain::PopBlind2Click);
    connect(PopDisp2, &QAction::triggered, this, &TMain::PopDisp2Click);
    connect(PopHexDisp2, &QAction::triggered, this, &TMain::PopHexDisp2Click);
    connect(PopDecDisp2, &QAction::triggered, this, &TMain::PopDecDisp2Click);
    connect(PopDef2, &QAction::triggered, this, &TMain::PopDef2Click);
    connect(PopParaHelp2, &QAction::triggered, this, &TMain::PopParaHelp2Click);
    connect(PopFind2, &QAction::triggered, this, &TMain::PopFind2Click);
}

// ---- Printing

void TMain::PrinterSetupClick() {
    // The combo is filled in the order of availablePrinterNames(), because its index is used below
    // to pick the real name from that list. The entries themselves are PrinterListName texts and
    // cannot serve as printer names.
    cbPrinter->clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) cbPrinter->addItem(PrinterListName(name));
    if (cbPrinter->count() == 0) return;
    const QPrinterInfo current = QPrinterInfo::defaultPrinter();
    // The default printer's name goes through PrinterListName too, or it would not match the
    // entries. With no match the first printer is taken.
    int index = cbPrinter->findText(PrinterListName(current.printerName()));
    if (index < 0) index = 0;
    QPrinter printer;
    printer.setPrinterName(QPrinterInfo::availablePrinterNames().value(index));
    if (!printer.isValid()) {
        ui::messageBox(Msg(3), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return;
    }
    QPrintDialog dialog(&printer, this);
    ui::showModal(&dialog);
}

void TMain::PrintSetupClick() {
    if (!PrintSetup->isEnabled() || !PrintSetWindow) return;
    ui::showModal(PrintSetWindow);
    // Runs however the dialog was closed, so the report's printer has the report's current
    // orientation before the next preview.
    if (RepForm) RepForm->QuickRep1->Printer()->setPageOrientation(RepForm->QuickRep1->Orientation);
}

void TMain::PrintClick() {
    if (!Print->isEnabled() || !PrintWindow) return;
    // show() alone would leave an already open preview behind other windows, hence raise(). The
    // report is rendered only after its window is up.
    PrintWindow->show();
    PrintWindow->raise();
    if (RepForm) RepForm->QuickRep1->Preview();
}

// ---- Communication, options, maintenance

void TMain::RS232C1Click() {
    if (!RSset) return;
    ui::showModal(RSset);
    // Pending events are handled before the link test starts. PortOpen is read only after that, so
    // it reflects what the dialog's close did to the port.
    ui::processMessages();
    // The test enables or disables the transfer commands itself; the close has
    // opened the port, or said that it cannot.
    RSset->OpenAndCheckLink(PortOpen ? TRSset::PortBox::Show : TRSset::PortBox::Quiet);
}

void TMain::MMItoolsSettingClick() {
    if (QDTOption) ui::showModal(QDTOption);
}

void TMain::MMIMtClick() {
    if (!QDTMtpass) return;
    ui::showModal(QDTMtpass);
    ui::processMessages();
    // DialogDone is a shared flag, read once the password dialog has closed. Both view actions are
    // unchecked before ResetTable, so the table is rebuilt without them, in the same order as in
    // ParaMakeNewClick.
    if (DialogDone && Parameter) {
        Parameter->PopChgDisp->setChecked(false);
        Parameter->PopBlind->setChecked(false);
        Parameter->ResetTable();
    }
    // Reset whatever the outcome, so that a later check does not see this dialog's result.
    DialogDone = false;
}

// ---- Help and about

void TMain::MMItoolsHelpClick() { ui::showHelp(AppHelp); }

void TMain::VersionClick() {
    // The box lives on the stack, so each call builds a new one and its timer ends with it. This
    // relies on showModal returning only after the box has closed.
    TAboutBox box(this);
    ui::showModal(&box);
}

// ---- Forwarders to the table window

void TMain::PopCopy2Click() { if (Parameter) Parameter->PopCopyClick(); }

void TMain::PopDownLoad2Click() {
    // Needs the table to be the active window as ParaTableAct records it, not just an enabled menu
    // item. FocusTable below does its own checks for a missing, hidden or disabled table.
    if (!PopDownLoad2->isEnabled() || !ParaTableAct->isChecked()) return;
    if (Parameter) Parameter->ReadSelected();
    FocusTable();
}

void TMain::PopUpLoad2Click() {
    if (!PopUpLoad2->isEnabled() || !ParaTableAct->isChecked()) return;
    if (Parameter) Parameter->PopUpLoadClick();
    FocusTable();
}

// Copies the table's state to the main window's menu, in that direction only. setChecked emits
// toggled but not triggered, so the forwarders connected to triggered do not run and no loop
// arises.
void TMain::TableViewChanged() {
    if (!Parameter) return;
    PopChgDisp2->setChecked(Parameter->PopChgDisp->isChecked());
    PopBlind2->setChecked(Parameter->PopBlind->isChecked());
    PopDisp2->setEnabled(Parameter->PopDisp->isEnabled());
    PopFind2->setEnabled(Parameter->FindAllowed);
    // The toolbar button also needs a visible table; the menu item above follows FindAllowed
    // alone.
    ToolBfind->setEnabled(Parameter->FindAllowed && Parameter->isVisible());
}

// These forwarders hold no view state of their own. The table's handler does the work, and
// TableViewChanged brings the check marks back in line with it.
void TMain::PopChgDisp2Click() { if (Parameter) Parameter->PopChgDispClick(); }
void TMain::PopSlct2Click() { if (Parameter) Parameter->PopSlctClick(); }
void TMain::PopSlctUnlock2Click() { if (Parameter) Parameter->PopSlctUnlockClick(); }
void TMain::PopBlind2Click() { if (Parameter) Parameter->PopBlindClick(); }
void TMain::PopDisp2Click() { if (Parameter) Parameter->PopDispClick(); }
void TMain::PopHexDisp2Click() { if (Parameter) Parameter->PopHexDispClick(); }
void TMain::PopDecDisp2Click() { if (Parameter) Parameter->PopDecDispClick(); }
void TMain::PopDef2Click() { if (Parameter) Parameter->PopDefClick(); }

void TMain::PopParaHelp2Click() {
    if (!ParaTableAct->isChecked()) return;
    if (Parameter) Parameter->PopParaHelpClick();
}

void TMain::PopFind2Click() {
    // TableViewChanged sets this state from FindAllowed, so the test also stops a direct call of
    // the handler while finding is not allowed.
    if (!PopFind2->isEnabled()) return;
    if (Parameter) Parameter->ShowFindDialog();
}

// ---- Close

void TMain::FormClose() {
    // The port is closed before the test for an aborted start, so that it is released in that case
    // too. PortOpen is cleared even when there is no RSset to close it.
    if (PortOpen) {
        if (RSset) RSset->ClosePort();
        PortOpen = false;
    }
    // An aborted start ends without storing the folders.
    if (StartAborted || ProductIni.isEmpty()) return;
    platform::IniFile settings(ProductIni);
    // The && chain stops at the first failure: if SavePath cannot be written, LoadPath is not
    // tried. One message covers all three steps.
    const bool written = settings.eraseSection("Pid") && settings.writeString("File", "SavePath", SavePath) &&
                         settings.writeString("File", "LoadPath", LoadPath);
    // The program ends all the same; the person learns that the folders were not kept.
    if (!written)
        ui::messageBox(ui::LanguageSection(LangFile, "Main").text("IniWriteError", "The settings could not be saved in") +
                           " " + QDir::toNativeSeparators(ProductIni) + ".",
                       MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

// Returns true when the caller may discard or replace the table's values. Exit comes from
// closeEvent, Replacement from New, Open and a dropped file; the reason changes only the question,
// not how the answer is handled.
bool TMain::EditsMayGo(EditsGoBy by) {
    // An aborted start or New has no table to keep.
    if (!UnsavedEdits.any() || StartAborted) return true;
    const QString text =
        by == EditsGoBy::Exit
            ? ui::LanguageSection(LangFile, "ExitQuestion")
                  .text("Unsaved", "The parameter table holds changes that were neither saved nor exported to the "
                                   "inverter since they were made. Save them before the program ends? (No ends it "
                                   "without them; Cancel keeps it open.)")
            : ui::LanguageSection(LangFile, "ReplaceQuestion")
                  .text("Unsaved", "The parameter table holds changes that were neither saved nor exported to the "
                                   "inverter since they were made. Save them before other values replace them? (No "
                                   "lets them go; Cancel keeps them.)");
    switch (ui::messageBox(text, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel)) {
    case ui::MsgResult::Yes:
        // The file named so far, else one to be named; a save that did not take
        // them (cancelled, failed, or a CSV table) keeps the program open.
        if (ParaSaveOverWrite->isEnabled())
            ParaSaveOverWriteClick();
        else
            ParaSaveChangeNameClick();
        // The save handlers return nothing, so UnsavedEdits is the only sign of success. They
        // clear it after a parameter file was written; any new way to save must do the same, or
        // Yes would block the caller.
        return !UnsavedEdits.any();
    case ui::MsgResult::No:
        // The edits stay marked here. New and Open clear them once the new values are in, so an
        // Open cancelled later in its file dialog leaves them marked and the question comes again.
        return true;
    default:
        // Cancel and any other result count as a refusal.
        return false;
    }
}

void TMain::closeEvent(QCloseEvent* e) {
    // The question comes before FormClose, because FormClose closes the port: a refused close must
    // leave the window and the link as they were. When New aborts and calls close(), EditsMayGo
    // returns true without asking.
    if (!EditsMayGo(EditsGoBy::Exit)) {
        e->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(e);
    // The program ends with its main window, also while the table or another
    // window of the run is still open (outside the message loop this does nothing).
    QCoreApplication::quit();
}

}  // namespace app
