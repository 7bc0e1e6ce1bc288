// Random walks through the windows that assign terminals (preset speed, the
// operation dialog from the menu and as the Easy Setting wizard's step,
// jogging, acc./dec. selection, pattern run, commercial switching, each on the
// types that have its functions) and the terminal dialog beside them, against the
// simulated inverter, checked after every step against a small model of the
// terminals' assignment written from its rules:
// - a dialog opens on what the inverter holds; a choice in a combo is chosen
//   on this visit; putting a function on an analog terminal that is not a
//   contact input asks the mode question once, and the confirmed mode stays
//   chosen whatever becomes of the choice;
// - the terminal dialog shows what is held and chosen; its Set writes what it
//   shows and makes it held; its Cancel, Escape and close box put back what was
//   there at its opening;
// - the opener's Set writes each terminal its combos stand on, with the mode
//   confirmed for an analog terminal a combo stands on; its Cancel drops the
//   visit's choices; a combo whose terminal no longer carries its function
//   shows where the function is (the placeholder when that is the first
//   terminal of a list whose first item counts as none).
// A failing walk prints its seed and steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>

#include "dialogs/wizard_state.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/pattern_run_setting.h"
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

using namespace settings;
using namespace testing_ui;

namespace {

constexpr int VIArow = 8, VIBrow = 9;

enum class Kind { Open, Choose, Button, TbRow, TbSet, TbLeave, OpSet, OpLeave };
// The dialogs that open the terminal dialog beside their terminal combos.
enum Opener { Preset, Operation, Wizard, Jogging, AccDec, Pattern, Commercial };
// One step of a walk. Open: a = opener. Choose: a =
// combo, b = terminal row, mode and reassign the answers to the questions.
// Button: a = 0 Terminal, 1 Adjustment. TbRow: a = row, b = function code, c =
// logic. TbLeave, OpLeave: a = 0 Cancel, 1 Escape, 2 close box.
struct Step {
    Kind kind;
    int a = 0, b = 0, c = 0;
    bool mode = true, reassign = true;
};

std::string describe(const Step& s) {
    std::ostringstream o;
    switch (s.kind) {
    case Kind::Open: {
        static const char* const names[] = {"preset speed", "operation", "operation as the wizard's step",
                                            "jogging", "acc./dec. selection", "pattern run",
                                            "commercial switching"};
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
    }
    return o.str();
}

// The model: the terminals held and chosen, the analog mode held and chosen,
// the combos' terminals.
struct Model {
    int rows = 0;
    bool pairs = false, analog = false;
    std::vector<int> held;
    std::vector<std::optional<int>> chosen;
    int heldMode = -1;
    std::optional<int> chosenMode;
    bool confirmed = false;
    // The opener: its functions' codes and the rows its combos stand on (-1 none).
    int opener = -1;
    std::vector<int> codes, comboRow;
    bool tb = false;
    // The assignment as the combos last showed it: they show it again only when
    // another window changed it.
    std::tuple<std::vector<int>, std::vector<std::optional<int>>, int, std::optional<int>, bool> synced;
    auto whole() const { return std::tuple{held, chosen, heldMode, chosenMode, confirmed}; }
    struct Saved {
        std::vector<std::optional<int>> chosen;
        std::optional<int> chosenMode;
        bool confirmed;
        std::vector<int> held;
        int heldMode;
    } atTbOpening;

    int shown(int r) const { return chosen[size_t(r)] ? *chosen[size_t(r)] : held[size_t(r)]; }
    int shownMode() const { return chosenMode ? *chosenMode : heldMode; }
    bool carries(int code, int f) const { return code == f || (pairs && (code | 1) == (f | 1)); }
    // QV7's modes: 0 both analog, 1 VIB contact, 2 VIB contact (source), 3 both contact, 4 both (source).
    static bool contact(int mode, int row) { return row == VIArow ? mode >= 3 : mode >= 1; }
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
const TypeCase QV7{"QV7",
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
const TypeCase QM3{"QM3",
                   "200",
                   4,
                   false,
                   false,
                   {0, 2, 3, 5, 6, 7, 10, 11, 12},
                   {0, 2, 5, 6, 7, 10, 12},
                   {{Preset, {6, 7, 8, 9}}, {AccDec, {10}}, {Pattern, {12}}, {Commercial, {11}}}};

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

void tick(QAbstractButton* b) {
    if (b->isEnabled() && !b->isChecked()) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

const OpenerKind& kindOf(Opener o) {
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
    case Commercial: break;
    }
    return commercial;
}

class TerminalWalk : public LinkedForms {
protected:
    explicit TerminalWalk(const TypeCase& t) : LinkedForms(FixtureChoice{t.type, t.cpu, "2-1A5", true}), t_(t) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        ResetSettingPages();
        ResetWizardState();
        connectSim();
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
        oldBox_ = ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& r) { return answer(r); });
    }
    void TearDown() override {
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
    ui::MsgResult answer(const ui::MessageBoxRequest& r) {
        history_ += r.text + "\n";
        if (r.text.contains(store::Msg(57))) {
            asked_.push_back('R');
            return step_.reassign ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
        }
        if (r.text.startsWith(store::Msg(94))) {
            asked_.push_back('M');
            return step_.mode ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
        }
        asked_.push_back(r.text.startsWith(store::Msg(100)) ? 'C' : '?');
        other_ << r.text;
        return ui::MsgResult::Ok;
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
            inv.setValue("0109", modes[rng() % 4]);
        }
        m = Model{};
        m.rows = t_.rows;
        m.pairs = t_.pairs;
        m.analog = t_.analog;
        for (int r = 0; r < m.rows; ++r) m.held.push_back(int(inv.value(InputParams[r])));
        m.chosen.assign(size_t(m.rows), std::nullopt);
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
        }
        QApplication::processEvents();
    }

