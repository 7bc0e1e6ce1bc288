#pragma once

#include <optional>
#include <utility>
#include <vector>
// Operation and frequency command mode setting: where the inverter takes its run
// command and its frequency command from, which input terminals carry the run
// and switching functions, and which analog signals serve as frequency commands
// 1 and 2. The second step of the Easy Setting wizard; the form lives for the
// whole run and also carries the terminal routines every dialog uses.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "settings/setting_dialog.h"
#include "terminals/terminal_combo.h"
#include "terminals/two_point_chart.h"
#include "ui/lazy_form.h"

namespace ui {
class UpDown;
class ChartCanvas;
class ChartPainter;
}  // namespace ui

namespace terminals {
class TerminalVocabulary;
}

namespace settings {

// A terminal combo: tells when its list is about to drop down.
using TerminalCombo = terminals::FunctionComboBox;

class TStdInvSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TStdInvSet(QWidget* owner = nullptr);
    ~TStdInvSet() override;

    // Rebuilds the terminal lists, codes and enabling for the loaded type (the
    // terminal vocabulary must be built first).
    void LoadParameterInfo() override;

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
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    // Operation.
    QRadioButton *RadioButton7, *RadioButton8;  // panel / terminal block
    QGroupBox* GroupBox1;
    QRadioButton *RadioButton3, *RadioButton4;  // forward / reverse
    QLabel *Label6, *Label7;
    TerminalCombo *ComboBox6, *ComboBox5;  // forward / reverse run terminal
    QGroupBox* GroupBox6;
    QRadioButton *RadioButton5, *RadioButton6;  // both on: stop / reverse
    QGroupBox* GroupBox2;
    QRadioButton *RadioButton22, *RadioButton23, *RadioButton24;  // permitted, reverse / forward prohibited
    QLineEdit *FDisp, *RDisp;
    ui::UpDown *Fud, *Rud;
    // Frequency.
    QRadioButton *RadioButton11, *RadioButton12, *RadioButton13, *RadioButton9;
    QGroupBox* GroupBox5;
    QRadioButton *RadioButton2, *RadioButton1;  // switch by a contact input / at a frequency
    QLabel *Label5, *Label1, *Label3, *Label4;
    TerminalCombo* ComboBox4;
    QLineEdit* f208Disp;
    ui::UpDown* f208ud;
    QComboBox* ComboBox3;
    QLineEdit* FCHGDisp;
    ui::UpDown* FCHGud;
    // Analog input: signals in the order VI, II, RR, RX.
    QGroupBox *GroupBox3, *GroupBox4;
    std::array<QRadioButton*, 4> Signal1Radio{}, Signal2Radio{};
    QRadioButton *RadioButton14, *RadioButton15, *RadioButton16, *RadioButton17;
    QRadioButton *RadioButton18, *RadioButton19, *RadioButton20, *RadioButton21;
    ui::ChartCanvas *PaintBox1, *PaintBox2;
    QPushButton *Button3, *Button8;
    QPushButton *BtnSet, *BtnNext, *BtnBack, *Button4, *BtnTBSet;

    // The forward, reverse and switching functions' terminals.
    terminals::TerminalFunctionCombo *FRun = nullptr, *RRun = nullptr, *Switching = nullptr;
    // The value of 0200 that selects switching by a terminal (999: the type names none).
    int F200Value = 999;
    QString Signal1Name, Signal2Name;
    bool ChartsReady = false;
    bool AnalogUseChosen = false;

    // Handlers.
    void RadioButton14Click(QRadioButton* sender, bool byPerson = false);
    // One or two terminal commands chosen: a group in use without a signal takes the first one offered.
    void ChooseSignalsIfNone();
    void Button3Click();
    void Button8Click();
    void BtnTBSetClick();
    bool f208DispExit();
    void CalcAnalogChart(int chart);
    void DrawAnalogChart(int chart);
    void ClearAnalogChart(int chart);
    const terminals::TwoPointChart& Chart(int chart) const { return chart_[chart - 1]; }
    // Whether a chart's two points share one input value (its line is marked).
    bool ChartPointsEqual(int chart) const { return !chart_[chart - 1].hasLine; }

protected:
    void BeforeShow() override;
    void AfterShow() override;
    void BeforeWrites() override;
    bool StepForward() override;
    bool StepBack() override;
    void AfterActivate() override;
    // Back from the terminal dialog's Set: the radios and signals follow the terminals.
    void AfterReshow() override { AfterActivate(); }
    bool ReactivatesNow() override;
    bool event(QEvent* e) override;

private:
    void BuildComponents();
    void DeclareParameters();
    // The enabling of every page, as rules over the choices and the type.
    void DeclareEnabling();
    int checkedSignal(int group) const;
    void KeepNamedSignals();
    int signalCode(int group) const;
    void paintAnalogChart(int chart, ui::ChartPainter& p) const;
    // The run command, direction, both-on and prohibition radios' choices.
    std::array<int, 4> choices() const;
    std::array<int, 4> shownChoices_{};
    // The Frequency and Analog input pages' choices: mode, switching, signals.
    std::array<int, 10> frequencyChoices() const;
    std::array<int, 10> shownFrequency_{};
    // The pages written by Next or Set: the Operation page is 0.
    bool pageWritten(int page) const;

    Bound *p0003_, *p0008_, *p0105_, *p0311_, *p0004_, *p0200_, *p0207_, *p0011_;
    Bound* p0110_ = nullptr;  // only its scale
    EditBound* p0208_ = nullptr;
    // The analog input points 0201-0204, 0210-0213, 0216-0219, read at activation.
    std::array<Bound*, 12> points_{};
    // What Set writes to the frequency command values (None: nothing), worked out
    // before the writes.
    double mode1_ = 999, priority_ = 999, mode2_ = 999;
    // Analog contact modes Set writes first: the terminal and its kind.
    std::vector<std::pair<QString, QString>> contactModes_;
    // The state those modes are written over (Set's own, worked out before its writes).
    QString contactBase_;
    void DeclareWritePlan();
    std::array<terminals::TwoPointChart, 2> chart_{};
    // The furthest page shown since the dialog was shown.
    int seenPage_ = 0;
    QWidget* leftFor_ = nullptr;
    // The Frequency page's mode and switching radios and the command below the
    // switching frequency (ComboBox3's item).
    struct FrequencyChoice {
        QRadioButton* mode = nullptr;
        QRadioButton* switching = nullptr;
        int below = 0;
        bool operator==(const FrequencyChoice&) const = default;
    };
    // What the values read and the switching terminal found give; `heldNamesIt`
    // false where the values held name another mode than that.
    FrequencyChoice derivedFrequency(bool* heldNamesIt = nullptr) const;
    // What the page shows now (`below` as given: ComboBox3 is refilled by each activation).
    FrequencyChoice frequencyShown(int below) const;
    void showFrequency(const FrequencyChoice& c);
    // Clears a group of analog radios: the inverter names none of its signals.
    static void clearSignals(const std::array<QRadioButton*, 4>& group);
    // The choice the last activation derived (none before this showing's first),
    // and the switching terminal it found then.
    std::optional<FrequencyChoice> derived_;
    int switchingRow_ = -1;
    // The values held name the mode the page shows (else an untouched Set
    // writes what the shown mode writes).
    bool heldNamesShown_ = true;
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TStdInvSet> StdInvSet;

}  // namespace settings
