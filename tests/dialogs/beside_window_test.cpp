// Windows beside a dialog: where the rule puts their frame, and a window opened
// beside a dialog stays above it while both are open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "dialogs/beside_window.h"
#include "support/beside_check.h"
#include "ui/components.h"

using dialogs::BesideFrame;

namespace {

TEST(BesideFrame, BesideTheDialogWhereTheScreenHasRoomElseCoveringTheFewestControls) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect small(0, 0, 800, 600);
    // A dialog filling most of the small screen: edits down its left side, a
    // check box in the middle and Set at the bottom right.
    const QRect wide(0, 0, 647, 430);
    const QList<QRect> controls{{10, 40, 100, 21}, {10, 70, 100, 21}, {10, 100, 100, 21}, {330, 200, 200, 20},
                                {560, 395, 75, 25}};
    struct Case {
        const char* where;
        QRect dialog;
        QSize window;
        QRect screen;
        QList<QRect> controls;
        QPoint placed;
    } cases[] = {
        {"room on the right", {0, 105, 639, 400}, {157, 400}, screen, {}, {639, 105}},
        {"room only on the left", {1000, 105, 270, 400}, {157, 400}, screen, {}, {843, 105}},
        {"low on the screen: kept on it", {0, 800, 639, 400}, {157, 400}, screen, {}, {639, 624}},
        {"no room beside it: below it, clear of it", {100, 105, 1100, 400}, {157, 400}, screen, {}, {1123, 505}},
        // No room outside the dialog: over it where it hides none of its controls,
        // and as little of the dialog as that allows.
        {"no room outside it", wide, {300, 250}, small, controls, {260, 350}},
        // Beside on the right, moved down clear of a control of the window the
        // dialog itself stands beside.
        {"clear of the windows further back", {200, 0, 300, 300}, {200, 300}, small, {{520, 20, 60, 20}},
         {500, 40}},
        // Where the right side is taken by such controls, on the left.
        {"beside on the left", {200, 0, 300, 300}, {200, 300}, small, {{520, 20, 60, 280}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QRect r = BesideFrame(c.dialog, c.window, c.screen, c.controls);
        EXPECT_EQ(r.topLeft(), c.placed);
        EXPECT_EQ(r.size(), c.window);
        EXPECT_TRUE(c.screen.contains(r));
    }
}

// Another window beside the same dialog is kept clear of as a whole, not only its
// controls: a small window with its last edit well above its bottom edge, and a
// large one whose upper part is a chart that takes no focus.
TEST(BesideFrame, KeepsClearOfTheOtherWindowsBesideTheDialog) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect dialog(0, 105, 647, 430);
    const QRect small(647, 105, 271, 215), large(647, 105, 428, 417);
    const QList<QRect> smallControls{{655, 240, 44, 21}, {655, 270, 44, 21}};
    const QList<QRect> largeControls{{655, 310, 300, 20}, {655, 340, 44, 21}, {655, 480, 75, 25}};
    struct Case {
        const char* where;
        QSize window;
        QRect screen;
        QRect other;
        QList<QRect> controls;
        QPoint placed;
    } cases[] = {
        {"the small one open: below it", large.size(), screen, small, smallControls, {647, 320}},
        {"the large one open: below it", small.size(), screen, large, largeControls, {647, 522}},
        // No room beside the dialog clear of it: clear of it over the dialog, where
        // that hides none of the dialog's controls.
        {"a short screen", small.size(), QRect(0, 0, 1280, 600), large, largeControls, {376, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QRect r = BesideFrame(dialog, c.window, c.screen, c.controls, {c.other});
        EXPECT_EQ(r.topLeft(), c.placed);
        EXPECT_EQ(r.size(), c.window);
        EXPECT_TRUE(c.screen.contains(r));
    }
}

// A window that may be made smaller (the help) covers neither the dialog nor the
// windows beside it: the largest free room up to the size it wants, nearest the
// place right of the dialog; no room of the least size anywhere: none.
TEST(BesideFrame, AWindowThatMayShrinkTakesTheLargestFreeRoom) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect dialog(0, 105, 647, 430), braking(647, 105, 428, 417);
    const QSize wanted(640, 480), least(320, 240);
    struct Case {
        const char* where;
        QRect dialog;
        QList<QRect> others;
        QRect screen;
        QRect placed;
    } cases[] = {
        {"room on the right, less than it wants", dialog, {}, screen, {647, 105, 633, 480}},
        {"room on the left", dialog.translated(633, 0), {}, screen, {0, 105, 633, 480}},
        {"a window beside it: below that one", dialog, {braking}, screen, {647, 522, 633, 480}},
        {"lower than it wants", dialog, {braking}, QRect(0, 0, 1280, 900), {647, 522, 633, 378}},
        {"beside neither: below the dialog", dialog, {braking.adjusted(0, 0, 0, 200)}, screen, {7, 535, 640, 480}},
        {"no room of the least size", dialog, {braking}, QRect(0, 0, 1280, 700), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QList<QRect> keepClear = QList<QRect>{c.dialog} + c.others;
        const QRect r = ui::FreeFrameBeside(c.dialog, wanted, least, c.screen, keepClear);
        EXPECT_EQ(r, c.placed);
        for (const QRect& k : keepClear) EXPECT_FALSE(r.intersects(k));
    }
}

// A dialog with a few controls, at the screen's top left.
class BesideWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<QDialog>();
        dialog->setObjectName("Dialog");
        dialog->resize(500, 300);
        ui::create<QLineEdit>(dialog.get(), "Edit1", {8, 8, 100, 21});
        ui::create<QPushButton>(dialog.get(), "BtnSet", {400, 260, 75, 25});
        dialog->move(0, 0);
        dialog->show();
    }
    std::unique_ptr<QDialog> dialog;
};

TEST_F(BesideWindow, AWindowOfTheDialogStandsBesideItAboveItAndKeepsWhereItWasMoved) {
    auto* window = new QWidget(dialog.get(), Qt::Tool);
    window->resize(200, 250);
    dialogs::OpenBeside(window, dialog.get());
    EXPECT_EQ(testing_ui::besideProblems(window, dialog.get()), "");
    EXPECT_EQ(window->frameGeometry().left(), dialog->frameGeometry().right() + 1);
    EXPECT_TRUE(QApplication::activeWindow() == window || !window->windowHandle()->isActive());
    // Opened again while shown, it stays where the person put it.
    window->move(window->pos() + QPoint(0, 40));
    const QPoint moved = window->pos();
    dialogs::OpenBeside(window, dialog.get());
    EXPECT_EQ(window->pos(), moved);
    // A second window beside the dialog keeps clear of the first one's controls.
    auto* edit = ui::create<QLineEdit>(window, "WindowEdit", {8, 8, 150, 21});
    edit->show();
    auto* second = new QWidget(dialog.get(), Qt::Tool);
    second->resize(200, 250);
    dialogs::OpenBeside(second, dialog.get());
    EXPECT_EQ(testing_ui::besideProblems(second, dialog.get()), "");
    EXPECT_FALSE(second->frameGeometry().intersects(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size())));
}

