// What every setting dialog must do, tested once over each dialog's factory, on
// every demo type in both demo languages, against the simulated inverter seeded
// with values no control shows exactly: nothing clipped, F1 opens its help
// topic, Escape and the close box write nothing, Set without a change writes
// back what was read (so no parameter changes, also where the type disables the
// dialog's menu item), and the wizard buttons where the dialog is a page of the
// Easy Setting wizard. The windows beside a dialog that have a Set or a close of
// their own are rows too: opened from their dialog, then the same checks.
//
// A new dialog or window joins with one line in EveryDialog below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "dialogs/setting_dialog.h"
#include "ui/up_down.h"
#include "settings/advanced/control_characteristic_setting.h"
#include "settings/advanced/torque_boost_setting.h"
#include "settings/advanced/torque_boost_setting14.h"
#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/motor_info_setting.h"
#include "settings/standard/operation_mode_setting.h"
#include "settings/standard/panel_operation_setting.h"
#include "settings/standard/panel_operation_setting14.h"
#include "settings/standard/preset_speed_setting.h"
#include "settings/standard/meter_setting.h"
#include "settings/standard/dynamic_braking_setting.h"
#include "settings/advanced/accdec_selection_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/drooping_setting.h"
#include "settings/advanced/override_setting.h"
#include "settings/advanced/replacement_setting.h"
#include "settings/advanced/auto_tuning_setting.h"
#include "settings/advanced/speed_feedback_setting.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/advanced/pid_setting.h"
#include "settings/advanced/pattern_run_setting.h"
#include "settings/advanced/pattern_tables.h"
#include "settings/advanced/torque_characteristic_window.h"
#include "settings/standard/preset_speed_list.h"
#include "settings/standard/s_pattern_setting.h"
#include "settings/standard/status_monitor_setting.h"
#include "settings/standard/tripless_setting.h"
#include "platform/ini_file.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/help_check.h"
#include "support/layout_check.h"
#include "support/demo_types.h"
#include "support/linked_forms.h"
#include "support/manual_poll_clock.h"
#include "table/dialog_state.h"
#include "table/para_io.h"
#include "table/value_format.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/chart_canvas.h"
#include "ui/form_style.h"
#include "ui/message_box.h"
#include "ui/help_viewer.h"

using namespace testing_ui;

namespace {

struct DialogRow {
    const char* name;                  // the object name of the dialog (or window) under test
    std::function<QDialog*()> make;    // a new dialog, as its launcher creates it
    const char* help;                  // the topic F1 opens (nullptr: none)
    bool wizard;                       // a page of the Easy Setting wizard
    // The boxes Set without a change raises on the type, answered so that nothing
    // changes.
    std::function<void(ScriptedUi&, const QString& type)> setBoxes = {};
    // The parameters whose Set applies the dialog's own set-up whatever was read.
    QStringList setsAnew = {};
    // A window beside the dialog: opens it from the dialog `make` created, as the
    // person would; nullptr where the type offers none.
    std::function<QWidget*(QDialog*)> window = {};
    // Values the window needs to be offered at all, on top of AwkwardValues.
    std::vector<std::pair<const char*, qint64>> seeds = {};
    // What the person does first to reach the window's edits (a box ticked that
    // opens them); the typing tests run on what it opens.
    std::function<void(QWidget*)> opensEdits = {};
    // Edits whose parameter's high limit the dialog raises along with them (a
    // higher upper limit takes the maximum frequency up): one step above the
    // limit held is an entry, not a refusal.
    QStringList raiseTheirLimit = {};
    // Of codes seeded together, those that name another mode than the one the
    // dialog shows for them (Set writes what is shown).
    std::function<QStringList(const std::map<QString, qint64>& seeded)> showsOther = {};
};

void expectBox(ScriptedUi& ui, const QString& text, ui::MsgResult answer) {
    ExpectedBox b;
    b.text = text;
    b.answer = answer;
    ui.expectBox(b);
}

// The run command comes from the panel: the preset-speed dialog's question whether
// the terminals should take it, answered No (QL2 has no speed terminals to ask for).
// The shipments of QV7 and QM3 hold speeds of 0 Hz below their lower limit: Set
// leaves them and says so first.
void presetSpeedBoxes(ScriptedUi& ui, const QString& type) {
    if (type != "QL2") {
        ExpectedBox skipped;
        skipped.text = store::Msg(4) + "\n";
        skipped.textContains = true;
        skipped.icon = ui::MsgIcon::Warning;
        ui.expectBox(skipped);
    }
    if (type != "QL2") expectBox(ui, store::Msg(69) + "\n" + store::Msg(70), ui::MsgResult::No);
}

template <class D>
D* as(QDialog* d) {
    return static_cast<D*>(d);
}

// Clicks `button` when the dialog offers it and gives the window it opened.
QWidget* openedBy(QPushButton* button, const std::function<QWidget*()>& window) {
    if (!button->isEnabled()) return nullptr;
    button->click();
    return window();
}

// The pattern run dialog's frequency table of group 1.
settings::TAdvPatSet2* patternTable(QDialog* d) {
    auto* p = as<settings::TAdvPatSet>(d);
    return static_cast<settings::TAdvPatSet2*>(openedBy(p->Button1, [p] { return p->FreqTable(); }));
}

// Ticks (or chooses) each button a person clicks to open the window's edits,
// where it is enabled and not on already.
// PID on with a feedback input and distinct ends (defined below the box answers).
void openPidEdits(QWidget* w);

void clickOn(QWidget* w, const QStringList& names) {
    for (const QString& name : names) {
        auto* b = w->findChild<QAbstractButton*>(name);
        if (!b || !b->isEnabled() || b->isChecked()) continue;
        ui::showPagesOf(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QApplication::processEvents();
    }
}

// Ticks the named boxes and radios as clickOn does; then enters 100 where an
// edit this opened asks for an entry afresh (the braking resistor of a
// converting type shows the no-match text until its values are entered).
std::function<void(QWidget*)> ticking(QStringList names) {
    return [names](QWidget* w) {
        clickOn(w, names);
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (!e->isEnabled() || e->isHidden() || e->text() != store::MsgNoMatch) continue;
            ui::showPagesOf(e);
            QTest::mouseClick(e, Qt::LeftButton);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, "100");
            QTest::keyClick(e, Qt::Key_Tab);
            QApplication::processEvents();
        }
    };
}

