#include "terminals/terminal_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_value.h"
#include "ui/message_box.h"
#include "ui/up_down.h"

namespace terminals {

namespace {

// An analog terminal found in analog use: grey, or sky blue where a combined key
// had found it (blue).
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

const TerminalVocabulary& vocab() { return RunVocabulary(); }

// Every combo alive: a choice in one keeps the others of its dialog current.
std::vector<TerminalFunctionCombo*>& liveCombos() {
    static std::vector<TerminalFunctionCombo*> all;
    return all;
}

// The combo whose choice is being taken: the boxes of the choice may take the
// focus and give it back to it.
const TerminalFunctionCombo* Changing = nullptr;
// The combo whose list is dropping down: the placeholder's edit going moves the
// focus, which is no leaving.
const TerminalFunctionCombo* Dropping = nullptr;

// The follower of the terminals' value for every dialog with combos.
QObject& follower();
// A dialog's combos close (their visit's end is no change to follow).
bool Closing = false;

}  // namespace

void FunctionComboBox::showPopup() {
    emit dropDown();
    QComboBox::showPopup();
}

TerminalFunctionCombo::TerminalFunctionCombo(QComboBox* combo, const QString& function, ui::UpDown* holder)
    : TerminalFunctionCombo(Side::Input, combo, function, holder) {}

OutputFunctionCombo::OutputFunctionCombo(QComboBox* combo, const QString& function, ui::UpDown* holder)
    : TerminalFunctionCombo(Side::Output, combo, function, holder) {}

TerminalFunctionCombo::TerminalFunctionCombo(Side side, QComboBox* combo, const QString& function, ui::UpDown* holder)
    : Bound(side == Side::Input ? QStringLiteral("0110") : QStringLiteral("0130")),
      combo(combo),
      holder(holder),
      function(function),
      side(side) {
    controls_ = {combo};
    liveCombos().push_back(this);
    follower();
    notRead();
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->installEventFilter(this);
    if (auto* box = qobject_cast<FunctionComboBox*>(combo))
        connect(box, &FunctionComboBox::dropDown, this, [this] { dropDown(); });
    connect(combo, &QComboBox::activated, this, [this](int) { change(); });
}

TerminalFunctionCombo::~TerminalFunctionCombo() { std::erase(liveCombos(), this); }

TerminalFunctionCombo& TerminalFunctionCombo::confirmsAnalog(bool on) {
    confirmsAnalog_ = on;
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::searchesFirstTerminal(bool on) {
    searchesFirst_ = on;
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::findsWith(std::function<FoundFunction()> find) {
    find_ = std::move(find);
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::firstItemIsNone() {
    firstNoneAtActivation_ = true;
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::firstTerminalIsNone(bool on) {
    firstIsNone_ = on;
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::afterChoice(std::function<void(const QString&)> chosen) {
    chosen_ = std::move(chosen);
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::changesOnIndex() {
    disconnect(combo, &QComboBox::activated, this, nullptr);
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { change(); });
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::enteredByDialog() {
    combo->removeEventFilter(this);
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::marksAnalogUse(bool on) {
    marksAnalog_ = on;
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::contactModeWhen(std::function<bool()> when) {
    contactWhen_ = std::move(when);
    return *this;
}

TerminalFunctionCombo& TerminalFunctionCombo::activatesOnlyAvailable() {
    onlyAvailable_ = true;
    return *this;
}

namespace {

// A dialog's combos, input and output, as one group: the base runs the protocol
// over all at once (one reset of the pending codes for both sides).
class ComboGroup final : public dialogs::BoundGroup {
public:
    void activate(const QList<dialogs::Bound*>& group, bool online) override {
        TerminalFunctionCombo::activate(combos(group), online);
    }
    bool check(const QList<dialogs::Bound*>& group) override { return TerminalFunctionCombo::checkClash(combos(group)); }
    void beforeWrites(const QList<dialogs::Bound*>& group, bool online) override {
        TerminalFunctionCombo::makePending(combos(group), online);
    }
    void closed(const QList<dialogs::Bound*>& group, bool set) override {
        // The opener's Set wrote its terminals (and the modes confirmed for them):
        // held now. Its Cancel, or anything else chosen, is dropped. The terminal
        // dialog beside it stays open with its own choices: the visit ends with it.
        const QScopedValueRollback<bool> closing(Closing, true);
        if (set) TerminalFunctionCombo::keepWritten(combos(group));
        Terminals().dropChoices();
        const TTbFuncSet* beside = TbFuncSet.created();
        if (!beside || !beside->isVisible()) Terminals().endVisit();
    }
    bool stale(const QList<dialogs::Bound*>& group) const override {
        const auto all = combos(group);
        return std::any_of(all.begin(), all.end(), [&all](const TerminalFunctionCombo* c) { return !c->showsValue(all); });
    }
    void reshow(const QList<dialogs::Bound*>& group, bool online) override {
        TerminalFunctionCombo::reshow(combos(group), online);
    }
    bool choosing(const QList<dialogs::Bound*>& group) const override {
        return std::any_of(group.begin(), group.end(), [](const dialogs::Bound* b) { return b == Changing; });
    }

private:
    static QList<TerminalFunctionCombo*> combos(const QList<dialogs::Bound*>& group) {
        QList<TerminalFunctionCombo*> out;
        for (dialogs::Bound* b : group) out << static_cast<TerminalFunctionCombo*>(b);
        return out;
    }
};

}  // namespace

bool OpenerShowing() {
    return std::any_of(liveCombos().begin(), liveCombos().end(),
                       [](const TerminalFunctionCombo* c) { return c->combo->window()->isVisible(); });
}

namespace {

// The dialogs whose combos show the terminals follow a change of them at once
// (a Set of the terminal dialog), not at a later activation under a click.
void followValue() {
    if (Changing || Closing) return;
    // Only a change of the terminals the openers show (the terminal dialog's own
    // choices are no part of it; a frequency signal is the operation dialog's to
    // take when the person comes back to it).
    static TerminalsValue::State seen;
    TerminalsValue::State now = Terminals().state();
    for (auto* side : {&now.in, &now.out})
        for (TerminalsValue::Code& c : *side) c.beside.reset();
    for (auto& [index, m] : now.modes) m.beside.reset();
    now.freqSignals = {};
    now.besideSignals = {};
    if (now == seen) return;
    seen = now;
    QList<dialogs::TSettingDialog*> dialogs;
    for (const TerminalFunctionCombo* c : liveCombos())
        if (auto* d = qobject_cast<dialogs::TSettingDialog*>(c->combo->window()); d && !dialogs.contains(d))
            dialogs << d;
    for (dialogs::TSettingDialog* d : dialogs) d->FollowGroups();
}

QObject& follower() {
    static QObject owner;
    static const bool registered = [] {
        Terminals().follow(&owner, followValue);
        return true;
    }();
    (void)registered;
    return owner;
}

}  // namespace

dialogs::BoundGroup* TerminalFunctionCombo::group() const {
    static ComboGroup combos;
    return &combos;
}

void TerminalFunctionCombo::loaded() {
    f110_ = index;
    code_ = platform::IniFile(store::TypeIni)
                .readInteger(QStringLiteral("Parameter Info"), QStringLiteral("TB(%1)").arg(function), None);
    const QStringList terminals = names();
    {
        const QSignalBlocker quiet(combo);
        combo->setEditable(false);
        combo->clear();
        combo->addItems(terminals);
        // Output terminals take every function: none pruned.
        const TerminalAssignment assignment = RunAssignment();
        if (side == Side::Input)
            for (int item = int(terminals.size()) - 1; item >= 0; --item)
                assignment.pruneTerminalItem(combo, item, code_);
    }
    last_ = combo->count() - 1;
    index = -1;
    combo->setEnabled(available());
}

const QStringList& TerminalFunctionCombo::names() const {
    return side == Side::Input ? vocab().InputTBName : vocab().OutputTBName;
}

int TerminalFunctionCombo::parameterOf(int row) const {
    if (side == Side::Input) return TerminalParameter(table::Io(), itemAt(vocab().InputTB, row));
    // The output rows' parameters are fixed (0130 + row).
    return row >= 0 && row < 3 ? vocab().OutIndex[size_t(row)] : -1;
}

FoundFunction TerminalFunctionCombo::find() const {
    if (!available()) return {};
    if (find_) return find_();
    if (side == Side::Input) return RunAssignment().findTerminalOfFunction(function);
    // An output is found by the function's own code, not by name.
    FoundFunction f;
    f.row = buffers::findRow(Side::Output, code_);
    if (f.row >= 0) f.code = code_;
    return f;
}

int TerminalFunctionCombo::row() const {
    const QString text = combo->currentText();
    if (text.isEmpty() || text == store::MsgNoMatch || combo->currentIndex() < 0 || combo->currentIndex() > last_)
        return -1;
    return rowOfName(text);
}

int TerminalFunctionCombo::rowOfName(const QString& name) const {
    return side == Side::Input ? vocab().inputRowOfName(name) : int(vocab().OutputTBName.indexOf(name));
}

bool TerminalFunctionCombo::enabled() const { return combo->isEnabled(); }

bool TerminalFunctionCombo::chosenByPerson() const { return fontColour(combo) == markColour(FontMark::WindowText); }

void TerminalFunctionCombo::hold(int code) {
    held_ = code;
    if (holder) {
        if (code > holder->maximum()) holder->setMaximum(code);
        if (code < holder->minimum()) holder->setMinimum(code);
        holder->setPosition(code);
    }
}

std::optional<double> TerminalFunctionCombo::value() const {
    if (held_ == None || row() < 0) return std::nullopt;
    return heldCode();
}

int TerminalFunctionCombo::heldCode() const {
    // The code the terminal shows in the value when it carries the function (its
    // logic as chosen or held); else what the combo found.
    const int r = row();
    if (r >= 0 && code_ != None)
        if (const std::optional<int> now = Terminals().shown(side, r); now && carries(*now)) return *now;
    return held_;
}

bool TerminalFunctionCombo::carries(int code) const {
    return code == code_ || (vocab().TBFuncPairs && (code | 1) == (code_ | 1));
}

void TerminalFunctionCombo::loadCodes(const QList<TerminalFunctionCombo*>& combos, bool online) {
    const auto any = [&combos](Side s) {
        return std::any_of(combos.begin(), combos.end(), [s](const TerminalFunctionCombo* c) { return c->side == s; });
    };
    // A new visit: what the inverter holds, no choice.
    Terminals().beginVisit();
    if (any(Side::Input)) RunAssignment().loadCurrentInputCodes(table::Io(), online);
    if (any(Side::Output)) RunAssignment().loadCurrentOutputCodes(table::Io(), online);
    // A choice of an analog terminal asks from the modes the inverter holds.
    const bool analogChoice = std::any_of(combos.begin(), combos.end(), [](const TerminalFunctionCombo* c) {
        return c->side == Side::Input && c->available();
    });
    if (!analogChoice) return;
    for (const bool iType : {true, false})
        if (const QString name = AnalogTerminalName(iType); !name.isEmpty())
            RunAnalogModes().readAnalogContactMode(online, name, iType ? QStringLiteral("CII") : QStringLiteral("CVI"));
}

void TerminalFunctionCombo::activate(const QList<TerminalFunctionCombo*>& combos, bool online) {
    loadCodes(combos, online);
    for (TerminalFunctionCombo* c : combos) c->place(online);
}

bool TerminalFunctionCombo::standsByClash(const QList<TerminalFunctionCombo*>& combos) const {
    // A sibling of the dialog names the terminal too and the person chose its
    // function there on this visit: the person's clash, which Set warns of,
    // stands. A code held (a Set made it so) is no choice of the person's: the
    // function is where the value shows it.
    const int r = row();
    const std::optional<int> now = r >= 0 ? Terminals().chosen(side, r) : std::nullopt;
    return now && std::any_of(combos.begin(), combos.end(), [&](const TerminalFunctionCombo* c) {
               return c != this && c->side == side && c->row() == r && c->carries(*now);
           });
}

bool TerminalFunctionCombo::showsValue(const QList<TerminalFunctionCombo*>& combos) const {
    const int r = row();
    if (r >= 0) {
        const std::optional<int> now = Terminals().shown(side, r);
        // Still the function's terminal, with the code the value shows there.
        if (now && code_ != None && carries(*now)) return !holder || holder->position() == *now;
        return standsByClash(combos);
    }
    // No terminal shown: the function is on none the combo would show.
    return placement().row < 0;
}

void TerminalFunctionCombo::reshow(const QList<TerminalFunctionCombo*>& combos, bool online) {
    // Which combos stay is decided over what they all show before any moves: a
    // combo just placed on a terminal makes no clash with one that names it.
    QList<TerminalFunctionCombo*> moving;
    for (TerminalFunctionCombo* c : combos) {
        const int r = c->row();
        const std::optional<int> now = r >= 0 ? Terminals().shown(c->side, r) : std::nullopt;
        // The terminal chosen here still carries the function: the choice stays.
        // Otherwise the combo shows where the function is now.
        if (now && c->code_ != None && c->carries(*now)) {
            c->hold(*now);
            if (Terminals().chosen(c->side, r)) setFontMark(c->combo, FontMark::WindowText);
            continue;
        }
        if (!c->standsByClash(combos)) moving << c;
    }
    for (TerminalFunctionCombo* c : moving) c->place(online);
}

FoundFunction TerminalFunctionCombo::found() const {
    FoundFunction f = find();
    if (f.row < 0 && searchesFirst_ && code_ != None && Terminals().shown(side, 0) == code_) {
        f.row = 0;
        f.code = code_;
        f.mark = FontMark::WindowText;
    }
    return f;
}

FoundFunction TerminalFunctionCombo::placement() const {
    FoundFunction f = found();
    const int item = f.row >= 0 ? combo->findText(itemAt(names(), f.row), Qt::MatchExactly) : -1;
    // No terminal carries the function (or none the combo lists), or the first
    // counts as none.
    if (item < 0 || item > last_ || (item == 0 && (firstNoneAtActivation_ || firstIsNone_))) f.row = -1;
    return f;
}

void TerminalFunctionCombo::place(bool online) {
    const TerminalVocabulary& v = vocab();
    const QString iName = AnalogTerminalName(true), vName = AnalogTerminalName(false);
    const FoundFunction f = found();
    hold(f.code);
    setFontMark(combo, f.mark);
    found_ = f.row;
    const QString name = itemAt(names(), f.row);
    const int item = f.row >= 0 ? combo->findText(name, Qt::MatchExactly) : -1;
    if (item < 0 || item > last_ || (item == 0 && firstNoneAtActivation_)) {
        // No terminal carries the function (or none the combo lists).
        showNone();
        return;
    }
    if (item == 0 && firstIsNone_) {
        // The first terminal counts as none; its code stays held.
        const int held = held_;
        showNone();
        hold(held);
        return;
    }
    select(f.row);
    if (v.TBFuncPairs && Terminals().shown(side, f.row) != held_) hold(held_ + 1);
    if (side == Side::Output) return;
    // An analog terminal that works as an analog input now is marked.
    const bool iType = !iName.isEmpty() && name == iName, vType = !vName.isEmpty() && name == vName;
    if (marksAnalog_ && (iType || vType)) {
        const QString mode =
            RunAnalogModes().readAnalogContactMode(online, name, iType ? QStringLiteral("CII") : QStringLiteral("CVI"));
        if (!mode.startsWith(QLatin1Char('1')))
            setMarkColour(combo, fontColour(combo) == markColour(FontMark::Blue) ? SkyBlue
                                                                                     : markColour(FontMark::BtnShadow));
    }
}

void TerminalFunctionCombo::select(int row) {
    const int item = combo->findText(itemAt(names(), row), Qt::MatchExactly);
    const QSignalBlocker quiet(combo);
    while (combo->count() > last_ + 1) combo->removeItem(combo->count() - 1);
    combo->setEditable(false);
    combo->setCurrentIndex(item);
    previous_ = item;
    index = parameterOf(row);
}

void TerminalFunctionCombo::showNone() {
    // No terminal: the editable placeholder, no item of the list.
    const QSignalBlocker quiet(combo);
    while (combo->count() > last_ + 1) combo->removeItem(combo->count() - 1);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1);
    combo->setEditText(store::MsgNoMatch);
    previous_ = -1;
    index = -1;
    hold(None);
}

void TerminalFunctionCombo::leaveNone() {
    // Left without a terminal: the placeholder stays as an item after the last one.
    const QSignalBlocker quiet(combo);
    while (combo->count() > last_ + 1) combo->removeItem(combo->count() - 1);
    combo->setEditable(false);
    combo->addItem(store::MsgNoMatch);
    combo->setCurrentIndex(last_ + 1);
    previous_ = -1;
    index = -1;
    hold(None);
}

void TerminalFunctionCombo::enter() {
    // The focus coming back from a choice's own box is no entering: the terminal
    // a refusal goes back to stays.
    if (Changing == this || Dropping == this) return;
    previous_ = combo->currentIndex() <= last_ ? combo->currentIndex() : -1;
}

void TerminalFunctionCombo::dropDown() {
    // The placeholder is no choice: the list offers terminals only, as the
    // drop-down list it is (the placeholder's edit would open a list of its own).
    const QScopedValueRollback<const TerminalFunctionCombo*> dropping(Dropping, this);
    const QSignalBlocker quiet(combo);
    if (combo->isEditable() || combo->currentIndex() > last_) {
        combo->setEditable(false);
        combo->setCurrentIndex(-1);
    }
    while (combo->count() > last_ + 1) combo->removeItem(combo->count() - 1);
}

void TerminalFunctionCombo::change() {
    const QScopedValueRollback<const TerminalFunctionCombo*> changing(Changing, this);
    if (combo->isEditable()) {
        // A terminal chosen: the placeholder's edit goes.
        const QSignalBlocker quiet(combo);
        const int item = combo->currentIndex();
        combo->setEditable(false);
        combo->setCurrentIndex(item);
    }
    // The choice as the person made it, before any box: while one is up the
    // window may be activated again and the combo shown anew from the value.
    const QString text = combo->currentText();
    const int chosen = row();
    const int before = previous_;
    const int previousRow = before >= 0 && before <= last_ ? rowOfName(combo->itemText(before)) : -1;
    const bool input = side == Side::Input;
    const bool iType = input && !AnalogTerminalName(true).isEmpty() && text == AnalogTerminalName(true);
    const bool vType = input && !AnalogTerminalName(false).isEmpty() && text == AnalogTerminalName(false);
    // Cancelled: the value as it was, the combo on the terminal it showed.
    const auto back = [this, before] {
        if (before >= 0 && before <= last_) {
            const QSignalBlocker quiet(combo);
            while (combo->count() > last_ + 1) combo->removeItem(combo->count() - 1);
            combo->setEditable(false);
            combo->setCurrentIndex(before);
            previous_ = before;
            index = parameterOf(rowOfName(combo->itemText(before)));
        } else {
            showNone();
        }
        // The question may have shown another mode in the terminal dialog: it
        // shows the value again, unchanged.
        Terminals().showAgain();
    };
    if (chosen < 0) {
        back();
        return;
    }
    // The analog terminal must work as a contact input: asked unless it is one
    // in the value (as held, or as confirmed on this visit).
    std::optional<ModeChoice> mode;
    if ((iType || vType) && confirmsAnalog_ && !AskContactMode(text, iType, &mode)) {
        back();
        return;
    }
    // The terminal takes the function's code, asking first unless it shows it.
    if (!RunAssignment().mayTake(side, chosen, code_)) {
        back();
        return;
    }
    // Every box answered: the value takes the choice in one step.
    TerminalsValue::State s = Terminals().state();
    auto& codes = input ? s.in : s.out;
    if (mode) {
        TerminalsValue::Mode& m = s.modes[mode->index];
        m.chosen = mode->value;
        m.confirmed = true;
    }
    // A terminal that shows the function already (in either logic) keeps it; one
    // that holds it takes the code it holds, its logic kept (the dialog shows no
    // logic), as this window's choice all the same; any other takes the
    // function's code.
    if (TerminalsValue::Code& c = codes[size_t(chosen)]; !(c.shown() && carries(*c.shown())))
        c.chosen = c.held && carries(*c.held) ? *c.held : code_;
    // The function leaves the terminal it was chosen for on this visit; a
    // sibling combo that still names that terminal keeps its own function there
    // (what its Set writes), else the terminal is back to what it holds.
    if (previousRow >= 0 && previousRow != chosen)
        if (const std::optional<int> left = codes[size_t(previousRow)].chosen; left && carries(*left)) {
            const TerminalFunctionCombo* stays = nullptr;
            for (const TerminalFunctionCombo* c : liveCombos())
                if (c != this && c->side == side && c->group() == group() && c->enabled() && c->row() == previousRow)
                    stays = c;
            const std::optional<int> held = codes[size_t(previousRow)].held;
            if (stays && !(held && stays->carries(*held))) codes[size_t(previousRow)].chosen = stays->heldCode();
            else codes[size_t(previousRow)].chosen.reset();
        }
    Terminals().restore(s);
    // Shown as the value shows it: the terminal chosen, its parameter, its code.
    select(chosen);
    hold(heldCode());
    setFontMark(combo, FontMark::WindowText);
    if (chosen_) chosen_(text);
    changed();
}

void TerminalFunctionCombo::exit() {
    if (Dropping == this) return;
    if (combo->currentIndex() < 0 || combo->currentIndex() > last_) {
        leaveNone();
        return;
    }
    if (side == Side::Input) RunAssignment().warnDuplicateInputFunction(row());
    else RunAssignment().warnDuplicateOutputFunction(row());
}

bool TerminalFunctionCombo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == combo) {
        if (e->type() == QEvent::FocusIn) {
            enter();
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            // Its own list taking the focus is no leaving either, whatever the
            // window system calls it.
            QWidget* to = QApplication::focusWidget();
            const bool toList = to && (to == combo->view() || combo->view()->isAncestorOf(to));
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !toList) exit();
        }
    }
    return QObject::eventFilter(watched, e);
}

void TerminalFunctionCombo::makePending(const QList<TerminalFunctionCombo*>& combos, bool online) {
    QList<int> modes;
    for (TerminalFunctionCombo* c : combos) {
        if (!c->combo->isEnabled()) continue;
        const int r = c->row();
        if (r < 0) continue;
        c->index = c->parameterOf(r);
        if (c->side == Side::Output || (c->contactWhen_ && !c->contactWhen_())) continue;
        const QString name = c->combo->currentText();
        if (name != AnalogTerminalName(true) && name != AnalogTerminalName(false)) continue;
        if (const int mode = vocab().analogModeParameter(table::Io(), name); mode >= 0 && !modes.contains(mode))
            modes << mode;
    }
    // A mode is written only for a change the person confirmed, with a function
    // on its analog terminal.
    for (const int mode : modes) {
        const std::optional<TerminalsValue::Mode> m = Terminals().mode(mode);
        if (m && m->chosen && m->confirmed && m->chosen != m->held) RunAnalogModes().writeMode(online, mode, *m->chosen);
    }
}

void TerminalFunctionCombo::keepWritten(const QList<TerminalFunctionCombo*>& combos) {
    for (TerminalFunctionCombo* c : combos)
        if (const int r = c->row(); r >= 0 && c->combo->isEnabled() && c->held_ != None)
            Terminals().setHeld(c->side, r, c->heldCode());
}

QString TerminalFunctionCombo::clash(const QList<TerminalFunctionCombo*>& combos) {
    QString twice;
    for (int a = 0; a < combos.size(); ++a) {
        if (!combos[a]->combo->isEnabled() || combos[a]->row() < 0) continue;
        for (int b = a + 1; b < combos.size(); ++b)
            if (combos[b]->side == combos[a]->side && combos[b]->combo->isEnabled() &&
                combos[b]->combo->currentText() == combos[a]->combo->currentText())
                twice = combos[a]->combo->currentText();
    }
    return twice;
}

bool TerminalFunctionCombo::checkClash(const QList<TerminalFunctionCombo*>& combos) {
    const QString twice = clash(combos);
    if (twice.isEmpty()) return true;
    ui::messageBox(store::Msg(100) + twice + store::Msg(101), store::MsgCaption, ui::MsgIcon::Warning,
                   ui::MsgButtons::Ok);
    return false;
}

}  // namespace terminals
