#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QShortcut>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/startup_dialog.h"
#include "connection/transfer_options.h"
#include "connection/transfer_state.h"
#include "connection/transfer_window.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "platform/single_instance.h"
#include "printing/page_setup.h"
#include "printing/print_preview.h"
#include "printing/report_form.h"
#include "printing/report_state.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/setting_pages.h"
#include "settings/setting_dialog.h"
#include "settings/standard/panel_operation_setting14.h"
#include "table/data_form.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/parameter_table.h"
#include "table/para_io.h"
#include "table/value_routines.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/form_style.h"
#include "ui/lazy_form.h"
#include "ui/message_box.h"
#include "ui/qt_translations.h"

using namespace connection;
using namespace printing;
using namespace settings;
using namespace table;
using namespace terminals;
using namespace qlink;
using namespace store;

namespace app {

bool AcquireSingleInstance(platform::SingleInstanceLock& lock) {
    if (lock.tryAcquire()) return true;
    // No language file is read yet: text and caption are built in.
    ui::messageBox("Already running.", "HQDT284", ui::MsgIcon::Error, ui::MsgButtons::Ok);
    return false;
}

QString ChooseWorkingFolder(const QString& currentDir, const QString& programDir) {
    const QDir cur(currentDir);
    if (cur.exists("dat") && cur.exists("lng")) return QDir::cleanPath(currentDir);
    const QString installed = QDir(programDir).filePath("data");
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
    return QDir::cleanPath(currentDir);
}

void ApplyApplicationFont() { ui::ApplyFormLook(); }

void PrepareRun(const QStringList& arguments) {
    QApplication::setApplicationName("HQDT284");
    ApplyApplicationFont();
    QDir::setCurrent(ChooseWorkingFolder(QDir::currentPath(), QApplication::applicationDirPath()));
    ProgramDir = QApplication::applicationDirPath();
    // A parameter data file named on the command line (the file association).
    if (arguments.size() > 1) CommandLineFile = arguments[1];
}

namespace {

// The forms that live for the whole run, in creation order, each with the reset of
// its global pointer.
struct AutoForm {
    std::unique_ptr<QWidget> form;
    std::function<void()> forget;
};
std::vector<AutoForm>& autoForms() {
    static std::vector<AutoForm> forms;
    return forms;
}

template <typename T>
T* createForm(T*& global) {
    auto form = std::make_unique<T>();
    global = form.get();
    autoForms().push_back({std::move(form), [&global] { global = nullptr; }});
    return global;
}

// No form is created any more once the run's forms are being freed.
bool& formsClosing() {
    static bool closing = false;
    return closing;
}

// A form the start does not show: its place in the order is taken now, the form
// is created there when first needed and then wired up by `wire`.
template <typename T>
void createWhenNeeded(ui::LazyForm<T>& global, std::function<void(T*)> wire = {}) {
    const size_t slot = autoForms().size();
    autoForms().push_back({nullptr, [&global] { global.reset(); }});
    global.setCreator([&global, slot, wire]() -> T* {
        if (formsClosing() || slot >= autoForms().size()) return nullptr;
        auto form = std::make_unique<T>();
        T* created = form.get();
        autoForms()[slot].form = std::move(form);
        global = created;
        if (wire) wire(created);
        return created;
    });
}

}  // namespace

namespace {

// After the port could not be opened (and the person was told so), activations
// do not try again until an opening succeeds, by the communication setup's close
// or a link test the person asked for: the failure box would otherwise come back
// each time the table is activated again, also when the box itself closes, and
// the start would show it twice.
bool& activationTestHeld() {
    static bool held = false;
    return held;
}

void TableActivated() {
    static bool running = false;
    if (running || !RSset) return;
    // While the start-up dialog detects (New), its link has the port.
    if (!activationTestHeld() && !Ttype::HoldsPort()) {
        running = true;
        RSset->OpenAndCheckLink();
        running = false;
    }
    Main->ParaTableAct->setChecked(true);
}

}  // namespace

void ResetAllRunState() {
    ResetRunState();
    ResetLinkState();
    ResetDialogState();
    ResetTransferState();
    ResetTerminalState();
    ResetSettingPages();
    ResetWizardState();
    ResetReportState();
    ui::ApplyQtLanguage(QString());  // Qt's own texts and the system's locale, until a language is chosen
    CommandLineFile.clear();
    ProgramDir.clear();
    activationTestHeld() = false;
}

TransferOptions OptionsFormTransferOptions() {
    // Without the options form (gone at the end of the run) the settings file
    // holds what it last stored.
    if (!QDTOption) return ReadTransferOptions(ProductIni);
    TransferOptions o;
    o.typeCheck = QDTOption->TypCapChk->isChecked();
    o.exportToEeprom = QDTOption->EEPWriteEnable->isChecked();
    o.exportChangedOnly = QDTOption->WriteNotChgPara->isChecked();
    o.showCommError = QDTOption->ParaErrDisp->isChecked();
    o.showCommResult = QDTOption->ParaResult->isChecked();
    o.showCompareMessage = QDTOption->CompMsgDisp->isChecked();
    o.showCompareResult = QDTOption->CompResult->isChecked();
    o.maintenance = QDTOption->SUMode->isChecked();
    o.saveResult = QDTOption->ParaSkipSave->isChecked();
    return o;
}

void CreateAutoForms() {
    createForm(Main);
    // The wizard's pages choose Next or Back on the main window's step selector.
    SetWizardChoiceReceiver([](int item) {
        if (Main) Main->RadioGroup1->setItemIndex(item);
    });
    // The step the wizard shows is its last where the type offers none after it.
    SetWizardLastStepSource([] { return Main && Main->WizardOnLastOfferedStep(); });
    // The DC braking companion's mark lives on the main window.
    SetDBVsblBox(Main->DBVsbl);
    createForm(RSset);
    // The link reports to the main window.
    QObject::connect(RSset, &TRSset::lineImageChanged, Main, &TMain::SetLineImage);
    // From the first link test on, the options form's at its creation among them.
    QObject::connect(RSset, &TRSset::portOpened, Main, [](bool opened) { activationTestHeld() = !opened; });
    QObject::connect(RSset, &TRSset::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    // The value routines of the table reach the inverter through the link's form.
    SetParameterTransfer([](int index, const QString& value, bool& error, const QString& command) -> quint32 {
        if (!RSset) {
            error = true;
            return 0;
        }
        return RSset->TransferParameter(index, value, error, command);
    });
    // A run of reads counts its values by the line's proofs.
    SetRunLink({[](quint64 span) { return RSset ? RSset->Session().fate(span) : qlink::SpanFate::Withdrawn; },
                [] { return RSset ? RSset->Session().closeRun() : qlink::SpanFate::Withdrawn; }});
    // The setting dialogs test the link and check the type through the I/O object.
    Io().setLink({[] { return RSset && RSset->OpenAndCheckLink(); },
                  [] {
                      if (RSset) RSset->CheckTypeForm();
                  },
                  [] { return QDTOption && QDTOption->TypCapChk->isChecked(); },
                  // The code the type check writes too.
                  [] { return QString::number(qlink::LoadAccessCode(ProductIni)); }});
    createForm(QDTOption);
    // The duplicate-function warnings of the terminal routines follow an option.
    SetDuplicateWarningOption([] { return QDTOption && QDTOption->ShowTBFM->isChecked(); });
    // The main window mirrors the analog-input state.
    SetAnalogStateDisplay([](const QString& state) {
        if (Main) Main->Label4->setText(state);
    });
    QObject::connect(QDTOption, &TQDTOption::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    // The transfers read the options form's boxes.
    SetTransferOptionsSource(OptionsFormTransferOptions);
    createForm(Parameter);
    Parameter->UndoDepth = [] { return QDTOption ? QDTOption->UndoMaxSet->position() : 10; };
    Parameter->MoveOnEnter = [] { return !QDTOption || QDTOption->ParaEnt->isChecked(); };
    Parameter->LinkCheck = [] { return RSset && RSset->OpenAndCheckLink(); };
    Parameter->ExportToEeprom = [] { return !QDTOption || QDTOption->EEPWriteEnable->isChecked(); };
    Parameter->ValueCellColour = [] {
        return QDTOption ? TQDTOption::ShapeColor(QDTOption->PCellC) : QColor(Qt::white);
    };
    Parameter->DataCellColour = [] {
        return QDTOption ? TQDTOption::ShapeColor(QDTOption->PBackC) : QColor(255, 255, 224);
    };
    // Undo and redo: the main window's items forward to the table and mirror its state.
    QObject::connect(Parameter, &TParameter::undoStateChanged, Main, &TMain::UndoStateChanged);
    QObject::connect(Parameter, &TParameter::viewStateChanged, Main, &TMain::TableViewChanged);
    QObject::connect(Main->PopUndo2, &QAction::triggered, Parameter, [] { Parameter->PopUndoClick(); });
    QObject::connect(Main->PopRedo2, &QAction::triggered, Parameter, [] { Parameter->PopRedoClick(); });
    // Their keys work in the table window too (the table's own items are hidden).
    new QShortcut(Main->PopUndo2->shortcut(), Parameter, [] { Main->PopUndo2->trigger(); });
    new QShortcut(Main->PopRedo2->shortcut(), Parameter, [] { Main->PopRedo2->trigger(); });
    // The table's state on the main window's menu, and the link test each time the
    // table becomes active.
    QObject::connect(Parameter, &TParameter::tableShown, Main, &TMain::TableShown);
    QObject::connect(Parameter, &TParameter::tableClosed, Main, &TMain::TableClosed);
    QObject::connect(Parameter, &TParameter::menuStateReset, Main, &TMain::TableMenuReset);
    QObject::connect(Parameter, &TParameter::activatedWindow, Main, &TableActivated);
    QObject::connect(Parameter, &TParameter::filesDropped, Main, &TMain::OpenDroppedFiles);
    QObject::connect(RSset, &TRSset::meterSettingEnabled, Main, &TMain::EnableMeterSetting);
    if (!StartAborted) Main->TableMenuReset();
    createForm(RepForm);
    createWhenNeeded<TPrintWindow>(PrintWindow, [](TPrintWindow* w) {
        // While the preview is shown no second preview or page setup can start.
        QObject::connect(w, &TPrintWindow::printCommandsEnabled, Main, [](bool on) {
            for (QAction* a : {Main->PrintSetup, Main->PrinterSetup, Main->Print}) a->setEnabled(on);
            Main->ToolBprinter->setEnabled(on);
            Main->ToolBprint->setEnabled(on);
        });
        QObject::connect(w, &TPrintWindow::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    });
    createWhenNeeded<TPrintSetWindow>(PrintSetWindow, [](TPrintSetWindow* w) {
        QObject::connect(w, &TPrintSetWindow::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    });
    // The terminal values of the loaded type are the run's from the start, before
    // the terminal dialog is first needed.
    PublishTypeVocabulary();
    createWhenNeeded(TbFuncSet);
    createWhenNeeded(StdMotSet);
    createWhenNeeded(StdInvSet);
    createForm(WorkBar);
    QObject::connect(WorkBar, &TWorkBar::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    createForm(QDTMtpass);
    QObject::connect(QDTMtpass, &TQDTMtpass::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    // The master level shows the terminal dialog's buffer tabs.
    QObject::connect(QDTMtpass, &TQDTMtpass::masterLevelEntered, Main, [] {
        if (!TbFuncSet) return;
        TbFuncSet->ShowDebugTabs(true);
    });
    createWhenNeeded(AdvMotSet14);
    createForm(StdKeySet14);
}

void DestroyAutoForms() {
    auto& forms = autoForms();
    formsClosing() = true;
    while (!forms.empty()) {
        AutoForm last = std::move(forms.back());
        forms.pop_back();
        last.form.reset();
        last.forget();
    }
    formsClosing() = false;
    Parameters = nullptr;  // owned by the main window
}

void ShowException(const std::exception& e) {
    ui::messageBox(QString::fromLocal8Bit(e.what()), "HQDT284", ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The decimal separator is read once per run, and again after the system's
    // regional settings changed.
    if (event->type() == QEvent::LocaleChange) store::SystemSettingsChanged();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    return false;
}

}  // namespace app
