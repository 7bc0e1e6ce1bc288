// The terminal setting dialog: its rows, texts, bindings, showing, row handlers
// and write plan. The analog page and its chart are in terminal_setting_analog.cpp.
#include <QEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ini_file.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "dialogs/beside_window.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_combo.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/components.h"
#include "ui/language.h"
#include "ui/message_box.h"

using namespace store;

namespace terminals {

namespace {

// A terminal row on its function parameter: the function combo and the logic
// group. The dialog shows it; Set writes the code the dialog forms from them, or
// the value read (or shown from the terminals' value) while both are as shown
// and the person made no choice on the row, whatever the choice equals.
class RowBound : public dialogs::Bound {
public:
    RowBound(QComboBox* func, ui::RadioGroup* logic, std::function<std::optional<double>()> code,
             std::function<bool()> chosen)
        : Bound(QString()), func(func), logic(logic), code_(std::move(code)), chosen_(std::move(chosen)) {
        controls_ = {func, logic};
        unscaled();
    }
    QComboBox* const func;
    ui::RadioGroup* const logic;

    bool asShown() const override {
        return shown_ && !chosen_() && func->currentIndex() == item_ && logic->itemIndex() == logicItem_ &&
               logic->isEnabled() == logicOn_ && code_();
    }
    void recordShown() override {
        item_ = func->currentIndex();
        logicItem_ = logic->itemIndex();
        logicOn_ = logic->isEnabled();
    }

protected:
    std::optional<double> value() const override { return code_(); }

private:
    std::function<std::optional<double>()> code_;
    std::function<bool()> chosen_;
    int item_ = -2, logicItem_ = -2;
    bool logicOn_ = false;
};

// A point edit of one signal group on its point parameter, shown in its
// group's unit: an input value in volts or milliamperes of a percent parameter
// (the entry factor follows the group's signal), a frequency in Hz. Group 1's
// edits share group 0's parameters: they are not read but show the value group
// 0 read.
class PointBound : public dialogs::EditBound {
public:
    PointBound(QLineEdit* disp, std::function<bool(bool, bool)> check, std::function<std::optional<double>()> value,
               const Bound* twin)
        : EditBound(QString(), disp), check_(std::move(check)), value_(std::move(value)), twin_(twin) {
        if (twin_) notRead().rawFromShow();
    }

