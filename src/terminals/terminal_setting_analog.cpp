// The analog input page of the terminal setting dialog: two signal groups, each
// with three overlaid point sets (VI/II, RR, RX), and the characteristic chart of
// the group being edited.
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "store/cell_number.h"
#include "table/para_io.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/components.h"
#include "ui/fitted_font.h"
#include "table/value_format.h"

namespace terminals {

namespace {

// The index into this table is the point p used across the page. Each run of four is one set in
// the order input, frequency, input, frequency, so parity tells input from frequency: p = 6 is
// 212, the second input of the RR set. The numbers themselves go only into the widgets' object
// names.
const int PointNumbers[12] = {201, 202, 203, 204, 210, 211, 212, 213, 216, 217, 218, 219};

int family(int p) { return p / 4; }  // 0 VI/II, 1 RR, 2 RX
bool isInput(int p) { return p % 2 == 0; }
// RX positions are shifted so that -100 percent and -500 Hz both land on position 0. Whoever turns
// a position back into a value must subtract the same offset.
int offsetOf(int p) { return family(p) == 2 ? (isInput(p) ? 100 : 500) : 0; }
// The family a signal kind shows (VI and II share one).
int familyOfKind(int kind) { return kind == 2 ? 1 : kind == 3 ? 2 : 0; }

QString oneDecimal(double v) { return table::value_format::ShownFixed(v, 1); }

// A position from a value: truncated first, then the offset added, so that a
// value and its negative lie symmetric about the offset.
int positionOf(double value, int offset) {
    // With offset 100, 2.7 gives 102 and -2.7 gives 98; adding the offset before truncating would
    // turn -2.7 into 97. A NaN lands where zero does. The sum is formed in 64 bits and then
    // narrowed to 16, so it must stay within -32768..32767.
    return std::isnan(value) ? offset : int(qint16(qint64(store::Clamped(value)) + offset));
}

}  // namespace

// ---- construction

void TTbFuncSet::buildPointGroup(int g, QGroupBox* box) {
    const QString suffix = g == 0 ? QString() : QStringLiteral("2");
    // Three labels per row, counted from 27 or 33: title, unit, "(Hz)". The second row of the
    // secondary group therefore gets Label36 to Label38. The enabling rules and showPointSets
    // repeat this arithmetic, so the three places must change together.
    const int base = g == 0 ? 27 : 33;
    for (int row = 0; row < 2; ++row) {
        const int y = 52 + 32 * row;
        const int l = base + 3 * row;
        PageLabel[l] = ui::create<QLabel>(box, qPrintable(QString("Label%1").arg(l)), {8, y + 3, 52, 16},
                                          row == 0 ? "Point 1" : "Point 2");
        PageLabel[l + 1] = ui::create<QLabel>(box, qPrintable(QString("Label%1").arg(l + 1)), {128, y + 3, 34, 16},
                                              "(V)-");
        PageLabel[l + 2] = ui::create<QLabel>(box, qPrintable(QString("Label%1").arg(l + 2)), {238, y + 3, 28, 16},
                                              "(Hz)");
    }
    // The sets lie on top of each other: p = 2, 6 and 10 all sit at x 60, y 84. showPointSets
    // later leaves one set visible per group.
    for (int p = 0; p < 12; ++p) {
        const QString stem = QString("f%1").arg(PointNumbers[p]);
        const int row = (p % 4) / 2;
        const int x = isInput(p) ? 60 : 164;
        const int y = 52 + 32 * row;
        PointEdit& e = Points[g][p];
        e.disp = ui::create<QLineEdit>(box, qPrintable(stem + "Disp" + suffix), {x, y, 50, 21});
        e.dmy = ui::create<QLineEdit>(box, qPrintable(stem + "Dmy" + suffix), {x, y, 50, 21});
        e.dmy->hide();
        e.ud = ui::create<ui::UpDown>(box, qPrintable(stem + "ud" + suffix));
        // The up-down is tied to the hidden holder, not to the visible edit, because its position
        // is a whole number with an offset while the edit shows volts, milliamperes or Hz.
        e.ud->setAssociate(e.dmy);
        e.ud->setGeometry(x + 50, y, ui::UpDown::DefaultWidth, 21);
        // Entering a point charts its group and marks the point.
        MarkWhileFocused(e.disp, [this, g, p](bool in) {
            if (in && EventsArmed) PointEnter(g, p);
        });
        connect(e.ud, &ui::UpDown::positionChanged, this, [this, g, p] { PointHolderChange(g, p); });
    }
    QComboBox* combo = ui::create<QComboBox>(box, g == 0 ? "FreqSig1" : "FreqSig2", {8, 20, 254, 22});
    (g == 0 ? FreqSig1 : FreqSig2) = combo;
    MarkWhileFocused(combo, [this, g](bool in) {
        if (in && EventsArmed) FreqSigEnter(g);
    });
    connect(combo, &QComboBox::currentIndexChanged, this, [this, g] {
        if (!EventsArmed) return;
        // Set before the handler runs, since FreqSig1Change and what it calls work on the active
        // group and take no group argument.
        ActiveSignal = g;
        asOwnChoice([this] { FreqSig1Change(); });
    });
    // The person's choice goes into the terminals' value after the change's own
    // handling, which may take it back.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, g, combo](int index) {
        // Qt runs slots in the order they were connected, so the change has been handled by now.
        // If the person refused the mode question, the combo is already back at its old index,
        // which differs from the index signalled, and nothing is stored.
        if (EventsArmed && combo->currentIndex() == index) asOwnChoice([&] { Terminals().chooseBesideSignal(g, index); });
    });
}

