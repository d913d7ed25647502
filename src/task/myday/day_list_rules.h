#pragma once

// The decisions of the day view's list that do not need a screen: which items go to the banner box and which
// are rows, whether the rows stand on the timeline, what the first view of a day scrolls to, how a failed list
// is told, and the writes behind a dragged row and the bulk delete of selected items.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/search_model.h"
#include "model/seq.h"
#include "plan/task_wrapper.h"
#include "settings/settings_model.h"
#include "task/day_tasks.h"

#include <QList>
#include <QSet>
#include <exception>
#include <functional>
#include <optional>

namespace zmk {

// The nominal height of a row, which the first-view scroll counts in.
inline constexpr int kDayRowHeight = 88;
// The first-view scroll of today leaves at least this many items below the done ones it passes.
inline constexpr int kDayRowsKeptBelow = 8;

// One day's items as the list lays them out.
struct DayListLayout
{
    // The items whose style shows them in the banner box, in list order.
    QList<TaskWrapper> banner;
    // Every other item, hidden ones included, in list order.
    QList<TaskWrapper> regular;
    // The regular items that are rows (the hidden ones left out unless the filter shows them), by their index
    // in `regular`.
    QList<qsizetype> rows;
    // The rows stand on the timeline, whose marks are those of `regular` (hidden items included).
    bool timeline = false;
    // A query narrows the list: a plain list without dragging.
    bool plainList = false;
    // The active-filter bar stands above the rows.
    bool filterBar = false;

    // The layout of the normal mode. `dated`: a day is shown (not the undated tasks).
    static DayListLayout of(const QList<TaskWrapper> &items, const SearchModel &filter, const SettingsModel &settings,
                            bool dated);
    // The layout of the selection mode: every item a row, banner and hidden ones included, no timeline.
    static DayListLayout forSelection(const QList<TaskWrapper> &items);

    // The visible regular items (the rows' items), in order.
    QList<TaskWrapper> rowItems() const;
    // The ordering number the top of the rows starts from: the last banner item's, 0 without one.
    qint64 reorderStart() const;
    // Every item of the banner box is a plan proposal.
    bool bannerProposalsOnly() const;
};

// Where a day's first view scrolls to.
struct FirstViewScroll
{
    enum class Kind { none, end, offset };
    Kind kind = Kind::none;
    double offset = 0;
    // The first-view flag is cleared (every day kind but a future day, which waits until a day is shown).
    bool clearsFlag = false;
    friend bool operator==(const FirstViewScroll &, const FirstViewScroll &) = default;
};

// Today passes the leading done items (at most the count of items minus 8) and opens (n - 1) rows down less half
// a row; a past day opens at its end; a future day leaves the flag for later; the undated list does nothing.
FirstViewScroll firstViewScroll(DayKind kind, const QList<TaskWrapper> &regular);

// How a failed list is told.
enum class DayListErrorKind { timeout, network, other };
struct DayListError
{
    DayListErrorKind kind = DayListErrorKind::other;
    // The error's own text (for `other`).
    QString text;
};
// An inference request that ran out of time is a time-out, one that failed on the network otherwise a network
// failure (isNetworkError); every other failure, a cancelled request or a reply too large among them, is told with
// its own text.
DayListError classifyDayListError(const std::exception_ptr &error);

// The place of a dragged row: the row at `from` of `items` dropped so that it ends at `to`; `start` is the lower
// bound at the top.
SeqPosition reorderSeq(const QList<TaskWrapper> &items, qsizetype from, qsizetype to, qint64 start);

// Renumbers the items of a day (none: the undated items) in a zone.
using RenumberDay = std::function<void(const std::optional<DateTime> &day, const std::optional<QString> &zone)>;

// Stores the new place of a dragged day item: its order number, a plan proposal marked changed, and the item's
// day renumbered when the numbers ran out. Nothing for indexes outside the list or a row dropped where it was.
// `items` is read before the first write only: the write makes the day's list arrive anew, so the caller may pass
// a list that the write replaces.
void reorderDayItem(db::AppDatabase &db, const QList<TaskWrapper> &items, qsizetype from, qsizetype to,
                    const std::optional<QString> &zone, qint64 start, const RenumberDay &renumber);

// Deletes the selected day items with their direct sub-items: in one transaction, each stored task of the set
// is handed to `beforeDelete` (its progress change and its reminder) and the tasks are marked deleted; then the
// potential tasks of the set. Ids that match nothing are passed over.
void deleteDayItems(db::AppDatabase &db, const QSet<Uuid> &uuids, const std::function<void(const Task &)> &beforeDelete);

} // namespace zmk
