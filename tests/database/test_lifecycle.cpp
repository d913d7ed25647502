#include "database/app_database.h"
#include "model/uuid.h"
#include "platform/sql/sql_error.h"
#include "qt_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zmk;
using namespace zmk::db;
using sql::Connection;
using sql::SqlRow;
using sql::SqlValue;

namespace {

// Files as older versions of the program left them, written out as SQL. Version 72 is the
// oldest the upgrade knows; each later entry is what that version changed.
const char *const schemaAt72[] = {
    R"(CREATE TABLE IF NOT EXISTS "plan_categories" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "name" TEXT NOT NULL,
       "desc" TEXT NOT NULL, "seq" INTEGER NOT NULL, "closed" INTEGER NOT NULL CHECK ("closed" IN (0, 1)),
       "deleted" INTEGER NOT NULL CHECK ("deleted" IN (0, 1)), PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "task_progress_situations" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "name" TEXT NOT NULL,
       "desc" TEXT NOT NULL, "duration" INTEGER NOT NULL, "times" INTEGER NOT NULL, "int_value" INTEGER NULL,
       "float_value" REAL NULL, "unit" TEXT NULL, "mode" TEXT NOT NULL,
       "direction" TEXT NOT NULL DEFAULT 'reverse', "seq" INTEGER NOT NULL,
       "deleted" INTEGER NOT NULL CHECK ("deleted" IN (0, 1)), PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "plan_infos" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "timezone" TEXT NOT NULL,
       "seq" INTEGER NOT NULL, "json" TEXT NOT NULL, "tags_joined" TEXT NOT NULL,
       "category" BLOB NULL REFERENCES plan_categories (uuid) ON DELETE SET NULL,
       "off" INTEGER NOT NULL CHECK ("off" IN (0, 1)), "deleted" INTEGER NOT NULL CHECK ("deleted" IN (0, 1)),
       "comment" TEXT NOT NULL, "progress_id" BLOB NULL REFERENCES task_progress_situations (uuid),
       "parent_id" BLOB NULL REFERENCES plan_infos (uuid), PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "plan_state_in_days" ("timezone" TEXT NOT NULL,
       "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
       "plan_pk" BLOB NOT NULL REFERENCES plan_infos (uuid) ON DELETE CASCADE, "date" TEXT NOT NULL,
       "status" INTEGER NOT NULL, "need_del" INTEGER NOT NULL CHECK ("need_del" IN (0, 1)), "diff" TEXT NULL,
       UNIQUE(plan_pk, date, timezone)))",
    R"(CREATE TABLE IF NOT EXISTS "independent_tasks" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "timezone" TEXT NOT NULL,
       "time_type" TEXT NOT NULL, "start_at_utc" INTEGER NOT NULL, "local_date" TEXT NOT NULL,
       "local_time" TEXT NOT NULL, "plan_pk" BLOB NULL REFERENCES plan_infos (uuid), "seq" INTEGER NOT NULL,
       "content" TEXT NOT NULL, "assign" TEXT NOT NULL, "style" TEXT NULL, "tags_joined" TEXT NOT NULL,
       "done" INTEGER NOT NULL CHECK ("done" IN (0, 1)), "deleted" INTEGER NOT NULL CHECK ("deleted" IN (0, 1)),
       "progress_id" BLOB NULL REFERENCES task_progress_situations (uuid),
       "parent_id" BLOB NULL REFERENCES independent_tasks (uuid), "notification_id" INTEGER NULL,
       "completed_at" INTEGER NULL, PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "potential_tasks" ("timezone" TEXT NOT NULL, "time_type" TEXT NOT NULL,
       "start_at_utc" INTEGER NOT NULL, "local_date" TEXT NOT NULL, "local_time" TEXT NOT NULL,
       "uuid" BLOB NOT NULL, "plan_pk" BLOB NOT NULL REFERENCES plan_infos (uuid) ON DELETE CASCADE,
       "seq" INTEGER NOT NULL, "content" TEXT NOT NULL, "deleted" INTEGER NOT NULL CHECK ("deleted" IN (0, 1)),
       "changed" INTEGER NOT NULL CHECK ("changed" IN (0, 1)),
       "parent_id" BLOB NULL REFERENCES potential_tasks (uuid), "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "events_in_day" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "timezone" TEXT NOT NULL,
       "date" TEXT NOT NULL, "plan_is_updated" INTEGER NOT NULL CHECK ("plan_is_updated" IN (0, 1)),
       PRIMARY KEY ("uuid"), UNIQUE(date, timezone)))",
    R"(CREATE TABLE IF NOT EXISTS "global_orders" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "entity_type" TEXT NOT NULL,
       "entity_uuid" BLOB NOT NULL, "seq" INTEGER NOT NULL, PRIMARY KEY ("uuid"),
       UNIQUE(entity_type, entity_uuid)))",
    R"(CREATE TABLE IF NOT EXISTS "task_progress_logs" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
       "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
       "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
       "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)),
       "progress_id" BLOB NOT NULL REFERENCES task_progress_situations (uuid) ON DELETE CASCADE,
       "delta4duration" INTEGER NOT NULL, "delta4int" INTEGER NULL, "delta4float" REAL NULL,
       "delta4times" INTEGER NOT NULL DEFAULT 0, "reason" TEXT NOT NULL,
       "reverted_log_id" BLOB NULL REFERENCES task_progress_logs (uuid),
       "related_task_id" BLOB NULL REFERENCES independent_tasks (uuid), PRIMARY KEY ("uuid")))",
    R"(CREATE TABLE IF NOT EXISTS "devices" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
       "app_id" TEXT NOT NULL UNIQUE, "name" TEXT NOT NULL, "identity" TEXT NOT NULL DEFAULT '',
       "uri" TEXT NOT NULL DEFAULT '', "last_upload_at" INTEGER NULL, "last_download_at" INTEGER NULL,
       "created_at" INTEGER NOT NULL))",
    "CREATE INDEX idx_date_timezone ON plan_state_in_days (date, timezone)",
    "INSERT INTO devices (app_id, name, identity, uri, created_at) VALUES ('a-1', 'Infer Server', 'inferServer', "
    "'https://infer.example', 1)",
    "INSERT INTO plan_infos (uuid, updated_at, created_at, timezone, seq, json, tags_joined, off, deleted, comment) "
    "VALUES (x'01010101010101010101010101010101', 1, 1, '', 1024, '{}', 'a,b', 0, 0, 'kept')",
    "INSERT INTO independent_tasks (uuid, updated_at, created_at, timezone, time_type, start_at_utc, local_date, "
    "local_time, seq, content, assign, tags_joined, done, deleted) VALUES (x'02020202020202020202020202020202', 1, "
    "1, '', 'floating', 0, '2024-03-05', '', 1024, 'old task', '{}', '', 0, 0)",
    "INSERT INTO task_progress_situations (uuid, updated_at, created_at, name, desc, duration, times, int_value, "
    "mode, seq, deleted) VALUES (x'03030303030303030303030303030303', 1, 1, 'timed', '', 0, 0, 5, 'time', 1, 0)",
    "INSERT INTO task_progress_situations (uuid, updated_at, created_at, name, desc, duration, times, int_value, "
    "mode, seq, deleted) VALUES (x'04040404040404040404040404040404', 1, 1, 'numbers', '', 0, 0, 5, 'custom_int', "
    "2, 0)",
};

