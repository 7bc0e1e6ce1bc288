#pragma once
#include <QComboBox>
#include <QTabWidget>

#include "settings/setting_dialog.h"

namespace ui {
class UpDown;
}

namespace settings {

class TStdInvSet : public TStandInDialog {
    Q_OBJECT
public:
    explicit TStdInvSet(QWidget* owner = nullptr);
    void ApplyLanguage() {}
    void LoadParameterInfo() {}

    // Terminal functions and analog-input modes, for every setting dialog (rows are
    // terminal rows of the buffers).
    int FindTerminalOfFunction(const QString& name, ui::UpDown* upDown, QComboBox* combo);
    int AssignInputTerminal(int row, int previous, int code, int last);
    int AssignOutputTerminal(int row, int previous, int code, int last);
    void WarnDuplicateInputFunction(int row);
    void WarnDuplicateOutputFunction(int row);
    void PruneTerminalItem(QComboBox* combo, int row, int code);
    QString ReadAnalogContactMode(bool online, const QString& name, const QString& kind);
    void WriteAnalogContactMode(bool online, const QString& command, const QString& name, const QString& kind,
                                const QString& logic);
    QString GetAnalogTerminalState(const QString& name);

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