// ---- Every setting dialog and every window beside one with a Set or close of
// its own: one line each.
const DialogRow EveryDialog[] = {
    // The motor data open with a user-defined motor.
    {.name = "StdMotSet", .make = [] { return new settings::TStdMotSet; }, .help = "11", .wizard = true,
     .opensEdits = [](QWidget* w) { clickOn(w, {"CBUser1"}); }},
    // The switching frequency opens with two commands switched at a frequency.
    // Two commands switched by a terminal with none switching show as one command.
    {.name = "StdInvSet", .make = [] { return new settings::TStdInvSet; }, .help = "12", .wizard = true,
     .opensEdits = [](QWidget* w) {
         for (const char* radio : {"RadioButton9", "RadioButton1"}) {
             auto* r = byName<QRadioButton>(w, radio);
             ui::showPagesOf(r);
             if (r->isEnabled()) QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
         }
     },
     .showsOther =
         [](const std::map<QString, qint64>& seeded) {
             const auto it = seeded.find("0200");
             const int byTerminal = platform::IniFile(store::TypeIni).readInteger("Parameter Info", "Flug(f200)", 999);
             return it != seeded.end() && it->second == byTerminal ? QStringList{"0200"} : QStringList{};
         }},
    {"StdTfSet1", [] { return new settings::TStdTfSet1; }, "13", true},
    {"StdTfPsSet", [] { return new settings::TStdTfPsSet; }, "14", true, presetSpeedBoxes},
    // The poles open with the synchronous speed shown.
    {.name = "StdDispSet", .make = [] { return new settings::TStdDispSet; }, .help = "15", .wizard = true,
     .opensEdits = [](QWidget* w) {
         auto* r = byName<QRadioButton>(w, "RadioButton3");
         ui::showPagesOf(r);
         if (r->isEnabled()) QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
     }},
    {"StdKeySet", [] { return new settings::TStdKeySet; }, "17", false},
    {"StdKeySet14", [] { return new settings::TStdKeySet14; }, nullptr, false},
    {"StdDBSet", [] { return new settings::TStdDBSet; }, "18", false},
    {.name = "StdTriplessSet",
     .make = [] { return new settings::TStdTriplessSet; },
     .help = "20",
     .wizard = false,
     .opensEdits = [](QWidget* w) {
         ticking({"f305cb", "f304cb", "f302cb", "f303cb"})(w);
         // Retries ticked on a type that holds none: the count is entered.
         auto* count = byName<QLineEdit>(w, "f303Disp");
         if (count->isEnabled() && count->text() == "0") {
             ui::showPagesOf(count);
             QTest::mouseClick(count, Qt::LeftButton);
             QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(count, "1");
             QTest::keyClick(count, Qt::Key_Tab);
         }
     }},
    // The maximum frequency above the points read: a point at its limit shown
    // rounded up (60.55 as "60.6") is refused as typed, its own limit holding.
    {.name = "TbFuncSet", .make = [] { return new terminals::TTbFuncSet; }, .help = "50", .wizard = false,
     .seeds = {{"0011", 8000}}},
    {.name = "AdvMotSet", .make = [] { return new settings::TAdvMotSet; }, .help = "31", .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"Ptcb", "CBUser"}); }},
    {.name = "AdvMotSet14", .make = [] { return new settings::TAdvMotSet14; }, .help = nullptr, .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"Ptcb", "CBUser"}); }},
    {"AdvSESet", [] { return new settings::TAdvSESet; }, "33", false},
    // The wizard's last page, ended by its finish button.
    {"StdMetSet", [] { return new settings::TStdMetSet; }, "16", true},
    {.name = "StdPBSet",
     .make = [] { return new settings::TStdPBSet; },
     .help = "19",
     .wizard = false,
     .opensEdits = ticking({"f304cb"})},
    {.name = "AdvTf2Set", .make = [] { return new settings::TAdvTf2Set; }, .help = "35", .wizard = false,
     // Switching by the output frequency opens its frequencies.
     .opensEdits = [](QWidget* w) { clickOn(w, {"RadioButton1"}); }},
    {.name = "AdvJogSet", .make = [] { return new settings::TAdvJogSet; }, .help = "34", .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"f260cb"}); }},
    {.name = "AdvCISet", .make = [] { return new settings::TAdvCISet; }, .help = "36", .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"f354cb", "f3542cb", "CheckBox2"}); }},
    {.name = "AdvDrpSet", .make = [] { return new settings::TAdvDrpSet; }, .help = "40", .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"CheckBox1"}); }},
    {.name = "AdvORSet", .make = [] { return new settings::TAdvORSet; }, .help = "41", .wizard = false,
     // A fixed multiplication value.
     .opensEdits = [](QWidget* w) { clickOn(w, {"f661cb", "RadioButton2"}); }},
    {"AdvRep1Set", [] { return new settings::TAdvRep1Set; }, "43", false,
     [](ScriptedUi& ui, const QString& type) {
         // QL2's catalogue knows no rated current: the overload level is left as it is.
         if (type == "QL2") expectBox(ui, store::Msg(61) + "\n" + store::Msg(62), ui::MsgResult::No);
     },
     {"0412", "0014", "0306", "0600", "0017", "0015"},
     {},
     {},
     ticking({"CBUser1", "f373cb", "f425cb", "RadioButton13", "f427cb", "RadioButton22", "f304cb"})},
    {.name = "AdvTuneSet", .make = [] { return new settings::TAdvTuneSet; }, .help = "32", .wizard = false,
     .opensEdits = [](QWidget* w) { clickOn(w, {"CBUser"}); }},
    {.name = "AdvFBSet", .make = [] { return new settings::TAdvFBSet; }, .help = "38", .wizard = false,
     // PG feedback on, both speed bands on.
     .opensEdits = [](QWidget* w) { clickOn(w, {"Ptcb", "f623cb", "f624cb"}); }},
    {.name = "AdvTrqSet", .make = [] { return new settings::TAdvTrqSet; }, .help = "39", .wizard = false,
     // Torque control on, every source on the panel: each panel value opens.
     .opensEdits = [](QWidget* w) {
         clickOn(w, {"f420cb", "RadioButton3"});
         for (const auto& g : static_cast<settings::TAdvTrqSet*>(w)->Groups)
             clickOn(w, {g.check->objectName(), g.buttons[4]->objectName()});
     }},
    {.name = "AdvPIDSet", .make = [] { return new settings::TAdvPIDSet; }, .help = "37", .wizard = false,
     // PID on with a feedback input, the process and feedback ranges entered
     // (Set refuses equal ends), the frequencies, response and gains opened.
     .opensEdits = [](QWidget* w) { openPidEdits(w); },
     .raiseTheirLimit = {"ulDisp", "ulDisp2"}},
    {.name = "AdvPatSet", .make = [] { return new settings::TAdvPatSet; }, .help = "42", .wizard = false,
     // Pattern run on, terminal operation: every group's repeat counts open.
     .opensEdits = [](QWidget* w) { clickOn(w, {"f520cb", "RadioButton2"}); }},
    // Windows beside a dialog.
    {.name = "StdSSet",
     .make = [] { return new settings::TStdTfSet1; },
     .help = nullptr,
     .wizard = false,
     .window = [](QDialog* d) { return openedBy(as<settings::TStdTfSet1>(d)->Button2, [] { return settings::StdSSet; }); },
     .seeds = {{"0502", 1}},  // S-pattern on
     // The amounts open with their adjustment ticked.
     .opensEdits = [](QWidget* w) { clickOn(w, {"CheckBox2"}); }},
    {.name = "StdFrqSet",
     .make = [] { return new settings::TStdTfPsSet; },
     .help = nullptr,
     .wizard = false,
     .setBoxes = presetSpeedBoxes,
     .window = [](QDialog* d) {
         auto* p = as<settings::TStdTfPsSet>(d);
         return openedBy(p->Btn1, [p] { return p->FrqList.data(); });
     }},
    {.name = "TbFuncSetT",
     .make = [] { return new settings::TAdvTrqSet; },
     .help = nullptr,
     .wizard = false,
     // Torque control is on: the dialog's Set warns of the control mode.
     .setBoxes = [](ScriptedUi& ui, const QString&) { expectBox(ui, store::Msg(68), ui::MsgResult::Ok); },
     .window = [](QDialog* d) {
         auto* t = as<settings::TAdvTrqSet>(d);
         return openedBy(t->Button2, [t] { return t->CharacteristicWindow(); });
     },
     .seeds = {{"0015", 7}, {"0420", 1}}},
    {.name = "AdvPatSet2",
     .make = [] { return new settings::TAdvPatSet; },
     .help = nullptr,
     .wizard = false,
     .window = [](QDialog* d) -> QWidget* { return patternTable(d); },
     .seeds = {{"0520", 1}, {"0003", 0}}},
    {.name = "AdvDMSet",
     .make = [] { return new settings::TAdvPatSet; },
     .help = nullptr,
     .wizard = false,
     .window = [](QDialog* d) -> QWidget* {
         settings::TAdvPatSet2* t = patternTable(d);
         if (!t) return nullptr;
         // The run modes are set already: ticking their box changes nothing.
         if (!t->f380cb->isChecked()) t->f380cb->click();
         return openedBy(t->RowButton[0], [] { return settings::AdvDMSet; });
     },
     .seeds = {{"0520", 1}, {"0003", 0}, {"0380", 1}}},
};


