#pragma once
// Commercial/inverter switching setting: whether the motor is handed over
// between commercial power and the inverter (automatically after a trip, at a
// set frequency), the input terminal that commands the switch, the two output
// terminals that drive the contactors, and the two waiting times of the
// changeover. Each page shows the changeover's timing diagram; the part the
// focused control sets is drawn red.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <utility>
#include <vector>

#include "settings/advanced/commercial_switching_chart.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvCISet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvCISet(QWidget* owner = nullptr);
    ~TAdvCISet() override;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QFrame *Bevel1, *Bevel2;
    ui::ChartCanvas *PaintBox1, *PaintBox2;
    // Chart labels: frequency, output #1, output #2, commercial signal (page 1 /
    // page 2), and the waiting times.
    QLabel *Label2, *Label6, *Label14, *Label15, *Label20, *Label21, *Label22, *Label23, *Label17, *Label18;
    // Page 1.
    QCheckBox *f354cb, *f3541cb, *f3542cb;
    QLabel* Label1;
    QLineEdit* f355Disp;
    ui::UpDown* f355ud;
    QCheckBox* CheckBox3;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox2;
    QLabel *Label5, *Label7;
    QComboBox *ComboBox2, *ComboBox3;
    // Page 2.
    QCheckBox* CheckBox2;
    QGroupBox *GroupBox3, *GroupBox1;
    QLabel *Label4, *Label9, *Label10, *Label8;
    QLineEdit *f356Disp, *f356Dmy;
    ui::UpDown* f356ud;
    QLabel *Label19, *Label11, *Label12, *Label13;
    QLineEdit *f357Disp, *f357Dmy;
    ui::UpDown* f357ud;
    QPushButton *Button2, *BtnSet;
    // Hidden: the codes Set writes to the input terminal and the two outputs
    // (999 none).
    QLineEdit *CICHGDisp, *CIOUT1Disp, *CIOUT2Disp, *fhDisp;
    ui::UpDown *CICHGud, *CIOUT1ud, *CIOUT2ud;

    // The type-info function codes (999: the type lacks the function).
    int CichgCode = 999, Ci1Code = 999, Ci2Code = 999;

    // The switching input's combo.
    terminals::TerminalFunctionCombo* Input = nullptr;
    // The output combos: #1 (1) and #2 (2); index 0 unused.
    std::array<terminals::OutputFunctionCombo*, 3> Outputs{};
    // Each terminal combo (the input 0, the outputs 1 and 2), its code holder and
    // the trace of the chart it sets.
    struct TerminalChoice {
        QComboBox* combo = nullptr;
        ui::UpDown* code = nullptr;
        switching_chart::Trace trace{};
    };
    std::array<TerminalChoice, 3> Choices;

    // Handlers.
    void f355DispEnter();
    void WaitEnter(switching_chart::Wait w);
    void Button2Click();

    // The geometry of the last paint of either box.
    switching_chart::Geometry Chart;
    void UpdateChart();

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void showEvent(QShowEvent* e) override;
    void AfterActivate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void PlaceLabels();
    void Highlight(int c, bool red);
    void HighlightWait(switching_chart::Wait w, bool red);
    // The parameter of the terminal that carries the switching input now (-1 none):
    // the one an untick clears.
    int SwitchingParameter() const;

    EditBound *f355_ = nullptr, *f356_ = nullptr, *f357_ = nullptr;
    Bound *f354_ = nullptr, *f011_ = nullptr;
    int switchParam_ = -1;              // the terminal holding the switching function
    bool contactUnticked_ = false;      // the person unticked the contact input on this visit
    // The controls that keep to the right edge, with their laid-out x.
    std::vector<std::pair<QWidget*, int>> rightSide_;
};

extern TAdvCISet* AdvCISet;

}  // namespace settings
