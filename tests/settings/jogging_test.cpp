// The jogging and the commercial/inverter switching dialogs against the simulated
// inverter. QV7: ten inputs F, R, RES, S1..S5, VIA, VIB on 0110..0118 and 0108,
// outputs OUT1, OUT2, FL on 0130..0132, paired codes: F+ 4, R+ 6, Jog+ 8,
// F+Jog+ 42, R+Jog+ 44, FJog+ 46, RJog+ 48, CICHG+ 34, CI1+ 18, CI2+ 20.
// QM3: no jog keys, CICHG+ 10 and CI1+ 9 unpaired, no CI2+.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "settings/advanced/commercial_switching_setting.h"
#include "settings/advanced/jogging_setting.h"
#include "settings/setting_pages.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/terminal_dialog_fixture.h"
#include "table/dialog_state.h"
#include "terminals/font_marks.h"
#include "terminals/func_buffers.h"
#include "terminals/terminal_setting.h"
#include "terminals/terminal_state.h"

using namespace settings;
using namespace testing_ui;
using terminals::FontMark;

namespace {


template <class Dialog>
class PagedDialogTest : public TerminalDialogTest<Dialog> {
protected:
    using TerminalDialogTest<Dialog>::TerminalDialogTest;
    void SetUp() override {
        TerminalDialogTest<Dialog>::SetUp();
        JogSetPage = CISetPage = 1;
    }
    static QString pending(terminals::Side side, int row) {
        return shownCode(side, row);
    }
};

class Jogging : public PagedDialogTest<TAdvJogSet> {};
class JoggingReduced : public PagedDialogTest<TAdvJogSet> {
protected:
    JoggingReduced() : PagedDialogTest("QM3", "200") {}
};
class Switching : public PagedDialogTest<TAdvCISet> {};
class SwitchingReduced : public PagedDialogTest<TAdvCISet> {
protected:
    SwitchingReduced() : PagedDialogTest("QM3", "200") {}
};

}  // namespace

// ---- Jogging

TEST_F(Jogging, APlainJogTerminalIsFoundAndSetWritesInOrder) {
    start({{F, 4}, {R, 6}, {S1, 8}, {S3, 46}, {S4, 48}});
    inv.setValue("0260", 550);
    inv.setValue("0261", 1);
    auto* d = open();
    EXPECT_EQ(d->f260Disp->text(), "5.5");
    EXPECT_EQ(d->f260ud->position(), 6);  // the nearest step
    EXPECT_TRUE(d->f2611rb->isChecked());
    EXPECT_TRUE(d->f260cb->isChecked());
    EXPECT_EQ(d->Jogcob->currentText(), "S1");
    EXPECT_EQ(terminals::fontColour(d->Jogcob), terminals::markColour(FontMark::WindowText));
    EXPECT_FALSE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Jogud->position(), 8);
    EXPECT_TRUE(d->CheckBox2->isChecked());
    EXPECT_EQ(d->AFJogcob->currentText(), "S3");
    EXPECT_EQ(d->ARJogcob->currentText(), "S4");
    for (QWidget* w : std::initializer_list<QWidget*>{d->f260Disp, d->Jogcob, d->AFJogcob, d->ARJogcob, d->f2612rb})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(pending(terminals::Side::Input, S1), "8");
    EXPECT_EQ(pending(terminals::Side::Input, S3), "46");
    // The diagram's rows name the terminals.
    EXPECT_EQ(d->Label3->text(), "S1 (Jog)");
    EXPECT_EQ(d->Label4->text(), "F (Forward)");
    EXPECT_EQ(d->Label6->text(), "R (Reverse)");
    const auto tops = jog_chart::LabelTops(d->Chart, d->PaintBox1->y());
    EXPECT_EQ(d->Label3->y(), tops[0]);
    EXPECT_EQ(d->Label5->y(), tops[3]);

    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(writes(), (QStringList{"W 0260=550", "W 0113=8", "W 0115=46", "W 0116=48", "W 0261=1"}));
}

