// Writing one downloaded page into the ten synced tables.
//
// Every change is judged against its row as the earlier changes of the page left it: one lookup per table, then a
// record of each write kept in memory, so two changes of one uuid in a page apply in order. Only rows in applied are
// updated, and only by a change of at least their version: a local edit waiting for upload (or in conflict) keeps its
// values. A change whose data cannot be read is skipped and logged rather than failing the page, which would be
// fetched and failed again in every cycle.

#include "database/column_values.h"
#include "database/dao.h"
#include "database/integrity.h"
#include "platform/logger.h"
#include "service/sync/sync_engine.h"
#include "service/sync/wire_rows.h"

#include <QHash>

namespace zmk::sync {

namespace {

using db::ColumnDecl;
using db::ColumnKind;
using db::TableDecl;
using sql::SqlValue;

// A change that cannot be read; the reason names the key and the kind, never a value.
struct Unreadable
{
    // Goes into the log as the end of the skip line, so it must make sense without the value that
    // caused it.
    QString reason;
};

// How a key's JSON becomes a cell. byKind goes by the column's declared kind; notRead keeps the
// server's value out on insert and on update alike.
enum class Read { byKind, nonEmptyText, entityType, notRead };
// What a new row gets when the key gives nothing: no cell at all, the fixed fallback, or an id
// drawn for that row. Updates do not look at this.
enum class Absent { leftOut, value, randomUuid };

// How the download writes one column of a table's own columns.
struct DownloadColumn
{
    QString name;
    Absent absent = Absent::leftOut;
    // Counts only with Absent::value. A null SqlValue here is a real value: the insert then writes
    // NULL explicitly instead of leaving the column to the schema.
    SqlValue fallback;
    Read read = Read::byKind;
    // On update, a key that gives nothing sets the column to null instead of leaving it.
    bool alwaysWritten = false;
};

// Rule for a column with a fixed insert default, read by its kind. The few columns that are read
// or updated differently are adjusted after this call.
DownloadColumn d(const char *name, SqlValue fallback)
{
    return DownloadColumn{QString::fromLatin1(name), Absent::value, std::move(fallback)};
}

// The insert defaults of the columns a new row gets when its key gives nothing; columns not named are left to the
// schema default.
QHash<QString, QList<DownloadColumn>> buildDownloadColumns()
{
    const SqlValue empty{QString::fromLatin1("")};
    // A style that is missing or gives no text clears the stored one on update, because
    // alwaysWritten turns "nothing" into NULL. For most other columns "nothing" means "keep".
    DownloadColumn style = d("style", SqlValue());
    style.read = Read::nonEmptyText;
    style.alwaysWritten = true;
    DownloadColumn category = d("category_id", SqlValue());
    category.alwaysWritten = true;
    DownloadColumn entityType = d("entity_type", "task");
    entityType.read = Read::entityType;
    // Never taken from a download: a new row leaves the column to the schema and an update does
    // not touch it, so the value stored on this device survives.
    DownloadColumn notification{QStringLiteral("notification_id")};
    notification.read = Read::notRead;
    // Only the wish for a random id is kept here. The id itself is drawn at each insert, as this
    // table is built once and a ready id would be shared by many rows.
    const DownloadColumn randomProgress{QStringLiteral("progress_id"), Absent::randomUuid};
    const DownloadColumn randomEntity{QStringLiteral("entity_uuid"), Absent::randomUuid};
    return {
        {QStringLiteral("taskProgressSituations"),
         {d("name", empty), d("desc", empty), d("duration", 0), d("times", 0), d("int_sum", 0), d("float_sum", 0.0),
          d("duration_sum", 0), d("times_sum", 0), d("mode", empty), d("seq", 0), d("deleted", false)}},
        {QStringLiteral("planPackages"),
         {d("name", empty), d("description", empty), d("format_version", 1), d("package_version", "0.0.0"),
          d("author", empty), d("idempotent", true), d("variables_json", "[]"), d("plans_json", "[]"),
          d("public_tags_json", "[]"), d("seq", 0), d("deleted", false)}},
        {QStringLiteral("planCategories"),
         {d("name", empty), d("desc", empty), d("seq", 0), d("closed", false), d("deleted", false),
          d("plan_pack_id", SqlValue()), d("variables_json", "{}")}},
        {QStringLiteral("planInfos"),
         {d("timezone", empty), d("seq", 0), d("json", empty), d("tags_joined", empty), d("off", false),
          d("deleted", false), d("comment", empty), d("pack_plan_path", empty), d("pg_reason", "planned")}},
        {QStringLiteral("independentTasks"),
         {d("timezone", empty), d("time_type", empty), d("start_at_utc", 0), d("local_date", empty),
          d("local_time", empty), d("seq", 0), d("content", empty), d("assign", "{}"), style, d("tags_joined", empty),
          d("done", false), d("deleted", false), notification, d("pg_reason", "proposed")}},
        {QStringLiteral("globalOrders"), {entityType, randomEntity, d("seq", 0)}},
        {QStringLiteral("eventsInDay"), {d("timezone", empty), d("date", empty), d("plan_is_updated", false)}},
        {QStringLiteral("taskProgressLogs"), {randomProgress, d("delta4duration", 0), d("reason", empty)}},
        {QStringLiteral("clippingCategories"),
         {d("name", empty), d("rules", "[]"), d("dedup", true), d("should_process", true), d("seq", 1),
          d("deleted", false)}},
        {QStringLiteral("clippingItems"),
         {d("content", empty), d("number", 1), d("used", 0), category, d("processed_status", "unprocessed"),
          d("info", "{}"), d("seq", 1), d("deleted", false)}},
    };
}

// Returns null for a column the table's list does not name. Callers then read it by kind, and an
// insert without a value leaves it out.
const DownloadColumn *downloadColumn(const QString &entity, const QString &column)
{
    static const QHash<QString, QList<DownloadColumn>> all = buildDownloadColumns();
    for (const DownloadColumn &c : all[entity])
        if (c.name == column)
            return &c;
    return nullptr;
}

// The bookkeeping columns that update() must not treat as user data. uuid, created_at and
// enable_sync therefore keep their stored values on update, while version, sync_status,
// last_modified_by and updated_at are set separately.
bool isSyncColumn(const QString &name)
{
    static const QStringList names{"uuid",        "updated_at",       "created_at", "version",
                                   "sync_status", "last_modified_by", "enable_sync"};
    return names.contains(name);
}

// Worded to complete "must be …" in readValue's message, for example: "seq" must be an integer.
const char *kindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
        return "a text";
    case ColumnKind::Integer:
        return "an integer";
    case ColumnKind::Real:
        return "a number";
    case ColumnKind::Boolean:
        return "true or false";
    case ColumnKind::BigInt:
        return "a time";
    case ColumnKind::Blob:
        return "an id";
    }
    return "a value";
}

