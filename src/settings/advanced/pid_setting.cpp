/*
 * Runs the PID dialog: it binds parameters to controls, loads the type's lists, shows the held
 * values and keeps the controls consistent while they are edited. Showing decodes 0360 and 0004,
 * lets remembered entries fill what these leave open, and then lays the sensor's span on the
 * points held. Each input is handled by its signal position, which selects its four points, its
 * units and its codes. ShowDone separates showing from use: until it is set, the change handlers
 * ask nothing and record no mode choice. Spinner positions, shown texts and hidden edits follow
 * one another through signals, so the order of assignments matters.
 */
#include "settings/advanced/pid_setting.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/ini_file.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "terminals/analog_modes.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/help_viewer.h"
#include "ui/message_box.h"

using table::TypedNumber;
using terminals::FontMark;
namespace pd = settings::pid_diagram;

namespace settings {

// Set when the dialog is about to show and cleared by the destructor, so it is null until the
// first showing.
TAdvPIDSet* AdvPIDSet = nullptr;

namespace {

const terminals::TerminalVocabulary* vocabulary() {
    return &terminals::RunVocabulary();
}

// An index into this list is the signal position used throughout the dialog: it must agree with
// the order of InputCodes and with the item order of the unit lists ComboBox2, ComboBox3 and
// ComboBox4.
QStringList freqSignals() {
    const auto* v = vocabulary();
    return v ? v->FreqSig1 : QStringList();
}


// The name of the I-type or V-type analog terminal; empty when the type has none.
QString analogName(bool iType) {
    const auto* v = vocabulary();
    const QString n = v ? (iType ? v->IValTB : v->VValTB) : QString();
    return n == QLatin1String("-") ? QString() : n;
}

using pid_inputs::Names;

void enable(std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws) w->setEnabled(on);
}

}  // namespace

