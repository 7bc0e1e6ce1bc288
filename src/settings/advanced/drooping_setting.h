#pragma once
// Drooping control setting: the control mode 0015 switched to the type's
// drooping value (type-info key "Pt(Drp)"), the drooping gain 0320, the
// insensitive torque band 0323 and the two frequencies of the drooping amount
// adjustment 0321 and 0322. The band is also shown in N·m of the motor's rated
// torque, from the poles 0411, capacity 0412 and base frequency 0014, which the
// dialog only reads.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/advanced/drooping_chart.h"
#include "settings/setting_dialog.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvDrpSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvDrpSet(QWidget* owner = nullptr);
    ~TAdvDrpSet() override;

    QCheckBox* CheckBox1;
    QLabel *Label1, *Label3, *Label9;
    QLineEdit *f320Disp, *f323Disp;
    ui::UpDown *f320ud, *f323ud;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;
    QGroupBox* GroupBox1;
    QLabel *Label2, *Label5, *Label7, *Label4, *Label6, *Label8;
    QLineEdit *f321Disp, *f322Disp;
    ui::UpDown *f321ud, *f322ud;
    QPushButton* BtnSet;
    // Hidden: poles, capacity in watts, base frequency.
    QLineEdit *f411Disp, *f412Disp, *vlDisp;

    // The type's drooping value of 0015 (999: the type has no drooping).
    int PtDrp = 999;
    // The picture as last computed.
    drooping_chart::Geometry Chart;

    // The band in N·m from the edits.
    void ShowBand();
    // Recomputes and repaints the picture.
    void Redraw();
    void Highlight(drooping_chart::Highlight which);
    // The part of the picture of the edit (or up-down) with the focus.
    void HighlightFocused();

protected:
    void LoadParameterInfo() override;
    void AfterShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void CalcChart();
    // The values accepted last (those read while untouched), which the picture
    // and the band show: a refused entry leaves them.
    void TakeValues();
    double gain_ = 0, f1_ = 60, f2_ = 60, band_ = 10;

    EditBound *f320_, *f323_, *f321_, *f322_;
    Bound* f015_;
    bool shownTicked_ = false;
};

extern TAdvDrpSet* AdvDrpSet;

}  // namespace settings
