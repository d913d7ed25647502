/*
 * Checks the preference stores and the logger from the outside, through file bytes, permission
 * bits and sinks. One shared round of writes and reads runs against both the in-memory store and
 * the INI store, so the two must agree on kinds, absent values and awkward keys. The INI tests
 * then open further stores on the same path to tell what reached the file from what one instance
 * merely remembers. The logger tests install a fake clock for their scope and look at what each
 * sink received.
 */
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zmk;

namespace {

// Leaves its values in the store, all but window_width, which the last step removes; the INI test
// reads some of them back through a second instance.
void exercise(PreferencesStore &store)
{
    store.setString(QStringLiteral("settings_locale"), QStringLiteral("a, b, \"c\""));
    store.setInt(QStringLiteral("window_width"), 1150);
    // This is 2^53 + 1, the first whole number a double cannot hold: a store that passed integers
    // through a double would give back a neighbour.
    store.setInt(QStringLiteral("big"), 9007199254740993LL);
    store.setDouble(QStringLiteral("settings_latitude"), 21.3);
    store.setBool(QStringLiteral("window_maximized"), true);
    // The comma inside the second item catches a store that joins items with commas, which would
    // give back x, y and z.
    store.setStringList(QStringLiteral("list"), {QStringLiteral("x"), QStringLiteral("y,z")});
    store.setString(QStringLiteral("odd/key\\name%"), QStringLiteral("v"));

    EXPECT_EQ(store.getString(QStringLiteral("settings_locale")), QStringLiteral("a, b, \"c\""));
    EXPECT_EQ(store.getInt(QStringLiteral("window_width")), 1150);
    EXPECT_EQ(store.getInt(QStringLiteral("big")), 9007199254740993LL);
    EXPECT_EQ(store.getDouble(QStringLiteral("settings_latitude")), 21.3);
    EXPECT_EQ(store.getBool(QStringLiteral("window_maximized")), true);
    EXPECT_EQ(store.getStringList(QStringLiteral("list")), (QStringList{QStringLiteral("x"), QStringLiteral("y,z")}));
    EXPECT_EQ(store.getString(QStringLiteral("odd/key\\name%")), QStringLiteral("v"));
    // A value of another kind reads as absent.
    EXPECT_EQ(store.getString(QStringLiteral("window_width")), std::nullopt);
    // Absent is nullopt and not false, so a caller can tell an unset flag from one switched off.
    EXPECT_EQ(store.getBool(QStringLiteral("missing")), std::nullopt);
    EXPECT_TRUE(store.keys().contains(QStringLiteral("odd/key\\name%")));
    store.remove(QStringLiteral("window_width"));
    EXPECT_FALSE(store.contains(QStringLiteral("window_width")));
}

} // namespace

TEST(Preferences, MemoryStore)
{
    MemoryPreferences store;
    exercise(store);
}

TEST(Preferences, IniStoreKeepsKindsAcrossInstancesAndReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    IniPreferences first(path);
    exercise(first);

    // Opened while first is still alive, so the values must have reached the file by the writes
    // themselves, not by a destructor.
    IniPreferences second(path);
    EXPECT_EQ(second.getInt(QStringLiteral("big")), 9007199254740993LL);
    EXPECT_EQ(second.getBool(QStringLiteral("window_maximized")), true);
    EXPECT_EQ(second.getString(QStringLiteral("settings_locale")), QStringLiteral("a, b, \"c\""));

    // Another context writes; reload makes it visible.
    first.setString(QStringLiteral("lastWidgetUpdateTs"), QStringLiteral("42"));
    second.reload();
    EXPECT_EQ(second.getString(QStringLiteral("lastWidgetUpdateTs")), QStringLiteral("42"));
}

// The writes inside writeTogether reach the file once it ends: the file holds none of them before and all of them
// after, also when the writes end with an exception; inside, the store reads its own writes.
TEST(Preferences, IniWritesTogetherReachTheFileAtTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    IniPreferences writer(path);
    writer.setInt(QStringLiteral("window_width"), 800);
    writer.setString(QStringLiteral("gone"), QStringLiteral("soon"));
    const QByteArray before = test::fileBytes(path);
    // Shows that a write outside writeTogether is in the file at once, so the comparison inside
    // the batch is against real contents.
    ASSERT_TRUE(before.contains("800"));
    writer.writeTogether([&] {
        writer.setInt(QStringLiteral("window_width"), 1150);
        // The inner batch ends here, yet the byte check below still finds the old file: only the
        // end of the outermost batch writes.
        writer.writeTogether([&] { writer.setBool(QStringLiteral("window_maximized"), true); });
        writer.remove(QStringLiteral("gone"));
        EXPECT_EQ(writer.getInt(QStringLiteral("window_width")), 1150);
        EXPECT_EQ(test::fileBytes(path), before);
    });
    EXPECT_NE(test::fileBytes(path), before);
    IniPreferences after(path);
    EXPECT_EQ(after.getInt(QStringLiteral("window_width")), 1150);
    EXPECT_EQ(after.getBool(QStringLiteral("window_maximized")), true);
    EXPECT_FALSE(after.contains(QStringLiteral("gone")));

    // The exception reaches the caller with its type intact, and the write made before it is kept:
    // a batch groups writes but does not roll them back.
    EXPECT_THROW(writer.writeTogether([&] {
        writer.setString(QStringLiteral("settings_locale"), QStringLiteral("ja"));
        throw std::runtime_error("stopped");
    }),
                 std::runtime_error);
    EXPECT_TRUE(test::fileBytes(path).contains("ja"));
    // Writes after it reach the file at once again.
    writer.setInt(QStringLiteral("window_height"), 750);
    EXPECT_TRUE(test::fileBytes(path).contains("750"));
}

