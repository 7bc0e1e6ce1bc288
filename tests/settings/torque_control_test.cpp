// The torque control dialog and its torque characteristic window on the demo type
// QV7 against the simulated inverter, and the geometry of their pictures.
// QV7: fmod(TBVI..TBRX) 1..4, fmod(P) 0 (so 0420 names the panel 0, the other
// sources 5), the switching function TRQCHG+ 54, inputs F, R, RES, S1..S5, VIA,
// VIB on 0110..0118 and 0108.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "settings/advanced/torque_control_chart.h"
#include "settings/advanced/torque_control_setting.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"
#include "ui/chart_canvas.h"
#include "ui/up_down.h"

using namespace settings;
using namespace testing_ui;
namespace tc = settings::torque_chart;
using terminals::SignalKind;
using ui::MsgIcon;
namespace pt = terminals::chartpt;

namespace {

// ---- Geometry

TEST(TorqueChart, LinesEndAtThePlotsEdgesAndNeverBelowTheInputAxis) {
    constexpr int W = 200, H = 100;
    const float xMax = 0.95f * W, yTop = 0.05f * H;
    struct Case {
        const char* what;
        SignalKind kind;
        double v1, t1, v2, t2;
        QPointF start, end;
    } cases[] = {
        // From the origin to the top right corner of the plot, unclipped.
        {"VI rising", SignalKind::VI, 0, 0, 10, 250, {0, H}, {xMax, yTop}},
        // Falling: its right end lies on the input axis at 5 V.
        {"VI falling", SignalKind::VI, 0, 100, 5, 0, {0, 62}, {xMax / 2, H}},
        // II: 20 mA is the full input scale.
        {"II", SignalKind::II, 4, 0, 20, 250, {0.2 * xMax, H}, {xMax, yTop}},
        // Steep: cut at the top and at the bottom.
        {"RR steep", SignalKind::RR, 4, 0, 6, 250, {0.4 * xMax, H}, {0.6 * xMax, yTop}},
        // RX: the zero in the middle, -10..10 V over the frame.
        {"RX", SignalKind::RX, -10, -250, 10, 250, {0.05 * W, 0.95 * H}, {xMax, yTop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        terminals::TwoPointChart s;
        ASSERT_TRUE(tc::CalcTorqueChart({c.kind, c.v1, c.t1, c.v2, c.t2, W, H}, s));
        ASSERT_TRUE(s.hasLine);
        EXPECT_NEAR(s.point[pt::LineStart].x, c.start.x(), 1e-3);
        EXPECT_NEAR(s.point[pt::LineStart].y, c.start.y(), 1e-3);
        EXPECT_NEAR(s.point[pt::LineEnd].x, c.end.x(), 1e-3);
        EXPECT_NEAR(s.point[pt::LineEnd].y, c.end.y(), 1e-3);
    }
}

TEST(TorqueChart, EqualInputsKeepTheChartAndALevelLineOutsideStaysOnTheFrame) {
    terminals::TwoPointChart s;
    ASSERT_TRUE(tc::CalcTorqueChart({SignalKind::VI, 2, 0, 8, 250, 200, 100}, s));
    const terminals::TwoPointChart before = s;
    EXPECT_FALSE(tc::CalcTorqueChart({SignalKind::VI, 5, 0, 5, 250, 200, 100}, s));
    EXPECT_EQ(s.point, before.point);
    EXPECT_TRUE(s.hasLine);
    // Without keeping: the points move, no line.
    EXPECT_FALSE(tc::CalcTorqueChart({SignalKind::VI, 5, 0, 5, 250, 200, 100}, s, false));
    EXPECT_FALSE(s.hasLine);
    // RX torques of +350 % (the window's spinners reach them) lie above the plot:
    // the level line is held to its top.
    ASSERT_TRUE(tc::CalcTorqueChart({SignalKind::RX, -5, 350, 5, 350, 200, 100}, s));
    EXPECT_FLOAT_EQ(s.point[pt::LineStart].y, 5);
    EXPECT_FLOAT_EQ(s.point[pt::LineEnd].y, 5);
    // A box of no size computes without dividing by it.
    EXPECT_TRUE(tc::CalcTorqueChart({SignalKind::VI, 0, 0, 10, 250, 0, 0}, s));
    EXPECT_FALSE(s.hasLine);
}

TEST(TorqueChart, TheUpperBandLineStopsAtTheLimitLevel) {
    const tc::SpeedLimit g = tc::CalcSpeedLimit(141, 129);
    EXPECT_EQ(g.dx, 14);
    EXPECT_EQ(g.dy, 12);
    EXPECT_EQ(g.limitFrom, QPointF(0, 129));
    EXPECT_EQ(g.limitTo, QPointF(127, 12));
    EXPECT_EQ(g.upperFrom, QPointF(0, 105));
    EXPECT_DOUBLE_EQ(g.upperTo.y(), 12);
    // On the way to (W - dx, -dy): 93 of 117 pixels down.
    EXPECT_NEAR(g.upperTo.x(), 127.0 * 93 / 117, 1e-9);
    EXPECT_EQ(g.lowerTo, QPointF(127, 36));
}

TEST(TorqueChart, LabelBoxesStayInsideTheDiagrams) {
    struct Case {
        int width;
        QSize label;
    } cases[] = {{269, {60, 13}}, {269, {260, 13}}, {120, {200, 13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.width());
        const tc::SyncBias s = tc::CalcSyncBias(c.width, 129, c.label, c.label, c.label);
        const tc::Tension t = tc::CalcTension(c.width, 161, c.label, c.label, c.label, c.label);
        for (const tc::LabelBox& b : {s.reference, t.gain, t.reference, t.tension}) {
            EXPECT_GE(b.left, 1);
            EXPECT_DOUBLE_EQ(b.right - b.left, c.label.width() + 8);
        }
        for (const tc::LabelBox& b : {s.command, t.command}) EXPECT_LE(b.right, c.width - 1 + 1e-9);
        // The labels sit 4 pixels inside their boxes.
        EXPECT_DOUBLE_EQ(s.label5.x(), s.reference.left + 4);
        EXPECT_DOUBLE_EQ(t.label13.x(), t.command.left + 4);
    }
    // A short label keeps its box centred on its place.
    const tc::SyncBias s = tc::CalcSyncBias(269, 129, {40, 13}, {40, 13}, {40, 13});
    EXPECT_DOUBLE_EQ(s.command.right, 269 - 33 + 24);
    EXPECT_DOUBLE_EQ((s.bias.left + s.bias.right) / 2, 4 * 33);
}

// The tension diagram's label boxes keep clear of the junctions their lines run
// into, for labels as wide as the room allows, at every width the box may have.
TEST(TorqueChart, TensionLabelsAsWideAsTheirRoomKeepClearOfTheJunctions) {
    for (int width : {285, 240, 330}) {
        SCOPED_TRACE(width);
        const tc::TensionRoom room = tc::TensionLabelRoom(width);
        const QSize left(room.left, 13), command(room.command, 13);
        const tc::Tension t = tc::CalcTension(width, 161, left, left, left, command);
        const double multiplyLeft = t.multiply.centre.x() - t.multiply.rx;
        const double sumRight = t.sum.centre.x() + t.sum.rx;
        for (const tc::LabelBox& b : {t.gain, t.reference}) EXPECT_LE(b.right, multiplyLeft - 4);
        EXPECT_LE(t.tension.right, t.sum.centre.x() - t.sum.rx - 4);
        EXPECT_GE(t.command.left, sumRight + t.dx / 2.0);
        EXPECT_LE(t.command.right, width - 1);
    }
}
// ---- The dialog against the simulated inverter

constexpr int TrqChg = 54;

class TorqueControl : public TerminalDialogTest<TAdvTrqSet> {
protected:
    void SetUp() override {
        TerminalDialogTest::SetUp();
        TrqSetPage = 1;
    }
    // The simulator with every terminal "Not used", then the values given.
    void start(std::initializer_list<std::pair<const char*, int>> values = {}) {
        TerminalDialogTest::start();
        for (const auto& [com, v] : values) inv.setValue(com, v);
    }
    void setClick() {
        ScriptedUi ui;
        if (dlg->f420cb->isChecked()) ui.expectBox(store::Msg(68), MsgIcon::Warning);
        dlg->BtnSet->click();
        ui.verifyDone();
    }
    void choose(const QString& name) { TerminalDialogTest::choose(dlg->ComboBox1, name); }
};

TEST_F(TorqueControl, ControlModesShowAndSetWritesThemWithMessage68OnlyUnderTorqueControl) {
    struct Case {
        int mode;
        bool torque, pg;
        QStringList written;
    } cases[] = {
        {7, true, false, {"W 0015=7", "W 0420=3"}},
        {8, true, true, {"W 0015=8", "W 0420=3"}},
        // Another mode: shown off, kept by Set.
        {3, false, false, {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        inv.setValue("0015", c.mode);
        inv.setValue("0420", 3);  // RR
        open();
        EXPECT_EQ(dlg->f420cb->isChecked(), c.torque);
        EXPECT_EQ(dlg->RadioButton2->isChecked(), c.pg);
        EXPECT_TRUE(dlg->RadioButton16->isChecked());
        EXPECT_EQ(dlg->Button2->isEnabled(), c.torque);
        EXPECT_FALSE(dlg->f725Disp->isEnabled());
        EXPECT_EQ(dlg->PaintBox1->isEnabled(), c.torque);
        setClick();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(writes(), c.written);
        EXPECT_EQ(inv.value("0015"), c.mode);
    }
    // Switching torque control off writes 0015 = 0 and nothing else.
    inv.setValue("0015", 7);
    open();
    dlg->f420cb->click();
    setClick();
    EXPECT_EQ(writes(), QStringList{"W 0015=0"});
}

TEST_F(TorqueControl, SetWritesEveryGroupInItsOrder) {
    start({{"0015", 7}, {"0420", 0}, {"0725", 1235}, {"0430", 5}, {"0431", 1500}, {"0432", 250}, {"0433", 5},
           {"0425", 5}, {"0426", 4000}, {"0427", 5}, {"0428", 3000}, {"0422", 5}, {"0726", 12},
           {"0423", 5}, {"0727", 40}, {"0424", 5}, {"0728", 800}, {InputParams[S2], TrqChg}});
    open();
    EXPECT_TRUE(dlg->RadioButton3->isChecked());
    EXPECT_EQ(dlg->f725Disp->text(), "123.5");
    EXPECT_TRUE(dlg->f725Disp->isEnabled());
    EXPECT_FALSE(dlg->Button2->isEnabled());
    EXPECT_FALSE(dlg->PaintBox1->isEnabled());
    EXPECT_EQ(dlg->ComboBox1->currentText(), "S2");
    EXPECT_EQ(dlg->f433Disp->text(), "0.5");
    EXPECT_EQ(dlg->f433ud->position(), 5);
    EXPECT_EQ(dlg->f726Disp->text(), "12");
    EXPECT_EQ(dlg->f726ud->position(), 262);
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->f431Disp, dlg->f432Disp, dlg->f433Disp, dlg->f426Disp,
                                                      dlg->f428Disp, dlg->f726Disp, dlg->f727Disp, dlg->f728Disp})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    enter(dlg->f431Disp, "20");
    setClick();
    EXPECT_EQ(writes(), (QStringList{"W 0015=7", "W 0114=54", "W 0420=0", "W 0725=1235", "W 0430=5", "W 0431=2000",
                                     "W 0432=250", "W 0433=5", "W 0425=5", "W 0426=4000", "W 0427=5", "W 0428=3000",
                                     "W 0422=5", "W 0726=12", "W 0423=5", "W 0727=40", "W 0424=5", "W 0728=800"}));
}

TEST_F(TorqueControl, TorqueControlOffDisablesEveryTabAndOnBringsBackWhatTheTypeHas) {
    start({{"0015", 7}, {"0420", 1}, {"0430", 5}, {"0422", 1}});
    open();
    QList<QWidget*> all;
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->isEnabled() && !w->isHidden() && !qobject_cast<ui::UpDown*>(w->parentWidget()) &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<ui::UpDown*>(w)))
            all << w;
    EXPECT_TRUE(all.contains(dlg->f431Disp));
    EXPECT_TRUE(all.contains(dlg->RadioButton23));
    EXPECT_FALSE(dlg->f726Disp->isEnabled());  // VI chosen, not the panel
    dlg->f420cb->click();
    for (QWidget* w : all)
        EXPECT_EQ(w->isEnabled(), w == dlg->f420cb || w == dlg->BtnSet) << w->objectName().toStdString();
    // The groups stay off while their boxes are ticked.
    EXPECT_TRUE(dlg->f430cb->isChecked());
    dlg->f420cb->click();
    for (QWidget* w : all) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // A group's box off and on: the panel value only with the panel chosen.
    dlg->f422cb->click();
    EXPECT_FALSE(dlg->RadioButton23->isEnabled() || dlg->RadioButton27->isEnabled());
    dlg->f422cb->click();
    EXPECT_TRUE(dlg->RadioButton27->isEnabled());
    EXPECT_FALSE(dlg->f726Disp->isEnabled());
    dlg->RadioButton27->click();
    EXPECT_TRUE(dlg->f726Disp->isEnabled());
}

TEST_F(TorqueControl, BiasesSpanMinus250To250OnTheirUpDowns) {
    start({{"0015", 7}, {"0422", 5}, {"0726", -30}, {"0430", 5}});
    open();
    EXPECT_EQ(dlg->f726Disp->text(), "-30");
    EXPECT_EQ(dlg->f726ud->position(), 220);
    enter(dlg->f726Disp, "-12.5");
    EXPECT_EQ(dlg->f726ud->position(), 237);
    EXPECT_EQ(dlg->f726Disp->text(), "-13.0");
    dlg->f726ud->setPosition(0);
    EXPECT_EQ(dlg->f726Disp->text(), "-250.0");
    dlg->f726ud->setPosition(500);
    EXPECT_EQ(dlg->f726Disp->text(), "250.0");
    // The recovery time: 0..25 on its up-down is 0.0..2.5 s.
    dlg->f433ud->setPosition(0);
    EXPECT_EQ(dlg->f433Disp->text(), "0.0");
    dlg->f433ud->setPosition(25);
    EXPECT_EQ(dlg->f433Disp->text(), "2.5");
    // The group's path into the junction turns red while its controls have the focus.
    dlg->PageControl1->setCurrentWidget(dlg->TabSheet4);
    dlg->RadioButton27->setFocus();
    const auto redPixels = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    EXPECT_GT(redPixels(dlg->PaintBox3->renderToImage()), 20);
    enter(dlg->f726Disp, "-30");
    EXPECT_EQ(redPixels(dlg->PaintBox3->renderToImage()), 0);
    setClick();
    EXPECT_TRUE(writes().contains("W 0726=-30") || writes().contains("W 0726=65506")) << writes().join(", ").toStdString();
    EXPECT_EQ(qint16(inv.value("0726")), -30);
}

TEST_F(TorqueControl, ARejectedEntryStopsSetBeforeAnyWrite) {
    start({{"0015", 7}, {"0430", 5}});
    open();
    dlg->f432Disp->setText("x");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        dlg->BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(writes(), QStringList());
}

TEST_F(TorqueControl, AbsentParametersShowTheirDefaultsAndAreNotWritten) {
    for (const char* p : {"0433", "0426", "0728", "0201"}) dropParameter(p);
    start({{"0015", 7}, {"0420", 3}, {"0430", 5}, {"0425", 5}, {"0424", 5}});
    open();
    EXPECT_EQ(dlg->f433Disp->text(), "0.2");
    EXPECT_FALSE(dlg->f433Disp->isEnabled());
    EXPECT_EQ(dlg->f426Disp->text(), "80.0");
    EXPECT_EQ(dlg->f728Disp->text(), "100.0");
    EXPECT_FALSE(dlg->f426Disp->isEnabled() || dlg->f728Disp->isEnabled());
    EXPECT_EQ(dlg->f201Copy->text(), "0.0");
    EXPECT_EQ(dlg->f203Copy->text(), "100.0");
    // Without 0201 no group offers VI or II.
    for (const auto& g : dlg->Groups) {
        EXPECT_FALSE(g.buttons[0]->isEnabled() || g.buttons[1]->isEnabled()) << g.check->objectName().toStdString();
        EXPECT_EQ(g.buttons[2]->isEnabled(), g.check->isChecked()) << g.check->objectName().toStdString();
    }
    EXPECT_FALSE(dlg->RadioButton14->isEnabled() || dlg->RadioButton15->isEnabled());
    setClick();
    EXPECT_EQ(writes(), (QStringList{"W 0015=7", "W 0420=3", "W 0430=5", "W 0431=0", "W 0432=0", "W 0425=5",
                                     "W 0424=5"}));
}

TEST_F(TorqueControl, TheSwitchingTerminalIsFoundOnRowZeroAndChosenAsAPersonWould) {
    start({{"0015", 7}, {InputParams[F], TrqChg}});
    open();
    EXPECT_EQ(dlg->ComboBox1->currentText(), "F");
    EXPECT_EQ(dlg->TRQCHGud->position(), TrqChg);

    // No terminal holds it: the placeholder, and no terminal write.
    inv.setValue(InputParams[F], 4);
    inv.setValue(InputParams[S1], 24);  // free run: taking it over asks
    open();
    EXPECT_EQ(dlg->ComboBox1->currentText(), store::MsgNoMatch);
    EXPECT_EQ(dlg->TRQCHGud->position(), 999);
    {
        // Cancel keeps no terminal.
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("S1", ui::MsgResult::Cancel));
        choose("S1");
        ui.verifyDone();
    }
    EXPECT_EQ(dlg->ComboBox1->currentIndex(), -1);
    {
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("S1"));
        choose("S1");
        ui.verifyDone();
    }
    EXPECT_EQ(dlg->ComboBox1->currentText(), "S1");
    // An activation (back from the window) drops the choice not yet set.
    dlg->FormActivate();
    EXPECT_EQ(dlg->ComboBox1->currentText(), store::MsgNoMatch);
    {
        ScriptedUi ui;
        ui.expectBox(reassignQuestion("S1"));
        choose("S1");
        ui.verifyDone();
    }
    setClick();
    EXPECT_EQ(writes(), (QStringList{"W 0015=7", "W 0113=54", "W 0420=3"}));
}