// One step of the replay in writeFixture: the SQL that turns a file of the entry before it into a
// file of this version.
struct VersionChange
{
    // The user_version from which the statements are in force. A fixture of this version or a
    // later one runs them.
    int version;
    // Run in order. A later statement may rely on an earlier one, as the UPDATE of int_sum relies
    // on the ALTER that adds the column.
    QList<const char *> statements;
};

// Kept in ascending order, because writeFixture walks the list from the start and steps build on
// each other: 79 alters a table made by 78, and 81 refers to plan_packages from 80. Versions
// without an entry have the tables of the one below, so 75 to 77 look like 74 except for the
// stamp. There is no entry for 82: reaching it is the work under test, and the expected result
// comes from a file AppDatabase creates itself.
const QList<VersionChange> laterVersions{
    {73,
     {"ALTER TABLE plan_infos ADD COLUMN pg_reason TEXT NOT NULL DEFAULT 'planned'",
      "ALTER TABLE task_progress_situations ADD COLUMN int_sum INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE task_progress_situations ADD COLUMN float_sum REAL NOT NULL DEFAULT 0",
      "ALTER TABLE independent_tasks ADD COLUMN pg_reason TEXT NOT NULL DEFAULT 'proposed'",
      // Version 73 kept integer totals for every mode; 74 cleared them for the time and count modes.
      "UPDATE task_progress_situations SET int_sum = 9"}},
    {74,
     {"ALTER TABLE task_progress_situations ADD COLUMN duration_sum INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE task_progress_situations ADD COLUMN times_sum INTEGER NOT NULL DEFAULT 0",
      "UPDATE task_progress_situations SET int_sum = 0 WHERE mode IN ('time', 'count')"}},
    {78,
     {R"(CREATE TABLE "clipping_categories" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
         "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
         "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
         "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "name" TEXT NOT NULL,
         "rules" TEXT NOT NULL, "dedup" INTEGER NOT NULL DEFAULT 1 CHECK ("dedup" IN (0, 1)),
         "seq" INTEGER NOT NULL DEFAULT 1, "deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1)),
         PRIMARY KEY ("uuid")))",
      R"(CREATE TABLE "clipping_items" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
         "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
         "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
         "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "content" TEXT NOT NULL,
         "number" INTEGER NOT NULL DEFAULT 1,
         "category_id" BLOB NULL REFERENCES clipping_categories (uuid) ON DELETE SET NULL,
         "seq" INTEGER NOT NULL DEFAULT 1, "deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1)),
         PRIMARY KEY ("uuid")))",
      "INSERT INTO clipping_items (uuid, updated_at, created_at, content) VALUES "
      "(x'05050505050505050505050505050505', 1, 1, 'saved text')"}},
    {79, {"ALTER TABLE clipping_items ADD COLUMN used INTEGER NOT NULL DEFAULT 0"}},
    {80, {R"(CREATE TABLE "plan_packages" ("uuid" BLOB NOT NULL, "updated_at" INTEGER NOT NULL,
         "created_at" INTEGER NOT NULL, "version" INTEGER NOT NULL DEFAULT 0,
         "sync_status" TEXT NOT NULL DEFAULT 'pending', "last_modified_by" TEXT NOT NULL DEFAULT '',
         "enable_sync" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_sync" IN (0, 1)), "name" TEXT NOT NULL,
         "description" TEXT NOT NULL, "format_version" INTEGER NOT NULL DEFAULT 1,
         "package_version" TEXT NOT NULL DEFAULT '0.0.0', "author" TEXT NOT NULL DEFAULT '',
         "idempotent" INTEGER NOT NULL DEFAULT 1 CHECK ("idempotent" IN (0, 1)),
         "variables_json" TEXT NOT NULL DEFAULT '[]', "plans_json" TEXT NOT NULL DEFAULT '[]',
         "public_tags_json" TEXT NOT NULL DEFAULT '[]', "seq" INTEGER NOT NULL,
         "deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1)), PRIMARY KEY ("uuid")))"}},
    {81,
     {"ALTER TABLE plan_categories ADD COLUMN plan_pack_id BLOB REFERENCES plan_packages (uuid) ON DELETE SET NULL",
      "ALTER TABLE plan_categories ADD COLUMN variables_json TEXT NOT NULL DEFAULT '{}'",
      "ALTER TABLE plan_infos ADD COLUMN pack_plan_path TEXT NOT NULL DEFAULT ''"}},
};

