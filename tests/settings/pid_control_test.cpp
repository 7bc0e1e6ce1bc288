// The PID control dialog against the simulated inverter on the demo type QV7:
// fmod(P) 0, fmod(V) 5, the inputs VI, II, RR, RX on the codes 1 to 4 (VI and
// II on the terminal VIA, RR on VIB, whose modes 0109 holds), 0360 holding the
// feedback input's code. Frequencies in 0.01 Hz, the input points in %. Where
// a test names it, QM3 (0360 a plain switch, the feedback input remembered) and
// QL2 (no 0360) besides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "platform/ini_file.h"
#include "settings/advanced/pid_diagram.h"
#include "settings/advanced/pid_setting.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/demo_types.h"
#include "support/linked_forms.h"
#include "support/terminal_dialog_fixture.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/help_viewer.h"

using namespace settings;
using namespace testing_ui;

namespace testing_ui {
// A demo type reads by its name in a test's name and trace.
[[maybe_unused]] static void PrintTo(const DemoType& t, std::ostream* os) { *os << t.name; }
}  // namespace testing_ui
namespace pd = settings::pid_diagram;
using terminals::FontMark;
using ui::MsgIcon;

namespace {

// ---- The diagram and the feedback line, as numbers.

TEST(PidDiagram, RowsAndColumnsFollowTheBoxInTenths) {
    const pd::Layout g = pd::Calc(305, 209);
    EXPECT_EQ(g.dx, 30);
    EXPECT_EQ(g.dy, 20);
    EXPECT_EQ(g.yA, 209 - 160);
    EXPECT_EQ(g.yM, 209 - 100);
    EXPECT_EQ(g.yB, 209 - 60);
    EXPECT_EQ(g.yP, 209 - 40);
    EXPECT_EQ(g.yE, 209 - 10);
    EXPECT_EQ(g.xI, 60);
    EXPECT_EQ(g.xC, 90);
    EXPECT_EQ(g.xO, 120);
    EXPECT_EQ(g.xS, 240);
    // The feedback path runs from the box's right edge to the sensor and up.
    const pd::PathPoints b = pd::PathOf(g, pd::Path::Feedback);
    EXPECT_EQ(b.lineCount, 3);
    EXPECT_EQ(b.line[0], QPointF(120, 169));
    EXPECT_EQ(b.line[1], QPointF(240, 169));
    EXPECT_EQ(b.line[2], QPointF(240, 69));
    EXPECT_EQ(pd::PathOf(g, pd::Path::Process).line[0], QPointF(15, 169));
    EXPECT_EQ(pd::PathOf(g, pd::Path::Frequency).head[1], QPointF(90, 69));
    // Labels: centred on their places; the signal labels offset in dy.
    std::array<QSize, pd::LabelCount> sizes;
    sizes.fill(QSize(40, 14));
    const auto at = pd::LabelPlaces(g, sizes);
    EXPECT_EQ(at[pd::Inverter], QPoint(70, 162));
    EXPECT_EQ(at[pd::Sensor], QPoint(220, 42));
    EXPECT_EQ(at[pd::Process], QPoint(60 - 42, 169 - 20));
    EXPECT_EQ(at[pd::Feedback], QPoint(124, 177));
}

TEST(PidDiagram, ABoxUnderTenPixelsHighPutsEveryRowOnTheBottomEdge) {
    const pd::Layout g = pd::Calc(200, 9);
    EXPECT_EQ(g.dy, 0);
    for (double y : {g.yA, g.yM, g.yB, g.yP, g.yE}) EXPECT_EQ(y, 9);
}

TEST(PidDiagram, FeedbackLineAndMargin) {
    // The worked example: 0 V is 0.0, 10 V is 100.0, the process runs 0 to 90.
    const auto s = pd::FeedbackSignals(0, 0, 10, 100, 0, 90);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->s1, 0);
    EXPECT_DOUBLE_EQ(s->s2, 9);
    EXPECT_TRUE(pd::MarginHolds(0, 0, 10, 100, 90, 6000));
    EXPECT_FALSE(pd::MarginHolds(0, 0, 10, 100, 100, 6000));
    // No line through coinciding points.
    EXPECT_FALSE(pd::FeedbackSignals(5, 0, 5, 100, 0, 90));
    EXPECT_FALSE(pd::FeedbackSignals(0, 50, 10, 50, 0, 90));
    // A falling sensor: 0 V is 100.0, 10 V is 0.0.
    const auto f = pd::FeedbackSignals(0, 100, 10, 0, 20, 80);
    EXPECT_DOUBLE_EQ(f->s1, 8);
    EXPECT_DOUBLE_EQ(f->s2, 2);
    EXPECT_FALSE(pd::InputAt(4));
    EXPECT_EQ(pd::InputAt(3)->offset, 1000);
    EXPECT_EQ(pd::InputAt(1)->spanMax, 2000);
}

// ---- The dialog

class Pid : public TerminalDialogTest<TAdvPIDSet> {
protected:
    explicit Pid(const char* type = "QV7", const char* cpu = "100") : TerminalDialogTest(type, cpu) {}
    void SetUp() override {
        TerminalDialogTest::SetUp();
        PIDSetPage = 1;
    }
    // The simulator with PID off, the panel as the source, UL 60, LL 0, FH 80.
    void start(std::initializer_list<std::pair<const char*, int>> values = {}) {
        connectSim();
        // The settings file is new: nothing is remembered.
        table::Parameters->PIDDataLoad->setChecked(false);
        // The panel's code is the type's own (0 on QV7; 0 is the VI terminal on QM3).
        const int panel = platform::IniFile(store::TypeIni).readInteger("Parameter Info", "fmod(P)", 0);
        for (const auto& [com, v] : std::initializer_list<std::pair<const char*, int>>{
                 {"0360", 0}, {"0004", panel}, {"0003", 0}, {"0011", 8000}, {"0012", 6000}, {"0013", 0},
                 {"0109", 0}, {"0201", 0}, {"0202", 0}, {"0203", 100}, {"0204", 6000}})
            if (inv.has(com)) inv.setValue(com, v);
        for (const auto& [com, v] : values) inv.setValue(com, v);
    }
    void info(const char* key, const char* value) {
        platform::IniFile(store::TypeIni).writeString("Parameter Info", key, value);
    }
    // Created and shown; `before` runs between creation and showing.
    TAdvPIDSet* open(const std::function<void(TAdvPIDSet*)>& before = {}) {
        if (!tb) {
            tb = std::make_unique<terminals::TTbFuncSet>();
            terminals::TbFuncSet = tb.get();
        }
        if (dlg) dlg->hide();
        dlg = std::make_unique<TAdvPIDSet>();
        if (before) before(dlg.get());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        inv.clearLog();
        return dlg.get();
    }
    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static void tick(QCheckBox* b, bool on) {
        if (b->isChecked() != on) b->click();
    }
    static ExpectedBox box(const QString& text, MsgIcon icon) {
        ExpectedBox b;
        b.text = text;
        b.icon = icon;
        return b;
    }
};

const QString VI = "VIA (0-10 V)", II = "VIA (4-20 mA)", RR = "VIB (0-10 V)", RX = "RX (-10..+10 V)";

TEST_F(Pid, ShowsTheStoredStateWithPidOffAndSetWritesOnlyTheSwitch) {
    start();
    auto* d = open();
    EXPECT_EQ(d->windowTitle(), "PID control setting");
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet1);
    EXPECT_EQ(items(d->ComboBox1), (QStringList{"Operation panel", "Potentiometer", "Analog input terminal"}));
    EXPECT_EQ(d->ProcessTerminalItem, 2);
    EXPECT_EQ(items(d->FBTBcob), (QStringList{VI, II, RR, RX}));
    EXPECT_FALSE(d->f360cb->isChecked());
    EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(d->ulDisp->text(), "60.0");
    EXPECT_EQ(d->ulDisp2->text(), "60.0");
    EXPECT_EQ(d->fhDisp->text(), "80.0");
    EXPECT_EQ(d->f362Disp->text(), "0.30");
    EXPECT_EQ(d->f362DispT->text(), "0.30");
    EXPECT_EQ(d->f362CmnEdit->text(), "0.30");
    EXPECT_EQ(d->ulCmnEdit->text(), "60.0");
    // Off: the PID controls are grey but for the range-end captions; the
    // groups of the other tabs start released by nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{d->llDisp, d->ulDisp, d->ComboBox1, d->PR1Disp, d->FBTBcob,
                                                      d->FB1Disp, d->fhDisp, d->accDisp, d->f362Disp, d->f363DispT1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->Label2->isEnabled());
    EXPECT_TRUE(d->ShowDone);

    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), QStringList{"W 0360=0"});
}

TEST_F(Pid, TypeInfoShortensTheLists) {
    start();
    struct Case {
        const char *key, *value, *key2, *value2;
        QStringList sources;
        int terminalItem;
    } cases[] = {
        {"fmod(P)", "999", "fmod(V)", "999", {"Analog input terminal"}, 0},
        {"fmod(P)", "999", "Flug(PID)", "1", {"Potentiometer", "Analog input terminal"}, 1},
        // Without PID from a terminal the terminal item goes; its index stays.
        {"fmod(P)", "0", "Flug(PID)", "0", {"Operation panel", "Potentiometer"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string("=") + c.value + " " + c.key2 + "=" + c.value2);
        info("fmod(V)", "5");
        info(c.key, c.value);
        info(c.key2, c.value2);
        auto* d = open();
        EXPECT_EQ(items(d->ComboBox1), c.sources);
        EXPECT_EQ(d->ProcessTerminalItem, c.terminalItem);
    }
}

TEST_F(Pid, AnInputReservedForTheProcessLeavesTheFeedbackList) {
    info("Flug(FBTB)", "0");
    start({{"0360", 2}});  // II
    auto* d = open();
    EXPECT_EQ(items(d->PRTBcob), QStringList{VI});
    EXPECT_EQ(items(d->FBTBcob), (QStringList{II, RR, RX}));
    EXPECT_EQ(d->FBTBcob->currentIndex(), 0);
    EXPECT_TRUE(d->f360cb->isChecked());
    // II keeps its unit by its signal position, not its list index.
    EXPECT_EQ(d->Label30->text(), "mA");

    // Reserving II: its range ends read in mA.
    info("Flug(FBTB)", "1");
    d = open();
    EXPECT_EQ(items(d->PRTBcob), QStringList{II});
    choose(d->ComboBox1, "Analog input terminal");
    ASSERT_TRUE(d->PRTBcob->isEnabled());
    choose(d->PRTBcob, II);
    EXPECT_EQ(d->Label2->text(), "(4mA)");
    EXPECT_EQ(d->Label31->text(), "(20mA)");
}

TEST_F(Pid, TheFeedbackCodeDecodesWithTheHeldDirection) {
    struct Case {
        int f0360, f0202, f0204;
        QString fb2;
        int item;
        bool on, reverse;
    } cases[] = {
        {1, 0, 6000, "10.0", 0, true, false},    // VI rising
        {1, 6000, 0, "10.0", 0, true, true},     // VI falling: reverse
        {1, 6000, 0, "0.0", 0, true, true},      // falling, whatever the feedback values shown
        {4, 0, 0, "10.0", 3, true, false},       // RX
        {9, 0, 6000, "10.0", -1, false, false},  // no input's code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0360);
        start({{"0360", c.f0360}, {"0202", c.f0202}, {"0204", c.f0204}});
        auto* d = open([&c](TAdvPIDSet* p) { p->FB2Disp->setText(c.fb2); });
        EXPECT_EQ(d->FBTBcob->currentIndex(), c.item);
        EXPECT_EQ(TAdvPIDSet::ListText(d->FBTBcob), c.item < 0 ? store::MsgNoMatch : d->FBTBcob->currentText());
        EXPECT_EQ(d->f360cb->isChecked(), c.on);
        EXPECT_EQ(d->CheckBox4->isChecked(), c.reverse);
    }
    // Without a use of 0360 the box is disabled but shows what it holds.
    info("Flug(f360)", "999");
    start({{"0360", 1}});
    auto* d = open();
    EXPECT_FALSE(d->f360cb->isEnabled());
    EXPECT_TRUE(d->f360cb->isChecked());
}

TEST_F(Pid, TheSourceCodeDecodesIntoSourceAndTerminal) {
    struct Case {
        const char* fmodP;
        int f0004;
        int source;
        QString terminal;
    } cases[] = {
        {"0", 0, 0, ""},                                 // panel
        {"0", 5, 1, ""},                                 // potentiometer
        {"999", 5, 0, ""},                               // potentiometer, no panel
        {"0", 2, 2, II},                                 // a terminal's code
        {"0", 6, 2, ""},                                 // no match
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0004);
        info("fmod(P)", c.fmodP);
        start({{"0004", c.f0004}, {"0360", 1}});
        auto* d = open();
        EXPECT_EQ(d->ComboBox1->currentIndex(), c.source);
        EXPECT_EQ(TAdvPIDSet::ListText(d->PRTBcob), c.terminal.isEmpty() ? store::MsgNoMatch : c.terminal);
        EXPECT_EQ(d->PRTBcob->isEnabled(), c.source == d->ProcessTerminalItem);
    }
}