// ---- Entries typed as a person types them.

// Shown, or on a tab page not chosen now.
bool onWindow(const QWidget* w, const QWidget* c) {
    for (; c && c != w; c = c->parentWidget())
        if (c->isHidden() && !qobject_cast<const QStackedWidget*>(c->parentWidget())) return false;
    return true;
}

// The edits of the window's parameters a person can type in now: present,
// written by Set, enabled and on the window.
// Whether a digit appended to the text an edit shows moves the entry past a
// limit of its parameter or an end of its up-down (as the dialog's earlier
// Sets left them): such an entry is refused, however little past it, so a
// sweep that appends one leaves that edit alone.
bool AppendedDigitPassesAnEnd(const dialogs::Bound* b, const QString& shown) {
    const std::optional<double> low = table::Io().LowLimit(b->index), high = table::Io().HighLimit(b->index);
    double factor = 1;
    if (auto* eb = dynamic_cast<const dialogs::EditBound*>(b)) factor = eb->entryFactor();
    const double typedRaw = table::TypedNumber(shown + "4").value_or(0) * factor * b->scale;
    const ui::UpDown* ud = b->checkedUpDown();
    const bool up = b->raw >= 0;
    return (high && up && b->raw >= *high) || (low && !up && b->raw <= *low) || (high && typedRaw > *high) ||
           (low && typedRaw < *low) || (ud && (up ? ud->position() >= ud->maximum() : ud->position() <= ud->minimum()));
}

std::vector<std::pair<dialogs::Bound*, QLineEdit*>> typableEdits(QWidget* w) {
    std::vector<std::pair<dialogs::Bound*, QLineEdit*>> out;
    auto* d = qobject_cast<dialogs::TSettingDialog*>(w);
    if (!d) return out;
    for (const auto& b : d->Bindings()) {
        QLineEdit* e = b->checkedEdit();
        if (!b->isParameter() || !b->present() || b->primary() || !b->writes() || !e || !e->isEnabled() ||
            e->isReadOnly() || !onWindow(w, e))
            continue;
        out.emplace_back(b.get(), e);
    }
    return out;
}

// Every edit a person can type in now: shown (or on a page not chosen),
// enabled, not read-only; a combo's own edit aside.
QList<QLineEdit*> editableEdits(QWidget* w) {
    QList<QLineEdit*> out;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (onWindow(w, e) && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()))
            out << e;
    return out;
}

