#pragma once
// The frequency list of the preset speeds: one row per speed, each editing the
// preset-speed dialog's frequency of that speed through what the dialog hands over. It keeps no values of its own;
// a row accepted (Enter, leaving it, an arrow) goes into the dialog, and entering
// a row makes its speed the dialog's selected one. Opened beside the dialog by a
// speed button, one at a time; it closes with the dialog.
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>
#include <optional>

#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

// What the list needs of the dialog that opens it (speeds 1..15, rows 0..14).
struct PresetSpeedHost {
    std::function<int(int row)> paraIndex;  // the speed's parameter, -1 when the type lacks it
    std::function<double()> upperHz, lowerHz;  // the limits a speed must keep
    std::function<int()> rowsEnabled;          // the rows the speed count enables
    std::function<QString(int speed)> speedText;
    std::function<void(int speed, const QString& text)> setSpeedText;
    std::function<bool(int row)> outside;      // a stored speed outside the limits
    // The speed as read, exactly, while nothing changed it (nothing once changed).
    std::function<std::optional<double>(int row)> heldHz;
    std::function<int()> selected;             // the speed selected now
    std::function<void(int speed)> select;     // selects a speed; the chart follows
    std::function<void()> closing;             // the list is closing
};

// A window of the base without a Set of its own: its rows are checked on the
// base's entry path (leaving, Enter) and by the dialog's Set.
class TStdFrqSet : public TSettingDialog {
    Q_OBJECT
public:
    static constexpr int Rows = 15;
    static constexpr int ListWidth = 149;
    // Without a host the list has no speeds.
    explicit TStdFrqSet(QWidget* dialog, PresetSpeedHost host = {});
    ~TStdFrqSet() override;

    QLabel *Label100, *Label200;
    std::array<QLabel*, Rows> RowLabels{};
    std::array<QLineEdit*, Rows> RowEdits{};
    std::array<QLineEdit*, Rows> RowDmys{};
    std::array<ui::UpDown*, Rows> RowUpDowns{};
    std::array<int, Rows> SpeedParaIndex{};
    bool RowsLive = false;

    void ApplyLanguage() override;
    void EnableRows();
    void RefreshRows();
    void RowEnter(int row);
    void RowDmyChange(int row);
    // The row's check: false when the entry is refused (`report`: its box shown,
    // the focus back on it).
    bool RowCheck(int row, bool report);
    // A row accepted: the dialog takes it and selects its speed.
    void RowTaken(int row);
    // The speed a row typed as `typed` holds, in hertz: nothing outside the limits.
    std::optional<double> RowSpeed(int row, double typed) const;
    void SelectPs(int speed);
    // The row of the selected speed takes the focus (the window's activation).
    void FormActivate();
    // Every enabled row whose text differs from what the dialog holds, checked
    // and taken; false at the first rejected one.
    bool AcceptPendingRows();
    // The row's text is not what the dialog holds (typed, not yet accepted).
    bool RowPending(int row) const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void FormClose() override;

private:
    PresetSpeedHost host_;
    std::array<Bound*, Rows> rows_{};
    bool shown_ = false;
    bool refreshing_ = false;
};

extern TStdFrqSet* StdFrqSet;

}  // namespace settings
