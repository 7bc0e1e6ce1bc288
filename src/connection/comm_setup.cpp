#include "connection/comm_setup.h"

#include <QCompleter>
#include <algorithm>
#include <QPointer>
#include <QSignalBlocker>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include "link/comm_settings.h"
#include "link/frames.h"
#include "platform/ini_file.h"
#include "platform/serial_ports.h"
#include "table/data_form.h"
#include "store/run_state.h"
#include "table/value_format.h"
#include "ui/components.h"
#include "ui/form_style.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"
#include "link/link_state.h"

using namespace table;
using namespace qlink;
using namespace store;

namespace connection {

TRSset* RSset = nullptr;

namespace {

// The form's outer size at 96 dpi is its client size plus a 4-pixel border on each
// side and a 19-pixel caption.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;
constexpr int kClientWidth = 254;
constexpr int kDesignClientHeight = 327;
constexpr int kFormHeight = 282;  // outer height after creation

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = ui::create<QLabel>(parent, name);
    l->setText(text);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, QRect geo) {
    auto* c = ui::create<QComboBox>(parent, name);
    // Editable through an edit of its own: setEditable would make the list's popup
    // and a completer for the edit at once, and the completer goes again below.
    // An edit that already has one gets none made; the spare, kept by the
    // form, serves every combo.
    static QPointer<QCompleter> spare;
    if (!spare) spare = new QCompleter(parent->window());
    auto* edit = new QLineEdit(c);
    edit->setPalette(c->palette());
    edit->setCompleter(spare);
    c->setLineEdit(edit);
    c->setInsertPolicy(QComboBox::NoInsert);  // typing selects, it never adds an item
    c->setCompleter(nullptr);
    c->addItems(items);
    c->setGeometry(geo);
    return c;
}

// Numbers are read with the system's decimal separator, whatever the language.
bool parseNumber(const QString& text, double& out) {
    const std::optional<double> v = value_format::ParseNumber(text.trimmed());
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

TRSset::TRSset(QWidget* owner) : QDialog(owner) {
    setObjectName("RSset");
    setWindowTitle("Communication Setup");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    BuildComponents();
    setFixedSize(kClientWidth, kDesignClientHeight);
    FormCreate();
}

TRSset::~TRSset() {
    ClosePort();
    if (RSset == this) RSset = nullptr;
}

void TRSset::BuildComponents() {
    ProtocolGr1 = ui::create<ui::RadioGroup>(this, "ProtocolGr1", {10, 8, 235, 61}, "Protocol");
    ProtocolGr1->setItems({"VELMORA Inverter", "MODBUS-RTU"});
    ProtocolGr1->setItemIndex(0);

    GroupBox1 = ui::create<QGroupBox>(this, "GroupBox1", {10, 78, 235, 69}, "Inverter number");
    AppendNo = ui::create<QCheckBox>(GroupBox1, "AppendNo", {12, 13, 140, 17}, "Set number");
    Douhou = ui::create<QCheckBox>(GroupBox1, "Douhou", {12, 40, 140, 17}, "Broadcast");
    IdNmb = ui::create<QLineEdit>(GroupBox1, "IdNmb", {160, 18, 41, 21}, "0");
    UpDown1 = ui::create<ui::UpDown>(GroupBox1, "UpDown1");
    UpDown1->setRange(0, 63);
    UpDown1->setPosition(0);
    UpDown1->setWrap(true);
    UpDown1->setAssociate(IdNmb);

    GroupBox2 = ui::create<QGroupBox>(this, "GroupBox2", {10, 154, 99, 53}, "Serial port");
    QStringList ports;
    for (int i = 1; i <= platform::PortItemCount; ++i) ports << QStringLiteral("COM%1").arg(i);
    CommPort = combo(GroupBox2, "CommPort", ports, {12, 20, 75, 22});

    GroupBox3 = ui::create<QGroupBox>(this, "GroupBox3", {10, 216, 235, 69}, "Communication setting");
    StaticText1 = label(GroupBox3, "StaticText1", "Baud rate", 12, 21);
    // Line rates without group separators: "9,600" reads as 9.6 where the comma
    // is the decimal mark.
    CommSpeed = combo(GroupBox3, "CommSpeed", {"   1200", "   2400", "   4800", "   9600", "  19200", "  38400"},
                      {84, 17, 81, 22});
    Label1 = label(GroupBox3, "Label1", "(bps)", 172, 21);
    StaticText2 = label(GroupBox3, "StaticText2", "Parity", 12, 45);
    CommParity = combo(GroupBox3, "CommParity", {"Non", "Even", "Odd"}, {84, 41, 81, 22});
    StaticText3 = label(GroupBox3, "StaticText3", "Data bits", 12, 45);
    CommSize = combo(GroupBox3, "CommSize", {"  7", "  8"}, {172, 41, 50, 22});
    StaticText4 = label(GroupBox3, "StaticText4", "Stop bits", 12, 45);
    CommStop = combo(GroupBox3, "CommStop", {"  1", value_format::WithShownDecimalPoint(" 1.5"), "  2"}, {172, 41, 50, 22});
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText3, CommSize, StaticText4, CommStop}) w->hide();

