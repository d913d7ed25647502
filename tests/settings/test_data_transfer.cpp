// The full export and import and the export delivery, on real database files and real files in a temporary home.
#include "settings/data_transfer/export_delivery.h"
#include "settings/data_transfer/full_data.h"

#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/recording_screen_port.h"
#include "service/sync/data_set.h"
#include "service/sync/sample_rows.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

using namespace zmk;
using zmk::test::errorOf;
using zmk::test::wireId;
using zmk::test::withIds;

namespace {

// HOME (and the configuration folder, where a user's own download folder would be named) in a temporary folder for
// the test's lifetime, so that the platform's download folder is <home>/Downloads.
class TemporaryHome
{
public:
    // The old values are read in the initializer list, before the body overwrites both variables.
    TemporaryHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        // Nothing is put into this folder, so no user-dirs.dirs file is found there and the
        // download folder falls back to the one under HOME.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        // A null array means that the variable was not set before. It is removed again instead of
        // being left behind with an empty value.
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString downloads() const { return m_dir.filePath(QStringLiteral("Downloads")); }
    // The names in the download folder.
    QStringList downloaded() const { return QDir(downloads()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

// A file that cannot be opened gives an empty text, so a comparison with the expected content
// fails without a separate check.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Runs the event loop until the task is done (the export waits one turn of the loop).
void finish(QCoro::Task<void> task)
{
    // The callback sets the flag when the task ends. processEvents returns as soon as nothing is
    // pending, so the limit is 1000 turns of the loop and not a length of time; a task that never
    // ends fails the assertion instead of hanging the program.
    bool done = false;
    QCoro::connect(std::move(task), QCoreApplication::instance(), [&done] { done = true; });
    for (int i = 0; i < 1000 && !done; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(done);
}

// Adds to the database fixture a clock that stands still until a test moves it and preferences
// held in memory. Both are put in place for the whole program while a test runs and taken away
// after it.
class DataTransfer : public DatabaseTest
{
protected:
    DataTransfer() : m_clockScope(m_clock) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The store works on m_prefs from here on. TearDown shuts it down while m_prefs still
        // exists, since the members go only after it.
        UserPrefStore::init(m_prefs);
    }
    void TearDown() override { UserPrefStore::shutdown(); }

    // The rows of every synced table.
    QMap<QString, qint64> rowCounts()
    {
        // Keyed by table name, so two snapshots compare as a whole and a failure shows which table
        // changed.
        QMap<QString, qint64> out;
        for (const sync::WireTable &table : sync::wireTables())
            out.insert(table.table->name, count(table.table->name));
        return out;
    }

    // A task (the sample row under another id) whose content makes the export long.
    void addLongTask(char id, qsizetype length)
    {
        // The set holds one table with one row, so the import has nothing to write for the other
        // tables.
        Json set = Json::object();
        set["independentTasks"] = zmk::test::sampleRows()["independentTasks"];
        // The row gets an id of its own, made from the one character, in the Base64 form that the
        // import reads.
        set["independentTasks"][0]["uuid"] = DatabaseTest::id(id).toBase64().toStdString();
        // Each 'x' is one UTF-16 unit in the exported text. A length equal to the clipboard limit
        // therefore puts the export above it, as the keys and the other fields come on top.
        set["independentTasks"][0]["content"] = std::string(size_t(length), 'x');
        sync::importAllTables(*m_db, set, ImportMode::serverCopy);
    }

    // The last six digits are the fraction of the second, which ends up in the name of the export
    // file as -123456. The clock is declared before the scope that installs it, so it is built
    // earlier and destroyed later.
    FakeClock m_clock{qint64(1'772'719'629'123'456)}; // 2026-03-05 14:07:09.123456 UTC
    ScopedClock m_clockScope;
    MemoryPreferences m_prefs;
};

} // namespace

// ---- names and JSON --------------------------------------------------------------------------------------------

TEST(FullExportFileName, TheLocalTimeWithDashesAndMicrosecondsOnlyWhenThereAreAny)
{
    // The milliseconds are always written, with three digits, even when they are 0 (-000). The
    // microseconds follow directly and only when they are not zero: 123 and 456 give -123456, 123
    // and 0 give -123.
    struct Case
    {
        int millisecond;
        int microsecond;
        const char *name;
    };
    for (const Case &c : {Case{123, 456, "zelmarik_export_2026-03-05T14-07-09-123456.json"},
                          Case{123, 0, "zelmarik_export_2026-03-05T14-07-09-123.json"},
                          Case{0, 0, "zelmarik_export_2026-03-05T14-07-09-000.json"}}) {
        // Built in the local zone, so the expected names hold whatever zone the machine is set to.
        const DateTime local = DateTime::fromCivil(Zone::local(), 2026, 3, 5, 14, 7, 9, c.millisecond, c.microsecond);
        EXPECT_EQ(fullExportFileName(local), QString::fromLatin1(c.name));
    }
    // A time of another zone is named by its local date and time.
    const DateTime utc = DateTime::fromCivil(Zone::utc(), 2026, 3, 5, 14, 7, 9, 123);
    EXPECT_EQ(fullExportFileName(utc), fullExportFileName(utc.toLocal()));
}

TEST(StripSyncFields, RemovesTheSyncBookkeepingAtEveryDepthAndKeepsTheRest)
{
    struct Case
    {
        const char *before;
        const char *after;
    };
    // An object that holds nothing but bookkeeping stays in its list as an empty object, so the
    // number of records does not change. In the last case nothing may go, since "version" appears
    // there only as a value.
    for (const Case &c : {
             Case{R"({"version":1,"sync_status":"applied","last_modified_by":"a","uuid":"u","updated_at":5})",
                  R"({"uuid":"u","updated_at":5})"},
             // A list of records, each with a nested sync record and a list of maps below it.
             Case{R"([{"uuid":"a","version":2,"meta":{"uuid":"m","updated_at":1,"version":3,"sync_status":"pending",)"
                  R"("last_modified_by":"x","deep":[{"version":4,"keep":true}]}},{"sync_status":"conflict"}])",
                  R"([{"uuid":"a","meta":{"uuid":"m","updated_at":1,"deep":[{"keep":true}]}},{}])"},
             // Other values, and the keys as values, stay.
             Case{R"(["version",1,null,{"deleted":false,"enable_sync":true,"created_at":0,"name":"version"}])",
                  R"(["version",1,null,{"deleted":false,"enable_sync":true,"created_at":0,"name":"version"}])"},
         }) {
        // The fields are removed in place. Both sides are parsed and dumped again, so only content
        // counts and not the spacing of the literals.
        Json value = Json::parse(c.before);
        stripSyncFields(value);
        EXPECT_EQ(value.dump(), Json::parse(c.after).dump()) << c.before;
    }
}

TEST(ExportJsonValue, IntegersAndIdsHaveTextFormsAndEverythingElseFails)
{
    const Uuid uuid = zmk::test::idOf(7);
    EXPECT_EQ(exportJsonValue(QVariant::fromValue(uuid)), toJson(uuid.toBase64()));
    // The largest unsigned 64-bit number, and below it -(2^53 + 1), which a double cannot hold
    // exactly. As texts both keep every digit.
    EXPECT_EQ(exportJsonValue(QVariant::fromValue(qulonglong(18446744073709551615ull))), Json("18446744073709551615"));
    EXPECT_EQ(exportJsonValue(QVariant::fromValue(qlonglong(-9007199254740993))), Json("-9007199254740993"));
    // The message names the type that was met, so the failing value can be traced.
    EXPECT_EQ(errorOf<UnsupportedOperationError>([] { exportJsonValue(QVariant(QDate(2026, 3, 5))); }),
              QStringLiteral("Cannot convert QDate to JSON"));
    EXPECT_EQ(errorOf<UnsupportedOperationError>([] { exportJsonValue(QVariant(1.5)); }),
              QStringLiteral("Cannot convert double to JSON"));

    // A number JSON cannot hold fails the export instead of being written as null.
    Json rows = Json::parse(R"({"taskProgressSituations":[{"float_sum":1.0}]})");
    // Pins the layout of the exported text: two spaces for each level, and a whole double keeps
    // its ".0", so it reads back as a double and not as an integer.
    EXPECT_EQ(exportJsonText(rows), QStringLiteral("{\n  \"taskProgressSituations\": [\n    {\n      \"float_sum\": 1.0\n"
                                                   "    }\n  ]\n}"));
    rows["taskProgressSituations"][0]["float_sum"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(errorOf<UnsupportedOperationError>([&] { exportJsonText(rows); }),
              QStringLiteral("Cannot convert double to JSON"));
}

// ---- the delivery ----------------------------------------------------------------------------------------------

TEST(ExportDelivery, BelowTheLimitTheClipboardFromItOnAFileInTheDownloadFolder)
{
    const TemporaryHome home;
    ASSERT_FALSE(QDir(home.downloads()).exists());
    MemoryClipboard clipboard;
    // UTF-16 units count: 102,399 of them, one a character outside the basic plane (two units).
    const QString below = QString(kExportClipboardLimit - 3, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    // The limit less 3 letters, plus two units for the last character, is one below the limit,
    // which is thus 102,400 units. The same text is 102,398 characters long, so counting
    // characters would move the border.
    ASSERT_EQ(below.size(), 102399);
    EXPECT_EQ(writeExportText(below, QStringLiteral("below.json"), clipboard), ExportResult::toClipboard());
    EXPECT_EQ(clipboard.text(), below);
    EXPECT_TRUE(home.downloaded().isEmpty());

    // One letter more makes the text exactly as long as the limit, and the limit itself already
    // goes to a file.
    const QString at = below + QLatin1Char('b');
    const ExportResult saved = writeExportText(at, QStringLiteral("at.json"), clipboard);
    const QString path = QDir(home.downloads()).filePath(QStringLiteral("at.json"));
    EXPECT_EQ(saved, ExportResult::toFile(path));
    // Still the one write from the short text: an export saved to a file leaves the clipboard
    // alone.
    EXPECT_EQ(clipboard.writeCount(), 1);
    EXPECT_EQ(readFile(path), at);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Only the owner may read or write the saved file, as an export holds all of the user's data.
    EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions());
    // The same name again replaces the file.
    writeExportText(at + QLatin1Char('c'), QStringLiteral("at.json"), clipboard);
    EXPECT_EQ(readFile(path), at + QLatin1Char('c'));
    // One name in the folder shows that no numbered second file was made and no temporary one was
    // left.
    EXPECT_EQ(home.downloaded(), QStringList{"at.json"});
}

TEST(ExportDelivery, AFailedWriteLeavesNoFileAndAnEarlierFileStands)
{
    const TemporaryHome home;
    // Exactly at the limit, the shortest text that the delivery sends to a file.
    const QString big(kExportClipboardLimit, QLatin1Char('z'));
    // The download folder cannot be made: a file stands in its place.
    {
        // An empty file under the folder's name makes creating the folder fail. The inner block
        // closes it before the export is tried.
        QFile blocker(home.downloads());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(saveExportFile(big, QStringLiteral("a.json")), ExportFileError);
    // The blocker has to go, or the next case would fail at creating the folder again and never
    // reach the step of putting the file in place.
    ASSERT_TRUE(QFile::remove(home.downloads()));

    // The file cannot be put in place: a folder holds its name. Nothing written aside is left behind.
    ASSERT_TRUE(QDir().mkpath(QDir(home.downloads()).filePath(QStringLiteral("taken.json"))));
    EXPECT_THROW(saveExportFile(big, QStringLiteral("taken.json")), ExportFileError);
    // The single name is the folder made by the test itself.
    EXPECT_EQ(home.downloaded(), QStringList{"taken.json"});

    // A read-only folder (only where permissions apply: the super-user writes anyway).
    if (geteuid() != 0) {
        const QString folder = home.downloads();
        // Without the write right no new name can be made in the folder, while listing it still
        // works.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_THROW(saveExportFile(big, QStringLiteral("b.json")), ExportFileError);
        // The right comes back at once, so that the temporary folder can be removed at the end.
        // EXPECT_THROW takes the exception, so this line is reached either way.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(home.downloaded(), QStringList{"taken.json"});
    }

    // A name with a folder part writes nowhere.
    EXPECT_THROW(saveExportFile(big, QStringLiteral("../escape.json")), ArgumentError);
    EXPECT_EQ(home.downloaded(), QStringList{"taken.json"});

    // The whole delivery on a page's port tells the failure and answers none.
    RecordingScreenPort port;
    // The folder named taken.json still stands, so this write fails as before. Here the exception
    // does not reach the caller: it becomes a message on the port and an empty answer.
    EXPECT_EQ(deliverExportText(port, big, QStringLiteral("taken.json")), std::nullopt);
    ASSERT_EQ(port.messages().size(), 1);
    EXPECT_TRUE(port.messages()[0].startsWith(QStringLiteral("Error: Cannot write "))) << port.messages()[0].toStdString();
    // A short text goes to the clipboard without looking at the name, so the blocked name does no
    // harm.
    EXPECT_EQ(deliverExportText(port, QStringLiteral("small"), QStringLiteral("taken.json")), ExportResult::toClipboard());
    EXPECT_EQ(port.messages().last(), QStringLiteral("Copied to clipboard"));
    EXPECT_EQ(port.clipboard().text(), QStringLiteral("small"));
}

TEST(ExportDelivery, TheNoticeHasOneLineForTheClipboardAndTwoForAFile)
{
    RecordingScreenPort port;
    showExportResult(port, ExportResult::toClipboard());
    showExportResult(port, ExportResult::toFile(QStringLiteral("/home/ana/Downloads/x.json")));
    EXPECT_EQ(port.messages(),
              (QStringList{"Copied to clipboard", "Export saved to file\nFile: /home/ana/Downloads/x.json"}));
    // A failure is told by its own message behind the prefix "Error: ".
    EXPECT_EQ(exportFailureText(ArgumentError(QStringLiteral("no"))), QStringLiteral("Error: no"));
}

// ---- the full export -------------------------------------------------------------------------------------------

TEST_F(DataTransfer, AnEmptyDatabaseExportsElevenEmptyListsToTheClipboard)
{
    // Declared even though no file is expected, so that the last check looks into a folder of the
    // test's own.
    const TemporaryHome home;
    RecordingScreenPort port;
    QList<bool> flags;
    // The callback is told true when the export begins and false when it has ended; the list keeps
    // the order of the calls.
    finish(runFullExport(*m_db, &port, [&](bool exporting) { flags << exporting; }));
    EXPECT_EQ(flags, (QList<bool>{true, false}));
    EXPECT_EQ(port.messages(), QStringList{"Copied to clipboard"});
    const Json exported = parseJson(port.clipboard().text());
    // A table without rows is still written, as an empty list. That matters on import, where an
    // empty list of days does something else than a missing one.
    ASSERT_EQ(exported.size(), 11);
    for (const auto &[key, rows] : exported.items())
        EXPECT_EQ(rows, Json::array()) << key;
    // Compared as raw text, because the order of the lists and the indentation are part of the
    // format and are no longer visible once the values are compared.
    EXPECT_TRUE(port.clipboard().text().startsWith(QStringLiteral("{\n  \"eventsInDay\": [],\n")));
    EXPECT_TRUE(home.downloaded().isEmpty());
}

TEST_F(DataTransfer, ALargeExportIsSavedUnderItsNameInTheDownloadFolder)
{
    const TemporaryHome home;
    addLongTask('t', kExportClipboardLimit);
    RecordingScreenPort port;
    QList<bool> flags;
    finish(runFullExport(*m_db, &port, [&](bool exporting) { flags << exporting; }));
    // The fake clock has not moved, so the name worked out here is the one that the export chose.
    const QString name = fullExportFileName(DateTime::fromEpochMicros(m_clock.nowMicros(), Zone::local()));
    EXPECT_TRUE(name.endsWith(QStringLiteral("-123456.json"))) << name.toStdString();
    const QString path = QDir(home.downloads()).filePath(name);
    EXPECT_EQ(port.messages(), QStringList{QStringLiteral("Export saved to file\nFile: ") + path});
    EXPECT_EQ(flags, (QList<bool>{true, false}));
    // The port's clipboard was never written, so the file is the only place the text went to.
    EXPECT_EQ(port.clipboard().text(), QString());
    const QString written = readFile(path);
    // Exporting a second time gives the same text, so the file holds the whole export and the
    // export itself changed nothing in the database.
    EXPECT_EQ(written, fullExportText(*m_db));
    EXPECT_EQ(parseJson(written)["independentTasks"][0]["content"].get<std::string>().size(),
              size_t(kExportClipboardLimit));
}

TEST_F(DataTransfer, AFailedExportSaysErrorAndAPageThatLeftKeepsItsFlag)
{
    const TemporaryHome home;
    // The export must be long enough for a file; a short one would go to the clipboard and never
    // meet the blocked folder.
    addLongTask('t', kExportClipboardLimit);
    {
        QFile blocker(home.downloads());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    RecordingScreenPort port;
    QList<bool> flags;
    // The coroutine runs at once up to its first wait, so the flag true is already recorded when
    // this line returns. The rest runs only when finish() turns the event loop, which leaves room
    // to hide the page in between.
    auto run = runFullExport(*m_db, &port, [&](bool exporting) { flags << exporting; });
    // The page goes while the export waits for its turn: the message still comes, the flag stays.
    port.setShown(false);
    finish(std::move(run));
    // The closing call with false is left out for a page that is no longer shown, while the
    // failure is still reported to the port.
    EXPECT_EQ(flags, QList<bool>{true});
    ASSERT_EQ(port.messages().size(), 1);
    EXPECT_TRUE(port.messages()[0].startsWith(QStringLiteral("Error: Cannot create the folder ")))
        << port.messages()[0].toStdString();
}

TEST_F(DataTransfer, TheExportLeavesOutTheSyncFieldsAndNullsAtEveryDepth)
{
    // The sample rows are used because they fill the tables, nested values included; on an empty
    // database the walk below would have nothing to look at.
    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    const Json exported = parseJson(fullExportText(*m_db));
    // The function calls itself through the captured reference, so it needs a named std::function;
    // a lambda declared with auto could not refer to itself.
    const std::function<void(const Json &)> check = [&](const Json &value) {
        EXPECT_FALSE(value.is_null());
        if (value.is_object()) {
            for (const char *key : {"version", "sync_status", "last_modified_by"})
                EXPECT_FALSE(value.contains(key)) << key;
        }
        // True for lists and objects alike. Iterating over an object gives its values, so nested
        // records are reached too.
        if (value.is_structured())
            for (const Json &item : value)
                check(item);
    };
    check(exported);
    // Only the three fields above are bookkeeping for the export. The time of the last change and
    // the user's own sync switch stay in it.
    EXPECT_TRUE(exported["planInfos"][0].contains("updated_at"));
    EXPECT_TRUE(exported["planInfos"][0].contains("enable_sync"));
}

// ---- the full import -------------------------------------------------------------------------------------------

TEST_F(DataTransfer, TheImportAnswers)
{
    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    const QMap<QString, qint64> before = rowCounts();
    // Asks the database anew on each call, so the loop sees the state after the import just tried.
    const auto planVersion = [&] {
        return m_db->select(QStringLiteral("SELECT version, sync_status FROM plan_infos")).first();
    };
    struct Case
    {
        QString text;
        QString answer; // a prefix for "Import failed: "
    };
    // Well-formed in every respect but one: the version is a text. It must be refused although the
    // text "2" looks like the number stored on the device.
    const QString planWithTextVersion =
        QString::fromStdString(withIds(R"({"planInfos": [{"uuid": "@4", "version": "2", "seq": 1, "json": "{}",
                                            "tags_joined": ""}]})")
                                   .dump());
    // An empty text has an empty answer, and an object without lists succeeds and writes nothing.
    // The 100,000 nested lists are balanced and so valid JSON; they are refused for their depth,
    // with an answer of their own and not the one for broken syntax.
    for (const Case &c : {Case{QString(), QString()}, Case{QStringLiteral("{}"), QStringLiteral("success")},
                          Case{QStringLiteral("{\"planInfos\": ["), QStringLiteral("Invalid JSON format")},
                          Case{QStringLiteral("not json"), QStringLiteral("Invalid JSON format")},
                          Case{QStringLiteral("{\"planInfos\": ") + QString(100000, QLatin1Char('[')) +
                                   QString(100000, QLatin1Char(']')) + QLatin1Char('}'),
                               QStringLiteral("Import failed: JSON text nests deeper than 256 levels")},
                          Case{QStringLiteral("[]"), QStringLiteral("Import failed: Type error: the data set must be a map")},
                          Case{planWithTextVersion, QStringLiteral("Import failed: ")}}) {
        const QString answer = importFullDataText(*m_db, c.text);
        // An expected answer with this prefix is compared only by its beginning, since the rest
        // can carry details of the failure. The others must match to the letter.
        if (c.answer.startsWith(QStringLiteral("Import failed: ")))
            EXPECT_TRUE(answer.startsWith(c.answer)) << answer.toStdString();
        else
            EXPECT_EQ(answer, c.answer) << c.text.toStdString();
        // None of them changes anything.
        EXPECT_EQ(rowCounts(), before);
        // Version 2 and "pending" belong to the stored sample plan. The row counts alone would not
        // show a row that was overwritten in place.
        EXPECT_EQ(planVersion().at(0).toInt64(), 2);
        EXPECT_EQ(planVersion().at(1).toText(), QStringLiteral("pending"));
    }
    // The loop checked only the prefix for this text; here the whole answer is compared, which
    // names the list, the field and the type that was found.
    EXPECT_EQ(importFullDataText(*m_db, planWithTextVersion),
              QStringLiteral("Import failed: Type error in planInfos: \"version\" must be a whole number, not a text"));
}

// The lists are not treated alike. The day records are replaced as a whole when their list is in
// the file, so an empty one empties the table. An empty list of plans removes no plan, and a list
// that is not in the file leaves its table alone.
TEST_F(DataTransfer, AnEmptyDayListEmptiesTheDayRecordsAndAMissingOneLeavesThem)
{
    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    EXPECT_EQ(importFullDataText(*m_db, QStringLiteral(R"({"planInfos": []})")), QStringLiteral("success"));
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 1);
    EXPECT_EQ(count(QStringLiteral("plan_infos")), 1);
    // The unknown key "other" does not make the import fail.
    EXPECT_EQ(importFullDataText(*m_db, QStringLiteral(R"({"eventsInDay": [], "other": 1})")), QStringLiteral("success"));
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 0);
    EXPECT_EQ(count(QStringLiteral("plan_infos")), 1);
}

// A file whose plan holds no definition, or whose plan or task names a parent that is nowhere, is refused whole with
// the row named: the plan would drop out of every day without a word, the row would hang under nothing.
TEST_F(DataTransfer, AFileWithABrokenPlanOrAMissingParentIsRefusedWhole)
{
    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    const QMap<QString, qint64> before = rowCounts();
    // withIds turns each "@n" into a full id, so the file texts stay short; wireId(n) gives the
    // same id for the expected answers.
    const auto importOf = [&](const char *text) { return importFullDataText(*m_db, QString::fromStdString(withIds(text).dump())); };
    // The new category and the first plan are in order; only the second plan's definition breaks
    // off in the middle. The good rows must not be written either, which the row counts after the
    // refusals confirm.
    const QString noDefinition = importOf(R"({"planCategories": [{"uuid": "@30", "name": "New"}],
        "planInfos": [{"uuid": "@31", "seq": 1, "json": "{}", "tags_joined": "", "comment": ""},
                      {"uuid": "@32", "seq": 2, "json": "{\"desc\": ", "tags_joined": "", "comment": ""}]})");
    // Rows are counted from 1 within their own list. The text behind the last colon is the JSON
    // parser's own message, so only the beginning is compared.
    EXPECT_TRUE(noDefinition.startsWith(QStringLiteral("Import failed: planInfos row 2 (uuid ") + wireId(32) +
                                        QStringLiteral("): \"json\" is not a JSON object: ")))
        << noDefinition.toStdString();
    // "[1]" can be parsed but is a list, so the refusal covers every definition that is no object
    // and not only broken syntax.
    EXPECT_EQ(importOf(R"({"planInfos": [{"uuid": "@31", "seq": 1, "json": "[1]", "tags_joined": "", "comment": ""}]})"),
              QStringLiteral("Import failed: planInfos row 1 (uuid ") + wireId(31) +
                  QStringLiteral("): \"json\" is not a JSON object: it is no object"));
    // The id @33 is neither in this file nor among the stored rows, so the plan would hang under
    // nothing.
    EXPECT_EQ(importOf(R"({"planInfos": [{"uuid": "@31", "seq": 1, "json": "{}", "tags_joined": "", "comment": "",
                                         "parent_id": "@33"}]})"),
              QStringLiteral("Import failed: planInfos row 1 (uuid ") + wireId(31) +
                  QStringLiteral("): \"parent_id\" names no plan of the file or of this device"));
    // Tasks follow the same rule, but their parent is looked for among tasks, and the answer says
    // so.
    EXPECT_EQ(importOf(R"({"independentTasks": [{"uuid": "@34", "time_type": "floating", "seq": 1, "content": "x",
                                                "assign": "{}", "tags_joined": "", "done": false, "parent_id": "@35"}]})"),
              QStringLiteral("Import failed: independentTasks row 1 (uuid ") + wireId(34) +
                  QStringLiteral("): \"parent_id\" names no task of the file or of this device"));
    // One check after the four refusals is enough, as a row written by any of them would still be
    // there.
    EXPECT_EQ(rowCounts(), before);

    // A parent later in the file, or one stored on the device, is found; the zero id names none.
    EXPECT_EQ(importOf(R"({"planInfos": [
        {"uuid": "@31", "seq": 1, "json": "{}", "tags_joined": "", "comment": "", "parent_id": "@36"},
        {"uuid": "@36", "seq": 2, "json": "{}", "tags_joined": "", "comment": "", "parent_id": "@4"},
        {"uuid": "@37", "seq": 3, "json": "{}", "tags_joined": "", "comment": "", "parent_id": "AAAAAAAAAAAAAAAAAAAAAA=="}],
        "independentTasks": [{"uuid": "@34", "time_type": "floating", "seq": 1, "content": "x", "assign": "{}",
                              "tags_joined": "", "done": false, "parent_id": "@6"}]})"),
              QStringLiteral("success"));
}

