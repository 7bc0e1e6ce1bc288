#pragma once
// Speed feedback control: the PG (encoder) data 0367, 0368 and 0411, the switch
// of the control mode 0015 to the type's PG feedback value, and the protection
// against over-speed (0623), speed drop (0624), abnormal speed (0622) and a broken
// PG line (0369, only for a line-driver encoder, which FE47's last digit names).
// A connection test writes the PG data, runs the motor over the link (FA01, FA00)
// and shows every 500 ms, while the dialog is active, the frequency (FE16) and
// direction (FE33's trend) that the inverter reports back. Closing without Set
// puts back what the test changed; closing after a test stops the motor.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

#include "settings/setting_dialog.h"
#include "ui/activation_poll.h"
#include "ui/memo.h"
#include "ui/up_down.h"

namespace settings {

// The direction the PG counter's trend shows: two rises since the last fall or
// display show the first direction, two falls the second, and every third
// unchanged reading (counted since the stop was last shown) shows the stop.
struct DirectionTrend {
    enum Shown { Nothing, Forward, Reverse, Stopped };
    double previous = 0;
    int rising = 0, falling = 0, unchanged = 0;
    // The next reading; what the display shows from now on (Nothing: as it was).
    Shown next(double reading);
};

// The encoder-type digit of FE47's display value: the value's text read as a
// hexadecimal number, the last digit of the result in decimal ("12" is 0x12 = 18:
// 8). Nothing when the text is no hexadecimal number.
std::optional<int> EncoderDigit(double display, bool isSigned);

// The step of the abnormal-speed-time up-down at d hundredths: 1 up to 10, 10
// above 100; in between it stays.
int DetectionTimeStep(int hundredths, int lastStep);

class TAdvFBSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvFBSet(QWidget* owner = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QCheckBox* Ptcb;
    QLineEdit* PtDmy;  // 0015 as shown
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *f367Disp, *f367Dmy, *f411Disp, *f411Dmy;
    ui::UpDown *f367ud, *f367Dmyud, *f411ud, *f411Dmyud;
    QComboBox *f368cob, *f368Dmy;
    QLabel *Label13, *Label14, *Label9, *Label4;
    QComboBox* ComboBox2;
    QLineEdit *DrctFB, *FreqFB, *Edit4;
    ui::UpDown* UpDown4;
    QPushButton *Button2, *Button3;
    ui::Memo* Memo1;
    QCheckBox *f623cb, *f624cb, *f369cb;
    QLabel *Label10, *Label11, *Label12, *Label5;
    QLineEdit *f623Disp, *f624Disp, *f622Disp, *f622Dmy;
    ui::UpDown *f623ud, *f624ud, *f622ud;
    QPushButton* BtnSet;
    // The poll of FE16 and FE33, running only while the dialog is active.
    ui::ActivationPoll* Timer1;

    static constexpr int PollInterval = 500;
    static constexpr int ForwardRun = 50176, ReverseRun = 50688;  // FA00: 0xC400, 0xC600

    int PtPG = 999;             // 0015's PG feedback value; 999: the type has none
    QString EncoderTypeDigit;   // empty until computed, or when FE47 gives none
    DirectionTrend Trend;
    bool TestRunning() const { return running_; }

    void PtcbClick();
    // The poll's steps, with the link's state.
    void FormActivate(bool online);
    void Timer1Timer(bool online);
    void Button2Click();
    void Button3Click();
    void f622DmyChange();
    bool Edit4Exit(bool report = true);
    bool ComboBox2Exit(bool report = true);

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void BeforeWrites() override;

private:
    void BuildComponents();
    // The enabling rule of Ptcb with the link's state as given.
    void ApplyPtcb(bool online);
    void BuildTestTab();
    void BuildProtectionTab();
    void DeclareParameters();
    void ShowCheckedBand(Bound& b, QCheckBox* box, QLineEdit* edit, ui::UpDown* upDown);
    std::optional<double> CheckedBandValue(const Bound& b, QCheckBox* box) const;
    // An editable combo's text must name an item (or, where it passes, be the no-match text).
    bool ComboExit(QComboBox* combo, bool report, bool noMatchPasses);
    bool f368cobExit(bool report);
    std::optional<double> PhasesRaw() const;
    // Start and Stop's enabling: Start only with Ptcb ticked and no test running,
    // Stop while a test runs (or could be started).
    void EnableTestButtons(bool online);
    // Every enabling rule of the dialog, weighed by the base.
    void DeclareEnabling();
    // FA00 with "P" while the hidden parameters are open; true when written.
    bool SendRun(double command, bool report);
    // A close after a test, before the base puts back what it changed: the motor stops.
    void StopOnClose();

    Bound *b367_ = nullptr, *b368_ = nullptr, *b411_ = nullptr, *b623_ = nullptr, *b624_ = nullptr,
          *b622_ = nullptr, *b369_ = nullptr, *b015_ = nullptr;
    Bound *fe16_ = nullptr, *fe33_ = nullptr, *fe47_ = nullptr, *fa00_ = nullptr, *fa01_ = nullptr;
    // The entries checked as typed that are no parameter of their own.
    Bound *phasesEntry_ = nullptr, *edit4Entry_ = nullptr, *directionEntry_ = nullptr;
    bool online_ = false;  // the link's state as last tested
    bool phasesUsable_ = true;  // 0368 names an item
    bool running_ = false;
    bool testStarted_ = false;  // a run command may have gone out since showing
};

extern TAdvFBSet* AdvFBSet;

}  // namespace settings
