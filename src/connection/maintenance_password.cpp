/*
 * Checks an entered password against a list of salted hashes and, on a match, puts the run into
 * one of three maintenance levels. The list comes from the settings file or, when that has no code
 * keys, from a built-in table, and is read anew at each check. OK and Enter both end in
 * Button1Click, which tests the link, matches the text, writes the access code where the level
 * calls for it and hands over to EnterLevel. EnterLevel changes the shared run state and closes
 * the dialog; a text that matches nothing leaves it open.
 */
#include "connection/maintenance_password.h"

#include <QEvent>
#include <QKeyEvent>

#include "connection/comm_setup.h"
#include "connection/environment_options.h"
#include "connection/transfer_state.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "platform/ini_file.h"
#include "platform/password_hash.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "ui/components.h"
#include "ui/language.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;

namespace connection {

TQDTMtpass* QDTMtpass = nullptr;

namespace {

// The form's outer size at 96 dpi is its client size plus a 4-pixel border on each
// side and a 19-pixel caption.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 80;

// Serves both directions: parseCode turns a name into a level, MaintenanceCodeEntry a level into a
// name. None has no row, so it can be neither read from an entry nor written to one.
struct LevelName {
    MaintenanceLevel level;
    const char* name;
};
const LevelName kLevelNames[] = {
    {MaintenanceLevel::Maintenance, "maintenance"},
    {MaintenanceLevel::NoWrite, "nowrite"},
    {MaintenanceLevel::Master, "master"},
};

// The program's own codes, as salted hashes: three of the maintenance level, one
// of the no-write level, three of the master level.
const char* const kBuiltInCodes[] = {
    "maintenance:pbkdf2-sha256$10000$dB0BpJWhZzydRkP1ya/8IQ==$2y3pnQ1wzyKSh9NIQd4pzJij9H9J0J1YLwRn7+RJD6c=",
    "maintenance:pbkdf2-sha256$10000$RKtRuKL2XX/luPO3gUQX/w==$c0eyl5UrSO/YljTt2EKkKjdHglSzeJrvmQLJ1tN/tu4=",
    "maintenance:pbkdf2-sha256$10000$wuUtPsU8r7xelqJZMFv27Q==$ICOTc2kyxUXKV0e9NP/7/lm2tTYeLpotQW8+FhgHn2k=",
    "nowrite:pbkdf2-sha256$10000$ZBz6GeWmPkQtdIHbH0u8ZA==$PgbyGHsQDfCpU9W8OY4tmHIkIY+Yqb3Lu63Qxehz5P4=",
    "master:pbkdf2-sha256$10000$T2y6i7JFy65C6dwqmQj0sA==$HwiaSK+CjmA7/RmFu+MOqeDwTzcQDuKGdASaHUv7XCs=",
    "master:pbkdf2-sha256$10000$fwv6r754JPBqXlFDjirewA==$X35n5BviYmOUryI64Rwpvgool41D5m6BUN20U2aPvEI=",
    "master:pbkdf2-sha256$10000$uAfS5H6dgruNHIHGSmfl7Q==$PFOYnaO93PcdZF3BB6swnoygafeTYZB+RovGMqF+bkA=",
};

// Splits an entry at its first colon; a missing colon (-1) and an empty level name (0) are both
// refused. On false, out may already hold a level and a hash that failed the check, so the caller
// must drop it.
bool parseCode(const QString& entry, MaintenanceCode& out) {
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    const QString level = entry.left(colon).trimmed();
    for (const LevelName& l : kLevelNames) {
        if (level.compare(QLatin1String(l.name), Qt::CaseInsensitive) != 0) continue;
        out.level = l.level;
        out.hash = entry.mid(colon + 1).trimmed();
        return platform::IsPasswordHash(out.hash);
    }
    return false;
}

}  // namespace

std::vector<MaintenanceCode> BuiltInMaintenanceCodes() {
    std::vector<MaintenanceCode> codes;
    for (const char* entry : kBuiltInCodes) {
        MaintenanceCode c;
        if (parseCode(QString::fromLatin1(entry), c)) codes.push_back(c);
    }
    return codes;
}

std::vector<MaintenanceCode> LoadMaintenanceCodes(const QString& iniPath) {
    const platform::IniFile settings(iniPath);
    std::vector<MaintenanceCode> codes;
    bool anyKey = false;
    for (const QString& key : settings.sectionKeys("Maintenance")) {
        if (!key.startsWith(QLatin1String("Code"), Qt::CaseInsensitive)) continue;
        // Set before the entry is parsed: one unreadable Code key is enough to switch the built-in
        // codes off. If no entry is usable the list is empty and no password matches.
        anyKey = true;
        MaintenanceCode c;
        if (!parseCode(settings.readString("Maintenance", key, QString()), c)) continue;
        if (platform::PasswordHashIterations(c.hash) > MaxMaintenanceIterations) continue;
        codes.push_back(c);
        if (static_cast<int>(codes.size()) == MaxMaintenanceCodes) break;
    }
    return anyKey ? codes : BuiltInMaintenanceCodes();
}

MaintenanceLevel MatchMaintenanceCode(const std::vector<MaintenanceCode>& codes, const QString& entered) {
    for (const MaintenanceCode& c : codes)
        if (platform::PasswordMatches(c.hash, entered)) return c.level;
    return MaintenanceLevel::None;
}

QString MaintenanceCodeEntry(MaintenanceLevel level, const QString& password) {
    for (const LevelName& l : kLevelNames)
        if (l.level == level) return QLatin1String(l.name) + QLatin1Char(':') + platform::MakePasswordHash(password);
    return {};
}

TQDTMtpass::TQDTMtpass(QWidget* owner) : QDialog(owner) {
    setObjectName("QDTMtpass");
    setWindowTitle("QDT284W Maintenance Mode");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Label1 = ui::create<QLabel>(this, "Label1", {8, 12, 280, 16}, "Input Password.");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Pass = ui::create<QLineEdit>(this, "Pass", {8, 44, 109, 21});
    // The field takes at most ten characters, so a code made with MaintenanceCodeEntry from a
    // longer password cannot be entered here.
    Pass->setMaxLength(10);
    Pass->setEchoMode(QLineEdit::Password);
    Pass->installEventFilter(this);
    Button1 = ui::create<QPushButton>(this, "Button1", {132, 42, 73, 25}, "OK");
    Button2 = ui::create<QPushButton>(this, "Button2", {216, 42, 75, 25}, "Cancel");
    // Enter in the password field is OK; it must not also press a default button.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    setFixedSize(kClientWidth, kClientHeight);
    FormCreate();
}

// Places the window by its outer size: 298 + 8 = 306 wide and 80 + 27 = 107 high give x = (640 -
// 306) / 2 = 167 and y = 480 - 509 / 2 = 226, the integer division dropping the half. An aborted
// start leaves the position alone.
void TQDTMtpass::FormCreate() {
    if (StartAborted) return;
    const int height = kClientHeight + kFrameHeight;
    const int width = kClientWidth + kFrameWidth;
    move((640 - width) / 2, 480 - (height + 402) / 2);
    Pass->clear();
}

void TQDTMtpass::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, "Maintenance");
    setWindowTitle(lang.text("Form", "QDT284W Maintenance Mode"));
    Label1->setText(lang.text("Label", "Input Password."));
    Button1->setText(lang.text("Button1", "OK"));
    Button2->setText(lang.text("Button2", "Cancel"));
}