    // The value read is checked as it stands, whichever way its one decimal rounds.
    bool check(bool report) override { return check_(report, untouched()); }
    // The page showed the value read again (in another unit): still as shown.
    void reshown() { recordShown(); }

protected:
    // The page shows the points (RefreshAnalogPage); group 1 takes the value read.
    void showValue() override {
        if (twin_) raw = twin_->raw;
    }
    void showAbsent() override {}
    void taken() override {}
    std::optional<double> value() const override { return value_(); }

private:
    std::function<bool(bool, bool)> check_;
    std::function<std::optional<double>()> value_;
    const Bound* twin_;
};

PointBound& pointBinding(dialogs::Bound* b) { return *static_cast<PointBound*>(b); }

const QString W = QStringLiteral("W");

int truncU16(double v) { return int(quint16(store::Clamped<qint64>(v))); }

// A value kept to the parameter's upper limit: nothing above it.
std::optional<double> withinLimit(int index, std::optional<double> raw) {
    if (!raw || index < 0) return std::nullopt;
    if (const std::optional<double> high = table::Io().HighLimit(index); high && *raw > *high) return std::nullopt;
    return raw;
}

}  // namespace

// ---- construction

void TTbFuncSet::buildRows() {
    for (int i = 0; i < InputRows; ++i) {
        InLabel[i] = ui::create<QLabel>(TabSheet1, qPrintable(QString("InLabel%1").arg(i)), {8, 29 * i + 12, 96, 16});
        InFunc[i] = ui::create<QComboBox>(TabSheet1, qPrintable(QString("InFunc%1").arg(i)), {108, 29 * i + 8, 317, 20});
        InLogic[i] = ui::create<ui::RadioGroup>(TabSheet1, qPrintable(QString("InLogic%1").arg(i)),
                                                {436, 29 * i, 181, 30});
        InLogic[i]->setItems({"Positive", "Negative"}, 2);
        InLogic[i]->setItemIndex(0);
        InFunc[i]->setProperty("Tag", i);
        connect(InFunc[i], &QComboBox::currentIndexChanged, this, [this, i] { asOwnChoice([&] { InputFuncChange(i); }); });
        connect(InLogic[i], &ui::RadioGroup::itemIndexChanged, this,
                [this, i] { asOwnChoice([&] { InputLogicClick(i); }); });
    }
    for (int i = 0; i < OutputRows; ++i) {
        OutLabel[i] = ui::create<QLabel>(TabSheet2, qPrintable(QString("OutLabel%1").arg(i)), {8, 29 * i + 12, 96, 16});
        OutFunc[i] =
            ui::create<QComboBox>(TabSheet2, qPrintable(QString("OutFunc%1").arg(i)), {108, 29 * i + 8, 317, 20});
        OutLogic[i] = ui::create<ui::RadioGroup>(TabSheet2, qPrintable(QString("OutLogic%1").arg(i)),
                                                 {436, 29 * i, 181, 30});
        OutLogic[i]->setItems({"Positive", "Negative"}, 2);
        OutLogic[i]->setItemIndex(0);
        connect(OutFunc[i], &QComboBox::currentIndexChanged, this,
                [this, i] { asOwnChoice([&] { OutputFuncChange(i); }); });
    }
    GroupBox14 = ui::create<QGroupBox>(TabSheet3, "GroupBox14", {8, 8, 290, 172}, "Input terminal response time (ms)");
    GroupBox15 = ui::create<QGroupBox>(TabSheet3, "GroupBox15", {306, 8, 310, 270}, "Output terminal");
    GroupBox16 = ui::create<QGroupBox>(GroupBox15, "GroupBox16", {8, 18, 294, 118}, "Delay time (ms)");
    GroupBox17 = ui::create<QGroupBox>(GroupBox15, "GroupBox17", {8, 142, 294, 118}, "Holding time (ms)");
    auto timeRow = [](QWidget* parent, const QString& stem, int i, QPoint label, QPoint edit, int pos, QLabel*& l,
                      QLineEdit*& e, ui::UpDown*& u) {
        l = ui::create<QLabel>(parent, qPrintable(stem + "Label" + QString::number(i)), {label.x(), label.y(), 130, 16});
        e = ui::create<QLineEdit>(parent, qPrintable(stem + "Edit" + QString::number(i)), {edit.x(), edit.y(), 69, 21});
        u = ui::create<ui::UpDown>(parent, qPrintable(stem + "Ud" + QString::number(i)));
        u->setRange(2, 200);
        u->setAssociate(e);
        u->setPosition(pos);
    };
    for (int i = 2; i <= 6; ++i)
        timeRow(GroupBox14, "Resp", i, {8, 29 * (i - 2) + 22}, {152, 29 * (i - 2) + 18}, 8, RespLabel[i],
                RespEdit[i], RespUd[i]);
    for (int i = 0; i < 3; ++i) {
        timeRow(GroupBox16, "Dly", i, {8, 29 * i + 20}, {148, 29 * i + 16}, 2, DlyLabel[i], DlyEdit[i],
                DlyUd[i]);
        timeRow(GroupBox17, "Hold", i, {8, 29 * i + 20}, {148, 29 * i + 16}, 2, HoldLabel[i], HoldEdit[i],
                HoldUd[i]);
    }
}

void TTbFuncSet::bindParameters() {
    UseCaptions({{"", "Tb1", "Form"},           {"TabSheet1", "Tb1", "Tab1"},       {"TabSheet2", "Tb1", "Tab2"},
                 {"TabSheet3", "Tb1", "Tab3"},  {"TabSheet4", "Tb1", "Tab4"},       {"GroupBox14", "Tb1", "Group31"},
                 {"GroupBox15", "Tb1", "Group32"}, {"GroupBox16", "Tb1", "Group321"}, {"GroupBox17", "Tb1", "Group322"},
                 {"GroupBox13", "Tb1", "Group41"}, {"GroupBox18", "Tb1", "Group42"}, {"Label27", "Tb1", "Label41"},
                 {"Label30", "Tb1", "Label42"}, {"Label33", "Tb1", "Label41"},   {"Label36", "Tb1", "Label42"},
                 {"Button2", "Tb1", "Button2"}, {"BtnSet", "Tb1", "Button1"}});
    const auto never = [] { return false; };
    // The rows take their parameters from the vocabulary (LoadParameterInfo).
    // Beside a dialog that assigns terminals a row shows the terminals' value
    // (what the opener's visit holds and chose); a row the value does not know
    // yet, and every row of any other opening, is read and held there.
    for (int i = 0; i < InputRows; ++i)
        inBound_[i] = &Bind<RowBound>(
                           InFunc[i], InLogic[i],
                           [this, i] { return withinLimit(inBound_[i]->index, rowCode(true, i)); },
                           [i] { return Terminals().chosenBeside(Side::Input, i); })
                           .showWith([this, i](dialogs::Bound&) { showRow(true, i); })
                           .readWhen([this, i] { return !showsValue(Side::Input, i); });
    for (int i = 0; i < OutputRows; ++i)
        outBound_[i] = &Bind<RowBound>(
                            OutFunc[i], OutLogic[i],
                            [this, i] { return withinLimit(outBound_[i]->index, rowCode(false, i)); },
                            [i] { return Terminals().chosenBeside(Side::Output, i); })
                            .showWith([this, i](dialogs::Bound&) { showRow(false, i); })
                            .readWhen([this, i] { return !showsValue(Side::Output, i); });
    // Read for the showing only.
    fmBound_ = &Bind<dialogs::ValueBound>("0005").writeWhen(never);
    for (dialogs::Bound*& b : secondOut_) b = &Bind<dialogs::ValueBound>(QString()).writeWhen(never);
    // The time rows in the order of their checks: response, then delay and holding
    // by output row.
    auto time = [this](int slot, int number, QLineEdit* edit, ui::UpDown* ud) {
        timeBound_[slot] = &Bind<dialogs::EditBound>(QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')), edit, ud);
    };
    for (int i = 2; i <= 6; ++i) time(i, 138 + i, RespEdit[i], RespUd[i]);
    for (int i = 0; i < 3; ++i) {
        time(8 + i, 150 + i, DlyEdit[i], DlyUd[i]);
        time(12 + i, 160 + i, HoldEdit[i], HoldUd[i]);
    }
    // A time row stands while the type has its parameter.
    const auto timeRow = [this](int slot, QLabel* label, QLineEdit* edit, ui::UpDown* ud) {
        EnableWhen({label, edit, ud}, [this, slot] { return Vocabulary().time[size_t(slot)].enabled(); });
    };
    for (int i = 2; i <= 6; ++i) timeRow(i, RespLabel[i], RespEdit[i], RespUd[i]);
    for (int i = 0; i < 3; ++i) {
        timeRow(8 + i, DlyLabel[i], DlyEdit[i], DlyUd[i]);
        timeRow(12 + i, HoldLabel[i], HoldEdit[i], HoldUd[i]);
    }
    maxFreq_ = &Bind<dialogs::ValueBound>("0011").writeWhen(never);
    mode1_ = &Bind<dialogs::ValueBound>("0004").writeWhen(never);
    priority_ = &Bind<dialogs::ValueBound>("0200").writeWhen(never);
    mode2_ = &Bind<dialogs::ValueBound>("0207").writeWhen(never);
    // The points of both groups on the vocabulary's point parameters; each writes
    // while its group shows its set.
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 12; ++p)
            pointBound_[g][p] = &Bind<PointBound>(
                                     Points[g][p].disp,
                                     [this, g, p](bool report, bool held) { return PointExit(g, p, report, held); },
                                     [this, g, p] { return pointValue(g, p); }, g == 1 ? pointBound_[0][p] : nullptr)
                                     .writeWhen([this, g, p] {
                                         const QComboBox* signal = g == 0 ? FreqSig1 : FreqSig2;
                                         const QLineEdit* first = Points[g][p - p % 4].disp;
                                         return signalKind(g) >= 0 && signal->isEnabled() && !first->isHidden() &&
                                                first->isEnabled() && Points[g][p].disp->isEnabled();
                                     });
    // A key, a paste or an arrow of the person's touches the parameter in both groups.
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 12; ++p) {
            connect(Points[g][p].disp, &QLineEdit::textEdited, this, [this, p] { touchPoint(p); });
            connect(Points[g][p].ud, &ui::UpDown::clicked, this, [this, p] { touchPoint(p); });
        }

