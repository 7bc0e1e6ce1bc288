/*
 * Claims a file extension for the program by writing a MIME package and a desktop entry into the
 * user's data folder, and takes them away again. Registration first searches the user's folder and
 * then the system ones for an existing claim, and writes nothing if it finds one. Removal goes
 * ahead only if the package carries the owner mark and still maps the extension to the expected
 * type. Both file names derive from the type id, so removal needs the same id as registration.
 * After a change on disk the desktop's caches are refreshed.
 */
#include "platform/file_type.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

namespace {

// Written into every package this program creates, so that removal can tell its own.
constexpr char kOwnerMark[] = "written by the parameter tool's file-type option";

QString fileBase(const FileTypeSpec& spec) { return spec.typeId.toLower(); }

// The whole glob must be a star plus the extension, dot included: for ".hqdt", "*.HQDT" matches
// but "*.hqdt.bak" does not.
bool globMatches(const QString& glob, const QString& extension) {
    return glob.trimmed().compare(QLatin1Char('*') + extension, Qt::CaseInsensitive) == 0;
}

// "weight:type:glob[:flags]" (globs2) or "type:glob" (globs).
QString claimInGlobs(const QString& path, bool weighted, const QString& extension) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char(':'));
        // "50:application/x-a:*.hqdt" has its type at 1 and its glob at 2; without the weight they
        // sit at 0 and 1. Flags after the glob are ignored, and the first matching line wins
        // whatever its weight.
        const int typeAt = weighted ? 1 : 0;
        if (parts.size() < typeAt + 2) continue;
        if (globMatches(parts[typeAt + 1], extension)) return parts[typeAt];
    }
    return {};
}

// The <mime-type type="..."> of a package that lists <glob pattern="*<ext>"/>.
QString claimInPackage(const QString& path, const QString& extension) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QString current;
    // atEnd() also turns true on a parse error, so a malformed package ends the search, though a
    // claim read before the error still counts.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("mime-type"))
            current = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob") && !current.isEmpty() &&
                 globMatches(xml.attributes().value(QLatin1String("pattern")).toString(), extension))
            return current;
    }
    return {};
}

// QSaveFile remembers a failed write and commit() then returns false, so the result of write()
// needs no check and an existing file stays whole.
bool writeFile(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(content);
    return f.commit();
}

QByteArray packageXml(const FileTypeSpec& spec) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // isOurs() searches the file for this mark; changing its text would make packages already
    // written count as foreign, and they could no longer be removed.
    xml.writeComment(QStringLiteral(" %1 (%2) ").arg(QLatin1String(kOwnerMark), spec.typeId));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), spec.mimeType);
    xml.writeTextElement(QStringLiteral("comment"), spec.description);
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + spec.extension.toLower());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// A desktop-entry string value: no line breaks, backslash escaped.
QString desktopString(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

}  // namespace

QString DesktopExecArgument(const QString& path) {
    if (path.isEmpty()) return {};
    QString quoted;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
        // For a$b the first pass gives a\$b and the doubling below a\\$b; a single backslash in
        // the path ends up as four.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The quoted argument is itself a string value of the entry: its backslashes are
    // escaped once more; a field code's "%" is written "%%".
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

FileTypeRegistry::FileTypeRegistry(QString dataHome, QStringList dataDirs)
    : dataHome_(std::move(dataHome)), dataDirs_(std::move(dataDirs)) {}

namespace {
// Read only when forCurrentUser() builds a registry, so a later change does not reach registries
// that already exist.
bool currentUserRunsTools = true;
}  // namespace

void FileTypeRegistry::setUpdateToolsForCurrentUser(bool on) { currentUserRunsTools = on; }

FileTypeRegistry FileTypeRegistry::forCurrentUser() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // claimingMimeType() searches the user's folder separately, so leaving it here would scan it
    // twice.
    dirs.removeAll(home);
    FileTypeRegistry registry(home, dirs);
    registry.setRunUpdateTools(currentUserRunsTools);
    return registry;
}

QString FileTypeRegistry::packagePath(const FileTypeSpec& spec) const {
    return QDir(dataHome_).filePath(QStringLiteral("mime/packages/%1.xml").arg(fileBase(spec)));
}

QString FileTypeRegistry::desktopEntryPath(const FileTypeSpec& spec) const {
    return QDir(dataHome_).filePath(QStringLiteral("applications/%1.desktop").arg(fileBase(spec)));
}

