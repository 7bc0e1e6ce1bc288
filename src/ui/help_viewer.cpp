#include "ui/help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace ui {

namespace {

HelpHandler g_handler;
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
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

}  // namespace

QString helpPageOf(const QString& helpFile) {
    const QFileInfo fi(helpFile);
    return fi.dir().filePath(fi.completeBaseName() + ".html");
}

bool showHelp(const QString& helpFile, const QString& topic) {
    if (helpFile.isEmpty() || !QFileInfo::exists(helpPageOf(helpFile))) return false;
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

}  // namespace ui