void TTbFuncSet::buildAnalogPage() {
    // The canvas and the labels around it are placed with fixed numbers: 338 and 26 are its
    // corner, 278 by 222 its size, 139 and 111 the halves at which the middle captions stand.
    // Moving or resizing the canvas means changing the label positions too.
    GroupBox13 = ui::create<QGroupBox>(TabSheet4, "GroupBox13", {8, 8, 270, 124}, "Analog input selection (primary)");
    GroupBox18 = ui::create<QGroupBox>(TabSheet4, "GroupBox18", {8, 140, 270, 124},
                                       "Analog input selection (secondary)");
    buildPointGroup(0, GroupBox13);
    buildPointGroup(1, GroupBox18);
    Label42 = ui::create<QLabel>(TabSheet4, "Label42", {338, 6, 278, 16});
    QFont bold = Label42->font();
    bold.setBold(true);
    Label42->setFont(bold);
    PaintBox1 = ui::create<ui::ChartCanvas>(TabSheet4, "PaintBox1", {338, 26, 278, 222});
    // Painting works from the stored chart_, so a repaint needs no new calculation; changed values
    // need CalcAnalogChart first.
    PaintBox1->setPaintHandler([this](ui::ChartPainter& p) { paintChart(p); });
    auto label = [this](const char* name, QRect r, Qt::Alignment a) {
        QLabel* l = ui::create<QLabel>(TabSheet4, name, r);
        l->setAlignment(a);
        return l;
    };
    Label41 = label("Label41", {280, 26, 54, 16}, Qt::AlignRight);
    Label40 = label("Label40", {280, 26 + 111, 54, 16}, Qt::AlignRight);
    Label39 = label("Label39", {280, 26 + 222 - 16, 54, 16}, Qt::AlignRight);
    Label18 = label("Label18", {338, 250, 50, 16}, Qt::AlignLeft);
    Label19 = label("Label19", {338 + 139, 250, 40, 16}, Qt::AlignLeft);
    Label20 = label("Label20", {338 + 278 - 44, 250, 44, 16}, Qt::AlignRight);
    // The middle captions stay hidden until CalcAnalogChart finds that the signal kind has them.
    Label19->hide();
    Label40->hide();
}

// ---- helpers

int TTbFuncSet::signalKind(int g) const {
    // Answers -1 with nothing selected or an index past 3. The chart is then left as it was, while
    // familyOfKind falls back to the VI/II set.
    const int k = (g == 0 ? FreqSig1 : FreqSig2)->currentIndex();
    return k >= 0 && k <= 3 ? k : -1;
}

