#pragma once

// The clipping store: reads and writes the clippings (clipping_items) and their categories
// (clipping_categories) as the records of clipping.h.
//
// Everything that touches clippings shares the two repositories of its database (`of`). Every
// write except the hard delete also stamps the row as changed on this device (updated_at now,
// sync_status pending, last_modified_by empty), so that sync sends it. Calls are synchronous on
// the database's thread; a write of several rows runs in one transaction and leaves nothing
// changed when it fails. Database failures reach the caller as they are.
//
// A category argument of none (or the zero id) means the uncategorised clippings (category_id
// NULL). Clippings are ordered by seq ascending within their category, categories by seq.

#include "clipping/clipping.h"
#include "database/app_database.h"
#include "database/row_records.h"
#include "platform/stream.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <optional>

namespace zmk {

// The number of clippings not deleted per category; the key none counts the uncategorised ones.
using ClippingCounts = QMap<std::optional<Uuid>, qint64>;

// A clipping of a stored row: processed_status by exact name (else unprocessed); info read
// leniently (anything unreadable is the empty info); the times as local date-times.
Clipping clippingFromRow(const db::ClippingItem &row);
// The columns of a clipping's own values (content, number, used, category, processed status by name, info as
// JSON text, seq, deleted) and its enable-sync flag; no uuid, times or sync state.
db::ClippingItemsCompanion clippingRowValues(const Clipping &clipping);
// A category of a stored row: rules through parseStringList; itemCount 0.
ClippingCatg clippingCatgFromRow(const db::ClippingCategory &row);

// The clippings of one category, read once or watched.
class ClippingSelection
{
public:
    ClippingSelection(db::AppDatabase &db, db::Where where) : m_db(&db), m_where(std::move(where)) {}

    QList<Clipping> get() const;
    // Emits the list at once and again after every committed change of clipping_items.
    Stream<QList<Clipping>> watch(db::WatchMode mode = db::WatchMode::EveryResult) const;

private:
    db::AppDatabase *m_db;
    db::Where m_where;
};

class ClippingRepository
{
public:
    explicit ClippingRepository(db::AppDatabase &db) : m_db(db) {}
    // The repository of `db`, made on first use.
    static ClippingRepository &of(db::AppDatabase &db);

    // --- reading ---

    // The clippings of the category, without deleted ones unless asked, by seq.
    ClippingSelection selectClippings(const std::optional<Uuid> &category, bool includeDeleted = false) const;
    // The category's clippings that are not deleted, by seq.
    QList<Clipping> listClippings(const std::optional<Uuid> &category) const;
    // The clipping with that uuid, deleted or not.
    std::optional<Clipping> findByUuid(const Uuid &uuid) const;
    // The clipping at `position` (from 0) among the category's clippings that are not deleted,
    // by seq; none past the end or below 0.
    std::optional<Clipping> clippingAt(const std::optional<Uuid> &category, qint64 position) const;
    // The number of the category's clippings that are not deleted.
    qint64 countOfCategory(const std::optional<Uuid> &category) const;
    // The counts of every category that has clippings not deleted, live.
    Stream<ClippingCounts> watchItemCounts() const;
    // Whether a clipping of the category that is not deleted has exactly this content.
    bool hasClippingWithContent(const QString &content, const std::optional<Uuid> &category) const;
    // The contents of the category's clippings that are not deleted.
    QSet<QString> contentsOfCategory(const std::optional<Uuid> &category) const;
    // The largest seq of the category's clippings, deleted ones included; 0 when there are none.
    qint64 maxSeq(const std::optional<Uuid> &category) const;
    // The next clipping for the title fetch: not deleted; unprocessed (or failed, when
    // `retryFailed`); last changed on this device; uncategorised or of a category that takes part
    // in the fetch; of `category` when `restrictToCategory`; not among `skip`. Newest first.
    std::optional<Clipping> nextUnprocessed(const std::optional<Uuid> &category, const QSet<Uuid> &skip,
                                            bool retryFailed, bool restrictToCategory) const;

    // --- writing ---

