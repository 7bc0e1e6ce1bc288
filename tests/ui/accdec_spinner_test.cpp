// The acc/dec spinner: tenths in the hidden edit, the offset position, steps held
// inside the limits.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include "ui/accdec_spinner.h"
#include "ui/up_down.h"

namespace {

struct Spinner {
    QWidget host;
    QLineEdit* edit = new QLineEdit(&host);
    QLineEdit* hidden = new QLineEdit(&host);
    ui::UpDown* ud = new ui::UpDown(&host);
    ui::AccDecSpinner spin{edit, ud, hidden};
};

TEST(AccDecSpinner, LimitsGiveTheOffsetRangeAndHoldTheSteps) {
    Spinner s;
    // A parameter of scale 10 with limits 0.1 .. 3600.0 s (raw 1 .. 36000).
    s.spin.setLimitsSeconds(1 / 10.0, 36000 / 10.0);
    EXPECT_EQ(s.ud->maximum(), 36000 - 32767);
    EXPECT_EQ(s.ud->minimum(), 1 - 32767);
    s.spin.setSeconds(3600);
    EXPECT_EQ(s.hidden->text(), "36000");
    EXPECT_EQ(s.ud->position(), 36000 - 32767);
    QSignalSpy changes(s.hidden, &QLineEdit::textChanged);
    s.ud->click(true);  // at the upper limit: nothing changes
    EXPECT_EQ(s.hidden->text(), "36000");
    EXPECT_EQ(s.edit->text(), "3600.0");
    EXPECT_EQ(changes.count(), 0);
    s.ud->click(false);
    EXPECT_EQ(s.hidden->text(), "35999");
    EXPECT_EQ(s.edit->text(), "3599.9");
    EXPECT_EQ(s.ud->position(), 35999 - 32767);
    s.spin.setSeconds(0.1);
    s.ud->click(false);  // at the lower limit
    EXPECT_EQ(s.hidden->text(), "1");
    s.ud->click(true);
    EXPECT_EQ(s.edit->text(), "0.2");
}

TEST(AccDecSpinner, ATypedTimeSetsTenthsTextAndPosition) {
    Spinner s;
    s.spin.setLimits(1, 36000);
    const struct {
        double seconds;
        const char* hidden;
        const char* text;
    } cases[] = {{10, "100", "10.0"}, {2.3, "23", "2.3"}, {0.1, "1", "0.1"}, {6553.4, "65534", "6553.4"}};
    for (const auto& c : cases) {
        s.spin.setSeconds(c.seconds);
        EXPECT_EQ(s.hidden->text(), c.hidden) << c.seconds;
        EXPECT_EQ(s.edit->text(), c.text) << c.seconds;
        EXPECT_EQ(s.ud->position(), std::min(s.spin.tenths() - 32767, s.ud->maximum())) << c.seconds;
    }
    // Beyond the limits the up-down's range holds the position; the tenths stay.
    EXPECT_EQ(s.spin.tenths(), 65534);
}

}  // namespace
