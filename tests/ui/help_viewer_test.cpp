// The help window: a ".hlp" name is served from the ".html" page beside it, at the
// topic's anchor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>

#include "support/temp_workdir.h"
#include "ui/help_viewer.h"

namespace {

TEST(HelpViewer, OpensThePageBesideTheHelpFileAtTheTopic) {
    testing_ui::TempWorkDir work;
    const QString hlp = work.file("T(Eng).hlp");
    EXPECT_EQ(ui::helpPageOf(hlp), work.file("T(Eng).html"));
    EXPECT_FALSE(ui::showHelp(hlp, "0002"));  // no page: nothing opens

    QByteArray page = "<html><body>";
    for (int i = 0; i < 200; ++i) page += "<p>filler</p>";
    page += "<a name=\"0002\"></a><h2>0002 Topic</h2>";
    for (int i = 0; i < 200; ++i) page += "<p>filler</p>";
    page += "</body></html>";
    work.write("T(Eng).html", page);
    ASSERT_TRUE(ui::showHelp(hlp, "0002"));
    QTextBrowser* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow") w = qobject_cast<QTextBrowser*>(top);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->source().toLocalFile(), work.file("T(Eng).html"));
    EXPECT_GT(w->verticalScrollBar()->value(), 0);  // scrolled to the topic
    w->close();
}

}  // namespace
