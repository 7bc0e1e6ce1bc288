// A box stands centred over the window that raised it, and a box about an entry
// leaves that entry in sight with the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <optional>

#include "ui/components.h"
#include "ui/message_box.h"

namespace {

// Qt's own box, shown for real: where it stood and over which window, then closed.
struct ShownBox {
    QRect frame;
    QWidget* parent = nullptr;
    Qt::WindowFlags flags;
};

std::optional<ShownBox> showRealBox(const std::function<void()>& raise) {
    std::optional<ShownBox> seen;
    const ui::MessageBoxHandler scripted = ui::setMessageBoxHandler({});
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = ShownBox{box->frameGeometry(), box->parentWidget(), box->windowFlags()};
        box->done(QMessageBox::Ok);
    });
    raise();
    ui::setMessageBoxHandler(scripted);
    return seen;
}

TEST(MessageBox, StandsCentredOverTheWindowThatRaisedIt) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    for (const QRect place : {QRect(0, 0, 300, 260), QRect(screen.right() - 420, 80, 420, 320)}) {
        SCOPED_TRACE(place.x());
        QWidget window;
        window.setGeometry(place);
        window.show();
        QApplication::setActiveWindow(&window);
        const auto box = showRealBox([] { ui::messageBox("A box", "Caption", ui::MsgIcon::Warning); });
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->parent, &window);
        const QPoint off = box->frame.center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 1);
        EXPECT_LE(std::abs(off.y()), 1);
    }
}

// A box's frame has a title and a close button, and nothing to minimize or
// maximize: the flags ask for exactly these (a window manager adds its own buttons
// to a window that does not say which it wants).
TEST(MessageBox, HasATitleAndACloseButtonOnly) {
    QWidget window;
    window.setGeometry(0, 0, 300, 260);
    window.show();
    QApplication::setActiveWindow(&window);
    const auto box = showRealBox([] { ui::messageBox("A box", "Caption", ui::MsgIcon::Error); });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(box->flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    // (Qt adds the system menu itself: a close button needs it on some platforms.)
    for (const Qt::WindowType hint :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(box->flags.testFlag(hint)) << std::hex << hint;
}

// A field on a page not shown, in a window under another: the box about it stands
// over the field's window, and after it the page is up, the window active and the
// field has the focus.
TEST(MessageBox, ABoxAboutAnEntryLeavesItInSightWithTheFocus) {
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    auto* tabs = ui::create<QTabWidget>(&window, "Tabs", {0, 0, 300, 200});
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "One");
    tabs->addTab(second, "Two");
    auto* other = ui::create<QLineEdit>(first, "Other", {8, 8, 80, 21});
    auto* field = ui::create<QLineEdit>(second, "Field", {8, 8, 80, 21});
    window.show();
    other->setFocus();
    QWidget front;
    front.setGeometry(0, 0, 400, 300);
    front.show();
    QApplication::setActiveWindow(&front);

    QWidget* owner = nullptr;
    const ui::MessageBoxHandler old = ui::setMessageBoxHandler([&owner](const ui::MessageBoxRequest& r) {
        owner = r.owner;
        // Whatever the box left active, the field comes back.
        QApplication::setActiveWindow(nullptr);
        return ui::MsgResult::Ok;
    });
    ui::fieldBox(field, "Not a number", "Caption", ui::MsgIcon::Error);
    ui::setMessageBoxHandler(old);
    EXPECT_EQ(owner, &window);
    EXPECT_EQ(tabs->currentWidget(), second);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 5000));
    EXPECT_EQ(window.focusWidget(), field);
}

}  // namespace