TEST_F(Jogging, ACombinedRunAndJogTerminalIsBlueDrawnHighAndWrittenBackUnchanged) {
    start({{F, 4}, {R, 6}, {S2, 42}});
    auto* d = open();
    EXPECT_EQ(d->Jogcob->currentText(), "S2");
    EXPECT_EQ(terminals::fontColour(d->Jogcob), terminals::markColour(FontMark::Blue));
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Jogud->position(), 42);
    // The forward row names the combined terminal before the plain one.
    EXPECT_EQ(d->Label4->text(), "S2 (Forward)");
    // The output stays high from column 7, under the extra guide.
    const QImage image = d->PaintBox1->renderToImage();
    const auto& g = d->Chart;
    EXPECT_EQ(image.pixelColor(int((g.x[7] + g.x[9]) / 2), int(g.y[1]) - g.h), ui::chart::Black);
    d->BtnSet->click();
    EXPECT_TRUE(writes().contains("W 0114=42")) << writes().join(", ").toStdString();

    // Another terminal chosen for the jog takes the plain jog; the picture drops
    // the combined case.
    inv.clearLog();
    d = open();
    ScriptedUi ui;
    choose(d->Jogcob, "S5");  // free: no question
    ui.verifyDone();
    EXPECT_FALSE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->Jogud->position(), 8);
    EXPECT_EQ(d->Label3->text(), "S5 (Jog)");
    d->BtnSet->click();
    const QStringList w = writes();
    EXPECT_TRUE(w.contains("W 0117=8")) << w.join(", ").toStdString();
    EXPECT_TRUE(w.filter("0114").isEmpty());
}

TEST_F(Jogging, WithoutAJogTerminalEverythingIsOffAndSetWritesNothing) {
    start({{F, 4}, {R, 6}});
    auto* d = open();
    EXPECT_FALSE(d->f260cb->isChecked());
    EXPECT_EQ(d->Jogcob->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->Jogud->position(), 999);
    for (QWidget* w : std::initializer_list<QWidget*>{d->f260Disp, d->f260ud, d->Jogcob, d->CheckBox2, d->AFJogcob,
                                                      d->ARJogcob, d->f2610rb})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();

    // Ticked by the person, the frequency and a chosen terminal are written.
    d = open();
    d->f260cb->click();
    EXPECT_TRUE(d->Jogcob->isEnabled() && d->f260Disp->isEnabled());
    EXPECT_FALSE(d->AFJogcob->isEnabled());
    ScriptedUi ui;
    choose(d->Jogcob, "S1");  // free: no question
    ui.verifyDone();
    d->BtnSet->click();
    EXPECT_EQ(writes().filter("W 01"), (QStringList{"W 0113=8"}));
}

TEST_F(JoggingReduced, WithoutJogKeysOnlyFrequencyAndStopModeAreWritten) {
    start();
    inv.setValue("0260", 700);
    auto* d = open();
    EXPECT_FALSE(d->f260cb->isChecked());
    d->f260cb->click();
    for (QWidget* w : std::initializer_list<QWidget*>{d->Jogcob, d->CheckBox2, d->AFJogcob, d->ARJogcob})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->f260Disp->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0260=700", "W 0261=0"}));
}

