// The auto tuning dialog on the demo types against the simulated inverter. QM3
// 2-1A5 (200 V class) keeps 0402 and 0403 (scale 100) and 0404 (scale 10)
// relative to its rating and has FE70 but no FB58; QV7 keeps its constants as
// shown and has both. The poll runs on a clock the test ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "link/link_state.h"
#include "settings/advanced/auto_tuning_setting.h"
#include "store/motor_constants.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "support/linked_forms.h"
#include "support/manual_poll_clock.h"
#include "table/dialog_state.h"

using namespace settings;
using namespace testing_ui;
using ui::MsgIcon;

namespace {

class AutoTuning : public LinkedForms {
protected:
    explicit AutoTuning(const char* type = "QM3", const char* cpu = "200")
        : LinkedForms(FixtureChoice{type, cpu, "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        store::VoltageClass = 2;
    }
    std::unique_ptr<TAdvTuneSet> open() {
        auto d = std::make_unique<TAdvTuneSet>();
        d->show();
        QApplication::setActiveWindow(d.get());
        inv.clearLog();
        return d;
    }
    // The question before tuning, answered.
    static ExpectedBox question(ui::MsgResult answer) {
        return {store::Msg(53) + "\n" + store::Msg(65) + "\n" + store::Msg(54), false, store::MsgCaption,
                MsgIcon::Warning, ui::MsgButtons::OkCancel, answer};
    }
    // Confirms the execution: 0400 = 2 is written and the poll runs.
    void execute(TAdvTuneSet* d) {
        ScriptedUi ui;
        ui.expectBox(question(ui::MsgResult::Ok));
        d->Button2->click();
        ui.verifyDone();
    }
    QStringList wWrites() const { return writes().filter(QRegularExpression("^W ")); }
    bool commErrorMarked(const char* comNo) const {
        return store::TheStore->flag(store::UP_CommErrIndex, store::FindParaIndex(comNo));
    }

    ManualPollClocks clock;
};

class AutoTuningFull : public AutoTuning {
protected:
    AutoTuningFull() : AutoTuning("QV7", "100") {}
};

TEST_F(AutoTuning, TheCautionsComeFromTheLanguageFile) {
    struct Case {
        const char* name;
        QByteArray section;
        QStringList lines;
    } cases[] = {
        {"none", "", {"Cautions Text Not Found."}},
        {"three", "Cautions=3\r\nCaution1=first\r\nCaution3=third\r\n", {"first", "-", "third"}},
        {"zero", "Cautions=0\r\nCaution1=first\r\n", {}},
    };
    const QString language = store::LangFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own per case: each file is read once per run.
        const QString file = QString("lng/Cautions-%1.ini").arg(c.name);
        work.write(file, "[Adv13]\r\n" + c.section);
        store::LangFile = work.file(file);
        TAdvTuneSet d;
        EXPECT_EQ(d.Memo1->lines(), c.lines);
        EXPECT_EQ(d.Label5->text(), "?");
    }
    store::LangFile = language;
    TAdvTuneSet d;
    EXPECT_EQ(d.Memo1->lineCount(), 5);
    EXPECT_EQ(d.windowTitle(), "Auto tuning");
}

TEST_F(AutoTuning, ConstantsShowInMilliohmAndMillihenryAndConvertBack) {
    connectSim();
    // The worked example: 10 A on the 200 V class; 0402 = 100 % of the rating.
    inv.setValue("FE70", 100);
    inv.setValue("0402", 10000);
    inv.setValue("0403", 2500);
    inv.setValue("0404", 3000);
    inv.setValue("0410", 1000);
    auto d = std::make_unique<TAdvTuneSet>();
    inv.clearLog();
    d->show();
    // The constants first, then the rated current with the hidden parameters open.
    EXPECT_EQ(requests(), (QStringList{"R 0000", "R 0402", "R 0403", "R 0404", "R 0410", "P FB91=612", "R FE70",
                                       "P FB91=0"}));
    EXPECT_EQ(d->RatedCurrent, 10.0f);
    EXPECT_EQ(d->RatedVoltage, 200);
    EXPECT_FALSE(d->NoRatedCurrent);
    EXPECT_EQ(d->f402Disp->text(), "3683.40");
    EXPECT_EQ(d->f402ud->position(), 368);
    EXPECT_EQ(d->f403Disp->text(), "920.85");
    EXPECT_EQ(d->f404Disp->text(), "690.6");
    EXPECT_EQ(d->f404ud->position(), 690);
    EXPECT_EQ(d->f410Disp->text(), "10.0");  // never converted
    EXPECT_EQ(d->f402Buff->text(), "3683.40");
    // Locked until the box is ticked; Set then writes nothing.
    EXPECT_FALSE(d->f402Disp->isEnabled());
    EXPECT_TRUE(d->Button2->isEnabled());

    QApplication::setActiveWindow(d.get());
    d->CBUser->click();
    ASSERT_TRUE(d->f402Disp->isEnabled());
    enter(d->f403Disp, "1841.70");
    EXPECT_EQ(d->f403ud->position(), 184);
    enter(d->f404Disp, "345.3");
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_FALSE(d->isVisible());
    // Untouched goes back as read; typed values convert back (1841.70 mOhm is 49.99994 %).
    EXPECT_EQ(wWrites(), (QStringList{"W 0402=10000", "W 0403=5000", "W 0404=1500", "W 0410=1000"}));
}

TEST_F(AutoTuning, UntickedSetWritesNothingAndAWrongEntryStopsEveryWrite) {
    connectSim();
    {
        auto d = open();
        d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(wWrites().isEmpty());
    }
    auto d = open();
    d->CBUser->click();
    ScriptedUi ui;
    // A resistance whose tenth passes 10000 is refused with the error icon.
    ui.expectBox(store::Msg(4), MsgIcon::Error);
    enter(d->f402Disp, "100000.1");
    ui.expectBox(store::Msg(4), MsgIcon::Error);
    d->BtnSet->click();
    ui.verifyDone();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(wWrites().isEmpty());
    // Inside the up-down's range, a resistance that converts beyond 0402's
    // limits (30 %) is refused too: Set would write what the inverter refuses.
    ui.expectBox(store::Msg(4), MsgIcon::Error);
    enter(d->f402Disp, "100000");
    ui.verifyDone();
    EXPECT_EQ(d->f402Disp->text(), "100000");
    EXPECT_NE(d->f402ud->position(), 10000);
}

// The exciting inductance is checked against its up-down's range as the shared
// range check does: message 4 with the warning icon, however little past.
TEST_F(AutoTuning, TheExcitingInductanceRefusesOutsideItsRangeWithTheWarningIcon) {
    connectSim();
    auto d = open();
    d->CBUser->click();
    ASSERT_TRUE(d->f404Disp->isEnabled());
    for (const char* text : {"6500.1", "6500.04", "-0.1"}) {
        SCOPED_TRACE(text);
        ScriptedUi ui;
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        enter(d->f404Disp, text);
        ui.verifyDone();
        EXPECT_EQ(d->f404Disp->text(), text);
        ui.expectBox(store::Msg(4), MsgIcon::Warning);
        d->BtnSet->click();
        ui.verifyDone();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(wWrites().isEmpty());
    }
}

TEST_F(AutoTuning, ARatedCurrentOfZeroOrNoVoltageClassLocksTheConvertedRows) {
    connectSim();
    for (const bool noCurrent : {true, false}) {
        SCOPED_TRACE(noCurrent ? "FE70 = 0" : "voltage class 0");
        inv.setValue("FE70", noCurrent ? 0 : 82);
        store::VoltageClass = noCurrent ? 2 : 0;
        auto d = open();
        EXPECT_EQ(d->NoRatedCurrent, noCurrent);
        EXPECT_TRUE(d->ConstantsLocked());
        for (QLineEdit* e : {d->f402Disp, d->f403Disp, d->f404Disp}) EXPECT_EQ(e->text(), store::MsgNoMatch);
        d->CBUser->click();
        EXPECT_FALSE(d->f402Disp->isEnabled());
        EXPECT_FALSE(d->f404Disp->isEnabled());
        EXPECT_TRUE(d->f410Disp->isEnabled());
        d->BtnSet->click();
        EXPECT_EQ(wWrites(), QStringList{"W 0410=1000"});
    }
}

TEST_F(AutoTuningFull, FE70WinsOverFB58AndTheConstantsShowAsStored) {
    connectSim();
    inv.setValue("FE70", 75);
    inv.setValue("FB58", 3);
    inv.setValue("0402", 63);   // scale 10: 6.3 shown as is
    inv.setValue("0404", 2531);  // scale 10: the shortest form
    auto d = std::make_unique<TAdvTuneSet>();
    inv.clearLog();
    d->show();
    const QStringList r = requests();
    EXPECT_FALSE(r.contains("R FB58"));
    EXPECT_EQ(r.mid(r.size() - 3), (QStringList{"P FB91=612", "R FE70", "P FB91=0"}));
    EXPECT_TRUE(d->ConstantsAsStored);
    EXPECT_EQ(d->RatedCurrent, 7.5f);
    EXPECT_EQ(d->f402Disp->text(), "6.30");
    EXPECT_EQ(d->f402ud->position(), 0);
    EXPECT_EQ(d->f404Disp->text(), "253.1");
    EXPECT_EQ(d->f404ud->position(), 253);
}

TEST_F(AutoTuning, ExecutionWritesTheStartOnlyOnOk) {
    connectSim();
    auto d = open();
    {
        ScriptedUi ui;
        ui.expectBox(question(ui::MsgResult::Cancel));
        d->Button2->click();
        ui.verifyDone();
    }
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(clock.running());
    execute(d.get());
    EXPECT_EQ(writes(), QStringList{"W 0400=2"});
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.interval(), TAdvTuneSet::PollInterval);

