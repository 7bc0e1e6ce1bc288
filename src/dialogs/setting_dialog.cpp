#include "dialogs/setting_dialog.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "dialogs/beside_window.h"
#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "table/dialog_state.h"
#include "ui/help_viewer.h"
#include "ui/main_placement.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

using table::Io;

namespace dialogs {

namespace {

// Writes a caption into whatever kind of component carries it.
void setCaption(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    else if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
        // A page of a tab control: the tab's text.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setTabText(tabs->indexOf(w), text);
    }
}

// Every setting dialog of the run, in creation order. Never destroyed, so that
// a dialog destroyed late at exit still finds it.
std::vector<TSettingDialog*>& allDialogs() {
    static auto* const dialogs = new std::vector<TSettingDialog*>;
    return *dialogs;
}

}  // namespace

// ---- TSettingDialog

TSettingDialog::TSettingDialog(QWidget* owner, const char* name, WizardRole role) : QDialog(owner), role_(role) {
    setObjectName(QString::fromLatin1(name));
    if (allDialogs().empty()) table::SetWriteNotice(&TSettingDialog::TakeWritten);
    allDialogs().push_back(this);
    // An open help follows the dialog to its topic (a wizard's steps among them).
    ui::setHelpTopicOf(this, [this] {
        return helpContext_ > 0 ? ui::HelpRequest{store::AppHelp, QString::number(helpContext_)} : ui::HelpRequest{};
    });
}

// The entry path and the focus marks end before the bindings and marks they
// read go: no focus moved while the window is taken down (its hiding moves the
// focus) reaches them.
TSettingDialog::~TSettingDialog() {
    for (QObject* child : findChildren<QObject*>()) child->removeEventFilter(this);
    focusMarks_.clear();
    std::erase(allDialogs(), this);
}

void TSettingDialog::TakeWritten(int index, double raw) {
    // A copy: a dialog's rules may create another.
    const std::vector<TSettingDialog*> dialogs = allDialogs();
    for (TSettingDialog* d : dialogs) {
        // The writer's own values are taken already; a hidden dialog reads anew
        // when it is shown.
        if (d->inSet_ || !d->isVisible()) continue;
        bool took = false;
        for (const auto& b : d->bindings_) {
            // Terminal combos take the terminals anew at their activation.
            if (!b->isParameter() || b->index != index || b->group()) continue;
            b->takeWritten(raw);
            took = true;
        }
        if (took) d->ValuesChanged();
    }
}

bool TSettingDialog::InWizard() const { return WizardActive && role_ != WizardRole::None; }

void TSettingDialog::UseButtons(QPushButton* set, QPushButton* next, QPushButton* back, QPushButton* cancel,
                                QPushButton* finish) {
    set_ = set;
    next_ = next;
    back_ = back;
    cancel_ = cancel;
    finish_ = finish;
    for (QPushButton* b : {set_, next_, finish_})
        if (b) connect(b, &QPushButton::clicked, this, [this, b] { BtnSetClick(b); });
    if (back_) connect(back_, &QPushButton::clicked, this, &TSettingDialog::BtnBackClick);
    if (cancel_) connect(cancel_, &QPushButton::clicked, this, &TSettingDialog::BtnCancelClick);
    for (QPushButton* b : {set_, next_, back_, cancel_, finish_})
        if (b) b->setAutoDefault(false);
}

void TSettingDialog::FormCreate() {
    ui::placeBelowMain(this);
    ApplyLanguage();
    LoadParameterInfo();
    // Leaving a bound edit or pressing Enter in it checks the entry; an up-down
    // click checks what it stepped to.
    // Enter in an editable combo's typed text never sets either (see entryEvent).
    // The combo holds the focus and hands its keys to its edit directly, past
    // the edit's filters: both are watched.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
        if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
    }
    for (const auto& b : bindings_) {
        for (QLineEdit* edit : b->checkedEdits()) {
            edit->installEventFilter(this);
            // An editable combo's edit passes its focus and keys on to the combo.
            if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit)
                combo->installEventFilter(this);
        }
        Bound* bound = b.get();
        if (ui::UpDown* upDown = b->checkedUpDown()) {
            connect(upDown, &ui::UpDown::clicked, this, [bound](bool) {
                if ((bound->present() || !bound->needsParameter()) && bound->validate(true)) bound->changed();
            });
        }
        bound->notifyOwner([this] { ValuesChanged(); });
    }
    PrepareButtons();
}

