#include "settings/wizard_steps.h"

#include <QCheckBox>
#include <QPointer>

#include "dialogs/wizard_state.h"

namespace settings {

namespace {

bool dbVsbl = false;
QPointer<QCheckBox>& dbVsblBox() {
    static QPointer<QCheckBox> box;
    return box;
}

std::function<bool()>& meterSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool MeterSettingEnabled() { return !meterSource() || meterSource()(); }

void SetMeterSettingSource(std::function<bool()> source) { meterSource() = std::move(source); }

bool DBVsblChecked() { return dbVsblBox() ? dbVsblBox()->isChecked() : dbVsbl; }

void SetDBVsbl(bool checked) {
    dbVsbl = checked;
    if (dbVsblBox()) dbVsblBox()->setChecked(checked);
}

void SetDBVsblBox(QCheckBox* box) {
    dbVsblBox() = box;
    if (box) box->setChecked(dbVsbl);
}

void ResetWizardState() {
    dialogs::ResetWizardRun();
    SetDBVsbl(false);
}

}  // namespace settings
