#pragma once
// Torque control setting: whether the drive runs under torque control and with
// which vector control (0015), the input terminal that switches between speed
// and torque control, the torque reference source (0420) with its panel value
// (0725) and, for an analog input, its characteristic (set in the torque
// characteristic window), and the sources and panel values of the speed limits,
// the synchronized and the tension torque bias and the load sharing gain. Each
// tab shows a picture; the element the focused control sets is drawn red.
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

#include "settings/advanced/torque_characteristic_window.h"
#include "settings/advanced/torque_control_chart.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

namespace settings {

class TAdvTrqSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvTrqSet(QWidget* owner = nullptr);
    ~TAdvTrqSet() override;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    // Control mode.
    QCheckBox* f420cb;
    QGroupBox *GroupBox1, *GroupBox2;
    QRadioButton *RadioButton1, *RadioButton2;
    QLabel *Label1, *Label2;
    QComboBox* ComboBox1;
    QRadioButton *RadioButton14, *RadioButton15, *RadioButton16, *RadioButton17, *RadioButton3;
    QLineEdit *f725Disp, *f725Dmy;
    ui::UpDown* f725ud;
    QPushButton* Button2;
    QFrame* Bevel2;
    ui::ChartCanvas* PaintBox1;
    // Speed limit.
    QCheckBox *f430cb, *f425cb, *f427cb;
    QGroupBox *GroupBox3, *GroupBox4, *GroupBox5;
    QRadioButton *RadioButton4, *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
    QRadioButton *RadioButton9, *RadioButton10, *RadioButton11, *RadioButton12, *RadioButton13;
    QRadioButton *RadioButton18, *RadioButton19, *RadioButton20, *RadioButton21, *RadioButton22;
    QLineEdit *f431Disp, *f432Disp, *f433Disp, *f433Dmy, *f426Disp, *f428Disp;
    ui::UpDown *f431ud, *f432ud, *f433ud, *f426ud, *f428ud;
    QLabel *Label3, *Label4;
    QFrame* Bevel1;
    ui::ChartCanvas* PaintBox2;
    // Synchronized torque bias.
    QCheckBox* f422cb;
    QGroupBox* GroupBox6;
    QRadioButton *RadioButton23, *RadioButton24, *RadioButton25, *RadioButton26, *RadioButton27;
    QLineEdit *f726Disp, *f726Dmy;
    ui::UpDown* f726ud;
    QFrame* Bevel5;
    ui::ChartCanvas* PaintBox3;
    QLabel *Label5, *Label6, *Label7, *Label8, *Label9;
    // Tension torque bias and load sharing gain.
    QCheckBox *f423cb, *f424cb;
    QGroupBox *GroupBox7, *GroupBox8;
    QRadioButton *RadioButton28, *RadioButton29, *RadioButton30, *RadioButton31, *RadioButton32;
    QRadioButton *RadioButton33, *RadioButton34, *RadioButton35, *RadioButton36, *RadioButton37;
    QLineEdit *f727Disp, *f727Dmy, *f728Disp;
    ui::UpDown *f727ud, *f728ud;
    QFrame* Bevel3;
    ui::ChartCanvas* PaintBox4;
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QPushButton* BtnSet;
    // Hidden: the code Set writes to the switching terminal, the window's flag,
    // and the working copies of the twelve analog torque points (display %).
    QLineEdit* TRQCHGDisp;
    ui::UpDown* TRQCHGud;
    QCheckBox* PSetVsbl;
    QLineEdit *f201Copy, *f203Copy, *f205Copy, *f206Copy, *f210Copy, *f212Copy, *f214Copy, *f215Copy, *f216Copy,
        *f218Copy, *f220Copy, *f221Copy;

    // The speed/torque switching function's code (999: the type lacks it).
    int TrqChgCode = 999;
    // Set from the first activation on; the first picture is computed only then.
    bool Activated = false;
    terminals::TerminalFunctionCombo* SwitchTerminal = nullptr;

    // A source group: its check box, the buttons VI, II, RR, RX and panel, and the
    // panel value's edit and up-down.
    struct Group {
        QCheckBox* check = nullptr;
        std::array<QRadioButton*, 5> buttons{};
        QList<QWidget*> value;  // the panel value's edit and up-down
        Bound* source = nullptr;
        EditBound* panel = nullptr;
    };
    // 0430, 0425, 0427, 0422, 0423, 0424.
    std::array<Group, 6> Groups;

    void Button2Click();
    // The torque characteristic window while it is open.
    TTbFuncSetT* CharacteristicWindow() const { return window_; }

    // The first picture, recomputed and repainted (also by the window's Set).
    void PaintBox1Paint();
    // The geometry of the last computation of each picture.
    terminals::TwoPointChart TorqueRef;
    torque_chart::SpeedLimit SpeedLimitChart;
    torque_chart::SyncBias SyncBiasChart;
    torque_chart::Tension TensionChart;

    // The panel code of the torque reference source.
    int PanelCode() const;
    // The point copies of an input kind (0 VI, 1 II, 2 RR, 3 RX): input 1, input 2,
    // torque 1, torque 2.
    std::array<QLineEdit*, 4> Copies(int kind) const;

protected:
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void showEvent(QShowEvent* e) override;
    void AfterActivate() override;
    void resizeEvent(QResizeEvent* e) override;

public:
    void done(int result) override;

private:
    void BuildComponents();
    void BindGroup(int g, const char* source, const char* panel, QLineEdit* edit, ui::UpDown* ud, QLineEdit* hidden);
    void CalcTorqueRefGraph();
    // The last three pictures' geometry at the boxes' present sizes, and their labels.
    void CalcDiagrams();
    void PlaceDiagramLabels();
    void Highlight(QObject* control, bool red);
    bool TorqueControlled() const;
    // Which controls are enabled, declared once.
    void DeclareEnabling();

    Bound *f015_ = nullptr, *f420_ = nullptr, *f011_ = nullptr, *f012_ = nullptr;
    EditBound *f725_ = nullptr, *f432_ = nullptr, *f433_ = nullptr;
    std::array<Bound*, 12> points_{};
    bool shownTorque_ = false;  // "Use torque control" as the showing left it
    QPointer<TTbFuncSetT> window_;
    std::array<std::pair<QWidget*, QRect>, 8> grow_{};  // bevels and boxes that grow with the dialog
};

extern TAdvTrqSet* AdvTrqSet;

}  // namespace settings