const ScaledParam& TTbFuncSet::pointParam(int p) const {
    const TerminalVocabulary& v = Vocabulary();
    // An index below 0 in the result means the loaded type lacks the parameter; callers test that
    // before they use the point's binding.
    const auto& fam = family(p) == 0 ? v.pointsVI : family(p) == 1 ? v.pointsRR : v.pointsRX;
    return fam[p % 4];
}

QString TTbFuncSet::valueText(int g, int p, double value) const {
    // VI/II inputs are held in percent but shown in the unit of the group's signal: 50 percent
    // reads 5.0 for volts and 10.0 for milliamperes. The null text in the last case tells the
    // caller to leave the edit alone, so results must be tested with isNull.
    if (family(p) == 0 && isInput(p)) {
        if (signalKind(g) == 1) return oneDecimal(value * 0.2);
        if (signalKind(g) == 0) return oneDecimal(value * 0.1);
        return QString();  // the group shows RR or RX: its hidden VI/II text stays
    }
    return oneDecimal(isInput(p) ? value * 0.1 : value);
}

// Takes the offset off before converting: RX input position 150 is 50 percent and shows 5.0.
QString TTbFuncSet::pointText(int g, int p, int pos) const { return valueText(g, p, pos - offsetOf(p)); }

void TTbFuncSet::showHeldPoints(int changed) {
    const int shownFamily = familyOfKind(signalKind(changed));
    for (int p = 0; p < 12; ++p) {
        if (pointParam(p).index < 0) continue;
        // Remembered here because touchPoint below may end the untouched state, and the last step
        // of the loop needs to know how the point began.
        const bool untouched = pointUntouched(p);
        std::optional<double> value = untouched ? std::optional(pointBound_[0][p]->display()) : entered_[p];
        if (!value) continue;  // typed and not yet left: the text stays as typed
        const ui::UpDown* ud = Points[changed][p].ud;
        const int pos = positionOf(*value, offsetOf(p));
        // Range checks apply to the set the changed group now shows; points of the hidden sets
        // keep their values even outside the range.
        const bool forced = family(p) == shownFamily && (pos < ud->minimum() || pos > ud->maximum());
        if (forced) {
            // A held value of 120 percent over a range ending at position 100 becomes 100. The
            // result is stored as an entry and the parameter touched, so that the chart and later
            // conversions use the clamped value instead of the one read.
            value = std::clamp(pos, ud->minimum(), ud->maximum()) - offsetOf(p);
            entered_[p] = value;
            touchPoint(p);
        }
        // Both groups edit the same parameters, so both are refreshed. Positions move only for a
        // forced value; otherwise a position keeps its whole step while the text shows the finer
        // value.
        for (int g = 0; g < 2; ++g) {
            const QString t = valueText(g, p, *value);
            if (!t.isNull()) Points[g][p].disp->setText(t);
            if (forced) setPointPosition(g, p, positionOf(*value, offsetOf(p)));
        }
        if (untouched && !forced) pointReshown(p);
    }
}

void TTbFuncSet::setPointPosition(int g, int p, int pos) { Points[g][p].ud->setPosition(pos); }

void TTbFuncSet::markGroup(int g, bool analogUse) {
    const FontMark m = analogUse ? FontMark::WindowText : FontMark::BtnShadow;
    setFontMark(g == 0 ? FreqSig1 : FreqSig2, m);
    // Marks the edits of the hidden sets as well, so that a set coming into view already has the
    // right look.
    for (const PointEdit& e : Points[g]) setFontMark(e.disp, m);
}

void TTbFuncSet::markPoint(int g, int p) {
    (void)g;
    // The first two points of a set form Point 1 on the chart, the last two Point 2. RX guides
    // start from the axis ends instead of the origin.
    const int point = (p % 4) < 2 ? chartpt::Point1 : chartpt::Point2;
    const bool rx = family(p) == 2;
    if (isInput(p))
        MarkInputValue(point, rx ? chartpt::InputAxisLeft : chartpt::Origin);
    else
        MarkFrequency(point, rx ? chartpt::FreqAxisBottom : chartpt::Origin);
}