TEST_F(TorqueControl, TrqSetPageChoosesTheFirstTab) {
    start();
    for (auto [page, tab] : {std::pair{3, "TabSheet4"}, std::pair{0, "TabSheet1"}, std::pair{5, "TabSheet1"}}) {
        TrqSetPage = page;
        open();
        EXPECT_EQ(dlg->PageControl1->currentWidget()->objectName(), tab) << page;
    }
}

// On the tension tab a label too long for its place is broken into lines: every
// box stays clear of its junction and every label shows its whole text.
TEST_F(TorqueControl, TensionLabelsBreakIntoLinesRatherThanTouchTheirJunction) {
    start();
    open();
    dlg->PageControl1->setCurrentWidget(dlg->TabSheet2);
    dlg->PaintBox4->grab();  // the diagram is laid out as it is painted
    const tc::Tension& t = dlg->TensionChart;
    const double multiplyLeft = t.multiply.centre.x() - t.multiply.rx;
    EXPECT_LE(t.gain.right, multiplyLeft - 4);
    EXPECT_LE(t.reference.right, multiplyLeft - 4);
    EXPECT_GE(t.command.left, t.sum.centre.x() + t.sum.rx + t.dx / 2.0);
    const QLabel* labels[] = {dlg->Label10, dlg->Label11, dlg->Label12, dlg->Label13};
    const tc::LabelBox boxes[] = {t.gain, t.reference, t.tension, t.command};
    bool wrapped = false;
    for (int i = 0; i < 4; ++i) {
        const QLabel* l = labels[i];
        SCOPED_TRACE(l->text().toStdString());
        const QRect in(l->pos() - dlg->PaintBox4->pos(), l->size());
        EXPECT_GE(in.left(), boxes[i].left);
        EXPECT_LE(in.left() + in.width(), boxes[i].right);
        EXPECT_GE(in.top(), boxes[i].top);
        EXPECT_LE(in.top() + in.height(), boxes[i].bottom);
        // Nothing cut: the label is as tall as its lines need.
        EXPECT_GE(l->height(), l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height());
        wrapped = wrapped || l->wordWrap();
    }
    EXPECT_TRUE(wrapped) << "the fixture's labels are meant to be too long for one line";
}

