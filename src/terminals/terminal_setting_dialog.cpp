// The terminal setting dialog: its rows, texts, showing, row handlers, Set and
// close check. The analog page and its chart are in terminal_setting_analog.cpp.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>

#include "dialogs/setting_dialog.h"
#include "platform/ini_file.h"
#include "table/data_form.h"
#include "store/cell_number.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/components.h"
#include "ui/help_viewer.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"

using namespace store;

namespace terminals {

namespace {

const QString W = QStringLiteral("W");

int truncU16(double v) { return int(quint16(store::Clamped<qint64>(v))); }

QString noDecimals(double v) { return QString::number(v, 'f', 0); }

// A write step that keeps to the parameter: nothing for an absent one, nor a
// value above its upper limit (asked when the step runs).
void writeParam(dialogs::WritePlan& plan, int index, double raw) {
    plan.write([index, raw]() -> std::optional<dialogs::ParaWrite> {
        if (index < 0) return std::nullopt;
        if (const std::optional<double> high = table::Io().HighLimit(index); high && raw > *high) return std::nullopt;
        return dialogs::ParaWrite{index, raw};
    });
}

// The raw values of the parameters at `indexes`, read as the base reads its
// bindings (truncated toward zero); an absent one (-1) reads 0.
QList<double> readRaw(const QList<int>& indexes, bool online) {
    std::vector<std::unique_ptr<dialogs::ValueBound>> owned;
    QList<dialogs::Bound*> bounds;
    for (int index : indexes) {
        owned.push_back(std::make_unique<dialogs::ValueBound>(QString()));
        owned.back()->index = index;
        bounds << owned.back().get();
    }
    dialogs::ReadBounds(bounds, online);
    QList<double> raws;
    for (const dialogs::Bound* b : bounds) raws << b->raw;
    return raws;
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
        connect(InFunc[i], &QComboBox::currentIndexChanged, this, [this, i] { InputFuncChange(i); });
        connect(InLogic[i], &ui::RadioGroup::itemIndexChanged, this, [this, i] { InputLogicClick(i); });
    }
    for (int i = 0; i < OutputRows; ++i) {
        OutLabel[i] = ui::create<QLabel>(TabSheet2, qPrintable(QString("OutLabel%1").arg(i)), {8, 29 * i + 12, 96, 16});
        OutFunc[i] =
            ui::create<QComboBox>(TabSheet2, qPrintable(QString("OutFunc%1").arg(i)), {108, 29 * i + 8, 317, 20});
        OutLogic[i] = ui::create<ui::RadioGroup>(TabSheet2, qPrintable(QString("OutLogic%1").arg(i)),
                                                 {436, 29 * i, 181, 30});
        OutLogic[i]->setItems({"Positive", "Negative"}, 2);
        OutLogic[i]->setItemIndex(0);
        connect(OutFunc[i], &QComboBox::currentIndexChanged, this, [this, i] { OutputFuncChange(i); });
    }
    GroupBox14 = ui::create<QGroupBox>(TabSheet3, "GroupBox14", {8, 8, 290, 172}, "Input terminal response time (ms)");
    GroupBox15 = ui::create<QGroupBox>(TabSheet3, "GroupBox15", {306, 8, 310, 270}, "Output terminal");
    GroupBox16 = ui::create<QGroupBox>(GroupBox15, "GroupBox16", {8, 18, 294, 118}, "Delay time (ms)");
    GroupBox17 = ui::create<QGroupBox>(GroupBox15, "GroupBox17", {8, 142, 294, 118}, "Holding time (ms)");
    auto timeRow = [this](QWidget* parent, const QString& stem, int i, int slot, QPoint label, QPoint edit, int pos,
                          QLabel*& l, QLineEdit*& e, ui::UpDown*& u) {
        l = ui::create<QLabel>(parent, qPrintable(stem + "Label" + QString::number(i)), {label.x(), label.y(), 130, 16});
        e = ui::create<QLineEdit>(parent, qPrintable(stem + "Edit" + QString::number(i)), {edit.x(), edit.y(), 69, 21});
        u = ui::create<ui::UpDown>(parent, qPrintable(stem + "Ud" + QString::number(i)));
        u->setRange(2, 200);
        u->setAssociate(e);
        u->setPosition(pos);
        e->setProperty("TimeSlot", slot);
        e->installEventFilter(this);
    };
    for (int i = 2; i <= 6; ++i)
        timeRow(GroupBox14, "Resp", i, i, {8, 29 * (i - 2) + 22}, {152, 29 * (i - 2) + 18}, 8, RespLabel[i],
                RespEdit[i], RespUd[i]);
    for (int i = 0; i < 3; ++i) {
        timeRow(GroupBox16, "Dly", i, 8 + i, {8, 29 * i + 20}, {148, 29 * i + 16}, 2, DlyLabel[i], DlyEdit[i],
                DlyUd[i]);
        timeRow(GroupBox17, "Hold", i, 12 + i, {8, 29 * i + 20}, {148, 29 * i + 16}, 2, HoldLabel[i], HoldEdit[i],
                HoldUd[i]);
    }
}

void TTbFuncSet::ApplyLanguage() {
    const platform::IniFile type(TypeIni);
    const bool ss = type.readBool(QStringLiteral("Parameter Info"), QStringLiteral("TBFuncSetSS"), false);
    const ui::LanguageSection lang(LangFile, QStringLiteral("Tb1"));
    const QString q = QStringLiteral("?");
    auto t = [&](const char* key) { return lang.text(QLatin1String(key), q); };
    setWindowTitle(t("Form"));
    QWidget* tabs[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4};
    const char* tabKeys[] = {"Tab1", "Tab2", "Tab3", "Tab4"};
    for (int k = 0; k < 4; ++k) PageControl1->setTabText(PageControl1->indexOf(tabs[k]), t(tabKeys[k]));
    const QStringList logic = {t(ss ? "Radio1S" : "Radio1"), t(ss ? "Radio2S" : "Radio2")};
    for (ui::RadioGroup* g : InLogic)
        for (int k = 0; k < 2; ++k) g->setItemText(k, logic[k]);
    for (ui::RadioGroup* g : OutLogic)
        for (int k = 0; k < 2; ++k) g->setItemText(k, logic[k]);
    GroupBox14->setTitle(t("Group31"));
    GroupBox15->setTitle(t("Group32"));
    GroupBox16->setTitle(t("Group321"));
    GroupBox17->setTitle(t("Group322"));
    GroupBox13->setTitle(t("Group41"));
    GroupBox18->setTitle(t("Group42"));
    for (int l : {27, 33}) PageLabel[l]->setText(t("Label41"));
    for (int l : {30, 36}) PageLabel[l]->setText(t("Label42"));
    SetModeNames({t(ss ? "RadioGroup1S" : "RadioGroup1"), t(ss ? "RadioGroup2S" : "RadioGroup2"), t("RadioGroup3")});
    Button2->setText(t("Button2"));
    BtnSet->setText(t("Button1"));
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
    Label4->setText(QString::number(Vocabulary().f109TotalVal.indexOf(AnalogInputState)));
}

namespace {
void setStateChars(QString& state, int pos, const QString& a, const QString& b) {
    while (state.size() < 4) state.append(QLatin1Char('-'));
    state.replace(pos, 1, a);
    state.replace(pos + 1, 1, b);
}
}  // namespace

void TTbFuncSet::InputFuncChange(int i) {
    if (!EventsArmed) return;
    const QString name = InLabel[i]->text();
    AnalogTerminal t = AnalogTerminal::I;
    const bool analog = analogRow(i, &t);
    if (analog) {
        LastMdfRadioGroup->setItemIndex(t == AnalogTerminal::I ? 0 : 1);
        (t == AnalogTerminal::I ? VIARadioGroup : VIBRadioGroup)->setItemIndex(InLogic[i]->itemIndex() + 1);
        if (!ConfirmAnalogTerminalMode()) return;
    }
    const QString state = Modes().getAnalogTerminalState(name);
    if (charOf(state, 0) == QLatin1Char('1')) setFontMark(InFunc[i], FontMark::WindowText);
    if (charOf(state, 1) == QLatin1Char('1')) InLogic[i]->setEnabled(true);
    if (analog)
        setStateChars(AnalogInputState, t == AnalogTerminal::I ? 0 : 2, QStringLiteral("1"),
                      QString::number(std::max(0, InLogic[i]->itemIndex())));
    const QChar groups = charOf(state, 2);
    if (groups == QLatin1Char('1') || groups == QLatin1Char('3')) markGroup(0, false);
    if (groups == QLatin1Char('2') || groups == QLatin1Char('3')) markGroup(1, false);
    updateStateLabels();
}

void TTbFuncSet::OutputFuncChange(int i) {
    if (!EventsArmed || !fmRow(i)) return;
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
        if (!ConfirmAnalogTerminalMode()) {
            // The click is undone.
            const int back = InLogic[i]->itemIndex() == 1 ? 0 : 1;
            InLogic[i]->setItemIndex(back);
            mode->setItemIndex(back + 1);
            EventsArmed = true;
            return;
        }
        AnalogInputState = AnalogInputState.leftJustified(4, QLatin1Char('-'));
        AnalogInputState.replace(t == AnalogTerminal::I ? 1 : 3, 1, QString::number(InLogic[i]->itemIndex()));
    }
    updateStateLabels();
    EventsArmed = true;
}

