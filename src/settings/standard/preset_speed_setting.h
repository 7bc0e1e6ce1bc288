#pragma once
// Preset-speed setting: up to fifteen preset speeds, the number in use, and the
// four input terminals S1 to S4 whose ON/OFF pattern selects a speed at run
// time. The speeds show as a step chart with one button per speed under it; a
// button opens the frequency list beside the dialog. Wizard step 4.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <array>

#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "settings/standard/preset_speed_chart.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TStdFrqSet;

class TStdTfPsSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdTfPsSet(QWidget* owner = nullptr);
    ~TStdTfPsSet() override;

    static constexpr int Speeds = 15;
    // Communication number of speed i (1 to 15): 0018..0024, then 0287..0294.
    static QString SpeedComNo(int i);

    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;
    QLabel* Label2;
    QLineEdit* UsePsEdit;
    ui::UpDown* UpDown1;
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *Label1, *Label3, *Label4, *Label6;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QPushButton *Btn1, *Btn2, *Btn3, *Btn4, *Btn5, *Btn6, *Btn7, *Btn8, *Btn9, *Btn10, *Btn11, *Btn12, *Btn13,
        *Btn14, *Btn15;
    std::array<QPushButton*, Speeds> Btn{};  // Btn1 .. Btn15 in order
    QPushButton *BtnSet, *BtnNext, *BtnBack, *Button19, *BtnTBSet;
    QLineEdit *ulDmy, *llDmy, *Edit1;
    ui::UpDown* SlctPs;
    QLineEdit *S1Disp, *S2Disp, *S3Disp, *S4Disp;
    ui::UpDown *S1ud, *S2ud, *S3ud, *S4ud;
    QCheckBox* FrqVsbl;
    QComboBox* FreqCBox;

    // Per S-terminal k = 0..3 (S1..S4): its label, combo, ON box and code up-down.
    std::array<QLabel*, 4> SsLabel{};
    std::array<QComboBox*, 4> SsCombo{};
    std::array<QCheckBox*, 4> SsOnBox{};
    std::array<ui::UpDown*, 4> SsUd{};

    // The members of loading and showing (index -1: the type lacks the parameter).
    double UlRaw = 0, LlRaw = 0;
    std::array<double, Speeds> PsRaw{};
    int RunModeRaw = 0;
    int UlIndex = -1, LlIndex = -1, RunModeIndex = -1;

    std::array<int, Speeds> PsIndex{};
    double UlScale = 1, LlScale = 1;
    std::array<double, Speeds> PsScale{};
    std::array<int, 4> SsFuncCode{999, 999, 999, 999};
    std::array<int, 4> SsLastItem{};
    std::array<int, 4> SsRow{-1, -1, -1, -1};  // terminal row found at activation
    int SsPattern = 0;
    // A stored speed outside the limits: shown as stored and marked, and written
    // only once a value of the person's replaced it.
    std::array<bool, Speeds> PsOutside{};

    // The chart of the last CalcPsChart.
    QRect ChartRect;
    float UlHz = 100;
    std::array<float, Speeds> PsHz{};
    PresetSpeedChart Chart;

    // The frequency list while it is open.
    QPointer<TStdFrqSet> FrqList;

    // Handlers.
    bool UsePsEditExit(bool report = true);
    // Leaving combo k (0..3).
    void ComboBoxExit(int k) { ss_[k]->exit(); }
    void BtnClick(int speed);
    void CheckBoxClick();
    void BtnTBSetClick();

    void CalcPsChart();
    void DrawPsChart();
    void SetChartPen(ui::ChartPainter& p, bool red, int width) const;
    static QString NumToBinStr(const QString& number);

    // The frequency of speed i (1..15) as FreqCBox holds it.
    QString SpeedText(int i) const;
    void SetSpeedText(int i, const QString& text);
    // The limits a speed must keep, in Hz: the upper and lower limit frequency.
    double UpperHz() const;
    double LowerHz() const;
    // The speed count now (UpDown1's position).
    int SpeedCount() const;
    // Rows (and buttons) the count enables: 15, 7, 3, 1 or 0.
    static int SpeedsEnabledBy(int count);
    // The terminal row named by combo k's text, -1 for none.
    int ComboRow(int k) const;

protected:
    void LoadParameterInfo() override;
    void AfterShow() override;
    bool CheckBeforeGroups() override;
    void BeforeWrites() override;
    void AfterActivate() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    // The base runs it as the dialog closes, whichever way.
    void FormClose() override;
    void MoveButtons();
    void ShowSpeed(int i, Bound& b);
    void PaintChart(ui::ChartPainter& p) const;
    // Set's step: the question whether the terminals take the run command.
    bool AskRunFromTerminals();
    int SelectedSpeed() const;

    std::array<Bound*, Speeds> speed_{};
    // Set by the list's rows only: a person's change of the speed.
    std::array<bool, Speeds> speedTouched_{};
    std::array<terminals::TerminalFunctionCombo*, 4> ss_{};
    Bound *ul_ = nullptr, *ll_ = nullptr, *runMode_ = nullptr;
};

extern TStdTfPsSet* StdTfPsSet;

}  // namespace settings
