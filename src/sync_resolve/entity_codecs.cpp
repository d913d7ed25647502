/*
 * Decodes the server's row JSON into the program's records, and turns a local row into the item
 * sent for resolving. Decoding goes through SyncJson, which checks the type of a key's value and
 * supplies the default, so the record decoders are mostly lists of keys. Tasks and plans take a
 * detour: a database row is filled in memory and read by the database layer, so that a cloud copy
 * and a stored row are understood alike. The sending side works on the wire columns and does not
 * pass through the records. Only the result writers change the database.
 */
#include "sync_resolve/entity_codecs.h"

#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "database/schema.h"
#include "model/duration.h"
#include "model/json_text.h"
#include "platform/errors.h"
#include "service/sync/wire_rows.h"

#include <limits>

namespace zmk::sync {

namespace {

// A hundred million days of 86,400,000 ms, allowed on either side of 1970.
constexpr qint64 maxEpochMillis = 8'640'000'000'000'000;

// Reads the keys of one synced-row map, each with its type; null counts as missing.
class SyncJson
{
public:
    SyncJson(const Json &map, const char *record) : m_map(map), m_record(record)
    {
        // Refused at once, because a lookup in an array or a number finds no key and the row would
        // pass as one made of defaults.
        if (!map.is_object())
            throw FormatError(QStringLiteral("%1: the synced row is no JSON object").arg(QLatin1String(record)));
    }

    // The pointer leads into the map itself, so it is good only while the map lives and is not
    // changed.
    const Json *value(const char *key) const
    {
        const auto it = m_map.find(key);
        return it == m_map.end() || it->is_null() ? nullptr : &*it;
    }
    bool has(const char *key) const { return value(key) != nullptr; }

    // The fallback replaces a missing key or a null, not an empty text: "" is a value and is
    // returned as it is.
    QString text(const char *key, const QString &fallback = QString()) const
    {
        return optionalText(key).value_or(fallback);
    }
    std::optional<QString> optionalText(const char *key) const
    {
        const Json *v = value(key);
        if (!v)
            return std::nullopt;
        if (!v->is_string())
            wrong(key, "a text");
        return jsonToQString(*v);
    }
    // For columns where "" means none, such as the timezone: resolveItemFromEntityJson sends a
    // missing zone as "", and this turns it back.
    std::optional<QString> nonEmptyText(const char *key) const
    {
        std::optional<QString> t = optionalText(key);
        return t && !t->isEmpty() ? t : std::nullopt;
    }
    std::optional<qint64> optionalInteger(const char *key) const
    {
        const Json *v = value(key);
        if (!v)
            return std::nullopt;
        // Asked first, because an unsigned number also counts as an integer. A value beyond the
        // signed range is capped: 9223372036854775808 gives 9223372036854775807 and not a negative
        // number.
        if (v->is_number_unsigned())
            return qint64(std::min<quint64>(v->get<quint64>(), quint64(std::numeric_limits<qint64>::max())));
        if (v->is_number_integer())
            return v->get<qint64>();
        // A fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
        if (v->is_number_float())
            return qint64(v->get<double>());
        wrong(key, "an integer");
    }
    qint64 integer(const char *key, qint64 fallback) const { return optionalInteger(key).value_or(fallback); }
    std::optional<double> optionalReal(const char *key) const
    {
        const Json *v = value(key);
        if (!v)
            return std::nullopt;
        // Whole numbers pass too: 3 is read as 3.0.
        if (!v->is_number())
            wrong(key, "a number");
        return v->get<double>();
    }
    bool boolean(const char *key, bool fallback) const
    {
        const Json *v = value(key);
        if (!v)
            return fallback;
        // Only JSON true and false are taken; a 0 or 1, the way a database column holds a flag,
        // raises.
        if (!v->is_boolean())
            wrong(key, "a truth value");
        return v->get<bool>();
    }
    // Only a text is an id: "" and "null" the zero id, any other text standard base64 of 16 bytes.
    std::optional<Uuid> uuidColumn(const char *key) const
    {
        const Json *v = value(key);
        // A value of another type counts as no id here, whereas the text, number and truth readers
        // raise for it.
        if (!v || !v->is_string())
            return std::nullopt;
        return Uuid::fromJsonValue(*v);
    }
    std::optional<DateTime> time(const char *key) const { return timestampFromJson(value(key)); }
    LinkModel link() const
    {
        // Any reason other than "proposed" reads as planned, a missing or unknown one included.
        return LinkModel{uuidColumn("parent_id"), uuidColumn("progress_id"),
                         text("pg_reason") == QLatin1String("proposed") ? PgReason::proposed : PgReason::planned};
    }

private:
    // Raises in all cases, so the readers need no return after it. The kind brings its own
    // article, as in: Task: "seq" is not an integer.
    [[noreturn]] void wrong(const char *key, const char *kind) const
    {
        throw FormatError(QStringLiteral("%1: \"%2\" is not %3")
                              .arg(QLatin1String(m_record), QLatin1String(key), QLatin1String(kind)));
    }

