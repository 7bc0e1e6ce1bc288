// The activation-gated poll: ticks only between its window's activation and
// deactivation, stops for good on stop() until the next activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/manual_poll_clock.h"
#include "ui/activation_poll.h"

namespace {

void activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 2000));
}

TEST(ActivationPoll, TicksOnlyWhileItsWindowIsActive) {
    testing_ui::ManualPollClocks clock;
    QWidget window, other;
    QStringList steps;
    auto* poll = new ui::ActivationPoll(&window, 250);
    poll->onActivate([&] { steps << "activate"; });
    poll->onTick([&] { steps << "tick"; });
    EXPECT_FALSE(poll->running());
    window.show();
    other.show();
    activate(&window);
    EXPECT_EQ(clock.interval(), 250);
    clock.tick();
    clock.tick();
    EXPECT_EQ(steps, (QStringList{"activate", "tick", "tick"}));

    activate(&other);
    EXPECT_FALSE(clock.tick());
    // A tick that failed stops the poll until the window is activated again.
    activate(&window);
    poll->onTick([&] {
        steps << "failed";
        poll->stop();
    });
    clock.tick();
    EXPECT_FALSE(clock.tick());
    EXPECT_EQ(steps.mid(3), (QStringList{"activate", "failed"}));
    activate(&other);
    activate(&window);
    EXPECT_TRUE(poll->running());
    window.hide();
    EXPECT_FALSE(poll->running());
}

}  // namespace
