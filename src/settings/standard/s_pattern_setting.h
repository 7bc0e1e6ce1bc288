#pragma once
// The S-pattern window beside the acc/dec dialog: the kind (#1 or #2) and, for
// #1, the lower and upper adjustment amounts. It writes nothing: it keeps the
// acc/dec dialog's hidden controls in step (the S-1/S-2 choice, whether Set
// writes the amounts, the amounts' copies, the mark of the amount being edited)
// and has that dialog's chart follow every change.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "settings/bound_controls.h"
#include "ui/up_down.h"

namespace settings {

class TStdSSet : public QDialog {
    Q_OBJECT
public:
    // A window of its own that frees itself when closed; the acc/dec dialog hangs
    // it on itself so that its modal run does not block it.
    explicit TStdSSet(QWidget* owner = nullptr);
    ~TStdSSet() override;

    QRadioButton *RadioButton3, *RadioButton1;
    QCheckBox* CheckBox2;
    QGroupBox* GroupBox1;
    QLabel *Label20, *Label19;
    QLineEdit *f507Disp, *f507Dmy, *f506Disp, *f506Dmy;
    ui::UpDown *UpDown9, *UpDown8;

    // 0506 and 0507: each amount's presence, scale and check. The window writes
    // neither; the acc/dec dialog's Set does.
    std::unique_ptr<EditBound> Lower, Upper;
    // Off until the first showing has copied the dialog's values in.
    bool EditsLive = false;

    void RadioButton3Click();
    void CheckBox2Click();
    // Leaving an amount edit or Enter in it: false when the entry was rejected.
    bool f506DispExit();
    bool f507DispExit();
    // Each enabled amount checked as leaving it would: what the acc/dec dialog's
    // Set runs before it writes anything.
    bool CheckEntries();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ApplyLanguage();
    void LoadParameterInfo();
    void FormShow();
    void DmyChange(bool lower);
    bool DispExit(bool lower);
    void Mark(bool lower);
    void Redraw();
    void FormClose();
};

extern TStdSSet* StdSSet;

}  // namespace settings