// Runs at every showing, so the texts follow a language file chosen since construction and an
// earlier password does not stay in the field.
void TQDTMtpass::FormShow() {
    ApplyLanguage();
    Pass->clear();
}

void TQDTMtpass::FormActivate() { emit activated(); }

// Success is read from the shared flag qlink::CommError, which the transfer gets as its error
// argument. Without a line object nothing is sent and the result is false.
bool TQDTMtpass::WriteAccessCode() {
    if (!RSset) return false;
    const QString code = QString::number(qlink::LoadAccessCode(ProductIni));
    RSset->TransferParameter(FindParaIndex("FB91"), code, qlink::CommError, "P");
    return !qlink::CommError;
}

void TQDTMtpass::Button1Click() {
    // Tested before the password is matched, so a wrong password costs a link test too.
    const bool online = RSset && RSset->OpenAndCheckLink();
    const MaintenanceLevel level = MatchMaintenanceCode(LoadMaintenanceCodes(ProductIni), Pass->text());
    const auto warn = [](const QString& text) {
        ui::messageBox(text, MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    };
    switch (level) {
        case MaintenanceLevel::Maintenance:
            // Off line the write is left out without a message. A failed write is reported but
            // does not keep the level from being entered.
            if (online && !WriteAccessCode()) warn(Msg(2));
            warn(Msg(48));
            break;
        case MaintenanceLevel::NoWrite:
            warn(Msg(48) + "\n" + Msg(49));
            break;
        case MaintenanceLevel::Master:
            // The master level writes the code whatever the link test said.
            if (!WriteAccessCode()) warn(Msg(2));
            warn(QStringLiteral("Hello, the master."));
            break;
        case MaintenanceLevel::None:
            ui::messageBox(Msg(50), MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
            return;
    }
    EnterLevel(level);
}

// Maintenance and NoWrite take the same path here; their difference lies in Button1Click, which
// writes FB91 for the first and not for the second. Either dialog may be absent, and the level is
// entered all the same.
void TQDTMtpass::EnterLevel(MaintenanceLevel level) {
    CommRange = DisplayRange = LastIndex;
    if (Parameters) Parameters->MainteFlug->setChecked(true);
    if (level == MaintenanceLevel::Master) {
        if (Parameters) Parameters->SMainteFlug->setChecked(true);
        if (QDTOption) QDTOption->SetAdminTabVisible(true);
        emit masterLevelEntered();
    }
    // Set before accept(), which ends a modal exec(), so that the opener finds the flag ready.
    DialogDone = true;
    accept();
}

void TQDTMtpass::PassKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Button1Click();
}

void TQDTMtpass::Button2Click() { reject(); }

void TQDTMtpass::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

bool TQDTMtpass::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

// Takes Return and keypad Enter away from the field: returning true stops the event, so QDialog
// does not act on the same key press again. Other keys go on to the field.
bool TQDTMtpass::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Pass && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PassKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace connection
