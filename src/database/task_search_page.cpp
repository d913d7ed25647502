/*
 * Builds and runs the query behind one page of the task search. searchTaskPage joins the filter's
 * conditions with the position after the cursor, reads rows in sort order and turns them into
 * tasks, repeating from a moved cursor while unreadable rows leave the page short.
 */
#include "database/task_search_page.h"

#include "database/app_database.h"
#include "database/query.h"
#include "database/record_rows.h"
#include "database/row_mapping.h"

namespace zmk::db {

namespace {

using sql::SqlValue;

// The tags of a task are stored joined by ","; a whole tag is one of the pieces.
Where hasWholeTag(const QString &tag)
{
    // Commas around both sides let the ends of the list match like its middle: for the tag "b",
    // ",a,b," contains ",b," while ",bc," does not.
    return {QStringLiteral("(',' || \"tags_joined\" || ',') LIKE ? ESCAPE '\\'"),
            {QStringLiteral("%,") + escapeLikePattern(tag) + QStringLiteral(",%")}};
}

Where afterCursor(const SearchCursor &cursor)
{
    // Mirrors the ORDER BY of the page query and must change with it. After a cursor with start
    // 100 and seq 2, a row at 90 passes, one at 100 with seq 3 passes, and one at 100 with seq 2
    // needs a greater uuid.
    return {QStringLiteral("(\"start_at_utc\" < ? OR (\"start_at_utc\" = ? AND (\"seq\" > ? OR (\"seq\" = ? AND "
                           "\"uuid\" > ?))))"),
            {cursor.startAtUtc, cursor.startAtUtc, cursor.seq, cursor.seq, cursor.uuid.toBytes()}};
}

Where searchConditions(const SearchModel &filter)
{
    Where where;
    // An all-zero id counts as no filter, like an absent one.
    if (filter.planPk && !filter.planPk->isZero())
        where = where && Where::equals(QStringLiteral("plan_pk"), filter.planPk->toBytes());
    if (filter.pgrId && !filter.pgrId->isZero())
        where = where && Where::equals(QStringLiteral("progress_id"), filter.pgrId->toBytes());
    if (!filter.includeChildren)
        where = where && Where::isNull(QStringLiteral("parent_id"));
    if (!filter.includeDeleted)
        where = where && Where::equals(QStringLiteral("deleted"), false);
    if (filter.keyword) {
        const QString keyword = filter.keyword->trimmed();
        if (!keyword.isEmpty())
            where = where && Where::contains(QStringLiteral("content"), keyword);
    }
    if (filter.tags)
        for (const QString &tag : *filter.tags)
            where = where && hasWholeTag(tag);
    return where;
}

} // namespace

QList<TaskSearchRow> searchTaskPage(AppDatabase &db, const std::optional<SearchCursor> &after,
                                    const SearchModel &filter, int limit)
{
    QList<TaskSearchRow> out;
    std::optional<SearchCursor> from = after;
    // A stored row that does not read is left out; the page is filled up from the rows after it, so that a full
    // page still means that more may follow.
    while (out.size() < limit) {
        Where where = searchConditions(filter);
        if (from)
            where = where && afterCursor(*from);
        QString sql = QStringLiteral("SELECT * FROM \"independent_tasks\"");
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.sql;
        sql += QStringLiteral(" ORDER BY \"start_at_utc\" DESC, \"seq\" ASC, \"uuid\" ASC LIMIT ?");
        QList<SqlValue> args = where.args;
        // With a limit of 20 and 3 of the first 20 rows unreadable, the second round asks for 3.
        const qint64 wanted = limit - out.size();
        args << wanted;

        const QList<sql::SqlRow> rows = db.select(sql, args);
        for (const sql::SqlRow &row : rows) {
            const IndependentTask stored = readRow<IndependentTask>(row);
            // Moved before the row is judged, so that the next round starts after an unreadable
            // row too.
            from = SearchCursor{stored.startAtUtc, stored.seq, stored.uuid};
            if (std::optional<Task> task = readableTaskFromRow(db, stored))
                out << TaskSearchRow{std::move(*task), stored.startAtUtc};
        }
        // Fewer rows than asked means that the matches are used up.
        if (rows.size() < wanted)
            break;
    }
    return out;
}

} // namespace zmk::db