// The value one key gives by its column's kind; none when it gives nothing (missing or null).
std::optional<SqlValue> readValue(const ColumnDecl &column, Read read, const Json &data)
{
    // The JSON keys of a change are the column names themselves, so a renamed column would no
    // longer find its value.
    const std::string key = column.name.toStdString();
    const auto it = data.find(key);
    const Json value = it == data.end() ? Json() : *it;
    // Both special readings come before the null check because they decide for themselves what a
    // missing value means. Neither raises an error for a value of the wrong type in this branch's
    // own code.
    if (read == Read::nonEmptyText) {
        const std::optional<QString> text = db::nonEmptyStringOrNull(value);
        return text ? std::optional<SqlValue>(*text) : std::nullopt;
    }
    // Gives a value for every input: "pTask" stays, while any other text, a number or a missing
    // key becomes "task". An update without the key therefore writes "task" too.
    if (read == Read::entityType) {
        const QString text = value.is_string() ? jsonToQString(value) : QString();
        return SqlValue(text == QLatin1String("pTask") ? text : QStringLiteral("task"));
    }
    if (value.is_null())
        return std::nullopt;
    // Builds the error without throwing it. Unreadable is not an Error, so it passes the catch
    // below unchanged and keeps its wording.
    const auto wrongKind = [&] {
        return Unreadable{
            QStringLiteral("\"%1\" must be %2").arg(column.name, QString::fromLatin1(kindName(column.kind)))};
    };
    try {
        switch (column.kind) {
        case ColumnKind::Text:
            if (!value.is_string())
                throw wrongKind();
            return SqlValue(jsonToQString(value));
        case ColumnKind::Integer:
            // A number written with a fraction part, such as 3.0, is refused here even though it
            // is whole; only the Real case takes both forms.
            if (!value.is_number_integer())
                throw wrongKind();
            return SqlValue(value.get<qint64>());
        case ColumnKind::Real:
            // A whole number is a decimal too: other devices may write 3 for 3.0.
            if (!value.is_number())
                throw wrongKind();
            return SqlValue(value.get<double>());
        case ColumnKind::Boolean:
            if (!value.is_boolean())
                throw wrongKind();
            return SqlValue(value.get<bool>());
        case ColumnKind::BigInt: {
            // The conversion may find no time in a value that is not null; that counts as a
            // missing key, not as a failure.
            const std::optional<qint64> time = bigIntFromJson(value);
            return time ? std::optional<SqlValue>(*time) : std::nullopt;
        }
        case ColumnKind::Blob: {
            const std::optional<Uuid> id = db::uuidFromJson(value);
            if (!id)
                return std::nullopt;
            // The zero id means "none" where the column may be null. The result is an optional
            // holding a null SqlValue, which differs from nullopt: it makes an update write NULL,
            // while nullopt leaves the column alone.
            if (id->isZero() && column.nullable)
                return SqlValue();
            return SqlValue(id->toBytes());
        }
        }
    } catch (const Error &e) {
        // Conversion errors become Unreadable with the column's name in front, so that apply()
        // skips this one change and goes on.
        throw Unreadable{QStringLiteral("\"%1\": %2").arg(column.name, e.message())};
    }
    return std::nullopt;
}