// Builds the oldest schema with its rows, adds each change up to the wanted version and stamps the
// file. For 76 that means the base, then 73 and 74, then user_version 76. The base rows go in
// before any ALTER, so later columns reach them through their defaults, as they would in a file
// that had been in use.
void writeFixture(const QString &path, int version)
{
    // A plain Connection rather than AppDatabase, which would upgrade the file while it is being
    // built. It is destroyed on return, before a test opens the file.
    Connection c(path);
    for (const char *sql : schemaAt72)
        c.execute(QString::fromUtf8(sql));
    for (const VersionChange &change : laterVersions)
        if (change.version <= version)
            for (const char *sql : change.statements)
                c.execute(QString::fromUtf8(sql));
    // AppDatabase reads this stamp first when it opens a file and picks its upgrade steps by it.
    // Without it the file would say 0, the value of a database nobody has stamped.
    c.setUserVersion(version);
}

// Returns the permission bits along with set-id and sticky bits, so a comparison with 0600 also
// fails when one of those is set. A path that cannot be examined gives -1, which equals no real
// mode and so fails the comparison too.
int modeOf(const QString &path)
{
    // The word struct is needed, because stat is also the name of the function called below.
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Reads the whole file so that two moments can be compared byte for byte. EXPECT is used because
// the ASSERT macros return without a value and do not compile in a function that returns one; if
// the file cannot be opened, the test is marked failed and goes on with empty bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// What a table looks like in a file: column → type, nullness and default; its references.
QString tableShape(Connection &c, const QString &table)
{
    // Keyed by name, so the result does not depend on column order. ALTER TABLE appends its
    // columns at the end, while a new file has them where the declaration puts them.
    QMap<QString, QString> columns;
    for (const SqlRow &row : c.select(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {table})) {
        // A column without a default has NULL here and is written as none. A text default keeps
        // its SQL quotes, so 'none' as a real default would still look different.
        QString def = row.read<std::optional<QString>>("dflt_value").value_or(QStringLiteral("none"));
        bool isNumber = false;
        // Only bare numbers convert. A quoted default such as 'planned' or '0' fails to parse and
        // stays as it is, so a text zero is not mistaken for a numeric one.
        const double number = def.toDouble(&isNumber);
        if (isNumber)
            def = QString::number(number); // "0" written by an upgrade equals "0.0" of a new file
        // For int_sum this gives "INTEGER 1 0": the type, 1 for NOT NULL, then the default.
        columns.insert(row.read<QString>("name"), row.read<QString>("type") + QLatin1Char(' ') +
                                                      row.read<QString>("notnull") + QLatin1Char(' ') + def);
    }
    QStringList parts;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value();
    QStringList references;
    // Adds the target and the ON DELETE action of each reference, for example "category ->
    // plan_categories.uuid SET NULL". Sorting below removes the order in which SQLite happens to
    // list them.
    for (const SqlRow &row : c.select(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {table}))
        references << row.read<QString>("from") + QStringLiteral(" -> ") + row.read<QString>("table") +
                          QLatin1Char('.') + row.read<QString>("to") + QLatin1Char(' ') +
                          row.read<QString>("on_delete");
    references.sort();
    QStringList unique;
    // Origin u keeps only indexes that stand for a UNIQUE clause. Those behind a primary key have
    // origin pk and those from CREATE INDEX have c; objectNames covers the latter. Index names are
    // left out of the result and only their columns are gathered, so plan_state_in_days yields
    // date, plan_pk, timezone.
    for (const SqlRow &row : c.select(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 "
                                                     "AND origin = 'u'"),
                                      {table}))
        for (const SqlRow &col :
             c.select(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {row.read<QString>("name")}))
            unique << col.read<QString>("name");
    unique.sort();
    return parts.join(QStringLiteral("\n")) + QStringLiteral("\nrefs: ") + references.join(QStringLiteral(", ")) +
           QStringLiteral("\nunique: ") + unique.join(QStringLiteral(", "));
}

// Lists the file's objects as "type name", sorted so that the list can be compared directly with
// allObjects. The filter drops what SQLite makes for itself, such as sqlite_sequence for
// AUTOINCREMENT and the automatic indexes behind primary keys and UNIQUE clauses.
QStringList objectNames(Connection &c)
{
    QStringList names;
    for (const SqlRow &row : c.select(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE "
                                                     "'sqlite_%'")))
        names << row.read<QString>("type") + QLatin1Char(' ') + row.read<QString>("name");
    names.sort();
    return names;
}

// Gives each test a folder of its own. GoogleTest constructs a new fixture object per test, so
// files never carry over from one test to the next.
class Lifecycle : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name = QStringLiteral("zelmarik.db")) const { return m_dir.filePath(name); }

    // Deletes the folder and its contents when the fixture is destroyed. Objects local to a test
    // body are gone by then, so their files are closed.
    QTemporaryDir m_dir;
};

// What a current file must contain, in the sorted order objectNames returns: indexes before
// tables, then by name. A new table or index has to be inserted at its sorted place, or every
// comparison with this list fails.
const QStringList allObjects{
    "index idx_date_timezone",  "index idx_independent_tasks_local_date",
    "index idx_independent_tasks_start_at_utc", "table clipping_categories",
    "table clipping_items",     "table devices",
    "table events_in_day",      "table global_orders",
    "table independent_tasks",  "table plan_categories",
    "table plan_infos",         "table plan_packages",
    "table plan_state_in_days", "table potential_tasks",
    "table task_progress_logs", "table task_progress_situations",
};

} // namespace

