#pragma once
// The braking resistor's entries as the dialogs that set it share them: the box
// that uses the resistor (0304), the resistance in ohms on an up-down of tenths
// (0308) and the capacity in W or kW (0309). Converting types show the no-match
// text until resistance and capacity are entered. What Set writes to 0308 is
// the ResistorBound's (dialogs/bound_controls.h).
#include <functional>

#include "settings/setting_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class UpDown;
}

namespace settings {

// The controls of the group on a dialog.
struct BrakingControls {
    QCheckBox* box;
    QLabel* resistanceLabel;
    QLineEdit* resistance;
    ui::UpDown* tenths;   // the resistance's up-down, on
    QLineEdit* hidden;    // its hidden edit of tenths
    QLabel* wattLabel;
    QLineEdit* watts;
    ui::UpDown* wattUd;
    QLabel* kwLabel;
    QLineEdit* kw;
    ui::UpDown* kwUd;
};

class BrakingResistor {
public:
    // Declares 0304, the resistance's check, 0308 and 0309, in this order, on
    // `dialog`. `flug` is the type's Flug(f308), read when used; `inSet` tells
    // whether Set is checking (the placeholder is left alone until then).
    BrakingResistor(TSettingDialog& dialog, const BrakingControls& controls, const int& flug,
                    std::function<bool()> inSet);

    CheckBound& use;          // 0304
    ResistorBound& resistance;  // 0308
    CapacityPair& capacity;   // 0309

    // After the parameters were found: the kW up-down's end from the type-info
    // value where the type keeps kilowatts; an absent 0309 feeds the conversion
    // in watts.
    void found(int kwMaximum);
    // After the showing: a converted 0308 is no resistance, so resistance and
    // capacity are entered afresh; the rows follow the box.
    void shown();
    // Whether the box is on (ticked and enabled).
    bool on() const;

private:
    // The rows follow the box; the capacity's label follows the group shown.
    void follow();
    // The resistance against its up-down; at Set (the box on, or the edit would
    // be disabled and not checked) also what the conversion needs.
    bool checkResistance(bool report);

    BrakingControls c_;
    const int& flug_;
    std::function<bool()> inSet_;
};

}  // namespace settings
