/*
 * Binds four motor data rows directly to their stored values, with no conversion by rating. The
 * constructor builds the rows first, then declares their parameters and the way back to raw, which
 * is the typed value times the row's scale. ShowRow and ShowStandardMotor both start from the
 * bound's display value and differ in the decimals they ask for.
 */
#include "settings/advanced/torque_boost_setting14.h"

namespace settings {

ui::LazyForm<TAdvMotSet14> AdvMotSet14;

TAdvMotSet14::TAdvMotSet14(QWidget* owner) : TTorqueUpForm(owner, "AdvMotSet14", 383) {
    BuildRow(0, "Label1", "f402Disp", "f402ud", "f402Dmy", 0, 300, "0");
    BuildRow(1, "Label2", "f415Disp", "f415ud", "f415Dmy", 1, 1000, "0");
    BuildRow(2, "Label3", "f416Disp", "f416ud", nullptr, 10, 90, "10");
    BuildRow(3, "Label4", "f417Disp", "f417ud", nullptr, 100, 32000, "100");
    f402Disp = rows_[0].edit;
    f402Dmy = rows_[0].hidden;
    f402ud = rows_[0].upDown;
    f415Disp = rows_[1].edit;
    f415Dmy = rows_[1].hidden;
    f415ud = rows_[1].upDown;
    f416Disp = rows_[2].edit;
    f416ud = rows_[2].upDown;
    f417Disp = rows_[3].edit;
    f417ud = rows_[3].upDown;

    DeclareCommon();
    // Written as stored, no conversion.
    DeclareRows({"0402", "0415", "0416", "0417"}, 10, {1, 1, 0, 0},
                [this](int i, double typed) -> std::optional<double> { return typed * rows_[i].bound->scale; });
    UseButtons(BtnSet);
    UseCaptions(CommonCaptions({"Label21S", "Label22S", "Label23S", "Label24S"}));
    FormCreate();
}

bool TAdvMotSet14::ErrorState(const Bound& fe70, const Bound& fb58) {
    // An absent value counts as 0, so one non-zero reading is enough: with FE70 absent and FB58 at
    // raw 5 there is no error.
    const double fe = fe70.present() ? fe70.raw : 0, fb = fb58.present() ? fb58.raw : 0;
    return fe == 0 && fb == 0;
}

void TAdvMotSet14::ShowRow(int i, Bound& b) {
    if (i < 2) ShowRowValue(i, b.display(), 1, 10);
    else ShowRowValue(i, b.display(), -1, 1);
}

void TAdvMotSet14::ShowStandardMotor() {
    const int decimals[] = {2, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const Bound& b = *rows_[i].bound;
        // A row without a value or under lock keeps the text it already has.
        if (!b.present() || Locked(i)) continue;
        ShowRowValue(i, b.display(), decimals[i], i < 2 ? 10 : 1);
    }
    RowsAsRead();
}

}  // namespace settings
