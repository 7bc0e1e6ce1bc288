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
}

}  // namespace
