/*
 * Exercises the file-backed secret store on real files in temporary directories, checking both
 * what it returns and what lies on disk. Its operations are asynchronous, so each one goes through
 * test::waitFor before the next line looks at the file. Modes, hard links and raw bytes are read
 * past the store, so a fault in its own reading can't hide one in its writing.
 */
#include "platform/secrets/file_secret_store.h"

#include "support/file_bytes.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zmk;

namespace {

// Gives 0 when stat fails, so a missing file shows up as a failed comparison with 0600 or 0700.
mode_t modeOf(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The mask drops the file type bits and keeps permissions, setuid, setgid and sticky: a
    // regular file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

} // namespace

TEST(FileSecretStore, KeepsItsTextsOwnerOnly)
{
    QTemporaryDir home;
    // Neither data nor data/secrets exists yet, so the first write has to create them; the 0700
    // check below looks at the inner one.
    const QString path = home.filePath(QStringLiteral("data/secrets/secrets.json"));
    FileSecretStore store(path);

    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("token4Account"))), std::nullopt);
    EXPECT_FALSE(QFile::exists(path)); // reading makes nothing

    test::waitFor(store.write(QStringLiteral("token4Account"), QStringLiteral("key-1")));
    test::waitFor(store.write(QStringLiteral("zmkMasterKey"), QStringLiteral("ZMKA-AAAA")));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), mode_t(0700));
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("token4Account"))), QStringLiteral("key-1"));

    // Another store on the file (another context of the program) sees the writes.
    FileSecretStore other(path);
    EXPECT_EQ(test::waitFor(other.read(QStringLiteral("zmkMasterKey"))), QStringLiteral("ZMKA-AAAA"));

    test::waitFor(store.remove(QStringLiteral("token4Account")));
    // Removing a name that was never stored must finish without an error and leave the other
    // entries alone.
    test::waitFor(store.remove(QStringLiteral("never-there")));
    EXPECT_EQ(test::waitFor(other.read(QStringLiteral("token4Account"))), std::nullopt);
    EXPECT_EQ(other.values().keys(), QStringList{QStringLiteral("zmkMasterKey")});
}

TEST(FileSecretStore, ReplacesTheWholeFileOnEveryChange)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("secrets.json"));
    FileSecretStore store(path);
    test::waitFor(store.write(QStringLiteral("accessToken4Sync"), QStringLiteral("first")));
    const QByteArray before = test::fileBytes(path);

    // A second name for the file as it is now: an atomic replace puts a new file in place, so the old one keeps
    // what it held; a write into the file itself would change both.
    const QString earlier = home.filePath(QStringLiteral("earlier.json"));
    // Both names now share one inode. Without the link the comparisons below would mean nothing,
    // hence ASSERT.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(earlier).constData()), 0);
    test::waitFor(store.write(QStringLiteral("accessToken4Sync"), QStringLiteral("second")));

    EXPECT_EQ(test::fileBytes(earlier), before);
    EXPECT_NE(test::fileBytes(path), before);
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("accessToken4Sync"))), QStringLiteral("second"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("earlier.json"), QStringLiteral("secrets.json")}));
}

TEST(FileSecretStore, ClosesAnOpenFileAndReplacesADamagedOne)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("secrets.json"));
    {
        // The inner scope closes the file, which flushes the text to disk before the store reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"refreshToken4Sync":"kept","count":3})");
    }
    // Sets a mode open to group and others whatever the umask is; the read alone must then bring
    // it back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    FileSecretStore store(path);
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("refreshToken4Sync"))), QStringLiteral("kept"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    // A value that is no text is no secret of ours.
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("count"))), std::nullopt);

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{not json");
    }
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("refreshToken4Sync"))), std::nullopt);
    // Content that can't be parsed reads as no secrets, and it must not block a later write.
    test::waitFor(store.write(QStringLiteral("refreshToken4Sync"), QStringLiteral("new")));
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("refreshToken4Sync"))), QStringLiteral("new"));
}