// The components are built first because the bindings take pointers to them. Many lambdas made
// here capture this and read members that are filled further down; that works because they run
// later, once the constructor has assigned those members.
TAdvPIDSet::TAdvPIDSet(QWidget* owner) : TSettingDialog(owner, "AdvPIDSet") {
    BuildComponents();
    ConnectReactions();
    CheckAllEntries = true;
    // Replaces the base's showing for the frequencies, since ShowFrequencies fills them in a fixed
    // order with linked spinner ends.
    const auto shownByDialog = [](Bound&) {};
    const auto never = [] { return false; };

    // Values the dialog shows and works out itself; the plan writes them.
    f003_ = &Bind<ValueBound>("0003");
    f003_->disables({}).writeWhen(never);
    f004_ = &Bind<ValueBound>("0004");
    f004_->disables({Label4, ComboBox1}).writeWhen(never);
    f360_ = &Bind<ValueBound>("0360");
    // A code that names no feedback input (or a switch value other than 1) stays
    // while the PID box and the feedback input are as shown.
    f360_->disables({f360cb}).writeWhen(never).keptWhileAsShown({f360cb, FBTBcob});
    f109_ = &Bind<ValueBound>("0109");
    f109_->disables({}).writeWhen(never).notRead();
    // Three groups of four, each in the order signal 1, frequency 1, signal 2, frequency 2.
    // PointsOf relies on this: group 1 starts at index 4, which is 0210.
    const char* pointNos[12] = {"0201", "0202", "0203", "0204", "0210", "0211",
                                "0212", "0213", "0216", "0217", "0218", "0219"};
    for (int k = 0; k < 12; ++k) {
        points_[k] = &Bind<ValueBound>(QString::fromLatin1(pointNos[k]));
        points_[k]->disables({}).writeWhen(never);
    }
    // An input's four points are one line: they keep what the inverter holds
    // (another visit's terminal dialog may have moved any of them) while what
    // they are worked out from is as shown, so an edit writes the held line
    // changed by that edit alone. The signal points follow the source (the
    // process input's span 0 % to 100 %) or the sensor's description and the
    // process range (the feedback's); signal points worked out write the whole
    // line from the controls. The frequency points follow the limits and, for
    // the feedback, the direction.
    processSignals_ = &Bind<ShownControls>(QList<QWidget*>{f360cb, ComboBox1, PRTBcob});
    feedbackSignals_ = &Bind<ShownControls>(QList<QWidget*>{f360cb, FBTBcob, FBS1Disp, FBS1ud, FBS2Disp, FBS2ud,
                                                            FB1Disp, FB1ud, FB2Disp, FB2ud, PR1Disp, PR1ud, PR2Disp,
                                                            PR2ud});
    limits_ = &Bind<ShownControls>(QList<QWidget*>{llDisp, llud, llDisp2, llud2, ulDisp, ulud, ulDisp2, ulud2});
    direction_ = &Bind<ShownControls>(QList<QWidget*>{CheckBox4});

    // The operating frequencies: each limit on both tabs, FH only on tab 2.
    fh_ = &Bind<EditBound>("0011", fhDisp, fhud, fhDmy).decimals(1).positionFactor(10).maxFromLimit();
    fh_->disables({Label11, fhDisp, fhud, Label34}).showWith(shownByDialog);
    // FH may be written from tab 2 or because PID is on, where tab 1 can change UL and so raise FH
    // while the FH edit itself is disabled.
    fh_->writeWhen([this] { return fhDisp->isEnabled() || f360cb->isChecked(); });
    // FH is checked against 0011's own limits as Set writes it, to its tenth.
    fh_->rangeAtCheck([this] {
        // Where the inverter's own limit could not be read, the spinner's end stands in. Its
        // positions are tenths, so 4000 means 400.0.
        const std::optional<double> low = table::Io().LowLimit(fh_->index), high = FhLimit();
        return std::pair{low ? *low / fh_->scale : fhud->minimum() * 0.1, high ? *high : fhud->maximum() * 0.1};
    });
    // A text that showing raised to 1.1 × UL is written as shown.
    fh_->valueWith([this]() -> std::optional<double> {
        // An untouched FH goes out with its full held value rather than the one decimal shown. The
        // exception is a text that showing has raised, which must be read from the edit.
        if (!fhRaised_ && fh_->untouched()) return fh_->display();
        return TypedNumber(fhDisp->text());
    });
    // A limit is checked as Set writes it (to its tenth) against its spinner's
    // range and never below its own low limit, which the inverter would refuse.
    // UL's spinner ends where the FH it raises is admitted. LL's own high limit
    // is UL, as the inverter holds it when Set writes 0013: the UL Set writes
    // just before, exactly as held where the person left it, so a tenth rounded
    // up past it is refused at entry rather than by the inverter.
    const auto spinnerRange = [this](const EditBound* b) {
        return [this, b] {
            // Read at check time, not when bound, because both the spinner's range and UL change
            // while the dialog is open.
            const std::optional<double> low = table::Io().LowLimit(b->index);
            return pid_frequencies::EntryRange(b->upDown->minimum(), b->upDown->maximum(),
                                               low ? std::optional(*low / b->scale) : std::nullopt,
                                               b == ll_ || b == ll2_ ? UpperAtLower() : std::nullopt);
        };
    };
    ul_ = &Bind<EditBound>("0012", ulDisp, ulud, ulDmy).decimals(1).positionFactor(10);
    ul_->rangeAtCheck(spinnerRange(ul_));
    ul_->disables({ulDisp, ulud, Label9, ulDisp2, ulud2}).showWith(shownByDialog);
    // The second edit of the same parameter on tab 2. Its disables list is empty because ul_
    // already names the widgets of both edits.
    ul2_ = &Bind<EditBound>("0012", ulDisp2, ulud2, ulDmy2).decimals(1).positionFactor(10);
    ul2_->rangeAtCheck(spinnerRange(ul2_));
    ul2_->sameAs(*ul_).disables({}).showWith(shownByDialog);
    ll_ = &Bind<EditBound>("0013", llDisp, llud, llDmy).decimals(1).positionFactor(10);
    ll_->rangeAtCheck(spinnerRange(ll_));
    ll_->disables({llDisp, llud, Label10, llDisp2, llud2}).showWith(shownByDialog);
    ll2_ = &Bind<EditBound>("0013", llDisp2, llud2, llDmy2).decimals(1).positionFactor(10);
    ll2_->rangeAtCheck(spinnerRange(ll2_));
    ll2_->sameAs(*ll_).disables({}).showWith(shownByDialog);

    acc_ = &Bind<TimeBound>("0009", accDisp, accud, accDmy);
    acc_->disables({Label3, accDisp, accud});
    dec_ = &Bind<TimeBound>("0010", decDisp, decud, decDmy);
    dec_->disables({Label5, decDisp, decud});

    // The gains, mirrored on the avoiding-trouble tab.
    const auto gain = [this](const char* comNo, QLineEdit* e, ui::UpDown* u, QLineEdit* h, double absent) {
        // Positions count hundredths, so a gain of 0.10 stands at position 10. The last argument
        // is the value used for a type without the parameter.
        return &Bind<EditBound>(QString::fromLatin1(comNo), e, u, h).decimals(2).positionFactor(100).whenAbsent(absent);
    };
    p_ = gain("0362", f362Disp, f362ud, f362Dmy, 0.10);
    p_->disables({Label6, f362Disp, f362ud, Label36, f362DispT, f362udT});
    pT_ = gain("0362", f362DispT, f362udT, f362DmyT, 0.10);
    pT_->sameAs(*p_).disables({});
    i_ = gain("0363", f363Disp, f363ud, f363Dmy, 0.10);
    i_->disables({Label22, f363Disp, f363ud, Label35, f363DispT1, f363udT1, Label37, f363DispT2, f363udT2});
    iT1_ = gain("0363", f363DispT1, f363udT1, f363DmyT1, 0.10);
    iT1_->sameAs(*i_).disables({});
    iT2_ = gain("0363", f363DispT2, f363udT2, f363DmyT2, 0.10);
    iT2_->sameAs(*i_).disables({});
    // Both I edits of tab 3 stand for one write.
    iT2_->writeWhen([this] { return f363DispT2->isEnabled() && !f363DispT1->isEnabled(); });
    d_ = gain("0366", f366Disp, f366ud, f366Dmy, 0.0);
    d_->disables({Label7, f366Disp, f366ud, Label38, f366DispT, f366udT});
    dT_ = gain("0366", f366DispT, f366udT, f366DmyT, 0.0);
    dT_->sameAs(*d_).disables({});

    // The entries that are no parameter of their own.
    // A lower process value taken above the upper one takes the upper one along.
    Bind<CheckedEdit>(PR1Disp, [this](bool report) { return !report || PR1DispExit(); }, PR1ud).onChange([this] {
        const std::optional<double> lower = TypedNumber(PR1Disp->text()), upper = TypedNumber(PR2Disp->text());
        if (lower && upper && *lower > *upper) {
            PR2Disp->setText(PR1Disp->text());
            PR2ud->setPosition(PR1ud->position());
        }
    });
    // Without report the check accepts the text unjudged. With it, the exit method judges the
    // text, shows the message on a refusal and, on success, also moves the spinner and rewrites
    // the text.
    Bind<CheckedEdit>(PR2Disp, [this](bool report) { return !report || PR2DispExit(); }, PR2ud);
    Bind<CheckedEdit>(FB1Disp, [this](bool report) { return !report || FBDispExit(FB1Disp); }, FB1ud);
    Bind<CheckedEdit>(FB2Disp, [this](bool report) { return !report || FBDispExit(FB2Disp); }, FB2ud);
    Bind<CheckedEdit>(FBS1Disp, [this](bool report) { return !report || FBSDispExit(FBS1Disp); }, FBS1ud);
    Bind<CheckedEdit>(FBS2Disp, [this](bool report) { return !report || FBSDispExit(FBS2Disp); }, FBS2ud);

    // What a taken entry or step does beyond its own edits (the twins follow
    // through the base); a refused entry changes nothing.
    for (EditBound* b : {ll_, ll2_}) b->onChange([this, b] { llCmnEdit->setText(b->edit->text()); });
    for (EditBound* b : {ul_, ul2_}) b->onChange([this, b] { ulTaken(b); });
    fh_->onChange([this] { fhTaken(); });
    for (EditBound* g : {p_, pT_}) g->onChange([this, g] { f362CmnEdit->setText(g->edit->text()); });
    for (EditBound* g : {i_, iT1_, iT2_}) g->onChange([this, g] { f363CmnEdit->setText(g->edit->text()); });
    for (EditBound* g : {d_, dT_}) g->onChange([this, g] { f366CmnEdit->setText(g->edit->text()); });

    // Comes after the bindings, because the plan and the enabling rules dereference the pointers
    // assigned above.
    DeclarePlan();
    DeclareEnabling();
    UseButtons(BtnSet);
    UseHelpContext(37);
    DeclareCaptions();
    FormCreate();
}