TEST_F(DataTransfer, AnExportReimportedKeepsEveryRowCountAndTheRowsWaitForTheUpload)
{
    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    // The sample rows name a parent plan and a parent task; a device's own export holds them too.
    sync::importAllTables(*m_db, withIds(R"({"planInfos": [{"uuid": "@12", "seq": 1, "json": "{}", "tags_joined": "",
        "comment": ""}], "independentTasks": [{"uuid": "@13", "time_type": "floating", "seq": 1, "content": "parent",
        "assign": "{}", "tags_joined": "", "done": false}]})"), ImportMode::serverCopy);
    const QMap<QString, qint64> before = rowCounts();
    // Each table must hold at least one row, or equal counts after the import would prove nothing
    // for an empty one.
    for (const qint64 n : before)
        EXPECT_GE(n, 1);
    const QString exported = fullExportText(*m_db);
    // Moves the clock on by one minute, so that the import writes at another time than the first
    // rows were stored. The comparison at the end therefore leaves out updated_at.
    m_clock.advanceMicros(qint64(60) * 1000 * 1000);

    EXPECT_EQ(importFullDataText(*m_db, exported), QStringLiteral("success"));
    EXPECT_EQ(rowCounts(), before);
    for (const sync::WireTable &table : sync::wireTables()) {
        // Goes through every synced table, as imported rows count as local changes: each waits for
        // the upload, and nobody is named as its last author.
        for (const sql::SqlRow &row : m_db->select(QStringLiteral("SELECT sync_status, last_modified_by FROM ") +
                                                   db::quoteIdentifier(table.table->name))) {
            EXPECT_EQ(row.at(0).toText(), QStringLiteral("pending")) << table.name.toStdString();
            EXPECT_EQ(row.at(1).toText(), QString()) << table.name.toStdString();
        }
    }
    // The stored versions stay; the rows read back as they were written.
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT version FROM plan_infos")).first().at(0).toInt64(), 2);
    Json again = parseJson(fullExportText(*m_db));
    Json first = parseJson(exported);
    // The time is taken out only at the level of the rows, from both exports alike. Everything
    // else, nested values included, has to come back unchanged.
    for (Json *set : {&again, &first})
        for (auto &[key, rows] : set->items())
            for (Json &row : rows)
                row.erase("updated_at");
    EXPECT_EQ(again.dump(), first.dump());
}

