#pragma once
// Tripless setting: on four pages the parameters with which the inverter avoids
// tripping on over-voltage (longer ramps, stall protection, the dynamic braking
// resistor), over-current (longer acceleration, less boost, the carrier
// frequency), over-load (DC braking, motor over-load stall) and after a power
// failure or a trip (speed search, ride-through or quick stop, retries).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <optional>

#include "settings/braking_entries.h"
#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TStdTriplessSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdTriplessSet(QWidget* owner = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;

    // Voltage.
    QGroupBox *GroupBox5, *GroupBox6;
    QLabel *Label1, *Label4, *Label13, *Label3, *Label19, *Label2;
    QLineEdit *accDisp, *accDmy, *decDisp, *decDmy, *f626Disp, *f308Disp, *f308Dmy, *f309DispS, *f309DispL;
    ui::UpDown *accud, *decud, *f626ud, *f308ud, *f309udS, *f309udL;
    QCheckBox *f305cb, *f304cb, *au1cb;

    // Current.
    QGroupBox *GroupBox1, *GroupBox4;
    QLabel *Label5, *Label7, *Label15, *Label16, *Label6;
    QLineEdit *accDisp2, *accDmy2, *vbDisp, *vbDmy, *f300Disp, *f300Dmy;
    ui::UpDown *accud2, *vbud, *f300ud;
    QComboBox *f300cob, *ComboBox2;
    QCheckBox* au1cb2;

    // Load.
    QGroupBox *GroupBox2, *GroupBox3;
    QLabel *Label8, *Label9, *Label10, *Label12, *Label17;
    QLineEdit *accDisp3, *accDmy3, *f251Disp, *f251Dmy, *f252Disp, *f252Dmy, *olmDmy, *f606Disp;
    ui::UpDown *accud3, *f251ud, *f252ud, *f606ud;
    QPushButton* Button2;
    QCheckBox* olmcb;

    // Auto-restart, retry.
    QGroupBox *GroupBox7, *GroupBox8;
    QCheckBox *f3011cb, *f3012cb, *f302cb, *f303cb;
    QRadioButton *f3021rb, *f3022rb;
    QLabel *Label18, *Label14, *Label11;
    QLineEdit *f3101Disp, *f3101Dmy, *f3102Disp, *f3102Dmy, *f303Disp;
    ui::UpDown *f3101ud, *f3102ud, *f303ud;

    QPushButton* BtnSet;
    // The acceleration time as last shown on any page; Set writes 0009 from it.
    QLineEdit* accCmnEdit;

    // Type-info keys (999 when absent; Flug(f300) false).
    int FlugF000 = 999, FlugF302 = 999, FlugF308 = 999;
    bool FlugF300 = false;

    // Enabling rules.
    void f305cbClick();
    void f302cbClick();
    void f3021rbClick();
    void f303cbClick();
    void Button2Click();

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void DeclareParameters();
    // One row of a label and an edit at the group's right edge, with its up-down
    // (bound to the hidden edit when one is given).
    void Row(QWidget* parent, int y, QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName,
             ui::UpDown*& ud, const char* udName, QLineEdit** hidden = nullptr, const char* hiddenName = nullptr,
             int labelHeight = 17);
    // Brings up the page that holds `w`.
    void ShowPageOf(QWidget* w);
    std::optional<double> CarrierValue() const;
    bool CarrierListed() const;

    std::array<TimeBound*, 3> acc_{};
    Bound* stall_ = nullptr;       // 0626
    std::unique_ptr<BrakingResistor> braking_;  // 0304, 0308, 0309
    EditBound* boost_ = nullptr;   // 0016
    Bound* rideThrough_ = nullptr;  // 0310
    CheckBound* autoRestart_ = nullptr;  // 0000
    ChoiceBound* control_ = nullptr;     // 0302
    Bound* overload_ = nullptr;          // 0017
    // Design geometry of what follows the width.
    QList<std::pair<QWidget*, QRect>> stretch_, rightEdge_;
};

extern TStdTriplessSet* StdTriplessSet;

}  // namespace settings
