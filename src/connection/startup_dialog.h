#pragma once
// The start-up dialog: language, inverter type, capacity and CPU version. Its
// creation makes the selection, detecting the connected inverter over the serial
// port when no saved selection is to be taken; its close publishes it to the run.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "link/startup_link.h"

namespace connection {

class Ttype : public QDialog {
    Q_OBJECT
public:
    explicit Ttype(QWidget* owner);
    ~Ttype() override;

    QLabel* Image1;
    QLabel* Label1;
    QComboBox* LangForm;
    QLabel* Label5;
    QComboBox* I_TypeForm;
    QComboBox* I_CapaForm;
    QLabel* Label2;
    QComboBox* I_CpuForm;
    QPushButton* ok;
    QComboBox* I_TypeNo;
    QComboBox* I_CapaNo;
    QComboBox* I_CpuNo;
    // The ports that may be scanned, the ports that opened, and the trial lists.
    QComboBox* ComboAllPort;
    QComboBox* ComboPort;
    QComboBox* ComboSpeed;
    QComboBox* ComboParity;
    QComboBox* ComboProtocol;

    int ReadCpuIndex(int typePosition, const QString& comNo);
    int ReadCapacityIndex(int typePosition, const QString& comNo, int cpuPosition);
    void FillCpuAndCapacity(const QString& typeName, int cpuPosition);
    void ListCapacityFiles(const QString& typeName, const QString& cpuVersion);
    void I_TypeFormChange();
    void I_CpuFormChange();
    void okClick();

    // The start-up link (see link/startup_link.h).
    void ScanPorts();
    void DetectLink();
    // False when the port was opened (the form's convention: 0 opened).
    bool OpenPortWith(int portIndex, int baudIndex, int parityIndex);
    qint32 TransferParameter(const QString& comNo, const QString& valueText, bool& commError, bool modbus,
                             const QString& command);

    // What creation found, for the caller and the tests.
    bool DetectionRan() const { return detectionRan_; }
    int UsablePorts() const { return UsablePortCount; }
    int FoundPort() const { return FoundPortIndex; }
    int BaudIndex() const { return LinkBaudIndex; }
    int ParityIndex() const { return LinkParityIndex; }
    int ProtocolIndex() const { return LinkProtocol; }
    qlink::StartupLink& Link() { return link_; }

    // A start-up dialog has taken the port from the line for its detection and
    // holds it until it is freed: nothing else may open the line meanwhile.
    static bool HoldsPort() { return portHeld_; }

    // The dialog's picture (358 x 239: the title band with three phase currents
    // over the light body of the controls), one of the program's resources.
    static QPixmap StartupPicture();

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void FormClose();
    void Detect(int& typePos, int& capPos, int& cpuPos);
    void FillCpuList(const QString& typeName);
    void AddCapacityCodes(const QString& typeName);
    int PositionOf(QComboBox* codes, qint32 value) const;

    int LanguageIndex = 0;
    int CheckInvValue = 1;
    QString PortMissingText;
    QString PortMissingCaption;
    int UsablePortCount = 0;
    int FoundPortIndex = 0;
    int FoundPortNumber = 0;
    int LinkBaudIndex = 3;
    int LinkParityIndex = 1;
    int LinkProtocol = 0;
    qint16 StartTimeoutMs = 200;

    QList<qlink::StartupPort> allPorts_;
    qlink::StartupLink link_;
    bool detectionRan_ = false;
    bool linkFound_ = false;
    bool closed_ = false;
    static bool portHeld_;
};

extern Ttype* type;

// Voltage class and motor kW text from a capacity name ("2-A75" gives 2 and "0.75").
int VoltageClassOf(const QString& capacity);
QString MotorKwOf(const QString& capacity);

}  // namespace connection