    // A start the inverter did not take is reported and starts no poll.
    auto e = open();
    connection::TRSset* link = rsset.get();
    const int start = store::FindParaIndex("0400");
    table::SetParameterTransfer([link, start](int index, const QString& value, bool& error, const QString& command) {
        if (index == start) {
            error = true;
            return quint32(0);
        }
        return link->TransferParameter(index, value, error, command);
    });
    ScriptedUi ui;
    ui.expectBox(question(ui::MsgResult::Ok));
    ui.expectBox(store::Msg(8) + "\n" + store::Msg(40) + " " + store::TheStore->title(start), MsgIcon::Error);
    e->Button2->click();
    ui.verifyDone();
    EXPECT_FALSE(clock.running());
}

TEST_F(AutoTuning, OfflineTheExecutionIsDisabledAndDoesNothing) {
    auto d = open();
    EXPECT_FALSE(d->Button2->isEnabled());
    d->Button2Click();  // no box, no write
    EXPECT_FALSE(clock.running());
}

TEST_F(AutoTuning, ThePollShowsTheTunedConstantsAndTicksTheBoxOncePerChange) {
    connectSim();
    inv.setValue("FE70", 100);
    inv.setTuningTime(0);
    auto d = open();
    const QString before = d->f402Disp->text();
    execute(d.get());
    ASSERT_TRUE(clock.tick());
    EXPECT_FALSE(inv.tuning());
    EXPECT_EQ(inv.value("0400"), 0);
    EXPECT_NE(d->f402Disp->text(), before);
    EXPECT_EQ(store::TheStore->rawValue(store::FindParaIndex("0402")), inv.value("0402"));
    EXPECT_TRUE(d->CBUser->isChecked());
    EXPECT_TRUE(d->f402Disp->isEnabled());
    // An untick holds while nothing changes.
    d->CBUser->click();
    EXPECT_FALSE(d->f402Disp->isEnabled());
    clock.tick();
    EXPECT_FALSE(d->CBUser->isChecked());
    inv.setValue("0410", 1234);
    clock.tick();
    EXPECT_EQ(d->f410Disp->text(), "12.3");
    EXPECT_TRUE(d->CBUser->isChecked());
    // Set writes back what the poll read.
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_EQ(wWrites(), (QStringList{QString("W 0402=%1").arg(inv.value("0402")),
                                      QString("W 0403=%1").arg(inv.value("0403")),
                                      QString("W 0404=%1").arg(inv.value("0404")), "W 0410=1234"}));
}

