// The over-ride dialog on the demo type QV7 (panel 0, volume 5, terminals VI 1,
// II 2, RR 3, RX 4) against the simulated inverter, and its chart's geometry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <QTest>

#include "platform/ini_file.h"
#include "settings/advanced/override_chart.h"
#include "settings/advanced/override_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/linked_forms.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;
namespace oc = settings::override_chart;
using ui::MsgIcon;

namespace {

// Checks the over-ride chart and its dialog at two levels. The chart tests feed fixed inputs to
// Calc and compare the resulting line ends as whole pixels through px, or paint them with Draw and
// sample single pixels. The dialog tests store parameter values in the simulated inverter before
// open(), because the widgets take their state from what was read, then operate the widgets and
// compare the write log after BtnSet. The last test joins both levels: it checks the chart that
// the dialog itself computed from the parameters, at the size the pixel numbers were worked out
// for.
QPoint px(QPointF p) { return {ui::chart::toPixel(p.x()), ui::chart::toPixel(p.y())}; }

// The expected pixels follow from the inputs. In the first case the base line spans 187 pixels
// across and 108 up. Adding 0.2 of full scale lifts the start by about 21.6 pixels, from 113 to
// 91, and the top is met at 80 % of the width, at 149. With M = 20 the slope grows by 1.2, so the
// top is met at 0.8 / 1.2 of the width, at 124.
TEST(OverrideChart, LinesAtTheDesignSize) {
    struct Case {
        const char* name;
        oc::Inputs in;
        // mulS and mulE stay empty in the cases without multiplication, so they hold no
        // expectation there.
        QPoint baseS, baseE, addS, addE, mulS, mulE;
    } cases[] = {
        {"panel, addition", {0, 0, 100, 60, false, 60, 0.2, 0, true, false, 197, 113},
         {0, 113}, {187, 5}, {0, 91}, {149, 5}, {}, {}},
        {"panel, both, M = 20", {0, 0, 100, 60, false, 60, 0.2, 20, true, true, 197, 113},
         {0, 113}, {187, 5}, {0, 91}, {149, 5}, {0, 91}, {124, 5}},
        {"RX, addition", {-100, -60, 100, 60, true, 60, 0.2, 0, true, false, 197, 113},
         {9, 107}, {187, 5}, {9, 97}, {169, 5}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oc::Geometry g = oc::Calc(c.in);
        EXPECT_EQ(px(g.lines[oc::Base].s), c.baseS);
        EXPECT_EQ(px(g.lines[oc::Base].e), c.baseE);
        EXPECT_EQ(px(g.lines[oc::Addition].s), c.addS);
        EXPECT_EQ(px(g.lines[oc::Addition].e), c.addE);
        // Compared only with the multiplication on; otherwise the default points of the table
        // would be taken for expected values.
        if (c.in.mulOn) {
            EXPECT_EQ(px(g.lines[oc::Multiplication].s), c.mulS);
            EXPECT_EQ(px(g.lines[oc::Multiplication].e), c.mulE);
        }
    }
}

// The lines drawn: the addition solid and 2 pixels wide, held along the top to
// the right limit; with both on, only the multiplication line is held.
TEST(OverrideChart, TheLineEndingOnTheTopIsHeldThere) {
    // The image is not filled before painting and QImage leaves its pixels undefined, so the
    // colors sampled below have to come from Draw itself, background and guides included.
    const auto render = [](const oc::Inputs& in) {
        QImage img(in.width, in.height, QImage::Format_RGB32);
        QPainter painter(&img);
        ui::ChartPainter p(painter, img.size());
        oc::Draw(p, oc::Calc(in));
        return img;
    };
    const QColor black(0, 0, 0), silver(192, 192, 192);
    const QImage add = render({0, 0, 100, 60, false, 60, 0.2, 0, true, false, 197, 113});
    EXPECT_EQ(add.pixelColor(170, 5), black);  // along the top, past the addition's end
    // A point on the right limit but below the top: the held line runs along the top and does not
    // turn down over the guide.
    EXPECT_EQ(add.pixelColor(187, 60), silver);
    const QImage both = render({0, 0, 100, 60, false, 60, 0.2, 20, true, true, 197, 113});
    // At x = 140 the multiplication line has already met the top (at 124), while the addition is
    // still several pixels below it (it arrives at 149). Black in row 5 can therefore only be the
    // held part of the multiplication.
    EXPECT_EQ(both.pixelColor(140, 5), black);  // the multiplication's held line
    const QImage none = render({0, 0, 100, 60, false, 60, 0, 0, false, false, 197, 113});
    EXPECT_EQ(none.pixelColor(170, 5), silver);  // only the guides there
}

TEST(OverrideChart, DegenerateInputsDrawWithoutFailing) {
    // Each row takes away something the geometry could divide by: the distance between the input
    // points, the slope of the line, the maximum frequency, or the size of the box.
    const oc::Inputs cases[] = {
        {50, 10, 50, 50, false, 60, 0.2, 20, true, true, 197, 113},  // equal input points: vertical
        {0, 30, 100, 30, false, 60, 0.2, 20, true, true, 197, 113},  // level line
        {0, 0, 100, 60, false, 0, 0.2, 20, true, true, 197, 113},    // no maximum frequency
        {-100, -60, 100, 60, true, 60, 0.2, 20, true, true, 0, 0},   // no box
    };
    for (const oc::Inputs& in : cases) {
        const oc::Geometry g = oc::Calc(in);
        // The last case has a box of 0 by 0. A QImage of that size is null and cannot be painted
        // on, so the image is at least one pixel each way while Calc still gets the zero.
        QImage img(std::max(1, in.width), std::max(1, in.height), QImage::Format_RGB32);
        QPainter painter(&img);
        ui::ChartPainter p(painter, img.size());
        oc::Draw(p, g);
        oc::DrawHighlight(p, g, oc::Multiplication);
        // A division by zero would show up here as infinity or NaN, which cannot be turned into a
        // pixel number.
        for (const oc::Line& l : g.lines)
            for (QPointF q : {l.s, l.e}) EXPECT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()));
    }
    // With both input points at 50 there is no single frequency per input, so the base line is
    // flagged as not drawn.
    EXPECT_FALSE(oc::Calc(cases[0]).lines[oc::Base].drawn);
}