    // Borrowed, not copied: a reader must not outlive the map it was made for.
    const Json &m_map;
    const char *m_record;
};

// The placeholder creation time of a task or plan that carries none.
DateTime noCreationTime()
{
    // applyCloudVersion compares a plan's creation time with this same value, so the two must
    // change together.
    return DateTime::fromCivil(Zone::utc(), 0);
}

template<typename List> List jsonListColumn(const SyncJson &in, const char *key)
{
    using Item = typename List::value_type;
    // The column is a text with a JSON list inside. A list nested directly in the row is not a
    // text and raises.
    return decodeJsonList(in.text(key), [](const Json &object) { return Item::fromJson(object); });
}

template<typename Values> void writeResult(db::AppDatabase &db, const ResolveItemResult &result)
{
    // Columns that are not set stay out of the update, so the record's contents remain as they
    // are. For a uuid without a local row the update changes nothing.
    Values values;
    // The stored version is what loadLocalEntityJson later sends as the base version, so the next
    // upload builds on the state the server has just reported.
    values.version = result.baseVersion;
    // An ignored record is not settled: its row is kept in conflict. Other statuses are stored as
    // the server gave them.
    values.syncStatus = result.status == SyncStatus::ignore ? SyncStatus::conflict : result.status;
    // An empty modifier means the reply named none, and the stored one is kept.
    if (!result.lastModifiedBy.isEmpty())
        values.lastModifiedBy = result.lastModifiedBy;
    db.update(values, db::uuidIs(result.uuid));
}

} // namespace

ConflictKind kindOf(const ConflictEntity &entity)
{
    // The enumerators must stand in the order of the variant's alternatives, since the index is
    // cast without a lookup. applyCloudVersion relies on it: with a different order its std::get
    // would raise.
    return ConflictKind(entity.index());
}

std::optional<ConflictKind> conflictKindOfRouteType(const QString &type)
{
    // Searches through routeTypeOf, so each name is written down once. A new kind must be added to
    // this list by hand, or its route is not recognized. The comparison is exact: "planpack" finds
    // nothing.
    for (ConflictKind kind : {ConflictKind::task, ConflictKind::plan, ConflictKind::catg, ConflictKind::progress,
                              ConflictKind::clipping, ConflictKind::planPack})
        if (routeTypeOf(kind) == type)
            return kind;
    return std::nullopt;
}

QString routeTypeOf(ConflictKind kind)
{
    switch (kind) {
    case ConflictKind::task:
        return QStringLiteral("task");
    case ConflictKind::plan:
        return QStringLiteral("plan");
    case ConflictKind::catg:
        return QStringLiteral("catg");
    case ConflictKind::progress:
        return QStringLiteral("progress");
    case ConflictKind::clipping:
        return QStringLiteral("clipping");
    case ConflictKind::planPack:
        return QStringLiteral("planPack");
    }
    throw ArgumentError(QStringLiteral("Unsupported entity type"));
}

QString syncTableNameOf(ConflictKind kind)
{
    // These are the server's names, which differ from the database's. They go into requests, are
    // the keys of a reply's result lists, and find the wire table in loadLocalEntityJson.
    switch (kind) {
    case ConflictKind::task:
        return QStringLiteral("independentTasks");
    case ConflictKind::plan:
        return QStringLiteral("planInfos");
    case ConflictKind::catg:
        return QStringLiteral("planCategories");
    case ConflictKind::progress:
        return QStringLiteral("taskProgressSituations");
    case ConflictKind::clipping:
        return QStringLiteral("clippingItems");
    case ConflictKind::planPack:
        return QStringLiteral("planPackages");
    }
    throw ArgumentError(QStringLiteral("Unsupported entity type"));
}

std::optional<Uuid> uuidOf(const ConflictEntity &entity)
{
    // The declared return type brings the records together: some hold a plain uuid, others an
    // optional one.
    return std::visit([](const auto &e) -> std::optional<Uuid> { return e.uuid; }, entity);
}

std::optional<DateTime> timestampFromJson(const Json *value)
{
    // A text or other non-number counts as no time and does not raise.
    if (!value || !value->is_number())
        return std::nullopt;
    qint64 millis = 0;
    // The number is brought into the signed range before the check below. An unsigned one is
    // capped, a real one clamped to 9.2e18, just inside the type's limit, since casting a larger
    // double is undefined. Both are still far too large for a date, so they raise instead of
    // wrapping round to a plausible one.
    if (value->is_number_unsigned())
        millis = qint64(std::min<quint64>(value->get<quint64>(), quint64(std::numeric_limits<qint64>::max())));
    else if (value->is_number_integer())
        millis = value->get<qint64>();
    else
        millis = qint64(std::clamp(value->get<double>(), -9.2e18, 9.2e18));
    // The limits themselves are allowed: 8640000000000000 passes, 8640000000000001 raises. The
    // error is an ArgumentError, unlike the FormatError for a wrong type.
    if (millis > maxEpochMillis || millis < -maxEpochMillis)
        throw ArgumentError(QStringLiteral("A time of %1 ms is beyond the range of dates").arg(millis));
    return DateTime::fromEpochMillis(millis, Zone::local());
}

SyncModel syncModelFromJson(const Json &map)
{
    const SyncJson in(map, "SyncModel");
    // The status is set, not read: a sync_status in the map has no effect. The version 0 for a
    // missing key is provisional, as fetchCloudEntity then puts in the reply's base version.
    return SyncModel{in.integer("version", 0), SyncStatus::applied, in.text("last_modified_by"),
                     in.boolean("enable_sync", true)};
}

TaskTime taskTimeFromJson(const Json &map)
{
    const SyncJson in(map, "Task");
    // The stored task's reading of the same five columns.
    db::IndependentTask row;
    row.timezone = in.nonEmptyText("timezone");
    row.timeType = in.text("time_type");
    row.startAtUtc = in.integer("start_at_utc", 0);
    row.localDate = in.optionalText("local_date");
    row.localTime = in.optionalText("local_time");
    const ZonedDayTime time = db::taskRowTime(row);
    // The zone is returned as the row named it, not as the computed time holds it.
    return TaskTime{time.datedValue(), time.dateTime(), row.timezone};
}

QStringList tagsFromJoined(const Json &map)
{
    const QString joined = SyncJson(map, "Task").text("tags_joined");
    // Splitting an empty text would give a list of one empty tag, hence the check. "a,b" gives two
    // tags, and "a,,b" three, the middle one empty.
    return joined.isEmpty() ? QStringList() : joined.split(QLatin1Char(','));
}

Task taskFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "Task");
    const TaskTime time = taskTimeFromJson(map);
    Task t;
    t.uuid = uuid;
    t.planPk = in.uuidColumn("plan_pk");
    t.link = in.link();
    t.content = in.text("content");
    t.date = time.date;
    t.startTime = time.startTime;
    t.timezone = time.timezone;
    // The raw column, kept beside the date and start time that taskTimeFromJson works out from it
    // and the other time columns.
    t.scheduledTs = in.integer("start_at_utc", 0);
    t.style = StyleModel::fromJsonText(in.optionalText("style"));
    // JSON inside a text, so it is parsed in a second step. A missing key is read as an empty
    // object; a text such as "[]" parses but is refused below.
    const Json assign = parseJson(in.text("assign", QStringLiteral("{}")));
    if (!assign.is_object())
        throw FormatError(QStringLiteral("Task: \"assign\" is no JSON object"));
    t.assign = Assign::fromJson(assign);
    t.seq = in.integer("seq", 0);
    t.done = in.boolean("done", false);
    t.deleted = in.boolean("deleted", false);
    t.completedAt = in.time("completed_at");
    t.updatedAt = in.time("updated_at");
    t.createdAt = in.time("created_at").value_or(noCreationTime());
    t.tag = tagsFromJoined(map);
    t.sync = syncModelFromJson(map);
    return t;
}

