// The acc/dec time dialog with its S-pattern and DC braking windows, on the demo
// type QV7 against the simulated inverter: 0011 to 0013 in 0.01 Hz, 0009 and
// 0010 in 0.1 s (0.1 .. 3600.0 s), 0502, 0506 and 0507 in units, 0250 in 0.01
// Hz, 0251 in %, 0252 in 0.1 s, 0253 a choice; FE02 in 0.01 Hz.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTextBrowser>
#include <QTest>
#include <memory>

#include "settings/standard/accdec_time_setting.h"
#include "settings/standard/dc_braking_setting.h"
#include "settings/standard/s_pattern_setting.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/beside_check.h"
#include "support/help_check.h"
#include "support/linked_forms.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgIcon;

namespace {

class AccDecTime : public LinkedForms {
protected:
    explicit AccDecTime(FixtureChoice choice = FixtureChoice{"QV7", "100", "2-1A5", true}) : LinkedForms(choice) {}
    void SetUp() override {
        LinkedForms::SetUp();
        ResetWizardState();
        table::InputErrorFlag = table::SetDoneFlag = false;
    }
    void TearDown() override {
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetWizardState();
        LinkedForms::TearDown();
    }
    // The simulator with the values of a run: 80 Hz maximum, 60 Hz upper limit,
    // 10 s / 10 s, S-pattern off, DC braking at 5 Hz.
    void connectWithValues() {
        connectSim();
        for (const auto& [com, v] : {std::pair{"0011", 8000}, {"0012", 6000}, {"0013", 0}, {"0009", 100},
                                     {"0010", 100}, {"0502", 0}, {"0506", 20}, {"0507", 30}, {"0250", 500},
                                     {"0251", 40}, {"0252", 20}, {"0253", 1}, {"0014", 6000}})
            inv.setValue(com, v);
    }
    TStdTfSet1& open() {
        dialog = std::make_unique<TStdTfSet1>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        inv.clearLog();
        return *dialog;
    }
    // The writes, without the link tests between them.
    QStringList written() const { return writes(); }
    // Both windows opened by their buttons, in either order: neither covers the
    // other, each stands beside the dialog by the rule and wholly on the screen.
    void expectBothWindowsClearInEitherOrder() {
        inv.setValue("0502", 1);
        inv.setValue("0250", 500);
        for (bool brakingFirst : {true, false}) {
            SCOPED_TRACE(brakingFirst ? "DC braking first" : "S-pattern first");
            TStdTfSet1& d = open();
            // Where the program puts it: below the main window's strip, at the left.
            d.move(0, 105);
            ASSERT_TRUE(d.Button1->isEnabled() && d.Button2->isEnabled());
            QTest::mouseClick(brakingFirst ? d.Button1 : d.Button2, Qt::LeftButton);
            QTest::mouseClick(brakingFirst ? d.Button2 : d.Button1, Qt::LeftButton);
            ASSERT_NE(StdDBSet, nullptr);
            ASSERT_NE(StdSSet, nullptr);
            const QRect screen = d.screen()->availableGeometry();
            for (QWidget* w : std::initializer_list<QWidget*>{StdDBSet, StdSSet}) {
                EXPECT_EQ(besideProblems(w, &d), "") << w->objectName().toStdString();
                EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->objectName().toStdString();
            }
            EXPECT_FALSE(StdDBSet->frameGeometry().intersects(StdSSet->frameGeometry()));
            d.reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<TStdTfSet1> dialog;
};

TEST_F(AccDecTime, ShowingReadsTheParametersAndDrawsThePlainRun) {
    connectWithValues();
    TStdTfSet1& d = open();
    EXPECT_EQ(d.windowTitle(), "Acc./dec. time and run frequency setting");
    EXPECT_EQ(d.fhDisp->text(), "80.0");
    EXPECT_EQ(d.ulDisp->text(), "60.0");
    EXPECT_EQ(d.ulud->maximum(), 80);
    EXPECT_EQ(d.llud->maximum(), 60);
    EXPECT_EQ(d.accDisp->text(), "10.0");
    EXPECT_EQ(d.vlDisp->text(), "60.0");
    EXPECT_EQ(d.f506Copy->text(), "20.0");
    EXPECT_EQ(d.f507Copy->text(), "30.0");
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.Button2->isEnabled());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_TRUE(d.Button1->isEnabled());
    // The command 60 Hz of the 80 Hz maximum: 7.5 s each way.
    EXPECT_EQ(d.fcDisp->text(), "60");
    EXPECT_EQ(d.RaccDisp->text(), "7.5");
    EXPECT_EQ(d.RdecDisp->text(), "7.5");
    EXPECT_TRUE(d.Chart().drawable);
    // The chart shows the run: the plain curve crosses the command's level.
    const QImage img = d.PaintBox1->renderToImage();
    const auto& g = d.Chart();
    EXPECT_EQ(img.pixelColor(int((g.xfc + g.xdfc) / 2), int(g.yfc)), QColor(0, 0, 0));
    // Entering the calculated time marks the end of the acceleration in red;
    // leaving it draws the chart without the mark.
    d.RaccDisp->setFocus();
    ASSERT_EQ(d.PaintBox1->overlayCount(), 1);
    EXPECT_EQ(d.PaintBox1->renderToImage().pixelColor(int(g.accEndX), int((g.yfc + g.H) / 2)), QColor(255, 0, 0));
    d.BtnSet->setFocus();
    EXPECT_EQ(d.PaintBox1->overlayCount(), 0);
}

TEST_F(AccDecTime, TheTimeSpinnerStepsInTenthsInsideTheLimits) {
    connectWithValues();
    TStdTfSet1& d = open();
    EXPECT_EQ(d.accud->maximum(), 36000 - 32767);
    EXPECT_EQ(d.accud->minimum(), 1 - 32767);
    enter(d.accDisp, "10");
    EXPECT_EQ(d.accDmy->text(), "100");
    EXPECT_EQ(d.accDisp->text(), "10.0");
    EXPECT_EQ(d.accud->position(), 100 - 32767);
    d.accud->click(true);
    EXPECT_EQ(d.accDisp->text(), "10.1");
    EXPECT_EQ(d.RaccDisp->text(), "7.6");  // the chart followed
    enter(d.accDisp, "3600");
    d.accud->click(true);  // at the limit: nothing
    EXPECT_EQ(d.accDmy->text(), "36000");
    EXPECT_EQ(d.accDisp->text(), "3600.0");
}

TEST_F(AccDecTime, ARejectedEntryLeavesTheChartAsItWas) {
    connectWithValues();
    TStdTfSet1& d = open();
    const double rampW = d.Chart().rampW;
    const struct {
        QLineEdit* edit;
        const char* text;
        int message;
        MsgIcon icon;
    } cases[] = {{d.accDisp, "abc", 10, MsgIcon::Error},
                 {d.decDisp, "0", 4, MsgIcon::Warning},
                 {d.ulDisp, "90", 4, MsgIcon::Warning}};  // above the maximum's position
    for (const auto& c : cases) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), c.icon);
        enter(c.edit, c.text);
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag) << c.text;
        EXPECT_EQ(c.edit->text(), c.text);
        EXPECT_EQ(d.RaccDisp->text(), "7.5") << c.text;
        EXPECT_DOUBLE_EQ(d.Chart().rampW, rampW) << c.text;
        c.edit->setText(c.edit == d.ulDisp ? "60.0" : "10.0");
    }
}