// The entries of a source list are compared as texts, since an entry's index shifts when the type
// lacks an earlier one.
class Override : public TerminalDialogTest<TAdvORSet> {
protected:
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

// 999 as a function code means that the type lacks the source. The stored 0660 = 5 is the volume
// code, so in the last case it names a choice that is no longer in the list.
TEST_F(Override, TheSourceListLosesWhatTheTypeLacks) {
    struct Case {
        const char *panel, *volume;
        QStringList items;
    } cases[] = {
        {"0", "5", {"Operation panel", "Panel volume", "Terminal input"}},
        {"999", "5", {"Panel volume", "Terminal input"}},
        {"999", "999", {"Terminal input"}},
    };
    connectSim();
    inv.setValue("0660", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join(", ").toStdString());
        setInfo("fmod(P)", c.panel);
        setInfo("fmod(V)", c.volume);
        auto d = open();
        EXPECT_EQ(items(d->ComboBox1), c.items);
        if (QString(c.volume) == "5") {
            // The volume code is shown and written back as it is.
            EXPECT_TRUE(d->f660cb->isChecked());
            // Checked by text because the index differs: the volume is entry 1 in the first case
            // and entry 0 in the second.
            EXPECT_EQ(d->ComboBox1->currentText(), "Panel volume");
            EXPECT_FALSE(d->f660cob->isEnabled());
        } else {
            EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
            // The code 5 matches nothing here, so the over-ride starts off. Ticking the box
            // selects the remaining source, the terminal input, and that is what enables the
            // terminal list.
            d->f660cb->setChecked(true);
            EXPECT_TRUE(d->f660cob->isEnabled());
        }
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        if (QString(c.volume) == "5") {
            EXPECT_EQ(writes().value(0), "W 0660=5");
        }
    }
}

