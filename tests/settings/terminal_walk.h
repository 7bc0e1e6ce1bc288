#pragma once
// Random walks through the windows that assign terminals (preset speed, the
// operation dialog from the menu and as the Easy Setting wizard's step,
// jogging, acc./dec. selection, pattern run, commercial switching, each on the
// types that have its functions) and the terminal dialog beside them, against the
// simulated inverter, checked after every step against a small model of the
// terminals' assignment written from its rules:
// - a dialog opens on what the inverter holds; a choice in a combo is chosen
//   on this visit; putting a function on an analog terminal that is not a
//   contact input asks the mode question, and the choice with its boxes is one
//   step: refused at any box, nothing of it stays (the mode neither);
// - the terminal dialog shows what is held and chosen, its own choices (codes
//   and modes) over the opener's; its Set writes what it shows and makes it
//   held; its Cancel, Escape and close box drop its own choices;
// - the opener's Set writes each terminal its combos stand on, with the mode
//   confirmed for an analog terminal a combo stands on; its Cancel drops the
//   visit's choices; a combo whose terminal no longer carries its function
//   shows where the function is (the placeholder when that is the first
//   terminal of a list whose first item counts as none).
// The analog terminals VIA and VIB (QV7) are contact inputs or analog inputs, as
// the analog-mode parameter 0109 holds the pair (0 both analog, 1 VIB a contact
// input with sink logic, 2 with source logic, 3 both contact inputs with sink
// logic, 4 with source logic):
// - on the terminal dialog a function given to an analog row, a logic clicked
//   on one and a frequency signal chosen on the analog page change the pair;
//   a pair the type does not have asks, and OK gives the pair the relations
//   name (VIA follows VIB to analog use, the other terminal follows the logic
//   of a contact input), Cancel leaves the mode (and undoes a logic click);
// - a window that uses an analog input (the operation dialog's analog page, PID's
//   feedback and process inputs) changes no mode of a terminal already in
//   analog use, whatever an earlier visit left;
// - a Set writes each parameter once at most: the terminal dialog's Set every
//   live row, an opener's Set the terminals its combos stand on, the mode only
//   with the value the model holds.
// Some walks choose as a person does: a click on the list's item, each box
// answered by a key; and some give the activation back to the dialog while a
// box is up, as a window manager does.
// Walks beside (WalkStyle::beside) show the opener modal, click its buttons
// through the windows, give the activation to one window or the other between
// every step, and take steps in both windows while the terminal dialog is open
// beside the opener (the terminal dialog staying open after the opener closes):
// - each window's unset choices are its own until its Set: the terminal dialog
//   shows its own over the opener's (at once, not only when activated); the
//   opener shows nothing of the terminal dialog's until its Set made it held,
//   and then at once, never at a later activation;
// - after each Set the inverter holds what that window showed when its Set was
//   clicked, and nothing the person did not see.
// A failing walk prints its seed and steps; QDT_WALK_SEED=<seed> replays that
// walk alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "dialogs/wizard_state.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/setting_pages.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/preset_speed_setting.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "terminals/terminal_vocabulary.h"
#include "ui/message_box.h"

namespace terminal_walk {

using namespace settings;
using namespace testing_ui;

constexpr int VIArow = 8, VIBrow = 9;

enum class Kind {
    Open, Choose, Button, TbRow, TbSet, TbLeave, OpSet, OpLeave, TbLogic, TbSignal, OpSignal, PidInput, Activate,
    TbBack
};
// The dialogs that open the terminal dialog beside their terminal combos, and
// PID (its inputs are analog terminals).
enum Opener { Preset, Operation, Wizard, Jogging, AccDec, Pattern, Commercial, Pid };
// One step of a walk. Open: a = opener. Choose: a =
// combo, b = terminal row, mode and reassign the answers to the questions.
// Button: a = 0 Terminal, 1 Adjustment. TbRow: a = row, b = function code, c =
// logic. TbLeave, OpLeave: a = 0 Cancel, 1 Escape, 2 close box. TbLogic: a =
// analog row, b = logic item. TbSignal: a = the item, b = the frequency signal
// (0 primary, 1 secondary) on the analog page.
// OpSignal: a = the operation dialog's first frequency signal (0 VI, 1 II, 2 RR).
// PidInput: a = 0 feedback, 1 process, b = the signal's item.
// Activate: a = 0 the opener, 1 the terminal dialog (the window system gives it
// the activation, as a click into it does).
// TbBack: on the terminal dialog, a row the opener chose a function for (the a-th
// of them, counted round) is given, b = 0, the function and logic the terminal
// holds, or, b = 1, the logic it does not show.
struct Step {
    Kind kind;
    int a = 0, b = 0, c = 0;
    bool mode = true, reassign = true;
};

inline std::string describe(const Step& s) {
    std::ostringstream o;
    switch (s.kind) {
    case Kind::Open: {
        static const char* const names[] = {"preset speed", "operation", "operation as the wizard's step",
                                            "jogging", "acc./dec. selection", "pattern run",
                                            "commercial switching", "PID"};
        o << "open " << names[s.a];
        break;
    }
    case Kind::Choose:
        o << "combo " << s.a << " -> row " << s.b << " (mode " << (s.mode ? "OK" : "Cancel") << ", reassign "
          << (s.reassign ? "OK" : "Cancel") << ")";
        break;
    case Kind::Button: o << (s.a == 0 ? "Terminal button" : "Adjustment button"); break;
    case Kind::TbRow: o << "terminal dialog row " << s.a << " := " << s.b << " logic " << s.c; break;
    case Kind::TbSet: o << "terminal dialog Set"; break;
    case Kind::TbLeave: o << "terminal dialog " << (s.a == 0 ? "Cancel" : s.a == 1 ? "Escape" : "close box"); break;
    case Kind::OpSet: o << "opener Set"; break;
    case Kind::OpLeave: o << "opener " << (s.a == 0 ? "Cancel" : s.a == 1 ? "Escape" : "close box"); break;
    case Kind::TbLogic:
        o << "terminal dialog row " << s.a << " logic " << s.b << " (mode " << (s.mode ? "OK" : "Cancel") << ")";
        break;
    case Kind::TbSignal:
        o << "terminal dialog analog page, signal " << s.b + 1 << " := " << s.a << " (mode " << (s.mode ? "OK" : "Cancel")
          << ")";
        break;
    case Kind::OpSignal: o << "operation dialog analog page signal " << s.a; break;
    case Kind::PidInput: o << "PID " << (s.a == 0 ? "feedback" : "process") << " input " << s.b; break;
    case Kind::Activate: o << (s.a == 0 ? "opener activated" : "terminal dialog activated"); break;
    case Kind::TbBack:
        o << "terminal dialog, opener's row " << s.a << (s.b == 0 ? " back to what it holds" : " other logic");
        break;
    }
    return o.str();
}

// The model: the terminals held and chosen, the analog mode held and chosen,
// the combos' terminals.
struct Model {
    int rows = 0;
    bool pairs = false, analog = false;
    std::vector<int> held;
    // The opener's choices, and the terminal dialog's own over them.
    std::vector<std::optional<int>> chosen, beside;
    int heldMode = -1;
    // The opener's mode choice, and the terminal dialog's own over it.
    std::optional<int> chosenMode, besideMode;
    bool confirmed = false;
    // The opener: its functions' codes and the rows its combos stand on (-1 none).
    int opener = -1;
    std::vector<int> codes, comboRow;
    bool tb = false;
    // A window of this visit writes more than terminals (frequency modes,
    // characteristics): what it writes besides them is its own affair.
    bool freeParams = false;
    // The operation dialog's frequency signal was chosen on this visit.
    bool signalChosen = false;
    // The assignment as the combos last showed it: they show it again only when
    // another window changed it.
    std::tuple<std::vector<int>, std::vector<std::optional<int>>, int, std::optional<int>, bool> synced;
    auto whole() const { return std::tuple{held, chosen, heldMode, chosenMode, confirmed}; }

