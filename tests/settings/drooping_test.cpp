// The drooping dialog on the demo type QV7 (Pt(Drp) = 10, 0412 in kW with two
// decimals) against the simulated inverter, and its picture's geometry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/drooping_chart.h"
#include "settings/advanced/drooping_setting.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;
namespace dc = settings::drooping_chart;
using ui::MsgIcon;

namespace {

// A picture 400 wide and 100 high puts the centre at (200, 50). A level lies gain % of 0.45 H from
// the middle, so gain 50 gives 50 ± 22.5, and a frequency lies f / 320 of the half width to either
// side, so 60 Hz gives 200 ± 37.5.
TEST(DroopingChart, LevelsAndFrequenciesFollowGainAndHertz) {
    struct Case {
        double gain, f1, f2;
        double y1, y2, xL1, xR1, xL2, xR2;
    } cases[] = {
        // Gain 0: the characteristic lies on the horizontal axis.
        {0, 60, 120, 50, 50, 162.5, 237.5, 125, 275},
        // Gain 100 reaches the guides at 95 % and 5 %.
        {100, 0, 320, 95, 5, 200, 200, 0, 400},
        // 160 Hz is a quarter of the width from the centre.
        {50, 160, 160, 72.5, 27.5, 100, 300, 100, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gain << " " << c.f1 << " " << c.f2);
        const dc::Geometry g = dc::Calc(c.gain, c.f1, c.f2, 400, 100);
        EXPECT_DOUBLE_EQ(g.y1, c.y1);
        EXPECT_DOUBLE_EQ(g.y2, c.y2);
        EXPECT_DOUBLE_EQ(g.xL1, c.xL1);
        EXPECT_DOUBLE_EQ(g.xR1, c.xR1);
        EXPECT_DOUBLE_EQ(g.xL2, c.xL2);
        EXPECT_DOUBLE_EQ(g.xR2, c.xR2);
        // The line spans the full width, starting on level y1 at the left edge and ending on y2 at
        // the right.
        EXPECT_EQ(g.line.front(), QPointF(0, c.y1));
        EXPECT_EQ(g.line.back(), QPointF(400, c.y2));
    }
}

TEST(DroopingChart, FullGainOverTheWholeRangeIsOneStraightLine) {
    const dc::Geometry g = dc::Calc(100, 0, 320, 300, 200);
    // From (0, 0.95 H) through the centre to (W, 0.05 H): every point on the line.
    for (const QPointF& p : g.line) EXPECT_NEAR(p.y(), 190 - p.x() * 180 / 300, 1e-9) << p.x();
    // A first frequency of 0 leaves no width between xL1 and xR1, so the two middle points meet in
    // the centre.
    EXPECT_EQ(g.line[2], QPointF(150, 100));
    EXPECT_EQ(g.line[3], QPointF(150, 100));
}

// The band is a percentage of the rated torque, watts over the synchronous angular speed. 4 poles
// at 50 Hz turn at 1500 rpm or 157.08 rad/s, so 37000 W give 235.55 Nm and 10 % of that is 23.55.
// A band of 0 is a valid result, while 0 poles or 0 Hz leave no speed to divide by.
TEST(DroopingChart, BandInNewtonMetresUsesPiAndRefusesAZeroDivisor) {
    struct Case {
        double watts, poles, hz, band;
        const char* shown;
    } cases[] = {
        {37000, 4, 50, 10, "23.55"},
        {400, 4, 60, 10, "0.21"},
        {400, 0, 60, 10, "Err."},
        {400, 4, 0, 10, "Err."},
        {400, 4, 60, 0, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(dc::BandText(c.watts, c.poles, c.hz, c.band), c.shown) << c.watts;
}

// The online tests call connectSim, then setAll, then open: the dialog takes its values when it
// opens, so the inverter must hold them by then.
class Drooping : public LinkedForms {
protected:
    Drooping() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    std::unique_ptr<TAdvDrpSet> open() {
        auto d = std::make_unique<TAdvDrpSet>();
        d->show();
        QApplication::setActiveWindow(d.get());
        // Drops the requests made while opening, so that writes() holds just what the test's own
        // steps cause.
        inv.clearLog();
        return d;
    }
    // Drooping on, gain 25 %, band 10 %, 30 and 90 Hz, a 4-pole 37 kW motor at 50 Hz.
    void setAll(int f0015 = 10) {
        // Raw values as the inverter stores them: 250 is 25.0 %, 3000 is 30.00 Hz and 3700 is
        // 37.00 kW. The default 10 in 0015 equals Pt(Drp) and so means drooping; another number
        // stands for another control mode.
        const std::pair<const char*, int> values[] = {{"0015", f0015}, {"0320", 250}, {"0323", 100}, {"0321", 3000},
                                                      {"0322", 9000}, {"0411", 4},    {"0412", 3700}, {"0014", 5000}};
        for (const auto& [com, v] : values) inv.setValue(com, v);
    }
};

TEST_F(Drooping, ShowsTheValuesAndSetWritesThemInItsOrder) {
    connectSim();
    setAll();
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Drooping control setting");
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->f320Disp->text(), "25.0");
    EXPECT_EQ(d->f323Disp->text(), "10.0");
    EXPECT_EQ(d->f321Disp->text(), "30.00");
    EXPECT_EQ(d->f322Disp->text(), "90.00");
    EXPECT_EQ(d->f321ud->position(), 30);
    // The edit shows watts although 0412 is kept in kW: 3700 is 37.00 kW, hence 37000.0.
    EXPECT_EQ(d->f412Disp->text(), "37000.0");
    EXPECT_EQ(d->Label4->text(), "23.55");
    for (QWidget* w : std::initializer_list<QWidget*>{d->f320Disp, d->f323Disp, d->f321Disp, d->f322Disp, d->Label4})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    enter(d->f323Disp, "20");
    // Calculated afresh from the unrounded torque: 20 % of 235.549 is 47.11, where doubling the
    // shown 23.55 would give 47.10.
    EXPECT_EQ(d->Label4->text(), "47.11");
    enter(d->f320Disp, "50");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    // The control mode goes last, after the values it works with. The two untouched frequencies
    // are written too; the motor's 0411, 0412 and 0014 only feed the band and are not.
    EXPECT_EQ(writes(), (QStringList{"W 0320=500", "W 0323=200", "W 0321=3000", "W 0322=9000", "W 0015=10"}));
}

// An unticked box has two meanings: left alone it keeps whatever mode 0015 holds, and only
// unticking it by hand writes 0.
TEST_F(Drooping, AnotherControlModeIsUntickedAndSurvivesSet) {
    connectSim();
    setAll(11);  // Pt(Drp) + 1
    auto d = open();
    EXPECT_TRUE(d->CheckBox1->isEnabled());
    EXPECT_FALSE(d->CheckBox1->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{d->f320Disp, d->f320ud, d->f323Disp, d->f321Disp, d->f322Disp,
                                                      d->Label1, d->Label4})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(inv.value("0015"), 11);

    // Ticking it switches to drooping; unticking a ticked box switches it off.
    d = open();
    d->CheckBox1->click();
    EXPECT_TRUE(d->f320Disp->isEnabled());
    d->BtnSet->click();
    // Ticking is enough to have all four values written, though none was edited, and 0015 goes
    // from 11 to 10.
    EXPECT_EQ(writes(), (QStringList{"W 0320=250", "W 0323=100", "W 0321=3000", "W 0322=9000", "W 0015=10"}));
    d = open();
    d->CheckBox1->click();
    d->BtnSet->click();
    // The Set before left 0015 at 10, so this dialog opened ticked. Switching off writes the mode
    // alone and leaves the drooping values as they are.
    EXPECT_EQ(writes(), QStringList{"W 0015=0"});
}

// With Pt(Drp) at 999 the box is disabled, and the 10 that setAll puts in 0015 no longer ticks it.
// Set must then leave 0015 alone as well.
TEST_F(Drooping, ATypeWithoutDroopingDisablesEverything) {
    platform::IniFile(store::TypeIni).writeString("Parameter Info", "Pt(Drp)", "999");
    connectSim();
    setAll();
    auto d = open();
    EXPECT_FALSE(d->CheckBox1->isEnabled());
    EXPECT_FALSE(d->CheckBox1->isChecked());
    EXPECT_FALSE(d->f320Disp->isEnabled() || d->f321Disp->isEnabled() || d->f322Disp->isEnabled() ||
                 d->f323Disp->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes(), QStringList());
}

TEST_F(Drooping, ARejectedEntryStopsSetBeforeAnyWrite) {
    connectSim();
    setAll();
    auto d = open();
    // setText changes the text without the edit being left, so the entry is first checked by Set
    // itself.
    d->f321Disp->setText("x");  // typed, not yet left
    d->f322Disp->setText("400");
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(10), MsgIcon::Error);
        d->BtnSet->click();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(writes(), QStringList());
    // The picture keeps the last accepted frequency meanwhile.
    d->PaintBox1->renderToImage();
    // 30 Hz is the value read on opening; the refused "x" has not moved the vertical.
    EXPECT_DOUBLE_EQ(d->Chart.xL1, d->Chart.cx - d->Chart.cx * 30 / 320);
}

TEST_F(Drooping, EnteringTheFirstFrequencyDrawsItsVerticalsRed) {
    auto d = open();  // offline: the store's values
    d->CheckBox1->click();
    // 160 Hz is half of 320, which puts the verticals at a quarter and three quarters of the
    // width.
    enter(d->f321Disp, "160");
    // Setting the focus on an edit that already has it raises no focus event, so it is moved away
    // first.
    d->BtnSet->setFocus();
    d->f321Disp->setFocus();
    const QImage img = d->PaintBox1->renderToImage();
    const int w = d->PaintBox1->width(), h = d->PaintBox1->height();
    // Dotted: some pixels of each column are red, none beside them.
    const auto redIn = [&img, h](int x) {
        int n = 0;
        for (int y = 0; y < h; ++y) n += img.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    EXPECT_GT(redIn(w / 4), h / 4);
    EXPECT_GT(redIn(3 * w / 4), h / 4);
    EXPECT_EQ(redIn(w / 4 + 2), 0);
    // The band edit draws nothing red.
    d->f323Disp->setFocus();
    EXPECT_EQ(d->PaintBox1->overlayCount(), 0);
}

}  // namespace