void TSettingDialog::ApplyLanguage() {
    const platform::IniFile lang(store::LangFile);
    for (const Caption& c : captions_) {
        const QString text = lang.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), "?");
        if (!*c.component) {
            setWindowTitle(text);
            continue;
        }
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.component))) setCaption(w, text);
    }
    // The finish caption again in the new language.
    if (std::exchange(nextFinishes_, false)) captionNext(true);
}

void TSettingDialog::captionNext(bool finishes) {
    if (!next_) return;
    if (finishes) {
        if (!nextFinishes_) nextText_ = next_->text();
        // The caption of the wizard's last page's finish button.
        const platform::IniFile lang(store::LangFile);
        next_->setText(lang.readString(QStringLiteral("Std11"), QStringLiteral("Button3"), nextText_));
    } else if (nextFinishes_) {
        next_->setText(nextText_);
    }
    nextFinishes_ = finishes;
}

void TSettingDialog::LoadParameterInfo() {
    for (const auto& b : bindings_) b->find();
}

void TSettingDialog::PrepareButtons() {
    const bool wizard = InWizard();
    // Where Set and Next share a spot, only one of them shows; Enter presses Next
    // (or finish) in the wizard and never goes back.
    const bool last = role_ == WizardRole::Last && finish_;
    if (set_) set_->setVisible(!wizard);
    if (next_) next_->setVisible(wizard && !last);
    // A page the type offers no step after finishes the run with its Next.
    captionNext(wizard && !last && role_ != WizardRole::Last && WizardOnLastStep());
    if (finish_) finish_->setVisible(wizard && last);
    if (back_) back_->setVisible(wizard && role_ != WizardRole::First);
    if (cancel_) cancel_->setVisible(wizard || CancelOutsideWizard);
    QPushButton* def = wizard ? (last ? finish_ : next_) : set_;
    for (QPushButton* b : {set_, next_, back_, cancel_, finish_})
        if (b) b->setDefault(b == def);
}

void TSettingDialog::showEvent(QShowEvent* e) {
    wizardClose_ = false;
    setClose_ = false;
    // A dialog opened beside another is placed by that one.
    if (!OpenedBeside(this)) ui::placeBelowMain(this);
    QDialog::showEvent(e);
    FormShow();
    // Shown modal while a window opened beside an earlier dialog is still open
    // (the terminal dialog left open at a wizard page's Next): that window stands
    // beside this one now, as beside its own opener, and takes input beside it.
    if (windowModality() != Qt::NonModal)
        for (QWidget* w : TakeOverBeside(this))
            if (auto* beside = qobject_cast<TSettingDialog*>(w); beside && beside->besideFlags_) {
                // Its close gives back this dialog's flags, as they stand now.
                beside->besideFlags_ = std::pair{table::InputErrorFlag, table::SetDoneFlag};
                beside->besideOf_ = QPointer<QWidget>(this);
            }
}

void TSettingDialog::FormShow() {
    liveWrites_.clear();
    if (poll_) poll_->shown();
    for (const auto& b : bindings_) b->unread = false;
    for (const QPointer<QWidget>& w : std::exchange(unreadDisabled_, {}))
        if (w) w->setEnabled(true);
    Io().TakeFailedReads();
    BeforeShow();
    // A form without parameters has nothing to read: it needs no link.
    Online = !bindings_.empty() && Io().LinkOnline();
    PrepareButtons();
    if (!InWizard() && Online) Io().CheckTypeForm();
    const auto readAll = [this](bool hidden) {
        QList<Bound*> bounds;
        for (const auto& b : bindings_)
            if (b->readOnShow() && b->readHidden() == hidden) bounds << b.get();
        ReadBindings(bounds, Online);
    };
    readAll(false);
    const bool anyHidden = std::any_of(bindings_.begin(), bindings_.end(), [](const auto& b) {
        return b->present() && b->readOnShow() && b->readHidden();
    });
    if (anyHidden) Io().WithHiddenAccess(Online, [&readAll] { readAll(true); });
    for (const auto& b : bindings_) b->show();
    AfterShow();
    UpdateEnabled();
    MarkShown();
    if (ShowClearsFlags) {
        WizardBackFlag = false;
        table::InputErrorFlag = false;
        table::SetDoneFlag = false;
    }
    if (!bindings_.empty()) Io().RefreshTable();
    markUnread();
    QPushButton* def = InWizard() ? (role_ == WizardRole::Last && finish_ ? finish_ : next_) : set_;
    if (def && def->isVisible()) def->setFocus();
}

