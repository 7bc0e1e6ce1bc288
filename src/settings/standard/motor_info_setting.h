#pragma once
// Motor information setting: the motor capacity, type and overload
// characteristic, rated voltage, poles, base frequency, and the overload
// protection level computed from the motor's rated current (from the motor
// catalogue or typed) over the inverter's rated current (a hidden parameter).
// The form lives for the whole run; it is the first step of the Easy Setting
// wizard and is also shown without modality beside the tripless dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>
#include <utility>

#include "settings/setting_dialog.h"
#include "ui/up_down.h"
#include "ui/lazy_form.h"

namespace settings {

class TStdMotSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdMotSet(QWidget* owner = nullptr);
    ~TStdMotSet() override;

    QLabel *Label11, *Label6, *Label13, *Label4, *Label5, *Label3, *Label7, *Label8, *Label1, *Label9, *Label2,
        *Label12, *Label10;
    QComboBox *ComboBox1, *M_TypeForm;
    QRadioButton* CapFixed;
    QCheckBox *CBUser1, *CheckBox1, *CheckBox2;
    QGroupBox* GroupBox1;
    QToolButton* Image1;
    QLineEdit *Edit2, *VLvDisp, *Edit7, *Edit1, *f411Disp, *f600Disp, *vlDisp;
    ui::UpDown *UpDown2, *VLvud, *UpDown1, *f411ud, *f600ud, *vlud;
    QPushButton *BtnSet, *BtnNext, *Button1;

    // The motor rated current as looked up or typed ("" or "Err." when missing).
    QString MotorCurrentText;
    // The inverter's rated current in A, -1 when not available.
    float InverterCurrent = -1;

    // Reloads the catalogue lists and the type's parameters (also after New).
    void LoadParameterInfo() override;
    // Beside `opener` (nullptr: the active modal dialog), without modality: Set and
    // every close only hide it.
    void ShowModeless(QWidget* opener = nullptr);

    void CBUser1Click();
    // The rated-current lookup for the shown type, voltage, capacity and poles.
    void ComboBox1Change();
    void UpdateOverloadLevel();
    // The checks of the motor's own edits (the base runs them on leaving, Enter
    // and Set); `report` shows the box of a refused entry.
    bool Edit2Exit(bool report = true);
    bool Edit7Exit(bool report = true);
    bool f600DispExit(bool report = true);
    void Image1Click();

protected:
    void ApplyLanguage() override;
    void AfterShow() override;
    bool CheckOwnEntries() override;
    void AfterChange() override;

private:
    void BuildComponents();
    void DeclareParameters();
    void ShowCapacity(Bound& b);
    void ShowMotorType(Bound& b);
    void ShowRatedVoltage(Bound& b);
    void Edit1Change();
    // A current taken: the level follows.
    void Edit7Taken();
    // The protection base current of the level shown.
    void ShowProtectionCurrent();
    // The bits of 0017 the boxes and the type give.
    double MotorTypeValue() const;
    // What the level is computed from, as the person sees it.
    QStringList MotorData() const;
    // The motor data the level follows, and whether the level shown is the one
    // the inverter holds (the motor data as the showing left them).
    QStringList LevelInputs() const;
    bool ShowsHeldLevel() const;
    QStringList heldInputs_;
    static bool IsErr(const QString& text);

    QString vlvSet_ = QStringLiteral("999");
    bool flugVlv_ = true;
    bool armed_ = false;
    bool writeLevel_ = false;
    bool levelTyped_ = false;  // typed or stepped by the person since the showing
    QStringList shownMotorData_;
    // The capacity combo as the showing left it (item, text).
    std::optional<std::pair<int, QString>> shownCapacity_;
    bool capacityChosen_ = false;  // picked or typed since the showing
    // The motor type picked or typed, the stall box clicked since the showing:
    // their bits of 0017 are the person's (see MotorTypeValue).
    bool typeChosen_ = false, stallTicked_ = false;
    bool CapacityUntouched() const;
    // What the last lookup was made from (type, voltage, capacity, poles).
    QStringList LookupInputs() const;
    QStringList lookedUp_;
    // Leaving the poles or the voltage looks up again only when it changed, so
    // that a current the person typed survives a Tab through them.
    void LookUpIfChanged();
    Bound* level_ = nullptr;      // 0600
    Bound* motorType_ = nullptr;  // 0017
    EditBound* baseFreq_ = nullptr;  // 0014
    EditBound* poles_ = nullptr;     // 0411
    Bound* capacity_ = nullptr;      // 0412
    RatedCurrent rated_;  // FE70, FB58
    EditBound* voltage_ = nullptr;   // the type's rated-voltage parameter
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TStdMotSet> StdMotSet;

}  // namespace settings