    // Set: the contact modes of the analog terminal rows and the FM terminal's
    // meter selection first, then the signals' contact modes, then the rows,
    // times and both signals' points.
    QList<dialogs::Bound*> inputs(inBound_.begin(), inBound_.end()), outputs(outBound_.begin(), outBound_.end());
    QList<dialogs::Bound*> times, points1(pointBound_[0].begin(), pointBound_[0].end()),
        points2(pointBound_[1].begin(), pointBound_[1].end());
    for (int slot : {2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14}) times << timeBound_[slot];
    Plan()
        .run([this] { writeContactModes(); })
        .write([this] { return fmWrite(); })
        .run([this] { writeSignalModes(); })
        .values(inputs)
        .values(outputs)
        .values(times)
        .values(points1)
        .values(points2);
}

void TTbFuncSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    const platform::IniFile type(TypeIni);
    const bool ss = type.readBool(QStringLiteral("Parameter Info"), QStringLiteral("TBFuncSetSS"), false);
    const ui::LanguageSection lang(LangFile, QStringLiteral("Tb1"));
    const QString q = QStringLiteral("?");
    auto t = [&](const char* key) { return lang.text(QLatin1String(key), q); };
    const QStringList logic = {t(ss ? "Radio1S" : "Radio1"), t(ss ? "Radio2S" : "Radio2")};
    for (ui::RadioGroup* g : InLogic)
        for (int k = 0; k < 2; ++k) g->setItemText(k, logic[k]);
    for (ui::RadioGroup* g : OutLogic)
        for (int k = 0; k < 2; ++k) g->setItemText(k, logic[k]);
    SetModeNames({t(ss ? "RadioGroup1S" : "RadioGroup1"), t(ss ? "RadioGroup2S" : "RadioGroup2"), t("RadioGroup3")});
}