TEST_F(Pid, RememberedEntriesApplyOnlyWhileTheFlagIsTickedAndDamagedOnesFallBack) {
    start({{"0360", 9}});  // no input's code: the remembered input would stand
    platform::IniFile ini(store::ProductIni);
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PrAdj1", "10100"}, {"PrAdj1D", "10.0"}, {"PrAdj2", "10500"}, {"PrAdj2D", "50.0"},
             {"FbAdj1", "10123"}, {"FbAdj1D", "12.3"}, {"FbAdj2", "99999"}, {"FbAdj2D", "abc"},
             {"PrAdjUnit", "1"}, {"PrAdjUnitTxt", "kPa"}, {"FbInTB", "7"}, {"PrTyp", "0"}, {"FbSRev", "1"}})
        ini.writeString("Pid", k, v);
    // Not remembered: no input known, the process and feedback values are the
    // span 0 % to 100 %.
    auto* d = open();
    EXPECT_EQ(d->PR2Disp->text(), "100.0");
    EXPECT_EQ(d->FB1ud->position(), 10000);
    EXPECT_EQ(d->ComboBox7->currentText(), "%");

    table::Parameters->PIDDataLoad->setChecked(true);
    d = open();
    EXPECT_EQ(d->PR1Disp->text(), "10.0");
    EXPECT_EQ(d->PR2ud->position(), 10500);
    EXPECT_EQ(d->FB1Disp->text(), "12.3");
    EXPECT_EQ(d->FB1ud->position(), 10123);
    // Outside the spinner and no number: the defaults.
    EXPECT_EQ(d->FB2ud->position(), 10000);
    EXPECT_EQ(d->FB2Disp->text(), "0.0");
    EXPECT_EQ(d->ComboBox7->currentText(), "kPa");
    EXPECT_EQ(d->Label29->text(), "kPa");
    // An index outside the list: none.
    EXPECT_EQ(d->FBTBcob->currentIndex(), -1);
    EXPECT_TRUE(d->CheckBox4->isChecked());
    EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
}

TEST_F(Pid, UpperLimitKeepsTheMaximumTenPercentAbove) {
    start({{"0360", 1}, {"0011", 6000}});
    auto* d = open();
    // UL 60 with FH 60: FH shows 66.0.
    EXPECT_EQ(d->fhDisp->text(), "66.0");

    // The FH spinner at 66.0 with UL 60.1 lowers UL to 59.9.
    tick(d->CheckBox2, true);
    enter(d->ulDisp, "60.1");
    EXPECT_EQ(d->ulud->position(), 601);
    EXPECT_EQ(d->ulDisp2->text(), "60.1");
    d->fhud->setPosition(661);
    d->fhud->step(-1);
    EXPECT_EQ(d->fhDisp->text(), "66.0");
    EXPECT_EQ(d->ulud->position(), 599);
    EXPECT_EQ(d->ulDisp->text(), "59.9");
    EXPECT_EQ(d->ulDisp2->text(), "59.9");
    EXPECT_EQ(d->ulCmnEdit->text(), "59.9");

    // Twins: a tab-2 entry shows on tab 1 and in the common edit.
    enter(d->llDisp2, "12.5");
    EXPECT_EQ(d->llDisp->text(), "12.5");
    EXPECT_EQ(d->llud->position(), 125);
    EXPECT_EQ(d->llCmnEdit->text(), "12.5");

    // The LL spinner stops at UL; a typed LL above UL is refused.
    d->llud->setPosition(5000);
    EXPECT_EQ(d->llud->position(), 599);
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(d->llDisp, "60.0");
    }
    EXPECT_TRUE(table::InputErrorFlag);
    EXPECT_EQ(d->llCmnEdit->text(), "59.9");
}

TEST_F(Pid, UpperLimitAbove400HzOpensWithoutAMessage) {
    start({{"0360", 1}, {"0011", 40000}, {"0012", 45000}});
    ScriptedUi ui;
    auto* d = open();
    EXPECT_EQ(d->ulDisp->text(), "450.0");
    ui.verifyDone();
}

// Typed as a person types: the text selected and typed over, then Tab.
void typeAndTab(QLineEdit* edit, const QString& text) {
    ui::showPagesOf(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// A refused entry stays as typed with the focus, its twins, common edits, FH and
// the other end of its range stay as they were, and Set (which refuses again)
// neither writes nor rewrites it.
TEST_F(Pid, ARefusedEntryLeavesEverythingElseAsItWas) {
    const QString outside = store::Msg(4), notANumber = store::Msg(10);
    const struct Case {
        const char* edit;
        const char* typed;
        QString message;
    } cases[] = {
        {"ulDisp", "0.4", outside},     // below 0012's own limit: the inverter would refuse it
        {"ulDisp2", "x", notANumber},   // the twin on tab 2
        {"f362Disp", "x", notANumber},  // a gain and its common edit
        {"f363DispT1", "-1", outside},  // a gain's mirror on tab 3
        // The upper process value: the lower one's rule leaves it alone.
        {"PR2Disp", "-99999", outside + "\n" + store::Msg(67)},
        {"PR1Disp", "x", notANumber},
    };
    start({{"0360", 1}, {"0011", 6000}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* d = open();
        for (QCheckBox* box : {d->CheckBox1, d->CheckBox2, d->CheckBox3}) tick(box, true);
        auto* edit = d->findChild<QLineEdit*>(c.edit);
        const QStringList others{"ulDisp", "ulDisp2", "ulCmnEdit", "fhDisp", "llDisp", "f362Disp", "f362DispT",
                                 "f362CmnEdit", "f363Disp", "f363DispT1", "f363DispT2", "f363CmnEdit", "PR1Disp",
                                 "PR2Disp"};
        QStringList before;
        for (const QString& name : others) before << d->findChild<QLineEdit*>(name)->text();
        {
            ScriptedUi ui;
            ExpectedBox box;
            box.text = c.message;
            ui.expectBox(box);
            typeAndTab(edit, c.typed);
            ui.verifyDone();
        }
        EXPECT_EQ(edit->text(), c.typed);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        for (qsizetype k = 0; k < others.size(); ++k)
            if (others[k] != c.edit) {
                EXPECT_EQ(d->findChild<QLineEdit*>(others[k])->text(), before[k]) << others[k].toStdString();
            }
        inv.clearLog();
        const ui::MessageBoxHandler old =
            ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::MsgResult::Ok; });
        d->BtnSet->click();
        ui::setMessageBoxHandler(old);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        EXPECT_EQ(edit->text(), c.typed);
    }
}

// UL may pass the FH held: FH's text follows it up and Set writes FH before UL,
// so the inverter never sees UL above FH.
TEST_F(Pid, AnUpperLimitAboveTheHeldMaximumRaisesIt) {
    start({{"0360", 1}, {"0011", 6000}, {"0012", 6000}});
    auto* d = open();
    tick(d->CheckBox2, true);
    typeAndTab(d->ulDisp2, "70.0");
    EXPECT_EQ(d->ulDisp->text(), "70.0");
    EXPECT_EQ(d->ulCmnEdit->text(), "70.0");
    EXPECT_EQ(d->fhDisp->text(), "77.0");
    enter(d->FB2Disp, "100.0");
    enter(d->PR2Disp, "90.0");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    QStringList limits;
    for (const QString& w : writes())
        if (w.startsWith("W 0011") || w.startsWith("W 0012")) limits << w;
    EXPECT_EQ(limits, (QStringList{"W 0011=7700", "W 0012=7000"}));
    // The feedback's frequency point 0204 (70.00 Hz) needs the raised maximum.
    const QStringList all = writes();
    const auto at = [&all](const char* prefix) {
        for (int i = 0; i < all.size(); ++i)
            if (all[i].startsWith(prefix)) return i;
        return -1;
    };
    EXPECT_LT(at("W 0011"), at("W 0204=7000")) << all.join(", ").toStdString();
}

TEST_F(Pid, ProcessRangeKeepsItsOrder) {
    start({{"0360", 1}});
    auto* d = open();
    enter(d->PR2Disp, "20.0");
    enter(d->PR1Disp, "50.0");
    EXPECT_EQ(d->PR2Disp->text(), "50.0");
    EXPECT_EQ(d->PR2ud->position(), 10500);
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(64), MsgIcon::Warning);
        enter(d->PR2Disp, "20.0");
    }
    EXPECT_EQ(d->PR2ud->position(), 10500);
    EXPECT_TRUE(table::InputErrorFlag);
    d->PR2Disp->setText("50.0");
    enter(d->PR1Disp, "-1000.0");
    enter(d->PR2Disp, "1000.0");
    EXPECT_EQ(d->PR1ud->position(), 0);
    EXPECT_EQ(d->PR2ud->position(), 20000);
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4) + "\n" + store::Msg(67), MsgIcon::Warning);
        enter(d->PR2Disp, "1000.1");
        d->PR2Disp->setText("1000.0");
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        enter(d->PR1Disp, "x");
        d->PR1Disp->setText("-1000.0");
    }
    // The spinners push each other.
    d->PR2ud->setPosition(10300);
    d->PR1ud->setPosition(10300);
    d->PR1ud->step(1);
    EXPECT_EQ(d->PR2ud->position(), 10301);
    EXPECT_EQ(d->PR2Disp->text(), "30.1");
    d->PR2ud->setPosition(9000);
    EXPECT_EQ(d->PR1ud->position(), 9000);
    EXPECT_EQ(d->PR1Disp->text(), "-100.0");
}

TEST_F(Pid, TerminalModesAreNotAskedWhileShowingAndAContactInputShowsGrey) {
    // VIA as a contact input (0109 = 3) and the process source on VI.
    start({{"0004", 1}, {"0360", 3}, {"0109", 3}});
    {
        ScriptedUi ui;
        auto* d = open();
        EXPECT_EQ(d->PRTBcob->currentText(), VI);
        EXPECT_EQ(d->FBTBcob->currentText(), RR);
        EXPECT_EQ(terminals::fontColour(d->PRTBcob), terminals::markColour(FontMark::BtnShadow));
        EXPECT_EQ(terminals::fontColour(d->FBTBcob), terminals::markColour(FontMark::BtnShadow));
        ui.verifyDone();
    }
    start({{"0004", 1}, {"0360", 3}, {"0109", 0}});
    auto* d = open();
    EXPECT_EQ(terminals::fontColour(d->PRTBcob), terminals::markColour(FontMark::WindowText));
}

