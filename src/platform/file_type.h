#pragma once
// Registering the parameter data file type with the desktop, the freedesktop way:
// a shared-mime-info package that gives the extension a MIME type, and a desktop
// entry that opens files of that type with the program, both in the user's data
// folder; then the update tools, where they are installed, refresh their caches.
//
// An extension that some MIME type already claims (in the user's or the system's
// data folders) is left alone, and only the files this program wrote are removed.
#include <QString>
#include <QStringList>

namespace platform {

struct FileTypeSpec {
    QString extension;    // ".hqdt"
    QString typeId;       // names the package and the desktop entry, e.g. "HQDT284-0"
    QString mimeType;     // "application/x-hqdt284-0"
    QString description;  // shown by file managers for the type
    QString appName;      // name of the desktop entry
    QString programPath;  // absolute path of the program that opens the files
};

enum class FileTypeOutcome {
    Done,        // written, or removed
    LeftAlone,   // nothing to do: already claimed (register), or not ours (remove)
    Failed,      // a file could not be written or removed, or the path cannot be used
};

class FileTypeRegistry {
public:
    // dataHome: the user's data folder ($XDG_DATA_HOME); dataDirs: the system's
    // data folders ($XDG_DATA_DIRS), read only.
    FileTypeRegistry(QString dataHome, QStringList dataDirs);
    // The folders of the running user, from the environment; runs the update tools
    // unless setUpdateToolsForCurrentUser(false) was called.
    static FileTypeRegistry forCurrentUser();
    // Whether the registries forCurrentUser() makes run the update tools (on by
    // default). The tests turn it off: a program spawned from a process whose
    // threads the thread sanitizer watches ends that process.
    static void setUpdateToolsForCurrentUser(bool on);

    // Whether register and remove run update-mime-database and
    // update-desktop-database afterwards (on by default; only where installed).
    void setRunUpdateTools(bool on) { runTools_ = on; }

    // The MIME type that claims "*<extension>" in any of the folders (letter case
    // ignored), "" when none does.
    QString claimingMimeType(const QString& extension) const;
    // True when the package this program wrote for that file type is in the user's data folder.
    bool isOurs(const FileTypeSpec& spec) const;

    // Writes the package and the desktop entry when no MIME type claims the
    // extension yet.
    FileTypeOutcome registerType(const FileTypeSpec& spec);
    // Removes the package and the desktop entry when they are this program's own.
    FileTypeOutcome unregisterType(const FileTypeSpec& spec);

    QString packagePath(const FileTypeSpec& spec) const;
    QString desktopEntryPath(const FileTypeSpec& spec) const;

private:
    void runUpdateTools() const;

    QString dataHome_;
    QStringList dataDirs_;
    bool runTools_ = true;
};

// The program path as one argument of a desktop entry's Exec key: always quoted,
// with the characters the quoting reserves escaped, then escaped once more as a
// desktop-entry string; "%" doubled. Empty for a path that cannot be written there
// (a control character such as a line break).
QString DesktopExecArgument(const QString& path);

}  // namespace platform
