/*
 * Keeps one flag in two places: the registered check box answers while it exists, the plain bool
 * otherwise.
 */
#include "settings/wizard_steps.h"

#include <QCheckBox>
#include <QPointer>

#include "dialogs/wizard_state.h"

namespace settings {

namespace {

bool dbVsbl = false;
// QPointer turns null when the box is destroyed, so later reads fall back to dbVsbl.
QPointer<QCheckBox>& dbVsblBox() {
    static QPointer<QCheckBox> box;
    return box;
}

}  // namespace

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
