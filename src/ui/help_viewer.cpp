#include "ui/help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "ui/main_placement.h"
#include "ui/message_box.h"

namespace ui {

namespace {

HelpHandler g_handler;
HelpFailureTextSource g_failureTexts;
QPointer<QTextBrowser> g_window;

void showInWindow(const HelpRequest& r) {
    if (!g_window) {
        g_window = new QTextBrowser;
        g_window->setObjectName("HelpWindow");
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        g_window->setOpenExternalLinks(false);
        g_window->resize(640, 480);
    }
    const QString page = helpPageOf(r.helpFile);
    g_window->setWindowTitle(QFileInfo(r.helpFile).completeBaseName());
    QUrl url = QUrl::fromLocalFile(page);
    g_window->setSource(url);
    if (!r.topic.isEmpty()) g_window->scrollToAnchor(r.topic);
    // Below the main window like every other form; where a person moved it, it stays.
    if (!g_window->isVisible()) placeBelowMain(g_window);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

void sayNotShown(const QString& page) {
    const HelpFailureTexts builtIn = DefaultHelpFailureTexts();
    HelpFailureTexts t = g_failureTexts ? g_failureTexts() : builtIn;
    if (t.text.isEmpty()) t.text = builtIn.text;
    if (t.caption.isEmpty()) t.caption = builtIn.caption;
    messageBox(t.text.arg(QDir::toNativeSeparators(page)), t.caption, MsgIcon::Warning);
}

}  // namespace

QString helpPageOf(const QString& helpFile) {
    const QFileInfo fi(helpFile);
    return fi.dir().filePath(fi.completeBaseName() + ".html");
}

bool showHelp(const QString& helpFile, const QString& topic) {
    const QString page = helpFile.isEmpty() ? QString() : helpPageOf(helpFile);
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        sayNotShown(page.isEmpty() ? helpFile : page);
        return false;
    }
    const HelpRequest r{helpFile, topic};
    if (g_handler) g_handler(r);
    else showInWindow(r);
    return true;
}

HelpHandler setHelpHandler(HelpHandler handler) {
    HelpHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

void setHelpFailureTexts(HelpFailureTextSource source) { g_failureTexts = std::move(source); }

HelpFailureTexts DefaultHelpFailureTexts() {
    return {QStringLiteral("The help cannot be shown: its file %1 was not found."), QStringLiteral("Help")};
}

}  // namespace ui
