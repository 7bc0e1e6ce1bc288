#pragma once
// Acc./dec. time and run frequency setting: the maximum, upper and lower limit
// frequency and the acceleration and deceleration times, the S-pattern switch and
// a chart of the resulting run. A frequency command that is never written gives
// the times this command needs. The S-pattern and DC braking windows open beside
// it without modality; while open, the S-pattern window's choice is what Set
// writes, and Set also runs the DC braking window's Set. The wizard's third step.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/setting_dialog.h"
#include "settings/standard/accdec_chart.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TStdTfSet1 : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdTfSet1(QWidget* owner = nullptr);
    ~TStdTfSet1() override;

    QLabel *Label22, *Label5, *Label6, *Label2, *Label3, *Label8, *Label1, *Label4;
    QLineEdit *fhDisp, *fhDmy, *ulDisp, *ulDmy, *llDisp, *llDmy, *accDisp, *accDmy, *decDisp, *decDmy, *fcDisp;
    QLineEdit *RaccDisp, *RdecDisp, *f506Copy, *f507Copy, *vlDisp;
    ui::UpDown *fhud, *ulud, *llud, *accud, *decud, *fcud;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *f506V, *f507V, *SVsbl;
    QPushButton *Button2, *Button1, *BtnSet, *BtnNext, *BtnBack, *Button4;
    QRadioButton *RadioButton1, *RadioButton2;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;

    // Reads the edits, clamps the frequencies, computes the times and the chart's
    // geometry, enables the Adjustment buttons. Draws nothing.
    void UpdateChart();
    // Paints the chart from the last calculation.
    void DrawChart();
    // The two in turn: what every accepted change runs.
    void Recalculate();

    const accdec_chart::Geometry& Chart() const { return chart_; }
    bool Shown() const { return shown_; }

    void Button2Click();
    void Button1Click();

protected:
    void BeforeShow() override { loading_ = true; }
    void AfterShow() override;
    bool CheckOwnEntries() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void DeclareParameters();
    void LayOut();
    // The hidden edit of a frequency changed (its up-down moved).
    void FreqDmyChange(QLineEdit* edit, QLineEdit* hidden);
    // A time's tenths changed (an arrow click or a leave step).
    void TimeDmyChange(QLineEdit* edit);
    // The red dotted line of the edit entered, over the chart.
    void Highlight(QWidget* edit);
    void PaintChart(ui::ChartPainter& p) const;
    void CloseCompanions();
    double number(QLineEdit* e, double fallback) const;

    EditBound *fh_ = nullptr, *ul_ = nullptr, *ll_ = nullptr, *fc_ = nullptr;
    TimeBound *acc_ = nullptr, *dec_ = nullptr;
    Bound *pattern_ = nullptr, *dcBraking_ = nullptr, *base_ = nullptr, *lower_ = nullptr, *upper_ = nullptr;
    accdec_chart::Geometry chart_;
    double fh = 80, ul = 80, ll = 0, acc = 10, dec = 10, fc = 60, vl = 60, p6 = 15, p7 = 15;
    bool shown_ = false;
    bool loading_ = false;   // the showing sets the controls
    bool updating_ = false;  // the clamps of UpdateChart move up-downs
};

extern TStdTfSet1* StdTfSet1;

}  // namespace settings
