#pragma once
// The communication setup dialog and the link routines every window calls: its
// controls are the live settings of the serial link, and the form carries the port
// and the single request/reply transaction.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "link/session.h"
#include "ui/radio_group.h"
#include "ui/up_down.h"

namespace connection {

class TRSset : public QDialog {
    Q_OBJECT
public:
    explicit TRSset(QWidget* owner = nullptr);
    ~TRSset() override;

    ui::RadioGroup* ProtocolGr1;
    QGroupBox* GroupBox1;
    QCheckBox* AppendNo;
    QCheckBox* Douhou;
    QLineEdit* IdNmb;
    ui::UpDown* UpDown1;
    QGroupBox* GroupBox2;
    QComboBox* CommPort;
    QGroupBox* GroupBox3;
    QComboBox* CommSpeed;
    QLabel* StaticText1;
    QLabel* Label1;
    QComboBox* CommParity;
    QLabel* StaticText2;
    QComboBox* CommSize;
    QLabel* StaticText3;
    QComboBox* CommStop;
    QLabel* StaticText4;
    QGroupBox* GroupBox4;
    QLineEdit* Edit1;
    QLabel* StaticText5;
    ui::UpDown* UpDown2;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QLabel* Label3;
    QLabel* Label4;
    QComboBox* I_TypeForm;
    QComboBox* I_TypeNo;
    QComboBox* I_CapaForm;
    QComboBox* I_CapaNo;
    QTimer* Timer1;

    // Item index of the protocol radio group: 0 the maker protocol, 1 MODBUS-RTU.
    int ProtocolIndex() const;

    void ApplyLanguage();
    // Loads [Comms] of the settings file into the controls and derives the link
    // values (port device, reply time-out, quiet time).
    void LoadCommSettings();

    // Handlers.
    void AppendNoClick();
    void DouhouClick();
    void IdNmbChange() {}
    void IdNmbExit();
    void Edit1Exit();
    void CommPortExit();
    void CommSpeedExit();
    void CommParityExit();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void OkBtnClick();
    void CancelBtnClick();
    void Timer1Timer();

    // The system device the selected port item opens ("" when the item has none).
    QString PortDevice() const;
    // Devices of the port items as last listed (see platform/serial_ports.h).
    const QStringList& PortDevices() const {
        ListPortDevices();
        return portDevices_;
    }

    // Whether a port that cannot be opened is reported with message 28.
    enum class PortBox { Show, Quiet };
    // Closes and reopens the port with the dialog's settings: 0 open, 1 not (message
    // 28 shown unless quiet, line indicator 0). Reports the result by portOpened.
    int OpenPort(PortBox box = PortBox::Show);
    // Closes the port (the main window does so when it closes).
    void ClosePort();
    // A person's own reopening of the line (the line indicator, OK here): what the
    // line learned of the device and a failure it has not got over are forgotten,
    // so that there is always a way back to a working line.
    void StartLineAfresh();

    // The link test every user of the link runs first: reopens the port and reads
    // parameter "0000"; true when the inverter answers. Reports the state of the
    // transfer commands and of the meter setting through the signals below.
    // Quiet where the person has just been told that the port cannot be opened
    // (by the close of this dialog): once is enough.
    bool OpenAndCheckLink(PortBox box = PortBox::Show);
    // Compares the connected inverter's type and capacity with the loaded ones;
    // shows at most one box.
    void CheckTypeForm();
    // Writes `value` to FB91 with "P" (the access code opens the hidden
    // parameters, "0" closes them). False when the write failed or the loaded type
    // has no FB91 (then nothing is sent).
    bool WriteAccessCode(const QString& value);
    QString TypeNameFromCode(const QString& code);
    QString CapacityNameFromCode(const QString& typeName, const QString& code);

    // One request and its reply for the parameter at `index` of the store, with the
    // command "R", "W" or "P". commError is cleared at the start and set on any
    // failure, ValueRefused as well when the value does not fit what the protocol
    // carries for the parameter (nothing is sent then), TransferStopped when a stop
    // of the session's waits gave the transaction up; the result is the value
    // carried by the reply at the parameter's width (see qlink::TransferOutcome),
    // 0 on failure. A refused or stopped transaction leaves the line indicator as
    // the last finished one left it.
    quint32 TransferParameter(int index, const QString& valueText, bool& commError, const QString& command);

    // The line indicator: 0 failed, 1 idle, 2 busy. The main window's button shows
    // it; lineImageChanged lets others (and tests) follow it. Busy falls back to
    // idle when Timer1 fires, never while a transaction is under way.
    int LineImage() const { return lineImage_; }
    void SetLineImage(int image);

    // The reply time-out in ms, as loaded from [Comms] "Delay" or taken from Edit1 at close.
    int ReplyTimeout() const { return ReplyTimeoutMs; }
    // Quiet time kept after a MODBUS reply (see qlink::ModbusQuietUs).
    qint64 ModbusQuietUs() const;
    // Hands the controls' settings to the link session; runs whenever a control
    // changes, so the next transaction uses what the dialog shows.
    void UpdateLinkConfig();
    qlink::LinkSession& Session() { return session_; }
    // Line settings from the dialog's lists.
    qlink::LineSettings LineSettings() const;

    static quint8 HexPairToByte(QChar first, QChar second);
    static quint8 CheckSum8(const QByteArray& bytes, int lastIndex);
    static quint16 Crc16(const QByteArray& bytes, int count);

signals:
    void lineImageChanged(int image);
    // The form became the active window (the main window unticks its table item).
    void activated();
    // The link test's verdict for the main window: the ten transfer commands
    // (import, export, selected import and export, compare; items and buttons) and
    // the meter setting item.
    void transferCommandsEnabled(bool enabled);
    void meterSettingEnabled(bool enabled);
    // Each opening of the port, with its result.
    void portOpened(bool opened);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

public slots:
    void reject() override;

private:
    void FormCreate();
    void BuildComponents();
    void ShowPortDevice() const;
    void RefreshPortDevices() const;
    // Builds the device list left for later when the settings were loaded, and
    // puts the loaded device's item in the box.
    void ListPortDevices() const;
    bool CheckNumberEdit(QLineEdit* edit, ui::UpDown* upDown, int low, int high);
    bool CheckListEntry(QComboBox* combo);

    bool EntryError = false;
    int ReplyTimeoutMs = 200;
    int ParaWidth = 2;
    bool LongReplyFlag = false;
    int ModbusAddress = 0;

    // Listing the system's serial devices is slow: the stored device is the one
    // opened, and the list waits until the form is shown or an item is asked for.
    mutable QStringList portDevices_;
    mutable bool portsListed_ = false;
    QString loadedDevice_;  // [Comms] "Device" as loaded
    mutable int loadedPortIndex_ = 0;
    qlink::LinkSession session_;
    int lineImage_ = 1;
    // The line indicator's state around a transaction: the waits of a stoppable
    // transaction keep the events flowing, so Timer1 may fire during one. It then
    // leaves idle due, shown once the transaction has ended.
    void ShowLineFailed();
    void IdleWhenDue();
    bool transacting_ = false;
    bool idleDue_ = false;
    quint64 transactions_ = 0;  // begun so far: a deferred idle belongs to one
    bool closedByOk_ = false;
    bool cancelled_ = false;
};

extern TRSset* RSset;

// Writes the port choice to [Comms] of the settings file: "Commport" (item index)
// and "Device" (the device that item opens now), for every writer of the port
// setting, so that a stored device never contradicts a newly chosen port.
bool WriteCommPortSetting(int portIndex, const QString& device);

}  // namespace connection
