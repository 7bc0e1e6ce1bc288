/*
 * Sends each help request to a replaceable handler held in one static slot or, while that slot is
 * empty, opens the matching local page in the desktop's browser.
 */
#include "ui/help_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {

HelpHandler& installed() {
    static HelpHandler handler;
    return handler;
}

void openInBrowser(const QString& helpFile, const QString& anchor) {
    const QString page = helpPage(helpFile);
    // A missing page ends the request silently; the caller gets no result to check.
    if (page.isEmpty() || !QFileInfo::exists(page)) return;
    QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    if (!anchor.isEmpty()) url.setFragment(anchor);
    QDesktopServices::openUrl(url);
}

}  // namespace

QString helpPage(const QString& helpFile) {
    if (helpFile.isEmpty()) return QString();
    const QFileInfo info(helpFile);
    // Only the last suffix is replaced: "guide.v2.hlp" gives "guide.v2.html".
    return info.dir().filePath(info.completeBaseName() + ".html");
}

void openHelp(const QString& helpFile, const QString& anchor) {
    const HelpHandler& handler = installed();
    if (handler) handler(helpFile, anchor);
    else openInBrowser(helpFile, anchor);
}

HelpHandler setHelpHandler(HelpHandler handler) {
    HelpHandler old = std::move(installed());
    installed() = std::move(handler);
    return old;
}

}  // namespace ui