// Creating the object, creating the file and filling it are checked as separate moments:
// withPath() only remembers the path, and the first connection() does the rest.
TEST_F(Lifecycle, NewFileHoldsTheWholeSchema)
{
    auto db = AppDatabase::withPath(path());
    EXPECT_EQ(db->state(), AppDatabase::State::Created);
    EXPECT_FALSE(QFileInfo::exists(path())); // nothing touches the disk before the first statement
    EXPECT_EQ(databasePath(), path());

    Connection &c = db->connection();
    EXPECT_EQ(db->state(), AppDatabase::State::Open);
    EXPECT_EQ(objectNames(c), allObjects);
    // Thirteen tables and one index. The two indexes on independent_tasks are not among these
    // entities; they come from separate CREATE INDEX IF NOT EXISTS statements that run on each
    // open.
    EXPECT_EQ(AppDatabase::schemaEntities().size(), 14);
    EXPECT_EQ(AppDatabase::schemaEntities().first().name, QStringLiteral("plan_packages"));
    EXPECT_EQ(AppDatabase::schemaEntities().last().name, QStringLiteral("idx_date_timezone"));
    EXPECT_EQ(c.userVersion(), 82);

    const QList<SqlRow> devices = db->select(QStringLiteral("SELECT * FROM devices ORDER BY id"));
    // ASSERT, because the loop below indexes three rows and must not run on a shorter list.
    ASSERT_EQ(devices.size(), 3);
    const QStringList identities{"inferServer", "accountServer", "syncServer"};
    const QStringList names{"Infer Server", "Account Server", "Sync Server"};
    const QStringList uris{"http://127.0.0.1:8631", "", ""};
    // The UUID version expected for each device's app_id, in the order of the rows: random ones
    // for the first two, a time-ordered one for the sync server.
    const QList<int> uuidVersions{4, 4, 7};
    const QRegularExpression canonical(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(devices[i].read<QString>("identity"), identities[i]);
        EXPECT_EQ(devices[i].read<QString>("name"), names[i]);
        EXPECT_EQ(devices[i].read<QString>("uri"), uris[i]);
        const QString appId = devices[i].read<QString>("app_id");
        EXPECT_TRUE(canonical.match(appId).hasMatch()) << appId.toStdString();
        // In the canonical form the version digit follows eight hex digits, a dash, four more and
        // another dash, which puts it at index 8 + 1 + 4 + 1 = 14.
        EXPECT_EQ(appId.mid(14, 1).toInt(), uuidVersions[i]);
        EXPECT_GT(devices[i].read<qint64>("created_at"), 0);
        EXPECT_TRUE(devices[i].value("last_upload_at").isNull());
    }

    // Of these settings only the journal mode is stored in the file. The others belong to the
    // connection and have to be set again on each open. SQLite reports them as numbers:
    // synchronous 1 is NORMAL, temp_store 2 is MEMORY, and a negative cache_size counts KiB, so
    // -2000 is about 2 MB.
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA journal_mode")), SqlValue(QStringLiteral("wal")));
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA synchronous")), SqlValue(1));
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA busy_timeout")), SqlValue(5000));
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA temp_store")), SqlValue(2));
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA cache_size")), SqlValue(-2000));
    // With foreign keys off, the REFERENCES and ON DELETE clauses of the schema are declared but
    // not enforced on this connection. Code that deletes a row cannot count on SQLite to cascade
    // or to set references to NULL.
    EXPECT_EQ(c.selectValue(QStringLiteral("PRAGMA foreign_keys")), SqlValue(0));
}

TEST_F(Lifecycle, CurrentFileRunsOnlyTheConnectionOptions)
{
    // The unnamed instance is destroyed at the end of the statement, so the next one meets a
    // finished file instead of sharing a live connection.
    AppDatabase::withPath(path())->connection();
    auto db = AppDatabase::withPath(path());
    QStringList seen;
    // Has to be set before connection(), since opening is when the statements run. An observer set
    // later would miss them.
    db->setStatementObserver([&](const QString &sql) { seen << sql; });
    db->connection();
    // The exact list, in order. The version and the table names are read before any setting
    // changes, so an unusable file can be refused first. There is no CREATE TABLE, no version
    // write and no device insert, and the two index statements find their indexes present and do
    // nothing. A statement added to the opening sequence has to be added here.
    EXPECT_EQ(seen,
              (QStringList{"PRAGMA user_version", "SELECT name FROM sqlite_master WHERE type = 'table'",
                           "PRAGMA journal_mode = WAL",
                           "PRAGMA synchronous = NORMAL",
                           "PRAGMA busy_timeout = 5000", "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -2000",
                           "CREATE INDEX IF NOT EXISTS idx_independent_tasks_local_date ON independent_tasks "
                           "(local_date)",
                           "CREATE INDEX IF NOT EXISTS idx_independent_tasks_start_at_utc ON independent_tasks "
                           "(start_at_utc)"}));
    // Still three: a second open does not insert the server rows again. The query runs after the
    // comparison above, so it does not disturb the recorded list.
    EXPECT_EQ(db->select(QStringLiteral("SELECT * FROM devices")).size(), 3);
}

// A current file written by a copy of the program that does not create the day indexes: opening it adds the
// two indexes and changes nothing else.
TEST_F(Lifecycle, AFileWithoutTheDayIndexesGetsThemAndNothingElse)
{
    // Takes the stored SQL text of every object except the two day indexes. Unlike objectNames it
    // also notices a table that keeps its name but is declared differently. SQLite's automatic
    // indexes have NULL as their SQL and count as empty text.
    const auto schemaText = [](Connection &c) {
        QStringList out;
        for (const SqlRow &row : c.select(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT "
                                                         "LIKE 'idx_independent_tasks_%' ORDER BY name")))
            out << row.read<QString>("type") + u' ' + row.read<QString>("name") + u' ' +
                       (row.value("sql").isNull() ? QString() : row.value("sql").toText());
        return out;
    };
    AppDatabase::withPath(path())->connection();
    QStringList before;
    {
        // A plain Connection drops the indexes, because AppDatabase would put them back on
        // opening. The scope closes it before AppDatabase takes the file over.
        Connection c(path());
        c.execute(QStringLiteral("DROP INDEX idx_independent_tasks_local_date"));
        c.execute(QStringLiteral("DROP INDEX idx_independent_tasks_start_at_utc"));
        before = schemaText(c);
    }
    auto db = AppDatabase::withPath(path());
    Connection &c = db->connection();
    EXPECT_EQ(objectNames(c), allObjects);
    EXPECT_EQ(schemaText(c), before);
    // The indexes are added without raising the version, so a program that knows only version 82
    // without them still accepts the file.
    EXPECT_EQ(c.userVersion(), 82);
}

