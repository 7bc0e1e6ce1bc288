/*
 * Finds files by name without regard to letter case, also on file systems that tell cases apart.
 * dataPath lets isPlainName refuse a name before joining it to the folder, then findPathNoCase
 * walks the result one component at a time from the root or the current folder.
 */
#include "platform/path_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool isPlainName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..") return false;
    // A leading ':' names Qt's resource space, which every file call reads as an
    // absolute path: the name would replace the folder instead of joining it.
    if (name.startsWith(':')) return false;
    return !name.contains('/') && !name.contains('\\') && !name.contains(QChar(0));
}

QString findPathNoCase(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo::exists(clean)) return clean;
    const QStringList parts = clean.split('/');
    QString cur = clean.startsWith('/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) continue;
        const QString base = cur.isEmpty() ? QStringLiteral(".") : cur;
        QString next = cur.isEmpty() ? part : QDir(cur).filePath(part);
        // The exact spelling wins; the folder is listed only when that is absent, and the first
        // entry equal but for case is taken.
        if (!QFileInfo::exists(next)) {
            bool found = false;
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = cur.isEmpty() ? e : QDir(cur).filePath(e);
                    found = true;
                    break;
                }
            }
            // One component without a match ends the search, and the cleaned input comes back with
            // none of the corrections made so far.
            if (!found) return clean;
        }
        cur = next;
    }
    return cur;
}

QString dataPath(const QString& folder, const QString& name) {
    if (!isPlainName(name)) return QString();
    return findPathNoCase(QDir(folder).filePath(name));
}

}  // namespace platform