Plan planFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "Plan");
    // The stored plan's reading of its definition: a text that does not decode keeps the text itself.
    db::PlanInfo row;
    row.json = in.text("json");
    Plan p = db::toPlan(row);
    // These assignments must follow toPlan, which builds a whole record from a row that has
    // nothing but its definition; set earlier, they would be overwritten.
    p.uuid = uuid;
    p.seq = in.integer("seq", 0);
    p.category = in.uuidColumn("category");
    p.link = in.link();
    p.deleted = in.boolean("deleted", false);
    p.updatedAt = in.time("updated_at");
    p.createdAt = in.time("created_at").value_or(noCreationTime());
    p.timezone = in.nonEmptyText("timezone");
    p.packPlanPath = in.text("pack_plan_path");
    p.sync = syncModelFromJson(map);
    return p;
}

PlanCatg planCatgFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "PlanCatg");
    PlanCatg c;
    c.uuid = uuid;
    c.name = in.text("name");
    c.desc = in.text("desc");
    c.seq = in.integer("seq", 0);
    c.closed = in.boolean("closed", false);
    c.deleted = in.boolean("deleted", false);
    c.planPack = in.uuidColumn("plan_pack_id");
    // Unlike the name or description, a value that is no text does not raise here: the category
    // simply has no variables.
    const Json *variables = in.value("variables_json");
    c.variables =
        variables && variables->is_string() ? decodeStringMap(jsonToQString(*variables)) : QMap<QString, QString>();
    c.sync = syncModelFromJson(map);
    return c;
}

