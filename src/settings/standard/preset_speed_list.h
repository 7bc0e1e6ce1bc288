#pragma once
// The frequency list of the preset speeds: one row per speed, each editing the
// preset-speed dialog's frequency of that speed. It keeps no values of its own;
// a row accepted (Enter, leaving it, an arrow) goes into the dialog, and entering
// a row makes its speed the dialog's selected one. Opened beside the dialog by a
// speed button, one at a time; it closes with the dialog.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

#include "ui/up_down.h"

namespace settings {

class TStdTfPsSet;

class TStdFrqSet : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rows = 15;
    static constexpr int ListWidth = 149;
    explicit TStdFrqSet(TStdTfPsSet* dialog);
    ~TStdFrqSet() override;

    QLabel *Label100, *Label200;
    std::array<QLabel*, Rows> RowLabels{};
    std::array<QLineEdit*, Rows> RowEdits{};
    std::array<QLineEdit*, Rows> RowDmys{};
    std::array<ui::UpDown*, Rows> RowUpDowns{};
    std::array<int, Rows> SpeedParaIndex{};
    bool RowsLive = false;

    void ApplyLanguage();
    void EnableRows();
    void RefreshRows();
    void RowEnter(int row);
    void RowDmyChange(int row);
    // False when the entry was rejected (its box shown, the focus back on it).
    bool RowExit(int row);
    void SelectPs(int speed);
    void FormActivate();
    // Every enabled row whose text differs from what the dialog holds, checked
    // and taken; false at the first rejected one.
    bool AcceptPendingRows();
    // The row's text is not what the dialog holds (typed, not yet accepted).
    bool RowPending(int row) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TStdTfPsSet* dlg_;
    bool shown_ = false;
    bool refreshing_ = false;
    bool checking_ = false;
    bool closing_ = false;  // a row left by closing is discarded, not checked
};

extern TStdFrqSet* StdFrqSet;

}  // namespace settings