TAdvPIDSet::~TAdvPIDSet() {
    // Another instance may have been shown since; its pointer must then survive this one's end.
    if (AdvPIDSet == this) AdvPIDSet = nullptr;
}

// Chooses an item without raising a signal, so a caller that needs the dependent labels or
// enabling must call the matching change method itself. An index outside the list clears the
// choice instead of keeping the old one.
void TAdvPIDSet::choose(QComboBox* c, int item) {
    const QSignalBlocker quiet(c);
    c->setCurrentIndex(item >= 0 && item < c->count() ? item : -1);
}

// ---- The form

void TAdvPIDSet::ConnectReactions() {
    // clicked and activated fire on user action but not on setChecked or setCurrentIndex. Showing
    // can therefore set these controls freely, and calls the handlers itself where their effect is
    // wanted.
    connect(f360cb, &QCheckBox::clicked, this, [this] { f360cbClick(); });
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    connect(PRTBcob, &QComboBox::activated, this, [this](int) { PRTBcobChange(); });
    connect(FBTBcob, &QComboBox::activated, this, [this](int) { FBTBcobChange(); });
    // This list also takes typed text, so the reaction follows the text rather than the chosen
    // item. It fires on changes made by code too, hence the signal blockers where code fills the
    // list.
    connect(ComboBox7, &QComboBox::currentTextChanged, this, [this](const QString&) { ComboBox7Change(); });
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) connect(box, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });

    for (auto [dmy, disp] : {std::pair{PR1Dmy, PR1Disp}, std::pair{PR2Dmy, PR2Disp}, std::pair{FB1Dmy, FB1Disp},
                             std::pair{FB2Dmy, FB2Disp}}) {
        QLineEdit* shown = disp;
        QLineEdit* hidden = dmy;
        connect(hidden, &QLineEdit::textChanged, this, [this, shown, hidden] {
            bool ok = false;
            // The hidden edit holds the spinner's position. ValueZero is the position of 0.0, so
            // ValueZero + 125 shows as 12.5 and ValueZero - 5 as -0.5; a text that is no whole
            // number changes nothing.
            const int n = hidden->text().toInt(&ok);
            if (!ok) return;
            shown->setText(EditText((n - ValueZero) * 0.1, 1));
            // The lower process value stays at or below the upper one.
            if (hidden == PR1Dmy && PR2ud->position() < PR1ud->position()) PR2ud->setPosition(PR1ud->position());
            // Moving the other spinner to the same position makes its own test false, so the two
            // reactions do not chase each other.
            if (hidden == PR2Dmy && PR2ud->position() < PR1ud->position()) PR1ud->setPosition(PR2ud->position());
        });
    }
    connect(FBS1Dmy, &QLineEdit::textChanged, this, [this] { SpanMoved(false); });
    connect(FBS2Dmy, &QLineEdit::textChanged, this, [this] { SpanMoved(true); });

    // A spinner clicked lights its path and takes the focus to its edit.
    const auto clicked = [this](ui::UpDown* u, QLineEdit* e, std::optional<pd::Path> path) {
        // Focus goes to an enabled edit only; the path is lit either way.
        connect(u, &ui::UpDown::clicked, this, [this, e, path](bool) {
            if (path) Highlight(*path, true);
            if (e->isEnabled()) e->setFocus();
        });
    };
    clicked(llud, llDisp, pd::Path::Frequency);
    clicked(ulud, ulDisp, pd::Path::Frequency);
    clicked(PR1ud, PR1Disp, pd::Path::Process);
    clicked(PR2ud, PR2Disp, pd::Path::Process);
    clicked(FB1ud, FB1Disp, pd::Path::Feedback);
    clicked(FB2ud, FB2Disp, pd::Path::Feedback);
    clicked(FBS1ud, FBS1Disp, pd::Path::Feedback);
    clicked(FBS2ud, FBS2Disp, pd::Path::Feedback);
    // The diagram's path of the control with the focus is red; an edit left
    // with an accepted entry turns it black again, a refused one keeps it.
    const auto mark = [this](std::initializer_list<QWidget*> controls, pd::Path path) {
        for (QWidget* w : controls)
            MarkWhileFocused(w, [this, path](bool focused) {
                if (focused || !table::InputErrorFlag) Highlight(path, focused);
            });
    };
    mark({llDisp, ulDisp}, pd::Path::Frequency);
    mark({ComboBox1, PRTBcob, PR1Disp, PR2Disp, ComboBox7}, pd::Path::Process);
    mark({FBTBcob, FB1Disp, FB2Disp, FBS1Disp, FBS2Disp}, pd::Path::Feedback);
}

void TAdvPIDSet::ApplyLanguage() {
    TSettingDialog::ApplyLanguage();
    // The labels are fitted to their texts after the base has applied the language.
    for (QLabel* l : {Label18, Label19, Label21, Label24, Label27, Label28}) l->adjustSize();
}

// Fills the lists for the current type. The source and caption lists are reloaded in full before
// items are removed, so loading again for another type does not start from an already shortened
// list. The base goes first because the presence of 0360 is asked for below.
void TAdvPIDSet::LoadParameterInfo() {
    TSettingDialog::LoadParameterInfo();
    const platform::IniFile lang(store::LangFile);
    const std::pair<QComboBox*, const char*> lists[] = {{ComboBox1, "Adv6(Items1)"},
                                                        {ComboBox5, "Adv6(Items2)"},
                                                        {ComboBox6, "Adv6(Items3)"},
                                                        {ComboBox7, "Adv6(Items4)"}};
    for (const auto& [c, section] : lists) {
        // Clearing and refilling would otherwise run the list's change reaction on half-filled
        // contents.
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(lang.sectionKeys(QString::fromLatin1(section)));
    }

    const platform::IniFile info(store::TypeIni);
    const QString pi = QStringLiteral("Parameter Info");
    FlugF360 = info.readInteger(pi, "Flug(f360)", 999);
    FlugF109 = info.readBool(pi, "Flug(f109)", false);
    FlugFBTB = info.readInteger(pi, "Flug(FBTB)", 999);
    FlugPID = info.readBool(pi, "Flug(PID)", true);

    // 999 stands for a missing entry in the type's file. The box is usable only if the type has
    // both the parameter and this flag.
    f360cb->setEnabled(f360_->present() && FlugF360 != 999);
    // Depends on the box's enabling set just above: the feedback list is limited to inputs with a
    // code only when 0360 can be set and is not a plain switch. A missing reservation becomes -1,
    // which reserves none.
    const pid_inputs::Lists inputs = pid_inputs::InputLists(freqSignals(), FlugFBTB == 999 ? -1 : FlugFBTB,
                                                            InputCodes(), f360cb->isEnabled() && FlugF360 != 1);
    for (const auto& [c, items] : {std::pair{PRTBcob, &inputs.process}, std::pair{FBTBcob, &inputs.feedback}}) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(*items);
        // With no item chosen the list shows this text, the same one ListText returns for an empty
        // choice.
        c->setPlaceholderText(store::MsgNoMatch);
        c->setCurrentIndex(-1);
    }

    FmodP = info.readInteger(pi, "fmod(P)", 999);
    FmodV = info.readInteger(pi, "fmod(V)", 999);
    const pid_inputs::SourceList source = pid_inputs::SourceItems(ComboBox1->count(), FmodP, FmodV, FlugPID);
    ProcessTerminalItem = source.terminalItem;
    // Each index refers to the list after the earlier removals, so the order must stay: removing
    // index 0 twice takes out the first two items. The first removals also apply to the caption
    // lists, whose items are looked up by the source's index.
    for (int n = 0; n < int(source.removed.size()); ++n) {
        ComboBox1->removeItem(source.removed[n]);
        if (n < source.parallel)
            for (QComboBox* c : {ComboBox5, ComboBox6}) c->removeItem(source.removed[n]);
    }
    for (QComboBox* c : {ComboBox1, ComboBox5, ComboBox6}) choose(c, -1);

    choose(ComboBox7, 0);
    ShowDone = false;
}

