#pragma once
// Meter setting: what the inverter's two analog meter outputs show (the FM
// terminal on the first tab, the AM terminal on the second) and each meter's
// gain. An item change and every gain movement take effect in the inverter at
// once; closing without Set puts back what those live writes changed. While the
// dialog is the active window it polls the monitored value once a second, so the
// gain can be calibrated against the physical meter. The Easy Setting wizard's
// last step.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <array>
#include <optional>

#include "settings/setting_dialog.h"
#include "ui/activation_poll.h"
#include "ui/up_down.h"

namespace settings {

class TStdMetSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdMetSet(QWidget* owner = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QLabel *Label1, *Label2;
    QComboBox *ComboBox1, *ComboBox2;
    // Hidden lists parallel to the item lists: selection values, monitor numbers.
    QComboBox *ComboBox3, *ComboBox4;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
    QLabel *Label3, *Label5, *Label7, *Label6;   // FM monitor name, fixed text, value; reading caption
    QLabel *Label8, *Label9, *Label10, *Label4;  // the same for AM
    QLineEdit *Edit1, *Edit2;                    // the reading taken off the meter
    QPushButton *Button2, *Button3;              // "Adjustment"
    QSlider *TrackBar1, *TrackBar2;              // gain in display units
    ui::UpDown *UpDown1, *UpDown2;
    QPushButton *BtnSet, *BtnBack, *BtnEnd, *Button10;
    // The poll of the monitored values, running only while the dialog is active.
    ui::ActivationPoll* Timer1;

    static constexpr int PollInterval = 1000;

    // Whether the FM list is grey: the FM terminal serves a terminal function.
    bool FmGrey() const { return fmGrey_; }

    // The handlers (0 FM, 1 AM); the poll's steps run with the link's state.
    void ItemChange(int meter);
    void FormActivate(bool online);
    void Timer1Timer(bool online);
    void TrackBarChange(int meter);
    void UpDownClick(int meter, bool up);
    bool EditExit(int meter, bool report = true);
    void AdjustmentClick(int meter);

    void done(int result) override;

protected:
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;

private:
    struct Meter {
        QWidget* tab;
        QComboBox* list;
        QLabel *name, *fixed, *value;
        QList<QWidget*> monitorGroup, gainGroup;
        QLineEdit* reading;
        QPushButton* adjust;
        QSlider* bar;
        ui::UpDown* upDown;
        Bound* item = nullptr;
        Bound* gain = nullptr;
        // The chosen item's monitor parameter, which the poll reads; its raw
        // value is the last one polled.
        Bound* monitor = nullptr;
        int initialItem = -1;
        int initialPosition = 0;
        // The gain as it stands now: read at showing, then what the bar, the
        // arrows or the adjustment set. The arrows step from it; Set writes it.
        double heldRaw = 0;
    };

    void BuildComponents();
    void BuildTab(QWidget* tab, int m, const char* const names[]);
    void DeclareParameters();
    void ShowGain(Meter& m, int pageSize);
    void ShowItem(Meter& m);
    void EnableGroups(Meter& m, bool monitor, bool gain);
    // No item chosen: the value read, which no [Meter] item names, is kept.
    bool KeepsStoredItem(const Meter& m) const;
    void LayOutMonitor(Meter& m);
    // The raw value Set writes for an item or a gain: what was read while untouched.
    std::optional<double> ItemRaw(const Meter& m) const;
    std::optional<double> GainRaw(const Meter& m) const;
    // The raw gain a bar position stands for: the value read at the position
    // showing left, else position × scale.
    double PositionRaw(const Meter& m, int position) const;
    // The selection value of list item i × scale.
    std::optional<double> SelectionRaw(const Meter& m, int i) const;
    // Shows what the poll read of the meter's monitor; false when its read failed.
    bool ShowPolled(Meter& m, bool online);

    std::array<Meter, 2> meters_;
    bool shown_ = false;
    bool fmGrey_ = false;
};

extern TStdMetSet* StdMetSet;

}  // namespace settings
