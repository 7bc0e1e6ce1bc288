#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <memory>
#include <optional>

#include "dialogs/setting_dialog.h"
#include "table/para_io.h"
#include "terminals/analog_modes.h"
#include "terminals/terminal_assignment.h"
#include "terminals/terminal_value.h"
#include "terminals/terminal_vocabulary.h"
#include "terminals/two_point_chart.h"
#include "ui/chart_canvas.h"
#include "ui/radio_group.h"
#include "ui/string_grid.h"
#include "ui/up_down.h"
#include "ui/lazy_form.h"

namespace terminals {

// The terminal setting dialog. Its rows, time edits and analog points are bound
// controls on parameters the terminal vocabulary names; the base runs its
// showing, checks, Set and closing.
class TTbFuncSet : public dialogs::TSettingDialog, private AnalogModeView {
    Q_OBJECT
public:
    explicit TTbFuncSet(QWidget* owner = nullptr);
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet6;
    QPushButton *BtnSet, *Button2;

    // The rows built in code; row i of a group belongs to terminal i.
    std::array<QLabel*, InputRows> InLabel{};
    std::array<QComboBox*, InputRows> InFunc{};
    std::array<ui::RadioGroup*, InputRows> InLogic{};
    std::array<QLabel*, OutputRows> OutLabel{};
    std::array<QComboBox*, OutputRows> OutFunc{};
    std::array<ui::RadioGroup*, OutputRows> OutLogic{};
    // Response rows 2 to 6 (slots 0 and 1 stay empty), delay and holding rows 0 to 2.
    std::array<QLabel*, 7> RespLabel{};
    std::array<QLineEdit*, 7> RespEdit{};
    std::array<ui::UpDown*, 7> RespUd{};
    std::array<QLabel*, 3> DlyLabel{}, HoldLabel{};
    std::array<QLineEdit*, 3> DlyEdit{}, HoldEdit{};
    std::array<ui::UpDown*, 3> DlyUd{}, HoldUd{};
    QGroupBox *GroupBox13, *GroupBox14, *GroupBox15, *GroupBox16, *GroupBox17, *GroupBox18;

    // The analog page. Point p (0..11 for 0201..0204, 0210..0213, 0216..0219) of
    // group g (0 primary, 1 secondary): the shown value, its up-down and the
    // hidden holder the up-down writes its position into.
    struct PointEdit {
        QLineEdit* disp = nullptr;
        ui::UpDown* ud = nullptr;
        QLineEdit* dmy = nullptr;
    };
    std::array<std::array<PointEdit, 12>, 2> Points{};
    // Row titles, unit labels and "(Hz)" labels of both groups (Label27..Label38).
    std::array<QLabel*, 39> PageLabel{};
    QLabel *Label18, *Label19, *Label20, *Label39, *Label40, *Label41, *Label42;
    ui::ChartCanvas* PaintBox1;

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
    // The group edited and charted: 0 primary, 1 secondary.
    int ActiveSignal = 0;

    void ApplyLanguage() override;
    // Rebuilds the vocabulary of the loaded type from TypeIni and finds the
    // parameters of the rows it lays out.
    void LoadParameterInfo() override;
    bool ConfirmAnalogTerminalMode();

    const TerminalVocabulary& Vocabulary() const { return vocabulary_; }
    // The names of the modes 1 to 3 (the relation grids' row 0 and column 0).
    void SetModeNames(const QStringList& names);
    TerminalAssignment Assignment() const { return TerminalAssignment(vocabulary_); }
    // The modes as the terminals' value shows them to this window (its own
    // choices over the opener's), or to an opener.
    AnalogModes Modes(Layer layer = Layer::Beside);
    // The maintenance pages' tabs.
    void ShowDebugTabs(bool on);
    // Opens beside `opener` (see ShowTerminalsBeside), on the input page; with a
    // signal choice, on the analog page to edit that signal (ShowAnalogAdjustment).
    void OpenBeside(QWidget* opener, std::optional<int> signalChoice = std::nullopt);
    // The rows show the terminals' value as it is now (run at every change of it).
    void FollowValue();
    // The page the next showing opens on: 1 input, 2 output, 3 times, 4 analog input.
    void ShowOnPage(int page);

    // Row handlers.
    void InputFuncChange(int row);
    void OutputFuncChange(int row);
    void InputLogicClick(int row);

