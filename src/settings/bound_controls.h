#pragma once
// Parameter-bound controls: what a setting dialog declares for each parameter it
// shows. Each binding knows its communication number, finds the parameter (an
// absent one disables its controls and is never read or written), shows the raw
// value read on showing, checks its entry and gives the value that Set writes.
// A dialog replaces a step with a rule of its own where its Part says so.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "table/para_io.h"
#include "table/value_format.h"
#include "ui/accdec_spinner.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {
class UpDown;
}

namespace settings {

using table::value_format::EditText;

class Bound {
public:
    explicit Bound(const QString& comNo);
    virtual ~Bound() = default;
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    // A dialog whose number comes from the type-info file sets it before the
    // parameters are found.
    QString comNo;
    int index = -1;    // parameter index, -1 when the type lacks it
    double scale = 1;  // Mul
    double raw = 0;    // the value read on showing, truncated toward zero
    bool present() const { return index >= 0; }
    // The display value of the raw value read (raw / scale).
    double display() const { return raw / scale; }

    // The controls an absent parameter disables (the kind's own by default).
    Bound& disables(QList<QWidget*> controls);
    // Rules of the dialog's own, replacing the kind's step.
    Bound& showWith(std::function<void(Bound&)> show);
    Bound& valueWith(std::function<std::optional<double>()> value);
    Bound& writeWhen(std::function<bool()> when);
    // Set writes the value as it is, not × scale.
    Bound& unscaled();
    // Runs after every check of the entry, with its outcome.
    Bound& afterCheck(std::function<void(bool accepted)> after);
    // The showing does not read it (the dialog computes what it shows).
    Bound& notRead();
    // A hidden parameter: online, the showing reads it after the others, while
    // the access code has opened the hidden parameters.
    Bound& hiddenRead();
    bool readOnShow() const { return read_; }
    bool readHidden() const { return hidden_; }

    // Creation: finds the parameter and its scale; an absent one disables.
    void find();
    // Showing: `raw` is set; the controls follow it.
    void show();
    // The entry, checked; `report` shows the box of a rejected one and puts the
    // focus on it. True when accepted (or when there is nothing to check).
    virtual bool check(bool report) { (void)report; return true; }
    // The check as the dialog runs it (leaving the edit, Enter, an up-down click,
    // Set), followed by the dialog's own rule.
    bool validate(bool report);
    // Whether Set checks and writes this parameter: present and, unless the
    // dialog says otherwise, its control enabled.
    bool writes() const;
    // The kind's own rule: the first control enabled (true without controls).
    virtual bool enabled() const;
    // The raw value Set writes, or nothing.
    std::optional<double> rawToWrite() const;
    // Whether checking the entry needs the parameter (a range check does not).
    virtual bool needsParameter() const { return true; }
    // The control that takes the focus after a rejected entry.
    virtual QWidget* focusControl() const { return controls_.isEmpty() ? nullptr : controls_.first(); }

protected:
    virtual void showValue() {}
    virtual void showAbsent() {}
    // The display value to write; nothing when the control holds none.
    virtual std::optional<double> value() const { return display(); }
    QList<QWidget*> controls_;

private:
    std::optional<QList<QWidget*>> disables_;
    std::function<void(Bound&)> show_;
    std::function<std::optional<double>()> value_;
    std::function<bool()> when_;
    std::function<void(bool)> after_;
    bool unscaled_ = false;
    bool read_ = true;
    bool hidden_ = false;
};

// A parameter without a control of its own: the dialog shows and computes it.
class ValueBound : public Bound {
public:
    using Bound::Bound;
};

// A visible edit, with its up-down; where the shown value is scaled, the up-down
// is bound to a hidden edit whose whole number is the display value × factor.
class EditBound : public Bound {
public:
    EditBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown = nullptr, QLineEdit* hidden = nullptr);

    QLineEdit* const edit;
    ui::UpDown* const upDown;
    QLineEdit* const hidden;

