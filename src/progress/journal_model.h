#pragma once

// The journal behind one journal page: which days around a chosen day have tasks, the entries the page lists (a
// card for each day with tasks, one card for each run of days without, today always, a marker after the last day),
// which entry sits at the centre of the page, and the day texts, loaded one day at a time when their rows are first
// shown. Each page makes its own model, listens to it and disposes of it.
//
// Loading comes in two steps, so that the page shows at once: `load` reads the days with tasks from today on and
// the earliest task day and builds the first entries (today and the future); then, on the scheduler's next turn,
// `loadPastDays` reads the days before today and builds the entries again with them ("ready").
//
// A day text that fails to load is asked for again twice, after 1 s and then 5 s (on the scheduler); after the third
// failure the day counts as failed and is loaded again only through `retrySummary`.
//
// Every date here is a calendar day; "today" and the days of zoned tasks are taken in the settings' zone.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/record.h"
#include "model/search_model.h"
#include "platform/logger.h"
#include "platform/reactive/scheduler.h"
#include "settings/settings_model.h"
#include "task/journal_bounds.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace zmk {

// What an entry of the journal stands for.
ZMK_ENUM(JournalEntryKind,
         startTerminal, // the marker before the first day ("Reached the beginning")
         task,          // a day on which at least one task falls
         emptyDay,      // today, when no task falls on it
         emptyRange,    // consecutive days without tasks, `date` to `lastDate`
         terminal)      // the marker after the last day with tasks ("Reached the end")

struct JournalEntry
{
    JournalEntryKind kind = JournalEntryKind::task;
    // The day (task, emptyDay), the first day (emptyRange), the day after the last day with tasks (terminal), the
    // day before the first day (startTerminal).
    CivilDate date;
    // The last day of an emptyRange; none otherwise.
    std::optional<CivilDate> lastDate;
    // On task entries handed out by JournalModel::entryAt: the day's loaded text; none while not loaded.
    std::optional<QString> summary;
    ZMK_RECORD(JournalEntry, kind, date, lastDate, summary)
};

// Ascending distinct days with binary-search look-ups.
class SortedDayList
{
public:
    SortedDayList() = default;
    // The days sorted, each once.
    explicit SortedDayList(QList<CivilDate> days);

    bool contains(const CivilDate &day) const;
    // The first day strictly after `day`; none when there is none.
    std::optional<CivilDate> firstAfter(const CivilDate &day) const;

    const QList<CivilDate> &days() const { return m_days; }
    bool isEmpty() const { return m_days.isEmpty(); }
    qsizetype size() const { return m_days.size(); }

private:
    QList<CivilDate> m_days;
};

// The waits before a failed day text is asked for again; one more failure after the last one leaves the day failed.
inline const std::vector<std::chrono::milliseconds> journalSummaryRetryDelays = {std::chrono::milliseconds(1000),
                                                                                 std::chrono::milliseconds(5000)};

struct JournalOptions
{
    // Where the past days' load and the retries wait; an event-loop scheduler of the model's own when none.
    std::shared_ptr<Scheduler> scheduler;
    // Told of skipped task dates and failed loads; may be none.
    std::shared_ptr<Logger> logger;
};

class JournalModel : public QObject
{
    Q_OBJECT
public:
    // The database outlives the model. Nothing is read before `load`.
    JournalModel(db::AppDatabase &db, SettingsModel settings, SearchModel filter, CivilDate initialDate,
                 JournalOptions options = {});
    ~JournalModel() override;

    // A new model after its first load; the first load's failure is thrown.
    static std::shared_ptr<JournalModel> create(db::AppDatabase &db, SettingsModel settings, SearchModel filter,
                                                CivilDate initialDate, JournalOptions options = {});

    // ---- loading ----
    // The first load: today, the days with tasks from today on, the earliest task day, the first entries and the
    // centred entry; `loaded`, then the listeners are told and the past days' load is scheduled. Throws when a query
    // fails.
    void load();
    // The second load: the days with tasks from the earliest task day to today (when that day lies before today),
    // then `rebuild`. A failed query is logged and leaves the model not ready.
    void loadPastDays();

