#pragma once
// Replacement set-up: one Set takes over an installation that the older KRM2
// model drove. The motor data come from the motor catalogue (the older model's
// own series), the control mode is PG speed feedback vector control with
// speed/torque or speed/position switching, and the PG encoder, position
// control, forward and reverse speed limits and the braking resistor follow.
// Set applies the motor block whatever the person touched; the data form's
// N8MotFixed remembers for the run that it was applied.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <optional>

#include "settings/braking_entries.h"
#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TAdvRep1Set : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvRep1Set(QWidget* owner = nullptr);
    ~TAdvRep1Set() override;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QPushButton* BtnSet;

    // Motor and speed feedback.
    QLabel *Label11, *Label8, *Label6, *Label7, *Label5, *Label9, *Label1, *Label4;
    QComboBox *f412cob, *f413cob, *f368cob;
    QCheckBox* CBUser1;
    QGroupBox *GroupBox3, *GroupBox1, *GroupBox2;
    QLineEdit *vlDisp, *f306Disp, *f600Disp, *f600Dmy, *f411Disp, *f367Disp;
    ui::UpDown *vlud, *f306ud, *f600ud, *f411ud, *f367ud;
    QRadioButton *Pt8rb, *Pt9rb;

    // Position control and speed limits.
    QGroupBox *GroupBox4, *GroupBox5, *GroupBox6;
    QLabel *Label10, *Label12, *Label13, *Label14;
    QLineEdit *f370Disp, *f371Disp, *f371Dmy, *f372Disp, *f373Disp, *f426Disp, *f428Disp;
    ui::UpDown *f370ud, *f371ud, *f372ud, *f373ud, *f426ud, *f428ud;
    QCheckBox *f373cb, *f425cb, *f427cb;
    QRadioButton *RadioButton9, *RadioButton10, *RadioButton11, *RadioButton12, *RadioButton13;
    QRadioButton *RadioButton18, *RadioButton19, *RadioButton20, *RadioButton21, *RadioButton22;

    // Dynamic braking.
    QCheckBox* f304cb;
    QLabel *Label3, *Label15, *Label2;
    QLineEdit *f308Disp, *f308Dmy, *f309DispS, *f309DispL, *f309Dmy;
    ui::UpDown *f308ud, *f309udS, *f309udL;

    // Type-info: the control mode code of PG feedback (999: the type has none) and
    // the braking-resistor conversion (0, also when absent, keeps ohms and kW).
    int PtPG = 999, FlugF308 = 0;
    // The inverter rated current in A, and whether it is unknown.
    double InverterAmps = 0;
    bool InverterAmpsUnknown = false;
    // The catalogue's texts of the motor shown.
    QString MotorCurrentText, MotorVoltageText;

    // The series the older model's motors belong to when the type list names none.
    static const QString DefaultSeries;

    // Clicks of the boxes that open controls: the enabling (see DeclareEnabling) weighed again.
    void CBUser1Click();
    void f373cbClick();
    void f425cbClick();
    void f427cbClick();
    // The motor's rated current from the catalogue, for the capacity, voltage and
    // poles shown now.
    void f412cobChange();
    // The catalogue's section of the motor shown now.
    QString MotorSection() const;

    // The overload level Set writes in per cent of the inverter rated current
    // (at most 100), or nothing when the current is unknown.
    std::optional<double> OverloadPercent() const;

protected:
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    bool CheckOwnEntries() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildComponents();
    void DeclareParameters();
    void ShowCapacityList(Bound& b);
    void ShowSpeedLimit(Bound& b, QCheckBox* box, QList<QRadioButton*> buttons, void (TAdvRep1Set::*click)());
    std::optional<double> SpeedLimitCode(QCheckBox* box, QList<QRadioButton*> buttons) const;
    // Which controls are enabled, declared once.
    void DeclareEnabling();
    // The own checks of the person's entries (report: box and focus on failure).
    bool f306DispExit(bool report);
    bool f600DispExit(bool report);
    // Rejects an entry with message n, its tab brought up.
    bool Reject(int message, QWidget* control, bool report);

    Bound *f412_ = nullptr, *f014_ = nullptr, *f306_ = nullptr, *f600_ = nullptr, *f411_ = nullptr,
          *f015_ = nullptr, *f012_ = nullptr, *f373_ = nullptr, *f425_ = nullptr, *f427_ = nullptr,
          *f371_ = nullptr;
    RatedCurrent rated_;  // FE70, FB58
    ComboBound* f368_ = nullptr;
    std::unique_ptr<BrakingResistor> braking_;  // 0304, 0308, 0309
    // The answer to the rated-current question of this Set: write 100 %.
    bool overloadFull_ = false;
    bool showing_ = false;
};

extern TAdvRep1Set* AdvRep1Set;

}  // namespace settings
