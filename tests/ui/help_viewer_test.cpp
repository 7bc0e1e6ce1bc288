// The help window: a ".hlp" name is served from the ".html" page beside it, at the
// topic's anchor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "support/temp_workdir.h"
#include "ui/help_viewer.h"

namespace {

TEST(HelpViewer, OpensThePageBesideTheHelpFileAtTheTopic) {
    testing_ui::TempWorkDir work;
    const QString hlp = work.file("T(Eng).hlp");
    EXPECT_EQ(ui::helpPageOf(hlp), work.file("T(Eng).html"));
    EXPECT_FALSE(ui::showHelp(hlp, "0002"));  // no page: nothing opens

    // Paragraphs that wrap: where the topic lies depends on the window's width.
    const QByteArray filler = "<p>" + QByteArray("filler text ").repeated(40) + "</p>";
    QByteArray page = "<html><body>";
    for (int i = 0; i < 60; ++i) page += filler;
    page += "<a name=\"0002\"></a><h2>0002 Topic</h2>";
    for (int i = 0; i < 60; ++i) page += filler;
    page += "</body></html>";
    work.write("T(Eng).html", page);
    ASSERT_TRUE(ui::showHelp(hlp, "0002"));
    QTextBrowser* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow") w = qobject_cast<QTextBrowser*>(top);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->source().toLocalFile(), work.file("T(Eng).html"));
    // The topic's heading stands at the top of the window as it is shown.
    EXPECT_GT(w->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w->cursorForPosition(QPoint(10, 10)).block().text(), "0002 Topic");
    w->close();
}

}  // namespace