TEST_F(Jogging, OneTerminalForTwoJogFunctionsIsRefusedAndNothingWritten) {
    start({{S1, 8}, {S3, 46}, {S4, 48}});
    auto* d = open();
    ScriptedUi ui;
    ui.expectBox(reassignQuestion("S3"));
    choose(d->ARJogcob, "S3");
    ui.expectBox(sameTerminalWarning("S3"));
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(Jogging, StopModesAreWrittenAsChosenAndOneTheButtonsCannotShowIsKept) {
    struct Case {
        int stored;
        QRadioButton* TAdvJogSet::*choice;  // nullptr: left as shown
        int written;
    } cases[] = {{0, nullptr, 0},           {2, nullptr, 2}, {5, nullptr, 5},
                 {5, &TAdvJogSet::f2611rb, 1}, {1, &TAdvJogSet::f2610rb, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        start({{S1, 8}});
        inv.setValue("0261", c.stored);
        auto* d = open();
        if (c.stored == 5) {
            EXPECT_TRUE(d->f2610rb->isChecked());
        }
        if (c.choice) (d->*c.choice)->click();
        d->BtnSet->click();
        EXPECT_TRUE(writes().contains(QString("W 0261=%1").arg(c.written))) << writes().join(", ").toStdString();
    }
}

TEST_F(Jogging, ARejectedFrequencyKeepsTheDialogOpenAndWritesNothing) {
    start({{S1, 8}});
    const struct {
        const char* text;
        ui::MsgIcon icon;
        int message;
    } cases[] = {{"abc", ui::MsgIcon::Error, 10}, {"25", ui::MsgIcon::Warning, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* d = open();
        d->f260Disp->setText(c.text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), c.icon);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(writes().isEmpty());
    }
}

// The jog frequency at its own limits, 0 to 20 Hz, in an edit of one decimal.
TEST_F(Jogging, AFrequencyAtItsLimitsIsRefusedAtOnceOrWrittenAsTheInverterTakesIt) {
    const LimitEntry cases[] = {
        {"f260Disp", "20", "20.0", "0260", 2000},    {"f260Disp", "20.04", nullptr, "0260", 0},
        {"f260Disp", "20.05", nullptr, "0260", 0},   {"f260Disp", "20.1", nullptr, "0260", 0},
        {"f260Disp", "0", "0.0", "0260", 0},         {"f260Disp", "0.04", "0.0", "0260", 0},
        {"f260Disp", "-0.1", nullptr, "0260", 0},    {"f260Disp", "12.36", "12.4", "0260", 1240},
    };
    for (const LimitEntry& c : cases) {
        start({{S1, 8}});
        inv.setValue("0260", 1234);
        auto* d = open();
        checkLimitEntry(d, c);
        if (!c.shown) d->reject();
    }
}

TEST_F(Jogging, TheTerminalComboWithTheFocusLightsItsRowsUntilThePersonLeavesIt) {
    start({{F, 4}, {R, 6}, {S1, 8}, {S3, 46}, {S4, 48}});
    auto* d = open();
    const auto lit = [](std::initializer_list<QLabel*> labels) {
        for (QLabel* l : labels)
            if (terminals::fontColour(l) != ui::chart::Red) return false;
        return true;
    };
    const QColor plain = terminals::markColour(FontMark::WindowText);
    // Tabbed onto the jog combo: the jog row is red; on past it, no longer.
    d->f260Disp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->f260Disp, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->Jogcob);
    EXPECT_TRUE(lit({d->Label3}));
    EXPECT_EQ(terminals::fontColour(d->Label4), plain);
    QTest::keyClick(d->Jogcob, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->CheckBox2);
    EXPECT_EQ(terminals::fontColour(d->Label3), plain);
    // The forward jog's combo lights its row and the jog row.
    QTest::keyClick(d->CheckBox2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->AFJogcob);
    EXPECT_TRUE(lit({d->Label4, d->Label3}));
    EXPECT_EQ(terminals::fontColour(d->Label6), plain);
    // Another window taking the focus, and coming back, leave them so.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(lit({d->Label4, d->Label3}));
    QApplication::setActiveWindow(d);
    ASSERT_EQ(QApplication::focusWidget(), d->AFJogcob);
    EXPECT_TRUE(lit({d->Label4, d->Label3}));
    // Tabbed on to the reverse one: its row lights instead.
    QTest::keyClick(d->AFJogcob, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->ARJogcob);
    EXPECT_EQ(terminals::fontColour(d->Label4), plain);
    EXPECT_TRUE(lit({d->Label6, d->Label3}));
    // Gone while shown with the focus there: nothing of it runs while it goes
    // (its hiding moves the focus).
    dlg.reset();
    EXPECT_TRUE(writes().isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(Jogging, ARefusedTerminalGoesBackThoughItsQuestionTookTheFocus) {
    start({{F, 4}, {R, 6}});
    auto* d = open();
    d->f260cb->click();
    // The question is a window of its own: it takes the focus and gives it back
    // to the combo before its answer is taken.
    QWidget box;
    QStringList asked;
    const ui::MessageBoxHandler old = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
        asked << r.text;
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
        QApplication::setActiveWindow(d);
        return ui::MsgResult::Cancel;
    });
    d->f260Disp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->f260Disp, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->Jogcob);
    QTest::keyClick(d->Jogcob, Qt::Key_Down);  // F, which runs forward
    ui::setMessageBoxHandler(old);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(reassignQuestion("F").text)) << asked[0].toStdString();
    EXPECT_EQ(d->Jogcob->currentText(), store::MsgNoMatch);
    EXPECT_EQ(d->Jogud->position(), 999);
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, F));
}

