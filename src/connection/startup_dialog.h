#pragma once
// The start-up dialog: language, inverter type, capacity and CPU version. Its
// creation makes the selection; its close publishes it to the run.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace connection {

class Ttype : public QDialog {
    Q_OBJECT
public:
    explicit Ttype(QWidget* owner);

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

    void FillCpuAndCapacity(const QString& typeName, int cpuPosition);
    void ListCapacityFiles(const QString& typeName, const QString& cpuVersion);
    void I_TypeFormChange();
    void I_CpuFormChange();
    void okClick();

protected:
    void done(int r) override;

private:
    void FormCreate();
    void FormClose();
    int LanguageIndex = 0;
    int CheckInvValue = 999;
    bool closed_ = false;
};

extern Ttype* type;

// Voltage class and motor kW text from a capacity name ("2-A75" gives 2 and "0.75").
int VoltageClassOf(const QString& capacity);
QString MotorKwOf(const QString& capacity);

}  // namespace connection