    // The analog page.
    void RefreshAnalogPage();
    void FreqSigEnter(int group);
    void FreqSig1Change();
    void PointEnter(int group, int point);
    void PointHolderChange(int group, int point);
    // Leaving a point edit; false when the entry was rejected (its box shown
    // when `report`). `held`: the point is untouched and its value read is
    // checked, not its text.
    bool PointExit(int group, int point, bool report = true, bool held = false);

    // The chart.
    void CalcAnalogChart();
    void DrawAnalogChart();
    void ClearAnalogChart();
    void MarkInputValue(int point, int reference);
    void MarkFrequency(int point, int reference);
    const TwoPointChart& Chart() const { return chart_; }

protected:
    void BeforeShow() override;
    void AfterShow() override;
    void AfterWrites() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void bindParameters();
    void ShowVocabulary();
    // A row as read (or handed over): its function, logic and marks.
    void showRow(bool input, int row);
    // The code Set writes for a row from its function and logic; nothing when
    // none can be formed.
    std::optional<double> rowCode(bool input, int row) const;
    void writeContactModes();
    std::optional<dialogs::ParaWrite> fmWrite() const;
    void writeSignalModes();
    void showSecondOutputs();
    void preselectSignals();
    // A point's entry in the parameter's units (percent for input values).
    std::optional<double> pointValue(int group, int point) const;
    // A point's value held: the value read while untouched, else the last entry
    // taken (percent or Hz). What the chart is drawn from.
    double heldPoint(int point) const;
    // What an entry of the point's edit is multiplied by to make the parameter's
    // unit: 10 for volts, 5 for milliamperes (percent of the range), 1 for Hz.
    double pointFactor(int group, int point) const;
    // Whether a row shows the terminals' value rather than what it reads: beside
    // a dialog whose visit knows the terminal.
    bool showsValue(Side side, int row) const;
    // The person's change of a row (its function or logic) is the value's choice.
    void chooseRow(bool input, int row);
    // The mode the person confirmed for analog terminal t is the value's choice:
    // the state the value shows (or the one of `forced`, a value the relations
    // named) with t's kind and logic as `pair` gives them ("?" keeps a character).
    void chooseMode(AnalogTerminal t, const QString& pair, std::optional<int> forced);
    // The kind code of the mode a signal group's analog use writes ("" none).
    QString signalModeKind(int group) const;
    // Whether a signal group's analog use writes the mode parameter at Set.
    bool signalWritesMode(int index) const;
    // Opened by another window's button (not from the menu); it may outlive that window.
    bool besideOpener_ = false;
    // That window (the visit it began ends with this dialog once it is gone), not
    // a later dialog this one came to stand beside.
    QPointer<QWidget> opener_;
    // Opened from the menu, or beside a dialog that assigns no terminal: a visit of
    // its own, what the inverter holds.
    OwnVisit visit_;
    // The signal an Adjustment button named (group 2's plus 5), while its
    // opening shows the dialog.
    std::optional<int> adjust_;
    // Runs a handler of the person's input here (its choices are this window's
    // own layer of the terminals' value, see TerminalsValue).
    template <class F>
    void asOwnChoice(F&& handler) {
        const bool outer = !choosing_;
        choosing_ = true;
        handler();
        if (outer) choosing_ = false;
    }
    // A handler of the person's input runs (its question may be up).
    bool choosing_ = false;
    // The rows follow the value (FollowValue).
    bool following_ = false;
    void buildRows();
    void buildAnalogPage();
    void buildPointGroup(int group, QGroupBox* box);
    // The points' and their labels' enabling, as rules over the signals and the type.
    void DeclarePointEnabling();
    bool analogRow(int row, AnalogTerminal* t = nullptr) const;
    bool fmRow(int row) const;
    bool secondaryGroupEnabled() const;
    int signalKind(int group) const;
    const ScaledParam& pointParam(int point) const;
    // The shown text of a point from a position, by the group's kind.
    QString pointText(int group, int point, int position) const;
    // The shown text of a point's value (percent or Hz), by the group's kind; a
    // null text where the group shows another kind's input.
    QString valueText(int group, int point, double value) const;
    // Shows every point's value held (read, or entered by the person) in its
    // group's unit: a signal change converts, it does not round. The set the
    // changed group now shows is held inside its up-downs' range.
    void showHeldPoints(int changedGroup);
    // The person's edits: the parameter of a point in both groups.
    void touchPoint(int point);
    bool pointUntouched(int point) const;
    void pointReshown(int point);
    void setPointPosition(int group, int point, int position);
    void markGroup(int group, bool analogUse);
    // The signal groups' analog-use marks from the modes the value shows.
    void markSignalUse();
    void markPoint(int group, int point);
    void updateStateLabels();
    double maxFrequency() const;