    void open(int which) {
        m.opener = which;
        m.codes = codesOf(which);
        dialogs::WizardActive = which == Wizard;
        dlg.reset(kind().make());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
        // The boxes that make the combos count (no parameter of their own).
        if (kind().use) kind().use(dlg.get());
        QApplication::processEvents();
        // A new visit: what the inverter holds.
        m.chosen.assign(size_t(m.rows), std::nullopt);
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
        c->setCurrentIndex(item);
        emit c->activated(item);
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
        if (modeAsked) {
            // Confirmed: the analog terminal becomes a contact input (with the other one where the relations say).
            m.chosenMode = r == VIArow ? 3 : std::max(m.shownMode(), 1);
            if (m.chosenMode == m.heldMode) m.chosenMode = m.heldMode;
            m.confirmed = true;
        }
        const int now = m.shown(r);
        const bool reassignAsked = now != code && !freeCode(now);
        EXPECT_EQ(asked_.find('R') != std::string::npos, reassignAsked) << "boxes " << asked_;
        if (reassignAsked && !s.reassign) return;  // the previous terminal stays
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
        if (now != code) m.chosen[size_t(r)] = code;
        m.comboRow[size_t(s.a)] = r;
    }

    void button(int which) {
        QPushButton* b = kind().button(dlg.get(), which);
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(tb->isVisible());
        QApplication::setActiveWindow(tb.get());
        m.tb = true;
        m.atTbOpening = {m.chosen, m.chosenMode, m.confirmed, m.held, m.heldMode};
    }

    void tbRow(const Step& s) {
        QComboBox* f = tb->InFunc[size_t(s.a)];
        const int item = f->findText(functionName(s.b));
        if (item < 0 || !f->isEnabled()) return;
        f->setCurrentIndex(item);
        int code = s.b;
        if (m.pairs && tb->InLogic[size_t(s.a)]->isEnabled()) {
            tb->InLogic[size_t(s.a)]->setItemIndex(s.c);
            code += s.c;
        }
        QApplication::processEvents();
        m.chosen[size_t(s.a)] = code;
    }

