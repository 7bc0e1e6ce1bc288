#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/path_lookup.h"
#include "platform/single_instance.h"
#include "platform/text_file.h"
#include "support/temp_workdir.h"

TEST(TextFile, ReadsCrLfAndLfAndKeepsEveryLine) {
    testing_ui::TempWorkDir wd;
    QByteArray big;
    for (int i = 0; i < 3000; ++i) big += QByteArray(200, 'x') + (i % 2 ? "\r\n" : "\n");
    wd.write("big.txt", big + "last");
    QList<QByteArray> lines;
    ASSERT_TRUE(platform::readLines(wd.file("big.txt"), lines));
    ASSERT_EQ(lines.size(), 3001);  // no fixed buffer: a 600 kB file is read whole
    EXPECT_EQ(lines[1].size(), 200);
    EXPECT_EQ(lines.last(), "last");
    EXPECT_FALSE(platform::readLines(wd.file("absent.txt"), lines));
}

TEST(TextFile, WritesCrLfThroughATemporaryFile) {
    testing_ui::TempWorkDir wd;
    ASSERT_TRUE(platform::writeLines(wd.file("o.txt"), {"a", "b,c"}));
    QFile f(wd.file("o.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\r\nb,c\r\n"));
    EXPECT_FALSE(platform::writeLines(wd.file("no/such/dir/o.txt"), {"x"}));
}

TEST(PathLookup, FindsNamesWhateverTheirCaseAndRefusesPathNames) {
    testing_ui::TempWorkDir wd;
    wd.write("dat/QV7(V100)/QV7(Eng).inv", "x");
    EXPECT_EQ(platform::findPathNoCase(wd.file("DAT/qv7(v100)/qv7(ENG).INV")), wd.file("dat/QV7(V100)/QV7(Eng).inv"));
    EXPECT_EQ(platform::findPathNoCase(wd.file("dat/none.inv")), wd.file("dat/none.inv"));
    EXPECT_TRUE(platform::isPlainName("QV7(V100)"));
    // A leading ':' is Qt's resource space: the name would stand for the whole path.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ":English.ini", ":", "::x"}) {
        EXPECT_FALSE(platform::isPlainName(bad)) << bad;
        EXPECT_EQ(platform::dataPath(wd.file("lng"), bad), QString()) << bad;
    }
    // Elsewhere in a name a ':' is an ordinary character of a name in the folder.
    EXPECT_EQ(platform::dataPath(wd.path(), "TST(V:1)"), wd.file("TST(V:1)"));
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testing_ui::TempWorkDir wd;
    auto first = std::make_unique<platform::SingleInstanceLock>("HQDT284", wd.path());
    ASSERT_TRUE(first->tryAcquire());
    platform::SingleInstanceLock second("HQDT284", wd.path());
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, StaleLockOfADeadRunDoesNotBlock) {
    testing_ui::TempWorkDir wd;
    // A lock file left by a process that no longer runs.
    QProcess p;
    p.start("true");
    ASSERT_TRUE(p.waitForStarted());
    const qint64 deadPid = p.processId();
    p.waitForFinished();
    platform::SingleInstanceLock probe("HQDT284", wd.path());
    wd.write("HQDT284.lock", QByteArray::number(deadPid) + "\nHQDT284\n" +
                                 QSysInfo::machineHostName().toUtf8() + "\n");
    EXPECT_TRUE(probe.tryAcquire());
}

TEST(SingleInstance, ACopyThatWasKilledLeavesNoLockBehind) {
    // Another process takes the same lock on the file and is then killed, as a
    // crashed copy would end.
    const QString flock = QStandardPaths::findExecutable("flock");
    if (flock.isEmpty()) GTEST_SKIP() << "no flock program here";
    testing_ui::TempWorkDir wd;
    platform::SingleInstanceLock probe("HQDT284", wd.path());
    QProcess holder;
    // --close: the lock stays with the flock process alone, not with its command.
    holder.start(flock, {"--exclusive", "--close", probe.lockPath(), "sh", "-c", "echo held; exec sleep 20"});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_FALSE(probe.tryAcquire());
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(probe.tryAcquire());
}