    // ---- the entries ----
    // Without the past: the entries start today; with it, at the earliest task day when that lies before today.
    void setRange(bool pastLoaded);
    // The entries afresh from the range and the two day lists.
    void buildEntries();
    // The entry holding `date`: before the first day, the (negative) number of days from it; a day inside an empty
    // range gives the range, a day after the terminal's the terminal.
    int indexOfDate(const CivilDate &date) const;
    // The range with the past, the entries, the centred entry; `ready`; the listeners are told unless disposed.
    void rebuild();

    // ---- what the page reads ----
    // The entry `relative` places from the centred one (negative: earlier); before the first entry, a start
    // marker. Task entries carry their loaded text.
    JournalEntry entryAt(int relative) const;
    // The rows above the centred row: 1 (the loading row) until ready, then every earlier entry and the start
    // marker.
    int rowsBefore() const;
    // The rows below the centred row.
    int rowsAfter() const;
    // The entry is a day with tasks whose text is loading or not loaded yet (a day that failed for good is not).
    bool isSummaryPending(int relative) const;
    // Starts loading the text of the entry's day when it is a day with tasks that is neither loaded, loading,
    // waiting for a retry nor failed; the listeners are told. Returns at once.
    void requestSummary(int relative);
    // The entry's day failed to load three times in a row.
    bool isSummaryFailed(int relative) const;
    // Loads a failed day's text again (a tap on its row).
    void retrySummary(int relative);
    // Loads one day's text into the summaries ("" when the day has none) and always takes the day out of the
    // loading ones and tells the listeners; a failure is then thrown on.
    QCoro::Task<void> loadDaySummary(CivilDate day);

    // The page is gone: no more notifications.
    void dispose();

    // ---- state ----
    bool loaded() const { return m_loaded; }
    bool ready() const { return m_ready; }
    bool disposed() const { return m_disposed; }
    const CivilDate &initialDate() const { return m_days.referenceDay; }
    const CivilDate &today() const { return m_days.today; }
    const CivilDate &startDay() const { return m_startDay; }
    const CivilDate &startTerminalDay() const { return m_startTerminalDay; }
    const std::optional<CivilDate> &earliestDay() const { return m_days.earliestTaskDay; }
    const SortedDayList &pastDays() const { return m_pastDays; }
    const SortedDayList &futureDays() const { return m_futureDays; }
    const QList<JournalEntry> &entries() const { return m_entries; }
    int selectedIndex() const { return m_selectedIndex; }
    const SettingsModel &settings() const { return m_settings; }
    db::AppDatabase &database() const { return *m_db; }
    // The days the bounds are made of once loaded; none before.
    std::optional<JournalDays> days() const;
    // The bounds of the page's date choices (journalDateRange of `days`).
    DayRange dateBounds() const;

Q_SIGNALS:
    void changed();

private:
    void notify();
    // The day of a task entry at `relative`; none for any other row.
    std::optional<CivilDate> taskDayAt(int relative) const;
    void startSummaryLoad(const CivilDate &day);
    QCoro::Task<void> runSummaryLoad(CivilDate day);
    void summaryFailed(const CivilDate &day, const QString &reason);
    void log(LogLevel level, const QString &message) const;
    QString zoneName() const;

    db::AppDatabase *m_db;
    SettingsModel m_settings;
    SearchModel m_filter;
    std::shared_ptr<Scheduler> m_scheduler;
    std::shared_ptr<Logger> m_logger;
    // Gone with the model: the waits that end after it find it expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    // today, the earliest task day, the days from today on (futureDays), the day the page was opened for.
    JournalDays m_days;
    CivilDate m_startDay;
    CivilDate m_startTerminalDay;
    SortedDayList m_pastDays;
    SortedDayList m_futureDays;
    QList<JournalEntry> m_entries;
    int m_selectedIndex = 0;
    bool m_loaded = false;
    bool m_ready = false;
    bool m_disposed = false;

    QHash<CivilDate, QString> m_summaries;
    QSet<CivilDate> m_loading;
    // Failures in a row of the days that have not loaded yet; the days waiting for their retry; the days that failed
    // for good.
    QHash<CivilDate, int> m_failures;
    QSet<CivilDate> m_waiting;
    QSet<CivilDate> m_failed;
};

} // namespace zmk