// Selects the edit's text and types over it, then leaves the edit with Tab.
void typeAndLeave(QLineEdit* edit, const QString& text) {
    ui::showPagesOf(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Everything the window shows but `except`: each control's text, choice, tick
// and enabled state, one line each, and every chart's picture.
struct Shown {
    QStringList controls;
    std::vector<QImage> charts;
};
Shown shownBy(QWidget* w, const QWidget* except) {
    Shown s;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c == except) continue;
        QString line = QString("%1 (%2) %3").arg(c->objectName(), c->metaObject()->className()).arg(c->isEnabled());
        if (auto* e = qobject_cast<QLineEdit*>(c)) line += ": " + e->text();
        else if (auto* l = qobject_cast<QLabel*>(c)) line += ": " + l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(c)) line += QString(": %1 %2").arg(b->text()).arg(b->isChecked());
        else if (auto* box = qobject_cast<QComboBox*>(c)) line += ": " + box->currentText();
        else if (auto* chart = qobject_cast<ui::ChartCanvas*>(c)) s.charts.push_back(chart->renderToImage());
        else continue;
        s.controls << line;
    }
    return s;
}

// The language's decimal mark while the test runs (German writes a comma).
struct LanguageMark {
    explicit LanguageMark(const char* language) { store::DecimalComma = language == std::string("German"); }
    ~LanguageMark() { store::DecimalComma = false; }
};

// Whatever a box asks is answered so that nothing more changes; the texts are kept.
class AnswerEveryBox {
public:
    AnswerEveryBox() {
        old_ = ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& r) {
            texts << r.text;
            switch (r.buttons) {
            case ui::MsgButtons::YesNo:
            case ui::MsgButtons::YesNoCancel: return ui::MsgResult::No;
            case ui::MsgButtons::OkCancel:
            case ui::MsgButtons::RetryCancel: return ui::MsgResult::Cancel;
            case ui::MsgButtons::AbortRetryIgnore: return ui::MsgResult::Abort;
            case ui::MsgButtons::Ok: break;
            }
            return ui::MsgResult::Ok;
        });
        oldModal_ = ui::setModalHandler([](QDialog*) { return 0; });
    }
    ~AnswerEveryBox() {
        ui::setMessageBoxHandler(old_);
        ui::setModalHandler(oldModal_);
    }
    QStringList texts;

private:
    ui::MessageBoxHandler old_;
    ui::ModalHandler oldModal_;
};