// Adds the starting version to the Lifecycle fixture. Each value listed in BoundaryVersions
// becomes a test of its own with its own folder.
class Upgrade : public Lifecycle, public ::testing::WithParamInterface<int>
{
};

// Upgrades an old file and compares it, table by table, with one created from scratch. The two
// routes must meet: a column added to the declarations but not to the upgrade steps, or the other
// way round, shows up here as a difference in shape.
TEST_P(Upgrade, OlderFileReachesTheCurrentSchema)
{
    const int from = GetParam();
    writeFixture(path(QStringLiteral("old.db")), from);
    // The reference file comes from the program's own creation code, so this test needs no
    // handwritten copy of the current schema.
    AppDatabase::withPath(path(QStringLiteral("new.db")))->connection();

    auto db = AppDatabase::withPath(path(QStringLiteral("old.db")));
    QStringList seen;
    db->setStatementObserver([&](const QString &sql) { seen << sql; });
    Connection &upgraded = db->connection();
    // Reads the reference over a plain Connection, so nothing changes it during the comparison.
    Connection fresh(path(QStringLiteral("new.db")));

    EXPECT_EQ(upgraded.userVersion(), 82);
    EXPECT_EQ(objectNames(upgraded), allObjects);
    // Shapes are compared and not the stored SQL, because ALTER TABLE leaves other text and
    // another column order behind than a fresh CREATE TABLE.
    for (const TableDecl *table : allTables())
        EXPECT_EQ(tableShape(upgraded, table->name), tableShape(fresh, table->name))
            << "table " << table->name.toStdString() << " from version " << from;

    // The rows of the old file are all there, with the new columns at their defaults.
    const SqlRow plan = upgraded.select(QStringLiteral("SELECT * FROM plan_infos")).first();
    EXPECT_EQ(plan.read<QString>("comment"), QStringLiteral("kept"));
    // From 72 the upgrade itself adds this column; from 73 on the fixture already has it. The
    // value must be the same by either route.
    EXPECT_EQ(plan.read<QString>("pg_reason"), QStringLiteral("planned"));
    EXPECT_EQ(plan.read<QString>("pack_plan_path"), QString());
    const SqlRow task = upgraded.select(QStringLiteral("SELECT * FROM independent_tasks")).first();
    EXPECT_EQ(task.read<QString>("content"), QStringLiteral("old task"));
    EXPECT_EQ(task.read<QString>("pg_reason"), QStringLiteral("proposed"));
    const QList<SqlRow> progress =
        upgraded.select(QStringLiteral("SELECT * FROM task_progress_situations ORDER BY seq"));
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[0].read<qint64>("int_sum"), 0);                  // time mode: cleared
    // The UPDATE to 9 belongs to version 73. A fixture of 72 never ran it and gets the default 0
    // with the new column, while later fixtures hold 9, which the clearing for time and count
    // modes must not touch in a custom_int row.
    EXPECT_EQ(progress[1].read<qint64>("int_sum"), from == 72 ? 0 : 9); // custom_int: kept
    EXPECT_EQ(progress[1].read<qint64>("times_sum"), 0);
    const QList<SqlRow> devices = upgraded.select(QStringLiteral("SELECT * FROM devices"));
    ASSERT_EQ(devices.size(), 1); // the server rows are written only into new files
    EXPECT_EQ(devices[0].read<QString>("uri"), QStringLiteral("https://infer.example"));
    const QList<SqlRow> clippings = upgraded.select(QStringLiteral("SELECT * FROM clipping_items"));
    // The one clipping row is inserted by the step for 78, so older fixtures have none and the
    // upgrade must not invent one.
    ASSERT_EQ(clippings.size(), from >= 78 ? 1 : 0);
    if (from >= 78) {
        EXPECT_EQ(clippings[0].read<qint64>("used"), 0);
        // The fixtures have neither this column nor info at any version, so both can only come
        // from the upgrade and must fill the existing row with their defaults.
        EXPECT_EQ(clippings[0].read<QString>("processed_status"), QStringLiteral("unprocessed"));
        EXPECT_EQ(clippings[0].read<QString>("info"), QStringLiteral("{}"));
    }

    // A created clipping table is never altered; an existing one is never created again.
    const bool createsClippings = seen.filter(QStringLiteral("CREATE TABLE IF NOT EXISTS \"clipping_")).size() == 2;
    const bool altersClippings = !seen.filter(QRegularExpression(QStringLiteral("^ALTER TABLE clipping_"))).isEmpty();
    EXPECT_EQ(createsClippings, from < 78);
    EXPECT_EQ(altersClippings, from >= 78);
    // Only a file of exactly 78 has the table without this column. Before 78 the column arrives
    // with the new table; from 79 on it is already there.
    EXPECT_EQ(seen.filter(QStringLiteral("ADD COLUMN used")).size(), from == 78 ? 1 : 0);
}

// The versions at which the schema changed and their neighbours. 76 and 77 share the tables of 74
// but carry other stamps, so they check that steps are chosen by the stamp; 77 is also the last
// version without clipping tables.
INSTANTIATE_TEST_SUITE_P(BoundaryVersions, Upgrade, ::testing::Values(72, 73, 74, 76, 77, 78, 79, 80, 81));

