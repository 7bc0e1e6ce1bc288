#pragma once
// The about box: the program's name and version, the inverter types and CPU
// versions of the installed catalogue, and the PC's memory use, refreshed every
// second while the box is open.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QFrame* Panel1;
    QLabel* Image1;
    QLabel* ProductName;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7;
    QComboBox* I_CpuVer;
    QComboBox* I_TypeDummy;
    QComboBox* I_CPUverDummy;
    QProgressBar* pgsLoad;
    QProgressBar* pgsPhysical;
    QLabel *lblPhysicalTotal, *lblPhysicalFree;
    QFrame *Bevel1, *Bevel2, *Bevel3;
    QTimer* Timer1;

    void FormCreate();
    void FormShow();
    void FormActivate();
    void Timer1Timer();
    void ApplyLanguage();
    void UpdateMemoryStatus();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
};

extern TAboutBox* AboutBox;

}  // namespace app