// What the page's writes have left of a row, by uuid bytes.
struct KnownRow
{
    // Compared with the version of the next change for the same uuid, so it must follow each
    // write.
    qint64 version = 0;
    // Holds the text of the status as stored, which is why it is compared with enumName() and not
    // with the enum.
    QString status;
};

// Applies one table's changes from one page. m_known starts with the stored versions and states,
// and insert, update and the removal of rival rows keep it in step with the database, so later
// changes are judged without another query. An object serves one apply() call; rows changed
// elsewhere meanwhile would not be noticed.
class TableApplier
{
public:
    TableApplier(db::AppDatabase &db, const WireTable &wire, Logger *logger)
        : m_db(db), m_wire(wire), m_decl(*wire.table), m_logger(logger)
    {}

    // Changes run in the order given, and a skipped one does not stop those after it. Errors other
    // than the two caught here, such as a failing statement, leave the loop and end the whole
    // page.
    void apply(const QList<const DownloadChange *> &changes)
    {
        lookUp(changes);
        for (const DownloadChange *change : changes) {
            try {
                applyOne(*change);
            } catch (const Unreadable &e) {
                skip(*change, e.reason);
            } catch (const db::InvalidValuesError &e) {
                // Checked before anything is written: the row would break the table's rules.
                skip(*change, e.message());
            }
        }
    }

private:
    // Fills m_known with one query. A uuid that occurs twice in the page just repeats a mark, and
    // one that is not stored gets no entry, which applyOne reads as a new row.
    void lookUp(const QList<const DownloadChange *> &changes)
    {
        QStringList marks;
        QList<SqlValue> args;
        for (const DownloadChange *c : changes) {
            marks << QStringLiteral("?");
            args << c->uuid.toBytes();
        }
        const QString sql = QStringLiteral("SELECT \"uuid\", \"version\", \"sync_status\" FROM ") + quoted() +
                            QStringLiteral(" WHERE \"uuid\" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        for (const sql::SqlRow &row : m_db.select(sql, args))
            m_known.insert(row.at(0).toBlob(), KnownRow{row.at(1).toInt64(), row.at(2).toText()});
    }

    // Example for one new uuid: add with version 1 inserts it, update with version 3 passes as 3
    // >= 1, and a following update with version 2 is dropped as 2 < 3. An equal version is written
    // again. An update of an unknown uuid and an add of a known one do nothing.
    void applyOne(const DownloadChange &change)
    {
        const QByteArray key = change.uuid.toBytes();
        const auto known = m_known.constFind(key);
        if (known == m_known.constEnd()) {
            if (change.operation == QLatin1String("add"))
                insert(change);
            return;
        }
        if (change.operation == QLatin1String("update") && known->status == enumName(SyncStatus::applied) &&
            change.version >= known->version)
            update(change);
        // Every other change is dropped: the server's copy does not replace a local edit.
    }

    // Builds all cells before the first write, so a value that cannot be read stops the change
    // with the table untouched. cells runs parallel to the declared columns; an empty cell means
    // the column is left out of the statement.
    void insert(const DownloadChange &change)
    {
        QList<std::optional<SqlValue>> cells(m_decl.columns.size());
        for (qsizetype i = 0; i < m_decl.columns.size(); ++i) {
            const ColumnDecl &column = m_decl.columns[i];
            const QString &name = column.name;
            if (name == QLatin1String("uuid"))
                cells[i] = SqlValue(change.uuid.toBytes());
            else if (name == QLatin1String("version"))
                cells[i] = SqlValue(change.version);
            else if (name == QLatin1String("sync_status"))
                cells[i] = SqlValue(enumName(SyncStatus::applied));
            else if (name == QLatin1String("last_modified_by"))
                cells[i] = SqlValue(change.lastModifiedBy);
            else if (name == QLatin1String("enable_sync"))
                cells[i] = readValue(column, Read::byKind, change.data).value_or(SqlValue(true));
            else if (name == QLatin1String("updated_at") || name == QLatin1String("created_at"))
                cells[i] = readValue(column, Read::byKind, change.data);
            else
                cells[i] = ownInsertValue(column, change.data);
        }
        // After a refusal nothing is recorded in m_known, so a later update of this uuid in the
        // same page finds no row and is dropped as well.
        if (!takeOverUniquePairs(change, cells))
            return;
        db::WriteValues values;
        values.table = &m_decl;
        // Columns without a cell must stay out of the values, not go in as null, or the schema
        // defaults would not apply.
        for (qsizetype i = 0; i < cells.size(); ++i)
            if (cells[i])
                values.values.append({int(i), *cells[i]});
        m_db.insertOnConflictUpdateValues(values);
        // Lets a later update in the same page find the new row without a second lookup.
        m_known.insert(change.uuid.toBytes(), KnownRow{change.version, enumName(SyncStatus::applied)});
    }

    // The value in the data wins, then the column's rule. For example, a planCategories row
    // without "closed" gets false, while a column with no rule returns nullopt and falls to the
    // schema default.
    std::optional<SqlValue> ownInsertValue(const ColumnDecl &column, const Json &data) const
    {
        const DownloadColumn *rule = downloadColumn(m_wire.name, column.name);
        const Read read = rule ? rule->read : Read::byKind;
        if (read == Read::notRead)
            return std::nullopt;
        if (std::optional<SqlValue> value = readValue(column, read, data))
            return value;
        if (!rule || rule->absent == Absent::leftOut)
            return std::nullopt;
        if (rule->absent == Absent::randomUuid)
            return SqlValue(Uuid::random().toBytes());
        return rule->fallback;
    }

    // Writes only what the change brings. A missing "name" keeps the stored one, where insert()
    // would have written the default. The values are read before the statement runs, so an
    // unreadable one leaves the row as it was.
    void update(const DownloadChange &change)
    {
        QStringList sets;
        QList<SqlValue> args;
        const auto set = [&](const QString &name, const SqlValue &value) {
            sets << db::quoteIdentifier(name) + QStringLiteral(" = ?");
            args << value;
        };
        set(QStringLiteral("version"), change.version);
        set(QStringLiteral("sync_status"), enumName(SyncStatus::applied));
        set(QStringLiteral("last_modified_by"), change.lastModifiedBy);
        for (const ColumnDecl &column : m_decl.columns) {
            // Must come before the isSyncColumn test, which also names updated_at and would pass
            // over it. Without a time in the data the stored one stays.
            if (column.name == QLatin1String("updated_at")) {
                if (const std::optional<SqlValue> at = readValue(column, Read::byKind, change.data))
                    set(column.name, *at);
                continue;
            }
            if (isSyncColumn(column.name))
                continue;
            const DownloadColumn *rule = downloadColumn(m_wire.name, column.name);
            const Read read = rule ? rule->read : Read::byKind;
            if (read == Read::notRead)
                continue;
            if (const std::optional<SqlValue> value = readValue(column, read, change.data))
                set(column.name, *value);
            else if (rule && rule->alwaysWritten)
                set(column.name, SqlValue());
        }
        args << change.uuid.toBytes();
        // The version and status conditions were already checked in applyOne, so the statement
        // selects by uuid alone. The TableUpdate names the table and the kind of write for those
        // who follow its changes.
        m_db.customStatement(QStringLiteral("UPDATE ") + quoted() + QStringLiteral(" SET ") +
                                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"uuid\" = ?"),
                             args, {sql::TableUpdate{m_decl.name, sql::UpdateKind::Update}});
        // Raises the known version, so that an older change later in the page is dropped.
        m_known[change.uuid.toBytes()] = KnownRow{change.version, enumName(SyncStatus::applied)};
    }

