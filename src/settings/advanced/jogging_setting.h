#pragma once
// Jogging operation setting: the jog run frequency (0260), how a jog run stops
// (0261), and the input terminals of the jog run and of the forced forward and
// reverse jog runs. A fixed timing diagram of a jog sequence names the terminals
// involved; only a combined run-and-jog terminal changes its picture.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "settings/advanced/jogging_chart.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvJogSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvJogSet(QWidget* owner = nullptr);
    ~TAdvJogSet() override;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QCheckBox* f260cb;
    QLabel* Label1;
    QLineEdit* f260Disp;
    ui::UpDown* f260ud;
    QLabel* Label8;
    QComboBox* Jogcob;
    QCheckBox* CheckBox2;
    QLabel* Label2;
    QComboBox* AFJogcob;
    QLabel* Label7;
    QComboBox* ARJogcob;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;
    QLabel *Label3, *Label4, *Label6, *Label5;  // jog, forward, reverse, output frequency rows
    QGroupBox* GroupBox1;
    QRadioButton *f2610rb, *f2611rb, *f2612rb;
    QPushButton *Button3, *BtnSet;
    // Hidden: the codes to put on the chosen terminals (999 none), the run
    // terminals the diagram names, the combined-function mark, the row label
    // suffixes.
    QLineEdit *JogDisp, *AFJogDisp, *ARJogDisp;
    ui::UpDown *Jogud, *AFJogud, *ARJogud;
    QComboBox *Fcob, *Rcob;
    QCheckBox* CheckBox1;
    QLabel *Label9, *Label10, *Label11;

    // The type-info function codes (999: the type lacks the function).
    int FCode = 999, RCode = 999, JogCode = 999, FJogComb = 999, RJogComb = 999, FJogCode = 999, RJogCode = 999,
        FAd2Code = 999, RAd2Code = 999;

    // The terminal combos: jog, forced forward jog, forced reverse jog.
    enum Choice { Jog = 0, FJog = 1, RJog = 2 };
    std::array<terminals::TerminalFunctionCombo*, 3> Choices{};

    // Handlers.
    void f260cbClick();
    void CheckBox2Click();
    void CheckBox1Click();
    void ComboEnter(int c);
    void ComboExit(int c);
    void Button3Click();
    void UpdateChart();
    void DrawChart();

    // The diagram of the last UpdateChart.
    jog_chart::Geometry Chart;

protected:
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void showEvent(QShowEvent* e) override;
    void AfterActivate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    // The labels the combo's Enter lights red.
    QList<QLabel*> LitLabels(int c) const;
    void ShowRowLabels();
    // The picture and the row labels from the jog terminal shown and the run
    // terminals the inverter holds.
    void ShowDiagram();
    // A jog function (`forced`: a forced jog) found on a terminal by following:
    // its boxes ticked, but those the person unticked on this visit.
    void UseTicked(bool forced);
    bool jogUnticked_ = false, forcedUnticked_ = false;
    // The jog terminal: a combined run-and-jog function first, then the plain jog.
    terminals::FoundFunction FindJogTerminal() const;

    EditBound* f260_ = nullptr;
    RadioBound* f261_ = nullptr;
};

extern TAdvJogSet* AdvJogSet;

}  // namespace settings