TEST_F(AutoTuning, ALostLinkGivesOneBoxPerPollAndMarksTheStart) {
    connectSim();
    auto d = open();
    execute(d.get());
    inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
    // The box holds its tick: a tick due while it is open shows no second box.
    int boxes = 0;
    const ui::MessageBoxHandler old = ui::setMessageBoxHandler([&](const ui::MessageBoxRequest& r) {
        ++boxes;
        EXPECT_EQ(r.text, store::Msg(8));
        EXPECT_EQ(r.icon, MsgIcon::Error);
        clock.tick();
        return ui::MsgResult::Ok;
    });
    clock.tick();
    ui::setMessageBoxHandler(old);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(commErrorMarked("0400"));
    // The constants then come from the store.
    EXPECT_EQ(d->f410Disp->text(), "10.0");
    inv.clearFaults();
    clock.tick();
    EXPECT_FALSE(commErrorMarked("0400"));
}

TEST_F(AutoTuning, AConstantThePollCouldNotReadShowsAnErrorAndSetLeavesItAlone) {
    connectSim();
    inv.setValue("FE70", 100);
    inv.setTuningTime(0);
    auto d = open();
    execute(d.get());
    // The tuning changes every constant; the read of 0403 gets no answer.
    connection::TRSset* link = rsset.get();
    const int f403 = store::FindParaIndex("0403");
    table::SetParameterTransfer([link, f403](int index, const QString& value, bool& error, const QString& command) {
        if (index == f403 && command == "R") {
            error = true;
            return quint32(0);
        }
        return link->TransferParameter(index, value, error, command);
    });
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->f403Disp->text(), store::ConstantError);
    EXPECT_NE(d->f402Disp->text(), store::ConstantError);
    EXPECT_TRUE(d->CBUser->isChecked());
    // What the showing read of 0403 is no longer the inverter's: it is not written back.
    inv.clearLog();
    d->BtnSet->click();
    EXPECT_EQ(wWrites(), (QStringList{QString("W 0402=%1").arg(inv.value("0402")),
                                      QString("W 0404=%1").arg(inv.value("0404")),
                                      QString("W 0410=%1").arg(inv.value("0410"))}));
}

TEST_F(AutoTuning, ThePollEndsAtTheFirstRequestToClose) {
    connectSim();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Set");
        auto d = open();
        execute(d.get());
        ASSERT_TRUE(clock.running());
        // A wrong entry refuses Set before any close is asked: the poll goes on.
        d->CBUser->click();
        d->f410Disp->setText("abc");
        {
            ScriptedUi ui;
            ui.expectBox(store::Msg(10), MsgIcon::Error);
            d->BtnSet->click();
            ui.verifyDone();
        }
        EXPECT_TRUE(clock.running());
        d->f410Disp->setText("7");
        inv.clearLog();
        if (escape) QTest::keyClick(d.get(), Qt::Key_Escape);
        else d->BtnSet->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(clock.running());
        EXPECT_EQ(wWrites().size(), escape ? 0 : 4);
        if (!escape) {
            EXPECT_EQ(wWrites().last(), "W 0410=700");
        }
    }
}

}  // namespace