// ---- Showing

void TAdvPIDSet::BeforeShow() {
    // The analog terminals' modes as the inverter holds them, for a visit of its
    // own unless another window's is open.
    visit_.begin();
    AdvPIDSet = this;
    ShowDone = false;
    // Any other page number leaves the tab that was last in front.
    if (PIDSetPage == 1) PageControl1->setCurrentWidget(TabSheet1);
    else if (PIDSetPage == 2) PageControl1->setCurrentWidget(TabSheet2);
    else if (PIDSetPage == 3) PageControl1->setCurrentWidget(TabSheet3);
}

// Fills the dialog in a fixed order. 0360 is decoded before the remembered entries, since a held
// input outranks a remembered one, and 0004 before the remembered source for the same reason. The
// span comes after both the input and the remembered values are known. ShowDone is set near the
// end, so the handlers called in between ask no questions and record no mode choice.
void TAdvPIDSet::AfterShow() {
    CheckBox4->setChecked(false);
    // Forgets which input the remembered span belonged to at the last showing;
    // ApplyRememberedFirst sets it again where it fits.
    keptSpanInput_ = -1;
    DecodeFeedback();
    const bool remembered = table::Parameters && table::Parameters->PIDDataLoad->isChecked();
    if (remembered) ApplyRememberedFirst();
    f360cbClick();
    // Must be settled before FBTBcobChange, which reads percentView_ to decide whether the span
    // comes from the input's range or from its points. Remembered values that are equal or missing
    // give no line, so the percent view takes over.
    percentView_ = !remembered || !RememberedGivesLine();
    FBTBcobChange();
    if (percentView_) ShowHeldLineInPercent();
    else FitSpanToHeldPoints();
    // The unit was chosen with signals blocked, so the labels that repeat it are brought up to
    // date here.
    ComboBox7Change();
    DecodeProcess();
    if (remembered) ApplyRememberedSecond();
    ComboBox1Change();
    ShowFrequencies();
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    f362CmnEdit->setText(f362Disp->text());
    f363CmnEdit->setText(f363Disp->text());
    f366CmnEdit->setText(f366Disp->text());
    CheckBox1->setChecked(false);
    llCmnEdit->setText(llDisp->text());
    ulCmnEdit->setText(ulDisp->text());
    ShowDone = true;
    PaintBox1->redraw();
    MarkTerminalColours();
}

void TAdvPIDSet::DecodeFeedback() {
    const pid_inputs::Feedback f = pid_inputs::DecodeFeedback(
        f360_->present() ? std::optional(f360_->raw) : std::nullopt, FlugF360, InputCodes());
    // findText gives -1 when the named input is not in the feedback list, for example because it
    // is reserved for the process value; the list then shows no choice.
    if (!f.keepChoice) choose(FBTBcob, f.named ? FBTBcob->findText(freqSignals().value(f.position)) : -1);
    f360cb->setChecked(f.pid);
    feedbackHeld_ = f.named;
    // Clears the direction of the last showing, which would otherwise stand over the remembered
    // one.
    heldReverse_.reset();
    if (f.named) heldReverse_ = HeldReverse(f.position);
    if (f.named) CheckBox4->setChecked(heldReverse_.value_or(false));
}

std::optional<bool> TAdvPIDSet::HeldReverse(int position) const {
    // Whatever the feedback values shown: it stands over a remembered one.
    if (!pd::InputAt(position)) return std::nullopt;
    // Position 3 is RX, the input whose frequency points may be negative and are compared as
    // signed values.
    return pid_lines::HeldReverse(HeldPoints(position), position == 3);
}

void TAdvPIDSet::DecodeProcess() {
    const pid_inputs::Process p = pid_inputs::DecodeProcess(
        f004_->present() ? std::optional(f004_->raw) : std::nullopt, FmodP, FmodV, ComboBox1->count(), InputCodes());
    processHeld_ = p.held;
    // An undecoded source leaves the list as it is, whereas the process input below is cleared
    // when none is named.
    if (p.sourceItem >= 0) choose(ComboBox1, p.sourceItem);
    choose(PRTBcob, p.position >= 0 ? PRTBcob->findText(freqSignals().value(p.position)) : -1);
    // For a terminal source, decoding alone does not settle it: the input must also have been
    // found in the list. Otherwise processHeld_ ends up false even though the code named a
    // terminal.
    if (p.terminal)
        processHeld_ = ComboBox1->currentIndex() >= ProcessTerminalItem && PRTBcob->currentIndex() >= 0;
}