void TTbFuncSet::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    PageControl1->resize(width(), height() - 40);
    BtnSet->move(width() - 167, height() - 32);
    Button2->move(width() - 83, height() - 32);
    // The rows keep their distance to the right edge.
    const int shift = width() - 631;
    for (int i = 0; i < InputRows; ++i) {
        InFunc[i]->move(108 + shift, InFunc[i]->y());
        InLogic[i]->move(436 + shift, InLogic[i]->y());
    }
    for (int i = 0; i < OutputRows; ++i) {
        OutFunc[i]->move(108 + shift, OutFunc[i]->y());
        OutLogic[i]->move(436 + shift, OutLogic[i]->y());
    }
    Label40->move(Label40->x(), PaintBox1->height() / 2 + Label41->y());
    Label19->move(PaintBox1->width() / 2 + Label18->x(), Label19->y());
    CalcAnalogChart();
    DrawAnalogChart();
}

// ---- points

void TTbFuncSet::touchPoint(int p) {
    for (auto& group : pointBound_) pointBinding(group[p]).touch();
}

bool TTbFuncSet::pointUntouched(int p) const {
    for (const auto& group : pointBound_)
        if (!group[p]->untouched()) return false;
    return true;
}

void TTbFuncSet::pointReshown(int p) {
    for (auto& group : pointBound_) pointBinding(group[p]).reshown();
}

// ---- rows

bool TTbFuncSet::analogRow(int row, AnalogTerminal* t) const {
    const QString name = InLabel[row]->text();
    if (!NamesTerminal(name)) return false;
    if (name == IValTB_Label->text()) {
        if (t) *t = AnalogTerminal::I;
        return true;
    }
    if (name == VValTB_Label->text()) {
        if (t) *t = AnalogTerminal::V;
        return true;
    }
    return false;
}

bool TTbFuncSet::fmRow(int row) const {
    const QString name = OutLabel[row]->text();
    return NamesTerminal(name) && name == OUTValTB_Label->text();
}

void TTbFuncSet::updateStateLabels() {
    ShowAnalogInputState();
    Label4->setText(QString::number(Vocabulary().f109TotalVal.indexOf(Modes().state())));
}

void TTbFuncSet::chooseMode(AnalogTerminal t, const QString& pair, std::optional<int> forced) {
    // The state the value shows (or the one the relations named), the
    // terminal's pair as the person chose it.
    const TerminalVocabulary& v = Vocabulary();
    QString state = forced ? itemAt(v.f109TotalVal, *forced) : Modes().state();
    while (state.size() < 4) state.append(QLatin1Char('-'));
    const int at = t == AnalogTerminal::I ? 0 : 2;
    for (int k = 0; k < 2; ++k)
        if (!pair[k].isNull() && pair[k] != QLatin1Char('?')) state[at + k] = pair[k];
    const int index = v.analogModeParameter(table::Io(), t == AnalogTerminal::I ? v.IValTB : v.VValTB);
    if (const int value = int(v.f109TotalVal.indexOf(state)); index >= 0 && value >= 0)
        Terminals().chooseBesideMode(index, value);
}

