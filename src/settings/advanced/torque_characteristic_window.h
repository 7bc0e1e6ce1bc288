#pragma once
// The torque characteristic window beside the torque control dialog: the two
// points (input value in V or mA, torque in %) of the analog input that the
// dialog chose as torque reference, drawn as a line. Its Set writes the four
// points itself, puts them into the dialog's working copies and repaints the
// dialog's first picture, all handed over by the dialog.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFrame>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "settings/setting_dialog.h"
#include "terminals/two_point_chart.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

// What the window needs of the torque control dialog that opens it.
struct TorqueCharacteristicHost {
    // The input chosen as torque reference: 0 VI, 1 II, 2 RR, 3 RX.
    int inputKind = 0;
    // That input's caption in the dialog.
    std::function<QString()> inputName;
    // The dialog's working copies of that input's points, in %: input 1, input 2,
    // torque 1, torque 2.
    std::array<QLineEdit*, 4> copies{};
    // The dialog's first picture, recomputed and repainted after a Set.
    std::function<void()> repaint;
    // The window closed.
    std::function<void()> closed;
};

class TTbFuncSetT : public TSettingDialog {
    Q_OBJECT
public:
    // `dialog`: the torque control dialog; `host`: what it hands over (without it
    // the window shows the first input kind and keeps no copies).
    explicit TTbFuncSetT(QWidget* dialog, TorqueCharacteristicHost host = {});
    ~TTbFuncSetT() override;

    QFrame* Bevel1;
    QLabel *Label42, *Label41, *Label40, *Label39;
    ui::ChartCanvas* PaintBox1;
    QLabel *Label18, *Label19, *Label20;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *P1SetDisp, *P1SetDmy, *P1TrqDisp, *P1TrqDmy, *P2SetDisp, *P2SetDmy, *P2TrqDisp, *P2TrqDmy;
    ui::UpDown *P1Setud, *P1Trqud, *P2Setud, *P2Trqud;
    QPushButton* BtnSet;

    // 0 VI, 1 II, 2 RR, 3 RX.
    int InputKind = 0;
    bool ChartReady = false;
    // The chart as last computed.
    terminals::TwoPointChart Chart;

    // Closes with the torque dialog, whatever its edits hold.
    void CloseWithHost();
    // Recomputes and repaints the chart; `warnEqual` shows message 52 when the
    // two input values are equal (an edit made them so).
    void CalcTorqueChart(bool warnEqual);

protected:
    void AfterShow() override;
    void AfterWrites() override;
    void resizeEvent(QResizeEvent* e) override;

public:
    void done(int result) override;

private:
    void BuildComponents();
    // Point 1 or 2: which edit's value to mark after the chart is drawn.
    void Mark(QLineEdit* edit);
    terminals::SignalKind Kind() const;

    TorqueCharacteristicHost host_;
    std::array<EditBound*, 4> points_{};  // input 1, input 2, torque 1, torque 2
    std::vector<std::pair<QWidget*, int>> bottomRows_;  // the point rows, with their laid-out y
    std::pair<double, double> lastInputs_{};  // the inputs of the last computation
    // The entries the chart is drawn from, as last taken: input 1, input 2, torque 1, torque 2.
    std::array<double, 4> accepted_{};
};

extern TTbFuncSetT* TbFuncSetT;

}  // namespace settings