bool TTbFuncSet::TimeExit(int slot) {
    QLineEdit* edit = nullptr;
    ui::UpDown* ud = nullptr;
    double mul = 1;
    const TerminalVocabulary& v = Vocabulary();
    if (slot >= 2 && slot <= 6) {
        edit = RespEdit[slot];
        ud = RespUd[slot];
        mul = v.RespMul;
    } else if (slot >= 8 && slot <= 10) {
        edit = DlyEdit[slot - 8];
        ud = DlyUd[slot - 8];
        mul = v.DlyMul;
    } else if (slot >= 12 && slot <= 14) {
        edit = HoldEdit[slot - 12];
        ud = HoldUd[slot - 12];
        mul = v.HoldMul;
    }
    const int index = edit ? v.time[slot].index : -1;
    if (index < 0) return true;
    const table::EntryResult r = table::Io().CheckEntry(edit->text(), index, mul);
    Report(r, edit);
    if (!r.ok()) return false;
    {
        const QSignalBlocker quiet(ud);
        ud->setPosition(store::Clamped(r.value));
    }
    edit->setText(noDecimals(r.value));
    return true;
}

void TTbFuncSet::Report(const table::EntryResult& r, QLineEdit* edit) {
    // A rejected entry on another page: that page comes up, so the focus can go back.
    if (!r.ok()) {
        for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4}) {
            if (!page->isAncestorOf(edit) || PageControl1->currentWidget() == page) continue;
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentWidget(page);
        }
    }
    table::Io().Report(r, edit);
}