    // The bindings: the rows, the values the showing reads (0005, the second
    // output functions, 0011, 0004, 0200, 0207), the time rows by slot and the
    // points of both groups (group 1 shares group 0's parameters).
    std::array<dialogs::Bound*, InputRows> inBound_{};
    std::array<dialogs::Bound*, OutputRows> outBound_{};
    dialogs::Bound *fmBound_ = nullptr, *maxFreq_ = nullptr, *mode1_ = nullptr, *priority_ = nullptr,
                   *mode2_ = nullptr;
    std::array<dialogs::Bound*, 2> secondOut_{};
    std::array<dialogs::Bound*, 15> timeBound_{};
    std::array<std::array<dialogs::Bound*, 12>, 2> pointBound_{};
    // The output code the second-output box names for a code not in the list (read on showing).
    int outFallback_ = 0;
    TwoPointChart chart_;
    // The signals as last shown, restored when a mode change is refused.
    std::array<int, 2> shownSignal_{-1, -1};
    // A point's value as the person last left it (percent or Hz); none while it
    // holds the value read.
    std::array<std::optional<double>, 12> entered_{};
    void showPointSets();
    void copyToTwin(int group, int point);
    void paintChart(ui::ChartPainter& p) const;

    int modeGroup(AnalogTerminal t) const override;
    void setModeGroup(AnalogTerminal t, int item) override;
    AnalogTerminal lastChanged() const override;
    QString selectedSignal(int group) const override;
    void markInputRows(const QString& terminal, bool analogUse, const QString& logic) override;
    void markSignalGroups(const QString& terminal, bool analogUse) override;
    void showStateValue(const QString& text) override;

    // The run's (see RunVocabulary): this dialog loads it and shows it.
    TerminalVocabulary& vocabulary_;
    // The view an opener's modes have of this window (Modes(Layer::Opener)).
    std::unique_ptr<AnalogModeView> openerView_;
};

// Created when first needed (the start does not show it).
extern ui::LazyForm<TTbFuncSet> TbFuncSet;

// Character k of a text, a null character outside it.
inline QChar charOf(const QString& s, int k) { return k >= 0 && k < s.size() ? s[k] : QChar(); }

// Openings beside another dialog, without modality: a Terminal button and an
// analog Adjustment button for signal choice 0..3 (signal 1) or 5..8 (signal 2
// plus 5). Each stands beside `opener`, the dialog whose button opened it, and
// shows the terminals' value of the opener's visit.
void ShowTerminalsBeside(QWidget* opener);
void ShowAnalogAdjustment(int signalChoice, QWidget* opener);

// A two-point chart as both dialogs paint it: frame, axes, the points' guides
// and the line, or the two points joined in red when they share one input value
// (left out where `markEqualPoints` is false: no line at all then).
void PaintTwoPointChart(ui::ChartPainter& p, const TwoPointChart& chart, bool markEqualPoints = true);

// The routines over the run's vocabulary (an empty one while the form does not
// exist) and, for the analog modes, over the form's mode groups.
TerminalAssignment RunAssignment();
AnalogModes RunAnalogModes();
// Gives the analog terminal a mode (1 contact input, 3 analog input) on the
// mode groups as the one changed last, asking first where the relations change
// the other terminal: false when the person refused (true while no terminal
// dialog exists). Accepted, `forced` gets the value the relations named (none
// when the pair stands as it is). The value is the caller's to change.
bool ConfirmAnalogMode(AnalogTerminal t, int mode, std::optional<int>* forced = nullptr);
// The value of the analog terminals' mode parameter that gives terminal `name`
// the mode of `kind` ("II"/"VI" analog, "CII"/"CVI" contact with `logic`) over
// the state of `forced` (a value the relations named), or over the state the
// value shows.
std::optional<int> ModeAfter(const QString& name, const QString& kind, const QString& logic,
                             std::optional<int> forced);
// A mode for the terminals' value: the analog-mode parameter and the value chosen.
struct ModeChoice {
    int index = -1;
    int value = 0;
};
// A contact function put on analog terminal `name`: unless the value shows it
// as a contact input already, the mode question (with the relations' question
// where the other terminal must change). False when the person refused; else
// `choice` is the contact mode to choose (none when none is needed). The value
// stays as it is: the caller chooses, with the rest of the person's choice.
bool AskContactMode(const QString& name, bool iType, std::optional<ModeChoice>* choice);
// The person chose a mode (confirmed): the value takes it.
void ChooseMode(const std::optional<ModeChoice>& choice);

}  // namespace terminals
