// Live I/O of the dialog base on a small dialog of the test's own over the demo
// type QV7 against the simulated inverter: the poll that runs only while the
// dialog is active, what a failed poll leaves, and the put-back of live writes
// on a close without Set. The poll runs on a clock the test ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "dialogs/live_io.h"
#include "dialogs/setting_dialog.h"
#include "store/para_store.h"
#include "support/linked_forms.h"
#include "support/manual_poll_clock.h"
#include "table/dialog_state.h"
#include "ui/components.h"
#include "ui/up_down.h"

using namespace dialogs;
using namespace testing_ui;

namespace {

// 0006 (0 to 1280) on an edit; the poll reads 0005 and the hidden monitor FE40;
// a close after `started` sends FA00 = 0 first.
class TLiveDialog : public TSettingDialog {
public:
    TLiveDialog() : TSettingDialog(nullptr, "LiveDialog") {
        using ui::create;
        resize(240, 120);
        gainEdit = create<QLineEdit>(this, "gainEdit", {8, 8, 80, 21});
        BtnSet = create<QPushButton>(this, "BtnSet", {8, 80, 70, 25});
        const auto never = [] { return false; };
        gain = &Bind<EditBound>("0006", gainEdit);
        item = &Bind<ValueBound>("0005").notRead().disables({}).showWith([](Bound&) {}).writeWhen(never);
        monitor = &Bind<ValueBound>("FE40").notRead().disables({}).showWith([](Bound&) {}).writeWhen(never);
        run = &Bind<ValueBound>("FA00").notRead().disables({}).showWith([](Bound&) {}).writeWhen(never);
        UsePoll(500).watch({item, monitor}).stopOnFailure().onTick([this](bool online) {
            ticks << Tick{online, Polled(*item), Polled(*monitor)};
        });
        UseLiveClose([this] { return started; }, [this] { SendHidden({{run, 0}}); });
        UseButtons(BtnSet);
        FormCreate();
    }

    struct Tick {
        bool online;
        std::optional<double> item, monitor;
        bool operator==(const Tick&) const = default;
    };
    QLineEdit* gainEdit;
    QPushButton* BtnSet;
    EditBound* gain;
    Bound *item, *monitor, *run;
    QList<Tick> ticks;
    bool started = false;

    using TSettingDialog::WriteLive;
};

class LiveIo : public LinkedForms {
protected:
    LiveIo() : LinkedForms(FixtureChoice{"QV7", "100", "2-1A5", true}) {}
    void SetUp() override {
        LinkedForms::SetUp();
        table::SetDoneFlag = false;
    }
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 2000));
    }
    std::unique_ptr<TLiveDialog> open() {
        auto d = std::make_unique<TLiveDialog>();
        d->show();
        activate(d.get());
        inv.clearLog();
        return d;
    }
    ManualPollClocks clock;
};