void TTbFuncSet::InputFuncChange(int i) {
    if (!EventsArmed) return;
    const QString name = InLabel[i]->text();
    AnalogTerminal t = AnalogTerminal::I;
    const bool analog = analogRow(i, &t);
    std::optional<int> forced;
    if (analog) {
        LastMdfRadioGroup->setItemIndex(t == AnalogTerminal::I ? 0 : 1);
        (t == AnalogTerminal::I ? VIARadioGroup : VIBRadioGroup)->setItemIndex(InLogic[i]->itemIndex() + 1);
        if (!Modes().confirmAnalogTerminalMode(&forced)) return;
    }
    const QString state = Modes().getAnalogTerminalState(name);
    if (charOf(state, 0) == QLatin1Char('1')) setFontMark(InFunc[i], FontMark::WindowText);
    if (charOf(state, 1) == QLatin1Char('1')) InLogic[i]->setEnabled(true);
    // The row's function, and for an analog row its contact mode, are the value's.
    if (analog) chooseMode(t, QStringLiteral("1") + QString::number(std::max(0, InLogic[i]->itemIndex())), forced);
    chooseRow(true, i);
    const QChar groups = charOf(state, 2);
    if (groups == QLatin1Char('1') || groups == QLatin1Char('3')) markGroup(0, false);
    if (groups == QLatin1Char('2') || groups == QLatin1Char('3')) markGroup(1, false);
    updateStateLabels();
}

void TTbFuncSet::OutputFuncChange(int i) {
    if (!EventsArmed) return;
    chooseRow(false, i);
    if (!fmRow(i)) return;
    if (!OutFunc[i]->isEnabled() || fontColour(OutFunc[i]) != markColour(FontMark::BtnShadow)) return;
    const ui::MsgResult r = ui::messageBox(Msg(94) + "\n" + Msg(96) + " -> " + Msg(97), MsgCaption,
                                           ui::MsgIcon::Warning, ui::MsgButtons::OkCancel);
    if (r == ui::MsgResult::Ok) setFontMark(OutFunc[i], FontMark::WindowText);
}

void TTbFuncSet::InputLogicClick(int i) {
    if (!EventsArmed) return;
    AnalogTerminal t = AnalogTerminal::I;
    const bool analog = analogRow(i, &t);
    if (analog) {
        ui::RadioGroup* mode = t == AnalogTerminal::I ? VIARadioGroup : VIBRadioGroup;
        LastMdfRadioGroup->setItemIndex(t == AnalogTerminal::I ? 0 : 1);
        mode->setItemIndex(InLogic[i]->itemIndex() + 1);
        EventsArmed = false;
        std::optional<int> forced;
        if (!Modes().confirmAnalogTerminalMode(&forced)) {
            // The click is undone.
            const int back = InLogic[i]->itemIndex() == 1 ? 0 : 1;
            InLogic[i]->setItemIndex(back);
            mode->setItemIndex(back + 1);
            EventsArmed = true;
            return;
        }
        chooseMode(t, QStringLiteral("?") + QString::number(InLogic[i]->itemIndex()), forced);
    }
    chooseRow(true, i);
    updateStateLabels();
    EventsArmed = true;
}

bool TTbFuncSet::showsValue(Side side, int row) const {
    return (following_ || (besideOpener_ && Terminals().visitOpen())) && Terminals().besideShown(side, row);
}

void TTbFuncSet::chooseRow(bool input, int i) {
    // The person's choice here is this window's own until its Set.
    if (const std::optional<double> code = rowCode(input, i))
        Terminals().chooseBeside(input ? Side::Input : Side::Output, i, int(*code));
}


// ---- showing

void TTbFuncSet::BeforeShow() {
    EventsArmed = false;
    const platform::IniFile type(TypeIni);
    outFallback_ = type.readInteger(QStringLiteral("Parameter Info"), QStringLiteral("TBFuncSetOutTB"), 0);
    // Opened from the menu, or beside a dialog that assigns no terminal: a visit
    // of its own, what the inverter holds.
    if (!besideOpener_) Terminals().endVisit();
    visit_.begin();
}