TEST_F(AccDecTime, TheFrequenciesAreHeldInOrder) {
    connectWithValues();
    inv.setValue("0011", 9000);
    inv.setValue("0012", 9000);
    TStdTfSet1& d = open();
    // Lowering the maximum with the arrows pulls the upper limit with it.
    for (int i = 0; i < 10; ++i) d.fhud->click(false);
    EXPECT_EQ(d.fhDisp->text(), "80.0");
    EXPECT_EQ(d.ulDisp->text(), "80.0");
    EXPECT_EQ(d.ulud->position(), 80);
    // A typed maximum below the upper limit does the same.
    enter(d.fhDisp, "50");
    EXPECT_EQ(d.ulDisp->text(), "50.0");
    EXPECT_EQ(d.ulud->position(), 50);
    EXPECT_EQ(d.llud->maximum(), 50);
    // The command stays between the limits.
    EXPECT_EQ(d.fcDisp->text(), "50.0");
    enter(d.fcDisp, "30");
    enter(d.llDisp, "40");
    EXPECT_EQ(d.fcDisp->text(), "40.0");
    EXPECT_FALSE(table::InputErrorFlag);
}

TEST_F(AccDecTime, AnAbsentMaximumShowsItsDefaultAndIsNotWritten) {
    // The type without 0011; the limits that named it become numbers.
    const QString inv_ = work.file("dat/QV7(100)/QV7(Eng).inv");
    QFile f(inv_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArrayList lines = f.readAll().split('\n');
    f.close();
    lines.removeIf([](const QByteArray& l) { return l.startsWith("0011,"); });
    QByteArray text = lines.join('\n');
    text.replace(",-1,0011,", ",0,-40000,").replace(",1,0011,", ",0,40000,");
    work.write("dat/QV7(100)/QV7(Eng).inv", text);
    ASSERT_TRUE(loadType(work, "QV7", "100", "2-1A5"));
    ASSERT_LT(store::FindParaIndex("0011"), 0);
    connectWithValues();
    TStdTfSet1& d = open();
    EXPECT_EQ(d.fhDisp->text(), "80.0");
    EXPECT_FALSE(d.fhDisp->isEnabled());
    EXPECT_FALSE(d.Label22->isEnabled());
    EXPECT_FALSE(d.fhud->isEnabled());
    // The chart's maximum is 80 Hz: the command of 60 Hz needs 3/4 of 10 s.
    EXPECT_EQ(d.RaccDisp->text(), "7.5");
    d.BtnSet->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(written(), (QStringList{"W 0012=6000", "W 0013=0", "W 0009=100", "W 0010=100", "W 0502=0"}));
}

TEST_F(AccDecTime, SetWritesTheSPatternFromTheDialogOrTheOpenWindow) {
    connectWithValues();
    const QStringList common{"W 0011=8000", "W 0012=6000", "W 0013=0", "W 0009=100", "W 0010=100"};
    {
        SCOPED_TRACE("S-pattern off");
        TStdTfSet1& d = open();
        d.BtnSet->click();
        EXPECT_EQ(written(), common + (QStringList{"W 0502=0"}));
        EXPECT_TRUE(table::SetDoneFlag);
    }
    {
        SCOPED_TRACE("S-2 in the window");
        inv.setValue("0502", 1);
        TStdTfSet1& d = open();
        EXPECT_TRUE(d.CheckBox1->isChecked());
        d.Button2->click();
        ASSERT_NE(StdSSet, nullptr);
        EXPECT_TRUE(d.SVsbl->isChecked());
        EXPECT_TRUE(StdSSet->RadioButton3->isChecked());
        StdSSet->RadioButton1->click();
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.Chart().mode, accdec_chart::Mode::SCurve2);
        inv.clearLog();
        d.BtnSet->click();
        EXPECT_EQ(written(), common + (QStringList{"W 0502=2"}));
        EXPECT_FALSE(d.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(StdSSet, nullptr);  // closed with the dialog
    }
    {
        SCOPED_TRACE("S-1 with the amounts typed in the window");
        inv.setValue("0502", 1);
        TStdTfSet1& d = open();
        d.Button2->click();
        ASSERT_NE(StdSSet, nullptr);
        StdSSet->CheckBox2->click();
        ASSERT_TRUE(StdSSet->f506Disp->isEnabled());
        EXPECT_TRUE(d.CheckBox3->isChecked());
        enter(StdSSet->f506Disp, "30");
        EXPECT_EQ(d.f506Copy->text(), "30.0");
        EXPECT_FALSE(d.f506V->isChecked());
        StdSSet->UpDown9->click(true);
        EXPECT_EQ(StdSSet->f507Disp->text(), "31.0");
        EXPECT_EQ(d.f507Copy->text(), "31.0");
        EXPECT_TRUE(d.f507V->isChecked());
        EXPECT_EQ(d.Chart().mode, accdec_chart::Mode::SCurve1);
        inv.clearLog();
        d.BtnSet->click();
        EXPECT_EQ(written(), common + (QStringList{"W 0502=1", "W 0506=30", "W 0507=31"}));
    }
}

TEST_F(AccDecTime, TheWindowsMarksFollowFocusAndActivation) {
    connectWithValues();
    inv.setValue("0502", 1);
    TStdTfSet1& d = open();
    d.Button2->click();
    ASSERT_NE(StdSSet, nullptr);
    StdSSet->CheckBox2->click();
    QApplication::setActiveWindow(StdSSet);
    StdSSet->f506Disp->setFocus();
    EXPECT_TRUE(d.f506V->isChecked());
    EXPECT_FALSE(d.f507V->isChecked());
    // The lower arcs are drawn red.
    const auto& g = d.Chart();
    ASSERT_EQ(g.mode, accdec_chart::Mode::SCurve1);
    QImage img = d.PaintBox1->renderToImage();
    const QPointF mid = (g.accLower.start + g.accLower.end) / 2;
    bool red = false;
    for (int dx = -3; dx <= 3 && !red; ++dx)
        for (int dy = -3; dy <= 3 && !red; ++dy)
            red = img.pixelColor(int(mid.x()) + dx, int(mid.y()) + dy) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    QApplication::setActiveWindow(&d);
    EXPECT_FALSE(d.f506V->isChecked());
    EXPECT_FALSE(d.f507V->isChecked());
}

TEST_F(AccDecTime, TheDcBrakingWindowsWritesFollowTheDialogsOwn) {
    connectWithValues();
    TStdTfSet1& d = open();
    d.Button1->click();
    ASSERT_NE(StdDBSet, nullptr);
    EXPECT_TRUE(DBVsblChecked());
    EXPECT_TRUE(StdDBSet->Companion());
    EXPECT_EQ(StdDBSet->f250ud->maximum(), 60);  // the upper limit typed here
    EXPECT_EQ(StdDBSet->f250Disp->text(), "5.0");
    StdDBSet->f251Disp->setText("70");
    inv.clearLog();
    d.BtnSet->click();
    EXPECT_EQ(written(), (QStringList{"W 0011=8000", "W 0012=6000", "W 0013=0", "W 0009=100", "W 0010=100",
                                      "W 0502=0", "W 0250=500", "W 0251=70", "W 0252=20", "W 0253=1"}));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(table::SetDoneFlag);
    EXPECT_FALSE(DBVsblChecked());
    EXPECT_EQ(StdDBSet, nullptr);
}

// The S-pattern and DC braking windows stand beside the dialog and above it. A
// refused entry in either leaves that window active with the focus on the entry,
// also when the dialog was clicked and its Set refuses the entry again; Escape
// then closes only that window, and the dialog keeps its edits.
TEST_F(AccDecTime, ItsWindowsStandBesideItAndARefusedEntryStaysInSight) {
    connectWithValues();
    inv.setValue("0502", 1);
    for (bool braking : {true, false}) {
        SCOPED_TRACE(braking ? "DC braking" : "S-pattern");
        TStdTfSet1& d = open();
        enter(d.accDisp, "20");
        QWidget* window = nullptr;
        QLineEdit* bad = nullptr;
        if (braking) {
            d.Button1->click();
            window = StdDBSet;
            ASSERT_NE(StdDBSet, nullptr);
            bad = StdDBSet->f251Disp;
        } else {
            d.Button2->click();
            window = StdSSet;
            ASSERT_NE(StdSSet, nullptr);
            StdSSet->CheckBox2->click();
            bad = StdSSet->f506Disp;
        }
        EXPECT_EQ(besideProblems(window, &d), "");
        const QString text = braking ? "150" : "abc";
        const auto box = [braking] {
            return braking ? std::pair{store::Msg(4), MsgIcon::Warning} : std::pair{store::Msg(10), MsgIcon::Error};
        };
        const auto inSight = [window, bad] {
            return QTest::qWaitFor([window, bad] {
                return QApplication::activeWindow() == window && QApplication::focusWidget() == bad;
            }, 5000);
        };
        {
            ScriptedUi ui;
            ui.expectBox(box().first, box().second);
            QApplication::setActiveWindow(window);
            enter(bad, text);
            ui.verifyDone();
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].owner, window);
        }
        EXPECT_TRUE(inSight());
        // The person clicks the dialog and its Set.
        QApplication::setActiveWindow(&d);
        d.BtnSet->setFocus();
        {
            ScriptedUi ui;
            ui.expectBox(box().first, box().second);
            d.BtnSet->click();
            ui.verifyDone();
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].owner, window);
        }
        EXPECT_TRUE(inSight());
        EXPECT_EQ(besideProblems(window, &d), "");
        QTest::keyClick(bad, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(braking ? StdDBSet && StdDBSet->isVisible() : StdSSet && StdSSet->isVisible());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.accDisp->text(), "20.0");
        d.reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AccDecTime, BothWindowsKeepClearOfEachOtherWhicheverOpensFirst) {
    connectWithValues();
    expectBothWindowsClearInEitherOrder();
}