void TTbFuncSet::copyToTwin(int g, int p) {
    const int tw = 1 - g;
    // The earlier state is saved instead of assuming true, because PointHolderChange calls this
    // while already disarmed. Disarming keeps the twin's position change from running
    // PointHolderChange for the other group, which would make that group the active one.
    const bool armed = EventsArmed;
    EventsArmed = false;
    const int pos = Points[g][p].ud->position();
    Points[tw][p].ud->setPosition(pos);
    // The groups may show this input in different units: position 50 reads 5.0 on a volt signal
    // and 10.0 on a milliampere one, so the twin's text is converted anew. The remaining points
    // have one unit in both groups, and copying the text keeps decimals the position drops.
    if (family(p) == 0 && isInput(p)) {
        const QString text = pointText(tw, p, Points[tw][p].ud->position());
        if (!text.isNull()) Points[tw][p].disp->setText(text);
    } else {
        Points[tw][p].disp->setText(Points[g][p].disp->text());
    }
    EventsArmed = armed;
}

void TTbFuncSet::showPointSets() {
    for (int g = 0; g < 2; ++g) {
        const int kind = signalKind(g);
        const int base = g == 0 ? 27 : 33;
        // Without a valid kind the unit labels keep their last text.
        if (kind >= 0) {
            const QString unit = kind == 1 ? QStringLiteral("(mA)-") : QStringLiteral("(V)-");
            PageLabel[base + 1]->setText(unit);
            PageLabel[base + 4]->setText(unit);
        }
        const int shown = familyOfKind(kind);
        for (int p = 0; p < 12; ++p) {
            Points[g][p].disp->setVisible(family(p) == shown);
            Points[g][p].ud->setVisible(family(p) == shown);
            // The edit's factor follows the signal's unit, so an entry typed after a change
            // between volts and milliamperes is scaled for the new one.
            if (auto* b = static_cast<dialogs::EditBound*>(pointBound_[g][p])) b->entryFactor(pointFactor(g, p));
        }
    }
}

// ---- refreshing

void TTbFuncSet::markSignalUse() {
    // Each signal group marked in analog use as the modes the value shows say.
    const QString iName = IValTB_Label->text(), vName = VValTB_Label->text();
    for (int g = 0; g < 2; ++g) {
        const int kind = signalKind(g);
        // Kind 3, and a group with no signal chosen, count as analog use without asking the modes.
        if (kind < 0 || kind == 3) {
            markGroup(g, true);
            continue;
        }
        // Kind 1 asks about II and kind 2 about VI. Kind 0 can sit on either: it asks about II
        // where the two terminal labels differ, else about VI.
        const QString code = kind == 1 ? QStringLiteral("II")
                             : kind == 2 ? QStringLiteral("VI")
                             : iName != vName ? QStringLiteral("II")
                                              : QStringLiteral("VI");
        const QString state = Modes().readAnalogContactMode(Online, (g == 0 ? FreqSig1 : FreqSig2)->currentText(), code);
        markGroup(g, charOf(state, 0) == QLatin1Char('1'));
    }
}

