#pragma once
// Acc./dec. #1,2,3,4 selection setting: the acceleration time, deceleration time
// and pattern of up to four sets, and how the inverter chooses among them: by
// parameter 0504, by the output frequency passing the switching frequencies
// 0505/0513/0517, or by the contacts of two input terminals that carry AD2+ and
// AD3+. A chart shows which set acts where in a run from 0 Hz to the maximum
// frequency and back; the sets the chosen mode does not use are disabled.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <array>

#include "settings/advanced/accdec_selection_chart.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvTf2Set : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvTf2Set(QWidget* owner = nullptr);
    ~TAdvTf2Set() override;

    QRadioButton *f504rb, *RadioButton1, *RadioButton2;
    QComboBox* f504cob;
    QLabel *Label9, *Label10, *Label11;
    QLineEdit *f505Disp, *f505Dmy, *f513Disp, *f513Dmy, *f517Disp, *f517Dmy;
    ui::UpDown *f505ud, *f513ud, *f517ud;
    QLabel *Label13, *Label14;
    QComboBox *ChgADTime1, *ChgADTime2;
    QGroupBox* GroupBox1;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *Button2, *BtnSet;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLineEdit *accDisp, *accDmy, *f500Disp, *f500Dmy, *f510Disp, *f510Dmy, *f514Disp, *f514Dmy;
    QLineEdit *decDisp, *decDmy, *f501Disp, *f501Dmy, *f511Disp, *f511Dmy, *f515Disp, *f515Dmy;
    ui::UpDown *accud, *f500ud, *f510ud, *f514ud, *decud, *f501ud, *f511ud, *f515ud;
    QLabel *Label12, *Label17, *Label18, *Label19;
    QComboBox *f502cob, *f503cob, *f512cob, *f516cob;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;
    QLineEdit *fhDisp, *AD2Disp, *AD3Disp;
    ui::UpDown *AD2ud, *AD3ud;

    // Per set k = 0..3: its acceleration, deceleration and pattern controls.
    std::array<QLabel*, 4> AccLabel{}, DecLabel{}, PatLabel{};
    std::array<QLineEdit*, 4> AccEdit{}, DecEdit{};
    std::array<ui::UpDown*, 4> AccUd{}, DecUd{};
    std::array<QComboBox*, 4> PatCombo{};
    // Per switching row j = 0..2 (0505, 0513, 0517).
    std::array<QLabel*, 3> SwLabel{};
    std::array<QLineEdit*, 3> SwEdit{}, SwDmy{};
    std::array<ui::UpDown*, 3> SwUd{};
    // Per terminal t = 0..1 (#1 AD2+, #2 AD3+): label, combo, ON box, code holder,
    // and the function combo bound to them.
    std::array<QLabel*, 2> TbLabel{};
    std::array<QComboBox*, 2> TbCombo{};
    std::array<QCheckBox*, 2> TbOnBox{};
    std::array<ui::UpDown*, 2> TbUd{};
    std::array<terminals::TerminalFunctionCombo*, 2> Tb{};

    // Loading.
    int f504MinVal = 0, f504No = 999;
    int SwParamCount = 0;
    int ContactSet = 0;
    bool ChartReady = false;

    // The chart of the last UpdateChart, and the set rows its mode uses.
    accdec_sets::Inputs ChartIn;
    // Edits whose text was refused: the chart keeps their last value taken.
    QSet<const QLineEdit*> Refused;
    accdec_sets::Geometry Chart;
    accdec_sets::SetRows RowsOn{};

    accdec_sets::Mode ChosenMode() const;
    void UpdateChart();
    void DrawChart();
    // UpdateChart, then DrawChart: what every accepted change runs.
    void Redraw();
    void HighlightAccSegment(int n, int m);
    void HighlightDecSegment(int n, int m);
    // The red line of a switching-frequency edit (0..2).
    void HighlightSwitching(int j);

    // Handlers.
    void f504rbClick();
    void CheckBox1Click();
    void Button2Click();

protected:
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void showEvent(QShowEvent* e) override;
    void AfterActivate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void DeclareParameters();
    void DeclareEnabling();
    // Whether the type offers the choice by 0504 (the parameter and its item count).
    bool F504Offered() const;
    void LayOut();
    void PaintChart(ui::ChartPainter& p) const;
    void HighlightEdit(QWidget* edit);
    // Red over the chart: a segment, and a dotted guide from its end `to` down
    // to the time axis.
    void HighlightSegment(QPointF from, QPointF to);

    std::array<TimeBound*, 4> acc_{}, dec_{};
    std::array<ComboBound*, 4> pattern_{};
    std::array<EditBound*, 3> sw_{};
    ComboBound* f504_ = nullptr;
    ValueBound* fh_ = nullptr;
    bool loading_ = false;
};

extern TAdvTf2Set* AdvTf2Set;

}  // namespace settings
