/*
 * Reads one account's history and derives the chart series and texts of the shown days from it.
 * Both componentComplete() and setProgressId() call load(), which reads only once the object is
 * complete and has an id, whichever comes last. It stores the history, then compute() fills the
 * net change and the three series; setRange() repeats only compute(). The getters that need the
 * account ask found() first, and changed is the one signal for all properties.
 */
#include "progress/qml/progress_logs_model.h"

#include "platform/errors.h"
#include "platform/stream.h"
#include "progress/progress_values.h"
#include "progress/qml/recent_changes_model.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "task/store/task_store.h"

#include <QQmlEngine>

namespace zmk {

namespace {

// The first day the range picker offers when the history has no start of its own.
const CivilDate noHistoryStart{2020, 1, 1};

QVariantMap pointMap(const CivilDate &date, double value)
{
    return {{QStringLiteral("date"), date.toText()}, {QStringLiteral("value"), value}};
}

QVariantList chartPoints(const QList<ChartPoint> &points)
{
    QVariantList out;
    for (const ChartPoint &p : points) {
        QVariantMap map = pointMap(p.date, p.value);
        map.insert(QStringLiteral("showDot"), p.showDot);
        out.append(map);
    }
    return out;
}

} // namespace

ProgressLogsModel::ProgressLogsModel(QObject *parent) : QObject(parent) {}

void ProgressLogsModel::componentComplete()
{
    m_complete = true;
    load();
}

void ProgressLogsModel::setProgressId(const QString &id)
{
    if (id == m_progressId)
        return;
    m_progressId = id;
    Q_EMIT changed();
    load();
}

void ProgressLogsModel::load()
{
    // Once per page: later changes of the account or its logs show when the page is opened again.
    if (m_history || !m_error.isEmpty() || !m_complete || m_progressId.isEmpty())
        return;
    // Without a scope m_loading stays true and no error is set, so a later call can still read.
    ProviderContainer *scope = engineScope(qmlEngine(this));
    if (!scope)
        return;
    try {
        db::AppDatabase *db = scope->read(appDatabaseProvider);
        if (!db)
            throw StateError(QStringLiteral("No database"));
        // Stored before compute(), since the default range and the series are worked out with this
        // zone.
        m_zone = scope->read(settingsProvider).timezone.value_or(QString());
        const Uuid id = Uuid::fromUrlText(m_progressId);
        TaskStore tasks(*db);
        m_history = progressHistory(*db, id, m_zone, tasks);
        m_logs.clear();
        // Built here and not in compute(), because the log rows do not depend on the range.
        for (const TaskPgrLogModel &log : m_history->logs)
            m_logs.append(RecentChangesModel::logToMap(log));
        compute();
    } catch (const std::exception &) {
        // The history may already be stored when compute() throws; dropping it makes found()
        // false, so the getters that ask it give their fallback values.
        m_history.reset();
        m_error = describeError(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

DayRange ProgressLogsModel::shownRange() const
{
    // A picked range stays for the life of the object, as nothing clears m_chosen. The default is
    // worked out anew at each call.
    if (m_chosen)
        return *m_chosen;
    return defaultDayRange(m_history ? m_history->startDate : std::nullopt, progressToday(m_zone));
}

void ProgressLogsModel::compute()
{
    m_balance.clear();
    m_totals.clear();
    m_daily.clear();
    m_netChange = 0;
    if (!found())
        return;
    const ProgressDebtModel &account = *m_history->account;
    const QList<TaskPgrLogModel> &logs = m_history->logs;
    const DayRange range = shownRange();
    // The end day goes first and the start day after the account; both are dates, so a swap would
    // compile and give a wrong span.
    m_netChange = netChangeOver(range.end, logs, account, range.start, m_zone);
    m_balance = chartPoints(progressSeries(range.end, logs, account, range.start, m_zone, SeriesKind::value));
    m_totals = chartPoints(progressSeries(range.end, logs, account, range.start, m_zone, SeriesKind::total));
    for (const SeriesPoint &p : dailyCompletedSeries(range.end, logs, account.mode, range.start, m_zone))
        m_daily.append(pointMap(p.date, p.value));
}

void ProgressLogsModel::setRange(const QString &start, const QString &end)
{
    const std::optional<CivilDate> from = CivilDate::fromText(start);
    const std::optional<CivilDate> to = CivilDate::fromText(end);
    // Equal ends pass, as a range of one day. On a refusal the former range stays and nothing is
    // signalled.
    if (!from || !to || *to < *from)
        return;
    // Kept even before the history is loaded; load() then computes over it instead of the default
    // range.
    m_chosen = DayRange{*from, *to};
    compute();
    Q_EMIT changed();
}

QString ProgressLogsModel::mode() const
{
    // The fallback is the mode that progressModeFromName() gives for unknown text.
    return found() ? enumName(m_history->account->mode) : QStringLiteral("time");
}

QString ProgressLogsModel::unit() const
{
    return found() ? m_history->account->unit.value_or(QString()) : QString();
}

QString ProgressLogsModel::rangeStart() const
{
    return found() ? shownRange().start.toText() : QString();
}

QString ProgressLogsModel::rangeEnd() const
{
    return found() ? shownRange().end.toText() : QString();
}

QString ProgressLogsModel::rangeText() const
{
    if (!found())
        return QString();
    const DayRange range = shownRange();
    return formatMonthDay(range.start) + QStringLiteral(" ~ ") + formatMonthDay(range.end);
}

QString ProgressLogsModel::firstDate() const
{
    return (m_history && m_history->startDate ? *m_history->startDate : noHistoryStart).toText();
}

QString ProgressLogsModel::lastDate() const
{
    return progressToday(m_zone).toText();
}

QString ProgressLogsModel::netChangeText() const
{
    if (!found())
        return QString();
    const ProgressDebtModel &account = *m_history->account;
    return formatProgressChange(ProgressAmount::fromValue(account.mode, m_netChange), account.mode, account.unit);
}

} // namespace zmk