// The diagram's rows name the terminals as the combos and the terminals show
// them after each choice, however it ended: the jog moved from S1 to S2, then S3
// refused while the window system takes the activation away and gives it back
// to the dialog as the question is up (the jog row stays on S2); the forced
// forward jog chosen on F takes forward run from it (the forward row names no
// terminal).
TEST_F(Jogging, TheDiagramNamesTheTerminalsEachChoiceLeaves) {
    start({{F, 4}, {R, 6}, {S1, 8}, {S2, 10}, {S3, 10}});
    auto* d = open();
    ASSERT_EQ(d->Label3->text(), "S1 (Jog)");
    QWidget away;
    away.show();
    const auto handingBack = [&](const char* terminal, ui::MsgResult answer) {
        ExpectedBox b = reassignQuestion(terminal, answer);
        b.whileUp = [&] {
            QApplication::setActiveWindow(&away);
            QApplication::processEvents();
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
        };
        return b;
    };
    ScriptedUi ui;
    ui.expectBox(handingBack("S2", ui::MsgResult::Ok));
    choose(d->Jogcob, "S2");
    ASSERT_EQ(d->Jogcob->currentText(), "S2");
    EXPECT_EQ(d->Label3->text(), "S2 (Jog)");
    ui.expectBox(handingBack("S3", ui::MsgResult::Cancel));
    choose(d->Jogcob, "S3");
    EXPECT_EQ(d->Jogcob->currentText(), "S2");
    EXPECT_EQ(d->Label3->text(), "S2 (Jog)");
    EXPECT_EQ(shownCode(terminals::Side::Input, S3), "10");

    if (!d->CheckBox2->isChecked()) QTest::mouseClick(d->CheckBox2, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(d->AFJogcob->isEnabled());
    ASSERT_EQ(d->Label4->text(), "F (Forward)");
    ui.expectBox(handingBack("F", ui::MsgResult::Ok));
    choose(d->AFJogcob, "F");
    ui.verifyDone();
    EXPECT_EQ(d->AFJogcob->currentText(), "F");
    EXPECT_EQ(d->Label4->text(), QString("%1 (Forward)").arg(store::MsgNoMatch));
    EXPECT_EQ(d->Label6->text(), "R (Reverse)");
    EXPECT_EQ(d->Label3->text(), "S2 (Jog)");
}

// An entry with more decimals than the edit shows is rounded to them and Set
// writes it as shown, at once: the Set that finds it still in the edit, a click
// on Set straight from the edit, and Set after Enter alike.
TEST_F(Jogging, AFrequencyWithMoreDecimalsThanShownIsWrittenRoundedByTheFirstSet) {
    start({{S1, 8}});
    inv.setValue("0260", 550);
    auto* d = open();
    d->f260Disp->setFocus();
    d->f260Disp->setText("6.12");
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->f260Disp->text(), "6.1");
    EXPECT_TRUE(writes().contains("W 0260=610")) << writes().join(", ").toStdString();

    d = open();
    QTest::mouseClick(d->f260Disp, Qt::LeftButton);
    QTest::keyClick(d->f260Disp, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d->f260Disp, "6.16");
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->f260Disp->text(), "6.2");
    EXPECT_TRUE(writes().contains("W 0260=620")) << writes().join(", ").toStdString();

    for (const char* text : {"6.14", "6.3", "7"}) {
        SCOPED_TRACE(text);
        d = open();
        enter(d->f260Disp, text);
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        const int raw = QString(text) == "7" ? 700 : QString(text) == "6.3" ? 630 : 610;
        EXPECT_TRUE(writes().contains(QString("W 0260=%1").arg(raw))) << writes().join(", ").toStdString();
    }
}