TEST_F(Pid, PathsLightUpWhileTheirControlsAreWorkedOn) {
    start({{"0360", 1}});
    auto* d = open();
    const auto redOnRow = [d](double y, double x1, double x2) {
        const QImage img = d->PaintBox1->renderToImage();
        int n = 0;
        for (int x = int(x1) + 1; x < int(x2) - 1; ++x) n += img.pixelColor(x, int(y)) == QColor(255, 0, 0);
        return n;
    };
    const pd::Layout& g = d->Diagram;
    EXPECT_EQ(redOnRow(g.yP, 0.5 * g.dx, g.xI - 0.3 * g.dx), 0);
    d->ulDisp->setFocus();
    d->PR1Disp->setFocus();
    // The process path is red; the upper limit, accepted on leaving, drew its
    // path black again.
    EXPECT_GT(redOnRow(g.yP, 0.5 * g.dx, g.xI - 0.3 * g.dx), 5);
    const QImage img = d->PaintBox1->renderToImage();
    EXPECT_NE(img.pixelColor(int(g.xC), int(g.yM - g.dy - 3)), QColor(255, 0, 0));
    d->llDisp->setFocus();
    EXPECT_EQ(d->PaintBox1->renderToImage().pixelColor(int(g.xC), int(g.yM - g.dy - 3)), QColor(255, 0, 0));
    // An accepted process entry draws its path black again.
    enter(d->PR1Disp, "1.0");
    EXPECT_EQ(redOnRow(g.yP, 0.5 * g.dx, g.xI - 0.3 * g.dx), 0);
    // The labels sit on the diagram.
    EXPECT_EQ(d->Label18->y(), d->PaintBox1->y() + int(g.yP) - d->Label18->height() / 2);
    // A new size repaints without the highlights.
    d->resize(d->width() + 40, d->height() + 30);
    EXPECT_EQ(d->PaintBox1->overlayCount(), 0);
    d->PaintBox1->renderToImage();
    EXPECT_EQ(d->Diagram.W, d->PaintBox1->width());
}

// ---- Feedback, the other tabs and Set

// The ways a person leaves the dialog: Set, Escape and the close box (it has
// no Cancel of its own outside the wizard, whose page it is not).
struct LeaveWay {
    const char* name;
    std::function<void(TAdvPIDSet*)> leave;
};
const LeaveWay LeaveWays[] = {
    {"Set", [](TAdvPIDSet* d) { QTest::mouseClick(d->BtnSet, Qt::LeftButton); }},
    {"Escape", [](TAdvPIDSet* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    {"close box", [](TAdvPIDSet* d) { d->close(); }},
};

// Every user parameter of the type as the simulated inverter holds it now.
template <class Inverter>
std::map<QString, qint64> heldBy(const Inverter& inv) {
    std::map<QString, qint64> out;
    for (int i = 0; i <= store::LastUserIndex; ++i) {
        const QString com = store::ParaCell(store::PD_ComNo, i);
        if (inv.has(com)) out[com] = inv.value(com);
    }
    return out;
}

class PidSet : public Pid {
protected:
    explicit PidSet(const char* type = "QV7", const char* cpu = "100") : Pid(type, cpu) {}
    // PID on with the feedback on VI (0 to 10 V as 0 % to 100 %), the panel as
    // the source, the sensor 0.0 at 0 V and 100.0 at 10 V, the process 0 to 90.
    TAdvPIDSet* workedExample(const std::vector<std::pair<const char*, int>>& values = {},
                              bool rememberVI = false) {
        start({{"0360", 1}});
        for (const auto& [com, v] : values) inv.setValue(com, v);
        if (rememberVI) {
            // VI chosen and its span from the remembered entries.
            platform::IniFile ini(store::ProductIni);
            ini.writeString("Pid", "FbInTB", "0");
            ini.writeString("Pid", "FbS2Keep", "100");
            table::Parameters->PIDDataLoad->setChecked(true);
        }
        auto* d = open();
        EXPECT_EQ(d->FBS1Disp->text(), "0.00");
        EXPECT_EQ(d->FBS2Disp->text(), "10.00");
        enter(d->FB2Disp, "100.0");
        enter(d->PR2Disp, "90.0");
        inv.clearLog();
        return d;
    }
    // Typed as a person does, then left with Tab.
    static void typeInto(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Set clicked; the dialog closes.
    void set(TAdvPIDSet* d) {
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible()) << writes().join(", ").toStdString();
    }
    // The worked example with the process on RR, set: what an earlier visit
    // leaves in the inverter and in the remembered entries.
    void setWithTheProcessOnRR() {
        auto* d = workedExample();
        choose(d->ComboBox1, "Analog input terminal");
        choose(d->PRTBcob, RR);
        set(d);
        ASSERT_EQ(inv.value("0004"), 3);
    }
    std::map<QString, qint64> held() const { return heldBy(inv); }
    // What changed since `before`, as "number=value".
    QStringList changedSince(const std::map<QString, qint64>& before) const {
        QStringList out;
        for (const auto& [com, v] : held())
            if (before.at(com) != v) out << com + "=" + QString::number(v);
        return out;
    }
    // An untouched Set: what the inverter held of the sources, the points and
    // 0360 stays.
    void setWritesNothingNew(TAdvPIDSet* d) {
        QMap<QString, qint64> before;
        for (const char* com : {"0004", "0201", "0202", "0203", "0204", "0210", "0211", "0212", "0213", "0360",
                                "0109"})
            before[com] = inv.value(com);
        inv.clearLog();
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        const QStringList w = writes();
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(inv.value(it.key()), it.value()) << it.key().toStdString() << " in " << w.join(", ").toStdString();
    }
};

TEST_F(PidSet, TheWorkedExampleWritesInTheFullOrder) {
    auto* d = workedExample({{"0003", 1}});
    tick(d->CheckBox2, true);
    tick(d->CheckBox3, true);
    enter(d->accDisp, "12.5");
    enter(d->f363Disp, "0.50");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    // The feedback terminal's analog mode first (VIA analog, VIB as the inverter
    // holds it), then the panel's code, the feedback points, 0360, the limits,
    // the times and the gains.
    EXPECT_EQ(writes(), (QStringList{"W 0109=0", "W 0004=0", "W 0201=0", "W 0202=0", "W 0203=90", "W 0204=6000",
                                     "W 0360=1", "W 0011=8000", "W 0012=6000", "W 0013=0", "W 0009=125",
                                     "W 0010=" + QString::number(inv.value("0010")), "W 0362=30", "W 0363=50",
                                     "W 0366=0"}));
}

TEST_F(PidSet, TheReverseChoiceSwapsTheFeedbackFrequencies) {
    auto* d = workedExample();
    d->CheckBox4->click();
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0202=6000"));
    EXPECT_TRUE(writes().contains("W 0204=0"));
}

TEST_F(PidSet, ImplausibleEntriesRefuseSetBeforeAnyWrite) {
    struct Case {
        const char* edit;
        const char* text;
        int message;
        const char* focus;
    } cases[] = {
        {"PR2Disp", "100.0", 66, "PR2Disp"},  // no margin at the upper value
        {"PR1Disp", "-10.0", 63, "FB1Disp"},  // the lower value below the sensor's span
        {"PR1Disp", "90.0", 52, "PR1Disp"},   // equal process values
        {"FB2Disp", "0.0", 52, "FB1Disp"},    // equal feedback values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* d = workedExample();
        typeInto(byName<QLineEdit>(d, c.edit), c.text);
        {
            ScriptedUi ui;
            ui.expectBox(store::Msg(c.message), MsgIcon::Warning);
            d->BtnSet->click();
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(writes(), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), byName<QWidget>(d, c.focus));
    }
}

// PID on with the feedback input left at none: Set says that the input is
// missing, not that a value is no number, and writes nothing.
TEST_F(PidSet, SetWithoutAFeedbackInputSaysWhatIsMissing) {
    start({{"0360", 9}});  // no input's code
    auto* d = open();
    tick(d->f360cb, true);
    ASSERT_EQ(d->FBTBcob->currentIndex(), -1);
    ASSERT_TRUE(d->FBTBcob->isEnabled());
    enter(d->PR2Disp, "80.0");
    {
        ScriptedUi ui;
        ui.expectBox("Choose the feedback signal input terminal.", MsgIcon::Warning);
        d->BtnSet->click();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(writes(), QStringList());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == d->FBTBcob || d->FBTBcob->isAncestorOf(focus));
}

TEST_F(PidSet, ProcessAndFeedbackOnOnePairOfPointsAreRefused) {
    auto* d = workedExample();
    choose(d->ComboBox1, "Analog input terminal");
    choose(d->PRTBcob, II);
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(100) + VI + store::Msg(101), MsgIcon::Warning);
        d->BtnSet->click();
    }
    EXPECT_EQ(writes(), QStringList());
    // RR for the process: its points first, then the feedback's.
    choose(d->PRTBcob, RR);
    d->BtnSet->click();
    const QStringList w = writes();
    const qsizetype firstPoint = w.indexOf("W 0210=0");
    ASSERT_GE(firstPoint, 0) << w.join(", ").toStdString();
    EXPECT_EQ(w.mid(firstPoint, 8), (QStringList{"W 0210=0", "W 0211=0", "W 0212=100", "W 0213=6000", "W 0201=0",
                                                  "W 0202=0", "W 0203=90", "W 0204=6000"}));
    EXPECT_TRUE(w.contains("W 0004=3"));
}

TEST_F(PidSet, AnRxFeedbackWritesNegativePercent) {
    start({{"0360", 4}, {"0216", -100}, {"0218", 100}});
    auto* d = open();
    EXPECT_EQ(d->FBS1ud->position(), 0);
    EXPECT_EQ(d->FBS1Disp->text(), "-10.00");
    EXPECT_EQ(d->FBS2ud->position(), 2000);
    EXPECT_EQ(d->Label30->text(), "V");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(d->FBS1Disp, "-10.5");
        d->FBS1Disp->setText("-10.00");
    }
    enter(d->FB1Disp, "-100.0");
    enter(d->FB2Disp, "100.0");
    enter(d->PR2Disp, "50.0");
    enter(d->PR1Disp, "-50.0");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_EQ(inv.value("0216"), -50) << w.join(", ").toStdString();
    EXPECT_EQ(inv.value("0218"), 50);
    EXPECT_TRUE(w.contains("W 0360=4"));
    // RX has no contact mode to write.
    EXPECT_FALSE(w.contains("W 0109=0"));
}

TEST_F(PidSet, PidOffWritesTheSwitchAndTheGroupsByTheirBoxes) {
    start({{"0360", 1}});
    auto* d = open();
    d->f360cb->click();
    EXPECT_FALSE(d->FBTBcob->isEnabled());
    EXPECT_TRUE(d->Label2->isEnabled());
    tick(d->CheckBox2, true);
    tick(d->CheckBox1, true);
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0360=0", "W 0011=8000", "W 0012=6000", "W 0013=0", "W 0362=30", "W 0363=20",
                                     "W 0366=0"}));
}

TEST_F(PidSet, A0360SwitchGetsOneOnlyWhenTheTypeSaysSo) {
    for (const char* flug : {"1", "2"}) {
        SCOPED_TRACE(flug);
        info("Flug(f360)", flug);
        // As a switch 0360 names no input: the remembered choice gives it.
        const bool isSwitch = QString(flug) == "1";
        // Otherwise it holds RR's code (with the same span).
        auto* d = isSwitch ? workedExample({}, true) : workedExample({{"0360", 3}, {"0212", 100}});
        EXPECT_EQ(d->FBTBcob->currentText(), isSwitch ? VI : RR);
        d->BtnSet->click();
        EXPECT_TRUE(writes().contains(isSwitch ? "W 0360=1" : "W 0360=3")) << writes().join(", ").toStdString();
    }
}

