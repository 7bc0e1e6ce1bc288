#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>

#include "terminals/analog_modes.h"
#include "terminals/parameter_port.h"
#include "terminals/terminal_assignment.h"
#include "terminals/terminal_vocabulary.h"
#include "ui/radio_group.h"
#include "ui/string_grid.h"

namespace terminals {

class TTbFuncSet : public QDialog, private AnalogModeView {
    Q_OBJECT
public:
    explicit TTbFuncSet(QWidget* owner = nullptr);
    QTabWidget* PageControl1;
    QWidget* TabSheet5;
    QWidget* TabSheet6;

    // The vocabulary lists, shown on the maintenance page TabSheet5; Vocabulary()
    // holds them for the routines.
    QComboBox *InputTB, *InputTBName, *InputTBFunc, *InputTBValue;
    QComboBox *OutputTB, *OutputTBName, *OutputTBFunc, *OutputTBValue;
    QComboBox *InputTBPlusName, *InputTBPlusValue;
    QComboBox *f109IVal, *f109ILog, *f109VVal, *f109VLog, *f109TotalVal;
    QLabel *IValTB_Label, *VValTB_Label, *OUTValTB_Label;
    QCheckBox* Relations;
    // The analog-mode page TabSheet6: relation grids with their captions, the
    // mode groups and the value of the current state.
    QLabel *Label7, *Label8;
    ui::StringGrid *VIARelGrid, *VIBRelGrid;
    ui::RadioGroup *VIARadioGroup, *VIBRadioGroup, *LastMdfRadioGroup;
    QLabel *Label3, *Label4;
    // The frequency signal choices of the analog page.
    QComboBox *FreqSig1, *FreqSig2;
    // No row or point handler acts while this is false.
    bool EventsArmed = false;

    void ApplyLanguage() {}
    // Rebuilds the vocabulary of the loaded type from TypeIni.
    void LoadParameterInfo();
    bool ConfirmAnalogTerminalMode();

    const TerminalVocabulary& Vocabulary() const { return vocabulary_; }
    // The names of the modes 1 to 3 (the relation grids' row 0 and column 0).
    void SetModeNames(const QStringList& names);
    TerminalAssignment Assignment() const { return TerminalAssignment(vocabulary_); }
    AnalogModes Modes() { return AnalogModes(vocabulary_, TerminalParameters(), *this); }

private:
    void FormCreate();
    void ShowVocabulary();

    int modeGroup(AnalogTerminal t) const override;
    void setModeGroup(AnalogTerminal t, int item) override;
    AnalogTerminal lastChanged() const override;
    QString selectedSignal(int group) const override;
    void markInputRows(const QString& terminal, bool analogUse, const QString& logic) override;
    void markSignalGroups(const QString& terminal, bool analogUse) override;
    void showStateValue(const QString& text) override;

    TerminalVocabulary vocabulary_;
};

extern TTbFuncSet* TbFuncSet;

// The routines over the run's vocabulary (an empty one while the form does not
// exist) and, for the analog modes, over the form's mode groups.
TerminalAssignment RunAssignment();
AnalogModes RunAnalogModes();

}  // namespace terminals
