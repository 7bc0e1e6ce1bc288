// Forms are placed by their outer frame below the main window's frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "ui/main_placement.h"

namespace {

TEST(Placement, TheFormsFrameLiesJustBelowTheMainWindowsFrame) {
    // A main window of 639 x 77 client pixels at the top left of the screen.
    const QMargins decorated(4, 24, 4, 4);
    const QRect mainFrame(0, 0, 4 + 639 + 4, 24 + 77 + 4);  // its frame, 105 high
    struct Case {
        const char* what;
        QRect mainFrame;
        QMargins formFrame;
        QSize client;
        int frameHeight;
        QRect placed;  // the form's client geometry
    } cases[] = {
        {"undecorated", QRect(0, 0, 639, 77), QMargins(), QSize(639, 300), 403, QRect(0, 77, 639, 403)},
        {"decorated, frame height given", mainFrame, decorated, QSize(639, 300), 403,
         QRect(4, 105 + 24, 639, 403 - 28)},
        {"decorated, own height kept", mainFrame, decorated, QSize(500, 300), -1, QRect(4, 129, 500, 300)},
        {"main window moved", mainFrame.translated(50, 30), decorated, QSize(500, 300), -1,
         QRect(54, 159, 500, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = ui::PlacedBelowMain(c.mainFrame, c.formFrame, c.client, c.frameHeight);
        EXPECT_EQ(placed, c.placed);
        // The form's frame starts right below the main window's frame: its title
        // bar hides nothing of the strip.
        EXPECT_EQ(placed.top() - c.formFrame.top(), c.mainFrame.bottom() + 1);
        EXPECT_EQ(placed.left() - c.formFrame.left(), c.mainFrame.left());
    }
}

TEST(Placement, EveryPlacedFormFollowsTheOneRule) {
    QWidget main;
    main.setGeometry(0, 0, 639, 77);
    main.show();
    ui::registerMainWindow(&main, 77);
    QWidget table, dialog;
    table.resize(639, 100);
    dialog.resize(300, 200);
    ui::placeBelowMain(&table, 403);
    ui::placeBelowMain(&dialog);
    // Placed before they have a frame, they take the main window's frame margins.
    table.show();
    dialog.show();
    const int below = main.frameGeometry().bottom() + 1;
    EXPECT_EQ(table.frameGeometry().top(), below);
    EXPECT_EQ(dialog.frameGeometry().top(), below);
    EXPECT_EQ(table.frameGeometry().height(), 403);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    // Placed again (a dialog on each showing), it stays where the rule puts it.
    ui::placeBelowMain(&dialog);
    EXPECT_EQ(dialog.frameGeometry().top(), below);
    // A frame height lower than the form's content gives way to the content.
    QWidget setup;
    setup.setMinimumSize(580, 420);
    ui::placeBelowMain(&setup, 403);
    setup.show();
    EXPECT_EQ(setup.frameGeometry().top(), below);
    EXPECT_EQ(setup.height(), 420);
    ui::registerMainWindow(nullptr, 0);
}

// Every placement keeps the whole frame on the screen: moved back onto it, and
// cut to it where it is larger.
TEST(Placement, AFrameIsKeptWhollyOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QMargins frame(4, 24, 4, 4);
    struct Case {
        const char* what;
        QRect client;
        QRect kept;
    } cases[] = {
        {"on it", {4, 129, 640, 480}, {4, 129, 640, 480}},
        {"below its bottom", {4, 576, 640, 480}, {4, 1024 - 4 - 480, 640, 480}},
        {"past its right edge, above its top", {900, 10, 640, 480}, {1280 - 4 - 640, 24, 640, 480}},
        {"higher than it", {4, 129, 640, 1100}, {4, 24, 640, 1024 - 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect kept = ui::KeptOnScreen(c.client, frame, screen);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(screen.contains(kept.marginsAdded(frame)));
    }
}

// A form placed below a main window that stands low on the screen, or beside a
// window near its edge, still opens wholly on the screen.
TEST(Placement, AFormOpensWhollyOnTheScreenOfTheWindowItIsPlacedBy) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(0, screen.bottom() - 150, 639, 77);
    main.show();
    ui::registerMainWindow(&main, 77);
    QWidget form, companion;
    form.resize(400, 300);
    ui::placeBelowMain(&form);
    form.show();
    EXPECT_TRUE(screen.contains(form.frameGeometry()));
    EXPECT_EQ(form.frameGeometry().bottom(), screen.bottom());
    companion.resize(300, 200);
    ui::placeFrameAt(&companion, &main, [&main](const QMargins&) { return main.frameGeometry().topRight(); });
    companion.show();
    EXPECT_TRUE(screen.contains(companion.frameGeometry()));
    ui::registerMainWindow(nullptr, 0);
}

// A companion's frame goes where its dialog's frame says, and follows the dialog
// while the frames settle.
TEST(Placement, ACompanionIsPlacedByItsDialogsFrame) {
    QWidget dialog, companion;
    dialog.setGeometry(40, 120, 300, 200);
    dialog.show();
    companion.resize(150, 100);
    ui::placeFrameAt(&companion, &dialog, [&dialog](const QMargins&) { return dialog.pos() + QPoint(200, 50); });
    companion.show();
    EXPECT_EQ(companion.frameGeometry().topLeft(), dialog.pos() + QPoint(200, 50));
    EXPECT_EQ(companion.size(), QSize(150, 100));
    dialog.move(60, 140);
    EXPECT_EQ(companion.frameGeometry().topLeft(), QPoint(260, 190));
}

}  // namespace