bool TSettingDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && ReactivatesNow() && isVisible()) FormActivate();
    const bool shown = e->type() == QEvent::Show;
    const bool handled = QDialog::event(e);
    // The first activation follows the whole showing (the dialog's own included),
    // so that it never waits for the window system.
    if (shown) FormActivate(true);
    // Only a window that read something reports what it could not read (one
    // beside its host takes the host's values and leaves the host's report alone).
    if (shown && std::any_of(bindings_.begin(), bindings_.end(),
                             [](const auto& b) { return b->isParameter() && b->readOnShow(); }))
        ReportUnread(Io().TakeFailedReads());
    return handled;
}

QList<Bound*> TSettingDialog::boundList() const {
    QList<Bound*> bounds;
    for (const auto& b : bindings_) bounds << b.get();
    return bounds;
}

std::vector<std::pair<BoundGroup*, QList<Bound*>>> GroupsOf(const QList<Bound*>& bounds) {
    std::vector<std::pair<BoundGroup*, QList<Bound*>>> groups;
    for (Bound* b : bounds) {
        BoundGroup* kind = b->group();
        if (!kind) continue;
        const auto it = std::find_if(groups.begin(), groups.end(), [kind](const auto& g) { return g.first == kind; });
        if (it != groups.end()) it->second << b;
        else groups.emplace_back(kind, QList<Bound*>{b});
    }
    return groups;
}

bool TSettingDialog::ActivationOnline() {
    if (!activationOnline_) activationOnline_ = Io().LinkOnline();
    return *activationOnline_;
}

void TSettingDialog::FormActivate(bool showing) {
    if (activating_) return;
    const auto groups = GroupsOf(boundList());
    if (groups.empty() && ActivationMode != Activation::EveryTime) {
        // No group to show again; the dialog's own steps still follow what
        // another window changed.
        if (!showing) AfterReshow();
        return;
    }
    const bool due = showing || ActivationMode == Activation::EveryTime;
    // Activated again while a choice's box is up (the window system gives the
    // activation back): the choice is one step, nothing is worked out from it
    // half made.
    if (!showing && std::any_of(groups.begin(), groups.end(),
                                [](const auto& g) { return g.first->choosing(g.second); }))
        return;
    // Another window changed what a group stands for: it shows it again, even
    // when no whole activation is due.
    std::vector<BoundGroup*> stale;
    for (const auto& [kind, group] : groups)
        if (kind->stale(group)) stale.push_back(kind);
    activating_ = true;
    activationOnline_.reset();
    QList<Bound*> reshown;
    for (const auto& [kind, group] : groups) {
        QList<Bound*> now;
        for (Bound* b : group)
            if (b->activates()) now << b;
        if (now.isEmpty()) continue;
        if (due) {
            kind->activate(now, ActivationOnline());
            continue;
        }
        // What it shows is in hand: no link test, no read.
        if (std::find(stale.begin(), stale.end(), kind) != stale.end()) kind->reshow(now, false);
        reshown << now;
    }
    if (due) {
        AfterActivate();
    } else {
        // What the dialog works out from the controls and from what they stand
        // for (another window may have changed it) is worked out again, as after
        // a change of the person's.
        for (Bound* b : reshown) b->reshown();
        if (!reshown.isEmpty()) ValuesChanged();
        AfterReshow();
    }
    activationOnline_.reset();
    activating_ = false;
}

