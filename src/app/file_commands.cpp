// The main window's parameter data file commands (New, Open, Save, Save As with the
// CSV table), a dropped parameter file, and the whole-set transfer starters.
#include <QDir>
#include <QFileInfo>

#include "app/main_window.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/startup_dialog.h"
#include "connection/transfer_starters.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "printing/page_setup.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "table/data_form.h"
#include "store/para_file.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/parameter_file.h"
#include "table/parameter_table.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/hourglass.h"
#include "ui/message_box.h"

using namespace connection;
using namespace printing;
using namespace settings;
using namespace store;
using namespace table;
using namespace terminals;

namespace app {

namespace {

bool endsWithNoCase(const QString& name, const QString& ext) { return name.endsWith(ext, Qt::CaseInsensitive); }

QStringList comboItems(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// A file the program could not write: said plainly, the old file is whole.
void reportWriteFailure(const QString& path) {
    ui::messageBox(QStringLiteral("The file cannot be written:\n%1").arg(QDir::toNativeSeparators(path)), MsgCaption,
                   ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

}  // namespace

void TMain::ConnectFileAndTransferCommands() {
    connect(ParaMakeNew, &QAction::triggered, this, &TMain::ParaMakeNewClick);
    connect(ParaOpen, &QAction::triggered, this, &TMain::ParaOpenClick);
    connect(ParaSaveOverWrite, &QAction::triggered, this, &TMain::ParaSaveOverWriteClick);
    connect(ParaSaveChangeName, &QAction::triggered, this, &TMain::ParaSaveChangeNameClick);
    connect(DownLoad, &QAction::triggered, this, &TMain::DownLoadClick);
    connect(UpLoad, &QAction::triggered, this, &TMain::UpLoadClick);
    connect(PopComp, &QAction::triggered, this, &TMain::PopCompClick);
}

void TMain::SetCaption(const QString& fileName, const QString& fileInverter) {
    QString caption =
        EditionName + " " + SelInverter.Type + SelInverter.Capacity + " (CPU Ver." + SelInverter.CpuVersion + ")";
    if (!fileName.isEmpty()) caption += " " + Msg(1) + fileName;
    if (!fileInverter.isEmpty()) caption += " (" + fileInverter + ")";
    setWindowTitle(caption);
}

void TMain::FocusTable() {
    if (Parameter && Parameter->isVisible() && Parameter->StringGrid1->isEnabled()) Parameter->StringGrid1->setFocus();
}

// ---- Transfers

void TMain::RunTransfer(int mode, QAction* item) {
    if (!item->isEnabled()) return;
    TransferStart start;
    start.owner = this;
    start.printAllowed = Print->isEnabled();
    start.resultActivated = [this] { ParaTableAct->setChecked(false); };
    const TransferRun run = StartTransfer(mode, start);
    if (run.rebuildTable && Parameter) Parameter->ResetTable();
    FocusTable();
}

void TMain::DownLoadClick() { RunTransfer(0, DownLoad); }
void TMain::UpLoadClick() { RunTransfer(1, UpLoad); }
void TMain::PopCompClick() { RunTransfer(2, PopComp); }

// ---- New

void TMain::ParaMakeNewClick() {
    if (!ParaMakeNew->isEnabled()) return;
    if (!EditsMayGo(EditsGoBy::Replacement)) return;
    if (Parameter) {
        Parameter->PopChgDisp->setChecked(false);
        Parameter->PopBlind->setChecked(false);
    }
    Parameters->PIDDataLoad->setChecked(false);
    Parameters->N8MotFixed->setChecked(false);

    // The detection takes the port from the line; the line has it back below, also
    // when only the detection left it open, as the line expects after a detection.
    const bool lineWasOpen = RSset && qlink::PortOpen;
    type = new Ttype(this);
    type->LangForm->setEnabled(false);
    ui::showModal(type);
    delete type;
    type = nullptr;
    const bool lineTaken = RSset && !RSset->Session().isOpen() && (lineWasOpen || qlink::PortOpen);
    if (RSset && !RSset->Session().isOpen()) qlink::PortOpen = false;
    ui::processMessages();

    LoadInvFile();
    if (StartAborted) {
        close();
        return;
    }
    LoadCapFile();
    if (StartAborted) {
        close();
        return;
    }
    BuildUserParams();
    UnsavedEdits.clear();  // the shipment values of the new type
    SetCaption();
    CurFileName.clear();
    CurrentFolder.clear();
    ParaSaveOverWrite->setEnabled(false);
    ToolBsavas->setEnabled(false);

    const bool mainte = Parameters->MainteFlug->isChecked() || Parameters->SMainteFlug->isChecked();
    if (!mainte) {
        DisplayRange = LastUserIndex;
    } else if (QDTOption && QDTOption->MainteClear->isChecked()) {
        Parameters->MainteFlug->setChecked(false);
        Parameters->SMainteFlug->setChecked(false);
        QDTOption->SetAdminTabVisible(false);
        QDTOption->DispBuffer->setChecked(false);
        if (TbFuncSet.created()) TbFuncSet->ShowDebugTabs(false);
        DisplayRange = LastUserIndex;
    } else {
        DisplayRange = LastIndex;
    }
    if (QDTOption && !QDTOption->StartInv->isChecked() && RSset) RSset->LoadCommSettings();
    if (lineTaken) RSset->OpenPort(lineWasOpen ? TRSset::PortBox::Show : TRSset::PortBox::Quiet);
    CommentsChk->setChecked(false);
    CommentsBuff->clear();
    // A form not created yet loads the new type when it is first needed.
    if (TbFuncSet.created()) {
        TbFuncSet->ApplyLanguage();
        TbFuncSet->LoadParameterInfo();
    } else {
        PublishTypeVocabulary();
    }
    if (StdMotSet.created()) StdMotSet->LoadParameterInfo();
    if (StdInvSet.created()) StdInvSet->LoadParameterInfo();
    platform::IniFile(ProductIni).eraseSection("Pid");
    EnableMenusByType();
    BlindMode = false;
    BlindCount = 0;
    if (Parameter) {
        Parameter->ResetTable();
        if (!Parameter->isVisible()) Parameter->show();
        Parameter->StringGrid1->setFocus();
    }
    CheckParaHelp();
}

// ---- Open

bool TMain::ReadParameterFile(const QString& path) {
    QList<QByteArray> lines;
    bool lastLineEnded = true;
    if (!platform::readLines(path, lines, &lastLineEnded)) {
        ui::messageBox(QStringLiteral("The file cannot be read:\n%1").arg(QDir::toNativeSeparators(path)), MsgCaption,
                       ui::MsgIcon::Error, ui::MsgButtons::Ok);
        return false;
    }
    ParaFileHeader header;
    const HeaderResult read = ReadParaFileHeader(lines, header);
    if (read == HeaderResult::UnknownLayout) {
        ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return false;
    }
    // The type, capacity and CPU questions come before the blind lines are judged.
    const HeaderVerdict verdict = CheckParaFileHeader(header);
    if (verdict == HeaderVerdict::Refused) return false;
    if (read != HeaderResult::Ok) {
        ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return false;
    }
    // Save ends every line: a file without an end to its last line was cut, and a
    // number cut short in it would load as another value without a word.
    if (!lastLineEnded && !ConfirmCutShortFile(path)) return false;
    // Every data line Save writes is read: the store's limit counts data lines.
    const QList<ParaFileLine> data = ReadParaFileData(lines, header);
    // All or nothing: every line is judged before anything is taken, so that a
    // cancelled Open leaves the store, the table, the caption and the current file
    // as they were (the next Save must not write a mixed set over the old file).
    QList<ParaFileLine> accepted;
    if (!JudgeParaFileData(data, verdict == HeaderVerdict::TakeWithoutCapacityRows, comboItems(CapPara),
                           comboItems(CapParaR), accepted))
        return false;

    if (PrintSetWindow) PrintSetWindow->Edit1->setText(header.comment);
    if (header.hasBlind) {
        BlindMode = header.blindMode;
        BlindCount = header.blindCount;
    }
    QList<ParaFileLine> outside;
    {
        ui::HourglassCursor wait;
        ResetValuesToShipment();
        outside = TakeJudgedParaFileData(accepted);
        const QFileInfo fi(path);
        CurFileName = fi.fileName();
        CurrentFolder = fi.absolutePath();
        SetCaption(CurFileName, header.type + header.capacity);
        if (Parameter) Parameter->ResetTable();
        ParaSaveOverWrite->setEnabled(true);
        ToolBsavas->setEnabled(true);
        // The table holds the file's values now, and no edit of them.
        UnsavedEdits.clear();
    }
    // Kept as the file holds them, never clamped silently: the person learns which.
    ReportValuesOutsideLimits(outside);
    return true;
}

void TMain::ParaOpenClick() {
    if (!ParaOpen->isEnabled()) return;
    if (!EditsMayGo(EditsGoBy::Replacement)) return;
    ui::FileDialogRequest req;
    req.directory = LoadPath;
    req.filter = OpenDialog1.filter;
    req.defaultSuffix = OpenDialog1.defaultExt;
    const ui::FileDialogResult res = ui::openFileDialog(req);
    if (!res.accepted) return;
    const QFileInfo fi(res.path);
    LoadPath = fi.absolutePath();
    if (fi.fileName().isEmpty()) return;
    CommentsChk->setChecked(false);
    if (ReadParameterFile(res.path)) FocusTable();
}

void TMain::OpenDroppedFiles(const QStringList& paths) {
    if (paths.size() > 1) {
        ui::messageBox(Msg(87), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return;
    }
    if (paths.isEmpty()) return;
    const QString path = paths.first();
    {
        ui::HourglassCursor wait;
        // Parameter data files, also under the older extension ".dat".
        if (!endsWithNoCase(path, ParaFileExtLower) && !endsWithNoCase(path, ".dat")) {
            ui::messageBox(MsgDataError, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
            return;
        }
    }
    // The question, and a Save it leads to, under the normal cursor.
    if (!EditsMayGo(EditsGoBy::Replacement)) return;
    ui::HourglassCursor wait;
    LoadPath = QFileInfo(path).absolutePath();
    CommentsChk->setChecked(false);
    ReadParameterFile(path);  // unlike Open, the focus stays where it is
}

// ---- Save, Save As

bool TMain::WriteParameterFile(const QString& path) {
    ui::HourglassCursor wait;
    ParaFileHeader h;
    h.type = SelInverter.Type;
    h.capacity = SelInverter.Capacity;
    h.cpuVersion = SelInverter.CpuVersion;
    h.language = LangName;
    h.comment = PrintSetWindow ? PrintSetWindow->Edit1->text() : QString();
    h.blindMode = Parameter && Parameter->PopBlind->isChecked();
    h.blindCount = BlindCount;
    const bool changedOnly = QDTOption && QDTOption->SaveNotChgPara->isChecked();
    // Written to a temporary file and renamed over the old one: a failed write
    // leaves the old file whole.
    if (!platform::writeLines(path, WriteParaFileLines(h, StoreDataLines(changedOnly)))) {
        reportWriteFailure(path);
        return false;
    }
    return true;
}

bool TMain::WriteCsvTable(const QString& path) {
    ui::HourglassCursor wait;
    const QChar separator = DecimalComma ? ';' : ',';
    QStringList lines;
    if (Parameter) {
        const ui::StringGrid* g = Parameter->StringGrid1;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c) cells << g->cell(c, r);
            lines << CsvRow(cells, separator);
        }
    }
    if (!platform::writeLines(path, lines)) {
        reportWriteFailure(path);
        return false;
    }
    return true;
}

void TMain::ParaSaveOverWriteClick() {
    if (!ParaSaveOverWrite->isEnabled()) return;
    SavePath = CurrentFolder;
    SaveName = CurFileName;
    if (SaveName.isEmpty()) {
        ui::messageBox(Msg(14), MsgCaption, ui::MsgIcon::None, ui::MsgButtons::Ok);
        return;
    }
    if (!WriteParameterFile(JoinPath(SavePath, SaveName))) return;
    UnsavedEdits.clear();
    FocusTable();
}

void TMain::ParaSaveChangeNameClick() {
    if (!ParaSaveChangeName->isEnabled()) return;
    ui::FileDialogRequest req;
    req.directory = LoadPath;
    req.filter = SaveDialog1.filter;
    req.filterIndex = endsWithNoCase(SaveName, ".csv") ? 2 : 1;
    req.overwritePrompt = true;
    const ui::FileDialogResult res = ui::saveFileDialog(req);
    if (!res.accepted) return;
    const QFileInfo fi(res.path);
    const QString folder = fi.absolutePath();
    QString name = fi.fileName();
    if (name.isEmpty()) return;
    bool csv = endsWithNoCase(name, ".csv");
    if (!csv && !endsWithNoCase(name, ParaFileExtLower)) {
        csv = res.filterIndex == 2;
        name += csv ? QStringLiteral(".csv") : ParaFileExtLower;
    }
    const QString path = JoinPath(folder, name);
    // The remembered folder and name follow a write that succeeded only.
    if (csv) {
        if (!WriteCsvTable(path)) return;
        SavePath = folder;
        SaveName = name;
        FocusTable();
        return;
    }
    if (!WriteParameterFile(path)) return;
    UnsavedEdits.clear();
    SavePath = folder;
    SaveName = name;
    CurFileName = SaveName;
    CurrentFolder = SavePath;
    SetCaption(CurFileName);
    ParaSaveOverWrite->setEnabled(true);
    ToolBsavas->setEnabled(true);
    FocusTable();
}

}  // namespace app