TEST_F(PidSet, ThePotentiometerAsksForTheRunCommandFromTheTerminals) {
    struct Case {
        int f0003;
        std::optional<ui::MsgResult> answer;
        QStringList expected;
    } cases[] = {
        // The potentiometer's code is written; the run command from the
        // terminals is asked for where it is not there yet.
        {0, std::nullopt, {"W 0004=5"}},
        {1, ui::MsgResult::Yes, {"W 0003=0", "W 0004=5"}},
        {1, ui::MsgResult::No, {"W 0004=5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0003);
        auto* d = workedExample({{"0003", c.f0003}});
        choose(d->ComboBox1, "Potentiometer");
        ScriptedUi ui;
        if (c.answer) {
            ExpectedBox b = box(store::Msg(69) + "\n" + store::Msg(70), MsgIcon::Warning);
            b.buttons = ui::MsgButtons::YesNo;
            b.answer = *c.answer;
            ui.expectBox(b);
        }
        d->BtnSet->click();
        ui.verifyDone();
        QStringList modes;
        for (const QString& w : writes())
            if (w.startsWith("W 0003") || w.startsWith("W 0004")) modes << w;
        EXPECT_EQ(modes, c.expected);
    }
}

TEST_F(PidSet, TheCharacteristicsEndAtTheLimitsAsHeldNotAsShown) {
    // 60.55 Hz and 1.25 Hz show with one decimal; the points take them whole.
    auto* d = workedExample({{"0012", 6055}, {"0013", 125}});
    EXPECT_EQ(d->ulDisp->text(), "60.6");
    choose(d->ComboBox1, "Analog input terminal");
    choose(d->PRTBcob, RR);
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList w = writes();
    for (const char* expected : {"W 0211=125", "W 0213=6055", "W 0202=125", "W 0204=6055", "W 0012=6055",
                                 "W 0013=125"})
        EXPECT_TRUE(w.contains(expected)) << expected << " in " << w.join(", ").toStdString();
    // A limit typed is taken as typed.
    d = workedExample({{"0012", 6055}, {"0013", 125}});
    enter(d->ulDisp, "50.0");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0204=5000")) << writes().join(", ").toStdString();
    EXPECT_TRUE(writes().contains("W 0202=125"));
}

// The span of another feedback input is its own, never carried over: from its
// held points where the remembered entries describe the sensor, else the
// input's whole span, in which its held line shows in percent.
TEST_F(PidSet, AnotherFeedbackInputRecomputesTheSpan) {
    for (bool remembered : {true, false}) {
        SCOPED_TRACE(remembered ? "remembered" : "nothing remembered");
        start({{"0360", 2}, {"0201", 20}, {"0203", 100}, {"0210", 0}, {"0212", 50}});
        if (remembered) {
            platform::IniFile ini(store::ProductIni);
            for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"PrAdj2", "10900"}, {"PrAdj2D", "90.0"}, {"FbAdj2", "11000"}, {"FbAdj2D", "100.0"}})
                ini.writeString("Pid", k, v);
            table::Parameters->PIDDataLoad->setChecked(true);
        }
        auto* d = open();
        EXPECT_EQ(d->FBS1ud->maximum(), 2000);
        EXPECT_EQ(d->FBS1Disp->text(), remembered ? "4.00" : "0.00");  // 20 % of 20 mA
        EXPECT_EQ(d->FBS2Disp->text(), "20.00");
        EXPECT_EQ(d->Label17->text(), "mA");
        if (!remembered) {
            EXPECT_EQ(d->PR1Disp->text(), "20.0");
            EXPECT_EQ(d->PR2Disp->text(), "100.0");
        }
        choose(d->FBTBcob, RR);
        EXPECT_EQ(d->FBS1ud->maximum(), 1000);
        EXPECT_EQ(d->FBS2ud->position(), remembered ? 500 : 1000);
        EXPECT_EQ(d->FBS2Disp->text(), remembered ? "5.00" : "10.00");
        EXPECT_EQ(d->FBS2Keep->text(), remembered ? "50" : "100");
        EXPECT_EQ(d->Label17->text(), "V");
    }
}

TEST_F(PidSet, GainsFollowTheirParametersLimitsAndMirrorAcrossTabs) {
    start();
    const int p = store::FindParaIndex("0362");
    store::TheStore->setDefinition(store::PD_High, p + 1, "20000");  // rows count from 1
    ASSERT_EQ(table::Io().HighLimit(p), 20000);
    auto* d = open();
    tick(d->CheckBox3, true);
    tick(d->CheckBox1, true);
    enter(d->f362Disp, "150");
    EXPECT_FALSE(table::InputErrorFlag);
    EXPECT_EQ(d->f362Disp->text(), "150.00");
    EXPECT_EQ(d->f362ud->position(), 10000);
    EXPECT_EQ(d->f362CmnEdit->text(), "150.00");
    // An I edit on the third tab changes all three.
    enter(d->f363DispT2, "0.75");
    EXPECT_EQ(d->f363Disp->text(), "0.75");
    EXPECT_EQ(d->f363DispT1->text(), "0.75");
    EXPECT_EQ(d->f363udT1->position(), 75);
    EXPECT_EQ(d->f363CmnEdit->text(), "0.75");
    d->f366udT->setPosition(12);
    EXPECT_EQ(d->f366Disp->text(), "0.12");
}

TEST_F(PidSet, TwoFailingEditsShowTwoBoxesAndWriteNothing) {
    auto* d = workedExample();
    d->FB1Disp->setText("2000");
    d->FBS1Disp->setText("x");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4) + "\n" + store::Msg(67), MsgIcon::Warning);
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        d->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(writes(), QStringList());
}

TEST_F(PidSet, EntriesAreRememberedAfterSetUntilNew) {
    auto* d = workedExample();
    enter(d->FB1Disp, "12.3");
    enter(d->PR1Disp, "20.0");
    d->ComboBox7->setEditText("bar[1]");
    d->BtnSet->click();
    ASSERT_FALSE(d->isVisible());
    EXPECT_TRUE(table::Parameters->PIDDataLoad->isChecked());
    const platform::IniFile ini(store::ProductIni);
    EXPECT_EQ(ini.readString("Pid", "FbAdj1", ""), "10123");
    EXPECT_EQ(ini.readString("Pid", "PrAdjUnitTxt", ""), "bar1");
    EXPECT_EQ(ini.readString("Pid", "FbInTB", ""), "0");

    d = open();
    EXPECT_EQ(d->FB1Disp->text(), "12.3");
    EXPECT_EQ(d->FB1ud->position(), 10123);
    EXPECT_EQ(d->PR1Disp->text(), "20.0");
    EXPECT_EQ(d->Label29->text(), "bar1");

    // Escape writes nothing to the section.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(platform::IniFile(store::ProductIni).readString("Pid", "FbAdj1", ""), "10123");

    // New erases the section and unticks the flag: the design values again.
    platform::IniFile(store::ProductIni).eraseSection("Pid");
    table::Parameters->PIDDataLoad->setChecked(false);
    d = open();
    EXPECT_EQ(d->FB1Disp->text(), "0.0");
    EXPECT_EQ(d->FB1ud->position(), 10000);
}

// What the inverter holds of the feedback stands over what an earlier visit
// left in the settings file: the points of the input after the terminal dialog
// moved them (typed there, or set on the inverter), and the input 0360
// names. The remembered sensor values and process range stay; the span shown is
// the sensor's on the characteristic held, so an untouched Set writes back only
// what the inverter holds.
TEST_F(PidSet, WhatTheInverterHoldsOfTheFeedbackStandsOverRememberedEntries) {
    // Points typed in the terminal dialog opened from the menu: VI's where the
    // second frequency signal shows them, RR's where the first one (0004) names it.
    struct Typed {
        int point;
        const char* text;
        const char* com;
        int held;
    };
    const auto typedInTheTerminalDialog = [this](std::vector<Typed> typed, int group = 1) {
        return [this, typed, group] {
            inv.setValue("0207", 1);
            tb->ShowOnPage(4);
            tb->setModal(true);
            tb->show();
            QApplication::setActiveWindow(tb.get());
            ASSERT_EQ((group ? tb->FreqSig2 : tb->FreqSig1)->currentText(), group ? VI : RR);
            for (const Typed& t : typed) {
                QLineEdit* e = tb->Points[group][t.point].disp;
                ui::showPagesOf(e);
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, t.text);
                QTest::keyClick(e, Qt::Key_Tab);
            }
            QTest::mouseClick(tb->BtnSet, Qt::LeftButton);
            ASSERT_FALSE(tb->isVisible());
            for (const Typed& t : typed) ASSERT_EQ(inv.value(t.com), t.held) << t.com;
        };
    };
    const auto held = [this](std::vector<std::pair<const char*, int>> values) {
        return [this, values] {
            for (const auto& [com, v] : values) inv.setValue(com, v);
        };
    };
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> first;  // what the visit that is remembered saw
        std::function<void()> change;
        QString input, span1, span2;
    } cases[] = {
        // 8 V at 90.0, so 100.0 lies at 8.78 V.
        {"span by the terminal dialog", {}, typedInTheTerminalDialog({{0, "1.0", "0201", 10}, {2, "8.0", "0203", 80}}),
         VI, "1.00", "8.78"},
        {"span on the inverter", {}, held({{"0201", 10}, {"0203", 80}}), VI, "1.00", "8.78"},
        // Other frequencies than LL and UL at the span's ends.
        {"frequencies by the terminal dialog", {},
         typedInTheTerminalDialog({{1, "10.0", "0202", 1000}, {3, "50.0", "0204", 5000}}), VI, "0.00", "10.00"},
        {"frequencies on the inverter", {}, held({{"0202", 500}, {"0204", 5500}}), VI, "0.00", "10.00"},
        {"span and frequencies on the inverter", {}, held({{"0201", 10}, {"0202", 6000}, {"0203", 80}, {"0204", 0}}),
         VI, "1.00", "8.78"},
        // RR remembered; 0360 now names VI (2 V / 7 V), and RR's points moved too.
        {"input", {{"0360", 3}, {"0212", 100}}, held({{"0360", 1}, {"0201", 20}, {"0203", 70}, {"0212", 100}}), VI,
         "2.00", "7.56"},
        {"RR's frequencies", {{"0360", 3}, {"0212", 100}}, held({{"0211", 1000}, {"0213", 4500}}), RR, "0.00",
         "10.00"},
        // The process value on RR (0 % at LL, 100 % at UL) as Set left it.
        {"the process input's frequencies", {{"0004", 3}}, held({{"0211", 1000}, {"0213", 4500}}), VI, "0.00",
         "10.00"},
        // RR's signal points off 0 % and 100 %.
        {"the process input's signal points on the inverter", {{"0004", 3}}, held({{"0210", 10}, {"0212", 80}}), VI,
         "0.00", "10.00"},
        {"the process input's signal points by the terminal dialog", {{"0004", 3}},
         typedInTheTerminalDialog({{4, "1.0", "0210", 10}, {6, "8.0", "0212", 80}}, 0), VI, "0.00", "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* d = workedExample(c.first);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        ASSERT_TRUE(table::Parameters->PIDDataLoad->isChecked());
        ASSERT_EQ(inv.value(inv.value("0360") == 3 ? "0212" : "0203"), 90);
        c.change();

        d = open();
        EXPECT_EQ(d->FBTBcob->currentText(), c.input);
        EXPECT_EQ(d->FBS1Disp->text(), c.span1);
        EXPECT_EQ(d->FBS2Disp->text(), c.span2);
        EXPECT_EQ(d->FB1Disp->text(), "0.0");
        EXPECT_EQ(d->FB2Disp->text(), "100.0");
        EXPECT_EQ(d->PR2Disp->text(), "90.0");
        EXPECT_EQ(d->ulDisp->text(), "60.0");
        EXPECT_EQ(d->llDisp->text(), "0.0");
        const qint64 input = inv.value("0360");
        setWritesNothingNew(d);
        EXPECT_TRUE(writes().contains("W 0360=" + QString::number(input))) << writes().join(", ").toStdString();
    }
}

// Frequency points other than LL and UL stay only while what they are worked
// out from is as shown: a limit typed, or the reverse box ticked, writes the
// points from the limits shown.
TEST_F(PidSet, APersonsLimitOrReverseChoiceWritesTheFrequencyPointsWorkedOut) {
    const auto typeInto = [](QLineEdit* e, const char* text) {
        return [e, text] {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
            QTest::keyClick(e, Qt::Key_Tab);
        };
    };
    const struct Case {
        const char* name;
        std::function<std::function<void()>(TAdvPIDSet*)> edit;
        int f1, f2;  // 0202, 0204 after Set
    } cases[] = {
        {"UL", [&](TAdvPIDSet* d) { return typeInto(d->ulDisp, "50.0"); }, 0, 5000},
        {"LL", [&](TAdvPIDSet* d) { return typeInto(d->llDisp, "5.0"); }, 500, 6000},
        {"reverse", [](TAdvPIDSet* d) { return [d] { QTest::mouseClick(d->CheckBox4, Qt::LeftButton); }; }, 6000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* d = workedExample();
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        inv.setValue("0202", 1000);
        inv.setValue("0204", 5500);

        d = open();
        c.edit(d)();
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value("0202"), c.f1) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0204"), c.f2) << writes().join(", ").toStdString();
        // The signal points stay as held: the span was not touched.
        EXPECT_EQ(inv.value("0201"), 0);
        EXPECT_EQ(inv.value("0203"), 90);
    }
}

