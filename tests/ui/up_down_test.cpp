#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ui/up_down.h"

namespace {

struct Bound {
    QWidget host;
    QLineEdit* edit = new QLineEdit(&host);
    ui::UpDown* ud = new ui::UpDown(&host);
    Bound(int min, int max, int pos) {
        edit->setGeometry(160, 18, 41, 21);
        ud->setRange(min, max);
        ud->setPosition(pos);
        ud->setAssociate(edit);
    }
};

struct StepCase {
    int min, max, start;
    bool wrap;
    int increment, direction, expected;
};

TEST(UpDown, StepsStopAtTheLimitsOrWrapRound) {
    const StepCase cases[] = {
        {0, 63, 10, false, 1, +1, 11},
        {0, 63, 63, false, 1, +1, 63},     // held at the top
        {30, 5000, 30, false, 1, -1, 30},  // held at the bottom
        {0, 63, 63, true, 1, +1, 0},       // wraps to the other end
        {0, 63, 0, true, 1, -1, 63},
        {0, 100, 95, false, 10, +1, 100},  // a large step stops at the limit
        {0, 9, 8, true, 5, +1, 3},         // and wraps by what is left over
        {-32768, 32767, 32767, false, 1, +1, 32767},
        {-32768, 32767, -32768, true, 1, -1, 32767},
    };
    for (const StepCase& c : cases) {
        Bound b(c.min, c.max, c.start);
        b.ud->setWrap(c.wrap);
        b.ud->setIncrement(c.increment);
        QSignalSpy clicks(b.ud, &ui::UpDown::clicked);
        b.ud->step(c.direction);
        EXPECT_EQ(b.ud->position(), c.expected) << c.min << ".." << c.max << " from " << c.start;
        EXPECT_EQ(b.edit->text(), QString::number(c.expected));
        ASSERT_EQ(clicks.size(), 1);
        EXPECT_EQ(clicks[0][0].toBool(), c.direction > 0);
    }
}

TEST(UpDown, ButtonsAndArrowKeysStepFromWhatTheEditHolds) {
    Bound b(0, 63, 0);
    b.edit->setText("41");  // typed, not yet validated
    QTest::mouseClick(b.ud, Qt::LeftButton, {}, b.ud->upRect().center());
    EXPECT_EQ(b.edit->text(), "42");
    QTest::keyClick(b.edit, Qt::Key_Down);
    QTest::keyClick(b.edit, Qt::Key_Down);
    EXPECT_EQ(b.edit->text(), "40");
    QTest::mouseClick(b.ud, Qt::LeftButton, {}, b.ud->downRect().center());
    EXPECT_EQ(b.ud->position(), 39);

    // Text that is no number or lies outside the range leaves the last position.
    for (const char* text : {"abc", "", "64", "-1", "12.5"}) {
        b.edit->setText(text);
        EXPECT_EQ(b.ud->position(), 39) << text;
    }
    b.edit->setText("99");
    QTest::mouseClick(b.ud, Qt::LeftButton, {}, b.ud->upRect().center());
    EXPECT_EQ(b.edit->text(), "40");

    b.ud->setEnabled(false);
    QTest::keyClick(b.edit, Qt::Key_Up);
    EXPECT_EQ(b.edit->text(), "40");
    b.ud->setEnabled(true);
    b.ud->setArrowKeys(false);
    QTest::keyClick(b.edit, Qt::Key_Up);
    EXPECT_EQ(b.edit->text(), "40");
}

TEST(UpDown, SettingThePositionClampsAndRaisesEventsOnlyForAChange) {
    Bound b(30, 5000, 200);
    EXPECT_EQ(b.edit->text(), "200");  // the association shows the position
    QSignalSpy edits(b.edit, &QLineEdit::textChanged);
    QSignalSpy moves(b.ud, &ui::UpDown::positionChanged);

    b.ud->setPosition(200);
    EXPECT_EQ(edits.size(), 0);
    EXPECT_EQ(moves.size(), 0);

    b.ud->setPosition(9000);
    EXPECT_EQ(b.edit->text(), "5000");
    b.ud->setPosition(1);
    EXPECT_EQ(b.edit->text(), "30");
    EXPECT_EQ(edits.size(), 2);
    EXPECT_EQ(moves.size(), 2);

    // A narrower range holds the position at its end but leaves the edit's text.
    b.ud->setPosition(400);
    b.ud->setMaximum(300);
    EXPECT_EQ(b.edit->text(), "400");
    EXPECT_EQ(b.ud->position(), 300);
    QTest::mouseClick(b.ud, Qt::LeftButton, {}, b.ud->downRect().center());
    EXPECT_EQ(b.edit->text(), "299");
}

TEST(UpDown, ThousandsSeparatorsAreOffUnlessAsked) {
    Bound b(0, 40000, 1200);
    EXPECT_EQ(b.edit->text(), "1200");
    b.ud->setThousands(true);
    EXPECT_EQ(b.edit->text(), "1,200");
    b.edit->setText("38,400");
    EXPECT_EQ(b.ud->position(), 38400);
    b.ud->step(+1);
    EXPECT_EQ(b.edit->text(), "38,401");
}

TEST(UpDown, SitsAgainstTheEditAndWorksWithoutOne) {
    Bound b(0, 63, 0);
    EXPECT_EQ(b.ud->geometry(), QRect(201, 18, ui::UpDown::DefaultWidth, 21));

    // Bound to neither edit: a plain counter whose clicks the dialog handles.
    ui::UpDown free;
    free.setRange(-32768, 32767);
    free.setPosition(0);
    QSignalSpy clicks(&free, &ui::UpDown::clicked);
    free.step(-1);
    EXPECT_EQ(free.position(), -1);
    EXPECT_EQ(clicks.size(), 1);

    // An edit that goes away leaves the up-down working.
    b.ud->setPosition(5);
    delete b.edit;
    b.ud->step(+1);
    EXPECT_EQ(b.ud->position(), 6);
}

}  // namespace

namespace {

// The buttons as the mouse uses them: a held button repeats until it is let go,
// a press let go off its button steps nothing, a disabled up-down takes no click.
TEST(UpDown, AHeldButtonRepeatsAndOneLetGoElsewhereDoesNothing) {
    Bound b(0, 1000, 100);
    b.host.show();
    const QPoint up = b.ud->upRect().center(), down = b.ud->downRect().center();

    QTest::mousePress(b.ud, Qt::LeftButton, {}, up);
    EXPECT_EQ(b.ud->position(), 100);  // the step comes when it is let go, or by repeating
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.ud->position() >= 103; }, 5000));
    QTest::mouseRelease(b.ud, Qt::LeftButton, {}, up);
    const int held = b.ud->position();
    QTest::qWait(250);  // more than two repeat intervals
    EXPECT_EQ(b.ud->position(), held);  // let go: no more steps

    QTest::mousePress(b.ud, Qt::LeftButton, {}, down);
    QTest::mouseRelease(b.ud, Qt::LeftButton, {}, QPoint(b.ud->width() + 20, down.y()));
    EXPECT_EQ(b.ud->position(), held);

    b.ud->setEnabled(false);
    b.ud->click(true);
    QTest::mouseClick(b.ud, Qt::LeftButton, {}, up);
    EXPECT_EQ(b.ud->position(), held);
    b.ud->setEnabled(true);
    b.ud->click(false);
    EXPECT_EQ(b.ud->position(), held - 1);
}

}  // namespace