void openPidEdits(QWidget* w) {
    clickOn(w, {"f360cb"});
    // Where 0360 is only a switch, the feedback input is the person's choice.
    auto* input = byName<QComboBox>(w, "FBTBcob");
    if (input->isEnabled() && input->currentIndex() < 0) {
        const AnswerEveryBox boxes;
        QTest::mouseClick(input, Qt::LeftButton);
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(input, Qt::Key_Down);
        QApplication::processEvents();
    }
    for (const auto& [name, text] : {std::pair{"FB2Disp", "100"}, std::pair{"PR2Disp", "90"}}) {
        auto* e = byName<QLineEdit>(w, name);
        if (!e->isEnabled()) continue;
        ui::showPagesOf(e);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    clickOn(w, {"CheckBox2", "CheckBox3", "CheckBox1"});
}

// Values a dialog's controls show with fewer decimals or without a choice of
// their own: Set without a change must keep them as they are.
const std::pair<const char*, qint64> AwkwardValues[] = {
    {"0011", 6055}, {"0012", 6055}, {"0013", 125}, {"0250", 125}, {"0018", 1234},
    {"0202", 1234}, {"0204", 6055}, {"0003", 2},   {"0008", 2},    {"0216", -35},  {"0217", -1255},
    {"0219", 6055}, {"0426", 4555},
};

using testing_ui::DemoType;
using testing_ui::DemoTypes;

struct Case {
    const DialogRow* row;
    const DemoType* type;
    const char* language;
};

// A row reads by its name: dialog, type, language.
std::string caseName(const Case& c) { return std::string(c.row->name) + "_" + c.type->name + "_" + c.language; }
void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

std::vector<Case> everyCase() {
    std::vector<Case> out;
    for (const DemoType& type : DemoTypes)
        for (const DialogRow& row : EveryDialog)
            for (const char* language : {"English", "German"}) out.push_back({&row, &type, language});
    return out;
}

// F1 is a dialog's (a window beside it has no topic of its own); the wizard tests
// are its pages'.
bool appliesTo(const std::string& test, const DialogRow& row, const char* language) {
    if (test.starts_with("F1")) return !row.window;
    // A code is a code in every language: the sweep runs in one.
    if (test.starts_with("EveryCode")) return language == std::string("English");
    if (test.starts_with("InTheWizard")) return row.wizard;
    return true;
}

class EveryDialogTest : public LinkedForms, public ::testing::WithParamInterface<Case> {
protected:
    EveryDialogTest()
        : LinkedForms(FixtureChoice{GetParam().type->name, GetParam().type->cpu, GetParam().type->capacity, true,
                                    GetParam().language}) {}
    void SetUp() override {
        // A test that does not apply to the row ends before anything is loaded.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (!appliesTo(test, row(), GetParam().language)) GTEST_SKIP() << "not for " << row().name;
        setUp_ = true;
        oldFont_ = QApplication::font();
        ui::ApplyFormLook();
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        dialogs::WizardActive = false;
        table::InputErrorFlag = table::SetDoneFlag = false;
        connectSim();
        store::AppHelp = work.file("HQDT284(" + store::LangPrefix + ").hlp");
        // Only the parameters the type has.
        const auto seed = [this](const char* comNo, qint64 v) {
            if (inv.has(comNo)) inv.setValue(comNo, v);
        };
        for (const auto& [comNo, v] : AwkwardValues) seed(comNo, v);
        for (const auto& [comNo, v] : row().seeds) seed(comNo, v);
        // The terminal dialog every dialog that assigns a terminal works with.
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }
    void TearDown() override {
        if (!setUp_) return;
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        dialogs::WizardActive = false;
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
        QApplication::setFont(oldFont_);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    const DialogRow& row() const { return *GetParam().row; }
    QDialog* open() {
        // The terminal dialog is the one the others work with too.
        if (row().name != std::string("TbFuncSet")) dlg.reset(row().make());
        else if (!dlg) dlg.reset(tb.release());
        // As its launcher shows it, where a test asks for it (without the nested
        // loop, so that the test drives it).
        if (modal) dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        return dlg.get();
    }
    // The window under test: the dialog, or the window its row opens beside it
    // (nullptr, and the test skipped, where the type offers none).
    QWidget* openWindow() {
        QDialog* d = open();
        if (!row().window) return d;
        QWidget* w = row().window(d);
        if (w) QApplication::setActiveWindow(w);
        return w;
    }
    // The window with the edits the person opens first (see opensEdits).
    QWidget* openForTyping() {
        QWidget* w = openWindow();
        if (w && row().opensEdits) row().opensEdits(w);
        return w;
    }
    void closeWindow(QWidget* w) {
        if (w && w != dlg.get() && w->isVisible()) w->close();
        dlg->hide();
    }
    // How many edits `count` finds on the window opened for typing; -1 where the
    // type offers no such window.
    qsizetype editsOffered(const std::function<qsizetype(QWidget*)>& count) {
        QWidget* w = openForTyping();
        if (!w) return -1;
        const qsizetype n = count(w);
        closeWindow(w);
        return n;
    }
    // Set as the person gives it without a change: a window's own Set (or its
    // close where it has none), then the dialog's.
    void setUnchanged(QWidget* w) {
        ScriptedUi ui;
        if (row().setBoxes) row().setBoxes(ui, GetParam().type->name);
        const QPointer<QWidget> window = w;
        giveSet(w);
        EXPECT_TRUE(!window || window == dlg.get() || !window->isVisible());
        ui.verifyDone();
    }
    // Set as the person gives it: a window's own Set (or its close where it has
    // none), then the dialog's while it is open.
    void giveSet(QWidget* w) {
        if (w != dlg.get()) {
            auto* own = w->findChild<QPushButton*>("BtnSet");
            if (own && own->isVisibleTo(w)) own->click();
            else w->close();
        }
        if (dlg->isVisible()) byName<QPushButton>(dlg.get(), "BtnSet")->click();
    }
    // Every user parameter of the type as the inverter holds it now.
    std::map<QString, qint64> inverterValues() const {
        std::map<QString, qint64> out;
        for (int i = 0; i <= store::LastUserIndex; ++i) {
            const QString comNo = store::ParaCell(store::PD_ComNo, i);
            if (inv.has(comNo)) out[comNo] = inv.value(comNo);
        }
        return out;
    }

    // Every value as `before` had it, but those the row's Set applies anew.
    void expectKept(const std::map<QString, qint64>& before) const {
        const std::map<QString, qint64> after = inverterValues();
        for (const auto& [comNo, v] : before) {
            if (row().setsAnew.contains(comNo)) continue;
            const auto it = after.find(comNo);
            EXPECT_TRUE(it != after.end() && it->second == v)
                << comNo.toStdString() << ": " << v << " became " << (it != after.end() ? it->second : -1);
        }
    }

    // The dialogs' live polls (speed feedback, meter, auto tuning) tick only when a
    // test ticks them: what a test compares is the person's doing alone, however
    // slowly it runs. Their ticks are tested with the dialogs of their own.
    ManualPollClocks polls;
    bool modal = false;
    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<QDialog> dlg;
    QFont oldFont_;
    bool setUp_ = false;
};

#define OPEN_WINDOW(w)                                                 \
    QWidget* w = openWindow();                                         \
    if (!w) GTEST_SKIP() << "the type offers no " << row().name;

TEST_P(EveryDialogTest, NothingIsClipped) {
    OPEN_WINDOW(w);
    w->ensurePolished();
    for (QWidget* c : w->findChildren<QWidget*>()) c->ensurePolished();
    for (const QString& p : layoutProblems(w)) ADD_FAILURE() << p.toStdString();
}

// F1 opens the dialog's topic, read in the help window while the dialog stays
// open and modal, as its launcher shows it.
TEST_P(EveryDialogTest, F1OpensTheDialogsHelpTopic) {
    QDialog* d = open();
    QStringList topics;
    const ui::HelpHandler old = ui::setHelpHandler([&topics](const ui::HelpRequest& r) { topics << r.topic; });
    QTest::keyClick(d, Qt::Key_F1);
    ui::setHelpHandler(old);
    EXPECT_EQ(topics, row().help ? QStringList{row().help} : QStringList{});
    if (!row().help) return;

    d->hide();
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    QApplication::setActiveWindow(d);
    QTest::keyClick(d, Qt::Key_F1);
    EXPECT_EQ(testing_ui::helpProblems(d, row().help).toStdString(), "");
    if (auto* help = testing_ui::helpWindow()) help->close();
}

TEST_P(EveryDialogTest, EscapeAndTheCloseBoxWriteNothing) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        OPEN_WINDOW(w);
        QPointer<QWidget> window = w;
        inv.clearLog();
        if (escape) QTest::keyClick(w, Qt::Key_Escape);
        else w->close();
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        // The dialog beside it stays open, and its close writes nothing either.
        if (w != dlg.get()) {
            EXPECT_TRUE(dlg->isVisible());
            dlg->close();
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        }
    }
}

TEST_P(EveryDialogTest, SetWithoutAChangeWritesBackWhatWasRead) {
    OPEN_WINDOW(w);
    const std::map<QString, qint64> before = inverterValues();
    inv.clearLog();
    setUnchanged(w);
    EXPECT_FALSE(dlg->isVisible());
    expectKept(before);
}

