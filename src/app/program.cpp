#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>

#include "app/main_window.h"
#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/maintenance_password.h"
#include "connection/transfer_window.h"
#include "platform/single_instance.h"
#include "printing/page_setup.h"
#include "printing/print_preview.h"
#include "printing/report_form.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "store/data_form.h"
#include "store/run_state.h"
#include "table/parameter_table.h"
#include "terminals/terminal_setting.h"
#include "ui/message_box.h"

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

void ApplyApplicationFont() {
    // The forms were laid out for an 8-point sans-serif at 96 dpi.
    QFont f("DejaVu Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
}

void CreateAutoForms() {
    Main = new TMain;
    RSset = new TRSset;
    // The link reports to the main window.
    QObject::connect(RSset, &TRSset::lineImageChanged, Main, &TMain::SetLineImage);
    QObject::connect(RSset, &TRSset::activated, Main, [] { Main->ParaTableAct->setChecked(false); });
    QDTOption = new TQDTOption;
    Parameter = new TParameter;
    RepForm = new TRepForm;
    PrintWindow = new TPrintWindow;
    PrintSetWindow = new TPrintSetWindow;
    TbFuncSet = new TTbFuncSet;
    StdMotSet = new TStdMotSet;
    StdInvSet = new TStdInvSet;
    WorkBar = new TWorkBar;
    QDTMtpass = new TQDTMtpass;
    AdvMotSet14 = new TAdvMotSet14;
    StdKeySet14 = new TStdKeySet14;
}

void DestroyAutoForms() {
    delete StdKeySet14;
    StdKeySet14 = nullptr;
    delete AdvMotSet14;
    AdvMotSet14 = nullptr;
    delete QDTMtpass;
    QDTMtpass = nullptr;
    delete WorkBar;
    WorkBar = nullptr;
    delete StdInvSet;
    StdInvSet = nullptr;
    delete StdMotSet;
    StdMotSet = nullptr;
    delete TbFuncSet;
    TbFuncSet = nullptr;
    delete PrintSetWindow;
    PrintSetWindow = nullptr;
    delete PrintWindow;
    PrintWindow = nullptr;
    delete RepForm;
    RepForm = nullptr;
    delete Parameter;
    Parameter = nullptr;
    delete QDTOption;
    QDTOption = nullptr;
    delete RSset;
    RSset = nullptr;
    delete Main;  // owns the data form
    Main = nullptr;
    Parameters = nullptr;
}

void ShowException(const std::exception& e) {
    ui::messageBox(QString::fromLocal8Bit(e.what()), "HQDT284", ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    return false;
}
