#include "connection/transfer_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>
#include <vector>

#include "connection/comm_setup.h"
#include "connection/result_window.h"
#include "connection/transfer_state.h"
#include "link/link_state.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "store/cell_number.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/para_io.h"
#include "table/para_transfer.h"
#include "table/parameter_table.h"
#include "table/value_format.h"
#include "table/value_routines.h"
#include "ui/components.h"
#include "ui/language.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;
using namespace qlink;

namespace connection {

TWorkBar* WorkBar = nullptr;

namespace {

constexpr int kClientWidth = 339;
constexpr int kClientHeight = 113;
// The outer size at 96 dpi: a 4-pixel border on each side and a 19-pixel caption.
constexpr int kOuterWidth = kClientWidth + 8;
constexpr int kOuterHeight = kClientHeight + 27;
// The window is repainted at least this often while a transfer runs.
constexpr int kRepaintMs = 40;

// A number held as the row holds it: by the row's width and sign, as a reply is
// taken (the low 16 bits of a 16-bit row).
qint64 keepByRow(qint64 v, int index) { return qint64(ReplyToRaw(quint32(quint64(v)), index)); }

// A stored value text as an integer; nothing when it is not a whole number.
std::optional<qint64> wholeNumber(const QString& text) {
    const std::optional<double> v = value_format::ParseNumber(text.trimmed());
    if (!v || *v != std::trunc(*v) || std::abs(*v) > 9.0e15) return std::nullopt;
    return qint64(*v);
}

void setFlag(int index, const char* flag) {
    if (ParaCell(PD_Flag, index) == QLatin1String("1")) return;  // "1" is never changed
    Parameters->Store->setDefinition(PD_Flag, index + 1, QString::fromLatin1(flag));
}
void markFailed(int index) { setFlag(index, "2"); }
void markDone(int index) { setFlag(index, "0"); }

void setValue(int col, int index, const QString& text) { Parameters->Store->setValue(col, index + 1, text); }

// What a row whose read failed holds after the import: its own value when it has
// one, else its shipment value, else what its text begins with.
qint64 failedRowValue(int index) {
    const QString held = ValueCell(UP_Value, index);
    if (const std::optional<qint64> v = wholeNumber(held)) return *v;
    if (const std::optional<qint64> ship = wholeNumber(ResolveParaDefault(index))) return *ship;
    return store::Clamped<qint64>(value_format::LeadingInteger(held));
}

quint32 transfer(int index, const QString& valueText, const char* command) {
    if (!RSset) {
        CommError = true;
        TransferStopped = false;
        return 0;
    }
    const bool failedBefore = CommError;
    const quint32 value = RSset->TransferParameter(index, valueText, CommError, QString::fromLatin1(command));
    // A stop is no failure of the line: the flag stays as the last finished
    // transaction left it (TransferStopped tells the stop).
    if (TransferStopped) CommError = failedBefore;
    return value;
}

// The rows of a whole run, in order: 0 to `last`.
std::vector<int> RowsUpTo(int last) {
    std::vector<int> rows;
    for (int i = 0; i <= last; ++i) rows.push_back(i);
    return rows;
}

}  // namespace

QString PadLeft(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' '), false); }

QString ResultErrorLine(const QString& name, const QString& function) {
    return name + QStringLiteral(": ") + function;
}

QString ResultDifferenceLine(const QString& name, const QString& inverterDisplay, const QString& fileDisplay,
                             const QString& function) {
    const QString shown = name.size() == 2 || name.size() == 3 ? PadLeft(name, 4) : name;
    return shown + QStringLiteral(": ") + PadLeft(inverterDisplay, 10) +
           (DecimalComma ? QStringLiteral(" ;") : QStringLiteral(" ,")) +
           PadLeft(fileDisplay, 10) + QStringLiteral("  (") + function + QStringLiteral(")");
}

QString ResultHeaderLine(const QString& title1, const QString& title2, const QString& title3) {
    return QStringLiteral("      ") + PadLeft(title1, 10) + QStringLiteral("  ") + PadLeft(title2, 10) +
           QStringLiteral("  ") + title3;
}