TEST_F(AccDecTime, ARejectedEntryInAnOpenWindowOrTheCommandStopsTheWholeSet) {
    connectWithValues();
    inv.setValue("0502", 1);
    const struct {
        const char* what;
        const char* text;
        int message;
        MsgIcon icon;
    } cases[] = {{"DC braking current", "150", 4, MsgIcon::Warning},
                 {"S-pattern amount", "abc", 10, MsgIcon::Error},
                 {"frequency command", "abc", 10, MsgIcon::Error}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStdTfSet1& d = open();
        QLineEdit* bad = d.fcDisp;
        if (c.what[0] == 'D') {
            d.Button1->click();
            ASSERT_NE(StdDBSet, nullptr);
            bad = StdDBSet->f251Disp;
        } else if (c.what[0] == 'S') {
            d.Button2->click();
            ASSERT_NE(StdSSet, nullptr);
            StdSSet->CheckBox2->click();
            bad = StdSSet->f506Disp;
        }
        bad->setText(c.text);
        inv.clearLog();
        ScriptedUi ui;
        ui.expectBox(store::Msg(c.message), c.icon);
        d.BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(written().isEmpty());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(table::SetDoneFlag);
        EXPECT_EQ(bad->text(), c.text);
        // Closing any other way closes the windows beside it and writes nothing.
        d.reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(StdDBSet, nullptr);
        EXPECT_EQ(StdSSet, nullptr);
        EXPECT_TRUE(written().isEmpty());
    }
}

