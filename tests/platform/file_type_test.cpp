// The parameter data file type in a user's data folder: registered only while no
// MIME type claims the extension, removed only when the files are this program's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/file_type.h"

using namespace platform;

namespace {

// Only the program path differs between tests. The default one holds a space, so the Exec line is
// right only if the path is quoted.
FileTypeSpec spec(const QString& program = "/opt/qdt tool/HQDT284") {
    return {".hqdt", "HQDT284-0", "application/x-hqdt284-0", "Tarvolen Parameter data", "HQDT284", program};
}

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// Tests that need to tell them apart ask QFileInfo::exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folders are made first because QFile does not create them. A failed ASSERT_TRUE leaves only
// this helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The pattern is in upper case while the tests ask for ".hqdt", so this package counts as a claim
// only when case is ignored.
const QByteArray kOtherPackage =
    "<?xml version=\"1.0\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-other-tool\"><glob pattern=\"*.HQDT\"/></mime-type>\n"
    "</mime-info>\n";

// Each test gets its own pair of empty folders, deleted with the fixture, so no registration
// reaches the real user's data folder or the next test.
class FileType : public ::testing::Test {
protected:
    // With the update tools off no cache is rebuilt, so after a registration the claim has to be
    // found in the package file itself.
    FileTypeRegistry registry() {
        FileTypeRegistry r(home.path(), {system.path()});
        r.setRunUpdateTools(false);
        return r;
    }
    QTemporaryDir home, system;
};

}  // namespace

TEST_F(FileType, RegistersOnceWhenNoTypeClaimsTheExtension) {
    FileTypeRegistry r = registry();
    EXPECT_EQ(r.claimingMimeType(".hqdt"), "");
    ASSERT_EQ(r.registerType(spec()), FileTypeOutcome::Done);

    // The package names the pattern in lower case and the question is in upper case.
    EXPECT_EQ(r.claimingMimeType(".HQDT"), "application/x-hqdt284-0");
    EXPECT_TRUE(r.isOurs(spec()));
    const QByteArray package = readAll(r.packagePath(spec()));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.hqdt\"/>")) << package.constData();
    EXPECT_TRUE(package.contains("Tarvolen Parameter data"));
    const QByteArray entry = readAll(r.desktopEntryPath(spec()));
    // The line breaks on both sides make this a check of the whole line: the path in quotes, then
    // %f for the one file to open, outside them.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/qdt tool/HQDT284\" %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-hqdt284-0;\n"));
    EXPECT_TRUE(r.desktopEntryPath(spec()).startsWith(home.path()));

    // Registered already: nothing is rewritten, even for another program path.
    EXPECT_EQ(r.registerType(spec("/elsewhere/HQDT284")), FileTypeOutcome::LeftAlone);
    EXPECT_TRUE(readAll(r.desktopEntryPath(spec())).contains("/opt/qdt tool/HQDT284"));
}