// Where the sensor's span on the characteristic held would leave the input's
// range at a remembered feedback value, that value moves along the line held to
// where it meets the range: what is shown is the line held, an untouched Set
// writes it back, and a person's edit of one field writes that line changed by
// the edit alone.
TEST_F(PidSet, ASpanBeyondTheInputsRangeShowsTheHeldLineWithinIt) {
    const struct Case {
        const char* name;
        QString pr1;
        int held1, held2;  // 0201, 0203 as the terminal dialog leaves them
        QString fb1, fb2, span1, span2;
        int typed1, typed2;  // 0201, 0203 after the upper process value 80.0 is typed
    } cases[] = {
        // 0.0 at 1 V, 90.0 at 9.5 V: 100.0 would lie at 10.44 V, 95.2 lies at
        // 9.99 V; 80.0 at 8.56 V.
        {"above the high end", "0.0", 10, 95, "0.0", "95.2", "1.00", "9.99", 10, 86},
        // 20.0 at 1 V, 90.0 at 8 V: 0.0 would lie at -1 V, 10.0 lies at 0 V;
        // 80.0 at 7 V.
        {"below the low end", "20.0", 10, 80, "10.0", "100.0", "0.00", "9.00", 10, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* d = workedExample();
        enter(d->PR1Disp, c.pr1);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        ASSERT_TRUE(table::Parameters->PIDDataLoad->isChecked());
        inv.setValue("0201", c.held1);
        inv.setValue("0203", c.held2);

        d = open();
        EXPECT_EQ(d->FBTBcob->currentText(), VI);
        EXPECT_EQ(d->FBS1Disp->text(), c.span1);
        EXPECT_EQ(d->FBS2Disp->text(), c.span2);
        EXPECT_EQ(d->FB1Disp->text(), c.fb1);
        EXPECT_EQ(d->FB2Disp->text(), c.fb2);
        EXPECT_EQ(d->PR1Disp->text(), c.pr1);
        EXPECT_EQ(d->PR2Disp->text(), "90.0");
        setWritesNothingNew(d);

        // The person's upper process value: the line held, to 80.0.
        d = open();
        d->PR2Disp->setFocus();
        d->PR2Disp->selectAll();
        QTest::keyClicks(d->PR2Disp, "80.0");
        QTest::keyClick(d->PR2Disp, Qt::Key_Tab);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value("0201"), c.typed1) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0203"), c.typed2) << writes().join(", ").toStdString();
    }
}

// 0004 holding a source the lists cannot name stands over a remembered one:
// the terminal item without an input is shown, and an untouched Set leaves 0004.
TEST_F(PidSet, ASourceTheListsCannotNameStandsOverARememberedOne) {
    ASSERT_NO_FATAL_FAILURE(setWithTheProcessOnRR());
    inv.setValue("0004", 6);

    auto* d = open();
    EXPECT_EQ(d->ComboBox1->currentText(), "Analog input terminal");
    EXPECT_EQ(TAdvPIDSet::ListText(d->PRTBcob), store::MsgNoMatch);
    setWritesNothingNew(d);
    EXPECT_FALSE(writes().join(",").contains("0004=")) << writes().join(", ").toStdString();
}