    GroupBox4 = ui::create<QGroupBox>(this, "GroupBox4", {124, 154, 121, 53}, "Time out");
    Edit1 = ui::create<QLineEdit>(GroupBox4, "Edit1", {12, 20, 57, 21}, "200");
    UpDown2 = ui::create<ui::UpDown>(GroupBox4, "UpDown2");
    UpDown2->setRange(30, 5000);
    UpDown2->setPosition(200);
    UpDown2->setWrap(false);
    UpDown2->setAssociate(Edit1);
    StaticText5 = label(GroupBox4, "StaticText5", "(ms)", 90, 24);

    OkBtn = ui::create<QPushButton>(this, "OkBtn", {80, 296, 75, 25}, "OK");
    CancelBtn = ui::create<QPushButton>(this, "CancelBtn", {168, 296, 75, 25}, "Cancel");
    // A focused button takes Enter itself; keyPressEvent keeps Enter in an edit
    // from reaching a default button, as it only validates the edit.
    CancelBtn->setAutoDefault(true);
    OkBtn->setAutoDefault(true);

    Label3 = label(this, "Label3", "INV. Type (FB07)", 282, 100);
    Label4 = label(this, "Label4", "INV. Form (FB05)", 282, 130);
    I_TypeForm = ui::create<QComboBox>(this, "I_TypeForm");
    I_TypeNo = ui::create<QComboBox>(this, "I_TypeNo");
    I_CapaForm = ui::create<QComboBox>(this, "I_CapaForm");
    I_CapaNo = ui::create<QComboBox>(this, "I_CapaNo");
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, I_TypeForm, I_TypeNo, I_CapaForm, I_CapaNo})
        w->hide();

    Timer1 = ui::create<QTimer>(this, "Timer1");
    Timer1->setInterval(300);

    connect(AppendNo, &QCheckBox::toggled, this, [this] { AppendNoClick(); });
    connect(Douhou, &QCheckBox::toggled, this, [this] { DouhouClick(); });
    connect(IdNmb, &QLineEdit::textChanged, this, [this] { IdNmbChange(); });
    connect(IdNmb, &QLineEdit::editingFinished, this, [this] { IdNmbExit(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    // An editable combo hands Enter on to its edit a second time; eat it at the
    // combo so that the entry is checked (and a rejection shown) once.
    for (QComboBox* c : {CommPort, CommSpeed, CommParity}) c->installEventFilter(this);
    connect(CommPort->lineEdit(), &QLineEdit::editingFinished, this, [this] { CommPortExit(); });
    connect(CommSpeed->lineEdit(), &QLineEdit::editingFinished, this, [this] { CommSpeedExit(); });
    connect(CommParity->lineEdit(), &QLineEdit::editingFinished, this, [this] { CommParityExit(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The session follows the controls; it never reads them itself.
    const auto follow = [this] { UpdateLinkConfig(); };
    connect(AppendNo, &QCheckBox::toggled, this, follow);
    connect(Douhou, &QCheckBox::toggled, this, follow);
    connect(UpDown1, &ui::UpDown::positionChanged, this, follow);
    connect(ProtocolGr1, &ui::RadioGroup::itemIndexChanged, this, follow);
    connect(CommPort, &QComboBox::currentIndexChanged, this, [this] { ShowPortDevice(); });
    for (QComboBox* c : {CommPort, CommSpeed, CommParity, CommSize, CommStop})
        connect(c, &QComboBox::currentIndexChanged, this, follow);
}

void TRSset::FormCreate() {
    if (StartAborted) return;
    // The protocol is chosen by the settings file or the start-up detection only.
    ProtocolGr1->move(282, ProtocolGr1->y());
    ProtocolGr1->setEnabled(false);
    GroupBox1->move(GroupBox1->x(), 6);
    GroupBox2->move(GroupBox2->x(), 82);
    GroupBox4->move(GroupBox4->x(), 82);
    GroupBox3->move(GroupBox3->x(), 144);
    OkBtn->move(OkBtn->x(), 224);
    CancelBtn->move(CancelBtn->x(), 224);
    setFixedSize(kClientWidth, kFormHeight - kFrameHeight);
    const int formWidth = kClientWidth + kFrameWidth;
    const QWidget* main = ui::mainWindow();
    const int left = main ? main->x() + (main->width() - formWidth) / 2 : x();
    move(left, (480 - kFormHeight) / 2);
    ApplyLanguage();
    LoadCommSettings();
}

int TRSset::ProtocolIndex() const { return ProtocolGr1->itemIndex(); }

void TRSset::ApplyLanguage() {
    const ui::LanguageSection lang(LangFile, "RS232C");
    ProtocolGr1->setTitle(lang.text("Label5", "Protocol"));
    ProtocolGr1->setItemText(0, lang.text("ProtocolItems1", "VELMORA Inverter"));
    ProtocolGr1->setItemText(1, lang.text("ProtocolItems2", "MODBUS-RTU"));
    setWindowTitle(lang.text("Form", "Communication Setup"));
    // A title the window manager would cut widens the form; the controls keep their places.
    setFixedWidth(std::max(kClientWidth, ui::TitleBarWidth(windowTitle())));
    GroupBox1->setTitle(lang.text("Label1", "Inverter number"));
    AppendNo->setText(lang.text("Check11", "Set number"));
    Douhou->setText(lang.text("Check12", "Broadcast"));
    GroupBox2->setTitle(lang.text("Label2", "Serial port"));
    GroupBox4->setTitle(lang.text("Label3", "Time out"));
    GroupBox3->setTitle(lang.text("Label4", "Communication setting"));
    StaticText1->setText(lang.text("Label41", "Baud rate"));
    StaticText1->adjustSize();
    StaticText2->setText(lang.text("Label42", "Parity"));
    StaticText2->adjustSize();
    const int parity = CommParity->currentIndex();
    CommParity->setItemText(0, lang.text("ParityItems1", "Non"));
    CommParity->setItemText(1, lang.text("ParityItems2", "Even"));
    CommParity->setItemText(2, lang.text("ParityItems3", "Odd"));
    if (parity >= 0) CommParity->setCurrentIndex(parity);
    OkBtn->setText(lang.text("Button1", "OK"));
    CancelBtn->setText(lang.text("Button2", "Cancel"));
}

void TRSset::RefreshPortDevices() const {
    // The stored device keeps an item of its own while it is absent (an inverter
    // switched off, a simulator stopped), the one it has while present: the line
    // stays the one the settings name, and opens again once the device is back.
    portDevices_ = platform::portItemDevices(loadedDevice_, true);
    portsListed_ = true;
    for (int i = 0; i < CommPort->count(); ++i) {
        const QString dev = portDevices_.value(i);
        CommPort->setItemData(i, dev, Qt::UserRole);
        CommPort->setItemData(i, dev.isEmpty() ? QVariant() : QVariant(dev), Qt::ToolTipRole);
    }
    ShowPortDevice();
}

void TRSset::ShowPortDevice() const {
    // "COM2" says nothing on Linux: the box names the device of the chosen item.
    CommPort->setToolTip(portDevices_.value(CommPort->currentIndex()));
}

void TRSset::LoadCommSettings() {
    const qlink::CommSettings c = qlink::LoadCommSettings(ProductIni);
    ProtocolGr1->setItemIndex(c.protocol);
    CommSpeed->setCurrentIndex(c.baudRate);
    CommParity->setCurrentIndex(c.parity);
    CommStop->setCurrentIndex(c.stopBits);
    CommSize->setCurrentIndex(c.byteSize);
    UpDown1->setPosition(c.inverterNumber);
    AppendNo->setChecked(c.setNumber);
    Douhou->setChecked(c.broadcast);
    ReplyTimeoutMs = c.replyTimeoutMs;
    UpDown2->setPosition(ReplyTimeoutMs);

    // The stored device wins over the index while it exists.
    loadedDevice_ = c.device;
    {
        const QSignalBlocker quiet(CommPort);
        CommPort->setCurrentIndex(c.port);
    }
    loadedPortIndex_ = c.port;
    portsListed_ = false;
    portDevices_.clear();
    if (loadedDevice_.isEmpty()) ListPortDevices();
    PortName = PortDevice();

    IdNmb->setText(QString::number(UpDown1->position()));
    AppendNoClick();
    QuietTimeMs = qlink::QuietTimeForBaudIndex(CommSpeed->currentIndex());
    UpdateLinkConfig();
}

QString TRSset::PortDevice() const {
    // Not listed yet: the stored device is the loaded item's.
    if (!portsListed_) return loadedDevice_;
    return portDevices_.value(CommPort->currentIndex());
}

void TRSset::ListPortDevices() const {
    if (portsListed_) return;
    RefreshPortDevices();
    const int devicePort = platform::portItemOf(portDevices_, loadedDevice_);
    if (devicePort >= 0 && devicePort < CommPort->count()) {
        const QSignalBlocker quiet(CommPort);
        CommPort->setCurrentIndex(devicePort);
        loadedPortIndex_ = devicePort;
    }
    ShowPortDevice();
}

qlink::LineSettings TRSset::LineSettings() const {
    return qlink::lineSettingsFromIndexes(CommSpeed->currentIndex(), CommSize->currentIndex(),
                                          CommStop->currentIndex(), CommParity->currentIndex());
}

void TRSset::AppendNoClick() {
    const bool on = AppendNo->isChecked();
    IdNmb->setEnabled(on);
    UpDown1->setEnabled(on);
    if (on) Douhou->setChecked(false);
}

void TRSset::DouhouClick() {
    if (!Douhou->isChecked()) return;
    AppendNo->setChecked(false);
    IdNmb->setEnabled(false);
    UpDown1->setEnabled(false);
}

bool TRSset::CheckNumberEdit(QLineEdit* edit, ui::UpDown* upDown, int low, int high) {
    double v = 0;
    if (!parseNumber(edit->text(), v)) {
        ui::messageBox(Msg(9), MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        edit->setFocus();
        EntryError = true;
        return false;
    }
    if (v < low || v > high) {
        ui::messageBox(Msg(4), MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        edit->setText(QString::number(v < low ? low : high));
        edit->setFocus();
        EntryError = true;
        return false;
    }
    EntryError = false;
    upDown->setPosition(static_cast<int>(v));  // the whole part
    return true;
}

bool TRSset::CheckListEntry(QComboBox* combo) {
    // The list's items have leading blanks ("  19200"); the entry is compared
    // without blanks around it, regardless of letter case, and with any group
    // separator a person types into a line rate ("19,200", "19.200") left out.
    const auto plain = [this, combo](QString text) {
        text = text.trimmed();
        if (combo == CommSpeed) text.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
        return text;
    };
    const QString typed = plain(combo->currentText());
    int found = -1;
    for (int i = 0; i < combo->count() && !typed.isEmpty(); ++i)
        if (plain(combo->itemText(i)).compare(typed, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    if (found < 0) {
        ui::messageBox(Msg(9), MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
        combo->setFocus();
        EntryError = true;
        return false;
    }
    combo->setCurrentIndex(found);
    combo->setEditText(combo->itemText(found));
    EntryError = false;
    return true;
}

void TRSset::IdNmbExit() { CheckNumberEdit(IdNmb, UpDown1, 0, 63); }
void TRSset::Edit1Exit() { CheckNumberEdit(Edit1, UpDown2, 30, 5000); }
void TRSset::CommPortExit() { CheckListEntry(CommPort); }
void TRSset::CommSpeedExit() { CheckListEntry(CommSpeed); }
void TRSset::CommParityExit() { CheckListEntry(CommParity); }

void TRSset::FormShow() {
    // Devices may have come or gone since the last showing: list them again, the
    // selected device keeping its item when it is still there.
    if (portsListed_) {
        const QString current = PortDevice();
        const int oldIndex = CommPort->currentIndex();
        RefreshPortDevices();
        const int now = platform::portItemOf(portDevices_, current);
        if (now >= 0 && now != oldIndex) {
            CommPort->setCurrentIndex(now);
            if (oldIndex == loadedPortIndex_) loadedPortIndex_ = now;
        }
    } else {
        ListPortDevices();
    }
    OkBtn->setFocus();
    EntryError = false;
}

void TRSset::FormActivate() {
    emit activated();
}

void TRSset::OkBtnClick() {
    CommError = false;
    closedByOk_ = true;
    close();
    closedByOk_ = false;
}

void TRSset::CancelBtnClick() {
    LoadCommSettings();
    cancelled_ = true;
    close();
    cancelled_ = false;
}

bool TRSset::FormCloseQuery() {
    // Every validator runs and shows its own box; one rejection keeps the dialog open.
    bool ok = true;
    IdNmbExit();
    ok = ok && !EntryError;
    CommPortExit();
    ok = ok && !EntryError;
    Edit1Exit();
    ok = ok && !EntryError;
    CommSpeedExit();
    ok = ok && !EntryError;
    CommParityExit();
    ok = ok && !EntryError;
    EntryError = !ok;
    return ok;
}

void TRSset::FormClose() {
    QuietTimeMs = qlink::QuietTimeForBaudIndex(CommSpeed->currentIndex());
    ListPortDevices();
    qlink::CommSettings c;
    c.protocol = ProtocolIndex();
    c.port = CommPort->currentIndex();
    // The device stays as stored while the port item is the one loaded (a device
    // that is absent for now is kept for later); a newly chosen item stores its own.
    c.device = c.port == loadedPortIndex_ && !loadedDevice_.isEmpty() ? loadedDevice_ : PortDevice();
    c.baudRate = CommSpeed->currentIndex();
    c.parity = CommParity->currentIndex();
    c.stopBits = CommStop->currentIndex();
    c.byteSize = CommSize->currentIndex();
    c.inverterNumber = UpDown1->position();
    c.setNumber = AppendNo->isChecked();
    c.broadcast = Douhou->isChecked();
    ReplyTimeoutMs = UpDown2->position();
    c.replyTimeoutMs = ReplyTimeoutMs;
    // Cancel has just loaded what the file holds: writing it back could only add
    // the keys the file lacks, or move the index to the stored device's item.
    if (!cancelled_) {
        qlink::SaveCommSettings(ProductIni, c);
        loadedDevice_ = c.device;
        loadedPortIndex_ = c.port;
    }
    PortName = PortDevice();
    if (closedByOk_) StartLineAfresh();
    OpenPort();
}

void TRSset::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

bool TRSset::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TRSset::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    // Inside a close event done() only hides the dialog and ends a modal showing.
    QDialog::done(closedByOk_ ? QDialog::Accepted : QDialog::Rejected);
}

bool TRSset::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TRSset::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);  // Escape comes back as reject(), the Cancel button
}

void TRSset::reject() { CancelBtnClick(); }

bool WriteCommPortSetting(int portIndex, const QString& device) {
    return qlink::SaveCommPort(ProductIni, portIndex, device);
}

}  // namespace connection
