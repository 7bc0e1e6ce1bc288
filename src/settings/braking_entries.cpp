#include "settings/braking_entries.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "store/cell_number.h"
#include "store/run_state.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

namespace settings {

namespace {

// The resistance's check comes before 0308 itself: Set checks it whether the
// type has 0308 or not, as the conversion reads it.
ResistorBound& declareResistance(TSettingDialog& dialog, const BrakingControls& c, const int& flug,
                                 std::function<bool(bool)> check) {
    dialog.Bind<CheckedEdit>(c.resistance, std::move(check), c.tenths);
    return dialog.Bind<ResistorBound>(QStringLiteral("0308"), c.resistance, c.tenths, c.hidden, flug);
}

}  // namespace

BrakingResistor::BrakingResistor(TSettingDialog& dialog, const BrakingControls& controls, const int& flug,
                                 std::function<bool()> inSet)
    : use(dialog.Bind<CheckBound>(QStringLiteral("0304"), controls.box)),
      resistance(declareResistance(dialog, controls, flug, [this](bool report) { return checkResistance(report); })),
      capacity(dialog.Bind<CapacityPair>(QStringLiteral("0309"), controls.watts, controls.wattUd, controls.kw,
                                         controls.kwUd)),
      c_(controls),
      flug_(flug),
      inSet_(std::move(inSet)) {
    use.onChange([this] { follow(); });
    // Where the conversion is used, 0309 holds what it was given: watts × scale.
    capacity.heldInKw([this] { return flug_ < 1; })
        .onGroupTurned([this] { follow(); })
        .whenAbsent(120)
        .leavesPlaceholder([this] { return !inSet_(); })
        .disables({});
    resistance.convertsWith(capacity);
}

void BrakingResistor::found(int kwMaximum) {
    if (flug_ < 1) c_.kwUd->setMaximum(kwMaximum);
    if (!capacity.present()) capacity.scale = 1.0;
}

void BrakingResistor::shown() {
    if (flug_ > 0)
        for (QLineEdit* e : {c_.resistance, c_.watts, c_.kw}) e->setText(store::MsgNoMatch);
    follow();
}

bool BrakingResistor::on() const { return c_.box->isChecked() && c_.box->isEnabled(); }

void BrakingResistor::follow() {
    const bool watts = capacity.wattsShown();
    c_.wattLabel->setVisible(watts);
    c_.kwLabel->setVisible(!watts);
    const std::pair<QList<QWidget*>, bool> rows[] = {
        {{c_.resistanceLabel, c_.resistance, c_.tenths}, on()},
        {{c_.wattLabel, c_.watts, c_.wattUd}, on() && watts},
        {{c_.kwLabel, c_.kw, c_.kwUd}, on() && !watts},
    };
    for (const auto& [controls, enabled] : rows)
        for (QWidget* w : controls) w->setEnabled(enabled);
}

bool BrakingResistor::checkResistance(bool report) {
    QLineEdit* edit = c_.resistance;
    // The placeholder is left alone until Set needs a number.
    if (edit->text() == store::MsgNoMatch && !inSet_()) return true;
    const std::optional<double> typed = table::TypedNumber(edit->text());
    table::EntryResult r{table::Entry::Accepted, typed.value_or(0)};
    if (!typed) r.status = table::Entry::NotANumber;
    else if (*typed * 10 < c_.tenths->minimum() - 1e-9 || *typed * 10 > c_.tenths->maximum() + 1e-9)
        r.status = table::Entry::OutOfRange;
    if (!r.ok()) {
        if (report) table::Io().Report(r, edit, ui::MsgIcon::Error, ui::MsgIcon::Error);
        return false;
    }
    // An entry taken shows one decimal on the up-down's step; the text as
    // shown stays (and so does the value read, unless the person typed it).
    if (report && edit->text() != resistance.shownText()) {
        const QSignalBlocker quiet(c_.hidden);
        c_.tenths->setPosition(WholeSteps(*typed, 10));
        edit->setText(table::value_format::EditText(*typed, 1));
    }
    if (!inSet_()) return true;
    // Set: the capacity an absent 0309 still feeds the conversion is checked
    // too; a present one has its own check, after this one.
    if (!capacity.present() && !capacity.validate(report)) return false;
    if (flug_ >= 1 && resistance.present() && capacity.watts() && !resistance.toWrite()) {
        // The motor capacity of the selected inverter gives no number.
        return report ? RefuseEntry(edit, store::MsgDataError, ui::MsgIcon::Error) : false;
    }
    return true;
}

}  // namespace settings