ProgressDebtModel progressFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "ProgressDebtModel");
    ProgressDebtModel m;
    m.uuid = uuid;
    m.name = in.text("name");
    m.desc = in.text("desc");
    m.duration = durationFromMillis(in.integer("duration", 0));
    m.unit = in.optionalText("unit");
    // A missing mode and an unknown one both end as time; a value that is no text raises.
    const QString mode = in.text("mode", QStringLiteral("time"));
    m.mode = mode == QLatin1String("custom_int")     ? ProgressDebtMode::customInt
             : mode == QLatin1String("custom_float") ? ProgressDebtMode::customFloat
             : mode == QLatin1String("count")        ? ProgressDebtMode::count
                                                     : ProgressDebtMode::time;
    m.intValue = in.integer("int_value", 0);
    // A missing single value stays empty, while the missing sum below becomes 0.0.
    m.floatValue = in.optionalReal("float_value");
    // Only "forward" gives forward; any other text is read as reverse.
    m.direction = in.text("direction", QStringLiteral("reverse")) == QLatin1String("forward")
                      ? ProgressDebtDirection::forward
                      : ProgressDebtDirection::reverse;
    m.seq = in.integer("seq", 0);
    m.deleted = in.boolean("deleted", false);
    m.times = in.integer("times", 0);
    m.intSum = in.integer("int_sum", 0);
    m.floatSum = in.optionalReal("float_sum").value_or(0.0);
    m.durationSum = in.integer("duration_sum", 0);
    m.timesSum = in.integer("times_sum", 0);
    m.createdAt = in.time("created_at");
    m.updatedAt = in.time("updated_at");
    m.sync = syncModelFromJson(map);
    return m;
}

Clipping clippingFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "Clipping");
    Clipping c;
    c.uuid = uuid;
    c.categoryId = in.uuidColumn("category_id");
    c.content = in.text("content");
    // Number and order start at 1 when missing, while the use count starts at 0.
    c.number = in.integer("number", 1);
    c.used = in.integer("used", 0);
    c.seq = in.integer("seq", 1);
    c.deleted = in.boolean("deleted", false);
    const QString status = in.text("processed_status");
    // An unknown status is read as unprocessed, the same as a missing one.
    c.processedStatus = status == QLatin1String("processed") ? ProcessedStatus::processed
                        : status == QLatin1String("failed")  ? ProcessedStatus::failed
                                                             : ProcessedStatus::unprocessed;
    // Handed over as the JSON value it is, with no type check here; null was already taken as
    // missing.
    const Json *info = in.value("info");
    c.info = info ? ClippingTitleInfo::from(*info) : ClippingTitleInfo();
    c.createdAt = in.time("created_at");
    c.updatedAt = in.time("updated_at");
    c.sync = syncModelFromJson(map);
    return c;
}

PlanPack planPackFromSyncJson(const Uuid &uuid, const Json &map)
{
    const SyncJson in(map, "PlanPack");
    PlanPack p;
    p.model.name = in.text("name");
    p.model.description = in.text("description");
    p.model.formatVersion = in.integer("format_version", 1);
    p.model.packageVersion = in.text("package_version", QStringLiteral("0.0.0"));
    p.model.author = in.text("author");
    p.model.idempotent = in.boolean("idempotent", true);
    // The three lists are texts of their own in the row, and each is decoded item by item into its
    // type.
    p.model.variables = jsonListColumn<QList<PlanPackVariable>>(in, "variables_json");
    p.model.plans = jsonListColumn<QList<PlanTemplate>>(in, "plans_json");
    p.model.publicTags = jsonListColumn<QList<PlanPackPublicTag>>(in, "public_tags_json");
    p.uuid = uuid;
    p.seq = in.integer("seq", 0);
    p.deleted = in.boolean("deleted", false);
    p.createdAt = in.time("created_at");
    p.updatedAt = in.time("updated_at");
    p.sync = syncModelFromJson(map);
    return p;
}