void TTbFuncSet::showRow(bool input, int i) {
    const TerminalVocabulary& v = Vocabulary();
    QComboBox* func = input ? InFunc[i] : OutFunc[i];
    ui::RadioGroup* logic = input ? InLogic[i] : OutLogic[i];
    const TerminalRow& row = input ? v.in[i] : v.out[i];
    dialogs::Bound& b = *(input ? inBound_[i] : outBound_[i]);
    const QSignalBlocker q1(func), q2(logic);
    if (!b.present()) {
        func->clear();
        func->addItem(MsgNoMatch);
        func->setCurrentIndex(0);
        return;
    }
    if (func->count() != row.functions.size() || func->itemText(0) == MsgNoMatch) {
        func->clear();
        func->addItems(row.functions);
    }
    // The row shows the terminals' value; what was read is held there.
    const Side side = input ? Side::Input : Side::Output;
    if (showsValue(side, i)) b.raw = *Terminals().besideShown(side, i);
    else Terminals().setHeld(side, i, int(store::Clamped(b.raw)));
    const int code = int(quint16(qint64(store::Clamped(b.raw)) - row.low));
    const int funcCode = TBFuncPairs ? code - code % 2 : code;
    logic->setItemIndex(TBFuncPairs ? code % 2 : 0);
    const QStringList& values = input ? v.InputTBValue : v.OutputTBValue;
    // A code no item names shows no function (an output row too: its fallback
    // item would stand for a function the terminal does not have), so that Set
    // keeps it and any item the person picks writes that item's code.
    func->setCurrentIndex(values.indexOf(QString::number(funcCode)));
    AnalogTerminal t = AnalogTerminal::I;
    if (input && analogRow(i, &t)) {
        const QString state = Modes().readAnalogContactMode(
            Online, InLabel[i]->text(), t == AnalogTerminal::I ? QStringLiteral("CII") : QStringLiteral("CVI"));
        setFontMark(func, charOf(state, 0) == QLatin1Char('1') ? FontMark::WindowText : FontMark::BtnShadow);
        const QChar mode = charOf(state, 1);
        logic->setEnabled(mode != QLatin1Char('-') && !mode.isNull());
        if (logic->isEnabled()) logic->setItemIndex(QString(mode).toInt());
    }
    // The FM terminal serves the meter unless 0005 gives it to the terminal output.
    if (!input && fmRow(i))
        setFontMark(func, FmslOutValue == store::Clamped(fmBound_->raw) ? FontMark::WindowText : FontMark::BtnShadow);
}

void TTbFuncSet::FollowValue() {
    // The rows show the terminals' value whenever it changes: a function the
    // person put on a terminal in the opener, a Set or close of another window,
    // a mode a question of the opener's left as it was. A change this window's
    // own handler makes is shown by that handler.
    if (choosing_ || following_ || !isVisible() || !EventsArmed) return;
    const QScopedValueRollback<bool> following(following_, true);
    EventsArmed = false;
    for (const bool input : {true, false})
        for (int i = 0; i < (input ? InputRows : OutputRows); ++i) {
            dialogs::Bound& b = *(input ? inBound_[i] : outBound_[i]);
            const std::optional<int> now = Terminals().besideShown(input ? Side::Input : Side::Output, i);
            const std::optional<double> shown = rowCode(input, i);
            // An analog row's mode and logic are the value's too.
            if (!b.present() || !now || (!(input && analogRow(i, nullptr)) && shown && int(*shown) == *now)) continue;
            showRow(input, i);
            // Shown anew from the value: what the row shows now is what counts
            // as untouched.
            b.markShown();
        }
    markSignalUse();
    EventsArmed = true;
    updateStateLabels();
}

void TTbFuncSet::showSecondOutputs() {
    const TerminalVocabulary& v = Vocabulary();
    QStringList lines;
    for (int k = 0; k < 2; ++k) {
        if (!secondOut_[k]->present()) continue;
        const int code = truncU16(secondOut_[k]->raw);
        if (code == 255) continue;
        int pos = v.OutputTBValue.indexOf(QString::number(code));
        if (pos < 0) pos = v.OutputTBValue.indexOf(QString::number(outFallback_));
        lines << itemAt(v.OutputTBName, k) + " : " + itemAt(v.OutputTBFunc, pos);
    }
    if (!lines.isEmpty()) ui::messageBox(Msg(95) + "\n\n" + lines.join("\n"), MsgCaption, ui::MsgIcon::Warning);
}