bool TTbFuncSet::leavingForCancel() const {
    const QWidget* to = QApplication::focusWidget();
    return to && to == Button2;
}

bool TTbFuncSet::eventFilter(QObject* watched, QEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QVariant slot = watched->property("TimeSlot");
    const QVariant point = watched->property("PointNo");
    const bool handled = edit && (slot.isValid() || point.isValid());
    auto exit = [&] {
        if (slot.isValid())
            TimeExit(slot.toInt());
        else
            PointExit(watched->property("PointGroup").toInt(), point.toInt());
    };
    if (handled && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter checks the entry and stays in the edit; it never sets.
            if (EventsArmed) exit();
            return true;
        }
    } else if (handled && e->type() == QEvent::FocusOut && EventsArmed && isVisible() && !setClose_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leavingForCancel() &&
            edit->isEnabled())
            exit();
    } else if (e->type() == QEvent::FocusIn && EventsArmed) {
        if (watched == FreqSig1) FreqSigEnter(0);
        if (watched == FreqSig2) FreqSigEnter(1);
        if (point.isValid()) PointEnter(watched->property("PointGroup").toInt(), point.toInt());
    }
    return QDialog::eventFilter(watched, e);
}

void TTbFuncSet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ui::showHelp(AppHelp, QStringLiteral("50"));
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- showing