bool TSettingDialog::checkGroups() {
    for (const auto& [kind, group] : GroupsOf(boundList())) {
        if (kind->check(group)) continue;
        // Set is not done (whatever a Set before it left).
        table::SetDoneFlag = false;
        return false;
    }
    return true;
}

bool TSettingDialog::checkAll() { return checkEntries() && CheckBeforeGroups() && checkGroups() && CheckOwnEntries(); }

void TSettingDialog::markUnread() {
    for (auto& [w, palette] : unreadMarks_)
        if (w) w->setPalette(palette);
    unreadMarks_.clear();
    for (const auto& b : bindings_) {
        if (!b->present() || !b->unreadNow()) continue;
        for (QWidget* w : b->controls()) {
            // A value that keeps parts of the one read: no change can be written.
            if (w && !b->writableUnread() && w->isEnabled()) {
                w->setEnabled(false);
                unreadDisabled_ << w;
            }
            if (!w || unreadMarks_.count(w)) continue;
            unreadMarks_[w] = w->palette();
            // Grey, as the table shows a parameter whose transfer failed.
            QPalette p = w->palette();
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                p.setColor(role, Qt::gray);
            w->setPalette(p);
        }
    }
}

void ReportUnread(const QList<int>& indexes) {
    if (indexes.isEmpty()) return;
    QString text = store::Msg(8) + "\n" + store::Msg(40);
    for (int index : indexes) text += "\n" + store::TheStore->title(index);
    ui::messageBox(text, store::MsgCaption, ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

void TSettingDialog::ReadBindings(const QList<Bound*>& bounds, bool online) { ReadBounds(bounds, online); }

void ReadBounds(const QList<Bound*>& bounds, bool online) {
    // One run: a value shown is one the line proved it read in step.
    QList<int> indexes;
    for (Bound* b : bounds)
        if (b->present() && !indexes.contains(b->index)) indexes << b->index;
    const std::map<int, std::optional<double>> read = Io().ReadAnsweredAll(online, indexes);
    for (Bound* b : bounds) {
        if (!b->present()) continue;
        const std::optional<double> answered = read.at(b->index);
        b->unread = !answered;
        const double raw = answered ? *answered : Io().Read(false, b->index);
        b->raw = std::isfinite(raw) ? std::trunc(raw) : 0;
    }
}

bool TSettingDialog::checkedAtSet(const Bound& b) const {
    // A checked edit that is no parameter is checked while it is enabled.
    if (!b.isParameter()) return b.enabled();
    if (b.writes()) return true;
    // A mirror (sameAs) holds an entry of its own while it is enabled: checked
    // where the binding it mirrors is not, or where its text is another.
    const Bound* p = b.primary();
    if (!p || !b.present() || !b.enabled()) return false;
    const QWidget* f = p->focusControl();
    if (!p->writes() || (f && !f->isEnabled())) return true;
    const QLineEdit *e = b.checkedEdit(), *pe = p->checkedEdit();
    return e && pe && e->text() != pe->text();
}

bool TSettingDialog::checkEntries() {
    bool all = true;
    for (const auto& b : bindings_) {
        if (!checkedAtSet(*b)) continue;
        // A disabled control holds no entry of the person's.
        QWidget* f = b->focusControl();
        if (f && !f->isEnabled()) continue;
        // A rejected entry on a page not shown: its page comes up before the box.
        if (f && !b->accepts(false)) ui::showPagesOf(f);
        // An accepted entry rounded to the edit's decimals is shown so and
        // written as shown by this same Set.
        if (!b->validate(true)) {
            if (!CheckAllEntries) return false;
            all = false;
        }
    }
    return all;
}

void TSettingDialog::ValuesChanged() {
    UpdateEnabled();
    AfterChange();
}

void TSettingDialog::UpdateEnabled() {
    const auto enable = [this](QWidget* w, bool on) {
        // A value that cannot be written unread stays disabled.
        const bool heldOff = std::any_of(unreadDisabled_.begin(), unreadDisabled_.end(),
                                         [w](const QPointer<QWidget>& d) { return d == w; });
        if (w && !heldOff) w->setEnabled(on);
    };
    for (const auto& b : bindings_) {
        const std::optional<bool> on = b->enabledByRule();
        if (!on) continue;
        for (QWidget* w : b->controls()) enable(w, *on);
    }
    for (const auto& [controls, rule] : enableRules_) {
        const bool on = rule();
        for (const QPointer<QWidget>& w : controls) enable(w, on);
    }
}

void TSettingDialog::EnableWhen(QList<QWidget*> controls, std::function<bool()> rule) {
    QList<QPointer<QWidget>> held;
    for (QWidget* w : controls) held << w;
    enableRules_.emplace_back(std::move(held), std::move(rule));
}

void TSettingDialog::MarkWhileFocused(QWidget* control, std::function<void(bool)> focused) {
    control->installEventFilter(this);
    focusMarks_.emplace_back(control, std::move(focused));
}

void TSettingDialog::MarkShown() {
    for (const auto& b : bindings_) b->markShown();
}

bool TSettingDialog::CheckEntries() {
    inSet_ = true;
    const bool accepted = checkAll();
    inSet_ = false;
    return accepted && checkCompanions();
}

bool TSettingDialog::checkCompanions() {
    for (const auto& window : companions_)
        if (TSettingDialog* c = window(); c && !c->CheckEntries()) return false;
    return true;
}

void TSettingDialog::SetAsCompanion() {
    // How the companion's Set fares is not the host's outcome.
    const bool done = table::SetDoneFlag, error = table::InputErrorFlag;
    BtnSetClick(set_);
    table::SetDoneFlag = done;
    table::InputErrorFlag = error;
}

// ---- WritePlan

WritePlan& WritePlan::value(Bound& b) { return values({&b}); }

WritePlan& WritePlan::values(QList<Bound*> group) {
    steps_.push_back({Kind::Values, std::move(group), {}, {}, {}, {}, {}});
    return *this;
}

WritePlan& WritePlan::value(Bound& b, std::function<std::optional<double>()> display) {
    steps_.push_back({Kind::Own, {&b}, std::move(display), {}, {}, {}, {}});
    return *this;
}

WritePlan& WritePlan::write(std::function<std::optional<ParaWrite>()> chosen) {
    steps_.push_back({Kind::Chosen, {}, {}, std::move(chosen), {}, {}, {}});
    return *this;
}

WritePlan& WritePlan::run(std::function<void()> command) {
    steps_.push_back({Kind::Command, {}, {}, {}, std::move(command), {}, {}});
    return *this;
}

WritePlan& WritePlan::companion(std::function<TSettingDialog*()> window) {
    steps_.push_back({Kind::Companion, {}, {}, {}, {}, std::move(window), {}});
    return *this;
}

WritePlan& WritePlan::rest() {
    steps_.push_back({Kind::Rest, {}, {}, {}, {}, {}, {}});
    return *this;
}

WritePlan& WritePlan::groups(std::function<void()> own) {
    steps_.push_back({Kind::Groups, {}, {}, {}, std::move(own), {}, {}});
    return *this;
}

bool WritePlan::namesGroups() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const Step& st) { return st.kind == Kind::Groups; });
}

