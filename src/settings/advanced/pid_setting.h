#pragma once
// PID control setting: whether PID control is used and which analog input
// carries the feedback (0360), where the process value comes from (0004: the
// panel, the potentiometer or an analog input) and its range, the operating
// frequency range (0013, 0012 with the maximum frequency 0011 kept 10 % above
// the upper limit), the response parameters (0009, 0010 and the gains 0362,
// 0363, 0366) and the feedback sensor's span, which Set turns into the
// characteristic points of the chosen inputs (0201..0219). The entries of the
// first tab that no parameter holds are remembered in [Pid] of the settings
// file between openings of one run.
// The form's parts: pid_setting_layout.cpp (components and geometry),
// pid_remembered_entries.cpp and pid_set.cpp (Set's plan and checks). Without
// widgets: pid_signals.* (Set's arithmetic), pid_lines.* (which line is kept as
// held and how a held line shows), pid_inputs.* (what the held codes choose in
// the lists), pid_frequencies.* (the operating frequency range's rules),
// pid_values.* (the process, feedback and span entries) and pid_diagram.* (the
// diagram's geometry).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <optional>

#include "settings/advanced/pid_diagram.h"
#include "settings/advanced/pid_frequencies.h"
#include "settings/advanced/pid_inputs.h"
#include "settings/advanced/pid_lines.h"
#include "settings/advanced/pid_signals.h"
#include "settings/advanced/pid_values.h"
#include "settings/setting_dialog.h"
#include "terminals/terminal_value.h"
#include "ui/chart_canvas.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

namespace settings {

class TAdvPIDSet : public TSettingDialog {
    Q_OBJECT
public:
    explicit TAdvPIDSet(QWidget* owner = nullptr);
    ~TAdvPIDSet() override;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    // System setting: the diagram and its labels.
    ui::ChartCanvas* PaintBox1;
    QLabel *Label18, *Label19, *Label21, *Label24, *Label27, *Label28;
    QToolButton* Image1;  // the help icon
    QCheckBox* f360cb;
    QLabel *Label13, *Label14;
    QLineEdit *llDisp, *llDmy, *ulDisp, *ulDmy;
    ui::UpDown *llud, *ulud;
    // Process value.
    QLabel *Label4, *Label1, *Label2, *Label8, *Label31, *Label23;
    QComboBox *ComboBox1, *PRTBcob, *ComboBox7;
    QLineEdit *PR1Disp, *PR1Dmy, *PR2Disp, *PR2Dmy;
    ui::UpDown *PR1ud, *PR2ud;
    // Feedback.
    QLabel *Label12, *Label25, *Label29, *Label15, *Label26, *Label30, *Label16, *Label17;
    QComboBox* FBTBcob;
    QLineEdit *FB1Disp, *FB1Dmy, *FB2Disp, *FB2Dmy, *FBS1Disp, *FBS1Dmy, *FBS2Disp, *FBS2Dmy;
    ui::UpDown *FB1ud, *FB2ud, *FBS1ud, *FBS2ud;
    QCheckBox* CheckBox4;
    // Hidden lists and edits.
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6;
    QLineEdit *llCmnEdit, *ulCmnEdit, *f362CmnEdit, *f363CmnEdit, *f366CmnEdit, *FBS1Keep, *FBS2Keep;
    // Inverter setting.
    QCheckBox *CheckBox2, *CheckBox3;
    QGroupBox *GroupBox3, *GroupBox1;
    QLabel *Label11, *Label34, *Label9, *Label10, *Label3, *Label5, *Label6, *Label22, *Label7;
    QLineEdit *fhDisp, *fhDmy, *ulDisp2, *ulDmy2, *llDisp2, *llDmy2, *accDisp, *accDmy, *decDisp, *decDmy;
    ui::UpDown *fhud, *ulud2, *llud2, *accud, *decud;
    QLineEdit *f362Disp, *f362Dmy, *f363Disp, *f363Dmy, *f366Disp, *f366Dmy;
    ui::UpDown *f362ud, *f363ud, *f366ud;
    // Avoiding trouble.
    QCheckBox* CheckBox1;
    QGroupBox *GroupBox5, *GroupBox9, *GroupBox10;
    QLabel *Label35, *Label36, *Label37, *Label38;
    QLineEdit *f363DispT1, *f363DmyT1, *f362DispT, *f362DmyT, *f363DispT2, *f363DmyT2, *f366DispT, *f366DmyT;
    ui::UpDown *f363udT1, *f362udT, *f363udT2, *f366udT;
    QPushButton* BtnSet;

    // Type-info values.
    int FlugF360 = 999, FlugFBTB = 999, FmodP = 999, FmodV = 999;
    bool FlugF109 = false, FlugPID = true;
    // The terminal item of ComboBox1 (its count - 1 after the removals).
    int ProcessTerminalItem = -1;
    bool ShowDone = false;
    // The diagram as last laid out.
    pid_diagram::Layout Diagram;