void TTbFuncSet::RefreshAnalogPage() {
    // Runs first in both modes, so that visibility, units and entry factors match the signals
    // before values are written.
    showPointSets();
    const QString iName = IValTB_Label->text(), vName = VValTB_Label->text();
    // EventsArmed selects between two jobs: while it is false the page is filled from the values
    // read; while it is true the person has changed the active group's signal, which may need a
    // mode question.
    if (!EventsArmed) {
        // Load mode: positions and texts from the values read (the enabling is
        // declared: DeclarePointEnabling).
        for (int p = 0; p < 12; ++p) {
            const ScaledParam& sp = pointParam(p);
            for (int g = 0; g < 2; ++g) {
                PointEdit& e = Points[g][p];
                if (sp.index < 0) continue;
                // Group 0's binding serves both groups, since they share parameters. The text
                // comes from the value itself, not the truncated position, so fractions survive.
                const double value = pointBound_[0][p]->raw / sp.mul;
                e.ud->setPosition(positionOf(value, offsetOf(p)));
                const QString text = valueText(g, p, value);
                if (!text.isNull()) e.disp->setText(text);
            }
        }
        // Entries from before the load are dropped; otherwise a point touched later would take up
        // an old value.
        entered_ = {};
        markSignalUse();
    } else {
        const int s = ActiveSignal;
        QComboBox* combo = s == 0 ? FreqSig1 : FreqSig2;
        const QString text = combo->currentIndex() >= 0 ? combo->currentText() : QString();
        // A terminal that also works as a contact input becomes an analog input.
        ui::RadioGroup* mode = nullptr;
        if (NamesTerminal(iName) && text.contains(iName)) mode = VIARadioGroup;
        else if (NamesTerminal(vName) && text.contains(vName)) mode = VIBRadioGroup;
        std::optional<int> forced;
        if (mode) {
            // Kept for the refusal below. The groups must already hold the proposed state when the
            // question is asked, because the mode routines read this dialog's mode groups.
            const int oldMode = mode->itemIndex(), oldLast = LastMdfRadioGroup->itemIndex();
            LastMdfRadioGroup->setItemIndex(mode == VIARadioGroup ? 0 : 1);
            mode->setItemIndex(3);
            if (!Modes().confirmAnalogTerminalMode(&forced)) {
                // Refused: the signal shown before comes back, with its set and unit.
                mode->setItemIndex(oldMode);
                LastMdfRadioGroup->setItemIndex(oldLast);
                // Signals are blocked so that putting the old index back does not count as another
                // choice and ask again.
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(shownSignal_[s]);
                showPointSets();
                // Leaves before shownSignal_ is updated, so it still names the last accepted
                // signals.
                return;
            }
        }
        // Shown texts from the values held, hidden sets too: the positions are
        // whole steps, and a point nobody touched keeps its value.
        showHeldPoints(s);
        const QString state = Modes().getAnalogTerminalState(text);
        if (charOf(state, 0) == QLatin1Char('1')) {
            markGroup(s, true);
            for (int i = 0; i < InputRows; ++i) {
                const QString name = InLabel[i]->text();
                if (!NamesTerminal(name) || !text.contains(name)) continue;
                // The row of the terminal just turned analog is greyed and its logic locked, as
                // its contact function is not in effect.
                setFontMark(InFunc[i], FontMark::BtnShadow);
                InLogic[i]->setEnabled(false);
            }
            // The terminal's analog use (and what the relations made of the
            // other) is the value's choice.
            if (NamesTerminal(iName) && text.contains(iName)) chooseMode(AnalogTerminal::I, QStringLiteral("0-"), forced);
            else if (NamesTerminal(vName) && text.contains(vName))
                chooseMode(AnalogTerminal::V, QStringLiteral("0-"), forced);
        }
    }
    // Reached after a load or an accepted change, so these are the signals a later refusal returns
    // to.
    shownSignal_ = {FreqSig1->currentIndex(), FreqSig2->currentIndex()};
    QComboBox* active = ActiveSignal == 0 ? FreqSig1 : FreqSig2;
    Label42->setText(active->currentIndex() >= 0 ? active->currentText() : QString());
    updateStateLabels();
}

// ---- handlers

void TTbFuncSet::FreqSigEnter(int g) {
    ActiveSignal = g;
    QComboBox* c = g == 0 ? FreqSig1 : FreqSig2;
    Label42->setText(c->currentIndex() >= 0 ? c->currentText() : QString());
    // Both groups share one chart_, so a change of focus between them needs a new calculation, not
    // just a redraw.
    CalcAnalogChart();
    DrawAnalogChart();
}