WritePlan& WritePlan::onlyIf(std::function<bool()> when) {
    if (!steps_.empty()) steps_.back().when = std::move(when);
    return *this;
}

void TSettingDialog::runPlan() {
    WritePlan plan = plan_;
    if (plan.steps_.empty()) {
        plan.rest();
        for (const auto& window : companions_) plan.companion(window);
    }
    const QList<Bound*> bounds = boundList();
    // The groups' step, where the plan does not place it: before the first step.
    if (!plan.namesGroups())
        for (const auto& [kind, group] : GroupsOf(bounds)) kind->beforeWrites(group, Online);
    plan.Execute(bounds, Online);
}

void WritePlan::Execute(const QList<Bound*>& bindings, bool online) const {
    std::vector<Step> steps = steps_;
    // The bindings no step names, for the rest step.
    QList<Bound*> rest;
    for (Bound* b : bindings) {
        const bool named = std::any_of(steps.begin(), steps.end(), [b](const Step& st) {
            return st.bounds.contains(b);
        });
        if (!named) rest << b;
    }
    for (Step& st : steps)
        if (st.kind == Kind::Rest) st.bounds = rest;
    // A parameter whose read failed keeps what the inverter holds unless the
    // person changed it: its binding knows (see Bound::keepsUnread); a value
    // worked out elsewhere (a terminal's code) counts as changed only where it
    // differs from the table's.
    const auto keeps = [](int index, double raw, const Bound* b) {
        if (b && b->index == index && b->unreadNow()) return b->keepsUnread(raw);
        return Io().IsUnread(index) && std::llround(raw) == std::llround(Io().Read(false, index));
    };
    // Every bound value is taken before the first write.
    std::vector<std::vector<std::pair<int, double>>> taken(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        if (st.kind != Kind::Values && st.kind != Kind::Rest) continue;
        for (Bound* b : st.bounds) {
            if (!b->writes()) continue;
            if (const std::optional<double> raw = b->rawToWrite(); raw && !keeps(b->index, *raw, b))
                taken[i].emplace_back(b->index, *raw);
        }
    }
    const QString W = QStringLiteral("W");
    // Commands write what they work out under the guard too; a bound value taken
    // above is the person's (or read) already.
    struct Guard {
        bool was = Io().KeepUnread(true);
        ~Guard() { Io().KeepUnread(was); }
    } guard;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        if (st.when && !st.when()) continue;
        switch (st.kind) {
        case Kind::Values:
        case Kind::Rest: {
            const bool was = Io().KeepUnread(false);
            for (const auto& [index, raw] : taken[i]) Io().Write(online, index, W, raw);
            Io().KeepUnread(was);
            break;
        }
        case Kind::Own: {
            Bound* b = st.bounds.first();
            // Worked out from choices still as shown: the value read.
            const std::optional<double> v = b->keptAsShown() ? std::optional<double>(b->display()) : st.display();
            if (b->present() && v && !keeps(b->index, *v * b->scale, b)) Io().Write(online, b->index, W, *v * b->scale);
            break;
        }
        case Kind::Chosen:
            if (const std::optional<ParaWrite> w = st.chosen(); w && w->index >= 0) {
                const auto own = std::find_if(bindings.begin(), bindings.end(),
                                              [&w](const Bound* b) { return b->index == w->index; });
                if (!keeps(w->index, w->raw, own != bindings.end() ? *own : nullptr))
                    Io().Write(online, w->index, w->command, w->raw);
            }
            break;
        case Kind::Command:
            st.command();
            break;
        case Kind::Groups:
            if (st.command) st.command();
            else
                for (const auto& [kind, group] : GroupsOf(bindings)) kind->beforeWrites(group, online);
            break;
        case Kind::Companion:
            if (TSettingDialog* c = st.window()) c->SetAsCompanion();
            break;
        }
    }
}

