// The help window: a ".hlp" name is served from the ".html" page beside it, at the
// topic's anchor, below the main window and wholly on the screen; a page that
// cannot be shown is said so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "support/scripted_ui.h"
#include "support/temp_workdir.h"
#include "ui/help_viewer.h"
#include "ui/main_placement.h"

namespace {

QTextBrowser* helpWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow") return qobject_cast<QTextBrowser*>(top);
    return nullptr;
}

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

// Below the main window's strip like the other forms, and wholly on the screen
// even when the strip stands low on it.
TEST(HelpViewer, TheWindowOpensBelowTheMainWindowWhollyOnTheScreen) {
    testing_ui::TempWorkDir work;
    work.write("H(Eng).html", "<html><body><h1>Contents</h1></body></html>");
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(0, 0, 639, 77);
    main.show();
    ui::registerMainWindow(&main, 77);
    for (const int mainTop : {0, screen.height() - 200}) {
        SCOPED_TRACE(mainTop);
        main.move(0, mainTop);
        ASSERT_TRUE(ui::showHelp(work.file("H(Eng).hlp")));
        QTextBrowser* w = helpWindow();
        ASSERT_NE(w, nullptr);
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.y() << " " << frame.height();
        EXPECT_EQ(frame.left(), main.frameGeometry().left());
        if (mainTop == 0) {
            EXPECT_EQ(frame.top(), main.frameGeometry().bottom() + 1);
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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