void TTbFuncSet::DeclarePointEnabling() {
    for (int g = 0; g < 2; ++g) {
        // The rules keep this pointer, so both combos must have been built before the rules are
        // declared.
        const QComboBox* signal = g == 0 ? FreqSig1 : FreqSig2;
        // A point stands while the type has its parameter and its group's signal is on.
        const auto on = [this, signal](int p) { return signal->isEnabled() && pointParam(p).index >= 0; };
        for (int p = 0; p < 12; ++p) EnableWhen({Points[g][p].disp, Points[g][p].ud}, [on, p] { return on(p); });
        // The labels of a row follow the edits of the set the group shows.
        const int base = g == 0 ? 27 : 33;
        for (int row = 0; row < 2; ++row) {
            // Worked out at each evaluation because the shown set changes with the signal: kind 3,
            // row 1, column 1 gives 2 * 4 + 2 + 1 = 11, the RX frequency 219.
            const auto shown = [this, g, row](int column) { return familyOfKind(signalKind(g)) * 4 + 2 * row + column; };
            // The title needs both edits of its row; the unit label follows the input, the "(Hz)"
            // label the frequency.
            EnableWhen({PageLabel[base + 3 * row]}, [=] { return on(shown(0)) && on(shown(1)); });
            EnableWhen({PageLabel[base + 3 * row + 1]}, [=] { return on(shown(0)); });
            EnableWhen({PageLabel[base + 3 * row + 2]}, [=] { return on(shown(1)); });
        }
    }
}

void TTbFuncSet::FreqSig1Change() {
    // Serves both groups through ActiveSignal. Refreshing comes first because it may put the old
    // signal back, and the enabling rules and the chart both read the signal.
    RefreshAnalogPage();
    UpdateEnabled();
    CalcAnalogChart();
    DrawAnalogChart();
}

void TTbFuncSet::PointEnter(int g, int p) {
    // The chart is recalculated and redrawn before the mark: markPoint takes its coordinates from
    // chart_ and draws on top.
    FreqSigEnter(g);
    markPoint(g, p);
}

void TTbFuncSet::PointHolderChange(int g, int p) {
    if (!EventsArmed) return;
    // Disarmed while texts and the twin are written, so that those changes are not taken for
    // further input.
    EventsArmed = false;
    ActiveSignal = g;
    QComboBox* c = g == 0 ? FreqSig1 : FreqSig2;
    Label42->setText(c->currentIndex() >= 0 ? c->currentText() : QString());
    const QString text = pointText(g, p, Points[g][p].ud->position());
    if (!text.isNull()) Points[g][p].disp->setText(text);
    // Stepping replaces a finer entry by the whole step of the position, less the offset: RX
    // position 150 is held as 50.
    entered_[p] = Points[g][p].ud->position() - offsetOf(p);
    copyToTwin(g, p);
    // Armed again before the chart is calculated, since CalcAnalogChart returns at once while this
    // is false.
    EventsArmed = true;
    CalcAnalogChart();
    DrawAnalogChart();
    markPoint(g, p);
}