void TSettingDialog::BtnSetClick(QPushButton* sender) {
    if (sender == next_ && sender && !NextWritesEachPage && StepForward()) return;
    inSet_ = true;
    // Nothing is written while an entry is rejected, the companions' included.
    const bool accepted = checkAll();
    inSet_ = false;
    if (!accepted || !checkCompanions()) return;
    // A window opened beside this one stays open with its own choices: they are
    // no part of this Set, which writes what this dialog shows.
    if (!bindings_.empty()) Online = Io().LinkOnline();
    BeforeWrites();
    runPlan();
    AfterWrites();
    if (!bindings_.empty()) Io().RefreshTable();
    if (SetMarksDone) table::SetDoneFlag = true;
    if (sender && sender == next_ && NextWritesEachPage && StepForward()) {
        // The dialog stays open: closing it now is no Set.
        table::SetDoneFlag = false;
        return;
    }
    if (sender && sender == next_) SetWizardChoice(0);
    if (sender && (sender == next_ || sender == finish_)) wizardClose_ = true;
    setClose_ = true;
    accept();
}

void TSettingDialog::BtnBackClick() {
    if (StepBack()) return;
    SetWizardChoice(1);
    WizardBackFlag = true;
    wizardClose_ = true;
    reject();
}

void TSettingDialog::BtnCancelClick() { reject(); }