TEST_F(LiveIo, ThePollRunsOnlyWhileTheDialogIsActiveAndStopsOnClose) {
    connectSim();
    inv.setValue("0005", 3);
    inv.setValue("FE40", -1500);
    auto d = open();
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.interval(), 500);
    ASSERT_TRUE(clock.tick());
    // The link test, then the reads in order, the hidden monitor with the access code in.
    EXPECT_EQ(requests(), (QStringList{"R 0000", "P FB91=612", "R 0005", "R FE40", "P FB91=0"}));
    EXPECT_EQ(d->ticks, (QList<TLiveDialog::Tick>{{true, 3, -1500}}));
    EXPECT_TRUE(table::LinkOnline);
    // The store follows the poll.
    EXPECT_EQ(store::TheStore->rawValue(store::FindParaIndex("FE40")), -1500);

    QWidget other;
    other.show();
    activate(&other);
    EXPECT_FALSE(clock.running());
    EXPECT_FALSE(clock.tick());
    activate(d.get());
    EXPECT_TRUE(clock.running());

    inv.clearLog();
    d->close();
    EXPECT_FALSE(clock.running());
    EXPECT_FALSE(clock.tick());
    EXPECT_EQ(d->ticks.size(), 1);
    // Nothing was written live: the close needs no link.
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(LiveIo, AFailedPollMarksTheValueUnreadAndNeverShowsIt) {
    replyTimeoutMs = 500;  // the link is lost at the end
    connectSim();
    inv.setValue("0005", 3);
    inv.setValue("FE40", 900);
    auto d = open();
    ASSERT_TRUE(clock.tick());
    ASSERT_EQ(d->ticks.last(), (TLiveDialog::Tick{true, 3, 900}));

    // The first watched read fails: the reads end there and so do the ticks.
    failTransfersOf("0005");
    inv.setValue("FE40", 1000);
    inv.clearLog();
    clock.tick();
    EXPECT_FALSE(requests().contains("R FE40"));
    EXPECT_EQ(d->ticks.last(), (TLiveDialog::Tick{true, std::nullopt, 900}));
    EXPECT_TRUE(d->item->unread);
    EXPECT_EQ(d->item->raw, 3);  // kept, but not given out as read
    EXPECT_FALSE(clock.running());

    // The next activation starts them again; a read that answers clears the mark.
    healTransfers();
    QWidget other;
    other.show();
    activate(&other);
    activate(d.get());
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(d->ticks.last(), (TLiveDialog::Tick{true, 3, 1000}));
    EXPECT_FALSE(d->item->unread);

    // Offline nothing is read and nothing shows as read.
    inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
    clock.tick();
    EXPECT_EQ(d->ticks.last(), (TLiveDialog::Tick{false, std::nullopt, std::nullopt}));
    EXPECT_FALSE(table::LinkOnline);
    inv.clearFaults();
}

TEST_F(LiveIo, ALiveWriteIsPutBackOnACloseWithoutSetOnly) {
    replyTimeoutMs = 500;  // the link is lost at the end
    connectSim();
    inv.setValue("0006", 512);
    struct Case {
        const char* name;
        bool set;        // closed by Set (the edit changed to 400) or Escape
        bool started;    // the close step is wanted
        QStringList writes;
    } cases[] = {
        {"escape", false, false, {"W 0006=300", "W 0006=512"}},
        {"escape after a start", false, true, {"W 0006=300", "P FA00=0", "W 0006=512"}},
        {"set", true, false, {"W 0006=300", "W 0006=400"}},
        {"set after a start", true, true, {"W 0006=300", "W 0006=400", "P FA00=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = open();
        d->started = c.started;
        EXPECT_TRUE(d->WriteLive(*d->gain, 300));
        EXPECT_EQ(store::TheStore->rawValue(store::FindParaIndex("0006")), 512);  // the store left alone
        if (c.set) {
            d->gainEdit->setText("400");
            d->BtnSet->click();
        } else {
            QTest::keyClick(d.get(), Qt::Key_Escape);
        }
        EXPECT_FALSE(d->isVisible());
        QStringList drive = writes();
        drive.removeAll("P FB91=612");
        drive.removeAll("P FB91=0");
        EXPECT_EQ(drive, c.writes);
        EXPECT_EQ(inv.value("0006"), c.set ? 400 : 512);
        inv.setValue("0006", 512);
    }
    // Offline at the close: nothing to put it back through, and no box.
    auto d = open();
    d->WriteLive(*d->gain, 300);
    inv.injectFault(sim::Fault::Silence, sim::UntilCleared);
    inv.clearLog();
    ScriptedUi ui;
    d->close();
    ui.verifyDone();
    EXPECT_TRUE(writes().isEmpty());
    inv.clearFaults();
}

TEST(LiveEntries, TheUpDownsRangeTakesTheEntryAndShowsItWhole) {
    QWidget w;
    auto* edit = ui::create<QLineEdit>(&w, "edit");
    auto* ud = ui::create<ui::UpDown>(&w, "ud");
    ud->setAssociate(edit);
    ud->setRange(2, 400);
    struct Case {
        const char* text;
        bool ok;
        QString shown;
    } cases[] = {{"15", true, "15"}, {"2", true, "2"}, {"400", true, "400"}, {"401", false, "401"},
                 {"1", false, "1"}, {"x", false, "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(c.text);
        EXPECT_EQ(CheckUpDownEntry(edit, ud, false), c.ok);
        EXPECT_EQ(edit->text(), c.shown);
    }
}

}  // namespace