TEST_P(EveryDialogTest, InTheWizardNextBackAndCancelShowInPlaceOfSet) {
    dialogs::WizardActive = true;
    auto* d = static_cast<dialogs::TSettingDialog*>(open());
    EXPECT_FALSE(d->SetButton()->isVisible());
    // The last page ends the wizard with its finish button in place of Next.
    QPushButton* forward = d->Role() == dialogs::WizardRole::Last ? d->FinishButton() : d->NextButton();
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->isVisible());
    EXPECT_TRUE(forward->isDefault());
    if (d->Role() == dialogs::WizardRole::Last) {
        EXPECT_TRUE(!d->NextButton() || !d->NextButton()->isVisible());
    }
    EXPECT_EQ(d->BackButton() && d->BackButton()->isVisible(), d->Role() != dialogs::WizardRole::First);
    ASSERT_NE(d->CancelButton(), nullptr);
    EXPECT_TRUE(d->CancelButton()->isVisible());
    // Cancel writes nothing and ends the wizard.
    inv.clearLog();
    d->CancelButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(dialogs::WizardActive);
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
}

// Next (on the last page finish), on every tab of the page, writes back what was read.
TEST_P(EveryDialogTest, InTheWizardNextWithoutAChangeWritesBackWhatWasRead) {
    dialogs::WizardActive = true;
    auto* d = static_cast<dialogs::TSettingDialog*>(open());
    const std::map<QString, qint64> before = inverterValues();
    QPushButton* forward = d->Role() == dialogs::WizardRole::Last ? d->FinishButton() : d->NextButton();
    ASSERT_NE(forward, nullptr);
    {
        ScriptedUi ui;
        if (row().setBoxes) row().setBoxes(ui, GetParam().type->name);
        for (int tab = 0; tab < 5 && d->isVisible(); ++tab) forward->click();
        ui.verifyDone();
    }
    EXPECT_FALSE(d->isVisible());
    expectKept(before);
}

// A language with a decimal comma shows every number in it, whatever the system's
// regional settings: edits, labels, buttons and list items the window shows, on
// every tab; and Set without a change still writes back what was read.
TEST_P(EveryDialogTest, NumbersShowTheLanguagesDecimalMark) {
    const LanguageMark mark(GetParam().language);
    const bool comma = store::DecimalComma;
    OPEN_WINDOW(w);
    // A digit, the other mark, a digit: a number in the wrong mark.
    const QRegularExpression wrong(comma ? QStringLiteral("\\d\\.\\d") : QStringLiteral("\\d,\\d"));
    const auto check = [&](const QWidget* c, const QString& text) {
        EXPECT_FALSE(wrong.match(text).hasMatch()) << c->objectName().toStdString() << ": " << text.toStdString();
    };
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!onWindow(w, c)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(c)) check(c, e->text());
        else if (auto* l = qobject_cast<QLabel*>(c)) check(c, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(c)) check(c, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(c)) check(c, g->title());
        else if (auto* box = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < box->count(); ++i) check(c, box->itemText(i));
    }
    // Set without a change keeps what was read in this language too.
    const std::map<QString, qint64> before = inverterValues();
    setUnchanged(w);
    expectKept(before);
}

// A stored code that no control names (or one that two codes show alike) is
// kept by Set without a change: every small code the window reads (a scale of
// 1, limits up to 20) is seeded with each value inside its limits in turn, all
// of them at once per turn, and Set given as the person gives it untouched.
TEST_P(EveryDialogTest, EveryCodeInsideItsLimitsIsKeptBySetWithoutAChange) {
    // The codes the window reads.
    struct Code {
        QString comNo;
        qint64 low, count;
    };
    std::vector<Code> codes;
    {
        OPEN_WINDOW(w);
        (void)w;
        for (const QString& r : requests()) {
            const QString comNo = r.mid(2);
            const int index = store::FindParaIndex(comNo);
            if (!r.startsWith("R ") || index < 0 || index > store::LastUserIndex || row().setsAnew.contains(comNo) ||
                std::any_of(codes.begin(), codes.end(), [&comNo](const Code& c) { return c.comNo == comNo; }))
                continue;
            const std::optional<double> low = table::Io().LowLimit(index), high = table::Io().HighLimit(index);
            if (table::Io().Mul(index) != 1 || !low || !high || *high > 20 || *low < -20 || *high < *low) continue;
            codes.push_back({comNo, qint64(*low), qint64(*high - *low) + 1});
        }
        dlg->hide();
    }
    if (codes.empty()) GTEST_SKIP() << row().name << " reads no small code on the type";
    qint64 turns = 0;
    for (const Code& c : codes) turns = std::max(turns, c.count);
    // Whatever Set asks is answered so that nothing more changes.
    const AnswerEveryBox boxes;
    for (qint64 turn = 0; turn < turns; ++turn) {
        std::map<QString, qint64> seeded;
        for (const Code& c : codes) inv.setValue(c.comNo, seeded[c.comNo] = c.low + turn % c.count);
        QWidget* w = openWindow();
        if (!w) continue;  // the window is not offered with these codes
        const QPointer<QWidget> window = w;
        inv.clearLog();
        giveSet(w);
        const QStringList other = row().showsOther ? row().showsOther(seeded) : QStringList();
        for (const QString& write : writes()) {
            const QString comNo = write.mid(2, 4);
            const auto it = seeded.find(comNo);
            if (it == seeded.end() || other.contains(comNo)) continue;
            QStringList all;
            for (const auto& [c, v] : seeded) all << QString("%1=%2").arg(c).arg(v);
            EXPECT_EQ(write, QString("W %1=%2").arg(comNo).arg(it->second)) << "seeded " << all.join(", ").toStdString();
        }
        // The next turn opens a new one (the terminal dialog shows itself again).
        if (window && window != dlg.get()) window->close();
        dlg->hide();
    }
}

