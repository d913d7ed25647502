/*
 * Turns clippings and their categories into table rows and back, and builds the queries and writes
 * around them. Reads combine small Where builders (one category, not deleted) into a condition,
 * and the rows found go through the FromRow functions. Updates fill a companion with just the
 * columns to change, pass it through stamped and pick their rows by condition; inserts skip
 * stamped and settle the uuid. Appending reads the largest seq and inserts in one transaction,
 * since the new number depends on what is stored. The free functions at the end use the
 * repositories to save, match and count categories.
 */
#include "clipping/clipping_store.h"

#include "database/record_rows.h"
#include "database/row_filters.h"
#include "model/json_fields.h"
#include "model/seq.h"

#include <map>

namespace zmk {

using db::AppDatabase;
using db::ClippingCategoriesCompanion;
using db::ClippingCategory;
using db::ClippingItem;
using db::ClippingItemsCompanion;
using db::recordsOf;
using db::uuidIs;
using db::Where;

namespace {

// Ties of seq keep the order in which the rows were written.
const QString bySeq = QStringLiteral("\"seq\", rowid");

// The zero id is no category.
std::optional<Uuid> categoryOrNone(const std::optional<Uuid> &category)
{
    // An empty optional and the zero id have to become one value, because the result serves as a
    // column value, as a map key and to choose the SQL condition.
    if (category && category->isZero())
        return std::nullopt;
    return category;
}

// NULL needs its own condition: in SQL, category_id = NULL is true for no row, so an equality
// would find none of the uncategorised clippings.
Where categoryIs(const std::optional<Uuid> &category)
{
    const std::optional<Uuid> id = categoryOrNone(category);
    return id ? Where::equals(QStringLiteral("category_id"), id->toBytes())
              : Where::isNull(QStringLiteral("category_id"));
}

Where notDeleted()
{
    return Where::equals(QStringLiteral("deleted"), false);
}

// The marks of a change made on this device, which sync sends.
template<typename Values> Values stamped(Values values)
{
    values.updatedAt = db::currentTimeMillis();
    values.syncStatus = SyncStatus::pending;
    // nextUnprocessed compares the column with this same value, so a clipping written through here
    // passes its test for a change made on this device.
    values.lastModifiedBy = QString();
    return values;
}

// The stored form of every field a clipping's own edit may change.
ClippingCategoriesCompanion categoryFields(const ClippingCatg &c)
{
    // Leaves the uuid and the sync flag unset: insertCatg adds both, while updateCatg uses the
    // result as it is and so keeps the stored flag.
    ClippingCategoriesCompanion v;
    v.name = c.name;
    v.rules = dumpJson(textListToJson(c.rules));
    v.dedup = c.dedup;
    v.shouldProcess = c.shouldProcess;
    v.seq = c.seq;
    v.deleted = c.deleted;
    return v;
}

// A missing id and the zero id both lead to a random one, so that no row is inserted under the id
// that elsewhere means no category.
Uuid idOrNew(const std::optional<Uuid> &id)
{
    return id && !id->isZero() ? *id : Uuid::randomV4();
}

// The sync fields of a stored row.
template<typename Row> SyncModel syncOf(const Row &row)
{
    // The values are passed by position, so their order has to match that of SyncModel.
    return SyncModel{row.version, row.syncStatus, row.lastModifiedBy, row.enableSync};
}

// The one integer of a query such as "SELECT MAX(seq) FROM …", 0 when it is NULL.
qint64 integerOf(AppDatabase &db, const QString &select, const Where &where)
{
    // An empty condition must add no WHERE at all, as the keyword with nothing after it is a
    // syntax error.
    const QString sql = where.isEmpty() ? select : select + QStringLiteral(" WHERE ") + where.sql;
    const QList<sql::SqlRow> rows = db.select(sql, where.args);
    // MAX over no rows still returns one row, which holds NULL. Reading it as 0 lets the callers
    // count on from there: for the first category nextSeq gives 0 + 1 = 1.
    return rows.isEmpty() || rows.first().at(0).isNull() ? 0 : rows.first().at(0).toInt64();
}

// The seq of a clipping appended after `last` (0 for an empty category).
qint64 seqAfter(qint64 last)
{
    return seqBetween(last, std::nullopt).seq;
}

// As it does not return, it can stand alone behind a check for a missing uuid, and the code after
// the check may dereference the uuid.
[[noreturn]] void unsavedClipping()
{
    throw ArgumentError(QStringLiteral("Cannot update an unsaved clipping"));
}

} // namespace

ClippingItemsCompanion clippingRowValues(const Clipping &c)
{
    ClippingItemsCompanion v;
    v.enableSync = c.sync.enableSync;
    v.content = c.content;
    v.number = c.number;
    v.used = c.used;
    // The zero id is stored as NULL, so that categoryIs finds the row among the uncategorised
    // ones.
    v.categoryId = categoryOrNone(c.categoryId);
    // The name is also what nextUnprocessed filters by. If an enumerator's name changed, rows
    // stored under the old one would no longer match and would be read back as unprocessed.
    v.processedStatus = enumName(c.processedStatus);
    v.info = c.info.toJsonText();
    v.seq = c.seq;
    v.deleted = c.deleted;
    return v;
}

// --- rows --------------------------------------------------------------------------------------

Clipping clippingFromRow(const ClippingItem &row)
{
    Clipping c;
    c.uuid = row.uuid;
    c.categoryId = row.categoryId;
    c.content = row.content;
    c.number = row.number;
    c.used = row.used;
    c.seq = row.seq;
    c.deleted = row.deleted;
    c.processedStatus = processedStatusFromStored(row.processedStatus);
    c.info = ClippingTitleInfo::from(row.info);
    c.sync = syncOf(row);
    c.createdAt = DateTime::fromEpochMillis(row.createdAt, Zone::local());
    c.updatedAt = DateTime::fromEpochMillis(row.updatedAt, Zone::local());
    return c;
}

ClippingCatg clippingCatgFromRow(const ClippingCategory &row)
{
    ClippingCatg c;
    c.uuid = row.uuid;
    c.name = row.name;
    c.rules = parseStringList(row.rules);
    c.dedup = row.dedup;
    c.shouldProcess = row.shouldProcess;
    c.seq = row.seq;
    c.deleted = row.deleted;
    c.sync = syncOf(row);
    // The count is no column of the table; withItemCounts fills it in from the grouped query of
    // watchItemCounts.
    c.itemCount = 0;
    c.createdAt = DateTime::fromEpochMillis(row.createdAt, Zone::local());
    c.updatedAt = DateTime::fromEpochMillis(row.updatedAt, Zone::local());
    return c;
}

// --- ClippingSelection ---------------------------------------------------------------------------

QList<Clipping> ClippingSelection::get() const
{
    return recordsOf(m_db->selectRows<ClippingItem>(m_where, bySeq), clippingFromRow);
}

Stream<QList<Clipping>> ClippingSelection::watch(db::WatchMode mode) const
{
    // The closure gets its own copy, since the stream can outlive this object, for example a
    // temporary returned by selectClippings. The copy still points to the database, which has to
    // outlive the stream.
    const ClippingSelection self = *this;
    return m_db->watch<QList<Clipping>>(
        {db::clippingItemsTable().name}, [self] { return self.get(); }, mode);
}

// --- ClippingRepository ----------------------------------------------------------------------------

ClippingRepository &ClippingRepository::of(AppDatabase &db)
{
    return db.attached<ClippingRepository>();
}

ClippingSelection ClippingRepository::selectClippings(const std::optional<Uuid> &category, bool includeDeleted) const
{
    // The && between two Where values is an overloaded operator that joins them into one condition
    // with the arguments of both; it does not short-circuit.
    return ClippingSelection(m_db, includeDeleted ? categoryIs(category) : categoryIs(category) && notDeleted());
}

QList<Clipping> ClippingRepository::listClippings(const std::optional<Uuid> &category) const
{
    return selectClippings(category).get();
}

std::optional<Clipping> ClippingRepository::findByUuid(const Uuid &uuid) const
{
    const QList<ClippingItem> rows = m_db.selectRows<ClippingItem>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return clippingFromRow(rows.first());
}

std::optional<Clipping> ClippingRepository::clippingAt(const std::optional<Uuid> &category, qint64 position) const
{
    // SQLite takes a negative OFFSET as 0, so without this check position -1 would return the
    // first clipping.
    if (position < 0)
        return std::nullopt;
    const Where where = categoryIs(category) && notDeleted();
    // The position is bound last because its placeholder follows those of the condition. The order
    // is the same as in listClippings, ties included, so position 2 skips two rows and gives the
    // item at index 2 of that list.
    const QList<sql::SqlRow> rows =
        m_db.select(QStringLiteral("SELECT * FROM \"clipping_items\" WHERE ") + where.sql +
                        QStringLiteral(" ORDER BY ") + bySeq + QStringLiteral(" LIMIT 1 OFFSET ?"),
                    where.args + QList<sql::SqlValue>{position});
    if (rows.isEmpty())
        return std::nullopt;
    return clippingFromRow(m_db.clippingItems().map(rows.first()));
}

qint64 ClippingRepository::countOfCategory(const std::optional<Uuid> &category) const
{
    return integerOf(m_db, QStringLiteral("SELECT COUNT(*) FROM \"clipping_items\""),
                     categoryIs(category) && notDeleted());
}

Stream<ClippingCounts> ClippingRepository::watchItemCounts() const
{
    AppDatabase *db = &m_db;
    return m_db.watch<ClippingCounts>({db::clippingItemsTable().name}, [db] {
        ClippingCounts counts;
        // GROUP BY puts all NULL ids into one group, which becomes the key none. A category
        // without live clippings has no row and so no key, and readers have to supply the 0
        // themselves. Two live clippings in A, one uncategorised and only trashed ones in B give
        // A: 2 and none: 1.
        const QList<sql::SqlRow> rows = db->select(QStringLiteral(
            "SELECT category_id, COUNT(*) AS n FROM \"clipping_items\" WHERE deleted = 0 GROUP BY category_id"));
        for (const sql::SqlRow &row : rows) {
            const sql::SqlValue id = row.value(QStringLiteral("category_id"));
            counts.insert(id.isNull() ? std::nullopt : std::optional<Uuid>(db::uuidFromStored(id.toBlob())),
                          row.read<std::optional<qint64>>(QStringLiteral("n")).value_or(0));
        }
        return counts;
    });
}

bool ClippingRepository::hasClippingWithContent(const QString &content, const std::optional<Uuid> &category) const
{
    const Where where = Where::equals(QStringLiteral("content"), content) && categoryIs(category) && notDeleted();
    // Only existence matters, so the query selects a constant and stops at the first match.
    return !m_db.select(QStringLiteral("SELECT 1 FROM \"clipping_items\" WHERE ") + where.sql +
                            QStringLiteral(" LIMIT 1"),
                        where.args)
                .isEmpty();
}

QSet<QString> ClippingRepository::contentsOfCategory(const std::optional<Uuid> &category) const
{
    const Where where = categoryIs(category) && notDeleted();
    // Equal contents collapse in the set, so its size can be below countOfCategory: the contents
    // a, a, b count as 3 but give 2 entries.
    QSet<QString> out;
    for (const sql::SqlRow &row :
         m_db.select(QStringLiteral("SELECT content FROM \"clipping_items\" WHERE ") + where.sql, where.args))
        out.insert(row.read<QString>(QStringLiteral("content")));
    return out;
}

qint64 ClippingRepository::maxSeq(const std::optional<Uuid> &category) const
{
    // Without a deleted filter, a new clipping cannot be given a number that one in the trash
    // still holds and would bring back when restored.
    return integerOf(m_db, QStringLiteral("SELECT MAX(seq) FROM \"clipping_items\""), categoryIs(category));
}

std::optional<Clipping> ClippingRepository::nextUnprocessed(const std::optional<Uuid> &category, const QSet<Uuid> &skip,
                                                            bool retryFailed, bool restrictToCategory) const
{
    // Both joined tables have columns such as uuid, seq and deleted. The alias keeps the
    // clipping's own apart in the SELECT, and map needs the same alias below to find them.
    const db::Table<ClippingItem> items = m_db.clippingItems().withAlias(QStringLiteral("c"));
    // The LEFT JOIN keeps uncategorised clippings, which the IS NULL test then lets through. A
    // clipping whose category row does not exist fails both halves of that test, because NULL = 1
    // is not true, and is left out.
    QString sql = QStringLiteral("SELECT ") + items.selectColumns() +
                  QStringLiteral(" FROM \"clipping_items\" AS \"c\" LEFT JOIN \"clipping_categories\" AS \"g\" "
                                 "ON \"g\".\"uuid\" = \"c\".\"category_id\" "
                                 "WHERE \"c\".\"deleted\" = 0 AND \"c\".\"last_modified_by\" = ? "
                                 "AND (\"c\".\"category_id\" IS NULL OR \"g\".\"should_process\" = 1)");
    // Arguments have to be added in the order in which their placeholders enter the text; this
    // first one belongs to last_modified_by. With retryFailed, a category and two skipped ids
    // there are 1 + 2 + 1 + 2 = 6.
    QList<sql::SqlValue> args{QString()};
    if (retryFailed) {
        sql += QStringLiteral(" AND \"c\".\"processed_status\" IN (?, ?)");
        args << enumName(ProcessedStatus::unprocessed) << enumName(ProcessedStatus::failed);
    } else {
        sql += QStringLiteral(" AND \"c\".\"processed_status\" = ?");
        args << enumName(ProcessedStatus::unprocessed);
    }
    // Without restrictToCategory the category argument is ignored; with it, none means just the
    // uncategorised clippings, not all of them.
    if (restrictToCategory) {
        if (const std::optional<Uuid> id = categoryOrNone(category)) {
            sql += QStringLiteral(" AND \"c\".\"category_id\" = ?");
            args << id->toBytes();
        } else {
            sql += QStringLiteral(" AND \"c\".\"category_id\" IS NULL");
        }
    }
    if (!skip.isEmpty()) {
        // One placeholder per id: three skipped clippings give NOT IN (?, ?, ?).
        QStringList marks;
        for (const Uuid &id : skip) {
            marks << QStringLiteral("?");
            args << id.toBytes();
        }
        sql += QStringLiteral(" AND \"c\".\"uuid\" NOT IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Clippings created in the same millisecond are told apart by rowid, so the choice stays the
    // same from call to call.
    sql += QStringLiteral(" ORDER BY \"c\".\"created_at\" DESC, \"c\".rowid DESC LIMIT 1");
    const QList<sql::SqlRow> rows = m_db.select(sql, args);
    if (rows.isEmpty())
        return std::nullopt;
    return clippingFromRow(items.map(rows.first(), items.aliasedName()));
}

Uuid ClippingRepository::insertClipping(const Clipping &clipping)
{
    // The seq is written as the clipping carries it; insertAtEnd and insertClippings replace it
    // before they call this.
    const Uuid uuid = idOrNew(clipping.uuid);
    ClippingItemsCompanion values = clippingRowValues(clipping);
    values.uuid = uuid;
    m_db.insert(values);
    return uuid;
}

Uuid ClippingRepository::insertAtEnd(const Clipping &clipping)
{
    // One transaction, so that no other writer appends between the read and the insert.
    return m_db.transaction([&] {
        // The seq is set on a copy, so one the caller had put in the clipping is ignored and the
        // caller's object does not change.
        return insertClipping(clipping.copyWith([&](Clipping &c) { c.seq = seqAfter(maxSeq(c.categoryId)); }));
    });
}

QList<Uuid> ClippingRepository::insertClippings(const QList<Clipping> &clippings)
{
    if (clippings.isEmpty())
        return {};
    return m_db.transaction([&] {
        // The last seq handed out per category, so that a batch continues its own numbering.
        std::map<std::optional<Uuid>, qint64> last;
        QList<Uuid> out;
        out.reserve(clippings.size());
        for (const Clipping &clipping : clippings) {
            // Normalised before the lookup, so that clippings with the zero id and with none share
            // one numbering.
            const std::optional<Uuid> category = categoryOrNone(clipping.categoryId);
            auto it = last.find(category);
            // The table is asked for its largest seq just when a category first appears in the
            // batch. For clippings of A, B, A the third continues from the number given to the
            // first, whatever B received.
            if (it == last.end())
                it = last.emplace(category, maxSeq(category)).first;
            it->second = seqAfter(it->second);
            const qint64 seq = it->second;
            out << insertClipping(clipping.copyWith([seq](Clipping &c) { c.seq = seq; }));
        }
        return out;
    });
}

void ClippingRepository::updateClipping(const Clipping &clipping)
{
    if (!clipping.uuid)
        unsavedClipping();
    // Writes all of the clipping's own fields, so the object should be based on the current row;
    // setSeq, setProcessed and setDeleted touch just their own columns.
    m_db.update(stamped(clippingRowValues(clipping)), uuidIs(*clipping.uuid));
}

void ClippingRepository::setSeq(const Uuid &uuid, qint64 seq)
{
    // Fields left unset stay out of the UPDATE, so content, category and the rest keep their
    // stored values.
    ClippingItemsCompanion values;
    values.seq = seq;
    m_db.update(stamped(values), uuidIs(uuid));
}

void ClippingRepository::renumber(const QList<Clipping> &clippings, const QList<qint64> &seqValues)
{
    // The first arg call fills both places of %1 and the second fills %2: three clippings with two
    // numbers read "Renumbering 3 clippings needs 3 order numbers, got 2".
    if (clippings.size() != seqValues.size())
        throw ArgumentError(QStringLiteral("Renumbering %1 clippings needs %1 order numbers, got %2")
                                .arg(clippings.size())
                                .arg(seqValues.size()));
    for (const Clipping &c : clippings)
        if (!c.uuid)
            unsavedClipping();
    m_db.transaction([&] {
        // Every clipping is stamped through setSeq, even when its number stays the same, so the
        // whole list goes to sync.
        for (qsizetype i = 0; i < clippings.size(); ++i)
            setSeq(*clippings[i].uuid, seqValues[i]);
    });
}

void ClippingRepository::renumber(const std::optional<Uuid> &category, bool includeDeleted)
{
    // The list is read inside the transaction, so that it still matches the table when the numbers
    // are written. The other overload opens a transaction of its own within this one, so
    // transaction has to accept nested calls.
    m_db.transaction([&] {
        const QList<Clipping> clippings = selectClippings(category, includeDeleted).get();
        // When deleted clippings are not included they keep their old numbers, so their places
        // among the renumbered ones can shift.
        if (!clippings.isEmpty())
            renumber(clippings, spreadSeqs(clippings.size(), {.jitter = 32}));
    });
}

void ClippingRepository::setProcessed(const Uuid &uuid, ProcessedStatus status, const ClippingTitleInfo &info)
{
    // Status and info go into one UPDATE, so no reader sees the new status beside the old info.
    ClippingItemsCompanion values;
    values.processedStatus = enumName(status);
    values.info = info.toJsonText();
    m_db.update(stamped(values), uuidIs(uuid));
}

void ClippingRepository::setDeleted(const Uuid &uuid, bool deleted)
{
    // The seq and the category stay, so a restored clipping returns to its old place, unless its
    // category was deleted meanwhile and deleteCatg has made it uncategorised.
    ClippingItemsCompanion values;
    values.deleted = deleted;
    m_db.update(stamped(values), uuidIs(uuid));
}

void ClippingRepository::moveToTrash(const Uuid &uuid)
{
    setDeleted(uuid, true);
}

void ClippingRepository::restore(const Uuid &uuid)
{
    setDeleted(uuid, false);
}

void ClippingRepository::deleteForever(const Uuid &uuid)
{
    m_db.deleteWhere<ClippingItem>(uuidIs(uuid));
}

void ClippingRepository::trashByFilter(const std::optional<Uuid> &category)
{
    ClippingItemsCompanion values;
    values.deleted = true;
    // notDeleted keeps clippings already in the trash from being stamped again, which would give
    // them a new updated_at and send them to sync without a change.
    m_db.update(stamped(values), categoryIs(category) && notDeleted());
}

// --- ClippingCatgRepository --------------------------------------------------------------------

ClippingCatgRepository &ClippingCatgRepository::of(AppDatabase &db)
{
    return db.attached<ClippingCatgRepository>();
}

std::optional<ClippingCatg> ClippingCatgRepository::findByUuid(const Uuid &uuid) const
{
    const QList<ClippingCategory> rows = m_db.selectRows<ClippingCategory>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return clippingCatgFromRow(rows.first());
}

QList<ClippingCatg> ClippingCatgRepository::listCatgs() const
{
    return recordsOf(m_db.selectRows<ClippingCategory>(notDeleted(), bySeq), clippingCatgFromRow);
}

Stream<QList<ClippingCatg>> ClippingCatgRepository::watchCatgs(db::WatchMode mode) const
{
    // Unlike ClippingSelection::watch this captures the repository itself, not a copy, so the
    // repository has to outlive the stream.
    const ClippingCatgRepository *self = this;
    return m_db.watch<QList<ClippingCatg>>(
        {db::clippingCategoriesTable().name}, [self] { return self->listCatgs(); }, mode);
}

qint64 ClippingCatgRepository::nextSeq() const
{
    // Deleted categories do not count, so a number one of them holds can be given out again: live
    // ones at 1 and 2 and a deleted one at 5 give 3.
    return integerOf(m_db, QStringLiteral("SELECT MAX(seq) FROM \"clipping_categories\""), notDeleted()) + 1;
}

Uuid ClippingCatgRepository::insertCatg(const ClippingCatg &category)
{
    const Uuid uuid = idOrNew(category.uuid);
    ClippingCategoriesCompanion values = categoryFields(category);
    values.uuid = uuid;
    values.enableSync = category.sync.enableSync;
    m_db.insert(values);
    return uuid;
}

void ClippingCatgRepository::updateCatg(const ClippingCatg &category)
{
    if (!category.uuid)
        throw ArgumentError(QStringLiteral("Cannot update an unsaved clipping category"));
    m_db.update(stamped(categoryFields(category)), uuidIs(*category.uuid));
}

void ClippingCatgRepository::deleteCatg(const Uuid &uuid)
{
    m_db.transaction([&] {
        ClippingItemsCompanion items;
        // An optional that is none is still a set value: it writes NULL into category_id, whereas
        // an untouched field would leave the column as it is.
        items.categoryId = std::optional<Uuid>();
        // With no deleted filter, clippings in the trash are detached too, so restoring one later
        // does not put it into a category that is no longer listed.
        m_db.update(stamped(items), categoryIs(uuid));
        ClippingCategoriesCompanion category;
        category.deleted = true;
        m_db.update(stamped(category), uuidIs(uuid));
    });
}

// --- over both -------------------------------------------------------------------------------------

Uuid saveClippingCatg(ClippingCatgRepository &repository, const ClippingCatg &category)
{
    // The zero id counts as new, like a missing one. The passed category is not changed, so a
    // caller that saves a new one again has to use the returned uuid, or a second category is
    // inserted.
    if (category.uuid && !category.uuid->isZero()) {
        repository.updateCatg(category);
        return *category.uuid;
    }
    // One transaction, so that no other writer takes the same seq between the read and the insert.
    return repository.database().transaction([&] {
        return repository.insertCatg(category.copyWith([&](ClippingCatg &c) { c.seq = repository.nextSeq(); }));
    });
}

std::optional<ClippingCatg> findCategoryForText(const ClippingCatgRepository &repository, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The order of the categories decides, not the length of the match: if the first has the rule
    // "http" and the second "https", a text with "https" goes to the first.
    for (const ClippingCatg &category : repository.listCatgs()) {
        for (const QString &ruleText : category.rules) {
            const CategoryRule rule{ruleText, category};
            // An empty string is contained in every text, so without the first test a blank rule
            // would claim everything.
            if (!rule.contain.isEmpty() && text.contains(rule.contain, Qt::CaseSensitive))
                return rule.category;
        }
    }
    return std::nullopt;
}

bool isCatgDedup(const ClippingCatgRepository &repository, const std::optional<Uuid> &category)
{
    const std::optional<Uuid> id = categoryOrNone(category);
    if (!id)
        return true;
    // findByUuid also returns deleted categories, so one in that state still answers with its own
    // flag.
    const std::optional<ClippingCatg> found = repository.findByUuid(*id);
    return found ? found->dedup : true;
}

QList<ClippingCatg> withItemCounts(const QList<ClippingCatg> &categories, const ClippingCounts &counts)
{
    QList<ClippingCatg> out;
    out.reserve(categories.size() + 1);
    // With 3 uncategorised clippings, 2 in A and none in B, the result is the unnamed entry with
    // 3, then A with 2 and B with 0.
    const qint64 uncategorised = counts.value(std::nullopt, 0);
    if (uncategorised > 0)
        out.append(ClippingCatg::create(QString(), true, true, uncategorised));
    for (const ClippingCatg &category : categories) {
        // A category without a uuid must not be looked up, since its key would be none and it
        // would show the count of the uncategorised clippings.
        const qint64 count = category.uuid ? counts.value(category.uuid, 0) : 0;
        out.append(category.copyWith([count](ClippingCatg &c) { c.itemCount = count; }));
    }
    return out;
}

Stream<QList<ClippingCatg>> watchCatgsWithItemCounts(db::AppDatabase &db)
{
    // Each of the two streams watches one table, so a change to the clippings is joined with the
    // categories last read, and the other way round.
    return latestOfTwo(ClippingCatgRepository::of(db).watchCatgs(), ClippingRepository::of(db).watchItemCounts(),
                       &withItemCounts);
}

} // namespace zmk
