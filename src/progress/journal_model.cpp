/*
 * Builds the journal's list of rows around a selected day and loads each task day's text on
 * request. load() reads the days from today on, builds the entries and hands the earlier days to
 * the scheduler; loadPastDays() then rebuilds the list with them. Rows are addressed relative to
 * m_selectedIndex, while texts and load states are keyed by date and so survive a rebuild. Delayed
 * and awaited work holds a weak reference to m_alive and tests it before touching the model again.
 */
#include "progress/journal_model.h"

#include "database/day_repositories.h"
#include "model/date_helpers.h"
#include "task/day_texts.h"

#include <algorithm>

namespace zmk {

namespace {

const QString kLogKey = QStringLiteral("journal");

// The pointer must not be null, since rethrowing a null exception pointer is undefined.
QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

// ---- SortedDayList ----

SortedDayList::SortedDayList(QList<CivilDate> days) : m_days(std::move(days))
{
    // Sorting comes first because std::unique drops only neighbouring duplicates, and the binary
    // searches below rely on the order.
    std::sort(m_days.begin(), m_days.end());
    m_days.erase(std::unique(m_days.begin(), m_days.end()), m_days.end());
}

bool SortedDayList::contains(const CivilDate &day) const
{
    return std::binary_search(m_days.cbegin(), m_days.cend(), day);
}

std::optional<CivilDate> SortedDayList::firstAfter(const CivilDate &day) const
{
    // Strictly after: a day that is itself in the list is passed over. buildEntries needs this to
    // move forward.
    const auto it = std::upper_bound(m_days.cbegin(), m_days.cend(), day);
    if (it == m_days.cend())
        return std::nullopt;
    return *it;
}

// ---- JournalModel ----

JournalModel::JournalModel(db::AppDatabase &db, SettingsModel settings, SearchModel filter, CivilDate initialDate,
                           JournalOptions options)
    : m_db(&db), m_settings(std::move(settings)), m_filter(std::move(filter)),
      m_scheduler(options.scheduler ? std::move(options.scheduler) : std::make_shared<EventLoopScheduler>()),
      m_logger(std::move(options.logger))
{
    m_days.referenceDay = initialDate;
    m_days.today = initialDate;
    m_startDay = initialDate;
    m_startTerminalDay = initialDate.addDays(-1);
}

JournalModel::~JournalModel() = default;

std::shared_ptr<JournalModel> JournalModel::create(db::AppDatabase &db, SettingsModel settings, SearchModel filter,
                                                   CivilDate initialDate, JournalOptions options)
{
    auto model =
        std::make_shared<JournalModel>(db, std::move(settings), std::move(filter), initialDate, std::move(options));
    // The changed() emitted by load() comes before the caller has the model to connect to, so the
    // caller reads the first state directly.
    model->load();
    return model;
}

QString JournalModel::zoneName() const
{
    return m_settings.timezone.value_or(QString());
}

void JournalModel::log(LogLevel level, const QString &message) const
{
    if (m_logger)
        m_logger->log(level, message, kLogKey);
}

void JournalModel::notify()
{
    Q_EMIT changed();
}

void JournalModel::load()
{
    const QString zone = zoneName();
    const CivilDate today = nowInZone(zone).date();
    const db::TaskRepository &tasks = db::TaskRepository::of(*m_db);
    // Both are read here, one after the other: the database answers on this thread.
    const QList<CivilDate> fromToday = tasks.daysWithTasks(today, std::nullopt, zone, m_logger.get());
    const std::optional<CivilDate> earliest = tasks.earliestTaskDate(zone);

    m_days.today = today;
    m_days.taskDays = fromToday;
    m_days.earliestTaskDay = earliest;
    m_futureDays = SortedDayList(fromToday);
    m_pastDays = SortedDayList();
    // The order matters: buildEntries starts from the range, and indexOfDate reads both the range
    // and the entries. Listeners are told only once all of it agrees.
    setRange(false);
    buildEntries();
    m_selectedIndex = indexOfDate(m_days.referenceDay);
    m_loaded = true;
    notify();

    std::weak_ptr<bool> alive = m_alive;
    // The callback holds no owning reference, so it does not prolong the model's life, and it does
    // nothing once the model is gone or disposed.
    m_scheduler->schedule(std::chrono::milliseconds(0), [this, alive] {
        if (!alive.expired() && !m_disposed)
            loadPastDays();
    });
}

void JournalModel::loadPastDays()
{
    const std::optional<CivilDate> &earliest = m_days.earliestTaskDay;
    if (earliest && *earliest < m_days.today) {
        try {
            m_pastDays = SortedDayList(
                db::TaskRepository::of(*m_db).daysWithTasks(*earliest, m_days.today, zoneName(), m_logger.get()));
        } catch (const std::exception &e) {
            log(LogLevel::warning,
                QStringLiteral("The journal's days before today did not load: ") + QString::fromUtf8(e.what()));
            // Without a rebuild the list stays as load() made it, from today on, and m_ready stays
            // false.
            return;
        }
    }
    rebuild();
}

void JournalModel::setRange(bool pastLoaded)
{
    const CivilDate &today = m_days.today;
    const std::optional<CivilDate> &earliest = m_days.earliestTaskDay;
    if (!pastLoaded) {
        m_startDay = today;
        m_startTerminalDay = today.addDays(-1);
        return;
    }
    m_startDay = earliest && *earliest < today ? *earliest : today;
    m_startTerminalDay = (earliest ? *earliest : today).addDays(-1);
}

// Covers the days without gaps, folding each run of empty days into one entry. With today the 10th
// and tasks on the 3rd, 7th, 10th and 13th, the entries are task 3, empty 4–6, task 7, empty 8–9,
// task 10, empty 11–12, task 13 and a terminal on the 14th. Today always has its own entry, even
// when empty.
void JournalModel::buildEntries()
{
    const CivilDate &today = m_days.today;
    QList<JournalEntry> entries;

    for (CivilDate p = m_startDay; p < today;) {
        if (m_pastDays.contains(p)) {
            entries.append({JournalEntryKind::task, p, std::nullopt, std::nullopt});
            p = p.addDays(1);
            continue;
        }
        const std::optional<CivilDate> next = m_pastDays.firstAfter(p);
        // The range stops at the day before today at the latest, because today is added separately
        // below.
        const CivilDate last = next && *next < today ? next->addDays(-1) : today.addDays(-1);
        entries.append({JournalEntryKind::emptyRange, p, last, std::nullopt});
        p = last.addDays(1);
    }

    entries.append({m_futureDays.contains(today) ? JournalEntryKind::task : JournalEntryKind::emptyDay, today,
                    std::nullopt, std::nullopt});

    CivilDate q = today.addDays(1);
    for (;;) {
        if (m_futureDays.contains(q)) {
            entries.append({JournalEntryKind::task, q, std::nullopt, std::nullopt});
            q = q.addDays(1);
            continue;
        }
        const std::optional<CivilDate> next = m_futureDays.firstAfter(q);
        if (!next)
            break;
        entries.append({JournalEntryKind::emptyRange, q, next->addDays(-1), std::nullopt});
        q = *next;
    }
    entries.append({JournalEntryKind::terminal, q, std::nullopt, std::nullopt});
    m_entries = std::move(entries);
}

int JournalModel::indexOfDate(const CivilDate &date) const
{
    if (date < m_startDay)
        return int(date.daysSinceEpoch() - m_startDay.daysSinceEpoch());
    // The last entry whose day is not after the date.
    const auto it = std::upper_bound(m_entries.cbegin(), m_entries.cend(), date,
                                     [](const CivilDate &d, const JournalEntry &e) { return d < e.date; });
    // A date inside an empty range finds that range's entry, and one past the end finds the
    // terminal.
    return std::max(0, int(it - m_entries.cbegin()) - 1);
}

void JournalModel::rebuild()
{
    setRange(true);
    buildEntries();
    // Earlier entries push today back, so the index is worked out anew: in the example at
    // buildEntries, today moves from 0 to 4.
    m_selectedIndex = indexOfDate(m_days.referenceDay);
    m_ready = true;
    if (!m_disposed)
        notify();
}

JournalEntry JournalModel::entryAt(int relative) const
{
    const int i = m_selectedIndex + relative;
    if (i < 0 || m_entries.isEmpty())
        return {JournalEntryKind::startTerminal, m_startTerminalDay, std::nullopt, std::nullopt};
    // Positions past the end repeat the last entry, the terminal. The entry is a copy, so adding
    // the summary leaves m_entries unchanged.
    JournalEntry entry = m_entries[std::min(i, int(m_entries.size()) - 1)];
    if (entry.kind == JournalEntryKind::task) {
        const auto text = m_summaries.constFind(entry.date);
        if (text != m_summaries.cend())
            entry.summary = *text;
    }
    return entry;
}

int JournalModel::rowsBefore() const
{
    if (!m_ready)
        return 1;
    // The extra row is the start terminal: index 2 has entries 1 and 0 before it and the terminal
    // at −1, so 3 rows.
    return std::max(0, m_selectedIndex + 1);
}

int JournalModel::rowsAfter() const
{
    // Also holds for a negative index: 5 entries with index −3 give 7 rows, and relative 7 reaches
    // entry 4, the last.
    return int(m_entries.size()) - m_selectedIndex - 1;
}

std::optional<CivilDate> JournalModel::taskDayAt(int relative) const
{
    const int i = m_selectedIndex + relative;
    if (i < 0 || i >= m_entries.size() || m_entries[i].kind != JournalEntryKind::task)
        return std::nullopt;
    return m_entries[i].date;
}

bool JournalModel::isSummaryPending(int relative) const
{
    const std::optional<CivilDate> day = taskDayAt(relative);
    if (!day || m_failed.contains(*day))
        return false;
    // A day not yet requested, or waiting for a retry, counts as pending too, since it has no
    // text.
    return m_loading.contains(*day) || !m_summaries.contains(*day);
}

bool JournalModel::isSummaryFailed(int relative) const
{
    const std::optional<CivilDate> day = taskDayAt(relative);
    return day && m_failed.contains(*day);
}

// Can be called repeatedly for the same row: a day that is loading, loaded, waiting or failed is
// left alone. A failed day starts again only through retrySummary.
void JournalModel::requestSummary(int relative)
{
    const std::optional<CivilDate> day = taskDayAt(relative);
    if (!day || m_loading.contains(*day) || m_summaries.contains(*day) || m_waiting.contains(*day) ||
        m_failed.contains(*day))
        return;
    startSummaryLoad(*day);
}

void JournalModel::retrySummary(int relative)
{
    const std::optional<CivilDate> day = taskDayAt(relative);
    if (!day || !m_failed.remove(*day))
        return;
    // Clearing the count gives the day its full series of automatic retries again.
    m_failures.remove(*day);
    startSummaryLoad(*day);
}

void JournalModel::startSummaryLoad(const CivilDate &day)
{
    // Marked before notify(), so a listener that requests the same day in response is turned away.
    m_loading.insert(day);
    notify();
    QCoro::connect(runSummaryLoad(day), this, [] {});
}

QCoro::Task<void> JournalModel::runSummaryLoad(CivilDate day)
{
    // Taken before the wait, because afterwards `this` may be gone and m_alive could not be read.
    std::weak_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await loadDaySummary(day);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (failure)
        summaryFailed(day, messageOf(failure));
    else
        m_failures.remove(day);
}

void JournalModel::summaryFailed(const CivilDate &day, const QString &reason)
{
    const int failures = ++m_failures[day];
    log(LogLevel::warning,
        QStringLiteral("The journal's text of %1 did not load (%2): %3").arg(day.toText()).arg(failures).arg(reason));
    // With n delays there are n + 1 attempts: failure 1 waits for delay 0, failure n for delay n −
    // 1, and the next one marks the day failed.
    if (failures > int(journalSummaryRetryDelays.size())) {
        m_failed.insert(day);
        notify();
        return;
    }
    m_waiting.insert(day);
    std::weak_ptr<bool> alive = m_alive;
    m_scheduler->schedule(journalSummaryRetryDelays[failures - 1], [this, alive, day] {
        if (alive.expired())
            return;
        // Removed first, because requestSummary refuses a day for as long as it is waiting.
        m_waiting.remove(day);
        if (!m_disposed && !m_summaries.contains(day) && !m_loading.contains(day))
            startSummaryLoad(day);
    });
}

QCoro::Task<void> JournalModel::loadDaySummary(CivilDate day)
{
    std::weak_ptr<bool> alive = m_alive;
    const TaskTextExporter exporter(*m_db, m_settings, m_logger.get());
    const CivilDate next = day.addDays(1);
    std::exception_ptr failure;
    QMap<CivilDate, QString> texts;
    try {
        texts = co_await exporter.collectByDay(day, next, m_filter);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    // A day without text is stored as an empty string, so it counts as loaded and is not requested
    // again.
    if (!failure)
        m_summaries.insert(day, texts.value(day));
    m_loading.remove(day);
    notify();
    // Rethrown after the loading mark is cleared, so that runSummaryLoad can count the failure and
    // plan the retry.
    if (failure)
        std::rethrow_exception(failure);
}

void JournalModel::dispose()
{
    // The flag stops the past-day load and pending retries from starting. A text load already
    // under way may still finish and store its result.
    m_disposed = true;
    disconnect(this, &JournalModel::changed, nullptr, nullptr);
}

std::optional<JournalDays> JournalModel::days() const
{
    if (!m_loaded)
        return std::nullopt;
    return m_days;
}

DayRange JournalModel::dateBounds() const
{
    return journalDateRange(days());
}

} // namespace zmk
