#pragma once
// Pattern run setting: four pattern groups of eight steps, each step one of the
// fifteen preset speeds, each group repeated a set number of times and started by
// an input terminal function of its own; an output signal at the end of the
// pattern run. The preset speeds with their run and continuation modes live in a
// working grid that the frequency table and the run-mode window edit.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "settings/advanced/pattern_chart.h"
#include "settings/advanced/pattern_grid.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvPatSet2;

class TAdvPatSet : public TSettingDialog {
    Q_OBJECT
public:
    static constexpr int Groups = 4, Steps = 8, Speeds = 15;

    explicit TAdvPatSet(QWidget* owner = nullptr);
    ~TAdvPatSet() override;

    // The communication number of step s (1..8) of group g (1..4), of preset
    // speed n (1..15).
    static QString StepComNo(int g, int s);
    static QString SpeedComNo(int n);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    QPushButton* BtnSet;
    // Main page.
    QCheckBox *f520cb, *f521cb, *CheckBox2;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton6, *RadioButton7;
    QLabel *Label14, *Label15, *Label16, *Label17, *Label18, *Label13;
    QComboBox *P1TBcob, *P2TBcob, *P3TBcob, *P4TBcob, *POUTTBcob;
    QPushButton* Button7;
    QGroupBox* GroupBox4;
    QPushButton *BtnPat1, *BtnPat2, *BtnPat3, *BtnPat4;
    QLabel *Label10, *Label11, *Label12;
    QLineEdit *f530Disp, *f540Disp, *f550Disp, *f560Disp;
    ui::UpDown *f530ud, *f540ud, *f550ud, *f560ud;
    QLabel *Label91, *Label92, *Label93, *Label94;
    QLineEdit *P1Disp, *P2Disp, *P3Disp, *P4Disp, *POUTDisp;
    ui::UpDown *P1ud, *P2ud, *P3ud, *P4ud, *POUTud;
    // Group pages.
    QGroupBox *GroupBox2, *GroupBox1, *GroupBox3, *GroupBox5;
    QLineEdit *f530Disp2, *f540Disp2, *f550Disp2, *f560Disp2;
    ui::UpDown *f530ud2, *f540ud2, *f550ud2, *f560ud2;
    QLabel *Label101, *Label102, *Label103, *Label104, *Label81, *Label82, *Label83, *Label84;
    QPushButton *Button1, *Button3, *Button4, *Button5;
    ui::ChartCanvas *PaintBox1, *PaintBox2, *PaintBox3, *PaintBox4;
    QFrame *Bevel1, *Bevel2, *Bevel3, *Bevel4;
    // Hidden working controls.
    QCheckBox *f380Dmy, *ModVsbl, *ModDVsbl;
    QLineEdit *ulDmy, *llDmy;
    QRadioButton* Actv111;
    QComboBox *f381cob1, *f381cob2, *f381cob3, *f381cob4, *f570cob1, *f570cob2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    ui::UpDown *SlctPt1, *SlctPt2, *SlctPt3, *SlctPt4, *UpDown1;
    // The step rows built at run time, [group][step].
    std::array<std::array<QLabel*, Steps>, Groups> StepLabel{};
    std::array<std::array<QComboBox*, Steps>, Groups> StepCombo{};

    // The working grid of the preset speeds.
    PatternGrid PtnSetBuff;
    // The speed each entry of the step list names (entry 0: none), after the
    // speeds the type lacks left it.
    QList<int> StepSpeeds;
    // A preset speed stored outside the limits: shown as stored and marked, kept
    // until the person replaces it.
    std::array<bool, Speeds> SpeedOutside{};
    // The person changed a preset speed in the table (a key or an arrow): Set
    // writes what the table shows, else the value read.
    std::array<bool, Speeds> SpeedTouched{};
    // The frequency table was opened since the dialog was shown.
    bool FreqTableUsed = false;

    // Function codes from the type info (999: the type lacks the function).
    std::array<int, Groups> PatFuncCode{999, 999, 999, 999};
    int PoutFuncCode = 999;
    // The output terminal: the row chosen, the row found at activation, the last
    // terminal item.
    int PoutTermRow = -1, PoutTermOldRow = -1, PoutTermLastItem = -1;
    // The group terminal combos and the output's.
    std::array<terminals::TerminalFunctionCombo*, Groups> GroupTerminal{};
    terminals::OutputFunctionCombo* Output = nullptr;

    // Whether group g (0..3) is available for the type.
    bool GroupAvailable(int g) const;
    // The speed a step names (0 none), by its combo's item.
    int StepSpeed(int g, int s) const;
    // The chart of each group (0..3), as last computed.
    std::array<pattern_chart::Geometry, Groups> Charts{};
    void CalcGroupChart(int g);
    void DrawGroupChart(int g);
    // The red slots of group g by its highlight store.
    std::vector<int> HighlightSlots(int g) const;
    // The chart's steps of group g from the grid and the step combos.
    std::array<pattern_chart::Step, Steps> ChartSteps(int g) const;
    ui::UpDown* HighlightStore(int g) const;
    ui::ChartCanvas* GroupChart(int g) const;

    // What the frequency table and the run-mode window ask of the dialog.
    bool SpeedPresent(int row) const { return speed_[row].freq->present(); }
    bool ModesPresent() const { return f380_->present(); }
    bool ModePresent(int row) const { return speed_[row].mode->present(); }
    bool ContModePresent(int row) const { return speed_[row].contMode->present(); }
    bool ContTimePresent(int row) const { return speed_[row].contTime->present(); }
    // The limits in hertz (0 and no upper bound where the type lacks them).
    double LowerHz() const;
    double UpperHz() const;
    // A frequency the table accepted.
    void SetSpeedText(int row, const QString& text);
    // The frequency table, while it is open.
    TAdvPatSet2* FreqTable() const;

    // Handlers.
    void Button1Click();
    void BtnPatClick(int g);
    void PageControl1Change();
    void GroupStepChange(int g, int s);
    void Button7Click();

protected:
    void LoadParameterInfo() override;
    void ApplyLanguage() override;
    void BeforeShow() override;
    void AfterShow() override;
    void showEvent(QShowEvent* e) override;
    void AfterActivate() override;
    void resizeEvent(QResizeEvent* e) override;

public:
    void done(int result) override;

private:
    void BuildComponents();
    void BuildStepRows();
    // Whether group g (0..3) is open to editing: available, the pattern run on,
    // and its run command chosen.
    bool GroupOn(int g) const;
    QList<QWidget*> GroupControls(int g) const;
    QStringList stepItems_;

    Bound *ul_ = nullptr, *ll_ = nullptr, *f520_ = nullptr, *f521_ = nullptr, *f380_ = nullptr;
    RadioBound* f003_ = nullptr;
    std::array<EditBound*, Groups> repeat_{}, repeatTab_{};
    std::array<std::array<ComboBound*, Steps>, Groups> step_{};
    struct SpeedBounds {
        Bound *freq = nullptr, *mode = nullptr, *contMode = nullptr, *contTime = nullptr;
    };
    std::array<SpeedBounds, Speeds> speed_{};
    QPointer<TAdvPatSet2> table_;
};

extern TAdvPatSet* AdvPatSet;

}  // namespace settings