TEST_F(Jogging, TheTerminalButtonHandsOverTheChosenCodesAndDetectionRunsOncePerShowing) {
    start({{F, 4}, {S1, 8}, {S3, 46}});
    auto* d = open();
    // F is the first item, a terminal like any other: the jog goes with it.
    ScriptedUi ui;
    ui.expectBox(reassignQuestion("F"));
    choose(d->Jogcob, "F");
    ui.verifyDone();
    ASSERT_EQ(pending(terminals::Side::Input, F), "8");
    d->Button3->click();
    EXPECT_TRUE(tb->isVisible());
    EXPECT_EQ(pending(terminals::Side::Input, F), "8");
    EXPECT_EQ(tb->InFunc[F]->currentText(), "Jog run");
    EXPECT_EQ(pending(terminals::Side::Input, S3), "46");
    tb->hide();
    inv.clearLog();
    QApplication::setActiveWindow(d);
    d->FormActivate();
    EXPECT_TRUE(requests().isEmpty()) << requests().join(", ").toStdString();
    EXPECT_EQ(d->Jogcob->currentText(), "F");
    EXPECT_EQ(d->AFJogcob->currentText(), "S3");
}

// VIA has no function: it is free for the jog, and no question names its "Not
// used". An analog terminal carries a contact function only as a contact input,
// so Set makes it one (0109) before it writes the jog.
TEST_F(Jogging, AnAnalogTerminalWithoutAFunctionTakesTheJogAsAContactInput) {
    start({{F, 4}, {R, 6}});
    inv.setValue("0109", 0);  // VIA and VIB analog
    auto* d = open();
    d->f260cb->click();
    // The other terminal's mode is confirmed against the relations, as wherever
    // an analog terminal becomes a contact input.
    ScriptedUi ui;
    ExpectedBox relation;
    relation.text = "VIB";
    relation.textContains = true;
    ui.expectBox(relation);
    choose(d->Jogcob, "VIA");
    ui.verifyDone();
    EXPECT_EQ(d->Jogcob->currentText(), "VIA");
    EXPECT_EQ(pending(terminals::Side::Input, VIA), "8");
    d->BtnSet->click();
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_EQ(w.filter("0109").size(), 1) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0118=8")) << w.join(", ").toStdString();
    EXPECT_LT(w.indexOf(w.filter("0109").value(0)), w.indexOf("W 0118=8"));
    EXPECT_NE(inv.value("0109"), 0);
    EXPECT_EQ(inv.value("0118"), 8);
}

// 0109 = 4 (VIA and VIB contact inputs, source logic), no jog terminal: VIA is
// already a contact input, so choosing it asks nothing and Set keeps 0109 (and
// the logic). The modes are those the inverter holds when the dialog opens, not
// what an earlier window left.
TEST_F(Jogging, AnAnalogTerminalThatIsAContactInputTakesTheJogWithoutAModeChange) {
    start({{F, 4}, {R, 6}});
    inv.setValue("0109", 0);
    // An earlier visit saw both analog.
    showDialog()->hide();
    inv.setValue("0109", 4);
    auto* d = open();
    EXPECT_EQ(d->Jogcob->currentText(), store::MsgNoMatch);
    QTest::mouseClick(d->f260cb, Qt::LeftButton, {}, QPoint(5, d->f260cb->height() / 2));
    ScriptedUi ui;  // no box
    choose(d->Jogcob, "VIA");
    ASSERT_EQ(d->Jogcob->currentText(), "VIA");
    ui.verifyDone();
    QTest::mouseClick(d->BtnSet, Qt::LeftButton);
    ASSERT_FALSE(d->isVisible());
    const QStringList w = writes();
    EXPECT_TRUE(w.filter("0109").isEmpty()) << w.join(", ").toStdString();
    EXPECT_TRUE(w.contains("W 0118=8")) << w.join(", ").toStdString();
    EXPECT_EQ(inv.value("0109"), 4);
}

// ---- Commercial/inverter switching