    // Inserts one row as the clipping says (its own uuid, or a new random one) and returns the
    // uuid; times, version and sync state take the column defaults.
    Uuid insertClipping(const Clipping &clipping);
    // Inserts the clipping at the end of its category: seq after the largest one of the category,
    // deleted clippings included (seq.h's rule for the end of a list).
    Uuid insertAtEnd(const Clipping &clipping);
    // Inserts the clippings at the end of their categories in list order, in one transaction;
    // returns their uuids in the same order.
    QList<Uuid> insertClippings(const QList<Clipping> &clippings);
    // Writes the clipping's fields (sync flag, content, number, used, category, processed status,
    // info, seq, deleted) into its row; uuid, created_at and version stay. ArgumentError
    // "Cannot update an unsaved clipping" without a uuid.
    void updateClipping(const Clipping &clipping);
    // Gives one clipping a new seq.
    void setSeq(const Uuid &uuid, qint64 seq);
    // Gives each clipping, in list order, the value at the same position as its seq, in one
    // transaction. ArgumentError before anything is written when the counts differ or a clipping
    // has no uuid.
    void renumber(const QList<Clipping> &clippings, const QList<qint64> &seqValues);
    // Gives the clippings of the category (deleted ones too when asked), in their order, fresh evenly spaced
    // numbers (spreadSeqs with jitter 32), in one transaction; nothing for an empty list.
    void renumber(const std::optional<Uuid> &category, bool includeDeleted);
    // Records the outcome of a title fetch.
    void setProcessed(const Uuid &uuid, ProcessedStatus status, const ClippingTitleInfo &info);
    void moveToTrash(const Uuid &uuid);
    void restore(const Uuid &uuid);
    // Deletes the row itself.
    void deleteForever(const Uuid &uuid);
    // Moves every clipping of the category that is not deleted to the trash.
    void trashByFilter(const std::optional<Uuid> &category);

private:
    void setDeleted(const Uuid &uuid, bool deleted);

    db::AppDatabase &m_db;
};

class ClippingCatgRepository
{
public:
    explicit ClippingCatgRepository(db::AppDatabase &db) : m_db(db) {}
    // The repository of `db`, made on first use.
    static ClippingCatgRepository &of(db::AppDatabase &db);
    db::AppDatabase &database() const { return m_db; }

    // The category with that uuid, deleted or not.
    std::optional<ClippingCatg> findByUuid(const Uuid &uuid) const;
    // The categories that are not deleted, by seq.
    QList<ClippingCatg> listCatgs() const;
    // The same list, live.
    Stream<QList<ClippingCatg>> watchCatgs(db::WatchMode mode = db::WatchMode::EveryResult) const;
    // The seq of a new category: the largest seq of the categories not deleted plus 1 (1 when
    // there are none).
    qint64 nextSeq() const;

    // Inserts the category as it says (its own uuid, or a new random version 4 one; the sync flag
    // from its sync record) and returns the uuid; times, version and sync state take the column
    // defaults.
    Uuid insertCatg(const ClippingCatg &category);
    // Writes name, rules, dedup, should_process, seq and deleted into its row; the sync flag
    // stays. ArgumentError "Cannot update an unsaved clipping category" without a uuid.
    void updateCatg(const ClippingCatg &category);
    // In one transaction: the category's clippings (deleted ones too) become uncategorised, then
    // the category is marked deleted; its row stays.
    void deleteCatg(const Uuid &uuid);

private:
    db::AppDatabase &m_db;
};

// Stores an edited category: one without uuid is new and inserted after the live categories
// (nextSeq), one with a uuid is updated. Returns its uuid.
Uuid saveClippingCatg(ClippingCatgRepository &repository, const ClippingCatg &category);

// The category a new clipping with this text is proposed for: the first category (by seq) with a
// rule that is not empty and that the text contains (case-sensitive); none for an empty text.
std::optional<ClippingCatg> findCategoryForText(const ClippingCatgRepository &repository, const QString &text);

// Whether new clippings of the category are de-duplicated: always for no category and for a
// category that is not found, else the category's flag.
bool isCatgDedup(const ClippingCatgRepository &repository, const std::optional<Uuid> &category);

// The categories as the clipping pages list them: first, when there are uncategorised clippings, an unsaved
// category (ClippingCatg::create: no uuid, name "") counting them; then every category in list order with its count
// (0 without one).
QList<ClippingCatg> withItemCounts(const QList<ClippingCatg> &categories, const ClippingCounts &counts);

// The live categories with their counts: a new list whenever the categories or the clippings change, once both
// have been read.
Stream<QList<ClippingCatg>> watchCatgsWithItemCounts(db::AppDatabase &db);

} // namespace zmk