// The order is FH, then UL, then LL. UL's reach is worked out from the spinner end of FH, and LL's
// spinner end is set by ulTaken.
void TAdvPIDSet::ShowFrequencies() {
    // FH first: its spinner's end from 0011's own limit.
    if (!fh_->present()) {
        fhDisp->setText(EditText(80.0, 1));
    } else {
        fh_->limitUpDown();
        // Truncated to the tenth below, so the spinner does not stand above the value held: 60.07
        // gives position 600.
        fhud->setPosition(int(std::trunc(fh_->display() * 10)));
        fhDisp->setText(EditText(fh_->display(), 1));
    }
    // No design constant caps UL: its spinners reach as far as FH may follow.
    const int ulMax = std::max(pid_frequencies::UpperReach(fhud->maximum()),
                               ul_->present() ? int(std::trunc(ul_->display() * 10)) : 0);
    // The end is set before UL is shown, and it is at least the held UL in tenths, so showing a
    // high held value does not cut it down.
    ulud->setMaximum(ulMax);
    ulud2->setMaximum(ulMax);
    if (!ul_->present()) {
        ulDisp->setText(EditText(80.0, 1));
    } else {
        // The spinner at the nearest step, as an entry leaves it; the twin follows.
        ul_->setDisplay(ul_->display());
    }
    // Also covers a type without 0012, where no binding carries the text over to the second edit.
    ulDisp2->setText(ulDisp->text());
    if (ul_->present()) ulTaken(ul_);
    if (!ll_->present()) {
        llDisp->setText(EditText(0.0, 1));
    } else {
        ll_->setDisplay(ll_->display());
    }
    llDisp2->setText(llDisp->text());
    // ulTaken above may have replaced FH's text. A difference from the held value, at one decimal,
    // records this, and the value to write is then read from the edit although nobody touched it.
    fhRaised_ = fh_->present() && fhDisp->text() != EditText(fh_->display(), 1);
}

// Carries a new UL to its dependants: LL comes down with it where needed, the LL spinners end at
// the new bound, and FH's text and range follow. It runs while showing as well as after an entry,
// from either UL edit.
void TAdvPIDSet::ulTaken(const EditBound* b) {
    ulCmnEdit->setText(b->edit->text());
    const pid_frequencies::AfterUpper a = pid_frequencies::UpperTaken(
        b->upDown->position(), llud->position(), fhud->maximum(), TypedNumber(b->edit->text()),
        TypedNumber(fhDisp->text()), fh_->present() ? FhLimit() : std::nullopt);
    if (ll_->present() && a.lowerPosition) {
        // Positions are tenths, so 500 becomes 50.0. LL is moved before its spinners' ends are
        // lowered below.
        ll_->setDisplay(*a.lowerPosition * 0.1);
        llCmnEdit->setText(llDisp->text());
    }
    llud->setMaximum(a.lowerEnd);
    llud2->setMaximum(a.lowerEnd);
    fhud->setMaximum(a.maximumEnd);
    if (a.maximumShown) fhDisp->setText(EditText(*a.maximumShown, 1));
}

// 0011's own high limit in display units; empty when it could not be read, and the callers then
// fall back or go without.
std::optional<double> TAdvPIDSet::FhLimit() const {
    const std::optional<double> high = table::Io().HighLimit(fh_->index);
    return high ? std::optional(*high / fh_->scale) : std::nullopt;
}

// The UL that LL is checked against. If either UL edit is due to be written, its full value
// counts, because it reaches the inverter before LL; otherwise LL's own high limit applies, which
// reflects the UL already held.
std::optional<double> TAdvPIDSet::UpperAtLower() const {
    for (const EditBound* u : {ul_, ul2_})
        if (u->writes()) return u->held();
    const std::optional<double> high = ll_->present() ? table::Io().HighLimit(ll_->index) : std::nullopt;
    return high ? std::optional(*high / ll_->scale) : std::nullopt;
}

// Taking an FH below what UL allows pulls UL down, and ulTaken then passes that on to LL. FH's
// position is read first because ulTaken may change FH's spinner range.
void TAdvPIDSet::fhTaken() {
    const int fh = fhud->position();
    // The twin follows through the base.
    if (const std::optional<int> ul = pid_frequencies::UpperUnder(fh, ulud->position())) {
        ulud->setPosition(*ul);
        ulTaken(ul_);
    }
    // Done after UL has moved, since the new end depends on each spinner's current position.
    for (ui::UpDown* u : {ulud, ulud2}) u->setMaximum(pid_frequencies::UpperEnd(fh, fhud->maximum(), u->position()));
}

// ---- Terminals and analog modes

pid_inputs::Codes TAdvPIDSet::InputCodes() {
    // The order is VI, II, RR, RX, matching freqSignals; a position found in one list indexes the
    // other.
    return {terminals::FmodTBVI, terminals::FmodTBII, terminals::FmodTBRR, terminals::FmodTBRX};
}

QString TAdvPIDSet::ListText(const QComboBox* c) {
    return c->currentIndex() < 0 ? store::MsgNoMatch : c->currentText();
}

// Goes by text, because items may be missing from a list. With II left out, the feedback list's
// index 1 is RR, whose signal position is 2.
int TAdvPIDSet::SignalPosition(const QComboBox* c) const {
    if (c->currentIndex() < 0) return -1;
    return int(freqSignals().indexOf(c->currentText()));
}

// An unknown position yields the first group rather than nothing. A caller that wants held values
// must test InputAt first; otherwise it gets another input's points.
std::array<Bound*, 4> TAdvPIDSet::PointsOf(int position) const {
    const std::optional<pd::Input> in = pd::InputAt(position);
    const int first = in ? in->firstPoint * 4 : 0;
    return {points_[first], points_[first + 1], points_[first + 2], points_[first + 3]};
}

pid_lines::Points TAdvPIDSet::HeldPoints(int position) const {
    pid_lines::Points held{};
    const std::array<Bound*, 4> pts = PointsOf(position);
    // An absent or unread point stays empty, so that it is not mistaken for a raw value of 0.
    for (int k = 0; k < 4; ++k)
        if (pts[k]->present() && !pts[k]->unreadNow()) held[k] = pts[k]->raw;
    return held;
}

pid_lines::Scales TAdvPIDSet::PointScales(int position) const {
    const std::array<Bound*, 4> pts = PointsOf(position);
    return {pts[0]->scale, pts[1]->scale, pts[2]->scale, pts[3]->scale};
}

// The order follows the fields of Shown: process values, feedback values, then the span. A text
// that is no number gives an empty field.
pid_lines::Shown TAdvPIDSet::ShownNumbers() const {
    return {TypedNumber(PR1Disp->text()),  TypedNumber(PR2Disp->text()),  TypedNumber(FB1Disp->text()),
            TypedNumber(FB2Disp->text()),  TypedNumber(FBS1Disp->text()), TypedNumber(FBS2Disp->text())};
}