bool TTbFuncSet::PointExit(int g, int p, bool report, bool held) {
    const ScaledParam& sp = pointParam(p);
    // A point the type lacks has nothing to check and must not block leaving.
    if (sp.index < 0) return true;
    QLineEdit* edit = Points[g][p].disp;
    if (held) {
        // The value read, untouched, whatever its text rounds to: inside its own
        // limits as they stand now (the maximum may have been lowered elsewhere).
        if (table::Io().WithinLimits(sp.index, pointBound_[0][p]->raw, true)) return true;
        if (report) table::Io().Report({table::Entry::OutOfRange, 0}, edit);
        return false;
    }
    const int fam = family(p);
    // Frequencies of VI/II and RR show one decimal; the others keep the text as
    // typed. Checked as written: in percent (× factor) at the parameter's step.
    const bool oneDecimalShown = fam < 2 && !isInput(p);
    // Converts from the shown unit straight to the raw value. With a parameter multiplier of 10,
    // an II input has 5 * 10 = 50 per milliampere: 12 mA is 60 percent, raw 600.
    const double factor = pointFactor(g, p), perUnit = sp.mul * factor;
    const std::optional<double> typed = table::TypedNumber(edit->text());
    std::optional<double> taken;
    if (typed)
        taken = table::TakenEntry(*typed, oneDecimalShown ? 1 : -1, perUnit, [&sp, perUnit](double v) {
            return table::Io().WithinLimits(sp.index, table::EntryRaw(v, perUnit));
        });
    // An accepted result carries the value in the parameter's unit (percent or Hz); a refused one
    // carries the number as typed, or 0 if it was none.
    const table::EntryResult r{!typed ? table::Entry::NotANumber
                                      : taken ? table::Entry::Accepted : table::Entry::OutOfRange,
                               taken ? *taken * factor : typed.value_or(0)};
    if (report) table::Io().Report(r, edit);
    // A refused entry stays as typed and changes nothing else: no twin, no chart.
    if (!r.ok()) return false;
    if (oneDecimalShown) {
        // Frequencies: the accepted value with one decimal, or in full at a
        // limit that one decimal would round past (the maximum 50.55).
        setPointPosition(g, p, positionOf(r.value, 0));
        edit->setText(table::value_format::ShownFixed(r.value, table::DecimalsShowing(r.value, 1)));
    } else {
        setPointPosition(g, p, positionOf(r.value, offsetOf(p)));
    }
    // Read from the text, not the position, whose steps are whole: 5.55 V is held as 55.5 percent
    // while the position is 55.
    entered_[p] = pointValue(g, p);
    copyToTwin(g, p);
    CalcAnalogChart();
    DrawAnalogChart();
    return true;
}

double TTbFuncSet::heldPoint(int p) const {
    // A point touched but not yet left has no entry; it falls through to the value read, so a
    // half-typed number stays out of the chart.
    if (!pointUntouched(p) && entered_[p]) return *entered_[p];
    return pointBound_[0][p]->display();
}

std::optional<double> TTbFuncSet::pointValue(int g, int p) const {
    const std::optional<double> shown = table::TypedNumber(Points[g][p].disp->text());
    if (!shown) return std::nullopt;
    return *shown * pointFactor(g, p);
}

double TTbFuncSet::pointFactor(int g, int p) const {
    // Input values in volts (milliamperes for II) make percent.
    if (!isInput(p)) return 1;
    // The inverse of valueText's scaling: 10 V * 10 and 20 mA * 5 both make 100 percent.
    return family(p) == 0 && signalKind(g) == 1 ? 5 : 10;
}

double TTbFuncSet::maxFrequency() const {
    const double mul = Vocabulary().maxFreq.mul;
    // A multiplier of 0 or less gives a maximum of 0 instead of a division by it.
    return mul > 0 ? double(quint32(store::Clamped<qint64>(maxFreq_->raw))) / mul : 0;
}

// ---- the chart

void TTbFuncSet::CalcAnalogChart() {
    if (!EventsArmed) return;
    const int kind = signalKind(ActiveSignal);
    if (kind < 0) return;
    const int fam = familyOfKind(kind);
    // The values held as their edits show them, never a text being typed.
    auto value = [&](int j) {
        const int p = fam * 4 + j;
        // Order within the set: input 1, frequency 1, input 2, frequency 2. Converting through the
        // text gives the chart the same decimals the edits show; an unreadable text counts as 0.
        return table::TypedNumber(valueText(ActiveSignal, p, heldPoint(p))).value_or(0);
    };
    const double full = maxFrequency();
    // Results are pixel coordinates for the canvas's present size, so a resized canvas needs a new
    // calculation.
    CalcTwoPointChart({SignalKind(kind), value(0), value(1), value(2), value(3), full, PaintBox1->width(),
                       PaintBox1->height()},
                      chart_);
    const AxisCaptions c = TwoPointCaptions(SignalKind(kind), full);
    Label18->setText(c.inputMin);
    Label20->setText(c.inputMax);
    Label39->setText(c.freqMin);
    Label41->setText(c.freqMax);
    Label19->setVisible(c.middleShown);
    Label40->setVisible(c.middleShown);
    if (c.middleShown) {
        Label19->setText(c.inputMid);
        Label40->setText(c.freqMid);
    }
    // A wide maximum frequency ("-400.0(Hz)") is narrowed into its label, never cut.
    for (QLabel* l : {Label18, Label19, Label20, Label39, Label40, Label41}) ui::FitLabelText(l);
}

