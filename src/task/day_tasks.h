#pragma once

// The items of one day, as a list read once and as live streams: the stored tasks of the day, the tasks the plans
// propose for a future day, and, for today, the stored tasks after the day's generation. Which of them a day shows
// follows its kind, decided against the calendar today of the settings (settings/today.h): undated (no date at
// all), past, today or future.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/search_model.h"
#include "plan/task_wrapper.h"
#include "platform/stream.h"
#include "settings/settings_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <optional>

namespace zmk {

// ---- The live day queries -----------------------------------------------------------------------------------------

// The tasks below a task that are not deleted and have an order row, by its seq, each with that seq; live.
Stream<QList<TaskWrapper>> watchSubTasks(db::AppDatabase &db, const Uuid &parent);

// The proposals of a day (potential tasks by the day rule), each with its order row and its plan, by the order's
// seq; deleted and abandoned ones only when asked. A proposal without an order row or without its plan is not
// listed. Live: read again after every change of the potential tasks, the order rows or the plans.
Stream<QList<TaskWrapper>> watchDayPTasks(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone,
                                          bool includeDeleted);
// The proposals below a proposal that are neither deleted nor abandoned and have an order row, by its seq; live.
Stream<QList<TaskWrapper>> watchSubPTasks(db::AppDatabase &db, const Uuid &parent);

// Whether the day's plan tasks wait for their generation: true while the day has no day record (by its date text,
// without zone) or its record's plan_is_updated is not set. Emits only when the answer changes.
Stream<bool> watchDayNotGenerated(db::AppDatabase &db, const DateTime &date);
// Whether no potential task belongs to the day (the day rule; deleted and abandoned ones count). Emits only when the
// answer changes.
Stream<bool> watchDayWithoutPTasks(db::AppDatabase &db, const DateTime &date, const std::optional<QString> &zone);

// ---- The day source ---------------------------------------------------------------------------------------------

// Where the day lists come from.
struct DayItemSources
{
    // The stored tasks of a day, or the undated ones (no date and no instant) for none, each with the seq of its
    // order row (its own without one), by that order; deleted ones only when asked (TaskRepository::watchDayTasks).
    // Live.
    std::function<Stream<QList<TaskWrapper>>(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                             bool includeDeleted)>
        storedTasks;
    // The proposals of a future day (watchDayPTasks). Live.
    std::function<Stream<QList<TaskWrapper>>(const DateTime &date, const std::optional<QString> &zone,
                                             bool includeDeleted)>
        proposals;

    // The two queries on a database.
    static DayItemSources of(db::AppDatabase &db);
};

// Turns the day's plan proposals into stored tasks when that is due; awaited before today's list is read. Its
// failure fails the list.
using DayGeneration = std::function<QCoro::Task<void>(DateTime date)>;

enum class DayKind { undated, past, today, future };

// The kind of a day: undated without a date; else its calendar date (in its own zone) compared with the calendar
// today of the settings at `now`.
DayKind dayKindOf(const std::optional<DateTime> &date, const SettingsModel &settings, const DateTime &now);

// The stored items followed by the proposals, by seq (equal numbers keep that order).
QList<TaskWrapper> mergeBySeq(const QList<TaskWrapper> &stored, const QList<TaskWrapper> &proposals);

// A future day's list: the stored tasks and the proposals, combined by their latest lists (nothing until each has
// given one) and merged by seq.
Stream<QList<TaskWrapper>> watchFutureDay(const DayItemSources &sources, const DateTime &date,
                                          const std::optional<QString> &zone, bool includeDeleted);

// Reads the day lists for one use (a provider's build, an export). It holds copies of what it was given, and the
// streams it returns hold their own, so it may go as soon as they are made. Without a generation it never
// generates a day.
class DayTasksService
{
public:
    DayTasksService(db::AppDatabase &db, SettingsModel settings, DayGeneration generation = {});
    DayTasksService(DayItemSources sources, SettingsModel settings, DayGeneration generation = {});

    const SettingsModel &settings() const { return m_settings; }

    // The day's list, live: the undated stored tasks without a date; today's stored tasks after the generation;
    // a past day's stored tasks; a future day's stored tasks with its proposals. Deleted items only when the
    // filter includes them (no filter: the default one). Each list is nested, given inferred times (not the undated
    // one), narrowed by the filter and refreshed (task/day_list.h).
    Stream<QList<TaskWrapper>> watchDay(const std::optional<DateTime> &date,
                                        const std::optional<SearchModel> &filter = std::nullopt) const;
    // Today's stored tasks, once the generation (when there is one) has ended; its failure is the stream's error.
    Stream<QList<TaskWrapper>> watchToday(const DateTime &date, bool includeDeleted) const;
    // The day's list read once, with the default filter; a future day without its deleted items.
    QCoro::Task<QList<TaskWrapper>> tasksOfDay(std::optional<DateTime> date) const;
    // The day's stored tasks read once, whatever the day's kind: no proposals and never a generation; deleted ones
    // only when the filter includes them. Nested, timed, narrowed by the filter and refreshed.
    QList<TaskWrapper> storedTasksOfDay(const DateTime &date, const SearchModel &filter) const;

private:
    Stream<QList<TaskWrapper>> sourceOf(const std::optional<DateTime> &date, bool includeDeleted) const;

    DayItemSources m_sources;
    SettingsModel m_settings;
    DayGeneration m_generation;
};

} // namespace zmk
