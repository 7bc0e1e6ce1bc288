#pragma once
// Over-ride control setting: an over-ride frequency added to the reference
// frequency (0660: the panel, the panel volume or an analog input) and one by
// which the output frequency is multiplied (0661: an analog input, or 5 for the
// fixed value 0729 in per cent). The codes are those of the frequency command
// mode 0004, whose source picks the chart's base characteristic.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/advanced/override_chart.h"
#include "settings/setting_dialog.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvORSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvORSet(QWidget* owner = nullptr);
    ~TAdvORSet() override;

    QCheckBox* f660cb;
    QLabel *Label4, *Label1;
    QComboBox *ComboBox1, *f660cob;
    QPushButton* Button2;
    QCheckBox* f661cb;
    QRadioButton *RadioButton1, *RadioButton2;
    QLabel *Label2, *Label3;
    QComboBox* f661cob;
    QPushButton* Button3;
    QLineEdit *f729Disp, *f729Dmy;
    ui::UpDown* f729ud;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox1;
    QGroupBox* GroupBox1;  // hidden: the source 0004 selects
    QRadioButton *fmodPVrb, *fmodVIrb, *fmodIIrb, *fmodRRrb, *fmodRXrb;
    QPushButton* BtnSet;

    // The type's panel and volume codes (999: none) and how many of the two the
    // source list keeps; list positions from there on stand for a terminal input.
    int FmodPCode = 999, FmodVCode = 999, SourceCount = 2;
    // The chart as last computed.
    override_chart::Geometry Chart;

    void f660cbClick();
    void ComboBox1Change();
    void f661cbClick();
    void RadioButton1Click();
    void f729DmyChange();
    bool f729DispExit(bool report);
    void Button2Click();
    void Button3Click();
    void Redraw();
    void HighlightAddition();
    void HighlightMultiplication();

    // Terminal list position of a code (-1 none) and the code of a position (0 none).
    static int TerminalItem(int code);
    static int TerminalCode(int item);

protected:
    void LoadParameterInfo() override;
    void AfterShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    // Which controls are enabled, declared once.
    void DeclareEnabling();
    // Whether the addition comes from a terminal input (ticked, a terminal chosen).
    bool AddedByTerminal() const;
    void CalcChart();
    std::optional<double> additionCode() const;
    std::optional<double> multiplicationCode() const;

    Bound *f660_, *f661_, *f729_, *f004_, *f011_;
    // The analog points, by number.
    QList<Bound*> points_;
    bool loaded_ = false;
    double lastM_ = 0;  // the last multiplication value that was a number
};

extern TAdvORSet* AdvORSet;

}  // namespace settings