namespace {

// Gives the permission bits, or -1 when stat fails, so a missing file cannot pass for one with
// some real mode.
int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

TEST(Preferences, TheIniFileAndItsFolderAreTheUsersAlone)
{
    QTemporaryDir dir;
    // Under 022 a plain creation gives folders 0755 and files 0644, so 0700 and 0600 below must
    // come from the store. The mask belongs to the whole process, hence the restore at the end.
    const mode_t previous = ::umask(022);
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Must come before openDefault, which would otherwise work on the real user's preferences.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    {
        std::unique_ptr<IniPreferences> store = IniPreferences::openDefault();
        store->setString(QStringLiteral("settings_locale"), QStringLiteral("en"));
        // The second write meets an existing file, so 0600 has to hold after a rewrite too.
        store->setString(QStringLiteral("zmkSyncRole"), QStringLiteral("owner"));
    }
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config/Zelmarik"))), 0700);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config/Zelmarik/preferences.ini"))), 0600);
    qputenv("XDG_CONFIG_HOME", configHome);

    // A file an earlier run left readable by others is narrowed; a read-only one stays read-only.
    const QString loose = dir.filePath(QStringLiteral("loose.ini"));
    QFile(loose).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(loose).constData(), 0644);
    IniPreferences(loose).setInt(QStringLiteral("window_width"), 1150);
    EXPECT_EQ(modeOf(loose), 0600);
    const QString readOnly = dir.filePath(QStringLiteral("read-only.ini"));
    QFile(readOnly).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    // Opening alone, without a write, takes 0444 to 0400: the bits of group and others go, and the
    // owner gains no write bit.
    IniPreferences reader(readOnly);
    EXPECT_EQ(modeOf(readOnly), 0400);
    ::umask(previous);
}

TEST(Logger, LevelsAndSinks)
{
    FakeClock fake(1'000'000);
    ScopedClock scope(fake);
    Logger logger(LogLevel::info);
    // Room for two records: of the three messages that pass the info level the oldest, "one", is
    // pushed out.
    auto sink = std::make_shared<MemoryLogSink>(2);
    logger.addSink(sink);
    logger.debug(QStringLiteral("dropped"));
    logger.info(QStringLiteral("one"));
    logger.error(QStringLiteral("two"), logkeys::providerFailed);
    logger.critical(QStringLiteral("three"));
    const auto records = sink->records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].message, QStringLiteral("two"));
    EXPECT_EQ(records[0].key, logkeys::providerFailed);
    EXPECT_EQ(records[0].timeMicros, 1'000'000);
    EXPECT_EQ(records[1].level, LogLevel::critical);
}

TEST(Logger, TheTerminalShowsInfoUnlessTheSettingNamesALevel)
{
    EXPECT_EQ(terminalLogLevel(QString()), LogLevel::info);
    EXPECT_EQ(terminalLogLevel(QStringLiteral("debug")), LogLevel::debug);
    EXPECT_EQ(terminalLogLevel(QStringLiteral(" Verbose ")), LogLevel::verbose);
    EXPECT_EQ(terminalLogLevel(QStringLiteral("WARNING")), LogLevel::warning);
    // An unknown word falls back to info.
    EXPECT_EQ(terminalLogLevel(QStringLiteral("loud")), LogLevel::info);

    // The terminal's sink drops what lies below its level; the logger keeps sending it to the others.
    FakeClock fake(0);
    ScopedClock scope(fake);
    std::FILE *out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Logger logger(LogLevel::debug);
    auto memory = std::make_shared<MemoryLogSink>();
    logger.addSink(std::make_shared<ConsoleLogSink>(LogLevel::info, out));
    logger.addSink(memory);
    logger.debug(QStringLiteral("provider added"), logkeys::providerAdded);
    logger.info(QStringLiteral("Started at /"), QStringLiteral("startup"));
    // A stream that was written to must be repositioned before it is read.
    std::rewind(out);
    char buffer[256] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    const QString written = QString::fromLocal8Bit(buffer, qsizetype(read));
    // Only the end is compared, which leaves the text before the level free.
    EXPECT_TRUE(written.endsWith(QStringLiteral(" INFO [startup] Started at /\n"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("provider added")));
    EXPECT_EQ(memory->records().size(), 2);
}