TEST_F(Override, TheAdditionTerminalIsShownAndRestored) {
    connectSim();
    inv.setValue("0660", 3);  // RR
    inv.setValue("0661", 4);  // RX
    auto d = open();
    EXPECT_TRUE(d->f660cb->isChecked());
    // Both terminal lists follow the terminal order, so the index is the code less one: RR 3 gives
    // 2 and RX 4 gives 3. In the source list, index 2 is the terminal input.
    EXPECT_EQ(d->ComboBox1->currentIndex(), 2);
    EXPECT_TRUE(d->f660cob->isEnabled());
    EXPECT_EQ(d->f660cob->currentIndex(), 2);
    EXPECT_TRUE(d->f661cb->isChecked() && d->RadioButton1->isChecked());
    EXPECT_EQ(d->f661cob->currentIndex(), 3);
    EXPECT_FALSE(d->f729Disp->isEnabled());
    d->ComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(d->f660cob->isEnabled());
    // The list is moved while another source is chosen, to show that returning to the terminal
    // input brings back RR as read and not the index left behind.
    d->f660cob->setCurrentIndex(0);
    d->ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(d->f660cob->currentIndex(), 2);
    // Set without a change writes the same codes; 0729 stays untouched.
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0660=3", "W 0661=4"}));
}

TEST_F(Override, OffAndUnknownCodes) {
    connectSim();
    // A code no choice names shows as off, and an untouched Set keeps it.
    struct Case {
        int f0660;
        bool on;
        int f0661;
        QStringList written;
    } cases[] = {{0, false, 0, {"W 0660=0", "W 0661=0"}},
                 {5, true, 0, {"W 0660=5", "W 0661=0"}},
                 {7, false, 9, {"W 0660=7", "W 0661=9"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0660);
        inv.setValue("0660", c.f0660);
        inv.setValue("0661", c.f0661);
        auto d = open();
        EXPECT_EQ(d->f660cb->isChecked(), c.on);
        EXPECT_EQ(d->ComboBox1->isEnabled(), c.on);
        // 0661 is judged differently from 0660: a nonzero code ticks the box, so the unknown 9
        // shows as on, while the unknown 7 of 0660 shows as off.
        EXPECT_EQ(d->f661cb->isChecked(), c.f0661 != 0);
        EXPECT_EQ(d->f661cob->isEnabled(), c.f0661 != 0);
        EXPECT_FALSE(d->f729Disp->isEnabled());
        // No terminal named: both terminal lists say so.
        EXPECT_EQ(d->f660cob->currentText(), store::MsgNoMatch);
        EXPECT_EQ(d->f661cob->currentText(), store::MsgNoMatch);
        d->BtnSet->click();
        EXPECT_EQ(writes(), c.written);
    }
}

TEST_F(Override, TheFixedMultiplicationValue) {
    connectSim();
    inv.setValue("0660", 1);
    inv.setValue("0661", 5);
    inv.setValue("0729", -20);
    auto d = open();
    EXPECT_TRUE(d->f661cb->isChecked() && d->RadioButton2->isChecked());
    EXPECT_TRUE(d->f729Disp->isEnabled() && d->f729ud->isEnabled());
    EXPECT_FALSE(d->f661cob->isEnabled());
    EXPECT_EQ(d->f729Disp->text(), "-20");
    // The arrows count from zero, so a position is the value plus 100: -20 is 80, and the upper
    // limit 100 is 200.
    EXPECT_EQ(d->f729ud->position(), 80);
    for (const char* typed : {"-100", "100"}) {
        enter(d->f729Disp, typed);
        EXPECT_FALSE(table::InputErrorFlag) << typed;
    }
    EXPECT_EQ(d->f729ud->position(), 200);
    for (const char* typed : {"-101", "101"}) {
        ScriptedUi ui;
        // The expected box is registered before the entry, since the message opens while the entry
        // is still being handled.
        ui.expectBox(store::Msg(4), MsgIcon::Error);
        enter(d->f729Disp, typed);
        EXPECT_TRUE(table::InputErrorFlag) << typed;
        EXPECT_EQ(d->f729Disp->text(), typed);
    }
    // Set refuses while the value is out of range, and writes nothing.
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Error);
        d->BtnSet->click();
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(writes(), QStringList());
    // The chart keeps the last accepted value meanwhile.
    d->PaintBox1->renderToImage();
    // The text still reads 101, yet one step down gives 99: the arrow starts from the last
    // accepted value, 100, and its result replaces the refused entry.
    QTest::mouseClick(d->f729ud, Qt::LeftButton, {}, d->f729ud->downRect().center());
    EXPECT_EQ(d->f729Disp->text(), "99");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0660=1", "W 0661=5", "W 0729=99"}));
}