    EditBound& decimals(int n);
    // Up-down position = display value × factor (the hidden edit's number).
    EditBound& positionFactor(double f);
    // The entry is in another unit: raw = entry × scale × f (5: mA in % of 20 mA,
    // 10: V in % of 10 V).
    EditBound& entryFactor(double f);
    // The up-down's range follows the parameter's limits on showing.
    EditBound& rangeFromLimits();
    // The entry is checked against the up-down's range, not the parameter's limits.
    EditBound& checkAgainstRange();
    // With checkAgainstRange: an entry inside the range is checked against the
    // parameter's own limits too.
    EditBound& alsoLimits();
    // The value shown when the parameter is absent.
    EditBound& whenAbsent(double display);

    bool check(bool report) override;
    // The edit's number (the last accepted one after check).
    std::optional<double> entry() const;
    // Shows a display value in the edit and moves the up-down to it.
    void setDisplay(double v);
    QWidget* focusControl() const override;
    bool needsParameter() const override { return !checkRange_; }

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    int decimals_ = 0;
    double positionFactor_ = 1;
    double entryFactor_ = 1;
    bool rangeFromLimits_ = false;
    bool checkRange_ = false;
    bool alsoLimits_ = false;
    std::optional<double> absent_;
};

// A time in seconds with one decimal on the acc/dec spinner: position = tenths -
// 32767, the hidden edit holds tenths, the visible edit seconds; on showing the
// spinner's limits follow the parameter's.
class TimeBound : public Bound {
public:
    static constexpr int Offset = ui::AccDecSpinner::Offset;
    TimeBound(const QString& comNo, QLineEdit* edit, ui::UpDown* upDown, QLineEdit* hidden);

    QLineEdit* const edit;
    ui::UpDown* const upDown;
    QLineEdit* const hidden;

    bool check(bool report) override;
    // An accepted entry that leaves the tenths as they were keeps its typed form
    // ("10" stays "10"); other entries show seconds with one decimal.
    TimeBound& keepTypedForm();
    // Shows seconds: the edit, the hidden tenths and the position.
    void setSeconds(double seconds);
    // The up-down moved: the hidden edit and the edit follow.
    void positionMoved(int position);
    ui::AccDecSpinner& spinner() { return spinner_; }

protected:
    void showValue() override;
    std::optional<double> value() const override;

private:
    ui::AccDecSpinner spinner_;
    bool keepTyped_ = false;
};

// A combo whose items stand for codes (item i = codes[i]; without codes the item
// index is the code). A value without an item shows the no-match text, and Set
// writes back what was read while it stays chosen.
class ComboBound : public Bound {
public:
    ComboBound(const QString& comNo, QComboBox* combo, QList<int> codes = {});

    QComboBox* const combo;
    void setCodes(QList<int> codes) { codes_ = std::move(codes); }

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QList<int> codes_;
    bool placeholder_ = false;
};

// Check boxes on bits of one value. A box is on when its bit is set (clear, when
// inverted); a bit of 0 stands for the whole value (not 0). Set writes the value
// read with the boxes' bits replaced, so bits no box shows are kept.
class BitsBound : public Bound {
public:
    struct Box {
        QCheckBox* box;
        int bit;
    };
    BitsBound(const QString& comNo, QList<Box> boxes, bool inverted = false);

    const QList<Box> boxes;
    const bool inverted;
    // The bits the boxes show now, combined with the bits they do not show.
    qint64 mask() const;
    // Whether every box is as showing left it.
    bool unchanged() const;
    // While one of the boxes is enabled.
    bool enabled() const override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QList<bool> shown_;
};

// Radio buttons with codes; a value without a button checks `other` (or nothing),
// an absent parameter checks `absent`.
class RadioBound : public Bound {
public:
    RadioBound(const QString& comNo, QList<QRadioButton*> buttons, QList<int> codes = {});

    const QList<QRadioButton*> buttons;
    RadioBound& otherChoice(int button);
    RadioBound& absentChoice(int button);
    // The checked button, -1 for none.
    int chosen() const;
    // While one of the buttons is enabled.
    bool enabled() const override;

protected:
    void showValue() override;
    void showAbsent() override;
    std::optional<double> value() const override;

private:
    QList<int> codes_;
    int other_ = -1;
    int absent_ = -1;
};

}  // namespace settings
