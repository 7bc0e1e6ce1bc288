/*
 * Shows four motor constants and turns typed values back into raw ones, converting the first three
 * rows by rated current and voltage when VecValFlag is not set. ErrorState has to run before a
 * conversion, since it is what sets RatedVolts; ShowRow, both motor displays and the conversion
 * given to DeclareRows then read it. The rows can be filled from the bound values or from the
 * motor catalogue, and both ways leave locked rows untouched.
 */
#include "settings/advanced/torque_boost_setting.h"

#include <cmath>

#include "store/motor_catalogue.h"
#include "store/motor_constants.h"
#include "store/run_state.h"

namespace settings {

TAdvMotSet* AdvMotSet = nullptr;

namespace {

using store::MotorConstant;

// The rows of 0402, 0403 and 0404 as the conversion sees them.
MotorConstant kindOf(int row) { return row < 2 ? MotorConstant::Resistance : MotorConstant::Inductance; }

}  // namespace

TAdvMotSet::TAdvMotSet(QWidget* owner) : TTorqueUpForm(owner, "AdvMotSet", 376) {
    setMinimumSize(317, 376);
    BuildRow(0, "Label1", "f402Disp", "f402ud", "f402Dmy", 0, 10000, "");
    BuildRow(1, "Label2", "f403Disp", "f403ud", "f403Dmy", 0, 10000, "");
    BuildRow(2, "Label3", "f404Disp", "f404ud", nullptr, 0, 6500, "");
    BuildRow(3, "Label4", "f410Disp", "f410ud", nullptr, 0, 650, "");
    f402Disp = rows_[0].edit;
    f402Dmy = rows_[0].hidden;
    f402ud = rows_[0].upDown;
    f403Disp = rows_[1].edit;
    f403Dmy = rows_[1].hidden;
    f403ud = rows_[1].upDown;
    f404Disp = rows_[2].edit;
    f404ud = rows_[2].upDown;
    f410Disp = rows_[3].edit;
    f410ud = rows_[3].upDown;
    for (int i : {0, 1}) {
        // The resistance steps grow with the value.
        ui::UpDown* ud = rows_[i].upDown;
        connect(rows_[i].hidden, &QLineEdit::textChanged, this,
                [ud] { ud->setIncrement(store::ResistanceStep(ud->position(), ud->increment())); });
    }

    DeclareCommon();
    DeclareRows({"0402", "0403", "0404", "0410"}, 0.1, {2, 2, 1, 2}, [this](int i, double typed) -> std::optional<double> {
        const double scale = rows_[i].bound->scale;
        // Row 3 (0410) is scaled plainly in either mode. The other rows are too when VecValFlag is
        // set: at a scale of 100, a typed 1.5 becomes raw 150. Otherwise the rating decides the
        // raw value.
        if (i == 3 || VecValFlag) return typed * scale;
        return store::ConstantToRaw(kindOf(i), typed, scale, {RatedCurrent, RatedVolts});
    });
    UseButtons(BtnSet);
    UseHelpContext(31);
    UseCaptions(CommonCaptions({"Label21", "Label22", "Label23", "Label24"}));
    FormCreate();
    // The exciting inductance as stored is in its shortest form, converted with one decimal.
    static_cast<ConstantBound*>(rows_[2].bound)->shownDecimals(VecValFlag ? -1 : 1);
}

bool TAdvMotSet::ErrorState(const Bound& fe70, const Bound& fb58) {
    // Refreshed at each check, so that later conversions use the current voltage class: class 2
    // gives 200, class 0 gives 0 and fails the test below.
    RatedVolts = 100 * store::VoltageClass;
    // FB58 wins whenever it is present, even if it reads 0; FE70 counts only in its absence. With
    // neither, the current is 0 and the result is an error.
    const float current = fb58.present()   ? static_cast<float>(fb58.display())
                          : fe70.present() ? static_cast<float>(fe70.display())
                                           : 0.0f;
    // Without a voltage class the relative values cannot be converted either.
    return current == 0 || (!VecValFlag && RatedVolts < 1);
}

void TAdvMotSet::ShowRow(int i, Bound& b) {
    if (i == 3) {
        ShowRowValue(i, b.display(), 2, 1);
        return;
    }
    const store::ShownConstant s = store::ShowConstant(kindOf(i), b.raw, b.scale, VecValFlag, {RatedCurrent, RatedVolts});
    ShowRowValue(i, s.value, s.decimals, i < 2 ? 0.1 : 1);
}

void TAdvMotSet::ShowStandardMotor() {
    for (int i = 0; i < 4; ++i) {
        const Bound& b = *rows_[i].bound;
        // A locked row keeps "Err.": a relative value is no mOhm or mH.
        if (!b.present() || Locked(i)) continue;
        double v = b.display();
        if (i < 3 && !VecValFlag) {
            // When the conversion yields nothing, the plain scaled value set above stays in v and
            // is shown.
            if (const std::optional<float> shown =
                    store::ConstantToShown(kindOf(i), b.raw, b.scale, {RatedCurrent, RatedVolts}))
                v = *shown;
        }
        ShowRowValue(i, v, i == 2 ? 1 : 2, i < 2 ? 0.1 : 1);
    }
    RowsAsRead();
}

void TAdvMotSet::ShowOtherMotor() {
    const store::MotorCatalogue catalogue(store::MotorIni);
    // The lookup depends on RatedVolts, so ErrorState must have run. The texts found are kept in
    // the Catalogue fields as they came, including the mark for a missing one.
    const store::MotorCatalogue::Constants k = catalogue.MotorConstants(
        M_TypeForm->currentText(), store::LangPrefix, RatedVolts, f412cob->currentText(), f411Disp->text());
    CatalogueR1 = k.r1;
    CatalogueR2 = k.r2;
    CatalogueM = k.m;
    CatalogueL0 = k.l0;
    const QString texts[] = {k.r1, k.r2, k.m, k.l0};
    for (int i = 0; i < 4; ++i) {
        if (Locked(i)) continue;
        // The catalogue's values are in the rows' units; one that is no number is as good as none.
        const std::optional<double> v = texts[i] == store::MotorCatalogue::Missing
                                            ? std::nullopt
                                            : table::TypedNumber(texts[i]);
        if (!v) {
            rows_[i].edit->setText(store::MotorCatalogue::Missing);
            continue;
        }
        ShowRowValue(i, static_cast<float>(*v), i == 2 ? 1 : 2, i < 2 ? 0.1 : 1);
    }
}

}  // namespace settings