    // Handlers.
    void f360cbClick();
    void ComboBox1Change();
    void PRTBcobChange();
    // The range-end captions of the chosen process input.
    void ShowProcessRangeEnds();
    void FBTBcobChange();
    void ComboBox7Change();
    // Entries of the edits that are no parameter of their own; true when accepted.
    bool PR1DispExit();
    bool PR2DispExit();
    bool FBDispExit(QLineEdit* edit);
    bool FBSDispExit(QLineEdit* edit);
    // An entry's verdict shown (the range note beside message 4 where asked), or
    // its up-down and text set; true when accepted.
    bool TakeValue(QLineEdit* edit, ui::UpDown* u, const pid_values::Entry& r, int decimals, bool rangeNote);
    // The diagram.
    void CalcDiagramLayout();
    void DrawBlockDiagram();
    void Highlight(pid_diagram::Path path, bool red);
    void Image1Click();

    // The frequency-signal position of a list's chosen text (-1 none).
    int SignalPosition(const QComboBox* c) const;
    // A terminal list's text: MsgNoMatch while nothing is chosen.
    static QString ListText(const QComboBox* c);

protected:
    void ApplyLanguage() override;
    void LoadParameterInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    bool CheckOwnEntries() override;
    void resizeEvent(QResizeEvent* e) override;

public:
    void done(int result) override;

private:
    // Process and feedback values: position = value × 10 + 10000.
    static constexpr int ValueZero = pid_values::Zero;
    // Sets a list's item without its change reaction.
    static void choose(QComboBox* c, int item);

    // The components and where they sit (pid_setting_layout.cpp).
    void BuildComponents();
    // What Set writes, in its order (pid_set.cpp).
    void DeclarePlan();
    // The frequency-mode codes of VI, II, RR, RX; 999 where the type lacks one.
    static pid_inputs::Codes InputCodes();
    // The enabling rules of tabs 2 and 3, weighed by the base.
    void DeclareEnabling();
    void DeclareCaptions();
    void ConnectReactions();
    void PlaceLabels();
    void ShowFrequencies();
    void DecodeFeedback();
    void DecodeProcess();
    void ApplyRememberedFirst();
    void ApplyRememberedSecond();
    void WriteRemembered();
    void MarkTerminalColours();
    // The remembered span while the inverter still holds the points it leads to,
    // else the span through the points held (the points themselves where that
    // span would leave the input's range).
    void FitSpanToHeldPoints();
    bool SpanGivesHeldPoints() const;
    // Whether the remembered process and feedback values give a line.
    bool RememberedGivesLine() const;
    // With nothing remembered: the feedback input's held line in the input's own
    // span in percent, from which an untouched Set writes it back.
    void ShowHeldLineInPercent();
    // The reverse choice the held frequency points of an input give (nothing
    // where they give none).
    std::optional<bool> HeldReverse(int position) const;
    void SpanMoved(bool second);
    void SetKeep(bool second, double span);
    void SetSpanGroup(bool on);
    // The point parameters of an input: input 1, frequency 1, input 2, frequency 2.
    std::array<Bound*, 4> PointsOf(int position) const;
    // What they hold as read, and their scales.
    pid_lines::Points HeldPoints(int position) const;
    pid_lines::Scales PointScales(int position) const;
    // The numbers of the first tab's process and feedback edits.
    pid_lines::Shown ShownNumbers() const;
    // The points of the input at `position`, as the process or the feedback
    // input, that stay as held (see pid_signals::Entries).
    pid_lines::Points KeptPoints(bool feedback, int position) const;
    // The analog-mode kind Set writes for an input position ("" none).
    QString ModeKind(int position) const;
    // The mode question of an analog terminal chosen as an input; the value the
    // relations named, when they did.
    std::optional<int> confirmAnalog(const QString& text, bool& cancelled);
    void markAnalogUse(const QString& text, std::optional<int> forced);
    // The terminals' value while it is shown.
    terminals::OwnVisit visit_;
    // What follows an accepted UL (either tab), and a moved FH.
    void ulTaken(const EditBound* b);
    void fhTaken();
    // The UL the inverter holds when Set writes LL (nothing where unknown).
    std::optional<double> UpperAtLower() const;
    // 0011's own high limit in Hz (nothing where it has none).
    std::optional<double> FhLimit() const;

    Bound *f003_, *f004_, *f360_, *f109_;
    EditBound *fh_, *ul_, *ul2_, *ll_, *ll2_;
    TimeBound *acc_, *dec_;
    EditBound *p_, *pT_, *i_, *iT1_, *iT2_, *d_, *dT_;
    std::array<Bound*, 12> points_{};  // 0201..0204, 0210..0213, 0216..0219
    // What the lines' points are worked out from: the signal points from the
    // source or the sensor's description, the frequency points from the limits
    // and the direction.
    ShownControls *processSignals_, *feedbackSignals_, *limits_, *direction_;
    bool fhRaised_ = false;
    // 0360 named the feedback input, 0004 the process source, at showing.
    bool feedbackHeld_ = false;
    bool processHeld_ = false;
    // The reverse choice the held points of that feedback input give (nothing
    // where they give none).
    std::optional<bool> heldReverse_;
    // The input whose span the remembered keep values describe (-1 none), and
    // those values.
    int keptSpanInput_ = -1;
    std::array<QString, 2> keptSpan_;
    // Nothing remembered gives the feedback's line: the sensor is shown as the
    // input's own span in percent, for the input chosen too.
    bool percentView_ = false;
    bool closingAfterSet_ = false;

    // What Set works out before its first write.
    pid_signals::Values set_;
};

extern TAdvPIDSet* AdvPIDSet;

}  // namespace settings