// Typing the text an edit shows (or more decimals that round to it) is the
// person's entry: Set writes the value the edit shows × scale, not the finer
// value read. One edit per showing, each of the window's edits in turn.
TEST_P(EveryDialogTest, TypingTheShownTextWritesTheShownValue) {
    const LanguageMark mark(GetParam().language);
    const qsizetype count = editsOffered([](QWidget* w) { return qsizetype(typableEdits(w).size()); });
    if (count < 0) GTEST_SKIP() << "the type offers no " << row().name;
    if (count == 0) GTEST_SKIP() << row().name << " offers no edit on the type";
    for (bool moreDecimals : {false, true}) {
        for (qsizetype i = 0; i < count; ++i) {
            QWidget* w = openForTyping();
            ASSERT_NE(w, nullptr);
            const auto edits = typableEdits(w);
            ASSERT_EQ(qsizetype(edits.size()), count);
            auto [b, edit] = edits[size_t(i)];
            const QString shown = edit->text();
            const QString mark = store::DecimalComma ? "," : ".";
            if (moreDecimals && !shown.contains(mark)) {
                closeWindow(w);
                continue;
            }
            SCOPED_TRACE(QString("%1 (%2) typed %3%4")
                             .arg(edit->objectName(), b->comNo, shown, moreDecimals ? "4" : "")
                             .toStdString());
            // A value read beyond the parameter's limits is refused when typed.
            const std::optional<double> low = table::Io().LowLimit(b->index), high = table::Io().HighLimit(b->index);
            if ((low && b->raw < *low) || (high && b->raw > *high) ||
                (moreDecimals && AppendedDigitPassesAnEnd(b, shown))) {
                closeWindow(w);
                continue;
            }
            typeAndLeave(edit, moreDecimals ? shown + "4" : shown);
            // More decimals round to the text shown where the edit shows fewer.
            if (!moreDecimals) {
                EXPECT_EQ(edit->text(), shown);
            }
            const std::optional<double> typed = table::TypedNumber(edit->text());
            ASSERT_TRUE(typed.has_value());
            double factor = 1;
            if (auto* eb = dynamic_cast<dialogs::EditBound*>(b)) factor = eb->entryFactor();
            QList<qint64> expected{std::llround(*typed * factor * b->scale)};
            if (auto* cap = dynamic_cast<dialogs::CapacityPair*>(b)) {
                // Watts, or kilowatts where the parameter holds them.
                const double watts = cap->wattsShown() ? *typed : *typed * 1000;
                expected = {std::llround(watts * b->scale), std::llround(watts * 0.001 * b->scale)};
            }
            const QString comNo = b->comNo;
            inv.clearLog();
            {
                const AnswerEveryBox boxes;
                giveSet(w);
            }
            QStringList mine;
            for (const QString& write : writes())
                if (write.mid(2, 4) == comNo) mine << write;
            ASSERT_FALSE(mine.isEmpty()) << "nothing written; " << writes().join(", ").toStdString();
            const qint64 written = mine.last().section('=', 1).toLongLong();
            EXPECT_TRUE(expected.contains(written)) << mine.join(", ").toStdString() << ", expected " << expected.first();
            closeWindow(w);
        }
    }
}

// An entry with more decimals than its edit shows, the focus still in the edit,
// then one mouse click on the window's Set, the dialog modal: leaving the edit
// rounds the entry to the decimals shown without taking the focus back, and
// that same click writes the value shown. One edit per showing, each of the
// window's edits that shows decimals in turn.
TEST_P(EveryDialogTest, TheFirstClickOnSetWritesAnEntryRoundedToTheDecimalsShown) {
    const LanguageMark mark(GetParam().language);
    modal = true;
    const qsizetype count = editsOffered([](QWidget* w) { return qsizetype(typableEdits(w).size()); });
    if (count < 0) GTEST_SKIP() << "the type offers no " << row().name;
    if (count == 0) GTEST_SKIP() << row().name << " offers no edit on the type";
    int tried = 0;
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* w = openForTyping();
        ASSERT_NE(w, nullptr);
        const auto edits = typableEdits(w);
        ASSERT_EQ(qsizetype(edits.size()), count);
        auto [b, edit] = edits[size_t(i)];
        const QString shown = edit->text();
        QPushButton* set = w->findChild<QPushButton*>("BtnSet");
        const std::optional<double> low = table::Io().LowLimit(b->index), high = table::Io().HighLimit(b->index);
        // Decimals shown, a Set of the window's own, a value read inside the
        // limits and off the end that a digit appended moves past.
        const bool atTheEnd = AppendedDigitPassesAnEnd(b, shown);
        if (!shown.contains(store::DecimalComma ? "," : ".") || !set || !set->isVisibleTo(w) ||
            (low && b->raw < *low) || (high && b->raw > *high) || atTheEnd) {
            closeWindow(w);
            continue;
        }
        ++tried;
        SCOPED_TRACE(QString("%1 (%2) typed %34").arg(edit->objectName(), b->comNo, shown).toStdString());
        ui::showPagesOf(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, shown + "4");
        // Set writes the value the edit shows once left: the text shown again
        // where the edit rounds to its decimals, the text as typed where it keeps it.
        const QString comNo = b->comNo;
        double factor = 1;
        if (auto* eb = dynamic_cast<dialogs::EditBound*>(b)) factor = eb->entryFactor();
        const double scale = b->scale;
        auto* cap = dynamic_cast<dialogs::CapacityPair*>(b);
        const bool inKw = cap && !cap->wattsShown();
        const QPointer<QLineEdit> left = edit;
        inv.clearLog();
        {
            const AnswerEveryBox boxes;
            QTest::mouseClick(set, Qt::LeftButton);
            EXPECT_FALSE(boxes.texts.contains(store::Msg(4)) || boxes.texts.contains(store::Msg(10)))
                << boxes.texts.join(" | ").toStdString();
        }
        const std::optional<double> value = table::TypedNumber(left ? left->text() : shown);
        ASSERT_TRUE(value.has_value());
        QList<qint64> expected{std::llround(*value * factor * scale)};
        if (cap) {
            // Watts, or kilowatts where the parameter holds them.
            const double watts = inKw ? *value * 1000 : *value;
            expected = {std::llround(watts * scale), std::llround(watts * 0.001 * scale)};
        }
        QStringList mine;
        for (const QString& write : writes())
            if (write.mid(2, 4) == comNo) mine << write;
        ASSERT_FALSE(mine.isEmpty()) << "the click was spent; " << writes().join(", ").toStdString();
        const qint64 written = mine.last().section('=', 1).toLongLong();
        EXPECT_TRUE(expected.contains(written)) << mine.join(", ").toStdString() << ", expected " << expected.first();
        closeWindow(w);
    }
    if (!tried) GTEST_SKIP() << row().name << " shows no decimals in an edit of its own Set on the type";
}