TWorkBar::TWorkBar(QWidget* owner) : QDialog(owner) {
    setObjectName("WorkBar");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    Label1 = ui::create<QLabel>(this, "Label1", {12, 12, 315, 17});
    Label2 = ui::create<QLabel>(this, "Label2", {12, 32, 315, 17});
    Label2->hide();
    ProgressBar1 = ui::create<QProgressBar>(this, "ProgressBar1", {12, 52, 313, 17});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    StBtn = ui::create<QPushButton>(this, "StBtn", {164, 80, 73, 25}, "Start");
    Button1 = ui::create<QPushButton>(this, "Button1", {252, 80, 73, 25}, "Cancel");
    StBtn->setAutoDefault(false);
    Button1->setAutoDefault(false);
    connect(StBtn, &QPushButton::clicked, this, [this] { StBtnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    FormCreate();
}

void TWorkBar::FormCreate() {
    move((640 - kOuterWidth) / 2, 480 - (kOuterHeight + 402) / 2);
}

void TWorkBar::ApplyLanguage() {
    const ui::LanguageSection w(LangFile, "Working");
    switch (TransferMode) {
    case 0: setWindowTitle(w.text("FormIm", "Parameter Import")); break;
    case 1: setWindowTitle(w.text("FormEx", "Parameter Export")); break;
    default: setWindowTitle(w.text("FormComp", "Parameter Comparison")); break;
    }
    // Key Button1 captions Start and key Button2 Cancel.
    StBtn->setText(w.text("Button1", "Start"));
    Button1->setText(w.text("Button2", "Cancel"));

    const ui::LanguageSection r(LangFile, "WorkingRep");
    Info1Text = r.text("Info1", "* Communication Error Parameters");
    Info2Text = r.text("Info2", "* Different Value Parameters");
    Info3Text = r.text("Info3", "No Item.");
    Info4Text = r.text("Info4", "* Parameters not transferred (run stopped)");
    Info5Text = r.text("Info5", "* Parameters not transferred (line lost)");
    BuffText = r.text("Buff", "Maintenance Parameter");
    Result1Text = PadLeft(r.text("Result1", "Inverter"), ResultColumnWidth);
    Result2Text = PadLeft(r.text("Result2", "QDT284W"), ResultColumnWidth);
    Result3Text = r.text("Result3", "Title");
    ResultHeader = ResultHeaderLine(Result1Text, Result2Text, Result3Text);
}

void TWorkBar::FormShow() {
    if (QWidget* main = ui::mainWindow()) move((main->width() - kOuterWidth) / 2 + main->x(), y());
    ResultColumnWidth = 10;
    ApplyLanguage();
    options_ = CurrentTransferOptions();
    if (options_.typeCheck && RSset) RSset->CheckTypeForm();
    if (TransferMode == 0) {
        Label1->setText(Msg(35));
    } else if (TransferMode == 1) {
        Label1->setText(Msg(36));
        if (options_.exportChangedOnly) {
            Label2->setText(Msg(91));
            Label2->show();
        }
    } else {
        Label1->setText(Msg(78));
    }
    StBtn->setEnabled(true);
    Button1->setEnabled(true);
    ProgressBar1->setValue(0);
}

void TWorkBar::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

bool TWorkBar::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) emit activated();
    return QDialog::event(e);
}

void TWorkBar::closeEvent(QCloseEvent* e) {
    // The close box stops a running transfer, which then closes the window itself.
    if (running_) {
        e->ignore();
        RequestStop();
        return;
    }
    QDialog::closeEvent(e);
}

void TWorkBar::reject() {
    if (running_) return RequestStop();
    QDialog::reject();
}

void TWorkBar::RequestStop() { stop_.request(); }

void TWorkBar::Button1Click() { reject(); }

void TWorkBar::StBtnClick() {
    if (running_ || !Parameters) return;
    // Cancel stays enabled: it stops the run.
    StBtn->setEnabled(false);
    DialogDone = true;
    errors_ = differences_ = 0;
    options_ = CurrentTransferOptions();
    running_ = true;
    stoppedAt_ = -1;
    lineGone_ = false;
    stop_.reset();
    // Every wait on the line keeps the window answering and ends at a stop.
    qlink::LinkSession* session = RSset ? &RSset->Session() : nullptr;
    if (session) session->setWaitStop(&stop_);
    sinceRepaint_.start();
    if (TransferMode == 0)
        RunImport();
    else if (TransferMode == 1)
        RunExport();
    else
        RunCompare();
    if (session) session->setWaitStop(nullptr);
}