TEST_F(Override, AdjustmentOpensTheAnalogPageBesideTheDialog) {
    connectSim();
    inv.setValue("0660", 1);
    inv.setValue("0661", 3);  // RR
    auto d = open();
    ASSERT_TRUE(d->Button3->isEnabled());
    // The terminal dialog is already open on another page, so the button has to turn the page and
    // not merely show the window.
    tb->ShowOnPage(1);
    d->Button3->click();
    EXPECT_TRUE(tb->isVisible());
    EXPECT_EQ(tb->PageControl1->currentWidget(), tb->TabSheet4);
    EXPECT_EQ(tb->FreqSig2->currentIndex(), 2);
    EXPECT_EQ(tb->ActiveSignal, 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(besideProblems(tb.get(), &*d), "");
    tb->reject();
    // Button2 belongs to the addition: signal 0 with VI, from 0660 = 1. Button3 above used signal
    // 1 with RR, from 0661 = 3.
    d->Button2->click();
    ASSERT_TRUE(tb->isVisible());
    EXPECT_EQ(tb->ActiveSignal, 0);
    EXPECT_EQ(tb->FreqSig1->currentIndex(), 0);
}

TEST_F(Override, TheChartFollowsTheFrequencyCommandSource) {
    connectSim();
    inv.setValue("0011", 6000);
    inv.setValue("0660", 5);
    inv.setValue("0661", 0);
    inv.setValue("0004", 0);  // panel: the straight 0 to 100 % line
    auto d = open();
    // The pixel numbers below hold only at this size, hence the assertion. 6000 stands for 60 Hz,
    // so the points equal those of the design-size cases.
    ASSERT_EQ(d->PaintBox1->size(), QSize(197, 113));
    EXPECT_TRUE(d->fmodPVrb->isChecked());
    EXPECT_EQ(px(d->Chart.lines[oc::Addition].e), QPoint(149, 5));
    inv.setValue("0004", 4);  // RX with its points
    inv.setValue("0216", -100);
    inv.setValue("0217", -6000);
    inv.setValue("0218", 100);
    inv.setValue("0219", 6000);
    // The new source and its points are set between two showings, so the dialog is opened again to
    // read them.
    d = open();
    EXPECT_TRUE(d->fmodRXrb->isChecked());
    EXPECT_EQ(px(d->Chart.lines[oc::Base].s), QPoint(9, 107));
    EXPECT_EQ(px(d->Chart.lines[oc::Addition].e), QPoint(169, 5));
    // Focusing the source list draws the addition line red.
    d->ComboBox1->setFocus();
    const QImage img = d->PaintBox1->renderToImage();
    int red = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) red += img.pixelColor(x, y) == QColor(255, 0, 0);
    // The addition line runs from x = 9 to x = 169, so even one red pixel per column passes the
    // bound, whereas a few stray pixels would not.
    EXPECT_GT(red, 100);
}

}  // namespace