pid_lines::Points TAdvPIDSet::KeptPoints(bool feedback, int position) const {
    // Without this test an empty choice would report the first input's points as its own.
    if (!pd::InputAt(position)) return {};
    // The direction matters to the feedback line only; the process line's frequency points depend
    // on the limits alone.
    return pid_lines::Kept(HeldPoints(position), (feedback ? feedbackSignals_ : processSignals_)->keptAsShown(),
                           limits_->keptAsShown() && (!feedback || direction_->keptAsShown()));
}

QString TAdvPIDSet::ModeKind(int position) const {
    return pid_inputs::ModeKind(position, analogName(true) == analogName(false));
}

std::optional<int> TAdvPIDSet::confirmAnalog(const QString& text, bool& cancelled) {
    cancelled = false;
    std::optional<int> forced;
    if (Names(text, analogName(true)))
        cancelled = !terminals::ConfirmAnalogMode(terminals::AnalogTerminal::I, 3, &forced);
    else if (Names(text, analogName(false)))
        cancelled = !terminals::ConfirmAnalogMode(terminals::AnalogTerminal::V, 3, &forced);
    return forced;
}

void TAdvPIDSet::markAnalogUse(const QString& text, std::optional<int> forced) {
    // The person's choice of an analog terminal as an input: its analog use (and
    // what the relations made of the other terminal) is the value's; the state
    // shown follows it.
    if (!ShowDone) return;
    for (const bool iType : {true, false}) {
        const QString name = analogName(iType);
        if (!Names(text, name)) continue;
        const int index = terminals::RunVocabulary().analogModeParameter(table::Io(), name);
        const std::optional<int> value = terminals::ModeAfter(
            name, iType ? QStringLiteral("II") : QStringLiteral("VI"), QStringLiteral("-"), forced);
        // Without a mode parameter or a resulting value there is nothing to record.
        if (index >= 0 && value) terminals::ChooseMode(terminals::ModeChoice{index, *value});
        return;
    }
}

void TAdvPIDSet::MarkTerminalColours() {
    for (QComboBox* box : {PRTBcob, FBTBcob}) {
        const QString text = ListText(box);
        const QString kind = pid_inputs::ShownKind(text, int(freqSignals().indexOf(text)), analogName(true),
                                                   analogName(false));
        // An input without a mode gets a code that starts with 1, so it takes the normal colour
        // without a read.
        const QString code = kind.isEmpty() ? QStringLiteral("10")
                                            : terminals::RunAnalogModes().readAnalogContactMode(Online, text, kind);
        // A terminal that works as a contact input now shows grey.
        terminals::setFontMark(box, code.startsWith('1') ? FontMark::WindowText : FontMark::BtnShadow);
    }
}

// ---- The check boxes

void TAdvPIDSet::f360cbClick() {
    // Broad groups are switched first and refined afterwards: the sensor's entries also need a
    // chosen input, and ComboBox1Change decides last whether the process input and its captions
    // apply. Reversing this would let the broad step override the finer ones.
    const bool on = f360cb->isChecked();
    Label13->setEnabled(on);
    enable({ulDisp, ulud}, on && ul_->present());
    enable({llDisp, llud}, on && ll_->present());
    enable({Label4, ComboBox1}, on && f004_->present());
    enable({Label23, PR1Disp, PR1ud, Label8, PR2Disp, PR2ud, ComboBox7, Label12, FBTBcob}, on);
    if (on) {
        enable({Label2, Label31}, true);
        // With no feedback input there is no unit or range to describe the sensor in, so its group
        // stays off.
        SetSpanGroup(FBTBcob->currentIndex() >= 0);
    } else {
        SetSpanGroup(false);
    }
    ComboBox1Change();
}

void TAdvPIDSet::SetSpanGroup(bool on) {
    enable({Label25, FB1Disp, FB1ud, Label29, Label15, FB2Disp, FB2ud, Label26, FBS1Disp, FBS1ud, Label30, Label16,
            FBS2Disp, FBS2ud, Label17, CheckBox4},
           on);
}

void TAdvPIDSet::DeclareEnabling() {
    // Each group of tabs 2 and 3 waits for its box; a parameter the type lacks stays off.
    const auto when = [](QCheckBox* box, const Bound* b) {
        // box and b are captured by value as pointers, so the rule reads their state each time it
        // is evaluated, not the state at declaration.
        return [box, b] { return box->isChecked() && b->present(); };
    };
    EnableWhen({Label11, fhDisp, fhud, Label34}, when(CheckBox2, fh_));
    EnableWhen({Label9, ulDisp2, ulud2}, when(CheckBox2, ul_));
    EnableWhen({Label10, llDisp2, llud2}, when(CheckBox2, ll_));
    EnableWhen({Label3, accDisp, accud}, when(CheckBox3, acc_));
    EnableWhen({Label5, decDisp, decud}, when(CheckBox3, dec_));
    EnableWhen({Label6, f362Disp, f362ud}, when(CheckBox3, p_));
    EnableWhen({Label22, f363Disp, f363ud}, when(CheckBox3, i_));
    EnableWhen({Label7, f366Disp, f366ud}, when(CheckBox3, d_));
    EnableWhen({Label35, f363DispT1, f363udT1, Label37, f363DispT2, f363udT2}, when(CheckBox1, i_));
    EnableWhen({Label36, f362DispT, f362udT}, when(CheckBox1, p_));
    EnableWhen({Label38, f366DispT, f366udT}, when(CheckBox1, d_));
}

// ---- Process value

void TAdvPIDSet::ComboBox1Change() {
    const int item = ComboBox1->currentIndex();
    // The process input is open only for a terminal source with PID on and 0004 present. An empty
    // choice is excluded separately, since -1 would pass the comparison if ProcessTerminalItem
    // were -1 as well.
    if (item >= 0 && item >= ProcessTerminalItem && f360cb->isChecked() && f004_->present()) {
        enable({Label1, PRTBcob}, true);
        PRTBcobChange();
        return;
    }
    enable({Label1, PRTBcob}, false);
    enable({Label2, Label31}, true);
    // For the other sources the range captions come from the lists that run parallel to the source
    // list; no source gives empty captions.
    Label2->setText(item >= 0 ? ComboBox5->itemText(item) : QString());
    Label31->setText(item >= 0 ? ComboBox6->itemText(item) : QString());
}