// The limit frequencies at the limits they keep, with the maximum 50.55 Hz and
// the upper limit 45.45 Hz held (both shown with one decimal): each entry is
// typed and left by Tab, then Set. An entry past a limit as typed, however
// little, is refused at once with message 4; any other is written as the edit
// shows it and taken by the inverter (a refused write
// would raise a box the script does not expect).
TEST_F(AccDecTime, AnEntryAtALimitIsRefusedAtOnceOrWrittenAsTheInverterTakesIt) {
    connectWithValues();
    inv.setValue("0011", 5055);
    inv.setValue("0012", 4545);
    const struct {
        bool lower;         // the lower limit (else the upper)
        const char* typed;
        bool comma;         // German: the decimal comma
        const char* shown;  // after leaving; nullptr: refused
        int written;
    } cases[] = {
        {false, "50.55", false, "50.55", 5055},  // the maximum itself
        {false, "50.554", false, nullptr, 0},  // past it, by less than a hundredth
        {false, "50.56", false, nullptr, 0},
        {false, "50.6", false, nullptr, 0},
        {false, "50.5", false, "50.5", 5050},
        {false, "50,55", true, "50,55", 5055},
        {false, "50,56", true, nullptr, 0},
        {true, "45.45", false, "45.45", 4545},  // the upper limit held
        {true, "45.46", false, nullptr, 0},
        {true, "45.5", false, nullptr, 0},
        {true, "45.4", false, "45.4", 4540},
        {true, "45,45", true, "45,45", 4545},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        store::DecimalComma = c.comma;
        TStdTfSet1& d = open();
        EXPECT_EQ(d.ulDisp->text(), c.comma ? "45,5" : "45.5");
        QLineEdit* edit = c.lower ? d.llDisp : d.ulDisp;
        ScriptedUi ui;
        if (!c.shown) ui.expectBox(store::Msg(4), MsgIcon::Warning);
        typeKeysAndLeave(edit, c.typed);
        ui.verifyDone();
        if (!c.shown) {
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_TRUE(table::InputErrorFlag);
            d.reject();
            continue;
        }
        EXPECT_EQ(edit->text(), c.shown);
        QTest::mouseClick(d.BtnSet, Qt::LeftButton);
        ui.verifyDone();
        EXPECT_FALSE(d.isVisible());
        const QString number = c.lower ? "0013" : "0012";
        EXPECT_TRUE(written().contains(QString("W %1=%2").arg(number).arg(c.written)))
            << written().join(", ").toStdString();
        EXPECT_EQ(inv.value(number), c.written);
        // The next case starts from the values held.
        inv.setValue("0012", 4545);
        inv.setValue("0013", 0);
    }
    store::DecimalComma = false;
}

