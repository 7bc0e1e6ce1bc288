#pragma once
// The two windows of the pattern run dialog: the frequency table of the fifteen
// preset speeds (with a summary of each speed's run mode and continuation
// mode), and the run mode and continuation window for one speed at a time. Both
// edit only the dialog's working grid, handed over with the rest they need; the
// dialog's Set writes it. The table is
// owned by the dialog, the run-mode window by the table; each is usable beside
// the modal dialog and closes with its owner. Both are bound windows: their
// entries go the base's way (checked on leaving, Enter and at the dialog's Set,
// a refused one kept as typed), and the dialog's Set checks them as companions'.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>

#include "settings/advanced/pattern_grid.h"
#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

class TAdvDMSet;

// What the two windows need of the pattern run dialog that opens them (rows 0..14,
// speeds 1..15).
struct PatternRunHost {
    // The dialog's working grid, which its Set writes.
    PatternGrid* grid = nullptr;
    // Which parameters the type has: a speed's frequency, the run modes at all, a
    // speed's run mode, continuation mode and continuation time.
    std::function<bool(int row)> speedPresent;
    std::function<bool()> modesPresent;
    std::function<bool(int row)> modePresent, contModePresent, contTimePresent;
    // The limits a speed must keep, in Hz.
    std::function<double()> lowerHz, upperHz;
    // A stored speed outside the limits.
    std::function<bool(int row)> speedOutside;
    // A speed's frequency accepted into the grid.
    std::function<void(int row, const QString& text)> setSpeedText;
    // The group chart on show marks the speed.
    std::function<void(int speed)> highlightSpeed;
    // The names of the run-mode codes (direction, acc./dec., V/f, torque limit) and
    // of the continuation modes and their units.
    std::array<QComboBox*, 4> modeNames{};
    QComboBox *contModeNames = nullptr, *contUnits = nullptr;
    // The dialog's hidden marks: Set writes the run modes, the table is open, the
    // run-mode window is open, the table is the active window.
    QCheckBox* modesWritten = nullptr;
    QCheckBox* tableOpen = nullptr;
    QCheckBox* modeWindowOpen = nullptr;
    QAbstractButton* tableActive = nullptr;
};

class TAdvPatSet2 : public TSettingDialog {
    Q_OBJECT
public:
    static constexpr int Rows = 15;
    TAdvPatSet2(QWidget* dialog, PatternRunHost host);
    ~TAdvPatSet2() override;

    QCheckBox* f380cb;
    QLabel *Label100, *Label200, *Label300, *Label400;
    std::array<QLabel*, Rows> NumLabel{}, ModeLabel{}, ContLabel{}, TimeLabel{}, UnitLabel{};
    std::array<QLineEdit*, Rows> FreqEdit{}, BuddyEdit{};
    std::array<ui::UpDown*, Rows> FreqUd{};
    std::array<QPushButton*, Rows> RowButton{};
    // 1 once the first showing is over.
    bool Shown = false;

    void ShowRowModes();
    void HighlightSpeed(int n);
    void f380cbClick();
    void RowButtonClick(int row);
    void RowEditEnter(int row);
    void RowBuddyChange(int row);
    TAdvDMSet* ModeWindow() const;

protected:
    void ApplyLanguage() override;
    // The window reads nothing: its showing shows the grid.
    void showEvent(QShowEvent* e) override;
    void FormClose() override;
    bool event(QEvent* e) override;
    // A double-click on a row's mode texts opens its run-mode window, as the row
    // button does; the entries' events are the base's.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A row's entry against the limits: the row as the grid holds it passes
    // until the person types in it.
    bool RowCheck(int row, bool report);
    // An accepted entry goes into the grid, in one decimal.
    void TakeRow(int row);
    bool present(int row) const;
    PatternRunHost host_;
    QPointer<TAdvDMSet> modes_;
    // A key typed in the row since it showed what the grid holds.
    std::array<bool, Rows> typed_{};
    bool syncing_ = false;
};

class TAdvDMSet : public TSettingDialog {
    Q_OBJECT
public:
    TAdvDMSet(TAdvPatSet2* table, const PatternRunHost& host);
    ~TAdvDMSet() override;

    QComboBox* ComboBox1;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    // Direction 0..1, acc./dec. 0..3, V/f 0..3, torque limit 0..3, continuation 0..5.
    std::array<QRadioButton*, 20> Radio{};
    QLineEdit* f58Disp;
    ui::UpDown* f58ud;
    QLabel* f58Unit;

    QRadioButton* RadioButton(int n) const { return Radio[n - 1]; }
    // The grid row shown (-1 none).
    int Row() const { return ComboBox1->currentIndex(); }
    void ShowRow();

protected:
    void ApplyLanguage() override;
    void showEvent(QShowEvent* e) override;
    void FormClose() override;
    bool event(QEvent* e) override;

private:
    void DirectionClick();
    void SelectionClick(int group);
    void ContinuationClick(int mode);
    void f58udClick();
    // The operation time against the up-down's range; the row's time as the
    // grid holds it passes until the person types in the edit.
    bool TimeCheck(bool report);
    // An accepted time goes into the grid in whole units.
    void TakeTime();
    // The row's continuation mode, -1 where it has none (or no row is shown).
    int ContMode() const;
    TAdvPatSet2* table_;
    PatternRunHost host_;
    bool typed_ = false;
};

extern TAdvPatSet2* AdvPatSet2;
extern TAdvDMSet* AdvDMSet;

}  // namespace settings