void TAdvPIDSet::PRTBcobChange() {
    // While showing nothing is asked, but the range ends read in the chosen
    // input's units: at every showing, not only after a choice.
    if (!ShowDone) {
        ShowProcessRangeEnds();
        return;
    }
    const QString text = ListText(PRTBcob);
    bool cancelled = false;
    const std::optional<int> forced = confirmAnalog(text, cancelled);
    if (cancelled) return;
    enable({Label23, PR1Disp, PR1ud, Label8, PR2Disp, PR2ud, ComboBox7}, true);
    ShowProcessRangeEnds();
    if (PRTBcob->currentIndex() >= 0) terminals::setFontMark(PRTBcob, FontMark::WindowText);
    // Recorded after the confirmation, so a cancelled choice leaves the terminal's mode untouched.
    markAnalogUse(text, forced);
}

void TAdvPIDSet::ShowProcessRangeEnds() {
    // Without an input the range ends have no unit, so the captions are switched off and keep
    // their last text.
    if (PRTBcob->currentIndex() < 0) {
        enable({Label2, Label31}, false);
        return;
    }
    enable({Label2, Label31}, true);
    const int pos = SignalPosition(PRTBcob);
    // Looked up by signal position, not by the list's own index, which differs when an input has
    // been left out.
    Label2->setText(ComboBox2->itemText(pos));
    Label31->setText(ComboBox4->itemText(pos));
}

// Common end of the value checks: a refusal shows its message and returns what RefuseEntry gives,
// while an accepted entry moves the spinner and formats the text. rangeNote adds a second message
// to the range refusal.
bool TAdvPIDSet::TakeValue(QLineEdit* edit, ui::UpDown* u, const pid_values::Entry& r, int decimals, bool rangeNote) {
    using pid_values::Verdict;
    switch (r.verdict) {
    case Verdict::NotNumber: return dialogs::RefuseEntry(edit, store::Msg(10), ui::MsgIcon::Error);
    case Verdict::OutOfRange:
        return dialogs::RefuseEntry(edit, rangeNote ? store::Msg(4) + "\n" + store::Msg(67) : store::Msg(4),
                                    ui::MsgIcon::Warning);
    case Verdict::BelowLower: return dialogs::RefuseEntry(edit, store::Msg(64), ui::MsgIcon::Warning);
    case Verdict::Accepted: break;
    }
    // The spinner goes first, because its hidden edit rewrites the shown text when the position
    // changes. Formatting afterwards also covers an unchanged position: a typed 12.34 on step 12.3
    // still becomes 12.3.
    u->setPosition(r.position);
    edit->setText(EditText(*TypedNumber(edit->text()), decimals));
    return true;
}

bool TAdvPIDSet::PR1DispExit() {
    // No test against the upper value is needed: a lower value above it is accepted and takes the
    // upper one along through onChange.
    if (!TakeValue(PR1Disp, PR1ud, pid_values::Value(TypedNumber(PR1Disp->text())), 1, true)) return false;
    Highlight(pd::Path::Process, false);
    return true;
}

bool TAdvPIDSet::PR2DispExit() {
    // The lower value is passed as a bound, so an upper value below it is refused instead of
    // moving the lower one.
    const pid_values::Entry r = pid_values::Value(TypedNumber(PR2Disp->text()), TypedNumber(PR1Disp->text()));
    if (!TakeValue(PR2Disp, PR2ud, r, 1, true)) return false;
    Highlight(pd::Path::Process, false);
    return true;
}

// ---- Feedback

void TAdvPIDSet::FBTBcobChange() {
    const QString text = ListText(FBTBcob);
    std::optional<int> forced;
    // While showing, the method serves just to load the input's units, span and range; the
    // question about analog use belongs to a choice made by the person.
    if (ShowDone) {
        bool cancelled = false;
        forced = confirmAnalog(text, cancelled);
        if (cancelled) return;
    }
    const int pos = SignalPosition(FBTBcob);
    if (FBTBcob->currentIndex() < 0) {
        SetSpanGroup(false);
    } else {
        // The units and span are loaded even with PID off, but the controls open only while the
        // box is ticked.
        if (f360cb->isChecked()) SetSpanGroup(true);
        const QString unit = ComboBox3->itemText(pos);
        Label17->setText(unit);
        Label30->setText(unit);
        terminals::setFontMark(FBTBcob, FontMark::WindowText);
        if (const std::optional<pd::Input> in = pd::InputAt(pos)) {
            // The new input's range is set before the positions, so that a position valid for it
            // is not limited by the previous input's range.
            FBS1ud->setMaximum(in->spanMax);
            FBS2ud->setMaximum(in->spanMax);
            const std::array<Bound*, 4> pts = PointsOf(pos);
            // The remembered span for the input it was remembered with; any
            // other input's from the points it holds; in the percent view the
            // input's own span.
            for (int k : {0, 1}) {
                // Index 0 or 2, the signal points. The remembered span text is kept in the same
                // raw units, which is why it can take the place of the point's raw value in
                // SpanEnd.
                const Bound* b = pts[k * 2];
                const double raw = pos == keptSpanInput_ ? TypedNumber(keptSpan_[k]).value_or(0) : b->raw;
                (k ? FBS2ud : FBS1ud)->setPosition(pid_lines::SpanEnd(*in, k, percentView_, raw, b->scale) + in->offset);
            }
        }
        // Called explicitly, because a spinner that keeps its position raises no change although
        // the new input's offset or unit may give it another value.
        SpanMoved(false);
        SpanMoved(true);
    }
    markAnalogUse(text, forced);
}

bool TAdvPIDSet::SpanGivesHeldPoints() const {
    const int pos = SignalPosition(FBTBcob);
    const std::optional<pd::Input> in = pd::InputAt(pos);
    // Without a known input there is nothing to contradict, so this counts as agreement.
    return !in || pid_lines::SpanGivesHeld(*in, HeldPoints(pos), PointScales(pos), ShownNumbers());
}

bool TAdvPIDSet::RememberedGivesLine() const { return pid_lines::GivesLine(ShownNumbers()); }