TEST_F(FileType, AnotherProgramsTypeIsNeitherOverwrittenNorRemoved) {
    struct Case {
        const char* where;
        const char* file;
        QByteArray content;
    };
    // The three sources differ in layout: a package is XML, globs2 has weight:type:pattern and
    // globs has type:pattern. From "50:application/x-other-tool:*.hqdt" the answer must be the
    // second field, from the globs line the first.
    const Case cases[] = {
        {"user package", "mime/packages/other.xml", kOtherPackage},
        {"system cache", "mime/globs2", "# cache\n50:application/x-other-tool:*.hqdt\n"},
        {"old system cache", "mime/globs", "application/x-other-tool:*.Hqdt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QTemporaryDir userHome, systemDir;
        // The first word of the case's name decides which of the two folders gets the file.
        const bool inUser = QByteArray(c.where).startsWith("user");
        writeFile(QDir(inUser ? userHome.path() : systemDir.path()).filePath(c.file), c.content);
        // Built on this case's own folders instead of the fixture's, so that a claim from one case
        // cannot decide the next.
        FileTypeRegistry r(userHome.path(), {systemDir.path()});
        r.setRunUpdateTools(false);
        EXPECT_EQ(r.claimingMimeType(".hqdt"), "application/x-other-tool");
        EXPECT_EQ(r.registerType(spec()), FileTypeOutcome::LeftAlone);
        EXPECT_FALSE(QFileInfo::exists(r.packagePath(spec())));
        EXPECT_FALSE(QFileInfo::exists(r.desktopEntryPath(spec())));
        EXPECT_EQ(r.unregisterType(spec()), FileTypeOutcome::LeftAlone);
        EXPECT_EQ(r.claimingMimeType(".hqdt"), "application/x-other-tool");
    }
}

TEST_F(FileType, RemovesOnlyItsOwnFiles) {
    FileTypeRegistry r = registry();
    EXPECT_EQ(r.unregisterType(spec()), FileTypeOutcome::LeftAlone);  // nothing there

    // A package of our file name that someone else wrote is not ours.
    writeFile(r.packagePath(spec()), kOtherPackage);
    // Ownership is judged by what the file holds: the path is the right one, the content is not.
    EXPECT_FALSE(r.isOurs(spec()));
    EXPECT_EQ(r.unregisterType(spec()), FileTypeOutcome::LeftAlone);
    EXPECT_EQ(readAll(r.packagePath(spec())), kOtherPackage);
    // The foreign package claims the extension, and while it stays registerType would answer
    // LeftAlone.
    QFile::remove(r.packagePath(spec()));

    ASSERT_EQ(r.registerType(spec()), FileTypeOutcome::Done);
    writeFile(QDir(home.path()).filePath("applications/other.desktop"), "[Desktop Entry]\nName=Other\n");
    EXPECT_EQ(r.unregisterType(spec()), FileTypeOutcome::Done);
    EXPECT_FALSE(QFileInfo::exists(r.packagePath(spec())));
    EXPECT_FALSE(QFileInfo::exists(r.desktopEntryPath(spec())));
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath("applications/other.desktop")));
    EXPECT_EQ(r.claimingMimeType(".hqdt"), "");
}

TEST_F(FileType, AProgramPathThatCannotBeAnExecArgumentRegistersNothing) {
    FileTypeRegistry r = registry();
    // The line break would end the Exec line and start a second one. The failure must leave
    // neither file behind, so a half registration can't claim the extension.
    EXPECT_EQ(r.registerType(spec("/opt/a\nExec=/bin/evil")), FileTypeOutcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(r.desktopEntryPath(spec())));
    EXPECT_FALSE(QFileInfo::exists(r.packagePath(spec())));
}

TEST(DesktopExec, TheProgramPathIsOneQuotedArgument) {
    // Expected as the text of the entry file.
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/HQDT284", "\"/usr/bin/HQDT284\""},
        {"/opt/my tools/HQDT284", "\"/opt/my tools/HQDT284\""},
        {"/opt/$HOME/x", "\"/opt/\\\\$HOME/x\""},
        {"/opt/a\"b", "\"/opt/a\\\\\"b\""},
        {"/opt/a`id`", "\"/opt/a\\\\`id\\\\`\""},
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
        {"/opt/100%/x", "\"/opt/100%%/x\""},
        {"/opt/a;b&c|d", "\"/opt/a;b&c|d\""},
        {"/opt/a\nb", ""},
        {"/opt/a\tb", ""},
        {"", ""},
    };
    for (const auto& [path, want] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(DesktopExecArgument(path), want);
    }
}

TEST_F(FileType, TheUpdateToolRefreshesTheUsersCache) {
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty()) GTEST_SKIP() << "no update-mime-database";
    // Made directly, since registry() would turn off the update tools this test needs.
    FileTypeRegistry r(home.path(), {system.path()});
    ASSERT_EQ(r.registerType(spec()), FileTypeOutcome::Done);
    EXPECT_TRUE(readAll(QDir(home.path()).filePath("mime/globs2")).contains("application/x-hqdt284-0:*.hqdt"));
    ASSERT_EQ(r.unregisterType(spec()), FileTypeOutcome::Done);
    // The cache must be rebuilt after the removal too, or its old line would go on claiming the
    // extension.
    EXPECT_FALSE(readAll(QDir(home.path()).filePath("mime/globs2")).contains("hqdt"));
    EXPECT_EQ(r.claimingMimeType(".hqdt"), "");
}