// A limit taken moves its arrows' position; that must not pull the focus back
// into the edit the person is leaving, by Tab or by a click elsewhere, whether
// the position goes up or down. The person's own arrow click still takes the
// focus to its edit.
TEST_F(AccDecTime, AnEntryTakenLetsThePersonGoOnByTabOrClick) {
    connectWithValues();
    inv.setValue("0011", 5055);
    inv.setValue("0012", 4545);
    for (const char* typed : {"50.55", "50.5", "45.4", "40"}) {
        SCOPED_TRACE(typed);
        TStdTfSet1& d = open();
        ScriptedUi ui;
        typeKeysAndLeave(d.ulDisp, typed);
        EXPECT_EQ(QApplication::focusWidget(), d.llDisp);
        d.ulDisp->setFocus();
        QTest::mouseClick(d.accDisp, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), d.accDisp);
        ui.verifyDone();
        d.reject();
    }
    TStdTfSet1& d = open();
    QTest::mouseClick(d.accDisp, Qt::LeftButton);
    QTest::mouseClick(d.ulud, Qt::LeftButton, {}, d.ulud->downRect().center());
    EXPECT_EQ(QApplication::focusWidget(), d.ulDisp);
    EXPECT_EQ(d.ulDisp->text(), "44.0");
}

// QM3 has no S-pattern 2 (Flug(f502)) and neither adjustment amount.
class AccDecTimeReduced : public AccDecTime {
protected:
    AccDecTimeReduced() : AccDecTime(FixtureChoice{"QM3", "200", "2-1A5", true}) {}
};