// The process input's points another window moved stay while the process
// source, its input and the limits are as shown, whatever the person does to
// the feedback.
TEST_F(PidSet, EditsOfTheFeedbackKeepTheProcessInputsPoints) {
    const struct Case {
        const char* name;
        std::function<void(TAdvPIDSet*)> edit;
    } cases[] = {
        {"the span", [](TAdvPIDSet* d) { typeInto(d->FBS2Disp, "9.50"); }},
        {"a feedback value", [](TAdvPIDSet* d) { typeInto(d->FB2Disp, "110.0"); }},
        {"the process range", [](TAdvPIDSet* d) { typeInto(d->PR2Disp, "80.0"); }},
        {"the reverse box", [](TAdvPIDSet* d) { QTest::mouseClick(d->CheckBox4, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(setWithTheProcessOnRR());
        inv.setValue("0210", 20);
        inv.setValue("0212", 80);

        auto* d = open();
        ASSERT_EQ(d->PRTBcob->currentText(), RR);
        c.edit(d);
        set(d);
        EXPECT_EQ(inv.value("0210"), 20) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0211"), 0);
        EXPECT_EQ(inv.value("0212"), 80) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0213"), 6000);
        EXPECT_TRUE(writes().join(",").contains("0203=")) << writes().join(", ").toStdString();
    }
}

// The feedback's four points are one line: an edit of one field writes all
// four from what the dialog shows, the frequencies at LL and UL, never a signal
// worked out for UL beside a frequency held.
TEST_F(PidSet, OneEditOfTheFeedbackWritesItsWholeLine) {
    const struct Case {
        const char* name;
        std::function<void(TAdvPIDSet*)> edit;
        int s2;  // 0212 after Set: the signal at 90.0 in %
    } cases[] = {
        {"a feedback value", [](TAdvPIDSet* d) { typeInto(d->FB2Disp, "110.0"); }, 82},  // 8.18 V
        {"the span", [](TAdvPIDSet* d) { typeInto(d->FBS2Disp, "9.00"); }, 81},          // 8.10 V
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The feedback on RR, 0 V at 0.0 and 10 V at 100.0.
        auto* d = workedExample({{"0360", 3}, {"0212", 100}});
        ASSERT_EQ(d->FBTBcob->currentText(), RR);
        set(d);
        ASSERT_EQ(inv.value("0212"), 90);
        // Point 2 at 40 Hz, UL 45 Hz.
        inv.setValue("0213", 4000);
        inv.setValue("0012", 4500);

        d = open();
        ASSERT_EQ(d->ulDisp->text(), "45.0");
        ASSERT_EQ(d->FBS2Disp->text(), "10.00");
        c.edit(d);
        set(d);
        EXPECT_EQ(inv.value("0210"), 0) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0211"), 0);
        EXPECT_EQ(inv.value("0212"), c.s2) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0213"), 4500) << writes().join(", ").toStdString();
    }
}

// A visit that changes nothing leaves what the inverter holds, however it ends
// and however often: a falling feedback line on RR off LL and UL, the process
// points on VI off 0 % and 100 %, a source code the lists cannot name, and
// remembered entries that say otherwise.
TEST_F(PidSet, VisitsWithoutAChangeLeaveWhatIsHeld) {
    const char* const watched[] = {"0004", "0201", "0202", "0203", "0204", "0210", "0211", "0212",
                                   "0213", "0360", "0109", "0011", "0012", "0013"};
    for (const LeaveWay& way : LeaveWays) {
        SCOPED_TRACE(way.name);
        // Remembered: VI for the feedback, not reversed, RR for the process.
        ASSERT_NO_FATAL_FAILURE(setWithTheProcessOnRR());
        for (const auto& [com, v] : std::initializer_list<std::pair<const char*, int>>{
                 {"0360", 3}, {"0210", 10}, {"0211", 5000}, {"0212", 85}, {"0213", 500},
                 {"0201", 20}, {"0202", 1000}, {"0203", 80}, {"0204", 5000}, {"0004", 6}})
            inv.setValue(com, v);
        QMap<QString, qint64> before;
        for (const char* com : watched) before[com] = inv.value(com);
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            auto* d = open();
            EXPECT_EQ(d->FBTBcob->currentText(), RR);
            EXPECT_TRUE(d->CheckBox4->isChecked());
            way.leave(d);
            EXPECT_FALSE(d->isVisible());
            for (auto it = before.begin(); it != before.end(); ++it)
                EXPECT_EQ(inv.value(it.key()), it.value())
                    << it.key().toStdString() << " in " << writes().join(", ").toStdString();
        }
    }
}

// The process input's signal points held stay only while the process source
// and input are as shown: a person's choice of the input writes 0 % and 100 %.
TEST_F(PidSet, APersonsProcessInputWritesItsSignalPointsWorkedOut) {
    const struct Case {
        const char* name;
        std::function<int()> source;  // 0004 at the second showing
        QString shown;                // the process input it names
        std::function<void(TAdvPIDSet*)> choice;
    } cases[] = {
        {"another input, then RR again", [] { return 3; }, RR,
         [](TAdvPIDSet* d) {
             choose(d->PRTBcob, RX);
             choose(d->PRTBcob, RR);
         }},
        {"RR chosen over RX", [] { return terminals::FmodTBRX; }, RX,
         [](TAdvPIDSet* d) { choose(d->PRTBcob, RR); }},
        {"RR chosen over the panel", [] { return 0; }, QString(),
         [](TAdvPIDSet* d) {
             choose(d->ComboBox1, "Analog input terminal");
             choose(d->PRTBcob, RR);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* d = workedExample();
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        inv.setValue("0004", c.source());
        inv.setValue("0210", 10);
        inv.setValue("0212", 80);

        d = open();
        ASSERT_EQ(d->PRTBcob->currentText(), c.shown);
        c.choice(d);
        ASSERT_EQ(d->PRTBcob->currentText(), RR);
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ASSERT_FALSE(d->isVisible());
        EXPECT_EQ(inv.value("0004"), 3) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0210"), 0) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0212"), 100) << writes().join(", ").toStdString();
        // The feedback's points stay as held.
        EXPECT_EQ(inv.value("0201"), 0);
        EXPECT_EQ(inv.value("0203"), 90);
    }
}

// The process source 0004 names stands over a remembered one.
TEST_F(PidSet, TheProcessSourceTheInverterHoldsStandsOverARememberedOne) {
    ASSERT_NO_FATAL_FAILURE(setWithTheProcessOnRR());
    inv.setValue("0004", 0);  // the panel, as another dialog leaves it

    auto* d = open();
    EXPECT_EQ(d->ComboBox1->currentText(), "Operation panel");
    EXPECT_FALSE(d->PRTBcob->isEnabled());
    EXPECT_EQ(d->PR2Disp->text(), "90.0");
    setWritesNothingNew(d);
}

// The remembered span stands while the inverter holds the points it led to.
TEST_F(PidSet, ARememberedSpanStandsWhileTheInverterHoldsItsPoints) {
    auto* d = workedExample();
    enter(d->FBS1Disp, "1.00");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    ASSERT_EQ(inv.value("0201"), 10);  // 0.0 at 1 V, 90.0 at 9.1 V
    ASSERT_EQ(inv.value("0203"), 91);
    d = open();
    EXPECT_EQ(d->FBS1Disp->text(), "1.00");
    EXPECT_EQ(d->FBS2Disp->text(), "10.00");
    EXPECT_EQ(d->FBS1Keep->text(), "10");
}

// The range ends of a terminal source read in its input's units at every
// showing: after the person chose the input, and again when the dialog opens on
// what Set wrote, with and without the remembered entries.
TEST_F(PidSet, TheProcessRangeEndsShowTheInputsUnitsAtEveryShowing) {
    // The feedback on RR, so that the process may take II (VI and II share their points).
    start({{"0360", 3}, {"0213", 6000}});
    auto* d = open();
    ASSERT_EQ(d->FBTBcob->currentText(), RR);
    choose(d->ComboBox1, "Analog input terminal");
    choose(d->PRTBcob, II);
    EXPECT_EQ(d->Label2->text(), "(4mA)");
    EXPECT_EQ(d->Label31->text(), "(20mA)");
    enter(d->FB2Disp, "100.0");
    enter(d->PR2Disp, "90.0");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().contains("W 0004=2")) << writes().join(", ").toStdString();
    for (bool remembered : {true, false}) {
        SCOPED_TRACE(remembered ? "remembered" : "from the inverter");
        table::Parameters->PIDDataLoad->setChecked(remembered);
        d = open();
        EXPECT_EQ(d->PRTBcob->currentText(), II);
        EXPECT_EQ(d->Label2->text(), "(4mA)");
        EXPECT_EQ(d->Label31->text(), "(20mA)");
        EXPECT_TRUE(d->Label2->isEnabled());
    }
}

// With a decimal comma the remembered points show it and are stored with a point.
TEST_F(PidSet, RememberedPointsAreStoredWithAPointAndShownInTheLanguagesMark) {
    // The worked example typed in the language's mark.
    store::DecimalComma = true;
    struct CommaOff {
        ~CommaOff() { store::DecimalComma = false; }
    } off;
    start({{"0360", 1}});
    auto* d = open();
    enter(d->FB2Disp, "100,0");
    enter(d->PR2Disp, "90,0");
    enter(d->FB1Disp, "12,3");
    enter(d->PR1Disp, "20,50");
    EXPECT_EQ(d->PR1Disp->text(), "20,5");
    d->BtnSet->click();
    ASSERT_FALSE(d->isVisible());
    const platform::IniFile ini(store::ProductIni);
    EXPECT_EQ(ini.readString("Pid", "FbAdj1D", ""), "12.3");
    EXPECT_EQ(ini.readString("Pid", "PrAdj1D", ""), "20.5");
    d = open();
    EXPECT_EQ(d->FB1Disp->text(), "12,3");
    EXPECT_EQ(d->PR1Disp->text(), "20,5");
}

TEST_F(PidSet, SetWithPidOffDoesNotMarkTheEntriesRemembered) {
    start();
    auto* d = open();
    d->BtnSet->click();
    EXPECT_FALSE(table::Parameters->PIDDataLoad->isChecked());
}

TEST_F(PidSet, TheHelpIconOpensTheDiagramsTopic) {
    start();
    store::AppHelp = work.file("HQDT284(" + store::LangPrefix + ").hlp");
    auto* d = open();
    QStringList topics;
    const ui::HelpHandler old = ui::setHelpHandler([&topics](const ui::HelpRequest& r) { topics << r.topic; });
    QTest::mouseClick(d->Image1, Qt::LeftButton);
    QTest::keyClick(d, Qt::Key_F1);
    ui::setHelpHandler(old);
    EXPECT_EQ(topics, (QStringList{"advanced71", "37"}));
}

// ---- What the inverter holds, on every type and from a first visit

// With nothing remembered the held lines show in percent: the feedback input's
// span is its own, its values that span in percent, the process range the held
// signal points. An untouched Set writes what is held; a gain changed alone
// writes that gain alone.
class PidOnTypes : public PidSet, public ::testing::WithParamInterface<testing_ui::DemoType> {
protected:
    PidOnTypes() : PidSet(GetParam().name, GetParam().cpu) {}
};

// A falling characteristic held is the reverse choice, also over a remembered
// "not reversed" (on QM3, where 0360 is a plain switch, of the input the
// remembered entries name): shown ticked, kept by an untouched Set, written
// falling with a limit typed; only a click of the box turns it.
TEST_P(PidOnTypes, TheReverseTheInverterHoldsStandsOverARememberedOne) {
    const struct Case {
        const char* name;
        std::function<void(TAdvPIDSet*)> edit;
        int f1, f2;  // 0202, 0204 after Set
    } cases[] = {
        {"untouched", [](TAdvPIDSet*) {}, 6000, 0},
        {"UL typed", [](TAdvPIDSet* d) { typeInto(d->ulDisp, "55.0"); }, 5500, 0},
        {"the box clicked", [](TAdvPIDSet* d) { QTest::mouseClick(d->CheckBox4, Qt::LeftButton); }, 0, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PID turned on with VI as the feedback and set.
        start();
        auto* d = open();
        tick(d->f360cb, true);
        const QString vi = d->FBTBcob->itemText(0);
        {
            const ui::MessageBoxHandler old =
                ui::setMessageBoxHandler([](const ui::MessageBoxRequest&) { return ui::MsgResult::Yes; });
            choose(d->FBTBcob, vi);
            ui::setMessageBoxHandler(old);
        }
        typeInto(d->PR2Disp, "90.0");
        set(d);
        ASSERT_EQ(platform::IniFile(store::ProductIni).readString("Pid", "FbSRev", ""), "0");
        // Reversed from the parameter table.
        inv.setValue("0202", 6000);
        inv.setValue("0204", 0);

        d = open();
        EXPECT_EQ(d->FBTBcob->currentText(), vi);
        EXPECT_TRUE(d->CheckBox4->isChecked());
        c.edit(d);
        set(d);
        EXPECT_EQ(inv.value("0202"), c.f1) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0204"), c.f2) << writes().join(", ").toStdString();
        EXPECT_EQ(inv.value("0201"), 0);
        EXPECT_EQ(inv.value("0203"), 90);
    }
}

TEST_P(PidOnTypes, TheHeldLinesShowInPercentAndAGainChangesAlone) {
    const bool switchOnly = GetParam().name == std::string("QM3");  // 0360 names no input
    const struct Case {
        const char* name;
        std::function<void(TAdvPIDSet*)> edit;
        QStringList changed;
    } cases[] = {
        {"untouched", [](TAdvPIDSet*) {}, {}},
        {"the P gain",
         [](TAdvPIDSet* d) {
             tick(d->CheckBox3, true);
             typeInto(d->f362Disp, "0.45");
         },
         {"0362=45"}},
        {"the I gain on the avoiding-trouble tab",
         [](TAdvPIDSet* d) {
             d->PageControl1->setCurrentWidget(d->TabSheet3);
             tick(d->CheckBox1, true);
             typeInto(d->f363DispT1, "0.55");
         },
         {"0363=55"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PID on, the feedback line set up elsewhere: VI from 10 % to 85 % over
        // 12.34 Hz to 55 Hz; the panel as the source.
        start({{"0360", 1}, {"0201", 10}, {"0202", 1234}, {"0203", 85}, {"0204", 5500}, {"0003", 1}});
        auto* d = open();
        ASSERT_TRUE(d->f360cb->isChecked());
        EXPECT_EQ(d->ComboBox7->currentText(), "%");
        if (switchOnly) {
            EXPECT_EQ(d->FBTBcob->currentIndex(), -1);
            EXPECT_EQ(d->PR1Disp->text(), "0.0");
            EXPECT_EQ(d->PR2Disp->text(), "100.0");
        } else {
            EXPECT_EQ(d->FBTBcob->currentText(), VI);
            EXPECT_EQ(d->FBS1Disp->text(), "0.00");
            EXPECT_EQ(d->FBS2Disp->text(), "10.00");
            EXPECT_EQ(d->FB1Disp->text(), "0.0");
            EXPECT_EQ(d->FB2Disp->text(), "100.0");
            EXPECT_EQ(d->PR1Disp->text(), "10.0");
            EXPECT_EQ(d->PR2Disp->text(), "85.0");
        }
        const std::map<QString, qint64> before = held();
        c.edit(d);
        {
            ScriptedUi ui;
            set(d);
            ui.verifyDone();
        }
        EXPECT_EQ(changedSince(before), c.changed) << writes().join(", ").toStdString();
    }
}

// The process input chosen writes its own frequency-mode code to 0004. An input
// the type gives no code is offered in neither list where Set writes that code
// (0004; 0360 where it names the feedback input): no 999 reaches the inverter.
TEST_P(PidOnTypes, AProcessInputWritesItsOwnCodeAndOneWithoutACodeIsNoChoice) {
    const bool qm3 = GetParam().name == std::string("QM3");  // VI only; 0360 a plain switch
    const int panel = qm3 ? 1 : 0;  // what start() holds in 0004
    const struct Case {
        const char* name;
        bool viCoded;
        int f004;  // after Set with the terminal item and the first input offered
    } cases[] = {
        {"as the type holds", true, qm3 ? 0 : 1},
        // QV7 offers II first; QM3 has no other input: the terminal item names
        // none and 0004 stays.
        {"VI without a code", false, qm3 ? panel : 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.viCoded) {
            // The terminal vocabulary loads with the terminal dialog: made anew.
            dlg.reset();
            terminals::TbFuncSet = nullptr;
            tb.reset();
            info("fmod(TBVI)", "999");
        }
        // On QM3 PID is on already: its one input carries the process, and the
        // feedback, which names no input there, stays as held.
        start({{"0360", qm3 ? 1 : 0}});
        auto* d = open();
        const QString vi = terminals::RunVocabulary().FreqSig1.value(0);
        EXPECT_EQ(d->PRTBcob->findText(vi) >= 0, c.viCoded);
        // Where 0360 is a switch the feedback input's code is never written.
        EXPECT_EQ(d->FBTBcob->findText(vi) >= 0, c.viCoded || qm3);
        tick(d->f360cb, true);
        QStringList boxes;
        const ui::MessageBoxHandler old = ui::setMessageBoxHandler([&boxes](const ui::MessageBoxRequest& r) {
            boxes << r.text;
            return ui::MsgResult::Yes;
        });
        choose(d->ComboBox1, "Analog input terminal");
        if (d->PRTBcob->count() > 0) choose(d->PRTBcob, d->PRTBcob->itemText(0));
        if (!qm3) {
            choose(d->FBTBcob, RX);
            typeInto(d->PR2Disp, "90.0");
        }
        QTest::mouseClick(d->BtnSet, Qt::LeftButton);
        ui::setMessageBoxHandler(old);
        EXPECT_FALSE(d->isVisible()) << boxes.join(" | ").toStdString();
        EXPECT_EQ(inv.value("0004"), c.f004) << writes().join(", ").toStdString();
        EXPECT_FALSE(writes().join(",").contains("=999")) << writes().join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(QV7AndQM3, PidOnTypes,
                         ::testing::Values(testing_ui::DemoTypes[0], testing_ui::DemoTypes[1]),
                         [](const ::testing::TestParamInfo<testing_ui::DemoType>& i) { return i.param.name; });

// A held line shown in percent is the line an edit changes: the upper process
// value typed moves the signal it sets, and nothing else.
TEST_F(PidSet, AnEditOfTheHeldLineInPercentChangesItByThatEditAlone) {
    // VI from 10 % to 85 %, falling: 10 % at 55 Hz, 85 % at 12.34 Hz.
    start({{"0360", 1}, {"0201", 10}, {"0202", 5500}, {"0203", 85}, {"0204", 1234}, {"0012", 5500},
           {"0013", 1234}});
    auto* d = open();
    EXPECT_TRUE(d->CheckBox4->isChecked());
    EXPECT_EQ(d->PR2Disp->text(), "85.0");
    typeInto(d->PR2Disp, "80.0");
    const std::map<QString, qint64> before = held();
    set(d);
    EXPECT_EQ(changedSince(before), QStringList{"0203=80"}) << writes().join(", ").toStdString();

    // A falling signal shows as a falling sensor: 85 % at 10 % of the range.
    start({{"0360", 1}, {"0201", 85}, {"0203", 10}});
    d = open();
    EXPECT_EQ(d->FB1Disp->text(), "100.0");
    EXPECT_EQ(d->FB2Disp->text(), "0.0");
    EXPECT_EQ(d->PR1Disp->text(), "15.0");
    EXPECT_EQ(d->PR2Disp->text(), "90.0");
    typeInto(d->PR1Disp, "20.0");
    set(d);
    EXPECT_EQ(inv.value("0201"), 80) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0203"), 10);
}

// The potentiometer chosen as the process source is written, the run command
// asked for; reopened, the dialog shows the choice and an untouched Set keeps it.
TEST_F(PidSet, ThePotentiometerChosenIsWrittenAndShownAgain) {
    start({{"0360", 1}, {"0004", 3}, {"0003", 1}});
    auto* d = open();
    ASSERT_EQ(d->PRTBcob->currentText(), RR);
    choose(d->ComboBox1, "Potentiometer");
    choose(d->FBTBcob, RR);
    typeInto(d->PR2Disp, "90.0");
    {
        ScriptedUi ui;
        ExpectedBox b = box(store::Msg(69) + "\n" + store::Msg(70), MsgIcon::Warning);
        b.buttons = ui::MsgButtons::YesNo;
        b.answer = ui::MsgResult::No;
        ui.expectBox(b);
        set(d);
        ui.verifyDone();
    }
    EXPECT_EQ(inv.value("0004"), 5) << writes().join(", ").toStdString();
    EXPECT_EQ(inv.value("0003"), 1);
    EXPECT_EQ(inv.value("0360"), 3);

    d = open();
    EXPECT_EQ(d->ComboBox1->currentText(), "Potentiometer");
    EXPECT_FALSE(d->PRTBcob->isEnabled());
    EXPECT_EQ(d->FBTBcob->currentText(), RR);
    ScriptedUi ui;
    setWritesNothingNew(d);
    ui.verifyDone();
}

// An edit of UL moves the frequency point it sets on both lines; the signal
// points stay as held, from a first visit and after a Set.
TEST_F(PidSet, AnEditOfTheUpperLimitKeepsTheSignalPointsHeld) {
    for (bool afterSet : {false, true}) {
        SCOPED_TRACE(afterSet ? "after a Set" : "first visit");
        // The process on RR at 20 % and 80 %, the feedback on VI.
        start({{"0360", 1}, {"0004", 3}, {"0201", 10}, {"0202", 0}, {"0203", 85}, {"0204", 6000},
               {"0210", 20}, {"0211", 0}, {"0212", 80}, {"0213", 6000}});
        if (afterSet) set(open());
        auto* d = open();
        ASSERT_EQ(d->PRTBcob->currentText(), RR);
        const std::map<QString, qint64> before = held();
        typeInto(d->ulDisp, "55.0");
        set(d);
        EXPECT_EQ(changedSince(before), (QStringList{"0012=5500", "0204=5500", "0213=5500"}))
            << writes().join(", ").toStdString();
    }
}

// The frequency points' limits are the maximum frequency held (minus it for
// RX), 0012's is 0011 and 0013's is 0012, and the simulated inverter refuses a
// write outside them as the device does. A Set whose new maximum a point needs
// writes the maximum before the points; otherwise the order is 0004, the
// points, 0109, 0360, 0011, 0012, 0013. Nothing is refused, no box is shown,
// and the inverter holds what was set.
TEST_F(PidSet, NoWriteIsRefusedByTheLimitsHeldWhateverTheLimitsSet) {
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> held;
        std::function<void(TAdvPIDSet*)> edit;
        QStringList writes;  // of the points, 0109, 0360 and the limits
        std::vector<std::pair<const char*, int>> after;
    } cases[] = {
        // The feedback on RR at shipment values, UL raised past the maximum held.
        {"UL above the maximum held",
         {{"0360", 3}},
         [](TAdvPIDSet* d) { typeInto(d->ulDisp, "85.0"); },
         {"W 0011=9350", "W 0210=0", "W 0211=0", "W 0212=100", "W 0213=8500", "W 0360=3",
          "W 0012=8500", "W 0013=0"},
         {{"0011", 9350}, {"0012", 8500}, {"0213", 8500}}},
        {"UL and LL above the maximum held, reverse",
         {{"0360", 3}},
         [](TAdvPIDSet* d) {
             typeInto(d->ulDisp, "85.0");
             typeInto(d->llDisp, "82.0");
             d->CheckBox4->click();
         },
         {"W 0011=9350", "W 0210=0", "W 0211=8500", "W 0212=100", "W 0213=8200", "W 0360=3",
          "W 0012=8500", "W 0013=8200"},
         {{"0011", 9350}, {"0012", 8500}, {"0013", 8200}, {"0211", 8500}, {"0213", 8200}}},
        // RX's points lie between minus and plus the maximum.
        {"UL above the maximum held, reverse on RX",
         {{"0360", 4}, {"0216", -100}, {"0217", 0}, {"0218", 100}, {"0219", 6000}},
         [](TAdvPIDSet* d) {
             typeInto(d->ulDisp, "85.0");
             d->CheckBox4->click();
         },
         {"W 0011=9350", "W 0216=65436", "W 0217=8500", "W 0218=100", "W 0219=0", "W 0360=4",
          "W 0012=8500", "W 0013=0"},
         {{"0011", 9350}, {"0217", 8500}}},
        // The process on RR, the feedback on VI: both lines end at the new UL.
        {"UL above the maximum held, two lines",
         {{"0360", 1}, {"0004", 3}},
         [](TAdvPIDSet* d) { typeInto(d->ulDisp, "85.0"); },
         {"W 0011=9350", "W 0210=0", "W 0211=0", "W 0212=100", "W 0213=8500", "W 0201=0", "W 0202=0",
          "W 0203=100", "W 0204=8500", "W 0360=1", "W 0012=8500", "W 0013=0"},
         {{"0011", 9350}, {"0204", 8500}, {"0213", 8500}}},
        // The maximum lowered below a point the inverter holds: that point is
        // worked out (the inverter would refuse it from then on), and the
        // points go first as the maximum held admits them.
        {"the maximum lowered below a point held",
         {{"0360", 3}, {"0213", 8000}},
         [](TAdvPIDSet* d) {
             tick(d->CheckBox2, true);
             typeInto(d->fhDisp, "70.0");
         },
         {"W 0210=0", "W 0211=0", "W 0212=100", "W 0213=6000", "W 0360=3", "W 0011=7000",
          "W 0012=6000", "W 0013=0"},
         {{"0011", 7000}, {"0213", 6000}}},
        // A point held beyond the maximum held (the table may leave one): an
        // untouched Set works it out rather than writing back what is refused.
        {"a point held beyond the maximum held, untouched",
         {{"0360", 3}, {"0011", 7000}, {"0213", 8000}},
         [](TAdvPIDSet*) {},
         {"W 0210=0", "W 0211=0", "W 0212=100", "W 0213=6000", "W 0360=3", "W 0011=7000",
          "W 0012=6000", "W 0013=0"},
         {{"0011", 7000}, {"0213", 6000}, {"0211", 0}}},
        // The maximum lowered below UL pulls UL down to it / 1.1.
        {"the maximum lowered below UL",
         {{"0360", 3}},
         [](TAdvPIDSet* d) {
             tick(d->CheckBox2, true);
             typeInto(d->fhDisp, "55.0");
         },
         {"W 0210=0", "W 0211=0", "W 0212=100", "W 0213=4990", "W 0360=3", "W 0011=5500",
          "W 0012=4990", "W 0013=0"},
         {{"0011", 5500}, {"0012", 4990}, {"0213", 4990}}},
        // UL lowered below the LL held takes LL down with it.
        {"UL below the LL held",
         {{"0360", 3}, {"0013", 5000}, {"0211", 5000}},
         [](TAdvPIDSet* d) { typeInto(d->ulDisp, "40.0"); },
         {"W 0210=0", "W 0211=4000", "W 0212=100", "W 0213=4000", "W 0360=3", "W 0011=8000",
          "W 0012=4000", "W 0013=4000"},
         {{"0012", 4000}, {"0013", 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (const auto& [com, v] : c.held) inv.setValue(com, v);
        ScriptedUi ui;
        auto* d = open();
        c.edit(d);
        inv.clearLog();
        set(d);
        ui.verifyDone();
        QStringList refused, ordered;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.refused) refused << r.comNo;
        for (const QString& w : writes())
            if (!QStringList{"W 0003", "W 0004", "W 0109", "W 0009", "W 0010", "W 0362", "W 0363", "W 0366"}.contains(
                    w.left(6)))
                ordered << w;
        EXPECT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString();
        EXPECT_EQ(ordered, c.writes) << writes().join(", ").toStdString();
        for (const auto& [com, v] : c.after) EXPECT_EQ(inv.value(com), v) << com;
    }
}

// The limits' entries are checked as typed and as Set writes them, to their
// tenth, or in full at a limit the tenth would round past: a number typed past
// a limit, however little, and what the inverter would refuse are
// refused at entry with message 4 and the focus kept; what is accepted the
// inverter takes; a limit left alone passes as held. FH 50.55 Hz and UL
// 45.45 Hz held, hundredths the edits do not show.
TEST_F(PidSet, LimitEntriesAreCheckedAsSetWritesThem) {
    const struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> held;
        std::vector<std::pair<const char*, const char*>> typed;  // edit, text; the last one refused where said
        bool refused;
        std::vector<std::pair<const char*, int>> after;
    } cases[] = {
        // The UL held itself: its tenth, 45.5, would be refused; the entry is the limit.
        {"LL typed as the UL held", {}, {{"llDisp", "45.45"}}, false, {{"0012", 4545}, {"0013", 4545}}},
        {"LL a hundredth above it", {}, {{"llDisp", "45.46"}}, true, {}},
        {"LL on tab 2", {}, {{"llDisp2", "45.45"}}, false, {{"0012", 4545}, {"0013", 4545}}},
        // What UL shows, 45.5, is above what it holds.
        {"LL typed as the UL shown", {}, {{"llDisp", "45.5"}}, true, {}},
        {"LL a tenth below", {}, {{"llDisp", "45.4"}}, false, {{"0012", 4545}, {"0013", 4540}}},
        // UL typed is written to its tenth, and LL may be that.
        {"LL typed as the UL typed", {}, {{"ulDisp", "45.45"}, {"llDisp", "45.45"}}, false,
         {{"0012", 4550}, {"0013", 4550}}},
        {"LL typed as the UL typed on tab 2", {}, {{"ulDisp2", "40.0"}, {"llDisp2", "40"}}, false,
         {{"0012", 4000}, {"0013", 4000}}},
        {"LL above the UL typed", {}, {{"ulDisp", "40.0"}, {"llDisp", "40.1"}}, true, {}},
        // UL up to the FH held: FH follows it up and goes first.
        {"UL typed as the FH held", {}, {{"ulDisp", "50.55"}}, false, {{"0011", 5570}, {"0012", 5060}}},
        // Set without a change writes back the hundredths held.
        {"LL held as UL, untouched", {{"0013", 4545}}, {}, false, {{"0011", 5055}, {"0012", 4545}, {"0013", 4545}}},
        {"LL held as UL, UL touched", {{"0013", 4545}}, {{"ulDisp", "48.0"}}, false,
         {{"0012", 4800}, {"0013", 4545}}},
        // FH within 0011's own limits as typed and as written, to its tenth.
        {"FH at its high limit", {}, {{"fhDisp", "400.0"}}, false, {{"0011", 40000}}},
        {"FH past its high limit by less than its tenth", {}, {{"fhDisp", "400.04"}}, true, {}},
        {"FH rounded past its high limit", {}, {{"fhDisp", "400.05"}}, true, {}},
        {"FH at its low limit", {}, {{"fhDisp", "30"}}, false, {{"0011", 3000}, {"0012", 2720}}},
        {"FH under its low limit by less than its tenth", {}, {{"fhDisp", "29.96"}}, true, {}},
        {"FH rounded under its low limit", {}, {{"fhDisp", "29.94"}}, true, {}},
        // A UL held above FH's own limit ÷ 1.1: FH shows and writes that limit.
        {"UL held above 400 Hz ÷ 1.1", {{"0011", 40000}, {"0012", 38000}}, {}, false,
         {{"0011", 40000}, {"0012", 38000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{"0360", 1}, {"0011", 5055}, {"0012", 4545}});
        for (const auto& [com, v] : c.held) inv.setValue(com, v);
        auto* d = open();
        tick(d->CheckBox2, true);
        for (size_t k = 0; k < c.typed.size(); ++k) {
            auto* edit = d->findChild<QLineEdit*>(c.typed[k].first);
            const bool last = k + 1 == c.typed.size();
            ScriptedUi ui;
            if (last && c.refused) ui.expectBox(box(store::Msg(4), MsgIcon::Warning));
            typeAndTab(edit, c.typed[k].second);
            ui.verifyDone();
            if (last && c.refused) {
                EXPECT_EQ(edit->text(), c.typed[k].second);
                EXPECT_EQ(QApplication::focusWidget(), edit);
            }
        }
        inv.clearLog();
        if (c.refused) {
            // Set refuses again (leaving the edit may say so first) and writes nothing.
            QStringList boxes;
            const ui::MessageBoxHandler old = ui::setMessageBoxHandler([&boxes](const ui::MessageBoxRequest& r) {
                boxes << r.text;
                return ui::MsgResult::Ok;
            });
            QTest::mouseClick(d->BtnSet, Qt::LeftButton);
            ui::setMessageBoxHandler(old);
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(boxes.isEmpty());
            for (const QString& b : boxes) EXPECT_EQ(b, store::Msg(4));
            EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
        } else {
            ScriptedUi ui;
            set(d);
            ui.verifyDone();
        }
        QStringList refused;
        for (const sim::LoggedRequest& r : inv.log())
            if (r.refused) refused << r.comNo;
        EXPECT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString() << " in " << writes().join(", ").toStdString();
        for (const auto& [com, v] : c.after) EXPECT_EQ(inv.value(com), v) << com;
    }
}

// Generated visits: from a seeded start (the limits and the feedback line held
// anywhere the inverter admits), a person's edits of FH, UL, LL and the
// direction on either tab, then Set, several visits in a row. Checked against
// the device's rules: nothing refused, LL <= UL <= FH held after, each limit
// held as shown at Set, the feedback line's frequency points at the limits
// (in the direction shown) where the person changed them and as held
// otherwise, and 0011 before the points exactly where the maximum held would
// refuse one of them (after 0360 elsewhere). A point held beyond the maximum
// written is worked out. A failing walk prints its seed and steps.
TEST_F(PidSet, GeneratedLimitEditsAreWrittenInAnOrderTheLimitsHeldAdmit) {
    // The feedback input's code and its two frequency points.
    const struct Line {
        int code;
        const char *f1, *f2;
        bool negative;  // RX's points reach down to minus the maximum
    } lines[] = {{1, "0202", "0204", false}, {3, "0211", "0213", false}, {4, "0217", "0219", true}};
    const auto tenths = [](std::mt19937& rng, int low, int high) { return low + int(rng() % unsigned(high - low + 1)); };
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 rng(seed);
        const Line& line = lines[rng() % 3];
        start();
        // Held in 0.1 Hz steps: FH 30..400 Hz, UL up to FH, LL up to UL, the
        // frequency points anywhere FH admits.
        const int fh = tenths(rng, 300, 1200), ul = tenths(rng, 5, fh), ll = tenths(rng, 0, ul);
        const int pointLow = line.negative ? -fh : 0;
        inv.setValue("0360", line.code);
        inv.setValue("0011", fh * 10);
        inv.setValue("0012", ul * 10);
        inv.setValue("0013", ll * 10);
        // Half of the points above UL, where a lowered maximum may pass them.
        inv.setValue(line.f1, tenths(rng, rng() % 2 ? ul : pointLow, fh) * 10);
        inv.setValue(line.f2, tenths(rng, rng() % 2 ? ul : pointLow, fh) * 10);
        std::ostringstream steps;
        steps << "seed " << seed << ": 0360=" << line.code << " FH " << fh << " UL " << ul << " LL " << ll << " "
              << line.f1 << "=" << inv.value(line.f1) << " " << line.f2 << "=" << inv.value(line.f2);
        for (int visit = 0; visit < 3; ++visit) {
            steps << "\n visit " << visit << ":";
            ScriptedUi ui;
            auto* d = open();
            tick(d->CheckBox2, true);
            bool limitsChanged = false;
            // A third of the visits lower FH alone, below what it shows but not
            // below what UL needs: past the points held, the limits as shown.
            const bool fhAlone = rng() % 3 == 0;
            for (int n = fhAlone ? 1 : int(rng() % 4); n > 0; --n) {
                // Each value within what its edit takes now, past the thresholds
                // that matter: UL past FH held and past LL, FH below UL x 1.1
                // and below the points held.
                const int step = fhAlone ? 4 : int(rng() % 7);
                QLineEdit* edit = nullptr;
                int value = 0;
                if (step == 0 || step == 1) {
                    edit = step ? d->ulDisp2 : d->ulDisp;
                    value = tenths(rng, 5, d->ulud->maximum());
                    limitsChanged = true;
                } else if (step == 2 || step == 3) {
                    edit = step == 3 ? d->llDisp2 : d->llDisp;
                    value = tenths(rng, 0, d->llud->maximum());
                    limitsChanged = true;
                } else if (step == 4 || step == 5) {
                    edit = d->fhDisp;
                    const int needs = std::max(300, int(d->ulud->position() * 1.1) + 1);
                    const int shown = int(std::lround(d->fhDisp->text().toDouble() * 10));
                    value = fhAlone && needs < shown ? tenths(rng, needs, shown) : tenths(rng, 300, 1300);
                    // A maximum below UL x 1.1 pulls UL down.
                    if (value < int(d->ulud->position() * 1.1)) limitsChanged = true;
                } else {
                    steps << " reverse";
                    QTest::mouseClick(d->CheckBox4, Qt::LeftButton);
                    limitsChanged = true;
                    continue;
                }
                steps << " " << edit->objectName().toStdString() << "=" << value;
                typeAndTab(edit, QString::number(value / 10.0, 'f', 1));
            }
            SCOPED_TRACE(steps.str());
            const std::map<QString, qint64> before = held();
            const bool reverse = d->CheckBox4->isChecked();
            const qint64 shownFh = std::llround(d->fhDisp->text().toDouble() * 100),
                         shownUl = std::llround(d->ulDisp->text().toDouble() * 100),
                         shownLl = std::llround(d->llDisp->text().toDouble() * 100);
            inv.clearLog();
            set(d);
            ui.verifyDone();
            QStringList refused;
            int firstPoint = -1, maximum = -1, pid = -1, at = 0;
            for (const sim::LoggedRequest& r : inv.log()) {
                if (r.command != 'W') continue;
                if (r.refused) refused << r.comNo;
                if (r.comNo == line.f1 || r.comNo == line.f2) firstPoint = firstPoint < 0 ? at : firstPoint;
                if (r.comNo == "0011") maximum = at;
                if (r.comNo == "0360") pid = at;
                ++at;
            }
            ASSERT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString();
            EXPECT_EQ(inv.value("0011"), shownFh);
            EXPECT_EQ(inv.value("0012"), shownUl);
            EXPECT_EQ(inv.value("0013"), shownLl);
            EXPECT_LE(inv.value("0013"), inv.value("0012"));
            EXPECT_LE(inv.value("0012"), inv.value("0011"));
            // The points Set writes: as held while the limits and the direction
            // are as shown and the maximum written admits them, else at the
            // limits; and whether the maximum held refuses one.
            const auto point = [&](const char* com, qint64 worked) {
                const qint64 was = before.at(com);
                return !limitsChanged && std::abs(was) <= shownFh ? was : worked;
            };
            const qint64 p1 = point(line.f1, reverse ? shownUl : shownLl),
                         p2 = point(line.f2, reverse ? shownLl : shownUl);
            EXPECT_EQ(inv.value(line.f1), p1);
            EXPECT_EQ(inv.value(line.f2), p2);
            const bool needed = std::max(std::abs(p1), std::abs(p2)) > before.at("0011");
            ASSERT_GE(firstPoint, 0);
            ASSERT_GE(maximum, 0);
            if (needed) EXPECT_LT(maximum, firstPoint);
            else EXPECT_GT(maximum, pid);
            if (HasFailure()) return;
        }
    }
}

// ---- Visits that change nothing, on every type where the dialog shows

// The dialog opened twice, from a fresh settings file and after a Set, left
// each way: what the inverter holds stays, and each visit shows what the first
// showed.
class PidVisits : public LinkedForms, public ::testing::WithParamInterface<testing_ui::DemoType> {
protected:
    PidVisits() : LinkedForms(FixtureChoice{GetParam().name, GetParam().cpu, GetParam().capacity, true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        table::InputErrorFlag = table::SetDoneFlag = false;
        PIDSetPage = 1;
        tb = std::make_unique<terminals::TTbFuncSet>();
        terminals::TbFuncSet = tb.get();
    }
    void TearDown() override {
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    TAdvPIDSet* open() {
        if (dlg) dlg->hide();
        dlg = std::make_unique<TAdvPIDSet>();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        return dlg.get();
    }
    // What the first tab shows.
    static QStringList shown(const TAdvPIDSet* d) {
        QStringList out;
        for (const QLineEdit* e : {d->llDisp, d->ulDisp, d->PR1Disp, d->PR2Disp, d->FB1Disp, d->FB2Disp, d->FBS1Disp,
                                   d->FBS2Disp})
            out << e->objectName() + "=" + e->text();
        for (const QComboBox* c : {d->ComboBox1, d->PRTBcob, d->FBTBcob, d->ComboBox7})
            out << c->objectName() + "=" + c->currentText();
        for (const QCheckBox* b : {d->f360cb, d->CheckBox4})
            out << b->objectName() + "=" + QString::number(b->isChecked());
        return out;
    }
    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<TAdvPIDSet> dlg;
};

TEST_P(PidVisits, NothingChangesThatThePersonDidNotChange) {
    // The codes of a source that is a terminal (QV7's RR; elsewhere one the
    // lists cannot name) and of the potentiometer.
    const bool qv7 = GetParam().name == std::string("QV7");
    const qint64 terminal = qv7 ? 3 : 0, potentiometer = qv7 ? 5 : 2;
    const struct Held {
        const char* name;
        std::vector<std::pair<const char*, qint64>> values;
    } helds[] = {
        {"PID off", {{"0360", 0}, {"0004", 1}}},
        // PID on, the lines off the limits.
        {"PID on, rising, a terminal",
         {{"0360", 1}, {"0004", terminal}, {"0003", 1}, {"0201", 10}, {"0202", 1234}, {"0203", 85}, {"0204", 5500},
          {"0210", 20}, {"0211", 500}, {"0212", 80}, {"0213", 6055}, {"0012", 6055}, {"0013", 125}}},
        {"PID on, falling, the potentiometer",
         {{"0360", 1}, {"0004", potentiometer}, {"0003", 1}, {"0201", 85}, {"0202", 5500}, {"0203", 10},
          {"0204", 1234}}},
    };
    for (const Held& h : helds)
        for (bool afterSet : {false, true})
            for (const LeaveWay& way : LeaveWays) {
                SCOPED_TRACE(std::string(h.name) + (afterSet ? ", after a Set, " : ", fresh, ") + way.name);
                connectSim();
                platform::IniFile(store::ProductIni).eraseSection("Pid");
                table::Parameters->PIDDataLoad->setChecked(false);
                for (const auto& [com, v] : h.values)
                    if (inv.has(com)) inv.setValue(com, v);
                const std::map<QString, qint64> before = heldBy(inv);
                ScriptedUi ui;
                QStringList first;
                if (afterSet) {
                    TAdvPIDSet* d = open();
                    first = shown(d);
                    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
                    ASSERT_FALSE(d->isVisible());
                }
                for (int visit = 0; visit < 2; ++visit) {
                    SCOPED_TRACE(visit);
                    TAdvPIDSet* d = open();
                    if (first.isEmpty()) first = shown(d);
                    EXPECT_EQ(shown(d), first);
                    way.leave(d);
                    ASSERT_FALSE(d->isVisible());
                }
                ui.verifyDone();
                const std::map<QString, qint64> after = heldBy(inv);
                for (const auto& [com, v] : before)
                    EXPECT_EQ(after.at(com), v) << com.toStdString() << " in " << writes().join(", ").toStdString();
            }
}

INSTANTIATE_TEST_SUITE_P(EveryDemoType, PidVisits, ::testing::ValuesIn(testing_ui::DemoTypes),
                         [](const ::testing::TestParamInfo<testing_ui::DemoType>& i) { return i.param.name; });

}  // namespace
