#pragma once
// DC injection braking setting: the frequency at which DC braking starts, the
// braking current and time, and what a run command does during braking, with a
// chart of the deceleration ending in the braking block (its width the time, its
// colour the current). Modal from the menu; beside the acc/dec dialog without
// modality as its companion, where that dialog's Set runs this one's and the
// start frequency follows the upper limit typed there (handed over by it).
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "settings/setting_dialog.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

namespace dc_chart {

// The chart's geometry in the box's pixels (y grows downwards).
struct Geometry {
    // False when nothing but the axes can be drawn (an empty box, no full scale).
    bool drawable = false;
    double W = 0, H = 0;
    double x1 = 0, y1 = 0;  // start of the plateau (the set frequency)
    double x2 = 0, x3 = 0;  // start and end of the deceleration
    double xs = 0, ys = 0;  // the deceleration reaches the start frequency
    double xe = 0;          // end of the braking block
    QColor fill;            // white at 0 % current, red at 100 %
};

// start frequency f and full scale F (Hz), braking time t (s), current position
// P (0..100 %), on a box of width x height.
Geometry Compute(int width, int height, double f, double t, double F, int P);

}  // namespace dc_chart

class TStdDBSet : public TSettingDialog {
    Q_OBJECT
public:
    // With the main window as owner for the menu's modal use.
    explicit TStdDBSet(QWidget* owner = nullptr);
    // Beside the acc/dec dialog, which sets DBVsbl first: `upperLimit` gives that
    // dialog's upper limit as typed (nothing when it is no number). A window of its
    // own that frees itself when closed; it hangs on the dialog only so that the
    // running modal dialog does not block it.
    TStdDBSet(QWidget* accDecDialog, std::function<std::optional<double>()> upperLimit);
    ~TStdDBSet() override;

    QCheckBox* CheckBox3;
    QLabel *Label4, *Label5, *Label6;
    QLineEdit *f250Disp, *f250Dmy, *f251Disp, *f251Dmy, *f252Disp, *f252Dmy;
    ui::UpDown *f250ud, *f251ud, *f252ud;
    QGroupBox* GroupBox2;
    QRadioButton *RadioButton4, *RadioButton5;
    QPushButton* BtnSet;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;

    bool Companion() const { return companion_; }
    const dc_chart::Geometry& Chart() const { return chart_; }

    void CalcDBChart();
    void DrawDBChart();

protected:
    void AfterShow() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TStdDBSet(QWidget* owner, std::function<std::optional<double>()> upperLimit, bool companion);
    void BuildComponents();
    void DeclareParameters();
    void PaintChart(ui::ChartPainter& p) const;
    void Highlight();
    void DmyChange(QLineEdit* edit, QLineEdit* hidden);
    // The full scale of the chart: the acc/dec dialog's upper limit as typed, or
    // the upper limit held to 120 Hz.
    double FullScale() const;

    Bound *ul_ = nullptr, *dec_ = nullptr;
    SwitchedEdit* start_ = nullptr;
    EditBound *current_ = nullptr, *time_ = nullptr;
    Bound* command_ = nullptr;
    dc_chart::Geometry chart_;
    std::function<std::optional<double>()> hostUpperLimit_;
    bool companion_ = false;
    bool shown_ = false;
};

extern TStdDBSet* StdDBSet;

}  // namespace settings