TEST_F(AccDecTimeReduced, WithoutAmountsTheAdjustmentStaysLockedAndNoneIsWritten) {
    connectSim();
    inv.setValue("0502", 1);
    TStdTfSet1& d = open();
    EXPECT_EQ(d.f506Copy->text(), "15.0");
    EXPECT_EQ(d.f507Copy->text(), "15.0");
    EXPECT_FALSE(d.CheckBox3->isEnabled());
    d.Button2->click();
    ASSERT_NE(StdSSet, nullptr);
    EXPECT_FALSE(StdSSet->RadioButton1->isEnabled());  // no S-pattern 2
    EXPECT_TRUE(StdSSet->RadioButton3->isChecked());
    EXPECT_FALSE(StdSSet->CheckBox2->isEnabled());
    EXPECT_FALSE(d.CheckBox3->isChecked());
    inv.clearLog();
    d.BtnSet->click();
    const QStringList w = written();
    EXPECT_TRUE(w.contains("W 0502=1"));
    EXPECT_TRUE(w.filter("050").size() == 1) << w.join(", ").toStdString();
}

TEST_F(AccDecTimeReduced, BothWindowsKeepClearOfEachOtherWhicheverOpensFirst) {
    connectSim();
    expectBothWindowsClearInEitherOrder();
}