void TTbFuncSet::DrawAnalogChart() { PaintBox1->redraw(); }

void TTbFuncSet::ClearAnalogChart() {
    // Blanks the plot on the canvas but leaves chart_ as it is: the next redraw brings the curve
    // back.
    const int w = chart_.plotWidth, h = chart_.plotHeight;
    PaintBox1->drawOver([w, h](ui::ChartPainter& p) { p.fillRect(0, 0, w, h); });
}

void TTbFuncSet::paintChart(ui::ChartPainter& p) const { PaintTwoPointChart(p, chart_); }

void PaintTwoPointChart(ui::ChartPainter& p, const TwoPointChart& s, bool markEqualPoints) {
    p.fillRect(0, 0, s.plotWidth, s.plotHeight);
    // Without a plot area there are no usable coordinates, so painting ends after the fill.
    if (s.plotWidth <= 0 || s.plotHeight <= 0) return;
    const auto pt = [&](int k) { return QPointF(s.point[k].x, s.point[k].y); };
    const float W = float(s.plotWidth), H = float(s.plotHeight);
    p.setPen(ui::chart::Silver, 1);
    // A bipolar chart gets a closed frame through points 5 to 8; otherwise two sides are enough,
    // as the axes drawn next form the left and bottom edges.
    if (s.bipolar) {
        p.polyline({pt(5), pt(6), pt(7), pt(8), pt(5)});
    } else {
        p.polyline({pt(5), QPointF(s.point[7].x, s.point[5].y), pt(7)});
    }
    p.setPen(ui::chart::Black, 1, ui::PenStyle::Solid, ui::PenMode::Black);
    if (s.bipolar) {
        p.line(pt(9), pt(11));
        p.line(pt(10), pt(12));
    } else {
        // One pixel less than the size keeps the axes inside the plot.
        p.polyline({QPointF(0, 0), QPointF(0, H - 1), QPointF(W, H - 1)});
    }
    p.setPen(ui::ChartPen::guide());
    // Each guide runs level from the vertical axis to the point, then along the point's x to the
    // horizontal axis. Bipolar charts take those axes from points 10 and 11, others from the
    // origin in point 0.
    for (int k : {chartpt::Point1, chartpt::Point2}) {
        if (s.bipolar)
            p.polyline({QPointF(s.point[10].x, s.point[k].y), pt(k), QPointF(s.point[k].x, s.point[11].y)});
        else
            p.polyline({QPointF(s.point[0].x, s.point[k].y), pt(k), QPointF(s.point[k].x, s.point[0].y)});
    }
    if (s.hasLine) {
        p.setPen(ui::ChartPen::curve());
        p.line(pt(chartpt::LineStart), pt(chartpt::LineEnd));
    } else if (markEqualPoints) {
        // Both points at one input value: no characteristic; the pair is marked.
        p.setPen(ui::ChartPen::curve(true));
        p.line(pt(chartpt::Point1), pt(chartpt::Point2));
    }
}

void TTbFuncSet::MarkInputValue(int point, int reference) {
    // A vertical stroke at the point's x, from the reference's height to the point. Both ends are
    // copied, so the stroke does not change if chart_ is recalculated later.
    const ChartPointF a{chart_.point[point].x, chart_.point[reference].y}, b = chart_.point[point];
    PaintBox1->drawOver([a, b](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(a.x, a.y, b.x, b.y);
    });
}

void TTbFuncSet::MarkFrequency(int point, int reference) {
    // The level counterpart of MarkInputValue: from the reference's x to the point at the point's
    // own height.
    const ChartPointF a{chart_.point[reference].x, chart_.point[point].y}, b = chart_.point[point];
    PaintBox1->drawOver([a, b](ui::ChartPainter& p) {
        p.setPen(ui::ChartPen::guide(true));
        p.line(a.x, a.y, b.x, b.y);
    });
}

}  // namespace terminals
