// The PID dialog's remembered entries: what the first tab holds beyond its
// parameters, kept in [Pid] of the settings file after a Set and shown again
// while the parameter table's flag is ticked.
#include "settings/advanced/pid_setting.h"

#include <QRegularExpression>
#include <QSignalBlocker>

#include "platform/ini_file.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/value_format.h"

using table::TypedNumber;

namespace settings {

namespace {

const char* const PidSection = "Pid";

}  // namespace


namespace {

// A remembered number within its range, else the key's default.
int rememberedInt(const platform::IniFile& ini, const char* key, int def, int low, int high) {
    const int v = ini.readInteger(PidSection, key, def);
    return v >= low && v <= high ? v : def;
}

QString rememberedNumber(const platform::IniFile& ini, const char* key, const QString& def) {
    // Stored with a point, shown in the language's mark.
    const QString v = table::value_format::WithShownDecimalPoint(ini.readString(PidSection, key, def));
    return TypedNumber(v) ? v : def;
}

}  // namespace

void TAdvPIDSet::ApplyRememberedFirst() {
    const platform::IniFile ini(store::ProductIni);
    const std::tuple<const char*, const char*, ui::UpDown*, QLineEdit*> pairs[] = {
        {"PrAdj1", "PrAdj1D", PR1ud, PR1Disp},
        {"PrAdj2", "PrAdj2D", PR2ud, PR2Disp},
        {"FbAdj1", "FbAdj1D", FB1ud, FB1Disp},
        {"FbAdj2", "FbAdj2D", FB2ud, FB2Disp}};
    for (const auto& [posKey, textKey, u, e] : pairs) {
        u->setPosition(rememberedInt(ini, posKey, ValueZero, u->minimum(), u->maximum()));
        e->setText(rememberedNumber(ini, textKey, table::value_format::EditText(0.0, 1)));
    }
    FBS1Keep->setText(rememberedNumber(ini, "FbS1Keep", "0"));
    FBS2Keep->setText(rememberedNumber(ini, "FbS2Keep", "0"));
    {
        const QSignalBlocker quiet(ComboBox7);
        choose(ComboBox7, rememberedInt(ini, "PrAdjUnit", 0, 0, ComboBox7->count() - 1));
        ComboBox7->setEditText(ini.readString(PidSection, "PrAdjUnitTxt", "Pa"));
    }
    // The input 0360 names stands over a remembered one; the remembered span
    // describes the remembered input only.
    const int input = rememberedInt(ini, "FbInTB", -1, -1, FBTBcob->count() - 1);
    if (!feedbackHeld_) {
        // The input known from here (0360 a plain switch, or naming none): its
        // held points decide the direction, as where 0360 names it.
        choose(FBTBcob, input);
        heldReverse_ = HeldReverse(SignalPosition(FBTBcob));
    }
    if (input >= 0 && FBTBcob->currentIndex() == input) {
        keptSpanInput_ = SignalPosition(FBTBcob);
        keptSpan_ = {FBS1Keep->text(), FBS2Keep->text()};
    }
    CheckBox4->setChecked(heldReverse_ ? *heldReverse_ : ini.readInteger(PidSection, "FbSRev", 0) != 0);
}

void TAdvPIDSet::ApplyRememberedSecond() {
    // What 0004 holds stands over a remembered source, also a code the lists
    // cannot name: a remembered source only where 0004 could not be read.
    if (processHeld_ || (f004_->present() && !f004_->unreadNow())) return;
    const platform::IniFile ini(store::ProductIni);
    choose(ComboBox1, rememberedInt(ini, "PrTyp", -1, -1, ComboBox1->count() - 1));
    choose(PRTBcob, rememberedInt(ini, "PrTB", -1, -1, PRTBcob->count() - 1));
}

void TAdvPIDSet::WriteRemembered() {
    platform::IniFile ini(store::ProductIni);
    bool written = false;
    const auto put = [&ini, &written](const char* key, const QString& v) {
        ini.writeString(PidSection, key, v);
        written = true;
    };
    // Numbers are stored with a point, whatever mark they are shown in.
    const auto stored = [](const QString& shown) { return table::value_format::WithStoredDecimalPoint(shown); };
    if (ComboBox1->isEnabled()) put("PrTyp", QString::number(ComboBox1->currentIndex()));
    if (PRTBcob->isEnabled()) put("PrTB", QString::number(PRTBcob->currentIndex()));
    if (PR1ud->isEnabled()) {
        put("PrAdj1", QString::number(PR1ud->position()));
        put("PrAdj1D", stored(PR1Disp->text()));
    }
    if (PR2ud->isEnabled()) {
        put("PrAdj2", QString::number(PR2ud->position()));
        put("PrAdj2D", stored(PR2Disp->text()));
    }
    if (ComboBox7->isEnabled()) {
        put("PrAdjUnit", QString::number(ComboBox7->currentIndex()));
        // One line without brackets, so the file keeps its sections.
        QString unit = ComboBox7->currentText();
        unit.remove(QRegularExpression(QStringLiteral("[\\r\\n\\[\\]]")));
        put("PrAdjUnitTxt", unit);
    }
    if (FBTBcob->isEnabled()) put("FbInTB", QString::number(FBTBcob->currentIndex()));
    if (FB1ud->isEnabled()) {
        put("FbAdj1", QString::number(FB1ud->position()));
        put("FbAdj1D", stored(FB1Disp->text()));
    }
    if (FB2ud->isEnabled()) {
        put("FbAdj2", QString::number(FB2ud->position()));
        put("FbAdj2D", stored(FB2Disp->text()));
    }
    if (FBS1ud->isEnabled()) put("FbS1Keep", FBS1Keep->text());
    if (FBS2ud->isEnabled()) put("FbS2Keep", FBS2Keep->text());
    if (CheckBox4->isEnabled()) put("FbSRev", CheckBox4->isChecked() ? "1" : "0");
    if (written && table::Parameters) table::Parameters->PIDDataLoad->setChecked(true);
}

}  // namespace settings