void TTbFuncSet::showEvent(QShowEvent* e) {
    setClose_ = false;
    ui::placeBelowMain(this);
    QDialog::showEvent(e);
    FormShow();
}

void TTbFuncSet::FormShow() {
    const TerminalVocabulary& v = Vocabulary();
    table::ParaIO& io = table::Io();
    EventsArmed = false;
    // Beside another dialog (also when it takes the input from a modal opener).
    besideOther_ = !isModal() || TbInputsFromBuffer || TbOutputsFromBuffer || TbAnalogAdjust;
    savedInputError_ = table::InputErrorFlag;
    savedSetDone_ = table::SetDoneFlag;

    // 1. The page.
    if (TbFuncSetPage >= 1 && TbFuncSetPage <= 4) {
        QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4};
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentWidget(pages[TbFuncSetPage - 1]);
    }
    // 2. The link and the type.
    online_ = io.LinkOnline();
    if (online_) io.CheckTypeForm();

    // 3, 4. Input and output values, from the hand-over buffer or the parameters.
    // A cell that holds no code (the buffer was never filled) reads the terminal.
    auto rowCodes = [this](Side side, bool fromBuffer, const auto& rows, auto& codes) {
        std::vector<std::optional<int>> values(rows.size());
        QList<int> unbuffered;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].index < 0) continue;
            if (fromBuffer) values[i] = buffers::pending(side, int(i));
            if (!values[i]) unbuffered << rows[i].index;
        }
        const QList<double> raws = readRaw(unbuffered, online_);
        qsizetype next = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].index < 0) continue;
            if (!values[i]) values[i] = store::Clamped(raws[next++]);
            codes[i] = int(quint16(qint64(*values[i]) - rows[i].low));
        }
    };
    if (TbInputsFromBuffer) TerminalAssignment::takePending(Side::Input);
    rowCodes(Side::Input, TbInputsFromBuffer, v.in, inCode_);
    if (TbOutputsFromBuffer) TerminalAssignment::takePending(Side::Output);
    rowCodes(Side::Output, TbOutputsFromBuffer, v.out, outCode_);

    // 5. Input rows.
    for (int i = 0; i < InputRows; ++i) {
        const QSignalBlocker q1(InFunc[i]), q2(InLogic[i]);
        if (v.in[i].index < 0) {
            InFunc[i]->clear();
            InFunc[i]->addItem(MsgNoMatch);
            InFunc[i]->setCurrentIndex(0);
            continue;
        }
        if (InFunc[i]->count() != v.in[i].functions.size() || InFunc[i]->itemText(0) == MsgNoMatch) {
            InFunc[i]->clear();
            InFunc[i]->addItems(v.in[i].functions);
        }
        const int code = inCode_[i];
        const int funcCode = TBFuncPairs ? code - code % 2 : code;
        InLogic[i]->setItemIndex(TBFuncPairs ? code % 2 : 0);
        InFunc[i]->setCurrentIndex(v.InputTBValue.indexOf(QString::number(funcCode)));
        AnalogTerminal t = AnalogTerminal::I;
        if (analogRow(i, &t)) {
            const QString state = Modes().readAnalogContactMode(online_, InLabel[i]->text(),
                                                                t == AnalogTerminal::I ? QStringLiteral("CII")
                                                                                       : QStringLiteral("CVI"));
            setFontMark(InFunc[i], charOf(state, 0) == QLatin1Char('1') ? FontMark::WindowText : FontMark::BtnShadow);
            const QChar logic = charOf(state, 1);
            InLogic[i]->setEnabled(logic != QLatin1Char('-') && !logic.isNull());
            if (InLogic[i]->isEnabled()) InLogic[i]->setItemIndex(QString(logic).toInt());
        }
    }

    // 6 to 8. Output rows, the FM terminal's meter selection.
    const platform::IniFile type(TypeIni);
    const int outFallback = type.readInteger(QStringLiteral("Parameter Info"), QStringLiteral("TBFuncSetOutTB"), 0);
    if (v.fm.index >= 0) fmValue_ = store::Clamped(readRaw({v.fm.index}, online_).first());
    for (int i = 0; i < OutputRows; ++i) {
        const QSignalBlocker q1(OutFunc[i]), q2(OutLogic[i]);
        if (v.out[i].index < 0) {
            OutFunc[i]->clear();
            OutFunc[i]->addItem(MsgNoMatch);
            OutFunc[i]->setCurrentIndex(0);
            continue;
        }
        if (OutFunc[i]->count() != v.out[i].functions.size() || OutFunc[i]->itemText(0) == MsgNoMatch) {
            OutFunc[i]->clear();
            OutFunc[i]->addItems(v.out[i].functions);
        }
        const int code = outCode_[i];
        const int funcCode = TBFuncPairs ? code - code % 2 : code;
        OutLogic[i]->setItemIndex(TBFuncPairs ? code % 2 : 0);
        int item = v.OutputTBValue.indexOf(QString::number(funcCode));
        if (item < 0) item = v.OutputTBValue.indexOf(QString::number(outFallback));
        OutFunc[i]->setCurrentIndex(item);
        if (fmRow(i))
            setFontMark(OutFunc[i], FmslOutValue == fmValue_ ? FontMark::WindowText : FontMark::BtnShadow);
    }

    // 9. Second output functions.
    QStringList lines;
    for (int slot : {4, 5}) {
        const int index = v.OutIndex[slot];
        if (index < 0) continue;
        outCode_[slot] = truncU16(readRaw({index}, online_).first());
        if (outCode_[slot] == 255) continue;
        int pos = v.OutputTBValue.indexOf(QString::number(outCode_[slot]));
        if (pos < 0) pos = v.OutputTBValue.indexOf(QString::number(outFallback));
        lines << itemAt(v.OutputTBName, slot - 4) + " : " + itemAt(v.OutputTBFunc, pos);
    }
    if (!lines.isEmpty())
        ui::messageBox(Msg(95) + "\n\n" + lines.join("\n"), MsgCaption, ui::MsgIcon::Warning);

    // 10. Time rows.
    auto showTime = [&](int slot, double mul, QLineEdit* edit, ui::UpDown* ud) {
        const int index = v.time[slot].index;
        if (index < 0) return;
        timeValue_[slot] = truncU16(readRaw({index}, online_).first());
        const double shown = mul > 0 ? timeValue_[slot] / mul : timeValue_[slot];
        const QSignalBlocker quiet(ud);
        ud->setPosition(store::Clamped(shown));
        edit->setText(noDecimals(shown));
    };
    for (int i = 2; i <= 6; ++i) showTime(i, v.RespMul, RespEdit[i], RespUd[i]);
    for (int i = 0; i < 3; ++i) {
        showTime(8 + i, v.DlyMul, DlyEdit[i], DlyUd[i]);
        showTime(12 + i, v.HoldMul, HoldEdit[i], HoldUd[i]);
    }

    // 11. The analog parameters.
    auto readParam = [&](const ScaledParam& p, double& raw) {
        if (p.index >= 0) raw = readRaw({p.index}, online_).first();
    };
    readParam(v.maxFreq, maxFreqRaw_);
    readParam(v.mode1, mode1Raw_);
    readParam(v.priority, priorityRaw_);
    readParam(v.mode2, mode2Raw_);
    for (int p = 0; p < 12; ++p) readParam(pointParam(p), pointRaw_[p]);

    // 12. The frequency signals the modes name.
    int sig1 = 0, sig2 = 0;
    const int m1 = store::Clamped(mode1Raw_), pr = store::Clamped(priorityRaw_), m2 = store::Clamped(mode2Raw_);
    if (v.priority.index < 0) {
        const QString state =
            Modes().readAnalogContactMode(online_, itemAt(v.FreqSig1, 1), QStringLiteral("II"));
        sig1 = charOf(state, 0) == QLatin1Char('1') ? 1 : 0;
    } else if (v.mode2.index < 0) {
        if (pr == FmodTBII) sig1 = 1, sig2 = 2;
        else if (pr == FmodTBVI) sig1 = 0, sig2 = 2;
        else if (pr == FmodTBRR) sig1 = 2, sig2 = 0;
        else if (pr == FmodTBRX) sig1 = 3, sig2 = 0;
        else sig1 = 0, sig2 = 1;
    } else {
        sig1 = m1 == FmodTBII ? 1 : m1 == FmodTBRR ? 2 : m1 == FmodTBRX ? 3 : 0;
        sig2 = m2 == FmodTBVI ? 0 : m2 == FmodTBRR ? 2 : m2 == FmodTBRX ? 3 : 1;
    }
    ActiveSignal = 0;
    // 13. An Adjustment button names the signal to edit; a Terminal button keeps
    // the signals the modes name, so that the operation-mode dialog takes them
    // back unchanged.
    if (TbInputsFromBuffer || TbAnalogAdjust) InvSetAnalogReload = true;
    if (TbAnalogAdjust) {
        if (AnalogSignalChoice >= 5) {
            sig2 = AnalogSignalChoice - 5;
            ActiveSignal = 1;
        } else {
            sig1 = AnalogSignalChoice;
        }
    }
    {
        const QSignalBlocker q1(FreqSig1), q2(FreqSig2);
        // A signal the type lacks falls back to its first one, so that the points
        // always show in a unit.
        FreqSig1->setCurrentIndex(sig1 < FreqSig1->count() ? sig1 : 0);
        FreqSig2->setCurrentIndex(sig2 < FreqSig2->count() ? sig2 : 0);
    }
    shownSignal_ = {FreqSig1->currentIndex(), FreqSig2->currentIndex()};

    // 14. Point ranges.
    const double fmaxD = v.maxFreq.mul > 0 ? double(quint32(store::Clamped<qint64>(maxFreqRaw_))) / v.maxFreq.mul : 0;
    const int fmax = truncU16(fmaxD);
    for (int g = 0; g < 2; ++g) {
        for (int p = 0; p < 12; ++p) {
            const int fam = p / 4;
            const bool input = p % 2 == 0;
            ui::UpDown* ud = Points[g][p].ud;
            const QSignalBlocker quiet(ud);
            if (fam < 2)
                ud->setRange(0, input ? 100 : fmax);
            else
                ud->setRange(input ? 0 : 500 - fmax, input ? 200 : 500 + fmax);
        }
    }

    // 15 to 17.
    RefreshAnalogPage();
    table::InputErrorFlag = false;
    table::SetDoneFlag = false;
    EventsArmed = true;
    CalcAnalogChart();
    DrawAnalogChart();
    // 18, 19.
    io.RefreshTable();
    ShowAnalogInputState();
    BtnSet->setFocus();
}