bool TSettingDialog::FormCloseQuery() {
    if (!setClose_) return true;
    // Closing by Set checks the entries once more.
    inSet_ = true;
    const bool ok = checkEntries();
    inSet_ = false;
    if (!ok) table::SetDoneFlag = false;
    return ok;
}

void TSettingDialog::done(int result) {
    const bool bySet = table::SetDoneFlag;
    if (poll_) poll_->closeRequested();
    if (!FormCloseQuery()) {
        setClose_ = false;
        wizardClose_ = false;
        return;
    }
    // Any close but Next, Back and finish ends the wizard.
    if (!wizardClose_ && role_ != WizardRole::None) WizardActive = false;
    wizardClose_ = false;
    const bool closedBySet = setClose_ && bySet;
    closedBySet_ = closedBySet;
    setClose_ = false;
    closeLive(bySet);
    for (const auto& [kind, group] : GroupsOf(boundList())) kind->closed(group, closedBySet);
    FormClose();
    // The flags go back to the dialog this one stood beside, while it is there.
    if (besideFlags_ && (!besideOf_ || OpenedBeside(this)))
        std::tie(table::InputErrorFlag, table::SetDoneFlag) = *besideFlags_;
    besideFlags_.reset();
    besideOf_.reset();
    QDialog::done(result);
}

// ---- Live I/O

LivePoll& TSettingDialog::UsePoll(int intervalMs) {
    if (!poll_) poll_ = std::make_unique<LivePoll>(this, intervalMs);
    return *poll_;
}

bool TSettingDialog::WriteLive(Bound& b, double raw) { return liveWrites_.write(b, raw); }

bool TSettingDialog::LiveWritesToPutBack() const { return liveWrites_.toPutBack(); }

void TSettingDialog::PutBackLiveWrites() {
    QList<Bound*> order;
    for (const auto& b : bindings_) order << b.get();
    liveWrites_.putBack(order);
}

void TSettingDialog::closeLive(bool bySet) {
    if (poll_) poll_->closed();
    const bool restore = !bySet && LiveWritesToPutBack();
    const bool step = liveCloseStep_ && liveCloseWanted_ && liveCloseWanted_();
    if ((!step && !restore) || !Io().LinkOnline()) return;
    if (step) liveCloseStep_();
    // What the live writes changed goes back as it was read (the store never took it).
    if (restore) PutBackLiveWrites();
}

void TSettingDialog::ShowBeside(QWidget* dialog) {
    if (!dialog) dialog = QApplication::activeModalWidget();
    if (!isVisible()) {
        // Never modal itself (the menu may have shown it so): standing beside the
        // dialog, it is that dialog's own window for the window system, which
        // blocks neither for the other and both for a box.
        setWindowModality(Qt::NonModal);
        besideFlags_ = std::pair{table::InputErrorFlag, table::SetDoneFlag};
        besideOf_.reset();
        if (dialog && dialog != this) besideOf_ = QPointer<QWidget>(dialog);
    }
    if (dialog && dialog != this) OpenBeside(this, dialog);
    else {
        show();
        raise();
    }
}

void TSettingDialog::FollowGroups() {
    // Not inside its own activation or Set, which place the groups themselves.
    if (!isVisible() || activating_ || inSet_) return;
    // As an activation after another window changed what the groups stand for
    // used to be: the stale ones shown again, and what the dialog works out from
    // them worked out again, now rather than under a later click.
    QList<Bound*> reshown;
    for (const auto& [kind, group] : GroupsOf(boundList())) {
        QList<Bound*> now;
        for (Bound* b : group)
            if (b->activates()) now << b;
        if (now.isEmpty()) continue;
        if (kind->stale(now)) kind->reshow(now, false);
        reshown << now;
    }
    if (reshown.isEmpty()) return;
    activating_ = true;
    activationOnline_.reset();
    for (Bound* b : reshown) b->reshown();
    ValuesChanged();
    AfterReshow();
    activationOnline_.reset();
    activating_ = false;
}