// After a full import a message counts what it wrote, by kind; bookkeeping rows are not counted.
TEST_F(DataTransfer, TheImportSaysWhatItWrote)
{
    QMap<QString, int> written;
    // The last argument receives the number of written rows by list name. The export of an empty
    // database is a valid file with eleven empty lists, so the import succeeds and the summary
    // still has words for it.
    EXPECT_EQ(importFullDataText(*m_db, fullExportText(*m_db), nullptr, &written), QStringLiteral("success"));
    EXPECT_EQ(fullImportSummary(written), QStringLiteral("Nothing was imported"));

    sync::importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    // The parents the sample rows name, so that the device's export is whole.
    sync::importAllTables(*m_db, withIds(R"({"planInfos": [{"uuid": "@12", "seq": 1, "json": "{}", "tags_joined": "",
        "comment": ""}], "independentTasks": [{"uuid": "@13", "time_type": "floating", "seq": 1, "content": "parent",
        "assign": "{}", "tags_joined": "", "done": false}]})"), ImportMode::serverCopy);
    const QString exported = fullExportText(*m_db);
    // The same map is passed again, so the counts below are those of this import.
    EXPECT_EQ(importFullDataText(*m_db, exported, nullptr, &written), QStringLiteral("success"));
    // The export held every stored row, so the number written equals the number in the table.
    EXPECT_EQ(written.value(QStringLiteral("independentTasks")), count(QStringLiteral("independent_tasks")));
    EXPECT_EQ(written.value(QStringLiteral("planInfos")), count(QStringLiteral("plan_infos")));
    const QString summary = fullImportSummary(written);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Imported "))) << summary.toStdString();

    // The day records (3) and the orders (9) are left out as bookkeeping. A count of 1 takes the
    // singular, "1 plan". The parts follow the summary's own order: the map sorts its keys and
    // would put clippingCategories first.
    EXPECT_EQ(fullImportSummary({{QStringLiteral("independentTasks"), 12}, {QStringLiteral("planInfos"), 1},
                                 {QStringLiteral("eventsInDay"), 3}, {QStringLiteral("globalOrders"), 9},
                                 {QStringLiteral("clippingCategories"), 2}}),
              QStringLiteral("Imported 12 tasks, 1 plan, 2 clipping categories"));
    // A failed import leaves the counts alone.
    written = {{QStringLiteral("planInfos"), 4}};
    // A list is valid JSON but no data set, so the import is refused. The 4 put in above must
    // still be there, and not 0.
    EXPECT_NE(importFullDataText(*m_db, QStringLiteral("[]"), nullptr, &written), QStringLiteral("success"));
    EXPECT_EQ(written.value(QStringLiteral("planInfos")), 4);
}