    // What the opener shows, and what the terminal dialog shows.
    int shown(int r) const { return chosen[size_t(r)] ? *chosen[size_t(r)] : held[size_t(r)]; }
    int besideShown(int r) const { return beside[size_t(r)] ? *beside[size_t(r)] : shown(r); }
    int shownMode() const { return chosenMode ? *chosenMode : heldMode; }
    int besideShownMode() const { return besideMode ? *besideMode : shownMode(); }
    // The terminal dialog's choice of a code or a mode: its own, whatever it
    // equals (the code held, the opener's choice).
    void chooseBeside(int r, int code) { beside[size_t(r)] = code; }
    void chooseBesideMode(int mode) { besideMode = mode; }
    bool carries(int code, int f) const { return code == f || (pairs && (code | 1) == (f | 1)); }
    // QV7's modes: 0 both analog, 1 VIB contact, 2 VIB contact (source), 3 both contact, 4 both (source).
    static bool contact(int mode, int row) { return row == VIArow ? mode >= 3 : mode >= 1; }
    // A terminal's use in a mode: -1 analog input, else its contact logic (0 sink, 1 source).
    static int use(int mode, int row) {
        if (!contact(mode, row)) return -1;
        return mode == 2 || mode == 4 ? 1 : 0;
    }
    // The mode of a pair of uses; none when the type has no such pair.
    static std::optional<int> modeOf(int via, int vib) {
        if (via < 0) return vib < 0 ? 0 : 1 + vib;
        if (vib == via) return 3 + via;
        return std::nullopt;
    }
    // One terminal's use changed: the mode, and whether the relations asked. A
    // pair the type lacks is mended as the relations say: the other terminal
    // takes the logic of a contact input, VIA follows VIB to analog use.
    struct Change {
        int mode;
        bool asks;
    };
    static Change changeUse(int mode, int row, int to) {
        int via = use(mode, VIArow), vib = use(mode, VIBrow);
        (row == VIArow ? via : vib) = to;
        if (const std::optional<int> m = modeOf(via, vib)) return {*m, false};
        return {to < 0 ? 0 : 3 + to, true};
    }
    // Which terminal a frequency signal uses (VI and II VIA, RR VIB), -1 none.
    static int signalRow(int item) { return item <= 1 ? VIArow : item == 2 ? VIBrow : -1; }
    // Where the activation finds a function: the first terminal with its code,
    // else (pairs, unless the search is for the exact code) with its negative code.
    int find(int f, bool exact = false) const {
        for (int r = 0; r < rows; ++r)
            if (shown(r) == f) return r;
        if (pairs && !exact)
            for (int r = 0; r < rows; ++r)
                if (shown(r) == f + 1) return r;
        return -1;
    }
};

struct TypeCase {
    const char* type;
    const char* cpu;
    int rows;
    bool pairs, analog;
    std::vector<int> seedCodes;  // codes a terminal may hold at the start
    std::vector<int> rowCodes;   // functions the terminal dialog's rows are given
    // The openers the type has, with their combos' function codes (the type's).
    std::vector<std::pair<Opener, std::vector<int>>> openers;
};

// QV7: forward run 4, reset 10, preset speeds 12..18, acc./dec. 20/22, free run
// 24, commercial switching 34, pattern groups 36/38/56/58, jog 8 and the forced
// jogs 46/48. QM3: preset speeds 6..9, acc./dec. 10, commercial 11, pattern 12.
inline const TypeCase QV7{"QV7",
                   "100",
                   10,
                   true,
                   true,
                   {0, 10, 12, 14, 16, 18, 24, 4, 6, 8, 20, 22, 34, 36, 38, 46},
                   {0, 10, 12, 14, 16, 18, 8, 20, 36},
                   {{Preset, {12, 14, 16, 18}},
                    {Operation, {4, 6}},
                    {Wizard, {4, 6}},
                    {Jogging, {8, 46, 48}},
                    {AccDec, {20, 22}},
                    {Pattern, {36, 38, 56, 58}},
                    {Commercial, {34}}}};
inline const TypeCase QM3{"QM3",
                   "200",
                   4,
                   false,
                   false,
                   {0, 2, 3, 5, 6, 7, 10, 11, 12},
                   {0, 2, 5, 6, 7, 10, 12},
                   {{Preset, {6, 7, 8, 9}}, {AccDec, {10}}, {Pattern, {12}}, {Commercial, {11}}}};
// QV7 with PID beside the openers, for the walks through the analog terminals.
inline const TypeCase QV7Visits{"QV7",
                                "100",
                                10,
                                true,
                                true,
                                QV7.seedCodes,
                                QV7.rowCodes,
                                [] {
                                    auto openers = QV7.openers;
                                    openers.push_back({Pid, {}});
                                    return openers;
                                }()};

// How a walk opens a dialog, finds its terminal combos and buttons, and makes
// its combos count (the boxes a person ticks for them).
struct OpenerKind {
    std::function<dialogs::TSettingDialog*()> make;
    std::function<QComboBox*(dialogs::TSettingDialog*, int)> combo;
    // 0 the Terminal button, 1 the Adjustment button (nullptr: the dialog has none).
    std::function<QPushButton*(dialogs::TSettingDialog*, int)> button;
    const char* cancel;  // the Cancel button's name (nullptr: none)
    // The first terminal of a combo's list shows the placeholder at the activation.
    bool firstIsNone = false;
    std::function<void(dialogs::TSettingDialog*)> use = nullptr;
    // The combos (bits) whose search is for their exact code (the jog's).
    unsigned exact = 0;
};

template <class D>
D* as(dialogs::TSettingDialog* d) {
    return static_cast<D*>(d);
}

inline void tick(QAbstractButton* b) {
    if (b->isEnabled() && !b->isChecked()) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

inline const OpenerKind& kindOf(Opener o) {
    static const OpenerKind preset{[] { return new TStdTfPsSet; },
                                   [](auto* d, int k) { return as<TStdTfPsSet>(d)->SsCombo[size_t(k)]; },
                                   [](auto* d, int) { return as<TStdTfPsSet>(d)->BtnTBSet; }, "Button19"};
    static const OpenerKind operation{
        []() -> dialogs::TSettingDialog* { return StdInvSet = new TStdInvSet; },
        [](auto* d, int k) -> QComboBox* { return k == 0 ? as<TStdInvSet>(d)->ComboBox6 : as<TStdInvSet>(d)->ComboBox5; },
        [](auto* d, int which) -> QPushButton* {
            QPushButton* adjust = as<TStdInvSet>(d)->Button3;
            return which == 1 && adjust->isEnabled() && adjust->isVisible() ? adjust : as<TStdInvSet>(d)->BtnTBSet;
        },
        "Button4"};
    static const OpenerKind jogging{[] { return new TAdvJogSet; },
                                    [](auto* d, int k) -> QComboBox* {
                                        auto* j = as<TAdvJogSet>(d);
                                        return k == 0 ? j->Jogcob : k == 1 ? j->AFJogcob : j->ARJogcob;
                                    },
                                    [](auto* d, int) { return as<TAdvJogSet>(d)->Button3; },
                                    nullptr,
                                    false,
                                    [](auto* d) {
                                        tick(as<TAdvJogSet>(d)->f260cb);
                                        tick(as<TAdvJogSet>(d)->CheckBox2);
                                    },
                                    1u};
    static const OpenerKind accdec{[] { return new TAdvTf2Set; },
                                   [](auto* d, int k) { return as<TAdvTf2Set>(d)->TbCombo[size_t(k)]; },
                                   [](auto* d, int) { return as<TAdvTf2Set>(d)->Button2; },
                                   nullptr,
                                   true,
                                   [](auto* d) { tick(as<TAdvTf2Set>(d)->RadioButton2); }};
    static const OpenerKind pattern{[] { return new TAdvPatSet; },
                                    [](auto* d, int k) { return as<TAdvPatSet>(d)->GroupTerminal[size_t(k)]->combo; },
                                    [](auto* d, int) { return as<TAdvPatSet>(d)->Button7; }, nullptr};
    static const OpenerKind commercial{[] { return new TAdvCISet; },
                                       [](auto* d, int) { return as<TAdvCISet>(d)->ComboBox1; },
                                       [](auto* d, int) { return as<TAdvCISet>(d)->Button2; },
                                       nullptr,
                                       true,
                                       [](auto* d) { tick(as<TAdvCISet>(d)->CheckBox3); }};
    switch (o) {
    case Preset: return preset;
    case Operation:
    case Wizard: return operation;
    case Jogging: return jogging;
    case AccDec: return accdec;
    case Pattern: return pattern;
    case Commercial: return commercial;
    case Pid: break;
    }
    static const OpenerKind pid{[] { return new TAdvPIDSet; }, nullptr, nullptr, nullptr};
    return pid;
}

// How a walk goes: the analog steps and PID among its steps; the activation
// given back to the dialog while a box is up; the real controls (a click on the
// list's item, Qt's own boxes answered by keys); the writes of every Set compared.
struct WalkStyle {
    bool analog = false, handBack = false, person = false, writes = false;
    int length = 10;
    // The opener modal, its buttons clicked through the windows, activations
    // between the steps, steps in both windows while both are open.
    bool beside = false;
};

class TerminalWalk : public LinkedForms {
protected:
    explicit TerminalWalk(const TypeCase& t, WalkStyle style = {})
        : LinkedForms(FixtureChoice{t.type, t.cpu, "2-1A5", true}), t_(t), style_(style) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        ResetSettingPages();
        ResetWizardState();
        connectSim();
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        if (style_.person) {
            // Qt's own boxes, each answered by a key once it is up.
            oldBox_ = ui::setMessageBoxHandler({});
            boxes_ = std::make_unique<QTimer>();
            QObject::connect(boxes_.get(), &QTimer::timeout, [this] { answerQtBox(); });
            boxes_->start(5);
        } else {
            oldBox_ = ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& r) { return answer(r); });
        }
    }
    void TearDown() override {
        boxes_.reset();
        ui::setMessageBoxHandler(oldBox_);
        closeAll();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        ResetWizardState();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    void closeAll() {
        if (tb) tb->hide();
        if (dlg) dlg->hide();
        StdInvSet = nullptr;
        dlg.reset();
    }

    // ---- the boxes: each question answered as the step says, each recorded
    ui::MsgResult decide(const QString& text) {
        history_ += text + "\n";
        if (text.contains(store::Msg(57))) {
            asked_.push_back('R');
            return step_.reassign ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
        }
        if (text.startsWith(store::Msg(94))) {
            asked_.push_back('M');
            return step_.mode ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
        }
        asked_.push_back(text.startsWith(store::Msg(100)) ? 'C' : '?');
        other_ << text;
        return ui::MsgResult::Ok;
    }
    ui::MsgResult answer(const ui::MessageBoxRequest& r) {
        const ui::MsgResult a = decide(r.text);
        if (style_.handBack) handBack(r.owner);
        return a;
    }
    // While a box is up the window manager takes the activation from the window
    // that raised it and gives it back (a click on it, a desktop switch).
    static void handBack(QWidget* owner) {
        QWidget* window = owner ? owner->window() : nullptr;
        if (!window || !window->isVisible()) return;
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    // A box of Qt's own that is up: recorded, the activation given back to its
    // window while it stays up, then answered by a key (Enter for OK or Yes,
    // Escape for Cancel or No).
    void answerQtBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answering_ || !box->isVisible()) return;
        answering_ = box;
        const ui::MsgResult a = decide(box->text());
        if (style_.handBack) handBack(box->parentWidget());
        const QPointer<QMessageBox> up = box;
        if (up) QTest::keyClick(up, a == ui::MsgResult::Ok || a == ui::MsgResult::Yes ? Qt::Key_Return : Qt::Key_Escape);
    }

    // ---- the start: a seeded assignment no dialog shows by default
    void seed(std::mt19937& rng, std::vector<Step>* fixed = nullptr) {
        for (const char* p : InputParams)
            if (inv.has(p) && !fixed) inv.setValue(p, t_.seedCodes[rng() % t_.seedCodes.size()] + (t_.pairs ? int(rng() % 2) : 0));
        if (inv.has("0003")) inv.setValue("0003", 0);
        // The pattern run in use (its groups' terminals count).
        if (inv.has("0520")) inv.setValue("0520", 1);
        if (t_.analog && !fixed) {
            static const int modes[] = {0, 1, 3, 4};
            inv.setValue("0109", style_.analog ? int(rng() % 5) : modes[rng() % 4]);
        }
        if (style_.analog && !fixed) {
            // PID on, its feedback on VI, II or RR, the process from the panel,
            // characteristics Set accepts.
            table::Parameters->PIDDataLoad->setChecked(false);
            for (const auto& [no, v] : std::initializer_list<std::pair<const char*, int>>{
                     {"0360", 1 + int(rng() % 3)}, {"0004", 0}, {"0011", 8000}, {"0012", 6000},
                     {"0013", 0}, {"0201", 0}, {"0202", 0}, {"0203", 100}, {"0204", 6000}, {"0210", 0},
                     {"0211", 0}, {"0212", 100}, {"0213", 6000}})
                inv.setValue(no, v);
        }
        m = Model{};
        m.rows = t_.rows;
        m.pairs = t_.pairs;
        m.analog = t_.analog;
        for (int r = 0; r < m.rows; ++r) m.held.push_back(int(inv.value(InputParams[r])));
        m.chosen.assign(size_t(m.rows), std::nullopt);
        m.beside.assign(size_t(m.rows), std::nullopt);
        if (m.analog) m.heldMode = int(inv.value("0109"));
        start_ = held();
    }

    std::map<QString, qint64> held() const {
        std::map<QString, qint64> out;
        for (int n = 0; n < 1000; ++n)
            if (const QString no = QString("%1").arg(n, 4, 10, QChar('0')); inv.has(no)) out[no] = inv.value(no);
        return out;
    }

    // ---- the windows
    const OpenerKind& kind() const { return kindOf(Opener(m.opener)); }
    QComboBox* combo(int k) const { return kind().combo(dlg.get(), k); }
    int combos() const { return int(m.codes.size()); }
    std::vector<int> codesOf(int opener) const {
        for (const auto& [o, codes] : t_.openers)
            if (o == opener) return codes;
        return {};
    }
    QString rowName(int r) const { return terminals::itemAt(terminals::RunVocabulary().InputTBName, r); }
    QString functionName(int code) const {
        const auto& v = terminals::RunVocabulary();
        const int f = m.pairs ? code - code % 2 : code;
        return terminals::itemAt(v.InputTBFunc, int(v.InputTBValue.indexOf(QString::number(f))));
    }
    bool freeCode(int code) const { return terminals::RunVocabulary().inputCodeFree(code); }
    // Where a combo shows its function: found, if its list names that terminal
    // (and, where the first item counts as none, not as its first).
    int placed(int k) const {
        const int r = m.find(m.codes[size_t(k)], (kind().exact >> k) & 1u);
        const int item = r >= 0 ? combo(k)->findText(rowName(r)) : -1;
        return item > 0 || (item == 0 && !kind().firstIsNone) ? r : -1;
    }

    // ---- the steps, each done and modelled
    void run(const Step& s) {
        step_ = s;
        asked_.clear();
        other_.clear();
        switch (s.kind) {
        case Kind::Open: open(s.a); break;
        case Kind::Choose: choose(s); break;
        case Kind::Button: button(s.a); break;
        case Kind::TbRow: tbRow(s); break;
        case Kind::TbSet: tbLeave(true, 0); break;
        case Kind::TbLeave: tbLeave(false, s.a); break;
        case Kind::OpSet: opSet(); break;
        case Kind::OpLeave: opLeave(s.a); break;
        case Kind::TbLogic: tbLogic(s); break;
        case Kind::TbSignal: tbSignal(s); break;
        case Kind::OpSignal: opSignal(s); break;
        case Kind::PidInput: pidInput(s); break;
        case Kind::Activate: activate(s.a); break;
        case Kind::TbBack: tbBack(s); break;
        }
        QApplication::processEvents();
    }

    // The window system gives a window the activation (a click into it): nothing
    // it shows changes.
    void activate(int which) {
        QWidget* w = which == 0 ? static_cast<QWidget*>(dlg.get()) : tb.get();
        if (!w || !w->isVisible()) return;
        QApplication::setActiveWindow(w);
    }
    // A button clicked: through its window (where modal blocking sees it) in the
    // walks beside, else on the button.
    void click(QAbstractButton* b) {
        if (!style_.beside) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        QApplication::setActiveWindow(b->window());
        QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {}, b->mapTo(b->window(), b->rect().center()));
    }
    // The terminal code a row of the terminal dialog shows (its function and
    // logic), none without a function.
    std::optional<int> rowShows(int r) const {
        const auto& v = terminals::RunVocabulary();
        const QComboBox* f = tb->InFunc[size_t(r)];
        if (f->currentIndex() < 0) return std::nullopt;
        bool ok = false;
        int code = terminals::itemAt(v.InputTBValue, f->currentIndex()).toInt(&ok);
        if (!ok) return std::nullopt;
        const ui::RadioGroup* logic = tb->InLogic[size_t(r)];
        if (m.pairs && logic->isEnabled()) code += std::max(0, logic->itemIndex());
        return code;
    }
    // After a Set: the inverter holds what the window showed when Set was
    // clicked (`shown`, by parameter; `functionOnly` compares the function and
    // not the logic), and of the parameters `free` does not name nothing else
    // changed since `before`.
    void checkSetShown(const char* window, const std::map<QString, int>& shown, const std::set<QString>& functionOnly,
                       const std::map<QString, qint64>& before, const std::set<QString>& free) {
        QStringList wrong;
        for (const auto& [no, code] : shown) {
            const qint64 now = inv.value(no);
            if (functionOnly.count(no) ? (now | 1) != (code | 1) : now != code)
                wrong << QString("%1 showed %2, holds %3").arg(no).arg(code).arg(now);
        }
        for (const auto& [no, v] : held())
            if (!shown.count(no) && !free.count(no) && before.at(no) != v)
                wrong << QString("%1 not shown: %2 -> %3").arg(no).arg(before.at(no)).arg(v);
        EXPECT_TRUE(wrong.isEmpty()) << window << "'s Set: " << wrong.join(", ").toStdString();
    }

    // Chooses an item of a combo: in the walks of a person the arrow clicked and
    // then the item in the list, else the item set and its activation sent.
    void pick(QComboBox* c, const QString& text) {
        if (!style_.person) {
            const int item = c->findText(text);
            ASSERT_GE(item, 0) << text.toStdString();
            c->setCurrentIndex(item);
            emit c->activated(item);
            return;
        }
        clickListItem(c, text);
    }
    // Clicks a radio button or check box as a person does (a key-less click on its
    // indicator), else sets it.
    void press(QAbstractButton* b) {
        if (style_.person) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        else b->click();
    }

    void open(int which) {
        m.opener = which;
        m.codes = codesOf(which);
        dialogs::WizardActive = which == Wizard;
        dlg.reset(kind().make());
        if (style_.beside) dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
        // The boxes that make the combos count (no parameter of their own).
        if (kind().use) kind().use(dlg.get());
        QApplication::processEvents();
        // A new visit: what the inverter holds.
        m.chosen.assign(size_t(m.rows), std::nullopt);
        if (!m.tb) m.beside.assign(size_t(m.rows), std::nullopt);
        m.chosenMode.reset();
        m.confirmed = false;
        m.comboRow.clear();
        for (int k = 0; k < combos(); ++k) m.comboRow.push_back(placed(k));
        m.synced = m.whole();
        EXPECT_EQ(asked_, "") << "boxes on opening";
    }

    void choose(const Step& s) {
        const auto synced = qScopeGuard([this] { m.synced = m.whole(); });
        QComboBox* c = combo(s.a);
        const int code = m.codes[size_t(s.a)];
        const int r = s.b;
        const int item = c->findText(rowName(r));
        ASSERT_GE(item, 0);
        // The model's answer first.
        const bool analogRow = m.analog && (r == VIArow || r == VIBrow);
        const bool modeAsked = analogRow && !Model::contact(m.shownMode(), r);
        pick(c, rowName(r));
        QApplication::processEvents();
        if ((m.opener == Operation || m.opener == Wizard) && m.comboRow[size_t(s.a)] == r) {
            // The operation dialog takes a change of its combos' item: the
            // terminal shown already is no new choice.
            EXPECT_EQ(asked_, "");
            return;
        }
        const bool modeBox = asked_.find('M') != std::string::npos;
        if (!modeAsked) {
            EXPECT_FALSE(modeBox) << "a mode question for a contact input";
        }
        if (modeAsked && modeBox && !s.mode) {
            EXPECT_EQ(asked_, "M");
            return;  // refused: nothing changes
        }
        const int now = m.shown(r);
        const bool reassignAsked = now != code && !freeCode(now);
        EXPECT_EQ(asked_.find('R') != std::string::npos, reassignAsked) << "boxes " << asked_;
        // A choice is one step: refused at its last box, nothing of it stays
        // (the previous terminal, the mode as it was).
        if (reassignAsked && !s.reassign) return;
        const bool heldThere = m.carries(m.held[size_t(r)], code);
        if (modeAsked) {
            // Confirmed: the analog terminal becomes a contact input (with the other one where the relations say).
            m.chosenMode = r == VIArow ? 3 : std::max(m.shownMode(), 1);
            m.confirmed = true;
        }
        const int prev = m.comboRow[size_t(s.a)];
        if (prev >= 0 && prev != r && m.chosen[size_t(prev)] && m.carries(*m.chosen[size_t(prev)], code)) {
            // The function leaves the terminal it was chosen for; another combo
            // naming that terminal keeps its function there.
            int stays = -1;
            for (int k = 0; k < combos(); ++k)
                if (k != s.a && combo(k)->isEnabled() && m.comboRow[size_t(k)] == prev) stays = k;
            if (stays >= 0 && !m.carries(m.held[size_t(prev)], m.codes[size_t(stays)]))
                m.chosen[size_t(prev)] = m.codes[size_t(stays)];
            else
                m.chosen[size_t(prev)].reset();
        }
        // A terminal that shows the function (in either logic) keeps it; one that
        // holds it is back to what it holds, its logic kept (the opener shows none).
        if (!m.carries(now, code)) {
            if (heldThere) m.chosen[size_t(r)].reset();
            else m.chosen[size_t(r)] = code;
        }
        m.comboRow[size_t(s.a)] = r;
    }

    void button(int which) {
        QPushButton* b = kind().button(dlg.get(), which);
        ASSERT_TRUE(b->isEnabled());
        if (style_.beside) {
            QWidget* page = b->parentWidget();
            while (page && !page->isWindow() && !qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                page = page->parentWidget();
            if (page && !page->isWindow())
                if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())) tabs->setCurrentWidget(page);
        }
        click(b);
        ASSERT_TRUE(tb->isVisible());
        QApplication::setActiveWindow(tb.get());
        m.tb = true;
    }

    void tbRow(const Step& s) {
        QComboBox* f = tb->InFunc[size_t(s.a)];
        const int item = f->findText(functionName(s.b));
        if (item < 0 || !f->isEnabled()) return;
        if (analogRow(s.a)) {
            tbAnalogRow(s, f->currentIndex() == item);
            return;
        }
        if (style_.person) pick(f, functionName(s.b));
        else f->setCurrentIndex(item);
        int code = s.b;
        if (ui::RadioGroup* logic = tb->InLogic[size_t(s.a)]; m.pairs && logic->isEnabled()) {
            if (style_.person) {
                if (logic->itemIndex() != s.c) press(logic->item(s.c));
            } else {
                logic->setItemIndex(s.c);
            }
            code += s.c;
        }
        QApplication::processEvents();
        // A row that shows the code already takes no choice; any change is the
        // terminal dialog's own choice.
        if (code != m.besideShown(s.a)) m.chooseBeside(s.a, code);
    }
    bool analogRow(int r) const { return m.analog && (r == VIArow || r == VIBrow); }

    // A row the opener chose a function for: back to what the terminal holds, or
    // the other logic of what the terminal dialog shows there (pairs only).
    void tbBack(const Step& s) {
        std::vector<int> rows;
        for (int r = 0; r < m.rows; ++r)
            if (m.chosen[size_t(r)] && !analogRow(r) && tb->InFunc[size_t(r)]->isEnabled()) rows.push_back(r);
        if (rows.empty() || (s.b == 1 && !m.pairs)) return;
        const int r = rows[size_t(s.a) % rows.size()];
        const int code = s.b == 0 ? m.held[size_t(r)] : m.besideShown(r) ^ 1;
        const int logic = m.pairs ? code % 2 : 0;
        tbRow({Kind::TbRow, r, code - logic, logic});
    }

    // A function given to an analog row makes its terminal a contact input with
    // the logic its row shows; the other terminal follows where the relations say.
    void tbAnalogRow(const Step& s, bool same) {
        const int r = s.a;
        if (same) return;  // no change
        const int before = m.besideShownMode();
        const int logic = std::max(0, tb->InLogic[size_t(r)]->itemIndex());
        const Model::Change c = Model::changeUse(before, r, logic);
        pick(tb->InFunc[size_t(r)], functionName(s.b));
        QApplication::processEvents();
        EXPECT_EQ(asked_, c.asks ? "M" : "") << other_.join(" | ").toStdString();
        m.chooseBesideMode(c.mode);
        m.chooseBeside(r, s.b + (m.pairs ? std::max(0, Model::use(c.mode, r)) : 0));
    }

    // A logic clicked on an analog row that is a contact input: the terminal's
    // logic; refused, the click is undone.
    void tbLogic(const Step& s) {
        const int r = s.a;
        ui::RadioGroup* g = tb->InLogic[size_t(r)];
        if (!analogRow(r) || !g->isEnabled() || g->itemIndex() == s.b) return;
        const int before = m.besideShownMode();
        const Model::Change c = Model::changeUse(before, r, s.b);
        if (style_.person) press(g->item(s.b));
        else g->setItemIndex(s.b);
        QApplication::processEvents();
        EXPECT_EQ(asked_, c.asks ? "M" : "") << other_.join(" | ").toStdString();
        if (c.asks && !s.mode) {
            EXPECT_EQ(g->itemIndex(), 1 - s.b) << "a refused logic click stays";
            return;
        }
        m.chooseBesideMode(c.mode);
        m.chooseBeside(r, (m.besideShown(r) & ~1) + s.b);
    }

    // A frequency signal chosen on the analog page (b: its group) puts its
    // terminal to analog use.
    void tbSignal(const Step& s) {
        QComboBox* c = s.b == 0 ? tb->FreqSig1 : tb->FreqSig2;
        if (!c->isEnabled() || s.a >= c->count() || c->currentIndex() == s.a) return;
        tb->PageControl1->setCurrentWidget(tb->TabSheet4);
        const int before = m.besideShownMode();
        const int r = Model::signalRow(s.a);
        Model::Change ch{before, false};
        if (r >= 0 && Model::use(before, r) >= 0) ch = Model::changeUse(before, r, -1);
        pick(c, c->itemText(s.a));
        QApplication::processEvents();
        tb->PageControl1->setCurrentWidget(tb->TabSheet1);
        EXPECT_EQ(asked_, ch.asks ? "M" : "") << other_.join(" | ").toStdString();
        m.freeParams = true;
        if (ch.asks && !s.mode) return;
        if (ch.mode != before) m.chooseBesideMode(ch.mode);
    }

    // The operation dialog's first frequency signal on a terminal in analog use
    // (the frequency from one terminal command).
    void opSignal(const Step& s) {
        if (m.opener != Operation && m.opener != Wizard) return;
        auto* d = as<TStdInvSet>(dlg.get());
        QRadioButton* radio = s.a == 0 ? d->RadioButton14 : s.a == 1 ? d->RadioButton15 : d->RadioButton16;
        // A terminal both the frequency signal and a contact input of one visit
        // is a conflict no rule settles: the signal is chosen only while no mode
        // was, and no analog terminal after it (walk()).
        if (!d->RadioButton13->isEnabled() || m.chosenMode || Model::use(m.shownMode(), Model::signalRow(s.a)) >= 0)
            return;
        d->PageControl1->setCurrentWidget(d->TabSheet2);
        if (!d->RadioButton13->isChecked()) press(d->RadioButton13);
        if (!radio->isEnabled()) {
            d->PageControl1->setCurrentWidget(d->TabSheet1);
            return;
        }
        d->PageControl1->setCurrentWidget(d->TabSheet3);
        press(radio);
        d->PageControl1->setCurrentWidget(d->TabSheet1);
        QApplication::processEvents();
        EXPECT_EQ(asked_, "") << other_.join(" | ").toStdString();
        m.freeParams = true;
        m.signalChosen = true;
    }

    // PID's feedback (a = 0) or process input (a = 1, the process then from a
    // terminal) on a signal.
    static int pointsOf(const QString& signal) { return signal.contains("RX") ? 2 : signal.contains("VIB") ? 1 : 0; }
    void pidInput(const Step& s) {
        if (m.opener != Pid) return;
        auto* d = as<TAdvPIDSet>(dlg.get());
        const QString text = tb->FreqSig1->itemText(s.b);
        // Only a terminal in analog use: what PID asks and does for a contact
        // input is its own affair.
        if (const int row = Model::signalRow(s.b); row >= 0 && Model::contact(m.heldMode, row)) return;
        QComboBox* c = s.a == 0 ? d->FBTBcob : d->PRTBcob;
        QComboBox* other = s.a == 0 ? d->PRTBcob : d->FBTBcob;
        // The two on one pair of points Set refuses.
        if (other->isEnabled() && other->currentIndex() >= 0 && pointsOf(other->currentText()) == pointsOf(text))
            return;
        if (s.a == 1 && d->ComboBox1->isEnabled() && d->ComboBox1->currentIndex() != d->ProcessTerminalItem &&
            d->ProcessTerminalItem >= 0)
            pick(d->ComboBox1, d->ComboBox1->itemText(d->ProcessTerminalItem));
        if (!c->isEnabled() || c->findText(text) < 0) return;
        pick(c, text);
        QApplication::processEvents();
        EXPECT_EQ(asked_, "") << other_.join(" | ").toStdString();
        m.freeParams = true;
    }
    // The terminals PID's Set puts to analog use.
    std::vector<int> pidTerminals() const {
        auto* d = as<TAdvPIDSet>(dlg.get());
        std::vector<int> rows;
        for (QComboBox* c : {d->PRTBcob, d->FBTBcob})
            if (c->isEnabled() && c->currentIndex() >= 0 && !c->currentText().contains("RX"))
                rows.push_back(c->currentText().contains("VIB") ? VIBrow : VIArow);
        return rows;
    }

    // ---- the writes of a Set: each terminal parameter of `rows` `times` times
    // (once, or once for each Next of the wizard) and no other; the mode only
    // with the value the model holds (as often as the Set has terminals and
    // signals to give a mode), and at least once when it changed.
    std::map<QString, std::vector<qint64>> written() const {
        std::map<QString, std::vector<qint64>> out;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.command == 'W') out[r.comNo].push_back(qint64(r.value));
        return out;
    }
    void checkWrites(const std::vector<int>& rows, int modeBefore, size_t times = 1) {
        if (!style_.writes) return;
        const auto w = written();
        const auto count = [&](const QString& no) { return w.count(no) ? w.at(no).size() : size_t(0); };
        QStringList wrong;
        for (int r = 0; r < m.rows; ++r) {
            const size_t expected = std::count(rows.begin(), rows.end(), r) ? times : 0;
            if (count(InputParams[r]) != expected)
                wrong << QString("%1 written %2 times, model %3").arg(InputParams[r]).arg(count(InputParams[r])).arg(expected);
        }
        if (m.analog) {
            const size_t n = count("0109");
            if (n > 4 * times || (m.heldMode != modeBefore && n == 0))
                wrong << QString("0109 written %1 times (mode %2 -> %3)").arg(n).arg(modeBefore).arg(m.heldMode);
            if (n)
                for (qint64 v : w.at("0109"))
                    if (v != m.heldMode) wrong << QString("0109 written %1, model %2").arg(v).arg(m.heldMode);
        }
        QStringList all;
        for (const auto& [no, values] : w)
            for (qint64 v : values) all << QString("%1=%2").arg(no).arg(v);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString() << "; written: " << all.join(" ").toStdString();
    }
    // After a Set of a window that writes more than terminals (frequency modes,
    // characteristics), what it wrote besides them is what the inverter holds.
    void takeOtherValues() {
        if (!m.freeParams) return;
        for (const auto& [no, v] : held())
            if (no != "0109" && std::find(std::begin(InputParams), std::end(InputParams), no) == std::end(InputParams))
                start_[no] = v;
    }

    void tbLeave(bool set, int way) {
        std::vector<int> live;
        for (int r = 0; r < m.rows; ++r)
            if (tb->InFunc[size_t(r)]->isEnabled()) live.push_back(r);
        const int modeBefore = m.heldMode;
        // What the window shows as Set is clicked.
        std::map<QString, int> shows;
        std::set<QString> functionOnly;
        for (int r : live)
            if (const std::optional<int> code = rowShows(r)) {
                shows[InputParams[r]] = *code;
                if (analogRow(r)) functionOnly.insert(InputParams[r]);
            }
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        if (set) click(tb->BtnSet);
        else if (way == 0) click(tb->Button2);
        else if (way == 1) QTest::keyClick(tb.get(), Qt::Key_Escape);
        else tb->close();
        ASSERT_FALSE(tb->isVisible());
        m.tb = false;
        if (set) {
            // Everything shown is held; an opener's choice of another function it
            // wrote over stays the opener's, one of the function written is met
            // (with the logic written).
            for (int r = 0; r < m.rows; ++r) {
                m.held[size_t(r)] = m.besideShown(r);
                if (m.chosen[size_t(r)] && m.carries(*m.chosen[size_t(r)], m.held[size_t(r)]))
                    m.chosen[size_t(r)].reset();
            }
            m.beside.assign(size_t(m.rows), std::nullopt);
            // The mode it shows is held; the opener's choice of another stays the opener's.
            if (m.analog) m.heldMode = m.besideShownMode();
            m.besideMode.reset();
            if (m.chosenMode == m.heldMode) {
                m.chosenMode.reset();
                m.confirmed = false;
            }
            checkWrites(live, modeBefore);
            if (style_.beside) {
                // It shows every terminal; its times and points are the model's concern.
                std::set<QString> free;
                for (const auto& [no, v] : before)
                    if (std::find(std::begin(InputParams), std::end(InputParams), no) == std::end(InputParams))
                        free.insert(no);
                checkSetShown("the terminal dialog", shows, functionOnly, before, free);
            }
            takeOtherValues();
        } else {
            checkWrites({}, modeBefore);
            // Its own choices go; the opener's meanwhile stay.
            m.beside.assign(size_t(m.rows), std::nullopt);
            m.besideMode.reset();
        }
        if (!dlg) return;
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
        // When the terminal dialog changed the assignment, a combo whose terminal
        // no longer carries its function shows where it is.
        if (m.whole() == m.synced) return;
        m.synced = m.whole();
        for (int k = 0; k < combos(); ++k) {
            const int r = m.comboRow[size_t(k)];
            // A clash the person made stands while the terminal is chosen for a sibling.
            bool clash = false;
            for (int j = 0; j < combos() && r >= 0; ++j)
                clash = clash || (j != k && m.comboRow[size_t(j)] == r && m.chosen[size_t(r)] &&
                                  m.carries(*m.chosen[size_t(r)], m.codes[size_t(j)]));
            if (!clash && (r < 0 || !m.carries(m.shown(r), m.codes[size_t(k)]))) m.comboRow[size_t(k)] = placed(k);
        }
    }

    void opSet() {
        std::vector<int> rows;
        bool clash = false;
        for (int k = 0; k < combos(); ++k) {
            if (!combo(k)->isEnabled() || m.comboRow[size_t(k)] < 0) continue;
            for (int r : rows) clash = clash || r == m.comboRow[size_t(k)];
            rows.push_back(m.comboRow[size_t(k)]);
        }
        if (m.opener == Pid) {
            // Which mode PID's Set should give a contact input it would put to
            // analog use no rule settles: such a visit is left.
            for (int r : pidTerminals())
                if (Model::contact(m.heldMode, r)) {
                    opLeave(1);
                    return;
                }
        }
        const int modeBefore = m.heldMode;
        // What the opener shows as Set is clicked: each function on its terminal.
        std::map<QString, int> shows;
        std::set<QString> functionOnly;
        for (int k = 0; k < combos(); ++k)
            if (combo(k)->isEnabled() && m.comboRow[size_t(k)] >= 0) {
                const int r = m.comboRow[size_t(k)];
                const int code = m.carries(m.shown(r), m.codes[size_t(k)]) ? m.shown(r) : m.codes[size_t(k)];
                shows[InputParams[r]] = code;
                // The logic of a terminal is shown by the terminal dialog alone:
                // the opener keeps it as held (an analog terminal's is its mode's).
                if (m.pairs && analogRow(r)) functionOnly.insert(InputParams[r]);
            }
        const std::map<QString, qint64> before = held();
        inv.clearLog();
        size_t sets = 1;
        if (m.opener == Wizard) {
            // Each Next of the wizard's step writes the whole dialog.
            auto* next = dlg->findChild<QPushButton*>("BtnNext");
            for (sets = 0; sets < 8 && dlg->isVisible() && asked_.empty(); ++sets) click(next);
        } else {
            click(dlg->findChild<QPushButton*>("BtnSet"));
        }
        QApplication::processEvents();
        if (m.opener == Pid && dlg->isVisible() && asked_ == "?") {
            // Refused by PID's own checks of its entries: nothing changes of the
            // terminals; the visit is left.
            checkWrites({}, modeBefore);
            opLeave(1);
            return;
        }
        if (clash) {
            EXPECT_EQ(asked_, "C");
            EXPECT_TRUE(dlg->isVisible());
            checkWrites({}, modeBefore);
            return;
        }
        EXPECT_EQ(asked_, "") << other_.join(" | ").toStdString();
        EXPECT_FALSE(dlg->isVisible());
        bool onAnalog = false;
        for (int r : rows) {
            m.held[size_t(r)] = m.shown(r);
            onAnalog = onAnalog || (m.analog && (r == VIArow || r == VIBrow));
        }
        if (onAnalog && m.chosenMode && m.confirmed && *m.chosenMode != m.heldMode) m.heldMode = *m.chosenMode;
        checkWrites(rows, modeBefore, sets);
        if (style_.beside && !clash) {
            // The mode and what the opener writes besides its terminals are the model's concern.
            std::set<QString> free{"0109"};
            for (const auto& [no, v] : before)
                if (std::find(std::begin(InputParams), std::end(InputParams), no) == std::end(InputParams))
                    free.insert(no);
            checkSetShown("the opener", shows, functionOnly, before, free);
        }
        takeOtherValues();
        closed();
    }

    void opLeave(int way) {
        const int modeBefore = m.heldMode;
        inv.clearLog();
        QPushButton* cancel = kind().cancel ? dlg->findChild<QPushButton*>(kind().cancel) : nullptr;
        if (way == 0 && cancel && (!style_.beside || cancel->isVisible())) click(cancel);
        else if (way <= 1) QTest::keyClick(dlg.get(), Qt::Key_Escape);
        else dlg->close();
        QApplication::processEvents();
        EXPECT_FALSE(dlg->isVisible());
        checkWrites({}, modeBefore);
        closed();
    }

    void closed() {
        m.freeParams = false;
        m.signalChosen = false;
        // The terminal dialog, open beside, keeps its own choices.
        m.chosen.assign(size_t(m.rows), std::nullopt);
        m.chosenMode.reset();
        m.confirmed = false;
        m.opener = -1;
        dialogs::WizardActive = false;
        StdInvSet = nullptr;
        dlg.reset();
    }

    // ---- after every step: each open window shows the model, the inverter holds what it holds
    void check() {
        if (dlg && m.opener >= 0 && (!m.tb || style_.beside)) {
            for (int k = 0; k < combos(); ++k) {
                if (!combo(k)->isEnabled()) continue;
                const int r = m.comboRow[size_t(k)];
                EXPECT_EQ(combo(k)->currentText(), r >= 0 ? rowName(r) : store::MsgNoMatch) << "combo " << k;
            }
            if (m.opener == Jogging) jogLabels();
        }
        if (m.tb) {
            for (int r = 0; r < m.rows; ++r) {
                if (!tb->InFunc[size_t(r)]->isEnabled()) continue;
                const int code = m.besideShown(r);
                EXPECT_EQ(tb->InFunc[size_t(r)]->currentText(), functionName(code)) << "row " << r;
                const bool analogRow = m.analog && (r == VIArow || r == VIBrow);
                if (analogRow) {
                    const int mode = m.besideShownMode();
                    const bool contact = Model::contact(mode, r);
                    EXPECT_EQ(terminals::fontColour(tb->InFunc[size_t(r)]),
                              terminals::markColour(contact ? terminals::FontMark::WindowText
                                                            : terminals::FontMark::BtnShadow))
                        << "row " << r << " mode " << mode;
                    // The logic a contact input has, none for an analog input.
                    if (style_.analog) {
                        const ui::RadioGroup* logic = tb->InLogic[size_t(r)];
                        EXPECT_EQ(logic->isEnabled(), contact) << "row " << r << " mode " << mode;
                        if (contact) {
                            EXPECT_EQ(logic->itemIndex(), Model::use(mode, r)) << "row " << r;
                        }
                    }
                } else if (m.pairs && tb->InLogic[size_t(r)]->isEnabled()) {
                    EXPECT_EQ(tb->InLogic[size_t(r)]->itemIndex(), code % 2) << "row " << r;
                }
            }
        }
        // Nothing written but what the model says was.
        std::map<QString, qint64> expected = start_;
        for (int r = 0; r < m.rows; ++r) expected[InputParams[r]] = m.held[size_t(r)];
        if (m.analog) expected["0109"] = m.heldMode;
        QStringList wrong;
        for (const auto& [no, v] : held()) {
            // An analog terminal's logic is its mode's; the logic bit of its code
            // is no one's concern.
            const bool analogCode = (style_.analog || style_.beside) && m.pairs && (no == InputParams[VIArow] || no == InputParams[VIBrow]);
            if (analogCode ? (expected[no] | 1) != (v | 1) : expected[no] != v)
                wrong << QString("%1: %2, model %3").arg(no).arg(v).arg(expected[no]);
            else if (analogCode)
                m.held[size_t(no == InputParams[VIArow] ? VIArow : VIBrow)] = int(v);
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
    }

    // The jogging diagram's rows name the jog terminal (its combo's) and the
    // forward run terminal (run and jog, run and acc./dec. 2, else forward run, by
    // their exact codes) as the terminals are now.
    void jogLabels() {
        auto* j = as<TAdvJogSet>(dlg.get());
        const auto names = [](const QLabel* label, const QString& name) {
            const QString t = label->text();
            return t.startsWith(name) && (t.size() == name.size() || t[name.size()] == ' ');
        };
        const int jog = m.comboRow[0];
        EXPECT_TRUE(names(j->Label3, jog >= 0 ? rowName(jog) : store::MsgNoMatch)) << j->Label3->text().toStdString();
        int forward = -1;
        for (int code : {42, 50, 4})
            if (forward < 0) forward = m.find(code, true);
        EXPECT_TRUE(names(j->Label4, forward >= 0 ? rowName(forward) : store::MsgNoMatch))
            << j->Label4->text().toStdString();
    }

    // The model's terminals (shown code, held where it differs) and mode, and the
    // combos' terminals, for a failing walk's report.
    std::string modelText() const {
        std::ostringstream o;
        for (int r = 0; r < m.rows; ++r) {
            o << rowName(r).toStdString() << "=" << m.shown(r);
            if (m.chosen[size_t(r)]) o << "(held " << m.held[size_t(r)] << ")";
            if (m.beside[size_t(r)]) o << "(terminal dialog " << *m.beside[size_t(r)] << ")";
            o << " ";
        }
        if (m.analog)
            o << "mode " << m.shownMode() << (m.chosenMode ? " (chosen)" : "")
              << (m.besideMode ? " terminal dialog's " + std::to_string(*m.besideMode) : std::string()) << " ";
        o << "combos";
        for (int row : m.comboRow) o << " " << (row >= 0 ? rowName(row).toStdString() : "-");
        return o.str();
    }

    // A walk of random steps from a seeded start.
    std::vector<Step> randomWalk(std::mt19937& rng, int length) {
        std::vector<Step> steps;
        bool opener = false, tbOpen = false;
        size_t combos = 0;
        for (int i = 0; i < length; ++i) {
            Step s{Kind::Open};
            if (!opener) {
                const auto& [which, codes] = t_.openers[rng() % t_.openers.size()];
                combos = codes.size();
                s = {Kind::Open, which};
                opener = true;
            } else if (tbOpen) {
                const int r = int(rng() % 5);
                if (r < 3) {
                    int row = int(rng() % size_t(t_.rows));
                    if (t_.analog && (row == VIArow || row == VIBrow)) row = 3;
                    s = {Kind::TbRow, row, t_.rowCodes[rng() % t_.rowCodes.size()], int(rng() % 2)};
                } else if (r == 3) {
                    s = {Kind::TbSet};
                    tbOpen = false;
                } else {
                    s = {Kind::TbLeave, int(rng() % 3)};
                    tbOpen = false;
                }
            } else {
                const int r = int(rng() % 8);
                if (r < 4) {
                    s = {Kind::Choose, int(rng() % combos), int(rng() % size_t(t_.rows)), 0,
                         rng() % 4 != 0, rng() % 3 != 0};
                } else if (r < 6) {
                    s = {Kind::Button, int(rng() % 2)};
                    tbOpen = true;
                } else if (r == 6) {
                    s = {Kind::OpSet};
                    opener = false;
                } else {
                    s = {Kind::OpLeave, int(rng() % 3)};
                    opener = false;
                }
            }
            steps.push_back(s);
        }
        return steps;
    }

    // Runs a walk; false (with its seed and steps printed) at the first mismatch.
    bool walk(unsigned number, const std::vector<Step>& steps, bool seeded) {
        std::mt19937 rng(number);
        if (seeded) seed(rng);
        std::vector<std::string> done;
        const auto failed = [&] {
            if (!::testing::Test::HasFailure()) return false;
            std::ostringstream o;
            for (const std::string& d : done) o << "\n  " << d;
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            ADD_FAILURE() << "walk seed " << number << " (replay: QDT_WALK_SEED=" << number << " --gtest_filter='"
                          << test->test_suite_name() << "." << test->name() << "'), steps:" << o.str()
                          << "\n  model: " << modelText();
            return true;
        };
        const auto step = [&](const Step& s) {
            done.push_back(describe(s));
            run(s);
            check();
            return !failed();
        };
        for (const Step& s : steps) {
            // A choice in a disabled or absent combo or of a terminal it does not list: skipped.
            if (s.kind == Kind::Choose &&
                (!dlg || s.b >= m.rows || !combo(s.a)->isEnabled() || combo(s.a)->findText(rowName(s.b)) < 0 ||
                 (m.signalChosen && analogRow(s.b))))
                continue;
            // Nor does the terminal dialog change an analog terminal's mode once
            // the opener chose a frequency signal (a walk beside).
            if (style_.beside && m.signalChosen &&
                ((s.kind == Kind::TbRow && analogRow(s.a)) || s.kind == Kind::TbLogic || s.kind == Kind::TbSignal))
                continue;
            if (!step(s)) return false;
        }
        // Leave whatever is open without Set.
        if (m.tb && !step({Kind::TbLeave, 0})) return false;
        if (dlg && !step({Kind::OpLeave, 0})) return false;
        return true;
    }

    // A walk of visits: every window, the analog terminals' rows, logic and
    // signals among the steps, a choice often made again at once (the same
    // terminal picked twice in a row), the windows opened again and again
    // without anything reset between them.
    std::vector<Step> visitWalk(std::mt19937& rng, int length) {
        std::vector<Step> steps;
        bool tbOpen = false;
        int opener = -1;
        size_t combos = 0;
        Step lastChoice{Kind::Open};
        const auto answer = [&rng] { return rng() % 4 != 0; };
        const auto anyRow = [&] {
            // The analog terminals more often than their share.
            return rng() % 3 == 0 ? (rng() % 2 ? VIArow : VIBrow) : int(rng() % size_t(t_.rows));
        };
        for (int i = 0; i < length; ++i) {
            Step s{Kind::Open};
            const unsigned r = rng() % 20;
            if (opener < 0) {
                const auto& [which, codes] = t_.openers[rng() % t_.openers.size()];
                combos = codes.size();
                s = {Kind::Open, which};
                opener = which;
                lastChoice = {Kind::Open};
            } else if (tbOpen) {
                if (r < 6) {
                    s = {Kind::TbRow, anyRow(), t_.rowCodes[rng() % t_.rowCodes.size()], int(rng() % 2)};
                } else if (r < 10) {
                    s = {Kind::TbLogic, rng() % 2 ? VIArow : VIBrow, int(rng() % 2)};
                    s.mode = answer();
                } else if (r < 13) {
                    s = {Kind::TbSignal, int(rng() % 4), int(rng() % 2)};
                    s.mode = answer();
                } else if (r < 16) {
                    s = {Kind::TbSet};
                    tbOpen = false;
                } else {
                    s = {Kind::TbLeave, int(rng() % 3)};
                    tbOpen = false;
                }
            } else if (opener == Pid) {
                if (r < 10) {
                    s = {Kind::PidInput, int(rng() % 2), int(rng() % 4)};
                } else if (r < 16) {
                    s = {Kind::OpSet};
                    opener = -1;
                } else {
                    s = {Kind::OpLeave, int(rng() % 3)};
                    opener = -1;
                }
            } else {
                const bool again = !steps.empty() && steps.back().kind == Kind::Choose && rng() % 3 == 0;
                if (again) {
                    s = steps.back();  // the same terminal picked again at once
                } else if (r < 7) {
                    s = {Kind::Choose, int(rng() % combos), anyRow(), 0, answer(), rng() % 3 != 0};
                    lastChoice = s;
                } else if (r < 9 && lastChoice.kind == Kind::Choose) {
                    s = lastChoice;  // the same terminal picked again later
                } else if (r < 12) {
                    s = {Kind::Button, int(rng() % 2)};
                    tbOpen = true;
                } else if (r < 14 && (opener == Operation || opener == Wizard)) {
                    s = {Kind::OpSignal, int(rng() % 3)};
                } else if (r < 17) {
                    s = {Kind::OpSet};
                    opener = -1;
                } else {
                    s = {Kind::OpLeave, int(rng() % 3)};
                    opener = -1;
                }
            }
            steps.push_back(s);
        }
        return steps;
    }
    // The seed QDT_WALK_SEED names, to replay one walk alone.
    static std::optional<unsigned> replaySeed() {
        bool ok = false;
        const unsigned seed = qEnvironmentVariable("QDT_WALK_SEED").toUInt(&ok);
        return ok ? std::optional(seed) : std::nullopt;
    }
    // Walks of visits, each from a fresh run (the windows closed, the terminals'
    // value as before the first window): `walks` of them from seed `first` on.
    void visitWalks(unsigned first, int walks) {
        std::vector<unsigned> seeds;
        if (const std::optional<unsigned> only = replaySeed()) seeds = {*only};
        else
            for (int w = 0; w < walks; ++w) seeds.push_back(first + unsigned(w));
        for (unsigned seed : seeds) {
            freshRun();
            std::mt19937 rng(seed);
            const std::vector<Step> steps = visitWalk(rng, style_.length);
            if (!walk(seed, steps, true)) return;
        }
    }
    void freshRun() {
        closeAll();
        m = Model{};
        tb.reset();
        terminals::TbFuncSet = nullptr;
        ResetWizardState();
        ResetSettingPages();
        terminals::ResetTerminalState();
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }

    // A walk beside: steps in the opener and in the terminal dialog while both
    // are open, the terminal dialog left open after the opener closes, and the
    // activation given to one window or the other after every step.
    std::vector<Step> besideWalk(std::mt19937& rng, int length) {
        std::vector<Step> steps;
        bool opener = false, tbOpen = false;
        size_t combos = 0;
        // With the analog style the analog terminals' modes are chosen in both
        // windows: their rows, logic and the frequency signals on the terminal
        // dialog, the operation dialog's signal, the opener's mode questions.
        const bool modes = style_.analog && t_.analog;
        const auto tbStep = [&]() -> Step {
            if (modes && rng() % 2 == 0) {
                if (rng() % 3 == 0) {
                    Step s{Kind::TbSignal, int(rng() % 4), int(rng() % 2)};
                    s.mode = rng() % 4 != 0;
                    return s;
                }
                if (rng() % 2) return {Kind::TbRow, rng() % 2 ? VIArow : VIBrow, t_.rowCodes[rng() % t_.rowCodes.size()], int(rng() % 2)};
                Step s{Kind::TbLogic, rng() % 2 ? VIArow : VIBrow, int(rng() % 2)};
                s.mode = rng() % 4 != 0;
                return s;
            }
            const int r = int(rng() % 9);
            // A row the opener chose: back to what it holds, or its other logic.
            if (r >= 6) return {Kind::TbBack, int(rng() % 4), int(rng() % 2)};
            if (r < 3) {
                int row = int(rng() % size_t(t_.rows));
                if (t_.analog && (row == VIArow || row == VIBrow)) row = 3;
                return {Kind::TbRow, row, t_.rowCodes[rng() % t_.rowCodes.size()], int(rng() % 2)};
            }
            tbOpen = r > 4 ? tbOpen : false;
            return r == 3 ? Step{Kind::TbSet} : r == 4 ? Step{Kind::TbLeave, int(rng() % 3)} : Step{Kind::Activate, 1};
        };
        int which = -1;
        const auto openerStep = [&]() -> Step {
            if (modes && (which == Operation || which == Wizard) && rng() % 6 == 0)
                return {Kind::OpSignal, int(rng() % 3)};
            const int r = int(rng() % 8);
            if (r < 4) {
                // The analog terminals more often than their share (their modes
                // show in both windows).
                // With the modes chosen beside, half of them (the opener asks from its own).
                const int row = t_.analog && rng() % (modes ? 2 : 3) == 0 ? (rng() % 2 ? VIArow : VIBrow)
                                                                          : int(rng() % size_t(t_.rows));
                return {Kind::Choose, int(rng() % combos), row, 0, rng() % 4 != 0, rng() % 3 != 0};
            }
            if (r < 6 && !tbOpen) {
                tbOpen = true;
                return {Kind::Button, 0};
            }
            if (r < 6) return {Kind::Activate, 0};
            opener = false;
            return r == 6 ? Step{Kind::OpSet} : Step{Kind::OpLeave, int(rng() % 3)};
        };
        for (int i = 0; i < length; ++i) {
            Step s{Kind::Open};
            if (!opener && !tbOpen) {
                const auto& [w, codes] = t_.openers[rng() % t_.openers.size()];
                combos = codes.size();
                which = w;
                s = {Kind::Open, w};
                opener = true;
            } else if (!opener) {
                s = tbStep();
            } else if (tbOpen && rng() % 2) {
                s = tbStep();
            } else {
                s = openerStep();
            }
            steps.push_back(s);
            if (opener || tbOpen) steps.push_back({Kind::Activate, int(rng() % 2)});
        }
        return steps;
    }
    void besideWalks(unsigned first, int walks) {
        std::vector<unsigned> seeds;
        if (const std::optional<unsigned> only = replaySeed()) seeds = {*only};
        else
            for (int w = 0; w < walks; ++w) seeds.push_back(first + unsigned(w));
        for (unsigned seed : seeds) {
            freshRun();
            std::mt19937 rng(seed);
            const std::vector<Step> steps = besideWalk(rng, style_.length);
            if (!walk(seed, steps, true)) return;
        }
    }

    // Walks from seed 1000 * shard on, one after the other in one run (a replayed
    // seed alone, without the walks before it).
    void randomWalks(int shard, int walks) {
        std::vector<unsigned> seeds;
        if (const std::optional<unsigned> only = replaySeed()) seeds = {*only};
        else
            for (int w = 0; w < walks; ++w) seeds.push_back(unsigned(1000 * shard + w));
        for (unsigned seed : seeds) {
            std::mt19937 rng(seed);
            const std::vector<Step> steps = randomWalk(rng, 10);
            if (!walk(seed, steps, true)) return;
        }
    }

    // A fixed walk from the inverter's values as the test set them.
    void fixedWalk(const std::vector<Step>& steps) {
        std::mt19937 rng(0);
        std::vector<Step> none;
        seed(rng, &none);
        walk(0, steps, false);
    }

    const TypeCase& t_;
    WalkStyle style_;
    // The box being answered (Qt's own boxes).
    QPointer<QMessageBox> answering_;
    std::unique_ptr<QTimer> boxes_;
    Model m;
    Step step_{Kind::Open};
    std::string asked_;
    QStringList other_;
    // Every box of the test.
    QString history_;
    std::map<QString, qint64> start_;
    ui::MessageBoxHandler oldBox_;
    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<dialogs::TSettingDialog> dlg;
};

}  // namespace terminal_walk