// ---- The torque characteristic window

TEST_F(TorqueControl, TheWindowSetsTheFourPointsAndTheDialogsCopiesAndPicture) {
    start({{"0015", 7}, {"0420", 1}, {"0201", 0}, {"0203", 100}, {"0205", 0}, {"0206", 1000}});
    open();
    dlg->Button2->click();
    TTbFuncSetT* w = dlg->CharacteristicWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(besideProblems(w, dlg.get()), "");
    EXPECT_TRUE(dlg->PSetVsbl->isChecked());
    // One window only.
    dlg->Button2->click();
    EXPECT_EQ(dlg->CharacteristicWindow(), w);
    EXPECT_EQ(w->Label42->text(), dlg->RadioButton14->text());
    EXPECT_EQ(w->P2SetDisp->text(), "10.0");
    EXPECT_EQ(w->P2TrqDisp->text(), "100.0");
    EXPECT_EQ(w->Label20->text(), "10(V)");
    inv.clearLog();
    enter(w->P2TrqDisp, "250");
    enter(w->P1TrqDisp, "100");
    enter(w->P2SetDisp, "5");
    EXPECT_EQ(w->P2Setud->position(), 50);
    const QImage before = dlg->PaintBox1->renderToImage();
    w->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0201=0", "W 0203=50", "W 0205=1000", "W 0206=2500"}));
    EXPECT_EQ(dlg->f203Copy->text(), "50.0");
    EXPECT_EQ(dlg->f205Copy->text(), "100.0");
    EXPECT_EQ(dlg->f206Copy->text(), "250.0");
    EXPECT_NE(dlg->PaintBox1->renderToImage(), before);
    QApplication::processEvents();
    EXPECT_EQ(dlg->CharacteristicWindow(), nullptr);
    EXPECT_FALSE(dlg->PSetVsbl->isChecked());
    // The next click opens a fresh window.
    dlg->Button2->click();
    EXPECT_NE(dlg->CharacteristicWindow(), nullptr);
    EXPECT_EQ(dlg->CharacteristicWindow()->P2SetDisp->text(), "5.0");
}