// Two windows of one dialog, opened in either order: neither covers the other nor
// the dialog (the screen has room for both), and each stands wholly on the screen.
TEST_F(BesideWindow, TwoWindowsOfOneDialogKeepClearOfEachOtherWhicheverOpensFirst) {
    dialog->resize(240, 200);
    dialog->findChild<QPushButton*>("BtnSet")->move(150, 170);
    const auto window = [this](QSize size, const QList<QRect>& edits) {
        auto* w = new QWidget(dialog.get(), Qt::Tool);
        w->resize(size);
        // A chart over the top that takes no focus.
        ui::create<QWidget>(w, "Chart", {0, 0, size.width(), 60})->setFocusPolicy(Qt::NoFocus);
        for (const QRect& e : edits) ui::create<QLineEdit>(w, "Edit", e);
        return w;
    };
    const QRect screen = dialog->screen()->availableGeometry();
    for (bool smallFirst : {true, false}) {
        SCOPED_TRACE(smallFirst ? "small first" : "large first");
        QWidget* small = window({263, 185}, {{180, 100, 44, 21}, {180, 130, 44, 21}});
        QWidget* large = window({420, 300}, {{8, 80, 44, 21}, {8, 200, 44, 21}, {340, 270, 75, 25}});
        for (QWidget* w : smallFirst ? QList<QWidget*>{small, large} : QList<QWidget*>{large, small})
            dialogs::OpenBeside(w, dialog.get());
        for (QWidget* w : {small, large}) {
            EXPECT_EQ(testing_ui::besideProblems(w, dialog.get()), "");
            EXPECT_TRUE(screen.contains(w->frameGeometry()));
            EXPECT_FALSE(w->frameGeometry().intersects(dialog->frameGeometry()));
        }
        EXPECT_FALSE(small->frameGeometry().intersects(large->frameGeometry()));
        delete small;
        delete large;
    }
}

