// The PID dialog's Set: what it writes in which order, and the checks it runs
// before its first write (the arithmetic is pid_signals').
#include <QApplication>

#include "settings/advanced/pid_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "terminals/analog_modes.h"
#include "terminals/terminal_setting.h"

using table::TypedNumber;

namespace settings {

// Declares the order of Set's writes. The lambdas read set_ when they run, not when they are
// declared, so they pick up what CheckOwnEntries worked out for that Set. pointWrite yields no
// write when its input has no position or the point has no value.
void TAdvPIDSet::DeclarePlan() {
    const auto pointWrite = [this](bool feedback, int k) {
        return [this, feedback, k]() -> std::optional<ParaWrite> {
            const int pos = feedback ? set_.feedbackPos : set_.processPos;
            const std::optional<double> raw = (feedback ? set_.feedbackRaw : set_.processRaw)[k];
            if (pos < 0 || !raw) return std::nullopt;
            return ParaWrite{PointsOf(pos)[k]->index, *raw};
        };
    };
    // fh_ appears twice under opposite conditions: maximumFirst puts FH before the characteristic
    // points, otherwise it follows 0360 but still comes before UL and LL. UL goes before LL
    // because LL's own high limit is UL.
    Plan()
        .run([this] {
            if (set_.processPos >= 0 && !ModeKind(set_.processPos).isEmpty())
                terminals::RunAnalogModes().writeAnalogContactMode(Online, QStringLiteral("W"), ListText(PRTBcob),
                                                                   ModeKind(set_.processPos), QStringLiteral("-"));
        })
        .run([this] {
            if (set_.feedbackPos >= 0 && !ModeKind(set_.feedbackPos).isEmpty())
                terminals::RunAnalogModes().writeAnalogContactMode(Online, QStringLiteral("W"), ListText(FBTBcob),
                                                                   ModeKind(set_.feedbackPos), QStringLiteral("-"));
        })
        .value(*f003_, [] { return std::optional<double>(0); })
        .onlyIf([this] {
            // 0003 is set to 0 only after a Yes here; without askRunMode the step is skipped and
            // no question appears.
            if (!set_.askRunMode) return false;
            const ui::MsgResult r = ui::messageBox(store::Msg(69) + "\n" + store::Msg(70), store::MsgCaption,
                                                   ui::MsgIcon::Warning, ui::MsgButtons::YesNo);
            // Lets pending events run, so the closed box is cleared from the screen before the
            // writes go on.
            QApplication::processEvents();
            return r == ui::MsgResult::Yes;
        })
        .value(*f004_, [this] { return set_.f004; })
        .values({fh_})
        .onlyIf([this] { return set_.maximumFirst; })
        .write(pointWrite(false, 0))
        .write(pointWrite(false, 1))
        .write(pointWrite(false, 2))
        .write(pointWrite(false, 3))
        .write(pointWrite(true, 0))
        .write(pointWrite(true, 1))
        .write(pointWrite(true, 2))
        .write(pointWrite(true, 3))
        .value(*f109_, [this] { return set_.f109; })
        .value(*f360_, [this] { return set_.f360; })
        .values({fh_})
        .onlyIf([this] { return !set_.maximumFirst; })
        .values({ul_, ul2_})
        .values({ll_, ll2_})
        .value(*acc_)
        .value(*dec_)
        .values({p_, pT_})
        .values({i_, iT1_, iT2_})
        .values({d_, dT_});
}


// Collects entries, held values and type flags into one record, has Work judge them and stores its
// values in set_, which the plan reads afterwards. A refusal shows its message and returns false;
// true lets the Set go on.
bool TAdvPIDSet::CheckOwnEntries() {
    const auto number = [](const QLineEdit* e) { return TypedNumber(e->text()).value_or(0); };
    // The limits as held (what Set writes to 0012 and 0013), not as shown with
    // one decimal: the characteristics end where the limits do.
    const auto held = [&number](const EditBound* b) { return b->held().value_or(number(b->edit)); };
    pid_signals::Entries e;
    e.pid = f360cb->isChecked();
    e.switchEnabled = f360cb->isEnabled();
    e.pr1 = number(PR1Disp);
    e.pr2 = number(PR2Disp);
    e.fb1 = number(FB1Disp);
    e.fb2 = number(FB2Disp);
    e.fbs1 = number(FBS1Disp);
    e.fbs2 = number(FBS2Disp);
    e.ul = held(ul_);
    e.ll = held(ll_);
    e.ulScale = ul_->scale;
    e.llScale = ll_->scale;
    e.fmodP = FmodP;
    e.fmodV = FmodV;
    e.sourceEnabled = ComboBox1->isEnabled();
    e.sourceItem = ComboBox1->currentIndex();
    e.processTerminalItem = ProcessTerminalItem;
    e.processEnabled = PRTBcob->isEnabled();
    e.processPos = SignalPosition(PRTBcob);
    e.feedbackEnabled = FBTBcob->isEnabled();
    e.feedbackChosen = FBTBcob->currentIndex() >= 0;
    e.feedbackPos = SignalPosition(FBTBcob);
    e.reverse = CheckBox4->isChecked();
    // Points whose controls are still as shown are passed on as held, so that they need not be
    // worked out again from rounded entries.
    e.processKept = KeptPoints(false, e.processPos);
    e.feedbackKept = KeptPoints(true, e.feedbackPos);
    e.feedbackAsShown = feedbackSignals_->keptAsShown();
    e.sourceAsShown = processSignals_->keptAsShown();
    for (int k = 0; k < 12; ++k) e.pointScales[k] = points_[k]->scale;
    e.inputCodes = InputCodes();
    e.writesInput = FlugF109 && f109_->present();
    e.flugF360 = FlugF360;
    if (f003_->present()) e.runMode = f003_->raw;
    // An absent or unread maximum stays unset, which keeps it distinct from a held 0. The maximum
    // to write is filled in only when FH is due to be written.
    if (fh_->present() && !fh_->unreadNow()) e.heldMaximum = fh_->raw;
    if (fh_->writes()) e.maximum = fh_->rawToWrite();

    const pid_signals::Outcome out = pid_signals::Work(e);
    set_ = out.values;
    // Tab 1 is brought up first because the focus goes to one of its controls. A disabled control
    // gets no focus, but the message still appears.
    const auto refuse = [this](int message, QWidget* focus) {
        PageControl1->setCurrentWidget(TabSheet1);
        if (focus && focus->isEnabled()) focus->setFocus();
        ui::messageBox(store::Msg(message), store::MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return false;
    };
    using pid_signals::Refusal;
    switch (out.refusal) {
    case Refusal::None: return true;
    case Refusal::SameProcessValues: return refuse(52, PR1Disp);
    // Nothing was typed wrong: the box names what is missing.
    case Refusal::NoFeedbackInput: return refuse(106, FBTBcob);
    case Refusal::SameFeedbackValues: return refuse(52, FB1Disp);
    case Refusal::SameSpan: return refuse(52, FBS2Disp);
    case Refusal::NoMargin: return refuse(66, PR2Disp);
    case Refusal::SharedPoints:
        ui::fieldBox(FBTBcob, store::Msg(100) + ListText(FBTBcob) + store::Msg(101), store::MsgCaption,
                     ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return false;
    case Refusal::LowSignalOutside: return refuse(63, FB1Disp);
    case Refusal::HighSignalOutside: return refuse(63, FB2Disp);
    }
    // Reached only by a value outside the listed refusals; it refuses too, so nothing is written.
    return false;
}

// The remembered entries are stored only if the Set flag was up before the base closed the dialog
// and is still up afterwards.
void TAdvPIDSet::done(int result) {
    const bool afterSet = table::SetDoneFlag;
    TSettingDialog::done(result);
    // The base may leave the dialog open. The visit must then go on, since its mode choices are
    // still in use.
    if (isVisible()) return;
    // Closed: the modes its Set wrote are held; any other choice goes.
    visit_.end();
    if (afterSet && table::SetDoneFlag) WriteRemembered();
}

}  // namespace settings