    void tbLeave(bool set, int way) {
        if (set) QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
        else if (way == 0) QTest::mouseClick(tb->Button2, Qt::LeftButton);
        else if (way == 1) QTest::keyClick(tb.get(), Qt::Key_Escape);
        else tb->close();
        ASSERT_FALSE(tb->isVisible());
        m.tb = false;
        if (set) {
            // Everything shown is held.
            for (int r = 0; r < m.rows; ++r) m.held[size_t(r)] = m.shown(r);
            m.chosen.assign(size_t(m.rows), std::nullopt);
            if (m.analog) m.heldMode = m.shownMode();
            m.chosenMode.reset();
            m.confirmed = false;
        } else {
            m.chosen = m.atTbOpening.chosen;
            m.chosenMode = m.atTbOpening.chosenMode;
            m.confirmed = m.atTbOpening.confirmed;
        }
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
        // When the terminal dialog changed the assignment, a combo whose terminal
        // no longer carries its function shows where it is.
        if (m.whole() == m.synced) return;
        m.synced = m.whole();
        for (int k = 0; k < combos(); ++k) {
            const int r = m.comboRow[size_t(k)];
            if (r < 0 || !m.carries(m.shown(r), m.codes[size_t(k)])) m.comboRow[size_t(k)] = placed(k);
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
        if (m.opener == Wizard) {
            // The wizard's step writes by its last Next.
            auto* next = dlg->findChild<QPushButton*>("BtnNext");
            for (int page = 0; page < 8 && dlg->isVisible() && asked_.empty(); ++page) next->click();
        } else {
            dlg->findChild<QPushButton*>("BtnSet")->click();
        }
        QApplication::processEvents();
        if (clash) {
            EXPECT_EQ(asked_, "C");
            EXPECT_TRUE(dlg->isVisible());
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
        closed();
    }

    void opLeave(int way) {
        if (way == 0 && kind().cancel) dlg->findChild<QPushButton*>(kind().cancel)->click();
        else if (way <= 1) QTest::keyClick(dlg.get(), Qt::Key_Escape);
        else dlg->close();
        QApplication::processEvents();
        EXPECT_FALSE(dlg->isVisible());
        closed();
    }

    void closed() {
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
        if (dlg && m.opener >= 0 && !m.tb) {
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
                const int code = m.shown(r);
                EXPECT_EQ(tb->InFunc[size_t(r)]->currentText(), functionName(code)) << "row " << r;
                const bool analogRow = m.analog && (r == VIArow || r == VIBrow);
                if (analogRow) {
                    const bool contact = Model::contact(m.shownMode(), r);
                    EXPECT_EQ(terminals::fontColour(tb->InFunc[size_t(r)]),
                              terminals::markColour(contact ? terminals::FontMark::WindowText
                                                            : terminals::FontMark::BtnShadow))
                        << "row " << r << " mode " << m.shownMode();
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
        for (const auto& [no, v] : held())
            if (expected[no] != v) wrong << QString("%1: %2, model %3").arg(no).arg(v).arg(expected[no]);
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
            ADD_FAILURE() << "walk seed " << number << ", steps:" << o.str();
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
                (!dlg || s.b >= m.rows || !combo(s.a)->isEnabled() || combo(s.a)->findText(rowName(s.b)) < 0))
                continue;
            if (!step(s)) return false;
        }
        // Leave whatever is open without Set.
        if (m.tb && !step({Kind::TbLeave, 0})) return false;
        if (dlg && !step({Kind::OpLeave, 0})) return false;
        return true;
    }

    void randomWalks(int shard, int walks) {
        for (int w = 0; w < walks; ++w) {
            const unsigned seed = unsigned(1000 * shard + w);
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

class TerminalWalkQV7 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalWalkQV7() : TerminalWalk(QV7) {}
};
class TerminalWalkQM3 : public TerminalWalk, public ::testing::WithParamInterface<int> {
protected:
    TerminalWalkQM3() : TerminalWalk(QM3) {}
};

// Ten shares of ten walks each, per type: a hundred walks on each.
TEST_P(TerminalWalkQV7, RandomWalksAgreeWithTheModel) { randomWalks(GetParam(), 10); }
TEST_P(TerminalWalkQM3, RandomWalksAgreeWithTheModel) { randomWalks(GetParam(), 10); }
INSTANTIATE_TEST_SUITE_P(Share, TerminalWalkQV7, ::testing::Range(0, 10));
INSTANTIATE_TEST_SUITE_P(Share, TerminalWalkQM3, ::testing::Range(0, 10));

class TerminalWalkFixed : public TerminalWalk {
protected:
    TerminalWalkFixed() : TerminalWalk(QV7) {}
    void values(std::initializer_list<std::pair<const char*, int>> v) {
        for (const auto& [no, value] : v) inv.setValue(no, value);
    }
};

// Preset speed on the shipment values (S3 carries preset speed 3, both analog
// terminals analog): VIA with both questions, then S3, then VIA again without a
// question; the confirmed mode goes to the terminal dialog with the function.
TEST_F(TerminalWalkFixed, AModeConfirmedEarlierOnTheVisitGoesWithTheFunction) {
    values({{"0109", 0}, {"0115", 16}, {"0118", 24}});
    fixedWalk({{Kind::Open, 0},
               {Kind::Choose, 2, VIArow},
               {Kind::Choose, 2, 5},
               {Kind::Choose, 2, VIArow},
               {Kind::Button, 0},
               {Kind::TbSet},
               {Kind::OpLeave, 1}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
    // The mode question once, for the first choice of VIA.
    EXPECT_EQ(history_.count(store::Msg(94)), 1) << history_.toStdString();
}

// The same with the reassignment refused after the mode was confirmed, then
// VIA chosen again, the opener left by its close box after the terminal dialog.
TEST_F(TerminalWalkFixed, AModeConfirmedBeforeARefusedReassignmentStays) {
    values({{"0109", 0}, {"0115", 16}, {"0118", 24}});
    Step refused{Kind::Choose, 2, VIArow};
    refused.reassign = false;
    fixedWalk({{Kind::Open, 0},
               refused,
               {Kind::Choose, 2, VIArow},
               {Kind::Button, 0},
               {Kind::TbSet},
               {Kind::OpLeave, 2}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
}

// The operation dialog with VIB a contact input: forward run on VIA goes to the
// terminal dialog with its contact mode.
TEST_F(TerminalWalkFixed, TheOperationDialogsContactModeGoesToTheTerminalDialog) {
    values({{"0109", 1}, {"0110", 0}, {"0118", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, 1}, {Kind::Choose, 0, VIArow}, {Kind::Button, 0}, {Kind::TbSet}, {Kind::OpLeave, 0}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 4);
}

// The operation dialog with both analog terminals analog: forward run on VIA
// asks the mode question (the other terminal with it), and Set writes the mode.
TEST_F(TerminalWalkFixed, TheOperationDialogAsksTheModeForAContactFunctionOnAnAnalogTerminal) {
    values({{"0109", 0}, {"0110", 0}, {"0118", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, 1}, {Kind::Choose, 0, VIArow}, {Kind::OpSet}});
    EXPECT_TRUE(history_.startsWith(store::Msg(94))) << history_.toStdString();
    EXPECT_TRUE(history_.contains("VIB")) << history_.toStdString();
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 4);
}

// Untouched, the operation dialog's Set changes no mode: VIA a contact input
// carrying preset speed 3, named as the frequency command.
TEST_F(TerminalWalkFixed, TheOperationDialogsUntouchedSetChangesNoMode) {
    values({{"0003", 0}, {"0004", 1}, {"0109", 3}, {"0118", 16}});
    fixedWalk({{Kind::Open, 1}, {Kind::OpSet}, {Kind::Open, 1}, {Kind::Button, 1}, {Kind::TbSet}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0109"), 3);
    EXPECT_EQ(inv.value("0118"), 16);
}

// The paths of the earlier rounds: a choice, the terminal dialog left each way,
// the opener left each way.
TEST_F(TerminalWalkFixed, AChoiceSurvivesEachWayOutOfTheTerminalDialog) {
    values({{"0109", 0}, {"0112", 12}, {"0115", 16}});
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        fixedWalk({{Kind::Open, 0},
                   {Kind::Choose, 0, 4},
                   {Kind::Button, 0},
                   {Kind::TbRow, 6, 10, 1},
                   {Kind::TbLeave, way},
                   {Kind::OpSet}});
    }
}

// Jogging with no jog terminal: F picked for the jog, the terminal dialog's Set
// writes it there (0110 = 8) and the diagram names F; the opener's Set keeps it.
TEST_F(TerminalWalkFixed, TheJogOnFGoesThroughTheTerminalDialogsSet) {
    values({{"0110", 4}, {"0111", 6}, {"0112", 10}});
    fixedWalk({{Kind::Open, Jogging}, {Kind::Choose, 0, 0}, {Kind::Button, 0}, {Kind::TbSet}, {Kind::OpSet}});
    EXPECT_EQ(inv.value("0110"), 8);
}

// The operation dialog: forward run put on VIB, then reverse run on VIB (the
// clash), then reverse run on S2. Forward run stays chosen on VIB, where its
// combo still names it: the terminal dialog and Set show and write it there.
TEST_F(TerminalWalkFixed, AFunctionLeavingATerminalLeavesTheSiblingsChoiceThere) {
    values({{"0109", 3}, {"0108", 8}, {"0110", 4}, {"0111", 6}, {"0114", 0}, {"0004", 0}});
    fixedWalk({{Kind::Open, Operation},
               {Kind::Choose, 0, VIBrow},
               {Kind::Choose, 1, VIBrow},
               {Kind::Choose, 1, 4},
               {Kind::Button, 0},
               {Kind::TbLeave, 0},
               {Kind::OpSet}});
    EXPECT_EQ(inv.value("0108"), 4);
    EXPECT_EQ(inv.value("0114"), 6);
}

}  // namespace