// ---- Set and closing

bool TTbFuncSet::checkEntries() {
    for (int i = 2; i <= 6; ++i)
        if (RespEdit[i]->isEnabled() && !TimeExit(i)) return false;
    for (int i = 0; i < 3; ++i) {
        if (DlyEdit[i]->isEnabled() && !TimeExit(8 + i)) return false;
        if (HoldEdit[i]->isEnabled() && !TimeExit(12 + i)) return false;
    }
    for (int g = 0; g < 2; ++g) {
        for (int fam = 0; fam < 3; ++fam) {
            QLineEdit* first = Points[g][fam * 4].disp;
            if (first->isHidden() || !first->isEnabled()) continue;
            for (int p = fam * 4; p < fam * 4 + 4; ++p)
                if (Points[g][p].disp->isEnabled() && !PointExit(g, p)) return false;
        }
    }
    return true;
}

void TTbFuncSet::BtnSetClick() {
    const TerminalVocabulary& v = Vocabulary();
    table::ParaIO& io = table::Io();
    // Nothing is written while an entry is rejected.
    setClose_ = true;
    const bool accepted = checkEntries();
    setClose_ = false;
    if (!accepted) return;
    const bool online = io.LinkOnline();
    // The contact modes and the FM terminal's meter selection go first, in the
    // rows' order; the rows' values after them.
    dialogs::WritePlan plan;

    // Input rows: their codes; an analog terminal used as a contact input gets its
    // mode first.
    std::vector<std::pair<int, double>> inputs, outputs, times, points1, points2;
    for (int i = 0; i < InputRows; ++i) {
        if (!InFunc[i]->isEnabled() || v.in[i].index < 0) continue;
        const int item = InFunc[i]->currentIndex();
        // A row without a selected function keeps its value.
        if (item < 0) continue;
        bool ok = false;
        int code = itemAt(v.InputTBValue, item + v.in[i].low).toInt(&ok);
        if (!ok) continue;
        if (TBFuncPairs && InLogic[i]->isEnabled()) code += std::max(0, InLogic[i]->itemIndex());
        inputs.emplace_back(v.in[i].index, code);
        AnalogTerminal t = AnalogTerminal::I;
        if (fontColour(InFunc[i]) == markColour(FontMark::WindowText) && analogRow(i, &t)) {
            const QString logic =
                InLogic[i]->isEnabled() ? QString::number(std::max(0, InLogic[i]->itemIndex())) : QStringLiteral("-");
            plan.run([this, online, label = InLabel[i]->text(), t, logic] {
                Modes().writeAnalogContactMode(online, W, label,
                                               t == AnalogTerminal::I ? QStringLiteral("CII") : QStringLiteral("CVI"),
                                               logic);
            });
        }
    }
    // Output rows; the FM terminal given to the terminal output writes 0005 first.
    for (int i = 0; i < OutputRows; ++i) {
        if (!OutFunc[i]->isEnabled() || v.out[i].index < 0) continue;
        const int item = OutFunc[i]->currentIndex();
        if (item < 0) continue;
        bool ok = false;
        int code = itemAt(v.OutputTBValue, item + v.out[i].low).toInt(&ok);
        if (!ok) continue;
        if (TBFuncPairs && OutLogic[i]->isEnabled()) code += std::max(0, OutLogic[i]->itemIndex());
        outputs.emplace_back(v.out[i].index, code);
        if (fontColour(OutFunc[i]) == markColour(FontMark::WindowText) && fmRow(i))
            writeParam(plan, v.fm.index, FmslOutValue * v.fm.mul);
    }
    // Time rows.
    auto time = [&](int slot, double mul, QLineEdit* edit) {
        if (v.time[slot].index < 0) return;
        times.emplace_back(v.time[slot].index, table::TypedNumber(edit->text()).value_or(0) * mul);
    };
    for (int i = 2; i <= 6; ++i) time(i, v.RespMul, RespEdit[i]);
    for (int i = 0; i < 3; ++i) time(8 + i, v.DlyMul, DlyEdit[i]);
    for (int i = 0; i < 3; ++i) time(12 + i, v.HoldMul, HoldEdit[i]);
    // The signals' points, then their contact modes.
    auto signal = [&](int g, std::vector<std::pair<int, double>>& out) {
        QComboBox* combo = g == 0 ? FreqSig1 : FreqSig2;
        const int kind = combo->currentIndex();
        // A disabled signal (a type with one) holds nothing of the person's.
        if (kind < 0 || kind > 3 || !combo->isEnabled()) return;
        const int fam = kind <= 1 ? 0 : kind - 1;
        const double factor = kind == 1 ? 5 : 10;
        for (int j = 0; j < 4; ++j) {
            const int p = fam * 4 + j;
            const ScaledParam& sp = pointParam(p);
            const QString text = Points[g][p].disp->text();
            if (!pointShown_[g][p].isNull() && text == pointShown_[g][p]) {
                out.emplace_back(sp.index, pointRaw_[p]);
                continue;
            }
            const double shown = table::TypedNumber(text).value_or(0);
            out.emplace_back(sp.index, shown * sp.mul * (j % 2 == 0 ? factor : 1));
        }
        if (!combo->isEnabled() || fontColour(combo) != markColour(FontMark::WindowText) || kind == 3) return;
        const QString code = kind == 1 ? QStringLiteral("II")
                             : kind == 2 ? QStringLiteral("VI")
                             : IValTB_Label->text() != VValTB_Label->text() ? QStringLiteral("II")
                                                                             : QStringLiteral("VI");
        plan.run([this, online, name = combo->currentText(), code] {
            Modes().writeAnalogContactMode(online, W, name, code, QStringLiteral("-"));
        });
    };
    signal(0, points1);
    signal(1, points2);
    for (const auto& list : {inputs, outputs, times, points1, points2})
        for (const auto& [index, raw] : list) writeParam(plan, index, raw);
    plan.Execute({}, online);
    io.RefreshTable();
    table::SetDoneFlag = true;
    setClose_ = true;
    accept();
}