void TAdvPIDSet::ShowHeldLineInPercent() {
    const int pos = SignalPosition(FBTBcob);
    const std::optional<pd::Input> in = pd::InputAt(pos);
    // FBTBcobChange put the input's span on the sensor.
    const pid_lines::PercentView view =
        pid_lines::HeldInPercent(in, in ? HeldPoints(pos) : pid_lines::Points{}, PointScales(pos));
    // PR2 goes before PR1. The view keeps pr1 at or below pr2, so placing PR1 afterwards does not
    // push PR2 away again.
    for (const auto& [v, u, edit] : {std::tuple{view.pr2, PR2ud, PR2Disp}, std::tuple{view.pr1, PR1ud, PR1Disp},
                                     std::tuple{view.fb1, FB1ud, FB1Disp}, std::tuple{view.fb2, FB2ud, FB2Disp}}) {
        u->setPosition(pid_values::NearestPosition(v));
        edit->setText(EditText(v, 1));
    }
    // The unit list may lack a percent item; the sign is then entered as free text. Signals are
    // blocked, so the caller has to run ComboBox7Change.
    const int percent = ComboBox7->findText(QStringLiteral("%"));
    const QSignalBlocker quiet(ComboBox7);
    if (percent >= 0) choose(ComboBox7, percent);
    else ComboBox7->setEditText(QStringLiteral("%"));
}

void TAdvPIDSet::FitSpanToHeldPoints() {
    const int pos = SignalPosition(FBTBcob);
    const std::optional<pd::Input> in = pd::InputAt(pos);
    // The remembered span stands only if it belongs to this input and still leads to the held
    // points. Otherwise the span is taken anew from those points.
    if (!in || (pos == keptSpanInput_ && SpanGivesHeldPoints())) return;
    // Another visit's terminal dialog may have moved the points held. Without
    // a line through them the points themselves stand as the span (an
    // untouched Set writes them back).
    keptSpanInput_ = -1;
    // With keptSpanInput_ cleared, this second run loads the span from the raw points instead of
    // the remembered text. The numbers are read after it, so they include that span.
    FBTBcobChange();
    const pid_lines::Shown shown = ShownNumbers();
    const std::optional<pid_lines::Fitted> fit = pid_lines::FitSpan(*in, HeldPoints(pos), PointScales(pos), shown);
    if (!fit) return;
    for (const auto& [v, was, u, edit] :
         {std::tuple{fit->fb1, *shown.fb1, FB1ud, FB1Disp}, std::tuple{fit->fb2, *shown.fb2, FB2ud, FB2Disp}}) {
        // A feedback value that was not moved keeps its text and spinner as remembered.
        if (v == was) continue;
        u->setPosition(pid_values::NearestPosition(v));
        edit->setText(EditText(v, 1));
    }
    // Fitted positions come without the offset, while a spinner counts from the bottom of its
    // range. With an offset of 1000, for example, a fitted 0 belongs at position 1000.
    FBS1ud->setPosition(fit->fbs1 + in->offset);
    FBS2ud->setPosition(fit->fbs2 + in->offset);
    SpanMoved(false);
    SpanMoved(true);
}

// Brings the shown span end and its raw counterpart in line with the spinner. Without a feedback
// input there is no unit to convert to, so nothing changes.
void TAdvPIDSet::SpanMoved(bool second) {
    if (FBTBcob->currentIndex() < 0) return;
    const std::optional<pd::Input> in = pd::InputAt(SignalPosition(FBTBcob));
    const int offset = in ? in->offset : 0;
    const double v = pid_values::SpanAt((second ? FBS2ud : FBS1ud)->position(), offset);
    (second ? FBS2Disp : FBS1Disp)->setText(EditText(v, 2));
    // Takes the number back from the text just shown, so the kept value belongs to the two
    // decimals on display; the unrounded one serves if the text cannot be read.
    SetKeep(second, TypedNumber((second ? FBS2Disp : FBS1Disp)->text()).value_or(v));
}

// Stores a span end in the raw units of the matching signal point. WriteRemembered saves this
// text, and the next showing can use it in place of the held raw value.
void TAdvPIDSet::SetKeep(bool second, double span) {
    const int pos = SignalPosition(FBTBcob);
    const std::optional<pd::Input> in = pd::InputAt(pos);
    if (!in) return;
    const Bound* b = PointsOf(pos)[second ? 2 : 0];
    (second ? FBS2Keep : FBS1Keep)->setText(pid_values::KeepText(span, in->perUnit, b->scale));
}

bool TAdvPIDSet::FBDispExit(QLineEdit* edit) {
    if (!TakeValue(edit, edit == FB1Disp ? FB1ud : FB2ud, pid_values::Value(TypedNumber(edit->text())), 1, true))
        return false;
    Highlight(pd::Path::Feedback, false);
    return true;
}

bool TAdvPIDSet::FBSDispExit(QLineEdit* edit) {
    const std::optional<double> v = TypedNumber(edit->text());
    ui::UpDown* u = edit == FBS1Disp ? FBS1ud : FBS2ud;
    const std::optional<pd::Input> in = pd::InputAt(SignalPosition(FBTBcob));
    if (!TakeValue(edit, u, pid_values::Span(v, u->minimum(), u->maximum(), in ? in->offset : 0), 2, false))
        return false;
    // TakeValue has refused an empty number by now, so the dereference holds. This comes after the
    // spinner has moved, so the number as typed replaces what SpanMoved stored from the rounded
    // text.
    SetKeep(edit == FBS2Disp, *v);
    Highlight(pd::Path::Feedback, false);
    return true;
}

// Repeats the unit beside both feedback values and then moves the controls to its right, each
// placed from the one before. With Label29 at 100 and 20 wide, Label15 goes to 125, FB2Disp to 146
// and the second unit label to 230.
void TAdvPIDSet::ComboBox7Change() {
    Label26->setText(ComboBox7->currentText());
    Label29->setText(ComboBox7->currentText());
    Label29->adjustSize();
    Label26->adjustSize();
    Label15->move(Label29->x() + Label29->width() + 5, Label15->y());
    FB2Disp->move(Label15->x() + 21, FB2Disp->y());
    FB2ud->move(FB2Disp->x() + FB2Disp->width(), FB2ud->y());
    Label26->move(FB2Disp->x() + 84, Label26->y());
}

// ---- The diagram

void TAdvPIDSet::DrawBlockDiagram() {
    // The layout comes first, since both the drawing and the labels are placed from it.
    CalcDiagramLayout();
    PaintBox1->redraw();
    PlaceLabels();
}

void TAdvPIDSet::Highlight(pd::Path path, bool red) {
    // Draws the one path over the existing picture, in red or back in black, without laying the
    // diagram out again.
    PaintBox1->drawOver([this, path, red](ui::ChartPainter& p) { pd::DrawPath(p, Diagram, path, red); });
}

void TAdvPIDSet::Image1Click() { ui::showHelp(store::AppHelp, QStringLiteral("advanced71")); }

}  // namespace settings
