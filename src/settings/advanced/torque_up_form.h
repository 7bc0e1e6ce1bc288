#pragma once
// What both torque-up dialogs share: the control mode 0015 (automatic torque
// boost or vector control), the motor's type 0413, rated capacity 0412 and poles
// 0411, the inverter's rated current (FE70, FB58, read with the hidden parameters
// open) and four motor-data rows below a check box that unlocks them. Each model
// variant declares its own rows and what a change of motor shows in them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

// A motor-constant row: an edit whose up-down holds the shown value times a
// factor (a tenth, or ten times; on a hidden edit where the factor is not 1).
// An entry is checked against the up-down's range and, as Set would write it
// (toRaw), against the parameter's limits, both refused with the error icon
// (the warning icon where the row says so: refusedWith);
// accepted, it shows with the row's decimals (-1: the shortest form).
class ConstantBound : public EditBound {
public:
    ConstantBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden, double factor,
                  int decimals);
    // The raw value Set writes for a typed number in the row's unit.
    ConstantBound& toRaw(std::function<std::optional<double>(double typed)> raw);
    // The decimals of the row's form (where the type decides it, after creation).
    ConstantBound& shownDecimals(int n);
    bool check(bool report) override;
    // The edit shows `v` in the row's form (or with `decimals`), the up-down its position.
    void showValue(double v, int decimals = -2);

protected:
    // The showing's own step stays the kind's.
    using EditBound::showValue;

private:
    double factor_;
    int decimals_;
    std::function<std::optional<double>(double)> toRaw_;
};

class TTorqueUpForm : public TSettingDialog {
    Q_OBJECT
public:
    QCheckBox* Ptcb;
    QRadioButton *Pt2rb, *Pt3rb;
    QGroupBox *GroupBox1, *GroupBox2;
    QLabel *Label6, *Label11, *Label7, *Label1, *Label2, *Label3, *Label4;
    QComboBox *M_TypeForm, *f412cob;
    QLineEdit* f411Disp;
    ui::UpDown* f411ud;
    QCheckBox* CBUser;
    QPushButton* BtnSet;

    // The inverter's rated current in A (0 when missing) and the error state it gives.
    float RatedCurrent = 0;
    bool RatedCurrentMissing = false;
    bool VecValFlag = false;
    // The 0015 values of the modes (999: the type has no such mode).
    int PtTrq = 999, PtTrqS = 999, PtVec = 999, PtVecS = 999;

    // A click of Ptcb or CBUser: the enabling (see DeclareEnabling) weighed again.
    void PtcbClick();
    void CBUserClick();
    // A change of motor type, capacity or poles.
    void M_TypeFormChange();

protected:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        ui::UpDown* upDown = nullptr;
        QLineEdit* hidden = nullptr;
        EditBound* bound = nullptr;
        bool lockable = false;  // locked in the error state
    };

    TTorqueUpForm(QWidget* owner, const char* name, int clientHeight);
    // A row's label, edit, up-down and hidden edit in GroupBox2; the variant names
    // them and gives the range and the design text.
    void BuildRow(int i, const char* label, const char* edit, const char* upDown, const char* hidden, int min,
                  int max, const QString& text);
    // FE70, FB58, 0015, 0413, 0412 and 0411, in the order Set writes them; the
    // rows follow, declared by the variant.
    void DeclareCommon();
    // The four rows' bindings, in the order Set writes them: rows 0 and 1 hold
    // the shown value times `factor` in their hidden edits, row 2 the value
    // itself; the three are checked against their up-downs' range and, as
    // `convert`ed, their parameters' limits. Row 3 is checked against its
    // parameter's limits. Set writes a row when CBUser is ticked and enabled and
    // the row is not locked: an untouched text the value read, any other text
    // `convert`ed.
    void DeclareRows(const std::array<const char*, 4>& numbers, double factor, const std::array<int, 4>& decimals,
                     std::function<std::optional<double>(int row, double typed)> convert);
    // Which controls are enabled, declared once (after the rows).
    void DeclareEnabling();
    // Showing a present row that is not locked.
    virtual void ShowRow(int i, Bound& b) = 0;
    // The captions both variants share, with the rows' own label keys.
    QList<Caption> CommonCaptions(const std::array<const char*, 4>& rowKeys) const;

    void LoadParameterInfo() override;
    void AfterShow() override;
    bool CheckOwnEntries() override;

    // Whether FE70 and FB58 as read leave the rated current missing.
    virtual bool ErrorState(const Bound& fe70, const Bound& fb58) = 0;
    // The standard motor: the rows take back the values read.
    virtual void ShowStandardMotor() = 0;
    // Another motor: the catalogue's constants (the variant keeps its rows).
    virtual void ShowOtherMotor() {}
    // Whether a change of the capacity combo is a change of motor.
    virtual bool CapacityChangesMotor() const { return true; }

    // Whether a row's parameter is present and it is locked now.
    bool Locked(int i) const { return rows_[i].lockable && RatedCurrentMissing; }
    // The rows show the values read again: Set writes them back as read.
    void RowsAsRead();
    // A row shows `v` with `decimals` (-1: the shortest form), its up-down at v x factor.
    void ShowRowValue(int i, double v, int decimals, double factor);

    std::array<Row, 4> rows_;
    dialogs::RatedCurrent rated_;  // FE70, FB58

private:
    void BuildComponents(int clientHeight);
    void ShowMode(Bound& b);
    void ShowMotorType(Bound& b);
    void ShowCapacity(Bound& b);
    std::optional<double> ModeValue() const;
    std::optional<double> MotorTypeValue() const;
    // Whether the type has a torque-boost mode, a vector-control mode.
    bool BoostOffered() const;
    bool VectorOffered() const;

    Bound* mode_ = nullptr;      // 0015
    Bound* type_ = nullptr;      // 0413
    Bound* capacity_ = nullptr;  // 0412
    EditBound* poles_ = nullptr; // 0411
    // What showing left: the mode (Ptcb, Pt2rb), the type's and capacity's texts.
    bool shownTicked_ = false, shownBoost_ = true;
    QString shownType_, shownCapacity_;
    double polesTaken_ = 0;  // the poles of the motor the rows stand for
};

}  // namespace settings