bool TTbFuncSet::FormCloseQuery() {
    if (!setClose_) return true;
    const bool ok = checkEntries();
    if (!ok) table::SetDoneFlag = false;
    return ok;
}

void TTbFuncSet::done(int result) {
    if (!FormCloseQuery()) {
        setClose_ = false;
        return;
    }
    setClose_ = false;
    FormClose();
    QDialog::done(result);
}

void TTbFuncSet::FormClose() {
    TbInputsFromBuffer = false;
    TbOutputsFromBuffer = false;
    // Each Adjustment opening names its signal anew.
    TbAnalogAdjust = false;
    EventsArmed = false;
    // Beside another dialog, its state of the entries is its own.
    if (besideOther_) {
        table::InputErrorFlag = savedInputError_;
        table::SetDoneFlag = savedSetDone_;
    }
}

// ---- openings beside another dialog

namespace {

// Opened from a modal dialog, a modeless window would lie blocked under it; it
// then takes the input until it is closed and the opener goes on after.
void showBeside() {
    if (TbFuncSet->isVisible()) return;
    QWidget* const modal = QApplication::activeModalWidget();
    TbFuncSet->setWindowModality(modal && modal != TbFuncSet ? Qt::ApplicationModal : Qt::NonModal);
}

}  // namespace

void ShowTerminalsBeside() {
    if (!TbFuncSet) return;
    TbInputsFromBuffer = true;
    showBeside();
    TbFuncSet->show();
    TbFuncSet->raise();
}

void ShowAnalogAdjustment(int signalChoice) {
    if (!TbFuncSet) return;
    TbAnalogAdjust = true;
    TbFuncSetPage = 4;
    AnalogSignalChoice = signalChoice;
    showBeside();
    TbFuncSet->show();
    TbFuncSet->raise();
}

}  // namespace terminals
