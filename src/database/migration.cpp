/*
 * Creates the schema in a new database, raises an older file to the current shape step by step,
 * and sets up each connection and the day indexes. Everything is SQL run in a fixed order on the
 * connection passed in, and nothing here opens a transaction around a whole step. Creation and
 * upgrade share the same table declarations, which is why an upgrade has to know which tables it
 * has just made itself.
 */
#include "database/migration.h"
#include "database/app_database.h"
#include "database/row_mapping.h"
#include "model/uuid.h"

namespace zmk::db {

using sql::Connection;

namespace {

// Uses the current declaration of the table, not its shape at the version being upgraded to.
void createTable(Connection &c, const TableDecl &table)
{
    c.execute(table.createSql());
}

void runAll(Connection &c, std::initializer_list<const char *> statements)
{
    for (const char *sql : statements)
        c.execute(QString::fromUtf8(sql));
}

} // namespace

void createSchema(Connection &c)
{
    // The entities come first because the batch below inserts into one of their tables.
    for (const SchemaEntity &entity : schemaEntities())
        c.execute(entity.createSql);

    const auto serverRow = [](const char *identity, const char *name, const QString &appId, const QString &uri) {
        DevicesCompanion row;
        row.appId = appId;
        row.name = QString::fromUtf8(name);
        row.identity = QString::fromUtf8(identity);
        row.uri = uri;
        return insertCommand(writeValues(row));
    };
    c.batch({
        serverRow("inferServer", "Infer Server", Uuid::randomV4().toCanonicalText(),
                  QString::fromUtf8(defaultInferServerUri)),
        serverRow("accountServer", "Account Server", Uuid::randomV4().toCanonicalText(), QString()),
        // The sync server row's identifier is the one the sync client presents to the server.
        serverRow("syncServer", "Sync Server", Uuid::random().toCanonicalText(), QString()),
    });
}

void upgradeSchema(Connection &c, int from, int /*to*/)
{
    // The blocks are separate tests in ascending order, not alternatives: a file at 79 skips down
    // to the test for 80, then runs that one and all that follow. Each added NOT NULL column
    // carries a default, without which SQLite refuses to add it.
    if (from < 73)
        runAll(c, {
                      "ALTER TABLE plan_infos ADD COLUMN pg_reason TEXT NOT NULL DEFAULT 'planned'",
                      "ALTER TABLE task_progress_situations ADD COLUMN int_sum INTEGER NOT NULL DEFAULT 0",
                      "ALTER TABLE task_progress_situations ADD COLUMN float_sum REAL NOT NULL DEFAULT 0",
                      "ALTER TABLE independent_tasks ADD COLUMN pg_reason TEXT NOT NULL DEFAULT 'proposed'",
                  });
    if (from < 74)
        runAll(c, {
                      "ALTER TABLE task_progress_situations ADD COLUMN duration_sum INTEGER NOT NULL DEFAULT 0",
                      "ALTER TABLE task_progress_situations ADD COLUMN times_sum INTEGER NOT NULL DEFAULT 0",
                      "UPDATE task_progress_situations SET int_sum = 0 WHERE mode IN ('time', 'count')",
                  });
    // Tables created here already carry every current column, so the later blocks add columns
    // to them only when they existed before this upgrade.
    if (from < 78) {
        createTable(c, clippingCategoriesTable());
        createTable(c, clippingItemsTable());
    }
    // An equality, since a file from before 78 has just received clipping_items with this column,
    // and adding it twice would fail.
    if (from == 78)
        runAll(c, {"ALTER TABLE clipping_items ADD COLUMN used INTEGER NOT NULL DEFAULT 0"});
    if (from < 80)
        createTable(c, planPackagesTable());
    // plan_pack_id stays nullable without a default: with foreign keys enabled, SQLite accepts an
    // added REFERENCES column only if it defaults to NULL.
    if (from < 81)
        runAll(c, {
                      "ALTER TABLE plan_categories ADD COLUMN plan_pack_id BLOB REFERENCES plan_packages (uuid) ON "
                      "DELETE SET NULL",
                      "ALTER TABLE plan_categories ADD COLUMN variables_json TEXT NOT NULL DEFAULT '{}'",
                      "ALTER TABLE plan_infos ADD COLUMN pack_plan_path TEXT NOT NULL DEFAULT ''",
                  });
    if (from < 82)
        runAll(c, {"ALTER TABLE potential_tasks ADD COLUMN abandoned INTEGER NOT NULL DEFAULT 0"});
    // The lower bound keeps out files whose clipping tables were created above: from 77 this is
    // skipped, from 80 it runs.
    if (from >= 78 && from <= 81)
        runAll(c, {
                      "ALTER TABLE clipping_categories ADD COLUMN should_process INTEGER NOT NULL DEFAULT 1",
                      "ALTER TABLE clipping_items ADD COLUMN processed_status TEXT NOT NULL DEFAULT 'unprocessed'",
                      "ALTER TABLE clipping_items ADD COLUMN info TEXT NOT NULL DEFAULT '{}'",
                  });
}

void applyConnectionOptions(Connection &c)
{
    // SQLite cannot switch to WAL inside a transaction, so this must run outside one. The journal
    // mode persists in the file; the other four last only as long as the connection and are needed
    // again on each open.
    runAll(c, {
                  "PRAGMA journal_mode = WAL",
                  "PRAGMA synchronous = NORMAL",
                  "PRAGMA busy_timeout = 5000",
                  "PRAGMA temp_store = MEMORY",
                  "PRAGMA cache_size = -2000",
              });
}

void createDayIndexes(Connection &c)
{
    for (const char *sql : {
             "CREATE INDEX IF NOT EXISTS idx_independent_tasks_local_date ON independent_tasks (local_date)",
             "CREATE INDEX IF NOT EXISTS idx_independent_tasks_start_at_utc ON independent_tasks (start_at_utc)",
         })
        c.execute(QString::fromUtf8(sql));
}

} // namespace zmk::db