QString FileTypeRegistry::claimingMimeType(const QString& extension) const {
    QStringList dirs;
    // An empty path would make QDir mean the current directory, so an unset data home is skipped.
    if (!dataHome_.isEmpty()) dirs << dataHome_;
    dirs << dataDirs_;
    for (const QString& dir : dirs) {
        const QDir mime(QDir(dir).filePath(QStringLiteral("mime")));
        // The packages themselves count too: without the update tool the caches
        // never learn of a package in the user's folder.
        QDirIterator it(mime.filePath(QStringLiteral("packages")), {QStringLiteral("*.xml")}, QDir::Files);
        while (it.hasNext()) {
            const QString type = claimInPackage(it.next(), extension);
            if (!type.isEmpty()) return type;
        }
        QString type = claimInGlobs(mime.filePath(QStringLiteral("globs2")), true, extension);
        if (type.isEmpty()) type = claimInGlobs(mime.filePath(QStringLiteral("globs")), false, extension);
        if (!type.isEmpty()) return type;
    }
    return {};
}

bool FileTypeRegistry::isOurs(const FileTypeSpec& spec) const {
    QFile f(packagePath(spec));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = f.readAll();
    // The mark alone is not enough: a package since edited to give the extension another type is
    // treated as someone else's.
    return content.contains(kOwnerMark) && claimInPackage(packagePath(spec), spec.extension) == spec.mimeType;
}

FileTypeOutcome FileTypeRegistry::registerType(const FileTypeSpec& spec) {
    // The program's own earlier package counts as a claim too, so registering again with a new
    // programPath leaves the old entry in place until unregisterType() has run.
    if (!claimingMimeType(spec.extension).isEmpty()) return FileTypeOutcome::LeftAlone;
    const QString exec = DesktopExecArgument(spec.programPath);
    // exec is empty when the program path is empty or holds a control character.
    if (dataHome_.isEmpty() || exec.isEmpty()) return FileTypeOutcome::Failed;

    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=%1\n").arg(desktopString(spec.appName));
    entry += QStringLiteral("Comment=%1\n").arg(desktopString(spec.description));
    // arg() fills in only %1; %f stays as the field code that the desktop replaces with the opened
    // file.
    entry += QStringLiteral("Exec=%1 %f\n").arg(exec);
    entry += QStringLiteral("MimeType=%1;\n").arg(desktopString(spec.mimeType));
    entry += QStringLiteral("NoDisplay=true\n");
    entry += QStringLiteral("Terminal=false\n");

    // The desktop entry first: a package without it would name a type nobody opens.
    if (!writeFile(desktopEntryPath(spec), entry.toUtf8())) return FileTypeOutcome::Failed;
    if (!writeFile(packagePath(spec), packageXml(spec))) {
        // Takes the entry back, so that a failed registration leaves no half behind.
        QFile::remove(desktopEntryPath(spec));
        return FileTypeOutcome::Failed;
    }
    runUpdateTools();
    return FileTypeOutcome::Done;
}

FileTypeOutcome FileTypeRegistry::unregisterType(const FileTypeSpec& spec) {
    if (!isOurs(spec)) return FileTypeOutcome::LeftAlone;
    bool ok = QFile::remove(packagePath(spec));
    // The removal stands before "&& ok" so that it is tried even when the package could not be
    // removed. An entry that is already gone is no failure.
    if (QFileInfo::exists(desktopEntryPath(spec))) ok = QFile::remove(desktopEntryPath(spec)) && ok;
    runUpdateTools();
    return ok ? FileTypeOutcome::Done : FileTypeOutcome::Failed;
}

void FileTypeRegistry::runUpdateTools() const {
    if (!runTools_) return;
    // A missing tool or folder is skipped silently and the exit code is not looked at, so the
    // caches never affect the reported outcome.
    const auto run = [](const QString& tool, const QString& folder) {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty() || !QFileInfo(folder).isDir()) return;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {folder});
        // This blocks the caller: up to 5 s for the start and 15 s for the run, then the tool is
        // killed and given 1 s to end before p is destroyed.
        if (p.waitForStarted(5000) && !p.waitForFinished(15000)) p.kill();
        p.waitForFinished(1000);
    };
    run(QStringLiteral("update-mime-database"), QDir(dataHome_).filePath(QStringLiteral("mime")));
    run(QStringLiteral("update-desktop-database"), QDir(dataHome_).filePath(QStringLiteral("applications")));
}

}  // namespace platform
