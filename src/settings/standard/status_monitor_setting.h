#pragma once
// Status monitor setting: how the inverter's panel shows current and voltage,
// the frequency (in Hz, as synchronous revolutions or with a multiplier), the
// monitor items and the decimals. The fifth step of the Easy Setting wizard.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TStdDispSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdDispSet(QWidget* owner = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QGroupBox *GroupBox2, *GroupBox4, *GroupBox1, *GroupBox5, *GroupBox6;
    QRadioButton *RadioButton1, *RadioButton2;                 // current/voltage: % or A/V
    QRadioButton *RadioButton6, *RadioButton3, *RadioButton4;  // Hz, synchronous revolutions, multiplier
    QLabel *Label1, *Label2, *Label3, *Label4, *Label8, *Label9, *Label10;
    QLineEdit *Edit5, *Edit2, *Edit1;  // poles; multiplier and its hidden position (× 100)
    ui::UpDown *UpDown4, *UpDown1;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5;
    QRadioButton *RadioButton8, *RadioButton9, *RadioButton10;  // 1Hz, 0.1Hz, 0.01Hz
    QRadioButton *RadioButton11, *RadioButton12, *RadioButton5;  // 1s, 0.1s, 0.01s
    QPushButton *BtnSet, *BtnNext, *BtnBack, *Button4;

    // The poles or multiplier row follows the chosen frequency display.
    void RadioButton6Click();
    // Poles checked against their up-down; with synchronous revolutions chosen,
    // the multiplier becomes 120 / poles.
    bool Edit5Exit();
    bool Edit2Exit();

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    bool CheckOwnEntries() override;

private:
    void BuildComponents();
    void DeclareParameters();
    // The poles in Edit5, or nothing when the text is no number.
    std::optional<double> Poles() const;
    std::optional<double> DisplayUnitValue() const;
    std::optional<double> MultiplierValue() const;

    bool flugF702_ = false;
    Bound* unit_ = nullptr;        // 0701
    EditBound* multiplier_ = nullptr;  // 0702
    EditBound* poles_ = nullptr;   // 0411
};

extern TStdDispSet* StdDispSet;

}  // namespace settings
