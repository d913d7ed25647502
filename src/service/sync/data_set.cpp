#include "service/sync/data_set.h"

#include "platform/json_limits.h"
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

// The uuid of a row object as the file writes it, for the messages; "(no uuid)" without one.
QString rowUuidText(const Json &object)
{
    const auto it = object.find("uuid");
    return it != object.end() && it->is_string() ? jsonToQString(*it) : QStringLiteral("(no uuid)");
}

// The id a row names under `key`; none when it names none (missing, null, "", "null", the zero id) or the text is
// no id (which the row's reading refuses with its own message).
std::optional<Uuid> namedId(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    try {
        const Uuid id = Uuid::fromJsonValue(*it);
        return id.isZero() ? std::nullopt : std::optional<Uuid>(id);
    } catch (const Error &) {
        return std::nullopt;
    }
}

// The uuids of a list's row objects.
QSet<Uuid> uuidsOfRows(const Json &rows)
{
    QSet<Uuid> out;
    for (const Json &object : rows)
        if (object.is_object())
            if (const std::optional<Uuid> id = namedId(object, "uuid"))
                out.insert(*id);
    return out;
}

// A row whose parent is neither in the file's list nor stored: it would hang under nothing, and the lists that hide
// sub-items would never show it.
void checkParents(db::AppDatabase &db, const Json &rows, const QString &tableKey, const db::TableDecl &table,
                  const QString &kind)
{
    const QSet<Uuid> inFile = uuidsOfRows(rows);
    std::optional<QSet<Uuid>> stored;
    qsizetype index = 0;
    for (const Json &object : rows) {
        ++index;
        if (!object.is_object())
            continue;
        const std::optional<Uuid> parent = namedId(object, "parent_id");
        if (!parent || inFile.contains(*parent))
            continue;
        if (!stored)
            stored = storedUuids(db, table);
        if (!stored->contains(*parent))
            throw FormatError(QStringLiteral("%1 row %2 (uuid %3): \"parent_id\" names no %4 of the file or of this "
                                             "device")
                                  .arg(tableKey)
                                  .arg(index)
                                  .arg(rowUuidText(object), kind));
    }
}

// What a file the user imports must not bring in: a plan whose definition ("json") is no JSON object, which would
// drop out of every day's generation without a word, and a plan or task whose parent is nowhere. The whole file is
// refused, naming the row.
void checkImportedFile(db::AppDatabase &db, const Json &dataSet)
{
    if (const Json *plans = listOf(dataSet, QStringLiteral("planInfos"))) {
        qsizetype index = 0;
        for (const Json &object : *plans) {
            ++index;
            if (!object.is_object())
                continue;
            const auto json = object.find("json");
            if (json == object.end() || !json->is_string())
                continue; // the row's reading tells of a missing or ill-typed value
            QString why = QStringLiteral("it is no object");
            const std::optional<Json> definition = tryParseJson(jsonToQString(*json).toUtf8(), &why);
            if (!definition || !definition->is_object())
                throw FormatError(QStringLiteral("planInfos row %1 (uuid %2): \"json\" is not a JSON object: %3")
                                      .arg(index)
                                      .arg(rowUuidText(object), why));
        }
        checkParents(db, *plans, QStringLiteral("planInfos"), db::planInfosTable(), QStringLiteral("plan"));
    }
    if (const Json *tasks = listOf(dataSet, QStringLiteral("independentTasks")))
        checkParents(db, *tasks, QStringLiteral("independentTasks"), db::independentTasksTable(),
                     QStringLiteral("task"));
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

    // A file of the user's own is checked whole first (a server copy is what the other devices wrote).
    if (mode == ImportMode::localChanges)
        checkImportedFile(db, dataSet);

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