// Creation is all or nothing. A failure partway leaves neither tables nor a version stamp, so the
// next open sees an empty database and starts over.
TEST_F(Lifecycle, FailedCreationLeavesAFileTheNextOpenHandles)
{
    {
        auto db = AppDatabase::withPath(path());
        // The exception leaves connection() as if the statement itself had failed. 10 is SQLite's
        // code for an I/O error, in line with the text. schemaEntities() begins with
        // plan_packages, so the failing table is not the first one and there is earlier work to
        // undo.
        db->setStatementObserver([](const QString &sql) {
            if (sql.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS \"events_in_day\"")))
                throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
        });
        EXPECT_THROW(db->connection(), sql::SqlError);
        // The failure is remembered by the instance.
        try {
            // This statement does not match the observer's condition, so the same message can only
            // come from the error the instance kept.
            db->runStatement(QStringLiteral("SELECT 1"));
            FAIL();
        } catch (const sql::SqlError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("disk I/O error"));
        }
    }
    {
        Connection c(path());
        EXPECT_EQ(c.userVersion(), 0);
        EXPECT_EQ(objectNames(c), QStringList());
    }
    // A new instance is needed, because the failed one goes on reporting its first error.
    auto again = AppDatabase::withPath(path());
    EXPECT_EQ(objectNames(again->connection()), allObjects);
    EXPECT_EQ(again->select(QStringLiteral("SELECT * FROM devices")).size(), 3);
    EXPECT_EQ(again->connection().userVersion(), 82);
}

// The upgrade is all or nothing as well. After a failure the file keeps its old version, tables
// and rows, and a later attempt can run from the beginning.
TEST_F(Lifecycle, FailedUpgradeLeavesTheFileAsItWas)
{
    // From 77 the upgrade has to make the clipping tables of 78 as well as plan_packages of 80.
    // Failing at the latter shows whether the clipping tables are withdrawn too.
    writeFixture(path(), 77);
    {
        auto db = AppDatabase::withPath(path());
        db->setStatementObserver([](const QString &sql) {
            // 13 is SQLite's code for a full disk or database, the condition named in the message.
            if (sql.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS \"plan_packages\"")))
                throw sql::SqlError(QStringLiteral("database or disk is full"), 13, 13, sql);
        });
        EXPECT_THROW(db->connection(), sql::SqlError);
    }
    {
        Connection c(path());
        EXPECT_EQ(c.userVersion(), 77);
        EXPECT_FALSE(objectNames(c).contains(QStringLiteral("table clipping_items")));
        EXPECT_EQ(c.select(QStringLiteral("SELECT * FROM plan_infos")).size(), 1);
    }
    auto again = AppDatabase::withPath(path());
    EXPECT_EQ(again->connection().userVersion(), 82);
    EXPECT_EQ(objectNames(again->connection()), allObjects);
}

// The program accepts versions 72 to 82. Outside that range it must refuse before writing
// anything, because it has no steps for older files and cannot know what a newer one means.
TEST_F(Lifecycle, NewerAndTooOldFilesAreRefusedUntouched)
{
    struct Case
    {
        int version;
        // Numbers the message must name, each after the word version: the file's own and the limit
        // it passed, which is 82 for newer files and 72 for older ones.
        QStringList named;
    };
    const QList<Case> cases{{83, {"83", "82"}}, {100, {"100", "82"}}, {71, {"71", "72"}}, {1, {"1", "72"}}};
    for (const Case &c : cases) {
        const QString file = path(QStringLiteral("v%1.db").arg(c.version));
        {
            // One table and a stamp are enough, as the version alone decides the refusal. The
            // scope closes the connection so that the bytes read next are final.
            Connection fixture(file);
            fixture.execute(QStringLiteral("CREATE TABLE plan_infos (uuid BLOB)"));
            fixture.setUserVersion(c.version);
        }
        const QByteArray before = fileBytes(file);
        auto db = AppDatabase::withPath(file);
        try {
            db->connection();
            // FAIL returns from the whole test, so the remaining versions are not tried once a
            // file has been accepted by mistake.
            FAIL() << c.version;
        } catch (const SchemaVersionError &e) {
            EXPECT_EQ(e.fileVersion(), c.version);
            for (const QString &v : c.named)
                EXPECT_TRUE(e.message().contains(QStringLiteral("version ") + v)) << e.message().toStdString();
        }
        // Every later use fails the same way.
        EXPECT_THROW(db->runStatement(QStringLiteral("SELECT 1")), SchemaVersionError);
        // The instance is destroyed before the comparison, so anything written while closing would
        // be noticed too.
        db.reset();
        EXPECT_EQ(fileBytes(file), before) << c.version;
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    }
}

