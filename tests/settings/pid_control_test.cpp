// The PID control dialog against the simulated inverter on the demo type QV7:
// fmod(P) 0, fmod(V) 5, the inputs VI, II, RR, RX on the codes 1 to 4 (VI and
// II on the terminal VIA, RR on VIB, whose modes 0109 holds), 0360 holding the
// feedback input's code. Frequencies in 0.01 Hz, the input points in %.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/pid_diagram.h"
#include "settings/advanced/pid_setting.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/data_form.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;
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

class Pid : public LinkedForms {
protected:
    Pid() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        terminals::ResetTerminalState();
        table::InputErrorFlag = table::SetDoneFlag = false;
        PIDSetPage = 1;
    }
    void TearDown() override {
        if (dlg) dlg->hide();
        dlg.reset();
        terminals::TbFuncSet = nullptr;
        tb.reset();
        terminals::ResetTerminalState();
        LinkedForms::TearDown();
    }
    // The simulator with PID off, the panel as the source, UL 60, LL 0, FH 80.
    void start(std::initializer_list<std::pair<const char*, int>> values = {}) {
        connectSim();
        for (const auto& [com, v] : std::initializer_list<std::pair<const char*, int>>{
                 {"0360", 0}, {"0004", 0}, {"0003", 0}, {"0011", 8000}, {"0012", 6000}, {"0013", 0},
                 {"0109", 0}, {"0201", 0}, {"0202", 0}, {"0203", 100}, {"0204", 6000}})
            inv.setValue(com, v);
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
    static void enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void choose(QComboBox* c, const QString& text) {
        const int item = c->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        c->setCurrentIndex(item);
        emit c->activated(item);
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

    std::unique_ptr<terminals::TTbFuncSet> tb;
    std::unique_ptr<TAdvPIDSet> dlg;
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

TEST_F(Pid, TheFeedbackCodeDecodesWithTheReverseCondition) {
    struct Case {
        int f0360, f0202, f0204;
        QString fb2;
        int item;
        bool on, reverse;
    } cases[] = {
        {1, 0, 6000, "10.0", 0, true, false},    // VI rising
        {1, 6000, 0, "10.0", 0, true, true},     // VI falling, feedback rising: reverse
        {1, 6000, 0, "0.0", 0, true, false},     // falling, but no rising feedback values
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
    start({{"0360", 1}});
    platform::IniFile ini(store::ProductIni);
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PrAdj1", "10100"}, {"PrAdj1D", "10.0"}, {"PrAdj2", "10500"}, {"PrAdj2D", "50.0"},
             {"FbAdj1", "10123"}, {"FbAdj1D", "12.3"}, {"FbAdj2", "99999"}, {"FbAdj2D", "abc"},
             {"PrAdjUnit", "1"}, {"PrAdjUnitTxt", "kPa"}, {"FbInTB", "7"}, {"PrTyp", "0"}, {"FbSRev", "1"}})
        ini.writeString("Pid", k, v);
    auto* d = open();
    EXPECT_EQ(d->PR2Disp->text(), "0.0");
    EXPECT_EQ(d->FB1ud->position(), 10000);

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

}  // namespace
