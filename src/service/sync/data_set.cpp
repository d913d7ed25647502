#include "service/sync/data_set.h"

#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"

#include <QSet>

namespace zmk::sync {

namespace {

const QString userPreferencesKey = QStringLiteral("userPreferences");

// The rows of a table in its own order, with the columns in the order of its declaration (an upgraded file may hold
// them in another).
QList<sql::SqlRow> allRows(db::AppDatabase &db, const db::TableDecl &table)
{
    QStringList columns;
    for (const db::ColumnDecl &c : table.columns)
        columns << db::quoteIdentifier(c.name);
    return db.select(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                     db::quoteIdentifier(table.name) + QStringLiteral(" ORDER BY rowid"));
}

const WireTable &wire(const char *name)
{
    const WireTable *table = wireTableNamed(QString::fromLatin1(name));
    Q_ASSERT(table);
    return *table;
}

// The list under a table's key, or nullptr when the key is absent or holds no list.
const Json *listOf(const Json &dataSet, const QString &key)
{
    const auto it = dataSet.find(key.toStdString());
    return it != dataSet.end() && it->is_array() ? &*it : nullptr;
}

QSet<Uuid> storedUuids(db::AppDatabase &db, const db::TableDecl &table)
{
    QSet<Uuid> out;
    for (const sql::SqlRow &row :
         db.select(QStringLiteral("SELECT \"uuid\" FROM ") + db::quoteIdentifier(table.name))) {
        const QByteArray bytes = row.at(0).toBlob();
        if (bytes.size() == 16)
            out.insert(Uuid::fromBytes(bytes));
    }
    return out;
}

QHash<Uuid, qint64> storedVersions(db::AppDatabase &db, const db::TableDecl &table)
{
    QHash<Uuid, qint64> out;
    for (const sql::SqlRow &row :
         db.select(QStringLiteral("SELECT \"uuid\", \"version\" FROM ") + db::quoteIdentifier(table.name))) {
        const QByteArray bytes = row.at(0).toBlob();
        if (bytes.size() == 16)
            out.insert(Uuid::fromBytes(bytes), row.at(1).toInt64());
    }
    return out;
}

} // namespace

Json exportAllTables(db::AppDatabase &db)
{
    Json dataSet = Json::object();
    db.transaction([&] {
        for (const WireTable &table : wireTables()) {
            Json rows = Json::array();
            for (const sql::SqlRow &row : allRows(db, *table.table))
                rows.push_back(exportRowJson(table, row));
            dataSet[table.name.toStdString()] = std::move(rows);
        }
    });
    UserPrefStore *prefs = UserPrefStore::instance();
    dataSet[userPreferencesKey.toStdString()] = prefs ? prefs->exportRows() : Json::array();
    return normalizeJsonValue(dataSet);
}

DataSetImport importAllTables(db::AppDatabase &db, const Json &dataSet, ImportMode mode, Logger *logger)
{
    if (!dataSet.is_object())
        throw FormatError(QStringLiteral("Type error: the data set must be a map"));
    DataSetImport result;

    // The preference rows are read and checked before anything is written; they are stored after the commit.
    UserPrefStore *prefs = UserPrefStore::instance();
    QList<ImportedPrefRow> prefRows;
    const Json *prefList = listOf(dataSet, userPreferencesKey);
    if (prefs && prefList)
        prefRows = prefs->readImportRows(*prefList, mode);

    RowImport how;
    how.mode = mode;
    how.logger = logger;
    const auto importTable = [&](const char *name, const RowImport &rules) {
        const WireTable &table = wire(name);
        if (const Json *rows = listOf(dataSet, table.name))
            result.written.insert(table.name, importRowsOf(db, table, *rows, rules));
    };

    db.transaction([&] {
        const WireTable &days = wire("eventsInDay");
        if (const Json *rows = listOf(dataSet, days.name)) {
            // The day records are replaced, not merged. As local changes a day that comes back keeps its version.
            QHash<Uuid, qint64> previous;
            if (mode == ImportMode::localChanges)
                previous = storedVersions(db, *days.table);
            db.customStatement(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(days.table->name), {},
                               {sql::TableUpdate{days.table->name, sql::UpdateKind::Delete}});
            RowImport dayRules = how;
            dayRules.previousVersions = &previous;
            result.written.insert(days.name, importRowsOf(db, days, *rows, dayRules));
        }
        importTable("planPackages", how);
        importTable("planCategories", how);
        importTable("taskProgressSituations", how);

        // Only the logs of a situation stored by now: a log without one would count for nothing.
        const QSet<Uuid> situations = storedUuids(db, db::taskProgressSituationsTable());
        RowImport logRules = how;
        logRules.accepts = [&situations](const Json &object) {
            if (!object.is_object())
                return true; // fails when it is read
            const auto it = object.find("progress_id");
            if (it == object.end() || !it->is_string())
                return false;
            try {
                return situations.contains(Uuid::fromJsonValue(*it));
            } catch (const Error &) {
                return true; // a malformed id fails when it is read
            }
        };
        importTable("taskProgressLogs", logRules);

        importTable("planInfos", how);
        importTable("independentTasks", how);
        importTable("globalOrders", how);
        importTable("clippingCategories", how);
        importTable("clippingItems", how);
    });

    if (prefs && prefList) {
        prefs->importRows(prefRows);
        QList<Uuid> ids;
        for (const ImportedPrefRow &row : prefRows)
            ids << row.meta.uuid;
        result.written.insert(userPreferencesKey, ids);
        if (mode == ImportMode::localChanges && !prefRows.isEmpty())
            emitUserPrefChange(UserPrefChange::localChanged);
    }
    return result;
}

} // namespace zmk::sync
