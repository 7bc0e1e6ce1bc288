// The help window: a ".hlp" name is served from the ".html" page beside it, at the
// topic's anchor, beside the window it was asked from and wholly on the screen; a
// page that cannot be shown is said so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>

#include "support/help_check.h"
#include "support/scripted_ui.h"
#include "support/temp_workdir.h"
#include "ui/help_viewer.h"
#include "ui/main_placement.h"

namespace {

using testing_ui::helpWindow;

TEST(HelpViewer, OpensThePageBesideTheHelpFileAtTheTopic) {
    testing_ui::TempWorkDir work;
    const QString hlp = work.file("T(Eng).hlp");
    EXPECT_EQ(ui::helpPageOf(hlp), work.file("T(Eng).html"));

    // Paragraphs that wrap: where the topic lies depends on the window's width.
    const QByteArray filler = "<p>" + QByteArray("filler text ").repeated(40) + "</p>";
    QByteArray page = "<html><body>";
    for (int i = 0; i < 60; ++i) page += filler;
    page += "<a name=\"0002\"></a><h2>0002 Topic</h2>";
    for (int i = 0; i < 60; ++i) page += filler;
    page += "</body></html>";
    work.write("T(Eng).html", page);
    ASSERT_TRUE(ui::showHelp(hlp, "0002"));
    QTextBrowser* w = helpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->source().toLocalFile(), work.file("T(Eng).html"));
    // The topic's heading stands at the top of the window as it is shown.
    EXPECT_GT(w->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w->cursorForPosition(QPoint(10, 10)).block().text(), "0002 Topic");
    w->close();
}

// A page of topics, each heading after a paragraph that wraps, so that where a
// topic lies depends on the window's width; the last ones lie too near the end
// for a view without room below to bring them to its top.
QByteArray topicsPage() {
    const QByteArray filler = "<p>" + QByteArray("filler text ").repeated(40) + "</p>";
    QByteArray page = "<html><body><a name=\"1\"></a><h1>Contents</h1>";
    for (int t = 10; t < 60; t += 10) {
        for (int i = 0; i < 8; ++i) page += filler;
        page += "<a name=\"" + QByteArray::number(t) + "\"></a><h2>Topic " + QByteArray::number(t) + "</h2>";
    }
    return page + "<p>The end.</p></body></html>";
}

// A modal dialog such as a setting dialog, with controls a person works with.
struct ModalDialog : QDialog {
    explicit ModalDialog(const QRect& geometry) {
        setGeometry(geometry);
        for (int i = 0; i < 4; ++i) (new QLineEdit(this))->setGeometry(10, 10 + 30 * i, 120, 22);
        setWindowModality(Qt::ApplicationModal);
        show();
        QApplication::setActiveWindow(this);
    }
};

// Help asked for from a modal dialog (its F1, its help picture) is read while the
// dialog stays open: beside it (right where the screen has room, else left),
// above it, wholly on the screen, taking keys, with the topic's heading at the
// top of its view, the last topic of the page too. A help already open from
// before the dialog comes beside the dialog that asks.
TEST(HelpViewer, HelpAskedFromAModalDialogIsReadableBesideIt) {
    testing_ui::TempWorkDir work;
    work.write("H(Eng).html", topicsPage());
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect dialog;
        const char* topic;
        bool openBefore;  // the help is open (the contents) before the dialog is
    };
    // The help is 640 wide where the room beside the dialog allows, narrower down
    // to 320 where it does not.
    const int top = screen.top() + 90, wide = screen.width() - 640 - 20;
    const Case cases[] = {
        {"left, a topic in the middle", {screen.left() + 10, top, wide, 360}, "30", false},
        {"left, the last topic", {screen.left() + 10, top, wide, 360}, "50", false},
        {"at the right edge", {screen.right() - wide - 10, top, wide, 360}, "20", false},
        {"less room than the help is wide", {screen.left() + 10, top, wide + 200, 360}, "20", false},
        {"help open before", {screen.left() + 10, top, wide, 360}, "40", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openBefore) {
            ASSERT_TRUE(ui::showHelp(work.file("H(Eng).hlp")));
        }
        {
            ModalDialog dialog(c.dialog);
            if (c.openBefore) {
                // Readable from the dialog's showing on, before any F1.
                QTextBrowser* help = helpWindow();
                EXPECT_TRUE(QTest::qWaitFor(
                    [help] {
                        QTest::keyClick(help->windowHandle(), Qt::Key_End);
                        return help->verticalScrollBar()->value() > 0;
                    },
                    5000));
            }
            ASSERT_TRUE(ui::showHelp(work.file("H(Eng).hlp"), c.topic));
            EXPECT_EQ(testing_ui::helpProblems(&dialog, c.topic).toStdString(), "");
        }
        testing_ui::helpWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Help > Contents stands beside the main window, clear of its strip, at the top
// of the page.
TEST(HelpViewer, TheContentsOpenBesideTheMainWindow) {
    testing_ui::TempWorkDir work;
    work.write("H(Eng).html", topicsPage());
    QWidget main;
    main.setGeometry(0, 0, 639, 77);
    main.show();
    QApplication::setActiveWindow(&main);
    ui::registerMainWindow(&main, 77);
    ASSERT_TRUE(ui::showHelp(work.file("H(Eng).hlp")));
    EXPECT_EQ(testing_ui::helpProblems(&main, "").toStdString(), "");
    testing_ui::helpWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::registerMainWindow(nullptr, 0);
}

// A help whose page is missing opens no window: a box says which file was not
// found, in the texts registered for the chosen language (the built-in English
// ones where none are).
TEST(HelpViewer, AHelpThatCannotBeShownSaysSo) {
    testing_ui::TempWorkDir work;
    const QString hlp = work.file("T(Ger).hlp");
    const QString page = QDir::toNativeSeparators(work.file("T(Ger).html"));
    {
        testing_ui::ScriptedUi script;
        script.expectBox({"The help cannot be shown: its file " + page + " was not found.", false,
                          QString("Help"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        EXPECT_FALSE(ui::showHelp(hlp, "0002"));
        script.verifyDone();
    }
    ui::setHelpFailureTexts([] { return ui::HelpFailureTexts{"Keine Hilfe: %1", "Bestätigung"}; });
    {
        testing_ui::ScriptedUi script;
        script.expectBox({"Keine Hilfe: " + page, false, QString("Bestätigung"), ui::MsgIcon::Warning, {}});
        EXPECT_FALSE(ui::showHelp(hlp));
        script.verifyDone();
    }
    ui::setHelpFailureTexts({});
    EXPECT_EQ(helpWindow(), nullptr);
}

}  // namespace