// QL2 in German: F1 with the DC braking window open beside the dialog, where the
// program puts the dialog (below the main window's strip, at the left). The help
// stands where it covers neither window, as large as the room there allows, at
// the dialog's topic; with no room for it anywhere it covers the least of them.
class AccDecTimeHelp : public AccDecTime {
protected:
    AccDecTimeHelp() : AccDecTime(FixtureChoice{"QL2", "090", "2-A75", true, "German"}) {}
    void TearDown() override {
        if (QWidget* help = helpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccDecTime::TearDown();
    }
    static int overlap(const QRect& a, const QRect& b) {
        const QRect i = a.intersected(b);
        return i.isEmpty() ? 0 : i.width() * i.height();
    }
};

TEST_F(AccDecTimeHelp, TheHelpCoversNeitherTheDialogNorItsDcBrakingWindow) {
    connectSim();
    inv.setValue("0250", 500);
    store::AppHelp = work.file("HQDT284(" + store::LangPrefix + ").hlp");
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    TStdTfSet1& d = open();
    d.setWindowModality(Qt::ApplicationModal);
    d.move(screen.left(), screen.top() + 105);
    ASSERT_TRUE(d.Button1->isEnabled());
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    ASSERT_NE(StdDBSet, nullptr);
    ASSERT_EQ(besideProblems(StdDBSet, &d), "");
    // Room beside neither: below them, if anywhere.
    const QRect dialogFrame = d.frameGeometry(), braking = StdDBSet->frameGeometry();
    ASSERT_LT(screen.right() - std::max(dialogFrame.right(), braking.right()), 320);
    QApplication::setActiveWindow(&d);
    QTest::keyClick(&d, Qt::Key_F1);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpProblems(&d, "13").toStdString(), "");
    const QRect h = help->frameGeometry();
    const int below = screen.bottom() - std::max(dialogFrame.bottom(), braking.bottom());
    if (below >= 240) {
        EXPECT_FALSE(h.intersects(dialogFrame)) << "over the dialog";
        EXPECT_FALSE(h.intersects(braking)) << "over the DC braking window";
        EXPECT_GE(h.width(), 320);
        EXPECT_GE(h.height(), 240);
    } else {
        // No room anywhere: it covers no more of them than a place below would.
        const QRect low(h.x(), screen.bottom() + 1 - h.height(), h.width(), h.height());
        EXPECT_LE(overlap(h, dialogFrame) + overlap(h, braking), overlap(low, dialogFrame) + overlap(low, braking));
    }
    EXPECT_TRUE(screen.contains(h));

    // The DC braking window opened after the help stands under it: the next F1
    // places the help clear of it again.
    help->move(braking.topLeft());
    ASSERT_TRUE(help->frameGeometry().intersects(braking));
    QApplication::setActiveWindow(&d);
    QTest::keyClick(&d, Qt::Key_F1);
    ASSERT_EQ(helpWindow(), help);
    EXPECT_EQ(help->frameGeometry(), h);
    d.reject();
}

class DcBraking : public AccDecTime {};

TEST_F(DcBraking, TheStartFrequencyMaximumInEachUse) {
    connectWithValues();
    inv.setValue("0011", 20000);
    inv.setValue("0012", 15000);
    // The maximum the start frequency's limit names, as the store holds it.
    table::Io().Write(false, store::FindParaIndex("0011"), "W", 20000);
    {
        SCOPED_TRACE("modal, from the menu");
        QWidget owner;
        TStdDBSet db(&owner);
        EXPECT_FALSE(db.Companion());
        db.show();
        EXPECT_EQ(db.windowTitle(), "DC injection braking setting");
        EXPECT_EQ(db.f250ud->maximum(), 120);
        // Above the range, though inside 0250's own limits: refused.
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(db.f250Disp, "130");
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
        enter(db.f250Disp, "120");
        EXPECT_FALSE(table::InputErrorFlag);
        EXPECT_NEAR(db.Chart().ys, db.Chart().y1, 1e-9);  // the full scale is 120
        inv.clearLog();
        db.BtnSet->click();
        EXPECT_EQ(written(), (QStringList{"W 0250=12000", "W 0251=40", "W 0252=20", "W 0253=1"}));
        EXPECT_FALSE(db.isVisible());
    }
    {
        SCOPED_TRACE("beside the acc/dec dialog");
        TStdTfSet1& d = open();
        enter(d.fhDisp, "250");
        enter(d.ulDisp, "250");
        d.Button1->click();
        ASSERT_NE(StdDBSet, nullptr);
        EXPECT_EQ(StdDBSet->f250ud->maximum(), 250);  // the upper limit typed there, no cap
        // Inside that range but above 0250's own limit (the stored maximum
        // frequency, 200 Hz): refused all the same.
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(StdDBSet->f250Disp, "220");
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag);
        enter(StdDBSet->f250Disp, "200");
        EXPECT_FALSE(table::InputErrorFlag);
        StdDBSet->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(StdDBSet, nullptr);
        EXPECT_FALSE(DBVsblChecked());
    }
}