TEST_F(BesideWindow, AWindowOfTheRunStaysAboveTheDialogOnlyWhileItIsOpenBesideIt) {
    QWidget owner;
    owner.show();
    QWidget window(&owner, Qt::Window);
    window.resize(250, 200);
    dialogs::OpenBeside(&window, dialog.get());
    EXPECT_EQ(testing_ui::besideProblems(&window, dialog.get()), "");
    window.hide();
    EXPECT_EQ(dialogs::OpenedBeside(&window), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle());

    // Left open when the dialog goes (closed, then freed by its launcher), it is
    // its owner's again: nothing points at the dialog.
    dialogs::OpenBeside(&window, dialog.get());
    ASSERT_EQ(window.windowHandle()->transientParent(), dialog->windowHandle());
    dialog->hide();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dialogs::OpenedBeside(&window), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle());
}

// Left open when its dialog went, a window stands beside the next modal dialog as
// beside its own: tied to it, above it, placed by the rule, the dialog keeping the
// activation; one still beside an open dialog stays that dialog's. When the next
// dialog goes too, the window is its owner's again.
TEST_F(BesideWindow, AWindowLeftOpenStandsBesideTheNextModalDialog) {
    QWidget owner;
    owner.show();
    QWidget left(&owner, Qt::Window), kept(&owner, Qt::Window);
    left.resize(250, 200);
    kept.resize(200, 150);
    dialogs::OpenBeside(&left, dialog.get());
    dialog->hide();
    ASSERT_TRUE(left.isVisible());
    ASSERT_EQ(dialogs::OpenedBeside(&left), nullptr);
    // Moved over where the next dialog comes.
    left.move(0, 0);

    QDialog other;
    other.resize(300, 200);
    other.move(500, 500);
    other.show();
    dialogs::OpenBeside(&kept, &other);
    QDialog next;
    next.resize(400, 250);
    ui::create<QLineEdit>(&next, "Edit1", {8, 8, 100, 21});
    next.move(0, 0);
    next.setWindowModality(Qt::ApplicationModal);
    next.show();
    QApplication::setActiveWindow(&next);
    EXPECT_EQ(dialogs::TakeOverBeside(&next), QList<QWidget*>{&left});
    EXPECT_EQ(testing_ui::besideProblems(&left, &next), "");
    EXPECT_EQ(dialogs::OpenedBeside(&kept), &other);
    EXPECT_EQ(QApplication::activeWindow(), &next);
    // Taken once: the next showing finds nothing left open.
    EXPECT_TRUE(dialogs::TakeOverBeside(&next).isEmpty());

    next.hide();
    EXPECT_TRUE(left.isVisible());
    EXPECT_EQ(dialogs::OpenedBeside(&left), nullptr);
    EXPECT_EQ(left.windowHandle()->transientParent(), owner.windowHandle());
}

}  // namespace