void TTbFuncSet::preselectSignals() {
    const TerminalVocabulary& v = Vocabulary();
    // The frequency signals the modes name.
    int sig1 = 0, sig2 = 0;
    const int m1 = store::Clamped(mode1_->raw), pr = store::Clamped(priority_->raw), m2 = store::Clamped(mode2_->raw);
    if (!priority_->present()) {
        const QString state = Modes().readAnalogContactMode(Online, itemAt(v.FreqSig1, 1), QStringLiteral("II"));
        sig1 = charOf(state, 0) == QLatin1Char('1') ? 1 : 0;
    } else if (!mode2_->present()) {
        if (pr == FmodTBII) sig1 = 1, sig2 = 2;
        else if (pr == FmodTBVI) sig1 = 0, sig2 = 2;
        else if (pr == FmodTBRR) sig1 = 2, sig2 = 0;
        else if (pr == FmodTBRX) sig1 = 3, sig2 = 0;
        else sig1 = 0, sig2 = 1;
    } else {
        sig1 = m1 == FmodTBII ? 1 : m1 == FmodTBRR ? 2 : m1 == FmodTBRX ? 3 : 0;
        sig2 = m2 == FmodTBVI ? 0 : m2 == FmodTBRR ? 2 : m2 == FmodTBRX ? 3 : 1;
    }
    // A signal the person chose on this visit (here, else in the opener) stands.
    if (const std::optional<int> k = Terminals().besideSignal(0)) sig1 = *k;
    if (const std::optional<int> k = Terminals().besideSignal(1)) sig2 = *k;
    ActiveSignal = 0;
    // An Adjustment button names the signal to edit, the one its dialog shows.
    if (adjust_) {
        if (*adjust_ >= 5) {
            sig2 = *adjust_ - 5;
            ActiveSignal = 1;
        } else {
            sig1 = *adjust_;
        }
    }
    {
        const QSignalBlocker q1(FreqSig1), q2(FreqSig2);
        // A signal the type lacks falls back to its first one, so that the points
        // always show in a unit.
        FreqSig1->setCurrentIndex(sig1 < FreqSig1->count() ? sig1 : 0);
        FreqSig2->setCurrentIndex(sig2 < FreqSig2->count() ? sig2 : 0);
    }
}

void TTbFuncSet::AfterShow() {
    showSecondOutputs();
    preselectSignals();
    shownSignal_ = {FreqSig1->currentIndex(), FreqSig2->currentIndex()};
    // Point ranges from the maximum frequency.
    const int fmax = truncU16(maxFrequency());
    for (int g = 0; g < 2; ++g) {
        for (int p = 0; p < 12; ++p) {
            const bool input = p % 2 == 0;
            ui::UpDown* ud = Points[g][p].ud;
            const QSignalBlocker quiet(ud);
            if (p < 8)
                ud->setRange(0, input ? 100 : fmax);
            else
                ud->setRange(input ? 0 : 500 - fmax, input ? 200 : 500 + fmax);
        }
    }
    RefreshAnalogPage();
    EventsArmed = true;
    CalcAnalogChart();
    DrawAnalogChart();
    updateStateLabels();
}

// ---- Set and closing

std::optional<double> TTbFuncSet::rowCode(bool input, int i) const {
    const TerminalVocabulary& v = Vocabulary();
    const QComboBox* func = input ? InFunc[i] : OutFunc[i];
    const ui::RadioGroup* logic = input ? InLogic[i] : OutLogic[i];
    const int item = func->currentIndex();
    // A row without a selected function keeps its value.
    if (item < 0) return std::nullopt;
    bool ok = false;
    int code = itemAt(input ? v.InputTBValue : v.OutputTBValue, item + (input ? v.in[i] : v.out[i]).low).toInt(&ok);
    if (!ok) return std::nullopt;
    if (TBFuncPairs && logic->isEnabled()) code += std::max(0, logic->itemIndex());
    return code;
}

void TTbFuncSet::writeContactModes() {
    // The mode this window shows for each analog terminal row used as a contact
    // input, and a mode it shows that the person confirmed, here or in the
    // opener, and the inverter does not hold.
    QList<int> modes;
    for (int i = 0; i < InputRows; ++i) {
        if (!analogRow(i)) continue;
        const int index = Vocabulary().analogModeParameter(table::Io(), InLabel[i]->text());
        const std::optional<TerminalsValue::Mode> m = Terminals().mode(index);
        if (!m || !m->besideShown() || modes.contains(index)) continue;
        const bool contact = inBound_[i]->writes() && rowCode(true, i) &&
                             fontColour(InFunc[i]) == markColour(FontMark::WindowText);
        const bool confirmed = m->beside || (m->chosen && m->confirmed);
        // A signal's analog use writes its mode itself (writeSignalModes).
        const bool bySignal = signalWritesMode(index);
        if (contact || (confirmed && m->besideShown() != m->held && !bySignal)) modes << index;
    }
    for (const int index : modes) Modes().writeMode(Online, index, *Terminals().mode(index)->besideShown());
}