void TSettingDialog::reshowStale() {
    // As an activation after another window changed what a group stands for
    // (FormActivate), without the activation's reads.
    QList<Bound*> reshown;
    for (const auto& [kind, group] : GroupsOf(boundList())) {
        if (!kind->stale(group)) continue;
        QList<Bound*> now;
        for (Bound* b : group)
            if (b->activates()) now << b;
        if (now.isEmpty()) continue;
        kind->reshow(now, false);
        reshown << now;
    }
    if (reshown.isEmpty()) return;
    activationOnline_.reset();
    for (Bound* b : reshown) b->reshown();
    ValuesChanged();
    AfterReshow();
    activationOnline_.reset();
}

void TSettingDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && helpContext_ > 0) {
        ui::showHelp(store::AppHelp, QString::number(helpContext_));
        return;
    }
    QDialog::keyPressEvent(e);
}

Bound* TSettingDialog::boundOfEdit(QObject* w) const {
    const auto* combo = qobject_cast<const QComboBox*>(w);
    for (const auto& b : bindings_)
        if (b->checkedEdit() == w || (combo && combo->lineEdit() && b->checkedEdit() == combo->lineEdit())) return b.get();
    return nullptr;
}

bool TSettingDialog::leavingForCancel() const {
    QWidget* to = QApplication::focusWidget();
    return to && (to == cancel_ || to == back_);
}

bool TSettingDialog::eventFilter(QObject* watched, QEvent* e) {
    const bool handled = entryEvent(watched, e);
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool in = e->type() == QEvent::FocusIn;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // After the entry's check (a copy: the mark may open a box).
        for (const auto& [control, mark] : focusMarks_)
            if (control == watched && (in || !away)) {
                const std::function<void(bool)> focused = mark;
                focused(in);
                break;
            }
    }
    return handled;
}

bool TSettingDialog::entryEvent(QObject* watched, QEvent* e) {
    Bound* b = nullptr;
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (b = boundOfEdit(watched)) &&
            (b->present() || !b->needsParameter())) {
            // Enter checks the entry and stays in the edit; it never sets.
            if (b->validate(true) && !b->untouched()) b->changed();
            return true;
        }
        // Tab out of a refused entry keeps the focus where it is: the next
        // control never takes it in passing (a terminal combo would react to it).
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !inSet_ && (b = boundOfEdit(watched)) &&
            (b->present() || !b->needsParameter()) && static_cast<QWidget*>(watched)->isEnabled() && !b->accepts(false)) {
            checkingLeave_ = true;
            b->validate(true);
            checkingLeave_ = false;
            return true;
        }
        // The typed text of a combo is checked by Set; Enter in it never sets.
        const auto* combo = qobject_cast<QComboBox*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            ((combo && combo->isEditable()) ||
             (qobject_cast<QLineEdit*>(watched) && qobject_cast<QComboBox*>(static_cast<QWidget*>(watched)->parentWidget()))))
            return true;
    } else if (e->type() == QEvent::FocusOut && !inSet_ && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // A box or another window taking the focus is no leaving; nor is the way
        // out by Cancel or Back, which discards the entry.
        auto* edit = static_cast<QWidget*>(watched);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leavingForCancel() &&
            (b = boundOfEdit(watched)) && (b->present() || !b->needsParameter()) && edit->isEnabled()) {
            // The refusal's box brings the focus back to the edit: the edit that
            // loses it then is not left by the person.
            if (checkingLeave_) return QDialog::eventFilter(watched, e);
            // Where the person is going (Set, a tab, a radio): an accepted entry,
            // rounded or not, leaves the focus there, so the click that left the
            // edit is taken in full.
            const QPointer<QWidget> to = QApplication::focusWidget();
            checkingLeave_ = true;
            const bool accepted = b->validate(true);
            checkingLeave_ = false;
            if (accepted && !b->untouched()) b->changed();
            // A step the entry moved may have put the focus back in the edit.
            if (accepted && to && to != edit && QApplication::focusWidget() == edit && to->isVisible() &&
                to->isEnabled()) {
                checkingLeave_ = true;
                to->setFocus(reason);
                checkingLeave_ = false;
            }
            // Left by turning to another page: a rejected entry brings its page back
            // once the turn is done.
            if (!accepted)
                QTimer::singleShot(0, edit, [edit] {
                    ui::showPagesOf(edit);
                    edit->setFocus();
                });
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace dialogs
