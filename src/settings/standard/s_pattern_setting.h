#pragma once
// The S-pattern window beside the acc/dec dialog: the kind (#1 or #2) and, for
// #1, the lower and upper adjustment amounts. It writes nothing: it keeps the
// controls its host hands over in step (the S-1/S-2 choice, whether Set writes
// the amounts, the amounts' copies, the mark of the amount being edited) and has
// the host's chart follow every change. The host's Set checks its entries as a
// companion's.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>

#include "settings/bound_controls.h"
#include "settings/setting_dialog.h"
#include "ui/up_down.h"

namespace settings {

// What the S-pattern window keeps in step on the dialog that opens it: hidden
// controls of that dialog, and its chart.
// Each control is watched: the window outlives none of them.
struct SPatternHost {
    QPointer<QRadioButton> pattern1, pattern2;   // the S-1 / S-2 choice
    QPointer<QCheckBox> amountsWritten;          // Set writes the amounts
    QPointer<QLineEdit> lowerCopy, upperCopy;    // the amounts as accepted
    QPointer<QCheckBox> lowerMarked, upperMarked;  // the amount being edited
    QPointer<QCheckBox> open;                    // the window is open
    std::function<void()> redraw;                // the chart follows
    bool present() const {
        return pattern1 && pattern2 && amountsWritten && lowerCopy && upperCopy && lowerMarked && upperMarked && open;
    }
};

class TStdSSet : public TSettingDialog {
    Q_OBJECT
public:
    // A window of its own that frees itself when closed; the host hangs it on
    // itself so that its modal run does not block it. Without a host it keeps
    // nothing in step.
    explicit TStdSSet(QWidget* owner = nullptr, SPatternHost host = {});
    ~TStdSSet() override;

    QRadioButton *RadioButton3, *RadioButton1;
    QCheckBox* CheckBox2;
    QGroupBox* GroupBox1;
    QLabel *Label20, *Label19;
    QLineEdit *f507Disp, *f507Dmy, *f506Disp, *f506Dmy;
    ui::UpDown *UpDown9, *UpDown8;

    // 0506 and 0507: each amount's presence, scale and check. The window writes
    // neither; the host's Set does.
    EditBound *Lower = nullptr, *Upper = nullptr;
    // Off until the first showing has copied the host's values in.
    bool EditsLive = false;

    void RadioButton3Click();
    void CheckBox2Click();

protected:
    void LoadParameterInfo() override;
    void FormClose() override;
    // The window reads nothing: its showing copies the host's values in.
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The showing: the host's values copied in.
    void CopyHostValues();
    // An amount's up-down stepped: it is the one marked, and the host's copy follows.
    void Stepped(bool lower);
    // An amount taken (left, Enter): the host's copy follows.
    void Taken(bool lower);
    void Mark(bool lower);
    void Redraw();

    SPatternHost host_;
};

extern TStdSSet* StdSSet;

}  // namespace settings