// A refused entry stays as typed with the focus on it, and changes nothing
// else: no other control, no computed label, no chart; Set then writes nothing.
TEST_P(EveryDialogTest, ARefusedEntryChangesNothingElse) {
    const LanguageMark mark(GetParam().language);
    const qsizetype count = editsOffered([](QWidget* w) { return editableEdits(w).size(); });
    if (count < 0) GTEST_SKIP() << "the type offers no " << row().name;
    if (count == 0) GTEST_SKIP() << row().name << " offers no edit on the type";
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* w = openForTyping();
        ASSERT_NE(w, nullptr);
        const QList<QLineEdit*> edits = editableEdits(w);
        ASSERT_EQ(edits.size(), count);
        QLineEdit* edit = edits[i];
        // In the edit, nothing typed yet (a chart may mark the field with the focus).
        ui::showPagesOf(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QApplication::processEvents();
        const Shown before = shownBy(w, edit);
        ASSERT_NE(qobject_cast<dialogs::TSettingDialog*>(w), nullptr);
        QStringList refusedTexts{"x", "-99999", "999999"};
        // A parameter's edit: one step of its last decimal beyond each limit too.
        auto* d = qobject_cast<dialogs::TSettingDialog*>(w);
        for (const auto& b : d->Bindings()) {
            auto* eb = dynamic_cast<dialogs::EditBound*>(b.get());
            // A capacity's limits are in the unit the parameter holds, not always the one shown.
            if (!b->present() || b->checkedEdit() != edit || (eb && eb->entryFactor() != 1) ||
                dynamic_cast<dialogs::CapacityPair*>(b.get()))
                continue;
            const std::optional<double> low = table::Io().LowLimit(b->index), high = table::Io().HighLimit(b->index);
            const int decimals = std::max<int>(0, edit->text().size() - 1 - edit->text().indexOf(store::DecimalComma ? ',' : '.'));
            const int shownDecimals = edit->text().contains(store::DecimalComma ? ',' : '.') ? decimals : 0;
            // No finer than the parameter holds (an edit may show more decimals).
            const double step = std::max(std::pow(10.0, -shownDecimals), 1.0 / b->scale);
            if (low) refusedTexts << table::value_format::EditText(*low / b->scale - step, shownDecimals);
            if (high && !row().raiseTheirLimit.contains(edit->objectName()))
                refusedTexts << table::value_format::EditText(*high / b->scale + step, shownDecimals);
        }
        inv.clearLog();
        for (const QString& refused : refusedTexts) {
            SCOPED_TRACE(QString("%1 typed %2").arg(edit->objectName(), refused).toStdString());
            AnswerEveryBox boxes;
            typeAndLeave(edit, refused);
            EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
            EXPECT_EQ(edit->text(), refused);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            const Shown after = shownBy(w, edit);
            for (qsizetype c = 0; c < std::min(before.controls.size(), after.controls.size()); ++c)
                EXPECT_EQ(after.controls[c], before.controls[c]);
            EXPECT_EQ(after.controls.size(), before.controls.size());
            EXPECT_TRUE(after.charts == before.charts) << "a chart changed";
            QPushButton* set = w->findChild<QPushButton*>("BtnSet");
            if (!set || !set->isVisibleTo(w)) set = byName<QPushButton>(dlg.get(), "BtnSet");
            set->click();
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(edit->text(), refused);
        }
        closeWindow(w);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialogTest, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); });

// A read that fails while the dialog is shown (a time-out under load, a noisy cable):
// the parameter's value is the table's, not the inverter's. The person is told
// once which parameters could not be read, and Set without a change writes none
// of them, so the inverter keeps what it holds.
TEST_P(EveryDialogTest, ALostReadIsNeitherShownAsReadNorWrittenBack) {
    // What the dialog reads on showing, the link test aside.
    open();
    QStringList read;
    for (const QString& r : requests())
        if (r.startsWith("R ") && r != "R 0000" && !read.contains(r.mid(2))) read << r.mid(2);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    if (read.isEmpty()) GTEST_SKIP() << "the type offers nothing " << row().name << " reads";
    // The inverter holds other values than the table now, and none of its
    // replies to those reads comes back whole.
    QStringList titles;
    for (const QString& comNo : read) {
        inv.setValue(comNo, inv.value(comNo) + 1);
        inv.injectFault(sim::Fault::SpoiledRead, sim::UntilCleared, comNo.toInt(nullptr, 16));
        titles << store::TheStore->title(store::FindParaIndex(comNo));
    }
    const std::map<QString, qint64> before = inverterValues();
    inv.clearLog();
    {
        ScriptedUi ui;
        ExpectedBox lost;
        lost.text = store::Msg(8) + "\n" + store::Msg(40) + "\n";
        lost.textContains = true;
        lost.icon = ui::MsgIcon::Error;
        ui.expectBox(lost);
        open();
        ui.verifyDone();
        ASSERT_EQ(ui.boxes().size(), 1u);
        QStringList named = ui.boxes().front().text.split('\n').mid(2);
        named.sort();
        titles.sort();
        EXPECT_EQ(named, titles);
    }
    {
        ScriptedUi ui;
        // The row's boxes answer what Set may ask; one that follows a value the
        // dialog could not read may not come (a box not listed still fails).
        if (row().setBoxes) row().setBoxes(ui, GetParam().type->name);
        byName<QPushButton>(dlg.get(), "BtnSet")->click();
    }
    EXPECT_FALSE(dlg->isVisible());
    for (const QString& w : writes())
        EXPECT_FALSE(read.contains(w.mid(2, 4)) && !row().setsAnew.contains(w.mid(2, 4)))
            << w.toStdString() << " writes a value it could not read";
    expectKept(before);
}

}  // namespace