TEST_F(TorqueControl, TheWindowsChartFollowsItsEditsAndRefusesEqualInputs) {
    start({{"0015", 7}, {"0420", 1}, {"0201", 0}, {"0203", 100}, {"0205", 1000}, {"0206", 0}});
    open();
    dlg->Button2->click();
    TTbFuncSetT* w = dlg->CharacteristicWindow();
    ASSERT_NE(w, nullptr);
    // (0 V, 100 %) to (5 V, 0 %): the right end on the input axis at 5 V.
    enter(w->P2SetDisp, "5");
    const float W = w->PaintBox1->width(), H = w->PaintBox1->height();
    EXPECT_NEAR(w->Chart.point[pt::LineEnd].x, 0.95f * W * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(w->Chart.point[pt::LineEnd].y, H);
    const terminals::TwoPointChart before = w->Chart;
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(52), MsgIcon::Error);
        enter(w->P1SetDisp, "5");
        ui.verifyDone();
    }
    EXPECT_EQ(w->Chart.point, before.point);
    // A resize recomputes without the box.
    w->resize(w->width() + 40, w->height() + 20);
    // Entering a torque edit marks its value red.
    QApplication::setActiveWindow(w);
    w->P2TrqDisp->setFocus();
    EXPECT_EQ(w->PaintBox1->overlayCount(), 1);
}

TEST_F(TorqueControl, TheWindowOnRxSpansMinus10To10VoltsAndClosesWithTheDialog) {
    start({{"0015", 8}, {"0420", 4}});
    open();
    dlg->Button2->click();
    TTbFuncSetT* w = dlg->CharacteristicWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->InputKind, 3);
    EXPECT_TRUE(w->Label19->isVisibleTo(w));
    w->P1Setud->setPosition(0);
    EXPECT_EQ(w->P1SetDisp->text(), "-10.0");
    w->P1Setud->setPosition(200);
    EXPECT_EQ(w->P1SetDisp->text(), "10.0");
    w->P1Trqud->setPosition(0);
    EXPECT_EQ(w->P1TrqDisp->text(), "-250.0");
    w->P1Trqud->setPosition(600);
    EXPECT_EQ(w->P1TrqDisp->text(), "350.0");
    // Whatever the window holds, the dialog's close takes it along.
    w->P2TrqDisp->setText("x");
    inv.clearLog();
    dlg->close();
    QApplication::processEvents();
    EXPECT_EQ(dlg->CharacteristicWindow(), nullptr);
    EXPECT_FALSE(dlg->PSetVsbl->isChecked());
    EXPECT_EQ(writes(), QStringList());
}

}  // namespace