TEST_F(DcBraking, UnusedBrakingWritesZeroAndTheBlockShowsTheCurrent) {
    connectWithValues();
    inv.setValue("0250", 0);
    inv.setValue("0251", 50);
    inv.setValue("0252", 0);
    QWidget owner;
    TStdDBSet db(&owner);
    db.show();
    EXPECT_FALSE(db.CheckBox3->isChecked());
    EXPECT_FALSE(db.f250Disp->isEnabled());
    EXPECT_FALSE(db.f252Disp->isEnabled());
    EXPECT_TRUE(db.RadioButton5->isChecked());
    db.CheckBox3->click();
    EXPECT_TRUE(db.f250Disp->isEnabled());
    enter(db.f250Disp, "30");
    // A time of 0: a line down, no block.
    EXPECT_DOUBLE_EQ(db.Chart().xe, db.Chart().xs);
    enter(db.f252Disp, "5");
    const auto& g = db.Chart();
    ASSERT_GT(g.xe, g.xs + 4);
    const QImage img = db.PaintBox1->renderToImage();
    EXPECT_EQ(img.pixelColor(int((g.xs + g.xe) / 2), int((g.ys + g.H) / 2)), QColor(255, 127, 127));
    db.CheckBox3->click();
    inv.clearLog();
    db.BtnSet->click();
    EXPECT_EQ(written(), (QStringList{"W 0250=0", "W 0251=50", "W 0252=50", "W 0253=1"}));
}

// The braking entries at their limits, used from the menu with the maximum
// 50.55 Hz and the upper limit 45.45 Hz held: the start frequency runs to the
// whole hertz under the upper limit, the current is whole percent and the time
// tenths of a second, each in an edit of one decimal.
TEST_F(DcBraking, AnEntryAtALimitIsRefusedAtOnceOrWrittenAsTheInverterTakesIt) {
    const LimitEntry cases[] = {
        {"f250Disp", "45", "45.0", "0250", 4500},    {"f250Disp", "45.04", nullptr, "0250", 0},
        {"f250Disp", "45.05", nullptr, "0250", 0},   {"f250Disp", "45.4", nullptr, "0250", 0},
        {"f250Disp", "0.05", "0.1", "0250", 10},     {"f251Disp", "100", "100.0", "0251", 100},
        {"f251Disp", "99.6", "100.0", "0251", 100},  {"f251Disp", "100.5", nullptr, "0251", 0},
        {"f251Disp", "0", "0.0", "0251", 0},         {"f251Disp", "-0.5", nullptr, "0251", 0},
        {"f252Disp", "20", "20.0", "0252", 200},     {"f252Disp", "20.04", nullptr, "0252", 0},
        {"f252Disp", "20.05", nullptr, "0252", 0},   {"f252Disp", "0", "0.0", "0252", 0},
    };
    connectWithValues();
    inv.setValue("0011", 5055);
    inv.setValue("0012", 4545);
    for (const LimitEntry& c : cases) {
        QWidget owner;
        TStdDBSet db(&owner);
        db.show();
        QApplication::setActiveWindow(&db);
        ASSERT_TRUE(db.CheckBox3->isChecked());
        checkLimitEntry(&db, c);
        inv.setValue("0250", 500);
    }
}

// Braking ticked with a start frequency of 0 would write braking off behind a
// ticked box: the entry and Set refuse it; unticking is the way to switch it off.
TEST_F(DcBraking, ATickedBoxRefusesAStartFrequencyOfZero) {
    connectWithValues();
    inv.setValue("0250", 0);
    QWidget owner;
    TStdDBSet db(&owner);
    db.show();
    ASSERT_FALSE(db.CheckBox3->isChecked());
    db.CheckBox3->click();
    for (const char* typed : {"0", "0.001"}) {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(db.f250Disp, typed);
        ui.verifyDone();
        EXPECT_TRUE(table::InputErrorFlag) << typed;
        EXPECT_EQ(db.f250Disp->text(), typed);
    }
    // Left at 0.0 and Set at once: refused, nothing written, the dialog stays.
    db.f250Disp->setText("0.0");
    inv.clearLog();
    {
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        db.BtnSet->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(written().isEmpty()) << written().join(", ").toStdString();
    EXPECT_TRUE(db.isVisible());
    EXPECT_EQ(db.focusWidget(), db.f250Disp);

    enter(db.f250Disp, "0.5");
    EXPECT_FALSE(table::InputErrorFlag);
    db.BtnSet->click();
    EXPECT_EQ(written().value(0), "W 0250=50");
    // Unticked, 0 is what Set writes.
    db.show();
    db.CheckBox3->click();
    ASSERT_FALSE(db.CheckBox3->isChecked());
    inv.clearLog();
    db.BtnSet->click();
    EXPECT_EQ(written().value(0), "W 0250=0");
}

}  // namespace