ConflictEntity entityFromJsonFor(ConflictKind kind, const Json &map, const Uuid &uuid)
{
    // The uuid always comes from the caller. The decoders do not look for one in the map.
    switch (kind) {
    case ConflictKind::task:
        return taskFromSyncJson(uuid, map);
    case ConflictKind::plan:
        return planFromSyncJson(uuid, map);
    case ConflictKind::catg:
        return planCatgFromSyncJson(uuid, map);
    case ConflictKind::progress:
        return progressFromSyncJson(uuid, map);
    case ConflictKind::clipping:
        return clippingFromSyncJson(uuid, map);
    case ConflictKind::planPack:
        return planPackFromSyncJson(uuid, map);
    }
    throw ArgumentError(QStringLiteral("Unsupported entity type"));
}

ResolveItem resolveItemFromEntityJson(Json map, const QString &tableName, const Uuid &uuid,
                                      const QStringList &keysToDrop)
{
    if (!map.is_object())
        throw FormatError(QStringLiteral("The local row of %1 is no JSON object").arg(tableName));
    // The uuid travels as a field of the item, and the other three are the row's own sync marks,
    // not part of its contents. The map is a copy, so the caller's row is untouched.
    for (const char *key : {"uuid", "sync_status", "last_modified_by", "enable_sync"})
        map.erase(key);
    for (const QString &key : keysToDrop)
        map.erase(key.toStdString());
    // A zone that is null goes out as an empty text; a row without the key does not get one.
    if (const auto zone = map.find("timezone"); zone != map.end() && zone->is_null())
        *zone = "";
    const auto version = map.find("version");
    if (version == map.end() || !version->is_number_integer())
        throw FormatError(QStringLiteral("The local row of %1 has no integer \"version\"").arg(tableName));
    // Taken before the erase, which makes the iterator invalid. A row with version 7 and seq 2
    // gives data holding seq alone and a base version of 7.
    const qint64 baseVersion = version->get<qint64>();
    map.erase(version);
    return ResolveItem{tableName, uuid, std::move(map), baseVersion};
}

std::optional<ResolveItem> loadLocalEntityJson(ConflictKind kind, const Uuid &uuid, db::AppDatabase &db)
{
    const QString tableName = syncTableNameOf(kind);
    const WireTable *wire = wireTableNamed(tableName);
    if (!wire)
        throw ArgumentError(QStringLiteral("Unsupported entity type"));
    QStringList columns;
    // The declared columns are named one by one, so a column that the table has beyond its schema
    // is not read.
    for (const db::ColumnDecl &c : wire->table->columns)
        columns << db::quoteIdentifier(c.name);
    const QList<sql::SqlRow> rows =
        db.select(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      db::quoteIdentifier(wire->table->name) + QStringLiteral(" WHERE uuid = ?"),
                  db::storedUuids({uuid}));
    if (rows.isEmpty())
        return std::nullopt;
    // The wire form the delta upload sends, device-only columns included; the item drops what stays here.
    const Json map = normalizeWireRow(*wire->table, rows.first());
    // The reminder id means something on this device only. applyCloudVersion keeps it on the way
    // back for the same reason.
    const QStringList drop =
        kind == ConflictKind::task ? QStringList{QStringLiteral("notification_id")} : QStringList();
    return resolveItemFromEntityJson(map, tableName, uuid, drop);
}

// Gives a plain function pointer. The writers share one template and differ only in the companion
// type, which decides the table that is updated.
ResolveResultWriter resolveResultWriterFor(ConflictKind kind)
{
    switch (kind) {
    case ConflictKind::task:
        return &writeResult<db::IndependentTasksCompanion>;
    case ConflictKind::plan:
        return &writeResult<db::PlanInfosCompanion>;
    case ConflictKind::catg:
        return &writeResult<db::PlanCategoriesCompanion>;
    case ConflictKind::progress:
        return &writeResult<db::TaskProgressSituationsCompanion>;
    case ConflictKind::clipping:
        return &writeResult<db::ClippingItemsCompanion>;
    case ConflictKind::planPack:
        return &writeResult<db::PlanPackagesCompanion>;
    }
    throw ArgumentError(QStringLiteral("Unsupported entity type"));
}

} // namespace zmk::sync