namespace {

// While it lives, files are opened as a user without rights of its own: one who may only read what others may
// read. Under root (whose file rights ignore modes) the thread's file-system ids change to "nobody".
struct WithoutOwnRights
{
    WithoutOwnRights()
    {
        // A thread whose file-system uid is not 0 also loses root's power to bypass file modes on
        // Linux, so the modes set by a test take effect. When the tests already run as an ordinary
        // user nothing changes, and the modes bind that user as the owner.
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    // Gives root its rights back at the end of the scope, also when an exception leaves it, so
    // that later steps can change modes and delete files again.
    ~WithoutOwnRights()
    {
        // Only the file-system ids were changed. The effective uid is still 0, so the same
        // condition holds here and the change back is permitted.
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
};

// Sets the exact mode; chmod is not subject to the umask, unlike the mode given when a file is
// created. An ASSERT in a helper returns from the helper alone: the test is marked failed but
// continues.
void setMode(const QString &path, int mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

} // namespace

// Each spoilt copy must be refused with its own kind of error and a message naming the file and
// the remedy, and nothing may be written to the file or beside it.
TEST_F(Lifecycle, UnusableFilesAreRefusedUntouchedWithWhatToDo)
{
    // A file of the program with its tables, and copies of it spoilt in several ways.
    const QString good = path(QStringLiteral("good.db"));
    AppDatabase::withPath(good)->runStatement(QStringLiteral("SELECT 1"));
    {
        Connection c(good);
        // In write-ahead mode recent pages may still be in the log. The checkpoint moves them into
        // the main file and empties the log, so the image read below is complete by itself.
        c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // Removes side files that may be left. If there are none, remove() returns false, which does
    // not matter here.
    QFile::remove(good + QStringLiteral("-wal"));
    QFile::remove(good + QStringLiteral("-shm"));
    const QByteArray image = fileBytes(good);
    // The image must reach well beyond the 4096 bytes overwritten below, so that a damaged first
    // page is followed by real content.
    ASSERT_GT(image.size(), 8192);

    QByteArray damaged = image;
    // The loop starts at 100 because a SQLite file begins with a 100-byte header. With that intact
    // the file still passes as a database and is reported as malformed; spoiling the header would
    // turn this into the case of a file that is no database.
    for (int i = 100; i < 4096; ++i) // the first page's table of the schema, overwritten
        damaged[i] = char(0x5a);
    struct Case
    {
        const char *name;
        DatabaseFileError::Kind kind;
        QStringList told; // parts of the message
        // Contents written to the case's file before the modes are set.
        QByteArray bytes;
        int fileMode;
        // Matters as much as the file's mode, because SQLite has to create its log or journal next
        // to the database.
        int folderMode;
    };
    // The last digit of each mode decides when the tests run as root, since the file is then
    // opened as a user who is neither owner nor group. The shopping list is 17 bytes repeated 300
    // times, 5100 bytes; the file must not be empty, because SQLite takes an empty file for a new
    // database.
    const QList<Case> cases{
        {"not a database", DatabaseFileError::Kind::notADatabase, {"is not a database", "Move it aside"},
         QByteArray("My shopping list\n").repeated(300), 0666, 0777},
        {"a malformed image", DatabaseFileError::Kind::malformed, {"is damaged", "backup"}, damaged, 0666, 0777},
        {"a read-only file", DatabaseFileError::Kind::readOnly, {"cannot be written", "permission to write"}, image,
         0444, 0777},
        {"a read-only folder", DatabaseFileError::Kind::readOnly, {"cannot be written", "permission to write"}, image,
         0666, 0555},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so that one case's folder mode and side files cannot influence the
        // next.
        const QString folder = path(QStringLiteral("case%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        // QTemporaryDir makes its folder for the owner alone. Without this the other user could
        // not even reach the case folders, and every case would fail for the wrong reason.
        setMode(m_dir.path(), 0755);
        const QString file = folder + QStringLiteral("/zelmarik.db");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // The modes come after the writing, because the file and folder may be read-only from here
        // on.
        setMode(file, c.fileMode);
        setMode(folder, c.folderMode);
        const QByteArray before = fileBytes(file);
        {
            // Declared before db and therefore destroyed after it, so that closing the database
            // also happens with the reduced rights.
            WithoutOwnRights user;
            auto db = AppDatabase::withPath(file);
            try {
                db->connection();
                // ADD_FAILURE does not return, so the later checks and the other cases still run.
                ADD_FAILURE() << "opened";
            } catch (const DatabaseFileError &e) {
                EXPECT_EQ(e.kind(), c.kind);
                EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("The file was left unchanged.")));
                for (const QString &part : c.told)
                    EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
            }
            // Every later use fails the same way.
            EXPECT_THROW(db->runStatement(QStringLiteral("SELECT 1")), DatabaseFileError);
        }
        // Lets the temporary folder be emptied at the end when the tests run as an ordinary user,
        // who could not delete files from a folder of mode 0555.
        setMode(folder, 0755);
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    }
}

// Files this program cannot use for reasons the user can read about: a folder in the file's place, a file whose
// tables do not match its version stamp (an upgrade would meet a column that is already there, or the stamp is the
// current one but tables are gone). The message says what, where and what to do; the file stays as it was.
TEST_F(Lifecycle, FilesWhoseTablesDoNotMatchTheirStampAreToldInTheUsersTerms)
{
    const QString good = path(QStringLiteral("good.db"));
    AppDatabase::withPath(good)->runStatement(QStringLiteral("SELECT 1"));
    // Makes a copy of the good file, runs the given statements on it and returns its path. Only
    // the main file is copied, so the connection that made the good file must have closed and left
    // its data there.
    const auto spoilt = [&](const QString &name, const QStringList &statements) {
        const QString file = path(name);
        QFile::copy(good, file);
        Connection c(file);
        for (const QString &sql : statements)
            c.execute(sql);
        // Brings the changes and the version stamp into the main file, whose bytes are compared
        // before and after the refusal.
        c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return file;
    };
    struct Case
    {
        const char *name;
        QString file;
        DatabaseFileError::Kind kind;
        QStringList told;
    };
    const QString folder = path(QStringLiteral("folder.db"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file stamped 81 already has what the last upgrade step adds, so that step meets a
    // duplicate column. The file stamped 82 needs no upgrade and is caught by comparing its table
    // names with the expected ones.
    const QList<Case> cases{
        {"a folder in the file's place", folder, DatabaseFileError::Kind::folder,
         {"there is a folder", "Move it aside or rename it"}},
        {"stamped 81 with the columns of 82", spoilt(QStringLiteral("stamp81.db"), {"PRAGMA user_version = 81"}),
         DatabaseFileError::Kind::mismatchedSchema,
         {"could not be upgraded from schema version 81 to 82", "do not match its version", "duplicate column name",
          "Restore it from a backup"}},
        {"stamped 82 without a table", spoilt(QStringLiteral("missing.db"), {"DROP TABLE independent_tasks"}),
         DatabaseFileError::Kind::mismatchedSchema,
         {"has schema version 82 but lacks the tables independent_tasks", "Restore it from a backup"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A folder has no bytes to read, so for that case only the permissions are compared.
        const bool isFile = QFileInfo(c.file).isFile();
        const QByteArray before = isFile ? fileBytes(c.file) : QByteArray();
        // A successful open narrows a file's mode to the user alone. A refused one must keep the
        // rights it had, and so must a folder in the file's place.
        const QFile::Permissions rights = QFileInfo(c.file).permissions();
        {
            auto db = AppDatabase::withPath(c.file);
            try {
                db->connection();
                ADD_FAILURE() << "opened";
            } catch (const DatabaseFileError &e) {
                EXPECT_EQ(e.kind(), c.kind);
                EXPECT_TRUE(e.message().contains(c.file)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("left unchanged."))) << e.message().toStdString();
                for (const QString &part : c.told)
                    EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
            }
        }
        // Compared after the scope above has destroyed the instance, so its closing is covered as
        // well.
        if (isFile)
            EXPECT_EQ(fileBytes(c.file), before);
        EXPECT_EQ(QFileInfo(c.file).permissions(), rights);
    }
}

// Closing is final. The state after it differs from that of an instance not opened yet, so the
// next statement throws StateError where a fresh instance would open the file.
TEST_F(Lifecycle, ClosedDatabaseCannotBeOpenedAgain)
{
    auto db = AppDatabase::withPath(path());
    db->runStatement(QStringLiteral("SELECT 1"));
    db->close();
    EXPECT_EQ(db->state(), AppDatabase::State::Closed);
    try {
        db->runStatement(QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Can't re-open a database after closing it. Please create a new "
                                              "database connection and open that instead."));
    }
}

TEST_F(Lifecycle, TheFileItsLogAndItsFolderAreTheUsersAlone)
{
    // Under 022 a file created in the ordinary way would get 0644, so the 0600 expected below has
    // to come from the program. The umask belongs to the whole process and is restored at the end.
    const mode_t previous = ::umask(022);
    // A new file, written in write-ahead mode: the file, its log and the log's index.
    auto db = AppDatabase::withPath(path());
    db->runStatement(QStringLiteral("CREATE TABLE scratch (x INTEGER)"));
    db->runStatement(QStringLiteral("INSERT INTO scratch VALUES (1)"));
    // Checked while the database is open, because SQLite deletes the log and its index when the
    // last connection closes. The insert above makes sure that both exist.
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QString file = path() + QLatin1String(suffix);
        ASSERT_TRUE(QFileInfo::exists(file)) << suffix;
        EXPECT_EQ(modeOf(file), 0600) << suffix;
    }
    db->close();

    // A file left readable by others is narrowed when it is opened; nothing else of it changes.
    const QString loose = this->path(QStringLiteral("loose.db"));
    AppDatabase::withPath(loose)->runStatement(QStringLiteral("SELECT 1"));
    ::chmod(QFile::encodeName(loose).constData(), 0644);
    // Taken after the mode is loosened. Reopening repeats the connection options and the index
    // statements, and on a current file none of them may alter its contents.
    const QByteArray before = fileBytes(loose);
    AppDatabase::withPath(loose)->runStatement(QStringLiteral("SELECT 1"));
    EXPECT_EQ(modeOf(loose), 0600);
    EXPECT_EQ(fileBytes(loose), before);
    ::umask(previous);
}

// Under umask 000 the folders the program makes (the data folder and the ones above it that were missing) are the
// user's alone all the same.
TEST_F(Lifecycle, TheFoldersMadeForTheFileAreTheUsersAloneWhateverTheUmask)
{
    // qgetenv returns a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The end of the test uses that difference to remove the variable or to
    // restore its value.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Three levels that do not exist yet, so the program has to make the parents as well as its
    // own folder.
    const QString home = m_dir.filePath(QStringLiteral("open/local/share"));
    qputenv("XDG_DATA_HOME", home.toUtf8());
    // Qt puts the organization name between the data folder and the application name. It is empty
    // here, so the expected path has only the application's folder.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("zelmarik-test"));
    // With no bits masked, a folder made in the ordinary way would be open to everyone with mode
    // 0777. The mask is put back right after the call, before any check, so it cannot affect
    // anything else.
    const mode_t mask = ::umask(0);
    const QString folder = documentsFolder();
    ::umask(mask);
    EXPECT_EQ(folder, home + QStringLiteral("/zelmarik-test"));
    for (const QString &made : {m_dir.filePath(QStringLiteral("open")), m_dir.filePath(QStringLiteral("open/local")),
                                home, folder})
        EXPECT_EQ(modeOf(made), 0700) << made.toStdString();
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

// Covers the default location: documentsFolder() follows XDG_DATA_HOME and makes the folder, and
// the shared instance places zelmarik.db in it.
TEST_F(Lifecycle, DocumentsFolderIsTheApplicationDataFolder)
{
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Set before instance() is used, so that the shared database goes into the temporary folder
    // and not into the real data folder of whoever runs the tests.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("zelmarik-test"));
    const QString folder = documentsFolder();
    EXPECT_EQ(folder, m_dir.filePath(QStringLiteral("data/zelmarik-test")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(folder), 0700);

    AppDatabase &shared = AppDatabase::instance();
    // Addresses are compared, to show that both calls return one object and not two equal ones.
    EXPECT_EQ(&shared, &AppDatabase::instance());
    shared.runStatement(QStringLiteral("SELECT 1"));
    EXPECT_EQ(shared.path(), QDir(folder).filePath(QStringLiteral("zelmarik.db")));
    EXPECT_EQ(databasePath(), shared.path());
    // Closed while its folder still exists. As a closed database cannot be opened again, code that
    // runs later in this process cannot use the shared instance.
    shared.close();
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}