    // A local row that holds one of the table's unique pairs (a day's date and zone, an order's entity) under another
    // uuid gives way to the server's row when it is applied; one that waits for upload is kept and the change is
    // skipped. Looked up here rather than left to ON CONFLICT: files made before the unique clauses have none.
    bool takeOverUniquePairs(const DownloadChange &change, const QList<std::optional<SqlValue>> &cells)
    {
        // Gives a column's place in the declaration, which is also its place in cells.
        const QStringList names = m_decl.columnNames();
        for (const QStringList &pair : m_decl.uniqueKeys) {
            QStringList conditions;
            QList<SqlValue> args;
            bool complete = true;
            for (const QString &column : pair) {
                const std::optional<SqlValue> &cell = cells[names.indexOf(column)];
                // A cell left to the schema default has no value here to compare with, so this
                // pair is not checked.
                if (!cell) {
                    complete = false;
                    break;
                }
                conditions << db::quoteIdentifier(column) + QStringLiteral(" = ?");
                args << *cell;
            }
            if (!complete)
                continue;
            args << change.uuid.toBytes();
            const QList<sql::SqlRow> holders = m_db.select(
                QStringLiteral("SELECT \"uuid\", \"sync_status\" FROM ") + quoted() + QStringLiteral(" WHERE ") +
                    conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" AND \"uuid\" <> ?"),
                args);
            // All holders are checked before the first is deleted, so for this pair either every
            // one gives way or none does.
            for (const sql::SqlRow &holder : holders) {
                if (holder.at(1).toText() != enumName(SyncStatus::applied)) {
                    if (m_logger)
                        m_logger->info(QStringLiteral("Kept the local %1 row %2, which waits for upload, over the "
                                                      "downloaded row %3 of the same %4")
                                           .arg(m_wire.name, idText(holder.at(0).toBlob()),
                                                change.uuid.toCanonicalText(), pair.join(QStringLiteral(", "))),
                                       QStringLiteral("sync"));
                    return false;
                }
            }
            for (const sql::SqlRow &holder : holders) {
                m_db.customStatement(QStringLiteral("DELETE FROM ") + quoted() + QStringLiteral(" WHERE \"uuid\" = ?"),
                                     {holder.at(0)}, {sql::TableUpdate{m_decl.name, sql::UpdateKind::Delete}});
                // The row is gone, so its entry must go too. A later update of that uuid in the
                // page is then dropped, and a later add inserts it anew instead of being ignored
                // as known.
                m_known.remove(holder.at(0).toBlob());
            }
        }
        return true;
    }

    // The change is given up for this page but the page goes on. Without a logger this happens
    // silently.
    void skip(const DownloadChange &change, const QString &reason) const
    {
        if (m_logger)
            m_logger->error(QStringLiteral("Skipped the downloaded change of %1 %2: %3")
                                .arg(m_wire.name, change.uuid.toCanonicalText(), reason),
                            QStringLiteral("sync"));
    }

    // Guards the conversion against a stored blob that is not 16 bytes long, since this text only
    // serves a log message.
    static QString idText(const QByteArray &bytes)
    {
        return bytes.size() == 16 ? Uuid::fromBytes(bytes).toCanonicalText() : QStringLiteral("(no id)");
    }

    QString quoted() const { return db::quoteIdentifier(m_decl.name); }

    db::AppDatabase &m_db;
    const WireTable &m_wire;
    const TableDecl &m_decl;
    Logger *m_logger;
    QHash<QByteArray, KnownRow> m_known;
};

} // namespace

// Regroups the page by table in the fixed download order while keeping the page's order within
// each table. Changes whose entity is not in that order are ignored. The cursor is stored last, so
// an error that escapes a table leaves it where it was; skipped changes do not hold it back.
void applyChangesByTable(db::AppDatabase &db, const QList<DownloadChange> &changes, qint64 nextCursor,
                         const QString &appId, Logger *logger)
{
    for (const QString &entity : downloadOrder()) {
        QList<const DownloadChange *> ofTable;
        for (const DownloadChange &c : changes)
            if (c.entity == entity)
                ofTable << &c;
        if (ofTable.isEmpty())
            continue;
        // Every name in downloadOrder() must have a wire table, since the result is dereferenced
        // unchecked. A fresh applier for each table keeps the known rows of different tables
        // apart.
        TableApplier(db, *wireTableNamed(entity), logger).apply(ofTable);
    }
    db.serverDao().setServerDownloadCursor(nextCursor, appId);
}

} // namespace zmk::sync