bool TWorkBar::StoppedDuring(int index) {
    if (!TransferStopped) return false;
    stoppedAt_ = index;
    return true;
}

bool TWorkBar::LineGoneAt(int index) {
    if (!CommError || !LineLost) return false;
    stoppedAt_ = index;
    lineGone_ = true;
    // Every further row would fail the same way, each after its wait: the run
    // ends, whatever the error box option says.
    ui::messageBox(WithLinkHint(Msg(2)), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    ui::processMessages();
    return true;
}

void TWorkBar::ListNotDone(int last, const std::function<bool(int)>& sent) {
    if (stoppedAt_ < 0) return;
    // One append: a whole table of rows must not hold up the window's closing.
    QStringList lines{QString(), lineGone_ ? Info5Text : Info4Text};
    {
        // Marked as failed rows are, so that the table tells them from the rows the
        // run took.
        ParaStore::Batch batch(*Parameters->Store, ParaStore::Definitions);
        for (int i = stoppedAt_; i <= last; ++i) {
            if (!sent(i)) continue;
            markFailed(i);
            lines << ErrorLine(i);
        }
    }
    if (TResultForm1* result = ResultForm1) result->AppendLine(lines.join(QLatin1Char('\n')));
}

void TWorkBar::SetRunningText(const QString& text) {
    Label1->setText(text);
    KeepAlive(true);
}

// The transfer runs on the user-interface thread: the window is repainted as it
// goes, and the system sees a live window; the person's input reaches this modal
// window only, where Cancel, Escape and the close box stop the run.
void TWorkBar::KeepAlive(bool force) {
    if (!force && sinceRepaint_.elapsed() < kRepaintMs) return;
    sinceRepaint_.restart();
    // A new text repaints the window at once; the bar is painted with the window's
    // other updates.
    if (force && isVisible()) repaint();
    QCoreApplication::processEvents();
}

void TWorkBar::Progress(int index) {
    // Full when the last row is done; a range of one row does not divide by zero.
    const qint64 rows = qint64(std::max(CommRange, 0)) + 1;
    const int pos = int(std::min<qint64>(100, (qint64(index) + 1) * 100 / rows));
    if (pos != ProgressBar1->value()) {
        // Not painted at once, which would cost more than a character's time on the
        // line, but at the next update of the window: while the next row waits for
        // its reply, or at the keep-alive. The bar stays able to paint throughout,
        // so that a window painted meanwhile never shows an empty place.
        ProgressBar1->setUpdatesEnabled(false);
        ProgressBar1->setValue(pos);
        ProgressBar1->setUpdatesEnabled(true);
    }
    KeepAlive(false);
}

TWorkBar::Answer TWorkBar::Ask(int messageFirst, int index, bool show) {
    if (!show) return Answer::Go;
    // A silent inverter is told as such; "incorrect" is kept for a reply that did
    // not fit.
    const int first = messageFirst == 9 && ReplyTimedOut ? 105 : messageFirst;
    return AskAbout(Msg(first) + QLatin1Char('\n') + Msg(messageFirst == 9 ? 40 : 81) + QLatin1Char(' ') +
                    RowName(index));
}

TWorkBar::Answer TWorkBar::AskAbout(const QString& what) {
    const QString text = what + QStringLiteral("\n\n") + Msg(41) + QLatin1Char('\n') + Msg(42) + QLatin1Char('\n') +
                         Msg(43);
    const ui::MsgResult a = ui::messageBox(text, Msg(0), ui::MsgIcon::Warning, ui::MsgButtons::AbortRetryIgnore);
    ui::processMessages();
    if (a == ui::MsgResult::Abort) return Answer::Abort;
    if (a == ui::MsgResult::Retry) return Answer::Retry;
    return Answer::Go;
}

void TWorkBar::Abort() {
    ResultAllowed = false;
    running_ = false;
    Button1->setEnabled(false);
    done(QDialog::Rejected);  // the buttons stay disabled until the next showing
}

void TWorkBar::Finish() {
    running_ = false;
    done(QDialog::Accepted);
    StBtn->setEnabled(true);
    Button1->setEnabled(true);
}

void TWorkBar::AutoSave(bool needed) {
    // A run with rows not transferred, failed or never reached, leaves its record.
    // A failed save is reported by the result window; the run still ends normally.
    if (needed && options_.autoSaveResult() && ResultForm1) ResultForm1->Button2Click();
}

QString TWorkBar::RowName(int index) const {
    const QString title = ParaCell(PD_FTitle, index);
    return title.isEmpty() ? ParaCell(PD_ComNo, index) : title;
}

QString TWorkBar::RowFunction(int index) const {
    const QString title = ParaCell(PD_FTitle, index);
    const bool maintenanceRow = title.isEmpty() || (title.size() >= 2 && title[1] == QLatin1Char('b'));
    if (maintenanceRow && !Parameters->MainteFlug->isChecked()) return BuffText;
    return ParaCell(PD_FName, index);
}

QString TWorkBar::ErrorLine(int index) const { return ResultErrorLine(RowName(index), RowFunction(index)); }

void TWorkBar::AppendErrorLines(std::vector<int>& rows, const std::function<void(const QString&)>& append) const {
    // A row the line withdrew is given up after rows read later have failed:
    // the list goes by row, whatever order the rows were given up in.
    std::stable_sort(rows.begin(), rows.end());
    for (const int r : rows) append(ErrorLine(r));
    rows.clear();
}

QString TWorkBar::DifferenceLine(int index, qint64 inverterValue, qint64 fileValue) const {
    const std::optional<double> mul = value_format::ParseNumber(ParaCell(PD_Mul, index).trimmed());
    const double scale = mul && *mul != 0 ? *mul : 1.0;
    const QString tmul = ParaCell(PD_TMul, index);
    return ResultDifferenceLine(RowName(index), value_format::FormatDisplay(double(inverterValue) / scale, tmul, DecimalComma),
                                value_format::FormatDisplay(double(fileValue) / scale, tmul, DecimalComma),
                                RowFunction(index));
}

TWorkBar::Step TWorkBar::ReadRows(const std::vector<int>& rows, bool first, int next, Values& values,
                                  const std::function<void(int)>& listError) {
    qlink::LinkSession* session = RSset ? &RSset->Session() : nullptr;
    table::ReadRun run = session ? table::ReadRun(table::RunLinkOf(*session)) : table::ReadRun();
    int under = next - 1;  // the row of the run's own loop under way
    // One row's read with its box; a row read again because the line withdrew
    // its value leaves the run past the row under way at a stop.
    const auto readRow = [&](int i, bool again) -> Step {
        const int stopAt = again ? under + 1 : i;
        for (;;) {
            const quint32 reply = transfer(i, ValueCell(UP_Value, i), "R");
            if (StoppedDuring(stopAt) || LineGoneAt(stopAt)) {
                values[i].reset();
                return Step::Stop;
            }
            if (!CommError) {
                values[i] = keepByRow(reply, i);
                markDone(i);
                run.taken(i);
                if (!again && first) Progress(i);
                return Step::Next;
            }
            values[i].reset();
            markFailed(i);
            if (!again && first) Progress(i);
            const Answer a = Ask(9, i, options_.showCommError);
            if (a == Answer::Abort) return Step::Abort;
            if (a == Answer::Retry) continue;
            ++errors_;
            listError(i);
            return Step::Next;
        }
    };
    const auto readAgain = [&](std::vector<int> again) {
        while (!again.empty()) {
            for (int r : again)
                if (const Step s = readRow(r, true); s != Step::Next) return s;
            again = run.again();
        }
        return Step::Next;
    };
    // A value the line did not let count is never kept: the row is failed and listed.
    const auto giveUp = [&](int r) {
        if (!values[r]) return;
        values[r].reset();
        markFailed(r);
        ++errors_;
        listError(r);
    };

    Step step = Step::Next;
    for (int i : rows) {
        if (stop_.isRequested()) {
            stoppedAt_ = first ? i : next;
            step = Step::Stop;
            break;
        }
        under = first ? i : next - 1;
        step = readRow(i, false);
        if (step == Step::Next) step = readAgain(run.again());
        if (step != Step::Next) break;
    }
    if (step == Step::Abort) return step;
    // The values count once the run's closing proof has come; a stopped run still
    // proves what it read (one transaction), without reading anything again.
    if (!lineGone_) {
        const bool stopped = step == Step::Stop;
        if (stopped && session) session->setWaitStop(nullptr);
        std::vector<int> again = run.close();
        if (stopped) {
            for (int r : again) giveUp(r);
        } else {
            while (!again.empty() && step == Step::Next) {
                step = readAgain(again);
                again = step == Step::Next ? run.close() : std::vector<int>{};
            }
        }
        if (stopped && session) session->setWaitStop(&stop_);
        if (step == Step::Abort) return step;
    }
    run.giveUpRest();
    for (int r : run.takeGivenUp()) giveUp(r);
    return step;
}

void TWorkBar::RunImport() {
    SetRunningText(Msg(38));
    TResultForm1* result = ResultForm1;
    if (result) result->AppendLine(Info1Text);
    const int last = std::min(CommRange, MaxParameters - 1);
    Values read(std::max(last + 1, 0));
    std::vector<int> failed;
    const auto listError = [&failed](int i) { failed.push_back(i); };
    const Step step = ReadRows(RowsUpTo(last), true, 0, read, listError);
    if (result) AppendErrorLines(failed, [result](const QString& line) { result->AppendLine(line); });
    if (step == Step::Abort) return Abort();

    // A stopped run writes back the rows it handled; the others keep their values.
    // A row that cannot be read keeps the value the table holds (the person's
    // own, which the failed flag marks as not read); only a row without a value
    // takes its shipment value, so that every row has one to export.
    const int handled = stoppedAt_ < 0 ? last : stoppedAt_ - 1;
    {
        ParaStore::Batch batch(*Parameters->Store, ParaStore::Values);
        for (int i = 0; i <= handled; ++i) {
            const qint64 value = read[i] ? *read[i] : keepByRow(failedRowValue(i), i);
            setValue(UP_Value, i, QString::number(value));
            if (Parameter) Parameter->CheckChanged(ParaCell(PD_ComNo, i), double(value));
        }
    }

    // The older model keeps a setting that its CPU version below 300 does not have.
    if (SelInverter.Type == QLatin1String("KRD9") && stoppedAt_ < 0) {
        const int cpu = FindParaIndex("FE08");
        if (cpu >= 0) {
            const quint32 reply = transfer(cpu, ValueCell(UP_Value, cpu), "R");
            table::ReadRun run = RSset ? table::ReadRun(table::RunLinkOf(RSset->Session())) : table::ReadRun();
            if (!CommError && !TransferStopped) run.taken(cpu);
            const bool counts = !CommError && !TransferStopped && run.close().empty();
            run.giveUpRest();
            if (counts && run.takeGivenUp().empty()) {
                const qint64 version = qint32(reply);
                setValue(UP_Value, cpu, QString::number(version));
                const int dependent = FindParaIndex("0630");
                if (version < 300 && dependent >= 0) setValue(UP_Value, dependent, QStringLiteral("0"));
            }
        }
    }

    // Every row read: the table holds the inverter's values and no edit of them.
    if (errors_ == 0 && stoppedAt_ < 0) UnsavedEdits.clear();
    if (errors_ == 0 && result) result->AppendLine(Info3Text);
    ListNotDone(last, [](int) { return true; });
    AutoSave(errors_ > 0 || Stopped());
    Finish();
}

void TWorkBar::RunExport() {
    SetRunningText(Msg(39));
    TResultForm1* result = ResultForm1;
    if (result) result->AppendLine(Info1Text);
    const int last = std::min(CommRange, MaxParameters - 1);
    const auto sent = [this](int i) {
        // A value the inverter does not hold yet is sent as a changed one, also
        // where it equals its shipment value.
        if (options_.exportChangedOnly && ValueCell(UP_ChangeIndex, i) == QLatin1String("0") &&
            ValueCell(UP_WriteIndex, i) != QLatin1String("1"))
            return false;
        return ParaCell(PD_Flag, i) != QLatin1String("1");  // "1": not writable
    };
    for (int i = 0; i <= last && stoppedAt_ < 0; ++i) {
        if (!sent(i)) continue;
        if (stop_.isRequested()) {
            stoppedAt_ = i;
            break;
        }
        const char* command = ParaCell(PD_Memory, i).trimmed() == QLatin1String("RAM") ? "P"
                              : options_.exportToEeprom                                ? "W"
                                                                                       : "P";
        for (;;) {
            const QString valueText = ValueCell(UP_Value, i);
            const quint32 echo = transfer(i, valueText, command);
            if (StoppedDuring(i) || LineGoneAt(i)) break;
            // The echo is what the inverter kept: a refused write echoes the old value.
            const std::optional<qint64> wanted = wholeNumber(valueText);
            const bool ok = !CommError && wanted && keepByRow(echo, i) == *wanted;
            if (ok) {
                markDone(i);
                UnsavedEdits.taken(i);
                setValue(UP_WriteIndex, i, QStringLiteral("0"));
                setValue(UP_CommErrIndex, i, QStringLiteral("0"));
                Progress(i);
                break;
            }
            markFailed(i);
            Progress(i);
            // A value the protocol cannot carry is no line fault: it is told whatever
            // the option says, since the row would otherwise pass for one.
            const Answer a = CommError && ValueRefused ? AskAbout(RefusedValueText(i))
                                                       : Ask(9, i, options_.showCommError);
            if (a == Answer::Abort) return Abort();
            if (a == Answer::Retry) continue;
            ++errors_;
            if (result) result->AppendLine(ErrorLine(i));
            break;
        }
    }
    // Every value the inverter did not hold went there.
    if (errors_ == 0 && stoppedAt_ < 0) UnsavedEdits.clear();
    if (errors_ == 0 && result) result->AppendLine(Info3Text);
    ListNotDone(last, sent);
    AutoSave(errors_ > 0 || Stopped());
    Finish();
}

void TWorkBar::RunCompare() {
    SetRunningText(Msg(79));
    TResultForm1* result = ResultForm1;
    if (result) {
        result->AppendLine(Info2Text);
        result->AppendLine(ResultHeader);
        result->AppendBuffLine(Info1Text);
    }
    const int last = std::min(CommRange, MaxParameters - 1);
    Values read(std::max(last + 1, 0));
    std::vector<int> failed;
    const auto listError = [&failed](int i) { failed.push_back(i); };
    const auto listErrors = [this, result, &failed] {
        if (result) AppendErrorLines(failed, [result](const QString& line) { result->AppendBuffLine(line); });
    };
    // The values are compared once they count: a difference is told about the
    // inverter's own value, never one the line withdrew.
    if (ReadRows(RowsUpTo(last), true, 0, read, listError) == Step::Abort) {
        listErrors();
        return Abort();
    }
    const int handled = stoppedAt_ < 0 ? last : stoppedAt_ - 1;
    for (int i = 0; i <= handled; ++i) {
        while (read[i]) {
            const qint64 inverter = *read[i];
            const qint64 file = store::Clamped<qint64>(value_format::LeadingInteger(ValueCell(UP_Value, i)));
            if (inverter == file) {
                markDone(i);
                break;
            }
            const Answer a = Ask(80, i, options_.showCompareMessage);
            if (a == Answer::Abort) {
                listErrors();
                return Abort();
            }
            if (a == Answer::Retry) {
                // Read again as a run of its own; a failure is listed there.
                const Step step = ReadRows({i}, false, handled + 1, read, listError);
                if (step == Step::Abort) {
                    listErrors();
                    return Abort();
                }
                continue;
            }
            ++differences_;
            if (result) result->AppendLine(DifferenceLine(i, inverter, file));
            break;
        }
    }
    listErrors();
    if (result) {
        if (differences_ == 0) result->AppendLine(Info3Text);
        if (errors_ == 0) result->AppendBuffLine(Info3Text);
        // The error list follows after an empty line.
        result->AppendLine(QString());
        for (const QString& line : result->ResultBuff->toPlainText().split(QLatin1Char('\n')))
            result->AppendLine(line);
    }
    ListNotDone(last, [](int) { return true; });
    AutoSave(errors_ > 0 || differences_ > 0 || Stopped());
    Finish();
}

}  // namespace connection
