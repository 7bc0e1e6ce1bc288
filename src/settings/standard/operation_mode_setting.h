#pragma once
#include <QTabWidget>

#include "settings/setting_dialog.h"

namespace settings {

class TStdInvSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdInvSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

    // "Operation", "Frequency" and "Analog input"; the first shown is InvSetPage's.
    QTabWidget* PageControl1;

protected:
    void showEvent(QShowEvent* e) override;
    bool StepForward() override;
    bool StepBack() override;

private:
    void FormCreate();
};

extern TStdInvSet* StdInvSet;

}  // namespace settings