TEST_F(Switching, TheModeIsDecodedIntoThreeBoxesAndWrittenBackAsRead) {
    struct Case {
        int stored;
        bool use, trip, freq;
    } cases[] = {{0, false, false, false}, {1, true, true, false}, {2, true, false, true},
                 {3, true, true, true},    {7, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        start();
        inv.setValue("0354", c.stored);
        auto* d = open();
        EXPECT_EQ(d->f354cb->isChecked(), c.use);
        EXPECT_EQ(d->f3541cb->isChecked(), c.trip);
        EXPECT_EQ(d->f3542cb->isChecked(), c.freq);
        EXPECT_EQ(d->f355Disp->isEnabled(), c.freq);
        d->BtnSet->click();
        EXPECT_EQ(writes().filter("0354"), QStringList{QString("W 0354=%1").arg(c.stored)});
    }
    // Unticking the use writes 0 however the two options stand.
    start();
    inv.setValue("0354", 3);
    auto* d = open();
    d->f354cb->click();
    EXPECT_FALSE(d->f3541cb->isEnabled() || d->f355Disp->isEnabled() || d->CheckBox2->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes(), QStringList{"W 0354=0"});
}

TEST_F(Switching, TheFrequencyIsBoundedByTheMaximumFrequency) {
    start();
    inv.setValue("0011", 5000);
    inv.setValue("0354", 2);
    inv.setValue("0355", 4550);
    auto* d = open();
    EXPECT_EQ(d->f355ud->minimum(), 0);
    EXPECT_EQ(d->f355ud->maximum(), 50);
    EXPECT_EQ(d->f355Disp->text(), "45.5");
    EXPECT_EQ(d->f355ud->position(), 46);  // the nearest step
    d->f355Disp->setText("55");
    ScriptedUi ui;
    ui.expectBox(store::Msg(4), ui::MsgIcon::Warning);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
    d->f355Disp->setText("48.5");
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0354=2", "W 0355=4850"}));
}

TEST_F(Switching, WaitingTimesShowTwoDecimalsOnAnUpDownInTenths) {
    start();
    inv.setValue("0354", 1);
    inv.setValue("0356", 67);
    inv.setValue("0357", 62);
    CISetPage = 2;
    auto* d = open();
    EXPECT_EQ(d->PageControl1->currentWidget(), d->TabSheet2);
    EXPECT_EQ(d->f356Disp->text(), "0.67");
    EXPECT_EQ(d->f356ud->minimum(), 1);
    EXPECT_EQ(d->f356ud->position(), 7);
    EXPECT_FALSE(d->f356Disp->isEnabled());
    d->CheckBox2->click();
    ASSERT_TRUE(d->f356Disp->isEnabled() && d->f357Disp->isEnabled());

    // An arrow steps the tenths and lights the T2 arrow.
    d->f356ud->step(1);
    EXPECT_EQ(d->f356ud->position(), 8);
    EXPECT_EQ(d->f356Disp->text(), "0.80");
    EXPECT_EQ(terminals::fontColour(d->Label17), ui::chart::Red);
    EXPECT_GT(d->PaintBox2->overlayCount(), 0);

    // A typed time keeps its decimals; the up-down takes the tenths, truncated.
    d->f356Disp->setText("0.74");
    QTest::keyClick(d->f356Disp, Qt::Key_Return);
    EXPECT_EQ(d->f356Disp->text(), "0.74");
    EXPECT_EQ(d->f356ud->position(), 7);
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0354=1", "W 0356=74", "W 0357=62"}));
}

TEST_F(Switching, TheChartsShareOneGeometryAndPlaceTheirLabels) {
    start();
    auto* d = open();
    EXPECT_EQ(d->PaintBox1->size(), QSize(293, 285));
    d->PaintBox1->renderToImage();
    const auto& g = d->Chart;
    EXPECT_EQ(g.X, 29);
    EXPECT_EQ(g.Y, 40);
    EXPECT_EQ(g.P, 16);
    EXPECT_EQ(d->Label2->y(), 37);
    EXPECT_EQ(d->Label14->y(), 201);
    EXPECT_EQ(d->Label15->y(), 241);
    EXPECT_EQ(d->Label23->y(), 241);
    EXPECT_EQ(d->Label17->pos(), QPoint(223, 181));
    EXPECT_EQ(d->Label21->text(), d->Label6->text());
}

TEST_F(Switching, TerminalsAreFoundAndSetWritesEverythingInOrder) {
    start({{S1, 35}}, {{0, 18}, {1, 20}});
    inv.setValue("0354", 3);
    inv.setValue("0355", 5000);
    inv.setValue("0356", 50);
    inv.setValue("0357", 60);
    auto* d = open();
    EXPECT_TRUE(d->CheckBox3->isChecked());
    EXPECT_EQ(d->ComboBox1->currentText(), "S1");
    EXPECT_EQ(d->CICHGud->position(), 35);  // the negative logic kept
    EXPECT_EQ(d->ComboBox2->currentText(), "OUT1");
    EXPECT_EQ(d->ComboBox3->currentText(), "OUT2");
    EXPECT_EQ(d->Label10->text(), "OUT1");
    EXPECT_EQ(d->Label12->text(), "OUT2");
    EXPECT_EQ(pending(terminals::Side::Output, 1), "20");
    d->CheckBox2->click();
    d->BtnSet->click();
    EXPECT_EQ(writes(), (QStringList{"W 0354=3", "W 0355=5000", "W 0113=35", "W 0130=18", "W 0131=20",
                                     "W 0356=50", "W 0357=60"}));
}

TEST_F(Switching, TheSwitchingFunctionOnTheFirstTerminalTicksTheBoxesButIsNoChoice) {
    start({{F, 34}});
    auto* d = open();
    EXPECT_TRUE(d->CheckBox3->isChecked());
    EXPECT_TRUE(d->f354cb->isChecked());
    EXPECT_EQ(d->ComboBox1->currentText(), store::MsgNoMatch);
    EXPECT_FALSE(terminals::Terminals().chosen(terminals::Side::Input, F));
    d->BtnSet->click();
    EXPECT_TRUE(writes().filter("0110").isEmpty()) << writes().join(", ").toStdString();
}

TEST_F(Switching, UntickingTheContactInputTakesTheFunctionFromTheTerminalFound) {
    start({{S5, 34}});
    auto* d = open();
    ASSERT_EQ(d->ComboBox1->currentText(), "S5");
    d->CheckBox3->click();
    EXPECT_FALSE(d->ComboBox1->isEnabled());
    d->BtnSet->click();
    EXPECT_EQ(writes().filter("W 01"), QStringList{"W 0117=0"});
}

TEST_F(Switching, OneOutputForBothContactorsIsRefused) {
    start({}, {{0, 18}, {1, 20}});
    inv.setValue("0354", 1);
    auto* d = open();
    ScriptedUi ui;
    ui.expectBox(reassignQuestion("OUT1"));
    choose(d->ComboBox3, "OUT1");
    ui.expectBox(sameTerminalWarning("OUT1"));
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(Switching, TheTerminalButtonHandsEveryChosenTerminalOver) {
    start({{S2, 34}}, {{0, 18}, {1, 20}});
    auto* d = open();
    d->Button2->click();
    EXPECT_TRUE(tb->isVisible());
    EXPECT_EQ(pending(terminals::Side::Output, 0), "18");
    EXPECT_EQ(pending(terminals::Side::Output, 1), "20");
    EXPECT_EQ(pending(terminals::Side::Input, S2), "34");
    tb->hide();
}

TEST_F(SwitchingReduced, WithoutTheSecondContactorItsControlsStayOff) {
    start({}, {{0, 9}});
    inv.setValue("0354", 1);
    auto* d = open();
    EXPECT_FALSE(d->ComboBox3->isEnabled() || d->Label7->isEnabled());
    EXPECT_TRUE(d->ComboBox2->isEnabled());
    EXPECT_EQ(d->CIOUT2ud->position(), 999);
    EXPECT_EQ(d->ComboBox2->currentText(), "OUT");
    d->BtnSet->click();
    EXPECT_EQ(writes().filter("W 013"), QStringList{"W 0130=9"});
}

TEST_F(Switching, TheFocusedControlsPartOfTheChartIsRed) {
    start();
    inv.setValue("0354", 3);
    auto* d = open();
    const auto redPixels = [](ui::ChartCanvas* box) {
        const QImage image = box->renderToImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == ui::chart::Red;
        return n;
    };
    EXPECT_EQ(redPixels(d->PaintBox1), 0);
    d->ComboBox2->setFocus();
    EXPECT_GT(redPixels(d->PaintBox1), 100);
    d->f355Disp->setFocus();
    const int level = redPixels(d->PaintBox1);
    EXPECT_GT(level, 0);
    EXPECT_LT(level, 100);  // only the dotted level guide
    d->BtnSet->setFocus();
    EXPECT_EQ(redPixels(d->PaintBox1), 0);
}
