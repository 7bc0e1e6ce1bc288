#pragma once
// Auto tuning: starts the inverter's measurement of the motor constants (0400 = 2
// after a question), watches the four constants once a second from then until
// the dialog is asked to close, and lets a person correct them. Types that keep
// the resistances and the exciting inductance relative to their rating get them
// in mOhm and mH, computed from the inverter's rated current (FE70, else FB58,
// read with the hidden parameters open); without it those rows are locked.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "settings/setting_dialog.h"
#include "ui/activation_poll.h"
#include "ui/memo.h"
#include "ui/up_down.h"

namespace settings {

class ConstantBound;

class TAdvTuneSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvTuneSet(QWidget* owner = nullptr);

    QLabel* Label5;
    ui::Memo* Memo1;
    QPushButton* Button2;
    QCheckBox* CBUser;
    QGroupBox* GroupBox2;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *f402Disp, *f402Dmy, *f403Disp, *f403Dmy, *f404Disp, *f410Disp;
    ui::UpDown *f402ud, *f403ud, *f404ud, *f410ud;
    // The texts as showing left them; the poll compares the rows with them.
    QLineEdit *f402Buff, *f403Buff, *f404Buff, *f410Buff;
    QPushButton* BtnSet;
    // The poll of the constants: armed by a confirmed execution, disarmed by the
    // first request to close; it pauses while another window is active.
    ui::ActivationPoll* Timer1;

    static constexpr int PollInterval = 1000;
    static constexpr int ClientWidth = 350, ClientHeight = 376;

    // Settled at showing.
    float RatedCurrent = 0;
    int RatedVoltage = 0;
    bool NoRatedCurrent = false;
    bool ConstantsAsStored = false;

    void Button2Click();
    // The poll's step after its reads.
    void Timer1Timer();
    void CBUserClick();
    // Whether the converted rows (0402, 0403, 0404) can show and write nothing.
    bool ConstantsLocked() const;

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Row {
        QLabel* label;
        QLineEdit* edit;
        ui::UpDown* upDown;
        QLineEdit* hidden;  // the resistance rows' up-down value
        QLineEdit* buff;
        EditBound* bound = nullptr;
    };
    void BuildComponents();
    void DeclareParameters();
    // The rows as read; `polled`: after a poll ("Err." where the showing has the no-match text).
    void ShowRows(bool polled);
    std::optional<double> RowValue(int i) const;
    // The raw value Set writes for a number typed in row i (mOhm or mH where converted).
    std::optional<double> TypedToRaw(int i, double typed) const;

    std::array<Row, 4> rows_;
    Bound* start_ = nullptr;  // 0400
    dialogs::RatedCurrent rated_;  // FE70, FB58
};

extern TAdvTuneSet* AdvTuneSet;

}  // namespace settings