std::optional<dialogs::ParaWrite> TTbFuncSet::fmWrite() const {
    // The FM terminal given to the terminal output.
    for (int i = 0; i < OutputRows; ++i) {
        if (!outBound_[i]->writes() || !rowCode(false, i) || !fmRow(i) ||
            fontColour(OutFunc[i]) != markColour(FontMark::WindowText))
            continue;
        const int index = fmBound_->index;
        if (const std::optional<double> raw = withinLimit(index, FmslOutValue * fmBound_->scale))
            return dialogs::ParaWrite{index, *raw};
    }
    return std::nullopt;
}

QString TTbFuncSet::signalModeKind(int group) const {
    const QComboBox* combo = group == 0 ? FreqSig1 : FreqSig2;
    const int kind = combo->currentIndex();
    // A disabled signal (a type with one) holds nothing of the person's; the
    // grey one's terminal works as a contact input, and RX has no mode.
    if (kind < 0 || kind > 2 || !combo->isEnabled() || fontColour(combo) != markColour(FontMark::WindowText))
        return QString();
    return kind == 1                                           ? QStringLiteral("II")
           : kind == 2                                         ? QStringLiteral("VI")
           : IValTB_Label->text() != VValTB_Label->text() ? QStringLiteral("II")
                                                                : QStringLiteral("VI");
}

bool TTbFuncSet::signalWritesMode(int index) const {
    for (int g = 0; g < 2; ++g)
        if (!signalModeKind(g).isEmpty() &&
            Vocabulary().analogModeParameter(table::Io(), (g == 0 ? FreqSig1 : FreqSig2)->currentText()) == index)
            return true;
    return false;
}

void TTbFuncSet::writeSignalModes() {
    for (int g = 0; g < 2; ++g)
        if (const QString code = signalModeKind(g); !code.isEmpty())
            Modes().writeAnalogContactMode(Online, W, (g == 0 ? FreqSig1 : FreqSig2)->currentText(), code,
                                           QStringLiteral("-"));
}

void TTbFuncSet::AfterWrites() {
    // Written: what the dialog shows is held. An analog row shows (and wrote)
    // the logic of its terminal's mode, whatever code it was shown from.
    std::vector<std::pair<int, int>> analogCodes;
    for (int i = 0; i < InputRows; ++i)
        if (analogRow(i) && inBound_[i]->writes())
            if (const std::optional<double> code = inBound_[i]->rawToWrite())
                analogCodes.emplace_back(i, int(store::Clamped(*code)));
    Terminals().makeShownHeld();
    for (const auto& [row, code] : analogCodes) Terminals().setHeld(Side::Input, row, code);
}

void TTbFuncSet::FormClose() {
    // Closed without Set: what was chosen here goes (codes, modes, signals).
    // What the person chose in an opener meanwhile is the opener's, for its own
    // Set or Cancel.
    if (!ClosedBySet()) Terminals().dropBeside();
    visit_.end();
    // The opener went before this window: the visit it began ends with this one
    // (a dialog it came to stand beside later keeps a visit only through its combos).
    if (besideOpener_ && !(opener_ && opener_->isVisible()) && !OpenerShowing()) {
        Terminals().dropChoices();
        Terminals().endVisit();
    }
    besideOpener_ = false;
    EventsArmed = false;
}

// ---- openings beside another dialog

void TTbFuncSet::ShowOnPage(int page) {
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4};
    if (page < 1 || page > 4) return;
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentWidget(pages[page - 1]);
}

void TTbFuncSet::OpenBeside(QWidget* opener, std::optional<int> signalChoice) {
    besideOpener_ = opener != nullptr;
    opener_ = opener;
    // The signal to edit stands for this showing only.
    const QScopedValueRollback<std::optional<int>> adjusting(adjust_, signalChoice);
    ShowOnPage(signalChoice ? 4 : 1);
    ShowBeside(opener);
}

void ShowTerminalsBeside(QWidget* opener) {
    if (!TbFuncSet) return;
    TbFuncSet->OpenBeside(opener);
}

void ShowAnalogAdjustment(int signalChoice, QWidget* opener) {
    if (TbFuncSet) TbFuncSet->OpenBeside(opener, signalChoice);
}

}  // namespace terminals
